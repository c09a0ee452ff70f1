// Statements 26 (the tax on amounts paid to non-residents) and 38 (charges paid to residents and
// non-residents) over small companies: lines, rows, error rows in order and box 210 (1) that
// statement 26 leaves for statement 38; then both read back what their entry screens store.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "declaration/pages/page_values.h"
#include "page_probe.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch26.h"
#include "statements/screens/ch38.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

// Exact for the large amounts too.
TAmount A(double aUnits) { return TAmount::fromDouble(aUnits); }

// Sets only the fiscal year's dates. Cells are filed by year separately, so a test has to give the
// same year here, to the cells it adds and to a screen's WithWorkingYear.
void DeclareYear(DeclarationCompany &aCompany, int aYear) {
    aCompany.ws().DeclarationDates.Fiscal_Year_from = QDate(aYear, 1, 1);
    aCompany.ws().DeclarationDates.Fiscal_Year_To = QDate(aYear, 12, 31);
}

// ---- statement 26 ------------------------------------------------------------------------------

const std::string kBox125 = Row("ش1 ص3", "على الخانة 125 في ش1ص3  أن تساوي الخانة 300 من ش26", "قيمة خاطئة", "125");

struct Case26 {
    const char *name;
    int year;
    std::function<void(DeclarationCompany &, int)> fill;
    std::map<int, double> lines;
    Strings errors = {};
    double box210 = 0;
    // When set, this text lists the tables and lines of the page, and the lines are worked out in
    // the order given here.
    const char *fragment = nullptr;
};

void Amounts(DeclarationCompany &c, int aYear, double aFirst, double aSecond) {
    c.AddCell("CH26_1_1", aYear, aFirst);
    c.AddCell("CH26_1_2", aYear, aSecond);
}

TEST(PageSh26, TaxesByTheRatesOfTheYear) {
    const auto worked = [](DeclarationCompany &c, int y) { Amounts(c, y, 1000001, 300000); };
    const Case26 cases[] = {
        {"2024", 2024, worked,
         {{1, 1000001}, {2, 500001}, {3, 85000}, {4, 300000}, {5, 60000}, {6, 10200}, {7, 100000}}, {}, 1000001},
        {"2023", 2023, worked,
         {{1, 1000001}, {2, 500001}, {3, 75000}, {4, 300000}, {5, 45000}, {6, 6750}, {7, 82000}}, {}, 1000001},
        {"2024, an exact multiple of the unit stays", 2024,
         [](DeclarationCompany &c, int y) { c.AddCell("CH26_1_1", y, 1058824); }, {{2, 529412}, {3, 90000}, {7, 90000}},
         {}, 1058824},
        {"a negative first amount", 2024, [](DeclarationCompany &c, int y) { c.AddCell("CH26_1_1", y, -500); },
         {{1, -500}, {2, 0}, {3, 0}, {7, 0}}, {}, -500},
        {"no second amount", 2024, [](DeclarationCompany &c, int y) { c.AddCell("CH26_1_1", y, 1000); },
         {{4, 0}, {5, 0}, {6, 0}, {7, 10000}}, {}, 1000},
        {"box 125 equal to box 300", 2024,
         [&](DeclarationCompany &c, int y) { worked(c, y), c.AddCell("CH1_125", y, 100000); }, {{7, 100000}}, {},
         1000001},
        {"box 125 differing from box 300", 2024,
         [&](DeclarationCompany &c, int y) { worked(c, y), c.AddCell("CH1_125", y, 90000); }, {{7, 100000}},
         {kBox125}, 1000001},
        {"box 125 of another year is not read", 2024,
         [&](DeclarationCompany &c, int y) { worked(c, y), c.AddCell("CH1_125", y - 1, 90000); }, {{7, 100000}}, {},
         1000001},
        {"line 3 before line 2 is 0", 2024, worked, {{3, 0}, {2, 500001}, {6, 10200}, {7, 20000}}, {}, 1000001,
         "page SH26 ver 1\nfc 3\nfc 1-2\nfc 4-7\n"},
        {"2023, box 300 beyond a 32-bit count of thousands", 2023,
         [](DeclarationCompany &c, int y) { c.AddCell("CH26_1_1", y, 30000000012346); },
         {{2, 15000000006173}, {3, 2250000000926}, {7, 2250000001000}}, {}, 30000000012346},
    };
    for (const Case26 &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        DeclareYear(company, k.year);
        k.fill(company, k.year);
        PageProbe p(company, "SH26", k.fragment, company.Export());
        // A leftover that no case expects, so the check after Build passes only if the page itself
        // replaces it.
        p.ctx().Values().FRep_Sh26_210 = A(7);
        p.Build();
        EXPECT_EQ(p.Errors(), k.errors);
        for (const auto &[line, value] : k.lines) EXPECT_EQ(p.Line(line), value) << "line " << line;
        EXPECT_EQ(p.ctx().Values().FRep_Sh26_210, A(k.box210));
    }
}

