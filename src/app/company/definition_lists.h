#pragma once
// The fixed item lists of the company-definition combos. The governorate combos take
// GovernorateNames() of the reference library; the district, region and cadastral-area combos are
// filled from it as the address's choices change.

#include <QString>
#include <QStringList>

namespace zel {

// "الوحدة المالية" (DBMalieh), eleven finance offices.
QStringList MaliehItems();
// "الرمز" (CmbRamez): the legal-form codes "1" to "7", "9", "10".
QStringList RamezItems();
// "الشكل" (CmbChakl): the legal forms, item by item beside their codes in RamezItems().
QStringList ChaklItems();

inline constexpr int kCurrencyCount = 163;

// The currency codes by item index; the definition file stores the index, so the order is fixed. Item
// 131 is "2", item 162 is blank.
QStringList CurrencyCodes();
// The items of the currency combo: code, a tab, "| " and the Arabic name. The names come from ICU's
// Arabic currency names except "LBP" ("ليرة") and "SIL" ("دولار سيلاند"); a code ICU has no Arabic
// name for shows the code itself; items "2" and the blank one have no name.
QStringList CurrencyItems();

}  // namespace zel
