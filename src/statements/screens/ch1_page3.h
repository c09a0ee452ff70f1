#pragma once
// Page 3 of statement 1: the tax computation of capital companies (TFPage3) and of partnerships
// (TFormA1p3). Value cells only; the calculations turn the taxable result into the income tax, the
// late-filing penalties and the balance to pay or to refund. The page-3 layout and the declaration
// page read the cells these screens store.

#include <QPointer>
#include <optional>

#include "core/values/amount.h"
#include "statements/cells/statement_screen.h"

namespace zel {

// What page 3 reads besides its cells.
struct Page3ScreenInputs {
    int Year = 0;
    int MonthsLate = 0;    // of the declaration tab, for the working year
    int LegalForm = -1;    // the item index of the legal-form combo
    int CompanyChakl = -1; // the open company's legal form, for the offshore test
};

// The inputs of the workspace the context reads (the working year alone without one).
Page3ScreenInputs Page3InputsOf(const CellContext &aContext);

// The rates, factors and minimums of the page by year and legal form.
namespace page3 {
// The penalty factor: base x F x months / 100 / 10,000.
std::int64_t PenaltyFactor(int aYear);
// The penalty of a base, exact on the scaled integer (rounded toward +infinity at 1/10,000).
TAmount Penalty(TAmount aBase, int aYear, int aMonthsLate);
// aBase x aNumerator / aDenominator, exact, rounded toward +infinity at 1/10,000.
TAmount Portion(TAmount aBase, std::int64_t aNumerator, std::int64_t aDenominator);
// The minimum of a penalty line (152 to 156) for a legal form and year; none: the cap only.
std::optional<TAmount> MinimumPenalty(int aLine, int aLegalForm, int aYear);
// The year-dependent minimum (lines 152 and 153 of forms 5 and 6, the offshore penalties).
TAmount YearMinimumPenalty(int aYear);
// Below the minimum: the minimum (the cap is then not applied); otherwise at most the cap.
TAmount MinimumAndCap(TAmount aPenalty, std::optional<TAmount> aMinimum, TAmount aCap);
// The rounding unit of the year.
TAmount RoundingUnit(int aYear);
}  // namespace page3

class TFPage3 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFPage3(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // The show steps before the calculation: the offshore and penalty locks.
    static void PrepareCells(ScreenCells &aCells, const Page3ScreenInputs &aInputs);
    static void SumUpdate(ScreenCells &aCells, const Page3ScreenInputs &aInputs);
    // The change of CH1_101's text: recalculates when it reads 0.
    static void CH1_101Change(ScreenCells &aCells, CellModel &aCell);
};

class TFormA1p3 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormA1p3(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFPage3> FPage3;
inline QPointer<TFormA1p3> FormA1p3;
void EnsureFPage3(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFormA1p3(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
