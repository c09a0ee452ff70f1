// Statement 23 page 2: the disposals of fixed assets. Two tables of disposed assets (depreciable and
// not), the total rows of both and of the whole statement, and the gain or loss on disposals, checked
// against boxes 880 and 840 of statement 16 and box 880 of statement 18.
#include <vector>

#include "declaration/pages/asset_disposals.h"
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch16.h"

namespace zel {

namespace {

const char *const kStatement = "ش23 ص2";
const char *const kWrongValue = "قيمة خاطئة";

// The asset tables are shared with page 1 of this statement, so a change to their ids or row lists
// reaches both pages.
const AssetTable &kDepreciable = kDepreciableAssets;
const AssetTable &kOther = kOtherAssets;
const std::vector<int> &kAllRows = kAllAssetRows;

// Book, Depreciation, Costs and Revenue each map to one stored column; Net and Result are worked
// out from several of them in Total.
enum class Column { Book, Depreciation, Net, Costs, Revenue, Result };

// An amount line: the column it totals, over which rows, and whether a negative total is reported.
struct TotalLine {
    int Line;
    // A reference, not a copy: the row list must outlive this table.
    const std::vector<int> &Rows;
    Column Col;
    bool NotNegative = false;
};
const std::vector<TotalLine> kTotalLines = {
    {1, kDepreciable.Rows, Column::Book},  {2, kDepreciable.Rows, Column::Depreciation},
    {3, kDepreciable.Rows, Column::Net, true}, {4, kDepreciable.Rows, Column::Costs},
    {5, kDepreciable.Rows, Column::Revenue}, {7, kDepreciable.Rows, Column::Result},
    {8, kOther.Rows, Column::Book},  {9, kOther.Rows, Column::Depreciation},
    {10, kOther.Rows, Column::Net, true}, {11, kOther.Rows, Column::Costs},
    {12, kOther.Rows, Column::Revenue}, {14, kOther.Rows, Column::Result},
    {15, kAllRows, Column::Book},  {16, kAllRows, Column::Depreciation},
    {17, kAllRows, Column::Net, true}, {18, kAllRows, Column::Costs},
    {19, kAllRows, Column::Revenue}, {20, kAllRows, Column::Result},
    // Box 310: the gain or loss on the depreciable assets again.
    {21, kDepreciable.Rows, Column::Result},
};

// Row 3, column 8 gives CH232_3_8. The shared asset helpers receive this function as a pointer,
// which is how they reach this page's cells and not those of page 1.
QString Cell(int aRow, int aColumn) { return QStringLiteral("CH232_%1_%2").arg(aRow).arg(aColumn); }

struct Sh23P2Page {
    PageContext &c;

    TAmount L(int aRow, int aColumn) const { return c.GetLocationAmount(Cell(aRow, aColumn)); }

    TAmount Sum(const std::vector<int> &aRows, int aColumn) const { return SumAssetColumn(c, &Cell, aRows, aColumn); }
    // Every total is summed afresh from the rows, never from amounts already written, so the lines
    // can be filled in any order.
    TAmount Total(const std::vector<int> &aRows, Column aCol) const {
        switch (aCol) {
        case Column::Book: return Sum(aRows, 4);
        case Column::Depreciation: return Sum(aRows, 5);
        case Column::Net: return Sum(aRows, 4) - Sum(aRows, 5);
        case Column::Costs: return Sum(aRows, 7);
        case Column::Revenue: return Sum(aRows, 8);
        // Revenue less net value less costs. Book 1000, depreciation 600, costs 50 and revenue 500
        // give 500 - 400 - 50 = 50, a gain; a negative result is a loss.
        case Column::Result: return Sum(aRows, 8) - (Sum(aRows, 4) - Sum(aRows, 5)) - Sum(aRows, 7);
        }
        return TAmount();
    }

