// Statement 26: two amounts paid to non-residents and the tax on each by the rates of the
// declaration year; their total, rounded up to the year's tax unit, is box 125 of statement 1 page 3.
// Leaves the first amount for statement 38.
#include <map>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

struct Sh26Page {
    explicit Sh26Page(PageContext &aContext)
        : c(aContext),
          year(aContext.DeclarationYear()),
          rate(year >= 2024 ? 0.17 : 0.15),
          base2(year >= 2024 ? 0.2 : 0.15),
          a1(aContext.Stored(QStringLiteral("CH26_1_1"))),
          a2(aContext.Stored(QStringLiteral("CH26_1_2"))) {}

    PageContext &c;
    int year;
    double rate;   // the tax rate of both amounts
    double base2;  // the taxable part of the second amount; the first one's is half
    StoredCell a1, a2;
    // Lines 2, 3 and 6 as written; a line not yet visited counts 0.
    std::map<int, TAmount> kept;

    TAmount Kept(int aLine) const {
        const auto it = kept.find(aLine);
        return it == kept.end() ? TAmount() : it->second;
    }
    static bool Taxed(const StoredCell &aCell) { return aCell.Present && AmountSign(aCell.Amount) > 0; }
    // An amount times a rate to the nearest ten-thousandth, then to whole units (halves away from 0).
    static TAmount R(TAmount aAmount, double aRate) { return RoundAmount(0, aAmount * TAmount::fromDouble(aRate)); }
    void Keep(FC &l, int aNo, TAmount v) {
        kept[aNo] = v;
        SetAmount(l, v);
    }
};

const AmountLines<Sh26Page> kAmountLines = {
    {1, [](Sh26Page &p, FC &l, int) { if (p.a1.Present) SetAmount(l, p.a1.Amount); }},
    {2, [](Sh26Page &p, FC &l, int n) { p.Keep(l, n, Sh26Page::Taxed(p.a1) ? Sh26Page::R(p.a1.Amount, 0.5) : TAmount()); }},
    {3, [](Sh26Page &p, FC &l, int n) {
         p.Keep(l, n, Sh26Page::Taxed(p.a1) ? Sh26Page::R(p.Kept(2), p.rate) : TAmount());
         // 0 without a record, and whatever its sign.
         p.c.Values().FRep_Sh26_210 = p.a1.Amount;
     }},
    {4, [](Sh26Page &p, FC &l, int) { if (p.a2.Present) SetAmount(l, p.a2.Amount); }},
    // The taxable part of the second amount, the base of line 6's tax, as the screen and print show it.
    {5, [](Sh26Page &p, FC &l, int) { if (Sh26Page::Taxed(p.a2)) SetAmount(l, Sh26Page::R(p.a2.Amount, p.base2)); }},
    {6, [](Sh26Page &p, FC &l, int n) {
         p.Keep(l, n, Sh26Page::Taxed(p.a2) ? Sh26Page::R(Sh26Page::R(p.a2.Amount, p.base2), p.rate) : TAmount());
     }},
    {7, [](Sh26Page &p, FC &l, int) {
         const TAmount unit = TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(p.year));
         SetAmount(l, RoundUpToMultiple(p.Kept(6) + p.Kept(3), unit));
         const StoredCell box125 = p.c.Stored(QStringLiteral("CH1_125"));
         if (box125.Present && box125.Amount != l.Get_Submitted_Amount())
             p.c.AddDeclarationError("ش1 ص3", "على الخانة 125 في ش1ص3  أن تساوي الخانة 300 من ش26", "قيمة خاطئة", "125");
     }},
};

}  // namespace

void ExportSh26(PageContext &aContext, Attached_Form AForm) {
    Sh26Page page(aContext);
    WalkAmountLines(AForm, kAmountLines, page);
}

const PageWriter &ExportSh26Writer() {
    static const PageWriter w = PageWriter("SH26", &ExportSh26).WithAmountLines(kAmountLines);
    return w;
}

}  // namespace zel
