// Statement 14 printed from the trial balance of two years: each movement in its column, the
// overrides of the entry screen, the recoveries with account 28, the nets and type H's caption.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "print_run_support.h"
#include "print_year_company.h"
#include "printing/layouts/cash_flow.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch14.h"
#include "support/consistent_balance.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The flag says which way a rise counts. With true, 1400 after 1000 is a use of 400 and 700 after
// 1000 a resource of 300; with false, 800 after 500 is a resource of 300 and 300 after 500 a use
// of 200. The net keeps only the larger side, so 1000 against 400 leaves 600 in uses. The other
// column is checked in every case, and equal amounts must leave both at 0.
TEST(CashFlow, VariationAndNetPutEachAmountInItsColumn) {
    struct Case {
        Ch14Columns got;
        double uses, resources;
    } cases[] = {
        {Ch14Variation(Amt(1400), Amt(1000), true), 400, 0},  {Ch14Variation(Amt(700), Amt(1000), true), 0, 300},
        {Ch14Variation(Amt(800), Amt(500), false), 0, 300},   {Ch14Variation(Amt(300), Amt(500), false), 200, 0},
        {Ch14Variation(Amt(500), Amt(500), true), 0, 0},      {Ch14Net(Amt(1000), Amt(400)), 600, 0},
        {Ch14Net(Amt(400), Amt(1000)), 0, 600},               {Ch14Net(Amt(900), Amt(900)), 0, 0},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(k.got.uses, k.uses);
        EXPECT_EQ(k.got.resources, k.resources);
    }
}

// A test fills the company with balances and cells first and prints last, since Print() works on
// what the workspace holds at that moment. The inherited constructors allow a company with or
// without a type letter.
class CashFlowCompany : public PrintYearCompany {
public:
    using PrintYearCompany::PrintYearCompany;

    // Stores one statement line for 2023. The same account list goes into both account fields, so
    // a test compares like with like between the two years. An amount counts in two ways below:
    // with the override flag it beats what the accounts hold, and with an empty list it is the
    // stored figure itself.
    void Cell(const char *aCode, const QStringList &aAccounts, bool aOverridden = false, double aAmount = 0) {
        TTblAccCmpnt &t = *fx.ws().TblAccCmpnt;
        t.append();
        t.FldWrString(TTblAccCmpnt::CODE, QLatin1String(aCode));
        t.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
        t.FldWrString(TTblAccCmpnt::OLDACCOUNT, JoinAccountList(aAccounts));
        t.FldWrString(TTblAccCmpnt::NEWACCOUNT, JoinAccountList(aAccounts));
        t.FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, aOverridden);
        t.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(aAmount));
        t.post();
    }
    // The balance has to be prepared before the layout is evaluated. A failure is reported with
    // EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
    // function that returns a FieldMap.
    report::FieldMap Print() {
        EXPECT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
        RunLayouts run(LayoutRegistry::Standard(), context);
        return Evaluate(run.ensure<TFCH14>());
    }
};

// A field of the page and the exact text expected in it: thousands separated by a comma, a
// negative in parentheses, and an empty string for a field that prints nothing.
struct Printed {
    const char *label;
    const char *text;
};