    // Box 300 (9), as written on line 20, against statement 16 boxes 880 and 840 and statement 18 box 880.
    void Box300Checks(const FC &aLine) {
        // Read back from the line, so SetAmount must have run on it before this check.
        const TAmount s = aLine.Get_Submitted_Amount();
        const TAmount k = c.CalcDefaultValue(Statement16Kind(880, true), TFOV_CH16::CurrentCode(880));
        // A gain must equal box 880, otherwise that box must be zero: 50 needs 50, while 0 or -30
        // needs 0. One mismatch adds two errors, one under each statement.
        if (!(s > TAmount() ? k == s : k.isZero())) {
            c.AddDeclarationError(kStatement,
                                  "الخانة 300 (9) = الخانة 880 (2)  من ش 16 في حال كان مبلغ الخانة 300 (9) أكبر أو يساوي صفر",
                                  kWrongValue, "20");
            c.AddDeclarationError("ش16 ص2",
                                  "الخانة 880 (2) = الخانة 300 (9) من ش 23 ص 2 في حال كان مبلغ الخانة 300 (9) أكبر من صفر",
                                  kWrongValue, "880(2)");
        }
        const TAmount m = c.CalcDefaultValue(Statement16Kind(840, true), TFOV_CH16::CurrentCode(840));
        // The mirror case for a loss, compared by magnitude: -30 needs 30 in box 840, while zero
        // or a gain needs 0 there.
        if (!(s < TAmount() ? m == -s : m.isZero())) {
            c.AddDeclarationError(kStatement,
                                  "الخانة 300 (9) = القيمة المطلقة ) absolute value ( للخانة 840 (2)  من ش 16 في حال كان مبلغ الخانة 300 (9) أصغر من صفر",
                                  kWrongValue, QString());
            c.AddDeclarationError("ش16 ص2",
                                  "الخانة 840 (2) = الخانة 300 (9) من ش 23 ص 2 في حال كان مبلغ الخانة 300 (9) أصغر من صفر",
                                  kWrongValue, "840(2)");
        }
        // A zero here skips the comparison, and so does a loss. With 40 here, a result of 50 or 0
        // is reported but -30 is not.
        const TAmount f = c.Values().FSumAmountRpt18p2_880_3;
        if (!f.isZero() && s >= TAmount() && s != f)
            c.AddDeclarationError("ش18 ص2",
                                  "الخانة 880 (2) = الخانة 300 (9) من ش 23 ص 2 في حال كان مبلغ الخانة 300 (9) أكبر من صفر",
                                  kWrongValue, "880(2)");
    }
};

void AssetRows(Sh23P2Page &p, Table &aTable, int aId) {
    const AssetTable &of = aId == kDepreciable.Id ? kDepreciable : kOther;
    aTable.Clear();
    // The row number passed on restarts at 1 in each table, while the entry of Rows picks the
    // stored cells.
    for (std::size_t i = 0; i < of.Rows.size(); ++i) WriteAssetRow(p.c, kStatement, &Cell, aTable, of, of.Rows[i], int(i + 1));
}

const TableRules<Sh23P2Page> kTables = {{kDepreciable.Id, &AssetRows}, {kOther.Id, &AssetRows}};

// The first entry matching the line number decides; a number without an entry leaves the line
// untouched.
void TotalRule(Sh23P2Page &p, FC &aLine, int aNo) {
    for (const TotalLine &t : kTotalLines) {
        if (t.Line != aNo) continue;
        const TAmount v = p.Total(t.Rows, t.Col);
        SetAmount(aLine, v);
        // A negative net total stays written on the line; the error is only added to it.
        if (t.NotNegative && v < TAmount())
            p.c.AddDeclarationError(kStatement, "Total column 6 cannot be negative أصول قابلة للاستهلاك", kWrongValue,
                                    QString());
        if (aNo == 20) p.Box300Checks(aLine);
        return;
    }
}

// Built from kTotalLines so that each total listed there gets its rule without a second list to
// maintain.
AmountLines<Sh23P2Page> MakeAmountLines() {
    std::vector<AmountLines<Sh23P2Page>::Entry> entries;
    for (const TotalLine &t : kTotalLines) entries.push_back({t.Line, &TotalRule});
    return AmountLines<Sh23P2Page>(std::move(entries));
}
// Must stay below kTotalLines: objects at namespace scope in one file are initialised in order of
// definition, and this one reads that table.
const AmountLines<Sh23P2Page> kAmountLines = MakeAmountLines();

}  // namespace

void ExportSh23P2(PageContext &aContext, Attached_Form AForm) {
    Sh23P2Page page{aContext};
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh23P2Writer() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. It takes the same two rule sets that the export walks.
    static const PageWriter w = PageWriter("SH23P2", &ExportSh23P2).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
