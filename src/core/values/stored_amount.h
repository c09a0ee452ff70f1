#pragma once
// TAmount as an amount field of the data layer holds it: its ten-thousandths, exactly.

#include <QVariant>

#include "core/values/amount.h"
#include "platform/dataset/field_types.h"

namespace zel {

static_assert(dataset::kAmountScale == TAmount::kScale && dataset::kAmountLargestScaled == TAmount::kLargestScaled);

inline QVariant StoredAmount(TAmount aAmount) { return QVariant::fromValue(dataset::ScaledAmount{aAmount.scaled()}); }

// NULL is 0; a value of another kind (a real, a whole number) is read as an amount.
inline TAmount ReadStoredAmount(const QVariant &aValue) {
    if (dataset::HoldsScaledAmount(aValue)) return TAmount::fromScaled(dataset::HeldScaledAmount(aValue));
    if (!aValue.isValid() || aValue.isNull()) return TAmount();
    return TAmount::fromDouble(aValue.toDouble());
}

}  // namespace zel
