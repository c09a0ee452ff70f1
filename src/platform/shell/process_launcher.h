#pragma once
// Starts an external program with an argument list (no shell, no command line to quote) and reports
// how it ended. Replaceable, so tests see what would be started without launching anything.

#include <QString>
#include <QStringList>
#include <functional>

namespace zel {

struct ProcessOutcome {
    bool Started = false;
    bool NormalExit = false;  // ended by itself, not crashed or killed
    int ExitCode = -1;
    QString Error;  // why it did not start or did not end normally
};

using ProcessFinished = std::function<void(const ProcessOutcome &)>;
// Starts aProgram with aArguments and calls aDone once, when it has ended or could not start; may call
// it before returning.
using ProcessLauncher = std::function<void(const QString &aProgram, const QStringList &aArguments, ProcessFinished aDone)>;

// A program still running after this long is stopped and counts as failed.
inline constexpr int kProcessTimeoutMs = 5 * 60 * 1000;
// Stops every program QProcess still runs as its time running out would: tests stand in for the clock.
void TimeOutRunningProcesses();

// Starts through the launcher in force (QProcess until another is set).
void StartProcess(const QString &aProgram, const QStringList &aArguments, ProcessFinished aDone);
// Installs a launcher (an empty one restores QProcess) and returns the one it replaces.
ProcessLauncher SetProcessLauncher(ProcessLauncher aLauncher);

}  // namespace zel
