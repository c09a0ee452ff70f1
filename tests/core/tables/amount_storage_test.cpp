// Company files written with floating amount columns: the first opening converts them to exact
// ten-thousandths with a backup beside the file; a file whose amounts have no exact form is left as
// it was and the opening fails with a message.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/schema.h"

using namespace zel;
namespace schema = zel::dataset::schema;
using dataset::FieldType;
using B = TTableBalance;

namespace {

struct OldRow {
    int line;
    const char *account;
    double debit, credit;
};

// The amount a decimal text stands for, exactly (halves of a ten-thousandth to the even one).
TAmount Exact(const char *aText) {
    const QString text = QString::fromLatin1(aText);
    return text.startsWith(u'-') ? -StrToAmount(text.mid(1)) : StrToAmount(text);
}

// The database's schema and rows, as text: two files hold the same data when these are equal.
QStringList Dump(const QString &aPath) {
    sqlite3 *db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(aPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("cannot open")};
    }
    QStringList tables;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY type, name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        out << type + u' ' + name + u' ' + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        if (type == u"table") tables << name;
    }
    sqlite3_finalize(st);
    for (const QString &table : tables) {
        sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const int type = sqlite3_column_type(st, c);
                // A real by its bits: the backup must hold the very doubles.
                row << (type == SQLITE_FLOAT ? QStringLiteral("%1").arg(sqlite3_column_double(st, c), 0, 'g', 17)
                                             : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))))
                    + u':' + QString::number(type);
            }
            out << table + u' ' + row.join(u'|');
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

QByteArray FileHash(const QString &aPath) {
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Every call that changes a file of the engine (a write, a sync, a deletion, the end of a write to
// the log) counts down; at zero the process is killed, as a power cut or a kill would stop it.
namespace stopper {
struct File {
    sqlite3_file base;
    sqlite3_file *real;
};
sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
long g_countdown = 0;

void tick() {
    if (--g_countdown == 0) raise(SIGKILL);
}
sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }
const sqlite3_io_methods &io(sqlite3_file *f) { return *real(f)->pMethods; }

int close(sqlite3_file *f) { return io(f).xClose(real(f)); }
int read(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return io(f).xRead(real(f), b, n, o); }
int write(sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
    tick();
    return io(f).xWrite(real(f), b, n, o);
}
int truncate(sqlite3_file *f, sqlite3_int64 n) {
    tick();
    return io(f).xTruncate(real(f), n);
}
int sync(sqlite3_file *f, int flags) {
    tick();
    return io(f).xSync(real(f), flags);
}
int fileSize(sqlite3_file *f, sqlite3_int64 *n) { return io(f).xFileSize(real(f), n); }
int lock(sqlite3_file *f, int l) { return io(f).xLock(real(f), l); }
int unlock(sqlite3_file *f, int l) { return io(f).xUnlock(real(f), l); }
int reserved(sqlite3_file *f, int *r) { return io(f).xCheckReservedLock(real(f), r); }
int control(sqlite3_file *f, int op, void *arg) { return io(f).xFileControl(real(f), op, arg); }
int sectorSize(sqlite3_file *f) { return io(f).xSectorSize(real(f)); }
int characteristics(sqlite3_file *f) { return io(f).xDeviceCharacteristics(real(f)); }
int shmMap(sqlite3_file *f, int pg, int size, int extend, void volatile **p) { return io(f).xShmMap(real(f), pg, size, extend, p); }
int shmLock(sqlite3_file *f, int offset, int n, int flags) {
    // The end of a write: what it wrote counts from here on.
    if (flags == (SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE)) tick();
    return io(f).xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file *f) { io(f).xShmBarrier(real(f)); }
int shmUnmap(sqlite3_file *f, int del) { return io(f).xShmUnmap(real(f), del); }
int fetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return io(f).xFetch(real(f), o, n, p); }
int unfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return io(f).xUnfetch(real(f), o, p); }

int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags) {
    auto *file = reinterpret_cast<File *>(f);
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}
int remove(sqlite3_vfs *, const char *name, int syncDir) {
    tick();
    return g_real->xDelete(g_real, name, syncDir);
}

