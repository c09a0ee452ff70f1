// Statement 29: the provisions. The four accepted provisions as amount lines, the provisions not
// accepted as the rows of a table, the totals of both parts and of the statement, and box 290 (4)
// against box 440 of statement 13.
#include <vector>

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

// Fills the provisions table first, then the amount lines, both straight from the stored cells
// CH29_row_column. In the accepted rows 2 to 5 the opening, allocations and reversals are columns
// 1 to 3; in rows 7 to 15 column 1 is the name, so they move to columns 2 to 4. No total is
// carried from line to line: Accepted, NotAccepted, G and H add the cells up afresh, so the order
// of the lines does not change a value. A failed check adds an error and the export goes on.
const char *const kStatement = "ش29";
const char *const kNotNegative = "cannot be negative";
const char *const kProvisions = "مؤونات غير  مقبول تنزيلها ضريبيا سطر رقم %1";
constexpr int kFirstRow = 7;
constexpr int kLastRow = 15;

QString Cell(int aRow, int aColumn) { return QStringLiteral("CH29_%1_%2").arg(aRow).arg(aColumn); }

struct Sh29Page {
    PageContext &c;

    TAmount L(int aRow, int aColumn) const { return c.GetLocationAmount(Cell(aRow, aColumn)); }

    // Column k (1 to 3: opening, allocations, reversals) of the accepted provisions, rows 2 to 5.
    TAmount Accepted(int aColumn) const {
        TAmount sum;
        for (int k = 2; k <= 5; ++k) sum += L(k, aColumn);
        return sum;
    }
    // Column k (2 to 4) of the provisions not accepted, rows 7 to 15, as an amount.
    TAmount NotAccepted(int aColumn) const {
        TAmount sum;
        for (int r = kFirstRow; r <= kLastRow; ++r) sum += L(r, aColumn);
        return sum;
    }
    TAmount G() const { return ((Accepted(1) + Accepted(2)) - Accepted(3)); }
    // Sums the cells, not the table, so amounts of a row that Row leaves out still count here.
    TAmount H() const { return NotAccepted(2) + NotAccepted(3) - NotAccepted(4); }

    void Row(Table &aTable, int aRow) {
        // Row 7 is number 1 and row 15 number 9, in the table and in the errors.
        const int no = aRow - kFirstRow + 1;
        const QString name = c.GetLocationIdentif(Cell(aRow, 1));
        const TAmount x2 = L(aRow, 2), x3 = L(aRow, 3), x4 = L(aRow, 4);
        // A name with an opening or an allocation makes a row. Reversals are not looked at here,
        // so a name with reversals alone goes to the incomplete branch.
        if (!name.isEmpty() && (x2 != 0 || x3 != 0)) {
            const TAmount x = (x2 + x3 - x4);
            AddTableRow(c, aTable, no, {name, RowCell(x2), RowCell(x3), RowCell(x4), RowCell(x)},
                        QString(), kStatement);
            // 100 + 20 - 150 gives -30: the row is already in the table and the error comes on top
            // of it.
            if (x < TAmount())
                c.AddDeclarationError(kStatement, kNotNegative, QString::fromUtf8(kProvisions).arg(no), QString());
        } else if (!name.isEmpty() || x2 != 0 || x3 != 0) {
            c.AddDeclarationError(kStatement, "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر",
                                  QString::fromUtf8(kProvisions).arg(no) + QStringLiteral(" غير كامل"), QString());
        }
    }
};

void ProvisionRows(Sh29Page &p, Table &aTable, int) {
    aTable.Clear();
    for (int r = kFirstRow; r <= kLastRow; ++r) p.Row(aTable, r);
}

const TableRules<Sh29Page> kTables = {{1, &ProvisionRows}};

// Lines 1 to 20 hold the accepted provisions five lines a row: columns (2) to (4), a line left 0,
// then the closing value.
int AcceptedRow(int aLine) { return 2 + (aLine - 1) / 5; }
void AcceptedCell(Sh29Page &p, FC &aLine, int aNo) { SetAmount(aLine, p.L(AcceptedRow(aNo), (aNo - 1) % 5 + 1)); }
void AcceptedClose(Sh29Page &p, FC &aLine, int aNo) {
    const int k = AcceptedRow(aNo);
    SetAmount(aLine, p.L(k, 1) + p.L(k, 2) - p.L(k, 3));
}

const AmountLines<Sh29Page> kAmountLines = {
    {{1, 3}, &AcceptedCell},   {5, &AcceptedClose},  {{6, 8}, &AcceptedCell},   {10, &AcceptedClose},
    {{11, 13}, &AcceptedCell}, {15, &AcceptedClose}, {{16, 18}, &AcceptedCell}, {20, &AcceptedClose},
    {23, [](Sh29Page &p, FC &l, int) { SetAmount(l, p.Accepted(1)); }},
    {26, [](Sh29Page &p, FC &l, int) { SetAmount(l, p.Accepted(2)); }},
    {29, [](Sh29Page &p, FC &l, int) { SetAmount(l, p.Accepted(3)); }},
    {31, [](Sh29Page &p, FC &l, int) { SetAmount(l, p.G()); }},
    {32, [](Sh29Page &p, FC &l, int) { SetAmount(l, p.NotAccepted(2)); }},
    {33, [](Sh29Page &p, FC &l, int) { SetAmount(l, p.NotAccepted(3)); }},
    // Box 440 of statement 13 may not exceed box 290 (4).
    {34, [](Sh29Page &p, FC &l, int) {
         const TAmount t4 = p.NotAccepted(4);
         SetAmount(l, t4);
         // Equal amounts pass; 80 here against 100 there is reported, under statement 13.
         if (t4 < p.c.GetLocationAmount("CH13_19"))
             p.c.AddDeclarationError("ش13", "لا يجب أن  تتجاوز  قيمة الخانة 440من ش13  قيمة الخانة 290 ( 4 ) من ش29",
                                     "قيمة خاطئة", "230");
     }},
    {37, [](Sh29Page &p, FC &l, int) {
         const TAmount h = p.H();
         SetAmount(l, h);
         if (h < TAmount()) p.c.AddDeclarationError(kStatement, "على الخانة 290(2) أن تكون إيجابية", kNotNegative, QString());
     }},
    {38, [](Sh29Page &p, FC &l, int) {
         // Columns 2 and 1 are both openings; the name column shifts the provisions not accepted
         // by one.
         SetAmount(l, p.NotAccepted(2) + p.Accepted(1));
     }},
    {39, [](Sh29Page &p, FC &l, int) {
         SetAmount(l, p.NotAccepted(3) + p.Accepted(2));
     }},
    {40, [](Sh29Page &p, FC &l, int) {
         SetAmount(l, p.NotAccepted(4) + p.Accepted(3));
     }},
    {41, [](Sh29Page &p, FC &l, int) {
         SetAmount(l, p.G() + p.H());
         // Reads the amount back from the line, so SetAmount has to come first.
         if (l.Get_Submitted_Amount() < TAmount())
             p.c.AddDeclarationError(kStatement, "على الخانة 300(5) أن تكون إيجابية", kNotNegative, QString());
     }},
};

}  // namespace

void ExportSh29(PageContext &aContext, Attached_Form AForm) {
    Sh29Page page{aContext};
    // The errors of the rows are added before those of the totals.
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh29Writer() {
    // Hands over the same rule lists that ExportSh29 walks, so a line added to a list reaches
    // both.
    static const PageWriter w = PageWriter("SH29", &ExportSh29).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
