// The holding statements 46 and 54 to 58: the taxes rounded up to the unit of the working year,
// their totals, and the fixed texts of statement 46.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/holding.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

using Texts = std::vector<std::pair<const char *, const char *>>;

// Checks the holding statements' taxes and totals on headless cells, then statement 46 and the
// place of the total line on real windows. Check puts the working year in the workspace before it
// builds the cells, because the rounding of the taxes depends on it. The window tests work on the
// same company fixture, whose accounts, workspace and AccComponents records feed the screens. What
// a screen shows and what it stores are tested apart, since computed figures may be displayed
// without being recorded.
class HoldingScreensTest : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;

    QString Field(const char *aField, const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM AccComponents WHERE CODE = :p0").arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                     {aCode});
    }
    // The cells are returned so that a test can go on working with the same set after the typed
    // figures are checked. The table is emptied at each call, so cases do not add up.
    std::unique_ptr<ScreenCells> Check(const ScreenDeclaration &aScreen, const char *aYear, const Texts &aTyped,
                                       const Texts &aShown) {
        c.ws().ComboInfo = QLatin1String(aYear);
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
        auto cells = ScreenCells::Headless(aScreen, c.context());
        for (const auto &[code, text] : aTyped) Type(*cells, QString::fromUtf8(code), QString::fromUtf8(text));
        for (const auto &[code, text] : aShown)
            EXPECT_EQ((*cells)[QString::fromUtf8(code)].Text(), QString::fromUtf8(text)) << code;
        return cells;
    }
};

