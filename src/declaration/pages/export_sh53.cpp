// Statement 53: the amounts paid to the liberal professions (a row for each complete line), their
// total, and the company's signatory.
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش53";

// Holds no values of its own: T and L read the cell through the context on each call, so a cell
// used by both the total and a row is read once for each.
struct Sh53Page {
    PageContext &c;
    QString T(int aLine, int aColumn) const { return c.GetLocationIdentif(Code(aLine, aColumn)); }
    TAmount L(int aLine, int aColumn) const { return c.GetLocationAmount(Code(aLine, aColumn)); }
    static QString Code(int aLine, int aColumn) { return QStringLiteral("CH53_%1_%2").arg(aLine).arg(aColumn); }
};

const AmountLines<Sh53Page> kAmountLines = {
    {62, [](Sh53Page &p, FC &l, int) {
         TAmount sum;
         for (int n = 2; n <= 17; ++n) sum += p.L(n, 3);
         SetAmount(l, sum);
     }},
};

// The template gives each signatory line its type.
const CellLines<Sh53Page> kCellLines = {
    {1501, [](Sh53Page &p, FCG &aCell, int) { aCell.Set_Cell_Value(p.c.Export().Company.DBMnName); }},
    {1502, [](Sh53Page &p, FCG &aCell, int) { aCell.Set_Cell_Value(p.c.Export().Company.DbMnTasjil); }},
    {1503, [](Sh53Page &p, FCG &aCell, int) { aCell.Set_Cell_Value(p.c.Export().Company.DBMnRef); }},
    {1504, [](Sh53Page &p, FCG &aCell, int) { aCell.Set_Cell_Value(p.c.Export().PrintCompSignDate); }},
    {1505, [](Sh53Page &, FCG &, int) {}},
};

void PaymentRows(Sh53Page &p, Table &aTable, int) {
    aTable.Clear();
    for (int n = 2; n <= 17; ++n) {
        const QString name = p.T(n, 1), registration = p.T(n, 2), capacity = p.T(n, 4);
        const TAmount amount = p.L(n, 3);
        const int k = n - 1;
        if (!name.isEmpty() && !registration.isEmpty() && !capacity.isEmpty() && amount != 0) {
            // The row shows capacity before registration, the reverse of their cell columns (4 and
            // 2), so this order must not be taken from the cell codes.
            AddTableRow(p.c, aTable, k, {name, capacity, registration, RowCell(amount)}, QString(), kStatement);
        } else if (IsLineIncomplete3Texts1Amount(name, registration, capacity, amount)) {
            // A name with an amount of 500 but no registration gets this error and no row. A line
            // with nothing filled fails both tests and leaves neither.
            p.c.AddDeclarationError(kStatement, QStringLiteral("سطر رقم %1 غير كامل").arg(k),
                                    QStringLiteral("سطر رقم %1").arg(k), QString());
        }
    }
}

const TableRules<Sh53Page> kTables = {{1, &PaymentRows}};

}  // namespace

void ExportSh53(PageContext &aContext, Attached_Form AForm) {
    Sh53Page page{aContext};
    WalkAmountLines(AForm, kAmountLines, page);
    WalkCellLines(AForm, CellReset::Empty, kCellLines, page);
    WalkTables(AForm, kTables, page);
}

const PageWriter &ExportSh53Writer() {
    static const PageWriter w =
        PageWriter("SH53", &ExportSh53).WithAmountLines(kAmountLines).WithCellLines(kCellLines).WithTables(kTables);
    return w;
}

}  // namespace zel
