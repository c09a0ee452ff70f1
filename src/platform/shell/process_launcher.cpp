#include "platform/shell/process_launcher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace zel {

namespace {

ProcessLauncher &launcher() {
    static ProcessLauncher current;
    return current;
}

// The event loop keeps running while the program does; the outcome arrives through signals.
void startWithQProcess(const QString &aProgram, const QStringList &aArguments, ProcessFinished aDone) {
    auto *process = new QProcess(QCoreApplication::instance());
    auto done = std::make_shared<ProcessFinished>(std::move(aDone));
    const auto finish = [process, done](const ProcessOutcome &aOutcome) {
        if (!*done) return;
        const ProcessFinished callback = std::exchange(*done, nullptr);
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
    auto *timeout = new QTimer(process);
    timeout->setSingleShot(true);
    QObject::connect(timeout, &QTimer::timeout, process, [process] { process->kill(); });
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

ProcessLauncher SetProcessLauncher(ProcessLauncher aLauncher) { return std::exchange(launcher(), std::move(aLauncher)); }

}  // namespace zel
