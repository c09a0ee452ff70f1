#pragma once
// The picture shown while the program starts: a borderless, always-on-top window with the program's
// picture, its version and its printing-approval reference.

#include <QElapsedTimer>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class QLabel;

namespace zel {

inline constexpr QSize kSplashSize{440, 337};
// How long start-up keeps the splash up at least.
inline constexpr std::chrono::milliseconds kSplashMinimumShow{3000};

class TZelSplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit TZelSplashWindow(QWidget *aParent = nullptr);

    // Puts the named picture into Image and shows Image and both labels; false when there is no
    // picture of that name (the window then stays empty).
    bool LoadBitmap(const QString &aBitmapName);
    // Milliseconds since the window was shown; 0 before.
    qint64 ShownForMs() const { return m_shown.isValid() ? m_shown.elapsed() : 0; }

    QLabel *Image;
    QLabel *LabelVersion;
    QLabel *LabelRegistration;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QElapsedTimer m_shown;
};

// The picture of that name; null when there is none. "Zelvana" is the start-up picture.
QPixmap SplashPicture(const QString &aBitmapName);

// Top-left corner that centres aWindow on a screen of aScreen (halves rounded toward zero); negative
// on a screen smaller than the window.
QPoint CentredPosition(const QSize &aScreen, const QSize &aWindow);

// The window with its controls, not shown.
std::unique_ptr<TZelSplashWindow> CreateSplashWindow();
// The window with the named picture (none for an empty name), centred on the primary screen, shown
// and painted at once.
std::unique_ptr<TZelSplashWindow> ShowSplashWindow(const QString &aBitmapName);
// Serves the event queue until aSplash has been shown for aMinimum.
void WaitForSplash(const TZelSplashWindow &aSplash, std::chrono::milliseconds aMinimum = kSplashMinimumShow);

using SplashWait = std::function<void(const TZelSplashWindow &, std::chrono::milliseconds)>;
// What start-up shows while it prepares: the named picture, kept up for kSplashMinimumShow by
// WaitForSplash unless aWait is given, and closed when start-up lets go of it.
std::function<std::shared_ptr<void>()> StartupSplash(const QString &aBitmapName = QStringLiteral("Zelvana"),
                                                     SplashWait aWait = {});

}  // namespace zel
