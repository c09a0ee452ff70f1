/*
 * Builds the main window and passes events between the tab pages, the company register and the one
 * workspace they share. Construction has a fixed order: start the system, check the version, build
 * the frame with empty tabs, fill the tabs, set the starting state; the first show event completes
 * it. What is shown or enabled after a company action is decided by CompanyControlStates from a
 * snapshot of the present state and carried out by applyCompanyControls. Closing runs the other
 * way: the balance grid lets go, the company tables close, then the system is freed.
 */
#include "app/main/main_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "accounts/chart_page.h"
#include "accounts/balance_years.h"
#include "accounts/copy_accounts_tab.h"
#include "accounts/import_tab.h"
#include "app/company/company_definition_form.h"
#include "app/company/company_definition_pages.h"
#include "app/company/company_present_page.h"
#include "app/company/company_select_page.h"
#include "app/company/definition_widgets.h"
#include "app/controls/zel_url_label.h"
#include "app/forms/about_form.h"
#include "app/forms/help_form.h"
#include "app/main/help_document.h"
#include "core/values/format.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/long_work.h"
#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "app/startup/splash_window.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "declaration/export/declaration_tab.h"
#include "platform/ui/balloon.h"
#include "platform/ui/grad_progress.h"
#include "platform/ui/wheel_guard.h"
#include "printing/print_driver.h"
#include "printing/print_options.h"
#include "printing/print_selection_page.h"
#include "partners/partners_form.h"
#include "statements/catalogue/statement_buttons.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/statement_tab.h"
#include "zel_build_config.h"

