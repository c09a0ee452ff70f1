#pragma once
// Shows a form modally, centred over the active window, and frees it when the modal loop ends, also when
// the loop ends by an exception.

#include <QApplication>
#include <QPointer>

namespace zel {

template <class Form>
void LaunchModal() {
    QPointer<Form> form = new Form(QApplication::activeWindow());
    struct Free {
        QPointer<Form> &form;
        ~Free() { delete form.data(); }
    } free{form};
    form->hide();
    form->exec();
}

}  // namespace zel
