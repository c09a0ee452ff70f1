/*
 * Maps a declared field kind to its column type, type name and definition size, and holds the
 * shared scratch for declaring fields. The three mappings are separate switches, so a new kind
 * must be considered in each. ResetFor has to precede each declaration, because the scratch keeps
 * its values between calls.
 */
#include "core/tables/zel_table_types.h"

#include "core/values/messages.h"
#include "core/values/void_date.h"
#include "core/tables/zel_register.h"

namespace zel {

using dataset::FieldType;

FieldType KindFieldType(TZelDataKind aKind) {
    switch (aKind) {
    case pdkString: return FieldType::String;
    case pdkTAmount: return FieldType::Amount;
    case pdkInt16: return FieldType::SmallInt;
    case pdkInt32:
    case pdkTime: return FieldType::Integer;
    case pdkAutoInc: return FieldType::AutoInc;
    case pdkBoolean: return FieldType::Boolean;
    case pdkDate: return FieldType::Date;
    case pdkTimeStamp: return FieldType::DateTime;
    case pdkMemo: return FieldType::Memo;
    case pdkGraphic: return FieldType::Blob;
    // Both currency kinds share the column type of pdkTAmount; only KindTypeName still tells the
    // three apart.
    case pdkCurrency:
    case pdkAmountCurrency: return FieldType::Amount;
    case pdkUnknown: break;
    }
    return FieldType::Unknown;
}

QString KindTypeName(TZelDataKind aKind) {
    switch (aKind) {
    case pdkString: return QStringLiteral("CHARACTER");
    case pdkTAmount: return QStringLiteral("FLOAT");
    case pdkInt16: return QStringLiteral("SHORTINT");
    case pdkInt32:
    case pdkTime: return QStringLiteral("INTEGER");
    case pdkAutoInc: return QStringLiteral("AUTOINCREMENT");
    case pdkBoolean: return QStringLiteral("LOGICAL");
    case pdkDate: return QStringLiteral("DATE");
    case pdkTimeStamp: return QStringLiteral("TIMESTAMP");
    case pdkMemo: return QStringLiteral("MEMO");
    case pdkGraphic: return QStringLiteral("IMAGE");
    case pdkCurrency: return QStringLiteral("CURRENCY");
    case pdkAmountCurrency: return QStringLiteral("DOUBLE");
    case pdkUnknown: break;
    }
    return QStringLiteral("unknown");
}

int KindDefinitionSize(TZelDataKind aKind, int aDeclaredSize) {
    switch (aKind) {
    case pdkString: return aDeclaredSize;
    case pdkMemo:
    case pdkGraphic: return 1;
    // The declared size is dropped here: pdkInt32 declared with 4 gives 0.
    default: return 0;
    }
}

void TZelFieldSpecs::ResetFor(const TZelTableClass *aTableClass) {
    *this = TZelFieldSpecs();
    // Must follow the wipe above, which nulls the class and empties FName so that the next
    // SetUniqueName passes silently.
    FTableClass = aTableClass;
    DateMin = kVoidDate;
    DateMax = kVoidDate;
}

void TZelFieldSpecs::SetUniqueName(const QString &aFieldName) {
    // A non-empty name means no reset since the last naming; the clash is shown, yet the new name
    // still wins.
    if (!FName.isEmpty()) {
        ShowFormattedMessage(QStringLiteral("in table-class %s\r\nattempt to define field %s\r\nat same index where field %s is already defined"),
                             {FTableClass ? FTableClass->ClassName() : QString(), aFieldName, FName});
    }
    FName = aFieldName;
}

TZelFieldSpecs &ZelFieldSpecs() {
    // Built on the first call, with dates at 0 until ResetFor makes them void.
    static TZelFieldSpecs specs;
    return specs;
}

}  // namespace zel
