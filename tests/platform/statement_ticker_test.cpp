// A statement that runs long in one step keeps the window's thread turning: the ticker runs from
// inside it, nothing else may run a statement meanwhile (a grid shows only what it holds), and the
// ticker can stop it, the transaction then rolled back whole.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <sqlite3.h>

#include "platform/dataset/connection.h"
#include "platform/dataset/cursor.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/schema.h"
#include "platform/dataset/statement_ticker.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/long_work.h"

using namespace zel;
using namespace zel::dataset;

namespace {

// Some millions of engine steps in one statement: far longer than a tick.
const QString kLong = QStringLiteral(
    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000000) SELECT count(*) FROM c");
// The keys start at 1001, clear of the fixture's 0 to 299, so the insert cannot fail on the
// primary key before the ticker stops it.
const QString kLongInsert = QStringLiteral(
    "INSERT INTO \"Numbers\" WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000000) "
    "SELECT n + 1000 FROM c");

// Gives each test a new database whose Numbers table holds N = 0 to 299 under a primary index, so
// a row's number in index order equals its value and 300 is the count of an untouched table.
struct Ticked : ::testing::Test {
    void SetUp() override {
        db = Connection::open(dir.filePath(QStringLiteral("company.db")));
        schema::CreateTable(*db, QStringLiteral("Numbers"), {{"N", FieldType::Integer, 0}});
        schema::CreateIndex(*db, QStringLiteral("Numbers"), {"PRIMARY", {"N"}, IndexOption::Primary});
        Transaction tx(*db);
        auto st = db->prepare(QStringLiteral("INSERT INTO \"Numbers\" VALUES (?)"));
        for (int i = 0; i < 300; ++i) {
            // SQLite refuses to bind a statement that has been stepped and not reset, so the reset
            // comes before the bind; on the first pass it changes nothing.
            st->reset();
            st->bindInt(1, i);
            st->step();
        }
        tx.commit();
    }
    // The ticker is set for no particular connection and outlives the test body, while the tests'
    // lambdas hold references to their locals. Clearing it here also covers a test that a failed
    // ASSERT ended early.
    void TearDown() override { SetStatementTicker({}); }

    qint64 count() {
        auto st = db->prepare(QStringLiteral("SELECT count(*) FROM \"Numbers\""));
        st->step();
        return st->columnInt(0);
    }

    // Members are destroyed in reverse order, so the fixture lets go of the connection before the
    // directory holding its file is removed.
    QTemporaryDir dir;
    std::shared_ptr<Connection> db;
};

TEST_F(Ticked, TheTickerRunsInsideALongStatementWhereNoOtherStatementMayRunAndGridsShowWhatTheyHold) {
    Cursor cursor;
    cursor.setConnection(db);
    cursor.setTableName(QStringLiteral("Numbers"));
    cursor.setIndexName(QStringLiteral("PRIMARY"));
    cursor.open();
    DatasetTableModel model;
    GridColumn n;
    n.field = QStringLiteral("N");
    model.setColumns({n});
    model.setCursor(&cursor);
    ASSERT_EQ(model.rowCount(), 300);
    EXPECT_EQ(model.displayText(0, 0), QStringLiteral("0"));  // its block is held from now on

    int ticks = 0;
    QStringList refused, shown;
    SetStatementTicker([&] {
        ++ticks;
        // Only the first tick tries the refused calls; later ones just count and let the statement
        // go on.
        if (ticks > 1) return true;
        for (const auto &run : {std::function<void()>([&] { db->prepare(QStringLiteral("SELECT 1")); }),
                                std::function<void()>([&] { db->exec(QStringLiteral("DELETE FROM \"Numbers\"")); })}) {
            try {
                run();
            } catch (const DbError &e) {
                // A call that was let through would add nothing here, so the comparison with two
                // SQLITE_MISUSE codes below would fail.
                refused << QString::number(e.code());
            }
        }
        // Row 1 lies in the block already read for row 0 and shows its value; row 299 was never
        // read, so it shows an empty text instead of running a query.
        shown << model.displayText(1, 0) << model.displayText(299, 0);
        return true;
    });
    auto st = db->prepare(kLong);
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnInt(0), 3000000);
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(refused, (QStringList{QString::number(SQLITE_MISUSE), QString::number(SQLITE_MISUSE)}));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1"), QString()}));
    // Done, the grid reads again.
    EXPECT_EQ(model.displayText(299, 0), QStringLiteral("299"));
    // The full count also proves that the DELETE tried inside the ticker removed nothing.
    EXPECT_EQ(count(), 300);

