#pragma once
// Amounts in tests: a literal in units as the TAmount it stands for, and how a failed check prints
// an amount or a screen total.

#include <ostream>

#include "core/values/amount.h"
#include "core/values/amounts.h"
#include "statements/cells/screen_amount.h"

namespace zel {

inline TAmount Amt(double aUnits) { return TAmount::fromDouble(aUnits); }

// A check against a literal in units compares with the amount the literal stands for.
inline bool operator==(TAmount aAmount, double aUnits) { return aAmount == Amt(aUnits); }
inline bool operator==(ScreenAmount aAmount, double aUnits) { return aAmount == ScreenAmount(Amt(aUnits)); }

inline void PrintTo(TAmount aAmount, std::ostream *aOut) { *aOut << FormatAmount(4, false, aAmount).toStdString(); }
inline void PrintTo(ScreenAmount aAmount, std::ostream *aOut) { *aOut << ScreenAmountText(aAmount).toStdString(); }

}  // namespace zel
