/*
 * Opening keeps the address of the caller's company, which must outlive its use; closing clears
 * it.
 */
#include "core/workspace.h"

#include "core/company_tables.h"

namespace zel {

TZelWorkspace::TZelWorkspace() = default;
TZelWorkspace::~TZelWorkspace() = default;

void TZelWorkspace::OpenCompanyTables(TZelCompany &aCompany) { m_company = &aCompany; }

void TZelWorkspace::CloseCompanyTables() { m_company = nullptr; }

}  // namespace zel
