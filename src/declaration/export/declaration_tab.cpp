/*
 * Builds the widgets of the export tab and stands between them and the export engine. A click
 * gathers the ticks, the signature date and what the window supplies into one request for the
 * engine's Run; the engine reports back through the view methods at the end, which move the bar,
 * set the result label and show the print button. The error list belongs to the engine, and the
 * grid and the print button work on that same list. The constructor leaves the boxes unticked, so
 * FormShow has to run before an export for the locked items to count.
 */
#include "declaration/export/declaration_tab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "declaration/dates/declaration_dates_panel.h"
#include "declaration/errors/declaration_error_grid.h"
#include "declaration/errors/declaration_errors_report.h"
#include "declaration/export/declaration_page_table.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/grad_progress.h"

namespace zel {

namespace {
// Rounds up so that a last, partly filled column still gets its place: 31 items in 7 columns make
// (31 + 6) / 7 = 5 rows.
constexpr int kRows = (kDeclarationCheckItemCount + DeclarationCheckList::kColumns - 1) / DeclarationCheckList::kColumns;
}

DeclarationCheckList::DeclarationCheckList(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("XMLChkList"));
    auto *grid = new QGridLayout(this);
    const QStringList &captions = DeclarationCheckCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *box = new QCheckBox(captions[i], this);
        m_items.push_back(box);
        grid->addWidget(box, RowOf(i), ColumnOf(i));
    }
}

bool DeclarationCheckList::Checked(int aIndex) const { return Item(aIndex)->isChecked(); }
// With 5 rows, item 12 stands in column 2, row 2, and item 30 alone in column 6, row 0.
int DeclarationCheckList::ColumnOf(int aIndex) const { return aIndex / kRows; }
int DeclarationCheckList::RowOf(int aIndex) const { return aIndex % kRows; }

DeclarationTicks DeclarationCheckList::Ticks() const {
    DeclarationTicks t{};
    // Bounded by both sizes, the boxes made from the captions and the fixed length of the ticks; a
    // tick without a box stays false.
    for (int i = 0; i < Count() && i < kDeclarationCheckItemCount; ++i) t[std::size_t(i)] = Checked(i);
    return t;
}

// An empty aToday is replaced by SystemToday, so m_today can be called without a check.
DeclarationTab::DeclarationTab(TZelWorkspace &aWorkspace, DeclarationTabHost aHost, TodayClock aToday,
                               QWidget *aParent)
    : QWidget(aParent), m_host(std::move(aHost)), m_today(aToday ? std::move(aToday) : TodayClock(SystemToday)) {
    setObjectName(QStringLiteral("XMLTabContents"));
    // Made ahead of the widgets because the error grid below is given a pointer to its error list.
    // The widget pointers are still null here, so no view method may run yet.
    m_export = std::make_unique<DeclarationExport>(aWorkspace, *this, m_today);

    auto *column = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("XMLPanel"));
    auto *top = new QHBoxLayout(panel);

    auto *left = new QVBoxLayout;
    XMLChkList = new DeclarationCheckList(panel);
    left->addWidget(XMLChkList);
    auto *buttons = new QHBoxLayout;
    XMLSelectall = new QPushButton(QStringLiteral("اختيار الكل"), panel);
    XMLSelectall->setObjectName(QStringLiteral("XMLSelectall"));
    XMLSelectall->setToolTip(QStringLiteral("اختيار جميع البيانات"));
    XMLValidateBtn = new QPushButton(QStringLiteral("تصدير التصاريح إلى XML"), panel);
    XMLValidateBtn->setObjectName(QStringLiteral("XMLValidateBtn"));
    PrintErrorsList = new QPushButton(QStringLiteral("طبع لاتحة الأخطاء"), panel);
    PrintErrorsList->setObjectName(QStringLiteral("PrintErrorsList"));
    PrintErrorsList->hide();
    buttons->addWidget(XMLSelectall);
    buttons->addWidget(XMLValidateBtn);
    buttons->addWidget(PrintErrorsList);
    buttons->addStretch();
    left->addLayout(buttons);
    XMLExportProgress = new TGradProgress(panel);
    XMLExportProgress->setObjectName(QStringLiteral("XMLExportProgress"));
    XMLExportProgress->setMinimumHeight(20);
    XMLExportProgress->SetStep(1);
    XMLExportProgress->hide();
    left->addWidget(XMLExportProgress);
    FileExportedTo = new QLabel(panel);
    FileExportedTo->setObjectName(QStringLiteral("FileExportedTo"));
    FileExportedTo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FileExportedTo->hide();
    left->addWidget(FileExportedTo);
    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("** لتصدير تصاريح رقم 11 - 12 - 14- 16- 18- 20 الرجاء فتح تلك التصاريح في التعبئة "
                                       "قبل التصدير ليتم إحتساب القيم بشكل صحيح\n"
                                       "** سيتم تصدير خيارات غير محددة في حال كان التصريح لديه علاقة مع خيارات أخرى"));
    Memo1->setMaximumHeight(70);
    left->addWidget(Memo1);
    top->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    DatesPanel = new DeclarationDatesPanel(aWorkspace, panel);
    right->addWidget(DatesPanel);
    auto *sign = new QHBoxLayout;
    sign->addWidget(new QLabel(QStringLiteral("تاريخ التوقيع"), panel));
    CompSignDate = DayFirstDatePicker("CompSignDate", panel);
    sign->addWidget(CompSignDate);
    right->addLayout(sign);
    right->addStretch();
    top->addLayout(right);
    column->addWidget(panel);

    XMLListErrors = new DeclarationErrorGrid(&m_export->Errors(), this);
    XMLListErrors->setObjectName(QStringLiteral("XMLListErrors"));
    column->addWidget(XMLListErrors, 1);

    connect(XMLValidateBtn, &QPushButton::clicked, this, &DeclarationTab::XMLValidateBtnClick);
    connect(XMLSelectall, &QPushButton::clicked, this, &DeclarationTab::XMLSelectallClick);
    connect(PrintErrorsList, &QPushButton::clicked, this, &DeclarationTab::PrintErrorsListClick);
}

