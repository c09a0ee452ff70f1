#pragma once
// What every layout of a print run reads besides its own cells: the print-run settings, the
// company's type and flags, its definition snapshot, the company the run prints and the preview
// queue of the run.

#include <QChar>
#include <QStringList>
#include <optional>

#include "core/company/company_definition.h"
#include "core/company/print_run_settings.h"
#include "statements/cells/cell_context.h"

namespace zel {

class TableCompany;
class TZelWorkspace;
class PreviewQueue;
class PrintSelection;
class RunLayouts;

struct PrintContext {
    const PrintRunSettings *settings = &PrintRun();
    QChar companyType;      // FCompanyType: one of "ABCJMH"
    bool amended = false;   // ChkModification
    int legalForm = -1;     // FCompanyChakl: the legal-form item index
    int monthsLate = 0;     // of the print year's declaration dates
    CompanyDefinition definition;
    TableCompany *company = nullptr;  // the layouts' cells are read in this company
    PreviewQueue *queue = nullptr;
    RunLayouts *layouts = nullptr;
    // The run's ticks (page 2 of statement 1 fills a square for each); none outside a print run.
    const PrintSelection *selection = nullptr;  // the run's layouts, set while a RunLayouts over this context lives
    // The value engine's view of the company: account cells are recomputed from the printed
    // balance for the working year, which the print options set to the print year.
    std::optional<CellContext> cells;

    // The registration numbers too long for their nine boxes that the run's pages printed whole
    // instead, each with its page's statement code, for the run to say so when it ends.
    QStringList overlongRegistrations;

    const PrintRunSettings &run() const { return *settings; }
};

// The context of a print run over the workspace's open company, with the current print-run
// settings; the months late come from the declaration dates of the print year.
PrintContext MakePrintContext(TZelWorkspace &aWorkspace, const CompanyDefinition &aDefinition, PreviewQueue &aQueue);

}  // namespace zel
