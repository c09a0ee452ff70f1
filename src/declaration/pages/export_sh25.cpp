// Statement 25: the revaluation of fixed assets. Two tables of revalued assets (depreciable and
// not), the totals, the difference used and the balance left, the purpose and date of the
// revaluation; the difference against statement 21 and the balance against statement 1 page 3 and
// box 190 of statement 21.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "declaration/pages/field_validators.h"
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش25";
const char *const kWrongValue = "قيمة خاطئة";
const char *const kNotNegative = "cannot be negative";
const char *const kDateRule = "تاريخ اجراء عملية اعادة التخمين / التقييم";
// Check item of statement 21 in the page check list.
constexpr int kStatement21Item = 9;

struct AssetTable {
    int Id;
    std::vector<int> Lines;
    const char *Kind;
};
const AssetTable kDepreciable = {1, {1, 2, 3, 4, 5}, "أصول قابلة للاستهلاك"};
const AssetTable kOther = {2, {7, 8, 9, 10, 11}, "أصول غير قابلة للاستهلاك"};
const std::vector<int> kAllLines = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};

QString Cell(int aLine, int aColumn) { return QStringLiteral("CH25_%1_%2").arg(aLine).arg(aColumn); }

struct Sh25Page {
    PageContext &c;
    // What each amount line wrote, by Int_Line_No (D on 15, U on 16, R on 18); 0 until written.
    std::array<TAmount, 19> Kept{};

    TAmount L(int aLine, int aColumn) const { return c.GetLocationAmount(Cell(aLine, aColumn)); }
    QString T(int aLine, int aColumn) const { return c.GetLocationIdentif(Cell(aLine, aColumn)); }

    TAmount Sum(const std::vector<int> &aLines, int aColumn) const {
        TAmount sum;
        for (const int n : aLines) sum += L(n, aColumn);
        return sum;
    }

    void Line(Table &aTable, const AssetTable &aOf, int aLine, int aNo) {
        const QString t1 = T(aLine, 1), t2 = T(aLine, 2);
        const TAmount cost = L(aLine, 3), depreciation = L(aLine, 4), revalued = L(aLine, 6);
        if (!t1.isEmpty() && !t2.isEmpty())
            AddTableRow(c, aTable, aNo,
                        {t1, t2, RowCell(cost), RowCell(depreciation), RowCell(cost - depreciation),
                         RowCell(revalued), RowCell((revalued - cost) + depreciation)},
                        QString(), kStatement);
        // Assets not depreciated carry no depreciation: their line is complete without it.
        const bool incomplete =
            aOf.Id == kDepreciable.Id
                ? IsLineIncomplete2Texts3Amounts(t1, t2, cost, depreciation, revalued)
                : IsLineIncomplete2Texts2Amounts(t1, t2, cost, revalued);
        const QString problem = QStringLiteral("%1 سطر رقم %2 غير كامل").arg(QString::fromUtf8(aOf.Kind)).arg(aNo);
        if (incomplete)
            c.AddDeclarationError(kStatement, "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر", problem,
                                  QString());
        else if (cost < depreciation || revalued - (cost - depreciation) < 0)
            c.AddDeclarationError(kStatement, kNotNegative, problem, QString());
    }
};

void AssetRows(Sh25Page &p, Table &aTable, int aId) {
    const AssetTable &of = aId == kDepreciable.Id ? kDepreciable : kOther;
    aTable.Clear();
    for (std::size_t i = 0; i < of.Lines.size(); ++i) p.Line(aTable, of, of.Lines[i], int(i + 1));
}

const TableRules<Sh25Page> kTables = {{kDepreciable.Id, &AssetRows}, {kOther.Id, &AssetRows}};

// An amount line: a column total over some lines, or Kept[Plus] - Kept[Minus] of lines written before.
struct TotalLine {
    int Line;
    const std::vector<int> *Lines = nullptr;
    int Column = 0;
    int Plus = 0, Minus = 0;
};
const std::vector<TotalLine> kTotalLines = {
    {1, &kDepreciable.Lines, 3}, {2, &kDepreciable.Lines, 4}, {3, nullptr, 0, 1, 2},
    {4, &kDepreciable.Lines, 6}, {5, nullptr, 0, 4, 3},
    {6, &kOther.Lines, 3},       {7, &kOther.Lines, 4},       {8, nullptr, 0, 6, 7},
    {9, &kOther.Lines, 6},       {10, nullptr, 0, 9, 8},
    {11, &kAllLines, 3},         {12, &kAllLines, 4},         {13, nullptr, 0, 11, 12},
    {14, &kAllLines, 6},         {15, nullptr, 0, 14, 13},
};

