/*
 * Tests two widgets without a visible window: the gradient progress bar and the link label. The
 * bar is checked first by its numbers and then by single pixels of an image it is rendered into.
 * For the label, the text encoding and link building are tested as plain functions, then whole
 * clicks with a recording opener that collects the URLs in place of a desktop. Hover and caption
 * tests send events or call setters directly and read the widget's state back.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>

#include "platform/ui/grad_progress.h"
#include "app/controls/zel_url_label.h"
#include "recording_opener.h"
#include "zel_build_config.h"

namespace zel {
namespace {

// A new QImage has undefined contents, so it is filled first; a pixel the widget doesn't paint is
// then black and not random.
QImage rendered(QWidget &aWidget) {
    QImage image(aWidget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    aWidget.render(&image);
    return image;
}

TEST(GradProgress, PositionIsCappedNegativeIgnoredAndFollowsAShrinkingMaximum) {
    // All steps act on this one bar, so their order matters. No maximum is set before 150 is
    // capped to 100. Lowering the maximum to 40 pulls the position down from 100, and raising it
    // to 80 doesn't bring the old position back.
    TGradProgress bar;
    bar.SetStep(5);
    const struct {
        const char *what;
        std::function<void()> change;
        int position;
    } steps[] = {
        {"set 50", [&] { bar.SetPosition(50); }, 50},
        {"negative ignored", [&] { bar.SetPosition(-5); }, 50},
        {"step", [&] { bar.Stepit(); }, 55},
        {"above the maximum", [&] { bar.SetPosition(150); }, 100},
        {"maximum lowered", [&] { bar.SetMaxValue(40); }, 40},
        {"step at the maximum", [&] { bar.Stepit(); }, 40},
        {"maximum raised", [&] { bar.SetMaxValue(80); }, 40},
    };
    for (const auto &s : steps) {
        s.change();
        EXPECT_EQ(bar.Position(), s.position) << s.what;
    }
}

TEST(GradProgress, FillAndPercentage) {
    TGradProgress bar;  // 150 by 16
    // The fill is the position's share of the 150 pixel width: 2 of 3 gives 100 pixels. The
    // percentage is rounded to the nearest, so the same 66.7 reads 67%.
    const struct {
        int max, position, length;
        const char *percent;
    } cases[] = {
        {100, 0, 0, "0%"}, {100, 50, 75, "50%"}, {100, 100, 150, "100%"}, {3, 1, 50, "33%"}, {3, 2, 100, "67%"},
        {0, 0, 0, "0%"},  // a zero maximum fills nothing instead of dividing by zero
    };
    for (const auto &c : cases) {
        bar.SetMaxValue(c.max);
        // Each case starts from an empty bar, so a position that was not taken would show as 0 and
        // not as the previous case's value.
        bar.SetPosition(0);
        bar.SetPosition(c.position);
        EXPECT_EQ(bar.FillLength(), c.length) << c.max << " " << c.position;
        EXPECT_EQ(bar.PercentText(), QString::fromUtf8(c.percent)) << c.max << " " << c.position;
        rendered(bar);  // paints without fault for every case
    }
}

// The first pixel lines lie under the bevel, so the visible ends are nearly, not exactly, pure.
bool blueEnd(const QColor &c) { return c.blue() >= 240 && c.red() <= 15 && c.green() == 0; }
// Green must be exactly 0, so the green back colour can't pass for an end of the fill.
bool redEnd(const QColor &c) { return c.red() >= 240 && c.blue() <= 15 && c.green() == 0; }

TEST(GradProgress, DrawsBlueToRedAndTheRestInTheBackColour) {
    TGradProgress bar;
    bar.SetShowPercent(false);
    bar.SetBackColor(Qt::green);
    bar.SetPosition(100);
    QImage full = rendered(bar);
    EXPECT_TRUE(blueEnd(full.pixelColor(1, 8)));
    EXPECT_TRUE(redEnd(full.pixelColor(148, 8)));

    bar.SetPosition(0);
    // At 50 the fill is 75 pixels wide, so x = 74 is its last column. Red there shows that the
    // gradient is squeezed into the filled part and doesn't span the whole bar.
    bar.SetPosition(50);
    const QImage half = rendered(bar);
    EXPECT_TRUE(blueEnd(half.pixelColor(1, 8)));
    EXPECT_TRUE(redEnd(half.pixelColor(74, 8)));
    EXPECT_EQ(half.pixelColor(100, 8), QColor(Qt::green));

    // Vertical bars grow from the bottom.
    TGradProgress upright;
    // At 50 the lower half of the 100 pixel height is filled: y = 97 is near the start and blue, y
    // = 51 near the growing end and red, y = 10 above the fill.
    upright.resize(16, 100);
    upright.SetStyle(gsVertical);
    upright.SetShowPercent(false);
    upright.SetBackColor(Qt::green);
    upright.SetPosition(50);
    const QImage column = rendered(upright);
    EXPECT_TRUE(blueEnd(column.pixelColor(8, 97)));
    EXPECT_TRUE(redEnd(column.pixelColor(8, 51)));
    EXPECT_EQ(column.pixelColor(8, 10), QColor(Qt::green));
}

TEST(GradProgress, BevelWidthMustLeaveRoomInside) {
    TGradProgress bar;  // 150 by 16
    // The bevel takes its width from both sides of the 16 pixel height: 6 leaves 4 pixels, 7 would
    // leave 2, and the width stays at 6.
    bar.SetBevelWidth(6);
    EXPECT_EQ(bar.BevelWidth(), 6);
    bar.SetBevelWidth(7);
    EXPECT_EQ(bar.BevelWidth(), 6);
}

TEST(UrlLabel, MailTextEncoding) {
    // Characters with a meaning in a mailto query become underscores, line breaks become percent
    // codes, and blanks and Arabic letters stay as they are.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"a&b?c", "a_b_c"}, {"50% \"off\"", "50_ _off_"}, {"x\r\ny", "x%0D%0Ay"}, {"شركة 1", "شركة 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(EncodeMailText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    EXPECT_EQ(LinkTarget(atEMail, QStringLiteral("a@b.c"), QStringLiteral("s?"), QStringLiteral("l1\nl2")),
              QStringLiteral("mailto:a@b.c?Subject=s_&Body=l1%0Al2"));
    // Without subject and body no question mark is added; a web address ignores the subject
    // altogether.
    EXPECT_EQ(LinkTarget(atEMail, QStringLiteral("a@b.c"), QString(), QString()), QStringLiteral("mailto:a@b.c"));
    EXPECT_EQ(LinkTarget(atHTTP, QStringLiteral("www.zelvana.com"), QStringLiteral("s"), QString()),
              QStringLiteral("http://www.zelvana.com"));
}

class UrlLabelClick : public ::testing::Test {
protected:
    test::RecordingOpener desktop;
    // The reference is bound to a member of desktop, so it must be declared after it.
    std::vector<QUrl> &opened = desktop.opened;
};

TEST_F(UrlLabelClick, StartsAMailToSupportNamingTheVersion) {
    TZelURLlabel label;
    label.SetAddressType(atEMail);
    label.SetAddress(QStringLiteral("someone@else.com"));  // the support address is used whatever is set
    label.setText(QString::fromUtf8(build::kSupportMail));
    label.resize(100, 20);
    bool clickedFirst = false;
    // The slot looks at the recorded list while the signal is being sent: empty means the signal
    // came before the link was opened.
    QObject::connect(&label, &TZelURLlabel::clicked, [&] { clickedFirst = opened.empty(); });
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(clickedFirst);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[0].path(), QString::fromUtf8(build::kSupportMail));
    EXPECT_EQ(opened[0].query(QUrl::FullyDecoded), QStringLiteral("Subject=Zelvana, version ") + build::kVersion);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "cursor restored";
}

TEST_F(UrlLabelClick, BeforeCallingMayChangeOrStopTheLink) {
    TZelURLlabel label;
    label.SetAddressType(atEMail);
    label.SetBeforeCalling([](TZelURLlabel *, QString &, QString &aSubject, QString &, bool &) {
        // The subject is encoded after the callback has changed it, so a callback can pass raw
        // text.
        aSubject = QStringLiteral("a&b?c");
    });
    label.Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("mailto:") + build::kSupportMail + QStringLiteral("?Subject=a_b_c"));

    // Either way of stopping is enough alone: aProceed set to false, or an emptied address. The
    // second callback replaces the first and leaves aProceed as it came, and the count stays at 1
    // after both clicks.
    label.SetBeforeCalling([](TZelURLlabel *, QString &, QString &, QString &, bool &aProceed) { aProceed = false; });
    label.Click();
    label.SetBeforeCalling([](TZelURLlabel *, QString &aAddress, QString &, QString &, bool &) { aAddress.clear(); });
    label.Click();
    EXPECT_EQ(opened.size(), 1u);

    label.SetAddressType(atHTTP);
    label.SetBeforeCalling([](TZelURLlabel *, QString &aAddress, QString &, QString &, bool &) {
        aAddress = QStringLiteral("www.zelvana.com");
    });
    label.Click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("http://www.zelvana.com")));
}

TEST(UrlLabel, HoverTakesTheActiveColourAndGivesItBack) {
    TZelURLlabel label;
    const QColor normal = label.palette().color(QPalette::WindowText);
    int entered = 0, exited = 0;
    QObject::connect(&label, &TZelURLlabel::mouseEntered, [&] { ++entered; });
    QObject::connect(&label, &TZelURLlabel::mouseExited, [&] { ++exited; });
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers the event before it returns, so the colours can be checked without
    // running an event loop.
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), normal);
    EXPECT_TRUE(label.font().underline()) << "a link stays underlined";
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST(UrlLabel, AddressCaption) {
    // The parent owns both labels and is never shown. isVisible() would be false for them in any
    // case, so the test asks isHidden().
    QWidget parent;
    auto *leader = new QLabel(&parent);
    auto *label = new TZelURLlabel(&parent);
    label->SetAddressCaption(QStringLiteral("a@b.c"), QString(), leader);
    EXPECT_EQ(label->text(), QStringLiteral("a@b.c"));
    EXPECT_EQ(label->Address(), QStringLiteral("a@b.c"));
    EXPECT_FALSE(label->isHidden());
    label->SetAddressCaption(QString(), QStringLiteral("x"), leader);
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(leader->isHidden());
}

}  // namespace
}  // namespace zel
