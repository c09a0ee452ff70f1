/*
 * Lays out an exemption page from a plan and fills in the figures that are worked out at print
 * time. DeclareExemptionPage places the blocks from top to bottom with a running y in millimetres
 * and returns a grid that knows where the year table ended up. A layout passes that grid to
 * AddColumnTotal and AddBalanceLabels, so those calls have to come after the page is declared.
 * Their callbacks read the cell values through the layout when they run, not while the page is
 * being declared.
 */
#include "printing/layouts/exemption_statement.h"

#include "printing/print_page_template.h"

namespace zel {

namespace {

constexpr qreal kDetailMm = 240;
constexpr qreal kItemMm = 8;
constexpr qreal kNumberMm = 8;
constexpr qreal kCaptionMm = 72;
constexpr qreal kFont = 9;

// A value label of the heading with the dotted line it is written on.
void HeadingValue(PrintLayout &aLayout, report::ReportBuilder &b, const QString &aCell, const QRectF &aRect, LabelFamily aFamily) {
    // The label stops 0.5 mm above the bottom of aRect and the dotted line runs along that bottom,
    // so the text does not sit on the line. The line is named after the cell, which keeps the two
    // names distinct.
    aLayout.label(b, aCell, aRect.adjusted(0, 0, 0, -0.5), aFamily).font(kFont).align(Qt::AlignRight | Qt::AlignVCenter);
    b.shape(aCell + QStringLiteral("_Line"), report::ShapeKind::HorizontalLine, QRectF(aRect.left(), aRect.bottom(), aRect.width(), 0))
        .pen(QPen(Qt::black, 0.15, Qt::DotLine));
}

}  // namespace

QList<TAmount> ExemptionBalances(TAmount aCeiling, const QList<TAmount> &aDeductions) {
    QList<TAmount> balances;
    TAmount remaining = aCeiling;
    for (TAmount deduction : aDeductions) {
        // Nothing stops the balance at zero: a ceiling of 100 with deductions 30, 50 and 40 gives
        // 70, 20 and -20. The result has one entry per deduction, so an empty list gives an empty
        // result.
        remaining -= deduction;
        balances.append(remaining);
    }
    return balances;
}

QStringList ExemptionGrid::column(int aColumn) const {
    QStringList names;
    // Index 0 of the result is firstRow, whatever its number, which matches table row 0. A lastRow
    // below firstRow gives an empty list.
    for (int row = firstRow; row <= lastRow; ++row) names.append(cell(row, aColumn));
    return names;
}

ExemptionGrid DeclareExemptionPage(PrintLayout &aLayout, report::ReportBuilder &b, const ExemptionPlan &aPlan) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = aPlan.title;
    page.headerCaption = aPlan.headerCaption;
    page.addTo(aLayout, b);

    const qreal width = b.widthMm();
    const auto name = [&aPlan](const QString &aWhat) { return aPlan.prefix + aWhat; };
    b.band(report::BandKind::Detail, kDetailMm);

    // The reason, on two lines.
    b.text(name(QStringLiteral("Reason")), QRectF(width - kNumberMm - kCaptionMm, 2, kCaptionMm, 6),
           QStringLiteral("سبب الإعفاء الضريبي"))
        .font(kFont + 1, true);
    const qreal valueLeft = 0;
    // Captions and numbers take the right-hand 80 mm and 2 mm stay free beside them; on a width of
    // 190 mm the values would run from 0 to 108.
    const qreal valueWidth = width - kNumberMm - kCaptionMm - 2;
    for (int line = 0; line < aPlan.reasonCells.size(); ++line)
        HeadingValue(aLayout, b, aPlan.reasonCells[line], QRectF(valueLeft, 2 + line * 7, valueWidth, 6.5), &LabelStrPrint);

