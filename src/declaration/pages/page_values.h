#pragma once
// How declaration pages turn engine values into amounts and texts, and how their rules compare
// amounts. Each rule of a page names one comparison form; the forms are here so that every page
// compares the same way.

#include <QString>
#include <optional>

#include "core/values/amount.h"

namespace zel {

// An engine value in units as a fixed-point amount: times 10000 in double arithmetic, the nearest
// integer, a tie to the even one; 0 for an undefined value, AmountOverflow past the range. Every scaled
// value a rule compares with a TAmount goes through here first.
TAmount ToAmount(double aValue);

// The number text of cell values and table rows: "0" for zero (negative zero included), else at most
// 15 significant digits in fixed notation, "." as decimal point, no grouping, no trailing zeros, no
// bare point, a leading "-" (1000.5, 1000, -70, 1.2346). The TAmount form rounds its exact decimal
// half away from zero; the double form rounds its binary value to the nearest. Raises
// DeclarationFormatError for an infinite or undefined value.
QString NumberText(TAmount aAmount);
QString NumberText(double aValue);

// A stored check-box text as a mark: "1" exactly when it is "TRUE".
QString YesNo(const QString &aStoredText);

// A whole number as the header checks read one: leading blanks skipped, an optional sign, decimal
// digits and nothing after, within the 64-bit range. No value otherwise.
std::optional<qint64> ParseWholeNumber(const QString &aText);

// ---- comparison forms --------------------------------------------------------------------------
// Exact: the TAmount operators (==, <, ...) and the sign below.
// Float: the double operators on engine values.

// -1, 0 or 1.
inline int AmountSign(TAmount aAmount) { return aAmount.scaled() < 0 ? -1 : aAmount.scaled() > 0 ? 1 : 0; }

// Equal once both sides are rounded to whole units, halves away from zero.
bool SameWholeUnits(TAmount aLeft, TAmount aRight);

// Float within 0.001 in units.
bool SameWithinThousandth(double aLeft, double aRight);
// Exact: within 0.001 in units.
bool SameWithinThousandth(TAmount aLeft, TAmount aRight);

// Float within the larger of 1E-16 and 1E-16 times the smaller magnitude.
bool SameValue(double aLeft, double aRight);

}  // namespace zel
