#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/report/report_page_view.h"
#include "platform/ui/prompts.h"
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

// Where parts of a message box's text stand as its label lays the text out: each part painted in a
// colour of its own, the columns and the lines of its pixels.
class LabelPainting {
public:
    struct Part {
        qsizetype begin, end;
        QColor colour;
    };
    struct Spot {
        int left = INT_MAX, right = -1;
        QSet<int> lines;
        bool found() const { return right >= 0; }
    };

    LabelPainting(const QLabel &aLabel, const std::vector<Part> &aParts) {
        QFont font = aLabel.font();
        font.setStyleStrategy(QFont::NoAntialias);  // colours as painted
        m_doc.setDefaultFont(font);
        QTextOption option = m_doc.defaultTextOption();
        option.setAlignment(aLabel.alignment());
        option.setWrapMode(aLabel.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        m_doc.setDefaultTextOption(option);
        m_doc.setDocumentMargin(0);
        m_doc.setPlainText(aLabel.text());
        m_doc.setTextWidth(aLabel.contentsRect().width());
        for (const Part &part : aParts) {
            QTextCursor cursor(&m_doc);
            cursor.setPosition(int(part.begin));
            cursor.setPosition(int(part.end), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setForeground(part.colour);
            cursor.mergeCharFormat(format);
        }
        QImage image(m_doc.size().toSize() + QSize(2, 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            m_doc.drawContents(&painter);
        }

        for (const Part &part : aParts) {
            Spot spot;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == part.colour) {
                        spot.left = std::min(spot.left, x);
                        spot.right = std::max(spot.right, x);
                        spot.lines.insert(lineAt(y));
                    }
            m_spots.push_back(spot);
        }
    }
    const Spot &spot(size_t aPart) const { return m_spots.at(aPart); }

private:
    int lineAt(int aY) const {
        int n = 0;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
            for (int i = 0; i < block.layout()->lineCount(); ++i, ++n) {
                const QTextLine line = block.layout()->lineAt(i);
                if (aY < block.layout()->position().y() + line.y() + line.height()) return n;
            }
        return n;
    }

    QTextDocument m_doc;
    std::vector<Spot> m_spots;
};

// The message the user reads when the PDF file chosen cannot be written, in the program's own box:
// the file's path is one unit on one line, read left to right from its leading slash, standing
// where the sentence names it (left of the words before it, right of the colon after it).
TEST(PreviewForm, APdfFileThatCannotBeWrittenIsNamedWholeInTheMessageBox) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zelvana print-outs/AA01 2023/forms.pdf"));
    ChooserScope scope([&path](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    PromptService *scripted = setPromptService(nullptr);
    struct Back {
        PromptService *service;
        ~Back() { setPromptService(service); }
    } back{scripted};

    QString text;
    std::unique_ptr<LabelPainting> painting;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        watch.stop();
        const QLabel *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            text = label->text();
            const qsizetype slash = text.indexOf(u'/');
            const qsizetype end = text.indexOf(QStringLiteral("forms.pdf")) + 9;
            const qsizetype word = text.indexOf(QStringLiteral("الملف"));
            painting = std::make_unique<LabelPainting>(
                *label, std::vector<LabelPainting::Part>{{slash, slash + 1, Qt::red},
                                                         {slash + 1, end, Qt::blue},
                                                         {word, word + 5, Qt::darkGreen},
                                                         {end, end + 2, Qt::magenta}});
        }
        box->button(QMessageBox::Ok)->click();
    });
    watch.start(10);
    Queue q;
    whenPreviewShows([](TFPreviewForm &f) { f.PrtBtn->click(); });
    TFPreviewForm::LaunchPrintPreview(q.list());

    ASSERT_TRUE(painting) << "the message box";
    ASSERT_TRUE(text.startsWith(QStringLiteral("تعذر الطبع على الملف "))) << text.toStdString();
    const LabelPainting::Spot &slash = painting->spot(0), &rest = painting->spot(1), &word = painting->spot(2),
                              &colon = painting->spot(3);
    ASSERT_TRUE(slash.found() && rest.found() && word.found() && colon.found());
    EXPECT_EQ(slash.lines.size() + rest.lines.size(), 2) << "the path on one line";
    EXPECT_EQ(slash.lines, rest.lines);
    EXPECT_LT(slash.right, rest.left) << "its leading slash first, on the left";
    if (word.lines == rest.lines) EXPECT_LT(rest.right, word.left) << "left of the words that name it";
    if (colon.lines == rest.lines) EXPECT_LT(colon.right, slash.left) << "the colon after it, on its left";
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
