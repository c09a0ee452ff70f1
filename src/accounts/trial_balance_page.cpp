/*
 * Runs the tab on which a year's trial balance is browsed, typed, corrected and saved. One grid
 * switches between two models: BalanceModel over the saved table while browsing, BufferModel over
 * the editing buffer during an entry. Creating or modifying fills the buffer, the grid's keys and
 * column moves are passed to the headless entry rules, and applying checks the buffer, writes it
 * and goes back to browsing. BindBalance has to connect the models to the workspace's tables
 * before there is anything to show, and DetachBalanceGrid lets go of them again. The handlers
 * share the create and modify flags, the account code being typed, the last duplicate warned of
 * and a busy counter.
 */
#include "accounts/trial_balance_page.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "accounts/account_dialogs.h"
#include "accounts/balance_years.h"
#include "accounts/declaration_dates.h"
#include "accounts/trial_balance_entry.h"
#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "core/values/grid_amounts.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "platform/ui/balloon.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/long_work.h"
#include "platform/ui/type_ahead.h"

namespace zel {

namespace {

const QString kWarning = QStringLiteral("Warning");
using B = TTblBufBalance;

// Auto-default is off so that, inside a dialog, Return does not press a button that merely has the
// focus.
QPushButton *button(const QString &aCaption, const char *aName, QWidget *aParent) {
    auto *b = new QPushButton(aCaption, aParent);
    b->setObjectName(QLatin1String(aName));
    b->setAutoDefault(false);
    return b;
}

// The grid's model column of a balance column (the grid's indicator is not a column here).
int modelColumn(int aBalanceColumn) { return aBalanceColumn - 1; }

// The order of the list is a contract: modelColumn turns a BalanceColumn into an index here, so
// colDebit (3) must find DEBIT at index 2. The first two columns show one field and write another:
// the account shows CHARTCODE while its list writes ACCCODE, the design account shows EQUIVACCOUNT
// while its list writes TEMPLATEACCOUNT. gridFieldEdited brings the shown field into line after a
// choice.
QList<GridColumn> BalanceGridColumns(TZelWorkspace &aWs) {
    GridColumn account;
    account.field = QStringLiteral("CHARTCODE");
    account.title = QStringLiteral("الرقم  الموازي المعتمد من قبل المكلف");
    account.titleBold = true;
    account.width = 190;
    account.footer = FooterKind::Text;
    account.footerText = QStringLiteral("مجاميع");
    GridColumn templ;
    templ.field = QStringLiteral("EQUIVACCOUNT");
    templ.title = QStringLiteral("رقم الحساب وفقاً للتصميم المحاسبي");
    templ.width = 190;
    // Without the chart tables the columns are still built, only without a list to choose from.
    if (aWs.TableChart)
        account.lookup = GridLookup{aWs.TableChart->tableName(), QStringLiteral("CODE"), QStringLiteral("CODE"),
                                    QStringLiteral("ACCCODE"), aWs.TableChart->sharedConnection()};
    if (aWs.TableTemplateChart)
        templ.lookup = GridLookup{aWs.TableTemplateChart->tableName(), QStringLiteral("CODE"), QStringLiteral("CODE"),
                                  QStringLiteral("TEMPLATEACCOUNT"), aWs.TableTemplateChart->sharedConnection()};
    QList<GridColumn> columns{account, templ};
    const struct {
        const char *field;
        const char *title;
    } amounts[] = {{"DEBIT", "DB / مدين (1)"},
                   {"CREDIT", "CR / دائن (2)"},
                   {"SOLDEDB", "Solde DB / الرصيد المدين (3)"},
                   {"SOLDECR", "Solde CR / الرصيد الدائن (4)"}};
    // The four amounts differ in field and title only; their summed footers are what the save
    // compares and what gridAppend balances a new row against.
    for (const auto &a : amounts) {
        GridColumn c;
        c.field = QLatin1String(a.field);
        c.title = QString::fromUtf8(a.title);
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.format = AmountCellFormat(2);
        c.parse = AmountCellParse();
        c.footer = FooterKind::Sum;
        c.width = 150;
        columns << c;
    }
    return columns;
}

}  // namespace

// Builds the widgets and both models, then connects them. The models have no cursor yet, so the
// grid stays without data until BindBalance runs.
TrialBalancePage::TrialBalancePage(TZelWorkspace &aWorkspace, TrialBalancePageHost &aHost, TypeAheadSearch &aTypeAhead,
                                   QWidget *aParent)
    : QWidget(aParent), m_ws(aWorkspace), m_host(aHost), m_typeAhead(aTypeAhead) {
    setObjectName(QStringLiteral("MizanContents"));
    setLayoutDirection(Qt::RightToLeft);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BalancePageControl = new QTabWidget(this);
    BalancePageControl->setObjectName(QStringLiteral("BalancePageControl"));
    outer->addWidget(BalancePageControl);

    TrialBalSheet = new QWidget;
    TrialBalSheet->setObjectName(QStringLiteral("TrialBalSheet"));
    BalancePageControl->addTab(TrialBalSheet, QStringLiteral("إدخال الميزان العام"));
    IncorrectTrialBalance = new QWidget;
    IncorrectTrialBalance->setObjectName(QStringLiteral("IncorrectTrialBalance"));
    BalancePageControl->addTab(IncorrectTrialBalance, QStringLiteral("الأخطاء الواردة في الميزان"));

    auto *layout = new QVBoxLayout(TrialBalSheet);
    LabelPanel = new QLabel(
        QStringLiteral(" إذا كان لديكم VEXA ستتمكنون من إستيراد الميزانيات العامة من دون اللجؤ إلى تعبئتها من جديد"), TrialBalSheet);
    LabelPanel->setObjectName(QStringLiteral("LabelPanel"));
    LabelPanel->setAutoFillBackground(true);
    LabelPanel->setStyleSheet(QStringLiteral("background-color: yellow; padding: 4px;"));
    layout->addWidget(LabelPanel);

    auto *top = new QHBoxLayout;
    Labelbal = new QLabel(QStringLiteral("الميزان عن سنة :"), TrialBalSheet);
    ComboBalance = new QComboBox(TrialBalSheet);
    ComboBalance->setObjectName(QStringLiteral("ComboBalance"));
    ComboBalance->setMinimumWidth(90);
    LabelYear = new QLabel(QStringLiteral("السنة:"), TrialBalSheet);
    BalanceYear = new QLineEdit(TrialBalSheet);
    BalanceYear->setObjectName(QStringLiteral("BalanceYear"));
    BalanceYear->setMaxLength(4);
    BalanceYear->setMaximumWidth(70);
    BalanceCreateBtn = button(QStringLiteral("إنشاء ميزان"), "BalanceCreateBtn", TrialBalSheet);
    BalModifyBtn = button(QStringLiteral("تعديل ميزان"), "BalModifyBtn", TrialBalSheet);
    BalDeleteBtn = button(QStringLiteral("إلغاء ميزان"), "BalDeleteBtn", TrialBalSheet);
    BalDeleteBtn->hide();
    BtnDelBalLine = button(QStringLiteral("-"), "BtnDelBalLine", TrialBalSheet);
    BtnDelBalLine->setToolTip(QStringLiteral("إلغاء السطر من الميزان"));
    for (QWidget *w : {static_cast<QWidget *>(Labelbal), static_cast<QWidget *>(ComboBalance),
                       static_cast<QWidget *>(LabelYear), static_cast<QWidget *>(BalanceYear),
                       static_cast<QWidget *>(BalanceCreateBtn), static_cast<QWidget *>(BalModifyBtn),
                       static_cast<QWidget *>(BalDeleteBtn), static_cast<QWidget *>(BtnDelBalLine)})
        top->addWidget(w);
    top->addStretch();
    layout->addLayout(top);

    BalanceGrid = new DataGrid(TrialBalSheet);
    BalanceGrid->setObjectName(QStringLiteral("BalanceGrid"));
    BalanceGrid->setFootersVisible(true);
    BalanceGrid->horizontalHeader()->setStretchLastSection(true);
    // Both models live as long as the page; only the one the grid shows changes, in step with
    // browsing and editing.
    BalanceModel = new DatasetTableModel(this);
    BufferModel = new DatasetTableModel(this);
    // The buffer's row is posted when the grid leaves it, as the entry rules expect.
    BufferModel->setPostEachEdit(false);
    // One style hook serves both models, so a row without a usable design account is red while
    // browsing and while editing. A null flag reads as false and leaves the row in its normal
    // colour.
    const auto red = [](const DatasetTableModel &aModel, int aRow, GridRowStyle &aStyle) {
        if (aModel.value(aRow, QStringLiteral("NOTINTEMPLATE")).toBool()) aStyle.foreground = QColor(Qt::red);
    };
    BalanceModel->setRowStyleHook(red);
    BufferModel->setRowStyleHook(red);
    BalanceGrid->setGridModel(BalanceModel);
    layout->addWidget(BalanceGrid, 1);

    BalAppllyCancelPanel = new QFrame(TrialBalSheet);
    BalAppllyCancelPanel->setObjectName(QStringLiteral("BalAppllyCancelPanel"));
    auto *bottom = new QHBoxLayout(BalAppllyCancelPanel);
    BalanceApplyBtn = button(QStringLiteral("موافقة"), "BalanceApplyBtn", BalAppllyCancelPanel);
    BalCancelBtn = button(QStringLiteral("مغادرة"), "BalCancelBtn", BalAppllyCancelPanel);
    LabelName = new QLabel(QStringLiteral("إسم الحساب:"), TrialBalSheet);
    AccountNameText = new QLabel(TrialBalSheet);
    AccountNameText->setObjectName(QStringLiteral("AccountNameText"));
    bottom->addWidget(BalanceApplyBtn);
    bottom->addWidget(BalCancelBtn);
    bottom->addSpacing(24);
    bottom->addWidget(LabelName);
    bottom->addWidget(AccountNameText, 1);
    layout->addWidget(BalAppllyCancelPanel);

    auto *errors = new QVBoxLayout(IncorrectTrialBalance);
    warningLabel = new QLabel(IncorrectTrialBalance);
    warningLabel->setObjectName(QStringLiteral("warningLabel"));
    QFont bold = warningLabel->font();
    bold.setBold(true);
    warningLabel->setFont(bold);
    TrialBalanceErrors = new QPlainTextEdit(IncorrectTrialBalance);
    TrialBalanceErrors->setObjectName(QStringLiteral("TrialBalanceErrors"));
    TrialBalanceErrors->setReadOnly(true);
    errors->addWidget(warningLabel);
    errors->addWidget(TrialBalanceErrors, 1);

    // settleTypedAccount hands this function to the entry rules, which keeps the dialog out of
    // them. Any result other than OK becomes an empty answer, and the row then gets back the
    // account it had before the typing.
    LaunchAccCreation = [](const QString &aCandidate) -> std::optional<QString> {
        const TStrModal r = TFAcctCreate::LaunchAccCreation(aCandidate);
        if (r.ModalResult != mrOk) return std::nullopt;
        return r.Contents;
    };

    // Mouse presses in a scroll area arrive at its viewport and not at the grid itself, so the
    // filter has to sit there to see a click that leaves a half-typed account.
    BalanceYear->installEventFilter(this);
    BalanceGrid->viewport()->installEventFilter(this);
    // The activated signal comes only from a choice by the user, so SetYearLists can refill the
    // combo without loading a year each time.
    connect(ComboBalance, &QComboBox::activated, this, [this] { run([this] { ComboBalanceSelect(); }); });
    connect(BalanceCreateBtn, &QPushButton::clicked, this, [this] { run([this] { BalanceCreateBtnClick(); }); });
    connect(BalModifyBtn, &QPushButton::clicked, this, [this] { run([this] { BalModifyBtnClick(); }); });
    connect(BalCancelBtn, &QPushButton::clicked, this, [this] { run([this] { BalCancelBtnClick(); }); });
    connect(BalanceApplyBtn, &QPushButton::clicked, this, [this] { run([this] { BalanceApplyBtnClick(); }); });
    connect(BtnDelBalLine, &QPushButton::clicked, this, [this] { run([this] { BtnDelBalLineClick(); }); });
    // The decision starts as a pass: when gridKey fails, run shows the failure and the grid still
    // gets an answer, treating the key as its own.
    BalanceGrid->setKeyHook([this](const DataGrid::Key &aKey) {
        DataGrid::KeyDecision d = DataGrid::KeyDecision::pass();
        run([&] { d = gridKey(aKey); });
        return d;
    });
    BalanceGrid->setAppendHook([this] { run([this] { gridAppend(); }); });
    BalanceGrid->setDeleteHook([this] {
        run([this] {
            deleteBufferRow();
            if (TTblBufBalance *buf = m_ws.TblBufBalance.get()) buf->last();
            RecalcFooters();
        });
    });
    connect(BalanceGrid, &DataGrid::columnEntered, this, [this](int c) { run([this, c] { gridColumnEntered(c); }); });
    connect(BalanceGrid, &DataGrid::columnExited, this, [this](int c) { run([this, c] { gridColumnExited(c); }); });
    connect(BalanceGrid, &DataGrid::fieldEdited, this, [this](int r, int c) { run([this, r, c] { gridFieldEdited(r, c); }); });
    // The name shown is the current row's, whichever row the grid moves to.
    connect(BufferModel, &GridModel::currentRowChanged, this, [this](int aRow) { run([this, aRow] { showAccountName(aRow); }); });
    // Comes last because it touches nearly all the widgets, both models and the host; it also
    // hides the entry controls until an entry starts.
    SetBalanceBrowseMode(true);
}

// The child widgets are deleted later, by the QWidget destructor, and can still send events such
// as a focus loss on the way. Those must no longer be filtered by a page that is half destroyed.
TrialBalancePage::~TrialBalancePage() {
    BalanceYear->removeEventFilter(this);
    BalanceGrid->viewport()->removeEventFilter(this);
}

// The signals and grid hooks connected in the constructor go through here. The LongWork object
// lives inside the try block, so it is gone before the failure is shown. Where handlers nest, the
// inner one shows its own failure and the outer one carries on, so an outer handler cannot take
// the inner work as done.
void TrialBalancePage::run(const std::function<void()> &aWork) {
    // No failure of the data layer leaves a handler: it is shown and the tab goes on.
    try {
        // A large year takes seconds to load, count and sum: the window paints meanwhile.
        LongWork work(window(), QStringLiteral("يرجى الانتظار..."));
        aWork();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
}

// Both models get the same columns, so a column index means the same in either of them and
// modelColumn serves both. A table the workspace does not have arrives as a null cursor, the same
// value DetachBalanceGrid sets.
void TrialBalancePage::BindBalance() {
    const QList<GridColumn> columns = BalanceGridColumns(m_ws);
    BalanceModel->setColumns(columns);
    BufferModel->setColumns(columns);
    BalanceModel->setCursor(m_ws.TableBalance.get());
    BufferModel->setCursor(m_ws.TblBufBalance.get());
    BalanceGrid->setGridModel(editing() ? BufferModel : BalanceModel);
    RecalcFooters();
}

// A negative row or a missing buffer is looked up as an empty code. A code the chart lacks clears
// the label, so the name of the previous row never lingers.
void TrialBalancePage::showAccountName(int aRow) {
    const QString account = aRow >= 0 && m_ws.TblBufBalance ? BufferModel->value(aRow, QStringLiteral("ACCCODE")).toString() : QString();
    AccountNameText->setText(ChartNameOf(m_ws, account, false).value_or(QString()));
}

// The counterpart of BindBalance. The models hold plain pointers to the workspace's tables, so
// this has to run before those tables are destroyed or replaced.
void TrialBalancePage::DetachBalanceGrid() {
    AccountNameText->clear();
    BalanceModel->setCursor(nullptr);
    BufferModel->setCursor(nullptr);
    // The lookup columns hold the company's connection: drop them with the cursors.
    BalanceModel->setColumns({});
    BufferModel->setColumns({});
}

// Works on whichever model the grid shows; the cast holds because this page gives the grid no
// other kind. The rows are read again first, so the sums cover what the table holds now.
void TrialBalancePage::RecalcFooters() {
    if (auto *model = static_cast<DatasetTableModel *>(BalanceGrid->gridModel())) {
        model->refresh();
        model->RecalcFooters();
    }
}

bool TrialBalancePage::balanceHasRows() {
    TTableBalance *balance = m_ws.TableBalance.get();
    return balance && balance->active() && balance->HasRecords();
}

// Resets what belongs to one entry, then shows, hides and enables the controls for browsing (true)
// or editing (false). It reads FBalanceCreate, so that flag must already be right when this is
// called. The year combo and the modify button also need saved rows, since there is nothing to
// choose or correct without them.
void TrialBalancePage::SetBalanceBrowseMode(bool aBrowse) {
    // A new entry, or none: no code is being typed, no duplicate was warned of.
    m_typing = false;
    m_duplicateTold = {0, QString()};
    if (BufferModel) BufferModel->clearTypedText();
    const bool hasRows = balanceHasRows();
    BalanceCreateBtn->setEnabled(aBrowse);
    BalDeleteBtn->setEnabled(aBrowse);
    BalModifyBtn->setEnabled(aBrowse && hasRows);
    for (QWidget *w : {static_cast<QWidget *>(BalAppllyCancelPanel), static_cast<QWidget *>(BtnDelBalLine),
                       static_cast<QWidget *>(BalanceYear), static_cast<QWidget *>(LabelYear),
                       static_cast<QWidget *>(AccountNameText), static_cast<QWidget *>(LabelName)})
        w->setVisible(!aBrowse);
    BalanceApplyBtn->setEnabled(!aBrowse);
    BalCancelBtn->setEnabled(!aBrowse);
    ComboBalance->setVisible(aBrowse && hasRows);
    Labelbal->setVisible(aBrowse && hasRows);
    // Only a new balance may choose its year; while modifying, the edit shows the year but cannot
    // be changed.
    BalanceYear->setEnabled(FBalanceCreate);
    m_host.SetMainButtonsEnabled(aBrowse);
    BalanceGrid->setGridModel(aBrowse ? BalanceModel : BufferModel);
    BalanceGrid->setMode(aBrowse ? DataGrid::Mode::Browsing : DataGrid::Mode::Editing);
}

// Years of four digits sort as text in the same order as numbers, so the last entry is the latest
// year; BalCancelBtnClick relies on that. A selection that is not in the list gives index -1 and
// leaves the combo without a choice.
void TrialBalancePage::SetYearLists(const QStringList &aYears, const QString &aSelect) {
    QStringList years = aYears;
    years.sort();
    ComboBalance->clear();
    ComboBalance->addItems(years);
    ComboBalance->setCurrentIndex(years.indexOf(aSelect));
}

// Does nothing during an entry, because it would replace the buffer's rows in the grid with the
// saved ones. With no year selected the table keeps the order and range it has.
void TrialBalancePage::ShowBalances() {
    if (editing()) return;
    TTableBalance *balance = m_ws.TableBalance.get();
    if (!balance) return;
    if (!ComboBalance->currentText().isEmpty()) balance->SetOrderBySpecificYear(ComboBalance->currentText().toInt());
    BalanceGrid->setGridModel(BalanceModel);
    RecalcFooters();
}

void TrialBalancePage::ComboBalanceSelect() {
    TTableBalance *balance = m_ws.TableBalance.get();
    if (!balance) return;
    // Another year (or rows written since) reaches the model through the table: its rows are counted
    // and summed there, once. The year shown as it was is read again: another program may have
    // written it.
    bool read = false;
    {
        // Notes whether changing the year made the model load by itself, so that a large year is
        // not read twice. The guard ends the connection with the block, on an exception too,
        // because the lambda holds a reference to the local flag.
        const QMetaObject::Connection watch =
            connect(BalanceModel, &QAbstractItemModel::modelReset, this, [&read] { read = true; });
        const auto unwatch = qScopeGuard([&watch] { disconnect(watch); });
        balance->SetOrderBySpecificYear(ComboBalance->currentText().toInt());
    }
    if (!read) BalanceModel->refresh();
    // The columns' widths fit the largest amounts, whatever the year: the grid keeps them.
    if (BalanceGrid->gridModel() != BalanceModel) BalanceGrid->setGridModel(BalanceModel);
}

void TrialBalancePage::focusGridColumn(int aBalanceColumn) {
    BalanceGrid->setFocus();
    BalanceGrid->setCurrentColumn(modelColumn(aBalanceColumn));
}

// Both flags are set before the mode changes, since SetBalanceBrowseMode enables the year edit
// only when FBalanceCreate is set. The buffer is emptied so that rows of an earlier entry do not
// end up in the new year.
void TrialBalancePage::BalanceCreateBtnClick() {
    FBalanceModify = true;
    FBalanceCreate = true;
    SetBalanceBrowseMode(false);
    m_host.SetCompanyControlsEnabled(false);
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    buf.SetOrderPrimary();
    buf.EmptyZelTable();
    BalanceYear->clear();
    AccountNameText->clear();
    RecalcFooters();
    BalanceYear->setFocus();
    FBalLineNumber = 1;
}

// Runs on Return and when the edit loses the focus. The outcome is asked for even when the edit is
// hidden or disabled, because the call also sets the saved table's range to the typed year; only
// the reaction is limited to an entry with a usable edit. A refused year gets the focus back with
// a balloon.
void TrialBalancePage::BalanceYearExit() {
    if (!m_ws.TableBalance) return;
    const TBalanceYearOutcome outcome =
        BalanceYearOutcome(*m_ws.TableBalance, BalanceYear->text(), BalanceYear->isEnabled() && !BalanceYear->isHidden());
    if (BalanceYear->isHidden() || !BalanceYear->isEnabled() || !editing()) return;
    if (outcome == TBalanceYearOutcome::None) {
        // After Return the edit still has the focus, so this line can trigger its focus loss and
        // run the whole method once more, nested. The row count is therefore read afterwards: a
        // first row added by the nested call is seen and no second one follows.
        BalanceGrid->setFocus();
        // The first row; leaving the edit again keeps the rows there are.
        if (!BufferModel->rowCount()) gridAppend();
        return;
    }
    BalanceYear->setFocus();
    ShowControlBubble(BalanceYear, BalanceYearMessage(outcome), kWarning, bblWarning, false);
}

// Loads the selected year into the buffer and starts on its last row. The saved table is not
// touched until the user applies, so cancelling only has to drop the buffer's changes.
void TrialBalancePage::BalModifyBtnClick() {
    m_host.SetWarningTimerEnabled(false);
    SetBalanceBrowseMode(false);
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    buf.SetOrderPrimary();
    buf.LoadDataFormBalTable(ComboBalance->currentText().toInt());
    buf.last();
    m_host.SetCompanyControlsEnabled(false);
    // The edit is disabled here but still matters: gridAppend and the save take the year from its
    // text.
    BalanceYear->setText(ComboBalance->currentText());
    FBalanceModify = true;
    FBalanceCreate = false;
    FBalLineNumber = buf.HasRecords() ? buf.FldRdInteger(B::LINE) + 1 : FBalLineNumber + 1;
    RecalcFooters();
    showAccountName(BufferModel->currentRow());
    focusGridColumn(colAccount);
}

// The flags are down while the question is open, so gridColumnEntered writes nothing to the buffer
// in the meantime. An answer of No puts both back exactly as they were and the entry goes on.
void TrialBalancePage::BalCancelBtnClick() {
    const bool create = FBalanceCreate, modify = FBalanceModify;
    FBalanceCreate = false;
    FBalanceModify = false;
    m_host.SetWarningTimerEnabled(false);
    if (!ConfirmBox(QStringLiteral("إن المعلومات التي تم إدخالها الأن سيتم إلغائها, هل أنت متأكد"), QStringLiteral("Zelvana"))) {
        FBalanceCreate = create;
        FBalanceModify = modify;
        return;
    }
    BalanceGrid->commitEditor();
    m_typing = false;
    BufferModel->clearTypedText();
    // A row still being edited or inserted is dropped before the grid leaves the buffer. The range
    // is lifted next, because leaving the year edit may have narrowed the saved table to the year
    // typed there.
    if (TTblBufBalance *buf = m_ws.TblBufBalance.get(); buf && buf->state() != dataset::DataSetState::Browse) buf->cancel();
    if (m_ws.TableBalance) m_ws.TableBalance->cancelRange();
    // The list is sorted, so this selects the latest year. With an empty list the index is -1 and
    // nothing is selected.
    ComboBalance->setCurrentIndex(ComboBalance->count() - 1);
    ComboBalanceSelect();
    SetBalanceBrowseMode(true);
    m_host.SetCompanyControlsEnabled(true);
}

// Forgets the typed code first, so it is not settled into another row later. An open editor is
// closed before the row goes, or its text could land in the row that takes its place.
void TrialBalancePage::deleteBufferRow() {
    m_typing = false;
    BufferModel->clearTypedText();
    TTblBufBalance *buf = m_ws.TblBufBalance.get();
    if (!buf) return;
    BalanceGrid->commitEditor();
    // A row that was never posted disappears with the cancel. Going on to deleteRecord would
    // remove a second row, the one the buffer falls back to.
    if (buf->state() == dataset::DataSetState::Insert) {
        buf->cancel();
        return;
    }
    if (buf->state() == dataset::DataSetState::Edit) buf->cancel();
    if (buf->HasRecords()) buf->deleteRecord();
}

void TrialBalancePage::BtnDelBalLineClick() {
    deleteBufferRow();
    RecalcFooters();
    focusGridColumn(colAccount);
}

// The export gate and the page's own flag take the same value, so they cannot disagree. The errors
// tab comes forward only when the checks ask for it; otherwise the user stays where he was.
void TrialBalancePage::showErrorPage(const TrialBalanceErrorPage &aPage) {
    warningLabel->setText(aPage.warningLabel);
    TrialBalanceErrors->setPlainText(aPage.TrialBalanceErrors.join(QLatin1Char('\n')));
    XMLValidateEnabled = aPage.XMLValidateEnabled;
    m_host.SetExportAllowed(aPage.XMLValidateEnabled);
    m_host.SetWarningTimerEnabled(aPage.WarningTimerEnabled);
    if (aPage.BringForward) BalancePageControl->setCurrentWidget(IncorrectTrialBalance);
}

// The order matters: the open editor and the typed code are settled, the row is posted, the
// footers are summed, and only then are the refusals asked. The flags change after a successful
// write, so each earlier return leaves the user in the entry with his rows.
void TrialBalancePage::BalanceApplyBtnClick() {
    BalanceGrid->commitEditor();
    // A code that was not taken has already put the cursor back in the account column, so nothing
    // is saved.
    if (!settleTypedAccount()) return;
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    buf.TTablePost();
    BufferModel->refresh();
    BufferModel->RecalcFooters();
    const auto footer = [this](int aColumn) { return BufferModel->footerText(modelColumn(aColumn)); };
    std::optional<BalanceSaveRefusal> refusal;
    // Totals past the largest amount are refused first, since the later checks compare the
    // footers. The first such column from debit to credit balance is the one named; once there is
    // a refusal the others are not looked at.
    for (const int column : {colDebit, colCredit, colSoldeDb, colSoldeCr})
        if (!refusal && BufferModel->footerPastLargest(modelColumn(column)))
            refusal = BalanceTotalTooLarge(BufferModel->columns()[modelColumn(column)].title, column);
    if (!refusal)
        refusal = BalanceSaveRefusalOf(m_ws, footer(colDebit), footer(colCredit), footer(colSoldeDb), footer(colSoldeCr),
                                       BalanceYear->text());
    // A refusal leaves the error page, the export gate and the warning as they were.
    if (refusal) {
        if (refusal->balloonOnYear) {
            ShowControlBubble(BalanceYear, refusal->message, kWarning, bblWarning, false);
        } else {
            ShowAppMessage(refusal->message);
            if (refusal->focusColumn >= 0) focusGridColumn(refusal->focusColumn);
            else BalanceGrid->setFocus();
        }
        // The checks may have dropped an empty last row and changed the buffer's order, so the
        // grid has to read the rows again.
        BufferModel->refresh();
        return;
    }
    const QString yearText = BalanceYear->text().trimmed();
    const int year = yearText.toInt();
    try {
        // FBalanceCreate must still be set here: it makes SaveTrialBalance carry over the cell
        // account lists of the year before. It is cleared further down for that reason.
        SaveTrialBalance(m_ws, year, FBalanceCreate);
    } catch (const std::exception &e) {
        // Nothing was saved: the user stays in the entry with the rows.
        BufferModel->refresh();
        ShowAppFailure(e);
        return;
    }
    QStringList years;
    // The combo's entries are the list of saved years. A new year is added once; saving a modified
    // year leaves the list unchanged.
    for (int i = 0; i < ComboBalance->count(); ++i) years << ComboBalance->itemText(i);
    if (!years.contains(yearText)) years << yearText;
    years.sort();
    // The statements and the declaration move to the saved year only when it is the latest.
    const QString working = WorkingYearAfterBalance(years, yearText, m_ws.ComboInfo);
    m_host.SetYearLists(years, working);
    m_ws.ComboInfo = working;
    // The saved year is the one this tab selects, shows and checks.
    SetYearLists(years, yearText);
    // Cleared before SetBalanceBrowseMode, which would otherwise leave the year edit enabled.
    FBalanceCreate = false;
    FBalanceModify = false;
    m_ws.TableBalance->SetOrderBySpecificYear(year);
    SetBalanceBrowseMode(true);
    m_host.SetCompanyControlsEnabled(true);
    // The declaration stays with the working year, so its dates are loaded only when the saved
    // year has become that year.
    if (working == yearText) LoadDeclarationDates(m_ws, year);
    // The calls around here work on the same workspace and may move this table, so the saved year
    // is selected again after each of them. Without that the grid could end on other rows than the
    // combo names.
    m_ws.TableBalance->SetOrderBySpecificYear(year);
    RecalcFooters();
    TrialBalanceErrorPage page;
    // For these types the page starts with the texts already shown, so whatever the checks leave
    // alone stays on the tab; for type C it starts empty. The test for empty text is needed
    // because splitting an empty string yields one empty line, which would count as an error.
    if (m_ws.FCompanyType != QLatin1Char('C')) {
        page.warningLabel = warningLabel->text();
        if (!TrialBalanceErrors->toPlainText().isEmpty())
            page.TrialBalanceErrors = TrialBalanceErrors->toPlainText().split(QLatin1Char('\n'));
    }
    ShowAccountingDesignErrors(m_ws, year, page);
    m_ws.TableBalance->SetOrderBySpecificYear(year);
    showErrorPage(page);
    BalanceModel->refresh();
}

// ---- the grid ----

DataGrid::KeyDecision TrialBalancePage::gridKey(const DataGrid::Key &aKey) {
    using KD = DataGrid::KeyDecision;
    // A key held with Ctrl or Alt is a command and not typing, so it never reaches the type-ahead
    // or the account code.
    const bool printable = !aKey.text.isEmpty() && aKey.text.at(0).isPrint() &&
                           !(aKey.modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (!editing()) {
        // Type-ahead over the year's saved rows; a full stop stands for a blank.
        TTableBalance *balance = m_ws.TableBalance.get();
        if (aKey.inEditor || !printable) return KD::pass();
        if (balance && balance->state() == dataset::DataSetState::Browse && balance->HasRecords()) {
            QString typed = aKey.text;
            typed.replace(QLatin1Char('.'), QLatin1Char(' '));
            const QString text = m_typeAhead.AddKey(typed);
            m_host.SetMainCaption(m_typeAhead.Caption());
            if (const QString year = ComboBalance->currentText(); !year.isEmpty()) {
                // Nearest at or after (year, text) in the order of year and account.
                balance->SetOrderBySpecificYear(year.toInt());
                balance->findNearest({year.toInt(), text});
            }
        }
        // Printable keys end here even when there is no row to search, so browsing never starts an
        // edit.
        return KD::swallow();
    }
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    const int column = aKey.column + 1;
    const bool typingKey = aKey.key == Qt::Key_Backspace || (printable && aKey.text.at(0).isDigit());
    if (column == colAccount && typingKey) {
        // An empty buffer has no row to take the digit, so the key is dropped.
        if (!buf.HasRecords() && buf.state() == dataset::DataSetState::Browse) return KD::swallow();
        // A digit on an open list (F2) goes on the code the cell holds.
        if (aKey.inEditor) BalanceGrid->commitEditor();
        const QString account = buf.FldRdString(B::ChartCODE);
        // Only the first key of a run stores the account. Starting from 401, typing 1 and then 2
        // gives 4011 and 40112 while m_typedBefore stays 401, the code that Escape or a refusal
        // brings back.
        if (!m_typing) {
            m_typing = true;
            m_typedBefore = account;
        }
        const QString typed = aKey.key == Qt::Key_Backspace ? TypeAccountBackspace(m_ws, account)
                                                            : TypeAccountDigit(m_ws, account, aKey.text.at(0));
        // The cell shows the code as typed; leaving it decides whether the chart has it.
        if (buf.state() == dataset::DataSetState::Browse) buf.edit();
        // The unfinished code goes into both the key and the shown field. The next digit and
        // settleTypedAccount read it back from CHARTCODE, so the row itself holds the state of the
        // typing.
        buf.FldWrString(B::ACCCODE, typed);
        buf.FldWrString(B::ChartCODE, typed);
        showTypedAccountName(typed);
        BufferModel->refresh();
        BufferModel->setTypedText(BufferModel->currentRow(), modelColumn(colAccount), typed);
        return KD::swallow();
    }
    // Escape undoes the whole run of typed keys at once and is kept from the grid.
    if (m_typing && aKey.key == Qt::Key_Escape) {
        writeRowAccount(m_typedBefore);
        m_typing = false;
        return KD::swallow();
    }
    // Any other key first settles the typed code, so the rules below see a finished account. When
    // the code is refused the key is lost and the cursor stays on the account.
    if (m_typing && !settleTypedAccount()) return KD::moveTo(modelColumn(colAccount));
    // The rules read the row as typed so far.
    if (aKey.inEditor && (IsLeavingKey(aKey.key) || aKey.key == Qt::Key_Return || aKey.key == Qt::Key_Enter))
        BalanceGrid->commitEditor();
    const BalanceKeyDecision d =
        BalanceKeyDown(m_ws, {aKey.key, column, FBalanceModify, FBalanceCreate, duplicateToldForCurrentRow()});
    // Noted before a box opens, so a handler that runs while it is open already finds the warning
    // given.
    if (d.messages.contains(DuplicateAccountMessage())) rememberDuplicateTold();
    for (const QString &message : d.messages) ShowAppMessage(message);
    if (d.deleteRow) {
        deleteBufferRow();
        RecalcFooters();
        return KD::moveTo(modelColumn(colAccount));
    }
    if (d.post) BufferModel->refresh();
    if (d.openLookup) {
        BalanceGrid->openLookupList();
        return KD::swallow();
    }
    // A balance column of 3 becomes model column 2. The value -1 means no column and must not be
    // converted, as it would turn into -2.
    const int focus = d.focusColumn >= 0 ? modelColumn(d.focusColumn) : -1;
    switch (d.key) {
    case BalanceKeyDecision::Discard: return focus >= 0 ? KD::moveTo(focus) : KD::swallow();
    case BalanceKeyDecision::Left:
        return focus >= 0 ? KD::moveTo(focus) : KD::replace(Qt::Key_Left);
    case BalanceKeyDecision::AsIs: break;
    }
    KD pass = KD::pass();
    // Posting reads the rows again: the key goes on from the cell it was pressed in.
    pass.column = focus >= 0 ? focus : (d.post ? aKey.column : -1);
    return pass;
}

// Shows the chart's name for the code and stores it in the row, blank while the code is unfinished
// or unknown. The buffer must already be in edit or insert state, because this writes a field
// without opening the row.
void TrialBalancePage::showTypedAccountName(const QString &aAccount) {
    if (!FBalanceModify) return;
    AccountNameText->setText(ChartNameOf(m_ws, aAccount, false).value_or(QString()));
    m_ws.TblBufBalance->FldWrString(B::ACCNAME, AccountNameText->text());
}

// The typed text is cleared first, or the cell would go on showing it over the account written
// here. The refresh comes last so the grid picks up the code and the name together.
void TrialBalancePage::writeRowAccount(const QString &aAccount) {
    BufferModel->clearTypedText();
    SetRowAccount(m_ws, aAccount);
    showTypedAccountName(aAccount);
    BufferModel->refresh();
}

// Returns true when the caller may go on, also when nothing was being typed. With 401 shortened to
// 4 and left there, the unfinished code is refused: the row gets 401 back, the cursor returns to
// the account column and the answer is false. The design account is compared against the account
// from before the typing, not against an intermediate code.
bool TrialBalancePage::settleTypedAccount() {
    if (!m_typing || !m_ws.TblBufBalance) return true;
    // Cleared before the question or the dialog can open, so a handler that runs meanwhile does
    // not settle the same code again.
    m_typing = false;
    const QString typed = m_ws.TblBufBalance->FldRdString(B::ChartCODE);
    const AccountTyping t = SettleTypedAccount(m_ws, typed, m_typedBefore, LaunchAccCreation);
    writeRowAccount(t.account);
    if (TemplateFollowsAccount(m_ws, m_typedBefore)) BufferModel->refresh();
    if (t.focusAccountColumn) focusGridColumn(colAccount);
    return !t.focusAccountColumn;
}

// The footers are summed first because the new row is filled from them: with debits of 500 and
// credits of 300 it has to bring 200 of credit to balance. When the totals overflow the failure is
// shown, and the grid is still refreshed and focused.
void TrialBalancePage::gridAppend() {
    if (!editing() || !m_ws.TblBufBalance) return;
    BufferModel->RecalcFooters();
    try {
        const BalanceSums sums{FooterAmount(*BufferModel, modelColumn(colDebit)), FooterAmount(*BufferModel, modelColumn(colCredit)),
                               FooterAmount(*BufferModel, modelColumn(colSoldeDb)),
                               FooterAmount(*BufferModel, modelColumn(colSoldeCr))};
        AppendBalanceRow(*m_ws.TblBufBalance, FBalLineNumber, BalanceYear->text(), sums);
    } catch (const AmountOverflow &e) {
        // Totals past the largest amount have no balancing row.
        ShowAppFailure(e);
    }
    BufferModel->refresh();
    BufferModel->RecalcFooters();
    BalanceGrid->setFocus();
    BalanceGrid->setCurrentColumn(modelColumn(colAccount));
}

void TrialBalancePage::gridColumnEntered(int aColumn) {
    Q_UNUSED(aColumn);
    if (!FBalanceCreate || m_busy || !m_ws.TblBufBalance) return;
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    if (BalanceGrid->currentIndex().row() != 0 || (buf.state() == dataset::DataSetState::Browse && !buf.HasRecords())) return;
    if (buf.FldRdInteger(B::LINE) == 1 && buf.FldRdInteger(B::YEAR) == BalanceYear->text().toInt()) return;
    if (buf.state() == dataset::DataSetState::Browse) buf.edit();
    buf.FldWrInteger(B::LINE, 1);
    buf.FldWrInteger(B::YEAR, BalanceYear->text().toInt());
}

// Applies the rules that depend on a finished cell: the balances after an amount, the duplicate
// warning and the design account after an account. It is skipped while another handler is writing
// to the row.
void TrialBalancePage::gridColumnExited(int aColumn) {
    if (!editing() || m_busy || !m_ws.TblBufBalance) return;
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    if (buf.state() == dataset::DataSetState::Browse && !buf.HasRecords()) return;
    // The counter keeps the writes below from starting these handlers again. The local object
    // lowers it on every way out, exceptions included; otherwise one failure would silence the
    // grid for good.
    ++m_busy;
    struct Done {
        int &n;
        ~Done() { --n; }
    } done{m_busy};
    const int column = aColumn + 1;
    // A debit of 500 and a credit of 200 give a debit balance of 300 and no credit balance.
    if (column == colDebit || column == colCredit) RederiveBalances(buf);
    if (column == colAccount || column == colTemplate) {
        const QString account = buf.FldRdString(B::ChartCODE);
        // An empty account sends the cursor back to it, except on to the template column, which Tab reaches
        // from it (after a refused new account too) and whose list names the template account.
        const bool onToTemplate = column == colAccount && BalanceGrid->currentColumn() == modelColumn(colTemplate);
        if (account.isEmpty()) {
            // The move waits for the event loop, so that it comes after the grid has finished its
            // own change of column and is not overridden by it.
            if (!onToTemplate) QTimer::singleShot(0, this, [this] { focusGridColumn(colAccount); });
        } else {
            // The duplicate rule runs before the derivation because it may give the row the other
            // row's design account, and the derivation leaves one that is already there.
            if (!duplicateToldForCurrentRow() && ApplyDuplicateRule(m_ws, true)) {
                rememberDuplicateTold();
                ShowAppMessage(DuplicateAccountMessage());
                QTimer::singleShot(0, this, [this] { focusGridColumn(colAccount); });
            }
            ApplyTemplateDerivation(m_ws);
        }
    }
    BufferModel->refresh();
    BufferModel->RecalcFooters();
}

bool TrialBalancePage::duplicateToldForCurrentRow() {
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    if (buf.state() == dataset::DataSetState::Browse && !buf.HasRecords()) return false;
    const QString account = buf.FldRdString(B::ChartCODE);
    return !account.isEmpty() && m_duplicateTold == std::pair(buf.FldRdInteger(B::LINE), account);
}

void TrialBalancePage::rememberDuplicateTold() {
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    m_duplicateTold = {buf.FldRdInteger(B::LINE), buf.FldRdString(B::ChartCODE)};
}

// Runs after a cell's value was changed through the grid. The busy counter works as in
// gridColumnExited, so the fields written here do not bring the handler back.
void TrialBalancePage::gridFieldEdited(int aRow, int aColumn) {
    Q_UNUSED(aRow);
    if (!editing() || m_busy || !m_ws.TblBufBalance) return;
    ++m_busy;
    struct Done {
        int &n;
        ~Done() { --n; }
    } done{m_busy};
    TTblBufBalance &buf = *m_ws.TblBufBalance;
    const int column = aColumn + 1;
    // A choice from a list wrote the key: the shown column follows, and the template account the account.
    if (column == colAccount) {
        // Must be read before SetRowAccount overwrites it: the list has changed only ACCCODE, and
        // TemplateFollowsAccount needs the old account to tell a derived design account from a
        // picked one.
        const QString before = buf.FldRdString(B::ChartCODE);
        SetRowAccount(m_ws, buf.FldRdString(B::ACCCODE));
        TemplateFollowsAccount(m_ws, before);
    }
    // The list wrote its key; the column still holds the design account the row had.
    if (column == colTemplate)
        TakePickedTemplateAccount(m_ws, buf.FldRdString(B::TEMPLATEACCOUNT), buf.FldRdString(B::EQUIVACCOUNT), PlacesDesignAccount);
    // A new row arrives with amounts that balance the footers, for example a credit of 200. Typing
    // a debit of 500 removes that credit and both balances, and the re-derivation further down
    // then sets the debit balance to 500. In the opposite order the old credit would be counted
    // in.
    if (column == colDebit) ZeroOthersAfterDebit(buf, FBalLineNumber);
    if (FBalanceModify) {
        const QString account = buf.FldRdString(B::ChartCODE);
        AccountNameText->setText(ChartNameOf(m_ws, account, false).value_or(QString()));
        if (buf.state() == dataset::DataSetState::Browse) buf.edit();
        // An empty shown account does not wipe the key.
        if (!account.isEmpty()) buf.FldWrString(B::ACCCODE, account);
        buf.FldWrString(B::ACCNAME, AccountNameText->text());
    }
    if (column == colDebit || column == colCredit) RederiveBalances(buf);
    BufferModel->refresh();
    BufferModel->RecalcFooters();
}

// Returning true consumes the event. For the year edit that happens with Return and with a refused
// character; a focus loss is passed on, because the edit has to handle it as well.
bool TrialBalancePage::eventFilter(QObject *aWatched, QEvent *aEvent) {
    // A click elsewhere in the grid leaves the account cell too: its typed code is settled first.
    if (m_typing && aWatched == BalanceGrid->viewport() &&
        (aEvent->type() == QEvent::MouseButtonPress || aEvent->type() == QEvent::MouseButtonDblClick)) {
        // Starts as true so that a failure, already shown by run, does not block the click. A
        // refused code does block it, which keeps the current row under the cursor.
        bool taken = true;
        run([&] { taken = settleTypedAccount(); });
        if (!taken) return true;
    }
    if (aWatched == BalanceYear) {
        if (aEvent->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(aEvent);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                run([this] { BalanceYearExit(); });
                return true;
            }
            const QString text = key->text();
            // A printable character that is not a digit empties the whole edit instead of being
            // ignored. Arrows and similar keys carry no text and pass through.
            if (key->key() != Qt::Key_Backspace && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
                BalanceYear->clear();
                BalanceYear->setFocus();
                return true;
            }
        } else if (aEvent->type() == QEvent::FocusOut) {
            // Switching to another window or opening a popup such as the context menu does not
            // count as leaving the year, so no balloon appears and no first row is added then.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(aEvent)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                run([this] { BalanceYearExit(); });
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

}  // namespace zel
