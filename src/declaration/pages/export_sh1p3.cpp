// Statement 1 page 3: the income tax, the late-filing penalties and the amount to pay. The page
// recomputes the tax boxes from the stored cells of the declaration year (it does not take the entry
// screen's totals), writes the amount to pay into the header, forces the pages of statements 21, 23,
// 25, 26 and 31 when their boxes hold amounts, and clears the boxes an offshore company may not fill.
#include <optional>

#include "core/tables/company_tables.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "platform/dataset/connection.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

const char *const kStatement = "ش1 ص3";
const char *const kWrongValue = "قيمة خاطئة";

const TAmount kMinimum750 = TAmount::fromInt(750000);
const TAmount kMinimum500 = TAmount::fromInt(500000);

// A tax rate as a fraction, so that a whole-number base gives the exact product.
struct Rate {
    std::int64_t Numerator;
    std::int64_t Denominator;
};
constexpr Rate k15 = {15, 100};
constexpr Rate k17 = {17, 100};
constexpr Rate k2017 = {1536164, 10000000};  // 15.36164 %

struct Sh1P3Page {
    Sh1P3Page(PageContext &aContext, Assessment aAssessment) : c(aContext), assessment(aAssessment) {}

    PageContext &c;
    Assessment assessment;
    int year = 0;
    bool offshore = false;
    bool capital = false;
    int form = -1;
    int months = 0;
    TAmount unit;
    TAmount S126;
    // Kept while the page is built, in the order of the lines that set them.
    TAmount A, T121, T122, T123, T124, T126, T128, P152, P153, P154, P155, P156, T157, T132, T160, T162, T165,
        T167;

    // Keeps the Present mark, for rules that treat a missing record differently from a stored 0;
    // Stored() drops it.
    StoredCell Box(int aBox) { return c.Stored(QStringLiteral("CH1_%1").arg(aBox)); }
    TAmount Stored(int aBox) { return Box(aBox).Amount; }

    // The amount rounded up to the income-tax unit of the declaration year.
    TAmount RoundUp(TAmount aAmount) const { return RoundUpToMultiple(aAmount, unit); }
    // The exact product of the base and the rate, rounded up to the unit once.
    TAmount Percent(TAmount aBase, Rate aRate) const {
        // Widened before the multiplication, so that the product is formed in 128 bits.
        const __int128 numerator = __int128(aBase.scaled()) * aRate.Numerator;
        // Without a rounding unit the plain quotient is returned; the step below would be 0 and
        // the division by it undefined.
        if (unit.isZero()) return TAmount::fromQuotient(numerator, aRate.Denominator);
        // One unit expressed on the scale of the undivided product, so that rate and rounding need
        // a single division. With a base of 1,000,100, 15/100 and a unit of 1,000: 15,001,500 /
        // 100,000 gives 150 and a remainder, hence 151 units, 151,000 for an exact tax of 150,015.
        const __int128 step = __int128(aRate.Denominator) * unit.scaled();
        __int128 multiples = numerator / step;
        // Division truncates toward zero, so a negative product has a negative remainder and is
        // already rounded up.
        if (numerator % step > 0) ++multiples;
        return TAmount::fromWide(multiples * unit.scaled());
    }

    // The tax on a base: 15 % to 2016, 17 % from 2018 and offshore in 2017; in 2017 otherwise the
    // rate aRate2017, unless the stored amount of aStoredTax is at least that.
    TAmount Tax(TAmount aBase, Rate aRate2017, int aStoredTax) {
        if (year <= 2016) return Percent(aBase, k15);
        if (year >= 2018 || offshore) return Percent(aBase, k17);
        // Reached only for 2017 and a company that is not offshore. The computed tax is a floor: a
        // stored 1,500,000 against a floor of 2,000,000 gives 2,000,000, while a stored 2,500,000
        // is kept.
        const TAmount floor = Percent(aBase, aRate2017);
        const TAmount stored = Stored(aStoredTax);
        return stored >= floor ? stored : floor;
    }

