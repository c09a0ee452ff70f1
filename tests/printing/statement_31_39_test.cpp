// Statements 31 and 39 over a fixture company year, checked on the field map and the display list.
#include <gtest/gtest.h>

#include <QTextLine>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/layouts/rep_ch31.h"
#include "printing/layouts/rep_ch39.h"

using namespace zel;
using namespace zel::test;

namespace {

// Gives the label's name on the form, such as Ch31_1_5. The stored cell has the same name in
// capitals, so the fixture is filled through toUpper() and the field map is read without it.
QString C31(int aRow, int aColumn) { return QStringLiteral("Ch31_%1_%2").arg(aRow).arg(aColumn); }

// Rows 1 and 3 complete, row 2 without column 7, row 14 with its amounts only; one record of
// another year.
void FillStatement31(PrintFixture &fx) {
    fx.Text(C31(1, 1).toUpper(), 2023, QStringLiteral("وزارة الأشغال العامة"));
    fx.Text(C31(1, 2).toUpper(), 2023, QStringLiteral("ع/2023/17"));
    fx.Text(C31(1, 3).toUpper(), 2023, QStringLiteral("2023/03/05"));
    fx.Text(C31(1, 4).toUpper(), 2023, QStringLiteral("طرقات"));
    fx.Cell(C31(1, 5).toUpper(), 2023, 1500000);
    // The fractions here and in row 14 show whether a total adds stored or printed amounts:
    // 400,000.4 + 100,000 + 0.4 = 500,000.8 prints 500,001, while the printed rows add up to
    // 500,000.
    fx.Cell(C31(1, 6).toUpper(), 2023, 400000.4);
    fx.Cell(C31(1, 7).toUpper(), 2023, 900000);
    fx.Cell(C31(2, 5).toUpper(), 2023, 250000);
    fx.Cell(C31(2, 6).toUpper(), 2023, 100000);
    fx.Cell(C31(3, 5).toUpper(), 2023, -1234.4);
    // Cancels the 900,000 of row 1, so that column 7 has records but a total of exactly 0.
    fx.Cell(C31(3, 7).toUpper(), 2023, -900000);
    fx.Cell(C31(14, 5).toUpper(), 2023, 10);
    fx.Cell(C31(14, 6).toUpper(), 2023, 0.4);
    fx.Cell(QStringLiteral("CH31_310"), 2023, 750000);
    fx.Cell(C31(4, 5).toUpper(), 2022, 999);
}

// Collects the display items of one element from the first page, in page order. The callers take
// .at(0) of the result, which throws when the element drew nothing, so a missing label ends the
// test instead of reading past the end.
std::vector<report::DisplayItem> ItemsOf(const report::ReportDocument &aDoc, const QString &aElement) {
    std::vector<report::DisplayItem> items;
    for (const report::DisplayItem &item : aDoc.pages.at(0).items)
        if (item.element == aElement) items.push_back(item);
    return items;
}

}  // namespace

