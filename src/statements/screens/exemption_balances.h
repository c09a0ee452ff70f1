#pragma once
// The balance column of the exemption statements 33 and 34: the ceiling run down year by year by
// the amounts deducted.

#include <vector>

#include "statements/cells/screen_amount.h"

namespace zel {

struct ExemptionLine {
    ScreenAmount Profit;     // the year's profit (loss)
    ScreenAmount Deduction;  // the amount deducted
};

struct ExemptionBalance {
    ScreenAmount Balance;
    bool Cleared = false;  // a year without profit: its deduction and balance are 0
};

// Each line's balance: the balance before it (the ceiling for the first) less its deduction. With
// aClearYearsWithoutProfit, a line whose profit is 0 or less is cleared and the next line runs from
// the balance before it, so the rest of the ceiling is kept.
std::vector<ExemptionBalance> RunningBalances(ScreenAmount aCeiling, const std::vector<ExemptionLine> &aLines,
                                              bool aClearYearsWithoutProfit);

}  // namespace zel
