/*
 * Turns numbers and argument lists into display text. The helper fixed rounds on decimal digits
 * and writes the process-wide decimal separator; GroupThousands looks for that same separator to
 * find where the integer part ends. FormatStr walks a format of % directives, drawing arguments
 * through one running index, and sends f, n and m through the same helpers. An unknown or
 * cut-short directive raises FormatError, so no partial text is returned.
 */
#include "core/values/format.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/values/formats.h"

namespace zel {

namespace {

// Decides by the stored type, not the content: a Bool passes and prints as 1 or 0, while the text
// "12" is refused by %d.
bool isIntegral(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant &v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QString fixed(double value, int decimals) {
    // The value is first written with the 15 significant digits a double holds, then rounded on those
    // decimal digits, halves away from zero: 2.5 gives 3 and 1.005 gives 1.01 at two decimals.
    if (!std::isfinite(value)) return QString::number(value);
    decimals = std::clamp(decimals, 0, 18);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));  // d.dddddddddddddde+XX
    // The significant digits without their point; exponent gives the place of the first. For
    // 1234.5 they are "123450000000000" and 3, so the first four digits form the integer part.
    std::string digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = std::atoi(p + 1);
    // Position (counted in digits) of the first digit dropped by the rounding.
    int keep = exponent + 1 + decimals;
    // Even the first digit lies beyond the rounding place, so the result is zero: 0.004 at one
    // decimal has exponent -3 and keep -1.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        // keep may be 0, with no digit left to raise: 0.05 at one decimal drops its 5 and the
        // carry below inserts a 1, giving 0.1.
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            // The carry runs left through the nines. For 9.99 at one decimal, "99" turns to "00",
            // a 1 goes in front and the exponent grows by one, which gives 10.0.
            int i = keep - 1;
            for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
            if (i >= 0) ++digits[i];
            else { digits.insert(digits.begin(), '1'); ++exponent; ++keep; }
        }
    }
    // Lay the digits out around the decimal point.
    const int intDigits = exponent + 1;
    // intDigits is zero or negative for values below 1. Places before the first digit or past the
    // last kept one are filled with zeros: 0.05 at two decimals has intDigits -1 and yields "05".
    std::string intPart, fracPart;
    for (int i = 0; i < intDigits; ++i) intPart += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    if (intPart.empty()) intPart = "0";
    for (int i = 0; i < decimals; ++i) {
        const int at = intDigits + i;
        fracPart += at >= 0 && at < static_cast<int>(digits.size()) ? digits[at] : '0';
    }
    // Judged after rounding, so -0.001 at two decimals shows as 0.00 without a minus sign.
    const bool nonZero = digits.find_first_not_of('0') != std::string::npos;
    QString s = QString::fromLatin1((value < 0 && nonZero) ? "-" : "") + QString::fromLatin1(intPart.c_str());
    if (decimals > 0) s += ProcessFormats().decimalSeparator + QString::fromLatin1(fracPart.c_str());
    return s;
}

}  // namespace

QString GroupThousands(const QString &plain) {
    const QChar dec = ProcessFormats().decimalSeparator;
    const QChar sep = ProcessFormats().thousandSeparator;
    // The sign is set aside before counting; otherwise "-123456" would get a separator right after
    // the minus.
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString body = negative ? plain.mid(1) : plain;
    const int dot = body.indexOf(dec);
    QString intPart = dot < 0 ? body : body.left(dot);
    const QString rest = dot < 0 ? QString() : body.mid(dot);
    QString out;
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        out += intPart[i];
        // Digits still to come: in 1234567 a separator follows the 1 (six left) and the 4 (three
        // left).
        const int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += sep;
    }
    return (negative ? QStringLiteral("-") : QString()) + out + rest;
}

QString FormatNumber(double aValue, int aDecimals) { return GroupThousands(fixed(aValue, aDecimals)); }

