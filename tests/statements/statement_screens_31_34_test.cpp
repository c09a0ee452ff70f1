// The calculations of statements 31 to 34 on headless cells, the running balance of the exemption
// statements, and the digits-only cells of the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <utility>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch31.h"
#include "statements/screens/ch32.h"
#include "statements/screens/ch33.h"
#include "statements/screens/ch34.h"
#include "statements/screens/exemption_balances.h"
#include "support/reading_order.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

using Texts = std::vector<std::pair<const char *, const char *>>;

// Each case starts from a ceiling of 1,000,000 and subtracts the second number of each line in
// turn. The first number, the profit, counts only in the cases that set the flag.
TEST(ExemptionBalancesTest, RunDownTheCeiling) {
    struct Case {
        const char *what;
        // Passed on as the third argument. With false, lines with a profit of 0 still get a
        // balance; with true, a line whose profit is 0 or less comes back as 0 and marked cleared.
        bool clearYearsWithoutProfit;
        std::vector<ExemptionLine> lines;
        std::vector<ExemptionBalance> expected;
    };
    // The loss year case traced: 1,000,000 - 100,000 leaves 900,000; the year with -5 is cleared
    // and its 80,000 is not deducted; the next year takes 200,000 from 900,000, not from the 0
    // shown above it, and gives 700,000.
    const std::vector<Case> cases = {
        {"lines without deduction repeat the balance", false,
         {{0, 300000}, {0, 200000}, {0, 0}},
         {{700000, false}, {500000, false}, {500000, false}}},
        {"a first line without deduction keeps the ceiling", false,
         {{0, 0}, {0, 100000}},
         {{1000000, false}, {900000, false}}},
        {"profitable years run down in turn", true,
         {{10, 100000}, {10, 200000}, {10, 0}, {10, 50000}},
         {{900000, false}, {700000, false}, {700000, false}, {650000, false}}},
        {"a loss year is cleared and the next runs from the balance before it", true,
         {{10, 100000}, {-5, 80000}, {10, 200000}},
         {{900000, false}, {0, true}, {700000, false}}},
        {"a first year without profit leaves the ceiling whole", true,
         {{0, 50000}, {10, 100000}},
         {{0, true}, {900000, false}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<ExemptionBalance> got = RunningBalances(1000000, k.lines, k.clearYearsWithoutProfit);
        // Has to stop the test on a mismatch, because the loop below indexes the expected list
        // with the size of the result and would read past its end.
        ASSERT_EQ(got.size(), k.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Balance, k.expected[i].Balance) << i;
            EXPECT_EQ(got[i].Cleared, k.expected[i].Cleared) << i;
        }
    }
}

// GoogleTest builds a new fixture for each test, so the company and its records are not carried
// from one test to the next.
class Screens3134Test : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;

    // Amounts are kept multiplied by 10000, so a record of 420000 reads as 42. A text that is not
    // a number converts to 0, so an empty answer reads the same as a stored zero.
    double Stored(const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = :p0"), {aCode}).toDouble();
    }
    // Empties the records before the cells are built, so a second call in the same test starts
    // from blank cells. To see what was stored, build the cells directly instead, as the statement
    // 34 test does when it reopens.
    std::unique_ptr<ScreenCells> Typed(const ScreenDeclaration &aScreen, const Texts &aTyped) {
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
        auto cells = ScreenCells::Headless(aScreen, c.context());
        for (const auto &[code, text] : aTyped) Type(*cells, QString::fromUtf8(code), QString::fromUtf8(text));
        return cells;
    }
    // Compares display texts, thousands separators included, and says nothing about the records;
    // Stored reads those.
    void ExpectShown(const ScreenCells &aCells, const Texts &aShown) {
        for (const auto &[code, text] : aShown)
            EXPECT_EQ(aCells[QString::fromUtf8(code)].Text(), QString::fromUtf8(text)) << code;
    }
};

// Column 5 gives 1000 + 500 = 1,500, and columns 6 and 7 have one entry each. The 99999 in
// CH31_310 is large enough to show up in whichever total picked it up by mistake.
TEST_F(Screens3134Test, Statement31TotalsIgnoreTheTaxableAmount) {
    auto cells = Typed(TFCH31::Declaration(), {{"CH31_1_5", "1000"}, {"CH31_14_5", "500"}, {"CH31_2_6", "300"},
                                               {"CH31_14_7", "70"}, {"CH31_310", "99999"}});
    ExpectShown(*cells, {{"Ch31_Sum1", "1,500"}, {"Ch31_Sum2", "300"}, {"Ch31_Sum3", "70"}, {"CH31_310", "99,999"}});
}

