// Statement 23 page 2 (disposals of fixed assets) and statement 29 (provisions) over small
// companies: the table rows each page writes or reports, the amount lines, and the checks against
// statements 16, 18 and 13.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_under_test.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageDocument;
using zel::test::PageOf;
using zel::test::PageRun;
using zel::test::PageUnderTest;

namespace {

constexpr int kYear = DeclarationCompany::kYear;
using zel::test::Strings;

// ---- statement 23 page 2 -----------------------------------------------------------------------

// One statement row: codes, name, date, then columns 4, 5, 7 and 8.
struct Asset {
    int row;
    const char *code, *name, *date;
    double book, depreciation, costs, revenue;
};

void AddAsset(DeclarationCompany &c, const Asset &a) {
    const auto cell = [&](int k) { return QStringLiteral("CH232_%1_%2").arg(a.row).arg(k); };
    if (a.code) c.AddCell(cell(1), kYear, 0, QString::fromUtf8(a.code));
    if (a.name) c.AddCell(cell(2), kYear, 0, QString::fromUtf8(a.name));
    if (a.date) c.AddCell(cell(3), kYear, 0, QString::fromUtf8(a.date));
    c.AddCell(cell(4), kYear, a.book);
    c.AddCell(cell(5), kYear, a.depreciation);
    c.AddCell(cell(7), kYear, a.costs);
    c.AddCell(cell(8), kYear, a.revenue);
    // The stored column 6 and 9 cells are not read.
    c.AddCell(cell(6), kYear, 999);
    c.AddCell(cell(9), kYear, 999);
}

// Box 880 (credit) and box 840 (debit) of statement 16, from their account lists.
void Statement16(DeclarationCompany &c, double a880, double a840) {
    c.AddCell("CH16_880_1", kYear, 0, QString(), "7880");
    c.AddBalPrt(kYear, "7880", {0, a880, 0, a880, 0, 0, 0, 0});
    c.AddCell("CH16_840_1", kYear, 0, QString(), "6840");
    c.AddBalPrt(kYear, "6840", {a840, 0, a840, 0, 0, 0, 0, 0});
}

const std::string kIncompleteRule = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";
std::string Incomplete23(const std::string &aKind, int aNo) {
    return "ش23 ص2 | " + kIncompleteRule + " | " + aKind + " سطر رقم " + std::to_string(aNo) + " غير كامل | ";
}
std::string Negative23(const std::string &aKind, int aNo) {
    return "ش23 ص2 | line " + std::to_string(aNo) + " column 6 cannot hold negative amounts " + aKind + " | قيمة خاطئة | ";
}
const std::string kDep = "أصول قابلة للاستهلاك";
const std::string kNonDep = "أصول غير قابلة للاستهلاك";
const std::string kNegativeTotal = "ش23 ص2 | Total column 6 cannot be negative أصول قابلة للاستهلاك | قيمة خاطئة | ";
const Strings k880 = {
    "ش23 ص2 | الخانة 300 (9) = الخانة 880 (2)  من ش 16 في حال كان مبلغ الخانة 300 (9) أكبر أو يساوي صفر | قيمة خاطئة | 20",
    "ش16 ص2 | الخانة 880 (2) = الخانة 300 (9) من ش 23 ص 2 في حال كان مبلغ الخانة 300 (9) أكبر من صفر | قيمة خاطئة | 880(2)"};
const Strings k840 = {
    "ش23 ص2 | الخانة 300 (9) = القيمة المطلقة ) absolute value ( للخانة 840 (2)  من ش 16 في حال كان مبلغ الخانة 300 (9) أصغر من صفر | قيمة خاطئة | ",
    "ش16 ص2 | الخانة 840 (2) = الخانة 300 (9) من ش 23 ص 2 في حال كان مبلغ الخانة 300 (9) أصغر من صفر | قيمة خاطئة | 840(2)"};
const std::string k18 =
    "ش18 ص2 | الخانة 880 (2) = الخانة 300 (9) من ش 23 ص 2 في حال كان مبلغ الخانة 300 (9) أكبر من صفر | قيمة خاطئة | 880(2)";

Strings Join(std::initializer_list<Strings> aParts) {
    Strings all;
    for (const Strings &p : aParts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Asset kMachine = {1, "A1", "مكنة", "01/02/2020", 1000, 400, 50, 1200};

TEST(PageSh23P2, NoAssetsEmptiesBothTablesAndZeroesEveryLine) {
    // The template's rows go; a table of another ID stays.
    const char *kFragment = "page SH23P2 ver 1\ntable 1\ntable 2\ntable 3\nfc 1-21\n";
    for (const bool statement18 : {false, true}) {
        DeclarationCompany company;
        Statement16(company, 0, 0);
        PageUnderTest p(company, "SH23P2", kFragment);
        for (const int id : {1, 2, 3}) SetCell(p.TableOf(id).Add(), 7, "old");
        FCList lines = p.page.Get_FC();
        for (int i = 0; i < lines.Count(); ++i) lines.Get_Item(i).Set_Submitted_AMT(5.0);
        if (statement18) p.run.ctx().Values().FSumAmountRpt18p2_880_3 = TAmount::fromInt(7);
        p.Build();
        EXPECT_EQ(p.Rows(1), Strings());
        EXPECT_EQ(p.Rows(2), Strings());
        EXPECT_EQ(p.Rows(3), Strings{"old"});
        for (int n = 1; n <= 21; ++n) EXPECT_EQ(p.Line(n), 0) << n;
        // A box 300 (9) of 0 counts as 0 or more against statement 18.
        EXPECT_EQ(p.Errors(), statement18 ? Strings{k18} : Strings()) << statement18;
    }
}

TEST(PageSh23P2, RowsWrittenSkippedOrReported) {
    const struct {
        const char *what;
        std::vector<Asset> assets;
        double box880, box840;
        Strings table1, table2, errors;
    } cases[] = {
        {"a complete row", {kMachine}, 550, 0, {"A1|مكنة|01/02/2020|1000|400|600|50|1200|550"}, {}, {}},
        {"both texts, a date and column 4 only", {{2, "B", "آلة", "2021/05/03", 250, 0, 0, 0}}, 0, 250,
         {"B|آلة|2021/05/03|250|0|250|0|0|-250"}, {}, {}},
        {"only a date", {{1, nullptr, nullptr, "01/02/2020", 0, 0, 0, 0}}, 0, 0, {}, {}, {Incomplete23(kDep, 1)}},
        {"only one text", {{3, nullptr, "مكنة", nullptr, 0, 0, 0, 0}}, 0, 0, {}, {}, {Incomplete23(kDep, 3)}},
        {"column 4 of 0 with the rest given", {{8, "C", "أرض", "01/01/2019", 0, 0, 0, 0}}, 0, 0, {}, {},
         {Incomplete23(kNonDep, 2)}},
        // Amounts of a reported row still count in the totals.
        {"an incomplete row with amounts", {{1, "A1", nullptr, "01/02/2020", 1000, 400, 0, 1200}}, 600, 0, {}, {},
         {Incomplete23(kDep, 1)}},
        {"the cell editor's blank date and nothing else", {{1, "", "", "  /  /    ", 0, 0, 0, 0}}, 0, 0, {}, {}, {}},
        {"a day-first blank date", {{7, nullptr, nullptr, "  /  /", 0, 0, 0, 0}}, 0, 0, {}, {}, {}},
        {"empty texts and date, column 5 of 100", {{1, nullptr, nullptr, nullptr, 0, 100, 0, 0}}, 100, 0,
         {"|||0|100|-100|0|0|100"}, {}, {Negative23(kDep, 1), kNegativeTotal, kNegativeTotal}},
        {"a non-depreciable row with a negative column 6", {{10, "D", "مبنى", "01/01/2010", 100, 150, 0, 0}}, 50, 0, {},
         {"D|مبنى|01/01/2010|100|150|-50|0|0|50"}, {Negative23(kNonDep, 4), kNegativeTotal, kNegativeTotal}},
        {"a \"|\" in an asset name", {{1, "A1", "مكنة|2", "01/02/2020", 1000, 400, 50, 1200}}, 550, 0,
         {"A1|مكنة2|01/02/2020|1000|400|600|50|1200|550"}, {},
         {"ش23 ص2 | الجدول 1، السطر 1: مكنة|2 | لا يمكن استعمال الرمز | في النص | "}},
        {"texts kept untrimmed, column 6 of two stored amounts", {{5, " A ", "x", "01/01/2020", 0.3, 0.1, 0, 0}}, 0, 0.2,
         {" A |x|01/01/2020|0.3|0.1|0.2|0|0|-0.2"}, {}, {}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Statement16(company, c.box880, c.box840);
        for (const Asset &a : c.assets) AddAsset(company, a);
        PageUnderTest p(company, "SH23P2");
        p.Build();
        EXPECT_EQ(p.Rows(1), c.table1) << c.what;
        EXPECT_EQ(p.Rows(2), c.table2) << c.what;
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

TEST(PageSh23P2, TotalLinesOverBothTables) {
    DeclarationCompany company;
    AddAsset(company, kMachine);
    AddAsset(company, {2, "A2", "سيارة", "01/01/2021", 500, 500, 0, 100});
    AddAsset(company, {7, "L1", "أرض", "01/01/2015", 3000, 0, 20, 2500});
    // Incomplete: reported, and still in the totals.
    AddAsset(company, {9, "L2", nullptr, nullptr, 200, 0, 0, 0});
    // Box 300 (9) = 650 + (2500 - 3200 - 20) = -70.
    Statement16(company, 0, 70);
    PageUnderTest p(company, "SH23P2");
    p.Build();
    const std::map<int, double> expected = {
        {1, 1500}, {2, 900},  {3, 600},  {4, 50},   {5, 1300}, {6, 0},    {7, 650},
        {8, 3200}, {9, 0},    {10, 3200}, {11, 20}, {12, 2500}, {13, 0}, {14, -720},
        {15, 4700}, {16, 900}, {17, 3800}, {18, 70}, {19, 3800}, {20, -70}, {21, 650}};
    for (const auto &[line, value] : expected) EXPECT_EQ(p.Line(line), value) << line;
    EXPECT_EQ(p.Rows(1).size(), 2u);
    EXPECT_EQ(p.Rows(2), Strings{"L1|أرض|01/01/2015|3000|0|3000|20|2500|-520"});
    EXPECT_EQ(p.Errors(), Strings{Incomplete23(kNonDep, 3)});
}

TEST(PageSh23P2, NonDepreciableRowsOnlyLeaveLine21AtLine7) {
    DeclarationCompany company;
    AddAsset(company, {7, "L1", "أرض", "01/01/2015", 3000, 0, 0, 3500});
    Statement16(company, 500, 0);
    PageUnderTest p(company, "SH23P2");
    p.Build();
    EXPECT_EQ(p.Line(14), 500);
    EXPECT_EQ(p.Line(20), 500);
    EXPECT_EQ(p.Line(7), 0);
    EXPECT_EQ(p.Line(21), 0);
    EXPECT_EQ(p.Errors(), Strings());
}

TEST(PageSh23P2, Box300AgainstStatements16And18) {
    // Gain: 550 (kMachine). Loss: -100. Zero: a row whose revenue equals its net value.
    const Asset kLoss = {1, "A1", "مكنة", "01/02/2020", 1000, 400, 0, 500};
    const Asset kEven = {1, "A1", "مكنة", "01/02/2020", 1000, 400, 0, 600};
    const Asset kOdd = {1, "A1", "مكنة", "01/02/2020", 1, 1, 0, 100.0002};
    const struct {
        const char *what;
        Asset asset;
        double box880, box840, statement18;
        Strings errors;
    } cases[] = {
        {"gain, 880 equal, 840 0", kMachine, 550, 0, 0, {}},
        {"gain, 880 0", kMachine, 0, 0, 0, k880},
        {"gain, 880 equal, 840 given", kMachine, 550, 10, 0, k840},
        {"gain, statement 18 equal", kMachine, 550, 0, 550, {}},
        {"gain, statement 18 different", kMachine, 550, 0, 500, {k18}},
        {"gain, every box wrong, in order", kMachine, 549, 1, 1, Join({k880, k840, {k18}})},
        {"loss, 880 0, 840 its magnitude, statement 18 not compared", kLoss, 0, 100, 500, {}},
        {"loss, 880 given", kLoss, 100, 100, 0, k880},
        {"loss, 840 0", kLoss, 0, 0, 0, k840},
        {"zero, both 0", kEven, 0, 0, 0, {}},
        {"zero, 840 given", kEven, 0, 5, 0, k840},
        {"zero, 880 given", kEven, 5, 0, 0, k880},
        {"100.0002 against 100.0002", kOdd, 100.0002, 0, 0, {}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        AddAsset(company, c.asset);
        Statement16(company, c.box880, c.box840);
        PageUnderTest p(company, "SH23P2");
        p.run.ctx().Values().FSumAmountRpt18p2_880_3 = TAmount::fromDouble(c.statement18);
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

TEST(PageSh23P2, ThreeNegativeTotalsGiveThreeRowsWithTheSameTexts) {
    DeclarationCompany company;
    AddAsset(company, {1, "A1", "مكنة", "01/02/2020", 100, 300, 0, 0});
    AddAsset(company, {7, "L1", "أرض", "01/01/2015", 100, 300, 0, 0});
    Statement16(company, 400, 0);
    PageUnderTest p(company, "SH23P2");
    p.Build();
    EXPECT_EQ(p.Line(3), -200);
    EXPECT_EQ(p.Line(10), -200);
    EXPECT_EQ(p.Line(17), -400);
    EXPECT_EQ(p.Errors(),
              (Strings{Negative23(kDep, 1), Negative23(kNonDep, 1), kNegativeTotal, kNegativeTotal, kNegativeTotal}));
}

// ---- statement 29 ------------------------------------------------------------------------------

// A provision not accepted: statement row, name, columns (2) to (4).
struct Provision {
    int row;
    const char *name;
    double opening, allocations, reversals;
};

void AddProvision(DeclarationCompany &c, const Provision &p) {
    if (p.name) c.AddCell(QStringLiteral("CH29_%1_1").arg(p.row), kYear, 0, QString::fromUtf8(p.name));
    c.AddCell(QStringLiteral("CH29_%1_2").arg(p.row), kYear, p.opening);
    c.AddCell(QStringLiteral("CH29_%1_3").arg(p.row), kYear, p.allocations);
    c.AddCell(QStringLiteral("CH29_%1_4").arg(p.row), kYear, p.reversals);
    c.AddCell(QStringLiteral("CH29_%1_5").arg(p.row), kYear, 999);
}

// Accepted provision k (2 to 5): columns (2) to (4).
void AddAccepted(DeclarationCompany &c, int k, double a, double b, double r) {
    c.AddCell(QStringLiteral("CH29_%1_1").arg(k), kYear, a);
    c.AddCell(QStringLiteral("CH29_%1_2").arg(k), kYear, b);
    c.AddCell(QStringLiteral("CH29_%1_3").arg(k), kYear, r);
}

std::string Provisions(int aNo) { return "مؤونات غير  مقبول تنزيلها ضريبيا سطر رقم " + std::to_string(aNo); }
std::string Incomplete29(int aNo) { return "ش29 | " + kIncompleteRule + " | " + Provisions(aNo) + " غير كامل | "; }
std::string NegativeRow29(int aNo) { return "ش29 | cannot be negative | " + Provisions(aNo) + " | "; }
const std::string kNegative290 = "ش29 | على الخانة 290(2) أن تكون إيجابية | cannot be negative | ";
const std::string kNegative300 = "ش29 | على الخانة 300(5) أن تكون إيجابية | cannot be negative | ";
const std::string kBox440 =
    "ش13 | لا يجب أن  تتجاوز  قيمة الخانة 440من ش13  قيمة الخانة 290 ( 4 ) من ش29 | قيمة خاطئة | 230";

TEST(PageSh29, LinesOfAcceptedProvisionsTotalsAndTheLinesBetween) {
    DeclarationCompany company;
    AddAccepted(company, 2, 10, 20, 5);
    AddAccepted(company, 3, 1, 2, 0.5);
    AddAccepted(company, 4, 100, 0, 0);
    AddProvision(company, {7, "X", 40, 10, 20});
    PageUnderTest p(company, "SH29");
    p.Build();
    const std::map<int, double> expected = {
        {1, 10}, {2, 20}, {3, 5}, {5, 25}, {6, 1}, {7, 2}, {8, 0.5}, {10, 2.5}, {11, 100}, {15, 100},
        {23, 111}, {26, 22}, {29, 5.5}, {31, 127.5}, {32, 40}, {33, 10}, {34, 20}, {37, 30}, {38, 151},
        {39, 32}, {40, 25.5}, {41, 157.5}};
    for (int n = 1; n <= 41; ++n) {
        const auto it = expected.find(n);
        EXPECT_EQ(p.Line(n), it == expected.end() ? 0.0 : it->second) << n;
    }
    EXPECT_EQ(p.Rows(1), Strings{"X|40|10|20|30"});
    EXPECT_EQ(p.Errors(), Strings());
}

TEST(PageSh29, RowsAndChecks) {
    const struct {
        const char *what;
        std::vector<Provision> rows;
        double accepted2;  // column (2) of accepted row 2
        double box440;
        Strings table, errors;
        std::map<int, double> lines;
    } cases[] = {
        {"a name with column (2), column (4) 0", {{7, "مؤونة", 1.2345, 0.1, 0}}, 0, 0,
         {"مؤونة|1.2345|0.1|0|1.3345"}, {}, {{37, 1.3345}}},
        {"a name, (2) and (3) 0, (4) given", {{7, "مؤونة", 0, 0, 50}}, 100, 0, {}, {Incomplete29(1), kNegative290}, {{34, 50}}},
        {"no name with (3) given", {{15, nullptr, 0, 30, 0}}, 0, 0, {}, {Incomplete29(9)}, {{33, 30}}},
        {"no name, (2) and (3) 0, (4) of 500", {{8, nullptr, 0, 0, 500}}, 1000, 0, {}, {kNegative290},
         {{34, 500}, {37, -500}, {40, 500}, {41, 500}}},
        {"reversals above opening and allocations", {{7, "X", 100, 50, 200}}, 1000, 0, {"X|100|50|200|-50"},
         {NegativeRow29(1), kNegative290}, {{37, -50}, {41, 950}}},
        {"box 440 equal to box 290 (4)", {{7, "X", 1000, 0, 300}}, 0, 300, {"X|1000|0|300|700"}, {}, {}},
        {"box 440 one unit above", {{7, "X", 1000, 0, 300}}, 0, 300.0001, {"X|1000|0|300|700"}, {kBox440}, {}},
        {"box 300 (5) negative, box 290 (5) not", {}, -100, 0, {}, {kNegative300}, {{37, 0}, {41, -100}}},
        {"a \"|\" in a name", {{9, "A|B", 5, 0, 0}}, 0, 0, {"AB|5|0|0|5"},
         {"ش29 | الجدول 1، السطر 3: A|B | لا يمكن استعمال الرمز | في النص | "}, {}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        for (const Provision &r : c.rows) AddProvision(company, r);
        if (c.accepted2 != 0) AddAccepted(company, 2, c.accepted2, 0, 0);
        if (c.box440 != 0) company.AddCell("CH13_19", kYear, c.box440);
        PageUnderTest p(company, "SH29");
        p.Build();
        EXPECT_EQ(p.Rows(1), c.table) << c.what;
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
        for (const auto &[line, value] : c.lines) EXPECT_EQ(p.Line(line), value) << c.what << " line " << line;
    }
}

}  // namespace
