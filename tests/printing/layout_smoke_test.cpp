// Every registered layout evaluates for an empty company, with and without blank form, composes
// inside its printable area without overlapping value labels, and writes a PDF of its paper; over a
// filled company (a long name with Latin runs in every text field, amounts of thirteen digits) every
// text fits its box without printing over another element's text and reads right to left, and every
// statement code fits its code box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <iostream>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/print_layout.h"
#include "printing/print_routine_plan.h"
#include "filled_layout.h"
#include "support/layout_fit_check.h"

using namespace zel;
using namespace zel::test;

namespace {

// The layouts whose every text must also print at a readable size (not below 80% of its own).
const QSet<QString> kReadableLayouts = {"TRepCH20p1", "TRepCh20p2", "TRepCH20Input", "TFCh1p3", "TRepCH38", "TRepCh22",
                                        "TRepA48", "TFCHPage1", "TFHPage1", "TFAPage1", "TF2Page1", "TFGPage2"};

void CheckGeometry(const QString &aName, const report::ReportDocument &aDoc) {
    const QRectF area = aDoc.page.printableRectMm().adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const report::ReportPage &page : aDoc.pages) {
        std::vector<const report::DisplayItem *> labels;
        for (const report::DisplayItem &item : page.items) {
            const QRectF r = item.rect.normalized();  // lines have no width or no height
            EXPECT_TRUE(r.left() >= area.left() && r.right() <= area.right() && r.top() >= area.top() &&
                        r.bottom() <= area.bottom())
                << aName.toStdString() << ": " << item.element.toStdString() << " lies outside the printable area at "
                << item.rect.top() << "," << item.rect.left() << " " << item.rect.width() << "x" << item.rect.height();
            if (item.valueLabel) labels.push_back(&item);
        }
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                if (labels[i]->element == labels[j]->element) continue;  // the boxes of one nine-box label
                const QRectF overlap = labels[i]->rect.intersected(labels[j]->rect);
                EXPECT_FALSE(overlap.width() > 0.01 && overlap.height() > 0.01)
                    << aName.toStdString() << ": " << labels[i]->element.toStdString() << " overlaps "
                    << labels[j]->element.toStdString();
            }
    }
}

}  // namespace

TEST(LayoutSmoke, EveryRegisteredLayoutPrintsOnItsPaper) {
    ASSERT_TRUE(report::ReportFontAvailable());
    const LayoutRegistry &registry = LayoutRegistry::Standard();
    ASSERT_FALSE(registry.classNames().isEmpty());
    // ZEL_LAYOUT_PDF_DIR keeps the PDFs there, to look at them.
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    for (const QString &name : registry.classNames()) {
        PrintFixture fx;
        auto layout = registry.create(name, fx.context);
        for (bool blank : {false, true}) {
            fx.settings.PrintBlankForm = blank;
            const report::ReportDocument doc = layout->generate();
            ASSERT_GE(doc.pageCount(), 1) << name.toStdString();
            CheckGeometry(name, doc);
        }
        // The same with every value label filled, so that none hides an overlap by printing nothing.
        fx.settings.PrintBlankForm = false;
        report::FieldMap filled = layout->evaluate();
        for (const report::Field &field : filled.fields())
            if (field.kind == report::ElementKind::ValueLabel || field.kind == report::ElementKind::ComputedLabel)
                if (field.text.isEmpty()) filled.findMutable(field.name, field.row)->text = QStringLiteral("8");
        CheckGeometry(name, report::compose(layout->report(), filled));
        const report::ReportDocument doc = layout->generate();
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(report::writePdf(doc, path)) << name.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << name.toStdString();
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                      pdf.count("/Type /Page "),
                  doc.pageCount())
            << name.toStdString();
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]")).match(QString::fromLatin1(pdf));
        ASSERT_TRUE(box.hasMatch()) << name.toStdString();
        const QSizeF points = doc.page.pageSizeMm() * (72 / 25.4);
        EXPECT_NEAR(box.captured(1).toDouble(), points.width(), 1.5) << name.toStdString();
        EXPECT_NEAR(box.captured(2).toDouble(), points.height(), 1.5) << name.toStdString();
        EXPECT_TRUE(pdf.contains("NotoNaskhArabic")) << name.toStdString() << ": the report font is not embedded";
    }
}

