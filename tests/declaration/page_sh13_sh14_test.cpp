// Statements 13 (the taxable result and its stored defaults) and 14 (the cash flows) over small
// companies: the lines, the error rows in walk order, the running values and flags and, for 13, the
// cells the export stores. The statement-12 sums are set in the context, as those pages leave them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::BalPrtAmounts;
using zel::test::DeclarationCompany;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

// Every cell and balance row added in this file goes under this year, so no test here covers
// records of a neighbouring year.
constexpr int Y = DeclarationCompany::kYear;

// Running values are TAmount and not double, so a test converts its plain units with this before
// it sets or compares them.
TAmount A(double aUnits) { return ToAmount(aUnits); }

// One page of a document, built once over a run that may be set up before.
class PageBuild {
public:
    // The members are built in the order they are declared: aDoc is moved into m_doc first, and
    // only then do PageOf and m_run get *m_doc. After the move aDoc is null, so anything that
    // reads the document here must go through m_doc.
    PageBuild(DeclarationCompany &aCompany, const QString &aCode, std::unique_ptr<pugi::xml_document> aDoc,
              const ExportContext &aExport)
        : m_doc(std::move(aDoc)), m_page(PageOf(*m_doc, aCode)), m_run(aCompany, *m_doc, aExport), m_code(aCode) {
        // EXPECT and not ASSERT, because the fatal macros return from the function and GoogleTest
        // does not allow them in a constructor. A missing page is therefore reported and the build
        // goes on.
        EXPECT_TRUE(m_page) << aCode.toStdString();
    }
    // For the common case: the program's own template and the company's unchanged export. Tests
    // that need another page layout or legal form use the longer constructor.
    PageBuild(DeclarationCompany &aCompany, const QString &aCode)
        : PageBuild(aCompany, aCode, LoadDeclarationTemplate(), aCompany.Export()) {}

    // Gives a test the context the writer will use, so that it can set running values and flags
    // before Write() and read them back after it.
    PageContext &ctx() { return m_run.ctx(); }
    // Runs the writer found by the page code. Nothing is written before this call, so the sums of
    // other statements must already be in ctx(). The ASSERT leaves only this method: the calling
    // test carries on with an unwritten page.
    void Write() {
        const PageWriter *writer = FindPageWriter(m_code);
        ASSERT_TRUE(writer);
        writer->Write(m_run.ctx(), m_page);
    }
    // Every line as written, by line number.
    std::map<int, double> Lines() const {
        // A map keyed by line number loses the walk order, and of two entries with one number the
        // later wins. Its size is thus the count of distinct lines, which RunSh14 relies on when
        // it expects 114.
        std::map<int, double> lines;
        const FCList fc = m_page.Get_FC();
        for (int i = 0; i < fc.Count(); ++i) lines[fc.Get_Item(i).Get_Int_Line_No()] = fc.Get_Item(i).Get_Submitted_AMT();
        return lines;
    }
    // A line the page does not have is reported and read as NAN. NAN equals nothing, itself
    // included, so the caller's EXPECT_EQ fails too instead of passing on a made-up 0.
    double Line(int aNo) const {
        const auto lines = Lines();
        const auto it = lines.find(aNo);
        if (it == lines.end()) ADD_FAILURE() << "no line " << aNo;
        return it == lines.end() ? NAN : it->second;
    }
    // The error rows, "statement | rule | problem | xml".
    std::vector<std::string> Errors() const {
        // Keeps the order of the error list, so comparing the whole vector checks the order of the
        // checks as well as their texts. The rule text is held in ProblemCell and stands before
        // Problem.
        std::vector<std::string> rows;
        for (const TDeclarationError &e : m_run.errors().Errors())
            rows.push_back((e.Statement + " | " + e.ProblemCell + " | " + e.Problem + " | " + e.XmlCell).toStdString());
        return rows;
    }
    Attached_Form Page() const { return m_page; }

private:
    // Must stay the first member: m_page and m_run are initialised from *m_doc, and members are
    // destroyed in reverse order, so the document also outlives them.
    std::unique_ptr<pugi::xml_document> m_doc;
    Attached_Form m_page;
    // Mutable because the const method Errors() reads the error list through the run.
    mutable PageRun m_run;
    QString m_code;
};

