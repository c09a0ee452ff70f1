#include "platform/report/print_dialog.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "platform/ui/folder_picker.h"

namespace zel::report {

namespace {
PrintDialogFunction &installed() {
    static PrintDialogFunction dialog;
    return dialog;
}

// The dialog's own result when a PDF file was chosen: its Print would set the printer from its list.
constexpr int kPdfChosen = QDialog::Accepted + 1;
}  // namespace

bool RunPrintDialog(QPrinter &aPrinter, QWidget *aParent) {
    if (const PrintDialogFunction &dialog = installed()) return dialog(aPrinter, aParent);
    QPrintDialog dialog(&aPrinter, aParent);
    return ExecPrintDialog(dialog);
}

PrintDialogFunction setPrintDialog(PrintDialogFunction aDialog) {
    PrintDialogFunction previous = std::move(installed());
    installed() = std::move(aDialog);
    return previous;
}

bool ExecPrintDialog(QPrintDialog &aDialog) {
    QPrinter &printer = *aDialog.printer();
    aDialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The hidden file field still completes names from a folder model of its own.
    ListFoldersPlainly(aDialog);
    QString file;
    if (auto *buttons = aDialog.findChild<QDialogButtonBox *>()) {
        // Without a printer the file is the only way out: its button is the one Enter presses.
        const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
        if (noPrinter) buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
        QPushButton *pdf = buttons->addButton(QStringLiteral("الطبع على ملف PDF..."), QDialogButtonBox::ActionRole);
        pdf->setObjectName(QLatin1String(kPrintToPdfButton));
        if (noPrinter) pdf->setDefault(true);
        QObject::connect(pdf, &QPushButton::clicked, &aDialog, [&] {
            // The file of the last run to a file is offered again.
            const QString last = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
            file = ChooseFileToSave(&aDialog, QStringLiteral("الطبع على ملف PDF"), QStringLiteral("PDF (*.pdf)"), last,
                                    QStringLiteral("pdf"));
            if (!file.isEmpty()) aDialog.done(kPdfChosen);
        });
    }
    // Not resizable, its size following what it shows (its options opened or closed): the window manager
    // draws no resize bar under the buttons.
    if (QLayout *layout = aDialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
    const int result = aDialog.exec();
    if (result != kPdfChosen) return result == QDialog::Accepted;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

}  // namespace zel::report
