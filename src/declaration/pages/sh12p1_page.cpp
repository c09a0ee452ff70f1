// Statement 12, page 1: the charges (debit less credit of the cells named after template accounts
// 601 to 690), their sub-totals, the result boxes 450, 470 and 480 and the previous-year column,
// checked against the trial balance and against itself. Leaves the running values of boxes 110, 150,
// 400, 450, 470 and 480 for the pages after it.
#include "declaration/pages/sh12_pages.h"

#include "core/values/choose.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_writer.h"
#include "declaration/pages/sh12_page.h"

namespace zel {

namespace {

using P = Sh12Page &;
using W = Sh12Written;
using V = RunningValues;
using Cells = std::vector<const char *>;

const Cells kG1 = {"CH12_601_1", "CH12_605_1", "CH12_611_1", "CH12_615_1", "CH12_621_1", "CH12_625_1", "CH12_626_1",
                   "CH12_631_1", "CH12_635_1", "CH12_640_2", "CH12_651_1", "CH12_655_1", "CH12_660_2"};
const Cells kG2 = {"CH12_320_1", "CH12_330_1", "CH12_340_1", "CH12_665_1",
                   "CH12_673_1", "CH12_675_1", "CH12_676_1", "CH12_679_1"};
const Cells kG3 = {"CH12_681_1", "CH12_685_1", "CH12_689_1"};
// Revenue cells of page 2, needed here because box 400 is worked out before that page runs. The
// lists of the same names on page 2 must hold the same cells, or box 480 here and the total there
// stop agreeing.
const Cells kR1 = {"CH12_700_2",  "CH12_711_1",  "CH122_712_1", "CH122_713_1", "CH122_721_1", "CH122_722_1",
                   "CH122_725_1", "CH122_730_2", "CH122_741_1", "CH122_742_1", "CH122_750_2", "CH122_761_2"};
const Cells kR2 = {"CH122_765_2", "CH122_771_2", "CH122_772_2", "CH122_773_2",
                   "CH122_775_2", "CH122_778_2", "CH122_779_2"};
// Exceptional revenues, read by boxes 450 and 470.
const Cells kR3 = {"CH122_781_2", "CH122_782_2", "CH122_788_2", "CH122_789_2"};
// Previous-year counterparts of kG1, in the same order. A charge added to one list needs its
// partner in the other, or the two columns total different lines.
const Cells kH1 = {"CH12_601_3", "CH12_605_3", "CH12_611_3", "CH12_615_3", "CH12_621_3", "CH12_625_3", "CH12_626_3",
                   "CH12_631_3", "CH12_635_3", "CH12_640_3", "CH12_651_3", "CH12_655_3", "CH12_660_3"};
// The previous-year cells of lines 320 to 340 as the screen stores them: 320 and 330 in column 3,
// 340 in column 2.
const Cells kH2 = {"CH12_320_3", "CH12_330_3", "CH12_340_2", "CH12_665_3",
                   "CH12_673_3", "CH12_675_3", "CH12_676_3", "CH12_679_3"};
const Cells kH3 = {"CH12_681_3", "CH12_685_3", "CH12_689_3"};

// The lambda holds only the pointer, so the name must outlive the table; string literals do.
Sh12Amount Db(const char *c) { return Converted([c](P p) { return p.DB(c); }); }
Sh12Amount PDb(const char *c) { return Converted([c](P p) { return p.pDB(c); }); }
Sh12Amount PCr(const char *c) { return Converted([c](P p) { return p.pCR(c); }); }

// Debit less credit on the trial balance has the same sign as a Db value, so a charge line and its
// account can be compared directly.
Sh12Check R(const char *aTemplate, const char *aText, const char *aXmlCell) {
    return RuleCheck(DebitRule({aTemplate}), aText, aXmlCell);
}
Sh12Check N(const char *aText) { return NonNegativeCheck(aText); }

const char *const kText641 =
    "الخانة 250(3)= [الخانة 641 ( 3 ) - الخانة 641 (4) + الخانة 642 (3) – الخانة642 (4) + الخانة 643 (3)– "
    "الخانة643 (4) + الخانة 644 (3) – الخانة644 (4) + الخانة 645 (3) – الخانة645 ( 4 ) + الخانة 646 (3) – "
    "الخانة646 ( 4 ) ] من ش15";
const char *const kText661 = "الخانة 300 (3)= [الخانة 661 ( 3 ) - الخانة 661 (4)] من ش15";

// Line 250 reads the whole of 64, the article 51 tax (646) with the others.
Sh12Amount Rule641() { return DebitRule({"641", "642", "643", "644", "645", "646"}); }

// Box 400 (3): four sub-sums, each converted on its own.
TAmount Box400(P p) {
    return p.SumCR(kR1) + p.SumCR(kR2) - p.SumDB(kG1) - p.SumDB(kG2);
}

// Box 450 (3): the revenues of R3 above box 440, never negative.
TAmount Box450(P p) {
    const TAmount d = p.SumCR(kR3) - p.Kept(1607);
    // With 50 of revenues and 80 of charges the difference is -30 and the box is 0; the loss of 30
    // enters box 470 separately.
    return d > TAmount() ? d : TAmount();
}

// Box 470 (3): the result less only a loss of the exceptional items; never negative.
TAmount Box470(P p) {
    p.Values().FSumAmount470p1 = TAmount();
    TAmount x = (p.SumCR(kR3) - p.SumDB(kG3));
    // Only a loss is wanted here, because a gain already reaches the sum through FSumAmount1609;
    // leaving the gain in x would change the result by it a second time.
    if (x > TAmount()) x = TAmount();
    const TAmount m = (-x);
    const TAmount v =
        (p.Sum(&V::FSumAmount9p1) + p.Sum(&V::FSumAmount1609) - p.DB("CH12_690_2") - m);
    // A negative result becomes 0 here and is shown by box 400 of page 2, which repeats the same
    // sum and keeps the other sign.
    return v > TAmount() ? v : TAmount();
}

// Box 480, signed.
TAmount Box480(P p) {
    return (p.DB("CH12_690_2") + p.L(1565) + p.L(1592) + p.L(1607) + p.Sum(&V::FSumAmount470p1));
}

// The value added (210) and the gross operating surplus (260) as the screen and the printed page show
// them: their own cells, which follow the accounts the user's lists move between their lines and the
// others. The year before reads the same two cells.
TAmount ValueAdded(P p) { return p.CR("CH12_132_1"); }
TAmount GrossSurplus(P p) { return ValueAdded(p) - p.DB("CH12_133_1"); }

const Sh12Lines kAmounts = {
    {1, {Db("CH12_601_1"), W::Value, &V::FRpt12_1_110,
         {R("601", "الخانة 110 (3)= [الخانة 601 ( 3 ) - الخانة 601 (4)] من ش15", "110(3)")}}},
    {2, {Db("CH12_605_1"), W::Value, nullptr,
         {R("605", "الخانة 120 (3)= [الخانة 605 ( 3 ) - الخانة 605 (4)] من ش15", "120(3)")}}},
    {3, {Converted([](P p) { return p.CR("CH12_131_1"); }), W::Value, nullptr,
         {RuleCheck(Converted([](P p) { return p.CR_W("CH12_700_2") - (p.DB("CH12_601_1") + p.DB("CH12_605_1")); }),
                    "الخانة 130 (3) = الخانة 100 (4) من ش 12 ص 2 – الخانة 100 (4) من ش 12ص1", "130(3)")}}},
    {4, {Db("CH12_611_1"), W::Value, &V::FRpt12_1_150,
         {R("611", "الخانة 150 (3)= [الخانة 611 ( 3 ) - الخانة 611 (4)] من ش15", "150(3)")}}},
    {5, {Db("CH12_615_1"), W::Value, nullptr,
         {R("615", "الخانة 160 (3)= [الخانة 615 ( 3 )– الخانة 615 (4)] من ش15", "160(3)")}}},
    {6, {Db("CH12_621_1"), W::Value, nullptr,
         {R("621", "الخانة 180 (3)= [الخانة 621 ( 3 ) - الخانة 621 (4)] من ش15", "180(3)")}}},
    {7, {Db("CH12_626_1"), W::Value, nullptr,
         {RuleCheck(DebitRule({"613", "626"}),
                    "الخانة 200 (3)= [الخانة 613 ( 3 ) - الخانة 613 (4) + الخانة 626 ( 3 ) - الخانة 626 (4)] من ش15",
                    "200(3)")}}},
    {8, {Converted(ValueAdded)}},
    {9, {Box400, W::Value, &V::FSumAmount9p1}},
    {10, {Db("CH12_681_1"), W::Value, nullptr,
          {R("681", "الخانة 410 (3)= [الخانة 681 ( 3 ) - الخانة 681 (4)] من ش15", "410(3)")}}},
};

const Sh12Lines kCells = {
    {1502, {Converted([](P p) { return p.DB("CH12_601_1") + p.DB("CH12_605_1"); }), W::Value, nullptr,
            {N("على الخانة 100(4) أن تكون إيجابية")}}},
    {1503, {Converted([](P p) { return p.pDB("CH12_601_3") + p.pDB("CH12_605_3"); })}},
    {1506, {PDb("CH12_601_3")}},
    {1509, {PDb("CH12_605_3")}},
    {1512, {PCr("CH12_131_3")}},
    {1514, {Converted([](P p) { return p.DB("CH12_611_1") + p.DB("CH12_615_1"); }), W::Value, nullptr,
            {N("على الخانة 140(4) أن تكون إيجابية")}}},
    {1515, {Converted([](P p) { return p.pDB("CH12_611_3") + p.pDB("CH12_615_3"); })}},
    {1518, {PDb("CH12_611_3")}},
    {1521, {PDb("CH12_615_3")}},
    {1523, {Converted([](P p) { return p.DB("CH12_621_1") + p.DB("CH12_625_1") + p.DB("CH12_626_1"); }), W::Value,
            nullptr, {N("على الخانة 170(4) أن تكون إيجابية")}}},
    {1524, {Converted([](P p) { return p.pDB("CH12_621_3") + p.pDB("CH12_625_3") + p.pDB("CH12_626_3"); })}},
    {1527, {PDb("CH12_621_3")}},
    {1528, {Db("CH12_625_1"), W::Value, nullptr,
            {R("625", "الخانة 190 (3)= [الخانة 625 ( 3 ) -  الخانة 625 (4)] من ش15", "190(3)")}}},
    {1530, {PDb("CH12_625_3")}},
    {1533, {PDb("CH12_626_3")}},
    {1536, {PCr("CH12_132_3")}},
    {1538, {Converted([](P p) { return p.DB("CH12_631_1") + p.DB("CH12_635_1"); }), W::Value, nullptr,
            {N("على الخانة 220(4) أن تكون إيجابية")}}},
    {1539, {Converted([](P p) { return p.pDB("CH12_631_3") + p.pDB("CH12_635_3"); })}},
    {1540, {Db("CH12_631_1"), W::Value, nullptr,
            {R("631", "الخانة 230 (3)= [الخانة 631 ( 3 ) -  الخانة 631 (4)] من ش15", "230(3)")}}},
    {1542, {PDb("CH12_631_3")}},
    {1543, {Db("CH12_635_1"), W::Value, nullptr,
            {R("635", "الخانة 240 (3)= [الخانة 635 ( 3 ) - الخانة 635 (4)] من ش15", "240(3)")}}},
    {1545, {PDb("CH12_635_3")}},
    {1546, {Db("CH12_640_2"), W::Value, nullptr, {RuleCheck(Rule641(), kText641, "250(3)")}}},
    {1547, {Db("CH12_640_2"), W::Value, nullptr,
            {RuleThenNonNegative(Rule641(), kText641, "250(3)", "على الخانة 250(4) أن تكون إيجابية")}}},
    {1548, {PDb("CH12_640_3")}},
    {1549, {Converted(GrossSurplus)}},
    {1551, {Converted([](P p) { return p.pCR("CH12_132_3") - p.pDB("CH12_133_3"); })}},
    {1553, {Converted([](P p) { return p.DB("CH12_651_1") + p.DB("CH12_655_1"); }), W::Value, nullptr,
            {N("على الخانة 270(4) أن تكون إيجابية")}}},
    {1554, {Converted([](P p) { return p.pDB("CH12_651_3") + p.pDB("CH12_655_3"); })}},
    {1555, {Db("CH12_651_1"), W::Value, nullptr,
            {R("651", "الخانة 280 (3)= [الخانة 651 ( 3 ) - الخانة 651 (4)] من ش15", "280(3)")}}},
    {1557, {PDb("CH12_651_3")}},
    {1558, {Db("CH12_655_1"), W::Value, nullptr,
            {R("655", "الخانة 290 (3)= [الخانة 655 ( 3 ) - الخانة 655 (4)] من ش15", "290(3)")}}},
    {1560, {PDb("CH12_655_3")}},
    {1561, {Db("CH12_660_2"), W::Value, nullptr, {R("661", kText661, "300(3)")}}},
    {1562, {Db("CH12_660_2"), W::Value, nullptr,
            {RuleThenNonNegative(DebitRule({"661"}), kText661, "300(3)", "على الخانة 300(4) أن تكون إيجابية")}}},
    {1563, {PDb("CH12_660_3")}},
    {1565, {Converted([](P p) { return p.SumDB(kG1); })}},
    {1566, {Converted([](P p) { return p.SumPDB(kH1); })}},
    {1567, {Db("CH12_320_1")}},
    {1569, {PDb("CH12_320_3")}},
    {1570, {Db("CH12_330_1")}},
    {1572, {PDb("CH12_330_3")}},
    {1573, {Db("CH12_340_1")}},
    {1575, {PDb("CH12_340_2")}},
    {1576, {Db("CH12_665_1"), W::Value, nullptr,
            {R("665", "الخانة 350 (3)= [الخانة 665 ( 3 ) - الخانة 665 (4)] من ش15", "350(3)")}}},
    {1578, {PDb("CH12_665_3")}},
    {1579, {Db("CH12_673_1"), W::Value, nullptr,
            {R("673", "الخانة 360 (3)= [الخانة 673 ( 3 ) - الخانة 673 (4)] من ش15", "360(3)")}}},
    {1581, {PDb("CH12_673_3")}},
    {1582, {Db("CH12_675_1"), W::Value, nullptr,
            {R("675", "الخانة 370 (3)= [الخانة 675 ( 3 ) - الخانة 675 (4)] من ش15", "370(3)")}}},
    {1584, {PDb("CH12_675_3")}},
    {1585, {Db("CH12_676_1"), W::Value, nullptr,
            {R("676", "الخانة 380 (3)= [الخانة 676 ( 3 ) - الخانة 676 (4)] من ش15", "380(3)")}}},
    {1587, {PDb("CH12_676_3")}},
    {1588, {Db("CH12_679_1"), W::Value, nullptr,
            {R("679", "الخانة 385 (3)= [الخانة 679 ( 3 ) - الخانة 679 (4)] من ش15", "385(3)")}}},
    {1590, {PDb("CH12_679_3")}},
    {1592, {Converted([](P p) { return p.SumDB(kG2); }), W::Value, nullptr,
            {N("على الخانة 390(4) أن تكون إيجابية")}}},
    {1593, {Converted([](P p) { return p.SumPDB(kH2); })}},
    {1596, {PCr("CH12_135_3")}},
    {1599, {PDb("CH12_681_3")}},
    {1600, {Db("CH12_685_1"), W::Value, nullptr,
            {R("685", "الخانة 420 (3)= [الخانة 685 ( 3 ) - الخانة 685 (4)] من ش15", "420(3)")}}},
    {1602, {PDb("CH12_685_3")}},
    {1603, {Db("CH12_689_1"), W::Value, nullptr,
            {R("689", "الخانة 430 (3)= [الخانة 689 ( 3 ) - الخانة 689 (4)] من ش15", "430(3)")}}},
    {1605, {PDb("CH12_689_3")}},
    {1607, {Converted([](P p) { return p.SumDB(kG3); }), W::Value, nullptr,
            {N("على الخانة 440(4) أن تكون إيجابية")}}},
    {1608, {Converted([](P p) { return p.SumPDB(kH3); })}},
    {1609, {Box450, W::Positive, &V::FSumAmount1609}},
    {1611, {PCr("CH12_136_3"), W::Positive}},
    {1612, {Db("CH12_690_2"), W::Value, nullptr,
            {R("690", "الخانة 460 (3)= [الخانة 690 ( 3 ) - الخانة 690 (4)] من ش15", "460(3)")}}},
    {1614, {PDb("CH12_690_3"), W::Value, nullptr,
            {RuleCheck(Converted([](P p) { return p.T5("690") - p.T6("690"); }),
                       "الخانة 460 (5) = [الخانة690 (5) – الخانة 690 ( 6 ])من ش15", "460(5)")}}},
    {1615, {Box470, W::Positive, &V::FSumAmount470p1}},
    {1617, {PCr("CH12_138_3"), W::Positive}},
    {1618, {Box480, W::Value, &V::FSumAmount480p1}},
    {1619, {Box480}},
    {1620, {Converted([](P p) {
                // Credit less debit, so a profit of the year before is above zero and a loss
                // below.
                const TAmount prev = p.pCR("CH12_138_3");
                // The charges are summed again from their cells, so this total does not depend on
                // the subtotal lines. With charges of 900, 40 for CH12_690_3 and a result of 60 it
                // gives 1000; a result of -60 adds nothing and gives 940, as page 2 carries the
                // loss.
                return p.SumPDB(kH1) + p.SumPDB(kH2) + p.SumPDB(kH3) + p.pDB("CH12_690_3") +
                       (prev > 0 ? prev : TAmount());
            })}},
};

}  // namespace

// A new page object for each call means kept values start empty, while the running values stay in
// the context for page 2.
void ExportSh12P1(PageContext &aContext, Attached_Form aForm) {
    Sh12Page page(aContext, QStringLiteral("ش12ص1"));
    RunSh12Page(page, aForm, kAmounts, kCells);
}

// Built on the first call and shared afterwards. It reads the tables above, so it must not be
// called from another file's static initializer, which may run before they exist.
const PageWriter &ExportSh12P1Writer() {
    // The writer is given the same two tables that the export runs, so a line is added in one
    // place.
    static const PageWriter w =
        PageWriter(QStringLiteral("SH12P1"), &ExportSh12P1).WithAmountLines(kAmounts).WithCellLines(kCells);
    return w;
}

}  // namespace zel
