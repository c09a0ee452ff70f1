/*
 * Builds the preview dialog and keeps its page view in step with the navigator. A move button goes
 * through navigate(), which lets the navigator change its position first; the answer decides
 * whether FillReport() loads a report into the view or FillReportPage() just turns the page. The
 * constructor leaves the view without a report: the first showEvent() opens the navigator on
 * report 1 and fills the view. onShow() turns the navigator's position into a queued document,
 * both for display and for printing.
 */
#include "printing/preview_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "core/values/messages.h"
#include "platform/report/page_source.h"
#include "platform/report/report_page_view.h"
#include "printing/print_service.h"

namespace zel {

namespace {
// A null entry counts as 0 pages instead of being dropped, so that position i here stays position
// i in the queue. A queue of a 3-page report, a null and a 1-page report gives 3, 0, 1.
std::vector<int> pageCounts(const std::vector<const PageSource *> &aQueue) {
    std::vector<int> counts;
    counts.reserve(aQueue.size());
    for (const PageSource *doc : aQueue) counts.push_back(doc ? doc->pageCount() : 0);
    return counts;
}
}  // namespace

// The counts are taken from m_queue because aQueue has already been moved from. This relies on
// m_queue being declared before m_navigator in the class, as members are initialised in that
// order.
TFPreviewForm::TFPreviewForm(std::vector<const PageSource *> aQueue, QWidget *aParent)
    : QDialog(aParent), m_queue(std::move(aQueue)), m_navigator(pageCounts(m_queue)) {
    setObjectName(QStringLiteral("FPreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // Minimise and maximise only: no system menu and no close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    // A fixed direction keeps the tools in the order they are added, from left to right, even when
    // the application itself runs right to left.
    setLayoutDirection(Qt::LeftToRight);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // aCaption: the button's words, shown where it has no icon.
    auto tool = [this](const char *aName, const QString &aHint, const QString &aCaption, const QIcon &aIcon,
                       void (TFPreviewForm::*aSlot)()) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(aName));
        button->setToolTip(aHint);
        button->setText(aCaption);
        if (!aIcon.isNull()) button->setIcon(aIcon);
        connect(button, &QToolButton::clicked, this, aSlot);
        ToolBar1->addWidget(button);
        return button;
    };
    QStyle *st = style();
    TBZoomToWidth = tool("TBZoomToWidth", QStringLiteral("Zoom to Width"), QStringLiteral("ملء العرض"), {},
                         &TFPreviewForm::TBZoomToWidthClick);
    TBZoomToFit = tool("TBZoomToFit", QStringLiteral("Zoom To Fit"), QStringLiteral("الصفحة كاملة"), {},
                       &TFPreviewForm::TBZoomToFitClick);
    ToolBar1->addSeparator();
    const QString last = QStringLiteral("الأخير"), next = QStringLiteral("التالي"), previous = QStringLiteral("السابق"),
                  first = QStringLiteral("الأول");
    TBLast = tool("TBLast", last, last, st->standardIcon(QStyle::SP_MediaSkipForward), &TFPreviewForm::TBLastClick);
    TBNext = tool("TBNext", next, next, st->standardIcon(QStyle::SP_MediaSeekForward), &TFPreviewForm::TBNextClick);
    TBPrevious = tool("TBPrevious", previous, previous, st->standardIcon(QStyle::SP_MediaSeekBackward),
                      &TFPreviewForm::TBPreviousClick);
    TBFirst = tool("TBFirst", first, first, st->standardIcon(QStyle::SP_MediaSkipBackward), &TFPreviewForm::TBFirstClick);
    ToolBar1->addSeparator();
    SpinEdit1 = new QSpinBox(ToolBar1);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(50, 1000);
    SpinEdit1->setSingleStep(50);
    // Set before valueChanged is connected: SpinEdit1Change() uses QRPreview1, which is created
    // further down.
    SpinEdit1->setValue(100);
    SpinEdit1->setSuffix(QStringLiteral(" %"));
    ToolBar1->addWidget(SpinEdit1);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFPreviewForm::SpinEdit1Change);

