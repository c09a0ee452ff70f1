// The dialogs behind the prompt service: Qt's standard buttons in Arabic once Qt's catalogue is
// installed (English, and still working, without it), and left-to-right runs of an Arabic message
// held in directional isolates.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QGlyphRun>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QStyle>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

#include "platform/ui/bidi_text.h"
#include "platform/ui/prompts.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/screen_fonts.h"
#include "support/reading_order.h"
#include "support/screen_size.h"

namespace zel {
namespace {

const QString LRI{QChar(kLeftToRightIsolate)};
const QString PDI{QChar(kPopDirectionalIsolate)};

// [ and ] stand for the isolates, ^ for a word joiner, # for a no-break space, < for a right-to-left mark.
QString marked(const char *aText) {
    return QString::fromUtf8(aText)
        .replace(QLatin1Char('['), LRI)
        .replace(QLatin1Char(']'), PDI)
        .replace(QLatin1Char('^'), QChar(kWordJoiner))
        .replace(QLatin1Char('#'), QChar(QChar::Nbsp))
        .replace(QLatin1Char('<'), QChar(kRightToLeftMark));
}

TEST(IsolateLeftToRightRuns, HoldsEachRunOfAnArabicMessageTogetherOnce) {
    const struct {
        const char *name;
        const char *in;
        const char *out;
    } cases[] = {
        // A path reads whole: isolated, and joined wherever a line could break.
        {"path in a sentence", "تم حفظ التصريح في /home/user/out/decl.xml بنجاح", "تم حفظ التصريح في [/^home/^user/^out/^decl.xml] بنجاح"},
        {"full stop stays outside", "تم حفظ الملف /tmp/a.xml.", "تم حفظ الملف [/^tmp/^a.xml]."},
        {"folder with a blank", "الملف /home/u/My Documents/a.bal غير صالح", "الملف [/^home/^u/^My#Documents/^a.bal] غير صالح"},
        {"Arabic folder names", "الملف /home/u/ملفات قديمة/a.bal غير موجود", "الملف [/^home/^u/^ملفات#قديمة/^a.bal] غير موجود"},
        {"trailing separator kept", "المجلد /tmp/out/ غير موجود", "المجلد [/^tmp/^out/] غير موجود"},
        {"home folder", "المجلد ~/Zelvana/DATA غير موجود", "المجلد [~/^Zelvana/^DATA] غير موجود"},
        {"hyphens", "الملف /tmp/zel-print-2x/forms.pdf غير موجود", "الملف [/^tmp/^zel-^print-2x/^forms.pdf] غير موجود"},
        {"bracketed Windows path", "تعذر الفتح (C:\\Data\\A1.BAL)", "تعذر الفتح ([C:^\\Data\\A1.BAL])"},
        {"address", "راجع https://example.org/zelvana/help للمساعدة", "راجع [https://^example.org/^zelvana/^help] للمساعدة"},
        {"the system's words after a path", "تعذر فتح الملف /tmp/x.bal: No such file or directory",
         "تعذر فتح الملف [/^tmp/^x.bal: No such file or directory]"},
        {"a path the message isolated", "تعذر الطبع على الملف [/tmp/a b/forms.pdf]: المجلد غير موجود",
         "تعذر الطبع على الملف [/^tmp/^a#b/^forms.pdf]: المجلد غير موجود"},
        {"isolated and bare", "نقل [/tmp/a.xml] إلى /tmp/b.xml", "نقل [/^tmp/^a.xml] إلى [/^tmp/^b.xml]"},
        {"folder name starting with a dot", "إنشاء شركة جديدة في الملف المختار .config ", "إنشاء شركة جديدة في الملف المختار [.config] "},
        // Latin words.
        {"two runs", "استيراد VEXA إلى ملف BAL", "استيراد [VEXA] إلى ملف [BAL]"},
        {"digits inside a run", "الإصدار Zelvana 2 beta متاح", "الإصدار [Zelvana 2 beta] متاح"},
        {"digits after a run stay out", "نسخة Zelvana 2024 جديدة", "نسخة [Zelvana] 2024 جديدة"},
        {"cell code", "خطأ في الخانة CH12_601_1", "خطأ في الخانة [CH12_601_1]"},
        {"quoted word", "اضغط \"Print\" للطبع", "اضغط \"[Print]\" للطبع"},
        {"an abbreviation's full stop", "الشركة Cedar Trading S.A.L. - فرع بيروت مفتوحة", "الشركة [Cedar Trading S.A.L.] - فرع بيروت مفتوحة"},
        {"the stop that ends the message", "اسم الشركة Cedar S.A.L.", "اسم الشركة [Cedar S.A.L]."},
        {"the sentence's colon", "خطأ في الخانة CH12_601_1: القيمة سالبة", "خطأ في الخانة [CH12_601_1]: القيمة سالبة"},
        {"a bracket the run opened", "مكتب KPMG (Beirut) للتدقيق", "مكتب [KPMG (Beirut)] للتدقيق"},
        {"brackets around the run", "شركة (Cedar) للتجارة", "شركة ([Cedar]) للتجارة"},
        {"isolated code stays as it came", "ش 53: [12345678901]", "ش 53: [12345678901]"},
        // A line that begins left to right still reads from the right edge.
        {"run first", "VEXA ملف غير صالح", "<[VEXA] ملف غير صالح"},
        {"path on its own line", "تعذر فتح الملف:\n/tmp/x.bal\ndisk full", "تعذر فتح الملف:\n<[/^tmp/^x.bal]\n<[disk full]"},
        // Unchanged.
        {"pure Arabic", "هل تريد فعلاً الخروج من زلفانا", "هل تريد فعلاً الخروج من زلفانا"},
        {"numbers only", "الرجاء تصحيح الأخطاء في ميزان 2024", "الرجاء تصحيح الأخطاء في ميزان 2024"},
        {"amended statement code", "ش 11/ت و/أو ف 1/ت", "ش 11/ت و/أو ف 1/ت"},
        {"pure English", "Please reinstall Zelvana, some files are missing", "Please reinstall Zelvana, some files are missing"},
        {"English path", "File /tmp/a.xml not found", "File /tmp/a.xml not found"},
        {"empty", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = IsolateLeftToRightRuns(marked(c.in));
        EXPECT_EQ(out.toStdString(), marked(c.out).toStdString());
        EXPECT_EQ(IsolateLeftToRightRuns(out).toStdString(), out.toStdString()) << "a second pass changes nothing";
    }
}

// A user's text: each Latin run with the signs it ends with and the brackets it opens, in isolates.
TEST(IsolateLatinRuns, HoldsEachLatinRunOfAUsersTextWithItsSignsOnce) {
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"Cedar Trading S.A.L. - فرع بيروت", "[Cedar Trading S.A.L.] - فرع بيروت"},
        {"فرع Cedar Trading S.A.L.", "فرع [Cedar Trading S.A.L.]"},
        {"شركة Cedar Inc., للتجارة", "شركة [Cedar Inc.,] للتجارة"},
        {"KPMG للتدقيق (بيروت) 2025", "[KPMG] للتدقيق (بيروت) 2025"},
        {"KPMG (Beirut) للتدقيق", "[KPMG (Beirut)] للتدقيق"},
        {"شركة (Cedar) للتجارة", "شركة ([Cedar]) للتجارة"},
        {"Block C/5 بناية", "[Block C/5] بناية"},
        {"ABC للتجارة ش.م.ل.", "[ABC] للتجارة ش.م.ل."},
        // Unchanged.
        {"Cedar Trading S.A.L.", "Cedar Trading S.A.L."},
        {"شركة الأرز للتجارة", "شركة الأرز للتجارة"},
        {"بناية 5", "بناية 5"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        const QString out = IsolateLatinRuns(QString::fromUtf8(c.in));
        EXPECT_EQ(out.toStdString(), marked(c.out).toStdString());
        EXPECT_EQ(IsolateLatinRuns(out).toStdString(), out.toStdString()) << "a second pass changes nothing";
    }
}

// A line edit showing a user's text with its Latin runs isolated edits as a plain one (clicks,
// shift+click, drags, Home/End, a letter typed beside the cursor, the text kept and copied clean),
// and a text longer than the edit reads in the same order, scrolled with its cursor.
TEST(ShowUserTextInItsDirection, AMixedTextEditsAsAPlainLineEditAndScrollsInOrder) {
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(500, 100);
    auto *edit = new QLineEdit(&window);
    edit->setFont(ScreenFont());
    ShowUserTextInItsDirection(edit);
    window.show();
    edit->setFocus();
    for (const int width : {440, 206}) {
        edit->setGeometry(20, 20, width, edit->sizeHint().height());
        for (const zel::test::ReadingOrder &order : zel::test::TypedTextsInReadingOrder()) {
            SCOPED_TRACE(std::to_string(width) + " px: " + order.text.toStdString());
            const bool fits = edit->fontMetrics().horizontalAdvance(order.text) < edit->contentsRect().width() - 20;
            if (fits && order.direction == Qt::RightToLeft && zel::test::HoldsLatinLetter(order.text)) {
                EXPECT_EQ(zel::test::LineEditOutOfPlainEditing(*edit, order.text).join(QLatin1Char('\n')).toStdString(), "");
            }
            edit->setText(order.text);
            EXPECT_EQ(zel::test::LineEditOutOfReadingOrder(*edit, order).join(QLatin1Char('\n')).toStdString(), "");
        }
    }
}

// Runs aLook on the message box the prompt opens, then presses the button aAnswer names.
void onBox(const std::function<void(QMessageBox &)> &aLook, QMessageBox::StandardButton aAnswer) {
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        aLook(*box);
        box->button(aAnswer)->click();
    });
}

