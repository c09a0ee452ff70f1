/*
 * Runs a program through a replaceable launcher or, when none is set, through QProcess. One shared
 * callback holder serves both endings, finished and failed start, and is emptied on first use so
 * the outcome is reported once. The set of running processes lets a time-out be forced on all of
 * them.
 */
#include "platform/shell/process_launcher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <set>

namespace zel {

namespace {

ProcessLauncher &launcher() {
    static ProcessLauncher current;
    return current;
}

// The programs started and not yet ended (main thread only).
std::set<QProcess *> &running() {
    static std::set<QProcess *> processes;
    return processes;
}

// The kill surfaces as a finished signal with CrashExit, so a timed-out program is reported with
// NormalExit false.
void timeOut(QProcess *aProcess) { aProcess->kill(); }

// The event loop keeps running while the program does; the outcome arrives through signals.
void startWithQProcess(const QString &aProgram, const QStringList &aArguments, ProcessFinished aDone) {
    auto *process = new QProcess(QCoreApplication::instance());
    // Shared because each signal handler holds its own copy of finish; emptying it through one is
    // seen by the other.
    auto done = std::make_shared<ProcessFinished>(std::move(aDone));
    const auto finish = [process, done](const ProcessOutcome &aOutcome) {
        if (!*done) return;
        const ProcessFinished callback = std::exchange(*done, nullptr);
        running().erase(process);
        // This also cuts the destroyed handler below, which is why the entry is erased by hand
        // first.
        process->disconnect();
        process->deleteLater();
        callback(aOutcome);
    };
    QObject::connect(process, &QProcess::finished, process, [process, finish](int aCode, QProcess::ExitStatus aStatus) {
        ProcessOutcome o;
        o.Started = true;
        o.NormalExit = aStatus == QProcess::NormalExit;
        o.ExitCode = aCode;
        if (!o.NormalExit) o.Error = process->errorString();
        finish(o);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finish](QProcess::ProcessError aError) {
        if (aError != QProcess::FailedToStart) return;  // the others end in finished
        ProcessOutcome o;
        o.Error = process->errorString();
        finish(o);
    });
    // As a child of the process, the timer dies with it and cannot fire for a program already
    // gone.
    auto *timeout = new QTimer(process);
    timeout->setSingleShot(true);
    QObject::connect(timeout, &QTimer::timeout, process, [process] { timeOut(process); });
    running().insert(process);
    // Gone with the application while still running: no longer one to time out.
    QObject::connect(process, &QObject::destroyed, [process] { running().erase(process); });
    process->setProgram(aProgram);
    process->setArguments(aArguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    timeout->start(kProcessTimeoutMs);
}

}  // namespace

void StartProcess(const QString &aProgram, const QStringList &aArguments, ProcessFinished aDone) {
    if (launcher())
        launcher()(aProgram, aArguments, std::move(aDone));
    else
        startWithQProcess(aProgram, aArguments, std::move(aDone));
}

void TimeOutRunningProcesses() {
    // Walks a copy, so an entry leaving running() meanwhile cannot invalidate the loop's iterator.
    const std::set<QProcess *> processes = running();
    for (QProcess *process : processes) timeOut(process);
}

ProcessLauncher SetProcessLauncher(ProcessLauncher aLauncher) { return std::exchange(launcher(), std::move(aLauncher)); }

}  // namespace zel
