// The calculations of statements 21, 22, 25 and 29 on headless cells, and the widgets' own rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "cell_fixture.h"
#include "statements/screens/ch21.h"
#include "statements/screens/ch22.h"
#include "statements/screens/ch25.h"
#include "statements/screens/ch29.h"
#include "statements/cells/tasarih_edit.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

using Texts = std::vector<std::pair<const char *, const char *>>;

// The user types into a cell and leaves it.
struct Case {
    // Printed with a failure through SCOPED_TRACE, so it should tell the cases of one statement
    // apart.
    const char *what;
    // A function and not a finished declaration, so that each case builds its own.
    std::function<ScreenDeclaration()> screen;
    // Typed in this order, each cell being left before the next is entered, so the calculation
    // also runs on the half-filled states in between.
    Texts typed;
    // Only the cells listed here are checked; the others may show anything.
    Texts shown;
};

class Screens2129Test : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;

    // Opens the statement anew for each case, types the entries and compares the texts, not the
    // numbers. Grouping, sign and rounding are therefore part of what is expected.
    void Run(const std::vector<Case> &aCases) {
        for (const Case &k : aCases) {
            SCOPED_TRACE(k.what);
            // Typed amounts are stored as the cells are left. Without this, the next case would
            // open with the entries of the one before.
            c.Raw(QStringLiteral("DELETE FROM AccComponents"));
            auto cells = ScreenCells::Headless(k.screen(), c.context());
            for (const auto &[code, text] : k.typed) Type(*cells, QString::fromUtf8(code), QString::fromUtf8(text));
            for (const auto &[code, text] : k.shown)
                EXPECT_EQ((*cells)[QString::fromUtf8(code)].Text(), QString::fromUtf8(text)) << code;
        }
    }
};

TEST_F(Screens2129Test, Statement21) {
    const auto s21 = &TFCh21::Declaration;
    Run({
        {"a loss of 1,000 covered by 300, 200 and 100 lapses 400", s21,
         {{"CH21_2_2", "1000"}, {"CH21_2_3", "300"}, {"CH21_2_4", "200"}, {"CH21_2_5", "100"}},
         {{"CH21_2_6", "400"}, {"SumCol6", "400"}, {"CH21_2_7", "0"}, {"SumCol1", "1,000"}}},
        {"balances carried forward of lines 30 to 50 and box 160", s21,
         {{"CH21_3_2", "500"}, {"CH21_3_3", "200"}, {"CH21_4_2", "700"}, {"CH21_4_4", "100"}, {"CH21_5_2", "50"}},
         {{"CH21_3_7", "300"}, {"CH21_4_7", "600"}, {"CH21_5_7", "50"}, {"SumCol7", "950"},
          {"CH21_3_6", "0"}, {"CH21_4_6", "0"}, {"CH21_5_6", "0"}, {"SumCol3", "200"}, {"SumCol4", "100"}}},
        {"profit left of each kind", s21,
         {{"CH21_1_1", "5000"}, {"CH21_1_2", "800"}, {"CH21_1_3", "0"},
          {"CH21_2_3", "400"}, {"CH21_3_3", "300"}, {"CH21_4_3", "200"}, {"CH21_5_3", "100"}, {"CH21_5_4", "300"}},
         {{"SumCol3", "1,000"}, {"CH21-6_1", "4,000"}, {"CH21-6_2", "500"}, {"CH21-6_3", "0"}}},
        {"box 100 adds the earlier years only, box 110 repeats line 50 as shown", s21,
         {{"CH21_2_2", "100"}, {"CH21_3_2", "200"}, {"CH21_4_2", "300"}, {"CH21_5_2", "1234.6"}},
         {{"SumCol1", "600"}, {"SumCol2", "1,235"}, {"CH21_5_7", "1,235"}}},
        {"typed fractions count as typed, as the printed statement adds them", s21,
         {{"CH21_1_1", "1000"}, {"CH21_2_3", "100.4"}, {"CH21_3_3", "100.4"}},
         {{"CH21_2_3", "100"}, {"SumCol3", "201"}, {"CH21-6_1", "799"}}},
        {"more used than the loss leaves a negative balance", s21,
         {{"CH21_3_2", "100"}, {"CH21_3_3", "250"}, {"CH21_2_2", "0"}, {"CH21_2_5", "40"}, {"CH21_1_2", "0"}, {"CH21_2_4", "10"}},
         {{"CH21_3_7", "-150"}, {"CH21_2_6", "-50"}, {"SumCol6", "-50"}, {"CH21-6_2", "-10"}}},
    });
}

