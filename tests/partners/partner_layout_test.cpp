// The partner layout families over the cells of one person in two years, the partner key read at
// each lookup, blank forms, the amended title, and every registered partner layout printing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "partners/layouts/partner_layout.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "platform/report/report_output.h"
#include "printing/print_preview_queue.h"

using namespace zel;
using namespace zel::test;

namespace {

// Prints one small layout holding a label of each partner family over known cells and compares the
// texts, then generates every registered partner layout. The fixture fills two partners, opens the
// register logic on them and ties logic, settings and cells together in the print context. Labels
// look their cells up when evaluate runs, so a test can create the layout once, change the year,
// partner, blank flag or amended flag, and evaluate again.
class FamiliesLayout : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TFamiliesLayout";
    explicit FamiliesLayout(PrintContext &c) : PartnerLayout(c, kClassName) {}

protected:
    void declare(report::ReportBuilder &b) override {
        b.page(report::PaperSize::A4);
        b.band(report::BandKind::Detail, 250);
        qreal top = 0;
        // Moves down before use: the first box starts at 6, the second at 12, and a height of 5
        // leaves a gap of 1. The 21 labels end at 131, inside the band of 250.
        const auto next = [&top] { return QRectF(10, top += 6, 60, 5); };
        titleLabel(b, QStringLiteral("QRLabel1"), next());
        for (const char *name : {"amt", "zero", "missing"}) partnerLabel(b, QString::fromLatin1(name), next(), &PartnerAmountPrint);
        // AllYears finds the record whatever year is selected; the fixture stores this cell under
        // 2021 only.
        partnerLabel(b, QStringLiteral("kept_amt"), next(), &PartnerAmountPrint, PartnerLookup::AllYears);
        partnerLabel(b, QStringLiteral("txt"), next(), &PartnerTextPrint);
        partnerLabel(b, QStringLiteral("kept"), next(), &PartnerStoredTextPrint);
        for (const char *name : {"yes_t", "yes_f", "yes_m"}) partnerLabel(b, QString::fromLatin1(name), next(), &PartnerYesMark);
        // Each pair is a label and the cell it reads, since several labels share one cell. The
        // four cells cover TRUE, FALSE, no record at all (yes_m) and a record with empty text
        // (empty), the last two being told apart by PartnerNoMark.
        const std::pair<const char *, const char *> named[] = {
            {"no_t", "yes_t"}, {"no_f", "yes_f"}, {"no_m", "yes_m"}, {"no_e", "empty"}};
        for (const auto &[name, cell] : named)
            partnerLabel(b, QString::fromLatin1(name), next(), &PartnerNoMark, PartnerLookup::PerYear, QString::fromLatin1(cell));
        const std::pair<const char *, const char *> many[] = {
            {"many_t", "yes_t"}, {"many_f", "yes_f"}, {"many_m", "yes_m"}, {"many_e", "empty"}};
        for (const auto &[name, cell] : many)
            partnerLabel(b, QString::fromLatin1(name), next(), &PartnerManyCompMark, PartnerLookup::PerYear,
                         QString::fromLatin1(cell));
        partnerLabel(b, QStringLiteral("reg"), next(), &PartnerRegistrationBoxes);
        partnerLabel(b, QStringLiteral("reg_m"), next(), &PartnerRegistrationBoxes);
        // Adds a per-year cell and an all-years cell, so the total shows that each keeps its own
        // lookup: -1234.4 + 100 in 2023, 500 + 100 in 2022.
        computed(b, QStringLiteral("total"), next(), [this] { return sumOf({QStringLiteral("amt"), QStringLiteral("kept_amt")}); });
    }
};

