// The ف 3 layout over an establishment with cells in two years and its identity kept for all years.
#include <gtest/gtest.h>

#include "core/company/print_run_settings.h"
#include "partners/layouts/partner_layout.h"
#include "partners/layouts/rep_f3.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "printing/print_preview_queue.h"
#include "platform/report/report_document.h"
#include "support/layout_fit_check.h"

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

// ف 3's activity name fills its column and the revenue beside it has thirteen digits: the name's
// last digits ("... 12") and the amount's stand apart on the printed page, not as one number.
TEST_F(RepF3Test, AnActivityNameKeepsClearOfTheRevenueBesideIt) {
    const QString e = QStringLiteral("E1");
    // In 2022, whose second activity is free.
    fx.AddCell(QStringLiteral("F3_2_N2"), e, 2022, 0, QStringLiteral("مطعم ومقهى وحلويات وخدمات توصيل 12"));
    fx.AddCell(QStringLiteral("F3_3_4"), e, 2022, 1234567890123);
    logic->SelectYear(1);
    auto layout = CreateLayout<TRepF3>(context);
    const report::FieldMap fields = layout->evaluate();
    const report::ReportDocument doc = report::compose(layout->report(), fields);
    const auto item = [&doc](const char *aName) -> const report::DisplayItem * {
        for (const report::ReportPage &page : doc.pages)
            for (const report::DisplayItem &i : page.items)
                if (i.element == QLatin1String(aName) && i.kind == report::ItemKind::Text) return &i;
        return nullptr;
    };
    const report::DisplayItem *name = item("F3_2_N2"), *revenue = item("F3_3_4");
    ASSERT_TRUE(name && revenue);
    EXPECT_EQ(revenue->text, QStringLiteral("1,234,567,890,123"));
    // The name fills its box, set smaller to fit it: its digits end where the box does.
    ASSERT_LT(name->fontPt, 8) << name->text.toStdString();
    ASSERT_EQ(name->text, QStringLiteral("مطعم ومقهى وحلويات وخدمات توصيل 12"));
    const QRectF nameInk = InkRect(*name), revenueInk = InkRect(*revenue);
    ASSERT_FALSE(nameInk.isEmpty());
    ASSERT_FALSE(revenueInk.isEmpty());
    ASSERT_LT(revenueInk.right(), nameInk.left() + 5) << "the revenue is not at the left of the name";
    // Whatever the name, it may reach its box's edge; this one's digits stand where they are.
    EXPECT_GE(name->rect.left() - revenueInk.right(), 2.0) << "the amount's last digit at " << revenueInk.right()
                                                           << " mm, the name's box from " << name->rect.left() << " mm";
    EXPECT_GE(nameInk.left() - revenueInk.right(), 2.0) << "the name's digits at " << nameInk.left() << " mm";
}

}  // namespace
