#include "accounts/account_dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "accounts/chart_accounts.h"
#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "core/tables/zel_query.h"
#include "platform/dataset/db_error.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/query_table_model.h"

namespace zel {

namespace {

void centreOnDesktop(QWidget *aForm) {
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        aForm->adjustSize();
        QRect frame = aForm->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        aForm->move(frame.topLeft());
    }
}

// Frees a dialog when its modal loop ends, also by an exception.
template <class Form>
struct FreeAfter {
    Form *form;
    ~FreeAfter() { delete form; }
};

}  // namespace

// ---- new account ----

TFAcctCreate::TFAcctCreate(QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("FAcctCreate"));
    setWindowTitle(QStringLiteral("إنشاء الحساب الجديد"));
    setLayoutDirection(Qt::RightToLeft);
    // No border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("إسم الحساب الجديد :"), this);
    AccountEdit = new QLineEdit(this);
    AccountEdit->setObjectName(QStringLiteral("AccountEdit"));
    AccountEdit->setMinimumWidth(260);
    AccountEdit->installEventFilter(this);
    row->addWidget(Label1);
    row->addWidget(AccountEdit, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    BalanceApplyBtn = new QPushButton(QStringLiteral("موافقة"), this);
    BalanceApplyBtn->setObjectName(QStringLiteral("BalanceApplyBtn"));
    BalCancelBtn = new QPushButton(QStringLiteral("مغادرة"), this);
    BalCancelBtn->setObjectName(QStringLiteral("BalCancelBtn"));
    // Both stay auto-default: Enter in the name moves on to «موافقة», and Enter there presses it.
    buttons->addStretch();
    buttons->addWidget(BalanceApplyBtn);
    buttons->addWidget(BalCancelBtn);
    layout->addLayout(buttons);
    // Not resizable, as a dialog of a few fields: the window manager draws no resize bar under the buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(BalanceApplyBtn, &QPushButton::clicked, this, &TFAcctCreate::BalanceApplyBtnClick);
    connect(BalCancelBtn, &QPushButton::clicked, this, &TFAcctCreate::BalCancelBtnClick);
}

void TFAcctCreate::showEvent(QShowEvent *aEvent) {
    QDialog::showEvent(aEvent);
    AccountEdit->clear();
    AccountEdit->setFocus();
    setResult(mrNone);
}

bool TFAcctCreate::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == AccountEdit && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TFAcctCreate::BalanceApplyBtnClick() {
    if (AccountEdit->text().isEmpty()) {
        ShowAppMessage(QStringLiteral("لا يمكن ترك الإسم فارغاً"));
        AccountEdit->setFocus();
        return;
    }
    done(mrOk);
}

void TFAcctCreate::BalCancelBtnClick() { done(mrAbort); }

TStrModal TFAcctCreate::LaunchAccCreation(const QString &aCaption) {
    auto *form = new TFAcctCreate(QApplication::activeWindow());
    FreeAfter<TFAcctCreate> free{form};
    form->setWindowTitle(QStringLiteral("خلق الحساب الجديد ") + aCaption);
    centreOnDesktop(form);
    TStrModal result;
    result.ModalResult = form->exec();
    if (result.ModalResult == mrOk) result.Contents = form->AccountEdit->text();
    return result;
}

// ---- search ----

