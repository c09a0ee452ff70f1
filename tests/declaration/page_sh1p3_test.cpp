// Statement 1 page 3 over the program's template and a small company: the income tax by year and
// legal form, the penalties, the offshore clearing, the rules, the flags and the amount to pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

// Lists the errors in the order of the error list, so comparing the whole vector also checks the
// order of the rules. The rule text comes from ProblemCell and the kind of error from Problem.
std::vector<std::string> ErrorRows(const DeclarationErrorList &aErrors) {
    std::vector<std::string> rows;
    for (const TDeclarationError &e : aErrors.Errors())
        rows.push_back((e.Statement + " | " + e.ProblemCell + " | " + e.Problem + " | " + e.XmlCell).toStdString());
    return rows;
}

// Covers only the rows for a wrong value. A negative amount has another problem text and an empty
// XML cell, so the tests spell those rows out.
std::string Sh1P3Row(const QString &aRule, const QString &aXmlCell) {
    return (QStringLiteral("ش1 ص3 | ") + aRule + " | قيمة خاطئة | " + aXmlCell).toStdString();
}

// One build of the page of the program's template.
struct Sh1P3 {
    // Builds and writes in one step: the cells and the export settings must be complete before the
    // object is made, and a cell added to the company later does not reach this page.
    Sh1P3(DeclarationCompany &aCompany, const ExportContext &aExport)
        : doc(LoadDeclarationTemplate()), page(PageOf(*doc, "SH1P3")), run(aCompany, *doc, aExport) {
        const PageWriter *writer = FindPageWriter("SH1P3");
        // A constructor cannot use the fatal ASSERT macros, so a missing writer is only reported
        // here, and the condition on the next line keeps the null pointer from being used.
        EXPECT_TRUE(writer);
        if (writer) writer->Write(run.ctx(), page);
    }
    // Returns the first entry with this number. A missing line is reported and gives NAN, which
    // equals nothing, so the caller's comparison fails as well.
    double Line(int aNo) const {
        const FCList lines = page.Get_FC();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aNo) return lines.Get_Item(i).Get_Submitted_AMT();
        ADD_FAILURE() << "no line " << aNo;
        return NAN;
    }
    // The counterpart of Line() for the text cells, which sit in a list of their own. A missing
    // cell is reported and a default FCG is returned.
    FCG Cell(int aNo) const {
        const FCGList cells = page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aNo) return cells.Get_Item(i);
        ADD_FAILURE() << "no cell " << aNo;
        return FCG();
    }
    std::vector<std::string> Errors() const { return ErrorRows(run.errors()); }

    // Declared before page and run, which are initialised from *doc, so the order of these members
    // must not change. Being public, it also lets a test read the document's header.
    std::unique_ptr<pugi::xml_document> doc;
    Attached_Form page;
    // Mutable because the tests hold the page as a const object, yet ask the run for its context
    // and errors.
    mutable PageRun run;
};

// The export of a year for a legal form (the item index of the combo), months late.
ExportContext ExportOf(const DeclarationCompany &aCompany, int aYear, int aForm, int aMonths = 0) {
    ExportContext e = aCompany.Export();
    // Replaces the year of the fixture, so a test must store its cells under the same year for the
    // page to pick them up.
    e.DeclarationYear = aYear;
    e.LegalFormIndex = aForm;
    // The two flags are worked out from the index, so they cannot contradict it: 3 to 6 count as
    // capital forms, 7 as offshore, and 0, 1, 2 and 8 as neither.
    e.CapitalForm = aForm >= 3 && aForm <= 6;
    e.OffshoreForm = aForm == 7;
    e.Dates.MonthsLate = aMonths;
    return e;
}

// The legal form index for which ExportOf sets OffshoreForm.
constexpr int kOffshore = 7;

