/*
 * Shows a speech-bubble window whose tail points at a screen position or at the centre of a
 * control. ShowControlBubble checks the target and goes through the prompt service, whose
 * presenter creates a TBubbleMessage; that lays out its labels, has PlaceBalloon choose side and
 * outline, and shows itself. At most one bubble is current, kept in g_current. A non-modal bubble
 * deletes itself after closing by timer, click, key press or deactivation of the application.
 */
#include "platform/ui/balloon.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

namespace zel {

namespace {

// A QPointer, so it turns null by itself when the bubble is deleted.
QPointer<TBubbleMessage> g_current;

// Distance of the tail's tip from the side edge, and also the height set aside for the tail.
constexpr int kTail = 20;
constexpr int kIconSize = 16;

// The widget's own visibility flag: a child counts as shown unless it was hidden itself.
bool ownVisible(const QWidget *aWidget) {
    // Hidden ancestors do not affect the answer for a child, so BalloonTargetShowing has to test
    // each of them in turn.
    return aWidget->isWindow() ? aWidget->isVisible() : aWidget->isVisibleTo(aWidget->parentWidget());
}

// A page of a tab widget.
bool isTabSheet(const QWidget *aWidget) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent.
    const QWidget *stack = aWidget->parentWidget();
    return qobject_cast<const QStackedWidget *>(stack) && stack->parentWidget() &&
           qobject_cast<const QTabWidget *>(stack->parentWidget());
}

QPolygonF triangle(QPointF a, QPointF b, QPointF c) { return QPolygonF({a, b, c, a}); }

QPixmap bubbleIcon(TBubbleType aType) {
    QStyle::StandardPixmap which;
    switch (aType) {
    case bblInfo: which = QStyle::SP_MessageBoxInformation; break;
    case bblWarning: which = QStyle::SP_MessageBoxWarning; break;
    case bblError: which = QStyle::SP_MessageBoxCritical; break;
    default: return QPixmap();
    }
    return QApplication::style()->standardIcon(which).pixmap(kIconSize, kIconSize);
}

void presentBalloon(QWidget *aControl, const QString &aTitle, const QString &aText, BalloonIcon aIcon) {
    if (!BalloonTargetShowing(aControl)) return;
    // Has no owner: the bubble frees itself in closeBalloon, or is deleted when the next one is
    // constructed.
    auto *bubble = new TBubbleMessage(nullptr, kBubbleCloseMs);
    bubble->ShowControlBalloon(aControl, aText, aTitle, aIcon, false, false, boShowWithTimer);
}

}  // namespace

// An empty title gets a default only for warnings and errors; other types stay untitled.
QString BubbleTitle(TBubbleType aType, const QString &aTitle) {
    if (!aTitle.isEmpty()) return aTitle;
    if (aType == bblWarning) return QStringLiteral("Warning");
    if (aType == bblError) return QStringLiteral("Error");
    return aTitle;
}

// Prefers above and to the right of the tip, flipping each direction on its own when the screen
// lacks room. With tip (100, 500), size 200 x 80 and a 1920 x 1080 screen, both fit and the window
// goes to (80, 420); the tail ends at local (20, 80), which is the tip again. With the tip at x =
// 1800, 2000 exceeds 1920, so the left edge becomes 1620 and the tail sits at local x = 180.
BalloonPlacement PlaceBalloon(const QPoint &aTip, const QSize &aSize, const QRect &aScreen) {
    const int w = aSize.width();
    const int h = aSize.height();
    BalloonPlacement p;
    p.above = aTip.y() - h >= aScreen.top();
    p.right = aScreen.left() + aScreen.width() >= aTip.x() + w;
    p.topLeft = QPoint(p.right ? aTip.x() - kTail : aTip.x() - w + kTail, p.above ? aTip.y() - h : aTip.y() - 2);
    QPainterPath body;
    QPainterPath tail;
    if (p.above) {
        // The body reaches 2 pixels past the base of the tail, so the union below gives one
        // outline.
        body.addRoundedRect(QRectF(0, 0, w, h - 18), 3.5, 3.5);
        tail.addPolygon(p.right ? triangle({20.0, h - 20.0}, {20.0, double(h)}, {40.0, h - 20.0})
                                : triangle({w - 40.0, h - 20.0}, {w - 20.0, double(h)}, {w - 20.0, h - 20.0}));
    } else {
        body.addRoundedRect(QRectF(0, 22, w, h - 22), 3.5, 3.5);
        tail.addPolygon(p.right ? triangle({20, 2}, {20, 22}, {40, 22})
                                : triangle({w - 20.0, 2}, {w - 20.0, 22}, {w - 40.0, 22}));
        // Below the tip the tail takes up the top of the window, so the labels must move down.
        p.contentShift = kTail;
    }
    p.shape = body.united(tail);
    return p;
}

