// Page 3 of statement 1 on headless cells: the capital companies' taxes and penalties by year and
// legal form, the offshore branch, the other forms, the balances and the rounding; the partnerships'
// page by the sign of line 100.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "cell_fixture.h"
#include "cell_typing.h"
#include "core/values/amounts.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch1_page3.h"
#include "support/amounts.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// One code serves both as the key of the screen cell and as the CODE of the record: Ch1(101) is
// CH1_101 in either place.
QString Ch1(int aLine) { return QStringLiteral("CH1_%1").arg(aLine); }

// Records hold amounts in ten-thousandths, so a stored 10,000 reads back as 1. The divisor is a
// real number, which keeps the fraction that an integer division would drop.
double Stored(CellCompany &c, const QString &aCode, int aYear) {
    return c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1"),
                 {aCode, aYear})
        .toDouble();
}

// One opening of page 3: the company's legal form, year and months late, amounts stored before
// the opening, amounts typed once it is open (each stored as the cell editor stores it).
struct Page3Case {
    // Names the case in the failure trace, since the cases of a test share the same assertions.
    const char *what;
    int form = 6;
    int year = 2023;
    int months = 2;
    // Keyed by line number, like the other maps here, so amounts are applied in ascending line
    // order and not in the order written in the case.
    std::map<int, double> before;   // records present before the opening
    std::map<int, double> typed;    // typed on the open screen, then one calculation
    std::map<int, double> shown;    // the amounts shown afterwards
    std::map<int, QString> texts = {};  // texts shown afterwards
    std::map<int, double> stored = {};  // the records afterwards
    // At -1 the legal form above is used; 0 or more takes its place.
    int chakl = -1;                 // FCompanyChakl when other than the form
};

// Runs one case from start to finish on its own company. Year, legal form, months late and earlier
// records are set before the screen is built, because opening it already reads them. The typed
// amounts then go in together, followed by a single calculation, and the results are compared
// first on the screen and then in the records.
void RunPage3(const Page3Case &k) {
    SCOPED_TRACE(k.what);
    scriptedPrompts();
    CellCompany c;
    c.ws().ComboInfo = QString::number(k.year);
    c.ws().FCompanyChakl = k.chakl >= 0 ? k.chakl : k.form;
    c.ws().DeclarationDates.MonthsLate = k.months;
    for (const auto &[line, amount] : k.before) c.AddCell(Ch1(line), k.year, QString(), false, QString(), amount);
    auto cells = ScreenCells::Headless(TFPage3::Declaration(), c.context());
    for (const auto &[line, amount] : k.typed) (*cells)[Ch1(line)].SetAmountValue(Amt(amount));
    cells->Recalculate();
    for (const auto &[line, amount] : k.shown) EXPECT_EQ(cells->v(Ch1(line)), amount) << line;
    for (const auto &[line, text] : k.texts) EXPECT_EQ((*cells)[Ch1(line)].Text(), text) << line;
    for (const auto &[line, amount] : k.stored) EXPECT_EQ(Stored(c, Ch1(line), k.year), amount) << line;
}

