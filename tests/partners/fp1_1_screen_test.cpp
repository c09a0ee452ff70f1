// The entry screen of ف1 page 1 over a person of a type-A company: its first opening of a year, the
// bound check boxes and radio groups as a table of cases, and the window's closing and activation.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

#include "core/tables/company_tables.h"
#include "partners/layouts/partner_layout.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/fp1_1.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "statements/cells/bound_controls.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Gives each test a type-A company with the person P1. Tests work on headless cells, on
// BoundControls over such cells, or on the real window, and read the outcome back through Stored.
class FP1_1Test : public ::testing::Test {
protected:
    FP1_1Test() {
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('A'), [this] { return fx.workingYears; });
    }

    CellContext context() { return CellContext(fx.ws(), logic.get()); }

    // What the person's cell holds now: its IDENTIF, or "<none>" without a record.
    QString Stored(const QString &aCode, PartnerLookup aLookup = PartnerLookup::PerYear) {
        QObject owner;
        TTblPartnersAccCompnt cells(&owner, &fx.company());
        return LookUpPartnerCell(cells, logic.get(), aCode, aLookup) ? cells.FldRdString(TTblPartnersAccCompnt::IDENTIF)
                                                                     : QStringLiteral("<none>");
    }

    // A reference to a recorder that lives outside the fixture, so a test clears it before the
    // step whose messages it wants to check.
    ScriptedPrompts &prompts = scriptedPrompts();
    PartnerCompany fx{QLatin1Char('A')};
    // Declared after the company because it is built on it and its callback reads the working
    // years; members are destroyed in reverse order, so the logic goes first.
    std::unique_ptr<PartnersRegisterLogic> logic;
};

}  // namespace

// P1_1 is one record for every year and P1_9 has one for each year. Both are seeded under 2022 and
// the screen opens on 2023, so the name must appear while P1_9 starts empty.
TEST_F(FP1_1Test, FirstOpeningOfAYearCreatesItsCellsAndShowsTheKeptOnes) {
    // Entered while 2022 was selected.
    fx.AddCell(QStringLiteral("P1_1"), QStringLiteral("P1"), 2022, 0, QStringLiteral("Sami Haddad"));
    fx.AddCell(QStringLiteral("P1_9"), QStringLiteral("P1"), 2022, 0, QStringLiteral("2022"));
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    // Counted after seeding, so the difference measures only what the opening creates.
    const int before = fx.CellCount(QStringLiteral("P1"));
    auto cells = ScreenCells::Headless(TFP1_1::Declaration(), context());
    EXPECT_EQ((*cells)[QStringLiteral("P1_1")].Text(), QStringLiteral("Sami Haddad"));
    EXPECT_EQ((*cells)[QStringLiteral("P1_9")].Text(), QString());
    EXPECT_GT(fx.CellCount(QStringLiteral("P1")), before + 40);
    EXPECT_EQ(Stored(QStringLiteral("P1_9")), QString());  // created, empty
    // The kept cells are one record for every year: none made for 2023.
    const int after = fx.CellCount(QStringLiteral("P1"));
    // Opening the same year again must find all its cells and add none. The new screen is built
    // before the assignment releases the old one.
    cells = ScreenCells::Headless(TFP1_1::Declaration(), context());
    EXPECT_EQ(fx.CellCount(QStringLiteral("P1")), after);
}

// A registration number longer than the nine boxes of the printed forms is refused on leaving its
// cell, with the limit named, and the stored one stays; nine digits are taken.
TEST_F(FP1_1Test, ARegistrationTooLongForItsBoxesIsRefused) {
    auto cells = ScreenCells::Headless(TFP1_1::Declaration(), context());
    // The three cells share one limit but not one way of storing, so the lookup is chosen for each
    // code.
    for (const char *code : {"P1_7", "P1_19", "P1_51"}) {
        SCOPED_TRACE(code);
        // P1_51 holds one value a year; the others one for every year.
        const PartnerLookup lookup = QLatin1String(code) == QLatin1String("P1_51") ? PartnerLookup::PerYear : PartnerLookup::AllYears;
        CellModel &cell = (*cells)[QLatin1String(code)];
        prompts.clear();
        cell.Enter();
        cell.EditText(QStringLiteral("12345678901"));
        // Eleven digits are over the limit of nine, so the exit is refused and the cell is not
        // left.
        EXPECT_EQ(cell.Exit(), CellModel::ExitResult::Refused);
        // The whole list is compared, so a second message, or one still there from the previous
        // code, would fail as well.
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("لا يمكن أن يتجاوز رقم التسجيل 9 أرقام")});
        // Only the rejected number is ruled out, since the cell may have had no record or an empty
        // one before.
        EXPECT_NE(Stored(QLatin1String(code), lookup), QStringLiteral("12345678901"));
        prompts.clear();
        // The cell is entered again after the refusal, showing that it can still be corrected.
        // Nine digits sit exactly on the limit and must pass without a message.
        cell.Enter();
        cell.EditText(QStringLiteral("123456789"));
        EXPECT_EQ(cell.Exit(), CellModel::ExitResult::Left);
        EXPECT_TRUE(prompts.texts().isEmpty());
        EXPECT_EQ(Stored(QLatin1String(code), lookup), QStringLiteral("123456789"));
    }
}

