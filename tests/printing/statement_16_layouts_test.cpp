// Statement 16 over a small company: two years of trial balance rolled up, the cells' account lists
// written as the statement-16 screen leaves them, page 1 then page 2 evaluated in one run; and the
// one-page form of exempt establishments.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "printing/layouts/result_statement.h"
#include "result_layout_fixture.h"

using namespace zel;
using namespace zel::test;

namespace {

using Company = ResultCompany;

// Texts are UTF-8 and compared exactly; an empty text expects the field to print nothing.
struct Shown {
    const char *name;
    const char *text;
};

// Each case fills a fresh company, rolls it up and evaluates both pages. Fields are looked up on
// page 1 first and then on page 2, so a case can mix names from either.
TEST(Statement16Layouts, EdgeCasesOfBothPages) {
    struct Case {
        const char *what;
        std::function<void(Company &)> fill;
        std::vector<Shown> shown;
        // Holds the unrounded values behind the texts. The keys compare as pointers, which is
        // enough because the map is walked through and not searched.
        std::map<const char *, double> values;
    };
    const std::vector<Case> cases = {
        {"a cell without record and one with an empty list",
         [](Company &c) {
             c.Both(QStringLiteral("6262"), 100);
             c.List(QStringLiteral("CH16_330_1"), {});
         },
         {{"CH16_330_1", ""}, {"CH16_340_1", ""}, {"CH16_430_2", ""}, {"CH16_600_2", ""}},
         {{"CH16_330_1", 0}, {"CH16_340_1", 0}}},
        {"balances on the wrong side print in parentheses and lower their totals",
         [](Company &c) {
             // Charges are positive and revenues negative in the balance, so -100 on 6011 and 50
             // on 7011 are both on the wrong side. Revenues come to 1000 - 50 = 950 and the result
             // to 950 - (-100) = 1,050.
             c.Both(QStringLiteral("6011"), -100);
             c.Both(QStringLiteral("7011"), 50);
             c.Both(QStringLiteral("7021"), -1000);
             c.Line("CH16", 250, false, QStringLiteral("6011"));
             c.Line("CH16", 200, false, QStringLiteral("7011"));
             c.Line("CH16", 210, false, QStringLiteral("7021"));
         },
         {{"CH16_250_1", "(100)"}, {"CH16_290_2", "(100)"}, {"CH16_200_1", "(50)"}, {"CH16_240_2", "950"},
          {"CH16_300_2", "1,050"}, {"CH16_250_3", "(100)"}, {"CH16_300_3", "1,050"}},
         {{"CH16_290_2", -100}}},
        {"under one unit",
         [](Company &c) {
             // 0.4 prints blank, while -0.4 keeps its parentheses and prints (0). Together they
             // cancel out, so the total 430 is blank.
             c.Both(QStringLiteral("6262"), 0.4);
             c.Both(QStringLiteral("6263"), -0.4);
             c.Line("CH16", 330, false, QStringLiteral("6262"));
             c.Line("CH16", 360, false, QStringLiteral("6263"));
         },
         {{"CH16_330_1", ""}, {"CH16_360_1", "(0)"}, {"CH16_330_3", ""}, {"CH16_360_3", "(0)"}, {"CH16_430_2", ""}},
         {{"CH16_330_1", 0.4}, {"CH16_360_1", -0.4}}},
        {"line 650 reads page 1",
         [](Company &c) {
             // The years differ here alone, by 1000, which is exactly the gap expected between 767
             // and 1,767.
             c.Balance(2023, QStringLiteral("7011"), -1000);
             c.Balance(2022, QStringLiteral("7011"), -2000);
             c.Both(QStringLiteral("6111"), 100);
             c.Both(QStringLiteral("6251"), 20);
             c.Both(QStringLiteral("6311"), 30);
             c.Both(QStringLiteral("6411"), 40);
             c.Both(QStringLiteral("6511"), 50);
             c.Both(QStringLiteral("7411"), -7);
             c.Line("CH16", 200, false, QStringLiteral("7011"));
             // True puts the list in cell CH16_310_2, as this line takes its accounts in the
             // second column.
             c.Line("CH16", 310, true, QStringLiteral("6111"));
             c.Line("CH16", 320, false, QStringLiteral("6251"));
             c.Line("CH16", 440, false, QStringLiteral("6311"));
             c.Line("CH16", 530, false, QStringLiteral("6411"));
             c.Line("CH16", 570, false, QStringLiteral("6511"));
             c.Line("CH16", 610, false, QStringLiteral("7411"));
             // The year before's lines 260 and 630 were left without these accounts (their design lists
             // read 611 and 741).
             c.List(QStringLiteral("CH16_260_1"), {}, 2022);
             c.List(QStringLiteral("CH16_630_1"), {}, 2022);
         },
         {{"CH16_600_2", "240"}, {"CH16_650_2", "767"}, {"CH16_650_3", "1,767"}, {"CH16_940_2", "767"},
          {"CH16_960_3", "1,767"}},
         {{"CH16_650_2", 767}}},
        {"an exceptional loss lowers 940",
         [](Company &c) {
             c.Both(QStringLiteral("7011"), -1000);
             c.Both(QStringLiteral("6871"), 300);
             c.Both(QStringLiteral("6911"), 100);
             c.Line("CH16", 200, false, QStringLiteral("7011"));
             // 687 is on the other charges of 860 by default: the user moves it to 920.
             c.List(QStringLiteral("CH16_860_1"), {});
             // The 2022 cell is emptied too; otherwise the year before's column could count the
             // 300 on 860 as well as on 920.
             c.List(QStringLiteral("CH16_860_1"), {}, 2022);
             c.Line("CH16", 920, false, QStringLiteral("6871"));
             c.Line("CH16", 950, true, QStringLiteral("6911"));
         },
         {{"CH16_920_1", "(300)"}, {"CH16_920_3", "(300)"}, {"CH16_940_2", "700"}, {"CH16_940_3", "700"},
          {"CH16_950_2", "100"}, {"CH16_960_2", "600"}, {"CH16_960_3", "600"}},
         {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Company c;
        k.fill(c);
        // Comes after all balances are written and before the pages are evaluated, so the layouts
        // see the complete figures.
        c.RollUp();
        const Pages p = c.Print<TFCH16_1, TFCH16_2>();
        for (const Shown &s : k.shown) EXPECT_EQ(p.text(s.name), QString::fromUtf8(s.text)) << s.name;
        for (const auto &[name, value] : k.values) EXPECT_NEAR(p.value(name), value, 1e-9) << name;
    }
}

// Types B and C get the reference to page 2/2 of statement 20, each with its own letter; A and H
// get the sentence without it. The label is read from page 1.
TEST(Statement16Layouts, FootnoteByCompanyType) {
    const struct {
        char type;
        const char *text;
    } cases[] = {
        {'B', "( يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف (أ 20 ص 2/2"},
        {'C', "( يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف (ش 20 ص 2/2"},
        {'A', "يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف"},
        {'H', "يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف"},
    };
    for (const auto &k : cases) {
        Company c(QLatin1Char(k.type));
        c.Both(QStringLiteral("7011"), -10);
        c.RollUp();
        const Pages p = c.Print<TFCH16_1, TFCH16_2>();
        EXPECT_EQ(p.first.text(QStringLiteral("QRLabel9")), QString::fromUtf8(k.text)) << k.type;
    }
}

// Every class 6 and class 7 account in exactly one line's list: line 960 is the year's revenues less
// its charges, in both years; a line left out of a formula shows here.
TEST(Statement16Layouts, NetResultIsRevenuesLessCharges) {
    Company c;
    double revenues[2] = {0, 0}, charges[2] = {0, 0};
    int n = 0;
    // Taking the lines from the two pages' own tables means a line added there is covered without
    // touching this test.
    const auto lines = Statement16Page1Lines() + Statement16Page2Lines();
    for (const ResultPrintLine &l : lines) {
        // Keeps the lines that read accounts directly; the others have no list to fill.
        if (l.rule != ResultPrintLine::CR && l.rule != ResultPrintLine::DB && l.rule != ResultPrintLine::TotalDB) continue;
        const bool revenue = l.rule == ResultPrintLine::CR;
        const QString account = QStringLiteral("%1%2").arg(revenue ? 7 : 6).arg(100 + l.number);
        ++n;
        // Mostly on the line's own side, every fifth on the other; line 920 a loss.
        const double amount = (n % 5 == 0 ? -1 : 1) * (10 * n + 3) * (l.number == 920 ? -1 : 1);
        // Differs from the current amount, 13 against 27 for the first line, so mixed-up years
        // would not pass.
        const double previous = amount * 2 + 1;
        // Revenues are stored negated because the balance holds them as credits; the sums below
        // use the unsigned form.
        c.Balance(2023, account, revenue ? -amount : amount);
        c.Balance(2022, account, revenue ? -previous : previous);
        (revenue ? revenues : charges)[0] += amount;
        (revenue ? revenues : charges)[1] += previous;
        // TotalDB lines keep their list in column 2, the others in column 1.
        c.Line("CH16", l.number, l.rule == ResultPrintLine::TotalDB, account);
    }
    c.RollUp();
    const Pages p = c.Print<TFCH16_1, TFCH16_2>();
    // Both sides are sums of many doubles, possibly added in a different order, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(p.value("CH16_960_2"), revenues[0] - charges[0], 1e-6);
    EXPECT_NEAR(p.value("CH16_960_3"), revenues[1] - charges[1], 1e-6);
}

// Type J prints on one page, with cells under the J16 prefix. The same balances go into both
// years, so column 3 must repeat column 2.
TEST(Statement16Layouts, ExemptForm) {
    Company c(QLatin1Char('J'));
    c.Both(QStringLiteral("6262"), 900);
    c.Both(QStringLiteral("7411"), -1000);
    c.Both(QStringLiteral("7731"), -200);
    c.Both(QStringLiteral("6263"), 0.3);
    c.Line("J16", 330, false, QStringLiteral("6262"));
    c.Line("J16", 610, false, QStringLiteral("7411"));
    c.Line("J16", 700, false, QStringLiteral("7731"));
    c.Line("J16", 360, false, QStringLiteral("6263"));
    c.RollUp();
    const report::FieldMap f = c.PrintOne<TFJ16>();
    const auto text = [&f](const char *aName) { return f.text(QLatin1String(aName)); };
    EXPECT_EQ(text("J16_330_1"), QStringLiteral("900"));
    EXPECT_EQ(text("J16_600_2"), QStringLiteral("900"));
    EXPECT_EQ(text("J16_740_2"), QStringLiteral("1,200"));
    // The sign runs the other way from statement 16: charges of 900 less revenues of 1,200 give
    // (300), although revenues are higher.
    EXPECT_EQ(text("J16_960_2"), QStringLiteral("(300)"));
    EXPECT_EQ(text("J16_960_3"), QStringLiteral("(300)"));
    // A text form of "0" prints nothing and counts nothing; a cell without record likewise.
    EXPECT_EQ(text("J16_360_1"), QString());
    // The 0.3 is dropped from the value as well, whereas statement 16 keeps 0.4 behind a blank
    // text.
    EXPECT_EQ(f.value(QStringLiteral("J16_360_1")), 0.0);
    EXPECT_EQ(text("J16_340_1"), QString());
    EXPECT_EQ(text("J16_290_2"), QString());
}

}  // namespace
