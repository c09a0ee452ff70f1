// The cover and page 1 of ف 1 over one person's cells: the year the screen never opened, the year
// it was opened and closed, the preparer's registration in other years, the amended title, blank
// forms, the static wording and a single A4 page each.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/company/print_run_settings.h"
#include "partners/layouts/personal_f1_page1.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "platform/report/report_output.h"
#include "printing/print_preview_queue.h"

using namespace zel;
using namespace zel::test;

namespace {

// Checks the printed text of two layouts, page 1 and the cover, against cells stored for one
// partner. The constructor writes the cells first, then builds the logic over the same company and
// puts pointers to settings, company, queue and logic into one shared context. A test selects a
// year in the logic, creates a layout from the context, and reads field texts through evaluate()
// or finished pages through generate(). The selection lives in the logic, so one layout object
// gives different texts once another year is selected.
class PersonalF1Page1Test : public ::testing::Test {
protected:
    PersonalF1Page1Test() {
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        // Kept for every year: entered while 2022 was selected.
        const std::pair<const char *, const char *> kept[] = {
            {"P1_1", "سامي خليل حداد"}, {"P1_7", "12345"}, {"P1_8", "بيروت"}, {"P1_19", "777"},
            {"P1_20", "جبل لبنان"},     {"P1_34", "s@x.lb"}, {"P1_49", "n@x.lb"}, {"P1_1_P0", "بعبدا"},
            {"P1_4", "FALSE"},          {"P1_5", "TRUE"},    {"P1_6", "FALSE"},
        };
        // The codes are plain ASCII, but the values hold Arabic and must go through fromUtf8;
        // fromLatin1 would turn each byte of a letter into a character of its own.
        for (const auto &[code, text] : kept)
            fx.AddCell(QString::fromLatin1(code), QStringLiteral("P1"), 2022, 0, QString::fromUtf8(text));
        // 2022: the screen was opened and closed; the user answered only the first question and the status.
        const std::pair<const char *, const char *> year[] = {
            {"P1_9", "2022"}, {"P1_11", "TRUE"}, {"P1_10", "FALSE"}, {"P1_18", "FALSE"}, {"P1_13", "2"},
            {"P1_14", "FALSE"}, {"P1_15", "TRUE"}, {"P1_16", "FALSE"}, {"P1_17", "FALSE"},
            {"P1_50", "Preparer"}, {"P1_51", "4321"}, {"P1_2_P0", "FALSE"},
        };
        for (const auto &[code, text] : year) fx.AddCell(QString::fromLatin1(code), QStringLiteral("P1"), 2022, 0, QString::fromUtf8(text));
        // Of the question cells 53 to 61 only 57 is "TRUE", so a label that reads its neighbour's
        // cell shows up as a misplaced mark.
        for (int line = 53; line <= 61; ++line)
            fx.AddCell(QStringLiteral("P1_%1").arg(line), QStringLiteral("P1"), 2022, 0,
                       line == 57 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        // The callback reads fx.workingYears when it is called instead of copying the list here.
        // CoverByYear relies on that: it appends 2024 later and then has the logic fill its years
        // again.
        logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), QLatin1Char('A'), [this] { return fx.workingYears; });
        context.settings = &settings;
        context.companyType = QLatin1Char('A');
        context.company = &fx.company();
        context.queue = &queue;
        // "2023" stays in the context throughout, yet 2022 texts are expected after 2022 is
        // selected, so the logic's selection decides what prints. The logic is passed as a raw
        // pointer and has to outlive the use of the context.
        context.cells.emplace(CellCursors{}, QStringLiteral("2023"), logic.get());
    }

    // Translates a year into its position in Years(), which is what the logic selects by. A year
    // that is not listed yields -1 from indexOf, so a new year has to be filled in first.
    void SelectYear(const QString &aYear) { logic->SelectYear(logic->Years().indexOf(aYear)); }

    // Members are destroyed in reverse order, so the context goes first, before the queue,
    // settings, logic and company it points to. Keep it declared last.
    PartnerCompany fx{QLatin1Char('A')};
    std::unique_ptr<PartnersRegisterLogic> logic;
    PrintRunSettings settings;
    PreviewQueue queue;
    PrintContext context;
};

}  // namespace