TEST_F(Screens3134Test, Statement32SumsTheTenLines) {
    auto cells = Typed(TFCH32::Declaration(), {{"CH32_1_2", "-200"}, {"CH32_10_2", "1000"}, {"CH32_1_3", "400"},
                                               {"CH32_10_3", "100"}, {"CH32_5_4", "30"}, {"CH32_12_1", "777"}});
    ExpectShown(*cells, {{"CH32_11_1", "800"}, {"CH32_11_2", "500"}, {"CH32_11_3", "30"}});
}

TEST_F(Screens3134Test, Statement33BalancesAreShownNotStored) {
    struct Case {
        const char *what;
        Texts typed, shown;
    };
    const std::vector<Case> cases = {
        {"two deductions", {{"CH33_7", "1000000"}, {"CH33_1_3", "300000"}, {"CH33_2_3", "200000"}},
         {{"CH33_1_4", "700,000"}, {"CH33_2_4", "500,000"}, {"CH33_3_4", "500,000"}, {"CH33_10_4", "500,000"},
          {"CH33_11_2", "500,000"}}},
        {"first line without deduction", {{"CH33_7", "1000000"}, {"CH33_2_3", "100000"}},
         {{"CH33_1_4", "1,000,000"}, {"CH33_2_4", "900,000"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        auto cells = Typed(TFCH33::Declaration(), k.typed);
        ExpectShown(*cells, k.shown);
        // The cells show balances such as 500,000 at this point, so reading 0 for every line
        // proves that the calculation stays out of the records.
        for (int line = 1; line <= 10; ++line) EXPECT_EQ(Stored(QStringLiteral("CH33_%1_4").arg(line)), 0) << line;
    }
    // The balance total stays an entered amount.
    auto cells = Typed(TFCH33::Declaration(), {{"CH33_7", "1000"}, {"CH33_11_3", "42"}});
    // With a ceiling of 1,000 and no deductions, a calculated figure would be built from balances
    // of 1,000. 42 can only be what was typed.
    EXPECT_EQ(Stored(QStringLiteral("CH33_11_3")), 42);
}

TEST_F(Screens3134Test, Statement34ClearsYearsWithoutProfitAndStoresTheBalanceTotal) {
    {
        SCOPED_TRACE("profitable years");
        auto cells = Typed(TFCH34::Declaration(),
                           {{"CH34_6_2", "1000000"}, {"CH34_7_2", "1"}, {"CH34_8_2", "1"}, {"CH34_9_2", "1"},
                            {"CH34_10_2", "1"}, {"CH34_7_3", "100000"}, {"CH34_8_3", "200000"}, {"CH34_10_3", "50000"}});
        ExpectShown(*cells, {{"CH34_7_4", "900,000"}, {"CH34_8_4", "700,000"}, {"CH34_9_4", "700,000"},
                             {"CH34_10_4", "650,000"}, {"CH34_17_2", "350,000"}});
    }
    SCOPED_TRACE("a loss year");
    auto cells = Typed(TFCH34::Declaration(),
                       {{"CH34_6_2", "1000000"}, {"CH34_7_2", "5000"}, {"CH34_7_3", "100000"}, {"CH34_8_2", "-300"},
                        {"CH34_8_3", "80000"}, {"CH34_9_2", "5000"}, {"CH34_9_3", "200000"}});
    ExpectShown(*cells, {{"CH34_7_4", "900,000"}, {"CH34_8_3", "0"}, {"CH34_8_4", "0"}, {"CH34_9_4", "700,000"},
                         {"CH34_17_2", "300,000"}, {"CH34_17_3", "1,600,000"}});
    // The 80,000 was typed, so its record must be zeroed along with the cell; otherwise the
    // deduction would return on reopening.
    EXPECT_EQ(Stored(QStringLiteral("CH34_8_3")), 0);
    EXPECT_EQ(Stored(QStringLiteral("CH34_8_4")), 0);
    EXPECT_EQ(Stored(QStringLiteral("CH34_17_3")), 1600000);
    // Reopened, the stored total is what the screen shows again.
    cells = ScreenCells::Headless(TFCH34::Declaration(), c.context());
    ExpectShown(*cells, {{"CH34_9_4", "700,000"}, {"CH34_17_3", "1,600,000"}});
}

class Screens3134WidgetTest : public Screens3134Test {
protected:
    // Handling one event can post others, such as focus changes and repaints, so the queue is run
    // several times before a test looks at the result.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Key and focus handling depends on the window being active, so the tests wait for that before
    // they touch a cell. The assertion needs a function returning void, and on failure it leaves
    // just this helper.
    static void ShowActive(StatementScreen &aScreen) {
        aScreen.show();
        QApplication::setActiveWindow(&aScreen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        Settle();
    }
};

TEST_F(Screens3134WidgetTest, YearCellsTakeFourDigitsAndCtrlV) {
    TFCH33 screen33(c.context());
    TFCH34 screen34(c.context());
    TFCH32 screen32(c.context());
    // The screens are built once, and screen32 and screen33 serve two cases each, so they are
    // shown again after having been rejected.
    const std::vector<std::pair<StatementScreen *, const char *>> cases = {
        {&screen32, "CH32_3_1"}, {&screen32, "CH32_6"}, {&screen33, "CH33_5"}, {&screen33, "CH33_4_1"},
        {&screen34, "CH34_7_1"}};
    for (const auto &[screen, code] : cases) {
        SCOPED_TRACE(code);
        ShowActive(*screen);
        TTasarihEdit2 *year = screen->CellEdit(QLatin1String(code));
        ASSERT_TRUE(year);
        year->setFocus(Qt::TabFocusReason);
        Settle();
        // The letters and the dash are dropped, which leaves the digits 2, 0, 1, 9, 7, 8, 5. The
        // cell is full after 2019, so the last three are refused.
        QTest::keyClicks(year, QStringLiteral("2a0b1-9x785"));
        EXPECT_EQ(year->text(), QStringLiteral("2019"));
        // The cell already holds four digits, so the text is selected for the paste to replace it.
        // Ctrl+V reaches the cell as a key press, which the digit filter has to let through.
        year->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("2020"));
        QTest::keyClick(year, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(year->text(), QStringLiteral("2020"));
        screen->reject();
    }
}

// A name typed in statement 31's table reads right to left once it holds an Arabic letter, a Latin
// first word included, and left to right only with none: as the cell shows it typed, and reopened.
TEST_F(Screens3134WidgetTest, ATypedNameHoldingAnArabicLetterReadsRightToLeft) {
    // Counts the texts really typed, since those too wide for the cell are skipped; the check at
    // the end keeps the test from passing with nearly nothing examined.
    int checked = 0;
    for (const ReadingOrder &order : TypedTextsInReadingOrder()) {
        SCOPED_TRACE(order.text.toStdString());
        // The order matters: the first pass types and stores the name, and the second builds a new
        // screen that reads it back.
        for (const bool reopened : {false, true}) {
            TFCH31 screen(c.context());
            screen.resize(1366, 700);
            ShowActive(screen);
            TTasarihEdit2 *name = screen.CellEdit(QStringLiteral("CH31_1_1"));
            ASSERT_TRUE(name);
            // Leaves the loop over both passes, since a text that was not typed cannot be
            // reopened. The 20 pixels are a margin, so that the text fits without scrolling; the
            // next test covers the longer case.
            if (name->fontMetrics().horizontalAdvance(order.text) > name->contentsRect().width() - 20) break;
            if (!reopened) {
                name->setFocus(Qt::TabFocusReason);
                Settle();
                name->selectAll();
                TypeText(*name, order.text);
                ++checked;
            }
            // An empty list means that nothing is out of order. Joining the entries by line makes
            // a failure print each of them. The typed pass is checked while the cell still has the
            // focus.
            EXPECT_EQ(LineEditOutOfReadingOrder(*name, order).join(QLatin1Char('\n')).toStdString(), "") << (reopened ? "reopened" : "typed");
            // Leaving the cell stores the name.
            if (!reopened) QTest::keyClick(name, Qt::Key_Tab);
            Settle();
            screen.reject();
        }
    }
    EXPECT_GE(checked, 4);
}

// A name longer than its cell reads in the same order as one that fits ("Cedar Trading S.A.L." whole,
// its full stop at its end), scrolled with its cursor.
TEST_F(Screens3134WidgetTest, AMixedNameLongerThanItsCellReadsInOrderScrolledWithItsCursor) {
    TFCH31 screen(c.context());
    screen.resize(1366, 700);
    ShowActive(screen);
    TTasarihEdit2 *name = screen.CellEdit(QStringLiteral("CH31_1_1"));
    ASSERT_TRUE(name);
    name->setFocus(Qt::TabFocusReason);
    Settle();
    // The name starts with Latin letters yet is expected right to left, because it also holds
    // Arabic ones. The listed pieces are the parts whose reading order is compared.
    const ReadingOrder longer{QStringLiteral("Cedar Trading S.A.L. - فرع بيروت الرئيسي في شارع الحمراء"),
                              Qt::RightToLeft,
                              {QStringLiteral("Cedar Trading S.A.L."), QStringLiteral("فرع"), QStringLiteral("بيروت"), QStringLiteral("الحمراء")}};
    // A precondition that depends on the font: if the name fitted, the cell would not scroll and
    // the check would prove nothing.
    ASSERT_GT(name->fontMetrics().horizontalAdvance(longer.text), name->contentsRect().width());
    name->selectAll();
    TypeText(*name, longer.text);
    EXPECT_EQ(LineEditOutOfReadingOrder(*name, longer).join(QLatin1Char('\n')).toStdString(), "");
    screen.reject();
}

}  // namespace
