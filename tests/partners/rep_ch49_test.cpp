// The أ 49 layout of a partnership with two partners and two years: the company part shared by all,
// the partner's identity kept for all years, the rest only in its year.
#include <gtest/gtest.h>

#include "core/tables/company_tables.h"
#include "platform/report/report_document.h"
#include "platform/report/report_output.h"
#include "core/company/print_run_settings.h"
#include "partners/layouts/rep_ch49.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "printing/print_label_families.h"
#include "printing/print_preview_queue.h"

using namespace zel;
using namespace zel::test;

namespace {

// Checks the printed fields of one layout for a type-B company with two partners. The constructor
// stores company rows and partner cells under 2021 and 2023, then builds the logic and a context
// that points to it. Tests move the logic to another year or partner and call Expect, which
// evaluates a fresh layout; one test instead measures the generated page. What changes between
// tests is thus the logic's selection and the context's amended flag, while the stored data stays
// the same.
class RepCH49Test : public ::testing::Test {
protected:
    RepCH49Test() {
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        fx.AddPartner(QStringLiteral("P2"), QStringLiteral("Rana"));
        {
            // The owner is declared before the table so that it outlives it. The block closes the
            // table before the partner cells are written.
            QObject owner;
            TTblAccCmpnt company(&owner, &fx.company());
            // These rows belong to the company and carry no partner. They are dated 2021 but
            // expected in 2022 and 2023 and for both partners, which shows that neither selection
            // filters them.
            for (const auto &[code, text] : {std::pair{"A49_1_1", "ACME"}, std::pair{"A49_1_7", "4321"}, std::pair{"A49_2_8", "01 234567"}}) {
                company.append();
                company.FldWrString(TTblAccCmpnt::CODE, QString::fromLatin1(code));
                company.FldWrInteger(TTblAccCmpnt::YEAR, 2021);
                company.FldWrString(TTblAccCmpnt::IDENTIF, QString::fromLatin1(text));
                company.post();
            }
        }
        const QString p1 = QStringLiteral("P1");
        // Three identity cells of 2021, a year that is not selected in any test here; they must
        // still print in the later years.
        fx.AddCell(QStringLiteral("A49_3_1"), p1, 2021, 0, QStringLiteral("Sami"));
        fx.AddCell(QStringLiteral("A49_3_4"), p1, 2021, 0, QStringLiteral("55"));
        fx.AddCell(QStringLiteral("A49_1_3"), p1, 2021, 0, QStringLiteral("TRUE"));
        fx.AddCell(QStringLiteral("A49_1_8"), p1, 2023, 0, QStringLiteral("01/01/2023"));
        // An entered but empty date, in contrast to a date cell that does not exist. Both are
        // expected to print as the empty mask.
        fx.AddCell(QStringLiteral("A49_1_9"), p1, 2023, 0, QStringLiteral("  /  /    "));
        fx.AddCell(QStringLiteral("A49_3_3"), p1, 2023, 50);
        fx.AddCell(QStringLiteral("A49_3_6"), p1, 2023, 5000);
        fx.AddCell(QStringLiteral("A49_4_2"), p1, 2023, 0, QStringLiteral("TRUE"));
        fx.AddCell(QStringLiteral("FCOMPSIGNDATE"), p1, 2023, 0, QStringLiteral("2024/03/01"));
        // The second partner gets a name and nothing else, so any other partner value printed for
        // P2 would have leaked from P1.
        fx.AddCell(QStringLiteral("A49_3_1"), QStringLiteral("P2"), 2021, 0, QStringLiteral("Rana"));
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('B'), [this] { return fx.workingYears; });
        context.settings = &settings;
        context.companyType = QLatin1Char('B');
        context.company = &fx.company();
        context.queue = &queue;
        context.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
    }

    // Creates a new layout on each call, so a change made to the context or the selection just
    // before is taken into account. Labels left out of the list are not checked.
    void Expect(const std::vector<std::pair<const char *, QString>> &aExpected) {
        auto layout = CreateLayout<TRepCH49>(context);
        const report::FieldMap f = layout->evaluate();
        for (const auto &[name, text] : aExpected) EXPECT_EQ(f.text(QString::fromLatin1(name)), text) << name;
    }