QString shown(const QAbstractButton *aButton) { return aButton ? aButton->text().remove(QLatin1Char('&')) : QString(); }

class PromptDialogs : public ::testing::Test {
protected:
    ~PromptDialogs() override { RemoveQtTranslations(); }
    DialogPromptService dialogs;
};

TEST_F(PromptDialogs, ConfirmationButtonsSpeakArabicWithQtsCatalogue) {
    ASSERT_TRUE(InstallQtTranslations());
    QString yes, no, text;
    bool noIsDefault = false;
    onBox(
        [&](QMessageBox &box) {
            yes = shown(box.button(QMessageBox::Yes));
            no = shown(box.button(QMessageBox::No));
            noIsDefault = static_cast<QAbstractButton *>(box.defaultButton()) == box.button(QMessageBox::No);
            text = box.text();
        },
        QMessageBox::No);
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("هل تريد حفظ التصريح في /tmp/out/decl.xml؟"), QStringLiteral("Zelvana")));
    EXPECT_EQ(yes, QStringLiteral("نعم"));
    EXPECT_EQ(no, QStringLiteral("لا"));
    EXPECT_TRUE(noIsDefault);
    EXPECT_EQ(text.toStdString(), marked("هل تريد حفظ التصريح في [/^tmp/^out/^decl.xml]؟").toStdString());

    QString ok;
    onBox([&](QMessageBox &box) { ok = shown(box.button(QMessageBox::Ok)); }, QMessageBox::Ok);
    dialogs.message(QStringLiteral("لا يوجد شيء للطباعة"), QStringLiteral("Zelvana"));
    EXPECT_EQ(ok, QStringLiteral("حسنًا"));

    // The edit menu of a text field.
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator()) items << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(items.contains(QStringLiteral("انسخ"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("ألصق"))) << items.join(QLatin1Char('|')).toStdString();
}

