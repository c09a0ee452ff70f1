#include "platform/dataset/field_types.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <iterator>

namespace zel::dataset {

namespace {
// Readers that take an amount field's value as a double or as text keep working.
const bool kAmountConversions = [] {
    QMetaType::registerConverter<ScaledAmount, double>([](const ScaledAmount &a) { return double(a.scaled) / kAmountScale; });
    QMetaType::registerConverter<ScaledAmount, QString>([](const ScaledAmount &a) { return ScaledAmountText(a.scaled); });
    return true;
}();
}  // namespace

// Tries a cheap exact test first and falls back to decimal digits, so that rounding works on the
// number as typed and not on its binary expansion. aScaled is written only when the result is
// true.
bool ScaledFromReal(double aValue, qint64 &aScaled) {
    if (!std::isfinite(aValue)) return false;
    // The usual case, without writing digits: under 2^38 the values that read back as aValue lie
    // within less than a ten-thousandth, so a whole number of ten-thousandths that reads back as
    // aValue is the only one there, and the shortest digits are its own.
    if (std::fabs(aValue) < 274877906944.0) {
        // Below 2^38 the product stays under 2^53, where a double holds every whole number
        // exactly: 1234.5 gives 12345000, which divides back to 1234.5. 0.00015 gives 2, which
        // divides back to 0.0002, so it goes on to the digits below.
        const double scaled = std::nearbyint(aValue * kAmountScale);
        if (scaled / kAmountScale == aValue) {
            aScaled = static_cast<qint64>(scaled);
            return true;
        }
    }
    // The shortest digits that read back as aValue, as d.ddde[+-]xx: at most 17 significant digits.
    char text[40];
    const std::to_chars_result written = std::to_chars(std::begin(text), std::end(text), aValue, std::chars_format::scientific);
    if (written.ec != std::errc()) return false;
    const char *p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    qint64 digits = 0;
    int count = 0;
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.') {
            // The point is skipped and the digits gather into one whole number; 17 of them stay
            // below 10^17 and fit a qint64. 3.500000000000001e+13 gives digits 3500000000000001,
            // count 16.
            digits = digits * 10 + (*p - '0');
            ++count;
        }
    if (p == written.ptr) return false;
    // Steps over the 'e' to the sign, which the scientific format writes for positive exponents
    // too, so the loop below can start one character further on.
    const bool exponentNegative = *++p == '-';
    int exponent = 0;
    for (++p; p < written.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    if (exponentNegative) exponent = -exponent;
    // aValue is digits times 10^(exponent - count + 1); in ten-thousandths 4 places further.
    const int shift = exponent - count + 1 + 4;
    qint64 scaled = 0;
    if (digits == 0) {
        scaled = 0;
    } else if (shift >= 0) {
        if (shift > 18) return false;  // at least 10^19 ten-thousandths
        // Fewer than 17 + 18 digits need 128 bits before the limit can be tested. For
        // 35000000000000.01 the shift is 13 - 16 + 1 + 4 = 2, so the digits become
        // 350000000000000100.
        __int128 wide = digits;
        for (int i = 0; i < shift; ++i) wide *= 10;
        // Testing the magnitude is enough, because the limit is the same on both sides of zero and
        // the sign is put back at the end.
        if (wide > kAmountLargestScaled) return false;
        scaled = static_cast<qint64>(wide);
    } else if (-shift <= 17) {
        qint64 unit = 1;
        for (int i = 0; i < -shift; ++i) unit *= 10;
        scaled = digits / unit;
        const qint64 rest = digits % unit;
        // Rounds to nearest, with an exact half going to the even neighbour. 0.00015 has digits 15
        // and shift -1: unit 10, scaled 1, rest 5, a tie on an odd number, so 2. 0.00005 ties on 0
        // and stays 0.
        if (2 * rest > unit || (2 * rest == unit && (scaled & 1))) ++scaled;
    }  // else under 10^17 digits over 10^18: less than a tenth of a ten-thousandth, 0
    aScaled = negative ? -scaled : scaled;
    return true;
}

QString ScaledAmountText(qint64 aScaled) {
    // Negating as unsigned also works for the smallest qint64, whose magnitude does not fit the
    // signed type.
    const quint64 magnitude = aScaled < 0 ? 0 - quint64(aScaled) : quint64(aScaled);
    QString text = QString::number(magnitude / kAmountScale);
    if (const quint64 fraction = magnitude % kAmountScale) {
        // The padding keeps the places of small fractions: 1 becomes "0001" and prints as 0.0001,
        // while 5000 loses its trailing zeros and prints as .5.
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return aScaled < 0 ? QLatin1Char('-') + text : text;
}

// Each word written here is one ParseColumn reads back to the same type, so the two must change
// together. Unknown gives an empty text, which declares a column without a type and reads back as
// Unknown.
QString SqlTypeName(FieldType aType, int aSize) {
    switch (aType) {
    case FieldType::String: return QStringLiteral("VARCHAR(%1)").arg(aSize);
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::AutoInc: return QStringLiteral("COUNTER INTEGER");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Float: return QStringLiteral("FLOAT");
    case FieldType::Currency: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::DateTime: return QStringLiteral("TIMESTAMP");
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Blob: return QStringLiteral("BLOB");
    case FieldType::Amount: return QStringLiteral("AMOUNT");
    case FieldType::Unknown: break;
    }
    return QString();
}

FieldDef ParseColumn(const QString &aName, const QString &aDeclaredType) {
    // Takes the first word and, if a parenthesis follows, the number that opens it: "VARCHAR(30)"
    // gives VARCHAR and 30. "COUNTER INTEGER" gives COUNTER, which is what keeps AutoInc apart
    // from Integer.
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z_]+)[^(]*(?:\\(\\s*(\\d+))?"));
    FieldDef def{aName, FieldType::Unknown, 0};
    const auto m = re.match(aDeclaredType);
    const QString word = m.captured(1).toUpper();
    if (word == u"VARCHAR" || word == u"CHAR" || word == u"CHARACTER") {
        def.type = FieldType::String;
        // Without a length in the declaration this is 0, which NormalizeValue takes as no limit.
        def.size = m.captured(2).toInt();
    } else if (word == u"SMALLINT") def.type = FieldType::SmallInt;
    else if (word == u"INTEGER" || word == u"INT") def.type = FieldType::Integer;
    else if (word == u"COUNTER") def.type = FieldType::AutoInc;
    else if (word == u"BOOLEAN" || word == u"LOGICAL") def.type = FieldType::Boolean;
    else if (word == u"FLOAT" || word == u"REAL") def.type = FieldType::Float;
    else if (word == u"DOUBLE") def.type = FieldType::Currency;
    else if (word == u"DATE") def.type = FieldType::Date;
    else if (word == u"TIMESTAMP" || word == u"DATETIME") def.type = FieldType::DateTime;
    else if (word == u"TEXT" || word == u"CLOB" || word == u"MEMO") def.type = FieldType::Memo;
    else if (word == u"BLOB") def.type = FieldType::Blob;
    else if (word == u"AMOUNT") def.type = FieldType::Amount;
    return def;
}

bool IsNumericType(FieldType aType) {
    switch (aType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Amount: return true;
    default: return false;
    }
}

// The quick cases come first and the general conversions last. The order matters: the null test
// must precede the switch, where converting a null could otherwise yield false or 0 instead of
// NULL.
QVariant NormalizeValue(FieldType aType, int aSize, const QVariant &aValue) {
    // The usual values already stored as they are given: no conversion, no copy of the text.
    if (IsStoredForm(aType, aSize, aValue)) return aValue;
    const int given = HeldType(aValue);
    if (given == QMetaType::Int && (aType == FieldType::Integer || aType == FieldType::SmallInt || aType == FieldType::AutoInc))
        return QVariant(qlonglong(*static_cast<const int *>(aValue.constData())));
    // A double with no exact amount becomes NULL here without any error, so a caller that must
    // report it has to call ScaledFromReal itself.
    if (given == QMetaType::Double && aType == FieldType::Amount) {  // an amount computed in floating point
        qint64 scaled = 0;
        return ScaledFromReal(*static_cast<const double *>(aValue.constData()), scaled) ? QVariant::fromValue(ScaledAmount{scaled})
                                                                                      : QVariant();
    }
    if (given == QMetaType::QString && (aType == FieldType::String || aType == FieldType::Memo) &&
        static_cast<const QString *>(aValue.constData())->isEmpty())
        return QVariant();
    if (!aValue.isValid() || aValue.isNull()) return QVariant();
    bool ok = true;
    switch (aType) {
    case FieldType::String:
    case FieldType::Memo: {
        // Booleans are spelled as ValueText spells them; QVariant's own text would be in lower
        // case.
        QString s = aValue.typeId() == QMetaType::Bool ? (aValue.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                        : aValue.toString();
        if (aType == FieldType::String && aSize > 0 && s.size() > aSize) s.truncate(aSize);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: {
        if (aValue.typeId() == QMetaType::QString) {
            const qlonglong v = aValue.toString().trimmed().toLongLong(&ok);
            return ok ? QVariant(v) : QVariant();
        }
        const qlonglong v = aValue.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case FieldType::Boolean:
        if (aValue.typeId() == QMetaType::QString) {
            const QString s = aValue.toString().trimmed().toUpper();
            // Text is true only as TRUE, T or 1, in any case and with blanks around it; other text
            // gives false, not NULL.
            return QVariant(s == u"TRUE" || s == u"T" || s == u"1");
        }
        return QVariant(aValue.toBool());
    case FieldType::Float:
    case FieldType::Currency: {
        const double v = aValue.typeId() == QMetaType::QString ? aValue.toString().trimmed().toDouble(&ok) : aValue.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case FieldType::Date: {
        QDate d;
        if (aValue.typeId() == QMetaType::QDate) d = aValue.toDate();
        else if (aValue.typeId() == QMetaType::QDateTime) d = aValue.toDateTime().date();
        else d = QDate::fromString(aValue.toString(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (aValue.typeId() == QMetaType::QDateTime) dt = aValue.toDateTime();
        else if (aValue.typeId() == QMetaType::QDate) dt = aValue.toDate().startOfDay();
        else dt = QDateTime::fromString(aValue.toString(), Qt::ISODateWithMs);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Blob: {
        const QByteArray b = aValue.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    case FieldType::Amount: {
        // Whole numbers are units; other numbers and texts are read as reals.
        qint64 scaled = 0;
        switch (aValue.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
            // The overflow test is also the amount limit: 922337203685477 times 10000 still fits
            // 64 bits and one unit more does not, on either side of zero. An Int 12 becomes
            // 120000.
            ok = !__builtin_mul_overflow(aValue.toLongLong(), kAmountScale, &scaled);
            break;
        default: {
            const double v = aValue.typeId() == QMetaType::QString ? aValue.toString().trimmed().toDouble(&ok) : aValue.toDouble(&ok);
            ok = ok && ScaledFromReal(v, scaled);
        }
        }
        return ok ? QVariant::fromValue(ScaledAmount{scaled}) : QVariant();
    }
    case FieldType::Unknown: break;
    }
    return aValue;
}

QString FormatGeneralFloat(double aValue) {
    // Zero leaves early because its logarithm is not finite; this also drops the sign of a
    // negative zero.
    if (aValue == 0.0 || !std::isfinite(aValue)) return aValue == 0.0 ? QStringLiteral("0") : QString::number(aValue);
    const double mag = std::fabs(aValue);
    if (mag < 1e-5 || mag >= 1e15) {
        // Mantissa with up to 15 significant digits, exponent without "+" or leading zeros.
        QString s = QString::number(aValue, 'e', 14);
        const qsizetype e = s.indexOf(QLatin1Char('e'));
        QString mant = s.left(e);
        // Reading the exponent as a number drops the plus sign and leading zeros:
        // "1.50000000000000e+20" ends as "1.5E20".
        const int exp = s.mid(e + 1).toInt();
        if (mant.contains(QLatin1Char('.'))) {
            while (mant.endsWith(QLatin1Char('0'))) mant.chop(1);
            if (mant.endsWith(QLatin1Char('.'))) mant.chop(1);
        }
        return mant + QLatin1Char('E') + QString::number(exp);
    }
    const int intDigits = static_cast<int>(std::floor(std::log10(mag))) + 1;
    // The decimals fill up 15 significant digits: 1234.5 has 4 whole digits and gets 11 decimals.
    // Just under 1e15 the logarithm can round up to 15, and the lower bound keeps the count from
    // going negative.
    QString s = QString::number(aValue, 'f', std::max(0, 15 - intDigits));
    // Without a point the trailing zeros belong to the number itself, as in 100000000000000, and
    // must stay.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

QString ValueText(const QVariant &aValue) {
    if (!aValue.isValid() || aValue.isNull()) return QString();
    switch (aValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FormatGeneralFloat(aValue.toDouble());
    case QMetaType::Bool: return aValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return aValue.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return aValue.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The type id of an amount is assigned at run time and cannot be a case label, so amounts are
    // recognised here.
    default: return HoldsScaledAmount(aValue) ? ScaledAmountText(HeldScaledAmount(aValue)) : aValue.toString();
    }
}

QString QuoteIdentifier(const QString &aName) {
    QString s = aName;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace zel::dataset