// A directive reads %[index:][-][width][.precision]type, and its parts are taken in that order.
QString FormatStr(const QString &aFormat, const QVariantList &aArgs) {
    QString out;
    int argIndex = 0;
    const int len = aFormat.size();
    // Shared by '*' and the values, so a '*' takes its argument first: "%*d" with 5 and 42 pads 42
    // to five characters.
    auto nextArg = [&]() -> const QVariant & {
        if (argIndex >= aArgs.size()) throw FormatError("Format: missing argument");
        return aArgs[argIndex++];
    };
    auto readNumber = [&](int &i, int &value) -> bool {
        if (i < len && aFormat[i] == QLatin1Char('*')) {
            const QVariant &v = nextArg();
            if (!isIntegral(v)) throw FormatError("Format: '*' needs an integer argument");
            value = v.toInt();
            ++i;
            return true;
        }
        const int start = i;
        value = 0;
        while (i < len && aFormat[i].isDigit()) value = value * 10 + aFormat[i++].digitValue();
        return i > start;
    };

    for (int i = 0; i < len; ++i) {
        const QChar c = aFormat[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        ++i;
        if (i >= len) throw FormatError("Format: directive cut short");
        if (aFormat[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        // [index:]
        int save = i, number = 0;
        while (i < len && aFormat[i].isDigit()) number = number * 10 + aFormat[i++].digitValue();
        if (i > save && i < len && aFormat[i] == QLatin1Char(':')) {
            // Moves the running index for good: after "%1:s", a plain "%s" takes argument 2.
            argIndex = number;
            ++i;
        } else {
            // Digits without a colon were not an index; go back and read them as the width.
            i = save;
        }
        bool leftAlign = false;
        if (i < len && aFormat[i] == QLatin1Char('-')) {
            leftAlign = true;
            ++i;
        }
        // -1 means not given. A period without digits gives precision 0 instead, so "%.f" shows no
        // decimals where "%f" shows two.
        int width = -1, precision = -1, value = 0;
        if (readNumber(i, value)) width = value;
        if (i < len && aFormat[i] == QLatin1Char('.')) {
            ++i;
            precision = readNumber(i, value) ? value : 0;
        }
        if (i >= len) throw FormatError("Format: directive cut short");
        const QChar type = aFormat[i].toLower();
        const QVariant &arg = nextArg();
        QString text;
        switch (type.unicode()) {
        case 'd': case 'u': {
            if (!isIntegral(arg)) throw FormatError("Format: %d needs an integer");
            const qlonglong v = arg.toLongLong();
            QString digits = QString::number(v < 0 ? -v : v);
            // Precision is the least number of digits. The sign is added afterwards, so "%.5d" of
            // -42 gives "-00042".
            if (precision > digits.size()) digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
            text = (v < 0 ? QStringLiteral("-") : QString()) + digits;
            break;
        }
        case 'x': {
            if (!isIntegral(arg)) throw FormatError("Format: %x needs an integer");
            text = QString::number(arg.toULongLong(), 16).toUpper();
            if (precision > text.size()) text = QString(precision - text.size(), QLatin1Char('0')) + text;
            break;
        }
        case 'f': case 'n': case 'm': case 'e': case 'g': {
            if (!isFloating(arg) && !isIntegral(arg)) throw FormatError("Format: a number is needed");
            const double v = arg.toDouble();
            if (type == QLatin1Char('f')) text = fixed(v, precision < 0 ? 2 : precision);
            else if (type == QLatin1Char('n') || type == QLatin1Char('m')) text = GroupThousands(fixed(v, precision < 0 ? 2 : precision));
            else {
                // The e and g forms take their decimal point from the C library, not from
                // ProcessFormats.
                char buf[512];
                std::snprintf(buf, sizeof buf, type == QLatin1Char('e') ? "%.*E" : "%.*G",
                              precision < 0 ? 15 : precision, v);
                text = QString::fromLatin1(buf);
            }
            break;
        }
        case 'p':
            text = QString::number(arg.toULongLong(), 16).toUpper().rightJustified(16, QLatin1Char('0'));
            break;
        case 's':
            text = arg.toString();
            // Cut before padding: "%5.3s" of "abcdef" gives two blanks and "abc".
            if (precision >= 0 && text.size() > precision) text.truncate(precision);
            break;
        default:
            throw FormatError("Format: unknown directive");
        }
        // Width is a minimum; longer text is left whole.
        if (width > text.size()) {
            const QString pad(width - text.size(), QLatin1Char(' '));
            text = leftAlign ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

}  // namespace zel
