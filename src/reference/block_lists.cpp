#include "reference/block_lists.h"

#include "reference/data_file.h"
#include "reference/trim.h"

namespace zel {

BlockLists::BlockLists(const QString &aFile) {
    for (const DataRow &row : ReadDataFile(aFile)) {
        CheckFieldCount(aFile, row, 3, 4);
        const Block block(DataInt(aFile, row, 0, 0, 99), DataInt(aFile, row, 1, 0, 99));
        const QString name = TrimName(row.fields[2]);
        mHeadOffice[block].append(name);
        QStringList &notification = mNotification[block];  // the block exists even if it ends up empty
        if (row.fields.size() < 4)
            notification.append(name);
        else if (!row.fields[3].isEmpty())
            notification.append(TrimName(row.fields[3]));
    }
}

QStringList BlockLists::names(Address aAddress, int aGovernorateIndex, int aDistrictIndex) const {
    const auto &lists = aAddress == Address::HeadOffice ? mHeadOffice : mNotification;
    return lists.value(Block(aGovernorateIndex, aDistrictIndex));
}

}  // namespace zel
