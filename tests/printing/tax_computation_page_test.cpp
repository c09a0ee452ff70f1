// Page 3 of a capital company's declaration over a fixture company: the labels print what the tax
// computation gives for the print year's cells, the amended declaration changes the code, title and
// page labels, and a blank form prints only the captions, frames and header.
#include <gtest/gtest.h>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "print_run_support.h"
#include "core/tables/company_tables.h"
#include "printing/layouts/fch1_p3.h"

using namespace zel;
using namespace zel::test;

namespace {

// Renders the document only when the directory variable is set, so an ordinary run does not pay
// for it. The name is given without its extension.
void KeepPdf(PrintLayout &aLayout, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(aLayout.generate(), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

// A joint-stock company two months late with a profit, improvement profits and taxes paid in 2023,
// and cells of other years that must not be read.
void StoreCompany(PrintFixture &fx) {
    // The legal form and the months late come from the context and not from cells, so a test that
    // computes its own expectation has to repeat the 6 and the 2.
    fx.context.definition.CmbChakl.itemIndex = 6;
    fx.context.monthsLate = 2;
    for (auto [line, amount] : std::initializer_list<std::pair<int, double>>{
             {101, 50000000}, {102, 1000000}, {103, 2000000}, {117, 3000000}, {120, 400000}, {122, 100000},
             {125, 20000}, {127, 30000}, {152, 77000}, {161, -1000000}, {166, 5000}})
        fx.Cell(QStringLiteral("CH1_%1").arg(line), 2023, amount);
    fx.Cell(QStringLiteral("CH1_101"), 2022, 999999999);
    fx.Cell(QStringLiteral("CH1_130"), 2024, 5000000);
}

}  // namespace

// Checked twice: against Page3TaxComputation called directly, which shows that each label is tied
// to the right line, and against figures worked out by hand, which would catch an error shared by
// both sides.
TEST(Page3Layout, PrintsTheComputationOfThePrintYear) {
    PrintFixture fx;
    StoreCompany(fx);
    TFCh1p3 layout(fx.context);
    layout.build();
    const report::FieldMap f = layout.evaluate();

    // The input is put together without the cell store or the context, so a cell the layout fails
    // to read shows as a difference. The amounts must stay the same as those in StoreCompany.
    Page3Input input;
    input.year = 2023;
    input.legalForm = 6;
    input.monthsLate = 2;
    for (auto [line, amount] : std::initializer_list<std::pair<int, double>>{
             {101, 50000000}, {102, 1000000}, {103, 2000000}, {117, 3000000}, {120, 400000}, {122, 100000},
             {125, 20000}, {127, 30000}, {152, 77000}, {161, -1000000}, {166, 5000}})
        input.stored[line] = TAmount::fromDouble(amount);
    const Page3Result expected = Page3TaxComputation(input);
    for (int line : Page3Lines()) {
        const QString name = QStringLiteral("Ch1_%1").arg(line);
        EXPECT_EQ(f.text(name), expected.line(line).text) << line;
        EXPECT_DOUBLE_EQ(f.value(name), expected.line(line).value.toDouble()) << line;
    }
    // A few figures by hand: 47,000,000 taxed at 17 %, the improvement profits at 10 %, the
    // minimum penalty of a joint-stock company, and the refund side empty.
    EXPECT_EQ(f.text(QStringLiteral("Ch1_105")), QStringLiteral("47,000,000"));
    EXPECT_EQ(f.text(QStringLiteral("Ch1_121")), QStringLiteral("7,990,000"));
    EXPECT_EQ(f.text(QStringLiteral("Ch1_124")), QStringLiteral("300,000"));
    EXPECT_EQ(f.text(QStringLiteral("Ch1_153")), QStringLiteral("750,000"));
    // Stored as -1,000,000 and printed without sign or parentheses.
    EXPECT_EQ(f.text(QStringLiteral("Ch1_161")), QStringLiteral("1,000,000"));
    EXPECT_EQ(f.text(QStringLiteral("Ch1_130")), QString());
    EXPECT_EQ(f.text(QStringLiteral("Ch1_168")), QString());

    EXPECT_EQ(f.text(QStringLiteral("QHeader")), QStringLiteral("ش1"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel116")), QStringLiteral("تصريح ضريبــــة الدخل"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel99")), QStringLiteral("صفحة 3/3"));
    EXPECT_EQ(f.text(QStringLiteral("FamilyLabel")), QStringLiteral("شركات أموال"));
    EXPECT_EQ(layout.paper().paper, report::PaperSize::Letter);
    EXPECT_EQ(layout.paper().orientation, report::Orientation::Portrait);
    EXPECT_EQ(layout.generate().pageCount(), 1);
    KeepPdf(layout, QStringLiteral("TFCh1p3-filled"));
}

// One layout object is built once and evaluated twice, with the blank form switched on in between.
// The setting therefore has to be read during evaluation, not during build().
TEST(Page3Layout, AmendedDeclarationAndBlankForm) {
    PrintFixture fx;
    StoreCompany(fx);
    fx.context.amended = true;
    fx.settings.PrintCompSignRegist = QStringLiteral("12345");
    TFCh1p3 layout(fx.context);
    layout.build();
    report::FieldMap f = layout.evaluate();
    EXPECT_EQ(f.text(QStringLiteral("QHeader")), QStringLiteral("ش1/ت"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel116")), QStringLiteral("تعديل تصريح ضريبــــة الدخل"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel99")), QStringLiteral("صفحة 4/3"));
    // The digits are laid out from the right, one to a box, and the unused boxes on the left side
    // of the number's end are filled with underscores: five digits and four fillers make nine
    // boxes.
    EXPECT_EQ(f.text(QStringLiteral("QRvLabel2")), QStringLiteral("|5|4|3|2|1|_|_|_|_|"));

