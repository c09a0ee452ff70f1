#include "printing/print_selection_page.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QGuiApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/grad_progress.h"

namespace zel {

// One print list as a list model of checkable items over the selection.
class PagesToPrintModel : public QAbstractListModel {
public:
    PagesToPrintModel(PrintSelection &aSelection, PagesToPrintList aList, std::function<void()> aCheckChanged,
                      QObject *aParent)
        : QAbstractListModel(aParent),
          m_selection(aSelection),
          m_list(aList),
          m_items(StatementCatalogue::ItemTexts(FamilyOfList(aList), IsAmendedList(aList))),
          m_checkChanged(std::move(aCheckChanged)) {}

    int rowCount(const QModelIndex &aParent = {}) const override { return aParent.isValid() ? 0 : int(m_items.size()); }

    QVariant data(const QModelIndex &aIndex, int aRole) const override {
        if (!aIndex.isValid() || aIndex.row() >= m_items.size()) return {};
        if (aRole == Qt::DisplayRole) return m_items[aIndex.row()];
        if (aRole == Qt::CheckStateRole) return m_selection.Checked(m_list, aIndex.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole) override {
        if (aRole != Qt::CheckStateRole || !aIndex.isValid() || aIndex.row() >= m_items.size()) return false;
        const bool checked = aValue.toInt() == Qt::Checked;
        if (checked == m_selection.Checked(m_list, aIndex.row())) return true;
        m_selection.SetChecked(m_list, aIndex.row(), checked);
        emit dataChanged(aIndex, aIndex, {Qt::CheckStateRole});
        m_checkChanged();
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &aIndex) const override {
        if (!aIndex.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    }

    // The checks changed outside the view.
    void redraw() {
        if (!m_items.isEmpty()) emit dataChanged(index(0), index(int(m_items.size()) - 1), {Qt::CheckStateRole});
    }

private:
    PrintSelection &m_selection;
    const PagesToPrintList m_list;
    const QStringList m_items;
    const std::function<void()> m_checkChanged;
};

namespace {

QPushButton *addButton(QLayout *aLayout, const QString &aCaption, const char *aName) {
    auto *button = new QPushButton(aCaption);
    button->setObjectName(QLatin1String(aName));
    button->setMinimumHeight(32);
    aLayout->addWidget(button);
    return button;
}

}  // namespace

PrintSelectionPage::PrintSelectionPage(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("PrintSelectionPage"));
    auto *row = new QHBoxLayout(this);

    // In a right-to-left window the first panel added stands on the right.
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *lists = new QVBoxLayout(Panel4);
    lists->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kPagesToPrintListCount; ++i) {
        const auto list = static_cast<PagesToPrintList>(i);
        auto *view = new QListView(Panel4);
        view->setObjectName(QLatin1String(PagesToPrintListName(list)));
        view->setUniformItemSizes(true);
        m_models[i] = new PagesToPrintModel(m_selection, list, [this, list] { listCheckChanged(list); }, view);
        view->setModel(m_models[i]);
        view->hide();
        lists->addWidget(view);
        m_lists[i] = view;
    }
    row->addWidget(Panel4, 1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    auto *side = new QVBoxLayout(Panel3);
    LabelMessage = new QLabel(QStringLiteral("الرجاء الإنتظار، يتم إحتساب الأرصدة"), Panel3);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setWordWrap(true);
    LabelMessage->hide();
    side->addWidget(LabelMessage);
    GradProgress1 = new TGradProgress(Panel3);
    GradProgress1->setObjectName(QStringLiteral("GradProgress1"));
    GradProgress1->setMinimumHeight(24);
    GradProgress1->hide();
    side->addWidget(GradProgress1);
    BtnSelectDeselectAll = addButton(side, kSelectAllCaption, "BtnSelectDeselectAll");
    ScreenBtn = addButton(side, QStringLiteral("الطبع على الشاشة"), "ScreenBtn");
    PrinterBtn = addButton(side, QStringLiteral("الطبع على الطابعة"), "PrinterBtn");
    side->addStretch();
    row->addWidget(Panel3);

    connect(BtnSelectDeselectAll, &QPushButton::clicked, this, &PrintSelectionPage::BtnSelectDeselectAllClick);
    connect(ScreenBtn, &QPushButton::clicked, this, &PrintSelectionPage::ScreenBtnClick);
    connect(PrinterBtn, &QPushButton::clicked, this, &PrintSelectionPage::PrinterBtnClick);
    showSelection();
}

PrintSelectionPage::~PrintSelectionPage() {
    if (m_waitCursor) QGuiApplication::restoreOverrideCursor();
}

void PrintSelectionPage::showSelection() {
    const std::optional<PagesToPrintList> onShow = m_selection.ListOnShow();
    for (int i = 0; i < kPagesToPrintListCount; ++i)
        m_lists[i]->setVisible(onShow && static_cast<int>(*onShow) == i);
    const bool printing = m_runControlsEnabled && m_selection.PrintButtonsEnabled();
    ScreenBtn->setEnabled(printing);
    PrinterBtn->setEnabled(printing);
    BtnSelectDeselectAll->setEnabled(m_runControlsEnabled);
    Panel4->setEnabled(m_runControlsEnabled);
    BtnSelectDeselectAll->setText(m_selection.SelectDeselectAllCaption());
}

void PrintSelectionPage::ChecksChanged() {
    for (PagesToPrintModel *model : m_models) model->redraw();
    showSelection();
}

void PrintSelectionPage::ShowPagesToPrintList(QChar aCompanyType, bool aAmended) {
    m_selection.ShowPagesToPrintList(aCompanyType, aAmended);
    ChecksChanged();
}

void PrintSelectionPage::SetPrintButtonsEnabled(bool aEnabled, bool aUpdateSelectCaption) {
    m_selection.SetPrintButtonsEnabled(aEnabled, aUpdateSelectCaption);
    showSelection();
}

void PrintSelectionPage::BtnSelectDeselectAllClick() {
    m_selection.BtnSelectDeselectAllClick();
    ChecksChanged();
}

int PrintSelectionPage::CountPagesToPrint() {
    const int count = m_selection.CountPagesToPrint();
    GradProgress1->SetMaxValue(count);
    return count;
}

void PrintSelectionPage::ScreenBtnClick() {
    if (m_runRequest && m_runControlsEnabled) m_runRequest(PrintMode::Screen);
}

void PrintSelectionPage::PrinterBtnClick() {
    if (m_runRequest && m_runControlsEnabled) m_runRequest(PrintMode::Printer);
}

void PrintSelectionPage::ShowRunProgress(bool aVisible) {
    GradProgress1->SetPosition(0);
    LabelMessage->setVisible(aVisible);
    GradProgress1->setVisible(aVisible);
}

void PrintSelectionPage::SetProgressMax(int aMax) { GradProgress1->SetMaxValue(aMax); }

void PrintSelectionPage::SetProgressPosition(int aPosition) { GradProgress1->SetPosition(aPosition); }

void PrintSelectionPage::StepProgress() { GradProgress1->Stepit(); }

void PrintSelectionPage::SetWaitCursor(bool aWait) {
    if (aWait == m_waitCursor) return;
    m_waitCursor = aWait;
    if (aWait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void PrintSelectionPage::SetRunControlsEnabled(bool aEnabled) {
    m_runControlsEnabled = aEnabled;
    showSelection();
}

void PrintSelectionPage::ProcessEvents() { QApplication::processEvents(); }

void PrintSelectionPage::listCheckChanged(PagesToPrintList aList) {
    switch (aList) {
    case PagesToPrintList::FpagesToPrint: m_selection.FpagesToPrintClickCheck(); break;
    case PagesToPrintList::FMODpagesToPrint: m_selection.FMODpagesToPrintClickCheck(); break;
    case PagesToPrintList::APagesToPrint:
    case PagesToPrintList::AMODPagesToPrint: m_selection.APagesToPrintClickCheck(); break;
    case PagesToPrintList::CHPagesToPrint:
    case PagesToPrintList::CHMODPagesToPrint: m_selection.CHPagesToPrintClickCheck(); break;
    case PagesToPrintList::JPagesToPrint:
    case PagesToPrintList::JMODPagesToPrint: m_selection.JPagesToPrintClickCheck(); break;
    case PagesToPrintList::HPagesToPrint: m_selection.HPagesToPrintClickCheck(); break;
    }
    showSelection();
}

}  // namespace zel
