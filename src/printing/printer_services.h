#pragma once
// The printer and preview hooks every print run has, the statements' and the partners' alike: the
// print dialog, printing a layout on the chosen printer, the run around its reports on that printer,
// and the preview window over the queued reports. Headless runs inject their own.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace zel {

class PageSource;
class PrintLayout;

struct PrinterServices {
    // The print dialog on the application's printer; true when confirmed.
    std::function<bool()> ChoosePrinter;
    // After ChoosePrinter said no: whether it refused what the user chose (a file that cannot be
    // written) rather than the user cancelling. None: cancelled.
    std::function<bool()> ChoiceRefused;
    // Prints a layout on the chosen printer; false when the printer refused it.
    std::function<bool(PrintLayout &)> PrintOnChosenPrinter;
    // Open and close the run on the chosen printer, around its reports: printed to a file, they go
    // into one file. EndPrinterRun is false when the file could not be finished.
    std::function<void()> BeginPrinterRun;
    std::function<bool()> EndPrinterRun;
    // After a print or the end of a run failed: what the user is told (the file and why it was not
    // made). None or empty: kPrinterFailed.
    std::function<QString()> FailureMessage;
    // The preview window over the queued reports, in order; returns when the user leaves it.
    std::function<void(const std::vector<const PageSource *> &)> LaunchPrintPreview;
};

inline const QString kPrinterFailed = QStringLiteral("تعذر الطبع على الطابعة المختارة");

// What aServices say of the failed print, or kPrinterFailed.
QString PrinterFailureMessage(const PrinterServices &aServices);

// Qt's print dialog on the application's printer, and the preview window over aParent.
PrinterServices StandardPrinterServices(QWidget *aParent);

}  // namespace zel
