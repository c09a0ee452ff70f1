// Statement 18 over a small company: the print year's trial balance rolled up, the cells' lists with
// some accounts under private works and some under public works, page 1 then page 2 in one run.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "printing/layouts/supplementary_result.h"
#include "result_layout_fixture.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// One value label and the exact text it must print; an empty text means the label has to come out
// blank.
struct Shown {
    const char *name;
    const char *text;
};

// The list code is also the name of the value label on the page: Code(220, 1) gives CH18_220_1 for
// both.
QString Code(int aLine, int aColumn) { return QStringLiteral("CH18_%1_%2").arg(aLine).arg(aColumn); }

// A line's account in one column.
void Cell(ResultCompany &c, int aLine, int aColumn, const char *aAccount) {
    c.List(Code(aLine, aColumn), {QLatin1String(aAccount)});
}

TEST(Statement18Layouts, EdgeCasesOfBothPages) {
    struct Case {
        const char *what;
        std::function<void(ResultCompany &)> fill;
        std::vector<Shown> shown;
        // Unrounded amounts, checked beside the texts because a blank or rounded text hides what
        // lies under it. The keys compare as pointers, which is enough because the map is only
        // walked through, not searched.
        std::map<const char *, double> values;
    };
    const std::vector<Case> cases = {
        {"without record, an account without row, and the blank public-works cells",
         [](ResultCompany &c) {
             c.Balance(2023, QStringLiteral("7011"), -500);
             Cell(c, 200, 1, "7011");
             Cell(c, 200, 2, "7011");
             Cell(c, 210, 2, "7011");
             // No balance is given for 6299, so its cell must be blank with value 0.
             Cell(c, 330, 1, "6299");
         },
         {{"CH18_200_1", "500"}, {"CH18_200_2", ""}, {"CH18_210_2", ""}, {"CH18_200_3", "500"}, {"CH18_240_2", ""},
          {"CH18_330_1", ""}, {"CH18_250_2", ""}, {"CH18_240_3", "500"}},
         {{"CH18_200_2", 0}, {"CH18_330_1", 0}}},
        {"a sales account with a debit balance and costs above the turnover",
         [](ResultCompany &c) {
             c.Balance(2023, QStringLiteral("7121"), 100);
             c.Balance(2023, QStringLiteral("6011"), 700);
             c.Balance(2023, QStringLiteral("7122"), -300);
             Cell(c, 220, 1, "7121");
             Cell(c, 220, 2, "7122");
             Cell(c, 250, 1, "6011");
         },
         {{"CH18_220_1", "(100)"}, {"CH18_220_2", "300"}, {"CH18_220_3", "200"}, {"CH18_300_1", "(800)"},
          {"CH18_300_2", "300"}, {"CH18_300_3", "(500)"}},
         {}},
        {"under one unit, and totals of unrounded values",
         [](ResultCompany &c) {
             c.Balance(2023, QStringLiteral("6251"), 0.3);
             c.Balance(2023, QStringLiteral("6261"), -0.3);
             c.Balance(2023, QStringLiteral("6311"), 0.4);
             c.Balance(2023, QStringLiteral("6314"), 0.4);
             c.Balance(2023, QStringLiteral("6351"), 0.4);
             Cell(c, 320, 1, "6251");
             Cell(c, 350, 1, "6261");
             Cell(c, 440, 1, "6311");
             Cell(c, 450, 1, "6314");
             Cell(c, 460, 1, "6351");
         },
         {{"CH18_320_1", ""}, {"CH18_350_1", "(0)"}, {"CH18_440_1", ""}, {"CH18_450_1", ""}, {"CH18_460_1", ""},
          {"CH18_520_1", "1"}, {"CH18_520_3", "1"}},
         {{"CH18_520_1", 1.2}}},
        {"line 650 reads page 1 column by column",
         [](ResultCompany &c) {
             c.Balance(2023, QStringLiteral("7121"), -1000);
             c.Balance(2023, QStringLiteral("7122"), -400);
             Cell(c, 220, 1, "7121");
             Cell(c, 220, 2, "7122");
             const struct {
                 int line;
                 const char *account;
             } charges[] = {{310, "6111"}, {320, "6251"}, {440, "6311"}, {530, "6411"}, {570, "6511"}};
             for (const auto &k : charges) {
                 c.Balance(2023, QLatin1String(k.account), 100);
                 Cell(c, k.line, 1, k.account);
             }
             c.Balance(2023, QStringLiteral("7411"), -50);
             Cell(c, 610, 1, "7411");
             Cell(c, 610, 2, "7411");
         },
         {{"CH18_300_1", "1,000"}, {"CH18_600_1", "500"}, {"CH18_640_1", "50"}, {"CH18_650_1", "550"},
          {"CH18_650_2", "450"}, {"CH18_650_3", "1,000"}, {"CH18_940_3", "1,000"}},
         {}},
        {"an exceptional loss lowers 940, and the tax above the result",
         [](ResultCompany &c) {
             c.Balance(2023, QStringLiteral("7121"), -1000);
             c.Balance(2023, QStringLiteral("7122"), -100);
             c.Balance(2023, QStringLiteral("6871"), 200);
             c.Balance(2023, QStringLiteral("6911"), 300);
             Cell(c, 220, 1, "7121");
             Cell(c, 220, 2, "7122");
             Cell(c, 920, 1, "6871");
             Cell(c, 950, 2, "6911");
         },
         {{"CH18_920_1", "(200)"}, {"CH18_920_3", "(200)"}, {"CH18_940_1", "800"}, {"CH18_940_2", "100"},
          {"CH18_940_3", "900"}, {"CH18_960_1", "800"}, {"CH18_960_2", "(200)"}, {"CH18_960_3", "600"}},
         {}},
        {"a loss before tax",
         [](ResultCompany &c) {
             c.Balance(2023, QStringLiteral("6871"), 200);
             Cell(c, 920, 1, "6871");
         },
         {{"CH18_940_1", "(200)"}, {"CH18_960_1", "(200)"}, {"CH18_960_3", "(200)"}},
         {}},
    };
    // Each case gets a fresh company, so balances and lists can't carry over. The balances are
    // entered before RollUp, and both pages print in one run because page 2 computes from page 1's
    // figures.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ResultCompany c;
        k.fill(c);
        c.RollUp();
        const Pages p = c.Print<TFCH18_1, TFCH18_2>();
        for (const Shown &s : k.shown) EXPECT_EQ(p.text(s.name), QString::fromUtf8(s.text)) << s.name;
        for (const auto &[name, value] : k.values) EXPECT_NEAR(p.value(name), value, 1e-9) << name;
    }
}

