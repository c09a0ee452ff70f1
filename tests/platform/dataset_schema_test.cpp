// Restructuring, attaching another database, transactions and the query object.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <limits>
#include <sqlite3.h>

#include "platform/dataset/cursor.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/field_types.h"
#include "platform/dataset/query.h"
#include "platform/dataset/schema.h"
#include "query_text.h"

using namespace zel::dataset;

namespace {

// Gives each test its own folder with a company.db holding a Chart table of two rows and one
// index. Cursors and queries in the tests share the connection held here.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = Connection::open(dir.filePath(QStringLiteral("company.db")));
        schema::CreateTable(*db, "Chart", {{"CODE", FieldType::String, 9}, {"NAME", FieldType::String, 80}, {"OLD", FieldType::Integer, 0}});
        schema::CreateIndex(*db, "Chart", {"PRIMARY", {"CODE"}, IndexOption::Primary});
        // The second code has ten characters in a field declared with nine. The direct insert
        // accepts it, which gives the restructure below a value to shorten.
        db->exec("INSERT INTO Chart VALUES ('101', 'رأس المال', 5), ('1234567890', 'long', 6)");
    }
    QString text(const QString &sql) { return zel::test::QueryText(db, sql); }
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first: this reference to the connection is gone
    // before the folder is deleted.
    std::shared_ptr<Connection> db;
};

// One rebuild covers every kind of change: CODE shrinks from nine characters to three, NAME stays,
// OLD goes, DEBIT and LABEL are new.
TEST_F(SchemaTest, RestructureAddsChangesAndDropsColumnsKeepingRows) {
    const QList<FieldDef> target = {{"CODE", FieldType::String, 3}, {"NAME", FieldType::String, 80},
                                    {"DEBIT", FieldType::Float, 0}, {"LABEL", FieldType::String, 5}};
    schema::Restructure(*db, "Chart", target);
    EXPECT_EQ(schema::Fields(*db, "Chart"), target);
    // In SQL, joining with NULL gives NULL and group_concat skips it, so a row with a NULL part
    // would vanish from the text. That is why LABEL is shown by its typeof. The code 1234567890
    // comes out cut to 123, a new float column holds 0.0 and a new string column NULL.
    EXPECT_EQ(text("SELECT group_concat(CODE || ':' || NAME || ':' || DEBIT || ':' || typeof(LABEL), '|') FROM Chart"),
              QStringLiteral("101:رأس المال:0.0:null|123:long:0.0:null"));
    EXPECT_TRUE(schema::Indexes(*db, "Chart").isEmpty()) << "the caller rebuilds the indexes";
}

TEST_F(SchemaTest, AFailedRestructureLeavesTheTableAsItWas) {
    db->exec("CREATE TABLE \"Chart__restructure\" (x)");  // in the way, then dropped by the rebuild
    schema::Restructure(*db, "Chart", {{"CODE", FieldType::String, 9}});
    EXPECT_EQ(text("SELECT COUNT(*) FROM Chart"), "2");

    // The rebuild now fails inside a transaction that is already open. The failure must leave that
    // outer transaction usable, because the rollback below still has to take back row 999.
    Transaction outer(*db);
    db->exec("INSERT INTO Chart(CODE) VALUES ('999')");
    // The target names CODE twice, the first time with an unknown type.
    EXPECT_THROW(schema::Restructure(*db, "Chart", {{"CODE", FieldType::Unknown, 0}, {"CODE", FieldType::String, 9}}), DbError);
    outer.rollback();
    // Two rows, so 999 is gone, and one column, the shape left by the first, successful
    // restructure.
    EXPECT_EQ(text("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM pragma_table_info('Chart')) FROM Chart"), "2/1");
}

