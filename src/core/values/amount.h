#pragma once
// TAmount: a fixed-point amount with four decimal places, held as the value times 10000.
// Every sum, difference, product and conversion is checked: a result past the 64-bit range raises
// AmountOverflow (its text is for the user), never a wrong amount.

#include <QtGlobal>
#include <cmath>
#include <compare>
#include <cstdint>
#include <stdexcept>

namespace zel {

class AmountOverflow : public std::overflow_error {
public:
    AmountOverflow() : std::overflow_error(kText) {}
    // The largest amount is 922,337,203,685,477.5807.
    static constexpr const char *kText = "المبلغ يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)";
};

class TAmount {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr TAmount() = default;
    static constexpr TAmount fromScaled(std::int64_t scaled) { return TAmount(scaled); }
    static constexpr TAmount fromInt(std::int64_t units) { return TAmount(Mul(units, kScale)); }
    // Rounds to the nearest ten-thousandth, ties to even, as tables' floating columns are read.
    static TAmount fromDouble(double value) { return fromScaledReal(static_cast<long double>(value) * kScale); }
    // A scaled value computed in reals, rounded to the nearest integer, ties to even.
    static TAmount fromScaledReal(long double scaled) {
        const long double rounded = std::nearbyint(scaled);
        // -2^63 is the lowest; 2^63 is one past the highest.
        if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) throw AmountOverflow();
        return TAmount(static_cast<std::int64_t>(rounded));
    }

    constexpr std::int64_t scaled() const { return m_scaled; }
    double toDouble() const { return static_cast<double>(m_scaled) / kScale; }
    constexpr bool isZero() const { return m_scaled == 0; }

    constexpr auto operator<=>(const TAmount &) const = default;

    constexpr TAmount operator-() const { return TAmount(Sub(0, m_scaled)); }
    constexpr TAmount operator+(TAmount o) const { return TAmount(Add(m_scaled, o.m_scaled)); }
    constexpr TAmount operator-(TAmount o) const { return TAmount(Sub(m_scaled, o.m_scaled)); }
    constexpr TAmount &operator+=(TAmount o) { return *this = *this + o; }
    constexpr TAmount &operator-=(TAmount o) { return *this = *this - o; }
    // Products and quotients are rounded back to four decimals, ties to even.
    TAmount operator*(TAmount o) const {
        return fromScaledReal(static_cast<long double>(m_scaled) * o.m_scaled / kScale);
    }
    // A quotient by zero has no amount either.
    TAmount operator/(TAmount o) const {
        if (o.m_scaled == 0) throw AmountOverflow();
        return fromScaledReal(static_cast<long double>(m_scaled) * kScale / o.m_scaled);
    }
    constexpr TAmount operator*(std::int64_t n) const { return TAmount(Mul(m_scaled, n)); }

private:
    constexpr explicit TAmount(std::int64_t scaled) : m_scaled(scaled) {}
    static constexpr std::int64_t Add(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) throw AmountOverflow();
        return r;
    }
    static constexpr std::int64_t Sub(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) throw AmountOverflow();
        return r;
    }
    static constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) throw AmountOverflow();
        return r;
    }
    std::int64_t m_scaled = 0;
};

}  // namespace zel
