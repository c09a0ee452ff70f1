#pragma once
// What a page writer gets beside its page: the export's snapshot, the value engine keyed by the
// declaration year, the stored cells, the company tables some pages read directly, the error list,
// the running values and flags, and the document's Assessment. One PageContext serves every page of
// one export; a new export makes a new one, so its running values and flags start cleared.

#include <QString>
#include <memory>
#include <optional>

#include "core/values/amount.h"
#include "declaration/model/declaration_model.h"
#include "declaration/pages/export_context.h"
#include "declaration/pages/running_values.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/value_engine.h"

namespace zel {

class DeclarationErrorList;
class TZelWorkspace;
class TZelQuery;
class TTblAccCmpnt;
class TTblBufBalance;
class TTableBalance;

// A stored cell as a page reads it: whether its record exists, and what it holds (0 and '' without).
struct StoredCell {
    bool Present = false;
    TAmount Amount;
    QString Identif;
    bool Overridden = false;
};

class PageContext {
public:
    PageContext(const ExportContext &aExport, TZelWorkspace &aWorkspace, DeclarationErrorList &aErrors,
                Assessment aAssessment);
    ~PageContext();
    PageContext(const PageContext &) = delete;
    PageContext &operator=(const PageContext &) = delete;

    const ExportContext &Export() const { return m_export; }
    int DeclarationYear() const { return m_export.DeclarationYear; }

    // The value engine's context: the workspace's cursors with the declaration year as working year,
    // so year 0 and the template-account sums read the declaration year too.
    const CellContext &Cells() const { return m_cells; }

    // The engine's reads of the declaration year.
    TAmount GetLocationAmount(const QString &aLocation) const;
    QString GetLocationIdentif(const QString &aLocation) const;
    TAmount CalcDefaultValue(CellDefaultKind aKind, const QString &aLocation) const;

    // The record (code, declaration year), (code, aYear), or the code's first record, the lowest
    // year, for cells kept once for all years. The code in any case.
    StoredCell Stored(const QString &aLocation);
    StoredCell Stored(const QString &aLocation, int aYear);
    StoredCell StoredYearless(const QString &aLocation);
    // The statement cells' store for what a page writes back; null without a company.
    CellStore *Store();

    // The open company's tables that some pages read directly (null without a company).
    TTblAccCmpnt *TblAccCmpnt() const;
    TTblBufBalance *TblBufBalance() const;
    TTableBalance *TableBalance() const;
    TZelQuery &TotQuery();

    // One error row; the page goes on.
    void AddDeclarationError(const QString &AStatement, const QString &AProblemCell, const QString &AProblem,
                             const QString &AXmlCell);
    DeclarationErrorList &Errors() const { return m_errors; }

    RunningValues &Values() { return m_values; }
    const RunningValues &Values() const { return m_values; }
    ExportFlags &Flags() { return m_flags; }
    const ExportFlags &Flags() const { return m_flags; }

    Assessment GetAssessment() const { return m_assessment; }

private:
    StoredCell Read(const CellKey &aKey);

    ExportContext m_export;
    TZelWorkspace &m_workspace;
    CellContext m_cells;
    std::optional<CellStore> m_store;
    DeclarationErrorList &m_errors;
    Assessment m_assessment;
    RunningValues m_values;
    ExportFlags m_flags;
    std::unique_ptr<TZelQuery> m_query;
};

}  // namespace zel