TEST_F(SchemaTest, TransactionGuardRollsBackWhenLeftWithoutCommit) {
    Cursor c;
    c.setConnection(db);
    c.setTableName("Chart");
    c.open();
    try {
        Transaction tx(*db);
        c.append();
        c.setValue("CODE", "555");
        c.post();
        {
            Transaction inner(*db);  // a savepoint inside
            c.append();
            c.setValue("CODE", "556");
            c.post();
            // Committing the inner guard only hands its work to the outer one: row 556 still falls
            // when the outer transaction is rolled back.
            inner.commit();
        }
        // Leaves the block with neither commit nor rollback called on tx, so its destructor has to
        // undo both rows.
        throw std::runtime_error("stop");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM Chart"), "2");
    EXPECT_EQ(db->transactionDepth(), 0);
    // The cursor was open throughout and posted two rows that no longer exist. After moving to the
    // first row it must count two, not four.
    c.first();
    EXPECT_EQ(c.recordCount(), 2);
}

TEST_F(SchemaTest, AnotherDatabaseIsAttachedWithItsPathBound) {
    // The folder's name holds both kinds of quotes and a whole statement. Pasted unescaped into
    // the SQL text, it would end the string literal early.
    const QString folder = dir.filePath(QStringLiteral("Other \"co'; DROP TABLE Chart; --"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        auto other = Connection::open(QDir(folder).filePath("company.db"));
        schema::CreateTable(*other, "Chart", {{"CODE", FieldType::String, 9}, {"NAME", FieldType::String, 80}});
        other->exec("INSERT INTO Chart VALUES ('700', 'sales')");
    }
    db->attach(QDir(folder).filePath("company.db"), "src");
    EXPECT_EQ(text("SELECT group_concat(CODE) FROM src.Chart"), "700");
    EXPECT_THROW(db->exec("INSERT INTO src.Chart VALUES ('1','x')"), DbError) << "attached read-only";
    db->detach("src");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Chart"), "2");

    EXPECT_THROW(db->attach(dir.filePath("missing/company.db"), "gone"), DbError) << "no empty file is made";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/company.db")));
    // The file exists, so it is the schema name that is refused here.
    EXPECT_THROW(db->attach(QDir(folder).filePath("company.db"), "x; DROP"), DbError);
}

// A cursor opened again reads the schema it was read with only while nothing changed it: here,
// through another program, a rolled-back change and an attached database.
TEST_F(SchemaTest, WhatIsReadOfTheTablesFollowsEveryChangeOfTheSchema) {
    // Opens a new cursor on each call, so the names come from a fresh open and not from a cursor
    // that was already reading.
    const auto columns = [this](const QString &aTable) {
        Cursor c;
        c.setConnection(db);
        c.setTableName(aTable);
        c.open();
        QStringList names;
        for (const FieldDef &f : c.fieldDefs()) names << f.name;
        return names.join(u',');
    };
    const auto indexes = [this] {
        QStringList names;
        for (const IndexDef &i : schema::Indexes(*db, "Chart")) names << i.name;
        // Sorted so that the comparisons do not depend on the order in which the indexes are
        // listed.
        names.sort();
        return names.join(u',');
    };
    EXPECT_EQ(columns("Chart"), "CODE,NAME,OLD");

    // Another program adds a column.
    sqlite3 *other = nullptr;
    // A bare SQLite handle on the same file plays the other program: the change does not pass
    // through Connection, which must notice it from the database itself.
    ASSERT_EQ(sqlite3_open(dir.filePath(QStringLiteral("company.db")).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE Chart ADD COLUMN NOTE TEXT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The name is given in lower case this time, and must still find the table with its new
    // column.
    EXPECT_EQ(columns("chart"), "CODE,NAME,OLD,NOTE");

    // A table made after it was looked for.
    EXPECT_FALSE(schema::TableExists(*db, "Notes"));
    // The answer "no such table" was just given, and must not outlive this statement.
    schema::CreateTable(*db, "Notes", {{"TEXT", FieldType::String, 20}});
    EXPECT_TRUE(schema::TableExists(*db, "Notes"));
    EXPECT_EQ(columns("Notes"), "TEXT");

    // An index made and rolled back, then another made: the schema's version number is the same
    // both times, the indexes are not.
    EXPECT_EQ(indexes(), "PRIMARY");
    {
        Transaction tx(*db);
        schema::CreateIndex(*db, "Chart", {"ByName", {"NAME"}, {}});
        EXPECT_EQ(indexes(), "ByName,PRIMARY");
        tx.rollback();
    }
    {
        Transaction tx(*db);
        // If the version is 7 before the first index, making it gives 8, the rollback returns to 7
        // and this index gives 8 again. Indexes remembered under the version alone would still
        // list ByName.
        schema::CreateIndex(*db, "Chart", {"ByOld", {"OLD"}, {}});
        tx.commit();
    }
    EXPECT_EQ(indexes(), "ByOld,PRIMARY");

    // A table only an attached database has.
    const QString folder = dir.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        auto attached = Connection::open(QDir(folder).filePath("company.db"));
        schema::CreateTable(*attached, "Partners", {{"CODE", FieldType::String, 9}});
    }
    // An unknown table gives an empty list and no exception. Asking before the attach makes this
    // an answer that the attach must overturn.
    EXPECT_TRUE(schema::Fields(*db, "Partners").isEmpty());
    db->attach(QDir(folder).filePath("company.db"), "src");
    // SQLite looks up an unqualified table name in the attached databases too, so Partners is
    // found without the src prefix.
    EXPECT_EQ(schema::Fields(*db, "Partners").size(), 1);
    db->detach("src");
    EXPECT_TRUE(schema::Fields(*db, "Partners").isEmpty());
}

TEST_F(SchemaTest, QueryParametersFieldsByNameAndTextForms) {
    Query q(db);
    q.setSql("SELECT CODE AS Code, :factor * 1.5 AS Scaled, OLD AS Old, NULL AS Nil, 1e20 AS Big, "
             "0.1 + 0.2 AS Sum, -1234567.125 AS Neg FROM Chart WHERE CODE = :code");
    // A parameter may be named with or without its colon and in any case: FACTOR below fills
    // :factor, giving 3 * 1.5 = 4.5.
    q.setParam(":code", "101");
    q.setParam("FACTOR", 3);
    q.open();
    ASSERT_FALSE(q.isEmpty());
    // The fields are looked up in another case than their aliases. NULL reads as empty text, and
    // 0.1 + 0.2, which as a double is slightly more than 0.3, shows as 0.3.
    const struct { const char *field, *text; } expected[] = {
        {"code", "101"}, {"SCALED", "4.5"}, {"old", "5"}, {"nil", ""}, {"big", "1E20"}, {"sum", "0.3"}, {"neg", "-1234567.125"}};
    for (const auto &e : expected) EXPECT_EQ(q.asString(e.field), e.text) << e.field;
    EXPECT_THROW(q.value("missing"), DbError);
    q.next();
    EXPECT_TRUE(q.eof());

    q.setSql("DELETE FROM Chart WHERE OLD > :min");
    q.setParam("min", 5);
    // OLD holds 5 and 6 and the comparison is strict, so one row goes; exec returns the number of
    // rows affected.
    EXPECT_EQ(q.exec(), 1);
    q.setSql("SELECT * FROM Chart WHERE CODE = :unbound");
    q.clearParams();
    // SQLite itself would take an unbound parameter as NULL and find no rows; the query object
    // throws instead.
    EXPECT_THROW(q.open(), DbError);
}

TEST(GeneralFormat, FloatsAsTheProgramShowsThem) {
    // Fifteen significant digits at most, so 2/3 ends in a rounded 7. A value of 1e14 is still
    // written out, while 1e15 turns to an exponent, which has no plus sign or padding.
    const struct { double value; const char *text; } cases[] = {
        {0, "0"}, {12.5, "12.5"}, {-0.0001, "-0.0001"}, {100000000000000, "100000000000000"},
        {1e15, "1E15"}, {1.5e-7, "1.5E-7"}, {2.0 / 3, "0.666666666666667"}, {1234567.891, "1234567.891"}};
    for (const auto &c : cases) EXPECT_EQ(FormatGeneralFloat(c.value), c.text) << c.value;
}

// A floating amount in ten-thousandths is the shortest decimal that reads back as it, rounded to
// four places (a half to even), on both sides of the range converted without writing digits.
TEST(AmountFromReal, TheShortestDecimalInTenThousandths) {
    // Halves go to the even neighbour: 0.00015 is 1.5 ten-thousandths and gives 2, 0.00025 is 2.5
    // and also gives 2, -0.00035 is -3.5 and gives -4. The two values around 274877906944 lie on
    // either side of 2 to the 38th.
    const struct { double value; qint64 scaled; } cases[] = {
        {1.25, 12500}, {-12.3456, -123456}, {0.1 + 0.2, 3000}, {-0.0, 0}, {1e-20, 0},
        {0.00005, 0}, {0.00015, 2}, {0.00025, 2}, {-0.00035, -4},
        {10000000000.01, 100000000000100}, {274877906943.9999, 2748779069439999},
        {274877906944.0001, 2748779069440001}, {35000000000000.01, 350000000000000100},
        {922337203685477.0, 9223372036854770000}};
    for (const auto &c : cases) {
        // Starts at -1 so that an expected 0 has to be written by the call.
        qint64 scaled = -1;
        EXPECT_TRUE(ScaledFromReal(c.value, scaled)) << c.value;
        EXPECT_EQ(scaled, c.scaled) << c.value;
    }
    qint64 scaled = 0;
    // A qint64 ends at 9223372036854775807, or 922337203685477.5807 as an amount, so
    // 922337203685478 no longer fits, while the last value in the table does.
    EXPECT_FALSE(ScaledFromReal(922337203685478.0, scaled));
    EXPECT_FALSE(ScaledFromReal(std::numeric_limits<double>::infinity(), scaled));
}

}  // namespace