// A message that names a file shows the whole of its path on a laptop screen in the program's font:
// the saved declaration, the encrypter's failure, the exported file and a print to a file. A path wider
// than the box can grow is broken after its separators, each piece whole on a line of its own and read
// left to right, the pieces in order from the top; the box stays on the screen.
TEST_F(PromptDialogs, AMessageNamingAFileShowsItsWholePath) {
    if (!test::ScreenIs(test::kSmallScreen)) {
        QString output;
        EXPECT_TRUE(test::RunCurrentTestOnScreen(test::kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    const QString deep = QStringLiteral("/home/accountant/Documents/Zelvana companies/declarations 2026/Beirut branch/"
                                        "clients of the firm/holding company of the north/DATA/H0042");
    const QString saved = deep + QStringLiteral("/XMLFileDeclared_20261216.XML");
    const QString encrypter = deep + QStringLiteral("/bin/ZelvanaEncrypter");
    const QString encrypted = deep + QStringLiteral("/ZelvanaForOnline_20261216.Encrypt");
    const QString pdf = deep + QStringLiteral("/printed statements/forms.pdf");
    const struct {
        const char *name;
        QString text;
        QStringList paths;
    } cases[] = {
        {"saved, not encrypted",
         QStringLiteral("تمّ حفظ ملف التصريح:\n") + saved + QStringLiteral("\nلم يتمّ تشفير الملف: تعذّر تشغيل البرنامج ") + encrypter,
         {saved, encrypter}},
        {"exported", QStringLiteral(" لقد تمّ تصدير الملف إلى ") + encrypted, {encrypted}},
        {"print to a file", QStringLiteral("تعذر الطبع على الملف ") + LRI + pdf + PDI + QStringLiteral(": المجلد غير موجود"), {pdf}},
        {"short path stays on its line", QStringLiteral("تمّ حفظ ملف التصريح:\n/tmp/XMLFileDeclared_20261216.XML"),
         {QStringLiteral("/tmp/XMLFileDeclared_20261216.XML")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString shownText;
        QStringList overflowing;
        bool onScreen = false;
        onBox(
            [&](QMessageBox &box) {
                const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                shownText = label->text();
                onScreen = box.screen()->availableGeometry().contains(box.geometry());
                const int width = label->contentsRect().width();
                // Every line that holds a piece of a path shows it whole: one line, within the label.
                for (const QString &paragraph : shownText.split(u'\n')) {
                    if (!paragraph.contains(u'/')) continue;
                    QTextLayout layout(paragraph, label->font());
                    QTextOption option;
                    option.setTextDirection(Qt::RightToLeft);
                    option.setWrapMode(QTextOption::WordWrap);
                    layout.setTextOption(option);
                    layout.beginLayout();
                    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
                    layout.endLayout();
                    const QTextLine first = layout.lineAt(0);
                    const bool whole = layout.lineCount() == 1 && first.naturalTextWidth() <= width;
                    if (!whole) overflowing << paragraph;
                }
            },
            QMessageBox::Ok);
        dialogs.message(c.text, QStringLiteral("Zelvana"));
        EXPECT_TRUE(onScreen);
        EXPECT_TRUE(overflowing.isEmpty()) << overflowing.join(u'|').toStdString();
        // Read from the top, the pieces give the path in its order.
        QString read = shownText;
        read.remove(QRegularExpression(QStringLiteral("[\u2066\u2069\u200F\u2060\n]"))).replace(QChar(QChar::Nbsp), u' ');
        for (const QString &path : c.paths) EXPECT_TRUE(read.contains(path)) << read.toStdString();
    }
}

// A company's name in a message reads as it is written: "Cedar Trading S.A.L." whole, left to right
// with its full stop at its end, inside the right-to-left sentence.
TEST_F(PromptDialogs, AMessageNamingACompanyShowsItsLatinRunWhole) {
    const QString name = QStringLiteral("Cedar Trading S.A.L.");
    QString shownText;
    QFont font;
    onBox(
        [&](QMessageBox &box) {
            const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            shownText = label->text();
            font = label->font();
        },
        QMessageBox::Ok);
    dialogs.message(QStringLiteral("لا يمكن فتح الشركة ") + name + QStringLiteral(" - فرع بيروت: ملفها مستعمل"), QStringLiteral("Zelvana"));
    // Laid out as the label lays it out, in the window's direction.
    QTextLayout layout(shownText, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const qsizetype at = shownText.indexOf(name);
    ASSERT_GE(at, 0) << shownText.toStdString();
    const auto x = [&layout](qsizetype aAt) {
        QRectF glyphs;
        for (const QGlyphRun &run : layout.glyphRuns(int(aAt), 1)) glyphs |= run.boundingRect();
        return glyphs.center().x();
    };
    // From left to right: its first letter, its last, its full stop.
    EXPECT_LT(x(at), x(at + name.size() - 2));
    EXPECT_LT(x(at + name.size() - 2), x(at + name.size() - 1)) << "the full stop is not at the end of S.A.L";
}

// Every paragraph of an Arabic message is laid out right to left from the right edge, as painted: its
// first character right of its last. A print run's closing message for statement 14 (a heading, a note
// beginning with its line's number, a blank line between its parts, a line of a code and its amounts
// with no letter at all). A message in English alone keeps reading left to right.
TEST_F(PromptDialogs, EveryParagraphOfAnArabicMessageReadsRightToLeft) {
    const QString closing = QStringLiteral("البيان ش 14:\nالخانة 350: اعتُبر ") + LRI + QStringLiteral("1,000.00") + PDI +
                            QStringLiteral(" من رأس المال.\n") + LRI + QStringLiteral("1,000.00") + PDI +
                            QStringLiteral(" دون حركة نقدية.\n\n510: ") + LRI + QStringLiteral("1,250.00") + PDI + QStringLiteral(" - ") + LRI +
                            QStringLiteral("1,000.00") + PDI;
    const struct {
        const char *name;
        QString text;
        Qt::LayoutDirection direction;
    } cases[] = {
        {"closing message", closing, Qt::RightToLeft},
        {"English alone", QStringLiteral("Please reinstall Zelvana.\n510: 1,250.00"), Qt::LeftToRight},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString stored;
        QStringList wrong;
        int paragraphs = 0;
        onBox(
            [&](QMessageBox &box) {
                const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                stored = label->text();
                const auto *document = label->findChild<QTextDocument *>();
                ASSERT_NE(document, nullptr);
                for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++paragraphs) {
                    const QTextLayout *layout = block.layout();
                    const QString text = block.text();
                    if (layout->textOption().textDirection() != c.direction) wrong << QStringLiteral("laid out: ") + text;
                    // The painted places of the line's first and last characters that show.
                    const auto x = [layout](qsizetype aAt) {
                        QRectF glyphs;
                        for (const QGlyphRun &run : layout->glyphRuns(int(aAt), 1)) glyphs |= run.boundingRect();
                        return glyphs.center().x();
                    };
                    qsizetype first = 0, last = text.size() - 1;
                    while (first < text.size() && !text.at(first).isPrint()) ++first;
                    while (last > first && !text.at(last).isPrint()) --last;
                    if (first >= last || layout->lineCount() != 1) continue;
                    if ((x(first) > x(last)) != (c.direction == Qt::RightToLeft)) wrong << QStringLiteral("painted: ") + text;
                }
            },
            QMessageBox::Ok);
        dialogs.message(c.text, QStringLiteral("Zelvana"));
        EXPECT_EQ(stored.toStdString(), IsolateLeftToRightRuns(c.text).toStdString()) << "the text is kept as it is";
        EXPECT_EQ(paragraphs, int(c.text.count(u'\n')) + 1);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    }
}

TEST_F(PromptDialogs, WithoutTheCatalogueTheButtonsStayEnglishAndStillAnswer) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(InstallQtTranslations(empty.path()));
    QString yes, no;
    onBox(
        [&](QMessageBox &box) {
            yes = shown(box.button(QMessageBox::Yes));
            no = shown(box.button(QMessageBox::No));
        },
        QMessageBox::Yes);
    EXPECT_TRUE(dialogs.confirm(QStringLiteral("هل تريد فعلاً الخروج من زلفانا"), QStringLiteral("Zelvana")));
    EXPECT_EQ(yes, QStringLiteral("Yes"));
    EXPECT_EQ(no, QStringLiteral("No"));

    // An install over a missing catalogue also takes an earlier one away.
    ASSERT_TRUE(InstallQtTranslations());
    EXPECT_FALSE(InstallQtTranslations(empty.path()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

TEST_F(PromptDialogs, OurWordsFillWhatQtsCatalogueLacks) {
    ASSERT_TRUE(InstallQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Double Sided Printing"), QStringLiteral("الطباعة على الوجهين"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("مجلد"));
    // Qt's own words stay Qt's, and a text nobody translates stays as it is.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("اطبع"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "no such text"), QStringLiteral("no such text"));
}

TEST(NoShortcutUnderlineStyle, AnArabicButtonWithAShortcutShowsItsLettersJoined) {
    NoShortcutUnderlineStyle style;
    EXPECT_EQ(style.styleHint(QStyle::SH_UnderlineShortcut), 0);
    EXPECT_EQ(style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    const auto look = [&](const QString &aText) {
        QPushButton button(aText);
        button.setStyle(&style);
        button.setFont(QFont(QStringLiteral("Noto Naskh Arabic"), 11));
        button.resize(120, 40);
        return button.grab().toImage();
    };
    EXPECT_EQ(look(QStringLiteral("&لا")), look(QStringLiteral("لا")));
    EXPECT_EQ(look(QStringLiteral("&نعم")), look(QStringLiteral("نعم")));
}

}  // namespace
}  // namespace zel