    // 5 % of the months late times the base, rounded up; then the minimum, else the cap.
    TAmount Penalty(TAmount aBase, TAmount aMinimum, TAmount aCap) const {
        const TAmount penalty = Percent(aBase, Rate{5 * std::int64_t(months), 100});
        // The minimum is tested first and returns at once, so it can exceed the cap: a base of
        // 400,000 two months late gives 40,000, then 750,000 under that minimum, although the cap
        // is 400,000. A zero minimum or cap switches its test off.
        if (!aMinimum.isZero() && penalty < aMinimum) return aMinimum;
        // Matters once the months pass 20: 25 months on 10,000,000 give 12,500,000, cut to
        // 10,000,000 when the cap is the base.
        if (!aCap.isZero() && penalty > aCap) return aCap;
        return penalty;
    }
    // The minimum by legal form: 750,000 for the indexes named, 500,000 for index 4.
    TAmount MinimumFor(std::initializer_list<int> aIndexes750, bool aOffshore750) const {
        // Tested before the offshore case, so index 4 keeps 500,000 even for an offshore company.
        // A form that matches nothing gets 0, which Penalty() reads as no minimum.
        if (form == 4) return kMinimum500;
        if (aOffshore750 && offshore) return kMinimum750;
        for (const int i : aIndexes750)
            if (form == i) return kMinimum750;
        return TAmount();
    }

    // An offshore company's cell is set to 0 before its line reads it; a missing record stays missing.
    void ClearForOffshore(int aBox) {
        if (!offshore) return;
        CellStore *store = c.Store();
        // The lookup also selects the record that the write below changes, so nothing may move the
        // store between the two.
        if (!store || !store->Find(CellKey::ForYear(QStringLiteral("CH1_%1").arg(aBox), year))) return;
        CellChanges zero;
        zero.Amount = TAmount();
        store->Write(zero);
    }

    void Error(const QString &aRule, const QString &aXmlCell) {
        c.AddDeclarationError(kStatement, aRule, kWrongValue, aXmlCell);
    }
    // Boxes an offshore company leaves at 0.
    void OffshoreZero(int aBox, TAmount aWritten) {
        if (offshore && !aWritten.isZero())
            Error(QStringLiteral("الخانة %1 تكون صفر في حال كان الشكل القانوني أوف شور ").arg(aBox), QString::number(aBox));
    }
    // Boxes 107 and 108 are filled only when box 106 is.
    void FilledOnlyWith106(int aBox, TAmount aWritten, TAmount a106) {
        if (capital && AmountSign(a106) <= 0 && AmountSign(aWritten) > 0)
            Error(QStringLiteral("تتم تعبئة الخانة ) %1 ( في حال كانت الخانة ) 106 ( أكبر من صفر").arg(aBox),
                  QString::number(aBox));
    }

    TAmount Difference101() { return Stored(101) - Stored(102) - Stored(103) - Stored(104); }
    TAmount W106;
};

void Write(FC &aLine, TAmount aAmount) { SetAmount(aLine, aAmount); }

// A box written as stored.
template <int Box>
void StoredBox(Sh1P3Page &p, FC &aLine, int) {
    Write(aLine, p.Stored(Box));
}
// A stored box that an offshore company may not fill.
template <int Box>
void OffshoreZeroBox(Sh1P3Page &p, FC &aLine, int) {
    const TAmount v = p.Stored(Box);
    Write(aLine, v);
    p.OffshoreZero(Box, v);
}
// A stored box that an offshore company's export clears first.
template <int Box>
void ClearedBox(Sh1P3Page &p, FC &aLine, int) {
    // Must precede the read, or the amount about to be cleared would still reach the page.
    p.ClearForOffshore(Box);
    Write(aLine, p.Stored(Box));
}

