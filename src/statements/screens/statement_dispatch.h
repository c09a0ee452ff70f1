#pragma once
// What each statement button opens: one table of (statement, handler name, whether the printed trial
// balance is rebuilt first, screen class per company type), a register of the screen classes that
// are built (their Ensure routine behind a factory), and the click that puts them together.
//
// A new screen registers itself with one line in screen_list.cpp:
//   RegisterBuiltScreen<FCh26, &EnsureFCh26>("TFCh26");
// whose factory runs EnsureFCh26 and returns the global FCh26.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <type_traits>

#include "statements/catalogue/statement_buttons.h"
#include "statements/cells/screen_declaration.h"

class QWidget;

namespace zel {

class CellContext;
class StatementScreen;
class TZelWorkspace;

// Company types in the order of the table's screen columns.
inline constexpr char kCompanyTypes[] = "ABCJMH";

struct StatementButtonEntry {
    int Statement = 0;
    const char *Handler = "";
    bool Rebuild = false;
    std::array<const char *, 6> Screens{};  // by kCompanyTypes; "" opens nothing
};

const std::array<StatementButtonEntry, kStatementButtonCount> &StatementButtonTable();
const StatementButtonEntry *StatementButtonEntryOf(int aStatement);
// The screen class a statement's button opens for a company type; empty for nothing.
QString StatementScreenClass(int aStatement, QChar aCompanyType);

// The message shown before statement 26's screen from 2024 on.
QString Statement26Message();

// Creates the screen (its Ensure routine) and returns its global; the button frees it.
using StatementScreenFactory = std::function<StatementScreen *(const CellContext &aContext, QWidget *aParent)>;
void RegisterStatementScreen(const QString &aClass, StatementScreenFactory aFactory);
// Null when the class is not built.
StatementScreenFactory FindStatementScreen(const QString &aClass);
// The classes registered so far (every built statement screen, and those other libraries added).
QStringList RegisteredStatementScreens();
// Registers every built screen (screen_list.cpp); safe to call again.
void RegisterBuiltStatementScreens();

// The declaration of a screen class, for an opening without a window (PrepareScreenRecords).
using StatementDeclarationSource = std::function<ScreenDeclaration()>;
void RegisterStatementDeclaration(const QString &aClass, StatementDeclarationSource aSource);
// Null when the class is not registered.
StatementDeclarationSource FindStatementDeclaration(const QString &aClass);

// Registers the screen kept in the global Global under aClass: its factory runs Ensure (which
// creates the global when it is not there) and returns the global; its declaration is the class's.
template <auto &Global, auto Ensure>
void RegisterBuiltScreen(const char *aClass) {
    using Screen = std::remove_pointer_t<decltype(Global.data())>;
    RegisterStatementScreen(QString::fromLatin1(aClass), [](const CellContext &aContext, QWidget *aParent) -> StatementScreen * {
        Ensure(aContext, aParent);
        return Global.data();
    });
    RegisterStatementDeclaration(QString::fromLatin1(aClass), [] { return Screen::Declaration(); });
}

// What a click does, decided without widgets. Nothing at all for an empty working year.
struct StatementButtonPlan {
    bool Rebuild = false;  // the button's own, or that of a statement whose lines it reads
    bool Statement26Message = false;
    QString Screen;  // empty: no screen opens
    int Year = 0;
};
StatementButtonPlan PlanStatementButton(int aStatement, QChar aCompanyType, const QString &aWorkingYear);

// The side of the main window a click needs.
class StatementButtonHost {
public:
    virtual ~StatementButtonHost() = default;
    virtual TZelWorkspace &Workspace() = 0;
    virtual QWidget *ParentWindow() = 0;
    // Runs the screen modally; the click frees it afterwards.
    virtual void RunModal(StatementScreen &aScreen);
    virtual void PrepareBalanceToBePrinted(int aYear);
    // The partners' register (EnsurePartnersForm, shown modally, freed) through the launcher the
    // application registered; nothing without one.
    virtual void PartnersBtnClick();
};

// The partners' register lives in a library above this one: the application registers the routine
// that opens it (modal) over the workspace's company. An empty one removes it.
using PartnersLauncher = std::function<void(TZelWorkspace &aWorkspace, QWidget *aParent)>;
void SetPartnersLauncher(PartnersLauncher aLauncher);

// The host of the main window over a workspace: screens run modally over aParent.
class WorkspaceStatementHost : public StatementButtonHost {
public:
    WorkspaceStatementHost(TZelWorkspace &aWorkspace, QWidget *aParent) : m_ws(aWorkspace), m_parent(aParent) {}
    TZelWorkspace &Workspace() override { return m_ws; }
    QWidget *ParentWindow() override { return m_parent; }

private:
    TZelWorkspace &m_ws;
    QWidget *m_parent;
};

// The click of a statement's button: plan, rebuild, message, create, run modally, free. Returns
// the class of the screen that ran (empty when none did); an error reaches the user as a message.
QString ClickStatementButton(int aStatement, StatementButtonHost &aHost);

}  // namespace zel
