// Page 4 of ف 1 on paper: the entered lines of the person's year, the computed lines recomputed in
// line order for each case of the shared table, the signatory kept for all years, and the wording.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/values/amounts.h"
#include "core/company/print_run_settings.h"
#include "f14_cases.h"
#include "partners/f14_computation.h"
#include "partners/layouts/rep_f1p4.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "platform/report/report_output.h"
#include "printing/print_label_families.h"
#include "printing/print_preview_queue.h"

using namespace zel;
using namespace zel::test;

namespace {

// Checks a printed page of computed lines against a shared table of cases. Each test builds a
// Printed from a case's entered lines, which stores them as 2023 cells, selects that year and
// creates the layout; evaluate() then recomputes the remaining lines from those cells. The tests
// compare values and texts, the order of the fields, the fixed wording and the page count. Each
// Printed has its own company, so no case sees another's cells.
const QString kPartner = QStringLiteral("P1");

// Label names are the cell codes in lower case. Use this for looking up printed fields, and
// F14Code itself for storing cells.
QString L(int aLine) { return F14Code(aLine).toLower(); }

// A person whose year 2023 holds the entered lines of a case, printed by a run of a type-B company.
struct Printed {
    // Stores just the entered lines, never the computed ones, so a computed value on paper has to
    // come from the layout's own calculation. The layout is created last, once the context is
    // complete.
    explicit Printed(const std::map<int, double> &aEntered) {
        fx.AddPartner(kPartner, QStringLiteral("Sami"));
        for (const auto &[line, amount] : aEntered) fx.AddCell(F14Code(line), kPartner, 2023, amount);
        // The signatory, entered on page 1 while 2022 was selected, kept for every year.
        fx.AddCell(QStringLiteral("FCOMPSIGNNAME"), kPartner, 2022, 0, QStringLiteral("سامي حداد"));
        fx.AddCell(QStringLiteral("FCOMPSIGNPOST"), kPartner, 2022, 0, QStringLiteral("مدير"));
        fx.AddCell(QStringLiteral("FCOMPSIGNREGIST"), kPartner, 2022, 0, QStringLiteral("12345"));
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('B'), [this] { return fx.workingYears; });
        // Cells exist for both 2022 and 2023, so the year is selected explicitly instead of
        // relying on where the logic starts.
        logic->SelectYear(logic->Years().indexOf(QStringLiteral("2023")));
        context.settings = &settings;
        context.companyType = QLatin1Char('B');
        context.company = &fx.company();
        context.queue = &queue;
        context.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
        layout = CreateLayout<TRepF1P4Form>(context);
    }