// On a base of 200,500, 17 % is 34,085: up to 35,000 in steps of 1,000 and to 40,000 in steps of
// 10,000. 15 % is 30,075 and gives 31,000. The 2017 floor of 15.36164 % is about 30,800, so also
// 31,000, and a stored tax counts only above it: 45,000 stays, 30,999 gives way.
TEST(PageSh1P3, IncomeTaxByYearRateAndRoundingUnit) {
    const struct {
        const char *what;
        int year, form;
        double stored121, stored120, stored126;
        double base, tax121, tax126;
    } cases[] = {
        {"17 % in 2023, up to 1,000", 2023, 6, 0, 0, 0, 200500, 35000, 0},
        {"15 % to 2016", 2016, 6, 0, 0, 0, 200500, 31000, 0},
        {"up to 10,000 from 2024", 2024, 6, 0, 0, 0, 200500, 40000, 0},
        {"2017: the 15.36164 % floor", 2017, 6, 0, 0, 0, 200500, 31000, 0},
        {"2017: a stored tax above the floor", 2017, 6, 45000, 0, 0, 200500, 45000, 0},
        {"2017: a stored tax below the floor is ignored", 2017, 6, 30999, 0, 0, 200500, 31000, 0},
        {"2017: a stored tax at the floor", 2017, 3, 31000, 0, 0, 200500, 31000, 0},
        // No taxable result for an offshore company; 17 % of nothing, whatever is stored.
        {"2017 offshore", 2017, kOffshore, 45000, 200500, 45000, 0, 0, 0},
        {"box 126: 17 % of 120", 2023, 6, 0, 200500, 0, 0, 0, 35000},
        {"box 126 in 2017: 15 % against stored 126", 2017, 6, 0, 200500, 0, 0, 0, 31000},
        {"box 126 in 2017: stored 126 above", 2017, 6, 0, 200500, 33000, 0, 0, 33000},
        // 3.4E12 pounds, 3.4E9 units of 1,000: beyond a 32-bit quotient.
        {"a large company", 2023, 6, 0, 0, 0, 2e13, 3.4e12, 0},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        // Zero means no record, so these cases run on absent cells and not on stored zeros.
        if (c.base != 0) company.AddCell("CH1_101", c.year, c.base);
        if (c.stored121 != 0) company.AddCell("CH1_121", c.year, c.stored121);
        if (c.stored120 != 0) company.AddCell("CH1_120", c.year, c.stored120);
        if (c.stored126 != 0) company.AddCell("CH1_126", c.year, c.stored126);
        const Sh1P3 p(company, ExportOf(company, c.year, c.form));
        EXPECT_EQ(p.Line(11), c.base) << c.what;
        EXPECT_EQ(p.Line(34), c.tax121) << c.what;
        EXPECT_EQ(p.Line(40), c.tax126) << c.what;
    }
}

TEST(PageSh1P3, TaxableResultDeficitAndTheBoxesFilledWithIt) {
    DeclarationCompany company;
    const int y = DeclarationCompany::kYear;
    company.AddCell("CH1_101", y, 1000);
    company.AddCell("CH1_102", y, 300);
    company.AddCell("CH1_103", y, 900.5);
    company.AddCell("CH1_104", y, 0);
    company.AddCell("CH1_107", y, 10);
    company.AddCell("CH1_108", y, 20);
    {
        // Scoped so that this build ends before the cells of the next year are added, and the name
        // p can be used again.
        const Sh1P3 p(company, ExportOf(company, y, 6));
        EXPECT_EQ(p.Line(11), 0);
        EXPECT_EQ(p.Line(12), 200.5);  // the deficit as a positive amount
        EXPECT_EQ(p.Line(13), 10);
        EXPECT_EQ(p.Line(14), 20);
        EXPECT_EQ(p.Errors(), std::vector<std::string>());
    }
    // Without a deficit 107 and 108 may not be filled.
    company.AddCell("CH1_101", y + 1, 5000);
    company.AddCell("CH1_107", y + 1, 10);
    company.AddCell("CH1_108", y + 1, 20);
    // The next year has no 102 or 103 of its own, so its result is the full 5,000; the deductions
    // stored for the first year must not count here.
    const Sh1P3 p(company, ExportOf(company, y + 1, 6));
    EXPECT_EQ(p.Line(11), 5000);
    EXPECT_EQ(p.Line(12), 0);
    EXPECT_EQ(p.Errors(), (std::vector<std::string>{
                              Sh1P3Row("تتم تعبئة الخانة ) 107 ( في حال كانت الخانة ) 106 ( أكبر من صفر", "107"),
                              Sh1P3Row("تتم تعبئة الخانة ) 108 ( في حال كانت الخانة ) 106 ( أكبر من صفر", "108")}));
}

