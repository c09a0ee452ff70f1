/*
 * Shows the chart in a read-only grid and lets the two edits below it create or rename one account
 * at a time. A button's click reaches its handler through run(), which turns an exception into a
 * message. Create and modify only set flags and switch controls; the chart itself is written in
 * AccApplyBtnClick, and AccCancelBtnClick drops the attempt. In the other direction, the chart's
 * dataChanged signal makes ChartDataChange refill the edits. BindChart sets up that link and must
 * run again when the workspace has a new chart.
 */
#include "accounts/chart_page.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "accounts/account_dialogs.h"
#include "accounts/chart_accounts.h"
#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "platform/system/codepage.h"
#include "platform/ui/balloon.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/type_ahead.h"

namespace zel {

namespace {

const QString kWarning = QStringLiteral("Warning");
// Applied by the validator, not by setMaxLength, so that the limit counts only the characters
// kept. Pasting "40 11 250" gives "4011250", seven characters; a cut to eight before filtering
// would have lost the final 0.
constexpr int kNumberLength = 8;
constexpr int kNameLength = 50;

// Keeps only digits and full stops, at most eight of them: typed and pasted text alike.
class AccountNumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the input instead of rejecting it, so the result is Acceptable even when nothing is
    // left; an empty number is caught later by AccountFieldsComplete. The cursor moves back by the
    // characters dropped before it: "40x1" with the cursor at 3 becomes "401" with the cursor at
    // 2.
    State validate(QString &aInput, int &aPos) const override {
        QString kept;
        int pos = 0;
        for (int i = 0; i < aInput.size(); ++i) {
            const QChar c = aInput[i];
            if ((c >= u'0' && c <= u'9') || c == u'.') {
                if (kept.size() < kNumberLength) kept += c;
                else continue;
                if (i < aPos) pos = int(kept.size());
            }
        }
        aInput = kept;
        aPos = std::min(pos, int(kept.size()));
        return Acceptable;
    }
};

// Qt reports the main key as Key_Return and the keypad's as Key_Enter.
bool isEnter(QEvent *aEvent) {
    if (aEvent->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(aEvent)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QPushButton *button(const QString &aCaption, const char *aName, QWidget *aParent) {
    auto *b = new QPushButton(aCaption, aParent);
    b->setObjectName(QLatin1String(aName));
    // In a dialog, an auto-default button could be pressed by Enter, which the edits use to move
    // to the next field.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

ChartOfAccountsPage::ChartOfAccountsPage(TZelWorkspace &aWorkspace, ChartPageHost &aHost, TypeAheadSearch &aTypeAhead,
                                         QWidget *aParent)
    : QWidget(aParent), m_ws(aWorkspace), m_host(aHost), m_typeAhead(aTypeAhead) {
    setObjectName(QStringLiteral("HisabatContents"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);

    AccountGrid = new DataGrid(this);
    AccountGrid->setObjectName(QStringLiteral("AccountGrid"));
    AccountGrid->horizontalHeader()->setStretchLastSection(true);
    ChartModel = new DatasetTableModel(this);
    QList<GridColumn> columns = ChartGridColumns();
    // The grid shows the chart; the edits below write it.
    for (GridColumn &c : columns) c.readOnly = true;
    ChartModel->setColumns(columns);
    AccountGrid->setGridModel(ChartModel);
    layout->addWidget(AccountGrid, 1);

    auto *fields = new QHBoxLayout;
    LabelAccNbr = new QLabel(QStringLiteral("رقم الحساب:"), this);
    DBAccNbr = new QLineEdit(this);
    DBAccNbr->setObjectName(QStringLiteral("DBAccNbr"));
    // setValidator does not take ownership; the edit as parent is what frees the validator.
    DBAccNbr->setValidator(new AccountNumberValidator(DBAccNbr));
    DBAccNbr->setMaximumWidth(140);
    LabelAccName = new QLabel(QStringLiteral("إسم الحساب:"), this);
    DBAccName = new QLineEdit(this);
    DBAccName->setObjectName(QStringLiteral("DBAccName"));
    DBAccName->setMaxLength(kNameLength);
    LabelAccNbr->setBuddy(DBAccNbr);
    LabelAccName->setBuddy(DBAccName);
    fields->addWidget(LabelAccNbr);
    fields->addWidget(DBAccNbr);
    fields->addSpacing(16);
    fields->addWidget(LabelAccName);
    fields->addWidget(DBAccName, 1);
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    AccountSearchBtn = button(QStringLiteral("بحث"), "AccountSearchBtn", this);
    AccCreateBtn = button(QStringLiteral("إنشاء "), "AccCreateBtn", this);
    AccModifyBtn = button(QStringLiteral("تعديل"), "AccModifyBtn", this);
    AccApplyBtn = button(QStringLiteral("موافقة"), "AccApplyBtn", this);
    AccCancelBtn = button(QStringLiteral("مغادرة"), "AccCancelBtn", this);
    AccDelete = button(QStringLiteral("إلغاء"), "AccDelete", this);
    for (QPushButton *b : {AccountSearchBtn, AccCreateBtn, AccModifyBtn, AccApplyBtn, AccCancelBtn, AccDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    DBAccNbr->installEventFilter(this);
    DBAccName->installEventFilter(this);
    // Only these connections add the protection of run(). Code that calls a handler directly gets
    // its exceptions.
    connect(AccountSearchBtn, &QPushButton::clicked, this, [this] { run([this] { AccountSearchBtnClick(); }); });
    connect(AccCreateBtn, &QPushButton::clicked, this, [this] { run([this] { AccCreateBtnClick(); }); });
    connect(AccModifyBtn, &QPushButton::clicked, this, [this] { run([this] { AccModifyBtnClick(); }); });
    connect(AccApplyBtn, &QPushButton::clicked, this, [this] { run([this] { AccApplyBtnClick(); }); });
    connect(AccCancelBtn, &QPushButton::clicked, this, [this] { run([this] { AccCancelBtnClick(); }); });
    connect(AccDelete, &QPushButton::clicked, this, [this] { run([this] { AccDeleteClick(); }); });
    // textChanged also fires when ChartDataChange fills the edits, so AccountFieldsChange runs
    // while browsing too.
    connect(DBAccNbr, &QLineEdit::textChanged, this, &ChartOfAccountsPage::AccountFieldsChange);
    connect(DBAccName, &QLineEdit::textChanged, this, &ChartOfAccountsPage::AccountFieldsChange);

    // Type-ahead: a character typed in the grid moves the chart to the nearest number at or after
    // the search string.
    AccountGrid->setKeyHook([this](const DataGrid::Key &aKey) {
        // Ctrl and Alt combinations are left to the grid as shortcuts, and so are keys without
        // printable text, such as the arrows. Shift alone still counts as typing.
        const bool printable = !aKey.text.isEmpty() && aKey.text.at(0).isPrint() &&
                               !(aKey.modifiers & (Qt::ControlModifier | Qt::AltModifier));
        if (aKey.inEditor || !printable) return DataGrid::KeyDecision::pass();
        TTableChart *chart = m_ws.TableChart.get();
        // A printable key is swallowed below even when this test fails, but then it does not
        // lengthen the search string.
        if (chart && browsing() && chart->state() == dataset::DataSetState::Browse && chart->HasRecords()) {
            const QString text = m_typeAhead.AddKey(aKey.text);
            m_host.SetMainCaption(m_typeAhead.Caption());
            run([chart, text] { chart->findNearest({text}); });
        }
        return DataGrid::KeyDecision::swallow();
    });
}

ChartOfAccountsPage::~ChartOfAccountsPage() {
    // Disconnecting by the stored handle needs no pointer to the chart, which may already be
    // destroyed.
    disconnect(m_chartLink);
    // The window's workspace may be gone already: the edits' last focus changes find no handler here.
    DBAccNbr->removeEventFilter(this);
    DBAccName->removeEventFilter(this);
}

// A chart left in an append or edit is cancelled before the message is shown, so the next handler
// finds it in browse state. The inner try keeps a failing cancel from hiding the first error.
void ChartOfAccountsPage::run(const std::function<void()> &aWork) {
    // No failure of the data layer leaves a handler: it is shown and the tab goes on.
    try {
        aWork();
    } catch (const std::exception &e) {
        if (TTableChart *chart = m_ws.TableChart.get()) {
            try {
                if (chart->state() != dataset::DataSetState::Browse) chart->cancel();
            } catch (...) {
            }
        }
        ShowAppFailure(e);
    }
}

void ChartOfAccountsPage::DetachChart() {
    disconnect(m_chartLink);
    // Nothing here clears the edits: they keep the last account's text until BindChart runs with
    // an open chart.
    ChartModel->setCursor(nullptr);
}

// The old link is dropped first, so repeated calls leave one connection and not several. With no
// chart in the workspace the model gets a null cursor and ChartDataChange returns at once.
void ChartOfAccountsPage::BindChart() {
    disconnect(m_chartLink);
    TTableChart *chart = m_ws.TableChart.get();
    ChartModel->setCursor(chart);
    if (chart) m_chartLink = connect(chart, &dataset::Cursor::dataChanged, this, &ChartOfAccountsPage::ChartDataChange);
    // Fills the edits now, without waiting for the chart's next dataChanged.
    ChartDataChange();
}

// Switches two opposite groups: what starts work on an account, and what finishes it. The
// constructor does not call this, so both groups are enabled until the first call, although
// m_browsing already starts as true.
void ChartOfAccountsPage::SetAccountsBrowseMode(bool aBrowse) {
    // Must precede the loops: disabling the number edit while it has the focus makes it lose the
    // focus, and DBAccNbrExit must then already see browse mode and do nothing.
    m_browsing = aBrowse;
    for (QWidget *w : {static_cast<QWidget *>(AccCreateBtn), static_cast<QWidget *>(AccModifyBtn),
                       static_cast<QWidget *>(AccDelete), static_cast<QWidget *>(AccountGrid)})
        w->setEnabled(aBrowse);
    m_host.SetMainButtonsEnabled(aBrowse);
    for (QWidget *w : {static_cast<QWidget *>(AccApplyBtn), static_cast<QWidget *>(AccCancelBtn),
                       static_cast<QWidget *>(DBAccName), static_cast<QWidget *>(DBAccNbr)})
        w->setEnabled(!aBrowse);
}

// The number is tested first, so two empty edits give one balloon, on the number. The silent form
// moves no focus, which lets AccountFieldsChange call it at each keystroke.
bool ChartOfAccountsPage::AccountFieldsComplete(bool aSilent) {
    if (DBAccNbr->text().isEmpty()) {
        if (!aSilent) {
            DBAccNbr->setFocus();
            ShowControlBubble(DBAccNbr, QStringLiteral(" لا يمكن ترك رقم الحساب فارغاً"), kWarning, bblWarning, false);
        }
        return false;
    }
    if (DBAccName->text().isEmpty()) {
        if (!aSilent) {
            DBAccName->setFocus();
            ShowControlBubble(DBAccName, QStringLiteral("لا يمكن ترك إسم الحساب فارغاً"), kWarning, bblWarning, false);
        }
        return false;
    }
    return true;
}

void ChartOfAccountsPage::setGridEditing(bool aEditing) {
    AccountGrid->setMode(aEditing ? DataGrid::Mode::Editing : DataGrid::Mode::Browsing);
}

void ChartOfAccountsPage::AccCreateBtnClick() {
    // Comes before setFocus, since a disabled edit cannot take the focus. No record is appended
    // yet; that waits for AccApplyBtnClick.
    SetAccountsBrowseMode(false);
    DBAccNbr->clear();
    DBAccName->clear();
    DBAccNbr->setFocus();
    AccApplyBtn->setText(QStringLiteral("تدقيق"));
    m_host.SetCompanyControlsEnabled(false);
    // While this is set, ChartDataChange leaves the edits alone, so a change in the chart does not
    // overwrite the new account being typed.
    FShouldCreate = true;
    FshouldModify = false;
    setGridEditing(true);
}

void ChartOfAccountsPage::AccModifyBtnClick() {
    // Must come before the number edit is disabled below, because this call enables both edits.
    SetAccountsBrowseMode(false);
    AccApplyBtn->setText(QStringLiteral("تدقيق"));
    // The number of an account cannot change.
    DBAccNbr->setEnabled(false);
    m_host.SetCompanyControlsEnabled(false);
    FShouldCreate = false;
    FshouldModify = true;
    setGridEditing(true);
    DBAccName->setFocus();
}

// Closes what AccApplyBtnClick opened with disableControls: the duplicate, failure and success
// paths each pass through here. It also ends the single-account view left by a search and goes to
// the first account, so a saved account is not the current one afterwards.
void ChartOfAccountsPage::endChartWork() {
    TTableChart *chart = m_ws.TableChart.get();
    if (!chart) return;
    // The destructor enables the controls after the cursor has moved, and does so even if
    // cancelRange or first throws. Otherwise the views would stay frozen.
    struct Enable {
        TTableChart *c;
        ~Enable() { c->enableControls(); }
    } enable{chart};
    chart->cancelRange();
    chart->first();
}

void ChartOfAccountsPage::AccApplyBtnClick() {
    // Both early returns stand before disableControls, so they have nothing to undo.
    if (!AccountFieldsComplete(false)) return;
    TTableChart *chart = m_ws.TableChart.get();
    if (!chart) return;
    chart->disableControls();
    try {
        const QString number = DBAccNbr->text();
        if (FShouldCreate) {
            // Repeats the test of DBAccNbrExit, which reports a duplicate but does not stop a
            // later save.
            if (ChartHoldsAccount(*chart, number)) {
                ShowControlBubble(DBAccNbr, QStringLiteral("لقد تمّ إدخال هذا الحساب مسبقاً، الرجاء إعادة الإدخال"), kWarning,
                                  bblWarning, false);
                endChartWork();
                DBAccNbr->setFocus();
                return;
            }
            chart->append();
            chart->FldWrString(TTableChart::CODE, number);
        } else {
            chart->edit();
        }
        // The name is kept as 8-bit text of the Arabic code page.
        chart->FldWrString(TTableChart::NAME, Cp1256ToUnicode(UnicodeToCp1256(DBAccName->text())));
        chart->post();
        // Cleared before endChartWork moves the cursor; with FShouldCreate still set,
        // ChartDataChange would skip the refill and the edits would keep the typed text.
        FShouldCreate = false;
        FshouldModify = false;
        setGridEditing(false);
        SetAccountsBrowseMode(true);
        m_host.SetCompanyControlsEnabled(true);
    } catch (...) {
        // The unposted record goes before the cursor moves, then the error travels on to run() to
        // be shown. A failed creation keeps FShouldCreate, so the typed text stays for another
        // try.
        if (chart->state() != dataset::DataSetState::Browse) chart->cancel();
        endChartWork();
        throw;
    }
    endChartWork();
}

void ChartOfAccountsPage::AccCancelBtnClick() {
    // Reset ahead of first(), so that ChartDataChange may replace the abandoned text with the
    // chart's account. The range is not cancelled here, so an account shown alone by a search
    // stays alone.
    FShouldCreate = false;
    FshouldModify = false;
    if (TTableChart *chart = m_ws.TableChart.get()) {
        if (chart->state() != dataset::DataSetState::Browse) chart->cancel();
        chart->first();
    }
    setGridEditing(false);
    SetAccountsBrowseMode(true);
    m_host.SetCompanyControlsEnabled(true);
}

// Only a refusal because of use is reported; with no current account the click does nothing
// visible. The check also leaves the balance reordered by account code.
void ChartOfAccountsPage::AccDeleteClick() {
    TTableChart *chart = m_ws.TableChart.get();
    TTableBalance *balance = m_ws.TableBalance.get();
    if (!chart || !balance) return;
    // No question: an account that a trial balance uses is refused, so no balance loses a row.
    if (DeleteCurrentAccount(*chart, *balance) == ChartDeleteOutcome::UsedInBalance)
        ShowAppMessage(QStringLiteral("لا يمكن الالغاء فقد تمّ استعمال هذا الحساب في ميزان "));
}

void ChartOfAccountsPage::AccountSearchBtnClick() {
    // The chart is fetched after the search returns, so no pointer to it is held while the dialog
    // is open. An empty code means no choice and leaves the chart where it was.
    const QString code = LaunchSearch ? LaunchSearch() : TFormSearch::LaunchAccSearchFrm();
    TTableChart *chart = m_ws.TableChart.get();
    if (code.isEmpty() || !chart) return;
    // The grid shows that account alone until the next save.
    chart->first();
    chart->SetOrderPrimaryKey(code);
}

void ChartOfAccountsPage::AccountFieldsChange() {
    // The caption changes in this direction only; create and modify set it back. It is a hint,
    // since AccApplyBtnClick checks both fields again whatever it says.
    if (AccountFieldsComplete(true)) AccApplyBtn->setText(QStringLiteral("موافقة"));
}

void ChartOfAccountsPage::DBAccNbrExit() {
    if (browsing()) return;
    const QString number = DBAccNbr->text().trimmed();
    if (number != DBAccNbr->text()) DBAccNbr->setText(number);
    TTableChart *chart = m_ws.TableChart.get();
    // Limited to creation: during a rename the chart rightly holds the number already.
    if (FShouldCreate && chart && !number.isEmpty() && ChartHoldsAccount(*chart, number)) {
        ShowControlBubble(DBAccNbr, QStringLiteral("account already exists"), kWarning, bblWarning, false);
        DBAccNbr->setFocus();
        return;
    }
    // An empty number passes without a message here, and AccApplyBtnClick reports it.
    if (!number.isEmpty()) {
        AccApplyBtn->setEnabled(true);
        DBAccName->setFocus();
    }
}

void ChartOfAccountsPage::ChartDataChange() {
    TTableChart *chart = m_ws.TableChart.get();
    // Skips the moments when the current record is not a settled one, such as the append and edit
    // inside AccApplyBtnClick.
    if (!chart || !chart->active() || chart->state() != dataset::DataSetState::Browse || FShouldCreate) return;
    DBAccNbr->setText(chart->FldRdString(TTableChart::CODE));
    DBAccName->setText(chart->FldRdString(TTableChart::NAME));
}

bool ChartOfAccountsPage::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == DBAccNbr || aWatched == DBAccName) {
        if (isEnter(aEvent)) {
            // Moving the focus makes the number edit send its own FocusOut, so Enter there also
            // leads to DBAccNbrExit. Returning true keeps the key from the edit.
            focusNextChild();
            return true;
        }
        if (aWatched == DBAccNbr && aEvent->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(aEvent)->reason();
            // Leaving the window or opening a menu is not leaving the field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                run([this] { DBAccNbrExit(); });
        }
    }
    // A FocusOut is passed on after the check, because the edit still needs it for its own
    // handling.
    return QWidget::eventFilter(aWatched, aEvent);
}

}  // namespace zel