// Sets the form index together with the two flags that depend on it, so that they cannot
// contradict each other: 3 to 6 are capital forms, 7 is offshore, and -1, 0, 1, 2 and 8 are
// neither.
ExportContext WithForm(const DeclarationCompany &aCompany, int aForm) {
    ExportContext e = aCompany.Export();
    e.LegalFormIndex = aForm;
    e.CapitalForm = aForm >= 3 && aForm <= 6;
    e.OffshoreForm = aForm == 7;
    return e;
}

// ---- statement 13 ------------------------------------------------------------------------------

std::string Row13(const char *aRule, const char *aXml) {
    // The expected row in the shape that PageBuild::Errors() gives: statement, rule, problem, XML
    // cell. Texts are compared character by character, so the double spaces in the constants below
    // belong to them.
    return std::string("ش13 | ") + aRule + " | قيمة خاطئة | " + aXml;
}
// Statement 13 also raises rows under the name of statement 1 page 3, for the boxes there that
// depend on box 700. They land in the same error list.
std::string Row1P3(const char *aRule, const char *aXml) {
    return std::string("ش1 ص3 | ") + aRule + " | قيمة خاطئة | " + aXml;
}

// The 390 in this rule is subtracted by its magnitude, which the text does not say: sums of 300
// and -300 both lower the expected box 210 by 300.
const char *const k210 =
    "الخانة 210 = الخانة 400 (3) من ش 12 ص 1 + الخانة 450 (3) من ش 12 ص 1 - الخانة 390 (3) من ش 12 ص2";
const char *const k230 = "الخانة 230 = الخانة 850 ( 2 ) من ش16";
const char *const k273 = "الخانة 273 = الخانة 533 ( 2 ) من ش16";
// The kPos rules are expected when box 700 is 0 or above, the kNeg rules when it is below 0. A
// result of exactly 0 thus belongs to the profit side.
const char *const kPos101 =
    "على الخانة 101 في ش1ص3  أن تساوي الخانة 700 من ش13 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kPos103 =
    "على الخانة 103 في ش1ص3 أن تساوي الخانة 100 من ش21 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kPos110 = "تتم تعبئة الخانة 110 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kPos111 = "تتم تعبئة الخانة 111 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kPos113 =
    "الخانة ( 113 ) = القيمة المطلقة absolute value للخانة ( 700 ) من ش 13 في حال كانت الخانة ( 700 ) من ش 13 أصغر من صفر";
// Differs from kPos101 only by one short word before حال, so the two constants cannot be merged.
const char *const kNeg101 =
    "على الخانة 101 في ش1ص3  أن تساوي الخانة 700 من ش13 حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kNeg102 = "تتم تعبئة الخانة 102 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kNeg103 = "تتم تعبئة الخانة 103 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kNeg104 = "تتم تعبئة الخانة 104 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر";
const char *const kNeg110 =
    "على الخانة 110 في ش1ص3  أن تساوي الخانة 100 من ش21 في حال كانت الخانة  700  من ش 13 أصغر أو تساوي صفر";
const char *const kNeg111 =
    "على الخانة 111 في ش1ص3  أن تساوي الخانة 140 من ش21 في حال كانت الخانة  700  من ش 13 أصغر أو تساوي صفر";
const char *const kNeg113 =
    "على الخانة 113 في ش1ص3  أن تساوي القيمة المطلقة للخانة 700 من ش13 في حال كانت الخانة  700  من ش 13 أصغر أو تساوي صفر";

// Debit and credit of a printed-balance row of the declaration year.
void Balance(DeclarationCompany &aCompany, const char *aAccount, double aDebit, double aCredit) {
    // Only debit and credit are given; the six other amounts of the row stay 0.
    aCompany.AddBalPrt(Y, aAccount, BalPrtAmounts{aDebit, aCredit, 0, 0, 0, 0, 0, 0});
}

