#pragma once
// The totals of page 3 of the holding companies' (ھ 1) and exempt establishments' (ج 2)
// declarations, shared by their entry screens and their print layouts so that both show the same
// balances.

#include <array>

#include "core/values/amount.h"

namespace zel {

struct HoldingPage3Input {
    std::array<TAmount, 5> Taxes;      // lines 141 to 145
    std::array<TAmount, 5> Penalties;  // lines 151 to 155
    TAmount PaidTax;                   // 161
    TAmount PaidPenalty;               // 166
    TAmount Unit;                      // the income-tax rounding unit
};

struct HoldingPage3Result {
    TAmount L146, L156, L160, L165, L162, L167, L163;
};

// 146 and 156 the sums; 160 = 146, 165 = 156; 162 = 160 - |161| and 167 = 165 - |166|, each rounded
// up to the unit when above 0, else 0; 163 = 162 + 167. A paid amount counts by its absolute value.
HoldingPage3Result HoldingPage3Totals(const HoldingPage3Input &aInput);

struct ExemptPage3Input {
    TAmount L210, L220, L230, L240;  // J2P3_1 to J2P3_4
    TAmount L300;                    // J2P3_6, lump-sum wages
    TAmount Persons250, Persons300;  // J2P3_10 and J2P3_7
};

struct ExemptPage3Result {
    TAmount L250;     // J2P3_5
    TAmount L310;     // J2P3_8
    TAmount Persons;  // J2P3_9
};

ExemptPage3Result ExemptPage3Totals(const ExemptPage3Input &aInput);

}  // namespace zel
