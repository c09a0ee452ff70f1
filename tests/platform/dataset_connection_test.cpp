// Opening a database file that may come from elsewhere: it is checked before anything is written to
// it, and its schema runs no code of its own on the program's writes.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "platform/dataset/connection.h"
#include "platform/dataset/db_error.h"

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
