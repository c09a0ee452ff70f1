#include "platform/report/print_dialog.h"

#include <QPrintDialog>

namespace zel::report {

namespace {
PrintDialogFunction &installed() {
    static PrintDialogFunction dialog;
    return dialog;
}
}  // namespace

bool RunPrintDialog(QPrinter &aPrinter, QWidget *aParent) {
    if (const PrintDialogFunction &dialog = installed()) return dialog(aPrinter, aParent);
    QPrintDialog dialog(&aPrinter, aParent);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogFunction setPrintDialog(PrintDialogFunction aDialog) {
    PrintDialogFunction previous = std::move(installed());
    installed() = std::move(aDialog);
    return previous;
}

}  // namespace zel::report
