// The page-3 layout of capital companies reads every line it computes from in the records the
// page-3 screen stores: a code mistyped on either side leaves the layout reading nothing.
#include <gtest/gtest.h>

#include "core/tables/company_tables.h"
#include "print_fixture.h"
#include "printing/layouts/fch1_p3.h"
#include "statements/screens/ch1_page3.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

TEST(Page3ScreenCodes, LayoutReadsWhatTheScreenStores) {
    scriptedPrompts();
    PrintFixture fx;
    std::unique_ptr<TTblAccCmpnt> table(TTblAccCmpnt::PublicTable());
    CellCursors cursors;
    cursors.TblAccCmpnt = table.get();
    auto cells = ScreenCells::Headless(TFPage3::Declaration(), CellContext(cursors, QStringLiteral("2023")));
    // A distinct amount in every cell of the screen, stored as the cell editor stores it.
    for (CellModel *cell : cells->InOrder()) cell->SetAmountValue(TAmount::fromInt(CellCode(cell->Location()).mid(4).toInt() * 10));

    TFCh1p3 layout(fx.context);
    const Page3Input input = layout.ReadInput();
    // The lines the computation starts from: the entered amounts and the stored penalty 152.
    const int read[] = {101, 102, 103, 104, 107, 108, 109, 110, 111, 113, 115, 116, 117, 118,
                        120, 121, 122, 124, 125, 126, 127, 130, 152, 161, 166};
    for (int line : read) {
        const auto it = input.stored.find(line);
        ASSERT_NE(it, input.stored.end()) << line;
        EXPECT_EQ(it->second, TAmount::fromInt(line * 10)) << line;
    }
    for (const auto &[line, amount] : input.stored) EXPECT_TRUE(cells->Has(QStringLiteral("CH1_%1").arg(line))) << line;
}