// The result of the year P: class 7 credit less class 6 debit.
void Result(DeclarationCompany &aCompany, double aP) {
    // The sign picks the side: 100 becomes a credit of 100 on class 7, -500 a debit of 500 on
    // class 6. A result of 0 still adds a class 7 row.
    if (aP >= 0) Balance(aCompany, "7", 0, aP);
    else Balance(aCompany, "6", -aP, 0);
}

const char *const kDefaultCells[] = {"CH13_2", "CH13_3", "CH13_4", "CH13_16", "CH13_17", "CH13_18"};

// Absent cells are left out rather than shown as 0, so comparing the map tells a record of 0 from
// no record at all.
std::map<std::string, std::pair<double, bool>> DefaultRecords(PageContext &aContext) {
    std::map<std::string, std::pair<double, bool>> records;
    for (const char *code : kDefaultCells) {
        const StoredCell cell = aContext.Stored(code);
        if (cell.Present) records[code] = {cell.Amount.toDouble(), cell.Overridden};
    }
    return records;
}

TEST(PageSh13, DefaultsAreStoredFromTheTrialBalanceAndCarriedByTheirLines) {
    DeclarationCompany company;
    Balance(company, "7", 0, 5000);
    Balance(company, "6", 3000, 0);
    Balance(company, "69", 250, 50);
    Balance(company, "651", 1000, 200);
    Balance(company, "6853", 300, 0);
    Balance(company, "655", 50, 150);
    Balance(company, "679", 30, 0);
    PageBuild p(company, "SH13");
    // A stale value on a line the page does not know.
    for (const int n : {4, 5, 11}) {
        const FCList fc = p.Page().Get_FC();
        for (int i = 0; i < fc.Count(); ++i)
            if (fc.Get_Item(i).Get_Int_Line_No() == n) fc.Get_Item(i).Set_Submitted_AMT(7);
    }
    RunningValues &r = p.ctx().Values();
    r.FSumAmount9p1 = A(2000);
    r.FSumAmount1609 = A(500);
    r.FSumAmount390p2 = A(-300);
    p.Write();

    const std::map<std::string, std::pair<double, bool>> stored = {
        {"CH13_2", {800, false}}, {"CH13_3", {300, false}}, {"CH13_4", {-70, false}},
        {"CH13_16", {800, false}}, {"CH13_17", {300, false}}, {"CH13_18", {-70, false}}};
    EXPECT_EQ(DefaultRecords(p.ctx()), stored);
    // The provisions are every allowance, 655 and the financial 679.
    const std::map<int, double> expected = {{1, 2200}, {2, 800}, {3, 300}, {4, 0}, {5, 0}, {6, -70}, {11, 0},
                                            {32, 800}, {58, 300}, {37, -70}, {31, 1030}, {53, 1030}, {55, 2200}};
    for (const auto &[line, value] : expected) EXPECT_EQ(p.Line(line), value) << line;
    // The running values must equal the lines they mirror, which are 2, 6 and 55.
    EXPECT_EQ(r.FSumAmount13_2, A(800));
    EXPECT_EQ(r.FSumAmount13_6, A(-70));
    EXPECT_EQ(r.FRpt13_700, A(2200));
    // 210 agrees with statement 12 (390 by its magnitude); 230 has no statement-16 counterpart;
    // box 101 of a joint-stock company must carry 700.
    EXPECT_EQ(p.Errors(), (std::vector<std::string>{Row13(k230, "230"), Row1P3(kPos101, "101")}));
}

