// The list statements 30 (donations), 31 (public-works contracts) and 41 (participations) over small
// companies: the rows each page writes, the completeness errors that follow them, the amount lines
// and the checks against statement 16, statement 1 page 3 and the trial balance.
#include <gtest/gtest.h>

#include <cmath>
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

void Text(DeclarationCompany &c, const QString &aCode, const char *aText) { c.AddCell(aCode, kYear, 0, QString::fromUtf8(aText)); }
void Amount(DeclarationCompany &c, const QString &aCode, double aAmount) { c.AddCell(aCode, kYear, aAmount); }
QString Cell(const char *aStatement, int aLine, int aColumn) {
    return QStringLiteral("CH%1_%2_%3").arg(aStatement).arg(aLine).arg(aColumn);
}

const std::string kIncompleteRule = "يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر";

// ---- statement 30 ------------------------------------------------------------------------------

// Box 850 of statement 16, a debit from its account list.
void Box850(DeclarationCompany &c, double aAmount) {
    c.AddCell("CH16_850_1", kYear, 0, QString(), "6850");
    c.AddBalPrt(kYear, "6850", {aAmount, 0, aAmount, 0, 0, 0, 0, 0});
}

std::string Incomplete30(const std::string &aKind, int aNo) {
    return "ش30 | " + kIncompleteRule + " | " + aKind + " سطر رقم " + std::to_string(aNo) + " غير كامل | ";
}
const std::string kState = "الدولة اللبنانية الوزارة أو المؤسسات العامة";
const std::string kPublic = " مؤسسات ذات منفعة عامة";
const std::string kOthers = "أفراد وجمعيات و مؤسسات أخرى";
const std::string k850 = "ش30 | الخانة 270 (1) من ش 30 = الخانة 850 (2)  من ش 16 ص2 | قيمة غير صحيحة | 270(1)";

TEST(PageSh30, RowsAndTheirIncompleteErrors) {
    struct Case {
        const char *name;
        void (*fill)(DeclarationCompany &);
        Strings rows1, rows2, rows3;
        Strings errors;  // besides the box 850 check, which each case balances
        double line1, line2, line3;
    } cases[] = {
        {"named, zero amount",
         [](DeclarationCompany &c) { Text(c, Cell("30", 1, 1), "وزارة"); },
         {"وزارة|0"}, {}, {}, {Incomplete30(kState, 1)}, 0, 0, 0},
        {"amount without a name, each table",
         [](DeclarationCompany &c) {
             Amount(c, Cell("30", 2, 2), 100);
             Amount(c, Cell("30", 8, 3), 20.5);
             Amount(c, Cell("30", 24, 3), 3);
         },
         {}, {}, {},
         {Incomplete30(kState, 2), Incomplete30(kPublic, 2), Incomplete30(kOthers, 12)}, 100, 20.5, 3},
        {"table 2 without registration; only a registration",
         [](DeclarationCompany &c) {
             Text(c, Cell("30", 7, 1), "جمعية");
             Amount(c, Cell("30", 7, 3), 50);
             Text(c, Cell("30", 9, 2), "R9");
             Text(c, Cell("30", 13, 1), " فرد ");
             Text(c, Cell("30", 13, 2), "12");
             Amount(c, Cell("30", 13, 3), 1.25);
         },
         {}, {"جمعية||50"}, {" فرد |12|1.25"}, {Incomplete30(kPublic, 1), Incomplete30(kPublic, 3)}, 0, 50, 1.25},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        k.fill(company);
        Box850(company, k.line1 + k.line2 + k.line3);
        PageUnderTest p(company, "SH30");
        p.Build();
        EXPECT_EQ(p.Rows(1), k.rows1);
        EXPECT_EQ(p.Rows(2), k.rows2);
        EXPECT_EQ(p.Rows(3), k.rows3);
        EXPECT_EQ(p.Errors(), k.errors);
        EXPECT_EQ(p.Line(1), k.line1);
        EXPECT_EQ(p.Line(2), k.line2);
        EXPECT_EQ(p.Line(3), k.line3);
        EXPECT_EQ(p.Line(9), k.line1 + k.line2 + k.line3);
    }
}

