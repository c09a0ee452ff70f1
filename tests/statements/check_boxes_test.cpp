// Check boxes kept as cells: company boxes per working year, partner boxes per partner and partner
// year or for all years.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "cell_fixture.h"
#include "statements/cells/check_boxes.h"

using namespace zel;
using namespace zel::test;

namespace {

// The tests call the load and save functions through a CellContext and then read the stored rows
// back with SQL, so the database is checked as well as the returned value. Each helper folds the
// rows of one code into a single string, such as 2023=TRUE;2024=FALSE, so a missing, extra or
// misplaced row fails the comparison. A load creates a missing record as FALSE and a save changes
// a record that exists, which is why the tests load before they save. gtest builds a new fixture,
// with its own CellCompany, for each test.
class CheckBoxTest : public ::testing::Test {
protected:
    CellCompany c;
    // The ordering sits in the inner SELECT because group_concat is given no order of its own; the
    // expected strings rely on ascending years.
    QString Company(const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT group_concat(YEAR || '=' || IDENTIF, ';') FROM "
                                    "(SELECT * FROM AccComponents WHERE CODE = :p0 ORDER BY YEAR)"),
                     {aCode});
    }
    QString Partner(const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT group_concat(PARTNERCODE || '/' || YEAR || '=' || IDENTIF, ';') FROM "
                                    "(SELECT * FROM PartnersAccCompnts WHERE CODE = :p0 ORDER BY PARTNERCODE, YEAR)"),
                     {aCode});
    }
};

TEST_F(CheckBoxTest, CompanyBoxIsCreatedFalseForANewYearThenSaved) {
    CellContext ctx = c.context();
    SaveCheckBoxToLocation(ctx, QStringLiteral("CH46_1_1"), true);  // never loaded: nothing stored
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 0);

    // This load creates the row that the save above did not. The code is given in lower case and
    // stored in upper case, and either spelling then reaches the same record.
    EXPECT_FALSE(LoadCheckBoxFromLocation(ctx, QStringLiteral("ch46_1_1")));
    EXPECT_EQ(Company(QStringLiteral("CH46_1_1")), QStringLiteral("2023=FALSE"));
    SaveCheckBoxToLocation(ctx, QStringLiteral("ch46_1_1"), true);
    EXPECT_TRUE(LoadCheckBoxFromLocation(ctx, QStringLiteral("CH46_1_1")));

    // The year is taken from ComboInfo at the time of the call, not when ctx was made: the same
    // ctx now creates a 2024 row and leaves 2023=TRUE alone.
    c.ws().ComboInfo = QStringLiteral("2024");
    EXPECT_FALSE(LoadCheckBoxFromLocation(ctx, QStringLiteral("CH46_1_1")));
    EXPECT_EQ(Company(QStringLiteral("CH46_1_1")), QStringLiteral("2023=TRUE;2024=FALSE"));
}

TEST_F(CheckBoxTest, BoxCarriesItsCellCode) {
    CellContext ctx = c.context();
    QCheckBox box;
    SetCheckBoxLocation(box, QStringLiteral("ch46_2_1"));
    // Checked beforehand, so that the FALSE of the new record has to change the box to pass.
    box.setChecked(true);
    LoadCheckBoxFromLocation(ctx, box);
    EXPECT_FALSE(box.isChecked());
    box.setChecked(true);
    SaveCheckBoxToLocation(ctx, box);
    EXPECT_EQ(Company(QStringLiteral("CH46_2_1")), QStringLiteral("2023=TRUE"));
    // Cleared without saving, so the check mark can come back only from the stored TRUE.
    box.setChecked(false);
    LoadCheckBoxFromLocation(ctx, box);
    EXPECT_TRUE(box.isChecked());

    // A box without a code has no record.
    QCheckBox bare;
    bare.setChecked(true);
    LoadCheckBoxFromLocation(ctx, bare);
    EXPECT_TRUE(bare.isChecked());
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 1);
}