// The default from now on, killing at the aCount-th call.
void install(long aCount) {
    g_countdown = aCount;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "stopper";
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = open;
    g_vfs.xDelete = remove;
    g_methods = {3, close, read, write, truncate, sync, fileSize, lock, unlock, reserved, control, sectorSize,
                 characteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch};
    sqlite3_vfs_register(&g_vfs, 1);
}
}  // namespace stopper

class AmountStorageTest : public ::testing::Test {
protected:
    // The trial-balance table as a company made now declares it.
    void SetUp() override {
        TableCompany fresh(QStringLiteral("NEW"), dir.filePath(QStringLiteral("NEW")));
        SetCurrentCompany(&fresh);
        { std::unique_ptr<B> balance(B::PublicTable()); }
        fields = schema::Fields(*fresh.Connection(), QStringLiteral("Balance"));
        indexes = schema::Indexes(*fresh.Connection(), QStringLiteral("Balance"));
        SetCurrentCompany(nullptr);
    }

    // The same table with the floating amount columns of earlier files, holding the rows as reals
    // (the first amount column declared DOUBLE, the others FLOAT, as both were written).
    void WriteEarlierFile(const std::vector<OldRow> &aRows, const char *aExtraSql = nullptr) {
        ASSERT_TRUE(QDir().mkpath(folder()));
        auto db = dataset::Connection::open(dbPath());
        QList<dataset::FieldDef> floating = fields;
        bool first = true;
        for (dataset::FieldDef &f : floating)
            if (f.type == FieldType::Amount) {
                f.type = first ? FieldType::Currency : FieldType::Float;
                first = false;
            }
        schema::CreateTable(*db, QStringLiteral("Balance"), floating);
        for (const dataset::IndexDef &index : indexes) schema::CreateIndex(*db, QStringLiteral("Balance"), index);
        auto insert = db->prepare(QStringLiteral("INSERT INTO Balance (LINE, YEAR, ACCCODE, DEBIT, CREDIT, SOLDEDB, SOLDECR) "
                                                 "VALUES (?, 2023, ?, ?, ?, ?, NULL)"));
        for (const OldRow &r : aRows) {
            insert->reset();
            insert->bindInt(1, r.line);
            insert->bindText(2, QString::fromLatin1(r.account));
            insert->bindDouble(3, r.debit);
            insert->bindDouble(4, r.credit);
            insert->bindDouble(5, r.debit);
            insert->step();
        }
        if (aExtraSql) db->exec(QString::fromUtf8(aExtraSql));
    }

    QString folder() const { return dir.filePath(QStringLiteral("OLD")); }
    QString dbPath() const { return QDir(folder()).filePath(QString::fromLatin1(TableCompany::kDatabaseFile)); }

    QTemporaryDir dir;
    QList<dataset::FieldDef> fields;
    QList<dataset::IndexDef> indexes;
};

