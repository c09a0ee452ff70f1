// A writer process killed in the middle of a large transaction: the database opens afterwards with
// its last committed state whole and nothing of the interrupted transaction.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dataset/cursor.h"
#include "platform/dataset/query.h"
#include "platform/dataset/schema.h"

using namespace zel::dataset;

namespace {

// Both tests take this count as the mark of a whole batch: a batch found with any other nonzero
// number of rows was split by the kill.
constexpr int kRowsPerBatch = 20000;

// Writes batch after batch, one transaction each, and sends one byte after each commit. It ends
// only through a failed write or an exception, and then by _exit, so it never returns into the
// test code of the forked child.
[[noreturn]] void RunWriter(const QString &path, int reportFd) {
    try {
        auto db = Connection::open(path);
        Cursor c;
        c.setConnection(db);
        c.setTableName(QStringLiteral("Batches"));
        c.setIndexName(QStringLiteral("PRIMARY"));
        c.open();
        const QString payload(60, QLatin1Char('x'));
        for (int batch = 1;; ++batch) {
            // One transaction spans all the posts of a batch, so the rows of a batch become
            // visible together or not at all.
            Transaction tx(*db);
            for (int i = 0; i < kRowsPerBatch; ++i) {
                c.append();
                c.setValue(0, batch);
                c.setValue(1, i);
                c.setValue(2, payload);
                c.post();
            }
            tx.commit();
            // The byte goes out only after the commit has returned, so the parent never counts a
            // batch that is not committed. A kill between the two leaves one commit unreported.
            const char done = 1;
            if (write(reportFd, &done, 1) != 1) break;
        }
    } catch (...) {
    }
    // _exit skips the exit handlers and static destructors that the child inherited from the test
    // process.
    _exit(1);
}

// BATCH leads the primary key, so a range on that one value selects a whole batch.
void CreateBatches(const QString &path, const QString &table) {
    auto db = Connection::open(path);
    schema::CreateTable(*db, table,
                        {{"BATCH", FieldType::Integer, 0}, {"N", FieldType::Integer, 0}, {"PAYLOAD", FieldType::String, 80}});
    schema::CreateIndex(*db, table, {"PRIMARY", {"BATCH", "N"}, IndexOption::Primary});
}  // no connection crosses the fork

// Runs the writer in a child process, kills it once it has reported three commits (the fourth
// transaction is then under way) and gives the commits it reported.
int KillWriterDuringItsFourthTransaction(const std::function<void(int)> &aWriter) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    EXPECT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        aWriter(fds[1]);
        // Reached when the writer returns; without it the child would go on to run the rest of the
        // test as a second process.
        _exit(1);
    }
    // The parent must give up its own write end, or read would never see end of file once the
    // child is gone and the loops below would hang.
    close(fds[1]);
    int reported = 0;
    char byte;
    while (reported < 3 && read(fds[0], &byte, 1) == 1) ++reported;
    EXPECT_EQ(reported, 3) << "the writer stopped before its third commit";
    // SIGKILL cannot be caught, so no destructor or rollback runs in the child.
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped, its file locks are gone and the database can be reopened. A child
    // that ended by itself has an exit status, not a signal, and fails the next check.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read(fds[0], &byte, 1) == 1) ++reported;  // a commit that landed just before the kill
    close(fds[0]);
    return reported;
}

TEST(CrashReliability, KilledWriterLeavesTheLastCommittedStateWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("company.db"));
    CreateBatches(path, QStringLiteral("Batches"));

    int reported = KillWriterDuringItsFourthTransaction([&](int fd) { RunWriter(path, fd); });
    // The helper's EXPECT failures do not stop the test; without three commits and a real kill the
    // checks below would prove nothing.
    if (HasFailure()) return;

    auto db = Connection::open(path);
    Query q(db);
    q.setSql(QStringLiteral("PRAGMA integrity_check"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("integrity_check")), "ok");
    q.setSql(QStringLiteral("SELECT BATCH, COUNT(*) AS n FROM Batches GROUP BY BATCH ORDER BY BATCH"));
    q.open();
    int batches = 0;
    for (; !q.eof(); q.next()) {
        ++batches;
        // Batches must run 1, 2, 3 without a gap, so the running count is also the expected
        // number.
        EXPECT_EQ(q.value(QStringLiteral("BATCH")).toInt(), batches);
        EXPECT_EQ(q.value(QStringLiteral("n")).toInt(), kRowsPerBatch) << "batch " << batches << " is half-written";
    }
    // With 3 reported, 3 or 4 batches are right: the fourth may have been committed just before
    // its byte was sent.
    EXPECT_TRUE(batches == reported || batches == reported + 1) << batches << " batches, " << reported << " reported";
}