// The amounts the statement 26 screen stores are what the page reads.
TEST(PageSh26, ReadsWhatTheScreenStores) {
    DeclarationCompany company;
    DeclareYear(company, 2024);
    {
        // The screen works on the same company.ws() that the page reads later, and its cells go
        // out of scope with this block, so the two meet only through what was stored.
        auto cells = ScreenCells::Headless(TFCh26::Declaration(), CellContext(company.ws()).WithWorkingYear(2024));
        Type(*cells, "CH26_1_1", "1000001");
        Type(*cells, "CH26_1_2", "300000");
        EXPECT_EQ((*cells)[QStringLiteral("CH26_4_1")].Text(), QStringLiteral("100,000"));
    }
    PageProbe p(company, "SH26");
    p.Build();
    EXPECT_EQ(p.Errors(), Strings{});
    const double expected[] = {1000001, 500001, 85000, 300000, 60000, 10200, 100000};
    for (int line = 1; line <= 7; ++line) EXPECT_EQ(p.Line(line), expected[line - 1]) << line;
}

// Line 5 is the taxable part of the second amount that the screen shows and line 6 taxes.
TEST(PageSh26, SecondAmountsTaxablePartAgreesWithTheScreen) {
    // 2,345,678 leaves a fraction at both steps. In 2024, 20% is 469,135.6, kept as 469,136, and
    // 17% of that is 79,753.12, kept as 79,753. In 2023, 15% twice gives 351,851.7 and then
    // 52,777.8, both rounded up.
    const struct {
        int year;
        double line5, line6;
        const char *shownBase, *shownTax;
    } cases[] = {{2024, 469136, 79753, "469,136", "79,753"}, {2023, 351852, 52778, "351,852", "52,778"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.year);
        DeclarationCompany company;
        DeclareYear(company, k.year);
        QString base, tax;
        {
            auto cells = ScreenCells::Headless(TFCh26::Declaration(), CellContext(company.ws()).WithWorkingYear(k.year));
            Type(*cells, "CH26_1_2", "2345678");
            base = (*cells)[QStringLiteral("CH26_2_2")].Text();
            tax = (*cells)[QStringLiteral("CH26_3_2")].Text();
        }
        PageProbe p(company, "SH26");
        p.Build();
        EXPECT_EQ(p.Line(4), 2345678);
        EXPECT_EQ(p.Line(5), k.line5);
        EXPECT_EQ(p.Line(6), k.line6);
        EXPECT_EQ(base, QString::fromLatin1(k.shownBase));
        EXPECT_EQ(tax, QString::fromLatin1(k.shownTax));
    }
}

// ---- statement 38 ------------------------------------------------------------------------------

const std::string kIncomplete = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";
std::string Resident(int aNo) { return Row("ش38", kIncomplete, "سطر رقم " + std::to_string(aNo) + " غير كامل", ""); }
std::string NonResident(int aNo) {
    return Row("ش38", kIncomplete, "(لغير المقيمين) سطر رقم " + std::to_string(aNo) + " غير كامل", "");
}
// Equal amounts pass; 1,000 against 999.9999 already fails.
const std::string kBox310 = Row(
    "ش38", "الخانة 310 = مجموع المبالغ المدفوعة لغير المقيمين ويجب أن تكون أصغر أو تساوي الخانة210 (1) من ش26",
    "قيمة غير صحيحة", "310)");
