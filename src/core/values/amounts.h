#pragma once
// Showing, reading and rounding amounts. All work on the scaled integer of TAmount, so no binary
// floating value ever decides a rounding.

#include <QString>

#include "core/values/amount.h"

namespace zel {

// The display mask for a number of decimals: 0, 1, 3 and 4 have their own; anything else gives two.
QString AmountFormatMask(int aDecimals);

// The amount under AmountFormatMask(aDecimals) with the process-wide separators, halves away from
// zero; a negative amount in parentheses, even when it shows as zero. Empty for 0 when aBlankWhenZero.
QString FormatAmount(int aDecimals, bool aBlankWhenZero, TAmount aAmount);

// The amount without its sign.
inline TAmount Abs(TAmount aAmount) { return aAmount < TAmount() ? -aAmount : aAmount; }

// aPercent percent of the amount, and the amount times aNumerator / aDenominator: one exact product,
// rounded once to four decimals (ties to even).
inline TAmount PercentOf(TAmount aAmount, TAmount aPercent) {
    return TAmount::fromQuotient(__int128(aAmount.scaled()) * aPercent.scaled(), __int128(100) * TAmount::kScale);
}
inline TAmount Fraction(TAmount aAmount, std::int64_t aNumerator, std::int64_t aDenominator) {
    return TAmount::fromQuotient(__int128(aAmount.scaled()) * aNumerator, aDenominator);
}

// A typed or stored amount text: "" is 0, commas are dropped, any character other than a digit or a
// period gives the amount -1. A remainder that is no number (no digit, two periods) raises
// ConvertError, one past the largest amount AmountOverflow. The value is rounded to four decimals,
// ties to even.
TAmount StrToAmount(const QString &aText);

// Rounds to aDecimals decimal places (-4 to 13; -3 rounds to thousands), halves away from zero.
// aDecimals outside that range is taken as its nearest end. A result past the largest amount raises
// AmountOverflow.
TAmount RoundAmount(int aDecimals, TAmount aAmount);

// The amount rounded up to a multiple of the unit (a negative amount moves toward zero); the amount
// unchanged when either is 0; AmountOverflow when the multiple is past the largest amount.
TAmount RoundUpToMultiple(TAmount aAmount, TAmount aUnit);

}  // namespace zel