namespace zel {

namespace {

const QString kCaption = QStringLiteral("Zelvana");

// Object names by tab index: buildWindow gives entry i to the page whose caption comes from
// MainTab value i, so the order here must follow that enum. Swapping two entries would put a name
// on the wrong page.
const char *const kTabNames[kMainTabCount] = {
    "CompSelectSheet", "Ta3rifTabSheet", "PresentSheet",   "MizanTabSheet",   "HisabatTabSheet",
    "TaabiatSheet",    "TasarihSheet",   "ImportTabSheet", "CopyAccTabSheet", "XMLTabSheet",
};

// A page of a tab widget shows and enables through its tab; any other control directly.
void applyState(QWidget *aControl, const ControlState &aState) {
    // A control that has not been built yet is passed over, so applyCompanyControls need not test
    // its pointers one by one.
    if (!aControl) return;
    QWidget *stack = aControl->parentWidget();
    // QTabWidget keeps its pages in an inner stack, so a page's tab widget is its grandparent, not
    // its parent. A control that is not itself a page gets index -1 and is handled directly below.
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    const int index = tabs ? tabs->indexOf(aControl) : -1;
    if (index >= 0) {
        // A state without a value leaves that property as it stands: the pair {true, nullopt}
        // passed by ShowTab shows the tab and does not touch whether it is enabled.
        if (aState.Visible) tabs->setTabVisible(index, *aState.Visible);
        if (aState.Enabled) tabs->setTabEnabled(index, *aState.Enabled);
        return;
    }
    if (aState.Visible) aControl->setVisible(*aState.Visible);
    if (aState.Enabled) aControl->setEnabled(*aState.Enabled);
}

// A framed row of controls.
QFrame *addPanel(QWidget *aParent, const char *aName) {
    auto *panel = new QFrame(aParent);
    panel->setObjectName(QLatin1String(aName));
    panel->setFrameShape(QFrame::StyledPanel);
    // Constructed with the panel as parent, the layout installs itself there. buildWindow fetches
    // it back with panel->layout() and casts it to QHBoxLayout, so another kind of layout here
    // would make those casts wrong.
    new QHBoxLayout(panel);
    return panel;
}

// aContents fills the tab page aPage.
template <class T>
T *fillPage(QWidget *aPage, T *aContents) {
    // The contents arrive without a parent; adding them to the page's layout makes the page their
    // owner. A page takes one layout, so it can be filled once.
    auto *layout = new QVBoxLayout(aPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aContents);
    return aContents;
}

QPushButton *addButton(QLayout *aLayout, const QString &aCaption, const char *aName) {
    // Made without a parent: the layout is already installed on a panel, and adding the button
    // hands it to that panel, which then deletes it.
    auto *button = new QPushButton(aCaption);
    button->setObjectName(QLatin1String(aName));
    aLayout->addWidget(button);
    return button;
}

}  // namespace

// The services of the real program. The window takes its system, online check, version file and
// clock from this set, and the two-argument constructor accepts any other set in its place.
TMainFormServices ProductionMainFormServices() {
    TMainFormServices s;
    s.CreateSystem = [] {
        ZelStartupOptions options;
        options.showSplash = StartupSplash();
        return CreateZelvanaSystem(options);
    };
    s.SystemReady = [] {
        const TZelSystem *system = ZelvanaSystem();
        // No system at all answers the same as one that is not ready, so this can be asked before
        // creation and after release.
        return system && system->Ready();
    };
    s.FreeSystem = [] { FreeZelvanaSystem(); };
    s.DataRoot = [] {
        const TZelSystem *system = ZelvanaSystem();
        // An empty root is a valid answer: FormCreate then leaves the folder of the company page
        // unchanged.
        return system ? system->DataPathRoot() : QString();
    };
    s.IsOnline = [] { return IsOnline(); };
    s.LoadVersionFile = [](const QUrl &aUrl) { return LoadVersionFile(aUrl); };
    s.OwnVersion = QString::fromUtf8(build::kVersion);
    s.Now = [] { return DateTimeFromQDateTime(QDateTime::currentDateTime()); };
    return s;
}

TMainForm::TMainForm(QWidget *aParent) : TMainForm(ProductionMainFormServices(), aParent) {}

TMainForm::TMainForm(TMainFormServices aServices, QWidget *aParent)
    : QMainWindow(aParent), m_services(std::move(aServices)), m_workspace(std::make_unique<TZelWorkspace>()) {
    if (!StartSystem()) {
        // The system object has said why; nothing of the window is built.
        m_outcome = StartupOutcome::TerminateAtOnce;
        // showEvent and closeEvent test MainPgCtrl to recognise a window left in this state, so
        // neither may rely on any control before that test.
        return;
    }
    // A failed check does not cut the construction short. The window is completed as usual, and
    // the outcome alone records that the program is to end after it has been shown.
    if (!CheckLatestVersion(m_services.IsOnline(), m_services.LoadVersionFile, m_services.OwnVersion))
        m_outcome = StartupOutcome::TerminateAfterShow;
    GuardFieldWheels();
    // The order of these steps matters: composeTabContents fills pages that buildWindow creates,
    // and FormCreate at the end uses the type combo and the folder page that composeTabContents
    // supplies.
    buildWindow();
    composeTabContents();
    // The grids let go of the open company's cursors and connection whenever its tables close.
    m_workspace->TablesClosing = [this] {
        DetachBalanceGrid();
        if (HisabatContents) HisabatContents->DetachChart();
    };
    FormCreate();
}

TMainForm::~TMainForm() {
    // The declaration tab's date group lets go of the workspace, which the members release first.
    delete XMLContents;
    // Cleared so that the tests of this pointer elsewhere in the window hold if the release below
    // calls back into it.
    XMLContents = nullptr;
    // Quitting without the close question (the version check ended the program) still releases the tables.
    try {
        // A destructor may not let an exception out, or the program is terminated, hence the
        // catch-all around the release.
        ReleaseSystem();
    } catch (...) {
    }
}

// Stacks three bands: the top buttons, the tab control, which takes the spare height, and the
// Apply and Cancel row. The pages stay empty here; the signals and timers come last because they
// need the controls.
void TMainForm::buildWindow() {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(1066, 690);
    setWindowState(Qt::WindowMaximized);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(central);

    TopPanel = addPanel(central, "TopPanel");
    auto *top = static_cast<QHBoxLayout *>(TopPanel->layout());
    AboutBtn = addButton(top, QStringLiteral("بخصوص البرنامج"), "AboutBtn");
    HelpBtn = addButton(top, QStringLiteral("مساعد عام"), "HelpBtn");
    PDFHelp = addButton(top, QStringLiteral("مساعد للتصريح الإلكتروني"), "PDFHelp");
    BtnProperty = addButton(top, QStringLiteral("خصائص"), "BtnProperty");
    BtnProperty->hide();
    top->addStretch();
    column->addWidget(TopPanel);

    MainPanel = new QFrame(central);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto *mainLayout = new QVBoxLayout(MainPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    MainPgCtrl = new QTabWidget(MainPanel);
    MainPgCtrl->setObjectName(QStringLiteral("MainPgCtrl"));
    // The captions shrink to fit instead of scrolling: while the last tab is hidden the bar's scroll
    // buttons stay greyed and leave the tabs past its edge out of reach.
    MainPgCtrl->setUsesScrollButtons(false);
    MainPgCtrl->setElideMode(Qt::ElideRight);
    // Pages are added in enum order, so a tab's index equals its MainTab value. TabPage,
    // ActivateTab and companyUiState convert between the two by a plain cast. Hiding a tab keeps
    // its index, but inserting or moving one would break those casts.
    for (int i = 0; i < kMainTabCount; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(kTabNames[i]));
        MainPgCtrl->addTab(page, MainTabCaption(static_cast<MainTab>(i)));
    }
    CompSelectSheet = TabPage(MainTab::CompSelectSheet);
    Ta3rifTabSheet = TabPage(MainTab::Ta3rifTabSheet);
    PresentSheet = TabPage(MainTab::PresentSheet);
    MizanTabSheet = TabPage(MainTab::MizanTabSheet);
    HisabatTabSheet = TabPage(MainTab::HisabatTabSheet);
    TaabiatSheet = TabPage(MainTab::TaabiatSheet);
    TasarihSheet = TabPage(MainTab::TasarihSheet);
    ImportTabSheet = TabPage(MainTab::ImportTabSheet);
    CopyAccTabSheet = TabPage(MainTab::CopyAccTabSheet);
    XMLTabSheet = TabPage(MainTab::XMLTabSheet);
    mainLayout->addWidget(MainPgCtrl);
    column->addWidget(MainPanel, 1);

    MainBtnPanel = addPanel(central, "MainBtnPanel");
    auto *bottom = static_cast<QHBoxLayout *>(MainBtnPanel->layout());
    ApplyBtn = addButton(bottom, QStringLiteral("موافقة"), "ApplyBtn");
    CancelBtn = addButton(bottom, QStringLiteral("مغادرة"), "CancelBtn");
    LinkLbInfo = new QLabel(QStringLiteral("In case you encounter an error report when uploading to MOF site please "
                                           "send a screenshot of the error on:"),
                            MainBtnPanel);
    LinkLbInfo->setObjectName(QStringLiteral("LinkLbInfo"));
    // Beside Apply and Cancel at the narrowest window the support text wraps rather than running under them.
    LinkLbInfo->setWordWrap(true);
    // An English sentence that ends with "on:" and the address after it read left to right as one line:
    // the sentence in its own direction, its colon at its end, and the address on its right, where the
    // sentence ends.
    LinkLbInfo->setLayoutDirection(Qt::LeftToRight);
    LinkLbInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LinkUrlLabel = new TZelURLlabel(MainBtnPanel);
    LinkUrlLabel->setObjectName(QStringLiteral("LinkUrlLabel"));
    const QString supportMail = QString::fromUtf8(build::kSupportMail);
    LinkUrlLabel->setText(supportMail);
    LinkUrlLabel->SetAddress(supportMail);
    // The window runs right to left, so what is added first stands further right. The address must
    // therefore be added before the sentence to stand on its right.
    bottom->addWidget(LinkUrlLabel);
    bottom->addWidget(LinkLbInfo, 1);
    bottom->addStretch();
    column->addWidget(MainBtnPanel);

    connect(AboutBtn, &QPushButton::clicked, this, &TMainForm::AboutBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(PDFHelp, &QPushButton::clicked, this, &TMainForm::PDFHelpClick);
    connect(BtnProperty, &QPushButton::clicked, this, &TMainForm::BtnPropertyClick);
    connect(ApplyBtn, &QPushButton::clicked, this, &TMainForm::ApplyBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMainForm::CancelBtnClick);

    // The page control's OnEnter: focus comes into it from outside.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *aOld, QWidget *aNow) {
        // Inside means the tab control or a widget within it. Moving between two fields of a page
        // gives nothing, while coming from the Apply button counts as entering. So does coming
        // back from another program, since Qt then reports a null old widget, which is not inside.
        const auto inside = [this](QWidget *w) { return w && (w == MainPgCtrl || MainPgCtrl->isAncestorOf(w)); };
        if (inside(aNow) && !inside(aOld)) MainPgCtrlEnter();
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1500);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1->start();
    // Created but not started: SetWarningTimerEnabled starts it when there is something to warn
    // about, and ResetDeclarationTab stops it again.
    WarningTimer = new QTimer(this);
    WarningTimer->setInterval(1000);
    connect(WarningTimer, &QTimer::timeout, this, &TMainForm::WarningTimerTimer);
}

// Creates the page contents and copies pointers to some of their inner controls into the window's
// members, where applyCompanyControls and the progress routines find them. The definition form and
// the register come last because they are built from pages made earlier. Callbacks that need the
// definition look it up when called, since it does not exist yet when they are set.
void TMainForm::composeTabContents() {
    const QString root = m_services.DataRoot ? m_services.DataRoot() : QString();
    CompSelectContents = fillPage(CompSelectSheet, new CompanySelectPage(root));
    DefinitionPages = fillPage(Ta3rifTabSheet, new CompanyDefinitionPages);
    PresentContents = new CompanyPresentPage;
    fillPage(PresentSheet, ScrollingPage(PresentContents, QStringLiteral("PresentScroll")));
    TaabiatContents = fillPage(TaabiatSheet, new StatementTab);
    PartnersBtn = TaabiatContents->PartnersBtn;
    TaabiatContents->SetHost(std::make_unique<WorkspaceStatementHost>(*m_workspace, this));
    SetPartnersLauncher(&zel::PartnersBtnClick);
    TasarihContents = fillPage(TasarihSheet, new PrintSelectionPage);
    LabelMessage = TasarihContents->LabelMessage;
    GradProgress1 = TasarihContents->GradProgress1;
    HisabatContents = fillPage(HisabatTabSheet, new ChartOfAccountsPage(*m_workspace, *this, FlySearch));
    MizanContents = fillPage(MizanTabSheet, new TrialBalancePage(*m_workspace, *this, FlySearch));
    // A design account picked for an account is weighed by the lines of the type's statements as they read.
    MizanContents->PlacesDesignAccount = [ws = m_workspace.get()](const QString &aAccount, const QString &aTemplateAccount,
                                                                  int aYear, TAmount aBalance) -> std::optional<bool> {
        // A positive year is weighed as that working year; zero or less falls back to the
        // workspace's own context.
        const CellContext context = aYear > 0 ? CellContext(*ws).WithWorkingYear(aYear) : CellContext(*ws);
        return TypeStatementsPlaceAccount(context, aAccount, aTemplateAccount, aBalance);
    };
    IncorrectTrialBalance = MizanContents->IncorrectTrialBalance;
    warningLabel = MizanContents->warningLabel;
    // The delete button of the trial balance runs the chart page's delete, so both pages must
    // exist before this connection is made.
    connect(MizanContents->BalDeleteBtn, &QPushButton::clicked, HisabatContents, &ChartOfAccountsPage::AccDeleteClick);
    connect(MainPgCtrl, &QTabWidget::currentChanged, this, [this] {
        // Reacts to any change to this tab, by the user or by code. The import callback below
        // relies on that when it brings the trial balance forward.
        if (MainPgCtrl->currentWidget() == MizanTabSheet) MizanContents->ShowBalances();
    });
    CopyAccContents = fillPage(CopyAccTabSheet, new CopyAccountsTab(*m_workspace, root));
    ImportContents = fillPage(ImportTabSheet, new ImportTab(*m_workspace));
    {
        ImportTabHost host;
        host.chooseYear = [this]() -> std::optional<int> {
            const TIntModal result = TFPrintOption::LaunchPrintOption(
                true, *m_workspace, m_definition ? m_definition->ToDefinition() : CompanyDefinition(), this);
            // A cancelled dialog gives no year at all rather than a default one, so the import tab
            // can tell cancelling from choosing.
            if (result.ModalResult != QDialog::Accepted) return std::nullopt;
            return result.Contents;
        };
        host.detachBalanceGrid = [this] { DetachBalanceGrid(); };
        host.rebindBalanceGrid = [this] { MizanContents->BindBalance(); };
        host.imported = [this](const BalImportOutcome &aOutcome) {
            // The trial balance shows the imported year; the statements keep the working year the
            // import left (it moves only to a new latest year).
            const QStringList years = CompanyBalanceYears(*m_workspace);
            // Passing the workspace's own ComboInfo keeps the working year; the next call then
            // moves the trial balance alone. With working year 2021 and an import of 2019, the
            // statements stay on 2021 and the trial balance shows 2019. Reversed, the first call
            // would undo the second.
            SetYearLists(years, m_workspace->ComboInfo);
            MizanContents->SetYearLists(years, QString::number(aOutcome.year));
            HisabatContents->BindChart();
            MainPgCtrl->setCurrentWidget(MizanTabSheet);
            MizanContents->ComboBalanceSelect();
            // As after a save: the first balance of a company opens its modification and its statements.
            MizanContents->SetBalanceBrowseMode(true);
            // Takes a new snapshot after the import, in which TableBalanceHasRecords answers for
            // the table as it now stands.
            SetCompanyControlsEnabled(true);
        };
        ImportContents->SetHost(std::move(host));
    }
    connect(CopyAccContents->CopyChartChbx, &QCheckBox::clicked, this, &TMainForm::CopyChartChbxClick);
    connect(TaabiatContents->ChkModification, &QCheckBox::clicked, this, &TMainForm::CopyChartChbxClick);
    {
        // m_definition is still null at this point and is created further down. The callback
        // therefore reads the member at the time of a print run and uses an empty definition if
        // there is none.
        PrintRunServices services = StandardPrintRunServices(
            *m_workspace, [this] { return m_definition ? m_definition->ToDefinition() : CompanyDefinition(); }, this);
        // The caption timer is left running: stopped after a run, the caption would keep naming the
        // company open then.
        m_printRun = std::make_unique<PrintDriver>(*m_workspace, TasarihContents->Selection(), *TasarihContents, std::move(services));
        TasarihContents->SetRunRequest([this](PrintMode aMode) { m_printRun->Run(aMode); });
    }

    {
        DeclarationTabHost host;
        // Built afresh when the tab asks, so the export sees the company, type and folder of that
        // moment, not those of the window's construction.
        host.Request = [this] {
            DeclarationExportRequest r;
            if (m_definition) r.Company = m_definition->ToDefinition();
            r.CompanyType = m_workspace->FCompanyType;
            r.Folder = SelectedFolder();
            return r;
        };
        host.ShowDefinitionCheck = [this](const DefinitionCheckResult &aResult) {
            if (m_definition) m_definition->ShowCheckResult(aResult);
        };
        host.ShowFieldBalloon = [this](const QString &aControl, const QString &aText, const QString &aTitle) {
            // Without a definition, or with a name it does not know, there is no field to point at
            // and no balloon is shown.
            QWidget *field = m_definition ? m_definition->control(aControl) : nullptr;
            if (!field) return;
            // The field lies on another tab: bring it forward so the balloon can be seen.
            BringControlToFront(field);
            // Focus is set after the tab has come forward, because a widget on a hidden page does
            // not hold the keyboard focus.
            field->setFocus();
            ShowControlBubble(field, aText, aTitle, bblNone, false);
        };
        XMLContents = fillPage(XMLTabSheet, new DeclarationTab(*m_workspace, std::move(host)));
        XMLExportProgress = XMLContents->XMLExportProgress;
        FileExportedTo = XMLContents->FileExportedTo;
        // No working-year combo on the window yet: the fiscal-year pickers leave ComboInfo alone.
    }

    CompanySelectPage &select = *CompSelectContents;
    CreateBtn = select.CreateBtn;
    ModifyBtn = select.ModifyBtn;
    SearchBtn = select.SearchBtn;
    StartSearchBtn = select.StartSearchBtn;
    CompInfoPanel = select.CompInfoPanel;
    CompSearchEdit = select.CompSearchEdit;
    CompSearchLabel = select.CompSearchLabel;
    DBCode = select.DBCode;
    CompName = select.CompName;
    CmbCompType = select.CmbCompType;
    DBRegist = select.DBRegist;
    // Looked up by object name, so renaming the combo on the definition pages would leave this
    // null. ApplyCompanyTypeSelection tests for that and then leaves FCompanyChakl alone.
    CmbChakl = DefinitionPages->findChild<QComboBox *>(QStringLiteral("CmbChakl"));

    m_definition = std::make_unique<CompanyDefinitionForm>(select, *DefinitionPages, *PresentContents);
    // The register is handed the definition form, the workspace and this window, so the form has
    // to be made on the line before.
    m_register = std::make_unique<CompanyRegister>(*m_workspace, *m_definition, *this);
    // The connections below capture this plain pointer, so m_register must stay the same object as
    // long as they can fire; replacing it would leave them calling a deleted register.
    CompanyRegister *reg = m_register.get();
    connect(&select, &CompanySelectPage::folderClicked, this, [reg] { reg->DirListBoxClick(); });
    connect(select.CreateBtn, &QPushButton::clicked, this, [reg] { reg->CreateBtnClick(); });
    connect(select.ModifyBtn, &QPushButton::clicked, this, [reg] { reg->ModifyBtnClick(); });
    connect(select.SearchBtn, &QPushButton::clicked, this, [reg] { reg->SearchBtnClick(); });
    connect(select.StartSearchBtn, &QPushButton::clicked, this, [reg] { reg->StartSearchBtnClick(); });
    // Apply and Cancel reach the register through the window's own signals. The buttons themselves
    // are connected to ApplyBtnClick and CancelBtnClick in buildWindow.
    connect(this, &TMainForm::ApplyBtnClicked, this, [reg] { reg->ApplyBtnClick(); });
    connect(this, &TMainForm::CancelBtnClicked, this, [reg] { reg->CancelBtnClick(); });
    connect(m_definition.get(), &CompanyDefinitionForm::definitionChanged, this, [reg] { reg->ComInfoChange(); });
    // OnSelect: the user's choice only, not a type read from a file.
    connect(select.CmbCompType, &QComboBox::activated, this, &TMainForm::CmbCompTypeSelect);
}

QString TMainForm::SelectedFolder() const { return CompSelectContents ? CompSelectContents->directory() : QString(); }

// Gives null while the tab control does not exist, which applyState accepts.
QWidget *TMainForm::TabPage(MainTab aTab) const {
    return MainPgCtrl ? MainPgCtrl->widget(static_cast<int>(aTab)) : nullptr;
}

// Creation alone is not success: a system that was created but does not report ready also fails
// the start. SystemReady is not asked when creation has already failed.
bool TMainForm::StartSystem() { return m_services.CreateSystem() && m_services.SystemReady(); }

void TMainForm::ReleaseSystem() {
    FSplashWindow.reset();
    // Both closeEvent and the destructor come here. Asking SystemReady first keeps the later call
    // from releasing a system that is already gone.
    if (m_services.SystemReady && m_services.SystemReady()) {
        // The workspace's cursors go before the connections they run on.
        m_workspace->CloseCompanyTables();
        m_services.FreeSystem();
    }
}

void TMainForm::FormCreate() {
    m_workspace->ComboInfo = QStringLiteral("0");
    MainPgCtrl->setCurrentWidget(CompSelectSheet);
    // The company tab lists the type names; the first is selected.
    CmbCompType->setCurrentIndex(0);
    // No drive letters here: the folder tree starts at the data root and reaches the whole file system.
    const QString root = m_services.DataRoot ? m_services.DataRoot() : QString();
    if (!root.isEmpty()) CompSelectContents->setDirectory(root);
    // Must follow the selection of the type, because the snapshot taken by SetCompanyBrowseMode
    // carries the index of CmbCompType.
    SetCompanyBrowseMode(true);
    SetAccountsBrowseMode(true);
    FExportList = std::make_unique<QStringList>();
}

// Completes the set-up at the first show. The selected folder is read before the type is applied,
// and ApplyCompanyTypeSelection can itself write a new FCompanyType, so the progress maximum is
// chosen after both.
void TMainForm::FormShow() {
    LinkUrlLabel->SetAddressType(atEMail);
    m_register->ReadSelectedFolder();
    ApplyCompanyTypeSelection();
    m_workspace->FCreateNewComp = false;
    if (XMLContents) XMLContents->FormShow();
    for (TGradProgress *progress : {GradProgress1.data(), XMLExportProgress.data()})
        if (progress) progress->SetStep(1);
    if (GradProgress1) {
        GradProgress1->SetPosition(0);
        // One step per statement of the type's catalogue; type M has none and keeps its maximum.
        switch (m_workspace->FCompanyType.unicode()) {
        case u'A': GradProgress1->SetMaxValue(28); break;
        case u'B': GradProgress1->SetMaxValue(30); break;
        case u'C': GradProgress1->SetMaxValue(31); break;
        case u'J': GradProgress1->SetMaxValue(5); break;
        case u'H': GradProgress1->SetMaxValue(28); break;
        default: break;
        }
    }
}

// Runs on the timer and directly from ApplyCompanyTypeSelection. It builds the whole caption anew
// from the present state, so a change of company needs no separate clean-up of the old name.
void TMainForm::Timer1Timer() {
    // Just after a type-ahead key the caption shows the search text.
    if (m_services.Now() - FFlySearchTimer < kFlySearchInterval) return;
    // With code 0012 and FCanModify set, the placeholder becomes 0012 after the program's name;
    // otherwise the bare name is shown. A missing DBCode leaves the placeholder's place empty.
    if (m_workspace->FCanModify)
        setWindowTitle(FormatStr(kCaption + QStringLiteral(" لشركة %s"), {DBCode ? DBCode->text() : QString()}));
    else
        setWindowTitle(kCaption);
}

// Makes the warning blink by reading the label's own colour as the state: red turns to the menu's
// text colour, anything else turns to red. At one tick a second a full cycle takes two seconds.
// Stopping the timer leaves the colour of the last tick.
void TMainForm::WarningTimerTimer() {
    if (!warningLabel) return;
    QPalette palette = warningLabel->palette();
    const QColor red(Qt::red);
    const QColor menuText = QApplication::palette("QMenu").color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, palette.color(QPalette::WindowText) == red ? menuText : red);
    warningLabel->setPalette(palette);
}