    // The numbered particulars.
    qreal y = 2 + aPlan.reasonCells.size() * 7 + 3;
    // y advances in the loop header, so the continue for an undated item still moves down one row.
    // With two reason lines the first item is at 2 + 14 + 3 = 19 mm and the second at 27.
    for (int i = 0; i < aPlan.items.size(); ++i, y += kItemMm) {
        const ExemptionItem &item = aPlan.items[i];
        if (!item.number.isEmpty())
            b.text(name(QStringLiteral("ItemNo%1").arg(i + 1)), QRectF(width - kNumberMm, y, kNumberMm, 6.5), item.number)
                .font(kFont, true);
        b.text(name(QStringLiteral("Item%1").arg(i + 1)), QRectF(width - kNumberMm - kCaptionMm, y, kCaptionMm, 6.5), item.caption)
            .font(kFont, true)
            .wrap();
        if (item.dateCell.isEmpty()) {
            HeadingValue(aLayout, b, item.cell, QRectF(valueLeft, y, valueWidth, 6.5), item.family);
            continue;
        }
        const qreal dateWidth = 38;
        const qreal dateCaptionWidth = 16;
        // A dated item shares the value area: the date fills 0 to 38, its caption 39 to 55, and
        // the value starts at 56 and ends where an undated value would.
        HeadingValue(aLayout, b, item.cell, QRectF(dateWidth + dateCaptionWidth + 2, y, valueWidth - dateWidth - dateCaptionWidth - 2, 6.5),
                     item.family);
        b.text(name(QStringLiteral("ItemDate%1").arg(i + 1)), QRectF(dateWidth + 1, y, dateCaptionWidth, 6.5), item.dateCaption)
            .font(kFont, true);
        HeadingValue(aLayout, b, item.dateCell, QRectF(valueLeft, y, dateWidth, 6.5), &LabelStrPrint);
    }

    // The table of fiscal years, its total line and the amount line.
    TableSpec table;
    table.prefix = name(QStringLiteral("T_"));
    table.headingHeightMm = 15;
    table.numberHeightMm = 0;
    table.rowHeightMm = 8;
    table.lineColumnMm = 15;
    table.fontPt = kFont;
    const auto amount = [](QList<QStringList> aHeading, qreal aWeight) {
        return TableColumn{std::move(aHeading), QString(), aWeight, &LabelNumPrint};
    };
    table.columns = {
        TableColumn{{{QStringLiteral("السنة")}}, QString(), 1.2, &LabelStrPrint, PrintRule::ZeroTextBlank, Qt::AlignCenter},
        amount({{QStringLiteral("أرباح"), QStringLiteral("(خسائر)")}, {QStringLiteral("الدورة المالية")}}, 2),
        amount({{aPlan.thirdHeading}}, 2),
        amount({{aPlan.fourthHeading}}, 2),
    };
    ExemptionGrid grid;
    grid.rowPattern = aPlan.rowPattern;
    grid.firstRow = aPlan.firstRow;
    grid.lastRow = aPlan.lastRow;
    // Years become table rows 0 upwards, even when firstRow is not 1. Without storedFourth the
    // fourth cell stays empty, leaving its place to the labels of AddBalanceLabels.
    for (int row = aPlan.firstRow; row <= aPlan.lastRow; ++row) {
        TableRow r;
        r.line = QStringLiteral("السنة");
        for (int column = 1; column <= 4; ++column)
            r.cells.append(column < 4 || aPlan.storedFourth ? grid.cell(row, column) : QString());
        table.rows.append(r);
    }
    TableRow total;
    total.caption = QStringLiteral("المجموع");
    total.captionSpan = 1;
    total.cells = {QString(), QString(), QString(), aPlan.fourthTotalCell};
    table.rows.append(total);
    // Taken before the amount line is appended, so it is the index of the total line: ten years
    // fill rows 0 to 9, the total is row 10 and the amount line row 11.
    grid.totalRow = static_cast<int>(table.rows.size()) - 1;
    TableRow line350;
    line350.line = QStringLiteral("350");
    line350.caption = aPlan.amountCaption;
    line350.captionSpan = 2;
    line350.cells = {QString(), QString(), aPlan.amountCell};
    table.rows.append(line350);
    const int amountRow = static_cast<int>(table.rows.size()) - 1;
    // The rectangle has no height; what follows takes its position from the geometry returned
    // here, so the table must be added before cellRect or bottom is used.
    grid.table = table.addTo(aLayout, b, QRectF(0, y + 2, width, 0));
    if (!aPlan.secondAmountCell.isEmpty()) {
        // cellRect counts columns from 0, unlike ExemptionGrid::cell, so 3 is the fourth column.
        // The cell is split: its right-hand 10 mm hold the number, and the amount ends 1 mm before
        // them.
        const QRectF cell = grid.table.cellRect(amountRow, 3);
        const qreal numberWidth = 10;
        b.text(name(QStringLiteral("Line360")), QRectF(cell.right() - numberWidth, cell.top(), numberWidth, cell.height()),
               QStringLiteral("360"))
            .font(kFont, true)
            .align(Qt::AlignCenter);
        b.shape(name(QStringLiteral("Line360Rule")), report::ShapeKind::VerticalLine,
                QRectF(cell.right() - numberWidth - 0.5, cell.top(), 1, cell.height()))
            .pen(QPen(Qt::black, 0.25));
        aLayout.label(b, aPlan.secondAmountCell, cell.adjusted(1, 0.3, -numberWidth - 1, -0.3), &LabelNumPrint).font(kFont);
    }

