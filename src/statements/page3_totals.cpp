#include "statements/page3_totals.h"

#include "core/values/amounts.h"

namespace zel {

namespace {


// The balance due rounded up to the unit; nothing when it is not above 0.
TAmount Balance(TAmount aDue, TAmount aPaid, TAmount aUnit) {
    const TAmount balance = aDue - Abs(aPaid);
    return balance > TAmount() ? RoundUpToMultiple(balance, aUnit) : TAmount();
}

}  // namespace

HoldingPage3Result HoldingPage3Totals(const HoldingPage3Input &aInput) {
    HoldingPage3Result r;
    for (const TAmount tax : aInput.Taxes) r.L146 += tax;
    for (const TAmount penalty : aInput.Penalties) r.L156 += penalty;
    r.L160 = r.L146;
    r.L165 = r.L156;
    r.L162 = Balance(r.L160, aInput.PaidTax, aInput.Unit);
    r.L167 = Balance(r.L165, aInput.PaidPenalty, aInput.Unit);
    r.L163 = r.L162 + r.L167;
    return r;
}

ExemptPage3Result ExemptPage3Totals(const ExemptPage3Input &aInput) {
    ExemptPage3Result r;
    r.L250 = aInput.L210 + aInput.L220 + aInput.L230 + aInput.L240;
    r.L310 = r.L250 + aInput.L300;
    r.Persons = aInput.Persons250 + aInput.Persons300;
    return r;
}

}  // namespace zel