// Clears what an earlier print run or export left behind, once focus comes back into the tabs. The
// positions return to 0 before the bars are hidden, so a bar shown again does not start from the
// old value.
void TMainForm::MainPgCtrlEnter() {
    if (LabelMessage) LabelMessage->hide();
    for (TGradProgress *progress : {GradProgress1.data(), XMLExportProgress.data()}) {
        if (!progress) continue;
        progress->SetPosition(0);
        progress->hide();
    }
    if (FileExportedTo) FileExportedTo->hide();
}

// The snapshot that CompanyControlStates decides from. aBrowse and aEnabled are not part of the
// window's state, so the routines that use them set them on the returned copy.
CompanyUiState TMainForm::companyUiState() const {
    CompanyUiState s;
    s.FCompanyType = m_workspace->FCompanyType;
    s.CmbCompTypeItemIndex = CmbCompType ? CmbCompType->currentIndex() : -1;
    s.FCanCreate = m_workspace->FCanCreate;
    s.FCanModify = m_workspace->FCanModify;
    s.TableBalanceHasRecords = TableBalanceHasRecords();
    // With no current tab the index is -1, which is no MainTab value, so the company selection
    // stands in for it.
    const int active = MainPgCtrl ? MainPgCtrl->currentIndex() : -1;
    s.ActivePage = active >= 0 ? static_cast<MainTab>(active) : MainTab::CompSelectSheet;
    return s;
}

