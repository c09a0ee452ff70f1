/*
 * Reads a whole text as one 32-bit integer in a single left-to-right scan; StrToInt wraps
 * TryStrToInt and turns its false into a ConvertError quoting the text.
 */
#include "core/values/convert.h"

#include <cstdint>

namespace zel {

bool TryStrToInt(const QString &aText, int &aValue) {
    qsizetype i = 0;
    const qsizetype n = aText.size();
    while (i < n && aText[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (aText[i] == QLatin1Char('-') || aText[i] == QLatin1Char('+'))) negative = aText[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && aText[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && aText[i] == QLatin1Char('0') && aText[i + 1].toLower() == QLatin1Char('x')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return false;
    std::uint64_t v = 0;
    // The limit is tested after each digit, so v is below 2^32 before every multiplication and
    // cannot overflow 64 bits, however long the text.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    for (; i < n; ++i) {
        const int d = aText[i].isDigit() && aText[i].unicode() < 128 ? aText[i].unicode() - '0'
                      : base == 16 && QStringLiteral("abcdef").contains(aText[i].toLower())
                          ? aText[i].toLower().unicode() - 'a' + 10
                          : -1;
        if (d < 0) return false;
        v = v * base + d;
        if (v > limit) return false;
    }
    // Hexadecimal digits become signed 32 bits before the sign applies: "-$FFFFFFFF" gives 1,
    // while "-$80000000" gives 2147483648, which the range test below refuses.
    std::int64_t value = base == 16 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(v)) : static_cast<std::int64_t>(v);
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    aValue = static_cast<int>(value);
    return true;
}

int StrToInt(const QString &aText) {
    int value = 0;
    if (!TryStrToInt(aText, value)) throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(aText).toStdString());
    return value;
}

}  // namespace zel
