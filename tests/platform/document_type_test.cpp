/*
 * Checks that registering the program's document type writes a MIME package and a desktop entry
 * under the user's XDG data folder, and that it rewrites them only when their content changes. The
 * fixture points the XDG variables at temporary folders before each of its tests and restores them
 * afterwards, so registration has to run between the two. Inode numbers taken before and after a
 * second registration show which file was replaced. The quoting of the desktop entry's command is
 * tested on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/system/document_type.h"

using namespace zel;

namespace {

// A rewrite replaces the file, so its inode tells whether it was written.
ino_t inode(const QString &path) {
    // Gives 0 when the file cannot be examined. Two missing files would therefore compare equal,
    // so a test should first make sure that the number is not 0.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the XDG data folders at private ones for the test.
class DocumentType : public ::testing::Test {
protected:
    void SetUp() override {
        savedHome = qgetenv("XDG_DATA_HOME");
        savedDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", savedHome);
        // A null array means that the variable was not set at all, which differs from set but
        // empty, so it is removed again.
        if (savedDirs.isNull()) qunsetenv("XDG_DATA_DIRS");
        else qputenv("XDG_DATA_DIRS", savedDirs);
    }
    QString entryPath() const { return home.filePath(QString::fromLatin1(kZelDesktopEntry)); }
    QString packagePath() const { return home.filePath(QString::fromLatin1(kZelMimePackage)); }

    QTemporaryDir home, system;
    QByteArray savedHome, savedDirs;
};

}  // namespace

TEST_F(DocumentType, RegistersOnceAndKnowsZelFiles) {
    EXPECT_FALSE(IsZelDocumentTypeRegistered());
    QString error;
    ASSERT_TRUE(RegisterZelDocumentType(QStringLiteral("/opt/zelvana/zelvana"), &error)) << error.toStdString();
    EXPECT_TRUE(IsZelDocumentTypeRegistered());

    const QByteArray entry = readAll(entryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    // The line breaks on both sides make the match cover the whole line.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/zelvana/zelvana\" %f\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-zelvana;\n"));

    // The package is one the MIME machinery reads: a file ending in .ZEL is of the new type.
    QMimeDatabase db;
    // MatchExtension goes by the name alone, so no such file needs to exist.
    EXPECT_EQ(db.mimeTypeForFile(QStringLiteral("company.ZEL"), QMimeDatabase::MatchExtension).name(),
              QLatin1String(kZelMimeType));

    // Again with nothing changed: nothing is rewritten.
    const ino_t package = inode(packagePath());
    const ino_t entryFile = inode(entryPath());
    ASSERT_NE(package, 0u);
    // Names the data folder explicitly this time. It is the one XDG_DATA_HOME already points to,
    // so the same two files must be found up to date.
    ASSERT_TRUE(RegisterZelDocumentType(QStringLiteral("/opt/zelvana/zelvana"), &error, home.path()));
    EXPECT_EQ(inode(packagePath()), package);
    EXPECT_EQ(inode(entryPath()), entryFile);
}

TEST_F(DocumentType, AMovedProgramRewritesOnlyTheDesktopEntry) {
    ASSERT_TRUE(RegisterZelDocumentType(QStringLiteral("/old/zelvana")));
    const ino_t package = inode(packagePath());
    ASSERT_TRUE(RegisterZelDocumentType(QStringLiteral("/new/zelvana")));
    EXPECT_TRUE(readAll(entryPath()).contains("\nExec=\"/new/zelvana\" %f\n"));
    // The program's path stands only in the desktop entry, so a move leaves the package's content,
    // and with it the file, as it was.
    EXPECT_EQ(inode(packagePath()), package);
}

TEST_F(DocumentType, FailureIsReportedAndTheTypeStaysUnregistered) {
    // A file where the applications folder should be: no folder can be made there, even as root.
    QFile blocker(home.filePath(QStringLiteral("applications")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(RegisterZelDocumentType(QStringLiteral("/opt/zelvana/zelvana"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(IsZelDocumentTypeRegistered());

    // Emptied so that the text checked below can only come from the second call.
    error.clear();
    EXPECT_FALSE(RegisterZelDocumentType(QStringLiteral("/opt/bad\nname"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DocumentType, ATypeRegisteredForAllUsersCountsAsRegistered) {
    QDir dir(system.path());
    for (const char *file : {kZelMimePackage, kZelDesktopEntry}) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        dir.mkpath(QFileInfo(path).path());
        QFile f(path);
        // The files are created empty: being present in the folder for all users is enough to
        // count.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(IsZelDocumentTypeRegistered());
    // Asking whether the type is registered writes nothing to the user's own folder.
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
}

TEST(DesktopExecLine, QuotesThePathSoItStaysOneArgument) {
    struct Case { const char *path; const char *exec; };
    // Escaping happens twice. Inside the quotes a backslash goes before each quote, backtick,
    // dollar sign and backslash, then the desktop file's string rule doubles every backslash: a
    // quote ends up behind two backslashes, and one backslash becomes four. A percent sign is
    // doubled so that it is not read as a field code like the closing %f. A space needs only the
    // quotes, and a path with a tab gives an empty line.
    const Case cases[] = {
        {"/opt/zelvana/zelvana", R"("/opt/zelvana/zelvana" %f)"},
        {"/home/u/My Apps/zelvana", R"("/home/u/My Apps/zelvana" %f)"},
        {R"(/a"b`c$d\e%f/زلفانا)", R"("/a\\"b\\`c\\$d\\\\e%%f/زلفانا" %f)"},
        {"/tab\there", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopExecLine(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}