DeclarationTab::~DeclarationTab() = default;

void DeclarationTab::FormShow() {
    for (int i = 0; i < XMLChkList->Count(); ++i) XMLChkList->Item(i)->setChecked(false);
    // A second pass, after the first has unticked the boxes. Disabling keeps the user from
    // changing these items and makes XMLSelectallClick pass over them.
    for (int i = 0; i < XMLChkList->Count(); ++i)
        if (IsAlwaysExportedItem(i)) {
            XMLChkList->Item(i)->setChecked(true);
            XMLChkList->Item(i)->setEnabled(false);
        }
    XMLExportProgress->SetStep(1);
    CompSignDate->setDate(m_today());
}

// Ticks and signature date stay as they are; FormShow is what resets those.
void DeclarationTab::ResetDeclarationTab() {
    PrintErrorsList->hide();
    XMLExportProgress->hide();
    FileExportedTo->hide();
    FShouldSelectXML = true;
    m_export->Errors().Clear();
}

void DeclarationTab::SetExportAllowed(bool aAllowed) {
    m_allowed = aAllowed;
    UpdateButton();
}

// The two conditions are held apart, so a gate that changes during an export takes effect when the
// export ends and this is called again.
void DeclarationTab::UpdateButton() { XMLValidateBtn->setEnabled(m_allowed && !m_export->Running()); }

void DeclarationTab::XMLValidateBtnClick() {
    // Tested again although the button is disabled in both cases, because the method is public and
    // can be called without a click.
    if (m_export->Running() || !m_allowed) return;
    // Calling an empty std::function throws, hence the default request when the window supplied
    // none. The ticks and the date are set afterwards and replace whatever the window put there.
    DeclarationExportRequest request = m_host.Request ? m_host.Request() : DeclarationExportRequest();
    request.Ticks = XMLChkList->Ticks();
    request.CompSignDate = CompSignDate->date();
    XMLValidateBtn->setEnabled(false);
    m_export->Run(request);
    // If the export is still running when Run returns, the button stays disabled here and
    // ExportFinished brings it back.
    UpdateButton();
}

void DeclarationTab::XMLSelectallClick() {
    if (XMLChkList->Count() == 0) return;
    for (int i = 0; i < XMLChkList->Count(); ++i)
        if (XMLChkList->Item(i)->isEnabled()) XMLChkList->Item(i)->setChecked(FShouldSelectXML);
    // Flips on each click whatever the boxes show: the first click after a reset ticks, the next
    // unticks, even if the user changed boxes in between.
    FShouldSelectXML = !FShouldSelectXML;
    XMLChkList->update();
}

// The qualifier is needed: inside the class the plain name finds this method, which takes no
// arguments, and not the free function.
void DeclarationTab::PrintErrorsListClick() { zel::PrintErrorsListClick(m_export->Errors(), this); }

// The export holds the event loop while it fills pages, so the bar would not repaint by itself.
// Events other than user input, timers for instance, are still delivered here, so their handlers
// can run in the middle of an export.
void DeclarationTab::ShowProgress(int aPosition, int aMax) {
    XMLExportProgress->show();
    XMLExportProgress->SetMaxValue(aMax);
    XMLExportProgress->SetPosition(aPosition);
    // Paint between pages; the user's input waits until the pages are done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DeclarationTab::HideProgress() { XMLExportProgress->hide(); }

void DeclarationTab::SetResultLabel(const QString &aText, bool aVisible) {
    FileExportedTo->setText(IsolateLeftToRightRuns(aText));  // the file's path reads whole
    FileExportedTo->setVisible(aVisible);
}

void DeclarationTab::ShowPrintErrorsList() { PrintErrorsList->show(); }

void DeclarationTab::ShowDefinitionCheck(const DefinitionCheckResult &aResult) {
    // Without a handler from the window the result is dropped.
    if (m_host.ShowDefinitionCheck) m_host.ShowDefinitionCheck(aResult);
}

// The fallback names the base class to call its version directly; an unqualified call would come
// back to this override without end.
void DeclarationTab::ShowFieldBalloon(const QString &aControl, const QString &aText, const QString &aTitle) {
    if (m_host.ShowFieldBalloon)
        m_host.ShowFieldBalloon(aControl, aText, aTitle);
    else
        DeclarationExportView::ShowFieldBalloon(aControl, aText, aTitle);
}

// Running() has to be false by the time the engine calls this, or the button stays disabled.
void DeclarationTab::ExportFinished() { UpdateButton(); }

}  // namespace zel