// Holds the cells behind the expected texts. AMT, TXT and REG differ between 2022 and 2023, so a
// label reading the wrong year shows at once. YES_M and REG_M are never added, to stand for cells
// without a record.
class PartnerLayoutTest : public ::testing::Test {
protected:
    PartnerLayoutTest() {
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        fx.AddPartner(QStringLiteral("P2"), QStringLiteral("Other"));
        for (int year : {2022, 2023}) {
            const bool now = year == 2023;
            fx.AddCell(QStringLiteral("AMT"), QStringLiteral("P1"), year, now ? -1234.4 : 500);
            fx.AddCell(QStringLiteral("ZERO"), QStringLiteral("P1"), year, 0);
            fx.AddCell(QStringLiteral("TXT"), QStringLiteral("P1"), year, 0, now ? QStringLiteral("new") : QStringLiteral("old"));
            fx.AddCell(QStringLiteral("YES_T"), QStringLiteral("P1"), year, 0, QStringLiteral("TRUE"));
            fx.AddCell(QStringLiteral("YES_F"), QStringLiteral("P1"), year, 0, QStringLiteral("FALSE"));
            fx.AddCell(QStringLiteral("EMPTY"), QStringLiteral("P1"), year, 0, QString());
            fx.AddCell(QStringLiteral("REG"), QStringLiteral("P1"), year, 0, now ? QStringLiteral("12345") : QStringLiteral("999"));
        }
        // Kept for all years: one record, written in the year the screen first saved it.
        fx.AddCell(QStringLiteral("KEPT"), QStringLiteral("P1"), 2021, 0, QStringLiteral("kept"));
        fx.AddCell(QStringLiteral("KEPT_AMT"), QStringLiteral("P1"), 2021, 100);
        // Another person's cell of the same code is never read.
        fx.AddCell(QStringLiteral("MISSING"), QStringLiteral("P2"), 2023, 77);
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('M'), nullptr);
        context.settings = &settings;
        context.companyType = QLatin1Char('M');
        context.company = &fx.company();
        context.queue = &queue;
        // The cursors are empty because the partner labels read through the logic. The year given
        // here stays 2023 even after SelectYear, yet the per-year labels are expected to follow
        // the logic's year.
        context.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
    }

    // The context points to the company, logic, settings and queue, so it is declared last and
    // destroyed before them.
    PartnerCompany fx{QLatin1Char('M')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext context;
};

}  // namespace

TEST_F(PartnerLayoutTest, FamiliesPrintThePersonsCellsOfTheYear) {
    // Nothing has selected a partner or year yet: the register is expected to start on the first
    // partner and the latest year, and the table below rests on both.
    ASSERT_EQ(logic->CurrentPartnerCode(), QStringLiteral("P1"));
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    auto layout = CreateLayout<FamiliesLayout>(context);
    report::FieldMap f = layout->evaluate();
    // Amounts print rounded, with negatives in brackets: -1234.4 gives "(1,234)" and the total
    // -1134.4 gives "(1,134)". A zero prints blank like a missing cell. The registration number
    // fills ten boxes from the right, so "12345" reads 5 to 1 and then five blanks. An empty text
    // marks no_e but not many_e.
    const std::pair<const char *, const char *> expected[] = {
        {"QRLabel1", "تصريح شخصي -  ضريبة الدخل"},
        {"amt", "(1,234)"},  {"zero", ""},     {"missing", ""},  {"kept_amt", "100"},
        {"txt", "new"},      {"kept", "kept"},
        {"yes_t", "X"},      {"yes_f", ""},    {"yes_m", ""},
        {"no_t", ""},        {"no_f", "X"},    {"no_m", ""},     {"no_e", "X"},
        {"many_t", ""},      {"many_f", "X"},  {"many_m", ""},   {"many_e", ""},
        {"reg", "|5|4|3|2|1|_|_|_|_|"},        {"reg_m", "|_|_|_|_|_|_|_|_|_|"},
        {"total", "(1,134)"},
    };
    for (const auto &[name, text] : expected) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    // The field's value keeps the unrounded amount behind the printed text, and is 0 where no cell
    // exists.
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("amt")), -1234.4);
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("missing")), 0);

    // Another year: the per-year labels follow it, the ones kept for all years do not.
    // The kept cells' record year is a year of the person too.
    ASSERT_EQ(logic->Years(), (QStringList{QStringLiteral("2021"), QStringLiteral("2022"), QStringLiteral("2023")}));
    // Index 1 in the ascending list of years is 2022.
    logic->SelectYear(1);
    f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("amt")), QStringLiteral("500"));
    EXPECT_EQ(f.text(QStringLiteral("txt")), QStringLiteral("old"));
    EXPECT_EQ(f.text(QStringLiteral("reg")), QStringLiteral("|9|9|9|_|_|_|_|_|_|"));
    EXPECT_EQ(f.text(QStringLiteral("kept")), QStringLiteral("kept"));
    EXPECT_EQ(f.text(QStringLiteral("kept_amt")), QStringLiteral("100"));
    EXPECT_EQ(f.text(QStringLiteral("total")), QStringLiteral("600"));

    // Another person: nothing of the first.
    logic->Partners().next();
    // Moving the cursor is followed by this call so that the logic takes up the new partner. P2's
    // only cell is of 2023, so finding 77 below also shows that the 2022 chosen for P1 no longer
    // applies.
    logic->PartnerChanged();
    ASSERT_EQ(logic->CurrentPartnerCode(), QStringLiteral("P2"));
    f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("missing")), QStringLiteral("77"));
    EXPECT_EQ(f.text(QStringLiteral("kept")), QString());
    EXPECT_EQ(f.text(QStringLiteral("amt")), QString());
}