TEST(PageSh30, EmptyStatementClearsTablesAndChecksBox850) {
    for (const double box850 : {0.0, 5.0}) {
        DeclarationCompany company;
        Box850(company, box850);
        PageUnderTest p(company, "SH30", "page SH30 ver 1\ntable 1\ntable 2\ntable 3\ntable 4\nfc 1-9\n");
        const TableList tables = p.page.Get_Table();
        // Puts an old row in each table and, below, 5 in each line, so that the empty tables and
        // zeros expected later can come only from Build.
        for (int i = 0; i < tables.Count(); ++i) SetCell(tables.Get_Item(i).Add(), 7, "old");
        FCList lines = p.page.Get_FC();
        for (int i = 0; i < lines.Count(); ++i) lines.Get_Item(i).Set_Submitted_AMT(5.0);
        p.Build();
        for (const int id : {1, 2, 3}) EXPECT_EQ(p.Rows(id), Strings()) << id;
        // Statement 30 fills tables 1 to 3, so a fourth table keeps what it had.
        EXPECT_EQ(p.Rows(4), Strings{"old"});
        for (int n = 1; n <= 9; ++n) EXPECT_EQ(p.Line(n), 0) << n;
        EXPECT_EQ(p.Errors(), box850 == 0 ? Strings() : Strings{k850}) << box850;
    }
}

TEST(PageSh30, Box270AgainstBox850IsExact) {
    // Line 9 adds the gifts in kind to the three tables; lines 4 to 6 are the gifts unconverted.
    for (const double box850 : {100.0002, 100.0001}) {
        // 90 in table 1 plus 10.0001 and 0.0001 in kind makes 100.0002. A box 850 of 100.0001 is
        // one ten-thousandth short and already fails, so the check allows no tolerance.
        DeclarationCompany company;
        Text(company, Cell("30", 1, 1), "وزارة");
        Amount(company, Cell("30", 1, 2), 90);
        Amount(company, "CH30_SUM4", 10.0001);
        Amount(company, "CH30_SUM5", 0.0001);
        Box850(company, box850);
        // Line 9 listed first: it does not rely on lines 1 to 3.
        PageUnderTest p(company, "SH30", "page SH30 ver 1\ntable 1\nfc 9\nfc 1-6\n");
        p.Build();
        EXPECT_EQ(p.Line(4), 10.0001);
        EXPECT_EQ(p.Line(5), 0.0001);
        // A sum of these two fractions in floating point need not be the double nearest to
        // 10.0002, so this comparison allows a few units in the last place.
        EXPECT_DOUBLE_EQ(p.Line(6), 10.0002);
        EXPECT_EQ(p.Line(9), 100.0002);
        EXPECT_EQ(p.Errors(), box850 == 100.0002 ? Strings() : Strings{k850}) << box850;
    }
}

// ---- statement 31 ------------------------------------------------------------------------------

std::string Incomplete31(int aNo) { return "ش31 | " + kIncompleteRule + " | سطر رقم " + std::to_string(aNo) + " غير كامل | "; }
const std::string k120 = "ش1 ص3 | على الخانة 120 في ش1ص3  أن تساوي الخانة 310 من ش31 | قيمة خاطئة | 120";

// Columns 1 to 4 (null: no record) and 5 to 7 of one contract line.
void Contract(DeclarationCompany &c, int aLine, std::vector<const char *> aTexts, std::vector<double> aAmounts) {
    // A null text leaves its record out, but the three amounts are stored even when they are 0.
    // The indexes are not checked, so callers must pass at least four texts and three amounts.
    for (int k = 0; k < 4; ++k)
        if (aTexts[std::size_t(k)]) Text(c, Cell("31", aLine, k + 1), aTexts[std::size_t(k)]);
    for (int k = 0; k < 3; ++k) Amount(c, Cell("31", aLine, k + 5), aAmounts[std::size_t(k)]);
}

