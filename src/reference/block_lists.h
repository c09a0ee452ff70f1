#pragma once
// Lists kept per list block, the pair (governorate index, district index) that an address's governorate
// and district combos select. Rows: governorate index, district index, name, and optionally the
// notification address's form of the name (an empty field: its list leaves the name out).

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include "reference/address.h"

namespace zel {

class BlockLists {
public:
    // Reads the data file aPath; every name is trimmed (TrimName) as the fillers add it.
    explicit BlockLists(const QString &aPath);

    // The names of block (aGovernorateIndex, aDistrictIndex) for aAddress, in list order; empty for a
    // pair without a list, an index of -1 included.
    QStringList names(Address aAddress, int aGovernorateIndex, int aDistrictIndex) const;

private:
    using Block = QPair<int, int>;
    QHash<Block, QStringList> mHeadOffice;
    QHash<Block, QStringList> mNotification;
};

}  // namespace zel
