// Statement 23 page 1: the disposals of capital assets. Two tables of disposed assets (depreciable
// and not), the totals of both and of the whole statement, boxes 310 and 320, and the general gain
// or loss against box 10 (5) of statement 21.
#include <array>
#include <vector>

#include "declaration/pages/asset_disposals.h"
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش23 ص1";
const char *const kWrongValue = "قيمة خاطئة";
const AssetTable &kDepreciable = kDepreciableAssets;
const AssetTable &kOther = kOtherAssets;
const char *const kDepreciableKind = kDepreciableAssetsKind;
const char *const kOtherKind = kOtherAssetsKind;

QString Cell(int aLine, int aColumn) { return QStringLiteral("CH23_%1_%2").arg(aLine).arg(aColumn); }

struct Sh23P1Page {
    PageContext &c;
    // What each amount line wrote, by Int_Line_No: a difference takes the totals written before it
    // in this walk, 0 for a line not reached yet.
    std::array<TAmount, 23> Kept{};

    TAmount Sum(const std::vector<int> &aLines, int aColumn) const { return SumAssetColumn(c, &Cell, aLines, aColumn); }

    void NotNegative(TAmount aTotal, const char *aKind) {
        if (aTotal < TAmount())
            c.AddDeclarationError(kStatement, QStringLiteral("Total column 6 cannot be negative %1").arg(QString::fromUtf8(aKind)),
                                  kWrongValue, QString());
    }

    // Box 300 (9) as written, when a gain, against box 10 (5) of statement 21 when that is exported.
    void AgainstStatement21(const FC &aLine) {
        const TAmount total = aLine.Get_Submitted_Amount();
        if (total > 0 && c.Flags().FExportSh21 && total != c.GetLocationAmount("CH21_1_2"))
            c.AddDeclarationError(kStatement,
                                  "على الخانة 10 (5)  من ش21 أن تساوي الخانة 300 (9) من ش 23 ص 1 شرط أن تكون أكبر من صفر",
                                  "قيمة غير صحيحة", "10)5(");
    }
};

void AssetRows(Sh23P1Page &p, Table &aTable, int aId) {
    const AssetTable &of = aId == kDepreciable.Id ? kDepreciable : kOther;
    aTable.Clear();
    for (std::size_t i = 0; i < of.Rows.size(); ++i) WriteAssetRow(p.c, kStatement, &Cell, aTable, of, of.Rows[i], int(i + 1));
}

const TableRules<Sh23P1Page> kTables = {{kDepreciable.Id, &AssetRows}, {kOther.Id, &AssetRows}};

// One amount line: a column total over some lines, or a combination of lines written before.
struct TotalLine {
    int Line;
    const std::vector<int> *Lines = nullptr;  // a column total
    int Column = 0;
    // Else: Kept[Plus] - Kept[Minus1] - Kept[Minus2] (0 for none).
    int Plus = 0, Minus1 = 0, Minus2 = 0;
    const char *NotNegativeKind = nullptr;
};
const std::vector<TotalLine> kTotalLines = {
    {1, &kDepreciable.Rows, 4},  {2, &kDepreciable.Rows, 5},
    {3, nullptr, 0, 1, 2, 0, kDepreciableKind},
    {4, &kDepreciable.Rows, 7},  {5, &kDepreciable.Rows, 8},
    {7, nullptr, 0, 5, 3, 4},
    {8, &kOther.Rows, 4},  {9, &kOther.Rows, 5},
    // The depreciable table's words, as the first table's total says them.
    {10, nullptr, 0, 8, 9, 0, kDepreciableKind},
    {11, &kOther.Rows, 7}, {12, &kOther.Rows, 8},
    {14, nullptr, 0, 12, 10, 11},
    {15, &kAllAssetRows, 4}, {16, &kAllAssetRows, 5},
    {17, nullptr, 0, 15, 16, 0, kOtherKind},
    {18, &kAllAssetRows, 7}, {19, &kAllAssetRows, 8},
    {20, nullptr, 0, 19, 17, 18},
    // Box 310: the gain or loss on the depreciable assets, line 7 again.
    {21, nullptr, 0, 7},
};

void TotalRule(Sh23P1Page &p, FC &aLine, int aNo) {
    for (const TotalLine &t : kTotalLines) {
        if (t.Line != aNo) continue;
        const auto kept = [&](int aOf) { return aOf ? p.Kept[std::size_t(aOf)] : TAmount(); };
        const TAmount v = t.Lines ? p.Sum(*t.Lines, t.Column) : kept(t.Plus) - kept(t.Minus1) - kept(t.Minus2);
        p.Kept[std::size_t(aNo)] = v;
        SetAmount(aLine, v);
        if (t.NotNegativeKind) p.NotNegative(v, t.NotNegativeKind);
        if (aNo == 20) p.AgainstStatement21(aLine);
        return;
    }
}

// Box 320, the tax on the improvement gain, as stored.
void Box320(Sh23P1Page &p, FC &aLine, int) { SetAmount(aLine, p.c.GetLocationAmount("CH23_320_TOTAL")); }

AmountLines<Sh23P1Page> MakeAmountLines() {
    std::vector<AmountLines<Sh23P1Page>::Entry> entries;
    for (const TotalLine &t : kTotalLines) entries.push_back({t.Line, &TotalRule});
    entries.push_back({22, &Box320});
    return AmountLines<Sh23P1Page>(std::move(entries));
}
const AmountLines<Sh23P1Page> kAmountLines = MakeAmountLines();

}  // namespace

void ExportSh23P1(PageContext &aContext, Attached_Form AForm) {
    Sh23P1Page page{aContext};
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh23P1Writer() {
    static const PageWriter w = PageWriter("SH23P1", &ExportSh23P1).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
