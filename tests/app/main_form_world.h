#pragma once
// The world of the main window as a test sets it: the system object, the network and the clock, and
// folders that hold a company or not.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/company/company_definition_file.h"
#include "app/main/main_form.h"
#include "company/filled_definition.h"
#include "core/company/company_types.h"
#include "core/company/zel_system.h"

namespace zel::test {

inline QByteArray versionFile(const char *aLatest) {
    return QByteArray("<?xml version=\"1.0\"?><Zelvana><Latest>") + aLatest + "</Latest></Zelvana>";
}

// The system object, the network and the clock.
struct FakeWorld {
    bool createSucceeds = true;
    bool ready = false;
    int freed = 0;
    bool freeThrows = false;
    QString dataRoot;
    bool online = true;
    std::optional<QByteArray> answer = versionFile("2.0");
    int loads = 0;
    TDateTime now = 45000.0;

    TMainFormServices services() {
        TMainFormServices s;
        s.CreateSystem = [this] {
            ready = createSucceeds;
            return createSucceeds;
        };
        s.SystemReady = [this] { return ready; };
        s.FreeSystem = [this] {
            ++freed;
            ready = false;
            if (freeThrows) throw std::runtime_error("table still in use");
        };
        s.DataRoot = [this] { return dataRoot; };
        s.IsOnline = [this] { return online; };
        s.LoadVersionFile = [this](const QUrl &) {
            ++loads;
            return answer;
        };
        s.OwnVersion = QStringLiteral("2.0");
        s.Now = [this] { return now; };
        return s;
    }
};

// A folder under aParent named aCode; with aCompany it holds a definition file with the marker line.
inline QString makeFolder(const QTemporaryDir &aParent, const QString &aCode, bool aCompany) {
    const QString folder = aParent.filePath(aCode);
    QDir().mkpath(folder);
    if (aCompany) {
        QFile file(folder + u'/' + aCode + QStringLiteral(".XML"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<ZELVANACOMPANYDEFINITION>\r\n");
    }
    return folder;
}

// A folder under aRoot named aCode holding the complete definition of a company of aType.
inline QString writeCompanyFolder(const QTemporaryDir &aRoot, const QString &aCode, QChar aType) {
    CompanyDefinition def = Complete();
    def.DBCode = aCode;
    def.CmbCompType = int(CompanyTypeLetters.indexOf(aType));
    const QString folder = aRoot.filePath(aCode);
    EXPECT_TRUE(QDir().mkpath(folder));
    QString error;
    EXPECT_TRUE(WriteCompanyDefinitionFile(folder, def, &error)) << error.toStdString();
    return folder;
}

// The real system object, and the window started on aWorld's data root, shown and active.
inline std::unique_ptr<TMainForm> startWindow(FakeWorld &aWorld) {
    ZelStartupOptions options;
    aWorld.createSucceeds = CreateZelvanaSystem(options);
    auto form = std::make_unique<TMainForm>(aWorld.services());
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// 'v' for a visible tab, '-' for a hidden one, in tab order.
inline std::string visibleTabs(const TMainForm &aForm) {
    std::string s;
    for (int i = 0; i < aForm.MainPgCtrl->count(); ++i) s += aForm.MainPgCtrl->isTabVisible(i) ? 'v' : '-';
    return s;
}

}  // namespace zel::test
