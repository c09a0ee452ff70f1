// Where the printed partner pages put their texts: the two lines of ف3's title one under the other,
// its line numbers clear of the activities beside them, and the program's approval line at the foot
// of every ف1 page, under everything else, as the company statements print it.
#include <gtest/gtest.h>

#include "partners/layouts/partner_layout.h"
#include "partners/layouts/personal_f1_page1.h"
#include "partners/layouts/personal_f1_page2.h"
#include "partners/layouts/personal_f1_page3.h"
#include "partners/layouts/rep_f1p4.h"
#include "partners/layouts/rep_f3.h"
#include "partners_fixture.h"
#include "platform/report/report_document.h"
#include "platform/report/report_output.h"
#include "printing/print_label_families.h"

using namespace zel;
using namespace zel::test;

namespace {

const report::DisplayItem *ItemOf(const report::ReportPage &aPage, const QString &aElement) {
    for (const report::DisplayItem &item : aPage.items)
        if (item.element == aElement && item.kind == report::ItemKind::Text) return &item;
    return nullptr;
}

// The left and right of the printed text in its box.
std::pair<qreal, qreal> InkSpan(const report::DisplayItem &aItem) {
    const qreal width = report::MeasureText(aItem).widthMm;
    const QRectF &r = aItem.rect;
    if (aItem.alignment & Qt::AlignHCenter) return {r.center().x() - width / 2, r.center().x() + width / 2};
    if (aItem.alignment & Qt::AlignRight) return {r.right() - width, r.right()};
    return {r.left(), r.left() + width};
}

// An establishment (type M) with its four activities filled, the register on it.
struct Establishment : PartnerRegister {
    Establishment() : PartnerRegister(QLatin1Char('M')) {
        fx.AddCell(QStringLiteral("P1_9"), kPerson, 2023, 0, QStringLiteral("2023"));
        for (int n = 1; n <= 4; ++n) {
            fx.AddCell(QStringLiteral("F3_2_N%1").arg(n), kPerson, 2023, 0, QStringLiteral("trade"));
            fx.AddCell(QStringLiteral("F3_3_%1").arg(3 * n - 2), kPerson, 2023, 1006);
            fx.AddCell(QStringLiteral("F3_3_%1").arg(3 * n - 1), kPerson, 2023, 10);
        }
        OpenRegister();
    }
};

}  // namespace

TEST(PartnerPagePlacement, F3TitleIsTwoLinesOneUnderTheOther) {
    ASSERT_TRUE(report::ReportFontAvailable());
    Establishment e;
    auto layout = CreateLayout<TRepF3>(e.print);
    const report::ReportDocument doc = layout->generate();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::ReportPage &page = doc.pages[0];
    const report::DisplayItem *title = ItemOf(page, QStringLiteral("Title"));
    const report::DisplayItem *second = ItemOf(page, QStringLiteral("Subtitle"));
    ASSERT_TRUE(title && second);
    EXPECT_EQ(title->text, QStringLiteral("بيان بايرادات ونفقات المؤسسة / المهنة"));
    EXPECT_EQ(second->text, QStringLiteral("للمكلفين على طريقة الربح المقطوع"));
    // One line each, whole in its box, the second under the first and above the page's body.
    for (const report::DisplayItem *line : {title, second}) {
        EXPECT_EQ(report::MeasureText(*line).lines, 1) << line->element.toStdString();
        EXPECT_TRUE(report::TextFitsBox(*line)) << line->element.toStdString();
    }
    EXPECT_GE(second->rect.top(), title->rect.bottom() - 0.01);
    EXPECT_NEAR(second->rect.center().x(), title->rect.center().x(), 0.5);
    const report::DisplayItem *firstRow = ItemOf(page, QStringLiteral("Cap_F3_2"));
    ASSERT_TRUE(firstRow);
    EXPECT_GE(firstRow->rect.top(), second->rect.bottom() - 0.01);
}

TEST(PartnerPagePlacement, F3LineNumbersStandClearOfTheActivities) {
    ASSERT_TRUE(report::ReportFontAvailable());
    Establishment e;
    const report::ReportDocument doc = CreateLayout<TRepF3>(e.print)->generate();
    const report::ReportPage &page = doc.pages.at(0);
    const std::pair<const char *, const char *> rows[] = {
        {"Line_1", "F3_2_N1"}, {"Line_2", "F3_2_N2"}, {"Line_3", "F3_2_N3"}, {"Line_4", "F3_2_N4"}, {"Line_Total", "Cap_Total"}};
    for (const auto &[number, text] : rows) {
        SCOPED_TRACE(number);
        const report::DisplayItem *line = ItemOf(page, QLatin1String(number));
        const report::DisplayItem *activity = ItemOf(page, QLatin1String(text));
        ASSERT_TRUE(line && activity);
        EXPECT_TRUE(report::TextFitsBox(*line));
        EXPECT_EQ(report::MeasureText(*line).lines, 1);
        // The activity at the left of its line number, a clear gap between the two texts.
        EXPECT_GE(InkSpan(*line).first - InkSpan(*activity).second, 2.0)
            << line->text.toStdString() << " beside " << activity->text.toStdString();
        EXPECT_LE(activity->rect.right(), line->rect.left() - 1.0);
    }
}

TEST(PartnerPagePlacement, F1PagesPrintTheApprovalLineAtTheFoot) {
    ASSERT_TRUE(report::ReportFontAvailable());
    PartnerRegister r(QLatin1Char('B'));
    r.OpenRegister();
    const std::pair<const char *, std::unique_ptr<PrintLayout> (*)(PrintContext &)> pages[] = {
        {"4/1", &CreateLayout<TF1Page1>},
        {"4/2", &CreateLayout<TFPartnersF1P2>},
        {"4/3", &CreateLayout<TFPartnersF1P3>},
        {"4/4", &CreateLayout<TRepF1P4Form>},
    };
    for (const auto &[name, create] : pages) {
        SCOPED_TRACE(name);
        auto layout = create(r.print);
        const report::ReportDocument doc = layout->generate();
        ASSERT_EQ(doc.pageCount(), 1);
        const report::ReportPage &page = doc.pages[0];
        const report::DisplayItem *approval = ItemOf(page, QStringLiteral("RegistNum"));
        ASSERT_TRUE(approval);
        EXPECT_EQ(approval->text, ApprovalFooterText());
        // Under every other item of the page, in the page's footer band, centred across the page.
        for (const report::DisplayItem &item : page.items) {
            if (&item == approval) continue;
            EXPECT_LE(item.rect.bottom(), approval->rect.top() + 0.01) << item.element.toStdString() << " " << item.text.toStdString();
        }
        const report::ReportDefinition &report = layout->report();
        const int band = report.element(QStringLiteral("RegistNum")).band();
        EXPECT_EQ(report.bands.at(size_t(band)).kind, report::BandKind::PageFooter);
        EXPECT_NEAR(approval->rect.center().x(), doc.page.pageSizeMm().width() / 2, 1.0);
    }
}