// The bulk paths under the same kill: each transaction deletes one batch's range of a filled table
// with one DELETE, or copies it into another table with one INSERT ... SELECT. Whatever the kill
// interrupts, every batch is afterwards as it was or as the committed transaction left it.
TEST(CrashReliability, KilledBulkDeleteOrCopyLeavesEachBatchWhole) {
    constexpr int kBatches = 12;
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "delete");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("company.db"));
        CreateBatches(path, QStringLiteral("Batches"));
        CreateBatches(path, QStringLiteral("Copies"));
        {
            // The block ends this connection before the fork, since an SQLite connection must not
            // be carried into a child process.
            auto db = Connection::open(path);
            Query fill(db);
            fill.setSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :LAST) "
                                       "INSERT INTO Batches SELECT i / :ROWS + 1, i % :ROWS, printf('%060d', i) FROM n"));
            // i runs from 0 to 239999: row 20000 becomes batch 2, N 0, and the last row batch 12,
            // N 19999.
            fill.setParam(QStringLiteral("LAST"), kBatches * kRowsPerBatch - 1);
            fill.setParam(QStringLiteral("ROWS"), kRowsPerBatch);
            Transaction tx(*db);
            fill.exec();
            tx.commit();
        }

        const int reported = KillWriterDuringItsFourthTransaction([&](int fd) {
            try {
                auto db = Connection::open(path);
                Cursor c;
                c.setConnection(db);
                c.setTableName(QStringLiteral("Batches"));
                c.setIndexName(QStringLiteral("PRIMARY"));
                c.open();
                for (int batch = 1; batch <= kBatches; ++batch) {
                    Transaction tx(*db);
                    c.setRange({batch});
                    if (copy) c.insertRangeInto(QStringLiteral("Copies"), {"BATCH", "N", "PAYLOAD"}, {"BATCH", "N", "PAYLOAD"});
                    else c.deleteRange();
                    tx.commit();
                    const char done = 1;
                    if (write(fd, &done, 1) != 1) break;
                }
                // Returning here would end the child with an exit status, and the helper expects
                // it to die by the signal.
                pause();  // all done before the kill: wait for it
            } catch (...) {
            }
        });
        if (HasFailure()) return;

        auto db = Connection::open(path);
        Query q(db);
        q.setSql(QStringLiteral("PRAGMA integrity_check"));
        q.open();
        EXPECT_EQ(q.asString(QStringLiteral("integrity_check")), "ok");
        // The batch numbers 1 to 12 are generated rather than read from the tables, so a deleted
        // batch still gives a row, with 0 and 0.
        q.setSql(QStringLiteral("SELECT b, (SELECT COUNT(*) FROM Batches WHERE BATCH = b) AS src, "
                                "(SELECT COUNT(*) FROM Copies WHERE BATCH = b) AS dst FROM "
                                "(WITH RECURSIVE k(b) AS (SELECT 1 UNION ALL SELECT b + 1 FROM k WHERE b < :N) SELECT b FROM k)"));
        q.setParam(QStringLiteral("N"), kBatches);
        q.open();
        int done = 0;
        for (; !q.eof(); q.next()) {
            const int batch = q.value(QStringLiteral("b")).toInt();
            const int src = q.value(QStringLiteral("src")).toInt(), dst = q.value(QStringLiteral("dst")).toInt();
            // A finished delete gives 0 and 0, a finished copy 20000 and 20000, an untouched batch
            // 20000 and 0; 5000 rows left would match none of them.
            const bool landed = copy ? (src == kRowsPerBatch && dst == kRowsPerBatch) : (src == 0 && dst == 0);
            const bool untouched = src == kRowsPerBatch && dst == 0;
            EXPECT_TRUE(landed || untouched) << "batch " << batch << ": " << src << " rows left, " << dst << " copied";
            if (landed) {
                ++done;
                // If batches 1 and 3 had landed without 2, done would be 2 at batch 3 and this
                // would fail.
                EXPECT_EQ(batch, done) << "batches land in order";
            }
        }
        EXPECT_TRUE(done == reported || done == reported + 1) << done << " batches, " << reported << " reported";
    }
}

}  // namespace
