#pragma once
// The printer-selection dialog, behind one replaceable function: production shows Qt's print dialog,
// tests install a function that picks a PDF file or cancels.

#include <functional>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace zel::report {

// Lets the user choose the printer (or a PDF file) in aPrinter; true when the user confirmed.
using PrintDialogFunction = std::function<bool(QPrinter &aPrinter, QWidget *aParent)>;

bool RunPrintDialog(QPrinter &aPrinter, QWidget *aParent);
// Installs a dialog (an empty function restores Qt's) and returns the one it replaces.
PrintDialogFunction setPrintDialog(PrintDialogFunction aDialog);

// Runs aDialog, Qt's print dialog with its options set, without Qt's own output-file field and its
// chooser: they list folders with Qt's default file lookup, which opens the files it lists, and a
// close() of a company's database file drops SQLite's locks on it. Its button "الطبع على ملف PDF..."
// (object name kPrintToPdfButton) chooses the file through the program's own chooser instead and
// confirms the dialog with the printer writing that file. True when a printer was confirmed or a
// file chosen.
bool ExecPrintDialog(QPrintDialog &aDialog);

inline constexpr const char *kPrintToPdfButton = "PrintToPdfButton";

}  // namespace zel::report
