#include "declaration/pages/page_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/values/amounts.h"
#include "declaration/model/declaration_model.h"

namespace zel {

namespace {

constexpr int kSignificantDigits = 15;

// Digits of a magnitude with four implied decimals, as units "." fraction without trailing zeros.
QString FixedFromScaledDigits(bool aNegative, std::string aDigits) {
    if (aDigits.size() < 5) aDigits.insert(0, 5 - aDigits.size(), '0');
    std::string units = aDigits.substr(0, aDigits.size() - 4);
    std::string fraction = aDigits.substr(aDigits.size() - 4);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = aNegative ? "-" : "";
    text += units;
    if (!fraction.empty()) text += "." + fraction;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

}  // namespace

TAmount ToAmount(double aValue) {
    if (std::isnan(aValue)) return TAmount();
    // In double, as the value is scaled everywhere: the product of 0.00005 is 0.5 and goes to 0.
    const double scaled = aValue * double(TAmount::kScale);
    return TAmount::fromScaledReal(scaled);
}

QString NumberText(TAmount aAmount) {
    const std::int64_t s = aAmount.scaled();
    if (s == 0) return QStringLiteral("0");
    const std::uint64_t magnitude = s < 0 ? 0 - std::uint64_t(s) : std::uint64_t(s);
    std::string digits = std::to_string(magnitude);
    if (digits.size() > std::size_t(kSignificantDigits)) {
        const bool up = digits[kSignificantDigits] >= '5';
        std::fill(digits.begin() + kSignificantDigits, digits.end(), '0');
        if (up) {
            int i = kSignificantDigits - 1;
            while (i >= 0 && digits[std::size_t(i)] == '9') digits[std::size_t(i--)] = '0';
            if (i < 0) digits.insert(digits.begin(), '1');
            else ++digits[std::size_t(i)];
        }
    }
    return FixedFromScaledDigits(s < 0, std::move(digits));
}

QString NumberText(double aValue) {
    if (!std::isfinite(aValue)) throw DeclarationFormatError("a number text of a value that is not a finite number");
    if (aValue == 0) return QStringLiteral("0");
    // d.dddddddddddddde±x: the 15 significant digits, correctly rounded, and the exponent.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(aValue), std::chars_format::scientific,
                                 kSignificantDigits - 1);
    const std::string text(buf, r.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = aValue < 0 ? "-" : "";
    if (exponent < 0) {
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else {
        const std::size_t intDigits = std::size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString YesNo(const QString &aStoredText) {
    return aStoredText == QLatin1String("TRUE") ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<qint64> ParseWholeNumber(const QString &aText) {
    qsizetype i = 0;
    const qsizetype n = aText.size();
    while (i < n && (aText[i] == QLatin1Char(' ') || aText[i] == QLatin1Char('\t'))) ++i;
    bool negative = false;
    if (i < n && (aText[i] == QLatin1Char('+') || aText[i] == QLatin1Char('-'))) negative = aText[i++] == QLatin1Char('-');
    if (i == n) return std::nullopt;
    // The magnitude may reach 2^63 for the smallest negative value.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : std::uint64_t(std::numeric_limits<qint64>::max());
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = aText[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const std::uint64_t digit = c - u'0';
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? qint64(0 - value) : qint64(value);
}

bool SameWholeUnits(TAmount aLeft, TAmount aRight) { return RoundAmount(0, aLeft) == RoundAmount(0, aRight); }

bool SameWithinThousandth(double aLeft, double aRight) { return std::fabs(aLeft - aRight) <= 0.001; }

bool SameWithinThousandth(TAmount aLeft, TAmount aRight) {
    const __int128 d = __int128(aLeft.scaled()) - aRight.scaled();
    return (d < 0 ? -d : d) <= TAmount::kScale / 1000;
}

bool SameValue(double aLeft, double aRight) {
    const double epsilon = std::max(std::min(std::fabs(aLeft), std::fabs(aRight)) * 1e-16, 1e-16);
    return aLeft > aRight ? aLeft - aRight <= epsilon : aRight - aLeft <= epsilon;
}

}  // namespace zel
