#pragma once
// The sizes the statement-window rows are stated at. A window opens at the size of its lines, as far
// as its screen holds them, so what it paints follows the screen: each window row is measured at
// the fixed 533 x 533 its instruction goal was set at, and again at the window's own size on the
// laptop screen of 1,366 x 768 the windows must fit, where it reports the cells it painted.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>

namespace zel::bench {

inline constexpr QSize kStatedWindow(533, 533);
inline constexpr QSize kLaptopScreen(1366, 768);

// The offscreen platform on one screen of kLaptopScreen with window frames, as a window manager draws
// them, unless the caller chose a platform. Before the application is made.
inline void UseLaptopScreenUnlessSet() {
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return;
    static QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return;
    }
    file.write(QStringLiteral("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                   .arg(kLaptopScreen.width())
                   .arg(kLaptopScreen.height())
                   .toUtf8());
    file.close();
    setenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + config).toLocal8Bit().constData(), 1);
}

// Shows aWindow at aSize, or at its own size when aSize is not valid.
inline void ShowAt(QWidget &aWindow, QSize aSize) {
    if (aSize.isValid()) aWindow.resize(aSize);
    aWindow.show();
}

// The cells (line edits) painted while it lives, each counted once.
class PaintedCells : public QObject {
public:
    PaintedCells() { qApp->installEventFilter(this); }
    ~PaintedCells() override { qApp->removeEventFilter(this); }
    int count() const { return int(m_cells.size()); }

protected:
    bool eventFilter(QObject *aObject, QEvent *aEvent) override {
        if (aEvent->type() == QEvent::Paint && qobject_cast<QLineEdit *>(aObject)) m_cells.insert(aObject);
        return false;
    }

private:
    QSet<QObject *> m_cells;
};

}  // namespace zel::bench