    PartnerCompany fx{QLatin1Char('B')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext context;
};

// The company's "4321" as it prints: last digit first, one per box, and underscores in the boxes
// left over.
const QString kCompanyRegistration = QStringLiteral("|1|2|3|4|_|_|_|_|_|");

TEST_F(RepCH49Test, EachPartOfThePartnersYear) {
    // No year was selected by the fixture, so this pins the year the logic starts on; the
    // expectations below hold for 2023 alone.
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2023"));
    // Amounts print with a thousands separator, 5000 as "5,000". A49_1_4, A49_3_7 and A49_4_1 have
    // no cell and must stay blank beside their filled neighbours. The cell FCOMPSIGNDATE prints in
    // a label spelled differently, FCOMPanySIGNDATE.
    Expect({{"QRLabel1", QStringLiteral("أ 49")},
            {"A49_1_1", QStringLiteral("ACME")}, {"A49_1_7", kCompanyRegistration}, {"A49_2_8", QStringLiteral("01 234567")},
            {"A49_3_1", QStringLiteral("Sami")}, {"A49_3_4", QStringLiteral("|5|5|_|_|_|_|_|_|_|")},
            {"A49_1_3", QStringLiteral("X")}, {"A49_1_4", QString()},
            {"A49_1_8", QStringLiteral("01/01/2023")}, {"A49_1_9", kEmptyDateMask},
            {"A49_3_3", QStringLiteral("50")}, {"A49_3_6", QStringLiteral("5,000")}, {"A49_3_7", QString()},
            {"A49_4_2", QStringLiteral("X")}, {"A49_4_1", QString()},
            {"FCOMPanySIGNDATE", QStringLiteral("2024/03/01")}});
}

// The partner's share prints with its "%" beside it, as "50 %" reads.
TEST_F(RepCH49Test, TheShareStandsBesideItsPercentSign) {
    ASSERT_TRUE(report::ReportFontAvailable());
    const report::ReportDocument doc = CreateLayout<TRepCH49>(context)->generate();
    ASSERT_GE(doc.pageCount(), 1);
    // Both pointers refer into doc's item list, so doc must stay alive and unchanged until the gap
    // is measured.
    const report::DisplayItem *share = nullptr, *percent = nullptr;
    for (const report::DisplayItem &item : doc.pages[0].items) {
        if (item.kind != report::ItemKind::Text) continue;
        if (item.element == QLatin1String("A49_3_3")) share = &item;
        if (item.element == QLatin1String("Cap_Percent")) percent = &item;
    }
    // Without this check a renamed label would lead to a null dereference below instead of a plain
    // failure.
    ASSERT_TRUE(share && percent);
    ASSERT_EQ(share->text, QStringLiteral("50"));
    // Where the painter sets each text in its box.
    const auto span = [](const report::DisplayItem &aItem) {
        // The box may be much wider than its text, so comparing boxes would say little about what
        // the reader sees. For a box from 10 to 30 and a text 4 wide, the span is 18 to 22
        // centred, 26 to 30 right-aligned and 10 to 14 otherwise.
        const qreal width = report::MeasureText(aItem).widthMm;
        const QRectF &r = aItem.rect;
        if (aItem.alignment & Qt::AlignHCenter) return std::pair{r.center().x() - width / 2, r.center().x() + width / 2};
        if (aItem.alignment & Qt::AlignRight) return std::pair{r.right() - width, r.right()};
        return std::pair{r.left(), r.left() + width};
    };
    // Left edge of the number minus right edge of the sign. With the sign ending at 40 and the
    // number starting at 41.5 the gap is 1.5 and passes; a negative gap means overlap or the wrong
    // side.
    const qreal gap = span(*share).first - span(*percent).second;
    EXPECT_GE(gap, 0) << "the % on the left of the number";
    EXPECT_LT(gap, 2.5) << "beside it, in millimetres";
}

TEST_F(RepCH49Test, AnotherYearKeepsTheIdentitiesOnly) {
    // Position 0 is the earliest listed year, confirmed as 2022 by the next line. It has no
    // partner cells of its own.
    logic->SelectYear(0);
    ASSERT_EQ(logic->PartnerYearText(), QStringLiteral("2022"));
    // A missing date in A49_1_8 or A49_1_9 prints the empty mask, whereas the missing signing date
    // prints nothing at all.
    Expect({{"A49_1_1", QStringLiteral("ACME")}, {"A49_1_7", kCompanyRegistration},
            {"A49_3_1", QStringLiteral("Sami")}, {"A49_1_3", QStringLiteral("X")},
            {"A49_1_8", kEmptyDateMask}, {"A49_1_9", kEmptyDateMask},
            {"A49_3_3", QString()}, {"A49_3_6", QString()}, {"A49_4_2", QString()}, {"FCOMPanySIGNDATE", QString()}});
}

TEST_F(RepCH49Test, AnotherPartnerSharesTheCompanyPart) {
    // Moving the cursor is followed by PartnerChanged so that the logic takes over the new
    // partner; the assertion confirms it before anything is printed.
    logic->Partners().next();
    logic->PartnerChanged();
    ASSERT_EQ(logic->CurrentPartnerCode(), QStringLiteral("P2"));
    // Set before Expect creates its layout, so the title gains its amended suffix while the
    // company part stays as it was.
    context.amended = true;
    Expect({{"QRLabel1", QStringLiteral("أ 49/ت")}, {"A49_1_1", QStringLiteral("ACME")},
            {"A49_1_7", kCompanyRegistration}, {"A49_3_1", QStringLiteral("Rana")}, {"A49_1_3", QString()},
            {"A49_3_6", QString()}});
}

}  // namespace