// Each case seeds cells, loads the controls, optionally makes one choice, writes back and compares
// the records. Writing happens even without a choice, so the table also fixes what merely opening
// and closing does to missing, empty or odd values.
TEST_F(FP1_1Test, BoundBoxesAndGroups) {
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, const char *>> cells;  // the 2023 cells before opening
        const char *control;
        int loaded;   // box: 1 ticked; group: the selection
        int choice;   // what the user sets before closing; -2: nothing
        std::vector<std::pair<const char *, const char *>> stored;
    };
    // A box is ticked only by the exact text TRUE; "true" loads as unticked and is written back as
    // FALSE. In a yes/no group 0 is yes and 1 is no, and a missing or empty answer loads as no and
    // is stored as FALSE. The four-way status group instead loads as -1 without a TRUE and then
    // leaves its cells alone, so the "x" survives. With two TRUE cells the first wins and the
    // other becomes FALSE.
    const Case cases[] = {
        {"box TRUE", {{"P1_5", "TRUE"}}, "ChBx_5", 1, -2, {{"P1_5", "TRUE"}}},
        {"box FALSE", {{"P1_5", "FALSE"}}, "ChBx_5", 0, -2, {{"P1_5", "FALSE"}}},
        {"box missing", {}, "ChBx_5", 0, -2, {{"P1_5", "FALSE"}}},
        {"box ticked by the user", {{"P1_5", "FALSE"}}, "ChBx_5", 0, 1, {{"P1_5", "TRUE"}}},
        {"box other text", {{"P1_5", "true"}}, "ChBx_5", 0, -2, {{"P1_5", "FALSE"}}},
        {"yes/no TRUE", {{"P1_10", "TRUE"}}, "P1_10A", 0, -2, {{"P1_10", "TRUE"}}},
        {"yes/no FALSE", {{"P1_10", "FALSE"}}, "P1_10A", 1, -2, {{"P1_10", "FALSE"}}},
        {"yes/no empty", {{"P1_10", ""}}, "P1_10A", 1, -2, {{"P1_10", "FALSE"}}},
        {"yes/no missing", {}, "P1_10A", 1, -2, {{"P1_10", "FALSE"}}},
        {"yes/no answered yes", {}, "P1_10A", 1, 0, {{"P1_10", "TRUE"}}},
        {"establishments unanswered", {}, "P1_2_P0_A", 1, -2, {{"P1_2_P0", "FALSE"}}},
        {"status none", {{"P1_14", ""}, {"P1_15", "x"}}, "p1_14A", -1, -2,
         {{"P1_14", ""}, {"P1_15", "x"}, {"P1_16", ""}, {"P1_17", ""}}},
        {"status none chosen", {}, "p1_14A", -1, 3, {{"P1_14", "FALSE"}, {"P1_15", "FALSE"}, {"P1_16", "FALSE"}, {"P1_17", "TRUE"}}},
        {"status 1", {{"P1_14", "TRUE"}}, "p1_14A", 0, -2, {{"P1_14", "TRUE"}, {"P1_15", "FALSE"}, {"P1_16", "FALSE"}, {"P1_17", "FALSE"}}},
        {"status 2", {{"P1_15", "TRUE"}}, "p1_14A", 1, -2, {{"P1_14", "FALSE"}, {"P1_15", "TRUE"}, {"P1_16", "FALSE"}, {"P1_17", "FALSE"}}},
        {"status 3", {{"P1_16", "TRUE"}}, "p1_14A", 2, -2, {{"P1_14", "FALSE"}, {"P1_15", "FALSE"}, {"P1_16", "TRUE"}, {"P1_17", "FALSE"}}},
        {"status 4", {{"P1_17", "TRUE"}}, "p1_14A", 3, -2, {{"P1_14", "FALSE"}, {"P1_15", "FALSE"}, {"P1_16", "FALSE"}, {"P1_17", "TRUE"}}},
        {"status two: the first", {{"P1_15", "TRUE"}, {"P1_17", "TRUE"}}, "p1_14A", 1, -2,
         {{"P1_14", "FALSE"}, {"P1_15", "TRUE"}, {"P1_16", "FALSE"}, {"P1_17", "FALSE"}}},
    };
    // Numbers the persons Q01, Q02 and so on, so cells written in one case are not found by the
    // next.
    int partner = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh person for each case.
        const QString code = QStringLiteral("Q%1").arg(++partner, 2, 10, QLatin1Char('0'));
        fx.AddPartner(code, code);
        // Relies on the person just added being the last record. PartnerChanged then lets the
        // logic follow the move, and the assertion on the code stops the test if it is still on
        // someone else.
        logic->Partners().last();
        logic->PartnerChanged();
        ASSERT_EQ(logic->CurrentPartnerCode(), code);
        ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
        // Kept cells (the capacity boxes) are written under another year.
        for (const auto &[cell, text] : c.cells)
            fx.AddCell(QString::fromLatin1(cell), code, QString::fromLatin1(cell) == QStringLiteral("P1_5") ? 2022 : 2023, 0,
                       QString::fromUtf8(text));
        // One declaration serves both the cells and the controls, so the names bound below refer
        // to the cells just built.
        const ScreenDeclaration declaration = TFP1_1::Declaration();
        auto cells = ScreenCells::Headless(declaration, context());
        BoundControls bound(declaration, *cells);
        // Load takes the state from the cells and Write puts it back, so a choice has to be made
        // between the two.
        bound.Load();
        const QString control = QString::fromLatin1(c.control);
        // Decides how the case's numbers are read, as a tick or as a selected index, and later
        // which lookup finds the result: the boxes tested are kept for all years, the groups for
        // each year.
        const bool box = bound.BoxNames().contains(control);
        if (box) {
            EXPECT_EQ(bound.Checked(control), c.loaded == 1);
            if (c.choice != -2) bound.SetChecked(control, c.choice == 1);
        } else {
            EXPECT_EQ(bound.Selection(control), c.loaded);
            if (c.choice != -2) bound.Select(control, c.choice);
        }
        bound.Write();
        for (const auto &[cell, text] : c.stored)
            EXPECT_EQ(Stored(QString::fromLatin1(cell), box ? PartnerLookup::AllYears : PartnerLookup::PerYear), QString::fromUtf8(text))
                << cell;
    }
}

