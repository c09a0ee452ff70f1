#pragma once
// The main window: a shell that owns the workspace, composes the ten work tabs and the button panels, and
// runs the program's start-up (system object, published-version check) and shut-down. The contents of
// the tabs are widgets of their own subsystems; the controls the company routines reach on those tabs
// are kept here as guarded pointers that stay null until the tab that holds them is built.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "accounts/chart_page.h"
#include "accounts/trial_balance_page.h"
#include "app/company/company_register.h"
#include "app/main/company_controls.h"
#include "app/startup/version_check.h"
#include "core/values/datetime.h"
#include "platform/ui/type_ahead.h"

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace zel {

class CompanyDefinitionForm;
class CompanyDefinitionPages;
class CompanyPresentPage;
class CompanySelectPage;
class CopyAccountsTab;
class DeclarationTab;
class ImportTab;
class LongWork;
class PrintDriver;
class PrintSelectionPage;
class StatementTab;
class TGradProgress;
class TZelSplashWindow;
class TZelURLlabel;
class TZelWorkspace;

// What start-up and shut-down reach outside the window; tests replace any of them.
struct TMainFormServices {
    std::function<bool()> CreateSystem;  // creates the system object; true when it may be used
    std::function<bool()> SystemReady;   // the system object exists and is ready
    std::function<void()> FreeSystem;    // releases the tables and frees the system object
    std::function<QString()> DataRoot;   // the system object's data root
    std::function<bool()> IsOnline;
    VersionFileLoader LoadVersionFile;
    QString OwnVersion;
    std::function<TDateTime()> Now;      // the clock of the type-ahead caption rule
};

// The system object, the network and the clock of the running program.
TMainFormServices ProductionMainFormServices();

// Type-ahead keys closer together than this (in days, 2.592 s) extend one search string.
inline constexpr double kFlySearchInterval = TypeAheadSearch::kInterval;

class TMainForm : public QMainWindow, public CompanyRegisterHost, public ChartPageHost, public TrialBalancePageHost {
    Q_OBJECT
public:
    enum class StartupOutcome {
        Running,            // start-up went on
        TerminateAtOnce,    // no system object: the window was not built and is never shown
        TerminateAfterShow  // the version check or the offline question ended the program
    };

    explicit TMainForm(QWidget *aParent = nullptr);
    explicit TMainForm(TMainFormServices aServices, QWidget *aParent = nullptr);
    ~TMainForm() override;

    StartupOutcome Outcome() const { return m_outcome; }
    TZelWorkspace &Workspace() { return *m_workspace; }
    // The company register and the definition widgets it works on (null when the window was not built).
    CompanyRegister *Register() const { return m_register.get(); }
    CompanyDefinitionForm *Definition() const { return m_definition.get(); }

    // The work tab of that name; null when start-up ended before the window was built.
    QWidget *TabPage(MainTab aTab) const;

    bool StartSystem();
    void ReleaseSystem();

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void WarningTimerTimer();
    void MainPgCtrlEnter();

    // The routines of the company state; each applies CompanyControlStates to the controls present.
    void SetCompanyBrowseMode(bool aBrowse) override;
    void ApplyCompanyTypeSelection() override;
    void CmbCompTypeSelect();
    void SetCompanyControlsEnabled(bool aEnabled) override;
    void ArrangeDefinitionForCompanyType();

    // What the company register asks of the window.
    void ShowTab(MainTab aTab, bool aVisible) override;
    void ActivateTab(MainTab aTab) override;
    void SetApplyCaption(const QString &aCaption) override;
    void ShowCompanyInfoPanel(bool aVisible) override;
    void ResetDeclarationTab() override;

    // The statement buttons and the print list follow the company type and the amended flag.
    void ApplyCompanyTypeToStatementButtons() override;
    void EnableStatementButtons(bool aEnabled);
    void ShowStatementButtons(bool aVisible) override;
    void ShowPagesToPrintList() override;
    // The click of the copy tab's chart box and of the amended-declaration box: the copy panels, then the
    // statement buttons and the print list, which carry the amended-declaration mark.
    void CopyChartChbxClick();
    // The print run of the declarations tab's two print buttons (null before the tab is built).
    PrintDriver *StatementPrintRun() const { return m_printRun.get(); }

    // Work of subsystems that fill it in later.
    void SetAccountsBrowseMode(bool aBrowse);
    // A company other than M was opened: the chart and trial-balance tabs show its tables.
    void CompanyGridsOpened() override;
    void ShowBusy(const QString &aText) override;
    // The trial-balance tab.
    void SetBalanceBrowseMode(bool aBrowse) override;
    void SetYearLists(const QStringList &aYears, const QString &aSelect) override;
    void SetWarningTimerEnabled(bool aEnabled) override;
    void SetExportAllowed(bool aAllowed) override;
    // What the chart tab asks of the window.
    void SetMainButtonsEnabled(bool aEnabled) override;
    void SetMainCaption(const QString &aCaption) override;
    // The open company's balance holds a record in its current range.
    bool TableBalanceHasRecords() const;
    // The balance grid lets go of the tables before they are released.
    void DetachBalanceGrid();

    // The folder selected in the company tab (the directory of its folder tree).
    QString SelectedFolder() const;

    // The clock of the type-ahead search.
    TDateTime CurrentTime() const { return m_services.Now(); }

    // Built here.
    QFrame *TopPanel = nullptr;
    QPushButton *AboutBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *PDFHelp = nullptr;
    QPushButton *BtnProperty = nullptr;
    QFrame *MainPanel = nullptr;
    QTabWidget *MainPgCtrl = nullptr;
    QWidget *CompSelectSheet = nullptr;
    QWidget *Ta3rifTabSheet = nullptr;
    QWidget *PresentSheet = nullptr;
    QWidget *MizanTabSheet = nullptr;
    QWidget *HisabatTabSheet = nullptr;
    QWidget *TaabiatSheet = nullptr;
    QWidget *TasarihSheet = nullptr;
    QWidget *ImportTabSheet = nullptr;
    QWidget *CopyAccTabSheet = nullptr;
    QWidget *XMLTabSheet = nullptr;
    // The contents of the company, definition and representatives tabs.
    CompanySelectPage *CompSelectContents = nullptr;
    CompanyDefinitionPages *DefinitionPages = nullptr;
    CompanyPresentPage *PresentContents = nullptr;
    // The contents of the statement-filling and declarations tabs.
    StatementTab *TaabiatContents = nullptr;
    PrintSelectionPage *TasarihContents = nullptr;
    ChartOfAccountsPage *HisabatContents = nullptr;
    TrialBalancePage *MizanContents = nullptr;
    // The contents of the copy tab.
    CopyAccountsTab *CopyAccContents = nullptr;
    // The contents of the declaration tab.
    DeclarationTab *XMLContents = nullptr;
    ImportTab *ImportContents = nullptr;
    QFrame *MainBtnPanel = nullptr;
    QPushButton *ApplyBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QLabel *LinkLbInfo = nullptr;
    TZelURLlabel *LinkUrlLabel = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *WarningTimer = nullptr;

    // Controls of the tabs' contents, set by the widgets that hold them.
    QPointer<QAbstractButton> CreateBtn, ModifyBtn, SearchBtn, StartSearchBtn, PartnersBtn;
    QPointer<QWidget> CompInfoPanel, CompSearchEdit, CompSearchLabel, DBRegist, CompName;
    QPointer<QLineEdit> DBCode;
    QPointer<QComboBox> CmbCompType, CmbChakl;
    QPointer<QWidget> IncorrectTrialBalance;  // inner page of the trial-balance tab
    QPointer<QLabel> warningLabel;            // on the trial-balance error page
    QPointer<QLabel> LabelMessage, FileExportedTo;
    QPointer<TGradProgress> GradProgress1, XMLExportProgress;

    // Type-ahead search of the account and balance grids; its text shows in the caption meanwhile.
    // Its string and time are kept under their established names.
    TypeAheadSearch FlySearch{[this] { return CurrentTime(); }};
    QString &FFlySearchString = FlySearch.FFlySearchString;
    TDateTime &FFlySearchTimer = FlySearch.FFlySearchTimer;

    // Lines of the company-definition file being written and of the balance file being imported.
    std::unique_ptr<QStringList> FExportList;
    std::unique_ptr<QStringList> FVEX2BalanceFile;

public slots:
    void AboutBtnClick();
    void HelpBtnClick();
    void PDFHelpClick();
    void BtnPropertyClick() {}
    void ApplyBtnClick() { emit ApplyBtnClicked(); }
    void CancelBtnClick() { emit CancelBtnClicked(); }

signals:
    // The company register answers these.
    void ApplyBtnClicked();
    void CancelBtnClicked();

protected:
    bool event(QEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    void buildWindow();
    void composeTabContents();
    void applyCompanyControls(CompanyRoutine aRoutine, const CompanyUiState &aState);
    CompanyUiState companyUiState() const;
    void formClose();
    // The amended-declaration box follows the open company: offered to a capital company only.
    void showAmendedDeclarationBox();

    TMainFormServices m_services;
    std::unique_ptr<TZelWorkspace> m_workspace;
    std::unique_ptr<TZelSplashWindow> FSplashWindow;  // the system object shows its own splash
    // After the workspace: the register works on it and on the definition widgets.
    std::unique_ptr<CompanyDefinitionForm> m_definition;
    std::unique_ptr<CompanyRegister> m_register;
    std::unique_ptr<PrintDriver> m_printRun;
    StartupOutcome m_outcome = StartupOutcome::Running;
    bool m_shown = false;
    bool m_busy = false;  // ShowBusy's wait cursor is on
    std::unique_ptr<LongWork> m_busyWork;
};

}  // namespace zel
