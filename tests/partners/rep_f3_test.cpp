// The ف 3 layout over an establishment with cells in two years and its identity kept for all years.
#include <gtest/gtest.h>

#include "core/company/print_run_settings.h"
#include "partners/layouts/partner_layout.h"
#include "partners/layouts/rep_f3.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "printing/print_preview_queue.h"

using namespace zel;
using namespace zel::test;

namespace {

class RepF3Test : public ::testing::Test {
protected:
    RepF3Test() {
        const QString e = QStringLiteral("E1");
        fx.AddPartner(e, QStringLiteral("Shop"));
        // Kept for all years: one record, in the year the screen first stored it.
        const std::pair<const char *, const char *> kept[] = {
            {"P1_1", "Sami"}, {"F3_2", "12345"}, {"P1_7", "777"}, {"F3_3", "Corner"}, {"F3_2_8", "03 123456"}};
        for (const auto &[code, text] : kept) fx.AddCell(QString::fromLatin1(code), e, 2021, 0, QString::fromUtf8(text));
        fx.AddCell(QStringLiteral("P1_9"), e, 2023, 0, QStringLiteral("2023"));
        fx.AddCell(QStringLiteral("F3_2_N1"), e, 2023, 0, QStringLiteral("TST7"));
        const std::pair<const char *, double> amounts[] = {
            {"F3_3_1", 1000}, {"F3_3_2", 7},    {"F3_3_4", 500}, {"F3_3_5", 0},    {"F3_3_7", 300},
            {"F3_3_10", 200}, {"F3_3_11", 12.5}, {"F3_4_1", 100}, {"F3_4_18", 50}, {"F3_4_20", 999}};
        for (const auto &[code, amount] : amounts) fx.AddCell(QString::fromLatin1(code), e, 2023, amount);
        fx.AddCell(QStringLiteral("F3_3_1"), e, 2022, 4000);
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('M'), nullptr);
        context.settings = &settings;
        context.companyType = QLatin1Char('M');
        context.company = &fx.company();
        context.queue = &queue;
        context.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
    }

    PartnerCompany fx{QLatin1Char('M')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext context;
};

TEST_F(RepF3Test, RatesProfitsAndTotalsOfTheYear) {
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    auto layout = CreateLayout<TRepF3>(context);
    const report::FieldMap f = layout->evaluate();
    const std::pair<const char *, const char *> expected[] = {
        // Rates: two decimals, a stored 0 too; a missing rate blank.
        {"F3_3_2", "7.00"}, {"F3_3_5", "0.00"}, {"F3_3_8", ""}, {"F3_3_11", "12.50"},
        // Profits: a revenue without a rate has none.
        {"F3_3_3", "70"}, {"F3_3_6", ""}, {"F3_3_9", ""}, {"F3_3_12", "25"},
        {"F3_3_14", "2,000"}, {"F3_3_15", ""}, {"F3_3_16", "95"}, {"F3_4_19", "150"},
        {"F3_4_20", "999"}, {"F3_2_N1", "TST7"}, {"P1_9", "2023"},
        {"P1_1", "Sami"}, {"F3_3", "Corner"}, {"F3_2_8", "03 123456"},
        {"F3_2", "|5|4|3|2|1|_|_|_|_|"}, {"P1_7", "|7|7|7|_|_|_|_|_|_|"},
    };
    for (const auto &[name, text] : expected) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("F3_3_11")), 12.5);
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("F3_3_12")), 25);
    // The total labels compute and keep no Value.
    for (const char *name : {"F3_3_14", "F3_3_16", "F3_4_19"}) EXPECT_DOUBLE_EQ(f.value(QString::fromLatin1(name)), 0) << name;
}

TEST_F(RepF3Test, IdentityPrintsInEveryYearActivitiesOnlyInTheirs) {
    ASSERT_EQ(logic->Years(), (QStringList{QStringLiteral("2021"), QStringLiteral("2022"), QStringLiteral("2023")}));
    logic->SelectYear(1);
    auto layout = CreateLayout<TRepF3>(context);
    const report::FieldMap f = layout->evaluate();
    const std::pair<const char *, const char *> expected[] = {
        {"P1_1", "Sami"}, {"F3_3", "Corner"}, {"F3_2_8", "03 123456"}, {"F3_2", "|5|4|3|2|1|_|_|_|_|"},
        {"F3_2_N1", ""}, {"P1_9", ""}, {"F3_3_2", ""}, {"F3_3_3", ""}, {"F3_4_1", ""},
        {"F3_3_1", "4,000"}, {"F3_3_14", "4,000"}, {"F3_3_16", ""},
    };
    for (const auto &[name, text] : expected) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
}

}  // namespace