    // Remarks and notes.
    y = grid.table.bottom() + 5;
    b.text(name(QStringLiteral("Remarks")), QRectF(width - 30, y, 30, 6.5), QStringLiteral("ملاحظات")).font(kFont + 1, true);
    for (int line = 0; line < aPlan.remarkCells.size(); ++line)
        HeadingValue(aLayout, b, aPlan.remarkCells[line], QRectF(0, y + line * 7.5, width - 32, 6.5), &LabelStrPrint);
    y += aPlan.remarkCells.size() * 7.5 + 5;
    for (int i = 0; i < aPlan.notes.size(); ++i, y += 6) {
        b.text(name(QStringLiteral("NoteNo%1").arg(i + 1)), QRectF(width - kNumberMm, y, kNumberMm, 5.5), aPlan.notes[i].first)
            .font(kFont);
        b.text(name(QStringLiteral("Note%1").arg(i + 1)), QRectF(0, y, width - kNumberMm - 1, 5.5), aPlan.notes[i].second).font(kFont);
    }
    return grid;
}

void AddColumnTotal(PrintLayout &aLayout, report::ReportBuilder &b, const ExemptionGrid &aGrid, const QString &aName, int aColumn) {
    // The cell names are copied into the callback, so the grid may be gone when it runs, but
    // aLayout is held by reference and must still exist.
    aLayout.computed(b, aName, aGrid.rect(aGrid.totalRow, aColumn),
                     [&aLayout, cells = aGrid.column(aColumn)] { return aLayout.sumOf(cells); })
        .font(kFont, true);
}

void AddBalanceLabels(PrintLayout &aLayout, report::ReportBuilder &b, const ExemptionGrid &aGrid, const QStringList &aNames,
                      const QString &aCeilingCell, PrintRule aRule) {
    const QStringList deductions = aGrid.column(3);
    // Name i, deduction i and table row i belong to the same year, because column starts at
    // firstRow and table rows at 0.
    for (int i = 0; i < aNames.size(); ++i)
        aLayout
            .computed(b, aNames[i], aGrid.rect(i, 4),
                      [&aLayout, deductions, aCeilingCell, i] {
                          // Each label works out the whole series again and picks its own entry,
                          // so no label depends on another having printed first. An index past the
                          // last deduction gives a default TAmount.
                          QList<TAmount> values;
                          for (const QString &cell : deductions) values.append(aLayout.valueOf(cell));
                          return ExemptionBalances(aLayout.valueOf(aCeilingCell), values).value(i);
                      },
                      QString(), aRule)
            .font(kFont);
}

}  // namespace zel
