#pragma once
// TAmount: a fixed-point amount with four decimal places, held as the value times 10000.
// Every sum, difference, product and conversion is checked: a result past the largest amount
// (922,337,203,685,477 either way) raises AmountOverflow (its text is for the user), never a wrong
// amount. The same largest amount bounds a typed cell, an imported line, a stored row and a total.

#include <QtGlobal>
#include <cmath>
#include <compare>
#include <cstdint>
#include <stdexcept>

namespace zel {

class AmountOverflow : public std::overflow_error {
public:
    AmountOverflow() : std::overflow_error(kText) {}
    // Names TAmount::kLargestScaled.
    static constexpr const char *kText = "المبلغ يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)";
};

class TAmount {
public:
    static constexpr std::int64_t kScale = 10000;
    // The largest amount in ten-thousandths: whole units, so that the message can name it plainly;
    // the lowest is its negative.
    static constexpr std::int64_t kLargestScaled = 922'337'203'685'477 * kScale;
    static constexpr bool inRange(__int128 aScaled) { return aScaled >= -kLargestScaled && aScaled <= kLargestScaled; }
    static constexpr TAmount largest() { return TAmount(kLargestScaled); }

    constexpr TAmount() = default;
    static constexpr TAmount fromScaled(std::int64_t scaled) { return TAmount(scaled); }
    // A wide intermediate narrowed back to an amount: past the largest it raises AmountOverflow.
    static constexpr TAmount fromWide(__int128 scaled) {
        if (!inRange(scaled)) throw AmountOverflow();
        return TAmount(static_cast<std::int64_t>(scaled));
    }
    static constexpr TAmount fromInt(std::int64_t units) { return TAmount(Mul(units, kScale)); }
    // The nearest ten-thousandth of the binary value, ties to even (a stored real is read as its
    // shortest decimal instead: ScaledFromReal).
    static TAmount fromDouble(double value) { return fromScaledReal(static_cast<long double>(value) * kScale); }
    // A scaled value computed in reals, rounded to the nearest integer, ties to even.
    static TAmount fromScaledReal(long double scaled) {
        const long double rounded = std::nearbyint(scaled);
        if (!(rounded >= -kLargestScaled && rounded <= kLargestScaled)) throw AmountOverflow();
        return TAmount(static_cast<std::int64_t>(rounded));
    }

    constexpr std::int64_t scaled() const { return m_scaled; }
    double toDouble() const { return static_cast<double>(m_scaled) / kScale; }
    constexpr bool isZero() const { return m_scaled == 0; }

    constexpr auto operator<=>(const TAmount &) const = default;
    constexpr bool operator==(const TAmount &) const = default;
    // Against whole units, for the signs and literal amounts of rules (amount > 0).
    constexpr auto operator<=>(int aUnits) const { return __int128(m_scaled) <=> __int128(aUnits) * kScale; }
    constexpr bool operator==(int aUnits) const { return __int128(m_scaled) == __int128(aUnits) * kScale; }

    constexpr TAmount operator-() const { return TAmount(Sub(0, m_scaled)); }
    constexpr TAmount operator+(TAmount o) const { return TAmount(Add(m_scaled, o.m_scaled)); }
    constexpr TAmount operator-(TAmount o) const { return TAmount(Sub(m_scaled, o.m_scaled)); }
    constexpr TAmount &operator+=(TAmount o) { return *this = *this + o; }
    constexpr TAmount &operator-=(TAmount o) { return *this = *this - o; }
    // Scaled aNumerator / aDenominator, rounded once to the nearest ten-thousandth, ties to even, in
    // exact integer arithmetic; a quotient by zero has no amount (AmountOverflow).
    static constexpr TAmount fromQuotient(__int128 aNumerator, __int128 aDenominator) {
        if (aDenominator == 0) throw AmountOverflow();
        if (aDenominator < 0) aNumerator = -aNumerator, aDenominator = -aDenominator;
        __int128 q = aNumerator / aDenominator;
        const __int128 r = aNumerator % aDenominator;
        const __int128 twice = (r < 0 ? -r : r) * 2;
        if (twice > aDenominator || (twice == aDenominator && q % 2 != 0)) q += r < 0 ? -1 : 1;
        return fromWide(q);
    }
    // Products and quotients are rounded back to four decimals once, ties to even.
    constexpr TAmount operator*(TAmount o) const { return fromQuotient(__int128(m_scaled) * o.m_scaled, kScale); }
    constexpr TAmount operator/(TAmount o) const { return fromQuotient(__int128(m_scaled) * kScale, o.m_scaled); }
    constexpr TAmount operator*(std::int64_t n) const { return TAmount(Mul(m_scaled, n)); }

private:
    constexpr explicit TAmount(std::int64_t scaled) : m_scaled(scaled) {}
    static constexpr std::int64_t Checked(bool aWrapped, std::int64_t r) {
        if (aWrapped || r > kLargestScaled || r < -kLargestScaled) throw AmountOverflow();
        return r;
    }
    static constexpr std::int64_t Add(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        const bool wrapped = __builtin_add_overflow(a, b, &r);
        return Checked(wrapped, r);
    }
    static constexpr std::int64_t Sub(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        const bool wrapped = __builtin_sub_overflow(a, b, &r);
        return Checked(wrapped, r);
    }
    static constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        const bool wrapped = __builtin_mul_overflow(a, b, &r);
        return Checked(wrapped, r);
    }
    std::int64_t m_scaled = 0;
};

}  // namespace zel
