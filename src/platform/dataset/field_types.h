#pragma once
// Field and index definitions of the data layer, and how each field type lives in SQLite:
// text as UTF-8 (an empty string stored as NULL), amounts exactly as INTEGER ten-thousandths
// (declared AMOUNT, held as ScaledAmount), Booleans as 0/1, dates as 'yyyy-mm-dd' text. NULL is
// "no value" for every type. Float and Currency are the floating columns of files written before
// amounts were stored exactly.

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zel::dataset {

enum class FieldType { Unknown, String, SmallInt, Integer, AutoInc, Boolean, Float, Currency, Date, DateTime, Memo, Blob, Amount };

// The value of an Amount field: the amount times kAmountScale, exactly. A QVariant holding it
// converts to double (the amount) and to text (ValueText's form) for readers that want those.
inline constexpr qint64 kAmountScale = 10000;
// The largest amount, in ten-thousandths (922,337,203,685,477 either way): whole units, so that a
// message can name it plainly. No stored amount, sum or total goes past it.
inline constexpr qint64 kAmountLargestScaled = 922'337'203'685'477 * kAmountScale;
struct ScaledAmount {
    qint64 scaled = 0;
    bool operator==(const ScaledAmount &) const = default;
};

}  // namespace zel::dataset

// Declared before any use of its meta type.
Q_DECLARE_METATYPE(zel::dataset::ScaledAmount)

namespace zel::dataset {
inline bool HoldsScaledAmount(const QVariant &aValue) {
    return !aValue.data_ptr().is_null && aValue.metaType() == QMetaType::fromType<ScaledAmount>();
}
inline qint64 HeldScaledAmount(const QVariant &aValue) { return static_cast<const ScaledAmount *>(aValue.constData())->scaled; }
// A floating amount in ten-thousandths: the shortest decimal that reads back as the same double
// (the number as it was typed and shown: 35000000000000.01, not the binary ...000.0117), rounded to
// four decimals, ties to even; false when it has none (not finite, or past the largest amount).
bool ScaledFromReal(double aValue, qint64 &aScaled);
// The exact decimal text of ten-thousandths: "-1234.5", "0.0001", "12".
QString ScaledAmountText(qint64 aScaled);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;  // characters of a string field; 0 otherwise
    bool operator==(const FieldDef &) const = default;
};

enum class IndexOption { Primary = 1, Unique = 2, CaseInsensitive = 4, Descending = 8, Expression = 16 };
Q_DECLARE_FLAGS(IndexOptions, IndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(IndexOptions)

struct IndexDef {
    QString name;
    QStringList fields;
    IndexOptions options;
};

// The declared column type written into the table definition, and the type read back from it.
QString SqlTypeName(FieldType aType, int aSize);
FieldDef ParseColumn(const QString &aName, const QString &aDeclaredType);

bool IsNumericType(FieldType aType);

// The QMetaType id of the value held; 0 for no value and for a NULL-flagged one. Read inline
// from the variant, for the per-field paths that would otherwise call isNull() and typeId().
inline int HeldType(const QVariant &aValue) {
    const QVariant::Private &d = aValue.data_ptr();
    return d.is_null ? QMetaType::UnknownType : d.type().id();
}

// The value already is as a field of the type stores it: NormalizeValue gives it back unchanged.
inline bool IsStoredForm(FieldType aType, int aSize, const QVariant &aValue) {
    switch (HeldType(aValue)) {
    case QMetaType::QString: {
        if (aType != FieldType::String && aType != FieldType::Memo) return false;
        const qsizetype n = static_cast<const QString *>(aValue.constData())->size();
        return n > 0 && (aType == FieldType::Memo || aSize <= 0 || n <= aSize);
    }
    case QMetaType::Double: return aType == FieldType::Float || aType == FieldType::Currency;
    case QMetaType::LongLong:
        return aType == FieldType::Integer || aType == FieldType::SmallInt || aType == FieldType::AutoInc;
    case QMetaType::UnknownType: return false;
    default: return aType == FieldType::Amount && aValue.metaType() == QMetaType::fromType<ScaledAmount>();
    }
}

// A value as the field stores it: strings cut to aSize characters and empty ones made NULL,
// numbers, Booleans and dates converted. A value that does not convert becomes NULL.
QVariant NormalizeValue(FieldType aType, int aSize, const QVariant &aValue);

// Floating value in the general number format: at most 15 significant digits, "." as decimal
// point, no grouping, scientific form ("1.5E20") only for very large or very small values.
QString FormatGeneralFloat(double aValue);

// Any stored value as text: numbers in the general format, dates dd/mm/yyyy, Booleans
// "True"/"False", NULL as "".
QString ValueText(const QVariant &aValue);

// The identifier in double quotes, embedded quotes doubled.
QString QuoteIdentifier(const QString &aName);

}  // namespace zel::dataset