TEST(Statement31, PrintsStoredCellsTotalsAndTheTaxableAmount) {
    PrintFixture fx;
    FillStatement31(fx);
    auto layout = CreateLayout<TRepCH31>(fx.context);
    const report::FieldMap f = layout->evaluate();

    EXPECT_EQ(f.text(C31(1, 1)), QStringLiteral("وزارة الأشغال العامة"));
    EXPECT_EQ(f.text(C31(1, 2)), QStringLiteral("ع/2023/17"));
    EXPECT_EQ(f.text(C31(1, 3)), QStringLiteral("2023/03/05"));
    EXPECT_EQ(f.text(C31(2, 3)), QString());  // no record: blank, not the date mask
    EXPECT_EQ(f.text(C31(1, 4)), QStringLiteral("طرقات"));
    EXPECT_EQ(f.text(C31(1, 5)), QStringLiteral("1,500,000"));
    EXPECT_EQ(f.text(C31(1, 6)), QStringLiteral("400,000"));
    // Column 5 less column 6 would be 1,100,000 here, so the 900,000 shows that the stored cell is
    // printed.
    EXPECT_EQ(f.text(C31(1, 7)), QStringLiteral("900,000"));
    // Column 7 is as stored: row 2 never entered it.
    EXPECT_EQ(f.text(C31(2, 5)), QStringLiteral("250,000"));
    EXPECT_EQ(f.text(C31(2, 6)), QStringLiteral("100,000"));
    EXPECT_EQ(f.text(C31(2, 7)), QString());
    EXPECT_EQ(f.text(C31(3, 5)), QStringLiteral("(1,234)"));
    EXPECT_EQ(f.text(C31(4, 5)), QString());  // 2022 only
    // A stored 0.4 rounds to nothing and prints blank, unlike the computed results of statement
    // 25, which print "0". It still counts in Ch31_Sum2.
    EXPECT_EQ(f.text(C31(14, 6)), QString());
    EXPECT_EQ(f.text(QStringLiteral("Ch31_310")), QStringLiteral("750,000"));

    // Each total adds the fourteen rows of its column, a missing row counting 0.
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("Ch31_Sum1")), 1500000 + 250000 - 1234.4 + 10);
    EXPECT_EQ(f.text(QStringLiteral("Ch31_Sum1")), QStringLiteral("1,748,776"));
    EXPECT_EQ(f.text(QStringLiteral("Ch31_Sum2")), QStringLiteral("500,001"));
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("Ch31_Sum3")), 0);
    EXPECT_EQ(f.text(QStringLiteral("Ch31_Sum3")), QString());  // 900,000 - 900,000

    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 31"));
    EXPECT_EQ(layout->designCaption(), QStringLiteral("ش 31"));
    EXPECT_EQ(f.find(QStringLiteral("Num7")), nullptr);  // the table's own names are prefixed
    EXPECT_EQ(f.text(QStringLiteral("T31_Num7")), QStringLiteral("(7)"));
    EXPECT_EQ(f.text(QStringLiteral("T31_Caption15")), QStringLiteral("المجموع"));
    EXPECT_EQ(f.text(QStringLiteral("T31_Line16")), QStringLiteral("310"));
    EXPECT_EQ(f.text(QStringLiteral("Ministry4")), QStringLiteral("مديرية الواردات- ضريبة الدخل"));
    EXPECT_EQ(f.text(QStringLiteral("RegistNum")), ApprovalFooterText());
}

TEST(Statement31, TransferNoteFollowsTheCompanyType) {
    const QString chin = QStringLiteral(".ينقل البند 310 ال ش1 ص 3/3 بند 120 ");
    const QString fa = QStringLiteral(".ينقل البند 310 ال ف1 ص 4/4 بند 360");
    // Types A and B share one note and C has its own. The type is fixed when the fixture is
    // constructed, hence a new fixture for each pair.
    for (auto [type, note] : {std::pair{'C', chin}, std::pair{'A', fa}, std::pair{'B', fa}}) {
        PrintFixture fx{QLatin1Char(type)};
        auto layout = CreateLayout<TRepCH31>(fx.context);
        EXPECT_EQ(layout->evaluate().text(QStringLiteral("QRLabel41")), note) << type;
        fx.settings.PrintBlankForm = true;  // a plain label: it prints on blank forms too
        EXPECT_EQ(layout->evaluate().text(QStringLiteral("QRLabel41")), note) << type;
    }
}

TEST(Statement31And39, AYearWithoutCellsPrintsEveryValueLabelBlank) {
    PrintFixture fx;
    FillStatement31(fx);
    fx.Text(QStringLiteral("CH39_1_1"), 2023, QStringLiteral("فرع"));
    // Set after the 2023 records are stored, so both layouts print a year that has none.
    fx.settings.PrintYear = QStringLiteral("2024");
    std::vector<std::unique_ptr<PrintLayout>> layouts;
    layouts.push_back(CreateLayout<TRepCH31>(fx.context));
    layouts.push_back(CreateLayout<TRepCH39>(fx.context));
    for (const auto &layout : layouts) {
        int labels = 0;
        // Held in a named variable because a range-for directly over evaluate().fields() could
        // lose the map before the loop runs, if fields() returns a reference into it.
        const report::FieldMap fields = layout->evaluate();
        for (const report::Field &field : fields.fields())
            if (field.kind == report::ElementKind::ValueLabel || field.kind == report::ElementKind::ComputedLabel) {
                ++labels;
                EXPECT_EQ(field.text, QString()) << field.name.toStdString();
            }
        EXPECT_EQ(labels, layout->className() == QLatin1String("TRepCH31") ? 14 * 7 + 4 : 48);
    }
}

