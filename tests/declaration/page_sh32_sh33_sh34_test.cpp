// The exemption statements 32, 33 and 34 over small companies: the particulars and their checks,
// the yearly lines (year checks, amounts read by key, deductions against the profit, balances), the
// column totals, and statement 34's profit against box 700 of statement 13.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "page_under_test.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch32.h"
#include "statements/screens/ch33.h"
#include "statements/screens/ch34.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::PageUnderTest;
using zel::test::Strings;

namespace {

constexpr int kYear = DeclarationCompany::kYear;  // 2023

void Text(DeclarationCompany &c, const QString &aCode, const char *aText) {
    c.AddCell(aCode, kYear, 0, QString::fromUtf8(aText));
}
void Amount(DeclarationCompany &c, const QString &aCode, double aAmount) { c.AddCell(aCode, kYear, aAmount); }

// A yearly line: its year (null: no record), then its profit and the amount of column 3.
struct YearLine {
    int line;
    const char *year;
    double profit, column3;
};

std::string Row(const char *aStatement, const std::string &aRule, const std::string &aProblem, const std::string &aXml) {
    return std::string(aStatement) + " | " + aRule + " | " + aProblem + " | " + aXml;
}

// ---- statement 32 ------------------------------------------------------------------------------

QString C32(int n, int k) { return QStringLiteral("CH32_%1_%2").arg(n).arg(k); }

const std::string k32Decree = Row("ش32", "تاريح مرسوم الاعفاء غير صالح", "تاريح مرسوم الاعفاء ", "1503");
const std::string k32Decision = Row("ش32", "تاريح رقم قرار الإعفاء غير صالح", "تاريح رقم قرار الإعفاء", "1505");
const std::string k32Start = Row("ش32", "سنة بدء الاقتطاع غير صالحة", "سنة بدء الاقتطاع", "1506");
const std::string k32Period = Row("ش32", "مدة الإعفاء الضريبي لغاية 10 سنوات", "مدة الإعفاء الضريبي", "1507");
const std::string k32Box350 = Row("ش32", "يجب أن تكون الخانة 350 أكبر من الخانة 360", "قيمة غير صحيحة", "350");
const std::string kLastYear = "السنة الأخيرة يجب أن تكون أصغر أو تساوي سنة التصريح";
std::string Sequence(const char *aStatement, int n) {
    const std::string rule = "على خانة السنة أن تساوي سنة الإقتطاع" + (n > 1 ? " +" + std::to_string(n - 1) : "");
    return Row(aStatement, rule, "سطر " + std::to_string(n), "");
}
std::string Range(const char *aStatement, int n) {
    return Row(aStatement, "سنة غير صالحة ", "سنة غير صالحة", "سنة سطر " + std::to_string(n));
}
std::string LastYear(const char *aStatement, int n) {
    return n == 1 ? Row(aStatement, "سنة غير صالحة ", kLastYear, "سنة سطر 1")
                  : Row(aStatement, kLastYear, "سنة غير صالحة ", "سنة سطر " + std::to_string(n));
}
std::string Incomplete(const char *aStatement, int n) {
    return Row(aStatement, "سطر غير كامل", "سطر " + std::to_string(n), "");
}
const std::string k32Above =
    "يجب أن تكون خانة العامود ) 3 ( أصغر أو تساوي خانة العامود ( 2 ) إذا كانت خانة العامود ( 2 ) أكبر من صفر";
const std::string k32Zero = "يجب أن تكون خانة العامود ( 3 ) تساوي صفر إذا كانت خانة العامود ( 2 ) أصغر أو تساوي صفر";

// Valid particulars: both dates, start year, period 5.
void Particulars32(DeclarationCompany &c, const char *aStart = "2020") {
    Text(c, "CH32_4", "01/01/2020");
    Text(c, "CH32_8", "02/01/2020");
    if (aStart) Text(c, "CH32_6", aStart);
    Amount(c, "CH32_7", 5);
}
void Years32(DeclarationCompany &c, const std::vector<YearLine> &aLines) {
    for (const YearLine &y : aLines) {
        if (y.year) Text(c, C32(y.line, 1), y.year);
        Amount(c, C32(y.line, 2), y.profit);
        Amount(c, C32(y.line, 3), y.column3);
    }
}

TEST(PageSh32, NothingStored) {
    DeclarationCompany company;
    PageUnderTest p(company, "SH32");
    p.Build();
    EXPECT_EQ(p.Line(1), 0);
    EXPECT_EQ(p.Line(2), 0);
    EXPECT_EQ(p.Errors(), (Strings{k32Decree, k32Decision, k32Start, Sequence("ش32", 1)}));
    EXPECT_EQ(p.Text(1501), " ");
    EXPECT_EQ(p.Text(1508), " ");
    for (const int n : {1502, 1503, 1504, 1505, 1506}) EXPECT_EQ(p.Text(n), "") << n;
    EXPECT_EQ(p.Text(1507), "0");
    for (int n = 1509; n <= 1551; ++n) EXPECT_EQ(p.Text(n), "0") << n;
    for (int n = 1501; n <= 1551; ++n) EXPECT_EQ(p.Type(n), 3) << n;
}

TEST(PageSh32, ParticularsWritten) {
    DeclarationCompany company;
    Text(company, "CH32_1", "سبب");
    Text(company, "CH32_2", "ثان");
    Text(company, "CH32_3", "12");
    Text(company, "CH32_5", "34");
    Text(company, "CH32_13_1", "ملاحظة");
    // The screen keeps the second line of the notes here.
    Text(company, "CH32_14_1", "أخرى");
    Particulars32(company);
    Years32(company, {{1, "2020", 100, 0}});
    PageUnderTest p(company, "SH32");
    p.Build();
    EXPECT_EQ(p.Errors(), Strings());
    const std::vector<std::pair<int, std::string>> expected = {
        {1501, "سبب ثان"}, {1502, "12"}, {1503, "01/01/2020"}, {1504, "34"}, {1505, "02/01/2020"},
        {1506, "2020"}, {1507, "5"}, {1508, "ملاحظة أخرى"}, {1509, "2020"}, {1510, "100"}};
    for (const auto &[line, text] : expected) EXPECT_EQ(p.Text(line), text) << line;
}

TEST(PageSh32, ParticularsChecks) {
    const struct {
        const char *what;
        const char *decree, *start;
        double period;
        const char *firstYear;
        Strings errors;
        std::string decreeText, startText, periodText;
    } cases[] = {
        {"period 10", "01/01/2020", "2020", 10, "2020", {}, "01/01/2020", "2020", "10"},
        {"period 11", "01/01/2020", "2020", 11, "2020", {k32Period}, "01/01/2020", "2020", "11"},
        {"period 5.5 is no whole number", "01/01/2020", "2020", 5.5, "2020", {k32Period}, "01/01/2020", "2020", "5.5"},
        {"start 2000", "01/01/2020", "2000", 5, "2000", {}, "01/01/2020", "2000", "5"},
        {"start 1999: start year 0", "01/01/2020", "1999", 5, "2000", {k32Start, Sequence("ش32", 1)}, "01/01/2020",
         "", "5"},
        {"start of one digit above 2 passes as text", "01/01/2020", "3", 5, "2000", {Sequence("ش32", 1)},
         "01/01/2020", "3", "5"},
        {"start 20a9", "01/01/2020", "20a9", 5, "2000", {k32Start, Sequence("ش32", 1)}, "01/01/2020", "", "5"},
        {"the empty date mask passes", "  /  /    ", "2020", 5, "2020", {}, "  /  /    ", "2020", "5"},
        {"a year below 1900", "01/01/1899", "2020", 5, "2020", {k32Decree}, "", "2020", "5"},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Text(company, "CH32_4", c.decree);
        Text(company, "CH32_8", "02/01/2020");
        Text(company, "CH32_6", c.start);
        Amount(company, "CH32_7", c.period);
        Years32(company, {{1, c.firstYear, 100, 0}});
        PageUnderTest p(company, "SH32");
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
        EXPECT_EQ(p.Text(1503), c.decreeText) << c.what;
        EXPECT_EQ(p.Text(1506), c.startText) << c.what;
        EXPECT_EQ(p.Text(1507), c.periodText) << c.what;
    }
}

TEST(PageSh32, YearChecksFirstFailureOnly) {
    const struct {
        const char *what;
        const char *start;
        std::vector<YearLine> lines;
        Strings errors;
        std::vector<std::pair<int, std::string>> written;  // yearly line, year text
    } cases[] = {
        {"a run of years up to the declaration year", "2021", {{1, "2021", 5, 0}, {2, "2022", 5, 0}, {3, "2023", 5, 0}},
         {}, {{1, "2021"}, {3, "2023"}, {4, "0"}}},
        {"the last year after the declaration year", "2022", {{1, "2022", 5, 0}, {2, "2023", 5, 0}, {3, "2024", 5, 0}},
         {LastYear("ش32", 3)}, {{3, "2024"}}},
        {"a later year follows: line 4 is the last", "2022",
         {{1, "2022", 5, 0}, {2, "2023", 5, 0}, {3, "2024", 5, 0}, {4, "2025", 5, 0}}, {LastYear("ش32", 4)}, {}},
        {"line 1 the last, after the declaration year", "2024", {{1, "2024", 5, 0}}, {LastYear("ش32", 1)}, {}},
        {"line 10 only compares", "2015",
         {{1, "2015", 1, 0}, {2, "2016", 1, 0}, {3, "2017", 1, 0}, {4, "2018", 1, 0}, {5, "2019", 1, 0},
          {6, "2020", 1, 0}, {7, "2021", 1, 0}, {8, "2022", 1, 0}, {9, "2023", 1, 0}, {10, "2024", 1, 0}},
         {LastYear("ش32", 10)}, {}},
        {"a year on line 10 keeps line 9 from being the last", "2016",
         {{1, "2016", 1, 0}, {2, "2017", 1, 0}, {3, "2018", 1, 0}, {4, "2019", 1, 0}, {5, "2020", 1, 0},
          {6, "2021", 1, 0}, {7, "2022", 1, 0}, {8, "2023", 1, 0}, {9, "2024", 1, 0}, {10, "2025", 1, 0}},
         {LastYear("ش32", 10)}, {}},
        // The sequence row ends the checks: no completeness row for the profit of 0.
        {"2014 on line 2 after a start of 2015", "2015", {{1, "2015", 5, 0}, {2, "2014", 0, 0}},
         {Sequence("ش32", 2)}, {{2, "2014"}}},
        {"an empty line 1", "2015", {{1, nullptr, 0, 0}, {2, "2016", 5, 0}}, {Sequence("ش32", 1)}, {{1, "0"}}},
        {"an empty later year passes the sequence", "2015", {{1, "2015", 5, 0}, {3, "2017", 5, 0}}, {}, {{2, "0"}}},
        {"a year with no profit", "2015", {{1, "2015", 5, 0}, {2, "2016", 0, 0}}, {Incomplete("ش32", 2)}, {}},
        {"a profit with no year", "2015", {{1, "2015", 5, 0}, {2, nullptr, 5, 0}}, {Incomplete("ش32", 2)}, {}},
        {"year 2080", "2080", {{1, "2080", 5, 0}}, {LastYear("ش32", 1)}, {{1, "2080"}}},
        // Line 1 is not the last: a later year text is given.
        {"year 2081", "2080", {{1, "2080", 5, 0}, {2, "2081", 5, 0}}, {Range("ش32", 2)}, {{2, "0"}}},
        {"year 1999", "2015", {{1, "1999", 5, 0}}, {Range("ش32", 1)}, {{1, "0"}}},
        {"year 20a9", "2015", {{1, "2015", 5, 0}, {2, "20a9", 5, 0}}, {Range("ش32", 2)}, {{2, "0"}}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Particulars32(company, c.start);
        Years32(company, c.lines);
        PageUnderTest p(company, "SH32");
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
        for (const auto &[line, year] : c.written) EXPECT_EQ(p.Text(1505 + 4 * line), year) << c.what << " " << line;
    }
}

TEST(PageSh32, ExemptedProfitAgainstTheProfit) {
    const struct {
        int line;
        double profit, exempted;
        Strings errors;
        std::string written;
    } cases[] = {
        {1, -5000, 0, {}, "0"},
        {1, -5000, 100, {Row("ش32", k32Zero, "قيمة غير صحيحة", "أول سطر")}, "100"},
        {2, 1000, 1000, {}, "1000"},
        {2, 1000, 1000.5, {Row("ش32", k32Above, "قيمة غير صحيحة", "2 سطر")}, "1000.5"},
        {10, -1, 0.0001, {Row("ش32", k32Zero, "قيمة غير صحيحة", "سطر 10")}, "0.0001"},
        {9, 1000, 1000.00004, {}, "1000"},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Particulars32(company, "2014");
        std::vector<YearLine> lines;
        for (int n = 1; n <= c.line; ++n)
            lines.push_back({n, nullptr, n == c.line ? c.profit : 1, n == c.line ? c.exempted : 0});
        // Years of the run 2014...; the last one within the declaration year.
        std::vector<std::string> years;
        for (int n = 1; n <= c.line; ++n) years.push_back(std::to_string(2013 + n));
        for (int n = 1; n <= c.line; ++n) lines[std::size_t(n - 1)].year = years[std::size_t(n - 1)].c_str();
        Years32(company, lines);
        PageUnderTest p(company, "SH32");
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.line << " " << c.exempted;
        EXPECT_EQ(p.Text(1507 + 4 * c.line), c.written) << c.line;
    }
}

TEST(PageSh32, AmountsReadByKeyAndTotals) {
    DeclarationCompany company;
    Particulars32(company, "2022");
    Years32(company, {{1, "2022", 1000.25, 100}, {2, "2023", -300, 0}});
    Amount(company, C32(1, 4), 0);  // a record of 0
    Amount(company, C32(2, 4), 12.5);
    PageUnderTest p(company, "SH32");
    p.Build();
    EXPECT_EQ(p.Errors(), Strings());
    EXPECT_EQ(p.Text(1510), "1000.25");
    EXPECT_EQ(p.Text(1512), "0");
    EXPECT_EQ(p.Text(1514), "-300");
    EXPECT_EQ(p.Text(1516), "12.5");
    EXPECT_EQ(p.Text(1520), "0");  // no record
    EXPECT_EQ(p.Text(1549), "700.25");
    EXPECT_EQ(p.Text(1550), "100");
    EXPECT_EQ(p.Text(1551), "12.5");
}

TEST(PageSh32, Box350BelowBox360OncePerAmountLine) {
    for (const auto &[box350, box360, rows] : std::vector<std::tuple<double, double, int>>{{100, 200, 2}, {200, 200, 0}}) {
        DeclarationCompany company;
        Particulars32(company, "2020");
        Years32(company, {{1, "2020", 100, 0}});
        Amount(company, "CH32_12_1", box350);
        Amount(company, "CH32_12_2", box360);
        PageUnderTest p(company, "SH32");
        p.Build();
        EXPECT_EQ(p.Line(1), box350);
        EXPECT_EQ(p.Line(2), box360);
        EXPECT_EQ(p.Errors(), Strings(std::size_t(rows), k32Box350)) << box350;
    }
}

// ---- statement 33 ------------------------------------------------------------------------------

QString C33(int n, int k) { return QStringLiteral("CH33_%1_%2").arg(n).arg(k); }

const std::string k33Decree = Row("ش33", "تاريح رقم قرار الإعفاء غير صالح", "تاريح رقم قرار الإعفاء", "1503");
const std::string k33Start = Row("ش33", "سنة بدء الاقتطاع غير صالحة", "سنة بدء الاقتطاع", "1504");
const std::string k33Period = Row("ش33", "مدة الإعفاء الضريبي لغاية 10 سنوات", "مدة الإعفاء الضريبي", "1505");
const std::string k33Investment = Row(
    "ش33", "يجب أن يكون مجموع التوظيفات في الأصول الثابتة بتاريخ مباشرة الإنتاج يجب أن يكون أكبر أو يساوي 500 مليون ل.ل",
    "مجموع التوظيفات في الأصول الثابتة", "1506");

void Particulars33(DeclarationCompany &c, const char *aStart = "2020", const char *aPeriod = "5",
                   double aInvestment = 600000000) {
    Text(c, "CH33_4", "01/01/2020");
    if (aStart) Text(c, "CH33_5", aStart);
    if (aPeriod) Text(c, "CH33_6", aPeriod);
    Amount(c, "CH33_7", aInvestment);
}
void Years33(DeclarationCompany &c, const std::vector<YearLine> &aLines) {
    for (const YearLine &y : aLines) {
        if (y.year) Text(c, C33(y.line, 1), y.year);
        Amount(c, C33(y.line, 2), y.profit);
        Amount(c, C33(y.line, 3), y.column3);
    }
}

TEST(PageSh33, NothingStored) {
    DeclarationCompany company;
    PageUnderTest p(company, "SH33");
    p.Build();
    EXPECT_EQ(p.Line(1), 0);
    EXPECT_EQ(p.Errors(), (Strings{k33Decree, k33Start, k33Period, k33Investment, Sequence("ش33", 1)}));
    EXPECT_EQ(p.Text(1501), " ");
    EXPECT_EQ(p.Text(1503), "0");
    EXPECT_EQ(p.Text(1504), "0");
    EXPECT_EQ(p.Text(1505), "");
    EXPECT_EQ(p.Text(1506), "0");
    EXPECT_EQ(p.Text(1507), " ");
    // Line 1 without a year has no balance; the later balances run on from 0.
    EXPECT_EQ(p.Text(1511), "");
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(p.Text(1507 + 4 * n), "0") << n;
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(p.Text(1504 + 4 * n), "0") << n;
        EXPECT_EQ(p.Text(1505 + 4 * n), "0") << n;
        EXPECT_EQ(p.Text(1506 + 4 * n), "0") << n;
    }
    for (const int n : {1548, 1549, 1550}) EXPECT_EQ(p.Text(n), "0") << n;
}

TEST(PageSh33, BalancesRunDownFromTheInvestment) {
    const struct {
        const char *what;
        std::vector<YearLine> lines;
        std::vector<std::string> balances;  // lines 1 to 3, then line 10
    } cases[] = {
        {"line 1 with a year", {{1, "2020", 100000000, 100000000}, {2, "2021", 200000000, 150000000}},
         {"500000000", "350000000", "350000000", "350000000"}},
        {"line 1 without a year: no first balance", {{2, nullptr, 0, 150000000}}, {"", "-150000000", "-150000000", "-150000000"}},
        {"a deduction of four decimals", {{1, "2020", 200, 100.0001}}, {"599999899.9999", "599999899.9999", "599999899.9999", "599999899.9999"}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Particulars33(company);
        Years33(company, c.lines);
        PageUnderTest p(company, "SH33");
        p.Build();
        EXPECT_EQ(p.Text(1511), c.balances[0]) << c.what;
        EXPECT_EQ(p.Text(1515), c.balances[1]) << c.what;
        EXPECT_EQ(p.Text(1519), c.balances[2]) << c.what;
        EXPECT_EQ(p.Text(1547), c.balances[3]) << c.what;
    }
}

TEST(PageSh33, ParticularsAndDeductionChecks) {
    const std::string kLine1Above = Row("ش33", "الخانة 100 ( 3 ) أصغر أو تساوي اخانة 100 ( 2 )", "", "");
    const std::string kLine2Above = Row("ش33", "الخانة 110 ( 3 ) أصغر أو تساوي اخانة 110 ( 2 )", "", "");
    const struct {
        const char *what;
        const char *start, *period;
        double investment;
        std::vector<YearLine> lines;
        Strings errors;
        std::string startText;
    } cases[] = {
        {"all fine", "2020", "10", 500000000, {{1, "2020", 1000, 1000}}, {}, "2020"},
        {"start 2000 fails, so does every filled year", "2000", "5", 600000000,
         {{1, "2020", 1000, 0}, {2, "2021", 1000, 0}}, {k33Start, Sequence("ش33", 1), Sequence("ش33", 2)}, "0"},
        {"start 2001", "2001", "5", 600000000, {{1, "2001", 1000, 0}}, {}, "2001"},
        {"start of one digit above 2", "3", "5", 600000000, {{1, "2020", 1000, 0}}, {Sequence("ش33", 1)}, "3"},
        {"period 11", "2020", "11", 600000000, {{1, "2020", 1000, 0}}, {k33Period}, "2020"},
        {"period empty", "2020", nullptr, 600000000, {{1, "2020", 1000, 0}}, {k33Period}, "2020"},
        {"period 1a", "2020", "1a", 600000000, {{1, "2020", 1000, 0}}, {k33Period}, "2020"},
        {"investment just below the minimum", "2020", "5", 499999999.9999, {{1, "2020", 1000, 0}}, {k33Investment},
         "2020"},
        {"deducted above the profit", "2020", "5", 600000000, {{1, "2020", 1000, 1000.5}}, {kLine1Above}, "2020"},
        {"deducted with a loss", "2020", "5", 600000000, {{1, "2020", -1000, 50}}, {}, "2020"},
        {"line 2 deducted above its profit", "2020", "5", 600000000, {{1, "2020", 1000, 0}, {2, "2021", 10, 11}},
         {kLine2Above}, "2020"},
        {"line 10 after the declaration year", "2015", "5", 600000000,
         {{1, "2015", 1, 0}, {2, "2016", 1, 0}, {3, "2017", 1, 0}, {4, "2018", 1, 0}, {5, "2019", 1, 0},
          {6, "2020", 1, 0}, {7, "2021", 1, 0}, {8, "2022", 1, 0}, {9, "2023", 1, 0}, {10, "2024", 1, 0}},
         {LastYear("ش33", 10)}, "2015"},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Particulars33(company, c.start, c.period, c.investment);
        Years33(company, c.lines);
        PageUnderTest p(company, "SH33");
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
        EXPECT_EQ(p.Text(1504), c.startText) << c.what;
    }
}

TEST(PageSh33, TotalsAndNotes) {
    DeclarationCompany company;
    Particulars33(company);
    Years33(company, {{1, "2020", 1000.5, 10}, {2, "2021", -200, 0}});
    Amount(company, "CH33_11_3", 123.45);
    Amount(company, "CH33_12_1", 77);
    Text(company, "CH33_13_1", "أ");
    Text(company, "CH33_14_1", "ب");
    PageUnderTest p(company, "SH33");
    p.Build();
    EXPECT_EQ(p.Errors(), Strings());
    EXPECT_EQ(p.Line(1), 77);
    EXPECT_EQ(p.Text(1507), "أ ب");
    EXPECT_EQ(p.Text(1509), "1000.5");
    EXPECT_EQ(p.Text(1548), "800.5");
    EXPECT_EQ(p.Text(1549), "10");
    EXPECT_EQ(p.Text(1550), "123.45");
}

// ---- statement 34 ------------------------------------------------------------------------------

// Yearly line k is statement line k + 6.
QString C34(int k, int c) { return QStringLiteral("CH34_%1_%2").arg(k + 6).arg(c); }

const std::string k34Approval = Row("ش34", "تاريح مرسوم الاعفاء غير صالح", "تاريح مرسوم الاعفاء ", "1503");
const std::string k34Start = Row("ش34", "سنة بدء الاقتطاع غير صالحة", "سنة بدء الاقتطاع", "1504");
const std::string k34Period =
    Row("ش34", "مدة الإعفاء الضريبي إمّا ان تكون 4 سنوات أو تكون خالية", "مدة الإعفاء الضريبي", "1505");
const std::string k34Percentage = Row("ش34", "النسبة المئوية للإقتطاع من الأرباح الصافية تساوي 75 % كحد أقصى",
                                      "النسبة المئوية للإقتطاع", "1506");
const std::string k34Box700 = "أرباح (خسائر) الدورة المالية العائدة لسنة التصريح = الخانة 700 من ش13";
std::string Sequence34(int k) {
    const std::string rule = "على الخانة " + std::to_string(90 + 10 * k) + " (1) = سنة بدء الاقتطاع" +
                             (k > 1 ? " +" + std::to_string(k - 1) : "");
    return Row("ش34", rule, "سطر " + std::to_string(k), std::to_string(1505 + 4 * k));
}
std::string Percentage34(int k, const std::string &aLabel) {
    const std::string box = std::to_string(90 + 10 * k);
    return Row("ش34",
               "على الخانة " + box + " (3) أصغر أو تساوي الخانة " + box +
                   " ( 2 ) × النسبة المئوية للإقتطاع من الأرباح الصافية",
               "قيمة غير صحيحة", aLabel);
}

void Particulars34(DeclarationCompany &c, const char *aStart = "01/03/2015", double aPercentage = 50) {
    Text(c, "CH34_3_2", "01/01/2015");
    Text(c, "CH34_4_1", aStart);
    Amount(c, "CH34_6_1", aPercentage);
}
void Years34(DeclarationCompany &c, const std::vector<YearLine> &aLines) {
    for (const YearLine &y : aLines) {
        if (y.year) Text(c, C34(y.line, 1), y.year);
        Amount(c, C34(y.line, 2), y.profit);
        Amount(c, C34(y.line, 3), y.column3);
    }
}

TEST(PageSh34, NothingStored) {
    DeclarationCompany company;
    PageUnderTest p(company, "SH34");
    p.Build();
    EXPECT_EQ(p.Line(1), 0);
    EXPECT_EQ(p.Errors(), (Strings{k34Approval, k34Start}));
    EXPECT_EQ(p.Text(1501), " ");
    EXPECT_EQ(p.Text(1503), "");
    EXPECT_EQ(p.Text(1504), "");
    EXPECT_EQ(p.Text(1505), "");
    EXPECT_EQ(p.Text(1506), "0");
    EXPECT_EQ(p.Text(1507), "0");
    EXPECT_EQ(p.Text(1508), " ");
    for (int n = 1509; n <= 1527; ++n) EXPECT_EQ(p.Text(n), "0") << n;
    for (int n = 1501; n <= 1527; ++n) EXPECT_EQ(p.Type(n), 3) << n;
}

TEST(PageSh34, ParticularsChecks) {
    const struct {
        const char *what;
        const char *start, *period;
        double percentage;
        Strings errors;
        std::string startText;
    } cases[] = {
        {"start 01/03/2015, period 4, 75 %", "01/03/2015", "4", 75, {}, "2015"},
        {"the empty mask: four blanks, written and failing", "  /  /    ", nullptr, 50, {k34Start}, "    "},
        {"start 2000 passes", "01/01/2000", nullptr, 50, {}, "2000"},
        {"start 1999", "01/01/1999", nullptr, 50, {k34Start}, "1999"},
        {"a start text too short", "01/01", nullptr, 50, {k34Start}, ""},
        {"period 3", "01/03/2015", "3", 50, {k34Period}, "2015"},
        {"period x", "01/03/2015", "x", 50, {k34Period}, "2015"},
        {"75.5 %", "01/03/2015", nullptr, 75.5, {k34Percentage}, "2015"},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Particulars34(company, c.start, c.percentage);
        if (c.period) Text(company, "CH34_5_1", c.period);
        PageUnderTest p(company, "SH34");
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
        EXPECT_EQ(p.Text(1504), c.startText) << c.what;
    }
}

TEST(PageSh34, YearlyLineChecks) {
    const std::string kSign = Row("ش34", "على المبلغ المقتطع أن تكون إيجابي", "cannot be negative", "2 سطر");
    const std::string kLine1Incomplete =
        Row("ش34", "سطر رقم 1 غير كامل الرجاء إدخال المبلغ المقتطع ", "سطر غير كامل", "1511");
    const std::string kLine3Incomplete =
        Row("ش34", "سطر رقم 3 غير كامل الرجاء إدخال أرباح او خسائر الدورة المالية", "سطر غير كامل", "1518");
    const struct {
        const char *what;
        const char *start;
        double percentage, box700;
        std::vector<YearLine> lines;
        Strings errors;
    } cases[] = {
        {"years 2015 to 2018", "01/03/2015", 50, 0,
         {{1, "2015", 10, 0}, {2, "2016", 10, 0}, {3, "2017", 10, 0}, {4, "2018", 10, 0}}, {}},
        {"2017 on line 2", "01/03/2015", 50, 0, {{1, "2015", 10, 0}, {2, "2017", 10, 0}}, {Sequence34(2)}},
        {"an empty year passes, on line 1 too", "01/03/2015", 50, 0, {{1, nullptr, 10, 0}, {2, "2016", 10, 0}}, {}},
        {"year 2081", "01/03/2015", 50, 0, {{1, "2081", 10, 0}}, {Range("ش34", 1)}},
        {"half the profit", "01/03/2015", 50, 0, {{1, "2015", 10, 0}, {2, "2016", 1000, 500}}, {}},
        {"just above half the profit", "01/03/2015", 50, 0, {{1, "2015", 10, 0}, {2, "2016", 1000, 500.01}},
         {Percentage34(2, "2 سطر")}},
        {"33.3 % of 3,000 allows 999", "01/03/2015", 33.3, 0, {{1, "2015", 3000, 999}}, {}},
        {"33.3 % of 3,000 does not allow 999.0001", "01/03/2015", 33.3, 0, {{1, "2015", 3000, 999.0001}},
         {Percentage34(1, "أول سطر")}},
        {"a negative deduction on a loss", "01/03/2015", 50, 0, {{1, "2015", 10, 0}, {2, "2016", -100, -10}}, {kSign}},
        {"line 1: a year, no profit, no deduction", "01/03/2015", 50, 0, {{1, "2015", 0, 0}}, {kLine1Incomplete}},
        {"line 1: a deduction without profit or year", "01/03/2015", 50, 0, {{1, nullptr, 0, 5}}, {kLine1Incomplete}},
        // Line 3 is the declaration year's: the missing profit ends its profit checks.
        {"line 3: a year, no profit", "01/01/2021", 50, 5, {{1, "2021", 5, 0}, {2, "2022", 5, 0}, {3, "2023", 0, 0}},
         {kLine3Incomplete}},
        {"the declaration year's loss against box 700 of its magnitude", "01/01/2022", 50, 250000,
         {{1, "2022", 10, 0}, {2, "2023", -250000, 0}}, {}},
        {"the declaration year's loss against another box 700", "01/01/2022", 50, 240000,
         {{1, "2022", 10, 0}, {2, "2023", -250000, 0}}, {Row("ش34", k34Box700, "قيمة غير صحيحة", "1514")}},
        {"line 1 of the declaration year", "01/01/2023", 50, 100, {{1, "2023", 99, 0}},
         {Row("ش34", k34Box700, "قيمة غير صحيحة", "1510")}},
    };
    for (const auto &c : cases) {
        DeclarationCompany company;
        Particulars34(company, c.start, c.percentage);
        Years34(company, c.lines);
        PageUnderTest p(company, "SH34");
        p.run.ctx().Values().FRpt13_700 = TAmount::fromDouble(c.box700);
        p.Build();
        EXPECT_EQ(p.Errors(), c.errors) << c.what;
    }
}

TEST(PageSh34, BalancesAndTotals) {
    DeclarationCompany company;
    Particulars34(company);
    Amount(company, "CH34_6_2", 1000000);
    Years34(company, {{1, "2015", 400000, 100000}, {2, "2016", 400000, 200000}, {3, "2017", 1, 0},
                      {4, "2018", 100000.5, 50000}});
    Amount(company, "CH34_17_3", 2950000);
    Amount(company, "CH34_18_1", 350);
    PageUnderTest p(company, "SH34");
    p.Build();
    EXPECT_EQ(p.Errors(), Strings());
    EXPECT_EQ(p.Line(1), 350);
    EXPECT_EQ(p.Text(1512), "900000");
    EXPECT_EQ(p.Text(1516), "700000");
    EXPECT_EQ(p.Text(1520), "700000");
    EXPECT_EQ(p.Text(1524), "650000");
    EXPECT_EQ(p.Text(1510), "400000");
    EXPECT_EQ(p.Text(1522), "100000.5");
    EXPECT_EQ(p.Text(1525), "900001.5");
    EXPECT_EQ(p.Text(1526), "350000");
    EXPECT_EQ(p.Text(1527), "2950000");
}

// ---- the codes read are the codes the screens store ---------------------------------------------

std::set<QString> ScreenCodes(const ScreenDeclaration &aScreen) {
    std::set<QString> codes;
    for (const CellDeclaration *cell : aScreen.AllCells())
        if (!cell->Code.isEmpty()) codes.insert(CellCode(cell->Code));
    return codes;
}

TEST(PageSh32Sh33Sh34, EveryCellReadIsACellOfItsScreen) {
    std::vector<QString> read32 = {"CH32_1", "CH32_2", "CH32_3", "CH32_4", "CH32_5", "CH32_6", "CH32_7",
                                   "CH32_8", "CH32_12_1", "CH32_12_2", "CH32_13_1", "CH32_14_1"};
    std::vector<QString> read33 = {"CH33_1", "CH33_2", "CH33_3", "CH33_4", "CH33_5", "CH33_6", "CH33_7",
                                   "CH33_11_3", "CH33_12_1", "CH33_13_1", "CH33_14_1"};
    for (int n = 1; n <= 10; ++n) {
        for (int k = 1; k <= 4; ++k) read32.push_back(C32(n, k));
        for (int k = 1; k <= 3; ++k) read33.push_back(C33(n, k));
    }
    std::vector<QString> read34 = {"CH34_1_1", "CH34_2_1", "CH34_3_1", "CH34_3_2", "CH34_4_1", "CH34_5_1",
                                   "CH34_6_1", "CH34_6_2", "CH34_17_3", "CH34_18_1", "CH34_19_1", "CH34_20_1"};
    for (int k = 1; k <= 4; ++k)
        for (int c = 1; c <= 3; ++c) read34.push_back(C34(k, c));
    const struct {
        const char *screen;
        std::set<QString> codes;
        std::vector<QString> read;
    } cases[] = {
        {"32", ScreenCodes(TFCH32::Declaration()), read32},
        {"33", ScreenCodes(TFCH33::Declaration()), read33},
        {"34", ScreenCodes(TFCH34::Declaration()), read34},
    };
    for (const auto &c : cases)
        for (const QString &code : c.read) EXPECT_TRUE(c.codes.count(CellCode(code))) << c.screen << ": " << code.toStdString();
}

}  // namespace