// Walks up the parents and fails at a hidden one. Once a visible tab page is passed, hidden
// ancestors above it no longer count, until another page is met and its own flag decides. A
// control on a page that is not selected is therefore not showing.
bool BalloonTargetShowing(const QWidget *aControl) {
    if (!aControl || !ownVisible(aControl)) return false;
    const QWidget *ancestor = aControl->parentWidget();
    bool underVisibleSheet = ancestor && isTabSheet(ancestor) && ownVisible(ancestor);
    while (ancestor) {
        if (!ownVisible(ancestor) && !underVisibleSheet) return false;
        ancestor = ancestor->parentWidget();
        if (ancestor && isTabSheet(ancestor)) underVisibleSheet = ownVisible(ancestor);
    }
    return true;
}

TBubbleMessage::TBubbleMessage(QWidget *aOwner, int aTimerTime)
    : QDialog(aOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The old bubble's destructor clears g_current, so the deletion must come before the new
    // assignment.
    delete g_current.data();
    g_current = this;
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    m_iconBitmap = new QLabel(this);
    m_lblTitle = new QLabel(this);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    m_lblText = new QLabel(this);
    // Clicks on the labels pass through to the dialog, whose mousePressEvent closes it.
    for (QLabel *label : {m_iconBitmap, m_lblTitle, m_lblText}) label->setAttribute(Qt::WA_TransparentForMouseEvents);

    if (aTimerTime > 0) {
        m_exitTimer = new QTimer(this);
        m_exitTimer->setSingleShot(true);
        m_exitTimer->setInterval(aTimerTime);
        connect(m_exitTimer, &QTimer::timeout, this, &TBubbleMessage::closeBalloon);
    }
    // Installed on the application to see clicks and keys meant for other widgets; the destructor
    // takes it out again.
    qApp->installEventFilter(this);
}

TBubbleMessage::~TBubbleMessage() {
    qApp->removeEventFilter(this);
    if (g_current == this) g_current = nullptr;
}

TBubbleMessage *TBubbleMessage::current() { return g_current.data(); }

// Lays out icon, title and text, sizes the window around them, places it and shows it. With
// boShowModal the call blocks until the bubble is closed; otherwise it returns at once.
void TBubbleMessage::ShowBalloon(int aBblLeft, int aBblTop, const QString &aBblText, const QString &aBblTitle,
                                 TBubbleType aBubbleType, bool aWithSound, bool /*aDisregardSystemProperties*/,
                                 TBubbleMessagesOptions aBubbleMessagesOptions) {
    const QString title = BubbleTitle(aBubbleType, aBblTitle);
    m_lblTitle->setText(title);
    const QPixmap icon = bubbleIcon(aBubbleType);
    const bool hasIcon = aBubbleType != bblNone;
    m_iconBitmap->setPixmap(icon);
    m_iconBitmap->setGeometry(10, 10, kIconSize, kIconSize);
    m_iconBitmap->setVisible(hasIcon);
    m_lblTitle->adjustSize();
    m_lblTitle->move(hasIcon ? 34 : 10, 12);

    // Without icon and title the text starts at 12; with a title 16 pixels high it starts at 12 +
    // 16 + 8 = 36.
    const int textTop = 12 + (hasIcon || !title.isEmpty() ? m_lblTitle->height() + 8 : 0);
    m_lblText->setText(aBblText);
    m_lblText->adjustSize();
    m_lblText->move(10, textTop);

    const int height = textTop + m_lblText->height() + 10 + kTail;
    const int width = std::max(m_lblText->x() + m_lblText->width() + 10, m_lblTitle->x() + m_lblTitle->width() + 10);
    const QPoint tip(aBblLeft, aBblTop);
    const QScreen *screen = QGuiApplication::screenAt(tip);
    // screenAt gives null for a tip outside every screen.
    if (!screen) screen = QGuiApplication::primaryScreen();
    m_placement = PlaceBalloon(tip, QSize(width, height), screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16));
    for (QLabel *label : {m_iconBitmap, m_lblTitle, m_lblText}) label->move(label->pos() + QPoint(0, m_placement.contentShift));

    setFixedSize(width, height);
    move(m_placement.topLeft);
    // Cuts the window to the bubble's outline, so the area beside the tail is not part of it.
    setMask(QRegion(m_placement.shape.toFillPolygon().toPolygon()));

    hide();
    m_inModalMode = aBubbleMessagesOptions == boShowModal;
    // Governs left clicks anywhere in the application as well as keys.
    m_reactsToKeyPress = aBubbleMessagesOptions == boShowWithTimer || aBubbleMessagesOptions == boDonotShow;
    m_armed = false;
    // The click or key that led to the balloon is still being delivered; only later ones close it.
    QTimer::singleShot(0, this, [this] { m_armed = true; });
    if (aWithSound) QApplication::beep();
    if (m_exitTimer) m_exitTimer->start();
    if (m_inModalMode)
        exec();
    else
        show();
}

