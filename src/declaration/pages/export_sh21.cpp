// Statement 21: the losses of the four years before the declaration year, the profits of the year
// that absorb them and the balances carried forward; checked against statements 13, 25 and 1 page 3.
// Leaves the flags of statements 23 and 25 and box 190 for the statement 25 page.
#include <map>

#include "core/values/amounts.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

const char *const kStatement = "ش21";
const char *const kWrongValue = "قيمة غير صحيحة";

QString Code(int aRow, int aColumn) { return QStringLiteral("CH21_%1_%2").arg(aRow).arg(aColumn); }

struct Sh21Page {
    explicit Sh21Page(PageContext &aContext) : c(aContext), year(aContext.DeclarationYear()) {}

    PageContext &c;
    int year;
    // The values of the lines the totals use, as written; a line not yet visited counts 0.
    std::map<int, TAmount> kept;

    TAmount L(const QString &aCode) const { return c.GetLocationAmount(aCode); }
    // The working year of the export, which is the declaration year.
    TAmount Lw(const QString &aCode) const {
        return (GetLocationAmount(c.Cells(), aCode, c.Export().WorkingYear()));
    }
    QString T(const QString &aCode) const { return c.GetLocationIdentif(aCode); }
    TAmount Kept(int aLine) const {
        const auto it = kept.find(aLine);
        return it == kept.end() ? TAmount() : it->second;
    }
    // Column aColumn of the four year rows, the declaration year.
    TAmount ColumnSum(int aColumn) const {
        TAmount sum;
        for (int row = 2; row <= 5; ++row) sum += L(Code(row, aColumn));
        return sum;
    }
    // What is left of a year row's loss, the working year.
    TAmount Remainder(int aRow) const {
        return Lw(Code(aRow, 2)) - Lw(Code(aRow, 3)) - Lw(Code(aRow, 4)) - Lw(Code(aRow, 5));
    }
    void Error(const QString &aRule, const QString &aProblem, const QString &aXml) {
        c.AddDeclarationError(kStatement, aRule, aProblem, aXml);
    }
    void NotNegative(TAmount aValue, const QString &aRule, const QString &aProblem) {
        if (AmountSign(aValue) < 0) Error(aRule, aProblem, QString());
    }
};

// ---- amount lines ------------------------------------------------------------------------------

struct YearLine {
    int Line;
    int Row;
    int YearsBack;
    const char *Rule;
    const char *Xml;
};

const YearLine kYearLines[] = {
    {1, 2, 3, "الخانة 20 (1) = السنة الجارية - 3 أو لا شيء", "20(1)"},
    {3, 3, 2, "الخانة 30 (1) = السنة الجارية - 2 أو لا شيء", "30(1)"},
    {5, 4, 1, "الخانة 40 (1) = السنة الجارية - 1 أو لا شيء", "40(1)"},
};

// An empty year is reported and the line keeps its value; a text that is no whole number is
// reported and written 0.
void YearRule(Sh21Page &p, FC &l, int aNo) {
    for (const YearLine &y : kYearLines) {
        if (y.Line != aNo) continue;
        const QString text = p.T(Code(y.Row, 1));
        if (text.isEmpty()) {
            p.Error(y.Rule, kWrongValue, y.Xml);
            return;
        }
        const std::optional<qint64> number = ParseWholeNumber(text);
        SetAmount(l, number ? TAmount::fromInt(*number) : TAmount());
        if (!number || *number != p.year - y.YearsBack) p.Error(y.Rule, kWrongValue, y.Xml);
    }
}

void CurrentYearRule(Sh21Page &p, FC &l, int) {
    const char *const rule = "الخانة 50 (1) = السنة المالية الجارية أو لا شيء";
    const QString text = p.T(Code(5, 1));
    if (text.isEmpty()) {
        p.Error(rule, kWrongValue, "50(1)");
        return;
    }
    if (text != QString::number(p.year)) p.Error(rule, kWrongValue, "50(1)");
    SetAmount(l, StrToAmountOrDefault(text, TAmount()));
}

// Lines 2, 4 and 6: the loss of year rows 20, 30 and 40 as stored.
void LossRule(Sh21Page &p, FC &l, int aNo) {
    const TAmount v = p.c.Stored(Code(aNo / 2 + 1, 2)).Amount;
    p.kept[aNo] = v;
    SetAmount(l, v);
}