// The penalty is 5 % a month: three months on 2,000,000 give 300,000, raised to 750,000 for index
// 6, to 500,000 for index 4 and left alone for index 3. Thirty months give 150 %, cut to the base.
// A penalty of 0 is not raised. Boxes 155 and 156 have two boxes as their base: ten months on
// 2,000,000 + 1,000,000 give 1,500,000.
TEST(PageSh1P3, PenaltiesByBaseMonthsAndLegalForm) {
    // Marks a box without a record, since 0 is stored as an amount here. No case uses -1 as a real
    // input, and the filter below compares with this same constant, so testing doubles for
    // equality is exact.
    const double none = -1;
    const struct {
        const char *what;
        int form, months;
        double s101, s123, s124, s125, s126, s127, s152;
        int line;
        double expected;
    } cases[] = {
        {"raised to the minimum", 6, 3, 1e6, 2e6, 0, 0, 0, 0, none, 49, 750000},
        {"capped at 123", 6, 30, 1e6, 2e6, 0, 0, 0, 0, none, 49, 2000000},
        {"between minimum and cap", 6, 3, 1e6, 20e6, 0, 0, 0, 0, none, 49, 3000000},
        {"index 4: minimum 500,000", 4, 3, 1e6, 2e6, 0, 0, 0, 0, none, 49, 500000},
        {"index 3: no minimum", 3, 3, 1e6, 2e6, 0, 0, 0, 0, none, 49, 300000},
        {"not late", 6, 0, 1e6, 2e6, 0, 0, 0, 0, none, 49, 0},
        {"a penalty of 0 is not raised", 6, 3, 1e6, 0, 0, 0, 0, 0, none, 49, 0},
        {"no result: stored 152 as it is", 6, 3, 0, 2e6, 0, 0, 0, 0, 1234, 49, 1234},
        {"box 126 filled: no 152", 6, 3, 1e6, 2e6, 0, 0, 10, 0, none, 49, 0},
        {"153 on 124", 5, 3, 0, 0, 2e6, 0, 0, 0, none, 50, 750000},
        {"153 offshore", kOffshore, 3, 0, 0, 2e6, 0, 0, 0, none, 50, 750000},
        {"154 on 125, capped", 6, 30, 0, 0, 0, 1e6, 0, 0, none, 51, 1000000},
        {"155 on 123 + 126", 6, 10, 0, 2e6, 0, 0, 1e6, 0, none, 52, 1500000},
        {"156 on 127 + 126", 6, 10, 0, 0, 0, 0, 1e6, 2e6, none, 53, 1500000},
        {"156: index 5 has no minimum", 5, 1, 0, 0, 0, 0, 1e6, 1e6, none, 53, 100000},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        const int y = DeclarationCompany::kYear;
        const std::map<int, double> boxes = {{101, c.s101}, {123, c.s123}, {124, c.s124}, {125, c.s125},
                                             {126, c.s126}, {127, c.s127}, {152, c.s152}};
        for (const auto &[box, amount] : boxes)
            if (amount != none) company.AddCell(QStringLiteral("CH1_%1").arg(box), y, amount);
        const Sh1P3 p(company, ExportOf(company, y, c.form, c.months));
        EXPECT_EQ(p.Line(c.line), c.expected) << c.what;
        EXPECT_EQ(p.Line(57), p.Line(49) + p.Line(50) + p.Line(51) + p.Line(52) + p.Line(53)) << c.what;
    }
    // A profit that the deductions turn into a deficit: stored 152 as it is.
    DeclarationCompany company;
    // 1,000 - 2,000 is a deficit, so box 152 is not worked out from the 2,000,000 of box 123 and
    // the three months. The stored 4,321 is shown as it is, although it lies below the minimum of
    // 750,000.
    const int y = DeclarationCompany::kYear;
    company.AddCell("CH1_101", y, 1000);
    company.AddCell("CH1_103", y, 2000);
    company.AddCell("CH1_123", y, 2e6);
    company.AddCell("CH1_152", y, 4321);
    const Sh1P3 p(company, ExportOf(company, y, 6, 3));
    EXPECT_EQ(p.Line(49), 4321);
}

