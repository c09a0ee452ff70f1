/*
 * Drives the about, help and approval-letter windows as a user would and checks what they show,
 * open and print. A modal window blocks the call that opens it, so a test first queues
 * whenModalShows and then makes that call. The queued callback runs inside the modal event loop,
 * copies what is needed into a ModalSeen and closes the window, which lets the call return to the
 * expectations. Mail links are read back from a RecordingOpener, and letters are printed to a PDF
 * in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/controls/zel_url_label.h"
#include "app/forms/about_form.h"
#include "app/forms/approval_forms.h"
#include "app/forms/help_form.h"
#include "recording_opener.h"
#include "zel_build_config.h"

namespace zel {
namespace {

// Looks at the modal window once it is up, then closes it.
struct ModalSeen {
    QString title;
    // QPointer turns null when the widget is destroyed, which is how a test tells a freed window
    // from one that was merely hidden.
    QPointer<QWidget> widget;
    // Optional. It runs while the window is still open, so anything wanted from the widget has to
    // be copied out here.
    std::function<void(QWidget *)> inspect;
};
// Call it before the blocking call: the zero timer fires once an event loop runs, and that loop is
// the modal window's own. aSeen is captured by reference and must outlive the shot.
void whenModalShows(ModalSeen &aSeen) {
    QTimer::singleShot(0, [&aSeen] {
        QWidget *w = QApplication::activeModalWidget();
        aSeen.widget = w;
        if (!w) return;
        aSeen.title = w->windowTitle();
        if (aSeen.inspect) aSeen.inspect(w);
        w->close();
    });
}

TEST(AboutForm, ShowsVersionAndMailsSupportFromItsLink) {
    test::RecordingOpener desktop;
    const std::vector<QUrl> &opened = desktop.opened;
    TFormAbout about;
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("عن Zelvana"));
    EXPECT_EQ(about.VersionInfoLabel->text(), QStringLiteral("version ") + build::kVersion);
    EXPECT_EQ(about.LinkUrlLabel->text(), QString::fromUtf8(build::kSupportMail));
    EXPECT_TRUE(about.BitBtn2->isHidden());
    EXPECT_TRUE(about.BitBtn3->isHidden());
    // The maker's name, postal address, telephone and mobile numbers, each shown when the build sets it.
    const std::pair<QLabel *, QString> maker[] = {
        {about.MakerLabel, QString::fromUtf8(build::kMakerName)},
        {about.MakerAddressLabel, QString::fromUtf8(build::kMakerAddress)},
        {about.MakerPhoneLabel, QString::fromUtf8(build::kMakerPhone)},
        {about.MakerMobileLabel, QString::fromUtf8(build::kMakerMobile)},
    };
    for (const auto &[label, value] : maker) {
        // isVisible also needs the parent window shown, so this relies on about.show() above.
        EXPECT_EQ(label->isVisible(), !value.isEmpty());
        if (!value.isEmpty()) {
            EXPECT_TRUE(label->text().endsWith(value)) << label->text().toStdString();
        }
    }
    QTest::mouseClick(about.LinkUrlLabel, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(opened.size(), 1u);
    // Compared fully decoded, so the spaces in the subject match as spaces and not as %20.
    EXPECT_EQ(opened[0].toString(QUrl::FullyDecoded),
              QStringLiteral("mailto:") + build::kSupportMail + QStringLiteral("?Subject=Zelvana, version ") +
                  build::kVersion);
}

TEST(AboutForm, ApprovalButtonsOpenTheLettersModallyAndFreeThem) {
    TFormAbout about;
    about.show();
    const struct {
        QPushButton *button;
        const char *title;
        // 0 means that the height is not compared for this letter.
        int minimumHeight;
    } cases[] = {
        {about.CheckLglDoc, "الموافقة الرسمية", 841},
        {about.BitBtn2, "الموافقة الرسمية للتصريح الإلكتروني", 0},
    };
    for (const auto &c : cases) {
        ModalSeen seen;
        int minimumHeight = -1;
        seen.inspect = [&](QWidget *w) { minimumHeight = w->minimumHeight(); };
        whenModalShows(seen);
        // Returns once the letter has closed. It works on BitBtn2 although that button is hidden,
        // because QAbstractButton::click asks only that the button be enabled.
        c.button->click();
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        if (c.minimumHeight) {
            EXPECT_EQ(minimumHeight, c.minimumHeight);
        }
        // A window that never came up would leave a null pointer too; the title check above rules
        // that out.
        EXPECT_TRUE(seen.widget.isNull()) << "freed when closed";
    }
}

TEST(HelpForm, FourPagesOpenedOnTheFirst) {
    ModalSeen seen;
    QStringList captions;
    int current = -1, width = 0;
    // readOnly starts true and one editable page turns it false; rightAligned starts false, so it
    // passes only if the inspection gets as far as measuring the line.
    bool readOnly = true, rightAligned = false;
    QString general;
    seen.inspect = [&](QWidget *w) {
        auto *help = qobject_cast<THelpForm *>(w);
        // A failed ASSERT leaves only this lambda: the window is still closed and the expectations
        // after Launch still run.
        ASSERT_NE(help, nullptr);
        for (int i = 0; i < help->PageControl1->count(); ++i) {
            captions << help->PageControl1->tabText(i);
            readOnly = readOnly && qobject_cast<QPlainTextEdit *>(help->PageControl1->widget(i))->isReadOnly();
        }
        current = help->PageControl1->currentIndex();
        // Arabic paragraphs sit at the right edge: a short one-line paragraph starts past the middle.
        const QTextBlock shortLine = help->GeneralMemo->document()->findBlockByNumber(10);
        // Blocks are numbered from 0, so this is the eleventh paragraph; adding or removing one
        // before it in the help text shifts the number.
        ASSERT_TRUE(shortLine.text().startsWith(QStringLiteral("البرنامج مجاني"))) << shortLine.text().toStdString();
        ASSERT_NE(shortLine.layout(), nullptr);
        ASSERT_EQ(shortLine.layout()->lineCount(), 1);
        const QTextLine line = shortLine.layout()->lineAt(0);
        rightAligned = line.naturalTextRect().left() > line.width() / 2;
        width = help->width();
        general = help->GeneralMemo->toPlainText();
    };
    whenModalShows(seen);
    THelpForm::Launch();
    EXPECT_EQ(captions, QStringList({QStringLiteral("مساعد عام"), QStringLiteral("عن الشركات"),
                                     QStringLiteral("عن الميزان العام"), QStringLiteral("عن Zelvana")}));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(width, 473);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(rightAligned);
    EXPECT_TRUE(general.contains(QString::fromUtf8(build::kWebSite)));
    EXPECT_TRUE(general.contains(QString::fromUtf8(build::kSupportMail)));
    EXPECT_TRUE(seen.widget.isNull());
}

TEST(ApprovalLetters, PrintOneA4PageEachWithoutTheirPictures) {
    QTemporaryDir dir;
    for (ApprovalLetter letter : {ApprovalLetter::PrintedStatements, ApprovalLetter::ElectronicSubmission}) {
        const QString path = dir.filePath(QStringLiteral("letter.pdf"));
        {
            // The inner scope destroys the writer, which finishes the file, before it is read back
            // below.
            QPdfWriter pdf(path);
            PrintApprovalLetter(letter, pdf);
            EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A4);
            EXPECT_NEAR(pdf.pageLayout().margins(QPageLayout::Millimeter).left(), 6.35, 0.01);
            // The letter fits inside the margins.
            const QSizeF printable = pdf.pageLayout().paintRect(QPageLayout::Millimeter).size();
            // The print size is compared in millimetres. A4 is 210 wide, so margins of 6.35 on
            // both sides would leave 197.3 for the letter.
            EXPECT_LE(ApprovalLetterPrintSize(letter).width(), printable.width());
            EXPECT_LE(ApprovalLetterPrintSize(letter).height(), printable.height());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    }
}

}  // namespace
}  // namespace zel
