#pragma once
// The two roll-ups of the trial balance that statements, layouts and the declaration read:
// BalPrt by account-code prefix (one year, the year before in the previous-year columns) and
// BufBalance by template account of the fiscal year. Each rewrites its table in one transaction:
// a failure leaves the table, and the workspace's running sums, as they were.

namespace zel {

class TZelWorkspace;

// Rebuilds BalPrt for aYear and adds aYear - 1 when that year has rows; sets FSumDB, FSumCR,
// FSumSoldeDb and FSumSoldeCR to the year's column totals. A year without rows shows
// "لا يوجد شيء للطباعة" and changes nothing; the result says whether BalPrt was rebuilt.
bool PrepareBalanceToBePrinted(TZelWorkspace &aWorkspace, int aYear);
// The first pass alone: BalPrt emptied and filled with the prefixes of aYear's accounts.
void BuildBalanceToBePrinted(TZelWorkspace &aWorkspace, int aYear);
// The second pass alone: aPrevYear's amounts added into the previous-year columns of the rows of
// aPrevYear + 1, with rows of their own for prefixes that year lacks.
void AddPreviousYearToBalanceToBePrinted(TZelWorkspace &aWorkspace, int aPrevYear);

// Refills BufBalance with one row per template account of the year of
// DeclarationDates.Fiscal_Year_from, the year before in the previous-year columns. Without a
// fiscal-year start date it says so and leaves the buffer as it was (result false).
bool FillBufBalanceByTemplate(TZelWorkspace &aWorkspace);
// The same for aYear, the year before in the previous-year columns (a print run passes its print
// year).
void FillBufBalanceByTemplate(TZelWorkspace &aWorkspace, int aYear);

}  // namespace zel