void Box100Rule(Sh21Page &p, FC &l, int aNo) {
    const TAmount v = p.Kept(2) + p.Kept(4) + p.Kept(6);
    p.kept[aNo] = v;
    SetAmount(l, v);
    if (AmountSign(p.c.Values().FRpt13_700) > 0 && !p.c.Export().OffshoreForm && p.Lw("CH1_103") != v)
        p.c.AddDeclarationError("ش1 ص3",
                                "الخانة ( 103 ) = الخانة( 100 ) من ش 21 , شرط أن تكون الخانة ( 700 ) من ش 13 أكبر أو تساوي صفر/ربح",
                                kWrongValue, "103(3)");
}

void Box110Rule(Sh21Page &p, FC &l, int aNo) {
    const StoredCell cell = p.c.Stored(Code(5, 2));
    p.kept[aNo] = cell.Amount;
    if (!cell.Present) return;
    SetAmount(l, cell.Amount);
    const TAmount box700 = p.c.Values().FRpt13_700;
    const bool lossCarried = AmountSign(box700) < 0 && cell.Amount == -RoundAmount(0, box700);
    if (!cell.Amount.isZero() && !lossCarried)
        p.Error("الخانة 110 (3) = الخانة 50 (3) = القيمة المطلقة  للخانة 700 من ش 13 في حال كان مبلغ الخانة 700 من ش 13 أصغر من صفر",
                kWrongValue, "110(3)");
}

// Boxes 120, 130 and 140: columns 3, 4 and 5 of the year rows.
void UsedRule(Sh21Page &p, FC &l, int aNo) {
    const int column = aNo - 11;
    const TAmount v = p.ColumnSum(column);
    p.kept[aNo] = v;
    SetAmount(l, v);
    const QString box = QStringLiteral("خانة %1").arg(90 + 10 * column);
    if (aNo == 16 && l.Get_Submitted_Amount() != p.L("CH25_15_1"))
        p.Error("الخانة 140 (6)  = الخانة 20 ( + الخانة 30 ( + الخانة 40 ( + الخانة 50 (6)  = الخانة 310 (8)  من ش 25",
                kWrongValue, "140(6)");
    p.NotNegative(v, "cannot be negative " + box, box);
}

void Box150Rule(Sh21Page &p, FC &l, int aNo) {
    const TAmount v = p.Remainder(2);
    p.kept[aNo] = v;
    SetAmount(l, v);
    p.NotNegative(v, "cannot be negative خانة 150", "خانة 150");
}

void Box160Rule(Sh21Page &p, FC &l, int) {
    const TAmount v = p.Remainder(3) + p.Remainder(4) + p.Remainder(5);
    SetAmount(l, v);
    if (p.Kept(11) + p.Kept(13) - p.Kept(14) - p.Kept(15) - p.Kept(16) - p.Kept(17) != v)
        p.Error("(الخانة 160 (8)  = الخانة 100 (2)  + الخانة 110 ( 3 ) - [ الخانة 120 (4) + الخانة 130 (5)  + الخانة 140 (6) +  الخانة 150(7)] = الخانة 30 ( 8 )+ الخانة 40 (8)  + الخانة 50 ( 8",
                kWrongValue, "160(3)");
    else
        p.NotNegative(v, "cannot be negative خانة 160", "خانة 160");
}

const AmountLines<Sh21Page> kAmountLines = {
    {1, &YearRule},
    {{2, 6}, [](Sh21Page &p, FC &l, int n) { (n % 2 == 0 ? LossRule : YearRule)(p, l, n); }},
    {7, &CurrentYearRule},
    {8, [](Sh21Page &, FC &l, int) { SetAmount(l, TAmount()); }},
    {11, &Box100Rule},
    {13, &Box110Rule},
    {{14, 16}, &UsedRule},
    {17, &Box150Rule},
    {22, &Box160Rule},
};

// ---- cell lines --------------------------------------------------------------------------------

// The cell lines that carry a stored amount, written only when its record exists.
const std::map<int, const char *> kStoredCells = {
    {1504, "CH21_2_3"}, {1505, "CH21_2_4"}, {1506, "CH21_2_5"}, {1509, "CH21_3_3"}, {1510, "CH21_3_4"},
    {1511, "CH21_3_5"}, {1514, "CH21_4_3"}, {1515, "CH21_4_4"}, {1516, "CH21_4_5"}, {1519, "CH21_5_2"},
    {1520, "CH21_5_3"}, {1521, "CH21_5_4"}, {1522, "CH21_5_5"},
};

