#pragma once
// The two tables of disposed capital assets that both pages of statement 23 declare: their rows,
// the sums of their columns and the table row each statement row writes, with its checks.

#include <QString>
#include <vector>

#include "core/values/amounts.h"

namespace zel {

class PageContext;
class Table;

// The statement rows of one table, the table's ID and the words its row errors name it by.
struct AssetTable {
    int Id;
    std::vector<int> Rows;
    const char *Kind;
};
inline constexpr const char kDepreciableAssetsKind[] = "أصول قابلة للاستهلاك";
inline constexpr const char kOtherAssetsKind[] = "أصول غير قابلة للاستهلاك";
// Inline, so that each page's tables of lines built on them at start-up find them initialized.
inline const AssetTable kDepreciableAssets = {1, {1, 2, 3, 4, 5}, kDepreciableAssetsKind};
inline const AssetTable kOtherAssets = {2, {7, 8, 9, 10}, kOtherAssetsKind};
// The whole statement's totals add the non-depreciable rows first.
inline const std::vector<int> kAllAssetRows = {7, 8, 9, 10, 1, 2, 3, 4, 5};

// A page's cell code of (row, column).
using AssetCell = QString (*)(int aRow, int aColumn);

// The real sum of column aColumn over aRows, in their order, as an amount.
TAmount SumAssetColumn(PageContext &c, AssetCell aCell, const std::vector<int> &aRows, int aColumn);

// Writes statement row aRow of aOf as table row aNo under aStatement: an incomplete row is reported
// and skipped, an empty one skipped, and a negative net value (column 6) reported after its row.
void WriteAssetRow(PageContext &c, const char *aStatement, AssetCell aCell, Table &aTable, const AssetTable &aOf,
                   int aRow, int aNo);

}  // namespace zel
