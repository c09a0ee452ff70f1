#include "support/screen_size.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace zel::test {

namespace {
QString Text(const QRect &aRect) {
    return QStringLiteral("%1,%2 %3x%4").arg(aRect.x()).arg(aRect.y()).arg(aRect.width()).arg(aRect.height());
}

// aWidget's rectangle in aWindow's coordinates.
QRect InWindow(const QWidget &aWidget, QWidget &aWindow) {
    return QRect(aWidget.mapTo(&aWindow, QPoint(0, 0)), aWidget.size());
}

// Whether aRect (in aWindow's coordinates) lies whole within the window and within every view
// around aInside, so nothing hides any of it.
bool InSight(const QRect &aRect, const QWidget &aInside, QWidget &aWindow) {
    if (!aWindow.rect().contains(aRect)) return false;
    for (const QWidget *w = aInside.parentWidget(); w && w != &aWindow; w = w->parentWidget())
        if (auto *view = qobject_cast<const QAbstractScrollArea *>(w); view && view->viewport()->isAncestorOf(&aInside))
            if (!InWindow(*view->viewport(), aWindow).contains(aRect)) return false;
    return true;
}

// The scroll bars shown on aWindow: those of the views in sight (a view on a page not shown is not).
std::vector<QScrollBar *> ShownBars(QWidget &aWindow) {
    std::vector<QScrollBar *> bars;
    for (QAbstractScrollArea *view : aWindow.findChildren<QAbstractScrollArea *>())
        if (view->isVisibleTo(&aWindow) && view->window() == &aWindow)
            for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
                if (bar->isVisibleTo(&aWindow)) bars.push_back(bar);
    return bars;
}

QAbstractScrollArea *ViewOf(const QScrollBar &aBar) {
    for (QWidget *w = aBar.parentWidget(); w; w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractScrollArea *>(w)) return view;
    return nullptr;
}

// Scrolls each view around aBox, innermost first, through the bars in aUsable only, so that aBox
// stands whole in it as far as it fits; false when a view would have to move through a bar the
// user does not see.
bool ScrollIntoSight(QWidget &aBox, const std::vector<QScrollBar *> &aUsable) {
    const auto usable = [&aUsable](QScrollBar *aBar) { return std::find(aUsable.begin(), aUsable.end(), aBar) != aUsable.end(); };
    for (QWidget *w = aBox.parentWidget(); w; w = w->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(w);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(&aBox)) continue;
        const QWidget *held = scroll->widget();
        const QRect box(aBox.mapTo(held, QPoint(0, 0)), aBox.size());
        const QRect seen(-held->pos(), scroll->viewport()->size());
        // Where the view's left and top edges have to stand, in the held widget's coordinates.
        int left = seen.left(), top = seen.top();
        if (box.right() > seen.right()) left = box.right() - seen.width() + 1;
        if (box.left() < left) left = box.left();
        if (box.bottom() > seen.bottom()) top = box.bottom() - seen.height() + 1;
        if (box.top() < top) top = box.top();
        // A right-to-left view's horizontal bar counts from the right edge.
        const int across = scroll->isRightToLeft() ? held->width() - seen.width() - left : left;
        const std::pair<QScrollBar *, int> moves[] = {{scroll->horizontalScrollBar(), across}, {scroll->verticalScrollBar(), top}};
        for (const auto &[bar, value] : moves) {
            const int wanted = std::clamp(value, bar->minimum(), bar->maximum());
            if (wanted == bar->value()) continue;
            if (!usable(bar)) return false;
            bar->setValue(wanted);
        }
    }
    return true;
}
}  // namespace

bool ScreenIs(QSize aSize) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().size() == aSize;
}

bool RunCurrentTestOnScreen(QSize aSize, QString *aOutput) {
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QTemporaryDir dir;
    if (!test || !dir.isValid()) return false;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Window frames on, as a window manager draws them.
    file.write(QStringLiteral("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                   .arg(aSize.width())
                   .arg(aSize.height())
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString filter = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    const bool ended = child.waitForFinished(10 * 60 * 1000);
    const QString output = QString::fromUtf8(child.readAll());
    if (aOutput) *aOutput = output;
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output.contains(QStringLiteral("[  PASSED  ] 1 test"));
}

QStringList WindowMisfits(QWidget &aWindow) {
    QStringList found;
    const QRect room = aWindow.screen()->availableGeometry();
    if (!room.contains(aWindow.frameGeometry()))
        found << QStringLiteral("frame %1 outside %2").arg(Text(aWindow.frameGeometry()), Text(room));
    if (!aWindow.windowHandle() || !(aWindow.windowHandle()->flags() & Qt::WindowCloseButtonHint))
        found << QStringLiteral("no close box");
    // A box is within reach when every view around it scrolls over the whole of what it holds, and
    // the box (or the inner view that holds it) lies within that; outside any view, within the window.
    for (QLineEdit *box : aWindow.findChildren<QLineEdit *>()) {
        if (!box->isVisible()) continue;
        QWidget *outermost = box;
        for (QWidget *w = box->parentWidget(); w && w != &aWindow; w = w->parentWidget()) {
            auto *scroll = qobject_cast<QScrollArea *>(w);
            if (!scroll || !scroll->widget()) continue;
            const QWidget *held = scroll->widget();
            const QSize cut = held->size() - scroll->viewport()->size();
            if (scroll->horizontalScrollBar()->maximum() < cut.width() || scroll->verticalScrollBar()->maximum() < cut.height())
                found << scroll->objectName() + QStringLiteral(" scrolls short of ") + Text(held->rect());
            // The box, or the inner view that holds it.
            if (!held->rect().contains(QRect(outermost->mapTo(held, QPoint(0, 0)), outermost->size())))
                found << outermost->objectName() + QStringLiteral(" past ") + scroll->objectName();
            outermost = scroll;
        }
        if (!aWindow.rect().contains(QRect(outermost->mapTo(&aWindow, QPoint(0, 0)), outermost->size())))
            found << outermost->objectName() + QStringLiteral(" off the window");
    }
    // The bars: one at most each way, each in sight as the window opens.
    const std::vector<QScrollBar *> bars = ShownBars(aWindow);
    std::vector<QScrollBar *> seenBars;
    QStringList across, down;
    for (QScrollBar *bar : bars) {
        const QString view = ViewOf(*bar) ? ViewOf(*bar)->objectName() : QString();
        (bar->orientation() == Qt::Horizontal ? across : down) << view;
        if (InSight(InWindow(*bar, aWindow), *bar, aWindow)) seenBars.push_back(bar);
        else found << QStringLiteral("%1 bar of %2 out of sight at %3")
                          .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"), view,
                               Text(InWindow(*bar, aWindow)));
    }
    if (across.size() > 1) found << QStringLiteral("horizontal bars of ") + across.join(QLatin1Char(','));
    if (down.size() > 1) found << QStringLiteral("vertical bars of ") + down.join(QLatin1Char(','));
    // Each input box brought whole into sight through those bars alone.
    QStringList unreachable;
    for (QLineEdit *box : aWindow.findChildren<QLineEdit *>()) {
        if (!box->isVisibleTo(&aWindow)) continue;
        if (!ScrollIntoSight(*box, seenBars) || !InSight(InWindow(*box, aWindow), *box, aWindow)) unreachable << box->objectName();
    }
    if (!unreachable.isEmpty()) found << QStringLiteral("out of reach: ") + unreachable.join(QLatin1Char(' '));
    found.removeDuplicates();
    return found;
}

}  // namespace zel::test
