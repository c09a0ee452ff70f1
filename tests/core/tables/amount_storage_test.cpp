// Company files written with floating amount columns: the first opening converts them to exact
// ten-thousandths with a backup beside the file; a file whose amounts have no exact form is left as
// it was and the opening fails with a message.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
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

QByteArray FileHash(const QString &aPath) {
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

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
    void WriteEarlierFile(std::initializer_list<OldRow> aRows, const char *aExtraSql = nullptr) {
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

TEST_F(AmountStorageTest, AnEarlierFileIsConvertedOnFirstOpenToTheLastDigitWithABackup) {
    const std::initializer_list<OldRow> rows = {
        {1, "4011", 1234.56, 0},
        {2, "512", 0, 12345678901.23},
        {3, "5121", 0.0001, 33333333333333.33},
        {4, "601", -0.5, 1e14},
        {5, "701", 3.14159265, 0},  // read as four decimals before, and now
    };
    WriteEarlierFile(rows);
    {
        TableCompany old(QStringLiteral("OLD"), folder());
        SetCurrentCompany(&old);
        std::unique_ptr<B> balance(B::PublicTable());
        balance->SetOrderPrimary();
        for (const OldRow &r : rows) {
            SCOPED_TRACE(r.account);
            ASSERT_TRUE(balance->findKey({r.line, 2023, QString::fromLatin1(r.account)}));
            EXPECT_EQ(balance->FldRdAmount(B::DEBIT), TAmount::fromDouble(r.debit));
            EXPECT_EQ(balance->FldRdAmount(B::CREDIT), TAmount::fromDouble(r.credit));
            EXPECT_EQ(balance->FldRdAmount(B::SOLDEDB), TAmount::fromDouble(r.debit));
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
        EXPECT_EQ(st->columnInt(0), 5);
        EXPECT_EQ(st->columnInt(1), 5);
        EXPECT_EQ(st->columnDouble(2), 12345678901.23);
    }
    {
        TableCompany again(QStringLiteral("OLD"), folder());
        again.Connection();
    }
    EXPECT_FALSE(QFile::exists(dbPath() + QStringLiteral(".1.bak")));
}

// A real with no amount (past the range) stops the conversion: the file stays byte for byte as it
// was, no backup is left, and the error says so in words.
TEST_F(AmountStorageTest, AFileThatCannotBeConvertedIsLeftAsItWas) {
    const struct {
        const char *name;
        const char *sql;
    } cases[] = {
        {"past the range", "UPDATE Balance SET CREDIT = 1e300 WHERE LINE = 2"},
        {"not a number", "UPDATE Balance SET SOLDEDB = 'abc' WHERE LINE = 1"},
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
                EXPECT_TRUE(e.text().startsWith(QStringLiteral("تعذّر تحويل مبالغ ملف الشركة"))) << e.text().toStdString();
            }
        }
        EXPECT_EQ(FileHash(dbPath()), before);
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    }
}

}  // namespace