TEST(Statement1Page3, CapitalCompanyPenalties) {
    // 5,850,000 x 17 % = 994,500: a tax of 1,000,000 in 2024 (unit 10,000); 5,882,000 in 2023.
    const std::vector<Page3Case> cases = {
        {"form 5, 2024: the minimum stands above the tax", 5, 2024, 2, {}, {{101, 5850000}},
         {{105, 5850000}, {121, 1000000}, {123, 1000000}, {152, 6750000}, {157, 6750000}, {165, 6750000}, {167, 6750000}},
         {}, {{152, 6750000}, {123, 1000000}}},
        {"form 5, 2023: 750,000", 5, 2023, 2, {}, {{101, 5882000}}, {{123, 1000000}, {152, 750000}}},
        {"form 3, 30 months: capped at the tax", 3, 2023, 30, {}, {{101, 5882000}}, {{123, 1000000}, {152, 1000000}}},
        {"form 4: 500,000 on every penalty line", 4, 2023, 2, {}, {{101, 5882000}, {120, 100000}, {125, 10000}, {127, 1000}},
         {{152, 500000}, {153, 0}, {154, 500000}, {155, 500000}, {156, 500000}, {157, 2000000}}},
        {"form 6, 2024: 154 and 156 at the fixed minimum", 6, 2024, 1, {}, {{101, 5850000}, {120, 100000}, {125, 10000}, {127, 1000}},
         {{152, 6750000}, {154, 750000}, {155, 750000}, {156, 750000}}},
        {"form 5 has no minimum on 156", 5, 2023, 1, {}, {{101, 5882000}, {120, 100000}, {127, 1000}},
         {{156, 1000}}},
        {"no months late: 152 empty and stored 0, the others 0", 5, 2024, 0,
         {{152, 900000}, {153, 5}, {157, 5}},
         {{101, 5850000}, {117, 100000}, {120, 100000}, {125, 10000}, {127, 1000}},
         {{152, 0}, {153, 0}, {154, 0}, {155, 0}, {156, 0}, {157, 0}}, {{152, QString()}},
         {{152, 0}, {153, 0}, {154, 0}, {155, 0}, {156, 0}, {157, 0}}},
        {"126 at 0 leaves 155 and 156 as they were", 6, 2023, 2, {{155, 123000}, {156, 45000}},
         {{101, 5882000}, {127, 1000}}, {{126, 0}}, {}, {{155, 123000}, {156, 45000}}},
        {"a loss: 152 keeps its entered amount", 6, 2023, 2, {{152, 4000}}, {{101, 0}, {113, 500}},
         {{152, 4000}, {114, 500}}},
    };
    // A fresh company is built for each case, so records left by one cannot influence the next.
    for (const Page3Case &k : cases) RunPage3(k);
}

TEST(Statement1Page3, TaxRatesByYearAndRounding) {
    const std::vector<Page3Case> cases = {
        {"2016 at 15 %", 6, 2016, 0, {}, {{101, 1000000}}, {{121, 150000}, {123, 150000}}},
        {"2018 at 17 %", 6, 2018, 0, {}, {{101, 1000000}}, {{121, 170000}}},
        {"2017 floor replaces a lower tax", 6, 2017, 0, {}, {{101, 1000000}, {121, 100000}, {120, 100000}, {126, 1000}},
         {{121, 154000}, {126, 15000}}},
        {"2017 keeps a higher entered tax", 6, 2017, 0, {}, {{101, 1000000}, {121, 200000}, {120, 100000}, {126, 20000}},
         {{121, 200000}, {126, 20000}}},
        {"2017: stored taxes above their floors stay", 6, 2017, 0,
         {{101, 1000000}, {121, 200000}, {120, 100000}, {126, 20000}}, {}, {{121, 200000}, {126, 20000}}, {},
         {{121, 200000}, {126, 20000}}},
        {"2017: stored taxes below their floors are raised", 6, 2017, 0,
         {{101, 1000000}, {121, 100000}, {120, 100000}, {126, 1000}}, {}, {{121, 154000}, {126, 15000}}, {},
         {{121, 154000}, {126, 15000}}},
        {"2023 unit 1,000 between two multiples", 6, 2023, 0, {}, {{101, 1000010}}, {{121, 171000}}},
        {"2024 unit 10,000 between two multiples", 6, 2024, 0, {}, {{101, 1000010}}, {{121, 180000}}},
        {"an exact multiple on 10^12 stays", 6, 2024, 0, {}, {{101, 1e12}}, {{121, 170000000000.0}}},
        {"an exact multiple at the 2017 rate stays", 6, 2017, 0, {}, {{101, 1e12}}, {{121, 153616400000.0}}},
        {"improvement tax at 15 %, a larger one rounded", 6, 2023, 0, {}, {{117, 10000}, {118, 5001}},
         {{119, 15001}, {124, 3000}}},
        {"161 above 160: the refund in 168, 162 empty", 6, 2023, 0, {}, {{101, 1000000}, {161, 200000}},
         {{128, 170000}, {160, 170000}, {168, 30000}, {163, 0}}, {{162, QString()}}},
        {"a balance to pay rounded up", 6, 2023, 0, {}, {{101, 1000000}, {161, 500}},
         {{162, 170000}, {163, 170000}}, {{168, QString()}}, {{163, 170000}}},
    };
    for (const Page3Case &k : cases) RunPage3(k);
}