// Evaluates the same layout for both years and compares each label with its own column of the
// table. Kept cells must read alike in both; the others must be blank in 2023.
TEST_F(PersonalF1Page1Test, PageOneByYear) {
    auto layout = CreateLayout<TF1Page1>(context);
    struct Case {
        const char *label;
        const char *opened;  // 2022: the screen was opened and closed
        const char *never;   // 2023: never opened
    };
    // Registration numbers print last digit first, with underscores in the unused boxes: "12345"
    // becomes |5|4|3|2|1| and then blanks. Paired labels have three states: "TRUE" marks the first
    // (P1_11), "FALSE" marks the second (P1_10_1), and a missing cell marks neither, as in 2023.
    const Case cases[] = {
        {"P1_1", "سامي خليل حداد", "سامي خليل حداد"},
        {"P1_8", "بيروت", "بيروت"},
        {"P1_20", "جبل لبنان", "جبل لبنان"},
        {"P1_34", "s@x.lb", "s@x.lb"},
        {"P1_49", "n@x.lb", "n@x.lb"},
        {"P1_7", "|5|4|3|2|1|_|_|_|_|", "|5|4|3|2|1|_|_|_|_|"},
        {"P1_19", "|7|7|7|_|_|_|_|_|_|", "|7|7|7|_|_|_|_|_|_|"},
        {"P1_4", "", ""},  {"P1_5", "X", "X"},  {"P1_6", "", ""},
        {"P1_9", "2022", ""},
        {"P1_13", "2", ""},
        {"P1_50", "Preparer", ""},
        {"P1_51", "|1|2|3|4|_|_|_|_|_|", "|_|_|_|_|_|_|_|_|_|"},
        {"P1_14", "", ""}, {"P1_15", "X", ""},
        {"P1_11", "X", ""}, {"P1_11_1", "", ""},
        {"P1_10", "", ""},  {"P1_10_1", "X", ""},
        {"P1_18", "", ""},  {"P1_18_1", "X", ""},
        {"P1_53", "", ""},  {"P1_531", "X", ""},
        {"P1_57", "X", ""}, {"P1_571", "", ""},
        {"P1_61", "", ""},  {"P1_611", "X", ""},
        {"QRLabel1", "تصريح شخصي -  ضريبة الدخل", "تصريح شخصي -  ضريبة الدخل"},
    };
    for (const char *year : {"2022", "2023"}) {
        SelectYear(QString::fromLatin1(year));
        const bool opened = QString::fromLatin1(year) == QStringLiteral("2022");
        // The map has to be taken again after each SelectYear, since it holds the texts of the
        // year selected at that moment.
        const report::FieldMap f = layout->evaluate();
        for (const Case &c : cases)
            EXPECT_EQ(f.text(QString::fromLatin1(c.label)), QString::fromUtf8(opened ? c.opened : c.never)) << year << ' ' << c.label;
    }
}

// Follows one question, P1_2_P0, through its three states on a single cover object: "FALSE" in
// 2022, "TRUE" in 2023 and no cell in 2024.
TEST_F(PersonalF1Page1Test, CoverByYear) {
    auto cover = CreateLayout<TFPartnFirstPage>(context);
    SelectYear(QStringLiteral("2022"));
    report::FieldMap f = cover->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("P1_1")), QStringLiteral("سامي خليل حداد"));
    EXPECT_EQ(f.text(QStringLiteral("P1_7")), QStringLiteral("|5|4|3|2|1|_|_|_|_|"));
    EXPECT_EQ(f.text(QStringLiteral("P1_1_P0")), QStringLiteral("بعبدا"));
    EXPECT_EQ(f.text(QStringLiteral("P1_8")), QStringLiteral("بيروت"));
    EXPECT_EQ(f.text(QStringLiteral("P1_9")), QStringLiteral("2022"));
    // An unanswered establishment question is stored "FALSE" at closing: several establishments.
    EXPECT_EQ(f.text(QStringLiteral("OneComp")), QString());
    EXPECT_EQ(f.text(QStringLiteral("ManyComp")), QStringLiteral("X"));

    // The answer is stored before 2023 is selected, so the cover is evaluated with the cell
    // already in place.
    fx.AddCell(QStringLiteral("P1_2_P0"), QStringLiteral("P1"), 2023, 0, QStringLiteral("TRUE"));
    SelectYear(QStringLiteral("2023"));
    f = cover->evaluate();
    // The year label stays blank although 2023 is selected: it prints the stored P1_9 cell, and
    // 2023 has none.
    EXPECT_EQ(f.text(QStringLiteral("P1_9")), QString());
    EXPECT_EQ(f.text(QStringLiteral("P1_1")), QStringLiteral("سامي خليل حداد"));
    EXPECT_EQ(f.text(QStringLiteral("OneComp")), QStringLiteral("X"));
    EXPECT_EQ(f.text(QStringLiteral("ManyComp")), QString());

    // Without the cell: neither mark.
    fx.AddCell(QStringLiteral("P1_9"), QStringLiteral("P1"), 2024, 0, QStringLiteral("2024"));
    // The order counts: the working year is added, the logic refills its list, and only then can
    // SelectYear find 2024.
    fx.workingYears << QStringLiteral("2024");
    logic->FillPartnerYears();
    SelectYear(QStringLiteral("2024"));
    f = cover->evaluate();
    // The printed 2024 proves that the new year is really selected, so the two blank marks below
    // come from the missing answer and not from a failed selection.
    EXPECT_EQ(f.text(QStringLiteral("P1_9")), QStringLiteral("2024"));
    EXPECT_EQ(f.text(QStringLiteral("OneComp")), QString());
    EXPECT_EQ(f.text(QStringLiteral("ManyComp")), QString());
}