// Opens the real window through the screen registry. The box is seeded under 2022 and must still
// show ticked in 2023, while the question is seeded under 2023 itself.
TEST_F(FP1_1Test, WindowKeepsChoicesAcrossActivationsAndStoresOnClosing) {
    fx.AddCell(QStringLiteral("P1_10"), QStringLiteral("P1"), 2023, 0, QStringLiteral("FALSE"));
    fx.AddCell(QStringLiteral("P1_4"), QStringLiteral("P1"), 2022, 0, QStringLiteral("TRUE"));
    // Registration has to come before the lookup by name, which otherwise has no partner screen to
    // find.
    RegisterPartnerScreens();
    const StatementScreenFactory factory = FindStatementScreen(QStringLiteral("TFP1_1"));
    ASSERT_TRUE(factory);
    std::unique_ptr<StatementScreen> screen(factory(context(), nullptr));
    ASSERT_TRUE(screen);
    // The title ends in a space, and the comparison is exact.
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("تصريح شخصي - ضريبة الدخل "));
    screen->FormShow();
    QButtonGroup *question = screen->RadioGroupNamed(QStringLiteral("P1_10A"));
    QCheckBox *flat = screen->CheckBoxNamed(QStringLiteral("ChBx_4"));
    ASSERT_TRUE(question && flat);
    // Button 1 is "no", matching the stored FALSE; button 0, set below, is "yes".
    EXPECT_EQ(question->checkedId(), 1);
    EXPECT_TRUE(flat->isChecked());
    // The user answers yes and clears the box; a message box then reactivates the screen.
    question->button(0)->setChecked(true);
    flat->setChecked(false);
    // The records still hold the old answers at this point, so an activation that loaded the
    // controls again would undo both changes.
    screen->FormActivate();
    EXPECT_EQ(question->checkedId(), 0);
    EXPECT_FALSE(flat->isChecked());
    // A name typed and not yet left.
    TTasarihEdit2 *name = screen->CellEdit(QStringLiteral("P1_1"));
    ASSERT_TRUE(name);
    name->Model().Enter();
    name->Model().EditText(QStringLiteral("Sami"));
    // Closing has two things to save: the name, whose cell was entered and edited but never left,
    // and the state of the boxes and groups.
    screen->done(0);
    EXPECT_EQ(Stored(QStringLiteral("P1_1"), PartnerLookup::AllYears), QStringLiteral("Sami"));
    EXPECT_EQ(Stored(QStringLiteral("P1_10")), QStringLiteral("TRUE"));
    EXPECT_EQ(Stored(QStringLiteral("P1_4"), PartnerLookup::AllYears), QStringLiteral("FALSE"));
    EXPECT_EQ(Stored(QStringLiteral("P1_11")), QStringLiteral("FALSE"));  // unanswered: "no"
}