// Carries out the decision of one routine. The rules see a snapshot taken before any control is
// changed, so the order of the lines below cannot influence what they decided.
void TMainForm::applyCompanyControls(CompanyRoutine aRoutine, const CompanyUiState &aState) {
    const CompanyControls c = CompanyControlStates(aRoutine, aState);
    // Written back first, because the calls at the end, ArrangeDefinitionForCompanyType and
    // ApplyCompanyTypeToStatementButtons, read the type from the workspace and would otherwise
    // work with the old one.
    m_workspace->FCompanyType = c.FCompanyType;

    applyState(Ta3rifTabSheet, c.Ta3rifTabSheet);
    applyState(PresentSheet, c.PresentSheet);
    applyState(MizanTabSheet, c.MizanTabSheet);
    applyState(HisabatTabSheet, c.HisabatTabSheet);
    applyState(TaabiatSheet, c.TaabiatSheet);
    applyState(TasarihSheet, c.TasarihSheet);
    applyState(ImportTabSheet, c.ImportTabSheet);
    applyState(CopyAccTabSheet, c.CopyAccTabSheet);
    applyState(XMLTabSheet, c.XMLTabSheet);
    applyState(IncorrectTrialBalance, c.IncorrectTrialBalance);

    applyState(CreateBtn, c.CreateBtn);
    applyState(ModifyBtn, c.ModifyBtn);
    applyState(SearchBtn, c.SearchBtn);
    applyState(CompInfoPanel, c.CompInfoPanel);
    applyState(ApplyBtn, c.ApplyBtn);
    applyState(CancelBtn, c.CancelBtn);
    applyState(DBCode, c.DBCode);
    applyState(DBRegist, c.DBRegist);
    applyState(CompName, c.CompName);
    applyState(CmbCompType, c.CmbCompType);
    applyState(CompSearchEdit, c.CompSearchEdit);
    applyState(CompSearchLabel, c.CompSearchLabel);
    applyState(StartSearchBtn, c.StartSearchBtn);
    applyState(MainBtnPanel, c.MainBtnPanel);
    applyState(LinkLbInfo, c.LinkLbInfo);
    applyState(LinkUrlLabel, c.LinkUrlLabel);

    // The test asks whether the rules gave an answer, not what it is: a given false disables the
    // buttons, while no answer leaves them alone.
    if (c.EnableStatementButtons) EnableStatementButtons(*c.EnableStatementButtons);
    if (c.ArrangeDefinitionForCompanyType) ArrangeDefinitionForCompanyType();
    if (c.ApplyCompanyTypeToStatementButtons) ApplyCompanyTypeToStatementButtons();
    // Comes after the routines that set the other statement buttons on the same tab, so that this
    // button's own state has the last word.
    applyState(PartnersBtn, c.PartnersBtn);
}