TEST_F(Screens2129Test, Statement22) {
    const auto s22 = &TFCH22::Declaration;
    // Column 1 runs downwards: 10,000 - 1,000 - 500 = 8,500, then the carried result is added with
    // its own sign to give 6,500, and the 3,000 is taken off to leave 3,500. In column 3, 1,000 -
    // 0.4 - 0.4 = 999.2 shows 999, where the shown zeros would have left 1,000. The last line adds
    // the three subtotals: 999.2 + 5,750 + 850 shows 7,599.
    Run({
        {"column 1: result, reserves, carried result and dividends", s22,
         {{"CH22_2_1", "10000"}, {"CH22_3_1", "1000"}, {"CH22_4_1", "500"}, {"CH22_5_1", "0"},
          {"CH22_7_1", "-2000"}, {"CH22_12_1", "3000"}},
         {{"CH22_6_1", "8,500"}, {"CH22_9_1", "6,500"}, {"CH22_14_1", "3,500"}, {"CH22_27_1", "3,500"},
          {"CH22_6_2", "0"}, {"CH22_14_2", "0"}}},
        {"a net loss without reserves", s22, {{"CH22_2_1", "-4000"}}, {{"CH22_6_1", "-4,000"}, {"CH22_14_1", "-4,000"}}},
        {"capital and reserves; fractions count as typed; only column 3 moves", s22,
         {{"CH22_2_3", "1000"}, {"CH22_10_3", "0.4"}, {"CH22_11_3", "0.4"},
          {"CH22_15_3", "5000"}, {"CH22_16_3", "1000"}, {"CH22_17_3", "500"}, {"CH22_18_3", "200"},
          {"CH22_19_3", "100"}, {"CH22_20_3", "50"},
          {"CH22_22_3", "700"}, {"CH22_23_3", "300"}, {"CH22_24_3", "100"}, {"CH22_25_3", "50"}},
         {{"CH22_14_3", "999"}, {"CH22_21_3", "5,750"}, {"CH22_26_3", "850"}, {"CH22_27_3", "7,599"},
          {"CH22_27_1", "0"}, {"CH22_27_2", "0"}, {"CH22_27_4", "0"}}},
    });
}

TEST_F(Screens2129Test, Statement25) {
    const auto s25 = &TFCh25::Declaration;
    // Column 5 is column 3 less column 4, and column 7 is column 6 less column 5: 900 - 600 = 300,
    // but 500 - 600 = -100. The total lines number their columns from 1, so CH25_6_1 adds column 3
    // of the lines above: 1,000 + 200 = 1,200. The grand total joins both groups, 400 + 2,950 =
    // 3,350, and taking the typed 4,000 from it leaves -650.
    Run({
        {"a revalued asset above and below its book value", s25,
         {{"CH25_1_3", "1000"}, {"CH25_1_4", "400"}, {"CH25_1_6", "900"},
          {"CH25_2_3", "1000"}, {"CH25_2_4", "400"}, {"CH25_2_6", "500"}},
         {{"CH25_1_5", "600"}, {"CH25_1_7", "300"}, {"CH25_2_5", "600"}, {"CH25_2_7", "-100"}}},
        {"the difference uses the net book value as shown", s25,
         {{"CH25_3_3", "1000.6"}, {"CH25_3_6", "1000.6"}},
         {{"CH25_3_5", "1,001"}, {"CH25_3_7", "0"}}},
        {"totals of both groups, the grand total and the unused balance", s25,
         {{"CH25_1_3", "1000"}, {"CH25_1_4", "400"}, {"CH25_1_6", "900"},
          {"CH25_5_3", "200"}, {"CH25_5_6", "300"},
          {"CH25_7_3", "5000"}, {"CH25_7_6", "8000"}, {"CH25_11_3", "100"}, {"CH25_11_4", "50"},
          {"CH25_15_1", "4000"}},
         {{"CH25_6_1", "1,200"}, {"CH25_6_2", "400"}, {"CH25_6_3", "800"}, {"CH25_6_4", "1,200"}, {"CH25_6_5", "400"},
          {"CH25_12_1", "5,100"}, {"CH25_12_2", "50"}, {"CH25_12_3", "5,050"}, {"CH25_12_4", "8,000"},
          {"CH25_12_5", "2,950"},
          {"CH25_13_1", "6,300"}, {"CH25_13_3", "5,850"}, {"CH25_13_5", "3,350"}, {"CH25_16_2", "-650"}}},
    });
}

