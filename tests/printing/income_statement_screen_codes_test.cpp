// Every cell the statement-12 layouts compute from an account list is an account cell of the
// screen, in the same year's column: the screen writes the records, so a code mistyped on either
// side leaves the layout reading a record nobody stores.
#include <gtest/gtest.h>

#include <map>

#include "printing/layouts/income_statement.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch12.h"

using namespace zel;

namespace {

// The screen's account cells and whether each sits in the previous-year column (a row's last cell).
std::map<QString, bool> ScreenAccountCells() {
    std::map<QString, bool> cells;
    for (const ScreenItem &item : TFOv_CH12::Declaration().Items) {
        if (item.Type != ScreenItem::Row) continue;
        for (size_t i = 0; i < item.Cells.size(); ++i)
            if (item.Cells[i].Account) cells[CellCode(item.Cells[i].Code)] = i + 1 == item.Cells.size();
    }
    return cells;
}

TEST(IncomeStatementScreenCodes, LayoutAccountCellsAreScreenAccountCellsOfTheSameYear) {
    const std::map<QString, bool> screen = ScreenAccountCells();
    int checked = 0;
    for (const Ch12Line &line : Ch12ChargeLines() + Ch12RevenueLines())
        for (const Ch12Cell &cell : line.cells) {
            const bool previous = cell.kind == Ch12Kind::PrevDB || cell.kind == Ch12Kind::PrevCR;
            if (!previous && cell.kind != Ch12Kind::DB && cell.kind != Ch12Kind::CR) continue;
            const auto it = screen.find(CellCode(cell.code));
            ++checked;
            if (it == screen.end()) {
                ADD_FAILURE() << "line " << line.line.toStdString() << ": " << cell.code.toStdString() << " is no account cell of the screen";
                continue;
            }
            EXPECT_EQ(it->second, previous) << "line " << line.line.toStdString() << ": " << cell.code.toStdString();
        }
    EXPECT_GT(checked, 90);
}

}  // namespace
