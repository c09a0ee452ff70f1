/*
 * Gathers the workspace's company data into the context that a run's layouts read.
 */
#include "printing/print_context.h"

#include "accounts/declaration_dates.h"
#include "core/company/company.h"
#include "core/tables/company_context.h"
#include "core/company/workspace.h"

namespace zel {

PrintContext MakePrintContext(TZelWorkspace &aWorkspace, const CompanyDefinition &aDefinition, PreviewQueue &aQueue) {
    PrintContext context;
    context.companyType = aWorkspace.FCompanyType;
    context.amended = aWorkspace.ChkModification;
    context.legalForm = aWorkspace.FCompanyChakl;
    context.definition = aDefinition;
    // The workspace's own company comes first; CurrentCompany() is the fallback.
    context.company = aWorkspace.Company() ? aWorkspace.Company() : CurrentCompany();
    // Kept by address: the queue must outlive the context.
    context.queue = &aQueue;
    context.cells.emplace(aWorkspace);
    // Without this table monthsLate stays 0. A print year that is not a number is looked up as
    // year 0.
    if (aWorkspace.TableDeclarationDates)
        context.monthsLate = DeclarationDatesOf(aWorkspace, context.run().PrintYear.trimmed().toInt()).MonthsLate;
    return context;
}

}  // namespace zel
