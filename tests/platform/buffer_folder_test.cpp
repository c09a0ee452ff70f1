#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(planted + QStringLiteral("/keep.adt")));
    QDir(planted).removeRecursively();
}

TEST(BufferFolder, MissingTemporaryFolderIsCreated) {
    const QByteArray saved = qgetenv("TMPDIR");
    const QString missing = UserTemporaryFolder() + QStringLiteral("/not/yet");
    qputenv("TMPDIR", missing.toUtf8());
    {
        BufferFolder buffer;
        EXPECT_TRUE(buffer.isValid());
        EXPECT_TRUE(buffer.path().startsWith(missing + QLatin1Char('/')));
    }
    qputenv("TMPDIR", saved);
    QDir(UserTemporaryFolder() + QStringLiteral("/not")).removeRecursively();
}