void TMainForm::SetCompanyBrowseMode(bool aBrowse) {
    CompanyUiState s = companyUiState();
    s.aBrowse = aBrowse;
    applyCompanyControls(CompanyRoutine::SetCompanyBrowseMode, s);
}

void TMainForm::ApplyCompanyTypeSelection() {
    applyCompanyControls(CompanyRoutine::ApplyCompanyTypeSelection, companyUiState());
    // Takes the index as it stands, which is -1 when nothing is selected in the combo.
    if (CmbChakl) m_workspace->FCompanyChakl = CmbChakl->currentIndex();
    // Another folder or company: the caption names it at once, not at the timer's next tick.
    Timer1Timer();
}

// A table that is not there counts the same as an empty one, so this may be asked with no company
// open.
bool TMainForm::TableBalanceHasRecords() const {
    return m_workspace->TableBalance && m_workspace->TableBalance->HasRecords();
}

void TMainForm::ArrangeDefinitionForCompanyType() {
    if (m_definition) m_definition->ArrangeDefinitionForCompanyType(m_workspace->FCompanyType);
}

// Goes through applyState so that the tab itself is hidden and not just its page; the tab's
// enabled state is kept.
void TMainForm::ShowTab(MainTab aTab, bool aVisible) { applyState(TabPage(aTab), {aVisible, std::nullopt}); }