TFormSearch::TFormSearch(QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("FormSearch"));
    setWindowTitle(QStringLiteral("البحث عن الحساب"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral(":إسم الحساب"), this);
    AccNameTxt = new QLineEdit(this);
    AccNameTxt->setObjectName(QStringLiteral("AccNameTxt"));
    FindBtn = new QPushButton(QStringLiteral("بحث"), this);
    FindBtn->setObjectName(QStringLiteral("FindBtn"));
    FindBtn->setAutoDefault(false);
    SelectBtn = new QPushButton(QStringLiteral("أختيار"), this);
    SelectBtn->setObjectName(QStringLiteral("SelectBtn"));
    SelectBtn->setAutoDefault(false);
    row->addWidget(Label1);
    row->addWidget(AccNameTxt, 1);
    row->addWidget(FindBtn);
    row->addWidget(SelectBtn);
    layout->addLayout(row);
    AccountGrid = new DataGrid(this);
    AccountGrid->setObjectName(QStringLiteral("AccountGrid"));
    AccountGrid->setMinimumSize(560, 360);
    AccountGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(AccountGrid, 1);
    m_chartModel = new DatasetTableModel(this);
    m_chartModel->setColumns(ChartGridColumns());
    m_resultModel = new QueryTableModel(this);
    const QList<GridColumn> chartColumns = ChartGridColumns();
    m_resultModel->setColumns({{QStringLiteral("Code"), ChartCodeTitle(), chartColumns[0].width},
                               {QStringLiteral("Name"), ChartNameTitle(), chartColumns[1].width}});
    SearchQuery = new TZelQuery(this);
    connect(AccNameTxt, &QLineEdit::textChanged, this, &TFormSearch::AccNameTxtChange);
    connect(FindBtn, &QPushButton::clicked, this, &TFormSearch::FindBtnClick);
    connect(SelectBtn, &QPushButton::clicked, this, &TFormSearch::SelectBtnClick);
}

TFormSearch::~TFormSearch() { freeChart(); }

void TFormSearch::showEvent(QShowEvent *aEvent) {
    QDialog::showEvent(aEvent);
    if (!aEvent->spontaneous()) FormShow();
}

void TFormSearch::FormShow() {
    freeChart();
    try {
        TableChart = TTableChart::PublicTable();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
    m_chartModel->setCursor(TableChart);
    AccountGrid->setGridModel(m_chartModel);
    FindBtn->setVisible(true);
    FindBtn->setEnabled(false);
    SelectBtn->setVisible(false);
    AccNameTxt->setEnabled(true);
    FSelectChosen = false;
}

void TFormSearch::AccNameTxtChange() {
    FindBtn->setEnabled(true);
    FindBtn->setVisible(true);
    SelectBtn->setVisible(false);
}

void TFormSearch::FindBtnClick() {
    SearchQuery->Close();
    SearchQuery->SQL().clear();
    SearchQuery->SQL() << QStringLiteral("SELECT * FROM ") + TTableChart::TablePhysicalName()
                       << QStringLiteral("WHERE Code LIKE :p");
    // The typed text is only ever a bound value.
    SearchQuery->ParamByName(QStringLiteral("p"), QStringLiteral("%") + AccNameTxt->text() + QStringLiteral("%"));
    try {
        SearchQuery->Open();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
    const bool found = SearchQuery->active() && !SearchQuery->IsEmpty();
    FindBtn->setVisible(!found);
    SelectBtn->setVisible(found);
    if (!found) AccNameTxt->setFocus();
    FindBtn->setEnabled(false);
    m_resultModel->setQuery(SearchQuery);
    AccountGrid->setGridModel(m_resultModel);
    FSelectChosen = false;
}

void TFormSearch::SelectBtnClick() {
    FSelectChosen = true;
    done(mrOk);
}

QString TFormSearch::ChosenCode() const {
    if (!FSelectChosen || !SearchQuery->active() || SearchQuery->Eof()) return {};
    return SearchQuery->FieldAsString(QStringLiteral("Code"));
}

void TFormSearch::freeChart() {
    m_chartModel->setCursor(nullptr);
    delete TableChart;
    TableChart = nullptr;
}

void TFormSearch::done(int aResult) {
    QDialog::done(aResult);
    // The dialog's own chart instance goes when it closes.
    AccountGrid->setGridModel(nullptr);
    freeChart();
}

QString TFormSearch::LaunchAccSearchFrm() {
    auto *form = new TFormSearch(QApplication::activeWindow());
    FreeAfter<TFormSearch> free{form};
    centreOnDesktop(form);
    form->exec();
    return form->ChosenCode();
}

}  // namespace zel
