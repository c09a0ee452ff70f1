#include "partners/screens/f21_totals.h"

namespace zel {

namespace {

QString Code(int aNumber) { return QStringLiteral("F21_%1").arg(aNumber); }

}  // namespace

QStringList F21ColumnCells(int aColumn) {
    QStringList cells;
    for (int row = 0; row < kF21Rows; ++row) {
        const int number = 8 + 8 * row + (aColumn - 1);
        // Column (2) holds the earlier years' balances (rows 1 to 3), column (3) the year's own loss (row 4).
        const bool empty = (aColumn == 2 && row == kF21Rows - 1) || (aColumn == 3 && row != kF21Rows - 1);
        cells << (empty ? QString() : Code(number));
    }
    return cells;
}

QString F21ProfitCell(int aIndex) { return Code(aIndex); }

QString F21SumCell(int aColumn) { return aColumn == 2 ? QStringLiteral("F 21-40") : Code(39 + aColumn - 1); }

F21Totals ComputeF21Totals(const std::function<ScreenAmount(const QString &)> &aAmountOf) {
    F21Totals totals;
    for (int column = 2; column <= 8; ++column)
        for (const QString &cell : F21ColumnCells(column))
            if (!cell.isEmpty()) totals.Sum[column - 2] += aAmountOf(cell);
    for (int k = 0; k < 3; ++k) totals.Remaining[k] = aAmountOf(F21ProfitCell(k + 1)) - totals.Sum[k + 2];
    return totals;
}

}  // namespace zel