// Both passes use one company, so the second build reads the records that the first has stored.
// Equal rows and lines show that storing the defaults does not feed back into them.
TEST(PageSh13, AnOverriddenDefaultKeepsItsAmountAndASecondExportGivesTheSameRowsAndRecords) {
    DeclarationCompany company;
    Balance(company, "6853", 300, 0);
    Balance(company, "651", 40, 0);
    company.AddCell("CH13_3", Y, 999, QString(), QString(), true);
    company.AddCell("CH13_17", Y, 5);  // not overridden: rewritten
    std::vector<std::string> firstRows;
    std::map<int, double> firstLines;
    for (int run = 0; run < 2; ++run) {
        PageBuild p(company, "SH13");
        p.Write();
        EXPECT_EQ(p.Line(3), 999) << run;
        EXPECT_EQ(p.Line(58), 300) << run;
        EXPECT_EQ(p.Line(31), 40 + 999) << run;
        const std::map<std::string, std::pair<double, bool>> stored = {
            {"CH13_2", {40, false}}, {"CH13_3", {999, true}}, {"CH13_4", {0, false}},
            {"CH13_16", {40, false}}, {"CH13_17", {300, false}}, {"CH13_18", {0, false}}};
        EXPECT_EQ(DefaultRecords(p.ctx()), stored) << run;
        if (run == 0) {
            firstRows = p.Errors();
            firstLines = p.Lines();
            // Guards the comparison in the second pass, which would prove little if both lists
            // were empty.
            EXPECT_FALSE(firstRows.empty());
        } else {
            EXPECT_EQ(p.Errors(), firstRows);
            EXPECT_EQ(p.Lines(), firstLines);
        }
    }
}