// Column (4) of line 650 adds page 2's two columns, never page 1's column (4); page 2 alone counts
// page 1's operands as 0.
TEST(Statement18Layouts, Line650) {
    ResultCompany c;
    c.Balance(2023, QStringLiteral("7121"), -1000);
    c.Balance(2023, QStringLiteral("7411"), -50);
    Cell(c, 220, 1, "7121");
    Cell(c, 610, 1, "7411");
    c.RollUp();
    {
        // The run keeps its layouts: the second ensure must return the same page 1 that was
        // evaluated, or the altered column would not be in reach of page 2 and the check would
        // prove nothing.
        RunLayouts run(LayoutRegistry::Standard(), c.context);
        run.ensure<TFCH18_1>().evaluate();
        // Page 1's total column altered after its pass: page 2 does not read it.
        run.ensure<TFCH18_1>().element(QStringLiteral("CH18_300_3")).setScaledValue(999990000);
        // Page 1 is not evaluated again here, since that would overwrite the altered figure. The
        // expected 1,050 is column 1's 1000 + 50 plus an empty column 2.
        const report::FieldMap second = run.ensure<TFCH18_2>().evaluate();
        EXPECT_EQ(second.text(QStringLiteral("CH18_650_3")), QStringLiteral("1,050"));
    }
    const report::FieldMap alone = c.PrintOne<TFCH18_2>();
    EXPECT_EQ(alone.text(QStringLiteral("CH18_650_1")), QStringLiteral("50"));
    EXPECT_EQ(alone.text(QStringLiteral("QRLabel27")), QStringLiteral("640"));
}

