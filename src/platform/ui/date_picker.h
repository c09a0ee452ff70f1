#pragma once
// The date pickers of the program: every date on the screen reads day, month and year, also in a
// right-to-left dialog, which would otherwise turn the picker's sections round.

class QDateEdit;
class QWidget;

namespace zel {

// A picker named aName showing "dd/MM/yyyy", with its calendar.
QDateEdit *DayFirstDatePicker(const char *aName, QWidget *aParent);

}  // namespace zel
