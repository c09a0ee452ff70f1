#pragma once
// The fixed item lists of the company-definition combos. The governorate combos take
// GovernorateNames() of the reference library; the district, region and cadastral-area combos are
// filled from it as the address's choices change.

#include <QString>
#include <QStringList>

#include "reference/currency_items.h"

namespace zel {

// "الوحدة المالية" (DBMalieh), eleven finance offices.
QStringList MaliehItems();
// "الرمز" (CmbRamez): the legal-form codes "1" to "7", "9", "10".
QStringList RamezItems();
// "الشكل" (CmbChakl): the legal forms, item by item beside their codes in RamezItems().
QStringList ChaklItems();


}  // namespace zel
