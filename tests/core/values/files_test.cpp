/*
 * Checks the file helpers against a real temporary folder that is removed when the test ends.
 * Deletion works by pattern, and the folder is listed after each call to show what survived. The
 * expected separators are those of a platform that uses "/".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/values/files.h"

using namespace zel;

namespace {
void touch(const QString &path) {
    QFile f(path);
    // A failed ASSERT returns from this helper only, and the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}  // namespace

TEST(Files, AddTrailingBackslashUsesThisPlatformsSeparator) {
    EXPECT_EQ(AddTrailingBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(AddTrailingBackslash(QStringLiteral("/data")), QStringLiteral("/data/"));
    EXPECT_EQ(AddTrailingBackslash(QStringLiteral("/data/")), QStringLiteral("/data/"));
}

TEST(Files, DeleteFilesMatchingKeepsDotNamesFoldersAndOtherNames) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    for (const char *name : {"a.tmp", "b.TMP", "c.txt", ".hidden.tmp", "noext"}) touch(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("sub.tmp")));
    // A file inside the matching folder shows that deletion does not descend.
    touch(dir.filePath(QStringLiteral("sub.tmp/inner.tmp")));

    // Matching ignores case, so b.TMP goes along with a.tmp.
    DeleteFilesMatching(dir.filePath(QStringLiteral("*.tmp")));
    // Without QDir::Hidden the listing would leave out .hidden.tmp, and its survival could not be
    // seen.
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({".hidden.tmp", "c.txt", "noext", "sub.tmp"}));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sub.tmp/inner.tmp"))));

    DeleteFilesMatching(dir.filePath(QStringLiteral("*.*")));  // names without a dot too
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({".hidden.tmp", "sub.tmp"}));

    DeleteFilesMatching(dir.filePath(QStringLiteral("missing/*")));  // nothing there, nothing raised
}

TEST(Files, NoMappedNetworkDrives) {
    // The path is passed as a variable because the function may rewrite it. On false it must be
    // left as it was.
    QString path = QStringLiteral("/mnt/share/data");
    EXPECT_FALSE(ExpandToUniversalName(path));
    EXPECT_EQ(path, QStringLiteral("/mnt/share/data"));
}