// Each real is read as the shortest decimal that gives back the same double, the number as it was
// typed, then to four decimals. Where the double cannot tell two decimals apart (…999.99 and
// …999.98 both give …999.984375; …000.55 is written as …000.5), the shortest text is what it holds.
TEST_F(AmountStorageTest, AnEarlierFileIsConvertedOnFirstOpenToTheLastDigitWithABackup) {
    const struct {
        const char *debit, *credit;
    } amounts[] = {
        {"1234.56", "0"},
        {"0", "12345678901.23"},
        {"0.0001", "33333333333333.33"},  // the double is ...333.328125: ...333.3281 to the nearest
        {"-0.5", "100000000000000"},
        {"3.14159265", "0"},  // more than four decimals: rounded
        {"1.00005", "1.00015"},  // halves of a ten-thousandth: to the even one
        {"10000000000.01", "-10000000000.01"},
        {"35000000000000.01", "-35000000000000.01"},  // not ...000.0117
        {"100000000000000.5", "-100000000000000.5"},
        {"900000000000000.5", "-900000000000000.5"},
        {"99999999999999.98", "-99999999999999.97"},  // not ...999.9844
        {"922337203685477", "-922337203685477"},      // the largest amount either way
    };
    // Written as the nearest double to what was typed, and read back as these.
    const QMap<QString, QString> typed = {{"900000000000000.5", "900000000000000.55"},
                                         {"99999999999999.98", "99999999999999.99"}};
    std::vector<OldRow> rows;
    for (const auto &a : amounts)
        rows.push_back({int(rows.size()) + 1, "60", typed.value(a.debit, a.debit).toDouble(), QByteArray(a.credit).toDouble()});
    WriteEarlierFile(rows);
    {
        TableCompany old(QStringLiteral("OLD"), folder());
        SetCurrentCompany(&old);
        std::unique_ptr<B> balance(B::PublicTable());
        balance->SetOrderPrimary();
        for (const OldRow &r : rows) {
            const auto &a = amounts[r.line - 1];
            SCOPED_TRACE(a.credit);
            ASSERT_TRUE(balance->findKey({r.line, 2023, QString::fromLatin1(r.account)}));
            EXPECT_EQ(balance->FldRdAmount(B::DEBIT), Exact(a.debit)) << a.debit;
            EXPECT_EQ(balance->FldRdAmount(B::CREDIT), Exact(a.credit));
            EXPECT_EQ(balance->FldRdAmount(B::SOLDEDB), Exact(a.debit)) << a.debit;
            EXPECT_EQ(balance->FldRdAmount(B::SOLDECR), TAmount());
        }
        // Every amount column now exact, the orders as they were.
        dataset::Connection &db = *old.Connection();
        EXPECT_EQ(schema::Fields(db, QStringLiteral("Balance")), fields);
        EXPECT_EQ(schema::Indexes(db, QStringLiteral("Balance")).size(), indexes.size());
        auto st = db.prepare(QStringLiteral("SELECT COUNT(*) FROM Balance WHERE typeof(DEBIT) <> 'integer' OR CREDIT <> CAST(CREDIT AS INTEGER)"));
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->columnInt(0), 0);
        balance.reset();
        SetCurrentCompany(nullptr);
    }
    // The backup holds the file as it was; opening again converts nothing more.
    const QString backup = dbPath() + QStringLiteral(".bak");
    {
        auto saved = dataset::Connection::open(backup);
        auto st = saved->prepare(QStringLiteral("SELECT COUNT(*), SUM(typeof(CREDIT) = 'real'), "
                                                "(SELECT CREDIT FROM Balance WHERE LINE = 2) FROM Balance"));
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->columnInt(0), int(rows.size()));
        EXPECT_EQ(st->columnInt(1), int(rows.size()));
        EXPECT_EQ(st->columnDouble(2), 12345678901.23);
    }
    {
        TableCompany again(QStringLiteral("OLD"), folder());
        again.Connection();
    }
    EXPECT_FALSE(QFile::exists(dbPath() + QStringLiteral(".1.bak")));
}

// A value with no amount (past the largest either way, or no number) stops the conversion: the file
// stays byte for byte as it was, no backup is left, and the error says so in Arabic words, naming
// the value.
TEST_F(AmountStorageTest, AFileThatCannotBeConvertedIsLeftAsItWas) {
    const QString prefix = QStringLiteral("تعذّر تحويل مبالغ ملف الشركة \u2066%1\u2069 إلى الحفظ الدقيق، وبقي الملف كما كان: ").arg(dbPath());
    const QString past = QStringLiteral("المبلغ \u2066%1\u2069 يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)");
    const struct {
        const char *name;
        const char *sql;
        QString reason;
    } cases[] = {
        {"half a unit past the largest", "UPDATE Balance SET CREDIT = 922337203685477.5 WHERE LINE = 2", past.arg("922337203685477.5")},
        {"the same below the lowest", "UPDATE Balance SET DEBIT = -922337203685477.5 WHERE LINE = 1", past.arg("-922337203685477.5")},
        {"the next double past the largest", "UPDATE Balance SET SOLDEDB = 922337203685477.125 WHERE LINE = 1", past.arg("922337203685477.1")},
        {"far past", "UPDATE Balance SET CREDIT = 1e300 WHERE LINE = 2", past.arg("1e+300")},
        {"a whole number past", "UPDATE Balance SET CREDIT = 922337203685478 WHERE LINE = 2", past.arg("922337203685478")},
        {"not a number", "UPDATE Balance SET SOLDEDB = 'abc' WHERE LINE = 1", QStringLiteral("القيمة \u2066abc\u2069 ليست مبلغاً")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        WriteEarlierFile({{1, "4011", 10, 0}, {2, "512", 0, 10}}, c.sql);
        const QByteArray before = FileHash(dbPath());
        const QStringList entries = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            TableCompany old(QStringLiteral("OLD"), folder());
            try {
                old.Connection();
                ADD_FAILURE() << "opened";
            } catch (const dataset::DbError &e) {
                EXPECT_EQ(e.text(), prefix + c.reason);
                EXPECT_TRUE(e.isToldInWords());
            }
        }
        EXPECT_EQ(FileHash(dbPath()), before);
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    }
}

