#pragma once
// What a window manager makes of a dialog: one the user cannot resize gets no resize bar drawn under
// its buttons (openbox draws one, with its grips, under any window that may be resized).

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

namespace zel::test {

// What keeps a shown dialog from standing whole and fixed: "resizable" when its least and largest
// sizes differ, and every visible button not whole inside it at least as tall as it asks to be.
inline QStringList DialogMisfits(const QWidget &aDialog) {
    QStringList misfits;
    if (aDialog.minimumSize() != aDialog.maximumSize()) misfits << QStringLiteral("resizable");
    for (const QAbstractButton *button : aDialog.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&aDialog)) continue;
        const QRect at(button->mapTo(&aDialog, QPoint(0, 0)), button->size());
        if (!aDialog.rect().contains(at) || button->height() < button->minimumSizeHint().height())
            misfits << button->objectName() + u' ' + button->text();
    }
    return misfits;
}

}  // namespace zel::test