TEST_F(Screens2129Test, Statement29) {
    const auto s29 = &TFCH29::Declaration;
    Run({
        {"recoveries above opening plus provisions", s29,
         {{"CH29_2_1", "100"}, {"CH29_2_2", "50"}, {"CH29_2_3", "200"}, {"CH29_7_2", "10"}, {"CH29_7_4", "30"}},
         {{"CH29_2_4", "-50"}, {"CH29_7_5", "-20"}}},
        {"deductible and free lines into the grand total, one column shifted", s29,
         {{"CH29_2_1", "1000"}, {"CH29_3_2", "500"}, {"CH29_5_3", "200"},
          {"CH29_7_1", "مؤونة"}, {"CH29_7_2", "300"}, {"CH29_9_3", "70"}, {"CH29_15_2", "40"}, {"CH29_15_4", "10"}},
         {{"CH29_6_1", "1,000"}, {"CH29_6_2", "500"}, {"CH29_6_3", "200"}, {"CH29_6_4", "1,300"},
          {"CH29_16_2", "340"}, {"CH29_16_3", "70"}, {"CH29_16_4", "10"}, {"CH29_16_5", "400"}, {"CH29_15_5", "30"},
          {"CH29_17_2", "1,340"}, {"CH29_17_3", "570"}, {"CH29_17_4", "210"}, {"CH29_17_5", "1,700"}}},
    });
}

TEST_F(Screens2129Test, Statement29LastClosingValueIsStoredButRecomputed) {
    auto cells = ScreenCells::Headless(TFCH29::Declaration(), c.context());
    Type(*cells, QStringLiteral("CH29_15_2"), QStringLiteral("40"));
    // The calculation that follows the exit puts 40 + 0 - 0 back on show, while the record keeps
    // the typed 999. Shown and stored amounts differ here by design of the test, so both are
    // checked.
    Type(*cells, QStringLiteral("CH29_15_5"), QStringLiteral("999"));
    EXPECT_EQ((*cells)[QStringLiteral("CH29_15_5")].Text(), QStringLiteral("40"));
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = 'CH29_15_5'")).toDouble(), 999);
    // Reopened: the stored value loads, the calculation shows the computed one again.
    cells = ScreenCells::Headless(TFCH29::Declaration(), c.context());
    EXPECT_EQ((*cells)[QStringLiteral("CH29_15_5")].Text(), QStringLiteral("40"));
}

TEST_F(Screens2129Test, Statement21CellsThatShowZeroKeepWhatWasTyped) {
    auto cells = ScreenCells::Headless(TFCh21::Declaration(), c.context());
    Type(*cells, QStringLiteral("CH21_3_2"), QStringLiteral("500"));
    // The typed 200 reaches the record, but the calculation shows 0 in its place and leaves it out
    // of both the column total and the balance, which stays at 500.
    Type(*cells, QStringLiteral("CH21_3_6"), QStringLiteral("200"));
    EXPECT_EQ((*cells)[QStringLiteral("CH21_3_6")].Text(), QStringLiteral("0"));
    EXPECT_EQ((*cells)[QStringLiteral("SumCol6")].Text(), QStringLiteral("0"));
    EXPECT_EQ((*cells)[QStringLiteral("CH21_3_7")].Text(), QStringLiteral("500"));
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = 'CH21_3_6'")).toDouble(), 200);
}

