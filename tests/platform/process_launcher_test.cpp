// The production launcher: a program is started with its arguments as given (no shell), and how it
// ended reaches the caller: not started, its exit code.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "platform/shell/process_launcher.h"

using namespace zel;

namespace {
ProcessOutcome RunProgram(const QString &aProgram, const QStringList &aArgs) {
    std::optional<ProcessOutcome> outcome;
    QEventLoop loop;
    StartProcess(aProgram, aArgs, [&](const ProcessOutcome &o) {
        outcome = o;
        loop.quit();
    });
    if (!outcome) loop.exec();
    return *outcome;
}
}  // namespace

TEST(ProcessLauncher, ReportsStartExitCodeAndPassesArgumentsUnquoted) {
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());
    QTemporaryDir dir;
    // A name a shell would split or expand stays one argument.
    const QString odd = dir.filePath(QStringLiteral("a \"b\" $(x);c"));
    const ProcessOutcome written = RunProgram(sh, {QStringLiteral("-c"), QStringLiteral(": > \"$1\""), QStringLiteral("sh"), odd});
    EXPECT_TRUE(written.Started);
    EXPECT_TRUE(written.NormalExit);
    EXPECT_EQ(written.ExitCode, 0);
    EXPECT_TRUE(QFile::exists(odd));

    const ProcessOutcome failed = RunProgram(sh, {QStringLiteral("-c"), QStringLiteral("exit 3")});
    EXPECT_TRUE(failed.Started);
    EXPECT_EQ(failed.ExitCode, 3);

    const ProcessOutcome missing = RunProgram(dir.filePath(QStringLiteral("EncryptZelvanaXMLFile.exe")), {});
    EXPECT_FALSE(missing.Started);
    EXPECT_FALSE(missing.Error.isEmpty());
}
