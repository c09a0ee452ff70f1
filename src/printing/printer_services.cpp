#include "printing/printer_services.h"

#include <stdexcept>

#include "platform/report/report_output.h"
#include "printing/preview_form.h"
#include "printing/print_layout.h"
#include "printing/print_service.h"

namespace zel {

PrinterServices StandardPrinterServices(QWidget *aParent) {
    PrinterServices s;
    s.ChoosePrinter = [aParent] { return PrintService::instance().ChoosePrinter(aParent); };
    s.ChoiceRefused = [] { return PrintService::instance().ChoiceRefused(); };
    s.PrintOnChosenPrinter = [](PrintLayout &aLayout) {
        PrintService &service = PrintService::instance();
        if (service.Print(aLayout.generate(false))) return true;
        // A file the writer could not make is named; the run reports it as it reports any error.
        if (const QString file = service.OutputFile(); !file.isEmpty())
            throw std::runtime_error(PdfFileFailedMessage(file).toStdString());
        return false;
    };
    s.BeginPrinterRun = [] { PrintService::instance().BeginRun(); };
    s.EndPrinterRun = [] { return PrintService::instance().EndRun(); };
    s.LaunchPrintPreview = [aParent](const std::vector<const PageSource *> &aQueue) {
        TFPreviewForm::LaunchPrintPreview(aQueue, aParent);
    };
    return s;
}

}  // namespace zel
