#pragma once
// The printer-selection dialog, behind one replaceable function: production shows Qt's print dialog,
// tests install a function that picks a PDF file or cancels.

#include <functional>

class QPrinter;
class QWidget;

namespace zel::report {

// Lets the user choose the printer (or a PDF file) in aPrinter; true when the user confirmed.
using PrintDialogFunction = std::function<bool(QPrinter &aPrinter, QWidget *aParent)>;

bool RunPrintDialog(QPrinter &aPrinter, QWidget *aParent);
// Installs a dialog (an empty function restores Qt's) and returns the one it replaces.
PrintDialogFunction setPrintDialog(PrintDialogFunction aDialog);

}  // namespace zel::report
