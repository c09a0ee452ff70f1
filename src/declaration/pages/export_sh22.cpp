// Statement 22: the allocation of results and the changes in capital and reserves, four periods in
// four columns. Column 4 goes to the amount lines, columns 1 to 3 and the years of the four period
// dates to the cell lines.
#include <array>
#include <map>

#include "declaration/pages/field_validators.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش22";
const char *const kWrongValue = "قيمة خاطئة";
const char *const kNegative = "cannot be negative";

QString Code(int aRow, int aColumn) { return QStringLiteral("CH22_%1_%2").arg(aRow).arg(aColumn); }

bool IsComputedRow(int aRow) {
    return aRow == 6 || aRow == 9 || aRow == 14 || aRow == 21 || aRow == 26 || aRow == 27;
}

struct Sh22Page {
    PageContext &c;
    // The computed rows of each column as met in the walk; a row not yet visited counts 0.
    std::array<std::map<int, TAmount>, 5> computed;

    TAmount L(int aRow, int aColumn) const { return c.GetLocationAmount(Code(aRow, aColumn)); }
    TAmount A(int aRow, int aColumn) const { return L(aRow, aColumn); }
    TAmount Computed(int aRow, int aColumn) const {
        const auto &rows = computed[std::size_t(aColumn)];
        const auto it = rows.find(aRow);
        return it == rows.end() ? TAmount() : it->second;
    }
    // A computed row of a column, kept for the rows after it.
    TAmount Compute(int aRow, int k) {
        TAmount v;
        switch (aRow) {
        case 6: v = A(2, k) - (A(3, k) + A(4, k) + A(5, k)); break;
        case 9: v = Computed(6, k) + A(7, k) + A(8, k); break;
        case 14: v = Computed(9, k) - (A(10, k) + A(11, k) + A(12, k) + A(13, k)); break;
        case 21: v = A(15, k) + A(16, k) - A(17, k) + A(18, k) + A(19, k) - A(20, k); break;
        case 26: v = A(22, k) + A(23, k) - A(24, k) - A(25, k); break;
        case 27: v = Computed(14, k) + Computed(21, k) + Computed(26, k); break;
        }
        computed[std::size_t(k)][aRow] = v;
        return v;
    }
    void Error(const QString &aRule, const QString &aProblem, const QString &aXml = QString()) {
        c.AddDeclarationError(kStatement, aRule, aProblem, aXml);
    }
};

// ---- amount lines: column 4 --------------------------------------------------------------------

// The statement row of an amount line; 0 for none.
int RowOfLine(int aNo) {
    if (aNo >= 1 && aNo <= 4) return aNo + 1;
    if (aNo >= 6 && aNo <= 13) return aNo;
    if (aNo >= 19 && aNo <= 25) return aNo - 5;
    if (aNo >= 30 && aNo <= 34) return aNo - 9;
    if (aNo == 37) return 26;
    if (aNo == 39) return 27;
    return 0;
}

void ColumnFourRule(Sh22Page &p, FC &l, int aNo) {
    const int row = RowOfLine(aNo);
    if (!IsComputedRow(row)) {
        SetAmount(l, p.L(row, 4));
        return;
    }
    const TAmount v = p.Compute(row, 4);
    SetAmount(l, v);
    if (row == 21 && AmountSign(v) < 0) p.Error("على الخانة 490(4) أن تكون إيجابية", "خانة 110");
    if (row == 26 && l.Get_Submitted_Amount() < TAmount())
        p.Error("على الخانة 590 عامود رقم 4 أن تكون أكبر من صفر", kWrongValue);
}

const AmountLines<Sh22Page> kAmountLines = {
    {{1, 4}, &ColumnFourRule}, {{6, 13}, &ColumnFourRule}, {{19, 25}, &ColumnFourRule},
    {{30, 34}, &ColumnFourRule}, {37, &ColumnFourRule}, {39, &ColumnFourRule},
};

// ---- cell lines: the period years and columns 1 to 3 -------------------------------------------

// The year of a period date: characters 7 to 10 of its text, whatever the text holds.
void PeriodYearRule(Sh22Page &p, FCG &aCell, int aNo) {
    const int column = aNo - 1500;
    const QString text = p.c.GetLocationIdentif(Code(1, column));
    if (IsInvalidDate(text))
        p.Error(QStringLiteral("تاريخ الدورة المالية (%1) غير صالح").arg(column),
                column == 1 ? QStringLiteral(" ") : QString(), QString::number(aNo));
    aCell.Set_Cell_Value(text.mid(6, 4));
}

// Line 1505 + 4 (r - 2) + (c - 1): row r, column c; the column-4 places stay empty.
void GridRule(Sh22Page &p, FCG &aCell, int aNo) {
    const int at = aNo - 1505;
    const int row = 2 + at / 4;
    const int column = 1 + at % 4;
    if (column == 4 || row > 27) return;
    if (!IsComputedRow(row)) {
        aCell.Set_Cell_Value(NumberText(p.L(row, column)));
        if (row == 25 && p.L(row, column) < 0)
            p.Error(QStringLiteral("على الخانة 540(%1) أن تكون إيجابية").arg(column), kNegative);
        return;
    }
    const TAmount v = p.Compute(row, column);
    aCell.Set_Cell_Value(NumberText(v));
    if (AmountSign(v) >= 0) return;
    if (row == 21) p.Error(QStringLiteral("على الخانة 490(%1) أن تكون إيجابية").arg(column), kNegative);
    if (row == 26) p.Error(QStringLiteral("على الخانة 590 عامود رقم %1 أن تكون أكبر من صفر").arg(column), kWrongValue);
}

const CellLines<Sh22Page> kCellLines = {
    {{1501, 1504}, &PeriodYearRule},
    {{1505, 1608}, &GridRule},
};

}  // namespace

void ExportSh22(PageContext &aContext, Attached_Form AForm) {
    Sh22Page page{aContext, {}};
    WalkAmountLines(AForm, kAmountLines, page);
    WalkCellLines(AForm, CellReset::NumberEmpty, kCellLines, page);
}

const PageWriter &ExportSh22Writer() {
    static const PageWriter w = PageWriter("SH22", &ExportSh22).WithAmountLines(kAmountLines).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