TEST(PageSh1P3, FormsWithoutCapitalGiveNoTaxNorPenalty) {
    for (const int form : {0, 1, 2, 8}) {
        DeclarationCompany company;
        const int y = DeclarationCompany::kYear;
        const std::map<int, double> boxes = {{101, 500000}, {102, 100}, {103, 200}, {104, 300}, {107, 5},
                                             {108, 6},      {109, 7},   {110, 8},   {111, 1},   {113, 2},
                                             {115, 3},      {116, 4},   {117, 11},  {118, 12},  {120, 13},
                                             {123, 2e6},    {124, 1e6}, {125, 1e6}, {127, 1e6}};
        for (const auto &[box, amount] : boxes) company.AddCell(QStringLiteral("CH1_%1").arg(box), y, amount);
        const Sh1P3 p(company, ExportOf(company, y, form, 12));
        for (const int line : {11, 12, 13, 34, 49, 50, 51, 52, 53, 57, 58})
            EXPECT_EQ(p.Line(line), 0) << form << " line " << line;
        // Page line to box number. The boxes listed here hold amounts that differ from each other,
        // so a swap of two lines shows up.
        const std::map<int, int> written = {{2, 101}, {4, 102}, {5, 103}, {7, 104}, {14, 108},
                                            {18, 109}, {19, 110}, {20, 111}, {23, 113}, {25, 115},
                                            {28, 116}, {29, 117}, {30, 118}, {33, 120}};
        for (const auto &[line, box] : written) EXPECT_EQ(p.Line(line), boxes.at(box)) << form << " box " << box;
        // These totals are made for such forms too: 110 less 111 is 8 - 1 = 7, with 113 added it
        // is 9, and 117 + 118 is 11 + 12 = 23.
        EXPECT_EQ(p.Line(22), 7);
        EXPECT_EQ(p.Line(24), 9);
        EXPECT_EQ(p.Line(31), 23);
    }
}

TEST(PageSh1P3, OffshoreClearsItsBoxesAndReportsTheOnesItMayNotFill) {
    DeclarationCompany company;
    const int y = DeclarationCompany::kYear;
    // The page sets these boxes to 0 in the stored cells, not just on its own lines, so building
    // it changes the company's records.
    const int cleared[] = {110, 111, 113, 115, 116, 122, 127};
    // Adding the box number gives each cell its own amount above 0, so one that was not cleared
    // can be told from the others.
    for (const int box : cleared) company.AddCell(QStringLiteral("CH1_%1").arg(box), y, 5000 + box);
    company.AddCell("CH1_110", y - 1, 99);  // another year: kept
    company.AddCell("CH1_101", y, 1);
    // The -2 breaks two rules, that box 104 must be 0 for this form and that amounts may not be
    // negative. It therefore gives two rows one after the other, before the row of 109.
    company.AddCell("CH1_104", y, -2);
    company.AddCell("CH1_109", y, 3);
    const Sh1P3 p(company, ExportOf(company, y, kOffshore));

    PageContext &c = p.run.ctx();
    for (const int box : cleared) {
        const StoredCell cell = c.Stored(QStringLiteral("CH1_%1").arg(box));
        // A cleared cell stays as a record of 0; it is not deleted.
        EXPECT_TRUE(cell.Present) << box;
        EXPECT_TRUE(cell.Amount.isZero()) << box;
    }
    EXPECT_EQ(c.Stored("CH1_110", y - 1).Amount, TAmount::fromInt(99));
    EXPECT_FALSE(c.Stored("CH1_120").Present);  // nothing created
    for (const int line : {19, 20, 22, 23, 24, 25, 28, 35, 41}) EXPECT_EQ(p.Line(line), 0) << line;

    // The export stops on these rows; the cells stay cleared.
    EXPECT_EQ(p.Errors(),
              (std::vector<std::string>{
                  Sh1P3Row("الخانة 101 تكون صفر في حال كان الشكل القانوني أوف شور ", "101"),
                  Sh1P3Row("الخانة 104 تكون صفر في حال كان الشكل القانوني أوف شور ", "104"),
                  "ش1 ص3 | على القيمة -2 أن تكون إجابية والتأكد من أن كل الخانات إجابية | cannot accept negative amounts | ",
                  Sh1P3Row("الخانة 109 تكون صفر في حال كان الشكل القانوني أوف شور ", "109")}));
}

