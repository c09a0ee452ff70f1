#pragma once
// A field that turns with the mouse wheel (a combo box, a spin box, a date edit) turns only while it has
// the focus, and not while the wheel is scrolling the page: a page scrolled past a field under the
// pointer scrolls on, and the field keeps its value, focused or not. Nor does the wheel give it the focus.

#include <QObject>

class QComboBox;
class QWheelEvent;
class QWidget;

namespace zel {

// Watches the wheel of the objects it filters; installed on the application, it sees every widget.
class FieldWheelGuard : public QObject {
public:
    using QObject::QObject;
    // A wheel this soon after one that scrolled continues the same scrolling.
    static constexpr unsigned long kScrollingGapMs = 800;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    bool wheel(QObject *aWatched, QWheelEvent *aEvent);
    bool m_scrolling = false;
    unsigned long m_lastScroll = 0;
};

// aCombo alone: it turns only while it has the focus.
void GuardComboWheel(QComboBox *aCombo);
// Every field of the application, those made later included.
void GuardFieldWheels();

}  // namespace zel