TEST(PageSh13, StatementCheckRowsAgainstStatements12And16) {
    const struct {
        const char *what;
        double box9p1, box1609, box390p2;
        double debit6853, ch16_850;  // CH16_850_1 over account 850
        double ch13_273, ch16_533;
        std::vector<std::string> rows;
    } cases[] = {
        {"all agree", 100, 0, 0, 300, 300, 12.5, 12.5, {}},
        {"390 counts by its magnitude", 400, 0, 300, 0, 0, 0, 0, {}},
        {"210 differs", 100, 1, 0, 0, 0, 0, 0, {Row13(k210, "210")}},
        // 230 and 850 are compared in whole units, as the screens show both: a donation with cents
        // agrees with itself whichever way it rounds.
        {"850 rounds to 230", 100, 0, 0, 300, 300.4, 0, 0, {}},
        {"230 with a fraction", 100, 0, 0, 300.4, 300.4, 0, 0, {}},
        {"a donation with cents rounding up", 100, 0, 0, 18566.60, 18566.60, 0, 0, {}},
        {"230 a unit off 850", 100, 0, 0, 18566.60, 18567.60, 0, 0, {Row13(k230, "230")}},
        // 273 is compared with 533 unrounded.
        {"273 differs by a fraction", 100, 0, 0, 0, 0, 12.5, 12.6, {Row13(k273, "273")}},
        {"all three, in walk order", 0, 0, 0, 1, 0, 1, 0, {Row13(k210, "210"), Row13(k230, "230"), Row13(k273, "273")}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Result(company, 100);
        if (c.debit6853 != 0) Balance(company, "6853", c.debit6853, 0);
        Balance(company, "850", c.ch16_850, 0);
        Balance(company, "533", c.ch16_533, 0);
        // The cell itself stores 0; the amount compared with 230 comes from the balance of account
        // 850 that it is set over. The cell for 533 works the same way.
        company.AddCell("CH16_850_1", Y, 0, QString(), "850", false, "850");
        // 230 follows 850 by default: typed, the donations of the ledger stand against it.
        company.AddCell("CH13_3", Y, c.debit6853, QString(), QString(), true);
        company.AddCell("CH16_533_1", Y, 0, QString(), "533", false, "533");
        // No record is added for 0, so those cases also cover an absent CH13_273, which counts as
        // 0.
        if (c.ch13_273 != 0) company.AddCell("CH13_273", Y, c.ch13_273);
        // Without this record the page would add its box 101 row to the cases. With 273 at 12.5
        // box 700 is 112.5, since 273 is an addition with no matching deduction.
        company.AddCell("CH1_101", Y, 100 + c.ch13_273);  // box 700: the donation defaults add and deduct the same
        PageBuild p(company, "SH13");
        p.ctx().Values().FSumAmount9p1 = A(c.box9p1);
        p.ctx().Values().FSumAmount1609 = A(c.box1609);
        p.ctx().Values().FSumAmount390p2 = A(c.box390p2);
        p.Write();
        EXPECT_EQ(p.Errors(), c.rows) << c.what;
    }
}

TEST(PageSh13, TotalsCountOnlyLinesBeforeThemAndAPageWithoutLine2AddsTheRunningValue) {
    DeclarationCompany company;
    Result(company, 1000);
    Balance(company, "6853", 300, 0);
    company.AddCell("CH13_273", Y, 40);
    company.AddCell("CH13_19", Y, 25);
    auto doc = test::PageDocument({{"SH13.page", "page SH13 ver 1\nfc 3\nfc 31\nfc 59\nfc 55\nfc 38\nfc 53\n"}});
    PageBuild p(company, "SH13", std::move(doc), WithForm(company, 0));
    p.ctx().Values().FSumAmount13_2 = A(7);
    p.Write();
    EXPECT_EQ(p.Line(31), 7 + 300);
    EXPECT_EQ(p.Line(59), 40);
    // 700 before 53: no deductions yet.
    EXPECT_EQ(p.Line(55), 1000 + 307);
    EXPECT_EQ(p.Line(53), 25);  // line 58 is not on this page
    EXPECT_EQ(p.ctx().Values().FRpt13_700, A(1307));
    EXPECT_EQ(p.ctx().Values().FSumAmount13_2, A(7));
}

TEST(PageSh13, Line38SetsTheFlagOfStatement29AndNeverClearsIt) {
    const struct {
        double line38;
        bool before, after;
    } cases[] = {{12.5, false, true}, {-1, false, true}, {0, false, false}, {0, true, true}};
    for (const auto &c : cases) {
        DeclarationCompany company;
        if (c.line38 != 0) company.AddCell("CH13_19", Y, c.line38);
        PageBuild p(company, "SH13");
        p.ctx().Flags().FExportSh29 = c.before;
        p.Write();
        EXPECT_EQ(p.Line(38), c.line38);
        EXPECT_EQ(p.ctx().Flags().FExportSh29, c.after) << c.line38;
        // Also fails if the page raised the flag of statement 18 instead of, or along with, that
        // of 29.
        EXPECT_FALSE(p.ctx().Flags().FExportSh18);
    }
}

// Boxes 103 and 110 are compared with sums of CH21 cells: 100 + 0.0001 + 0.0001 = 100.0002 passes,
// 100.0003 does not, and 10 + 20 gives the 30 of a loss. With a result of -500 box 101 may be 0 or
// 500. Box 113 is taken by its magnitude against 700 in whole units, so a result of -500.4 agrees
// with 500.
TEST(PageSh13, Statement1Page3BoxesFollowTheSignOfBox700) {
    using Cells = std::map<const char *, double>;
    const struct {
        const char *what;
        double box700;
        Cells cells;
        std::vector<std::string> rows;
    } cases[] = {
        {"0: the boxes of a loss must be empty", 0, {{"CH1_110", 1}, {"CH1_111", 2}, {"CH1_113", 3}},
         {Row1P3(kPos110, "110"), Row1P3(kPos111, "111"), Row1P3(kPos113, "113")}},
        {"0: 101 must be 0", 0, {{"CH1_101", 5}}, {Row1P3(kPos101, "101")}},
        {"profit: 101 carries 700", 250, {{"CH1_101", 250}}, {}},
        {"profit: 103 is box 100 of statement 21, to the fourth decimal", 0,
         {{"CH1_103", 100.0002}, {"CH21_2_2", 100}, {"CH21_3_2", 0.0001}, {"CH21_4_2", 0.0001}}, {}},
        {"profit: 103 off by a ten-thousandth", 0, {{"CH1_103", 100.0003}, {"CH21_2_2", 100.0002}},
         {Row1P3(kPos103, "103")}},
        {"loss: 101 at 0", -500, {{"CH1_113", 500}}, {}},
        {"loss: 101 at abs(700)", -500, {{"CH1_101", 500}, {"CH1_113", -500}}, {}},
        {"loss: 101 at anything else", -500, {{"CH1_101", 100}, {"CH1_113", 500}}, {Row1P3(kNeg101, "101")}},
        {"loss: 102 to 104 recorded as 0", -500, {{"CH1_102", 0}, {"CH1_103", 0}, {"CH1_104", 0}, {"CH1_113", 500}}, {}},
        {"loss: 102 to 104 filled", -500, {{"CH1_102", 1}, {"CH1_103", 2}, {"CH1_104", 3}, {"CH1_113", 500}},
         {Row1P3(kNeg102, "102"), Row1P3(kNeg103, "103"), Row1P3(kNeg104, "104")}},
        {"loss: 110 and 111 are boxes 100 and 140 of statement 21", -500,
         {{"CH1_110", 30}, {"CH21_2_2", 10}, {"CH21_4_2", 20}, {"CH1_111", 4}, {"CH21_5_5", 4}, {"CH1_113", 500}}, {}},
        {"loss: 110, 111 and 113 differ", -500, {{"CH1_110", 30}, {"CH1_111", 4}, {"CH1_113", 499}},
         {Row1P3(kNeg110, "110"), Row1P3(kNeg111, "111"), Row1P3(kNeg113, "113")}},
        // 113 against 700 rounded to whole units.
        {"loss: 113 against a fractional 700", -500.4, {{"CH1_113", 500}}, {}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Result(company, c.box700);
        // The keys are pointers, so the cells come in address order and not in box order. That
        // does not matter here, as the map is only walked and never searched.
        for (const auto &[code, amount] : c.cells) company.AddCell(code, Y, amount);
        PageBuild p(company, "SH13");
        p.ctx().Values().FSumAmount9p1 = A(c.box700);  // box 210 agrees
        p.Write();
        EXPECT_EQ(p.Line(55), c.box700) << c.what;
        EXPECT_EQ(p.Errors(), c.rows) << c.what;
    }
}

TEST(PageSh13, OtherLegalFormsRunNoStatement1Check) {
    for (const int form : {-1, 0, 1, 2, 7, 8}) {
        DeclarationCompany company;
        Result(company, 100);
        company.AddCell("CH1_101", Y, 5);
        PageBuild p(company, "SH13", LoadDeclarationTemplate(), WithForm(company, form));
        p.ctx().Values().FSumAmount9p1 = A(100);
        p.Write();
        EXPECT_EQ(p.Errors(), std::vector<std::string>()) << form;
        EXPECT_EQ(p.Line(55), 100) << form;
        EXPECT_EQ(p.ctx().Values().FRpt13_700, A(100)) << form;
    }
}

// Totals count only the lines before them, so this order carries meaning: 59 must precede 31, 58
// must precede 53, and both totals must precede 55. Moving an entry in the template can change
// amounts.
TEST(PageSh13, TheTemplateListsTheLinesInTheOrderThePageComputesThem) {
    auto doc = LoadDeclarationTemplate();
    const FCList fc = PageOf(*doc, "SH13").Get_FC();
    std::vector<int> lines;
    for (int i = 0; i < fc.Count(); ++i) lines.push_back(fc.Get_Item(i).Get_Int_Line_No());
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 59, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 31, 32, 58,
                                       37, 38, 39, 40, 61, 41, 42, 43, 44, 53, 55}));
    const PageWriter *w = FindPageWriter("SH13");
    ASSERT_TRUE(w);
    std::vector<int> known = lines;
    // The template lists 4, 5 and 11, but the writer has no amount for them; they are the lines
    // that the first test expects to be reset to 0.
    std::erase_if(known, [](int n) { return n == 4 || n == 5 || n == 11; });
    EXPECT_EQ(w->AmountLines, known);
}

