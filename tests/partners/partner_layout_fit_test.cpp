// Every partner layout over a filled partner (a long name in every text field, the widest amounts):
// each printed text fits its box at the size it prints in without printing over another element's
// text, and the statement code its code box.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <iostream>
#include <vector>

#include "partners/layouts/partner_layout.h"
#include "partners/partners_register_logic.h"
#include "partners_fixture.h"
#include "platform/report/report_output.h"
#include "printing/filled_layout.h"
#include "support/layout_fit_check.h"

using namespace zel;
using namespace zel::test;

namespace {

// The cell codes of a layout's value labels, with the text a filled partner keeps in each.
using TypedCells = QList<QPair<QString, QString>>;

// A partner whose every cell the layout prints holds aAmount and its typed text (aText where given),
// with the company definition and the signatory filled; the register opened on it.
struct FilledPartner {
    FilledPartner(const TypedCells &aCells, double aAmount, const QString &aText = QString()) : r(QLatin1Char('B')) {
        for (const auto &[code, text] : aCells)
            r.fx.AddCell(code, PartnerRegister::kPerson, 2023, aAmount, aText.isEmpty() ? text : aText);
        r.OpenRegister();
        FillDefinition(r.print.definition);
        FillSignatory(r.settings);
        r.settings.PrintYear = QStringLiteral("2023");
    }
    PartnerRegister r;
};

TypedCells ValueLabelCells(const LayoutRegistry &aRegistry, const QString &aName) {
    PartnerRegister r(QLatin1Char('B'));
    r.OpenRegister();
    TypedCells cells;
    const auto layout = aRegistry.create(aName, r.print);
    for (const auto &e : layout->report().elements())
        if (e->isValueLabel()) cells.append({e->name().toUpper(), TypedTextOf(*e)});
    return cells;
}

}  // namespace

TEST(PartnerLayoutFit, EveryTextFitsItsBoxOnAFilledPartner) {
    ASSERT_TRUE(report::ReportFontAvailable());
    const LayoutRegistry &registry = PartnerLayouts();
    QStringList overflows;
    QStringList shrunk;
    for (const QString &name : registry.classNames()) {
        const TypedCells cells = ValueLabelCells(registry, name);
        // The marks of page 1's choice of one or several establishments read a cell of another name.
        QSet<QString> tickBoxes{QStringLiteral("OneComp"), QStringLiteral("ManyComp")};
        {
            FilledPartner ticked(cells, 0, QStringLiteral("TRUE"));
            const auto layout = registry.create(name, ticked.r.print);
            const report::FieldMap printed = layout->evaluate();
            for (const report::Field &field : printed.fields())
                if (field.text == QLatin1String("X")) tickBoxes.insert(field.name);
        }
        // Small cells: the partner forms multiply cells by rates, which 12-digit rates would overflow; every
        // amount printed is widened to thirteen digits afterwards.
        for (double amount : {8.0, -8.0}) {
            FilledPartner filled(cells, amount);
            auto layout = registry.create(name, filled.r.print);
            report::FieldMap fields = layout->evaluate();
            WidenAmounts(fields, amount < 0, tickBoxes);
            const report::ReportDocument doc = report::compose(layout->report(), fields);
            overflows << TextOverflows(name, doc) << Overprints(name, doc) << EmptyCodeBoxes(name, doc)
                      << CodeBoxOverflows(name, doc, layout->headerName()) << MixedTextsOutOfOrder(name, doc, QStringLiteral("ABC"))
                      << MixedTextsOutOfOrder(name, doc, QStringLiteral("بلوك C"));
            shrunk << ShrunkTexts(name, doc);
            // ZEL_LAYOUT_PDF_DIR keeps the filled pages there, to look at them.
            const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR");
            if (!keep.isEmpty())
                report::writePdf(doc, QDir(keep).filePath(QStringLiteral("%1-filled%2.pdf").arg(name, amount < 0 ? "-loss" : "")));
        }
    }
    overflows.removeDuplicates();
    shrunk.removeDuplicates();
    // Listed, not failed: whether a text set this small still reads is for a reader to judge.
    std::cout << shrunk.size() << " texts printed below 80% of their size:\n" << shrunk.join(QLatin1Char('\n')).toStdString() << '\n';
    EXPECT_TRUE(overflows.isEmpty()) << overflows.size() << " texts do not fit:\n"
                                     << overflows.join(QLatin1Char('\n')).toStdString();
}

// A typed text that holds an Arabic letter reads right to left where its glyphs print, whatever its
// first letter; one with none reads left to right: on ف 1 page 1 (the company's name and addresses)
// and in page 2's wrapped cells, the texts dealt out over them in turn.
TEST(PartnerLayoutFit, ATextHoldingAnArabicLetterReadsRightToLeftWhateverItsFirstLetter) {
    const LayoutRegistry &registry = PartnerLayouts();
    const QList<ReadingOrder> &orders = TypedTextsInReadingOrder();
    QStringList faults;
    std::vector<int> seen(size_t(orders.size()), 0);
    for (int turn = 0; turn < 2; ++turn)
        for (const QString &name : {kF1Page1Layout, kF1Page2Layout}) {
            int at = turn;
            const auto text = [&] { return orders[at++ % orders.size()].text; };
            TypedCells cells = ValueLabelCells(registry, name);
            for (auto &cell : cells) cell.second = text();
            FilledPartner filled(cells, 8.0);
            CompanyDefinition &d = filled.r.print.definition;
            for (QString *field : {&d.CompName, &d.DBRef, &d.DBRue, &d.DBRuette, &d.DBBatiment, &d.DBEtage}) *field = text();
            const auto layout = registry.create(name, filled.r.print);
            const report::ReportDocument doc = report::compose(layout->report(), layout->evaluate());
            for (qsizetype k = 0; k < orders.size(); ++k) faults << TextsOutOfReadingOrder(name, doc, orders[k], &seen[size_t(k)]);
        }
    // Each text but the longest, which these pages cut to their boxes, is found whole.
    for (qsizetype k = 0; k < orders.size(); ++k)
        if (orders[k].text.size() < 60) EXPECT_GE(seen[size_t(k)], 2) << orders[k].text.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts out of their reading order, the first:\n"
                                  << faults.mid(0, 30).join(QLatin1Char('\n')).toStdString();
}