void TMainForm::ActivateTab(MainTab aTab) { MainPgCtrl->setCurrentIndex(static_cast<int>(aTab)); }

void TMainForm::SetApplyCaption(const QString &aCaption) { ApplyBtn->setText(aCaption); }

void TMainForm::ShowCompanyInfoPanel(bool aVisible) { applyState(CompInfoPanel, {aVisible, std::nullopt}); }

void TMainForm::ResetDeclarationTab() {
    if (XMLContents) XMLContents->ResetDeclarationTab();
    if (XMLExportProgress) XMLExportProgress->hide();
    if (FileExportedTo) FileExportedTo->hide();
    WarningTimer->stop();
}

void TMainForm::ApplyCompanyTypeToStatementButtons() {
    if (!TaabiatContents) return;
    // The states depend on the amended-declaration switch as well as the type, so a change of
    // either has to come through here.
    TaabiatContents->ApplyStatementButtonStates(
        statementButtonStates(m_workspace->FCompanyType, m_workspace->ChkModification));
    showAmendedDeclarationBox();
}

void TMainForm::EnableStatementButtons(bool aEnabled) {
    if (TaabiatContents) TaabiatContents->EnableStatementButtons(aEnabled);
}

void TMainForm::ShowStatementButtons(bool aVisible) {
    if (!TaabiatContents) return;
    TaabiatContents->ShowStatementButtons(aVisible);
    showAmendedDeclarationBox();
}

