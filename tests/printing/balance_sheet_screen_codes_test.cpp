// Every cell the statement-11 layouts compute from an account list is an account cell of the
// screen that writes its record: a code mistyped on either side leaves the layout reading nothing.
#include <gtest/gtest.h>

#include <set>

#include "printing/layouts/balance_sheet.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch11.h"

using namespace zel;

namespace {

// Gathers the codes of the cells that the screen marks as account cells. They pass through
// CellCode, as the layout's codes do below, so both sides are compared in the same form.
std::set<QString> AccountCells(const ScreenDeclaration &aScreen) {
    std::set<QString> codes;
    for (const CellDeclaration *cell : aScreen.AllCells())
        if (cell->Account) codes.insert(CellCode(cell->Code));
    return codes;
}

// Tells which column kinds take their amount from an account list. A new kind of that sort must be
// added here: the default answers false, and its cells would be skipped without a failure.
bool FromAccounts(Ch11Kind aKind) {
    switch (aKind) {
    case Ch11Kind::DB: case Ch11Kind::CR: case Ch11Kind::DBOnly: case Ch11Kind::CROnly:
    case Ch11Kind::PrevDB: case Ch11Kind::PrevCR: case Ch11Kind::PrevDBOnly: case Ch11Kind::PrevCROnly: return true;
    default: return false;
    }
}

TEST(BalanceSheetScreenCodes, LayoutAccountCellsAreScreenAccountCells) {
    struct Case {
        const char *what;
        QList<Ch11Line> lines;
        ScreenDeclaration screen;
    };
    // The partnership and the sole establishment have different lines but are both checked against
    // the TFOV_A11 screen.
    const Case cases[] = {
        {"C/H assets", Ch11AssetLines(Ch11Family::CapitalOrHolding), TFOV_CH11::Declaration()},
        {"C/H liabilities", Ch11LiabilityLines(Ch11Family::CapitalOrHolding), TFOV_CH11::Declaration()},
        {"B assets", Ch11AssetLines(Ch11Family::Partnership), TFOV_A11::Declaration()},
        {"B liabilities", Ch11LiabilityLines(Ch11Family::Partnership), TFOV_A11::Declaration()},
        {"A assets", Ch11AssetLines(Ch11Family::Sole), TFOV_A11::Declaration()},
        {"A liabilities", Ch11LiabilityLines(Ch11Family::Sole), TFOV_A11::Declaration()},
        {"J assets", J11AssetLines(), TFOV_J11::Declaration()},
        {"J liabilities", J11LiabilityLines(), TFOV_J11::Declaration()},
    };
    for (const Case &k : cases) {
        const std::set<QString> accounts = AccountCells(k.screen);
        int checked = 0;
        for (const Ch11Line &line : k.lines)
            for (int c = 0; c < line.kinds.size(); ++c) {
                if (!FromAccounts(line.kinds[c])) continue;
                // Kinds are indexed from 0 and columns from 1, so kinds[2] is checked as the
                // line's column 3.
                const QString code = CellCode(Ch11Cell(line.code, c + 1));
                EXPECT_TRUE(accounts.count(code)) << k.what << ": " << code.toStdString();
                ++checked;
            }
        // Guards against an empty pass: with no lines, or no account kinds among them, the loop
        // above would check nothing and still succeed.
        EXPECT_GT(checked, 0) << k.what;
    }
}

}  // namespace