TEST(PageSh31, RowsAndCompleteness) {
    struct Case {
        const char *name;
        void (*fill)(DeclarationCompany &);
        Strings rows, errors;
        double line1, line2, line3;
    } cases[] = {
        {"only transfers",
         [](DeclarationCompany &c) { Contract(c, 3, {nullptr, nullptr, nullptr, nullptr}, {0, 70, 80.5}); },
         {}, {}, 0, 70, 80.5},
        {"a ministry name alone",
         [](DeclarationCompany &c) { Contract(c, 1, {"وزارة الأشغال", nullptr, nullptr, nullptr}, {0, 0, 0}); },
         {"وزارة الأشغال||||0|0|0"}, {Incomplete31(1)}, 0, 0, 0},
        {"four texts, contract value 0",
         [](DeclarationCompany &c) { Contract(c, 2, {"وزارة", "C-1", "2023/01/05", "طرق"}, {0, 5, 5}); },
         {"وزارة|C-1|2023/01/05|طرق|0|5|5"}, {Incomplete31(2)}, 0, 5, 5},
        {"complete line",
         [](DeclarationCompany &c) { Contract(c, 14, {"وزارة", "C-1", "x", "طرق"}, {1000.5, 0, 0}); },
         {"وزارة|C-1|x|طرق|1000.5|0|0"}, {}, 1000.5, 0, 0},
        {"nothing but a cleared date",
         [](DeclarationCompany &c) { Contract(c, 4, {nullptr, nullptr, "  /  /    ", nullptr}, {0, 0, 0}); },
         {}, {}, 0, 0, 0},
        {"cleared date with the other columns given",
         [](DeclarationCompany &c) { Contract(c, 5, {"وزارة", "C-2", "  /  /    ", "بناء"}, {10, 0, 0}); },
         {"وزارة|C-2|  /  /    |بناء|10|0|0"}, {Incomplete31(5)}, 10, 0, 0},
    };
    // A date of only blanks and slashes counts as empty: alone it writes nothing, and beside
    // complete columns the line is still reported, its row keeping the blank mask. The form of a
    // date is not checked, since x passes.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        k.fill(company);
        PageUnderTest p(company, "SH31");
        p.Build();
        EXPECT_EQ(p.Rows(1), k.rows);
        EXPECT_EQ(p.Errors(), k.errors);
        EXPECT_EQ(p.Line(1), k.line1);
        EXPECT_EQ(p.Line(2), k.line2);
        EXPECT_EQ(p.Line(3), k.line3);
    }
}