    // Without a ticker nothing is called.
    SetStatementTicker({});
    const int before = ticks;
    st->reset();
    st->step();
    EXPECT_EQ(ticks, before);
}

// Counts the connection's prepared statements that are not yet finalized, by walking SQLite's own
// list of them.
int StatementsOf(sqlite3 *aDb) {
    int n = 0;
    for (sqlite3_stmt *st = sqlite3_next_stmt(aDb, nullptr); st; st = sqlite3_next_stmt(aDb, st)) ++n;
    return n;
}

// Inside the ticker the connection may be a worker's (a commit): every call on it is refused, and a
// statement let go meanwhile is finalized once the ticker is left.
TEST_F(Ticked, InsideTheTickerEveryCallOnAConnectionIsRefusedAndAFinalizeWaits) {
    auto other = db->prepare(QStringLiteral("SELECT N FROM \"Numbers\" WHERE N > ?"));
    other->bindInt(1, 10);
    // Standing on a row, the statement could be read or reset at any other time, so a refusal
    // below comes from the ticker alone.
    ASSERT_TRUE(other->step());
    const int statements = StatementsOf(db->handle());
    QStringList refused;
    int finalizedInside = -1;
    SetStatementTicker([&] {
        // The calls run on one tick only: by the next one, other has been let go and must not be
        // used again.
        if (!refused.isEmpty()) return true;
        const std::vector<std::pair<QString, std::function<void()>>> calls{
            {"bind", [&] { other->bindInt(1, 20); }},          {"text", [&] { other->bindText(1, QStringLiteral("x")); }},
            {"column", [&] { other->columnInt(0); }},          {"value", [&] { other->columnVariant(0); }},
            {"reset", [&] { other->reset(); }},                {"busy", [&] { other->busy(); }},
            {"changes", [&] { db->changes(); }},               {"rowid", [&] { db->lastInsertRowid(); }},
        };
        for (const auto &[name, call] : calls) {
            try {
                call();
            } catch (const DbError &e) {
                if (e.code() == SQLITE_MISUSE) refused << name;
            }
        }
        other.reset();
        finalizedInside = StatementsOf(db->handle());
        return true;
    });
    auto st = db->prepare(kLong);
    ASSERT_TRUE(st->step());
    EXPECT_EQ(refused, (QStringList{"bind", "text", "column", "value", "reset", "busy", "changes", "rowid"}));
    EXPECT_EQ(finalizedInside, statements + 1);  // the long one and the one let go, still there
    st->reset();
    SetStatementTicker({});
    st->step();
    // The count taken at the start included other. If it was 1, it is 2 inside the ticker, with
    // the long statement added, and 1 again here, with other finalized and the long one still
    // held.
    EXPECT_EQ(StatementsOf(db->handle()), statements);
}

TEST_F(Ticked, StoppedByTheTickerTheStatementFailsAndItsTransactionIsRolledBack) {
    SetStatementTicker([] { return false; });
    try {
        // The transaction lives inside the try block, so the exception destroys it uncommitted
        // before the handler runs; the count and depth below see the state after that.
        Transaction tx(*db);
        db->beforeWrite();
        db->prepare(kLongInsert)->step();
        tx.commit();
        ADD_FAILURE() << "the statement was not stopped";
    } catch (const DbError &e) {
        // An extended SQLite code keeps its primary code in the low byte (516 & 0xff is 4), so the
        // mask compares primary codes only.
        EXPECT_EQ(e.code() & 0xff, SQLITE_INTERRUPT);
    }
    SetStatementTicker({});
    EXPECT_EQ(count(), 300);
    EXPECT_EQ(db->transactionDepth(), 0);
}

TEST_F(Ticked, LongWorkRunsTheEventsFromInsideAStatementAndGivesTheTickerBackAfter) {
    int outer = 0;
    SetStatementTicker([&] { return ++outer > 0; });
    bool ranInside = false;
    {
        LongWork work(nullptr, QStringLiteral("جارٍ العمل..."));
        // A zero timer fires only when events are processed, and the test itself never does so;
        // the flag turns true only if the work processes them from inside the statement.
        QTimer::singleShot(0, [&] { ranInside = InsideStatementTicker(); });
        db->prepare(kLong)->step();
    }
    EXPECT_TRUE(ranInside);
    // Still 0, because the work's ticker replaced the outer one for the whole block; the statement
    // after the block shows the outer one back in place.
    EXPECT_EQ(outer, 0);
    db->prepare(kLong)->step();
    EXPECT_GT(outer, 0);
}

}  // namespace
