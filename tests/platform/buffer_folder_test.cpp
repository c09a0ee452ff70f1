/*
 * Checks the life of a temporary buffer folder: made private and unique under TMPDIR, removed with
 * its contents when its object goes, and cleared at a later start if its program ended without
 * doing so. The last case needs real processes, so a helper forks children that make a folder and
 * report its path through a pipe.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/buffer_folder.h"

using namespace zel;

TEST(BufferFolder, PrivateUniqueFolderUnderTheUserTemporaryFolder) {
    BufferFolder a;
    BufferFolder b;
    ASSERT_TRUE(a.isValid()) << a.errorString().toStdString();
    ASSERT_TRUE(b.isValid());
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(QFileInfo(a.path()).absolutePath(), QDir::cleanPath(qEnvironmentVariable("TMPDIR")));
    EXPECT_EQ(QFileInfo(a.path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                   QFileDevice::WriteGroup | QFileDevice::WriteOther),
              0);
}

TEST(BufferFolder, RemovesOnlyItself) {
    // Something planted in the temporary folder beforehand, named like a buffer folder.
    const QString planted = UserTemporaryFolder() + QStringLiteral("/Zelvana-buffer-planted");
    QDir().mkpath(planted);
    QFile keep(planted + QStringLiteral("/keep.adt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    QString path;
    {
        BufferFolder buffer;
        path = buffer.path();
        ASSERT_NE(path, planted);
        QDir().mkpath(path + QStringLiteral("/sub"));
        QFile f(path + QStringLiteral("/sub/BufBalance.tmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Leaving the block ran the destructor, which must take the subfolder and file along.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(planted + QStringLiteral("/keep.adt")));
    QDir(planted).removeRecursively();
}

TEST(BufferFolder, MissingTemporaryFolderIsCreated) {
    const QByteArray saved = qgetenv("TMPDIR");
    const QString missing = UserTemporaryFolder() + QStringLiteral("/not/yet");
    // Two levels are missing, so the parents must be created too. The inner block ends before
    // TMPDIR is put back, and the cleanup then starts from the usual folder again.
    qputenv("TMPDIR", missing.toUtf8());
    {
        BufferFolder buffer;
        EXPECT_TRUE(buffer.isValid());
        EXPECT_TRUE(buffer.path().startsWith(missing + QLatin1Char('/')));
    }
    qputenv("TMPDIR", saved);
    QDir(UserTemporaryFolder() + QStringLiteral("/not")).removeRecursively();
}

namespace {
// A program that made its buffer folder, told its path and then was killed or still runs.
struct OtherProgram {
    pid_t pid = -1;
    // The child writes its folder's path to told; the parent writes to release to let a running
    // child end.
    int told[2] = {-1, -1}, release[2] = {-1, -1};
    QString folder;
    explicit OtherProgram(bool aKilled) {
        EXPECT_EQ(pipe(told), 0);
        EXPECT_EQ(pipe(release), 0);
        pid = fork();
        if (pid == 0) {
            // A forked child would draw the folder names its parent draws next.
            QRandomGenerator::global()->discard(quint64(getpid()) % 997 + 1);
            auto *buffer = new BufferFolder;  // never deleted: the program is gone without cleaning up
            const QByteArray path = buffer->path().toUtf8() + '\n';
            if (write(told[1], path.constData(), size_t(path.size())) < 0) _exit(1);
            char c;
            // A running child blocks here until the parent's destructor writes a byte. _exit()
            // skips destructors, so the folder stays behind in both cases.
            if (!aKilled && read(release[0], &c, 1) < 0) _exit(1);
            _exit(0);
        }
        char buf[4096];
        const ssize_t n = read(told[0], buf, sizeof buf);
        folder = QString::fromUtf8(buf, n > 0 ? int(n) - 1 : 0);
        // Waiting makes sure the process is really gone before a test looks for left-over folders.
        if (aKilled) waitpid(pid, nullptr, 0);
    }
    ~OtherProgram() {
        // For a child already gone the byte stays unread; the parent still holds the read end, so
        // the write raises no SIGPIPE. The second waitpid() then simply fails.
        if (write(release[1], "x", 1) < 0) {}
        waitpid(pid, nullptr, 0);
        for (int fd : {told[0], told[1], release[0], release[1]}) close(fd);
        QDir(folder).removeRecursively();
    }
};
}  // namespace

TEST(BufferFolder, TheFolderOfAProgramThatIsGoneIsRemovedAtTheNextStartNeverOneOfARunningProgram) {
    OtherProgram running(false), gone(true);
    ASSERT_TRUE(QFileInfo(gone.folder).isDir());
    ASSERT_TRUE(QFileInfo(running.folder).isDir());
    // Building a buffer folder is what triggers the clearing. The direct call below then finds
    // nothing more to remove, as both remaining folders belong to live programs.
    BufferFolder mine;
    EXPECT_FALSE(QFileInfo::exists(gone.folder));
    EXPECT_TRUE(QFileInfo(running.folder).isDir());
    // Nor this program's own, while it runs.
    EXPECT_EQ(BufferFolder::RemoveLeftOver(), 0);
    EXPECT_TRUE(QFileInfo(mine.path()).isDir());
}