TEST(LayoutSmoke, EveryTextFitsItsBoxOnAFilledCompany) {
    ASSERT_TRUE(report::ReportFontAvailable());
    const LayoutRegistry &registry = LayoutRegistry::Standard();
    QStringList overflows;
    QStringList shrunk;
    for (const QString &name : registry.classNames()) {
        // The tick boxes: the labels that print "X" for a cell of "TRUE".
        QSet<QString> tickBoxes;
        {
            PrintFixture ticks;
            auto ticked = registry.create(name, ticks.context);
            for (const auto &e : ticked->report().elements())
                if (e->isValueLabel()) ticks.Text(e->name().toUpper(), 2023, QStringLiteral("TRUE"));
            const report::FieldMap printed = ticked->evaluate();
            for (const report::Field &field : printed.fields())
                if (field.text == QLatin1String("X")) tickBoxes.insert(field.name);
        }
        // Each amount as a gain and as a loss: a loss prints bracketed, two characters wider.
        for (double amount : {kLargestAmount, -kLargestAmount}) {
            PrintFixture fx;
            FillDefinition(fx.context.definition);
            FillSignatory(fx.settings);
            auto layout = registry.create(name, fx.context);
            // Every text field holds a name as long as a user types one, typed over what the screen proposed.
            for (const auto &e : layout->report().elements())
                if (e->isValueLabel()) fx.Cell(e->name().toUpper(), 2023, HoldsNoAmount(e->name()) ? 12.5 : amount, TypedTextOf(*e), true);
            // The longest statement code the print run writes: amended, in each family the layout prints for.
            const PrintRoutine *routine = PrintRoutinePlan::RoutineOf(name);
            QStringList codes;
            if (routine && (routine->Header == HeaderRule::Common || routine->Header == HeaderRule::Statement23 ||
                            routine->Header == HeaderRule::Statement42))
                for (const char *type = routine->Types; *type; ++type)
                    if (StatementHeader::FamilyLetter(QLatin1Char(*type)) != QChar())
                        codes << StatementHeader::Common(QLatin1Char(*type), routine->Statement, true);
            if (routine && routine->Header == HeaderRule::Statement13)
                codes << StatementHeader::Statement13(layout->designCaption(), true);
            if (!codes.isEmpty()) layout->header().setCaption(codes.front());

            report::FieldMap fields = layout->evaluate();
            WidenAmounts(fields, amount < 0, tickBoxes);
            report::ReportDocument doc = report::compose(layout->report(), fields);
            overflows << TextOverflows(name, doc) << Overprints(name, doc) << EmptyCodeBoxes(name, doc)
                      << MixedTextsOutOfOrder(name, doc, QStringLiteral("ABC")) << MixedTextsOutOfOrder(name, doc, QStringLiteral("بلوك C"));
            (kReadableLayouts.contains(name) ? overflows : shrunk) << ShrunkTexts(name, doc);
            // ZEL_LAYOUT_PDF_DIR keeps the filled pages there, to look at them.
            const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
            if (!keep.isEmpty())
                report::writePdf(doc, QDir(keep).filePath(QStringLiteral("%1-filled%2.pdf").arg(name, amount < 0 ? "-loss" : "")));
            for (const QString &code : codes) {
                for (report::ReportPage &page : doc.pages)
                    for (report::DisplayItem &item : page.items)
                        if (item.element == layout->headerName() && item.kind == report::ItemKind::Text) item.text = code;
                overflows << CodeBoxOverflows(name, doc, layout->headerName());
            }
        }
    }
    overflows.removeDuplicates();
    shrunk.removeDuplicates();
    // Listed, not failed, outside kReadableLayouts: whether a text set this small still reads is for a
    // reader to judge.
    std::cout << shrunk.size() << " texts printed below 80% of their size:\n" << shrunk.join(QLatin1Char('\n')).toStdString() << '\n';
    EXPECT_TRUE(overflows.isEmpty()) << overflows.size() << " texts do not fit:\n"
                                     << overflows.join(QLatin1Char('\n')).toStdString();
}