// ---- statement 14 ------------------------------------------------------------------------------

std::string Row14(const QString &aRule, const QString &aXml) {
    return (QStringLiteral("ش14 | ") + aRule + " | قيمة خاطئة | " + aXml).toStdString();
}
// The row number serves twice, in the rule text and as the XML cell.
std::string OneColumn(int aRow) {
    return Row14(QStringLiteral("الخانة %1 (2)  يتوجب إدخال المبلغ لكل سطر في أحد العامودين فقط").arg(aRow),
                 QString::number(aRow));
}
// Both columns of row 120 report under the XML cell 120; only the rule text tells which one
// failed.
const std::string k120_1 = Row14("الخانة 120 (1) = الخانة 400 (3) ش 12 ص2", "120");
const std::string k120_2 = Row14("الخانة 120 (2)  = الخانة 470 (3) ش 12 ص1", "120");
// The XML cells of the two 510 rules are 109 and 110, the page lines of its two columns, and not
// the box number.
const std::string k510_1 = Row14(
    "الخانة 510 ( 1) = الخانة 530  ( 1) - الخانة 530 ( 2  ) -الخانة 520  ( 1) + الخانة 520  ( 2  )+ الخانة 510 ( 2 )",
    "109");
const std::string k510_2 = Row14(
    "الخانة 510 ( 2 ) = الخانة 510 ( 1  ) - الخانة 530 ( 1 ) + الخانة 530 ( 2) + الخانة 520  ( 1) + الخانة 520 ( 2 )",
    "110");

