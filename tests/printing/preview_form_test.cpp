#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/report/report_page_view.h"
#include "printing/preview_form.h"
#include "printing/print_service.h"
#include "support/fake_page_source.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::FakePageSource;

// Replaces the print dialog for one test.
class ChooserScope {
public:
    explicit ChooserScope(PrintService::Chooser aChooser) : m_was(PrintService::instance().SetChooser(std::move(aChooser))) {}
    ~ChooserScope() {
        PrintService::instance().SetChooser(std::move(m_was));
        PrintService::instance().Reset();
    }

private:
    PrintService::Chooser m_was;
};

int pdfPageCount(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

struct Queue {
    FakePageSource three{3};
    FakePageSource one{1};
    std::vector<const PageSource *> list() const { return {&three, &one}; }
};

TEST(PreviewForm, ToolbarCaptionsAndWindow) {
    Queue q;
    TFPreviewForm form(q.list());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QStringList order;
    for (QAction *action : form.ToolBar1->actions()) {
        if (action->isSeparator()) {
            order << QStringLiteral("|");
        } else if (QWidget *w = form.ToolBar1->widgetForAction(action)) {
            order << w->objectName();
        }
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("TBZoomToWidth"), QStringLiteral("TBZoomToFit"), QStringLiteral("|"),
                                  QStringLiteral("TBLast"), QStringLiteral("TBNext"), QStringLiteral("TBPrevious"),
                                  QStringLiteral("TBFirst"), QStringLiteral("|"), QStringLiteral("SpinEdit1")}));
    EXPECT_EQ(form.TBZoomToWidth->toolTip(), QStringLiteral("Zoom to Width"));
    EXPECT_EQ(form.TBZoomToFit->toolTip(), QStringLiteral("Zoom To Fit"));
    // What the toolbar shows is Arabic: the fit buttons' words, the other buttons' hints.
    const auto arabic = [](const QString &aText) {
        return !aText.isEmpty() && std::all_of(aText.begin(), aText.end(), [](QChar c) {
            return c.isSpace() || c.direction() == QChar::DirAL || c.direction() == QChar::DirNSM;
        });
    };
    for (const QToolButton *b : {form.TBZoomToWidth, form.TBZoomToFit})
        EXPECT_TRUE(arabic(b->text())) << b->objectName().toStdString();
    for (const QToolButton *b : {form.TBLast, form.TBNext, form.TBPrevious, form.TBFirst})
        EXPECT_TRUE(arabic(b->toolTip())) << b->objectName().toStdString();
    EXPECT_EQ(form.CloseBtn->text(), QStringLiteral("مغادرة"));
    EXPECT_EQ(form.PrtBtn->text(), QStringLiteral("طبع الصفحة "));
}

TEST(PreviewForm, ZoomBoxTakes50To1000InStepsOf50AndOpensAt100) {
    Queue q;
    TFPreviewForm form(q.list());
    form.SpinEdit1->setValue(350);
    form.show();
    EXPECT_EQ(form.SpinEdit1->value(), 100);
    EXPECT_EQ(form.QRPreview1->zoom(), 100);
    EXPECT_EQ(form.SpinEdit1->minimum(), 50);
    EXPECT_EQ(form.SpinEdit1->maximum(), 1000);
    form.SpinEdit1->stepUp();
    EXPECT_EQ(form.SpinEdit1->value(), 150);
    EXPECT_EQ(form.QRPreview1->zoom(), 150);
    form.SpinEdit1->setValue(5000);
    EXPECT_EQ(form.QRPreview1->zoom(), 1000);
    form.SpinEdit1->setValue(10);
    EXPECT_EQ(form.QRPreview1->zoom(), 50);
}

TEST(PreviewForm, FitButtonsDoWhatTheirHintsSay) {
    Queue q;
    TFPreviewForm form(q.list());
    form.resize(900, 600);
    form.show();
    ReportPageView &view = *form.QRPreview1;
    const QSize room = view.maximumViewportSize();

    form.TBZoomToFit->click();
    QSize page = view.pageSizePixels();
    EXPECT_LE(page.width(), room.width());
    EXPECT_LE(page.height(), room.height());
    EXPECT_GE(page.height(), room.height() * 0.97);  // a portrait page in a wide view: its height fills
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());

    form.TBZoomToWidth->click();
    page = view.pageSizePixels();
    EXPECT_LE(page.width(), view.viewport()->width());
    EXPECT_GE(page.width(), view.viewport()->width() * 0.97);
    EXPECT_GT(page.height(), room.height());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
}