TEST(Statement1Page3, OffshoreAndOtherForms) {
    const std::vector<Page3Case> cases = {
        {"offshore: the lump-sum penalty at its minimum", 7, 2023, 2, {{101, 5000}, {121, 900}, {152, 77}},
         {{130, 1000000}}, {{101, 0}, {121, 0}, {152, 0}, {132, 750000}, {160, 1000000}, {162, 1000000}, {165, 750000}},
         {}, {{101, 0}, {121, 0}, {152, 0}, {132, 750000}}},
        {"offshore: capped at the lump-sum tax", 7, 2023, 30, {}, {{130, 1000000}}, {{132, 1000000}}},
        {"offshore, no months late", 7, 2023, 0, {}, {{130, 1000000}}, {{132, 0}, {157, 0}}},
        {"form 2: 105 is the sum, no tax", 2, 2023, 2, {}, {{101, 100}, {102, 20}, {103, 30}, {104, 40}},
         {{105, 190}, {106, 0}, {121, 0}, {123, 0}, {152, 0}, {128, 0}}, {{106, QStringLiteral("0")}}},
    };
    for (const Page3Case &k : cases) RunPage3(k);
}

TEST(Statement1Page3, ShowLocksAndKinds) {
    scriptedPrompts();
    // One year in which the taxes are entered and one in which they are calculated. Nothing is
    // typed or recalculated, so the locks and cell kinds checked here are those set by the opening
    // alone.
    for (int year : {2017, 2023}) {
        CellCompany c;
        c.ws().ComboInfo = QString::number(year);
        c.ws().FCompanyChakl = 7;
        auto cells = ScreenCells::Headless(TFPage3::Declaration(), c.context());
        const bool enterable = year == 2017;
        // The kind of the cell is compared, not its lock: both lines are amount cells in 2017 and
        // another kind in 2023.
        for (int line : {121, 126}) {
            EXPECT_EQ((*cells)[Ch1(line)].LocationType() == TTasarihLocationType::tshAmount, enterable) << year;
        }
        for (int line : {101, 116, 122, 127, 152, 155, 156, 150, 151}) EXPECT_TRUE((*cells)[Ch1(line)].ReadOnly()) << line;
        EXPECT_FALSE((*cells)[Ch1(130)].ReadOnly());
    }
    CellCompany c;
    c.ws().FCompanyChakl = 6;
    // An amount on the offshore line that does not belong to form 6. Opening the screen must lock
    // the line and also bring its record to 0, without any calculation being asked for.
    c.AddCell(Ch1(130), CellCompany::kYear, QString(), false, QString(), 9000);
    auto cells = ScreenCells::Headless(TFPage3::Declaration(), c.context());
    EXPECT_TRUE((*cells)[Ch1(130)].ReadOnly());
    EXPECT_TRUE((*cells)[Ch1(132)].ReadOnly());
    EXPECT_EQ(Stored(c, Ch1(130), CellCompany::kYear), 0.0);
    EXPECT_FALSE((*cells)[Ch1(101)].ReadOnly());
}