const AmountLines<Sh1P3Page> kAmountLines = {
    {2, &OffshoreZeroBox<101>},
    {4, &OffshoreZeroBox<102>},
    {5, [](Sh1P3Page &p, FC &l, int) {
         OffshoreZeroBox<103>(p, l, 5);
         if (!p.Stored(103).isZero()) p.c.Flags().FExportSh21 = true;
     }},
    {7, &OffshoreZeroBox<104>},
    {11, [](Sh1P3Page &p, FC &l, int) {
         const TAmount d = p.Difference101();
         p.A = p.capital && AmountSign(d) > 0 ? d : TAmount();
         Write(l, p.A);
     }},
    {12, [](Sh1P3Page &p, FC &l, int) {
         const TAmount d = p.Difference101();
         p.W106 = p.capital && AmountSign(d) < 0 ? -d : TAmount();
         Write(l, p.W106);
     }},
    {13, [](Sh1P3Page &p, FC &l, int) {
         // Box 107 is taken only for a capital form, while box 108 below is written as stored
         // whatever the form.
         const TAmount v = p.capital ? p.Stored(107) : TAmount();
         Write(l, v);
         p.FilledOnlyWith106(107, v, p.W106);
     }},
    {14, [](Sh1P3Page &p, FC &l, int) {
         const TAmount v = p.Stored(108);
         Write(l, v);
         p.OffshoreZero(108, v);
         p.FilledOnlyWith106(108, v, p.W106);
     }},
    {18, &OffshoreZeroBox<109>},
    {19, [](Sh1P3Page &p, FC &l, int) {
         ClearedBox<110>(p, l, 19);
         // Read again after the clearing, so an amount just set to 0 does not force statement 21.
         if (!p.Stored(110).isZero()) p.c.Flags().FExportSh21 = true;
     }},
    {20, [](Sh1P3Page &p, FC &l, int) {
         ClearedBox<111>(p, l, 20);
         if (!p.Stored(111).isZero()) p.c.Flags().FExportSh21 = true;
     }},
    {22, [](Sh1P3Page &p, FC &l, int) {
         const TAmount d = p.Stored(110) - p.Stored(111);
         Write(l, AmountSign(d) > 0 ? d : TAmount());
     }},
    {23, &ClearedBox<113>},
    // Unrounded, and negative when 111 exceeds 110 + 113.
    {24, [](Sh1P3Page &p, FC &l, int) {
         SetAmount(l, p.c.GetLocationAmount("CH1_110") - p.c.GetLocationAmount("CH1_111") +
                        p.c.GetLocationAmount("CH1_113"));
     }},
    {25, [](Sh1P3Page &p, FC &l, int) {
         ClearedBox<115>(p, l, 25);
         if (AmountSign(p.Stored(113)) <= 0 && !p.Stored(115).isZero())
             p.Error("تتم تعبئة الخانة 115 في حال كانت الحانة 113 أكبر من صفر", "115");
     }},
    {28, [](Sh1P3Page &p, FC &l, int) {
         ClearedBox<116>(p, l, 28);
         // Only a positive 116 is reported here; a negative one is caught by the sign check that
         // follows every line.
         if (AmountSign(p.Stored(113)) <= 0 && AmountSign(p.Stored(116)) > 0)
             p.Error("تتم تعبئة الخانة 116 في حال كانت الحانة 113 أكبر من صفر", "116");
     }},
    {29, [](Sh1P3Page &p, FC &l, int) {
         StoredBox<117>(p, l, 29);
         if (!p.Stored(117).isZero()) p.c.Flags().FExportSh25 = true;
     }},
    {30, &StoredBox<118>},
    {31, [](Sh1P3Page &p, FC &l, int) { Write(l, p.Stored(117) + p.Stored(118)); }},
    {33, [](Sh1P3Page &p, FC &l, int) {
         StoredBox<120>(p, l, 33);
         if (!p.Stored(120).isZero()) p.c.Flags().FExportSh31 = true;
     }},
    {34, [](Sh1P3Page &p, FC &l, int) {
         p.T121 = p.Tax(p.A, k2017, 121);
         Write(l, p.T121);
     }},
    {35, [](Sh1P3Page &p, FC &l, int) {
         p.ClearForOffshore(122);
         p.T122 = p.Stored(122);
         Write(l, p.T122);
     }},
    {37, [](Sh1P3Page &p, FC &l, int) {
         const TAmount d = p.T121 - p.T122;
         p.T123 = AmountSign(d) > 0 ? p.RoundUp(d) : TAmount();
         Write(l, p.T123);
         // The rounded excess of 122 over 121: at least one unit.
         if (p.T123 != p.RoundUp(d))
             p.Error("الرجاء مراجعة الخانات رقم 122 و121 إذ إن قيمة الخانة 123 تساوي 121 - 122", "123");
     }},
    {38, [](Sh1P3Page &p, FC &l, int) {
         p.T124 = TAmount();
         if (AmountSign(p.Stored(117) + p.Stored(118)) > 0) {
             p.T124 = p.Stored(124);
             // Raised as soon as 117 + 118 is positive, even if the stored box 124 is 0.
             p.c.Flags().FExportSh23 = true;
             // Rounded to 1,000 whatever the year.
             const TAmount due = RoundUpToMultiple(
                 p.c.GetLocationAmount("CH23_320_TOTAL") + p.c.GetLocationAmount("CH25_15_2"), TAmount::fromInt(1000));
             // The stored amount is written even when it differs; the difference is only reported.
             // With 12,300 and 4,000 from the two statements, 16,300 rounds up to 17,000, and any
             // other box 124 gives an error.
             if (p.T124 != due)
                 p.Error("الخانة 124 = الخانة 320 من ش 23 + الخانة 320 من ش 25 مع تدوير كسر الألف ليرة إلى ألف ليرة",
                         "124");
         }
         Write(l, p.T124);
     }},
    {39, [](Sh1P3Page &p, FC &l, int) {
         StoredBox<125>(p, l, 39);
         if (!p.Stored(125).isZero()) p.c.Flags().FExportSh26 = true;
     }},
    {40, [](Sh1P3Page &p, FC &l, int) {
         p.T126 = p.offshore ? TAmount() : p.Tax(p.Stored(120), k15, 126);
         Write(l, p.T126);
     }},
    {41, [](Sh1P3Page &p, FC &l, int) {
         p.ClearForOffshore(127);
         Write(l, p.RoundUp(p.Stored(127)));
     }},
    {45, [](Sh1P3Page &p, FC &l, int) {
         p.T128 = p.RoundUp(p.Stored(125) + p.T123 + p.T124 + p.T126 + p.Stored(127));
         Write(l, p.T128);
     }},
    {46, [](Sh1P3Page &p, FC &l, int) {
         if (!p.offshore) return;
         const StoredCell box = p.Box(130);
         Write(l, box.Amount);
         // A missing or zero box 130 is accepted; any other amount must equal the fixed tax of its
         // year, and is written even when it does not.
         if (!box.Present || box.Amount.isZero()) return;
         if (p.year >= 2022 && box.Amount != TAmount::fromInt(50000000))
             p.Error("على الخانة 130 في ش1ص3  أن تساوي 50,000,000 ل.ل أو 0", "130");
         if (p.year < 2022 && box.Amount != TAmount::fromInt(1000000))
             p.Error("على الخانة 130 في ش1ص3  أن تساوي 1,000,000 ل.ل أو 0", "130");
     }},
    {{47, 48}, [](Sh1P3Page &, FC &, int) {}},
    {49, [](Sh1P3Page &p, FC &l, int) {
         p.P152 = TAmount();
         if (p.capital && p.months > 0 && p.S126.isZero()) {
             const TAmount s101 = p.Stored(101);
             // With box 101 at 0, or positive but below its deductions, the stored box 152 is
             // taken instead of a computed penalty.
             if (s101.isZero() || (AmountSign(s101) > 0 && AmountSign(p.Difference101()) < 0)) {
                 p.P152 = p.Stored(152);
             } else {
                 const TAmount s123 = p.Stored(123);
                 // No minimum lifts a penalty of 0.
                 const TAmount probe = p.Penalty(s123, TAmount(), TAmount());
                 // Example for index 5, three months late, with box 123 at 4,000,000: 15 % is
                 // 600,000, raised to 750,000, well under the cap of 4,000,000.
                 p.P152 = p.Penalty(s123, probe.isZero() ? TAmount() : p.MinimumFor({5, 6}, false), s123);
             }
         }
         Write(l, p.P152);
     }},
    {50, [](Sh1P3Page &p, FC &l, int) {
         const TAmount s124 = p.Stored(124);
         // Offshore companies count here as well as capital forms, and the true argument gives
         // them the 750,000 minimum.
         p.P153 = (p.capital || p.offshore) && p.months > 0 && AmountSign(s124) > 0
                      ? p.Penalty(s124, p.MinimumFor({5, 6}, true), s124)
                      : TAmount();
         Write(l, p.P153);
     }},
    {51, [](Sh1P3Page &p, FC &l, int) {
         const TAmount s125 = p.Stored(125);
         p.P154 = (p.capital || p.offshore) && p.months > 0 && AmountSign(s125) > 0
                      ? p.Penalty(s125, p.MinimumFor({5, 6}, true), s125)
                      : TAmount();
         Write(l, p.P154);
     }},
    {52, [](Sh1P3Page &p, FC &l, int) {
         p.P155 = TAmount();
         if (p.capital && p.months > 0 && AmountSign(p.S126) > 0) {
             const StoredCell box123 = p.Box(123);
             const TAmount base = box123.Amount + p.S126;
             // Without a record of 123 the penalty before the minimum is 0.
             p.P155 = p.Penalty(box123.Present ? base : TAmount(), p.MinimumFor({5, 6}, false), base);
         }
         Write(l, p.P155);
     }},
    {53, [](Sh1P3Page &p, FC &l, int) {
         const TAmount s127 = p.Stored(127);
         // The percentage runs on 127 + 126 but the cap is 127 alone: 1,000,000 and 9,000,000 four
         // months late give 2,000,000, cut to 1,000,000. Index 5 has no minimum here.
         p.P156 = p.capital && p.months > 0 && AmountSign(p.S126) > 0 && AmountSign(s127) > 0
                      ? p.Penalty(s127 + p.S126, p.MinimumFor({6}, false), s127)
                      : TAmount();
         Write(l, p.P156);
     }},
    {57, [](Sh1P3Page &p, FC &l, int) {
         p.T157 = p.P152 + p.P153 + p.P154 + p.P155 + p.P156;
         Write(l, p.T157);
     }},
    {58, [](Sh1P3Page &p, FC &l, int) {
         const StoredCell box130 = p.Box(130);
         // The 750,000 minimum holds whatever the legal form, and the cap is the tax itself. On
         // 1,000,000 three months late, 150,000 becomes 750,000; on 50,000,000 the penalty is
         // 7,500,000.
         p.T132 = p.offshore && p.months > 0 && box130.Present ? p.Penalty(box130.Amount, kMinimum750, box130.Amount)
                                                                : TAmount();
         Write(l, p.T132);
         if (p.T132 == kMinimum750 && box130.Amount < kMinimum750 && !box130.Amount.isZero())
             p.Error("الرجاء إعادة النظر في خانة رقم 132 إذ أن قيمتها تساوى الحد الأدنى فيما قيمة الخانة 130 أصغر من الحد الأدنى",
                     "132");
     }},
    {61, [](Sh1P3Page &p, FC &l, int) {
         p.T160 = p.c.GetLocationAmount("Ch1_130") + p.T128;
         Write(l, p.T160);
     }},
    {62, &StoredBox<161>},
    {63, [](Sh1P3Page &p, FC &l, int) {
         const StoredCell box161 = p.Box(161);
         const TAmount balance = box161.Present ? p.RoundUp(p.T160 - box161.Amount) : p.T160;
         p.T162 = AmountSign(balance) > 0 ? balance : TAmount();
         Write(l, p.T162);
     }},
    {64, [](Sh1P3Page &p, FC &l, int) {
         p.T165 = p.T157 + p.T132;
         Write(l, p.T165);
     }},
    {65, &StoredBox<166>},
    {66, [](Sh1P3Page &p, FC &l, int) {
         const StoredCell box166 = p.Box(166);
         const TAmount d = p.T165 - box166.Amount;
         p.T167 = box166.Present && AmountSign(d) > 0 ? p.RoundUp(d) : TAmount();
         Write(l, p.T167);
     }},
    {68, [](Sh1P3Page &p, FC &l, int) {
         const TAmount toPay = p.T162 + p.T167;
         Write(l, toPay);
         if (p.assessment) p.assessment.Set_AmountToBePaid(toPay);
     }},
    // Box 163, the amount to carry forward: on the page only.
    {69, [](Sh1P3Page &p, FC &l, int) {
         const StoredCell box161 = p.Box(161);
         // Computed afresh because T162 has already dropped a negative balance.
         const TAmount balance = box161.Present ? p.RoundUp(p.T160 - box161.Amount) : p.T160;
         Write(l, AmountSign(balance) < 0 ? -balance : TAmount());
     }},
};

