// Statement 23 page 1 (disposals of capital assets) and statement 25 (revaluations) over small
// companies: the table rows each page writes or reports, the amount lines kept along the walk, the
// cell lines of statement 25, and the checks against statements 21 and 1 page 3.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "page_under_test.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch21.h"
#include "statements/screens/ch23.h"
#include "statements/screens/ch25.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageUnderTest;
using zel::test::Strings;

namespace {

constexpr int kYear = DeclarationCompany::kYear;

// Every check item ticked but statement 21's (item 9), unless told.
DeclarationTicks Ticks(bool aStatement21 = false) { return zel::test::TicksWithout(aStatement21 ? -1 : 9); }

const std::string kDep = "أصول قابلة للاستهلاك";
const std::string kNonDep = "أصول غير قابلة للاستهلاك";
const std::string kIncompleteRule = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";

// ---- statement 23 page 1 -----------------------------------------------------------------------

QString Cell23(int aLine, int aColumn) { return QStringLiteral("CH23_%1_%2").arg(aLine).arg(aColumn); }

// One statement line: class code, name, date, then columns 4, 5, 7 and 8.
struct Disposal {
    int line;
    const char *code, *name, *date;
    double book, depreciation, costs, revenue;
};

void AddDisposal(DeclarationCompany &c, const Disposal &a) {
    if (a.code) c.AddCell(Cell23(a.line, 1), kYear, 0, QString::fromUtf8(a.code));
    if (a.name) c.AddCell(Cell23(a.line, 2), kYear, 0, QString::fromUtf8(a.name));
    if (a.date) c.AddCell(Cell23(a.line, 3), kYear, 0, QString::fromUtf8(a.date));
    c.AddCell(Cell23(a.line, 4), kYear, a.book);
    c.AddCell(Cell23(a.line, 5), kYear, a.depreciation);
    c.AddCell(Cell23(a.line, 7), kYear, a.costs);
    c.AddCell(Cell23(a.line, 8), kYear, a.revenue);
    // The screen's computed columns are not read.
    c.AddCell(Cell23(a.line, 6), kYear, 999);
    c.AddCell(Cell23(a.line, 9), kYear, 999);
}

std::string Incomplete23(const std::string &aKind, int aNo) {
    return "ش23 ص1 | " + kIncompleteRule + " | " + aKind + " سطر رقم " + std::to_string(aNo) + " غير كامل | ";
}
std::string Negative23(const std::string &aKind, int aNo) {
    return "ش23 ص1 | line " + std::to_string(aNo) + " column 6 cannot hold negative amounts " + aKind + " | قيمة خاطئة | ";
}
std::string NegativeTotal23(const std::string &aKind) {
    return "ش23 ص1 | Total column 6 cannot be negative " + aKind + " | قيمة خاطئة | ";
}
const std::string kBox10_5 =
    "ش23 ص1 | على الخانة 10 (5)  من ش21 أن تساوي الخانة 300 (9) من ش 23 ص 1 شرط أن تكون أكبر من صفر | قيمة غير صحيحة | 10)5(";

TEST(PageSh23P1, NothingFilledEmptiesBothTablesAndWritesBox320AsStored) {
    DeclarationCompany company;
    company.AddCell("CH23_320_TOTAL", kYear, 1234.5);
    // The same box of another year is not read.
    company.AddCell("CH23_320_TOTAL", kYear - 1, 99);
    PageUnderTest p(company, "SH23P1", "page SH23P1 ver 1\ntable 1\ntable 2\ntable 3\nfc 1-22\n");
    for (const int id : {1, 2, 3}) SetCell(p.TableOf(id).Add(), 7, "old");
    FCList lines = p.page.Get_FC();
    for (int i = 0; i < lines.Count(); ++i) lines.Get_Item(i).Set_Submitted_AMT(5.0);
    p.run.ctx().Flags().FExportSh21 = true;
    p.Build();
    EXPECT_EQ(p.Rows(1), Strings());
    EXPECT_EQ(p.Rows(2), Strings());
    EXPECT_EQ(p.Rows(3), Strings{"old"});
    for (int n = 1; n <= 21; ++n) EXPECT_EQ(p.Line(n), 0) << n;
    EXPECT_EQ(p.Line(22), 1234.5);
    EXPECT_EQ(p.Errors(), Strings());
}

TEST(PageSh23P1, RowsWrittenSkippedOrReported) {
    const struct {
        const char *what;
        std::vector<Disposal> lines;
        Strings table1, table2, errors;
    } cases[] = {
        {"a complete depreciable line", {{1, "A1", "مكنة", "01/02/2020", 1000, 400, 50, 1200}},
         {"A1|مكنة|01/02/2020|1000|400|600|50|1200|550"}, {}, {}},
        {"line 7 complete", {{7, "L1", "أرض", "01/01/2015", 1000, 0, 50, 1200}}, {},
         {"L1|أرض|01/01/2015|1000|0|1000|50|1200|150"}, {}},
        {"class, name and date with column 4 of 0", {{3, "A", "سيارة", "01/01/2019", 0, 0, 10, 20}}, {}, {},
         {Incomplete23(kDep, 3)}},
        {"only a name on line 10", {{10, nullptr, "مبنى", nullptr, 0, 0, 0, 0}}, {}, {}, {Incomplete23(kNonDep, 4)}},
        {"the stored empty date mask alone", {{2, nullptr, nullptr, "  /  /    ", 0, 0, 0, 0}}, {}, {}, {}},
        {"the mask trimmed", {{8, "", "", "  /  /", 0, 0, 0, 0}}, {}, {}, {}},
        // Rule 2 on the row, then the negative totals of its table (named as the first table's) and
        // of the whole statement.
        {"depreciation above the book value, table 1", {{2, "A", "B", "01/01/2020", 100, 150, 0, 0}},
         {"A|B|01/01/2020|100|150|-50|0|0|50"}, {},
         {Negative23(kDep, 2), NegativeTotal23(kDep), NegativeTotal23(kNonDep)}},
        {"depreciation above the book value, table 2", {{8, "A", "B", "01/01/2020", 100, 150, 0, 0}}, {},
         {"A|B|01/01/2020|100|150|-50|0|0|50"},
         {Negative23(kNonDep, 2), NegativeTotal23(kDep), NegativeTotal23(kNonDep)}},
        {"a negative row within positive totals",
         {{1, "A", "B", "01/01/2020", 100, 150, 0, 0}, {2, "C", "D", "01/01/2020", 500, 0, 0, 600}},
         {"A|B|01/01/2020|100|150|-50|0|0|50", "C|D|01/01/2020|500|0|500|0|600|100"}, {}, {Negative23(kDep, 1)}},
        {"only amounts beyond column 4: a row of empty texts", {{4, nullptr, nullptr, nullptr, 0, 0, 5, 0}},
         {"|||0|0|0|5|0|-5"}, {}, {}},
        {"a \"|\" in a name", {{1, "A1", "مكنة|2", "01/02/2020", 1000, 400, 50, 1200}},
         {"A1|مكنة2|01/02/2020|1000|400|600|50|1200|550"}, {},
         {"ش23 ص1 | الجدول 1، السطر 1: مكنة|2 | لا يمكن استعمال الرمز | في النص | "}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        for (const Disposal &a : c.lines) AddDisposal(company, a);
        PageUnderTest p(company, "SH23P1");
        p.Build();
        EXPECT_EQ(p.Rows(1), c.table1) << c.what;
        EXPECT_EQ(p.Rows(2), c.table2) << c.what;
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

TEST(PageSh23P1, TotalsCountEveryLineAndBox310IsLine7) {
    DeclarationCompany company;
    AddDisposal(company, {1, "A1", "مكنة", "01/02/2020", 1000, 400, 50, 1200});
    // Reported incomplete, and still in the totals.
    AddDisposal(company, {3, "A", "سيارة", "01/01/2019", 0, 100, 10, 20});
    AddDisposal(company, {7, "L1", "أرض", "01/01/2015", 3000, 0, 20, 2500});
    AddDisposal(company, {9, "L2", "مبنى", "01/01/2012", 200.25, 0.5, 0, 0});
    PageUnderTest p(company, "SH23P1");
    p.Build();
    const std::map<int, double> expected = {
        {1, 1000},     {2, 500},      {3, 500},   {4, 60},      {5, 1220},  {6, 0},      {7, 660},
        {8, 3200.25},  {9, 0.5},      {10, 3199.75}, {11, 20},  {12, 2500}, {13, 0},     {14, -719.75},
        {15, 4200.25}, {16, 500.5},   {17, 3699.75}, {18, 80},  {19, 3720}, {20, -59.75}, {21, 660}};
    for (const auto &[line, value] : expected) EXPECT_EQ(p.Line(line), value) << line;
    EXPECT_EQ(p.Errors(), Strings{Incomplete23(kDep, 3)});
}

TEST(PageSh23P1, DifferencesUseOnlyTheLinesWrittenBeforeThem) {
    DeclarationCompany company;
    AddDisposal(company, {1, "A1", "مكنة", "01/02/2020", 1000, 400, 50, 1200});
    PageUnderTest p(company, "SH23P1", "page SH23P1 ver 1\ntable 1\ntable 2\nfc 3\nfc 21\nfc 1-2\nfc 4-20\nfc 22\n");
    p.Build();
    EXPECT_EQ(p.Line(3), 0);
    EXPECT_EQ(p.Line(21), 0);
    EXPECT_EQ(p.Line(1), 1000);
    // Line 7 takes line 3's kept 0 as the net value.
    EXPECT_EQ(p.Line(7), 1150);
    EXPECT_EQ(p.Line(17), 600);
}

TEST(PageSh23P1, GeneralGainAgainstStatement21WhenItIsExported) {
    const Disposal kGain = {1, "A1", "مكنة", "01/02/2020", 1000, 400, 50, 2150};  // 1500
    const Disposal kEven = {1, "A1", "مكنة", "01/02/2020", 1000, 400, 0, 600};    // 0
    const Disposal kLoss = {1, "A1", "مكنة", "01/02/2020", 1000, 400, 0, 500};    // -100
    const Disposal kOdd = {1, "A1", "مكنة", "01/02/2020", 1, 1, 0, 100.0002};    // 100.0002
    const struct {
        const char *what;
        Disposal line;
        bool flag, ticked21;
        double box10_5;
        Strings errors;
    } cases[] = {
        {"gain, flag, different", kGain, true, false, 1400, {kBox10_5}},
        {"gain, flag, equal", kGain, true, false, 1500, {}},
        {"gain, no flag", kGain, false, false, 1400, {}},
        {"gain, statement 21 ticked but no flag", kGain, false, true, 1400, {}},
        {"zero, flag", kEven, true, false, 1400, {}},
        {"loss, flag", kLoss, true, false, 1400, {}},
        {"four decimals, equal", kOdd, true, false, 100.0002, {}},
        {"four decimals, one off", kOdd, true, false, 100.0001, {kBox10_5}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        AddDisposal(company, c.line);
        company.AddCell("CH21_1_2", kYear, c.box10_5);
        PageUnderTest p(company, "SH23P1", nullptr, Ticks(c.ticked21));
        p.run.ctx().Flags().FExportSh21 = c.flag;
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

// ---- statement 25 ------------------------------------------------------------------------------

QString Cell25(int aLine, int aColumn) { return QStringLiteral("CH25_%1_%2").arg(aLine).arg(aColumn); }

// One statement line: class code, name, then columns 3, 4 and 6.
struct Revaluation {
    int line;
    const char *code, *name;
    double cost, depreciation, revalued;
};

void AddRevaluation(DeclarationCompany &c, const Revaluation &a) {
    if (a.code) c.AddCell(Cell25(a.line, 1), kYear, 0, QString::fromUtf8(a.code));
    if (a.name) c.AddCell(Cell25(a.line, 2), kYear, 0, QString::fromUtf8(a.name));
    c.AddCell(Cell25(a.line, 3), kYear, a.cost);
    c.AddCell(Cell25(a.line, 4), kYear, a.depreciation);
    c.AddCell(Cell25(a.line, 6), kYear, a.revalued);
    // The screen's computed columns are not read.
    c.AddCell(Cell25(a.line, 5), kYear, 999);
    c.AddCell(Cell25(a.line, 7), kYear, 999);
}

const std::string kDateRule = "تاريخ اجراء عملية اعادة التخمين / التقييم";
const std::string kNoDate = "ش25 | " + kDateRule + " | يرجى تعبئة هذه الخانة | 1502";
const std::string kBadDate = "ش25 | " + kDateRule + " | تاريح غير صالح | 1502";
const std::string kBox1503 = "ش21 | على الخانة 10 (6)  = الخانة 300 (7) من ش25 | قيمة خاطئة | 1503";
const std::string kBox310 = "ش25 | (يجب أن تكون الخانة 310 (8)  أصغر أو تساوي الخانة 300 ( 7 | قيمة خاطئة | 310";
const std::string kBox117 =
    "ش1 ص3 | على الخانة 117 في ش1ص3  أن تساوي القيمة المطلقة للخانة 330 من ش25 | قيمة خاطئة | 117";
const std::string kBox190 = "ش21 | على الخانة 190 في ش21 أن تساوي القيمة في الخانة 330 من ش25 | قيمة خاطئة | 190";

std::string Line25(const std::string &aRule, const std::string &aKind, int aNo) {
    return "ش25 | " + aRule + " | " + aKind + " سطر رقم " + std::to_string(aNo) + " غير كامل | ";
}
std::string Incomplete25(const std::string &aKind, int aNo) { return Line25(kIncompleteRule, aKind, aNo); }
std::string Negative25(const std::string &aKind, int aNo) { return Line25("cannot be negative", aKind, aNo); }

TEST(PageSh25, NothingFilledAsksOnlyForTheDate) {
    DeclarationCompany company;
    company.AddCell("CH25_15_2", kYear, 77.5);
    PageUnderTest p(company, "SH25",
                    "page SH25 ver 1\ntable 1\ntable 2\ntable 3\nfc 1-18\nfcg 1501 type 3\nfcg 1502 type 2\n"
                    "fcg 1503 type 3\n",
                    Ticks());
    for (const int id : {1, 2, 3}) SetCell(p.TableOf(id).Add(), 7, "old");
    FCList lines = p.page.Get_FC();
    for (int i = 0; i < lines.Count(); ++i) lines.Get_Item(i).Set_Submitted_AMT(5.0);
    SetCell(p.CellLine(1501), 3, "old");
    SetCell(p.CellLine(1502), 2, "01/01/2000");
    SetCell(p.CellLine(1503), 3, "kept");
    p.Build();
    EXPECT_EQ(p.Rows(1), Strings());
    EXPECT_EQ(p.Rows(2), Strings());
    EXPECT_EQ(p.Rows(3), Strings{"old"});
    for (int n = 1; n <= 18; ++n) EXPECT_EQ(p.Line(n), n == 17 ? 77.5 : 0) << n;
    EXPECT_EQ(p.Text(1501), "");
    EXPECT_EQ(p.CellLine(1501).Get_Cell_Type(), 3);
    EXPECT_EQ(p.Text(1502), "");
    EXPECT_EQ(p.CellLine(1502).Get_Cell_Type(), 2);
    // Cell lines other than 1501 and 1502 keep what the template holds.
    EXPECT_EQ(p.Text(1503), "kept");
    EXPECT_EQ(p.Errors(), Strings{kNoDate});
}

TEST(PageSh25, RowsAndLineRules) {
    const struct {
        const char *what;
        std::vector<Revaluation> lines;
        Strings table1, table2, errors;
    } cases[] = {
        {"line 2 complete", {{2, "A", "مكنة", 1000, 400, 1500}}, {"A|مكنة|1000|400|600|1500|900"}, {}, {}},
        // Assets not depreciated are complete without depreciation.
        {"line 8 with no depreciation", {{8, "L", "أرض", 500, 0, 800}}, {}, {"L|أرض|500|0|500|800|300"}, {}},
        {"line 1 with no depreciation", {{1, "A", "مكنة", 500, 0, 800}}, {"A|مكنة|500|0|500|800|300"}, {},
         {Incomplete25(kDep, 1)}},
        {"line 9 without a revalued value: the row stays", {{9, "L", "أرض", 500, 0, 0}}, {},
         {"L|أرض|500|0|500|0|-500"}, {Incomplete25(kNonDep, 3), kBox310}},
        {"a name without a class code", {{3, nullptr, "مكنة", 1000, 400, 1500}}, {}, {}, {Incomplete25(kDep, 3)}},
        {"a class code without a name on line 11", {{11, "L", nullptr, 100, 0, 200}}, {}, {},
         {Incomplete25(kNonDep, 5)}},
        {"depreciation above cost: rule 2 only", {{4, "A", "مكنة", 1000, 1200, 1500}},
         {"A|مكنة|1000|1200|-200|1500|1700"}, {}, {Negative25(kDep, 4)}},
        // A negative D is below the amount used, 0.
        {"revalued below the net value", {{5, "A", "مكنة", 1000, 400, 500}}, {"A|مكنة|1000|400|600|500|-100"}, {},
         {Negative25(kDep, 5), kBox310}},
        {"texts of blanks count as given", {{7, " ", " ", 100, 0, 100}}, {}, {" | |100|0|100|100|0"}, {}},
        {"amounts without texts: no row, reported", {{10, nullptr, nullptr, 100, 0, 100}}, {}, {},
         {Incomplete25(kNonDep, 4)}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        double d = 0;
        for (const Revaluation &a : c.lines) {
            AddRevaluation(company, a);
            d += a.revalued - (a.cost - a.depreciation);
        }
        // Statement 21 and the date agree, so only the lines speak.
        company.AddCell("CH21_1_3", kYear, d);
        company.AddCell("CH25_14_1", kYear, 0, "31/12/2023");
        PageUnderTest p(company, "SH25", nullptr, Ticks());
        p.Build();
        EXPECT_EQ(p.Rows(1), c.table1) << c.what;
        EXPECT_EQ(p.Rows(2), c.table2) << c.what;
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

TEST(PageSh25, TotalsAndKeptDifferences) {
    DeclarationCompany company;
    AddRevaluation(company, {1, "A", "مكنة", 1000, 400, 1500});
    AddRevaluation(company, {3, nullptr, "x", 10, 0, 0});  // reported, still counted
    AddRevaluation(company, {8, "L", "أرض", 500.25, 0, 800});
    company.AddCell("CH25_15_1", kYear, 100);
    company.AddCell("CH21_1_3", kYear, 1189.75);
    company.AddCell("CH25_14_1", kYear, 0, "31/12/2023");
    PageUnderTest p(company, "SH25", nullptr, Ticks());
    p.Build();
    const std::map<int, double> expected = {
        {1, 1010},    {2, 400},  {3, 610},     {4, 1500},  {5, 890},  {6, 500.25}, {7, 0},     {8, 500.25}, {9, 800},
        {10, 299.75}, {11, 1510.25}, {12, 400}, {13, 1110.25}, {14, 2300}, {15, 1189.75}, {16, 100}, {17, 0},
        {18, 1089.75}};
    for (const auto &[line, value] : expected) EXPECT_EQ(p.Line(line), value) << line;
    EXPECT_EQ(p.Errors(), Strings{Incomplete25(kDep, 3)});

    // Listed before the totals it takes, a difference finds 0 for them.
    DeclarationCompany reordered;
    AddRevaluation(reordered, {1, "A", "مكنة", 1000, 400, 1500});
    reordered.AddCell("CH25_14_1", kYear, 0, "31/12/2023");
    reordered.AddCell("CH21_1_3", kYear, 0);
    PageUnderTest q(reordered, "SH25", "page SH25 ver 1\ntable 1\ntable 2\nfc 15\nfc 18\nfc 1-14\nfc 16-17\n",
                    Ticks());
    q.Build();
    EXPECT_EQ(q.Line(15), 0);
    EXPECT_EQ(q.Line(18), 0);
    EXPECT_EQ(q.Line(13), 600);
    EXPECT_EQ(q.Errors(), Strings());
}

TEST(PageSh25, UsedAmountAndBalanceAgainstStatements21And1) {
    // D = 150 from one complete line unless told; "CH21_1_3" 150 unless told.
    const struct {
        const char *what;
        double revalued, box21_1_3, used;
        std::optional<double> box117;  // none: no record
        bool box117OtherYear;
        Strings errors;
        double r;
    } cases[] = {
        {"used above D, 117 the magnitude of R", 750, 150, 200, 50.0, false, {kBox310}, -50},
        {"used above D, 117 off", 750, 150, 200, 60.0, false, {kBox310, kBox117}, -50},
        {"117 of another year only", 750, 150, 200, std::nullopt, true, {kBox310}, -50},
        {"used equal to D", 750, 150, 150, 0.0, false, {}, 0},
        {"D of 300, statement 21 empty", 900, 0, 0, std::nullopt, false, {kBox1503}, 300},
        {"D of 100.0002 against 100.0002", 700.0002, 100.0002, 0, std::nullopt, false, {}, 100.0002},
        {"D of 100.0002 against 100.0001", 700.0002, 100.0001, 0, std::nullopt, false, {kBox1503}, 100.0002},
        {"R of four decimals", 750, 150, 49.9999, 100.0001, false, {}, 100.0001},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        AddRevaluation(company, {1, "A", "مكنة", 1000, 400, c.revalued});
        if (c.box21_1_3 != 0) company.AddCell("CH21_1_3", kYear, c.box21_1_3);
        company.AddCell("CH25_15_1", kYear, c.used);
        if (c.box117) company.AddCell("CH1_117", kYear, *c.box117);
        if (c.box117OtherYear) company.AddCell("CH1_117", kYear - 1, 1);
        company.AddCell("CH25_14_1", kYear, 0, "31/12/2023");
        PageUnderTest p(company, "SH25", nullptr, Ticks());
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
        EXPECT_EQ(p.Line(18), c.r) << c.what;
    }
}

TEST(PageSh25, BalanceAgainstBox190OnlyWhenStatement21IsBuilt) {
    const struct {
        const char *what;
        bool ticked21, flag;
        double box190;
        Strings errors;
    } cases[] = {
        {"item 9 ticked, box 190 off", true, false, 100, {kBox190}},
        {"flag set, box 190 off", false, true, 100, {kBox190}},
        {"neither", false, false, 100, {}},
        {"both, box 190 equal", true, true, 150, {}},
        {"item 9 ticked, box 190 one ten-thousandth off", true, false, 150.0001, {kBox190}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        AddRevaluation(company, {1, "A", "مكنة", 1000, 400, 750});  // R = D = 150
        company.AddCell("CH21_1_3", kYear, 150);
        company.AddCell("CH25_14_1", kYear, 0, "31/12/2023");
        PageUnderTest p(company, "SH25", nullptr, Ticks(c.ticked21));
        p.run.ctx().Flags().FExportSh21 = c.flag;
        p.run.ctx().Values().FSumAmount21_190 = TAmount::fromDouble(c.box190);
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

TEST(PageSh25, PurposeAndRevaluationDate) {
    const struct {
        const char *date;  // null: no record
        std::string written;
        Strings errors;
    } cases[] = {
        {"31/12/2023", "31/12/2023", {}},
        {"31/12/1899", "31/12/1899", {kBadDate}},
        {"  /  /    ", "  /  /    ", {}},
        {nullptr, "", {kNoDate}},
        {"", "", {kNoDate}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        if (c.date) company.AddCell("CH25_14_1", kYear, 0, QString::fromUtf8(c.date));
        company.AddCell("CH25_16_1", kYear, 0, "تسديد ");
        company.AddCell("CH25_17_1", kYear, 0, "خسائر");
        PageUnderTest p(company, "SH25", nullptr, Ticks());
        p.Build();
        EXPECT_EQ(p.Text(1502), c.written) << (c.date ? c.date : "none");
        EXPECT_EQ(p.CellLine(1502).Get_Cell_Type(), 2);
        EXPECT_EQ(p.Text(1501), "تسديد خسائر");
        EXPECT_EQ(p.Errors(), c.errors) << (c.date ? c.date : "none");
    }
}

// ---- the codes read are the codes the screens store ---------------------------------------------

std::set<QString> ScreenCodes(const ScreenDeclaration &aScreen) {
    std::set<QString> codes;
    for (const CellDeclaration *cell : aScreen.AllCells())
        if (!cell->Code.isEmpty()) codes.insert(CellCode(cell->Code));
    return codes;
}

TEST(PageSh23P1Sh25, EveryCellReadIsACellOfItsScreen) {
    std::vector<QString> read23 = {"CH23_320_TOTAL"};
    for (const int n : {1, 2, 3, 4, 5, 7, 8, 9, 10})
        for (const int k : {1, 2, 3, 4, 5, 7, 8}) read23.push_back(Cell23(n, k));
    std::vector<QString> read25 = {"CH25_14_1", "CH25_15_1", "CH25_15_2", "CH25_16_1", "CH25_17_1"};
    for (const int n : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
        for (const int k : {1, 2, 3, 4, 6}) read25.push_back(Cell25(n, k));
    const struct {
        const char *screen;
        std::set<QString> codes;
        std::vector<QString> read;
    } cases[] = {
        {"23", ScreenCodes(TFCh23::Declaration()), read23},
        {"25", ScreenCodes(TFCh25::Declaration()), read25},
        {"21", ScreenCodes(TFCh21::Declaration()), {"CH21_1_2", "CH21_1_3"}},
    };
    for (const auto &c : cases)
        for (const QString &code : c.read) EXPECT_TRUE(c.codes.count(CellCode(code))) << c.screen << ": " << code.toStdString();
}

}  // namespace
