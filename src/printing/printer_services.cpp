#include "printing/printer_services.h"

#include <stdexcept>

#include "platform/report/report_output.h"
#include "printing/preview_form.h"
#include "printing/print_layout.h"
#include "printing/print_service.h"

namespace zel {

QString PrinterFailureMessage(const PrinterServices &aServices) {
    const QString said = aServices.FailureMessage ? aServices.FailureMessage() : QString();
    return said.isEmpty() ? kPrinterFailed : said;
}

PrinterServices StandardPrinterServices(QWidget *aParent) {
    PrinterServices s;
    s.ChoosePrinter = [aParent] { return PrintService::instance().ChoosePrinter(aParent); };
    s.ChoiceRefused = [] { return PrintService::instance().ChoiceRefused(); };
    s.PrintOnChosenPrinter = [](PrintLayout &aLayout) {
        PrintService &service = PrintService::instance();
        if (service.Print(aLayout.generate(false))) return true;
        // A file the writer could not make is named, with why; the run reports it as it reports any error.
        if (const QString said = service.FailureMessage(); !said.isEmpty()) throw std::runtime_error(said.toStdString());
        return false;
    };
    s.BeginPrinterRun = [] { PrintService::instance().BeginRun(); };
    s.EndPrinterRun = [] { return PrintService::instance().EndRun(); };
    s.FailureMessage = [] { return PrintService::instance().FailureMessage(); };
    s.LaunchPrintPreview = [aParent](const std::vector<const PageSource *> &aQueue) {
        TFPreviewForm::LaunchPrintPreview(aQueue, aParent);
    };
    return s;
}

}  // namespace zel
