// Statement 38: charges paid for management, patents and similar rights to residents (table 1)
// and to non-residents with the tax withheld (table 2); box 310 against box 210 (1) of statement 26
// and box 330 against 7.5 % of box 310.
#include "core/tables/company_tables.h"
#include "declaration/pages/line_predicates.h"
#include "declaration/pages/list_table_rows.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

const char *const kStatement = "ش38";
const char *const kIncomplete = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";
const char *const kWrongValue = "قيمة غير صحيحة";

using K = ListColumnKind;
// Name, paid for, registration number, amount.
const ListTableSpec kResidents = {1, 1, 7, "CH38_%1_%2", {{1, K::Text}, {2, K::Text}, {3, K::Text}, {4, K::Amount}}};
// Name, paid for, amount, tax withheld.
const ListTableSpec kNonResidents = {2, 9, 12, "CH38_%1_%2", {{1, K::Text}, {2, K::Text}, {3, K::Amount}, {4, K::Amount}}};

struct Sh38Page {
    PageContext &c;

    TAmount P() const { return ListColumnSum(c, kResidents, 4); }
    TAmount S() const { return ListColumnSum(c, kNonResidents, 3); }
    TAmount Unit() const { return TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(c.DeclarationYear())); }
};

// A row for every named line; every partly filled line reported after its row.
void PaymentRows(Sh38Page &p, Table &aTable, int aId) {
    const bool residents = aId == kResidents.Id;
    const ListTableSpec &spec = residents ? kResidents : kNonResidents;
    aTable.Clear();
    for (int n = spec.FirstLine; n <= spec.LastLine; ++n) {
        const ListLine line = ReadListLine(p.c, spec, n);
        if (!line.Text(0).isEmpty()) AddTableRow(p.c, aTable, line.No, line.Cells(), QString(), kStatement);
        const bool incomplete =
            residents ? IsLineIncomplete3Texts1Amount(line.Text(0), line.Text(1), line.Text(2), line.Amount(0))
                      : IsLineIncomplete2Texts2Amounts(line.Text(0), line.Text(1), line.Amount(0),
                                                       line.Amount(1));
        if (!incomplete) continue;
        const QString problem = residents ? QStringLiteral("سطر رقم %1 غير كامل").arg(line.No)
                                          : QStringLiteral("(لغير المقيمين) سطر رقم %1 غير كامل").arg(line.No);
        p.c.AddDeclarationError(kStatement, kIncomplete, problem, QString());
    }
}

const TableRules<Sh38Page> kTables = {{{1, 2}, &PaymentRows}};

const AmountLines<Sh38Page> kAmountLines = {
    {59, [](Sh38Page &p, FC &l, int) { SetAmount(l, p.P()); }},
    {60, [](Sh38Page &p, FC &l, int) {
         SetAmount(l, p.S());
         if (p.S() > p.c.Values().FRep_Sh26_210)
             p.c.AddDeclarationError(
                 kStatement, "الخانة 310 = مجموع المبالغ المدفوعة لغير المقيمين ويجب أن تكون أصغر أو تساوي الخانة210 (1) من ش26",
                 kWrongValue, "310)");
     }},
    {61, [](Sh38Page &p, FC &l, int) { SetAmount(l, p.P() + p.S()); }},
    {62, [](Sh38Page &, FC &, int) {}},
    {63, [](Sh38Page &p, FC &l, int) {
         const TAmount written = RoundUpToMultiple(ListColumnSum(p.c, kNonResidents, 4), p.Unit());
         SetAmount(l, written);
         // 50% of 15%: one product, rounded once.
         const TAmount expected = RoundUpToMultiple(TAmount::fromQuotient(__int128(p.S().scaled()) * 75, 1000), p.Unit());
         if (written != expected)
             p.c.AddDeclarationError(kStatement, "الخانة 330 = الخانة 310 × 50 × % 15 % مع تدوير كسر الألف ليرة إلى ألف ليرة",
                                     kWrongValue, "330)");
     }},
};

}  // namespace

void ExportSh38(PageContext &aContext, Attached_Form AForm) {
    Sh38Page page{aContext};
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh38Writer() {
    static const PageWriter w = PageWriter("SH38", &ExportSh38).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