void TMainForm::ShowPagesToPrintList() {
    if (TasarihContents) TasarihContents->ShowPagesToPrintList(m_workspace->FCompanyType, m_workspace->ChkModification);
}

// Serves the check boxes of two tabs. isHidden is tested rather than isVisible, because a click on
// the copy tab happens while the statement tab is in the background, where isVisible is false even
// for an offered box. The switch is stored first, since the buttons and the print list are worked
// out from it.
void TMainForm::CopyChartChbxClick() {
    // While the amended-declaration box is offered, its state is the workspace's switch.
    if (TaabiatContents && !TaabiatContents->PnlTaadilTasarih->isHidden())
        m_workspace->ChkModification = TaabiatContents->ChkModification->isChecked();
    if (CopyAccContents) CopyAccContents->ShowCopyPanels();
    ApplyCompanyTypeToStatementButtons();
    ShowPagesToPrintList();
}

// Needs TaabiatContents to exist; both callers test it first. The box is offered for type C with
// FCanModify set, so type B, or type C without FCanModify, hides it.
void TMainForm::showAmendedDeclarationBox() {
    const bool offered = m_workspace->FCanModify && m_workspace->FCompanyType == QLatin1Char('C');
    TaabiatContents->PnlTaadilTasarih->setVisible(offered);
    // When the box is not offered it is unchecked, but the workspace's switch keeps its value and
    // the tick returns with the box. setChecked does not emit clicked, so CopyChartChbxClick is
    // not entered again from here.
    TaabiatContents->ChkModification->setChecked(offered && m_workspace->ChkModification);
}

// The chosen index travels in the snapshot; the type that the rules answer with reaches the
// workspace in applyCompanyControls.
void TMainForm::CmbCompTypeSelect() { applyCompanyControls(CompanyRoutine::CmbCompTypeSelect, companyUiState()); }

void TMainForm::SetCompanyControlsEnabled(bool aEnabled) {
    CompanyUiState s = companyUiState();
    s.aEnabled = aEnabled;
    applyCompanyControls(CompanyRoutine::SetCompanyControlsEnabled, s);
}