// Box 130 must be 50,000,000 in the 2022 and 2023 cases and 1,000,000 in those of 2021; 0 passes
// too. Its penalty is 5 % a month: two months on 50,000,000 give 5,000,000, and sixty are cut to
// the amount itself. One month on 500,000 gives 25,000, raised to 750,000, and as the box is below
// that minimum the row on box 132 follows.
TEST(PageSh1P3, OffshoreLumpSumTaxAndItsPenalty) {
    const char *const k50m = "على الخانة 130 في ش1ص3  أن تساوي 50,000,000 ل.ل أو 0";
    const char *const k1m = "على الخانة 130 في ش1ص3  أن تساوي 1,000,000 ل.ل أو 0";
    const char *const k132 =
        "الرجاء إعادة النظر في خانة رقم 132 إذ أن قيمتها تساوى الحد الأدنى فيما قيمة الخانة 130 أصغر من الحد الأدنى";
    const struct {
        int year, months;
        double s130;
        double t132;
        std::vector<std::string> errors;
    } cases[] = {
        {2022, 0, 50e6, 0, {}},
        {2023, 0, 1e6, 0, {Sh1P3Row(k50m, "130")}},
        {2021, 0, 1e6, 0, {}},
        {2021, 0, 50e6, 0, {Sh1P3Row(k1m, "130")}},
        {2021, 0, 0, 0, {}},
        {2022, 2, 50e6, 5e6, {}},
        {2022, 60, 50e6, 50e6, {}},
        // 5 % of 1,000,000: raised to the minimum above box 130.
        {2021, 1, 1e6, 750000, {}},
        {2023, 1, 500000, 750000, {Sh1P3Row(k50m, "130"), Sh1P3Row(k132, "132")}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        company.AddCell("CH1_130", c.year, c.s130);
        const Sh1P3 p(company, ExportOf(company, c.year, kOffshore, c.months));
        EXPECT_EQ(p.Line(46), c.s130) << c.year << " " << c.s130;  // written even when rejected
        EXPECT_EQ(p.Line(58), c.t132) << c.year << " " << c.s130;
        // The penalty of box 132 appears on two lines, which must agree.
        EXPECT_EQ(p.Line(64), c.t132);
        EXPECT_EQ(p.Errors(), c.errors) << c.year << " " << c.s130;
    }
    // Any other form: box 130 is 0 on the page, but counts in the total.
    DeclarationCompany company;
    company.AddCell("CH1_130", 2023, 1e6);
    const Sh1P3 p(company, ExportOf(company, 2023, 6, 3));
    EXPECT_EQ(p.Line(46), 0);
    EXPECT_EQ(p.Line(58), 0);
    EXPECT_EQ(p.Line(61), 1e6);
}

// Amounts to pay go up to the next 1,000, an overpayment goes down: 35,000 - 50,500 = -15,500
// gives 15,000. Three months on 100,000 make a penalty of 15,000, yet the minimum of 750,000 holds
// even above the base. Less 100,000.5 that is 649,999.5, so 650,000 is to pay.
TEST(PageSh1P3, TotalsAmountToPayAndTheHeader) {
    const struct {
        const char *what;
        std::map<int, double> boxes;
        int months;
        double t160, t162, t167, t163;
    } cases[] = {
        // 121 = 35,000, 125 = 1,000.5, 127 = 10,200: 128 = 46,200.5 up to 47,000.
        {"to pay", {{101, 200500}, {125, 1000.5}, {127, 10200}, {161, 5000}}, 0, 47000, 42000, 0, 0},
        {"paid too much", {{101, 200500}, {161, 50500}}, 0, 35000, 0, 0, 15000},
        {"nothing paid: no record of 161", {{101, 200500}}, 0, 35000, 35000, 0, 0},
        // 152 = 750,000; 166 has no record, so nothing of it is to pay.
        {"penalties without 166", {{101, 200500}, {123, 100000}}, 3, 35000, 35000, 0, 0},
        {"penalties less 166", {{101, 200500}, {123, 100000}, {166, 100000.5}}, 3, 35000, 35000, 650000, 0},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        for (const auto &[box, amount] : c.boxes)
            company.AddCell(QStringLiteral("CH1_%1").arg(box), DeclarationCompany::kYear, amount);
        const Sh1P3 p(company, ExportOf(company, DeclarationCompany::kYear, 6, c.months));
        EXPECT_EQ(p.Line(61), c.t160) << c.what;
        EXPECT_EQ(p.Line(63), c.t162) << c.what;
        EXPECT_EQ(p.Line(66), c.t167) << c.what;
        EXPECT_EQ(p.Line(69), c.t163) << c.what;
        EXPECT_EQ(p.Line(68), c.t162 + c.t167) << c.what;
        // Read from the document that the page was written to, since the writer fills the header
        // as well as its own lines.
        const Assessment header = GetDSAssesment(*p.doc).Get_Assessment();
        EXPECT_EQ(header.Get_AmountToBePaid(), c.t162 + c.t167) << c.what;
        // Box 163 goes to no header element.
        EXPECT_STREQ(header.node().child("AmountToBeReturned").text().get(), "") << c.what;
    }
}

// The sign matters for some boxes only: -1 in box 111 still forces statement 21, while -1 in box
// 118 forces nothing. Box 117 raises two flags, box 118 only that of statement 23.
TEST(PageSh1P3, BoxesForceThePagesOfTheirStatements) {
    using F = bool ExportFlags::*;
    const struct {
        int box;
        double amount;
        std::vector<F> flags;
    } cases[] = {
        {103, 1, {&ExportFlags::FExportSh21}},
        {110, 1, {&ExportFlags::FExportSh21}},
        {111, -1, {&ExportFlags::FExportSh21}},
        {117, 1, {&ExportFlags::FExportSh25, &ExportFlags::FExportSh23}},
        {118, 1, {&ExportFlags::FExportSh23}},
        {118, -1, {}},
        {125, 1, {&ExportFlags::FExportSh26}},
        {120, 1, {&ExportFlags::FExportSh31}},
        {120, 0, {}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        company.AddCell(QStringLiteral("CH1_%1").arg(c.box), DeclarationCompany::kYear, c.amount);
        const Sh1P3 p(company, company.Export());
        // Goes through all the flags of the list, so a flag raised by mistake fails the case just
        // as one that was not raised.
        for (const ExportFlagField &f : ExportFlagFields()) {
            // Pointers to members can be compared for equality, so the expected flags are found by
            // field and the name serves only for the message.
            const bool expected = std::find(c.flags.begin(), c.flags.end(), f.Field) != c.flags.end();
            EXPECT_EQ(p.run.ctx().Flags().*f.Field, expected) << c.box << " " << c.amount << " " << f.Name;
        }
    }
}

// The tax on 200,500 is 35,000. Less 4,000.5 it is 30,999.5, up to 31,000. With 122 at 35,999 the
// shortfall of 999 gives no row, with 36,000 it is a full 1,000 and does; box 123 is 0 in both.
// Box 124 is checked against 2,500 + 2,000.5 = 4,500.5, rounded up to 5,000.
TEST(PageSh1P3, Box123And124Rules) {
    const char *const k123 = "الرجاء مراجعة الخانات رقم 122 و121 إذ إن قيمة الخانة 123 تساوي 121 - 122";
    const char *const k124 = "الخانة 124 = الخانة 320 من ش 23 + الخانة 320 من ش 25 مع تدوير كسر الألف ليرة إلى ألف ليرة";
    const struct {
        const char *what;
        std::map<QString, double> cells;
        double t123, t124;
        std::vector<std::string> errors;
    } cases[] = {
        {"121 above 122", {{"CH1_101", 200500}, {"CH1_122", 4000.5}}, 31000, 0, {}},
        {"122 above 121 by less than a unit", {{"CH1_101", 200500}, {"CH1_122", 35999}}, 0, 0, {}},
        {"122 above 121 by a unit", {{"CH1_101", 200500}, {"CH1_122", 36000}}, 0, 0, {Sh1P3Row(k123, "123")}},
        {"124 without 117 + 118", {{"CH1_124", 5000}}, 0, 0, {}},
        {"124 as 23 and 25 rounded up",
         {{"CH1_117", 1}, {"CH1_124", 5000}, {"CH23_320_TOTAL", 2500}, {"CH25_15_2", 2000.5}}, 0, 5000, {}},
        {"124 not as 23 and 25",
         {{"CH1_118", 1}, {"CH1_124", 4000}, {"CH23_320_TOTAL", 2500}, {"CH25_15_2", 2000.5}}, 0, 4000,
         {Sh1P3Row(k124, "124")}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        for (const auto &[code, amount] : c.cells) company.AddCell(code, DeclarationCompany::kYear, amount);
        const Sh1P3 p(company, company.Export());
        EXPECT_EQ(p.Line(37), c.t123) << c.what;
        // A stored 124 is written only when 117 or 118 is filled; without them 5,000 becomes 0 and
        // gives no row. An amount that fails the check is still written, as the 4,000 in the last
        // case.
        EXPECT_EQ(p.Line(38), c.t124) << c.what;
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

// Both boxes need a 113 above 0, so -1 counts as not filled. In the last case the negative row
// comes twice because 115 and 116 both hold -5.
TEST(PageSh1P3, Boxes115And116AreFilledOnlyWithBox113) {
    const std::string k115 = Sh1P3Row("تتم تعبئة الخانة 115 في حال كانت الحانة 113 أكبر من صفر", "115");
    const std::string k116 = Sh1P3Row("تتم تعبئة الخانة 116 في حال كانت الحانة 113 أكبر من صفر", "116");
    const std::string kNegative5 =
        "ش1 ص3 | على القيمة -5 أن تكون إجابية والتأكد من أن كل الخانات إجابية | cannot accept negative amounts | ";
    const struct {
        double s113, s115, s116;
        std::vector<std::string> errors;
    } cases[] = {
        {1, 5, 5, {}},
        {0, 5, 0, {k115}},
        {0, 0, 5, {k116}},
        {-1, 5, 5, {k115, k116}},
        // Any amount in 115, only a positive one in 116.
        {0, -5, -5, {k115, kNegative5, kNegative5}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        company.AddCell("CH1_113", DeclarationCompany::kYear, c.s113);
        company.AddCell("CH1_115", DeclarationCompany::kYear, c.s115);
        company.AddCell("CH1_116", DeclarationCompany::kYear, c.s116);
        const Sh1P3 p(company, company.Export());
        // A copy, so that a row can be taken out. The removed row belongs to the -1 of the fourth
        // case; the search text ends in a space after the number, so an amount such as -1500 would
        // not match.
        std::vector<std::string> errors = p.Errors();
        // Box 113 below 0 also gives line 24 its negative row.
        std::erase_if(errors, [](const std::string &e) { return e.find("على القيمة -1 ") != std::string::npos; });
        EXPECT_EQ(errors, c.errors) << c.s113 << " " << c.s115 << " " << c.s116;
    }
}

TEST(PageSh1P3, NegativeAmountsAreReportedWithTheirNumber) {
    DeclarationCompany company;
    const int y = DeclarationCompany::kYear;
    company.AddCell("CH1_102", y, -1500.25);
    company.AddCell("CH1_110", y, 100);
    company.AddCell("CH1_111", y, 300.5);
    const Sh1P3 p(company, company.Export());
    EXPECT_EQ(p.Line(24), -200.5);  // unrounded and negative
    // The common end of both rows; nothing follows the last bar because the XML cell is empty.
    const QString tail = " أن تكون إجابية والتأكد من أن كل الخانات إجابية | cannot accept negative amounts | ";
    EXPECT_EQ(p.Errors(), (std::vector<std::string>{("ش1 ص3 | على القيمة -1500.25" + tail).toStdString(),
                                                    ("ش1 ص3 | على القيمة -200.5" + tail).toStdString()}));
}

TEST(PageSh1P3, SignatoryCells) {
    DeclarationCompany company;
    ExportContext e = company.Export();
    e.Company.DBMnName = QStringLiteral(" سمير  ");
    e.Company.DBMnRef = QStringLiteral("مدير عام");
    e.Company.DbMnTasjil = QStringLiteral("1234567");
    const Sh1P3 p(company, e);
    // The name keeps its outer spaces, so texts are not trimmed on the way to the page. Cell 1275
    // is expected to exist with an empty value. The date cell has type 2, the text cells type 3,
    // and the date is not set by this test.
    const struct {
        int line, type;
        const char *value;
    } cells[] = {{1265, 3, " سمير  "}, {1270, 3, "مدير عام"}, {1275, 3, ""}, {1280, 2, "31/03/2024"}, {1305, 3, "1234567"}};
    for (const auto &c : cells) {
        EXPECT_EQ(p.Cell(c.line).Get_Cell_Type(), c.type) << c.line;
        // The expected values are UTF-8 literals with Arabic text, so they are decoded before the
        // comparison with the cell's QString.
        EXPECT_EQ(p.Cell(c.line).Get_Cell_Value(), QString::fromUtf8(c.value)) << c.line;
    }
}

}  // namespace
