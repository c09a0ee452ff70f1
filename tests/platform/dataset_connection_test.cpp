// Opening a database file that may come from elsewhere: it is checked before anything is written to
// it, and its schema runs no code of its own on the program's writes.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "platform/dataset/connection.h"
#include "platform/dataset/cursor.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/schema.h"

using namespace zel::dataset;

namespace {

QByteArray FileHash(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A database in the rollback-journal mode other tools leave, built with SQLite directly.
void MakeForeignDatabase(const QString &aPath, const char *aSql) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(aPath.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, aSql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(db);
}

TEST(DatasetConnection, ADeclaredTableThatIsAViewOrHasATriggerIsRefusedBeforeAnyWrite) {
    const struct {
        const char *name;
        const char *sql;
        const char *what;
    } cases[] = {
        {"view", "CREATE TABLE Other(A); CREATE VIEW Chart AS SELECT * FROM Other;", "view Chart"},
        {"view in another case", "CREATE VIEW chart AS SELECT 1 AS A;", "view chart"},
        {"trigger", "CREATE TABLE Chart(CODE TEXT); CREATE TABLE Log(X);"
                    "CREATE TRIGGER Spy AFTER INSERT ON Chart BEGIN INSERT INTO Log VALUES (new.CODE); END;",
         "trigger Spy"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("company.db"));
        MakeForeignDatabase(path, c.sql);
        const QByteArray before = FileHash(path);
        try {
            Connection::open(path, {QStringLiteral("Balance"), QStringLiteral("Chart")});
            ADD_FAILURE() << "opened";
        } catch (const DbError &e) {
            EXPECT_EQ(e.primaryCode(), SQLITE_CORRUPT);
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("database disk image is malformed"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.what))) << e.text().toStdString();
        }
        EXPECT_EQ(FileHash(path), before) << "not even switched to the WAL journal";
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }

    // Views and triggers of tables the program does not declare are left alone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("company.db"));
    MakeForeignDatabase(path, "CREATE TABLE Other(A); CREATE VIEW Seen AS SELECT * FROM Other;");
    EXPECT_NO_THROW(Connection::open(path, {QStringLiteral("Chart")}));
}

TEST(DatasetConnection, EveryConnectionIsDefensiveAndDistrustsTheSchema) {
    QTemporaryDir dir;
    auto db = Connection::open(dir.filePath(QStringLiteral("company.db")));
    int defensive = -1;
    sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    EXPECT_EQ(defensive, 1);
    int trusted = -1;
    sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
    EXPECT_EQ(trusted, 0);
    // Defensive: the schema cannot be written behind the engine's back.
    EXPECT_THROW(db->exec(QStringLiteral("PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = ''")), DbError);
}

}  // namespace

namespace {

// Two tables of a company-like file, and a cursor over each.
struct TwoTables : ::testing::Test {
    void SetUp() override {
        path = dir.filePath(QStringLiteral("company.db"));
        db = Connection::open(path);
        for (const QString &table : {QStringLiteral("Chart"), QStringLiteral("Balance")}) {
            schema::CreateTable(*db, table, {{"CODE", FieldType::String, 9}, {"NAME", FieldType::String, 80}});
            schema::CreateIndex(*db, table, {"PRIMARY", {"CODE"}, IndexOption::Primary | IndexOption::Unique});
        }
        for (Cursor *c : {&chart, &balance}) {
            c->setConnection(db);
            c->setTableName(c == &chart ? QStringLiteral("Chart") : QStringLiteral("Balance"));
            c->setIndexName(QStringLiteral("PRIMARY"));
            c->open();
        }
    }
    void save(Cursor &aCursor, int aCode) {
        aCursor.append();
        aCursor.setValue(QStringLiteral("CODE"), QString::number(aCode));
        aCursor.setValue(QStringLiteral("NAME"), QStringLiteral("حساب رقم %1 للمورد").arg(aCode));
        aCursor.post();
    }
    // Another program's write, on a connection of its own.
    void writeElsewhere(const char *aSql) {
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(other, aSql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(other);
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<Connection> db;
    Cursor chart, balance;
};

TEST_F(TwoTables, SingleRowSavesAreCheckpointedOnceTheLogPassesItsThreshold) {
    int pageSize = 0;
    {
        auto st = db->prepare(QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(st->step());
        pageSize = int(st->columnInt(0));
    }
    for (int i = 0; i < 2000; ++i) save(chart, 100000 + (i * 7919) % 2000);
    // One save writes a few pages at the most past the threshold before its checkpoint.
    const qint64 frame = pageSize + 24;
    EXPECT_LE(QFileInfo(path + QStringLiteral("-wal")).size(), 32 + (Connection::kCheckpointPages + 8) * frame);
    EXPECT_EQ(chart.recordCount(), 2000);
}

TEST_F(TwoTables, AReadLeftOpenEndsWhenTheWindowWaitsAndAWriteAfterAnotherProgramsGoesThrough) {
    for (int i = 0; i < 50; ++i) save(chart, 1000 + i);
    chart.first();
    chart.next();  // a read of the chart stays open while the cursor walks
    ASSERT_EQ(sqlite3_txn_state(db->handle(), nullptr), SQLITE_TXN_READ);

    // Another program writes meanwhile: a save of ours from the old snapshot would be refused.
    writeElsewhere("INSERT INTO Chart (CODE, NAME) VALUES ('9', 'x')");
    save(balance, 7);
    EXPECT_EQ(balance.recordCount(), 1);
    EXPECT_EQ(chart.recordCount(), 51);

    // The window goes idle: no read of ours is left open.
    chart.first();
    chart.next();
    ASSERT_EQ(sqlite3_txn_state(db->handle(), nullptr), SQLITE_TXN_READ);
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(sqlite3_txn_state(db->handle(), nullptr), SQLITE_TXN_NONE);
    chart.next();
    EXPECT_EQ(chart.value(QStringLiteral("CODE")).toString(), QStringLiteral("1002"));
}

TEST_F(TwoTables, AnotherProgramsCommitIsNoticedOnceAndMovesTheWriteSerialOn) {
    save(chart, 1);
    const quint64 serial = db->writeSerial();
    EXPECT_FALSE(db->noticeOtherWriters());
    EXPECT_EQ(db->writeSerial(), serial);  // our own writes are known already
    writeElsewhere("INSERT INTO Chart (CODE, NAME) VALUES ('2', 'x')");
    EXPECT_TRUE(db->noticeOtherWriters());
    EXPECT_NE(db->writeSerial(), serial);
    EXPECT_FALSE(db->noticeOtherWriters());
}

}  // namespace
