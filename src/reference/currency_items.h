#pragma once
// The currency list of the company definition: codes by item index and the items the combo shows.

#include <QString>
#include <QStringList>

namespace zel {

inline constexpr int kCurrencyCount = 163;

// The currency codes by item index; the definition file stores the index, so the order is fixed. Item
// 131 is "2", item 162 is blank.
QStringList CurrencyCodes();
// The items of the currency combo: code, a tab, "| " and the Arabic name. The names come from ICU's
// Arabic currency names except "LBP" ("ليرة") and "SIL" ("دولار سيلاند"); a code ICU has no Arabic
// name for shows the code itself; items "2" and the blank one have no name.
QStringList CurrencyItems();

// The text of currency item aIndex; empty for -1 or any index outside the list.
QString CurrencyItemText(int aIndex);

}  // namespace zel
