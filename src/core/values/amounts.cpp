#include "core/values/amounts.h"

#include <cstdint>

#include "core/values/convert.h"
#include "core/values/format.h"
#include "core/values/formats.h"

namespace zel {

namespace {

constexpr int kAmountDecimals = 4;

std::int64_t powerOfTen(int aExponent) {
    std::int64_t p = 1;
    while (aExponent-- > 0) p *= 10;
    return p;
}

// Decimal places of a mask such as "#,##0.00".
int maskDecimals(const QString &aMask) {
    const qsizetype dot = aMask.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : static_cast<int>(aMask.size() - dot - 1);
}

// A non-negative magnitude at four decimals, shown with aDecimals (0..4), halves away from zero.
QString formatMagnitude(std::uint64_t aScaled, int aDecimals) {
    const std::uint64_t step = static_cast<std::uint64_t>(powerOfTen(kAmountDecimals - aDecimals));
    const std::uint64_t rounded = aScaled / step + (step > 1 && aScaled % step >= step / 2 ? 1 : 0);
    const std::uint64_t unit = static_cast<std::uint64_t>(powerOfTen(aDecimals));
    QString plain = QString::number(rounded / unit);
    if (aDecimals > 0)
        plain += ProcessFormats().decimalSeparator + QString::number(rounded % unit).rightJustified(aDecimals, QLatin1Char('0'));
    return GroupThousands(plain);
}

[[noreturn]] void notANumber(const QString &aText) {
    throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(aText).toStdString());
}

}  // namespace

QString AmountFormatMask(int aDecimals) {
    switch (aDecimals) {
    case 0: return QStringLiteral("#,##0");
    case 1: return QStringLiteral("#,##0.0");
    case 3: return QStringLiteral("#,##0.000");
    case 4: return QStringLiteral("#,##0.0000");
    default: return QStringLiteral("#,##0.00");
    }
}

QString FormatAmount(int aDecimals, bool aBlankWhenZero, TAmount aAmount) {
    const std::int64_t s = aAmount.scaled();
    if (aBlankWhenZero && s == 0) return QString();
    // The magnitude as unsigned, so the most negative amount has one too.
    const std::uint64_t magnitude = s < 0 ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
    const QString text = formatMagnitude(magnitude, maskDecimals(AmountFormatMask(aDecimals)));
    return s < 0 ? QStringLiteral("(%1)").arg(text) : text;
}

TAmount StrToAmount(const QString &aText) {
    if (aText.isEmpty()) return TAmount();
    QString number;
    number.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == QLatin1Char(',')) continue;
        if (c != QLatin1Char('.') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return TAmount::fromInt(-1);
        number += c;
    }
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    if (number.isEmpty() || number == QLatin1String(".") || (dot >= 0 && number.indexOf(QLatin1Char('.'), dot + 1) >= 0))
        notANumber(aText);

    const QString whole = dot < 0 ? number : number.left(dot);
    const QString fraction = dot < 0 ? QString() : number.mid(dot + 1);
    // Exact decimal arithmetic: the whole part, four fraction digits, and the rest decides the rounding.
    // Past the largest amount the digits stop counting; the text has no amount (AmountOverflow).
    constexpr __int128 kPast = __int128(TAmount::kLargestScaled) + 1;
    __int128 scaled = 0;
    for (const QChar c : whole) {
        scaled = scaled * 10 + (c.unicode() - '0') * TAmount::kScale;
        if (scaled >= kPast) throw AmountOverflow();
    }
    const QString kept = fraction.left(kAmountDecimals).leftJustified(kAmountDecimals, QLatin1Char('0'));
    scaled += kept.toLongLong();
    const QString rest = fraction.mid(kAmountDecimals);
    if (!rest.isEmpty()) {
        const QChar first = rest.at(0);
        bool moreAfterFirst = false;
        for (qsizetype i = 1; i < rest.size() && !moreAfterFirst; ++i) moreAfterFirst = rest.at(i) != QLatin1Char('0');
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (moreAfterFirst || scaled % 2 != 0))) ++scaled;
    }
    return TAmount::fromWide(scaled);
}

TAmount RoundAmount(int aDecimals, TAmount aAmount) {
    const std::int64_t s = aAmount.scaled();
    if (s == 0 || aDecimals >= kAmountDecimals) return aAmount;
    if (aDecimals < -4) aDecimals = -4;
    const std::int64_t step = powerOfTen(kAmountDecimals - aDecimals);
    const std::int64_t half = step / 2;
    // Whole steps, plus one more when the remainder is at least half: halves away from zero.
    std::int64_t q = s / step;
    const std::int64_t r = s % step;
    if (r >= half) ++q;
    else if (-r >= half) --q;
    return TAmount::fromWide(__int128(q) * step);
}

TAmount RoundUpToMultiple(TAmount aAmount, TAmount aUnit) {
    if (aAmount.isZero() || aUnit.isZero()) return aAmount;
    // The quotient at four decimals, ties to even, on the exact scaled integers.
    const __int128 num = static_cast<__int128>(aAmount.scaled()) * TAmount::kScale;
    const __int128 den = aUnit.scaled();
    __int128 q = num / den;
    const __int128 r = num % den;
    if (r != 0) {
        const __int128 twice = (r < 0 ? -r : r) * 2;
        const __int128 absDen = den < 0 ? -den : den;
        const bool negative = (num < 0) != (den < 0);
        if (twice > absDen || (twice == absDen && q % 2 != 0)) q += negative ? -1 : 1;
    }
    // The ceiling of the quotient in whole units.
    __int128 n = q / TAmount::kScale;
    if (q % TAmount::kScale > 0) ++n;
    return TAmount::fromWide(static_cast<__int128>(aUnit.scaled()) * n);
}

}  // namespace zel
