// A writer process killed in the middle of a large transaction: the database opens afterwards with
// its last committed state whole and nothing of the interrupted transaction.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dataset/cursor.h"
#include "platform/dataset/query.h"
#include "platform/dataset/schema.h"

using namespace zel::dataset;

namespace {

constexpr int kRowsPerBatch = 20000;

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
            Transaction tx(*db);
            for (int i = 0; i < kRowsPerBatch; ++i) {
                c.append();
                c.setValue(0, batch);
                c.setValue(1, i);
                c.setValue(2, payload);
                c.post();
            }
            tx.commit();
            const char done = 1;
            if (write(reportFd, &done, 1) != 1) break;
        }
    } catch (...) {
    }
    _exit(1);
}

TEST(CrashReliability, KilledWriterLeavesTheLastCommittedStateWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("company.db"));
    {
        auto db = Connection::open(path);
        schema::CreateTable(*db, QStringLiteral("Batches"),
                            {{"BATCH", FieldType::Integer, 0}, {"N", FieldType::Integer, 0}, {"PAYLOAD", FieldType::String, 80}});
        schema::CreateIndex(*db, QStringLiteral("Batches"), {"PRIMARY", {"BATCH", "N"}, IndexOption::Primary});
    }  // no connection crosses the fork

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        RunWriter(path, fds[1]);
    }
    close(fds[1]);
    int reported = 0;
    char byte;
    while (reported < 3 && read(fds[0], &byte, 1) == 1) ++reported;
    ASSERT_EQ(reported, 3) << "the writer stopped before its third commit";
    kill(pid, SIGKILL);  // the fourth batch is under way
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(fds[0], &byte, 1) == 1) ++reported;  // a commit that landed just before the kill
    close(fds[0]);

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
        EXPECT_EQ(q.value(QStringLiteral("BATCH")).toInt(), batches);
        EXPECT_EQ(q.value(QStringLiteral("n")).toInt(), kRowsPerBatch) << "batch " << batches << " is half-written";
    }
    EXPECT_TRUE(batches == reported || batches == reported + 1) << batches << " batches, " << reported << " reported";
}

}  // namespace
