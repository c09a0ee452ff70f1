#include "reference/regions.h"

#include <QHash>

#include "reference/block_lists.h"
#include "reference/data_file.h"
#include "reference/districts.h"
#include "reference/trim.h"

namespace zel {

namespace {

struct CodeEntry {
    int code = 0;
    // When the address's district has code district, the entry's code is districtCode instead.
    int district = 0;
    int districtCode = 0;
};

QHash<QString, CodeEntry> LoadCodes() {
    const QString file = QStringLiteral(":/reference/region_codes.tsv");
    QHash<QString, CodeEntry> codes;
    for (const DataRow &row : ReadDataFile(file)) {
        CheckFieldCount(file, row, 2, 3);
        CodeEntry entry{DataInt(file, row, 0, 100000, 999999)};
        if (row.fields.size() == 3) {
            const QStringList rule = row.fields[2].split(u':');
            if (rule.size() != 2) DataFault(file, row.line, "district rule expected as district:code");
            const DataRow parts{row.line, rule};
            entry.district = DataInt(file, parts, 0, 100, 999);
            entry.districtCode = DataInt(file, parts, 1, 100000, 999999);
        }
        InsertFirst(codes, row.fields[1], entry);
    }
    return codes;
}

const QHash<QString, CodeEntry> &codes() {
    static const QHash<QString, CodeEntry> table = LoadCodes();
    return table;
}

const BlockLists &regionLists() {
    static const BlockLists table(QStringLiteral(":/reference/region_lists.tsv"));
    return table;
}

}  // namespace

QStringList RegionNames(Address aAddress, int aGovernorateIndex, int aDistrictIndex) {
    return regionLists().names(aAddress, aGovernorateIndex, aDistrictIndex);
}

int RegionCode(const QString &aRegionName, const QString &aDistrictName) {
    const auto found = codes().constFind(TrimName(aRegionName));
    if (found == codes().constEnd()) return 0;
    const CodeEntry &entry = found.value();
    if (entry.district != 0 && DistrictCode(aDistrictName) == entry.district) return entry.districtCode;
    return entry.code;
}

}  // namespace zel