    // A blank form: no amount and no signatory, the captions, frames and header still there.
    fx.settings.PrintBlankForm = true;
    f = layout.evaluate();
    int captions = 0, frames = 0;
    for (const report::Field &field : f.fields()) {
        // The company still has its stored amounts here, so empty text shows that the blank form
        // suppresses both stored and computed values.
        if (field.kind == report::ElementKind::ValueLabel || field.kind == report::ElementKind::ComputedLabel) {
            EXPECT_TRUE(field.text.isEmpty()) << field.name.toStdString();
        }
        if (field.kind == report::ElementKind::StaticText && !field.text.isEmpty()) ++captions;
        if (field.kind == report::ElementKind::Shape) ++frames;
    }
    // Lower bounds rather than exact counts, so adding a caption or a frame does not break the
    // test, while losing a whole group of them does.
    EXPECT_GT(captions, 60);
    EXPECT_GT(frames, 90);
    EXPECT_EQ(f.text(QStringLiteral("QHeader")), QStringLiteral("ش1/ت"));
    EXPECT_EQ(f.text(QStringLiteral("Line163")), QStringLiteral("163"));
    for (const char *caption :
         {"(ربح الدورة الحالية (ش13", "(ج-أرباح التحسين الخاضعة للضريبة - المادة 45 (بما فيها شركات الاوف شور",
          "رصيدغرامة التحقق المتوجب دفعها", "-المبلغ الخاضع للضريبة -", "إفادة", "التوقيع", "اليوم الشهر السنة"}) {
        // Captions are looked up by their text among all fields, so the check does not depend on
        // element names.
        bool found = false;
        for (const report::Field &field : f.fields()) found = found || field.text == QString::fromUtf8(caption);
        EXPECT_TRUE(found) << caption;
    }
    KeepPdf(layout, QStringLiteral("TFCh1p3-blank"));
}

TEST(Page3Layout, ClosesTheCapitalCompanysStatement1OnScreen) {
    RunHarness h(QLatin1Char('C'), true);
    h.balanced(2023);
    CompanyDefinition definition;
    definition.CmbChakl.itemIndex = 6;
    // The definition is captured by copy, so the service keeps returning legal form 6 whatever
    // happens to the local variable.
    h.services.Definition = [definition] { return definition; };
    {
        // The table lives in its own block, so the record is posted and the table destroyed before
        // the print run starts.
        TTblAccCmpnt cells(nullptr, &h.fx.company());
        cells.append();
        cells.FldWrString(TTblAccCmpnt::CODE, QStringLiteral("CH1_101"));
        cells.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
        cells.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromInt(1000000));
        cells.post();
    }
    QHash<QString, QString> printed;
    // The hook has to be set before run(), which triggers it. It takes the first page of the
    // latest queued document, and if it fires again, items of the same name are overwritten,
    // leaving the last page shown.
    h.onPreview = [&h, &printed] {
        for (const report::DisplayItem &item : h.driver->Queue().entries().back().document->pages.at(0).items)
            printed.insert(item.element, item.text);
    };
    h.tick(1, true);
    h.run(PrintMode::Screen);
    // Stops the test on a wrong count, so last() is not called on an empty list.
    ASSERT_EQ(h.queued.size(), 4);
    EXPECT_EQ(h.queued.last(), QStringLiteral("TFCh1p3"));
    EXPECT_EQ(h.queuedHeaders.last(), QStringLiteral("ش1/ت"));
    EXPECT_EQ(printed.value(QStringLiteral("Ch1_101")), QStringLiteral("1,000,000"));
    EXPECT_EQ(printed.value(QStringLiteral("Ch1_121")), QStringLiteral("170,000"));
    // The header is that of an ordinary declaration, yet the label is 4/3 and not the 3/3 of the
    // bare layout, so the page label depends on more than the amended flag.
    EXPECT_EQ(printed.value(QStringLiteral("QRLabel99")), QStringLiteral("صفحة 4/3"));
}
