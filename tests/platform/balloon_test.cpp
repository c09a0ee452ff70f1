/*
 * Checks balloon messages at three levels: the placement geometry, the balloon window, and the
 * call that asks for a balloon beside a control. Window tests put a balloon on the edit of a small
 * shown window, send it keys, clicks or focus events, and pump the event loop until a QPointer
 * turning null shows the balloon is deleted. Tests of the call mostly read the recorded prompts, a
 * shared list that they clear first. One test swaps the prompt service to get a real window and
 * must restore it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/balloon.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::RecordedPrompt;
using test::scriptedPrompts;

// Runs the event loop, deferred deletions included, until aDone holds; no waiting on the clock.
bool pumpUntil(const std::function<bool()> &aDone) {
    // At most 100 rounds, so a condition that is not met fails the test instead of hanging it.
    // Deferred deletions are sent by hand because processEvents() leaves them waiting when no
    // exec() loop runs, and an object released with deleteLater() would still seem alive.
    for (int i = 0; i < 100 && !aDone(); ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return aDone();
}
// The condition is always false, so the full 100 rounds run, which gives an unwanted close the
// chance to happen.
void pump() { pumpUntil([] { return false; }); }

QRect screenRect() { return QGuiApplication::primaryScreen()->geometry(); }

// The tail sits 20 pixels in from one side. To the right, left = tip x - 20 (400 gives 380); to
// the left, left = tip x + 20 - width (750 + 20 - 100 = 670). Above, top = tip y - height (300 -
// 50 = 250); below, top = tip y - 2 (49 gives 47) and the contents shift by 20.
TEST(PlaceBalloon, GoesWhereThereIsRoomWithTheTailOnThePoint) {
    const QRect screen(0, 0, 800, 600);
    const QSize size(100, 50);
    const struct {
        QPoint tip;
        bool above, right;
        QPoint topLeft;
        int shift;
    } cases[] = {
        {{400, 300}, true, true, {380, 250}, 0},
        {{750, 300}, true, false, {670, 250}, 0},  // right edge: to the left, tail at the balloon's right
        {{700, 300}, true, true, {680, 250}, 0},   // exactly fits
        {{400, 49}, false, true, {380, 47}, 20},   // near the top: below, contents moved down
        {{400, 50}, true, true, {380, 0}, 0},
        {{790, 10}, false, false, {710, 8}, 20},
    };
    for (const auto &c : cases) {
        const BalloonPlacement p = PlaceBalloon(c.tip, size, screen);
        SCOPED_TRACE(testing::Message() << c.tip.x() << "," << c.tip.y());
        EXPECT_EQ(p.above, c.above);
        EXPECT_EQ(p.right, c.right);
        EXPECT_EQ(p.topLeft, c.topLeft);
        EXPECT_EQ(p.contentShift, c.shift);
        // The tail's tip touches the point; the shape spans the whole window.
        const QPointF tip = c.tip - p.topLeft;
        // The tip lies on the shape's outline, where a point test could go either way, so a
        // one-pixel square around it is tested for overlap.
        EXPECT_TRUE(p.shape.intersects(QRectF(tip - QPointF(0.5, 0.5), QSizeF(1, 1))));
        EXPECT_EQ(p.shape.boundingRect(), QRectF(0, c.above ? 0 : 2, 100, c.above ? 50 : 48));
    }
    // A screen that does not start at the origin.
    EXPECT_FALSE(PlaceBalloon({1550, 300}, size, QRect(800, 100, 800, 600)).right);
    // Room is measured from this screen's own edges: 1550 + 100 passes the right edge at 1600, and
    // 120 - 50 = 70 lies over the top at 100.
    EXPECT_FALSE(PlaceBalloon({1000, 120}, size, QRect(800, 100, 800, 600)).above);
}

// A shown window holding one edit at a chosen place on the screen.
struct Host {
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    // By default the edit's centre is 20 pixels right of and 10 below the window's corner. The
    // window owns the edit.
    explicit Host(QPoint aWindowPos, QPoint aEditPos = {0, 0}) {
        window.setGeometry(QRect(aWindowPos, QSize(200, 60)));
        edit->setGeometry(QRect(aEditPos, QSize(40, 20)));
        window.show();
        pump();
    }
};

TEST(BubbleMessage, PointsAtTheControlCentreAndFlipsAtTheScreenEdges) {
    const QRect screen = screenRect();
    struct Case {
        const char *name;
        QPoint windowPos;
        bool above, right;
    } cases[] = {
        {"middle", screen.center() - QPoint(100, 0), true, true},
        {"right edge", QPoint(screen.right() - 199, screen.center().y()), true, false},
        {"top", QPoint(screen.center().x(), screen.top()), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // QRect::right() is the last pixel inside, so the 200-wide window at right() - 199 ends
        // flush with the screen. The edit at 160 then has its centre 20 pixels from the edge, too
        // near for a balloon on the right.
        Host host(c.windowPos, c.right ? QPoint(0, 0) : QPoint(160, 0));
        const QPoint centre = host.edit->mapToGlobal(QPoint(20, 10));
        auto *bubble = new TBubbleMessage(nullptr, kBubbleCloseMs);
        bubble->ShowControlBalloon(host.edit, QStringLiteral("لا يمكن ترك الإسم فارغاً"), QString(), bblWarning,
                                   false, false, boShowWithTimer);
        EXPECT_TRUE(bubble->isVisible());
        EXPECT_EQ(bubble->lblTitle()->text(), QStringLiteral("Warning"));
        EXPECT_EQ(bubble->placement().above, c.above);
        EXPECT_EQ(bubble->placement().right, c.right);
        const QRect g = bubble->geometry();
        EXPECT_EQ(c.right ? g.left() + 20 : g.left() + g.width() - 20, centre.x());
        EXPECT_EQ(c.above ? g.top() + g.height() : g.top() + 2, centre.y());
        // Below its control the balloon has the tail on top, so its contents lie 20 pixels lower:
        // the title at 32 instead of 12, the icon at 30 instead of 10.
        EXPECT_EQ(bubble->lblTitle()->pos(), QPoint(34, c.above ? 12 : 32));
        EXPECT_EQ(bubble->iconBitmap()->pos(), QPoint(10, c.above ? 10 : 30));
        // The text sits under the title and inside the body.
        EXPECT_GT(bubble->lblText()->y(), bubble->lblTitle()->geometry().bottom());
        // With the balloon above, its lowest 20 pixels belong to the tail, and the text must end
        // 10 pixels before them. Otherwise just that margin counts.
        EXPECT_LE(bubble->lblText()->geometry().bottom() + 10, g.height() - (c.above ? 20 : 0));
        delete bubble;
    }
}

TEST(BubbleMessage, WithoutIconOrTitleTheTextStartsAtTheTop) {
    Host host(screenRect().center());
    // An interval of 0 makes no exit timer. The same balloon is shown three times, so each call
    // must replace the earlier title.
    TBubbleMessage bubble(nullptr, 0);
    bubble.ShowControlBalloon(host.edit, QStringLiteral("x"), QString(), bblNone, false, false, boKeepShowed);
    EXPECT_TRUE(bubble.lblTitle()->text().isEmpty());
    EXPECT_FALSE(bubble.iconBitmap()->isVisible());
    EXPECT_EQ(bubble.lblText()->pos(), QPoint(10, 12));
    EXPECT_EQ(bubble.exitTimer(), nullptr);

    bubble.ShowControlBalloon(host.edit, QStringLiteral("x"), QString(), bblError, false, false, boKeepShowed);
    EXPECT_EQ(bubble.lblTitle()->text(), QStringLiteral("Error"));
    bubble.ShowControlBalloon(host.edit, QStringLiteral("x"), QStringLiteral("Mine"), bblError, false, false,
                              boKeepShowed);
    EXPECT_EQ(bubble.lblTitle()->text(), QStringLiteral("Mine"));
}

TEST(BubbleMessage, ClosesWhenItsTimerRunsOut) {
    Host host(screenRect().center());
    QPointer<TBubbleMessage> bubble = new TBubbleMessage(nullptr, kBubbleCloseMs);
    bubble->ShowControlBalloon(host.edit, QStringLiteral("t"), QString(), bblWarning, false, false, boKeepShowed);
    ASSERT_NE(bubble->exitTimer(), nullptr);
    EXPECT_EQ(bubble->exitTimer()->interval(), 4000);
    EXPECT_TRUE(bubble->exitTimer()->isSingleShot());
    EXPECT_TRUE(bubble->exitTimer()->isActive());
    pump();
    // The balloon must outlive ordinary event processing. Restarting its timer without delay then
    // stands in for the wait, and the timer closes it in spite of boKeepShowed.
    ASSERT_FALSE(bubble.isNull());
    bubble->exitTimer()->start(0);  // the four seconds are over
    EXPECT_TRUE(pumpUntil([&] { return bubble.isNull(); }));
    EXPECT_EQ(TBubbleMessage::current(), nullptr);
}

TEST(BubbleMessage, NextClickOrKeyAnywhereClosesUnlessKeptShown) {
    using Input = std::function<void(QWidget *)>;
    const struct {
        const char *name;
        Input input;
        bool closes;  // for the options that react to input
    } inputs[] = {
        {"key", [](QWidget *w) { QTest::keyClick(w, Qt::Key_A); }, true},
        {"click", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }, true},
        {"right click", [](QWidget *w) { QTest::mouseClick(w, Qt::RightButton); }, false},
    };
    // Nine combinations, each with a new window and balloon. Four should close: the key and the
    // left click, under the two options other than boKeepShowed. Deleting the null pointer of a
    // closed balloon does nothing.
    for (const auto &in : inputs)
        for (TBubbleMessagesOptions option : {boShowWithTimer, boDonotShow, boKeepShowed}) {
            SCOPED_TRACE(testing::Message() << in.name << " option " << option);
            Host host(screenRect().center());
            QPointer<TBubbleMessage> bubble = new TBubbleMessage(nullptr, kBubbleCloseMs);
            bubble->ShowControlBalloon(host.edit, QStringLiteral("t"), QString(), bblInfo, false, false, option);
            pump();
            in.input(host.edit);
            pump();
            EXPECT_EQ(bubble.isNull(), in.closes && option != boKeepShowed);
            delete bubble.data();
        }
}

// An edit that shows a balloon on a key press and lets the press travel on to its parents.
class EditThatWarns : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QPointer<TBubbleMessage> bubble;

protected:
    // ignore() makes Qt offer the same press to the parent widget when the balloon already exists.
    // A balloon that took any press it sees for the next key would close on the one that opened
    // it.
    void keyPressEvent(QKeyEvent *aEvent) override {
        bubble = new TBubbleMessage(nullptr, kBubbleCloseMs);
        bubble->ShowControlBalloon(this, QStringLiteral("t"), QString(), bblWarning, false, false, boShowWithTimer);
        aEvent->ignore();
    }
};

TEST(BubbleMessage, TheKeyThatShowedItDoesNotCloseIt) {
    QWidget window;
    window.setGeometry(QRect(screenRect().center(), QSize(200, 60)));
    auto *edit = new EditThatWarns(&window);
    window.show();
    pump();
    QTest::keyClick(edit, Qt::Key_Return);
    pump();
    ASSERT_FALSE(edit->bubble.isNull());
    EXPECT_TRUE(edit->bubble->isVisible());
    delete edit->bubble.data();
}

TEST(BubbleMessage, ClosesOnItsOwnClickAndWhenTheApplicationLosesFocus) {
    Host host(screenRect().center());
    QPointer<TBubbleMessage> bubble = new TBubbleMessage(nullptr, kBubbleCloseMs);
    bubble->ShowControlBalloon(host.edit, QStringLiteral("t"), QString(), bblInfo, false, false, boKeepShowed);
    pump();
    // This click lands on the balloon itself, which closes even under boKeepShowed; the option
    // covers input elsewhere.
    QTest::mouseClick(bubble.data(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_TRUE(pumpUntil([&] { return bubble.isNull(); }));

    bubble = new TBubbleMessage(nullptr, kBubbleCloseMs);
    bubble->ShowControlBalloon(host.edit, QStringLiteral("t"), QString(), bblInfo, false, false, boKeepShowed);
    pump();
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_TRUE(pumpUntil([&] { return bubble.isNull(); }));
}

TEST(BubbleMessage, ASecondBalloonRemovesTheFirst) {
    Host host(screenRect().center());
    QPointer<TBubbleMessage> first = new TBubbleMessage(nullptr, kBubbleCloseMs);
    first->ShowControlBalloon(host.edit, QStringLiteral("1"), QString(), bblInfo, false, false, boKeepShowed);
    auto *second = new TBubbleMessage(nullptr, kBubbleCloseMs);
    // Checked without pumping and before the second is shown: building a balloon is enough to
    // delete the earlier one at once, so a plain pointer to the first would now dangle.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(TBubbleMessage::current(), second);
    delete second;
    EXPECT_EQ(TBubbleMessage::current(), nullptr);
}

TEST(BubbleMessage, ModalBalloonEndsWithEscape) {
    Host host(screenRect().center());
    TBubbleMessage bubble(nullptr, kBubbleCloseMs);
    // Queued beforehand, because the call below returns once the modal balloon has ended. The zero
    // timer fires inside that modal loop and sends Escape; set up after the call, the key would
    // come too late.
    QTimer::singleShot(0, &bubble, [&] { QTest::keyClick(&bubble, Qt::Key_Escape); });
    bubble.ShowControlBalloon(host.edit, QStringLiteral("t"), QString(), bblInfo, false, false, boShowModal);
    // The balloon lives on the stack and is read after it closes, so a modal one must not delete
    // itself.
    EXPECT_EQ(bubble.result(), QDialog::Rejected);
    EXPECT_FALSE(bubble.isVisible());
}

// Controls on a page control, with an outer panel between the window and the tabs.
struct TabbedHost {
    // Initialisers run in declaration order, so a parent must stand before its children. The pages
    // start without a parent; addTab() hands them to the tab widget, and the window then owns the
    // whole tree.
    QWidget window;
    QWidget *outer = new QWidget(&window);
    QTabWidget *tabs = new QTabWidget(outer);
    QWidget *page1 = new QWidget;
    QWidget *page2 = new QWidget;
    QLineEdit *onPage1 = new QLineEdit(page1);
    QLineEdit *onPage2 = new QLineEdit(page2);
    QWidget *panel = new QWidget(page1);
    QLineEdit *inPanel = new QLineEdit(panel);
    TabbedHost() {
        tabs->addTab(page1, QStringLiteral("1"));
        tabs->addTab(page2, QStringLiteral("2"));
        window.show();
        pump();
    }
};

TEST(ShowControlBubble, ReachesThePromptServiceOnlyForShownControls) {
    TabbedHost host;
    struct Case {
        const char *name;
        // Runs when its case comes up, not when the table is built. The cases share one host and
        // build on the state left by earlier ones, so their order matters.
        std::function<QWidget *()> prepare;
        bool shown;
    } cases[] = {
        {"no control", [] { return nullptr; }, false},
        {"control on the visible tab", [&] { return host.onPage1; }, true},
        {"control on a hidden tab", [&] { return host.onPage2; }, false},
        {"hidden control", [&] { host.onPage1->hide(); return host.onPage1; }, false},
        {"hidden panel on the visible tab", [&] { host.onPage1->show(); host.panel->hide(); return host.inPanel; }, false},
        {"visible tab under a hidden container", [&] { host.panel->show(); host.outer->hide(); return host.inPanel; },
         true},
        {"other tab selected", [&] { host.outer->show(); host.tabs->setCurrentIndex(1); return host.inPanel; }, false},
        {"now its tab is shown", [&] { return host.onPage2; }, true},
    };
    // Visibility counts from the control up to its tab page: a hidden control, a hidden panel or
    // an unselected page stops the balloon, while a hidden container around the tabs does not. A
    // null control records nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        QWidget *control = c.prepare();
        ShowControlBubble(control, QStringLiteral("النص"), QString(), bblWarning, false);
        if (!c.shown) {
            EXPECT_TRUE(scriptedPrompts().all().empty());
            continue;
        }
        ASSERT_EQ(scriptedPrompts().all().size(), 1u);
        const RecordedPrompt &p = scriptedPrompts().all()[0];
        EXPECT_EQ(p.kind, RecordedPrompt::Balloon);
        EXPECT_EQ(p.control, control);
        EXPECT_EQ(p.text, QStringLiteral("النص"));
        EXPECT_EQ(p.caption, QStringLiteral("Warning"));
        EXPECT_EQ(p.icon, bblWarning);
    }
}

TEST(ShowControlBubble, TitlesByType) {
    Host host(screenRect().center());
    const struct {
        TBubbleType type;
        const char *given, *shown;
    } cases[] = {
        {bblWarning, "", "Warning"}, {bblError, "", "Error"}, {bblInfo, "", ""},
        {bblNone, "", ""},           {bblError, "Oops", "Oops"},
    };
    // An empty title is filled in for warnings and errors alone; a given one wins, as "Oops" does
    // over "Error".
    for (const auto &c : cases) {
        scriptedPrompts().clear();
        ShowControlBubble(host.edit, QStringLiteral("t"), QString::fromUtf8(c.given), c.type, false);
        ASSERT_EQ(scriptedPrompts().all().size(), 1u);
        EXPECT_EQ(scriptedPrompts().all()[0].caption, QString::fromUtf8(c.shown));
    }
}

TEST(ShowControlBubble, TheDialogServiceShowsTheBalloonWindow) {
    Host host(screenRect().center());
    // The call hands back the service it replaces. With null in its place a real balloon window
    // opens, reached below through current().
    PromptService *scripted = setPromptService(nullptr);
    ShowControlBubble(host.edit, QStringLiteral("t"), QString(), bblWarning, false);
    // Put back before the first ASSERT, which returns from the test on failure and would leave
    // later tests without the scripted service.
    setPromptService(scripted);
    QPointer<TBubbleMessage> bubble = TBubbleMessage::current();
    ASSERT_FALSE(bubble.isNull());
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->lblTitle()->text(), QStringLiteral("Warning"));
    ASSERT_NE(bubble->exitTimer(), nullptr);
    EXPECT_EQ(bubble->exitTimer()->interval(), kBubbleCloseMs);
    pump();
    QTest::keyClick(host.edit, Qt::Key_A);
    EXPECT_TRUE(pumpUntil([&] { return bubble.isNull(); }));
}

}  // namespace
}  // namespace zel
