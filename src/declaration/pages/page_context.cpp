/*
 * Gives page writers one point of access to an export's data, and fixes the year of their reads.
 * Calculated values go through the engine with m_cells, while stored records go through Read and
 * the optional store. The workspace and error list are held by reference and must outlive the
 * context.
 */
#include "declaration/pages/page_context.h"

#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "core/tables/zel_query.h"
#include "declaration/errors/declaration_error_list.h"

namespace zel {

PageContext::PageContext(const ExportContext &aExport, TZelWorkspace &aWorkspace, DeclarationErrorList &aErrors,
                         Assessment aAssessment)
    : m_export(aExport),
      m_workspace(aWorkspace),
      m_cells(CellContext(aWorkspace).WithWorkingYear(aExport.WorkingYear())),
      m_errors(aErrors),
      m_assessment(aAssessment) {
    // Decided once: without the table at construction, the store stays absent for the life of the
    // context.
    if (aWorkspace.TblAccCmpnt) m_store.emplace(*aWorkspace.TblAccCmpnt);
}

// Defined here because destroying the unique_ptr needs the complete TZelQuery, which the header
// only declares.
PageContext::~PageContext() = default;

TAmount PageContext::GetLocationAmount(const QString &aLocation) const {
    // The zel:: prefix is needed: the member of the same name hides the free function.
    return zel::GetLocationAmount(m_cells, aLocation, DeclarationYear());
}

QString PageContext::GetLocationIdentif(const QString &aLocation) const {
    return zel::GetLocationIdentif(m_cells, aLocation, DeclarationYear());
}

TAmount PageContext::CalcDefaultValue(CellDefaultKind aKind, const QString &aLocation) const {
    return zel::CalcDefaultValue(m_cells, aKind, aLocation, DeclarationYear());
}

StoredCell PageContext::Read(const CellKey &aKey) {
    StoredCell cell;
    // No store and no record give the same result, a cell with Present false, so callers need not
    // test for a company first.
    if (!m_store || !m_store->Find(aKey)) return cell;
    const CellValue v = m_store->Value();
    cell.Present = true;
    cell.Amount = v.Amount;
    cell.Identif = v.Identif;
    cell.Overridden = v.Overridden;
    return cell;
}

StoredCell PageContext::Stored(const QString &aLocation) { return Read(CellKey::ForYear(aLocation, DeclarationYear())); }

StoredCell PageContext::Stored(const QString &aLocation, int aYear) { return Read(CellKey::ForYear(aLocation, aYear)); }

StoredCell PageContext::StoredYearless(const QString &aLocation) {
    return Read(CellKey::Yearless(aLocation, DeclarationYear()));
}

CellStore *PageContext::Store() { return m_store ? &*m_store : nullptr; }

TTblAccCmpnt *PageContext::TblAccCmpnt() const { return m_workspace.TblAccCmpnt.get(); }
TTblBufBalance *PageContext::TblBufBalance() const { return m_workspace.TblBufBalance.get(); }
TTableBalance *PageContext::TableBalance() const { return m_workspace.TableBalance.get(); }

TZelQuery &PageContext::TotQuery() {
    // Created on first use and then shared by every caller, so a page can't rely on its contents
    // after another has used it.
    if (!m_query) m_query = std::make_unique<TZelQuery>();
    return *m_query;
}

void PageContext::AddDeclarationError(const QString &AStatement, const QString &AProblemCell, const QString &AProblem,
                                      const QString &AXmlCell) {
    m_errors.AddDeclarationError(AStatement, AProblemCell, AProblem, AXmlCell);
}

}  // namespace zel