    CloseBtn = new QPushButton(QStringLiteral("مغادرة"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    PrtBtn = new QPushButton(QStringLiteral("طبع الصفحة "), this);
    PrtBtn->setObjectName(QStringLiteral("PrtBtn"));
    connect(CloseBtn, &QPushButton::clicked, this, &TFPreviewForm::CloseBtnClick);
    connect(PrtBtn, &QPushButton::clicked, this, &TFPreviewForm::PrtBtnClick);

    QRPreview1 = new ReportPageView(this);

    auto *top = new QHBoxLayout;
    top->addWidget(ToolBar1);
    top->addStretch();
    top->addWidget(PrtBtn);
    top->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    // The stretch of 1 gives the view the height left over by the row of buttons.
    layout->addWidget(QRPreview1, 1);
}

void TFPreviewForm::LaunchPrintPreview(const std::vector<const PageSource *> &aQueue, QWidget *aParent) {
    if (aQueue.empty()) return;
    // The form has a parent, which would delete it if destroyed during the modal loop. The
    // QPointer then turns null, and the delete in Free does nothing instead of freeing the form
    // twice.
    QPointer<TFPreviewForm> form = new TFPreviewForm(aQueue, aParent ? aParent : QApplication::activeWindow());
    // Deletes the form on leaving the function, also when exec() ends by an exception. It holds a
    // reference to the QPointer and so sees its value at that moment.
    struct Free {
        QPointer<TFPreviewForm> &form;
        ~Free() { delete form.data(); }
    } free{form};
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    form->exec();
}

// The navigator counts reports from 1, so index 2 reads m_queue[1]. Index 0, before Open() or with
// an empty queue, gives null, as does a null queue entry; callers must allow for it.
const PageSource *TFPreviewForm::onShow() const {
    const int index = m_navigator.PreviewReportIndex;
    return index >= 1 && index <= int(m_queue.size()) ? m_queue[index - 1] : nullptr;
}

void TFPreviewForm::showEvent(QShowEvent *aEvent) {
    QDialog::showEvent(aEvent);
    if (m_opened) return;
    // Once, on opening: returning to the window keeps the page on show.
    m_opened = true;
    m_navigator.Open();
    // setValue() signals only a change, so a box already at 100 does not call SpinEdit1Change().
    // FillReport() therefore passes the zoom itself.
    SpinEdit1->setValue(100);
    FillReport();
}

void TFPreviewForm::FillReport() {
    QRPreview1->setSource(onShow());
    QRPreview1->setZoom(SpinEdit1->value());
    QRPreview1->show();
}

void TFPreviewForm::FillReportPage() { QRPreview1->setPageNumber(m_navigator.PreviewPageNumber); }

// aMove is run once and has already updated the navigator when its answer is compared. With a
// 3-page report on page 2, Next answers PageShown for page 3; a further Next answers ReportShown,
// and the view gets a source again.
void TFPreviewForm::navigate(PreviewNavigator::Move (PreviewNavigator::*aMove)()) {
    QRPreview1->scrollToTopLeft();
    if ((m_navigator.*aMove)() == PreviewNavigator::Move::ReportShown) {
        FillReport();
    } else {
        FillReportPage();
    }
    // Scrolled again after the change, so that the new content is seen from its top left corner.
    QRPreview1->scrollToTopLeft();
}

void TFPreviewForm::TBFirstClick() { navigate(&PreviewNavigator::First); }
void TFPreviewForm::TBLastClick() { navigate(&PreviewNavigator::Last); }
void TFPreviewForm::TBNextClick() { navigate(&PreviewNavigator::Next); }
void TFPreviewForm::TBPreviousClick() { navigate(&PreviewNavigator::Previous); }

// Each fit button does what its hint says.
void TFPreviewForm::TBZoomToWidthClick() { QRPreview1->zoomToWidth(); }
// Neither fit button writes to SpinEdit1, so the next FillReport() returns to the zoom in the box.
void TFPreviewForm::TBZoomToFitClick() { QRPreview1->zoomToFit(); }

void TFPreviewForm::SpinEdit1Change() { QRPreview1->setZoom(SpinEdit1->value()); }

void TFPreviewForm::PrtBtnClick() {
    // Every page of the report on show, whatever the dialog's choices; the window ends either way.
    if (const PageSource *doc = onShow(); doc) {
        PrintService &service = PrintService::instance();
        // Errors are shown here because an exception must not travel out of a slot through Qt's
        // event loop.
        try {
            // If ChoosePrinter() returns false, PrintPages() is not called and no message appears;
            // a message needs a chosen printer and a failed print.
            if (service.ChoosePrinter(this) && !service.PrintPages(*doc)) ShowAppMessage(service.FailureMessage());
        } catch (const std::exception &e) {
            ShowAppFailure(e);
        }
    }
    accept();
}

// The dialog's result is ignored by LaunchPrintPreview(), so leaving here or through PrtBtnClick()
// makes no difference to it.
void TFPreviewForm::CloseBtnClick() { reject(); }

}  // namespace zel
