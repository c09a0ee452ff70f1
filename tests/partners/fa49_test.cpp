// The أ 49 entry screen of a partnership with two partners: the company part shared by every partner,
// the partner's identity kept for all years, and the two kinds of partner check boxes.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "core/tables/company_tables.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/fa49.h"
#include "partners_fixture.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cell_typing.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Partners are added before the logic is built, and the tests start on P1. Both the screen and the
// logic work on the same partner table through the cursors, whereas PartnerText reads through a
// table of its own.
class FA49Test : public ::testing::Test {
protected:
    FA49Test() {
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        fx.AddPartner(QStringLiteral("P2"), QStringLiteral("Rana"));
        // The working years are supplied through a callback that reads fx when it is called, so fx
        // must outlive the logic.
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('B'),
                                                        [this] { return fx.workingYears; });
        companyCells = std::make_unique<TTblAccCmpnt>(&owner, &fx.company());
        cursors.TblAccCmpnt = companyCells.get();
        // This is the address of the logic's own table, so the logic has to exist before the
        // cursors are filled and must not be replaced afterwards.
        cursors.TblPartnersAccCompnt = &logic->PartnerCells();
    }

    // The year text is taken at the moment of the call. After SelectYear or a change of partner a
    // test therefore asks for a new context instead of keeping the earlier one.
    CellContext Context() { return CellContext(cursors, logic->PartnerYearText(), logic.get()); }
    std::unique_ptr<ScreenCells> Open() { return ScreenCells::Headless(TFA49::Declaration(), Context()); }
    void SecondPartner() {
        // Moving the partner table comes first, and PartnerChanged then lets the logic take up the
        // new row. A failed assertion here leaves only this helper, not the test that called it.
        logic->Partners().next();
        logic->PartnerChanged();
        ASSERT_EQ(logic->CurrentPartnerCode(), QStringLiteral("P2"));
    }
    // IDENTIF of a partner cell of P1 (for all years when aYear is 0).
    QString PartnerText(const QString &aCode, int aYear) {
        // A separate table is used so that the search does not move the cursor shared by the logic
        // and the screen.
        TTblPartnersAccCompnt t(&owner, &fx.company());
        if (aYear == 0)
            t.SetOrderPrimaryKeys({aCode, QStringLiteral("P1")});
        else
            t.SetOrderPrimaryKeys({aCode, QStringLiteral("P1"), aYear});
        return t.HasRecords() ? t.FldRdString(TTblPartnersAccCompnt::IDENTIF) : QStringLiteral("<none>");
    }

    PartnerCompany fx{QLatin1Char('B')};
    QObject owner;
    std::unique_ptr<PartnersRegisterLogic> logic;
    std::unique_ptr<TTblAccCmpnt> companyCells;
    CellCursors cursors;
};

TEST_F(FA49Test, CompanyPartIsSharedPartnerPartIsNot) {
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    {
        // The typing screen is closed at the end of this block, so the values read after the year
        // changes come from a newly opened one.
        auto cells = Open();
        Type(*cells, QStringLiteral("A49_1_1"), QStringLiteral("ACME partners"));
        Type(*cells, QStringLiteral("A49_2_8"), QStringLiteral("01234567"));
        Type(*cells, QStringLiteral("A49_3_1"), QStringLiteral("Sami"));
        Type(*cells, QStringLiteral("A49_3_6"), QStringLiteral("5000"));
    }
    // The same partner in another year: his identity and the company stay, his amounts do not.
    logic->SelectYear(0);
    {
        auto cells = Open();
        EXPECT_EQ((*cells)[QStringLiteral("A49_1_1")].Text(), QStringLiteral("ACME partners"));
        EXPECT_EQ((*cells)[QStringLiteral("A49_3_1")].Text(), QStringLiteral("Sami"));
        EXPECT_EQ(cells->v(QStringLiteral("A49_3_6")), 0);
    }
    SecondPartner();
    auto cells = Open();
    EXPECT_EQ((*cells)[QStringLiteral("A49_1_1")].Text(), QStringLiteral("ACME partners"));
    // The number typed as 01234567 comes back with a space after its second digit.
    EXPECT_EQ((*cells)[QStringLiteral("A49_2_8")].Text(), QStringLiteral("01 234567"));
    // The name typed for P1 must not appear for P2, although the company name above does.
    EXPECT_TRUE((*cells)[QStringLiteral("A49_3_1")].Text().isEmpty());
}

TEST_F(FA49Test, CheckBoxesKeepTheirStateByKind) {
    {
        TFA49 screen(Context());
        screen.FormShow();
        screen.CheckBoxNamed(QStringLiteral("A49_1_3"))->setChecked(true);
        screen.CheckBoxNamed(QStringLiteral("A49_4_2"))->setChecked(true);
        screen.CheckBoxNamed(QStringLiteral("A49_4_4"))->setChecked(true);  // independent boxes
        screen.FormClose();
    }
    // Year 0 looks the cell up without a year. A49_1_4 was not touched by the test and still has a
    // stored FALSE, while A49_4_2 and A49_4_4 are both TRUE because ticking one does not clear the
    // other. The last row shows that nothing was written for 2022.
    const std::tuple<const char *, int, const char *> stored[] = {
        {"A49_1_3", 0, "TRUE"}, {"A49_1_4", 0, "FALSE"}, {"A49_4_2", 2023, "TRUE"},
        {"A49_4_4", 2023, "TRUE"}, {"A49_4_1", 2023, "FALSE"}, {"A49_4_2", 2022, "<none>"}};
    for (const auto &[code, year, text] : stored)
        EXPECT_EQ(PartnerText(QString::fromLatin1(code), year), QString::fromLatin1(text)) << code << " " << year;

    // Another year: the legal form follows, the kind of partnership does not.
    logic->SelectYear(0);
    TFA49 screen(Context());
    screen.FormShow();
    EXPECT_TRUE(screen.CheckBoxNamed(QStringLiteral("A49_1_3"))->isChecked());
    // There is no record of this box for 2022, and it opens unticked.
    EXPECT_FALSE(screen.CheckBoxNamed(QStringLiteral("A49_4_2"))->isChecked());
    screen.FormClose();
}

}  // namespace
