#include "partners/partner_print_run.h"

#include <stdexcept>

#include "core/values/messages.h"
#include "partners/layouts/partner_layout.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/partner_screen_list.h"
#include "printing/print_driver.h"
#include "printing/print_layout.h"
#include "statements/statement_preparation.h"

namespace zel {

namespace {

// Runs aOff's opposite on leaving the scope, whatever way it is left.
class Restore {
public:
    Restore(const std::function<void(bool)> &aSwitch, bool aDuring) : m_switch(aSwitch), m_during(aDuring) {
        if (m_switch) m_switch(m_during);
    }
    ~Restore() {
        if (m_switch) m_switch(!m_during);
    }
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;

private:
    const std::function<void(bool)> &m_switch;
    bool m_during;
};

void ShowRunError(const std::exception_ptr &aError) {
    try {
        std::rethrow_exception(aError);
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    } catch (...) {
        ShowAppMessage(QStringLiteral("Unknown error"));
    }
}

// The person's forms print what their screens would leave, opened or not.
void PreparePartnerForms(const PrintContext &aContext) {
    if (!aContext.cells || !aContext.cells->Partners() || aContext.cells->Partners()->CurrentPartnerCode().isEmpty()) return;
    RegisterPartnerScreens();
    std::vector<ScreenToPrepare> screens;
    for (const PartnerStatementButton &button : PartnerStatementButtons()) {
        const QString screen = PartnerScreenOf(QLatin1String(button.Button), aContext.companyType);
        if (screen.isEmpty()) continue;
        QString caption = QString::fromUtf8(button.Caption);
        if (QLatin1String(button.Button) == QLatin1String("BitBtnF3"))
            caption = PartnerTypeInfoOf(aContext.companyType).BitBtnF3Caption;
        screens.push_back({0, caption, screen});
    }
    const std::vector<StatementPreparationFailure> failures = PrepareScreens(*aContext.cells, screens);
    if (!failures.empty()) throw std::runtime_error(PreparationFailureMessage(failures).toStdString());
}

}  // namespace

PartnerPrintServices StandardPartnerPrintServices(QWidget *aParent) {
    PartnerPrintServices s;
    static_cast<PrinterServices &>(s) = StandardPrinterServices(aParent);
    return s;
}

PartnerPrintRun::PartnerPrintRun(PrintContext aContext, PartnerPrintServices aServices)
    : m_context(std::move(aContext)), m_services(std::move(aServices)) {
    if (!m_services.Registry) m_services.Registry = &PartnerLayouts();
    m_context.queue = &m_queue;
    m_layouts = std::make_unique<RunLayouts>(*m_services.Registry, m_context);
}

PartnerPrintRun::~PartnerPrintRun() {
    m_layouts.reset();
    m_queue.clear();
}

QStringList PartnerPrintRun::Layouts() const { return PartnerTypeInfoOf(m_context.companyType).PrintedLayouts; }

int PartnerPrintRun::LiveLayouts() const { return m_layouts->count(); }

void PartnerPrintRun::release() {
    m_layouts->releaseAll();
    m_queue.clear();
}

bool PartnerPrintRun::PreviewPartnerDeclarations() {
    m_lastQueued.clear();
    m_queue.clear();
    Restore cursor(m_services.SetWaitCursor, true);
    bool ok = true;
    try {
        PreparePartnerForms(m_context);
        for (const QString &name : Layouts()) m_layouts->ensureLayout(name).preview();
        for (const PreviewEntry &entry : m_queue.entries()) m_lastQueued << entry.className;
        ShowOverlongRegistrations(m_context);
        m_queue.launch(m_services.LaunchPrintPreview);
    } catch (...) {
        ok = false;
        ShowRunError(std::current_exception());
    }
    release();
    return ok;
}

bool PartnerPrintRun::PrintPartnerDeclarations() {
    m_lastPrinted.clear();
    Restore cursor(m_services.SetWaitCursor, true);
    bool ok = true;
    try {
        PreparePartnerForms(m_context);
        if (!m_services.ChoosePrinter || !m_services.ChoosePrinter()) {
            ok = false;
        } else {
            Restore controls(m_services.SetPartnerControlsEnabled, false);
            // The run's file is finished however the run ends, with the reports printed so far.
            const auto endRun = [this] { return !m_services.EndPrinterRun || m_services.EndPrinterRun(); };
            if (m_services.BeginPrinterRun) m_services.BeginPrinterRun();
            try {
                for (const QString &name : Layouts()) {
                    PrintLayout &layout = m_layouts->ensureLayout(name);
                    if (m_services.PrintOnChosenPrinter && !m_services.PrintOnChosenPrinter(layout))
                        throw std::runtime_error(PrinterFailureMessage(m_services).toStdString());
                    m_lastPrinted << name;
                    // As the register frees them: ف 3 and أ 49 right after their print.
                    if (name == kF3Layout || name == kA49Layout) m_layouts->release(name);
                }
            } catch (...) {
                endRun();
                throw;
            }
            if (!endRun()) throw std::runtime_error(PrinterFailureMessage(m_services).toStdString());
            ShowOverlongRegistrations(m_context);
        }
    } catch (...) {
        ok = false;
        ShowRunError(std::current_exception());
    }
    release();
    return ok;
}

}  // namespace zel