TEST(PreviewForm, ButtonsPageThroughTheQueueFromTheTopLeftCorner) {
    Queue q;
    TFPreviewForm form(q.list());
    form.resize(600, 400);
    form.show();
    ReportPageView &view = *form.QRPreview1;
    EXPECT_EQ(view.source(), &q.three);
    EXPECT_EQ(view.pageNumber(), 1);
    const struct {
        QToolButton *button;
        const PageSource *source;
        int page;
    } steps[] = {{form.TBNext, &q.three, 2}, {form.TBNext, &q.three, 3}, {form.TBNext, &q.one, 1},
                 {form.TBNext, &q.one, 1},   {form.TBPrevious, &q.three, 1}, {form.TBLast, &q.one, 1},
                 {form.TBFirst, &q.three, 1}};
    form.SpinEdit1->setValue(400);
    for (const auto &s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        ASSERT_GT(view.verticalScrollBar()->value(), 0);
        s.button->click();
        EXPECT_EQ(view.source(), s.source);
        EXPECT_EQ(view.pageNumber(), s.page);
        EXPECT_EQ(view.zoom(), 400);
        EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
        EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    }
}

// Runs aAct on the preview window once it is up; true in aEnded once the window has returned.
void whenPreviewShows(std::function<void(TFPreviewForm &)> aAct) {
    QTimer::singleShot(0, [aAct] {
        auto *form = qobject_cast<TFPreviewForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        aAct(*form);
    });
}

TEST(PreviewForm, PrintWithTheDialogCancelledEndsTheWindowAndPrintsNothing) {
    int asked = 0;
    ChooserScope scope([&asked](QPrinter &, QWidget *) {
        ++asked;
        return false;
    });
    Queue q;
    whenPreviewShows([](TFPreviewForm &f) { f.PrtBtn->click(); });
    TFPreviewForm::LaunchPrintPreview(q.list());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(q.three.pagesPainted(true).empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(PreviewForm, PrintConfirmedPrintsEveryPageOfTheReportOnShowAndEndsTheWindow) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    ChooserScope scope([&pdf](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Queue q;
    whenPreviewShows([](TFPreviewForm &f) {
        f.TBNext->click();  // page 2 of the three-page report on show
        f.PrtBtn->click();
    });
    TFPreviewForm::LaunchPrintPreview(q.list());
    EXPECT_EQ(q.three.pagesPainted(true), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(q.one.pagesPainted(true).empty());
    EXPECT_EQ(pdfPageCount(pdf), 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A PDF file in a folder that does not exist is said, naming the file, as soon as it is chosen.
TEST(PreviewForm, APrinterThatCannotStartIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/folder/report.pdf"));
    ChooserScope scope([&path](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    Queue q;
    whenPreviewShows([](TFPreviewForm &f) { f.PrtBtn->click(); });
    TFPreviewForm::LaunchPrintPreview(q.list());
    EXPECT_EQ(test::scriptedPrompts().texts(),
              QStringList{QStringLiteral("تعذر الطبع على الملف ") + QChar(0x2066) + QDir::toNativeSeparators(path) +
                          QChar(0x2069) + QStringLiteral(": المجلد غير موجود")});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(PreviewForm, CloseEndsTheWindowAndAnEmptyQueueShowsNone) {
    Queue q;
    bool maximised = false;
    whenPreviewShows([&maximised](TFPreviewForm &f) {
        maximised = f.windowState() & Qt::WindowMaximized;
        f.CloseBtn->click();
    });
    TFPreviewForm::LaunchPrintPreview(q.list());
    EXPECT_TRUE(maximised);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    TFPreviewForm::LaunchPrintPreview({});  // returns at once
}

}  // namespace
}  // namespace zel