// In 2017 the taxes of lines 121 and 126 are entered, the computed ones only floors: a tax typed
// above its floor is kept through closing the screen and opening it again, on the window and in
// the record.
TEST(Statement1Page3, TaxEnteredIn2017KeptAcrossReopening) {
    scriptedPrompts();
    CellCompany c;
    c.ws().ComboInfo = QStringLiteral("2017");
    c.ws().FCompanyChakl = 6;
    c.ws().DeclarationDates.MonthsLate = 0;
    {
        // The enclosing block destroys this screen before the next one opens, so the later
        // openings depend on what the company has kept and not on live cells.
        TFPage3 screen(c.context());
        screen.show();
        ScreenCells &cells = screen.Cells();
        // The bases go in before the taxes, so that the floors exist when 121 and 126 are entered:
        // 15.36164 % of 1,000,000 rounds up to 154,000, and 200,000 is then typed above it.
        Type(cells, Ch1(101), QStringLiteral("1000000"));
        Type(cells, Ch1(120), QStringLiteral("100000"));
        EXPECT_EQ(cells.v(Ch1(121)), 154000.0);  // the floor
        Type(cells, Ch1(121), QStringLiteral("200000"));
        Type(cells, Ch1(126), QStringLiteral("20000"));
        screen.done(QDialog::Accepted);
    }
    // The second pass opens on what the first one saved, so it would show a tax that survives one
    // reopening but is altered by the save that follows.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        TFPage3 screen(c.context());
        screen.show();
        for (const auto &[line, amount] : std::map<int, double>{{121, 200000}, {126, 20000}}) {
            // Reads the edit field of the window, as a value may be right in the cell and still
            // not reach what the user sees.
            EXPECT_EQ(screen.CellEdit(Ch1(line))->text(), FormatAmount(0, false, TAmount::fromDouble(amount))) << line;
            EXPECT_FALSE(screen.Cells()[Ch1(line)].ReadOnly()) << line;
        }
        // A calculation on the reopened screen applies the floors again; 154,000 and 15,000 must
        // not replace the higher entered taxes.
        screen.Recalculate();
        screen.done(QDialog::Accepted);
        EXPECT_EQ(Stored(c, Ch1(121), 2017), 200000.0);
        EXPECT_EQ(Stored(c, Ch1(126), 2017), 20000.0);
        // The total follows the entered tax of 200,000, not the floor.
        EXPECT_EQ(Stored(c, Ch1(123), 2017), 200000.0);
    }
}

// Typing 0 into line 101 recalculates at once; another amount waits for the exit.
TEST(Statement1Page3, ChangeOf101ToZeroRecalculates) {
    scriptedPrompts();
    CellCompany c;
    c.ws().FCompanyChakl = 6;
    auto cells = ScreenCells::Headless(TFPage3::Declaration(), c.context());
    CellModel &first = (*cells)[Ch1(101)];
    first.SetAmountValue(Amt(1000000));
    // Setting the amount does not stand for leaving the cell, so the calculation is asked for
    // explicitly: 1,000,000 x 17 % = 170,000.
    cells->Recalculate();
    EXPECT_EQ(cells->v(Ch1(121)), 170000.0);
    first.Enter();
    first.EditText(QStringLiteral("5"));
    EXPECT_EQ(cells->v(Ch1(121)), 170000.0);
    first.EditText(QStringLiteral("0"));
    EXPECT_EQ(cells->v(Ch1(121)), 0.0);
}