// An opening stopped at any point of the conversion, the backup's copy included, and then an
// opening that completes: the file is converted exactly, and beside it is one complete backup of
// it as it was, never an empty or a second one. Each stop is a child process killed inside the
// engine's n-th change to a file, for every n up to a conversion that is not stopped.
TEST_F(AmountStorageTest, OpeningsStoppedOnTheWayLeaveOneCompleteBackup) {
    const std::vector<OldRow> rows = {{1, "4011", 35000000000000.01, 0}, {2, "512", 0, 922337203685477}};
    WriteEarlierFile(rows);
    const QString pristine = dir.filePath(QStringLiteral("pristine.db"));
    ASSERT_TRUE(QFile::copy(dbPath(), pristine));
    const QStringList original = Dump(pristine);
    ASSERT_GT(original.size(), 2);
    const auto restore = [&] {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        QFile::copy(pristine, dbPath());
    };
    // An opening in a child process killed at the n-th change; false when it ran to its end.
    const auto stoppedOpening = [&](long aAt) {
        const pid_t child = fork();
        if (child == 0) {
            stopper::install(aAt);
            try {
                TableCompany old(QStringLiteral("OLD"), folder());
                SetCurrentCompany(&old);
                std::unique_ptr<B> balance(B::PublicTable());
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };
    const auto opensConvertedWithOneBackup = [&] {
        {
            TableCompany old(QStringLiteral("OLD"), folder());
            SetCurrentCompany(&old);
            std::unique_ptr<B> balance(B::PublicTable());
            balance->SetOrderPrimary();
            EXPECT_TRUE(balance->findKey({1, 2023, QStringLiteral("4011")}));
            EXPECT_EQ(balance->FldRdAmount(B::DEBIT), Exact("35000000000000.01"));
            EXPECT_TRUE(balance->findKey({2, 2023, QStringLiteral("512")}));
            EXPECT_EQ(balance->FldRdAmount(B::CREDIT), TAmount::largest());
            balance.reset();
            SetCurrentCompany(nullptr);
        }
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.bak*")}, QDir::Files).join(u' ').toStdString(), "company.db.bak");
        EXPECT_EQ(Dump(dbPath() + QStringLiteral(".bak")).join(u'\n').toStdString(), original.join(u'\n').toStdString());
    };

    long stops = 0, convertedNotRenamed = 0;
    for (long at = 1; at < 10000; ++at) {
        SCOPED_TRACE(at);
        restore();
        if (!stoppedOpening(at)) break;
        ++stops;
        // Stopped between the commit and the rename: the copy still under its temporary name.
        if (QFile::exists(dbPath() + QStringLiteral(".bak.part")) && !Dump(dbPath()).filter(QStringLiteral("\"DEBIT\" AMOUNT")).isEmpty())
            ++convertedNotRenamed;
        opensConvertedWithOneBackup();
        if (HasFailure()) return;
    }
    EXPECT_GT(stops, 10);
    EXPECT_GE(convertedNotRenamed, 1);

    // Stopped openings in a row, each further on than the one before.
    restore();
    for (long at = 1; at < 10000 && stoppedOpening(at); at += 4) {
    }
    opensConvertedWithOneBackup();
}

}  // namespace