// Cells are stored with their sign, while lines hold what the page shows, which can be the
// magnitude: a cell of -500 appears as 500 on its line and still lowers the column total.
struct Sh14Case {
    const char *what;
    std::map<const char *, double> cells;
    double sum400p2 = 0, sum470p1 = 0;
    std::map<int, double> lines;  // lines not listed must be 0
    std::vector<std::string> rows;
};

// Builds the page from the cells of one case and checks all its lines, not just those listed, so
// an amount that strays onto another line fails too.
void RunSh14(const Sh14Case &c) {
    DeclarationCompany company;
    for (const auto &[code, amount] : c.cells) company.AddCell(code, Y, amount);
    PageBuild p(company, "SH14");
    p.ctx().Values().FSumAmountCh12_400p2 = A(c.sum400p2);
    p.ctx().Values().FSumAmount470p1 = A(c.sum470p1);
    // A copy taken after the sums are set and before the writer runs; the last check uses it to
    // show that statement 14 leaves the result of statement 13 alone.
    const RunningValues before = p.ctx().Values();
    p.Write();
    const std::map<int, double> all = p.Lines();
    EXPECT_EQ(all.size(), 114u) << c.what;
    for (const auto &[line, value] : all) {
        const auto it = c.lines.find(line);
        EXPECT_EQ(value, it == c.lines.end() ? 0.0 : it->second) << c.what << ": line " << line;
    }
    EXPECT_EQ(p.Errors(), c.rows) << c.what;
    EXPECT_EQ(p.ctx().Values().FRpt13_700, before.FRpt13_700);
}