// The stored cell of the line; its amount written when its record exists.
StoredCell WriteStored(Sh21Page &p, FCG &aCell, const QString &aCode) {
    const StoredCell cell = p.c.Stored(aCode);
    if (cell.Present) SetCell(aCell, kNumberCell, NumberText(cell.Amount));
    return cell;
}

void WriteAmount(FCG &aCell, TAmount aValue) { SetCell(aCell, kNumberCell, NumberText(aValue)); }

void Box10Rule(Sh21Page &p, FCG &aCell, int) {
    const StoredCell cell = WriteStored(p, aCell, Code(1, 1));
    if (!cell.Present) return;
    const TAmount box700 = p.c.Values().FRpt13_700;
    if ((AmountSign(box700) > 0 && cell.Amount != box700) || (AmountSign(box700) < 0 && !cell.Amount.isZero()))
        p.Error("الخانة 10 (4) = الخانة 700 من ش 13 في حال كان مبلغ الخانة 700 من ش 13 أكبر من صفر", kWrongValue,
                "10(4)");
}

void ProfitRule(Sh21Page &p, FCG &aCell, int aNo) {
    const StoredCell cell = WriteStored(p, aCell, Code(1, aNo - 1500));
    if (AmountSign(cell.Amount) <= 0) return;
    if (aNo == 1502) p.c.Flags().FExportSh23 = true;
    else p.c.Flags().FExportSh25 = true;
}

void StoredRule(Sh21Page &p, FCG &aCell, int aNo) { WriteStored(p, aCell, kStoredCells.at(aNo)); }

void RemainderRule(Sh21Page &p, FCG &aCell, int aNo) {
    const int row = aNo == 1507 ? 2 : aNo == 1513 ? 3 : aNo == 1518 ? 4 : 5;
    const TAmount v = p.Remainder(row);
    WriteAmount(aCell, v);
    const QString box = QStringLiteral("(خانة %1 (%2").arg(10 * row).arg(row == 2 ? 7 : 8);
    p.NotNegative(v, "cannot be negative " + box, box);
}

void ColumnTotalRule(Sh21Page &p, FCG &aCell, int aNo) {
    const int profit = aNo - 1524;  // the head-row cell, 1 to 3
    const TAmount v = p.L(Code(1, profit)) - p.ColumnSum(profit + 2);
    WriteAmount(aCell, v);
    if (aNo == 1527) p.c.Values().FSumAmount21_190 = v;
    const QString column = QStringLiteral("column %1").arg(profit + 3);
    p.NotNegative(v, QStringLiteral("Total %1 cannot be negative").arg(column), column);
}

void KeepZero(Sh21Page &, FCG &, int) {}

const CellLines<Sh21Page> kCellLines = {
    {1501, &Box10Rule},
    {{1502, 1503}, &ProfitRule},
    {{1504, 1506}, &StoredRule},
    {1507, &RemainderRule},
    {1508, &KeepZero},
    {{1509, 1511}, &StoredRule},
    {1512, &KeepZero},
    {1513, &RemainderRule},
    {{1514, 1516}, &StoredRule},
    {1517, &KeepZero},
    {1518, &RemainderRule},
    {{1519, 1522}, &StoredRule},
    {1523, &KeepZero},
    {1524, &RemainderRule},
    {{1525, 1527}, &ColumnTotalRule},
};

// Four years given with no loss in any of them: statement 20 is the one to fill.
void PreCheck(Sh21Page &p) {
    for (int row = 2; row <= 5; ++row)
        if (p.T(Code(row, 1)).isEmpty() || !p.L(Code(row, 2)).isZero()) return;
    p.Error("تتم تعبئة تصريح رقم 20 في حال وجود خسائر، الرجاء عدم تصديره أو إعادة النظر", kWrongValue, "20(1)");
}

}  // namespace

void ExportSh21(PageContext &aContext, Attached_Form AForm) {
    Sh21Page page(aContext);
    PreCheck(page);
    // The lines keep the template's values: a line without a rule, or box 110 without a record.
    WalkAmountLines(AForm, AmountReset::None, kAmountLines, page);
    WalkCellLines(AForm, CellReset::NumberZero, kCellLines, page);
}

const PageWriter &ExportSh21Writer() {
    static const PageWriter w = PageWriter("SH21", &ExportSh21).WithAmountLines(kAmountLines).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