TEST(CashFlow, EachCaseByHand) {
    // Each case is a function rather than a table of balances, so it can mix balances and cells
    // freely on a company of its own.
    struct Case {
        const char *what;
        std::function<void(CashFlowCompany &)> fill;
        std::vector<Printed> expected;
    };
    const std::vector<Case> cases = {
        {"a profit in (2), its net and the cash balance",
         [](CashFlowCompany &c) {
             c.Balance(2023, "7001", -1500);
             c.Cell("CH14_120_1", {"7", "6"});
         },
         {{"CH14_120_1", ""}, {"CH14_120_2", "1,500"}, {"CH14_160_2", "1,500"}, {"CH14_165_1", ""}, {"CH14_165_2", "1,500"},
          {"CH14_260_2", "1,500"}, {"CH14_500_2", "1,500"}, {"CH14_510_1", "1,500"}, {"CH14_510_2", ""}}},
        {"a loss in (1)",
         [](CashFlowCompany &c) {
             c.Balance(2023, "6011", 1500);
             c.Cell("CH14_120_1", {"7", "6"});
         },
         {{"CH14_120_1", "1,500"}, {"CH14_120_2", ""}, {"CH14_165_1", "1,500"}, {"CH14_260_1", "1,500"}}},
        {"stock rising, suppliers rising, receivables falling",
         [](CashFlowCompany &c) {
             c.Balance(2022, "3001", 1000);
             c.Balance(2023, "3001", 1400);
             c.Balance(2022, "4011", -500);
             c.Balance(2023, "4011", -800);
             c.Balance(2022, "4111", 900);
             c.Balance(2023, "4111", 600);
             c.Cell("CH14_170_1", {"3"});
             c.Cell("CH14_190_1", {"401"});
             c.Cell("CH14_180_1", {"411"});
         },
         {{"CH14_170_1", "400"}, {"CH14_170_2", ""}, {"CH14_190_1", ""}, {"CH14_190_2", "300"}, {"CH14_180_2", "300"},
          {"CH14_180_1", ""}, {"CH14_240_1", "400"}, {"CH14_240_2", "600"}, {"CH14_250_2", "200"}, {"CH14_250_1", ""}}},
        {"an overridden negative cell and an overridden 0",
         [](CashFlowCompany &c) {
             c.Balance(2023, "2211", 5000);
             c.Cell("CH14_270_1", {"22"}, true, -250);
             // The flag, not the amount, marks an override: a 0 entered by hand must print blank
             // and not fall back on the 5000 of account 22.
             c.Cell("CH14_280_1", {"22"}, true, 0);
         },
         {{"CH14_270_1", "(250)"}, {"CH14_280_1", ""}, {"CH14_320_1", "(250)"}, {"CH14_330_2", "250"}}},
        // Line 150 deducts the recoveries (a credit of 779) the result holds, once, and reads nothing else.
        {"recoveries deducted in (1), whatever account 28 holds",
         [](CashFlowCompany &c) {
             c.Balance(2023, "7791", -300);
             c.Balance(2023, "2811", 300);
             c.Cell("CH14_150_1", {"779"});
         },
         {{"CH14_150_1", "300"}, {"CH14_150_2", ""}}},
        {"a debit of 779 is no recovery: the result alone counts it",
         [](CashFlowCompany &c) {
             c.Balance(2023, "7791", 1000);
             c.Balance(2023, "2811", 50);
             c.Cell("CH14_120_1", {"7", "6"});
             c.Cell("CH14_150_1", {"779"});
         },
         {{"CH14_150_1", ""}, {"CH14_150_2", ""}, {"CH14_120_1", "1,000"}, {"CH14_160_1", "1,000"},
          {"CH14_165_1", "1,000"}, {"CH14_260_1", "1,000"}, {"CH14_500_1", "1,000"}, {"CH14_510_2", "1,000"}}},
        {"a provision taken back (7791 C against 4911 D) moves no cash",
         [](CashFlowCompany &c) {
             c.Balance(2023, "7791", -1000);
             c.Balance(2023, "4911", 1000);
             c.Cell("CH14_120_1", {"7", "6"});
             c.Cell("CH14_150_1", {"779"});
         },
         {{"CH14_120_2", "1,000"}, {"CH14_150_1", "1,000"}, {"CH14_165_1", ""}, {"CH14_165_2", ""},
          {"CH14_500_1", ""}, {"CH14_500_2", ""}, {"CH14_510_1", ""}, {"CH14_510_2", ""}}},
        // An asset of 3,000 depreciated by 1,200 sold for 2,500, one bought for 1,000, 500 depreciated;
        // the year before sold another for 900.
        {"a disposal: its price on 285, what was bought on 270",
         [](CashFlowCompany &c) {
             for (const auto &[year, account, amount] : std::vector<std::tuple<int, const char *, double>>{
                      {2022, "2241", 6000}, {2022, "2821", -2000}, {2022, "7811", -900}, {2023, "2241", 4000},
                      {2023, "2821", -1300}, {2023, "6511", 500}, {2023, "6811", 1800}, {2023, "7811", -2500}})
                 c.Balance(year, QLatin1String(account), amount);
             // 28 stands in the list beside the asset accounts, so the line works on net values.
             c.Cell("CH14_270_1", {"21", "22", "28"});
             c.Cell("CH14_285_1", {"781"});
         },
         {{"CH14_270_1", "1,000"}, {"CH14_270_2", ""}, {"CH14_285_1", ""}, {"CH14_285_2", "2,500"}}},
        {"cash at the end of the year and stored lines",
         [](CashFlowCompany &c) {
             c.Balance(2023, "5121", 700);
             c.Cell("CH14_530_1", {"51", "53"});
             c.Cell("CH14_520_1", {}, false, 300);
             c.Cell("CH14_390_2", {}, false, 40);
         },
         {{"CH14_530_1", "700"}, {"CH14_530_2", ""}, {"CH14_520_1", "300"}, {"CH14_390_2", "40"}, {"CH14_420_2", "40"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // A new company for each case, so that no balance or cell carries over to the next.
        CashFlowCompany c;
        k.fill(c);
        const report::FieldMap f = c.Print();
        for (const Printed &p : k.expected) EXPECT_EQ(f.text(QLatin1String(p.label)), QString::fromUtf8(p.text)) << p.label;
    }
}

// Two years of a company whose trial balances contradict nothing, its cash-flow screen opened: the
// printed statement's row 510 is the change in cash between the two years, on the side of a rise.
TEST(CashFlow, CashBalanceIsTheChangeInCashOfAConsistentCompany) {
    CashFlowCompany c;
    for (const ConsistentBalanceLine &l : ConsistentBalance(2023))
        c.Balance(l.Year, l.Code, (l.Debit - l.Credit).toDouble());
    // The balances are rolled up before the screen is opened, and the screen is opened before
    // printing; the two tests that follow keep the same order.
    c.RollUp();
    const CellContext cells = CellContext(c.fx.ws()).WithWorkingYear(2023);
    // Takes the place of the Cell() calls of the cases by hand: the screen's own declaration is
    // opened for 2023.
    ScreenCells::Headless(TFOV_CH14::Declaration(), cells);
    // The expected change comes straight from the cash accounts 51 and 53, this year less the year
    // before, and not from any line of the statement, so the two figures are reached
    // independently.
    const TAmount change = SumAccountList(cells, CellDefaultKind::DB, {QStringLiteral("51"), QStringLiteral("53")}) -
                           SumAccountList(cells, CellDefaultKind::PreviousYearDB, {QStringLiteral("51"), QStringLiteral("53")});
    // With no change in cash, a blank row 510 would also give 0 and the comparison below would
    // prove nothing.
    ASSERT_FALSE(change.isZero());
    const report::FieldMap f = c.Print();
    // Column 1 less column 2 gives a signed figure, positive for a rise in cash.
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("CH14_510_1")) - f.value(QStringLiteral("CH14_510_2")), change.toDouble());
}

// A partnership whose year before's profit of 600 went into its capital, a partner drawing 200 on
// his account, and which received a subsidy of 1,000, 300 of it taken to the result: the printed
// statement leaves out of the capital's and the loans' lines what moved no cash, as the screen does,
// and its row 510 is the change in cash.
TEST(CashFlow, LeavesOutWhatMovedTheFundsWithoutCash) {
    CashFlowCompany c{QLatin1Char('B')};
    c.fx.ws().FCompanyType = QLatin1Char('B');
    for (const auto &[year, account, amount] : std::vector<std::tuple<int, const char *, double>>{
             {2022, "1011", -10000}, {2022, "4512", -1000}, {2022, "7011", -600}, {2022, "5121", 11600},
             {2023, "1011", -10600}, {2023, "4512", -800}, {2023, "1411", -700}, {2023, "7821", -300}, {2023, "5121", 12400}})
        c.Balance(year, QLatin1String(account), amount);
    c.RollUp();
    ScreenCells::Headless(TFOV_CH14::Declaration(), CellContext(c.fx.ws()).WithWorkingYear(2023));
    const report::FieldMap f = c.Print();
    for (const Printed &p : std::vector<Printed>{{"CH14_120_2", "300"}, {"CH14_150_1", "300"}, {"CH14_350_1", ""}, {"CH14_350_2", ""},
                                                 {"CH14_380_1", ""}, {"CH14_380_2", "1,000"}, {"CH14_400_1", "200"}, {"CH14_510_1", "800"},
                                                 {"CH14_510_2", ""}})
        EXPECT_EQ(f.text(QLatin1String(p.label)), QString::fromUtf8(p.text)) << p.label;
}

// The equity moved without cash, printed as the screen reads it: a capital company's legal reserve
// turned into capital (1111 debited 1,000 of its 2,000, 1011 credited), and a sole establishment's
// capital brought in for cash (600) beside its year before's profit closed into a partner's account
// (455): the capital's line is the cash brought in, the partners' line nothing.
TEST(CashFlow, LeavesOutTheEquityMovedWithoutCash) {
    // Debit and credit are kept apart because the balance alone hides the movement: 1111 ends at a
    // credit of 1000, and only its debit column tells that 1000 left it during the year. That 1000
    // cancels the rise of 1011 from 10000 to 11000. In the second case the 500 on 4551 equals the
    // 2022 profit on 7011, so only the 600 of new capital remains.
    const struct {
        const char *what;
        char type;
        std::vector<std::tuple<int, const char *, double, double>> rows;  // year, account, debit, credit
        std::vector<Printed> expected;
    } cases[] = {
        {"a legal reserve turned into capital", 'C',
         {{2022, "1011", 0, 10000}, {2022, "1111", 0, 2000}, {2022, "5121", 12000, 0},
          {2023, "1011", 0, 11000}, {2023, "1111", 1000, 2000}, {2023, "5121", 12000, 0}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}, {"CH14_510_1", ""}, {"CH14_510_2", ""}}},
        {"capital brought in for cash, the profit closed into a partner's account", 'A',
         {{2022, "1011", 0, 10000}, {2022, "7011", 0, 500}, {2022, "5121", 10500, 0},
          {2023, "1011", 0, 10600}, {2023, "4551", 0, 500}, {2023, "5121", 11100, 0}},
         {{"CH14_350_1", ""}, {"CH14_350_2", "600"}, {"CH14_400_1", ""}, {"CH14_400_2", ""}, {"CH14_510_1", "600"}}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        CashFlowCompany c{QLatin1Char(k.type)};
        c.fx.ws().FCompanyType = QLatin1Char(k.type);
        for (const auto &[year, account, debit, credit] : k.rows) {
            const double balance = debit - credit;
            // The gross debit and credit go in as they are, followed by the balance as a positive
            // amount on its own side with 0 on the other. For 1111 in 2023 that is 1000, 2000, 0,
            // 1000.
            c.fx.AddBalance({{year, account, "", debit, credit, balance > 0 ? balance : 0, balance < 0 ? -balance : 0}});
        }
        c.RollUp();
        ScreenCells::Headless(TFOV_CH14::Declaration(), CellContext(c.fx.ws()).WithWorkingYear(2023));
        const report::FieldMap f = c.Print();
        for (const Printed &p : k.expected) EXPECT_EQ(f.text(QLatin1String(p.label)), QString::fromUtf8(p.text)) << p.label;
    }
}

TEST(CashFlow, TypeHLeavesTheCaptionOfLoansBlankButPrintsItsFigures) {
    // C is the control: the same figures under a type that does print the caption, so a blank for
    // H cannot come from the label being empty for everyone.
    for (const char type : {'C', 'H'}) {
        CashFlowCompany c{QLatin1Char(type)};
        // The loan is entered as a debit, so its growth from 100 to 600 counts as a use and the
        // 500 falls in column 1.
        c.Balance(2022, "1611", 100);
        c.Balance(2023, "1611", 600);
        c.Cell("CH14_380_1", {"161"});
        const report::FieldMap f = c.Print();
        EXPECT_EQ(f.text(QStringLiteral("QRLabel72")), type == 'H' ? QString() : QStringLiteral("قروض و اعانات")) << type;
        EXPECT_EQ(f.text(QStringLiteral("CH14_380_1")), QStringLiteral("500")) << type;
    }
}

// The rules above and below line 500 are thicker on every page but that of type A.
TEST(CashFlow, RulesAroundLine500ThickerButForTypeA) {
    for (const char type : {'A', 'C', 'H'}) {
        SCOPED_TRACE(type);
        CashFlowCompany c{QLatin1Char(type)};
        RunLayouts run(LayoutRegistry::Standard(), c.context);
        PrintLayout &layout = run.ensure<TFCH14>();
        layout.evaluate();
        // The rules are numbered by row, not by line code, so the row is found from the element
        // whose caption is 500. Its number is what follows the eight characters of T14_Line.
        QString row;
        for (const auto &e : layout.report().elements())
            if (e->name().startsWith(QLatin1String("T14_Line")) && e->caption() == QLatin1String("500"))
                row = e->name().mid(8);
        // An empty row would turn into 0 in toInt() and the checks below would look at the wrong
        // rules.
        ASSERT_FALSE(row.isEmpty());
        // The rule with the row's own number lies above the line and the next one below it. The
        // rule before them must stay at 0.25 for every type, which shows that the thickening stops
        // there. Both widths are exact in binary, so they can be compared with EXPECT_EQ.
        const qreal around = type == 'A' ? 0.25 : 0.5;
        EXPECT_EQ(layout.element(QStringLiteral("T14_Rule") + row).style().pen.widthF(), around);
        EXPECT_EQ(layout.element(QStringLiteral("T14_Rule%1").arg(row.toInt() + 1)).style().pen.widthF(), around);
        EXPECT_EQ(layout.element(QStringLiteral("T14_Rule%1").arg(row.toInt() - 1)).style().pen.widthF(), 0.25);
    }
}

// The blank form: the same page without a figure, in the wording of its own form.
TEST(CashFlow, BlankFormHasNoFigureAndItsOwnWording) {
    CashFlowCompany c;
    // The company has a real profit of 1,500, so a blank form without figures shows that the form
    // leaves them out, not that there was nothing to print.
    c.Balance(2023, "7001", -1500);
    c.Cell("CH14_120_1", {"7", "6"});
    EXPECT_TRUE(PrepareBalanceToBePrinted(c.fx.ws(), 2023));
    RunLayouts run(LayoutRegistry::Standard(), c.context);
    // Gathers the texts of all fields, so a caption is looked for by its wording whatever the name
    // of its field.
    const auto texts = [](const report::FieldMap &aFields) {
        QStringList all;
        for (const report::Field &f : aFields.fields()) all << f.text;
        return all;
    };
    const report::FieldMap blank = run.ensure<TFEmpty_CH14>().evaluate();
    for (const report::Field &f : blank.fields())
        EXPECT_FALSE(f.kind == report::ElementKind::ValueLabel || f.kind == report::ElementKind::ComputedLabel)
            << f.name.toStdString();
    // The field must be absent from the blank form, not merely empty.
    EXPECT_EQ(blank.find(QStringLiteral("CH14_120_2")), nullptr);
    // This caption and the one checked on the computed page differ by a single letter, a plain
    // alef here and an alef with hamza below there. Giving both the same spelling would break one
    // of the two checks.
    EXPECT_TRUE(texts(blank).contains(QStringLiteral("تعاد الاستهلاكات")));
    EXPECT_TRUE(texts(blank).contains(QStringLiteral("قروض و اعانات")));
    // Both forms come from the same run and the same balances, so the 1,500 found here is the
    // figure the blank form left out.
    const report::FieldMap computed = run.ensure<TFCH14>().evaluate();
    EXPECT_TRUE(texts(computed).contains(QStringLiteral("تعاد الإستهلاكات")));
    EXPECT_EQ(computed.text(QStringLiteral("CH14_120_2")), QStringLiteral("1,500"));
}

}  // namespace
