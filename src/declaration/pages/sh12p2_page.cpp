// Statement 12, page 2: the revenues (credit less debit of the cells named after template accounts
// 700 to 789), their sub-totals, the loss boxes 390 and 400 and the previous-year column, checked
// against the trial balance, against the result boxes of page 1 and against statement 11.
#include "core/values/amounts.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_writer.h"
#include "declaration/pages/sh12_page.h"
#include "declaration/pages/sh12_pages.h"

namespace zel {

namespace {

using P = Sh12Page &;
using W = Sh12Written;
using V = RunningValues;
using Cells = std::vector<const char *>;

const Cells kR1 = {"CH12_700_2",  "CH12_711_1",  "CH122_712_1", "CH122_713_1", "CH122_721_1", "CH122_722_1",
                   "CH122_725_1", "CH122_730_2", "CH122_741_1", "CH122_742_1", "CH122_750_2", "CH122_761_2"};
const Cells kQ1 = {"CH12_700_3",  "CH12_711_3",  "CH122_712_3", "CH122_713_3", "CH122_721_3", "CH122_722_3",
                   "CH122_725_3", "CH122_730_3", "CH122_741_3", "CH122_742_3", "CH122_750_3", "CH122_761_3"};
const Cells kR2 = {"CH122_765_2", "CH122_771_2", "CH122_772_2", "CH122_773_2",
                   "CH122_775_2", "CH122_778_2", "CH122_779_2"};
const Cells kQ2 = {"CH122_765_3", "CH122_771_3", "CH122_772_3", "CH122_773_3",
                   "CH122_775_3", "CH122_778_3", "CH122_779_3"};
const Cells kR3 = {"CH122_781_2", "CH122_782_2", "CH122_788_2", "CH122_789_2"};
const Cells kQ3 = {"CH122_781_3", "CH122_782_3", "CH122_788_3", "CH122_789_3"};
// The exceptional charges of page 1, repeated here because box 390 needs them and kept line values
// do not pass from page to page.
const Cells kG3 = {"CH12_681_1", "CH12_685_1", "CH12_689_1"};

// Credit less debit, so a normal revenue is positive, the opposite of the charge lines on page 1.
Sh12Amount Cr(const char *c) { return Converted([c](P p) { return p.CR(c); }); }
Sh12Amount PCr(const char *c) { return Converted([c](P p) { return p.pCR(c); }); }
// Gives a zero amount. A line with this formula is set to zero, while a line absent from the table
// is not set by RunSh12Page at all.
Sh12Amount Zero() { return [](P) { return TAmount(); }; }

Sh12Check R(std::initializer_list<const char *> aTemplates, const char *aText, const char *aXmlCell) {
    return RuleCheck(CreditRule(aTemplates), aText, aXmlCell);
}


Sh12Amount Rule701() {
    // Works out credit less debit over 701 and 709. With 1000 credit on 701 and 50 debit on 709
    // the expected sales are 950.
    return Converted([](P p) { return p.T4("701") - p.T3("701") - p.T3("709") + p.T4("709"); });
}

const char *const kText200 = "على الخانة 200(4) أن تكون إيجابية";
const char *const kText731 =
    "الخانة 200(3)= [الخانة 731 (4) – الخانة 731 (3) + الخانة 732 (4) – الخانة732 ( 3 ) ] من ش15";
// The two columns of the total share this text, and the cell code passed to Box480Check tells
// their errors apart.
const char *const kText470 = "الخانة 470 (3)من ش 12 ص 2 =الخانة 470 (4)من ش 12 ص 2 =الخانة 480 (3)من ش 12 ص 1 "
                             "=الخانة 480 (4)من ش 12 ص1";

// Box 390 (3): the loss of the exceptional items, 0 or negative.
TAmount Box390(P p) {
    // Revenues of 50 against charges of 80 give -30, which is kept with its sign and written as
    // 30. A gain gives 0 here and shows in box 450 of page 1.
    const TAmount x = (p.SumCR(kR3) - p.SumDB(kG3));
    return x < TAmount() ? x : TAmount();
}

// Box 400 (3): box 470 (3) of page 1 when it is a loss, 0 or negative.
TAmount Box400(P p) {
    p.Values().FSumAmountCh12_400p2 = TAmount();
    const TAmount m = Abs(p.Kept(1591));
    // The same sum as box 470 of page 1, built on the running values that page left. With 20, 0,
    // 60 and 30 it gives -70. If page 1 is not in the export, both running values read 0.
    const TAmount v =
        (p.Sum(&V::FSumAmount9p1) + p.Sum(&V::FSumAmount1609) - p.DB("CH12_690_2") - m);
    // Keeps only the negative side, where page 1 keeps the positive one, so with the same inputs
    // at most one of the two boxes differs from zero.
    return v < TAmount() ? v : TAmount();
}

// Statement 11's box 660 (7) against box 470 (3) of page 1 less this page's loss.
Sh12Check Statement11Check() {
    Sh12Check c = RuleCheck([](P p) { return p.Values().FSumAmount470p1 - Abs(p.Kept(1594)); },
                            "الخانة 660 ( 7 ) = الخانة 470 ( 3 ) من ش 12 ص 1 - الخانة 400 ( 3 ) من ش 12 ص2",
                            "660(7)");
    c.Compared = Converted([](P p) { return p.CR("CH11_130_1"); });
    // The error row is filed under statement 11, where the compared amount stands, and not under
    // this page's label.
    c.Statement = "ش11ص2";
    return c;
}

Sh12Check Box480Check(const char *aXmlCell) {
    // The running value is read when the check runs, not when the table is built, so it sees what
    // page 1 stored in this export.
    return RuleCheck([](P p) { return p.Values().FSumAmount480p1; }, kText470, aXmlCell);
}

TAmount Total(P p) { return (p.L(1550) + p.L(1574) + p.L(1589) + Abs(p.Kept(1594))); }

const Sh12Lines kAmounts = {
    {1, {Zero()}},
    {2, {Zero()}},
    {3, {Cr("CH122_761_2"), W::Value, nullptr,
         {R({"761"}, " الخانة 245 (4)= [الخانة 761 (4) – الخانة 761 (3)] من ش15", "245(3)")}}},
    {4, {Cr("CH122_781_2"), W::Value, nullptr,
         {R({"781"}, "الخانة 340 (3)= [الخانة 781 (4) – الخانة781 (3)] من ش15", "340(3)")}}},
};

const Sh12Lines kCells = {
    {1501, {Cr("CH12_700_2"), W::Value, nullptr,
            {RuleCheck(Rule701(),
                       "الخانة 100(3)= [الخانة 701 ( 4 )– الخانة 701 (3) - الخانة 709 ( 3 +)الخانة 709 ( 4 ) ] من ش15",
                       "100(3)")}}},
    {1502, {Cr("CH12_700_2"), W::Value, nullptr,
            {RuleCheck(Rule701(),
                       "الخانة 100 ( 4  ) = [الخانة 701 ( 4 )– الخانة 701 (3) - الخانة 709 ( 3 ) +الخانة 709 ( 4 ) ] "
                       "من ش15",
                       "100(4)")}}},
    {1503, {PCr("CH12_700_3")}},
    {1505, {Converted([](P p) { return p.CR("CH12_711_1") + p.CR("CH122_712_1") + p.CR("CH122_713_1"); }), W::Value,
            nullptr,
            {R({"711", "712", "713", "717", "719"},
               "الخانة 110 ( 4 ) = [الخانة 711 ( 4 ) – الخانة 711  ( 3 ) + الخانة 712 ( 4 ) – الخانة 712 ( 3 ) + "
               "الخانة 713 ( 4 ) – الخانة 713  ( 3 ) + الخانة 717 ( 4 ) – الخانة 717 ( 3 ) + الخانة 719 ( 4 ) - "
               "الخانة 719  ( 3 )[ من ش15) من ش15( 3 ) من ش15",
               "110(4)")}}},
    {1506, {Converted([](P p) { return p.pCR("CH12_711_3") + p.pCR("CH122_712_3") + p.pCR("CH122_713_3"); })}},
    {1507, {Cr("CH12_711_1")}},
    {1509, {PCr("CH12_711_3")}},
    {1510, {Cr("CH122_712_1")}},
    {1512, {PCr("CH122_712_3")}},
    {1513, {Cr("CH122_713_1")}},
    {1515, {PCr("CH122_713_3")}},
    {1517, {Converted([](P p) {
                return p.CR("CH12_700_2") + p.CR("CH12_711_1") + p.CR("CH122_712_1") + p.CR("CH122_713_1");
            }),
            W::Value, &V::FRpt12_2_150}},
    {1518, {Converted([](P p) {
        // The previous-year partners of the four cells above; a change to one sum belongs in both.
        return p.pCR("CH12_700_3") + p.pCR("CH12_711_3") + p.pCR("CH122_712_3") + p.pCR("CH122_713_3");
    })}},
    {1520, {Converted([](P p) { return p.CR("CH122_721_1") + p.CR("CH122_722_1") + p.CR("CH122_725_1"); })}},
    {1521, {Converted([](P p) { return p.pCR("CH122_721_3") + p.pCR("CH122_722_3") + p.pCR("CH122_725_3"); })}},
    {1522, {Cr("CH122_721_1"), W::Value, nullptr,
            {R({"721"}, "الخانة 170 (3)= [الخانة 721 ( 4 ) - الخانة 721 (3)] من ش15", "170(3)")}}},
    {1524, {PCr("CH122_721_3")}},
    {1525, {Cr("CH122_722_1"), W::Value, nullptr,
            {R({"722"}, "الخانة 180 (3)= [الخانة 722 ( 4 ) - الخانة 722 (3)] من ش15", "180(3)")}}},
    {1527, {PCr("CH122_722_3")}},
    {1528, {Cr("CH122_725_1"), W::Value, nullptr,
            {R({"725"}, "الخانة 190 (3)= [الخانة 725 ( 4 ) - الخانة 725 (3)] من ش15", "190(3)")}}},
    {1530, {PCr("CH122_725_3")}},
    {1531, {Cr("CH122_730_2"), W::Value, nullptr,
            {RuleThenNonNegative(CreditRule({"731", "732"}), kText731, "200(3)", kText200)}}},
    {1532, {Cr("CH122_730_2"), W::Value, nullptr, {NonNegativeCheck(kText200)}}},
    {1533, {PCr("CH122_730_3")}},
    {1535, {Converted([](P p) { return p.CR("CH122_741_1") + p.CR("CH122_742_1"); })}},
    {1536, {Converted([](P p) { return p.pCR("CH122_741_3") + p.pCR("CH122_742_3"); })}},
    {1537, {Cr("CH122_741_1"), W::Value, nullptr,
            {R({"741"}, "الخانة 220 (3)= [الخانة 741 (4) – الخانة741 (3)] من ش15", "220(3)")}}},
    {1539, {PCr("CH122_741_3")}},
    {1540, {Cr("CH122_742_1"), W::Value, nullptr,
            {R({"742"}, "الخانة 230 (3)= [الخانة 742 (4) – الخانة742 (3)] من ش15", "230(3)")}}},
    {1542, {PCr("CH122_742_3")}},
    {1543, {Cr("CH122_750_2"), W::Value, nullptr,
            {R({"752", "753"},
               "الخانة 240(3)= [الخانة 752 (4)– الخانة752 (3) + الخانة 753 (4) – الخانة753 ( 3 ) ] من ش15",
               "240(3)")}}},
    {1544, {Cr("CH122_750_2"), W::Value, nullptr,
            {R({"752", "753"},
               "الخانة 240 ( 4  ) = ]الخانة 752 (4)– الخانة752 (3) + الخانة 753 (4) – الخانة753 ( 3 ) ] من ش15",
               "240(4)")}}},
    {1545, {PCr("CH122_750_3")}},
    {1547, {Cr("CH122_761_2"), W::Value, nullptr,
            {R({"761"}, "الخانة 245 (3)= [الخانة 761 (4) – الخانة761 (3)] من ش15", "245(4)")}}},
    {1548, {PCr("CH122_761_3")}},
    {1550, {Converted([](P p) { return p.SumCR(kR1); })}},
    {1551, {Converted([](P p) { return p.SumPCR(kQ1); })}},
    {1552, {Cr("CH122_765_2"), W::Value, nullptr,
            {R({"765"}, "الخانة 260 (3)= [الخانة 765 (4) – الخانة765 (3) ] من ش15", "260(3)")}}},
    {1554, {PCr("CH122_765_3")}},
    {1555, {Cr("CH122_771_2"), W::Value, nullptr,
            {R({"771"}, "الخانة 270 (3)= [الخانة 771 (4) – الخانة771 (3)] من ش15", "270(3)")}}},
    {1557, {PCr("CH122_771_3")}},
    {1558, {Cr("CH122_772_2"), W::Value, nullptr,
            {R({"772"}, "الخانة 280 (3)= [الخانة 772 (4) – الخانة772 (3)] من ش15", "280(3)")}}},
    {1560, {PCr("CH122_772_3")}},
    {1561, {Cr("CH122_773_2"), W::Value, nullptr,
            {R({"773"}, "الخانة 290 (3)= [الخانة 773 (4) – الخانة773 (3) ] من ش15", "290(3)")}}},
    {1563, {PCr("CH122_773_3")}},
    {1564, {Cr("CH122_775_2"), W::Value, nullptr,
            {R({"775"}, "الخانة 300 (3)= [الخانة 775 (4) – الخانة775 (3)] من ش15", "300(3)")}}},
    {1566, {PCr("CH122_775_3")}},
    {1567, {Cr("CH122_778_2"), W::Value, nullptr,
            {R({"776", "778"},
               "الخانة 310 (3)= [الخانة 776 (4) – الخانة776 (3) + الخانة 778 (4) – الخانة778 (3)] من ش15", "310(3)")}}},
    {1569, {PCr("CH122_778_3")}},
    {1570, {Cr("CH122_779_2"), W::Value, nullptr,
            {R({"779"}, "الخانة 320 (3)= [الخانة 779 (4) – الخانة779 (3)] من ش15", "320(3)")}}},
    {1572, {PCr("CH122_779_3")}},
    {1574, {Converted([](P p) { return p.SumCR(kR2); })}},
    {1575, {Converted([](P p) { return p.SumPCR(kQ2); })}},
    {1578, {PCr("CH122_781_3")}},
    {1579, {Cr("CH122_782_2"), W::Value, nullptr,
            {R({"782"}, "الخانة 350 (3)= [الخانة 782 (4) – الخانة782 (3)] من ش15", "350(3)")}}},
    {1581, {PCr("CH122_782_3")}},
    {1582, {Cr("CH122_788_2"), W::Value, nullptr,
            {R({"788"}, "الخانة 360 (3)= [الخانة 788 (4) – الخانة788 (3)] من ش15", "360(3)")}}},
    {1584, {PCr("CH122_788_3")}},
    {1585, {Cr("CH122_789_2"), W::Value, nullptr,
            {R({"789"}, "الخانة 370 (3)= [الخانة 789 (4) – الخانة789 (3)] من ش15", "370(3)")}}},
    {1587, {PCr("CH122_789_3")}},
    {1589, {Converted([](P p) { return p.SumCR(kR3); })}},
    {1590, {Converted([](P p) { return p.SumPCR(kQ3); })}},
    {1591, {Box390, W::Loss, &V::FSumAmount390p2}},
    {1593, {Converted([](P p) { return p.pCR_W("CH122_136_3"); }), W::Loss}},
    {1594, {Box400, W::Loss, &V::FSumAmountCh12_400p2, {Statement11Check()}}},
    // Written as a loss; kept as the loss's magnitude, 0 for a profit.
    {1596, {PCr("CH122_139_3"), W::Loss, nullptr, {},
            +[](TAmount v) { return v < TAmount() ? -v : TAmount(); }}},
    {1597, {Total, W::Value, nullptr, {Box480Check("470(3)")}}},
    {1598, {Total, W::Value, nullptr, {Box480Check("470(4)")}}},
    {1599, {Converted([](P p) { return p.L(1551) + p.L(1575) + p.L(1590) + p.L(1596); }), W::Magnitude}},
};

}  // namespace

// Must run after page 1 in the same export, since boxes 390 to 480 are tied together through the
// running values that page leaves.
void ExportSh12P2(PageContext &aContext, Attached_Form aForm) {
    // Starts with no kept lines, so a line number used in these formulas means a line of this
    // page, even where page 1 has the same number.
    Sh12Page page(aContext, QStringLiteral("ش12ص2"));
    RunSh12Page(page, aForm, kAmounts, kCells);
}

// The writer is built on the first call from this file's own tables, which share their names with
// those of page 1 but are separate because each set sits in an unnamed namespace.
const PageWriter &ExportSh12P2Writer() {
    static const PageWriter w =
        PageWriter(QStringLiteral("SH12P2"), &ExportSh12P2).WithAmountLines(kAmounts).WithCellLines(kCells);
    return w;
}

}  // namespace zel
