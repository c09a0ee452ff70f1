#pragma once
// Field and index definitions of the data layer, and how each field type lives in SQLite:
// text as UTF-8 (an empty string stored as NULL), amounts as REAL, Booleans as 0/1, dates as
// 'yyyy-mm-dd' text. NULL is "no value" for every type.

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zel::dataset {

enum class FieldType { Unknown, String, SmallInt, Integer, AutoInc, Boolean, Float, Currency, Date, DateTime, Memo, Blob };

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
    default: return false;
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