const std::string kBox330 =
    Row("ش38", "الخانة 330 = الخانة 310 × 50 × % 15 % مع تدوير كسر الألف ليرة إلى ألف ليرة", "قيمة غير صحيحة", "330)");

void Text38(DeclarationCompany &c, int aYear, int aLine, int aColumn, const char *aText) {
    c.AddCell(QStringLiteral("CH38_%1_%2").arg(aLine).arg(aColumn), aYear, 0, QString::fromUtf8(aText));
}
void Amount38(DeclarationCompany &c, int aYear, int aLine, int aColumn, double aAmount) {
    c.AddCell(QStringLiteral("CH38_%1_%2").arg(aLine).arg(aColumn), aYear, aAmount);
}
// A complete non-resident line: paid S with T withheld.
void NonResidentPaid(DeclarationCompany &c, int aYear, int aLine, double aS, double aT) {
    Text38(c, aYear, aLine, 1, "Acme Ltd");
    Text38(c, aYear, aLine, 2, "royalties");
    Amount38(c, aYear, aLine, 3, aS);
    Amount38(c, aYear, aLine, 4, aT);
}

// rows1 and rows2 hold one string for each row written, its columns joined by a bar. A line can be
// in errors without being in the rows: one with an amount but no name is reported and not written.
struct Case38 {
    const char *name;
    int year;
    std::function<void(DeclarationCompany &, int)> fill;
    double box210;
    Strings rows1, rows2, errors;
    std::map<int, double> lines;
    const char *fragment = nullptr;
};

