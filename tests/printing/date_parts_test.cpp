// A date printed over the caption "اليوم الشهر السنة" puts each of its parts under its own word, on
// every layout that prints one: the signature dates and the period dates alike. The positions are
// read off the composed page, as the painter lays the texts out.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextLayout>
#include <array>
#include <cmath>

#include "filled_layout.h"
#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/print_layout.h"

using namespace zel;
using namespace zel::test;

namespace {

const QString kCaption = QStringLiteral("اليوم الشهر السنة");
constexpr qreal kPixelsPerMm = 300 / 25.4;

// The centre, in page millimetres, of the characters [aFrom, aFrom + aLength) of a text item.
qreal CentreOf(const report::DisplayItem &aItem, qsizetype aFrom, qsizetype aLength) {
    const auto layout = report::LayoutTextItem(aItem, nullptr, kPixelsPerMm);
    const QTextLine line = layout->lineAt(0);
    const qreal a = line.cursorToX(int(aFrom)), b = line.cursorToX(int(aFrom + aLength));
    return aItem.rect.left() + (a + b) / 2 / kPixelsPerMm;
}

// The value item printed just over aCaption, sharing its width.
const report::DisplayItem *DateOver(const report::ReportPage &aPage, const report::DisplayItem &aCaption) {
    for (const report::DisplayItem &item : aPage.items) {
        if (item.kind != report::ItemKind::Text || !item.valueLabel || item.text.isEmpty()) continue;
        const bool above = std::abs(item.rect.bottom() - aCaption.rect.top()) < 1.5;
        const bool overlaps = item.rect.left() < aCaption.rect.right() && aCaption.rect.left() < item.rect.right();
        if (above && overlaps) return &item;
    }
    return nullptr;
}

}  // namespace

TEST(DateParts, EachPartOfADateStandsUnderItsWord) {
    ASSERT_TRUE(report::ReportFontAvailable()) << "the report font Noto Naskh Arabic is not installed";
    static const QRegularExpression date(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})$"));
    const LayoutRegistry &registry = LayoutRegistry::Standard();
    int checked = 0;
    QStringList faults;
    for (const QString &name : registry.classNames()) {
        PrintFixture fx;
        FillDefinition(fx.context.definition);
        FillSignatory(fx.settings);  // signed on 31/12/2023, as the dialog gives it
        fx.settings.PrintFromDate = QStringLiteral("2023/01/01");
        fx.settings.PrintToDate = QStringLiteral("2023/12/31");
        auto layout = registry.create(name, fx.context);
        const report::ReportDocument doc = layout->generate();
        for (const report::ReportPage &page : doc.pages)
            for (const report::DisplayItem &caption : page.items) {
                if (caption.kind != report::ItemKind::Text || caption.text != kCaption) continue;
                const report::DisplayItem *value = DateOver(page, caption);
                if (!value) continue;  // a caption with no date over it (a blank form's)
                const QRegularExpressionMatch m = date.match(value->text);
                if (!m.hasMatch()) {
                    faults << name + QStringLiteral(" ") + value->element + QStringLiteral(": ") + value->text;
                    continue;
                }
                ++checked;
                // Year, month and day from left to right under "السنة", "الشهر" and "اليوم".
                const std::array<qreal, 3> parts{CentreOf(*value, 0, 4), CentreOf(*value, 5, 2), CentreOf(*value, 8, 2)};
                const std::array<qreal, 3> words{CentreOf(caption, kCaption.indexOf(QStringLiteral("السنة")), 5),
                                                 CentreOf(caption, kCaption.indexOf(QStringLiteral("الشهر")), 5),
                                                 CentreOf(caption, kCaption.indexOf(QStringLiteral("اليوم")), 5)};
                for (int p = 0; p < 3; ++p)
                    for (int w = 0; w < 3; ++w)
                        if (w != p && std::abs(parts[p] - words[w]) <= std::abs(parts[p] - words[p]))
                            faults << name + QStringLiteral(" ") + value->element +
                                          QStringLiteral(": part %1 nearer word %2").arg(p).arg(w);
            }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The signature blocks of statement 11, page 3 of statement 1, the payment lists and the covers.
    EXPECT_GT(checked, 10);
}