TEST_F(CheckBoxTest, PartnerBoxesPerYearAndForAllYears) {
    CellContext ctx = c.partnerContext();
    for (const char *partner : {"P1", "P2"}) {
        // One ctx serves all four partner and year pairs, because the provider's code and year are
        // read at each call.
        c.partners.code = QString::fromUtf8(partner);
        for (const char *year : {"2022", "2023"}) {
            c.partners.year = QString::fromUtf8(year);
            EXPECT_FALSE(LoadPartnerCheckBox(ctx, QStringLiteral("f1_5_1")));
            LoadPartnerStoredCheckBox(ctx, QStringLiteral("f1_6_1"));
        }
    }
    EXPECT_EQ(Partner(QStringLiteral("F1_5_1")), QStringLiteral("P1/2022=FALSE;P1/2023=FALSE;P2/2022=FALSE;P2/2023=FALSE"));
    // One record per partner, carrying the partner year of its creation.
    EXPECT_EQ(Partner(QStringLiteral("F1_6_1")), QStringLiteral("P1/2022=FALSE;P2/2022=FALSE"));

    c.partners.code = QStringLiteral("P1");
    c.partners.year = QStringLiteral("2023");
    SavePartnerCheckBox(ctx, QStringLiteral("F1_5_1"), true);
    SavePartnerStoredCheckBox(ctx, QStringLiteral("F1_6_1"), true);
    EXPECT_EQ(Partner(QStringLiteral("F1_5_1")), QStringLiteral("P1/2022=FALSE;P1/2023=TRUE;P2/2022=FALSE;P2/2023=FALSE"));
    EXPECT_EQ(Partner(QStringLiteral("F1_6_1")), QStringLiteral("P1/2022=TRUE;P2/2022=FALSE"));
    // No record carries 2025; the all-years load still finds P1's record, created in 2022 and set
    // to TRUE while the year was 2023.
    c.partners.year = QStringLiteral("2025");
    EXPECT_TRUE(LoadPartnerStoredCheckBox(ctx, QStringLiteral("F1_6_1")));

    QCheckBox box;
    SetCheckBoxLocation(box, QStringLiteral("F1_6_1"));
    LoadPartnerStoredCheckBox(ctx, box);
    EXPECT_TRUE(box.isChecked());
    box.setChecked(false);
    SavePartnerStoredCheckBox(ctx, box);
    EXPECT_FALSE(LoadPartnerStoredCheckBox(ctx, QStringLiteral("F1_6_1")));
    SetCheckBoxLocation(box, QStringLiteral("F1_5_1"));
    // The per-year box needs the year that was saved as TRUE; under 2025 the load would start a
    // new FALSE record.
    c.partners.year = QStringLiteral("2023");
    LoadPartnerCheckBox(ctx, box);
    EXPECT_TRUE(box.isChecked());
    box.setChecked(false);
    SavePartnerCheckBox(ctx, box);
    EXPECT_FALSE(LoadPartnerCheckBox(ctx, QStringLiteral("F1_5_1")));
}

TEST_F(CheckBoxTest, PartnerBoxesWithoutAPartnerProviderDoNothing) {
    CellContext ctx = c.context();
    EXPECT_FALSE(LoadPartnerCheckBox(ctx, QStringLiteral("F1_5_1")));
    EXPECT_FALSE(LoadPartnerStoredCheckBox(ctx, QStringLiteral("F1_6_1")));
    SavePartnerCheckBox(ctx, QStringLiteral("F1_5_1"), true);
    QCheckBox box;
    SetCheckBoxLocation(box, QStringLiteral("F1_5_1"));
    // A checked box shows that the load leaves it untouched, where a load that answered false
    // would clear it.
    box.setChecked(true);
    LoadPartnerCheckBox(ctx, box);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(c.Count(QStringLiteral("PartnersAccCompnts")), 0);
}

}  // namespace
