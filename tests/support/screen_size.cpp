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

namespace zel::test {

namespace {
QString Text(const QRect &aRect) {
    return QStringLiteral("%1,%2 %3x%4").arg(aRect.x()).arg(aRect.y()).arg(aRect.width()).arg(aRect.height());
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
    found.removeDuplicates();
    return found;
}

}  // namespace zel::test
