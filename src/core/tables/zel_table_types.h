#pragma once
// What a table class declares: its properties, its fields one at a time through the shared
// field scratch, and the per-instance properties kept for each declared field.

#include <QFlags>
#include <QString>
#include <functional>

#include "core/values/amount.h"
#include "core/values/datetime.h"
#include "platform/dataset/field_types.h"

namespace zel {

class TZelCustomTable;
class TZelTableClass;

enum TZelDataKind {
    pdkUnknown, pdkString, pdkTAmount, pdkInt16, pdkInt32, pdkAutoInc, pdkBoolean, pdkDate, pdkTime,
    pdkTimeStamp, pdkMemo, pdkGraphic, pdkCurrency, pdkAmountCurrency
};

enum TZelFieldRole { frMainDescription = 1, frTextNonEmpty = 2, frExportable = 4, frImportable = 8 };
Q_DECLARE_FLAGS(TZelFieldRoles, TZelFieldRole)
Q_DECLARE_OPERATORS_FOR_FLAGS(TZelFieldRoles)

enum TFieldAmountRangeInternal { fariZelZeroNeg, fariZelZero, fariZelStrict, fariNonZero, fariPercentage, fariInRange };
enum TZelFieldValueScope { fvsAppendRegular, fvsRestructFieldAdd, fvsRestructFieldResize };
enum TZelPublicOwnership { tpoPublic, tpoOwnedByPublic, tpoOwnedByPrivate };
enum TZelTableCreateStage { tcsNotChecked, tcsCreatedNeedInitVal, tcsCreatedInited };
enum TZelTablePathRetreival { tprRegular, tprDefined };
enum TZelStructIndexOption { sioRewriteTables = 1, sioInReindexForm = 2, sioMayLeaveActive = 4 };
Q_DECLARE_FLAGS(TZelStructIndexOptions, TZelStructIndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TZelStructIndexOptions)
enum TZelFieldKind { fkData, fkCalculated, fkLookup };

// Writes the default of one field of the current record, for the reason given.
using TZelFieldDefaultValue = std::function<void(TZelCustomTable &aTable, int aField, TZelFieldValueScope aScope)>;

// How a declared kind becomes a column: its field type, the type name of the restructure lists,
// and the size of its field definition.
dataset::FieldType KindFieldType(TZelDataKind aKind);
QString KindTypeName(TZelDataKind aKind);
int KindDefinitionSize(TZelDataKind aKind, int aDeclaredSize);

struct TZelTableProps {
    QString BaseName;
    QString Description;
    QString ObjectName;
    int PrimaryIndexFields = 1;
    dataset::IndexOptions PrimaryIndexOptions;
    qint16 MainCodeSize = 8;
    qint16 DescriptionSize = 0;
    TZelTablePathRetreival DataPathRetreival = tprRegular;
};

struct TZelFieldSpecs {
    QString FName;
    TZelDataKind Kind = pdkUnknown;
    qint16 Size = 0;
    TZelFieldRoles Roles;
    const TZelTableClass *FTableClass = nullptr;
    TFieldAmountRangeInternal AmountRange = fariZelZero;
    TAmount AmountMin, AmountMax;
    bool HasAmtMin = false, HasAmtMax = false;
    qint32 IntMin = -2147483647, IntMax = 2147483647;
    bool AllowVoidDate = true;
    TDateTime DateMin = 0, DateMax = 0;
    const TZelTableClass *MasterTableClass = nullptr;
    TZelFieldDefaultValue FFieldValueProc;
    qint32 RelationMaxFldSize = 0;
    TZelFieldKind FieldKind = fkData;
    QString LookupKeyFields, LookupResultField, KeyFields;
    QString LocalCurreny, ForeignCurrency;

    void ResetFor(const TZelTableClass *aTableClass);
    // Names the field; a second name in one declaration is reported and then taken.
    void SetUniqueName(const QString &aFieldName);
};

// The one shared scratch in which a class declares a field.
TZelFieldSpecs &ZelFieldSpecs();

struct TZelFieldProps {
    QString Name;
    TZelDataKind Kind = pdkUnknown;
    TZelFieldRoles Roles;
    bool IsCalculated = false;
    TFieldAmountRangeInternal AmountRange = fariZelZero;
    bool HasAmtMin = false, HasAmtMax = false;
    qint32 IntMin = 0, IntMax = 0;
    bool AllowVoidDate = true;
    TZelFieldDefaultValue DefaultValue;
    TZelFieldKind FieldKind = fkData;
    QString FLookupKeyFields, FLookupResultField, FKeyFields;
    qint16 Size = 0;  // StrLen of a string field, Decimals of an amount field
};

}  // namespace zel
