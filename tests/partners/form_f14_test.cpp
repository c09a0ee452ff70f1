// The ف1 page-4 entry screen of a partner: the computed lines of the profit and loss branches, the
// zeros stored in the inactive branch, its locked entered lines, and the lines shown only.
#include <gtest/gtest.h>

#include <optional>

#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "f14_cases.h"
#include "partners/f14_computation.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/form_f14.h"
#include "partners_fixture.h"
#include "statements/cells/screen_declaration.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

const QString kPartner = QStringLiteral("P1");

// Cells are keyed by code, not by line number, so the tests go through this wherever they touch a
// cell or a record of the form.
QString C(int aLine) { return F14Code(aLine); }

// Drives the cell through the steps of a user: enter, edit, leave. The tests read recomputed lines
// and stored zeros straight after the call, so they depend on the exit having done that work. The
// amount is written without decimals or exponent, so -600 is typed as "-600" and a fraction would
// be rounded.
void TypeLineAmount(ScreenCells &aCells, int aLine, double aAmount) {
    CellModel &cell = aCells[C(aLine)];
    cell.Enter();
    cell.EditText(QString::number(aAmount, 'f', 0));
    cell.Exit();
}

// Holds one type-B company with a single partner and the tables a screen needs. A test seeds cells
// first, then opens the screen, headless through Open or as a window built on Context, and finally
// checks the cell texts against the records read by Stored.
class FormF14Test : public ::testing::Test {
protected:
    FormF14Test() {
        fx.AddPartner(kPartner, QStringLiteral("Sami"));
        Register();
    }
    // Builds the register logic and the company table, then points the cursors at them. The
    // cursors are raw pointers, so they must be set again whenever either object is replaced; that
    // is why the four steps stay together and in this order.
    void Register() {
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('B'),
                                                        [this] { return fx.workingYears; });
        companyCells = std::make_unique<TTblAccCmpnt>(&owner, &fx.company());
        cursors.TblAccCmpnt = companyCells.get();
        cursors.TblPartnersAccCompnt = &logic->PartnerCells();
    }

    // The year text is read at each call, so a screen opens on the year the logic holds at that
    // moment.
    CellContext Context() { return CellContext(cursors, logic->PartnerYearText(), logic.get()); }
    std::unique_ptr<ScreenCells> Open() { return ScreenCells::Headless(TFormF14::Declaration(), Context()); }

    // The stored AMOUNT of a line for the partner's year 2023; none without a record.
    std::optional<double> Stored(int aLine) {
        // A table object of its own is used here, apart from the one the cursors give to the
        // screen, so a check does not reposition the screen's table.
        TTblPartnersAccCompnt t(&owner, &fx.company());
        t.SetOrderPrimaryKeys({C(aLine), kPartner, 2023});
        // A missing record stays distinct from a stored 0: comparing the empty result with 0.0
        // fails, so such a check also proves that the record exists.
        if (!t.HasRecords()) return std::nullopt;
        return t.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble();
    }

    // Declared first so that it is destroyed last: the logic and the tables below are built on its
    // company, and the logic's callback reads its working years.
    PartnerCompany fx{QLatin1Char('B')};
    QObject owner;
    std::unique_ptr<PartnersRegisterLogic> logic;
    std::unique_ptr<TTblAccCmpnt> companyCells;
    CellCursors cursors;
};

// Each case gets a company of its own, so zeros stored by one case cannot reach the next. The
// amounts are in the table before the screen is built and nothing is typed, which means every
// checked value comes from the opening alone.
TEST_F(FormF14Test, EveryCaseOnOpening) {
    // The cases are seeded under 2023; with another current year the screens would open beside the
    // seeded cells.
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    for (const F14Case &k : F14Cases()) {
        SCOPED_TRACE(k.Name);
        PartnerCompany company{QLatin1Char('B')};
        company.AddPartner(kPartner, QStringLiteral("Sami"));
        for (const auto &[line, amount] : k.Entered) company.AddCell(C(line), kPartner, 2023, amount);
        PartnersRegisterLogic reg(&company.company(), QLatin1Char('B'), [&company] { return company.workingYears; });
        QObject o;
        TTblAccCmpnt companyTable(&o, &company.company());
        CellCursors cur;
        cur.TblAccCmpnt = &companyTable;
        cur.TblPartnersAccCompnt = &reg.PartnerCells();
        auto cells = ScreenCells::Headless(TFormF14::Declaration(), CellContext(cur, reg.PartnerYearText(), &reg));

        for (int line : F14Computation::LayoutLines()) {
            // A line the case does not list is expected to show zero, so a computed line that
            // wrongly gets an amount fails too.
            const auto it = k.Computed.find(line);
            const double expected = it == k.Computed.end() ? 0 : it->second;
            EXPECT_EQ((*cells)[C(line)].Text(), FormatAmount(0, false, TAmount::fromDouble(expected))) << line;
        }
        // A profit locks the loss entries 280, 290 and 320; otherwise the profit entries 210, 220,
        // 250 and 260 are locked. The loop below runs over both sets, so it also proves that the
        // active branch stays open.
        const std::set<int> locked = k.Profit ? std::set<int>{280, 290, 320} : std::set<int>{210, 220, 250, 260};
        for (int line : {210, 220, 250, 260, 280, 290, 320})
            EXPECT_EQ((*cells)[C(line)].ReadOnly(), locked.count(line) == 1) << line;
        // The inactive branch's entered lines now hold 0, in the cell and in the table.
        for (int line : locked) {
            EXPECT_EQ(cells->v(C(line)), 0) << line;
            TTblPartnersAccCompnt t(&o, &company.company());
            t.SetOrderPrimaryKeys({C(line), kPartner, 2023});
            // The zero has to be a real record, and the test stops here before reading an amount
            // that is not there.
            ASSERT_TRUE(t.HasRecords()) << line;
            EXPECT_EQ(t.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble(), 0) << line;
        }
    }
}

