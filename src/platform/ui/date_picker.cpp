/*
 * Builds a ready-configured date edit, which aParent owns and deletes when not null.
 */
#include "platform/ui/date_picker.h"

#include <QDateEdit>

namespace zel {

QDateEdit *DayFirstDatePicker(const char *aName, QWidget *aParent) {
    auto *picker = new QDateEdit(aParent);
    picker->setObjectName(QString::fromLatin1(aName));
    // Set explicitly, the direction is no longer inherited from the parent.
    picker->setLayoutDirection(Qt::LeftToRight);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

}  // namespace zel
