/*
 * Runs a ceiling down line by line and returns one balance per line, in the same order.
 */
#include "statements/screens/exemption_balances.h"

namespace zel {

std::vector<ExemptionBalance> RunningBalances(ScreenAmount aCeiling, const std::vector<ExemptionLine> &aLines,
                                              bool aClearYearsWithoutProfit) {
    std::vector<ExemptionBalance> balances;
    balances.reserve(aLines.size());
    ScreenAmount before = aCeiling;
    for (const ExemptionLine &line : aLines) {
        if (aClearYearsWithoutProfit && line.Profit <= 0) {
            // before stays untouched here: a ceiling of 100 with deductions 30, a loss year, then
            // 20 gives 70, cleared, 50.
            balances.push_back({ScreenAmount(), true});
            continue;
        }
        before -= line.Deduction;
        balances.push_back({before, false});
    }
    return balances;
}

}  // namespace zel