TEST(PageSh38, RowsTotalsAndChecks) {
    const Case38 cases[] = {
        {"no amounts at all", 2023, [](DeclarationCompany &, int) {}, 0, {}, {}, {},
         {{59, 0}, {60, 0}, {61, 0}, {62, 0}, {63, 0}}},
        {"no non-resident amounts, residents paid", 2023,
         [](DeclarationCompany &c, int y) {
             Text38(c, y, 1, 1, "مكتب");
             Text38(c, y, 1, 2, "إدارة");
             Text38(c, y, 1, 3, "123");
             Amount38(c, y, 1, 4, 1500.25);
         },
         0, {"مكتب|إدارة|123|1500.25"}, {}, {}, {{59, 1500.25}, {60, 0}, {61, 1500.25}, {63, 0}}},
        {"paid to non-residents, nothing withheld", 2023,
         [](DeclarationCompany &c, int y) { NonResidentPaid(c, y, 9, 1000, 0); }, 1000, {}, {"Acme Ltd|royalties|1000|0"},
         {NonResident(1), kBox330}, {{60, 1000}, {63, 0}}},
        {"2023, 1,000,000 with 74,500 withheld", 2023,
         [](DeclarationCompany &c, int y) { NonResidentPaid(c, y, 9, 1000000, 74500); }, 1000000,
         {}, {"Acme Ltd|royalties|1000000|74500"}, {}, {{63, 75000}}},
        {"2023, 1,000,000 with 76,000 withheld", 2023,
         [](DeclarationCompany &c, int y) { NonResidentPaid(c, y, 9, 1000000, 76000); }, 1000000, {},
         {"Acme Ltd|royalties|1000000|76000"}, {kBox330}, {{63, 76000}}},
        {"2023, 1,010,000 with 75,750 withheld over two lines", 2023,
         [](DeclarationCompany &c, int y) {
             NonResidentPaid(c, y, 10, 1000000, 75000);
             NonResidentPaid(c, y, 12, 10000, 750);
         },
         1010000, {}, {"Acme Ltd|royalties|1000000|75000", "Acme Ltd|royalties|10000|750"}, {}, {{60, 1010000}, {63, 76000}}},
        {"2024, 1,000,000 with 75,000 withheld", 2024,
         [](DeclarationCompany &c, int y) { NonResidentPaid(c, y, 9, 1000000, 75000); }, 1000000, {},
         {"Acme Ltd|royalties|1000000|75000"}, {}, {{63, 80000}}},
        {"box 310 one ten-thousandth above box 210 (1)", 2023,
         [](DeclarationCompany &c, int y) { NonResidentPaid(c, y, 9, 1000, 75); }, 999.9999, {},
         {"Acme Ltd|royalties|1000|75"}, {kBox310}, {{60, 1000}, {63, 1000}}},
        {"partly filled lines of each table", 2023,
         [](DeclarationCompany &c, int y) {
             Text38(c, y, 2, 1, "أ");
             Text38(c, y, 2, 2, "ب");
             Text38(c, y, 2, 3, "9");
             Text38(c, y, 11, 1, "B");
             Text38(c, y, 11, 2, "fees");
             Amount38(c, y, 11, 4, 10);
         },
         0, {"أ|ب|9|0"}, {"B|fees|0|10"}, {Resident(2), NonResident(3), kBox330}, {{63, 1000}}},
        {"an amount without a name", 2023, [](DeclarationCompany &c, int y) { Amount38(c, y, 3, 4, 50); }, 0, {}, {},
         {Resident(3)}, {{59, 50}, {61, 50}}},
        {"a page without table 2: non-residents neither written nor checked", 2023,
         [](DeclarationCompany &c, int y) {
             Amount38(c, y, 4, 4, 5);
             Amount38(c, y, 10, 3, 100);
         },
         100, {}, {}, {Resident(4), kBox330}, {{59, 5}, {60, 100}, {61, 105}}, "page SH38 ver 1\ntable 1\nfc 59-63\n"},
    };
    for (const Case38 &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        DeclareYear(company, k.year);
        k.fill(company, k.year);
        PageProbe p(company, "SH38", k.fragment, company.Export());
        // Supplies by hand what building statement 26 would have left, since only statement 38 is
        // built here; the page reads it for the box 310 check.
        p.ctx().Values().FRep_Sh26_210 = A(k.box210);
        // A stale amount that Build has to replace with 0.
        p.SetLine(62, 4);
        p.Build();
        EXPECT_EQ(p.Rows(1), k.rows1);
        if (!k.fragment) {
            EXPECT_EQ(p.Rows(2), k.rows2);
        }
        EXPECT_EQ(p.Errors(), k.errors);
        EXPECT_EQ(p.Line(62), 0);
        for (const auto &[line, value] : k.lines) EXPECT_EQ(p.Line(line), value) << "line " << line;
    }
}

// The lines the statement 38 screen stores are what the page reads.
TEST(PageSh38, ReadsWhatTheScreenStores) {
    DeclarationCompany company;
    DeclareYear(company, 2024);
    {
        auto cells = ScreenCells::Headless(TFCh38::Declaration(), CellContext(company.ws()).WithWorkingYear(2024));
        const std::pair<const char *, const char *> typed[] = {
            {"CH38_1_1", "مكتب"}, {"CH38_1_2", "إدارة"}, {"CH38_1_3", "123"}, {"CH38_1_4", "2000"},
            {"CH38_9_1", "Acme"}, {"CH38_9_2", "brevets"}, {"CH38_9_3", "400000"}, {"CH38_9_4", "30000"}};
        for (const auto &[code, text] : typed) Type(*cells, code, text);
    }
    PageProbe p(company, "SH38");
    p.ctx().Values().FRep_Sh26_210 = A(400000);
    p.Build();
    EXPECT_EQ(p.Rows(1), Strings{"مكتب|إدارة|123|2000"});
    EXPECT_EQ(p.Rows(2), Strings{"Acme|brevets|400000|30000"});
    EXPECT_EQ(p.Errors(), Strings{});
    EXPECT_EQ(p.Line(61), 402000);
    // 7.5% of 400,000 is exactly 30,000, already a multiple of 10,000, so rounding leaves it
    // alone.
    EXPECT_EQ(p.Line(63), 30000);
}

}  // namespace