void TBubbleMessage::ShowControlBalloon(QWidget *aBblControl, const QString &aBblText, const QString &aBblTitle,
                                        TBubbleType aBubbleType, bool aWithSound, bool aDisregardSystemProperties,
                                        TBubbleMessagesOptions aBubbleMessagesOptions) {
    // Halves are rounded up: a control 101 wide and 21 high gives (51, 11). The control must not
    // be null.
    const QPoint centre = aBblControl->mapToGlobal(
        QPoint(qRound(aBblControl->width() / 2.0), qRound(aBblControl->height() / 2.0)));
    ShowBalloon(centre.x(), centre.y(), aBblText, aBblTitle, aBubbleType, aWithSound, aDisregardSystemProperties,
                aBubbleMessagesOptions);
}

void TBubbleMessage::closeBalloon() {
    if (m_inModalMode) {
        // Only ends exec(); a modal bubble is not deleted here.
        reject();
        return;
    }
    // One click can arrive twice, through the event filter and then mousePressEvent; the second
    // call stops here.
    if (m_closing) return;
    m_closing = true;
    if (m_exitTimer) m_exitTimer->stop();
    hide();
    // Deferred, because the call may come from this object's own event handler or timer.
    deleteLater();
}

bool TBubbleMessage::eventFilter(QObject *aWatched, QEvent *aEvent) {
    switch (aEvent->type()) {
    case QEvent::ApplicationDeactivate:
        if (isVisible()) closeBalloon();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // Only the left button counts; a right click (a context menu) leaves the warning up.
        if (static_cast<QMouseEvent *>(aEvent)->button() != Qt::LeftButton) break;
        [[fallthrough]];
    case QEvent::KeyPress:
        if (m_reactsToKeyPress && m_armed && isVisible()) closeBalloon();
        break;
    default: break;
    }
    // The closing click or key is not swallowed here, so it still reaches the widget it was meant
    // for.
    return QDialog::eventFilter(aWatched, aEvent);
}

// Any button on the bubble closes it, whatever m_reactsToKeyPress and m_armed say.
void TBubbleMessage::mousePressEvent(QMouseEvent *aEvent) {
    aEvent->accept();
    closeBalloon();
}

void TBubbleMessage::paintEvent(QPaintEvent *aEvent) {
    QDialog::paintEvent(aEvent);
    QPainter painter(this);
    painter.setPen(Qt::black);
    // Scaled in by one pixel so the right and bottom edges of the frame fall inside the window.
    const QTransform inset =
        QTransform::fromScale((width() - 1.0) / std::max(1, width()), (height() - 1.0) / std::max(1, height()));
    // At width 200 the factor is 199/200, so the edge at x = 200 is drawn at 199.
    painter.drawPath(inset.map(m_placement.shape));
}

void TBubbleMessage::changeEvent(QEvent *aEvent) {
    QDialog::changeEvent(aEvent);
    if (aEvent->type() == QEvent::WindowStateChange && isMinimized()) {
        // Undoes minimizing at once, leaving the other window states as they were.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
}

void ShowControlBubble(QWidget *aBblControl, const QString &aBblText, const QString &aBblTitle,
                       TBubbleType aBubbleType, bool aWithSound) {
    if (!BalloonTargetShowing(aBblControl)) return;
    InstallBalloonPresenter();
    // The beep belongs here; presentBalloon passes false for the sound, so it is not heard twice.
    if (aWithSound) QApplication::beep();
    prompts().balloon(aBblControl, BubbleTitle(aBubbleType, aBblTitle), aBblText, aBubbleType);
}

void InstallBalloonPresenter() { DialogPromptService::setBalloonPresenter(&presentBalloon); }

}  // namespace zel
