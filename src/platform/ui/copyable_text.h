#pragma once
// A long text the user reads and copies (a list too long for a message): a read-only box with a copy
// button, beside the window that shows it, which stays usable.

#include <QString>

class QDialog;
class QWidget;

namespace zel {

// Shown without a modal loop and freed when closed; the caller may keep the pointer to close it.
QDialog *ShowCopyableText(QWidget *aParent, const QString &aTitle, const QString &aText);

}  // namespace zel
