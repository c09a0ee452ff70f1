#pragma once
// The application object of the program: no exception leaves an event handler. Whatever escapes
// the delivery of an event is shown to the user as a runtime error and the program goes on, so the
// ordinary shut-down (which removes the buffer folder) still runs.

#include <QApplication>
#include <functional>

namespace zel {

// Runs aDeliver (the delivery of one event) and gives its result; an exception escaping it is shown
// as "Zelvana Runtime Error:\r%s" and gives false.
bool DeliverGuarded(const std::function<bool()> &aDeliver);

class ZelApplication : public QApplication {
    Q_OBJECT
public:
    ZelApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *aReceiver, QEvent *aEvent) override;
};

}  // namespace zel
