#pragma once
// TAmount: a fixed-point amount with four decimal places, held as the value times 10000.

#include <QtGlobal>
#include <cmath>
#include <compare>
#include <cstdint>

namespace zel {

class TAmount {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr TAmount() = default;
    static constexpr TAmount fromScaled(std::int64_t scaled) { return TAmount(scaled); }
    static constexpr TAmount fromInt(std::int64_t units) { return TAmount(units * kScale); }
    // Rounds to the nearest ten-thousandth, ties to even, as tables' floating columns are read.
    static TAmount fromDouble(double value) {
        return TAmount(static_cast<std::int64_t>(std::nearbyint(static_cast<long double>(value) * kScale)));
    }

    constexpr std::int64_t scaled() const { return m_scaled; }
    double toDouble() const { return static_cast<double>(m_scaled) / kScale; }
    constexpr bool isZero() const { return m_scaled == 0; }

    constexpr auto operator<=>(const TAmount &) const = default;

    constexpr TAmount operator-() const { return TAmount(-m_scaled); }
    constexpr TAmount operator+(TAmount o) const { return TAmount(m_scaled + o.m_scaled); }
    constexpr TAmount operator-(TAmount o) const { return TAmount(m_scaled - o.m_scaled); }
    constexpr TAmount &operator+=(TAmount o) { m_scaled += o.m_scaled; return *this; }
    constexpr TAmount &operator-=(TAmount o) { m_scaled -= o.m_scaled; return *this; }
    // Products and quotients are rounded back to four decimals, ties to even.
    TAmount operator*(TAmount o) const {
        return TAmount(static_cast<std::int64_t>(
            std::nearbyint(static_cast<long double>(m_scaled) * o.m_scaled / kScale)));
    }
    TAmount operator/(TAmount o) const {
        return TAmount(static_cast<std::int64_t>(
            std::nearbyint(static_cast<long double>(m_scaled) * kScale / o.m_scaled)));
    }
    constexpr TAmount operator*(std::int64_t n) const { return TAmount(m_scaled * n); }

private:
    constexpr explicit TAmount(std::int64_t scaled) : m_scaled(scaled) {}
    std::int64_t m_scaled = 0;
};

}  // namespace zel
