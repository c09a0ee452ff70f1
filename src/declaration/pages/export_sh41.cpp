// Statement 41: participations in Lebanese and foreign companies and their revenues, and the two
// value totals against the debit balance of account 251 in the trial balance.
#include "declaration/pages/list_table_rows.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

const char *const kStatement = "ش41";

using K = ListColumnKind;
// Name, registration number, value, revenue.
const ListTableSpec kLebanese = {1, 1, 7, "CH41_%1_%2", {{1, K::Text}, {2, K::Text}, {3, K::Amount}, {5, K::Amount}}};
// Name, country, code, value, revenue.
const ListTableSpec kForeign = {2, 9, 17, "CH41_%1_%2",
                                {{1, K::Text}, {2, K::Text}, {3, K::Text}, {5, K::Amount}, {6, K::Amount}}};

struct Sh41Page {
    PageContext &c;
    // Box 200 as line 39 kept it; 0 until then.
    TAmount V1;
};

void CompanyRows(Sh41Page &p, Table &aTable, int aId) {
    const ListTableSpec &spec = aId == kLebanese.Id ? kLebanese : kForeign;
    const char *const missing = aId == kLebanese.Id ? "يجب إدخال رقم التسجيل" : "يجب إدخال اسم البلد";
    aTable.Clear();
    for (int r = spec.FirstLine; r <= spec.LastLine; ++r) {
        const ListLine line = ReadListLine(p.c, spec, r);
        if (line.Text(0).isEmpty()) continue;
        AddTableRow(p.c, aTable, line.No, line.Cells(), QString(), kStatement);
        if (line.Text(1).isEmpty())
            p.c.AddDeclarationError(kStatement, missing, QStringLiteral("سطر رقم %1 غير كامل").arg(line.No), QString());
    }
}

const TableRules<Sh41Page> kTables = {{{1, 2}, &CompanyRows}};

const AmountLines<Sh41Page> kAmountLines = {
    {39, [](Sh41Page &p, FC &l, int) {
         p.V1 = ListColumnSum(p.c, kLebanese, 3);
         SetAmount(l, p.V1);
     }},
    {48, [](Sh41Page &p, FC &l, int) { SetAmount(l, ListColumnSum(p.c, kLebanese, 5)); }},
    {49, [](Sh41Page &p, FC &l, int) {
         const TAmount v2 = ListColumnSum(p.c, kForeign, 5);
         SetAmount(l, v2);
         if (p.V1 + v2 != SumTemplateAccountDBOnly(p.c.Cells(), "251"))
             p.c.AddDeclarationError(kStatement, "الخانة 200 من ش 41 +الخانة 300 من ش 41 = الخانة 251 (3) من ش 15",
                                     "قيمة خاطئة", "200 + 300");
     }},
    {50, [](Sh41Page &p, FC &l, int) { SetAmount(l, ListColumnSum(p.c, kForeign, 6)); }},
};

}  // namespace

void ExportSh41(PageContext &aContext, Attached_Form AForm) {
    Sh41Page page{aContext, TAmount()};
    WalkTables(AForm, kTables, page);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh41Writer() {
    static const PageWriter w = PageWriter("SH41", &ExportSh41).WithTables(kTables).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
