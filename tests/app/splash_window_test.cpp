/*
 * Follows the startup splash window from construction to release: built hidden, shown with or
 * without its picture, centred on the screen, held for a minimum time and destroyed. The tests
 * read the real widgets, so they need a live Qt application with a primary screen. Time is counted
 * from the showing through ShownForMs, and the last test passes its own wait function so that it
 * can look at the window during the wait without spending the time.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "app/startup/splash_window.h"
#include "zel_build_config.h"

using namespace zel;

TEST(SplashWindow, IsBuiltBorderlessOnTopAndInert) {
    const auto splash = CreateSplashWindow();
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(440, 337));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowDoesNotAcceptFocus);

    // A child of a window that is not shown reports isVisible() as false in any case. isHidden()
    // is true only when the child itself is hidden, so it proves that showing the window alone
    // would not reveal these three.
    EXPECT_TRUE(splash->Image->isHidden());
    EXPECT_TRUE(splash->LabelVersion->isHidden());
    EXPECT_TRUE(splash->LabelRegistration->isHidden());
    EXPECT_EQ(splash->LabelVersion->geometry(), QRect(90, 210, 200, 100));
    EXPECT_TRUE(splash->LabelVersion->wordWrap());
    EXPECT_TRUE(splash->LabelVersion->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(splash->LabelVersion->font().pointSize(), 11);
    EXPECT_EQ(splash->LabelVersion->text(), QString::fromUtf8(build::kVersion));
    EXPECT_EQ(splash->LabelRegistration->pos(), QPoint(20, 285));
    EXPECT_EQ(splash->LabelRegistration->font().pointSize(), 9);
    EXPECT_EQ(splash->LabelRegistration->text(), QString::fromUtf8(build::kApprovalReference));
}

TEST(SplashWindow, ShowsThePictureWithItsLabelsCentred) {
    const auto splash = ShowSplashWindow(QStringLiteral("Zelvana"));
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(splash->Image->isVisible());
    EXPECT_EQ(splash->Image->pixmap().size(), QSize(440, 337));
    EXPECT_EQ(splash->Image->geometry(), QRect(0, 0, 440, 337));
    EXPECT_TRUE(splash->LabelVersion->isVisible());
    EXPECT_TRUE(splash->LabelRegistration->isVisible());
    // What the window shows is the drawn picture in its colours, not blank and not greyed.
    const QImage shown = splash->grab().toImage();
    EXPECT_NE(shown.pixel(5, 5), shown.pixel(220, 60));
    EXPECT_GT(qBlue(shown.pixel(5, 5)), qRed(shown.pixel(5, 5)) + 30);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // CentredPosition knows only sizes, so its result is relative to the screen; the screen's own
    // origin has to be added because a primary screen need not start at (0, 0).
    EXPECT_EQ(splash->pos(), screen.topLeft() + CentredPosition(screen.size(), QSize(440, 337)));
}

TEST(SplashWindow, WithoutPictureNameTheWindowStaysEmpty) {
    // A null name and a name without a picture must end alike: the window shows at full size, but
    // the labels stay hidden together with the image.
    for (const QString &name : {QString(), QStringLiteral("NoSuchPicture")}) {
        const auto splash = ShowSplashWindow(name);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_EQ(splash->size(), QSize(440, 337));
        EXPECT_FALSE(splash->Image->isVisible());
        EXPECT_FALSE(splash->LabelVersion->isVisible());
        EXPECT_FALSE(splash->LabelRegistration->isVisible());
    }
}

TEST(SplashWindow, CentringRoundsHalvesTowardZero) {
    struct Case { QSize screen; QPoint expected; };
    // The expected values come from halving each size on its own, dropping the fraction, and then
    // subtracting. For a height of 1080 that is 540 - 168 = 372, whereas halving the difference
    // 743 would give 371.
    const Case cases[] = {
        {{1920, 1080}, {740, 372}},
        {{1001, 701}, {280, 182}},
        {{400, 300}, {-20, -18}},  // smaller screen: negative, still centred
        {{0, 0}, {-220, -168}},
    };
    for (const auto &c : cases) EXPECT_EQ(CentredPosition(c.screen, QSize(440, 337)), c.expected) << c.screen.width();
}

TEST(SplashWindow, WaitServesTheEventQueueUntilTheMinimumHasPassed) {
    const auto splash = ShowSplashWindow(QStringLiteral("Zelvana"));
    bool served = false;
    // The timer can fire only if WaitForSplash runs the event loop, so a wait that merely slept
    // would leave served false.
    QTimer::singleShot(5, [&] { served = true; });
    // Counted from the showing, however long the showing itself took.
    const qint64 minimum = splash->ShownForMs() + 60;
    WaitForSplash(*splash, std::chrono::milliseconds(minimum));
    EXPECT_GE(splash->ShownForMs(), minimum);
    EXPECT_TRUE(served);

    // Once the minimum has passed there is nothing more to wait for.
    const qint64 before = splash->ShownForMs();
    WaitForSplash(*splash, std::chrono::milliseconds(1));
    EXPECT_LT(splash->ShownForMs() - before, 50);
}

TEST(SplashWindow, StartupKeepsThePictureUpForTheMinimumAndClosesItWhenLetGo) {
    QPointer<TZelSplashWindow> shown;
    bool visibleWhileWaiting = false;
    std::chrono::milliseconds waited{0};
    auto show = StartupSplash(QStringLiteral("Zelvana"), [&](const TZelSplashWindow &aSplash, std::chrono::milliseconds aMinimum) {
        // QPointer becomes null when the window is destroyed, which lets the test see the deletion
        // later. It needs a non-const pointer, hence the cast.
        shown = const_cast<TZelSplashWindow *>(&aSplash);
        visibleWhileWaiting = aSplash.isVisible();
        waited = aMinimum;
    });
    std::shared_ptr<void> token = show();
    EXPECT_TRUE(visibleWhileWaiting);
    EXPECT_EQ(waited, std::chrono::milliseconds(3000));
    ASSERT_FALSE(shown.isNull());
    // The token is the last owner of the window, so dropping it must destroy the window at once,
    // not merely hide it.
    token.reset();
    EXPECT_TRUE(shown.isNull());
}