TEST(Statement39, PrintsTheBranchesOfBothSections) {
    PrintFixture fx;
    // The cells are the first and last rows of each section. Column 2 changes its meaning between
    // them: an address in row 9, a country in row 10, where the address moves to column 3.
    fx.Text(QStringLiteral("CH39_1_1"), 2023, QStringLiteral("فرع صيدا"));
    fx.Text(QStringLiteral("CH39_9_2"), 2023, QStringLiteral("شارع رياض الصلح"));
    fx.Text(QStringLiteral("CH39_10_2"), 2023, QStringLiteral("فرنسا"));
    fx.Text(QStringLiteral("CH39_19_3"), 2023, QStringLiteral("Paris, 12 rue de Rivoli"));
    auto layout = CreateLayout<TRepCH39>(fx.context);
    const report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("Ch39_1_1")), QStringLiteral("فرع صيدا"));
    EXPECT_EQ(f.text(QStringLiteral("Ch39_9_2")), QStringLiteral("شارع رياض الصلح"));
    EXPECT_EQ(f.text(QStringLiteral("Ch39_10_2")), QStringLiteral("فرنسا"));
    EXPECT_EQ(f.text(QStringLiteral("Ch39_19_3")), QStringLiteral("Paris, 12 rue de Rivoli"));
    EXPECT_EQ(f.text(QStringLiteral("Ch39_1_2")), QString());
    EXPECT_EQ(f.find(QStringLiteral("Ch39_1_3")), nullptr);  // section A has no country
    EXPECT_EQ(f.text(QStringLiteral("SectionA")), QStringLiteral("أ - فروع داخل لبنان"));
    EXPECT_EQ(f.text(QStringLiteral("SectionB")), QStringLiteral("ب - فروع خارج لبنان"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 39"));
    // Composed from the map checked above and not evaluated again, so the page and the kept PDF
    // show the same values.
    const report::ReportDocument doc = report::compose(layout->report(), f);
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(doc, keep + QStringLiteral("/TRepCH39-filled.pdf"));
    EXPECT_EQ(doc.page.orientation, report::Orientation::Portrait);
    EXPECT_EQ(doc.pageCount(), 1);
}

TEST(Statement31, DisplayListDirectionsAndLandscapePage) {
    // The positions below are measured on laid-out text, so they mean something just with this
    // font. ASSERT leaves the test here instead of reporting misplaced text.
    ASSERT_TRUE(report::ReportFontAvailable()) << "the report font Noto Naskh Arabic is not installed";
    PrintFixture fx;
    FillStatement31(fx);
    auto layout = CreateLayout<TRepCH31>(fx.context);
    const report::ReportDocument doc = layout->generate();
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(doc, keep + QStringLiteral("/TRepCH31-filled.pdf"));
    // ASSERT, because ItemsOf reads page 0 without looking whether there is one.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page.orientation, report::Orientation::Landscape);
    EXPECT_GT(doc.page.pageSizeMm().width(), doc.page.pageSizeMm().height());

    // Value labels read right to left; captions and plain labels left to right.
    EXPECT_EQ(ItemsOf(doc, C31(1, 5)).at(0).direction, Qt::RightToLeft);
    EXPECT_EQ(ItemsOf(doc, QStringLiteral("Ch31_Sum1")).at(0).direction, Qt::RightToLeft);
    EXPECT_EQ(ItemsOf(doc, QStringLiteral("Note1")).at(0).direction, Qt::LeftToRight);
    // Copied by value, since the vector returned by ItemsOf is gone at the end of the statement.
    const report::DisplayItem note = ItemsOf(doc, QStringLiteral("QRLabel41")).at(0);
    EXPECT_EQ(note.direction, Qt::LeftToRight);
    EXPECT_FALSE(note.valueLabel);

    // The leading full stop of the transfer note lands at the left end of its line.
    const qreal k = 300 / 25.4;
    // Must outlive the QTextLine taken from it, which is a view into this layout and owns no text.
    const auto text = report::LayoutTextItem(note, nullptr, k);
    const QTextLine line = text->lineAt(0);
    const qreal left = line.x() + line.width() - line.naturalTextWidth();  // right-aligned
    // cursorToX(0) and cursorToX(1) are the two edges of the first character. Which of them lies
    // further left depends on the reading direction, hence min and max.
    const qreal stopLeft = std::min(line.cursorToX(0), line.cursorToX(1));
    const qreal stopRight = std::max(line.cursorToX(0), line.cursorToX(1));
    EXPECT_NEAR(stopLeft, left, 1.0);
    EXPECT_LT(stopRight - left, line.naturalTextWidth() / 10);
    // Read right to left, the same text would put it at the right end.
    report::DisplayItem mirrored = note;
    mirrored.direction = Qt::RightToLeft;
    const auto rtlText = report::LayoutTextItem(mirrored, nullptr, k);
    const QTextLine rtl = rtlText->lineAt(0);
    // Measured against the geometry of the first line: both layouts have the same text, box and
    // scale and differ in direction alone. The full stop must lie within the last tenth of the
    // text's width.
    EXPECT_GT(std::min(rtl.cursorToX(0), rtl.cursorToX(1)), line.x() + line.width() - line.naturalTextWidth() / 10);
}
