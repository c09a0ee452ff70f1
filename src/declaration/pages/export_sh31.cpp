// Statement 31: the public-works contracts. One row per contract, the column totals, and box 310
// against box 120 of statement 1 page 3, which carries it over.
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/list_table_rows.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش31";

using K = ListColumnKind;
// Ministry, contract number, date, type of works, contract value, transfers of the period, to date.
const ListTableSpec kContracts = {1, 1, 14, "CH31_%1_%2",
                                  {{1, K::Text}, {2, K::Text}, {3, K::Text}, {4, K::Text},
                                   {5, K::Amount}, {6, K::Amount}, {7, K::Amount}}};

struct Sh31Page {
    PageContext &c;
};

void ContractRows(Sh31Page &p, Table &aTable, int) {
    aTable.Clear();
    for (int r = kContracts.FirstLine; r <= kContracts.LastLine; ++r) {
        const ListLine line = ReadListLine(p.c, kContracts, r);
        if (!line.Text(0).isEmpty()) AddTableRow(p.c, aTable, line.No, line.Cells(), QString(), kStatement);
        // A date typed and cleared stays as the editor's blank mask: that is no date. Columns 6 and 7
        // play no part.
        if (IsLineIncomplete({LineValue::Text(line.Text(0)), LineValue::Text(line.Text(1)),
                              LineValue::Date(line.Text(2)), LineValue::Text(line.Text(3)),
                              LineValue::Amount(line.Amount(0))}))
            p.c.AddDeclarationError(kStatement, "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر",
                                    QStringLiteral("سطر رقم %1 غير كامل").arg(line.No), QString());
    }
}

const TableRules<Sh31Page> kTables = {{1, &ContractRows}};

void ColumnTotal(Sh31Page &p, FC &aLine, int aNo) { SetAmount(aLine, ListColumnSum(p.c, kContracts, 4 + aNo)); }

const AmountLines<Sh31Page> kAmountLines = {
    {{1, 3}, &ColumnTotal},
    // Box 310, carried over as box 120 of statement 1 page 3.
    {4, [](Sh31Page &p, FC &l, int) {
         const TAmount v = p.c.GetLocationAmount("CH31_310");
         SetAmount(l, v);
         if (p.c.Stored("CH1_120").Amount != v)
             p.c.AddDeclarationError("ش1 ص3", "على الخانة 120 في ش1ص3  أن تساوي الخانة 310 من ش31", "قيمة خاطئة", "120");
     }},
};

}  // namespace

void ExportSh31(PageContext &aContext, Attached_Form AForm) {
    Sh31Page page{aContext};
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh31Writer() {
    static const PageWriter w = PageWriter("SH31", &ExportSh31).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
