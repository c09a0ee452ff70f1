// Statement 30: donations, contributions and gifts. Three tables of recipients, the totals of the
// statement, and box 270 against box 850 of statement 16.
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/list_table_rows.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

// Describes the three recipient tables as data and lets one function, RecipientRows, fill them,
// with the table's id choosing the description. The amount lines follow, their totals summed from
// the same specs and not from the rows written. A row or a box that fails its check is reported
// and the export goes on.
const char *const kStatement = "ش30";
const char *const kIncompleteRule = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";

struct RecipientTable {
    ListTableSpec Spec;
    const char *Kind;  // the words the table's incomplete rows begin with
};
// Total takes the last column of a spec as the amount, so the amount column has to stay last in
// all three.
const RecipientTable kState = {
    {1, 1, 6, "CH30_%1_%2", {{1, ListColumnKind::Text}, {2, ListColumnKind::Amount}}},
    "الدولة اللبنانية الوزارة أو المؤسسات العامة"};
const RecipientTable kPublicBenefit = {
    {2, 7, 12, "CH30_%1_%2", {{1, ListColumnKind::Text}, {2, ListColumnKind::Text}, {3, ListColumnKind::Amount}}},
    " مؤسسات ذات منفعة عامة"};
const RecipientTable kOthers = {
    {3, 13, 24, "CH30_%1_%2", {{1, ListColumnKind::Text}, {2, ListColumnKind::Text}, {3, ListColumnKind::Amount}}},
    "أفراد وجمعيات و مؤسسات أخرى"};

// Ids other than 1 and 2 fall to the third table; kTables passes 1 to 3.
const RecipientTable &TableOf(int aId) { return aId == 1 ? kState : aId == 2 ? kPublicBenefit : kOthers; }

struct Sh30Page {
    PageContext &c;

    // The amount total of a table: U, V or W.
    TAmount Total(const RecipientTable &aTable) const {
        // Column 2 for the state table, column 3 for the other two.
        return ListColumnSum(c, aTable.Spec, aTable.Spec.Columns.back().Column);
    }
    TAmount InKind(int aBox) const { return c.GetLocationAmount(QStringLiteral("CH30_Sum%1").arg(aBox)); }
};

void RecipientRows(Sh30Page &p, Table &aTable, int aId) {
    const RecipientTable &of = TableOf(aId);
    aTable.Clear();
    for (int r = of.Spec.FirstLine; r <= of.Spec.LastLine; ++r) {
        const ListLine line = ReadListLine(p.c, of.Spec, r);
        const QString &name = line.Text(0);
        // The name alone decides whether the row is written. Completeness is tested separately
        // below, so a named row can be both written and reported.
        if (!name.isEmpty()) AddTableRow(p.c, aTable, line.No, line.Cells(), QString(), kStatement);
        const TAmount amount = line.Amount(0);
        // The state table has a single text column, so Text(1) is asked for only in the branch of
        // the other two tables.
        const bool incomplete = aId == 1 ? IsLineIncompleteTextAmount(name, amount)
                                         : IsLineIncomplete2Texts1Amount(name, line.Text(1), amount);
        if (incomplete)
            p.c.AddDeclarationError(kStatement, kIncompleteRule,
                                    QStringLiteral("%1 سطر رقم %2 غير كامل").arg(QString::fromUtf8(of.Kind)).arg(line.No),
                                    QString());
    }
}

const TableRules<Sh30Page> kTables = {{{1, 3}, &RecipientRows}};

const AmountLines<Sh30Page> kAmountLines = {
    {1, [](Sh30Page &p, FC &l, int) { SetAmount(l, p.Total(kState)); }},
    {2, [](Sh30Page &p, FC &l, int) { SetAmount(l, p.Total(kPublicBenefit)); }},
    {3, [](Sh30Page &p, FC &l, int) { SetAmount(l, p.Total(kOthers)); }},
    {4, [](Sh30Page &p, FC &l, int) { SetAmount(l, p.InKind(4)); }},
    {5, [](Sh30Page &p, FC &l, int) { SetAmount(l, p.InKind(5)); }},
    {6, [](Sh30Page &p, FC &l, int) { SetAmount(l, p.InKind(4) + p.InKind(5)); }},
    // Box 270, from its defining sums so that it does not depend on the order of the lines.
    {9, [](Sh30Page &p, FC &l, int) {
         // With 10 and 5 in kind and table totals of 100, 40 and 60, the box is 215.
         const TAmount z =
             (p.InKind(4) + p.InKind(5)) + p.Total(kState) + p.Total(kPublicBenefit) + p.Total(kOthers);
         SetAmount(l, z);
         // A difference in either direction is an error, and the box keeps its own sum.
         if (z != p.c.CalcDefaultValue(CellDefaultKind::DB, "CH16_850_1"))
             p.c.AddDeclarationError(kStatement, "الخانة 270 (1) من ش 30 = الخانة 850 (2)  من ش 16 ص2",
                                     "قيمة غير صحيحة", "270(1)");
     }},
};

}  // namespace

void ExportSh30(PageContext &aContext, Attached_Form AForm) {
    Sh30Page page{aContext};
    // Rows go first, so their errors come before that of box 270.
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh30Writer() {
    // Built on the first call and kept, so the reference stays good for later callers.
    static const PageWriter w = PageWriter("SH30", &ExportSh30).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
