#include "printing/printer_services.h"

#include "platform/report/report_output.h"
#include "printing/preview_form.h"
#include "printing/print_layout.h"
#include "printing/print_service.h"

namespace zel {

PrinterServices StandardPrinterServices(QWidget *aParent) {
    PrinterServices s;
    s.ChoosePrinter = [aParent] { return PrintService::instance().ChoosePrinter(aParent); };
    s.PrintOnChosenPrinter = [](PrintLayout &aLayout) { return PrintService::instance().Print(aLayout.generate(false)); };
    s.BeginPrinterRun = [] { PrintService::instance().BeginRun(); };
    s.EndPrinterRun = [] { return PrintService::instance().EndRun(); };
    s.LaunchPrintPreview = [aParent](const std::vector<const PageSource *> &aQueue) {
        TFPreviewForm::LaunchPrintPreview(aQueue, aParent);
    };
    return s;
}

}  // namespace zel
