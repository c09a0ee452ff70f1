#pragma once
// The balance column of the exemption statements 33 and 34: the ceiling run down year by year by
// the amounts deducted.

#include <vector>

namespace zel {

struct ExemptionLine {
    double Profit = 0;     // the year's profit (loss)
    double Deduction = 0;  // the amount deducted
};

struct ExemptionBalance {
    double Balance = 0;
    bool Cleared = false;  // a year without profit: its deduction and balance are 0
};

// Each line's balance: the balance before it (the ceiling for the first) less its deduction. With
// aClearYearsWithoutProfit, a line whose profit is 0 or less is cleared and the next line runs from
// the balance before it, so the rest of the ceiling is kept.
std::vector<ExemptionBalance> RunningBalances(double aCeiling, const std::vector<ExemptionLine> &aLines,
                                              bool aClearYearsWithoutProfit);

}  // namespace zel