    // The callback holds this and the context holds addresses of members, so a Printed must stay
    // where it was built and not be moved. Reverse destruction removes the layout first and the
    // company last.
    PartnerCompany fx{QLatin1Char('B')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext context;
    std::unique_ptr<PrintLayout> layout;
};

const F14Case &CaseNamed(const char *aName) {
    for (const F14Case &c : F14Cases())
        if (c.Name == aName) return c;
    // A misspelt case name ends the calling test with that name in the exception, rather than
    // letting it run on some other case.
    throw std::out_of_range(aName);
}

// Covers each case of the table in full, while BranchesOnPaper spells out selected lines by hand.
// Both the number and its printed text are compared.
TEST(RepF1P4Form, EveryCaseRecomputedFromTheEnteredLines) {
    for (const F14Case &c : F14Cases()) {
        SCOPED_TRACE(c.Name);
        Printed p(c.Entered);
        ASSERT_EQ(p.logic->PartnerYearText(), QStringLiteral("2023"));
        const report::FieldMap f = p.layout->evaluate();
        for (int line : F14Computation::LayoutLines()) {
            const auto it = c.Computed.find(line);
            // A line the case does not list as computed is expected to be 0, so a value that
            // appears where none belongs also fails.
            const double expected = it == c.Computed.end() ? 0 : it->second;
            EXPECT_DOUBLE_EQ(f.value(L(line)), expected) << line;
            const QString text = FormatAmount(0, false, TAmount::fromDouble(expected));
            // Zero prints as a blank, not as "0": an expected 1500 must read "1,500", and an
            // expected 0 must read as an empty text.
            EXPECT_EQ(f.text(L(line)), text == QStringLiteral("0") ? QString() : text) << line;
        }
        // The entered lines must come through unchanged, so recomputing may not overwrite what the
        // person typed.
        for (const auto &[line, amount] : c.Entered) EXPECT_DOUBLE_EQ(f.value(L(line)), amount) << line;
    }
}

TEST(RepF1P4Form, BranchesOnPaper) {
    const std::pair<const char *, std::vector<std::pair<int, const char *>>> expected[] = {
        // A profit prints 200, 230, 270 and 340, and leaves the loss lines blank (280 entered still prints).
        {"ProfitLeftAfterDeficit",
         {{190, "1,500"}, {200, "1,500"}, {210, "(200)"}, {230, "1,000"}, {240, ""}, {270, "(50)"}, {280, "(700)"},
          {300, ""}, {310, ""}, {330, ""}, {340, "1,000"}, {370, "1,175"}, {400, "800"}, {445, "100"}}},
        {"ProfitEatenByDeficit", {{230, ""}, {240, "(300)"}, {270, "(150)"}, {340, ""}, {370, "40"}}},
        {"ProfitExactlyCoveringDeficit", {{230, ""}, {240, ""}, {270, "80"}}},
        // A loss prints 300, 310 and 330; 340 and 370 carry no profit from 230.
        {"LossWithDeficitBroughtForward",
         {{190, "(500)"}, {200, ""}, {230, ""}, {270, ""}, {300, "(500)"}, {310, "(1,300)"}, {330, "(1,200)"},
          {340, ""}, {370, "60"}, {442, "250"}, {445, "(150)"}, {465, "(100)"}, {510, "8"}}},
        {"NilResultCarriesTheDeficit", {{190, ""}, {200, ""}, {300, ""}, {310, "(1,000)"}, {330, "(700)"}}},
    };
    for (const auto &[name, lines] : expected) {
        SCOPED_TRACE(name);
        // The name is looked up in the shared table, so changing a case's entered lines there
        // means changing the texts here too.
        Printed p(CaseNamed(name).Entered);
        const report::FieldMap f = p.layout->evaluate();
        for (const auto &[line, text] : lines) EXPECT_EQ(f.text(L(line)), QString::fromUtf8(text)) << line;
    }
}

// A computed line reads the values of other fields, so an operand placed after it would not yet
// hold its result. For example, 230 reads 190, 200, 210 and 220, and all four must come earlier in
// the field list.
TEST(RepF1P4Form, EveryComputedLabelIsEvaluatedAfterItsOperands) {
    const std::pair<int, std::vector<int>> formulas[] = {
        {190, {170, 180}},      {200, {190}},           {230, {190, 200, 210, 220}}, {240, {190, 200, 210, 220}},
        {270, {190, 240, 250, 260}}, {300, {190}},      {310, {190, 280, 290, 300}}, {330, {190, 310, 320}},
        {340, {190, 230}},      {370, {340, 350, 360, 365}}, {400, {370, 380, 390}}, {430, {410, 420}},
        {445, {440, 442}},      {465, {445, 450, 460}}, {510, {480, 490, 500}},
    };
    Printed p(CaseNamed("ProfitLeftAfterDeficit").Entered);
    const report::FieldMap f = p.layout->evaluate();
    std::map<QString, size_t> order;
    // Records the position of each field by name. If a name occurs twice, emplace keeps the first
    // position.
    for (size_t i = 0; i < f.fields().size(); ++i) order.emplace(f.fields()[i].name, i);
    for (const auto &[line, operands] : formulas) {
        ASSERT_TRUE(order.count(L(line))) << line;
        // The line itself was asserted above, but at() throws for an operand without a field,
        // which fails the test as well.
        for (int operand : operands) EXPECT_LT(order.at(L(operand)), order.at(L(line))) << line << " reads " << operand;
    }
}

TEST(RepF1P4Form, SignatoryWordingAndOnePage) {
    ASSERT_TRUE(report::ReportFontAvailable());
    // Any case would do for the wording; the signatory cells are the same for each Printed.
    Printed p(CaseNamed("LossWithDeficitBroughtForward").Entered);
    const report::FieldMap f = p.layout->evaluate();
    // These cells were stored under 2022 and are read with 2023 selected. Note the label
    // FCOMPSIGNPost, spelled differently from its cell FCOMPSIGNPOST, and the registration "12345"
    // printed last digit first in boxes.
    EXPECT_EQ(f.text(QStringLiteral("FCOMPSIGNNAME")), QStringLiteral("سامي حداد"));
    EXPECT_EQ(f.text(QStringLiteral("FCOMPSIGNPost")), QStringLiteral("مدير"));
    EXPECT_EQ(f.text(QStringLiteral("FCOMPSIGNREGIST")), QStringLiteral("|5|4|3|2|1|_|_|_|_|"));
    EXPECT_EQ(f.text(QStringLiteral("f14_540")), QString());  // never entered
    EXPECT_EQ(f.text(QStringLiteral("RegistNum")), ApprovalFooterText());

    QStringList texts;
    // Only fixed wording is collected, so a text that happens to appear in a data field cannot
    // satisfy the checks below.
    for (const report::Field &field : f.fields())
        if (field.kind == report::ElementKind::StaticText) texts << field.text;
    for (const char *text :
         {"الجمهورية اللبنانية ", "مديرية الواردات- ضريبة الدخل", "ف1", "صفحة 4/4", "احتساب مجموع الأرباح والضرائب    ", "1-",
          "احتساب ضريبة الرواتب والأجور المصرح بها (الباب الثاني) التي تقاضاها صاحب التصريح", "2-",
          "(ضريبة الأرباح التجارية والصناعية  وغير التجارية  (الباب الأول", "أ - في حال كانت نتيجة السطر 190 أعلاه ربحاً",
          "ب - في حال كانت نتيجة السطر 190 أعلاه خسارة ", "إحتساب الربح الخاضع للضريبة (ضريبة الأرباح)",
          "ج - أرباح التحسين الخاضعة لضريبة المادة 45 ", "(يرجى استعمال نموذج ف23) ", "3-", "مجموع الضرائب المتوجبة",
          "تنبيه: إن التصريح عن رواتب وأجور صاحب التصريح في هذا الحقل هو للإفادة من التنزيل العائلي على ايرادات الباب الأول ولا "
          "يغني عن تقديم النموذج ر 8",
          ".ملاحظة: إذا كانت ضريبة المادة 51 أكبر من ضريبة الأرباح لا ينزل الفرق من إجمالي الضرائب المتوجبة", "إفادة",
          "أنا الموقع أدناه أشهد بصدق وصحة المعلومات التي ينطوي عليها هذا التصريح ", "الإسم", "الصفة", "رقم التسجيل الشخصي",
          "(لدى وزارة المالية)", "التوقيع", "(ربح الدورة المالية الحالية (ينقل من السطر 190 ", "أرباح مقدرة "})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Every line's wording, and 270's again for 330.
    for (const F14Line &line : F14Lines()) EXPECT_TRUE(texts.contains(QString::fromUtf8(line.Wording))) << line.Number;

    // Evaluating fields says nothing about layout, so the page is generated as well, to see that
    // it fits a single sheet and can be written as a PDF.
    const report::ReportDocument doc = p.layout->generate();
    EXPECT_EQ(doc.pageCount(), 1);
    QTemporaryDir dir;
    EXPECT_TRUE(report::writePdf(doc, dir.filePath(QStringLiteral("TRepF1P4Form.pdf"))));
}

}  // namespace