TEST(PageSh14, LinesAndChecks) {
    // 510 (1) must equal 530 (1) - 530 (2) - 520 (1) + 520 (2) + 510 (2): 150 - 50 = 100 passes.
    // The check also runs when 510 is 0, so 1,000 in 530 (1) needs 1,000 in 520 (1) against it.
    // For 120 (1), 1,000.4 and 1,000.2 agree as 1,000, while 120 (2) compares 1,000.0001 with
    // 1,000 exactly and gives a row.
    const Sh14Case cases[] = {
        {"nothing stored", {}, 0, 0, {}, {}},
        {"nothing stored, statement 12 not 0", {}, 5, 3, {}, {k120_1, k120_2}},
        {"both columns of a row", {{"CH14_170_1", 10}, {"CH14_170_2", 10}, {"CH14_310_1", 4}, {"CH14_310_2", 4}}, 0, 0,
         {{27, 10}, {28, 10}, {46, 10}, {52, 10}, {65, 4}, {66, 4}, {70, 4}, {74, 4}},
         {OneColumn(170)}},
        {"a negative amount in an absolute cell", {{"CH14_170_1", 800}, {"CH14_220_1", -500}}, 0, 0,
         {{27, 800}, {37, 500}, {46, 300}, {53, 300}, {55, 300}, {106, 300}, {110, 300}},
         {k510_2}},
        {"120 against statement 12: whole units of magnitudes, then exact",
         {{"CH14_120_1", -1000.4}, {"CH14_120_2", 1000.0001}}, -1000.2, 1000,
         {{1, 1000.4}, {2, 1000.0001}, {17, -1000.4}, {23, 1000.0001}, {26, 2000.4001}, {56, 2000.4001}, {108, 2000.4001},
          {109, 2000.4001}},
         {k120_2, OneColumn(120), k510_1}},
        {"equal column totals in every section",
         {{"CH14_150_1", 100}, {"CH14_130_2", 100}, {"CH14_170_1", 50}, {"CH14_180_2", 50}, {"CH14_270_1", 30},
          {"CH14_280_2", 30}, {"CH14_350_1", 20}, {"CH14_360_2", 20}, {"CH14_530_1", 999}},
         0, 0,
         {{7, 100}, {4, 100}, {17, 100}, {23, 100}, {27, 50}, {30, 50}, {46, 50}, {52, 50}, {57, 30}, {60, 30}, {70, 30},
          {74, 30}, {77, 20}, {80, 20}, {96, 20}, {102, 20}, {113, 999}},
         {k510_1}},
        // A balance of 0 is checked as any other: 1,000 of cash came in that no line shows.
        {"510 of 0 against cash that moved", {{"CH14_170_1", 1000}, {"CH14_380_2", 1000}, {"CH14_530_1", 1000}}, 0, 0,
         {{27, 1000}, {46, 1000}, {53, 1000}, {55, 1000}, {84, 1000}, {102, 1000}, {104, 1000}, {106, 1000}, {108, 1000},
          {113, 1000}},
         {k510_1}},
        {"510 of 0 and no cash moved", {{"CH14_170_1", 1000}, {"CH14_380_2", 1000}, {"CH14_530_1", 1000}, {"CH14_520_1", 1000}}, 0, 0,
         {{27, 1000}, {46, 1000}, {53, 1000}, {55, 1000}, {84, 1000}, {102, 1000}, {104, 1000}, {106, 1000}, {108, 1000},
          {111, 1000}, {113, 1000}},
         {}},
        {"510 (1) not matching 530 and 520", {{"CH14_130_2", 100}}, 0, 0,
         {{4, 100}, {23, 100}, {26, 100}, {56, 100}, {108, 100}, {109, 100}}, {k510_1}},
        {"510 (1) matching", {{"CH14_130_2", 100}, {"CH14_530_1", 150}, {"CH14_520_1", 50}}, 0, 0,
         {{4, 100}, {23, 100}, {26, 100}, {56, 100}, {108, 100}, {109, 100}, {111, 50}, {113, 150}}, {}},
        {"510 (2) matching, with the magnitudes of the resources columns",
         {{"CH14_150_1", 100}, {"CH14_530_2", -160}, {"CH14_520_2", 60}}, 0, 0,
         {{7, 100}, {17, 100}, {25, 100}, {55, 100}, {106, 100}, {110, 100}, {112, 60}, {114, 160}}, {}},
        {"the nets of the operating and working-capital sections net together",
         {{"CH14_150_1", 100}, {"CH14_180_2", 30}, {"CH14_290_1", 0}}, 0, 0,
         {{7, 100}, {17, 100}, {25, 100}, {30, 30}, {52, 30}, {54, 30}, {55, 70}, {106, 70}, {110, 70}}, {k510_2}},
    };
    for (const Sh14Case &c : cases) RunSh14(c);
}

TEST(PageSh14, TheTemplateListsEveryLineAscending) {
    auto doc = LoadDeclarationTemplate();
    const FCList fc = PageOf(*doc, "SH14").Get_FC();
    ASSERT_EQ(fc.Count(), 114);
    // Line numbers run from 1 without a gap, so entry i holds line i + 1. Unlike statement 13,
    // walk order and number order are the same here.
    for (int i = 0; i < fc.Count(); ++i) EXPECT_EQ(fc.Get_Item(i).Get_Int_Line_No(), i + 1);
}

}  // namespace
