#pragma once
// What an export of the tests runs beside: a view that shows nothing, and an encrypter that writes its
// file and ends well.

#include <QFile>
#include <QStringList>

#include "declaration/export/declaration_export.h"
#include "platform/shell/process_launcher.h"

namespace zel::test {

struct SilentView : DeclarationExportView {};

class Encrypter {
public:
    Encrypter() {
        m_previous = SetProcessLauncher([](const QString &, const QStringList &aArgs, ProcessFinished aDone) {
            QFile out(aArgs.value(1));
            out.open(QIODevice::WriteOnly);
            out.write("encrypted");
            ProcessOutcome o;
            o.Started = o.NormalExit = true, o.ExitCode = 0;
            aDone(o);
        });
    }
    ~Encrypter() { SetProcessLauncher(m_previous); }
    Encrypter(const Encrypter &) = delete;
    Encrypter &operator=(const Encrypter &) = delete;

private:
    ProcessLauncher m_previous;
};

}  // namespace zel::test