// Both switches are set before the layouts are created. A blank form must still carry its title,
// here in the amended wording, while the person's cells vanish. The title sits in a different
// label on each page, hence the pairs.
TEST_F(PersonalF1Page1Test, AmendedTitleAndBlankFormOnBothPages) {
    SelectYear(QStringLiteral("2022"));
    context.amended = true;
    settings.PrintBlankForm = true;
    const std::pair<std::unique_ptr<PrintLayout>, const char *> pages[] = {
        {CreateLayout<TF1Page1>(context), "QRLabel1"}, {CreateLayout<TFPartnFirstPage>(context), "QRHeader"}};
    for (const auto &[layout, title] : pages) {
        const report::FieldMap f = layout->evaluate();
        EXPECT_EQ(f.text(QString::fromLatin1(title)), QStringLiteral("تعديل تصريح شخصي -  ضريبة الدخل"));
        // These four have values in 2022, as the year tests show, so empty texts here can only
        // come from the blank form setting.
        for (const char *name : {"P1_1", "P1_7", "P1_9", "P1_8"}) EXPECT_EQ(f.text(QString::fromLatin1(name)), QString()) << name;
    }
}

TEST_F(PersonalF1Page1Test, StaticWordingAndOnePageEach) {
    // Stops the test at once if the report font is missing, because the page and PDF checks
    // further down depend on drawn text.
    ASSERT_TRUE(report::ReportFontAvailable());
    SelectYear(QStringLiteral("2022"));
    auto page = CreateLayout<TF1Page1>(context);
    auto cover = CreateLayout<TFPartnFirstPage>(context);
    const auto texts = [](PrintLayout &aLayout) {
        QStringList all;
        const report::FieldMap map = aLayout.evaluate();
        // Keeps duplicates and leaves out the fields that carry data, so the list can be used both
        // for wording and for counting.
        for (const report::Field &field : map.fields())
            if (field.kind == report::ElementKind::StaticText) all << field.text;
        return all;
    };
    const QStringList pageTexts = texts(*page);
    for (const char *text : {"الجمهورية اللبنانية ", "ف 1", "صفحة 4/1", "الصفة", "توضع اشارة     في المربع المناسب ", "نعم", "لا",
                             "(*)", "o", "إسم المكلف الثلاثي", "*محل الاقامة المختار للتبليغ", ":صندوق البريد",
                             "(e-mail) البريد الالكتروني", "بيان بالعجز الجائز تدويره - للمكلفين على اساس الربح الحقيقي ف21 "})
        EXPECT_TRUE(pageTexts.contains(QString::fromUtf8(text))) << text;
    // A contains check would pass with a single "o"; the exact count also catches a lost or
    // doubled one.
    EXPECT_EQ(pageTexts.count(QStringLiteral("o")), 9);
    const QStringList coverTexts = texts(*cover);
    for (const char *text : {"إســم المكلف الثلاثي", "رقم التسجيل", "(لدى وزارة المالية)", "عن مؤسسة واحدة", "عن عدة مؤسسات", "*",
                             "للمكلفين على أساس الربح المقطوع : يرجى تعبئة نموذج ف3 عن كل مؤسسة أو مهنة"})
        EXPECT_TRUE(coverTexts.contains(QString::fromUtf8(text))) << text;
    QTemporaryDir dir;
    for (PrintLayout *layout : std::initializer_list<PrintLayout *>{page.get(), cover.get()}) {
        const report::ReportDocument doc = layout->generate();
        EXPECT_EQ(doc.pageCount(), 1) << layout->className().toStdString();
        // Naming each PDF after its layout class keeps the second from overwriting the first. The
        // directory is removed when dir goes out of scope.
        EXPECT_TRUE(report::writePdf(doc, dir.filePath(layout->className() + QStringLiteral(".pdf"))));
    }
}
