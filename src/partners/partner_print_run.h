#pragma once
// The print run of the partners' register: every personal-declaration layout of the current person
// and year, in the order of the company type (PartnerTypeInfo::PrintedLayouts), previewed into one
// preview window or printed on the printer chosen in the print dialog. No print options are asked
// and the print year is not read: the layouts read the register's partner key. The blank-form
// setting is the one the last company print run left.
//
// The run owns its layouts and its preview queue, and releases every layout, the cursor and the
// controls on every path (a cancelled printer dialog, a layout that raises an error included).
// Headless: the dialog, the printer, the preview window and the window's cursor are injected.

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "printing/print_context.h"
#include "printing/print_preview_queue.h"
#include "printing/printer_services.h"

class QWidget;

namespace zel {

class LayoutRegistry;
class RunLayouts;

// The printer and preview hooks (PrintOnChosenPrinter is PrintPartnerReport; the preview window
// shows every queued report), and the register's own.
struct PartnerPrintServices : PrinterServices {
    std::function<void(bool)> SetWaitCursor;
    // The controls of the Partners cursor (the grid), held back while printing.
    std::function<void(bool)> SetPartnerControlsEnabled;
    // The partner layouts (PartnerLayouts() when null).
    const LayoutRegistry *Registry = nullptr;
};

// Qt's print dialog on the application's printer, and the preview window over aParent.
PartnerPrintServices StandardPartnerPrintServices(QWidget *aParent);

class PartnerPrintRun {
public:
    // aContext: the company, its type and amended switch, the print-run settings, and `cells`
    // carrying the register as partner provider. The run's own queue replaces aContext.queue.
    PartnerPrintRun(PrintContext aContext, PartnerPrintServices aServices);
    ~PartnerPrintRun();
    PartnerPrintRun(const PartnerPrintRun &) = delete;
    PartnerPrintRun &operator=(const PartnerPrintRun &) = delete;

    // OnScreenBtnClick (PreviewPartnerDeclarations): each layout previewed in order, then the preview
    // window when the queue holds a report. False when an error stopped the run.
    bool PreviewPartnerDeclarations();
    // OnPrinterBtnClick: the print dialog, then each layout printed in order. False when the dialog
    // was cancelled or an error stopped the run.
    bool PrintPartnerDeclarations();

    QStringList Layouts() const;
    // The layouts the last preview queued, in order, and the layouts the last print printed.
    const QStringList &LastQueued() const { return m_lastQueued; }
    const QStringList &LastPrinted() const { return m_lastPrinted; }
    int LiveLayouts() const;

private:
    void release();

    PrintContext m_context;
    PartnerPrintServices m_services;
    PreviewQueue m_queue;
    std::unique_ptr<RunLayouts> m_layouts;
    QStringList m_lastQueued, m_lastPrinted;
};

}  // namespace zel
