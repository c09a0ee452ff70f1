// Every test executable runs with a private home, settings folder and XDG folders, under the
// offscreen platform, with the scripted prompt double installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "support/scripted_prompts.h"

namespace {
class ClearPrompts : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { zel::test::scriptedPrompts().clear(); }
};
}  // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("TMPDIR", root + "/tmp");
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_RUNTIME_DIR", root + "/run");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *sub : {"/tmp", "/.config", "/.local/share", "/.cache", "/run"}) QDir().mkpath(home.path() + sub);
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Hestrane Software"));
    QApplication::setApplicationName(QStringLiteral("Zelvana"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/.config");

    zel::setPromptService(&zel::test::scriptedPrompts());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearPrompts);
    const int rc = RUN_ALL_TESTS();
    zel::setPromptService(nullptr);
    return rc;
}