TEST(Statement18Layouts, FootnoteByCompanyType) {
    // Types B and C name different forms at the end of the note; type A has the bare sentence.
    const struct {
        char type;
        const char *text;
    } cases[] = {
        {'B', "( يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف (أ 20 ص 2/2"},
        {'C', "( يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف (ش 20 ص 2/2"},
        {'A', "يدوّن في هذه الخانة مخصصات إستهلاكات الاصول الثابتة المعتمدة من قبل المكلف"},
    };
    for (const auto &k : cases) {
        ResultCompany c(QLatin1Char(k.type));
        c.Balance(2023, QStringLiteral("7011"), -10);
        c.RollUp();
        EXPECT_EQ(c.PrintOne<TFCH18_1>().text(QStringLiteral("QRLabel9")), QString::fromUtf8(k.text)) << k.type;
    }
}

// Every class 6 and class 7 account in exactly one list of one column: line 960 (4) is the year's
// revenues less its charges; a line left out of a formula shows here.
TEST(Statement18Layouts, NetResultIsRevenuesLessCharges) {
    ResultCompany c;
    double result = 0;
    int n = 0;
    for (const ResultPrintLine &l : Statement18Page1Lines() + Statement18Page2Lines()) {
        // Only CR and DB lines are given an account; the other rules are skipped.
        if (l.rule != ResultPrintLine::CR && l.rule != ResultPrintLine::DB) continue;
        for (int column : {1, 2}) {
            // These two cells stay blank whatever is listed, so an amount here would count in the
            // expected result but not on the form.
            if (column == 2 && (l.number == 200 || l.number == 210)) continue;
            const bool revenue = l.rule == ResultPrintLine::CR;
            const QString account = QStringLiteral("%1%2%3").arg(revenue ? 7 : 6).arg(100 + l.number).arg(column);
            ++n;
            // Mostly on the line's own side, every fifth on the other; the private works' disposals (840,
            // 880) take a net on their own side only, as statement 16's lines do.
            const bool ownSideOnly = column == 1 && (l.number == 840 || l.number == 880);
            // Amounts run 13, 23, 33 and so on, with the fifth at -53. Because they all differ, a
            // single account left out shifts the total by 10n + 3 and so points to its n.
            const double amount = (n % 5 == 0 && !ownSideOnly ? -1 : 1) * (10 * n + 3);
            // Revenue is entered as a credit, hence the changed sign, while the expected result
            // adds revenue and subtracts charges.
            c.Balance(2023, account, revenue ? -amount : amount);
            result += revenue ? amount : -amount;
            c.List(Code(l.number, column), {account});
        }
    }
    c.RollUp();
    const Pages p = c.Print<TFCH18_1, TFCH18_2>();
    EXPECT_NEAR(p.value("CH18_960_3"), result, 1e-6);
    EXPECT_NEAR(p.value("CH18_960_3"), p.value("CH18_960_1") + p.value("CH18_960_2"), 1e-6);
}

// With blank form no value label is evaluated.
TEST(Statement18Layouts, BlankFormPrintsNoFigure) {
    ResultCompany c;
    c.Balance(2023, QStringLiteral("7121"), -1000);
    Cell(c, 220, 1, "7121");
    c.RollUp();
    // Set before Print, where the labels are evaluated; without it CH18_220_1 would show 1,000.
    PrintRun().PrintBlankForm = true;
    const Pages p = c.Print<TFCH18_1, TFCH18_2>();
    for (const char *name : {"CH18_220_1", "CH18_220_3", "CH18_240_1", "CH18_650_1", "CH18_960_3"})
        EXPECT_EQ(p.text(name), QString()) << name;
}

}  // namespace