TEST(PageSh31, Box310AgainstBox120) {
    struct Case {
        const char *name;
        double box310;
        bool has120;
        double box120;
        bool fails;
    } cases[] = {
        {"both 0", 0, true, 0, false},
        {"310 0, no 120 record", 0, false, 0, false},
        {"equal", 1000000, true, 1000000, false},
        {"half a unit apart", 1000000.5, true, 1000000, true},
        {"120 of another year only", 5, false, 0, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        Amount(company, "CH31_310", k.box310);
        if (k.has120) Amount(company, "CH1_120", k.box120);
        // The same amount under the year before would satisfy the check if the page ignored the
        // year. With 5 in box 310 and no box 120 for the declared year the check fails; with 0 in
        // box 310 the missing box does no harm.
        company.AddCell("CH1_120", kYear - 1, k.box310);
        PageUnderTest p(company, "SH31");
        p.Build();
        EXPECT_EQ(p.Line(4), k.box310);
        EXPECT_EQ(p.Errors(), k.fails ? Strings{k120} : Strings());
    }
}

TEST(PageSh31, WithoutTableOneTheLinesAndCheckStillRun) {
    DeclarationCompany company;
    // Three texts are missing, yet no incomplete error is expected: without table 1 on the page,
    // completeness is not checked.
    Contract(company, 1, {"وزارة", nullptr, nullptr, nullptr}, {7, 8, 9});
    Amount(company, "CH31_310", 3);
    PageUnderTest p(company, "SH31", "page SH31 ver 1\ntable 2\nfc 1-4\n");
    SetCell(p.page.Get_Table().Get_Item(0).Add(), 7, "old");
    p.Build();
    EXPECT_EQ(p.Rows(2), Strings{"old"});
    EXPECT_EQ(p.Errors(), Strings{k120});
    EXPECT_EQ(p.Line(1), 7);
    EXPECT_EQ(p.Line(2), 8);
    EXPECT_EQ(p.Line(3), 9);
    EXPECT_EQ(p.Line(4), 3);
}

// ---- statement 41 ------------------------------------------------------------------------------

const std::string k251 = "ش41 | الخانة 200 من ش 41 +الخانة 300 من ش 41 = الخانة 251 (3) من ش 15 | قيمة خاطئة | 200 + 300";
std::string Missing41(const char *aRule, int aNo) {
    return std::string("ش41 | ") + aRule + " | سطر رقم " + std::to_string(aNo) + " غير كامل | ";
}

TEST(PageSh41, RowsAndRequiredColumns) {
    DeclarationCompany company;
    // Lebanese: line 2 without registration, line 3 named without amounts, line 5 amounts only.
    Text(company, Cell("41", 2, 1), "شركة أ");
    Amount(company, Cell("41", 2, 3), 1000000);
    Amount(company, Cell("41", 2, 5), 10.5);
    Text(company, Cell("41", 3, 1), "شركة ب");
    Text(company, Cell("41", 3, 2), "77");
    Amount(company, Cell("41", 5, 3), 250);
    // Foreign: line 9 without country, line 17 complete.
    Text(company, Cell("41", 9, 1), "Foreign A");
    Text(company, Cell("41", 9, 3), "FR");
    Amount(company, Cell("41", 9, 5), 500000);
    Text(company, Cell("41", 17, 1), "Foreign B");
    Text(company, Cell("41", 17, 2), "مصر");
    Amount(company, Cell("41", 17, 6), 2.25);
    company.AddBalance(kYear, "2510", "251", 1500250, 0);
    PageUnderTest p(company, "SH41");
    p.Build();
    // The outer parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(p.Rows(1), (Strings{"شركة أ||1000000|10.5", "شركة ب|77|0|0"}));
    EXPECT_EQ(p.Rows(2), (Strings{"Foreign A||FR|500000|0", "Foreign B|مصر||0|2.25"}));
    EXPECT_EQ(p.Errors(), (Strings{Missing41("يجب إدخال رقم التسجيل", 2), Missing41("يجب إدخال اسم البلد", 1)}));
    EXPECT_EQ(p.Line(39), 1000250);
    EXPECT_EQ(p.Line(48), 10.5);
    EXPECT_EQ(p.Line(49), 500000);
    EXPECT_EQ(p.Line(50), 2.25);
}

TEST(PageSh41, ValuesAgainstAccount251) {
    struct Case {
        const char *name;
        const char *fragment;
        double balance;
        bool fails;
    } cases[] = {
        {"equal", "page SH41 ver 1\ntable 1\ntable 2\nfc 39\nfc 48-50\n", 1500000, false},
        {"half a unit apart", "page SH41 ver 1\ntable 1\ntable 2\nfc 39\nfc 48-50\n", 1500000.5, true},
        // Line 49 first: V1 is not yet kept, so the foreign values alone meet the balance.
        {"line 49 before 39, against both", "page SH41 ver 1\nfc 49\nfc 39\n", 1500000, true},
        {"line 49 before 39, against V2", "page SH41 ver 1\nfc 49\nfc 39\n", 500000, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        Amount(company, Cell("41", 1, 3), 1000000);
        Amount(company, Cell("41", 9, 5), 500000);
        // The declaration year's trial balance, not the working year's.
        company.AddBalance(kYear, "2510", "251", k.balance, 0);
        // If the page took this 7 as the balance, the cases that expect no error would fail.
        company.AddBalance(DeclarationCompany::kWorkingYear, "2510", "251", 7, 0);
        PageUnderTest p(company, "SH41", k.fragment);
        p.Build();
        EXPECT_EQ(p.Errors(), k.fails ? Strings{k251} : Strings());
        // The order of the lines changes only the check; both amounts come out the same.
        EXPECT_EQ(p.Line(39), 1000000);
        EXPECT_EQ(p.Line(49), 500000);
    }
}

}  // namespace
