#pragma once
// Governorates, districts and legal forms: the lists behind the governorate and district combos of
// both addresses, and the name-to-code lookups that the declaration carries.

#include <QString>
#include <QStringList>

namespace zel {

inline constexpr int kGovernorateCount = 8;

// The eight governorates in combo order; a governorate's position is its governorate index.
QStringList GovernorateNames();

// The districts of governorate aGovernorateIndex (0 to 7) in combo order, each exactly as held (no
// trimming); empty for any other index, -1 (nothing selected) included. A district's position is its
// district index. Both addresses' district combos take this same list.
QStringList DistrictNames(int aGovernorateIndex);

// The lookups trim their argument (TrimName) and compare it exactly with the table's names: no case
// folding, no normalisation, no unification of Arabic letter forms.

// 1 to 8; 0 when no governorate has that name.
int GovernorateCode(const QString &aName);
// The three-digit district code; 0 when no district has that name.
int DistrictCode(const QString &aName);
// "1" to "10"; "0" when no legal form has that name.
QString LegalFormCode(const QString &aName);

}  // namespace zel
