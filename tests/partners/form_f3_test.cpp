// The ف 3 entry screen over an establishment of a type-M company: rates taken from IncomeTax when an
// activity cell is left, line profits and totals, and the masked telephone cells.
#include <gtest/gtest.h>

#include "core/tables/company_tables.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/form_f3.h"
#include "partners_fixture.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cell_typing.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The company holds one establishment, E1, kept as a partner record, and a rate of 7 for the
// activity code TST7. Tests open the form headless through Open or as a window, type into its
// cells and compare them with the stored records.
class FormF3Test : public ::testing::Test {
protected:
    FormF3Test() {
        fx.AddPartner(QStringLiteral("E1"), QStringLiteral("Shop"));
        fx.AddCell(QStringLiteral("P1_9"), QStringLiteral("E1"), 2023, 0, QStringLiteral("2023"));
        {
            // The rates table lives only in this block; the posted row is what the screens look up
            // later.
            QObject owner;
            TTblIncomeTax rates(&owner, &fx.company());
            rates.append();
            rates.FldWrString(TTblIncomeTax::CODE, QStringLiteral("TST7"));
            // The rate is kept as a whole percentage: 7 on a revenue of 1000 gives 1000 * 7 / 100
            // = 70.
            rates.FldWrAmount(TTblIncomeTax::PERCENTAGE, TAmount::fromInt(7));
            rates.post();
        }
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('M'), nullptr);
        companyCells = std::make_unique<TTblAccCmpnt>(&owner, &fx.company());
    }

    std::unique_ptr<ScreenCells> Open() {
        CellCursors cursors;
        cursors.TblAccCmpnt = companyCells.get();
        cursors.TblPartnersAccCompnt = &logic->PartnerCells();
        auto cells = ScreenCells::Headless(TFormF3::Declaration(), CellContext(cursors, QStringLiteral("2023"), logic.get()));
        // Headless cells have no window to attach the activity handlers, so they are bound here,
        // with a recalculation as the follow-up. The lambda holds a raw pointer, which stays valid
        // when the unique_ptr is returned, because ownership moves and the object does not.
        TFormF3::BindActivityExits(*cells, [c = cells.get()] { c->Recalculate(); });
        return cells;
    }

    // The stored partner cell of the establishment (per year, or the one kept for all years).
    std::optional<std::pair<double, QString>> Stored(const QString &aCode, bool aAllYears = false) {
        // This is the same table object the screen works through, so a call changes its key
        // selection.
        TTblPartnersAccCompnt &t = logic->PartnerCells();
        if (aAllYears)
            t.SetOrderPrimaryKeys({aCode, QStringLiteral("E1")});
        else
            t.SetOrderPrimaryKeys({aCode, QStringLiteral("E1"), 2023});
        if (!t.HasRecords()) return std::nullopt;
        // Both values are returned because rates and totals sit in AMOUNT while names, phones and
        // activities sit in IDENTIF.
        return std::make_pair(t.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble(),
                              t.FldRdString(TTblPartnersAccCompnt::IDENTIF));
    }

    PartnerCompany fx{QLatin1Char('M')};
    QObject owner;
    std::unique_ptr<PartnersRegisterLogic> logic;
    std::unique_ptr<TTblAccCmpnt> companyCells;
};

TEST_F(FormF3Test, ActivityCodeFillsTheRateAndTheProfitFollows) {
    // Open passes 2023 as a fixed text, so the logic has to agree on the year.
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    struct Case {
        const char *what, *activity, *typedRate, *revenue;
        double rate, profit;
        const char *rateShown;
    };
    // An empty typedRate means the rate cell is left alone, and a null rateShown skips the checks
    // of the shown text and the stored rate. Profits are revenue * rate / 100, so 2000 at 7 gives
    // 140 and 1000 at 5 gives 50.
    const Case cases[] = {
        {"known code", "TST7", "", "1000", 7, 70, "7"},
        {"known code over a typed rate", "TST7", "3", "2000", 7, 140, "7"},
        {"unknown code keeps the typed rate", "NOPE", "5", "1000", 5, 50, nullptr},
        {"unknown code, no rate: no profit", "NOPE", "", "1000", 0, 0, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Every case opens a new screen over the same company, so stored cells carry over. Without
        // the reset at the end of the loop, the last case, which types no rate, could start from
        // the 5 of the case before it.
        auto cells = Open();
        Type(*cells, QStringLiteral("F3_3_1"), QString::fromLatin1(k.revenue));
        if (*k.typedRate) Type(*cells, QStringLiteral("F3_3_2"), QString::fromLatin1(k.typedRate));
        // The activity comes last because leaving its cell triggers the lookup. A known code must
        // then replace a rate already typed, and an unknown one must leave it.
        Type(*cells, QStringLiteral("F3_2_N1"), QString::fromLatin1(k.activity));
        EXPECT_EQ(cells->v(QStringLiteral("F3_3_2")), k.rate);
        if (k.rateShown) {
            EXPECT_EQ((*cells)[QStringLiteral("F3_3_2")].Text(), QString::fromLatin1(k.rateShown));
            const auto stored = Stored(QStringLiteral("F3_3_2"));
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->first, k.rate);
        }
        EXPECT_EQ(cells->v(QStringLiteral("F3_3_3")), k.profit);
        // Only the first activity has revenue, so the total of profits equals its profit.
        EXPECT_EQ(cells->v(QStringLiteral("F3_3_15")), k.profit);
        // Clean slate for the next case.
        Type(*cells, QStringLiteral("F3_3_2"), QStringLiteral("0"));
        Type(*cells, QStringLiteral("F3_2_N1"), QString());
    }
}

