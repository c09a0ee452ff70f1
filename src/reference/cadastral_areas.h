#pragma once
// Cadastral areas: the lists behind the cadastral-area combos of both addresses and the number that the
// declaration carries.

#include <QString>
#include <QStringList>

#include "reference/address.h"

namespace zel {

// The cadastral-area names of list block (aGovernorateIndex, aDistrictIndex) as aAddress's combo offers
// them, trimmed, in list order, repeats kept; empty for a pair without a list, an index of -1 included.
QStringList CadastralAreaNames(Address aAddress, int aGovernorateIndex, int aDistrictIndex);

// The number of the first entry with a name equal to the trimmed aName; 0 when none is. The number
// depends on the name alone, not on the address's governorate or district.
int CadastralAreaNumber(const QString &aName);

}  // namespace zel
