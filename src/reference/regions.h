#pragma once
// Regions (towns): the lists behind the region combos of both addresses and the six-digit region code
// that the declaration carries.

#include <QString>
#include <QStringList>

#include "reference/address.h"

namespace zel {

// The region names of list block (aGovernorateIndex, aDistrictIndex) as aAddress's region combo offers
// them, trimmed, in list order; empty for a pair without a list, an index of -1 included.
QStringList RegionNames(Address aAddress, int aGovernorateIndex, int aDistrictIndex);

// The code of the first region entry equal to the trimmed aRegionName; 0 when none is. aDistrictName is
// the district combo text of the same address: one name's code depends on whether that district is
// Beirut's.
int RegionCode(const QString &aRegionName, const QString &aDistrictName);

}  // namespace zel