// No handler is bound by the test here: the window has to attach its own. The second activity is
// used, so the lookup must fill the rate beside N2: 300 * 7 / 100 = 21.
TEST_F(FormF3Test, TheWindowLooksTheRateUpToo) {
    CellCursors cursors;
    cursors.TblAccCmpnt = companyCells.get();
    cursors.TblPartnersAccCompnt = &logic->PartnerCells();
    TFormF3 screen(CellContext(cursors, QStringLiteral("2023"), logic.get()));
    screen.FormShow();
    Type(screen.Cells(), QStringLiteral("F3_3_4"), QStringLiteral("300"));
    Type(screen.Cells(), QStringLiteral("F3_2_N2"), QStringLiteral("TST7"));
    EXPECT_EQ(screen.Cells().v(QStringLiteral("F3_3_5")), 7);
    EXPECT_EQ(screen.Cells().v(QStringLiteral("F3_3_6")), 21);
    screen.FormClose();
}

TEST_F(FormF3Test, TotalsAreShownNotStored) {
    auto cells = Open();
    // The revenues add up to 1000 + 2500 + 300 = 3,800. The profits are 1000 at 10 = 100 and 2500
    // at 8 = 200, together 300; the third amount has no rate and adds none. F3_4_19 is 100 + 50 =
    // 150, so the 999 and 7 typed in the cells after it must stay out.
    const std::pair<const char *, const char *> typed[] = {
        {"F3_3_1", "1000"}, {"F3_3_2", "10"}, {"F3_3_4", "2500"}, {"F3_3_5", "8"},
        {"F3_3_10", "300"}, {"F3_4_1", "100"}, {"F3_4_18", "50"}, {"F3_4_20", "999"}, {"F3_4_21", "7"}};
    for (const auto &[code, text] : typed) Type(*cells, QString::fromLatin1(code), QString::fromLatin1(text));
    const std::pair<const char *, double> shown[] = {
        {"F3_3_3", 100}, {"F3_3_6", 200}, {"F3_3_9", 0}, {"F3_3_12", 0},
        {"F3_3_13", 3800}, {"F3_3_15", 300}, {"F3_4_19", 150}};
    for (const auto &[code, value] : shown) EXPECT_EQ(cells->v(QString::fromLatin1(code)), value) << code;
    EXPECT_EQ((*cells)[QStringLiteral("F3_3_13")].Text(), QStringLiteral("3,800"));
    EXPECT_TRUE((*cells)[QStringLiteral("F3_3_14")].Text().isEmpty());
    for (const char *code : {"F3_3_3", "F3_3_13", "F3_3_15", "F3_4_19"}) {
        const auto stored = Stored(QString::fromLatin1(code));
        // Either no record or a zero will do; a stored total would fail.
        EXPECT_TRUE(!stored || stored->first == 0) << code;
    }
}

TEST_F(FormF3Test, IdentityIsKeptForAllYearsAndPhonesInTheMaskForm) {
    auto cells = Open();
    // The digits are typed without a space, and the stored text must have it after the second
    // digit: "03 123456".
    Type(*cells, QStringLiteral("F3_2_8"), QStringLiteral("03123456"));
    Type(*cells, QStringLiteral("F3_3"), QStringLiteral("Corner shop"));
    Type(*cells, QStringLiteral("F3_2_N2"), QStringLiteral("Trade"));
    const auto phone = Stored(QStringLiteral("F3_2_8"), true);
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->second, QStringLiteral("03 123456"));
    const auto name = Stored(QStringLiteral("F3_3"), true);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->second, QStringLiteral("Corner shop"));
    // Unlike the phone and the name, the activity is looked up with the year in its key. "Trade"
    // is not the seeded code, yet its text is stored as typed.
    const auto activity = Stored(QStringLiteral("F3_2_N2"));
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->second, QStringLiteral("Trade"));
}

}  // namespace