TEST(Statement1Page3, MinimumAndCapTable) {
    // An absent minimum means that the line has none for that form and year, which differs from a
    // minimum of 0.
    struct Case {
        int line, form, year;
        std::optional<double> minimum;
    };
    const Case cases[] = {
        {152, 5, 2023, 750000}, {152, 6, 2024, 6750000}, {153, 5, 2024, 6750000}, {152, 4, 2024, 500000},
        {152, 3, 2024, std::nullopt}, {154, 5, 2024, 750000}, {155, 6, 2024, 750000}, {156, 6, 2024, 750000},
        {156, 5, 2024, std::nullopt}, {156, 4, 2023, 500000}, {155, 3, 2023, std::nullopt},
    };
    for (const Case &k : cases) {
        const auto minimum = page3::MinimumPenalty(k.line, k.form, k.year);
        // Stops the test on a mismatch, because the comparison below reads the expected minimum
        // and must not do so when it is absent.
        ASSERT_EQ(minimum.has_value(), k.minimum.has_value()) << k.line << " " << k.form;
        if (minimum) {
            EXPECT_EQ(minimum->toDouble(), *k.minimum) << k.line << " " << k.form;
        }
    }
    const TAmount cap = TAmount::fromInt(1000);
    // The arguments are penalty, minimum and cap. A penalty of 10 is raised to the minimum of
    // 5,000 even though the cap is 1,000.
    EXPECT_EQ(page3::MinimumAndCap(TAmount::fromInt(10), TAmount::fromInt(5000), cap), TAmount::fromInt(5000));
    // Once the penalty exceeds the minimum, the cap applies, even if it is lower than that
    // minimum: 6,000 becomes 1,000, not 5,000.
    EXPECT_EQ(page3::MinimumAndCap(TAmount::fromInt(6000), TAmount::fromInt(5000), cap), cap);
    EXPECT_EQ(page3::MinimumAndCap(TAmount::fromInt(6000), std::nullopt, cap), cap);
    // 1/10,000 of a unit above a multiple still rounds up; an exact product does not.
    EXPECT_EQ(page3::Penalty(TAmount::fromScaled(1), 2023, 1).scaled(), 1);
    // Two months on 1,000,000 come to 200,000, or 10 % a month, with nothing added by the
    // rounding.
    EXPECT_EQ(page3::Penalty(TAmount::fromInt(1000000), 2024, 2), TAmount::fromInt(200000));
}

// ---- partnerships ----

QString A13(int aLine) { return QStringLiteral("A13_%1").arg(aLine); }

TEST(Statement1Page3Partnerships, SignOfLine100AndTotals) {
    struct Case {
        const char *what;
        std::map<int, double> before, typed;
        std::map<int, QString> texts;
        std::map<int, double> stored;
    };
    const std::vector<Case> cases = {
        {"a loss zeroes part A and shows it in 210", {{100, -500}, {120, 70}, {180, 9}, {190, 300}}, {},
         {{210, QStringLiteral("(500)")}, {110, QStringLiteral("0")}, {120, QStringLiteral("0")}, {220, QStringLiteral("(200)")},
          {240, QStringLiteral("(200)")}},
         {{110, 0}, {120, 0}, {180, 0}, {190, 300}}},
        {"a profit fills part A and zeroes part B", {{100, 1000}, {190, 300}, {210, 44}, {120, 70}}, {{130, -1500}, {160, 10}, {170, 20}},
         {{110, QStringLiteral("1,000")}, {140, QString()}, {150, QStringLiteral("(430)")}, {180, QStringLiteral("(400)")},
          {190, QStringLiteral("0")}, {220, QStringLiteral("0")}},
         {{190, 0}, {210, 0}, {120, 70}}},
        {"the totals of parts C and 3", {}, {{100, 1000}, {250, 10}, {260, 20}, {280, 1000}, {290, 100}, {310, 50}, {320, 50},
                                             {340, 1200}, {360, 1}, {370, 2}, {380, 3}, {400, 10}},
         {{140, QStringLiteral("1,000")}, {150, QString()}, {270, QStringLiteral("30")}, {300, QStringLiteral("900")},
          {330, QStringLiteral("1,000")}, {350, QStringLiteral("(200)")}, {390, QStringLiteral("6")}, {410, QStringLiteral("(4)")}},
         {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        for (const auto &[line, amount] : k.before) c.AddCell(A13(line), CellCompany::kYear, QString(), false, QString(), amount);
        auto cells = ScreenCells::Headless(TFormA1p3::Declaration(), c.context());
        for (const auto &[line, amount] : k.typed) (*cells)[A13(line)].SetAmountValue(Amt(amount));
        cells->Recalculate();
        // Texts are compared because the sign and emptiness matter here: negative amounts stand in
        // parentheses, and a zeroed line shows 0 while the unused one of 140 and 150 is blank.
        for (const auto &[line, text] : k.texts) EXPECT_EQ((*cells)[A13(line)].Text(), text) << line;
        for (const auto &[line, amount] : k.stored) EXPECT_EQ(Stored(c, A13(line), CellCompany::kYear), amount) << line;
    }
}

}  // namespace