// Adds real windows to the company and prompts of the base fixture, for the rules that only appear
// with focus, keys, colours and the clipboard.
class Screens2129WidgetTest : public Screens2129Test {
protected:
    static void ShowActive(StatementScreen &aScreen) {
        aScreen.show();
        QApplication::setActiveWindow(&aScreen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Moving the focus also makes the cell that had it exit, which stores its entry and
    // recalculates. The events are run before returning, so a caller can check the outcome at
    // once.
    static void Focus(QWidget *aWidget) {
        aWidget->setFocus(Qt::TabFocusReason);
        Settle();
    }
    double Stored(const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = :p0"), {aCode}).toDouble();
    }
};

TEST_F(Screens2129WidgetTest, LossYearTakesFourDigitsAndCtrlV) {
    TFCh21 screen(c.context());
    ShowActive(screen);
    TTasarihEdit2 *year = screen.CellEdit(QStringLiteral("CH21_2_1"));
    Focus(year);
    // Letters and the dash are dropped and the digits 2, 0, 1, 9 fill the cell, so the 7 and 8 at
    // the end are refused.
    QTest::keyClicks(year, QStringLiteral("2a0b1-9x78"));
    EXPECT_EQ(year->text(), QStringLiteral("2019"));
    // The cell is already full with four digits, so the old year must be selected for the pasted
    // one to replace it.
    year->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("2020"));
    QTest::keyClick(year, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(year->text(), QStringLiteral("2020"));
    screen.reject();
}

TEST_F(Screens2129WidgetTest, BalancesAndTotalsOfStatement21AreNeverStored) {
    {
        TFCh21 screen(c.context());
        ShowActive(screen);
        for (const auto &[code, text] : Texts{{"CH21_1_1", "5000"}, {"CH21_2_2", "1000"}, {"CH21_2_3", "600"},
                                              {"CH21_3_2", "500"}, {"CH21_4_2", "400"}, {"CH21_5_2", "300"}}) {
            TTasarihEdit2 *edit = screen.CellEdit(QLatin1String(code));
            Focus(edit);
            QTest::keyClicks(edit, QLatin1String(text));
        }
        // Leaves CH21_5_2, the last cell typed into; without this step its 300 would not yet have
        // gone through an exit.
        Focus(screen.CellEdit(QStringLiteral("CH21_1_2")));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH21_2_6"))->text(), QStringLiteral("400"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH21-6_1"))->text(), QStringLiteral("4,400"));
        screen.reject();
    }
    EXPECT_EQ(Stored(QStringLiteral("CH21_5_2")), 300);
    // These cells have just shown amounts such as 400 and 4,400, so a stored 0 proves that the
    // calculation only writes their text.
    for (const char *code : {"CH21_2_6", "CH21_3_7", "CH21_4_7", "CH21_5_7", "CH21-6_1", "CH21-6_2", "CH21-6_3"})
        EXPECT_EQ(Stored(QLatin1String(code)), 0) << code;
    // Reopened: the entries are there and the totals computed again.
    TFCh21 again(c.context());
    ShowActive(again);
    EXPECT_EQ(again.CellEdit(QStringLiteral("CH21_3_7"))->text(), QStringLiteral("500"));
    EXPECT_EQ(again.CellEdit(QStringLiteral("SumCol7"))->text(), QStringLiteral("1,200"));
    again.reject();
}

TEST_F(Screens2129WidgetTest, Statement22YearCellsAreMarkedAndRefuseAnInvalidDate) {
    TFCH22 screen(c.context());
    ShowActive(screen);
    TTasarihEdit2 *year = screen.CellEdit(QStringLiteral("CH22_1_1"));
    EXPECT_EQ(year->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(year->font().underline());
    EXPECT_FALSE(screen.CellEdit(QStringLiteral("CH22_2_1"))->font().underline());
    Focus(year);
    // Puts the cursor at the start, so that the eight digits fill the date from its first place:
    // 31 February 2021, a day that does not exist.
    year->setCursorPosition(0);
    QTest::keyClicks(year, QStringLiteral("31022021"));
    // The date is checked when the cell is left. The refusal takes one prompt and sends the focus
    // back to the year cell, which is why the last check finds it there and not in CH22_2_1.
    Focus(screen.CellEdit(QStringLiteral("CH22_2_1")));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("تاريح غير صالح")});
    EXPECT_EQ(QApplication::focusWidget(), year);
    screen.reject();
}

}  // namespace
