#pragma once
// An amount as a screen's calculation carries it: exact, in ten-thousandths, and wide, so that a
// total of cells past the largest amount is still a total with its sign. A cell shows such a total
// as the trial-balance grid shows its footer ("> 922,337,203,685,477"), and stores nothing; every
// amount within the largest is shown and stored as the TAmount it is.

#include <QString>
#include <compare>

#include "core/values/amount.h"
#include "core/values/amounts.h"

namespace zel {

class ScreenAmount {
public:
    constexpr ScreenAmount() = default;
    constexpr ScreenAmount(TAmount aAmount) : m_scaled(aAmount.scaled()) {}
    // Whole units, for the literal amounts of a calculation (0 mostly).
    constexpr ScreenAmount(int aUnits) : m_scaled(__int128(aUnits) * TAmount::kScale) {}
    // A floating value is no amount: it would pass through a double.
    ScreenAmount(double) = delete;
    // A total past the largest amount, with the sign of aNegative.
    static constexpr ScreenAmount PastLargest(bool aNegative) {
        ScreenAmount a;
        a.m_scaled = (__int128(TAmount::kLargestScaled) + 1) * (aNegative ? -1 : 1);
        return a;
    }

    constexpr bool IsPastLargest() const { return !TAmount::inRange(m_scaled); }
    // The amount; AmountOverflow past the largest.
    constexpr TAmount Amount() const { return TAmount::fromWide(m_scaled); }

    constexpr auto operator<=>(const ScreenAmount &) const = default;
    constexpr ScreenAmount operator-() const { return Wide(-m_scaled); }
    friend constexpr ScreenAmount operator+(ScreenAmount a, ScreenAmount b) { return Wide(a.m_scaled + b.m_scaled); }
    friend constexpr ScreenAmount operator-(ScreenAmount a, ScreenAmount b) { return Wide(a.m_scaled - b.m_scaled); }
    constexpr ScreenAmount &operator+=(ScreenAmount o) { return *this = *this + o; }
    constexpr ScreenAmount &operator-=(ScreenAmount o) { return *this = *this - o; }

private:
    static constexpr ScreenAmount Wide(__int128 aScaled) {
        ScreenAmount a;
        // Far past the largest a total only needs its sign: it stays a total however many are added.
        constexpr __int128 kBound = __int128(TAmount::kLargestScaled) * 1'000'000;
        a.m_scaled = aScaled > kBound ? kBound : aScaled < -kBound ? -kBound : aScaled;
        return a;
    }
    __int128 m_scaled = 0;
};

inline ScreenAmount Abs(ScreenAmount a) { return a < 0 ? -a : a; }

// Rounded up to a multiple of aUnit as RoundUpToMultiple rounds; a total past the largest stays as it is.
ScreenAmount RoundUpTotal(ScreenAmount aAmount, TAmount aUnit);

// FormatAmount with no decimals, or past the largest amount "> 922,337,203,685,477" ("<" below the
// lowest), held left to right.
QString ScreenAmountText(ScreenAmount aAmount);
// The amount in whole units with grouped thousands and a leading "-" (halves away from zero), or the
// text past the largest as above.
QString ScreenWholeText(ScreenAmount aAmount);
// The past-the-largest text back: a total with its sign; none for any other text.
bool IsPastLargestText(const QString &aText, bool *aNegative = nullptr);

}  // namespace zel
