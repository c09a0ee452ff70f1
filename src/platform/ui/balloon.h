#pragma once
// The balloon that points at one control: a small borderless window with an icon, a title, the text and
// a tail whose tip sits on the control's centre. At most one exists at a time. ShowControlBubble is the
// routine callers use; it goes through the prompt service so tests see the balloons.

#include <QDialog>
#include <QPainterPath>
#include <QPointer>

#include "platform/ui/prompts.h"

class QLabel;
class QTimer;

namespace zel {

using TBubbleType = BalloonIcon;
inline constexpr TBubbleType bblNone = BalloonIcon::None;
inline constexpr TBubbleType bblInfo = BalloonIcon::Info;
inline constexpr TBubbleType bblWarning = BalloonIcon::Warning;
inline constexpr TBubbleType bblError = BalloonIcon::Error;

// boShowModal: modal, closed by Escape or the timer. boKeepShowed: stays until the timer. boShowWithTimer,
// boDonotShow: also closed by the next click or key press anywhere in the application.
enum TBubbleMessagesOptions { boShowModal, boKeepShowed, boShowWithTimer, boDonotShow };

inline constexpr int kBubbleCloseMs = 4000;

// aTitle, or "Warning" / "Error" for those types when aTitle is empty.
QString BubbleTitle(TBubbleType aType, const QString &aTitle);

// Where a balloon of aSize goes so that its tail tip is on aTip, within aScreen.
struct BalloonPlacement {
    bool above = true;       // the balloon above the point, tail pointing down
    bool right = true;       // the balloon extends to the right of the point
    QPoint topLeft;          // window position
    QPainterPath shape;      // rounded body and tail, in window coordinates
    int contentShift = 0;    // 20 below the point: the contents move under the tail
};
BalloonPlacement PlaceBalloon(const QPoint &aTip, const QSize &aSize, const QRect &aScreen);

// True when a balloon may point at the control: it and its ancestors are shown, where a visible tab page
// vouches for the containers above it.
bool BalloonTargetShowing(const QWidget *aControl);

class TBubbleMessage : public QDialog {
    Q_OBJECT
public:
    // With aTimerTime > 0 the balloon closes by itself that many milliseconds after it is shown.
    explicit TBubbleMessage(QWidget *aOwner, int aTimerTime);
    ~TBubbleMessage() override;

    void ShowBalloon(int aBblLeft, int aBblTop, const QString &aBblText, const QString &aBblTitle,
                     TBubbleType aBubbleType, bool aWithSound, bool aDisregardSystemProperties,
                     TBubbleMessagesOptions aBubbleMessagesOptions);
    void ShowControlBalloon(QWidget *aBblControl, const QString &aBblText, const QString &aBblTitle,
                            TBubbleType aBubbleType, bool aWithSound, bool aDisregardSystemProperties,
                            TBubbleMessagesOptions aBubbleMessagesOptions);

    // The balloon in existence, if any.
    static TBubbleMessage *current();

    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *lblText() const { return m_lblText; }
    QLabel *iconBitmap() const { return m_iconBitmap; }
    QTimer *exitTimer() const { return m_exitTimer; }
    const BalloonPlacement &placement() const { return m_placement; }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void paintEvent(QPaintEvent *aEvent) override;
    void changeEvent(QEvent *aEvent) override;

private:
    void closeBalloon();

    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblText = nullptr;
    QLabel *m_iconBitmap = nullptr;
    QTimer *m_exitTimer = nullptr;
    BalloonPlacement m_placement;
    bool m_inModalMode = false;
    bool m_reactsToKeyPress = false;
    bool m_armed = false;  // input counts only once the event that showed the balloon is over
    bool m_closing = false;
};

// The routine callers use: nothing for a null or hidden control; otherwise a balloon that closes after
// four seconds or at the next click or key press, through the prompt service.
void ShowControlBubble(QWidget *aBblControl, const QString &aBblText, const QString &aBblTitle,
                       TBubbleType aBubbleType, bool aWithSound);

// Makes the dialog prompt service show balloons in this window (once is enough).
void InstallBalloonPresenter();

}  // namespace zel