TEST_F(FormF14Test, EnteringTheResultSwitchesTheBranches) {
    // A loss branch left from an earlier entry.
    for (const auto &[line, amount] : std::map<int, double>{{280, -900}, {290, 100}, {320, 50}, {220, -40}})
        fx.AddCell(C(line), kPartner, 2023, amount);
    auto cells = Open();
    EXPECT_FALSE((*cells)[C(280)].ReadOnly());
    EXPECT_TRUE((*cells)[C(210)].ReadOnly());
    EXPECT_EQ(Stored(220), 0.0);  // 190 = 0 took the loss branch on opening
    // The opening total is -900 + 100 + 50 = -750, shown in parentheses. The -40 seeded in 220
    // belongs to the other branch and has no part in it.
    EXPECT_EQ((*cells)[C(330)].Text(), QStringLiteral("(750)"));

    // A profit: 280 to 330 stored as 0, 280, 290, 320 locked.
    TypeLineAmount(*cells, 170, 1000);
    // 190 becomes 1000 + 500 = 1,500, and with nothing else entered the same amount runs through
    // 230 to 340.
    TypeLineAmount(*cells, 180, 500);
    for (int line : {280, 290, 300, 310, 320, 330}) EXPECT_EQ(Stored(line), 0.0) << line;
    for (int line : {280, 290, 320}) EXPECT_TRUE((*cells)[C(line)].ReadOnly()) << line;
    for (int line : {210, 220, 250, 260}) EXPECT_FALSE((*cells)[C(line)].ReadOnly()) << line;
    EXPECT_EQ((*cells)[C(190)].Text(), QStringLiteral("1,500"));
    EXPECT_EQ((*cells)[C(230)].Text(), QStringLiteral("1,500"));
    EXPECT_EQ((*cells)[C(340)].Text(), QStringLiteral("1,500"));
    TypeLineAmount(*cells, 220, -600);
    TypeLineAmount(*cells, 250, 100);
    // 1,500 - 600 = 900. The 100 entered in 250 leaves 370 at 900.
    EXPECT_EQ((*cells)[C(230)].Text(), QStringLiteral("900"));
    EXPECT_EQ(Stored(240), 0.0);
    EXPECT_EQ((*cells)[C(370)].Text(), QStringLiteral("900"));

    // A larger loss: 200 to 270 and 340 stored as 0, 210, 220, 250, 260 locked, 280 open again.
    TypeLineAmount(*cells, 180, -3000);
    // 190 is now 1000 - 3000 = -2,000. The -600 and 100 typed in 220 and 250 a moment ago must be
    // overwritten with 0, not merely locked.
    for (int line : {200, 210, 220, 230, 240, 250, 260, 270, 340}) EXPECT_EQ(Stored(line), 0.0) << line;
    for (int line : {210, 220, 250, 260}) EXPECT_TRUE((*cells)[C(line)].ReadOnly()) << line;
    EXPECT_FALSE((*cells)[C(280)].ReadOnly());
    EXPECT_EQ((*cells)[C(300)].Text(), QStringLiteral("(2,000)"));
    TypeLineAmount(*cells, 280, -700);
    // The -700 is added to the loss carried in 300: -2,000 - 700 = -2,700.
    EXPECT_EQ((*cells)[C(310)].Text(), QStringLiteral("(2,700)"));
    EXPECT_EQ((*cells)[C(330)].Text(), QStringLiteral("(2,700)"));
    EXPECT_EQ((*cells)[C(370)].Text(), QStringLiteral("0"));
}

// The block closes and destroys the window before the table is read, so the checks after it see
// only what closing left behind.
TEST_F(FormF14Test, ClosingStoresNothingInTheLinesShownOnly) {
    {
        TFormF14 screen(Context());
        screen.FormShow();
        ScreenCells &cells = screen.Cells();
        TypeLineAmount(cells, 170, 800);
        TypeLineAmount(cells, 440, 100);
        TypeLineAmount(cells, 442, 250);
        TypeLineAmount(cells, 480, 7);
        // 100 - 250 = -150, and 465 carries the same amount on.
        EXPECT_EQ(cells[C(445)].Text(), QStringLiteral("(150)"));
        EXPECT_EQ(cells[C(465)].Text(), QStringLiteral("(150)"));
        screen.FormClose();
    }
    EXPECT_EQ(Stored(170), 800.0);
    EXPECT_EQ(Stored(442), 250.0);
    // Unlike the branch checks, a missing record is accepted here as well as a zero; only a
    // nonzero total would fail.
    for (int line : {190, 200, 230, 270, 340, 370, 400, 445, 465, 510})
        EXPECT_EQ(Stored(line).value_or(0), 0.0) << line;
    // Reopened, the totals come back from the entered lines.
    auto cells = Open();
    // No total was stored, so 800 can only have been computed again from the 170 record, and 510
    // likewise from the 7 in 480.
    EXPECT_EQ((*cells)[C(200)].Text(), QStringLiteral("800"));
    EXPECT_EQ((*cells)[C(510)].Text(), QStringLiteral("7"));
}

}  // namespace
