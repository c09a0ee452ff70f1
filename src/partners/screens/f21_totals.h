#pragma once
// The totals of statement ف 21 (losses carried forward), shared by its entry screen and its layout
// so both give the same figures: the seven column totals (boxes 100 to 160) and the profit left in
// each of the year's three profits once the losses are set against it.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "statements/cells/screen_amount.h"

namespace zel {

// The four loss rows; column (1) holds the loss years as text, the others amounts.
constexpr int kF21Rows = 4;

// The cell codes of table column aColumn, (1) to (8), top row first; a place the column leaves
// empty is an empty code.
QStringList F21ColumnCells(int aColumn);
// The year's profits F21_1 to F21_3, set against columns (4) to (6).
QString F21ProfitCell(int aIndex);
// The sum cells of columns (2) to (8); the total of column (2) keeps its code "F 21-40".
QString F21SumCell(int aColumn);

struct F21Totals {
    std::array<ScreenAmount, 7> Sum{};        // columns (2) to (8): boxes 100 to 160
    std::array<ScreenAmount, 3> Remaining{};  // F21_1 - box 120, F21_2 - box 130, F21_3 - box 140
};

// The totals from the amount of each cell (0 for one not entered).
F21Totals ComputeF21Totals(const std::function<ScreenAmount(const QString &)> &aAmountOf);

}  // namespace zel