void TMainForm::SetAccountsBrowseMode(bool aBrowse) {
    if (HisabatContents) HisabatContents->SetAccountsBrowseMode(aBrowse);
}

// The counterpart of TablesClosing: the grids that let go when the tables closed are bound again
// to the newly opened ones.
void TMainForm::CompanyGridsOpened() {
    if (HisabatContents) HisabatContents->BindChart();
    if (MizanContents) MizanContents->BindBalance();
}

// A text begins a busy spell or renames the running one, and an empty text ends it. Calls are not
// counted: after two texts a single empty call ends the spell, and an empty call with no spell
// running does nothing.
void TMainForm::ShowBusy(const QString &aText) {
    if (!aText.isEmpty()) {
        // Qt stacks override cursors, so a second one pushed for a new text would outlast the one
        // restore below and leave the wait cursor on.
        if (!m_busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busy = true;
        statusBar()->showMessage(IsolateLeftToRightRuns(aText));  // a company's code reads whole
        // Painted now: what follows may keep the event loop from running for seconds.
        statusBar()->repaint();
        // The running LongWork is kept and given the new text, so a spell with several messages
        // stays one piece of work.
        if (m_busyWork) m_busyWork->SetText(aText);
        else m_busyWork = std::make_unique<LongWork>(this, aText);
    } else if (m_busy) {
        m_busy = false;
        m_busyWork.reset();
        QApplication::restoreOverrideCursor();
        statusBar()->clearMessage();
    }
}

void TMainForm::SetBalanceBrowseMode(bool aBrowse) {
    if (MizanContents) MizanContents->SetBalanceBrowseMode(aBrowse);
}

// Gives the trial balance, the statements and the working year the same selection. The import
// callback relies on this before it moves the trial balance to another year.
void TMainForm::SetYearLists(const QStringList &aYears, const QString &aSelect) {
    if (MizanContents) MizanContents->SetYearLists(aYears, aSelect);
    if (TaabiatContents) TaabiatContents->SetYearList(aYears, aSelect);
    // No year selected leaves no working year, not the one of the company before.
    m_workspace->ComboInfo = aSelect;
}

void TMainForm::SetExportAllowed(bool aAllowed) {
    if (XMLContents) XMLContents->SetExportAllowed(aAllowed);
}

void TMainForm::SetWarningTimerEnabled(bool aEnabled) {
    if (aEnabled) WarningTimer->start();
    else WarningTimer->stop();
}

void TMainForm::DetachBalanceGrid() {
    if (MizanContents) MizanContents->DetachBalanceGrid();
}

void TMainForm::SetMainButtonsEnabled(bool aEnabled) {
    // Enabling the panel does not wake a button that was disabled by itself, which
    // applyCompanyControls can do, so the buttons are set along with it.
    for (QWidget *w : {static_cast<QWidget *>(MainBtnPanel), static_cast<QWidget *>(ApplyBtn),
                       static_cast<QWidget *>(CancelBtn)})
        if (w) w->setEnabled(aEnabled);
}

// Holds until Timer1Timer next rewrites the caption, which it puts off while a type-ahead search
// is recent.
void TMainForm::SetMainCaption(const QString &aCaption) { setWindowTitle(aCaption); }

void TMainForm::AboutBtnClick() { TFormAbout::Launch(); }

void TMainForm::HelpBtnClick() { THelpForm::Launch(); }

void TMainForm::PDFHelpClick() { OpenHelpDocument(QCoreApplication::applicationDirPath()); }

// The base class handles the event first and its answer is returned unchanged; setting the flag
// does not mark the event as handled.
bool TMainForm::event(QEvent *aEvent) {
    const bool handled = QMainWindow::event(aEvent);
    // Activate: the save may run again.
    if (aEvent->type() == QEvent::WindowActivate) m_workspace->FCanPost = true;
    return handled;
}

void TMainForm::showEvent(QShowEvent *aEvent) {
    QMainWindow::showEvent(aEvent);
    // Qt sends a show event again whenever the window reappears, so m_shown keeps FormShow to the
    // first one. A window that was never built is skipped because FormShow needs its controls.
    if (m_shown || !MainPgCtrl) return;
    m_shown = true;
    FormShow();
}

void TMainForm::formClose() {
    FVEX2BalanceFile.reset();
    FExportList.reset();
}

void TMainForm::closeEvent(QCloseEvent *aEvent) {
    // With no window built or no ready system there is nothing to release, so it closes without
    // the question.
    if (!MainPgCtrl || !m_services.SystemReady()) {
        aEvent->accept();
        return;
    }
    formClose();
    if (!ConfirmBoxFmt(QStringLiteral("هل تريد فعلاً الخروج من زلفانا"), QStringLiteral("Zelvana"))) {
        // Ignoring the event is what keeps the window open; the tables and the system have not
        // been touched yet.
        aEvent->ignore();
        return;
    }
    // Whatever goes wrong while letting go of the tables, the window closes.
    try {
        // The grid lets go before ReleaseSystem closes the tables it shows. TablesClosing calls
        // DetachBalanceGrid as well, so it has to bear a second call.
        DetachBalanceGrid();
        ReleaseSystem();
    } catch (...) {
    }
    aEvent->accept();
}

}  // namespace zel