TEST_F(PartnerLayoutTest, BlankFormAndAmendedTitle) {
    auto layout = CreateLayout<FamiliesLayout>(context);
    // Set after the layout was created: both flags are read through the context at evaluation.
    settings.PrintBlankForm = true;
    context.amended = true;
    const report::FieldMap f = layout->evaluate();
    // A blank form also drops marks and computed totals, no_f and total among them, while the
    // title still prints.
    for (const char *name : {"amt", "txt", "kept", "yes_t", "no_f", "total"})
        EXPECT_TRUE(f.text(QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_EQ(f.text(QStringLiteral("QRLabel1")), QStringLiteral("تعديل تصريح شخصي -  ضريبة الدخل"));
}

TEST_F(PartnerLayoutTest, WithoutARegisterEveryLookupFindsNothing) {
    // With no cells in the context, amounts come out empty, but the registration label still draws
    // its ten empty boxes.
    context.cells.reset();
    auto layout = CreateLayout<FamiliesLayout>(context);
    const report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("amt")), QString());
    EXPECT_EQ(f.text(QStringLiteral("reg")), QStringLiteral("|_|_|_|_|_|_|_|_|_|"));
}

TEST_F(PartnerLayoutTest, EveryRegisteredPartnerLayoutPrints) {
    ASSERT_TRUE(report::ReportFontAvailable());
    const LayoutRegistry &registry = PartnerLayouts();
    QStringList expected = PartnerTypeInfoOf(QLatin1Char('M')).PrintedLayouts;
    expected << kA49Layout;
    // Compares order as well as content: the layouts printed for type M in their print order, then
    // kA49Layout.
    EXPECT_EQ(registry.classNames(), expected);
    QTemporaryDir dir;
    for (const QString &name : registry.classNames()) {
        auto layout = registry.create(name, context);
        // Blank comes last, so the setting is still on when the PDF below is written and when the
        // cover is evaluated after the loop.
        for (bool blank : {false, true}) {
            settings.PrintBlankForm = blank;
            const report::ReportDocument doc = layout->generate();
            EXPECT_GE(doc.pageCount(), 1) << name.toStdString();
        }
        EXPECT_TRUE(report::writePdf(layout->generate(), dir.filePath(name + QStringLiteral(".pdf")))) << name.toStdString();
        EXPECT_FALSE(PartnerLayoutTitleOf(name).Code.isEmpty()) << name.toStdString();
    }
    // The cover and page 1 print the declaration's title.
    auto cover = registry.create(kCoverLayout, context);
    // Set after the cover was created, and the amended title is still expected, on a blank form
    // too.
    context.amended = true;
    EXPECT_EQ(cover->evaluate().text(QStringLiteral("QRHeader")), PartnerDeclarationTitle(true));
}