TEST_F(HoldingScreensTest, TaxesAreRoundedUpToTheUnitOfTheYear) {
    struct Case {
        const char *name;
        ScreenDeclaration screen;
        const char *year;
        Texts typed, shown;
    };
    const Case cases[] = {
        {"54 in 2023", TFormH54::Declaration(), "2023", {{"H54_1_4", "12345"}}, {{"H54_1_5", "2,000"}, {"H54_SUM", "2,000"}}},
        {"54 in 2024", TFormH54::Declaration(), "2024", {{"H54_1_4", "12345"}}, {{"H54_1_5", "10,000"}}},
        {"54 exact", TFormH54::Declaration(), "2023", {{"H54_1_4", "20000"}}, {{"H54_1_5", "2,000"}}},
        {"54 lines", TFormH54::Declaration(), "2023", {{"H54_1_4", "12345"}, {"H54_11_4", "20000"}, {"H54_12_4", "90000"}},
         {{"H54_11_5", "2,000"}, {"H54_SUM", "4,000"}}},
        {"55", TFormH55::Declaration(), "2023", {{"H55_1_2", "100000"}}, {{"H55_1_5", "5,000"}}},
        {"55 small", TFormH55::Declaration(), "2023", {{"H55_1_2", "10000"}}, {{"H55_1_5", "1,000"}}},
        // Columns 4 and 6 and the foreign lines enter no tax.
        {"55 lines", TFormH55::Declaration(), "2023",
         {{"H55_1_2", "100000"}, {"H55_2_2", "10000"}, {"H55_3_4", "999999"}, {"H55_3_6", "5"}, {"H55_12_5", "70"}},
         {{"H55_3_5", "0"}, {"H55_12_5", "70"}, {"H55_SUM", "6,000"}}},
        {"57 short", TFormH57::Declaration(), "2023", {{"H57_1_2", "1000000"}, {"H57_1_3", "2"}}, {{"H57_1_9", "100,000"}}},
        {"57 three years", TFormH57::Declaration(), "2023", {{"H57_1_2", "1000000"}, {"H57_1_3", "3"}}, {{"H57_1_9", "0"}}},
        {"57 lines", TFormH57::Declaration(), "2023",
         {{"H57_1_2", "1000000"}, {"H57_1_3", "2"}, {"H57_2_2", "12345"}, {"H57_3_2", "5000"}, {"H57_3_3", "5"}},
         {{"H57_2_9", "2,000"}, {"H57_3_9", "0"}, {"H57_SUM", "102,000"}}},
        {"56", TFormH56::Declaration(), "2023", {{"H56_1_7", "1500"}, {"H56_25_7", "2300"}}, {{"H56_SUM", "3,800"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Check(k.screen, k.year, k.typed, k.shown);
    }
    // The taxes are shown, not stored.
    EXPECT_EQ(Field("AMOUNT", QStringLiteral("H56_SUM")).toDouble(), 0);
}

TEST_F(HoldingScreensTest, Statement46ShowsItsSumAndTheFixedTax) {
    auto cells = Check(TFH46::Declaration(), "2023", {{"H46_1_1", "1000000"}, {"H46_2_1", "200000"}},
                       {{"H46_3_1", "1,200,000"}});
    TFH46::ShowTaxLines(*cells);
    for (const char *code : {"H46_1_2", "H46_2_2", "H46_3_2"})
        EXPECT_EQ((*cells)[QLatin1String(code)].Text(), QStringLiteral("50,000,000")) << code;
    EXPECT_EQ(Field("AMOUNT", QStringLiteral("H46_1_2")).toDouble(), 0);

    // The window shows the same on activation and keeps its own header.
    c.Raw(QStringLiteral("DELETE FROM AccComponents"));
    TFH46 screen(c.context());
    // With the records deleted and no accounts in the company, the sum is 0 while the tax is
    // unchanged, so the tax does not depend on the capital.
    screen.FormActivate();
    EXPECT_EQ(screen.Cells()[QStringLiteral("H46_3_2")].Text(), QStringLiteral("50,000,000"));
    EXPECT_EQ(screen.Cells()[QStringLiteral("H46_3_1")].Text(), QStringLiteral("0"));
    EXPECT_EQ(screen.Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ھ 46"));
    screen.reject();
    // The header of statement 58 is already there after construction, without activation.
    TFormH58 s58(c.context());
    EXPECT_EQ(s58.Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ھ 58"));
    s58.reject();
}

// Capital and reserves show what the printed statement prints: the balance sheet's lines (a debit
// capital made positive) until the user types an amount, which then stays, on this opening and the next.
TEST_F(HoldingScreensTest, Statement46ShowsTheBalanceSheetsCapitalAndReservesUntilOneIsTyped) {
    c.ws().FCompanyType = QLatin1Char('H');
    c.AddCell(QStringLiteral("CH11_101_1"), 2023, QStringLiteral("101"));
    c.AddCell(QStringLiteral("CH11_110_1"), 2023, QStringLiteral("110"));
    // Capital and reserves carry their amounts on opposite sides, yet both must show as positive.
    // Account 5121 only balances the entries (2,000,000 + 8,000,000 = 10,000,000) and enters
    // neither line.
    c.AddAccount("1011", "101", {0, 10000000, 0, 10000000});
    c.AddAccount("1101", "110", {2000000, 0, 2000000, 0});
    c.AddAccount("5121", "512", {8000000, 0, 8000000, 0});
    // The cells name accounts 101 and 110 while the amounts sit on 1011 and 1101, so the roll-up
    // comes after the accounts and before the screen opens.
    c.RollUp();
    const auto shown = [](StatementScreen &aScreen, const char *aCode) { return aScreen.CellEdit(QLatin1String(aCode))->text(); };
    {
        TFH46 screen(c.context());
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(shown(screen, "H46_1_1"), QStringLiteral("10,000,000"));
        EXPECT_EQ(shown(screen, "H46_2_1"), QStringLiteral("2,000,000"));
        EXPECT_EQ(shown(screen, "H46_3_1"), QStringLiteral("12,000,000"));
        // The capital typed and left with Tab.
        TTasarihEdit2 *capital = screen.CellEdit(QStringLiteral("H46_1_1"));
        capital->setFocus();
        // The cell already shows 10,000,000; selecting it makes the typed digits replace that
        // figure instead of joining it.
        capital->selectAll();
        QTest::keyClicks(capital, QStringLiteral("7500000"));
        QTest::keyClick(capital, Qt::Key_Tab);
        // The sum follows as soon as the cell is left: 7,500,000 + 2,000,000.
        EXPECT_EQ(shown(screen, "H46_3_1"), QStringLiteral("9,500,000"));
        screen.reject();
    }
    // The mark is set per cell. Reserves were displayed but not typed, so they keep 0 and go on
    // following the balance sheet.
    EXPECT_EQ(Field("ISOVERRIDEN", QStringLiteral("H46_1_1")), QStringLiteral("1"));
    EXPECT_EQ(Field("ISOVERRIDEN", QStringLiteral("H46_2_1")), QStringLiteral("0"));
    // The first window was destroyed at the end of its block, so the typed capital can only come
    // from what was stored.
    TFH46 again(c.context());
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(shown(again, "H46_1_1"), QStringLiteral("7,500,000"));
    EXPECT_EQ(shown(again, "H46_2_1"), QStringLiteral("2,000,000"));
    EXPECT_EQ(shown(again, "H46_3_1"), QStringLiteral("9,500,000"));
    again.reject();
}

// Line 300 of statements 54 to 57 totals one column (the taxes, or the amounts of statement 56): on
// the window its box stands under that column, as on the printed page, not under the names.
TEST_F(HoldingScreensTest, Line300StandsUnderTheColumnItTotals) {
    c.ws().FCompanyType = QLatin1Char('H');
    // make builds the window inside the loop, one at a time, and the caller owns the result. The
    // other names are cells: the total, one in the column it adds, that column's heading, and a
    // cell of the names column.
    struct Case {
        std::function<StatementScreen *()> make;
        const char *total, *column, *heading, *name;
    };
    // A heading's number need not match its column's: H55_11_5 stands under Column6. That is why
    // both are written out.
    const Case cases[] = {
        {[this] { return new TFormH54(c.context()); }, "H54_SUM", "H54_11_5", "Column5", "H54_11_1"},
        {[this] { return new TFormH55(c.context()); }, "H55_SUM", "H55_11_5", "Column6", "H55_11_1"},
        {[this] { return new TFormH56(c.context()); }, "H56_SUM", "H56_25_7", "Column7", "H56_25_1"},
        {[this] { return new TFormH57(c.context()); }, "H57_SUM", "H57_11_9", "Column9", "H57_11_1"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.total);
        std::unique_ptr<StatementScreen> screen(k.make());
        // A fixed, roomy size keeps the geometry from depending on the platform's choice;
        // positions are read only after the window is exposed and its pending layout work has run.
        screen->resize(1600, 900);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        QCoreApplication::processEvents();
        // Gives a cell's rectangle in window coordinates, since cells may have different parents
        // and their own positions would not compare. A null or hidden cell is reported with
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        const auto span = [&screen](const char *aName) {
            const TTasarihEdit2 *edit = screen->CellEdit(QLatin1String(aName));
            EXPECT_TRUE(edit && edit->isVisible()) << aName;
            return edit ? QRect(edit->mapTo(screen.get(), QPoint(0, 0)), edit->size()) : QRect();
        };
        const QRect total = span(k.total), column = span(k.column), heading = span(k.heading), name = span(k.name);
        // Confirms first that the chosen cell really stands under its heading. The total must then
        // lie within that column's left and right edges and below its cell.
        EXPECT_EQ(column.left(), heading.left());
        EXPECT_GE(total.left(), column.left());
        EXPECT_LE(total.right(), column.right());
        EXPECT_GT(total.top(), column.bottom());
        // The names stand to the right, so the total has to end before they begin.
        EXPECT_GT(name.left(), total.right());
        screen->reject();
    }
}

}  // namespace
