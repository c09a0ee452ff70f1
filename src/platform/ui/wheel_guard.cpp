#include "platform/ui/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace zel {

namespace {

// The field a wheel would turn: a combo box, or a spin box (date edits among them).
QWidget *WheelTurnedField(QObject *aObject) {
    if (qobject_cast<QComboBox *>(aObject) || qobject_cast<QAbstractSpinBox *>(aObject)) return static_cast<QWidget *>(aObject);
    return nullptr;
}

// The text editor inside a field passes the wheel on to its field, which decides.
bool InsideWheelTurnedField(QObject *aObject) {
    auto *widget = qobject_cast<QWidget *>(aObject);
    return widget && !widget->isWindow() && WheelTurnedField(widget->parentWidget());
}

// Only for the combos of one screen: the focus decides alone.
class ComboFocusWheelGuard : public QObject {
public:
    using QObject::QObject;

    static ComboFocusWheelGuard &Shared() {
        static ComboFocusWheelGuard *guard = new ComboFocusWheelGuard(qApp);
        return *guard;
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
        auto *combo = qobject_cast<QComboBox *>(aWatched);
        if (!combo) return false;
        if (aEvent->type() == QEvent::Polish && combo->focusPolicy() == Qt::WheelFocus) {
            combo->setFocusPolicy(Qt::StrongFocus);
        } else if (aEvent->type() == QEvent::Wheel && !combo->hasFocus()) {
            // Ignored, the event goes on to the parents: the page under the combo scrolls.
            aEvent->ignore();
            return true;
        }
        return false;
    }
};

}  // namespace

bool FieldWheelGuard::eventFilter(QObject *aWatched, QEvent *aEvent) {
    switch (aEvent->type()) {
    case QEvent::Polish:
        if (QWidget *field = WheelTurnedField(aWatched); field && field->focusPolicy() == Qt::WheelFocus)
            field->setFocusPolicy(Qt::StrongFocus);
        break;
    // A click, a key or a field taking the focus ends the scrolling: the next wheel is the user's
    // own for the focused field.
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress: m_scrolling = false; break;
    case QEvent::FocusIn:
        if (WheelTurnedField(aWatched)) m_scrolling = false;
        break;
    case QEvent::Wheel: return wheel(aWatched, static_cast<QWheelEvent *>(aEvent));
    default: break;
    }
    return false;
}

bool FieldWheelGuard::wheel(QObject *aWatched, QWheelEvent *aEvent) {
    // The window sees the wheel before the widget under the pointer: only widgets tell where it goes.
    if (!aWatched->isWidgetType()) return false;
    QWidget *field = WheelTurnedField(aWatched);
    if (!field && InsideWheelTurnedField(aWatched)) return false;
    const unsigned long at = aEvent->timestamp();
    const bool scrollingOn = m_scrolling && at >= m_lastScroll && at - m_lastScroll < kScrollingGapMs;
    if (field && field->isEnabled() && field->hasFocus() && !scrollingOn) return false;
    // Anything else the wheel meets scrolls (or would): what passes under the pointer meanwhile keeps
    // its value.
    m_scrolling = true;
    m_lastScroll = at;
    if (!field) return false;
    // Ignored, the event goes on to the parents: the page under the field scrolls.
    aEvent->ignore();
    return true;
}

void GuardComboWheel(QComboBox *aCombo) {
    if (aCombo->focusPolicy() == Qt::WheelFocus) aCombo->setFocusPolicy(Qt::StrongFocus);
    aCombo->installEventFilter(&ComboFocusWheelGuard::Shared());
}

void GuardFieldWheels() {
    static FieldWheelGuard *guard = nullptr;
    if (guard) return;
    guard = new FieldWheelGuard(qApp);
    qApp->installEventFilter(guard);
}

}  // namespace zel