void TotalRule(Sh25Page &p, FC &aLine, int aNo) {
    for (const TotalLine &t : kTotalLines) {
        if (t.Line != aNo) continue;
        const TAmount v = t.Lines ? p.Sum(*t.Lines, t.Column) : p.Kept[std::size_t(t.Plus)] - p.Kept[std::size_t(t.Minus)];
        p.Kept[std::size_t(aNo)] = v;
        SetAmount(aLine, v);
        return;
    }
}

// D, the general revaluation difference, against box 10 (6) of statement 21, exported or not.
void Difference(Sh25Page &p, FC &aLine, int aNo) {
    TotalRule(p, aLine, aNo);
    if (p.Kept[15] != p.c.GetLocationAmount("CH21_1_3"))
        p.c.AddDeclarationError("ش21", "على الخانة 10 (6)  = الخانة 300 (7) من ش25", kWrongValue, "1503");
}

// U, box 310 (8): the difference used, at most D.
void Used(Sh25Page &p, FC &aLine, int) {
    const TAmount u = p.c.GetLocationAmount("CH25_15_1");
    p.Kept[16] = u;
    SetAmount(aLine, u);
    if (p.Kept[15] < u)
        p.c.AddDeclarationError(kStatement, "(يجب أن تكون الخانة 310 (8)  أصغر أو تساوي الخانة 300 ( 7", kWrongValue, "310");
}

// Box 320, the tax on the differences, as stored.
void Tax(Sh25Page &p, FC &aLine, int) { SetAmount(aLine, p.c.GetLocationAmount("CH25_15_2")); }

// R, box 330: D less the amount used, against box 117 of statement 1 page 3 (its magnitude, when
// that box has a record) and box 190 of statement 21 (when that page is built).
void Balance(Sh25Page &p, FC &aLine, int) {
    const TAmount r = p.Kept[15] - p.c.GetLocationAmount("CH25_15_1");
    p.Kept[18] = r;
    SetAmount(aLine, r);
    const StoredCell box117 = p.c.Stored("CH1_117");
    if (box117.Present && box117.Amount != (r < TAmount() ? -r : r))
        p.c.AddDeclarationError("ش1 ص3", "على الخانة 117 في ش1ص3  أن تساوي القيمة المطلقة للخانة 330 من ش25", kWrongValue,
                                "117");
    if ((p.c.Export().Ticked(kStatement21Item) || p.c.Flags().FExportSh21) && p.c.Values().FSumAmount21_190 != r)
        p.c.AddDeclarationError("ش21", "على الخانة 190 في ش21 أن تساوي القيمة في الخانة 330 من ش25", kWrongValue, "190");
}

AmountLines<Sh25Page> MakeAmountLines() {
    std::vector<AmountLines<Sh25Page>::Entry> entries;
    for (const TotalLine &t : kTotalLines) entries.push_back({t.Line, t.Line == 15 ? &Difference : &TotalRule});
    entries.push_back({16, &Used});
    entries.push_back({17, &Tax});
    entries.push_back({18, &Balance});
    return AmountLines<Sh25Page>(std::move(entries));
}
const AmountLines<Sh25Page> kAmountLines = MakeAmountLines();

// 1501: the purpose of the use, both texts run together.
void Purpose(Sh25Page &p, FCG &aCell, int) {
    SetCell(aCell, kTextCell, p.c.GetLocationIdentif("CH25_16_1") + p.c.GetLocationIdentif("CH25_17_1"));
}

// 1502: the date of the revaluation as stored, judged as written.
void RevaluationDate(Sh25Page &p, FCG &aCell, int) {
    aCell.Set_Cell_Value(QString());
    SetCell(aCell, kDateCell, p.c.GetLocationIdentif("CH25_14_1"));
    const QString date = aCell.Get_Cell_Value();
    if (date.isEmpty())
        p.c.AddDeclarationError(kStatement, kDateRule, "يرجى تعبئة هذه الخانة", "1502");
    else if (IsInvalidDate(date))
        p.c.AddDeclarationError(kStatement, kDateRule, "تاريح غير صالح", "1502");
}

const CellLines<Sh25Page> kCellLines = {{1501, &Purpose}, {1502, &RevaluationDate}};

}  // namespace

void ExportSh25(PageContext &aContext, Attached_Form AForm) {
    Sh25Page page{aContext};
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
    WalkCellLines(AForm, CellReset::None, kCellLines, page);
}

const PageWriter &ExportSh25Writer() {
    static const PageWriter w = PageWriter("SH25", &ExportSh25)
                                    .WithTables(kTables)
                                    .WithAmountLines(kAmountLines)
                                    .WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
