#include "platform/ui/wheel_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace zel {

namespace {

class ComboWheelGuard : public QObject {
public:
    using QObject::QObject;

    static ComboWheelGuard &Shared() {
        static ComboWheelGuard *guard = new ComboWheelGuard(qApp);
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

void GuardComboWheel(QComboBox *aCombo) {
    if (aCombo->focusPolicy() == Qt::WheelFocus) aCombo->setFocusPolicy(Qt::StrongFocus);
    aCombo->installEventFilter(&ComboWheelGuard::Shared());
}

void GuardComboWheels() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    qApp->installEventFilter(&ComboWheelGuard::Shared());
}

}  // namespace zel
