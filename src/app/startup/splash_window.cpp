/*
 * Draws the start-up picture in code, puts it in a window and keeps that window up for a minimum
 * time. StartupSplash returns a function that ties the steps together: ShowSplashWindow builds the
 * window, loads the picture, centres and paints it, then the wait runs until the minimum has
 * passed. The clock for that wait starts in showEvent, so a window has to be shown before it is
 * waited for. Whoever holds the returned pointer decides when the window closes.
 */
#include "app/startup/splash_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>

#include "zel_build_config.h"

namespace zel {

namespace {

// Compared with case in SplashPicture; the default argument of StartupSplash spells the same name
// and must change together with it.
const QString kStartupPicture = QStringLiteral("Zelvana");

void setPointSize(QLabel *aLabel, int aPoints) {
    QFont font = aLabel->font();
    font.setPointSize(aPoints);
    aLabel->setFont(font);
}

// Our own start-up picture: night-blue ground, a gold arc and the program's name in both scripts.
QPixmap drawStartupPicture() {
    QPixmap picture(kSplashSize);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), kSplashSize);

    QLinearGradient ground(area.topLeft(), area.bottomRight());
    ground.setColorAt(0.0, QColor(0x0b, 0x2a, 0x4a));
    ground.setColorAt(1.0, QColor(0x06, 0x4e, 0x5a));
    p.fillRect(area, ground);

    // Past the radius of 220 the gradient keeps its last, fully transparent colour, so filling the
    // whole area leaves the ground unchanged there.
    QRadialGradient glow(QPointF(330, 70), 220);
    glow.setColorAt(0.0, QColor(255, 255, 255, 60));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(area, glow);

    QPen gold(QColor(0xd9, 0xb1, 0x5a), 3);
    p.setPen(gold);
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    // Both ends lie at y 190 and both control points at y 120, so the curve peaks at (190 + 3*120
    // + 3*120 + 190) / 8 = 137.5. That is inside the box of the second text line, which is drawn
    // later and so lies on top.
    arc.moveTo(20, 190);
    arc.cubicTo(140, 120, 300, 120, 420, 190);
    p.drawPath(arc);
    p.drawLine(QPointF(20, 330), QPointF(420, 330));

    p.setPen(Qt::white);
    QFont latin(QStringLiteral("Noto Sans"), 30, QFont::Bold);
    p.setFont(latin);
    p.drawText(QRectF(0, 30, kSplashSize.width(), 60), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Zelvana"));
    QFont arabic(QStringLiteral("Noto Naskh Arabic"), 26, QFont::Bold);
    p.setFont(arabic);
    p.drawText(QRectF(0, 90, kSplashSize.width(), 60), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("زلفانا"));
    return picture;
}

}  // namespace

TZelSplashWindow::TZelSplashWindow(QWidget *aParent)
    : QWidget(aParent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      Image(new QLabel(this)),
      LabelVersion(new QLabel(this)),
      LabelRegistration(new QLabel(this)) {
    setFixedSize(kSplashSize);
    // It takes no input; a disabled widget would grey its picture, so input is refused instead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    // Image covers the whole window, so both labels have to be raised above it to be seen.
    Image->setGeometry(QRect(QPoint(0, 0), kSplashSize));
    Image->setScaledContents(false);
    Image->hide();

    QPalette light = palette();
    light.setColor(QPalette::WindowText, Qt::white);

    LabelVersion->setGeometry(90, 210, 200, 100);
    LabelVersion->setWordWrap(true);
    LabelVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelVersion->setPalette(light);
    setPointSize(LabelVersion, 11);
    LabelVersion->setText(QString::fromUtf8(build::kVersion));
    LabelVersion->raise();
    LabelVersion->hide();

    LabelRegistration->move(20, 285);
    LabelRegistration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelRegistration->setPalette(light);
    setPointSize(LabelRegistration, 9);
    LabelRegistration->setText(QString::fromUtf8(build::kApprovalReference));
    // The size is worked out from the text and the font, so both must be set before this.
    LabelRegistration->adjustSize();
    LabelRegistration->raise();
    LabelRegistration->hide();
}

// An unknown name returns before any control is touched, so a picture loaded earlier would stay.
bool TZelSplashWindow::LoadBitmap(const QString &aBitmapName) {
    const QPixmap picture = SplashPicture(aBitmapName);
    if (picture.isNull()) return false;
    Image->setPixmap(picture);
    Image->resize(picture.size());
    Image->show();
    LabelVersion->show();
    LabelRegistration->show();
    LabelVersion->raise();
    LabelRegistration->raise();
    return true;
}

void TZelSplashWindow::showEvent(QShowEvent *aEvent) {
    // Only the first show starts the clock; hiding and showing the window again does not restart
    // the minimum time.
    if (!m_shown.isValid()) m_shown.start();
    QWidget::showEvent(aEvent);
}

QPixmap SplashPicture(const QString &aBitmapName) {
    if (aBitmapName == kStartupPicture) return drawStartupPicture();
    return {};
}

QPoint CentredPosition(const QSize &aScreen, const QSize &aWindow) {
    // Each size is halved by itself: 1080 and 337 give 540 - 168 = 372, where halving the
    // difference would give 371.
    return {aScreen.width() / 2 - aWindow.width() / 2, aScreen.height() / 2 - aWindow.height() / 2};
}

std::unique_ptr<TZelSplashWindow> CreateSplashWindow() { return std::make_unique<TZelSplashWindow>(); }

std::unique_ptr<TZelSplashWindow> ShowSplashWindow(const QString &aBitmapName) {
    auto splash = CreateSplashWindow();
    if (!aBitmapName.isEmpty()) splash->LoadBitmap(aBitmapName);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // A primary screen need not begin at 0,0 of the desktop, so its own corner is added.
        splash->move(area.topLeft() + CentredPosition(area.size(), splash->size()));
    }
    splash->show();
    // Start-up work that follows may not return to the event loop for a while; painting and
    // serving events here gets the picture on screen first.
    splash->repaint();
    QCoreApplication::processEvents();
    return splash;
}

void WaitForSplash(const TZelSplashWindow &aSplash, std::chrono::milliseconds aMinimum) {
    // The rest is measured again after each wait, in case a loop ends early: shown for 1200 of
    // 3000 ms, it waits 1800. The window must have been shown, as otherwise the elapsed time stays
    // 0 and the loop does not end.
    for (qint64 remaining = aMinimum.count() - aSplash.ShownForMs(); remaining > 0;
         remaining = aMinimum.count() - aSplash.ShownForMs()) {
        QEventLoop loop;
        QTimer::singleShot(int(remaining), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

std::function<std::shared_ptr<void>()> StartupSplash(const QString &aBitmapName, SplashWait aWait) {
    return [aBitmapName, aWait] {
        std::shared_ptr<TZelSplashWindow> splash = ShowSplashWindow(aBitmapName);
        if (aWait) aWait(*splash, kSplashMinimumShow);
        else WaitForSplash(*splash, kSplashMinimumShow);
        // The untyped pointer still destroys the object as a TZelSplashWindow, so the caller can
        // close it without knowing its type.
        return std::shared_ptr<void>(splash);
    };
}

}  // namespace zel