const CellLines<Sh1P3Page> kCellLines = {
    {1265, [](Sh1P3Page &p, FCG &aCell, int) { SetCell(aCell, kTextCell, p.c.Export().Company.DBMnName); }},
    {1270, [](Sh1P3Page &p, FCG &aCell, int) { SetCell(aCell, kTextCell, p.c.Export().Company.DBMnRef); }},
    {1275, [](Sh1P3Page &, FCG &aCell, int) { SetCell(aCell, kTextCell, QString()); }},
    {1280, [](Sh1P3Page &p, FCG &aCell, int) { SetCell(aCell, kDateCell, p.c.Export().PrintCompSignDate); }},
    {1305, [](Sh1P3Page &p, FCG &aCell, int) { SetCell(aCell, kTextCell, p.c.Export().Company.DbMnTasjil); }},
};

}  // namespace

void ExportSh1P3(PageContext &aContext, Attached_Form AForm, Assessment AAssessment) {
    Sh1P3Page page(aContext, AAssessment);
    const ExportContext &e = aContext.Export();
    page.year = aContext.DeclarationYear();
    page.form = e.LegalFormIndex;
    page.offshore = e.OffshoreForm;
    page.capital = e.CapitalForm;
    page.months = e.MonthsLate();
    // Needs the year set above, and must itself be set before the walk, as the taxes and penalties
    // round to it.
    page.unit = TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(page.year));
    page.S126 = page.Stored(126);
    // The offshore clearing lands whole or not at all.
    std::optional<dataset::Transaction> clearing;
    // Opened before the walk because the line rules do the clearing as they go.
    if (page.offshore && aContext.TblAccCmpnt()) clearing.emplace(*aContext.TblAccCmpnt()->connection());

    WalkAmountLines(AForm, [&](FC &aLine, int aNo) {
        if (const auto *rule = kAmountLines.Find(aNo)) (*rule)(page, aLine, aNo);
        // No box of the page may be negative.
        const TAmount written = aLine.Get_Submitted_Amount();
        if (written < TAmount())
            aContext.AddDeclarationError(kStatement,
                                         "على القيمة " + NumberText(written) +
                                             " أن تكون إجابية والتأكد من أن كل الخانات إجابية",
                                         "cannot accept negative amounts", QString());
    });
    WalkCellLines(AForm, CellReset::Empty, kCellLines, page);
    // Reached only after both walks have finished, so an exception in either leaves the clearing
    // uncommitted.
    if (clearing) clearing->commit();
}

namespace {

void WriteSh1P3(PageContext &aContext, Attached_Form aForm) { ExportSh1P3(aContext, aForm, aContext.GetAssessment()); }

}  // namespace

const PageWriter &ExportSh1P3Writer() {
    // Built once, on the first call, from the same tables the export walks, so a line added to a
    // table is declared here as well.
    static const PageWriter w = PageWriter("SH1P3", &WriteSh1P3).WithAmountLines(kAmountLines).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
