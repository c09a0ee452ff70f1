/*
 * Builds a one-page A4 statement and works out its computed amounts just before it prints. The
 * declaration places a three-row table, a total row and the notes; two cells fetch stored partner
 * amounts themselves, while the other four and the total wait for a caption. A hook set at the end
 * of the declaration runs SumUpdate, which reads the same two stored amounts, passes them through
 * F26PrintedLines and writes five texts by element name. Those names are the link between the two
 * methods, so change them in both places together.
 */
#include "partners/layouts/partn_rep_ch26.h"

#include "partners/f26_tax.h"
#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

// Reads the cells through partnerAmount, not from the printed labels, so the result does not
// depend on which label prints first. A missing cell counts as 0.
void TPartnRepCH26::SumUpdate() {
    const F26Lines lines = F26PrintedLines(partnerAmount(QStringLiteral("F26_1")), partnerAmount(QStringLiteral("F26_4")));
    element(QStringLiteral("f26_2")).setCaption(lines.Taxable1);
    element(QStringLiteral("f26_5")).setCaption(lines.Taxable2);
    element(QStringLiteral("f26_3")).setCaption(lines.Tax1);
    element(QStringLiteral("f26_6")).setCaption(lines.Tax2);
    // Can differ by one from the sum of the two taxes printed above it. With 1,004 and 680 paid,
    // the taxable amounts are 502 and 102 and the taxes 75.3 and 15.3, printed 75 and 15, but the
    // total is 90.6, printed 91.
    element(QStringLiteral("QRvLabel7")).setCaption(lines.Total);
}

void TPartnRepCH26::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين وفقاً لأحكام المواد 41 و 42 و 43 من قانون ضريبة الدخل");
    page.headerCaption = QStringLiteral("ف 26");
    page.pageLabel = QStringLiteral("(تصريح شخصي)");
    page.titleHeightMm = 34;
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 190);
    TableSpec table;
    table.prefix = QStringLiteral("T26_");
    table.headingHeightMm = 10;
    table.rowHeightMm = 12;
    table.lineColumnMm = 12;
    table.captionWeight = 1.6;
    table.fontPt = 10;
    table.columns = {
        TableColumn{{{QStringLiteral("لقاء التعويض عن خدمة")}}, QStringLiteral("(1)"), 1, &LabelNumPrint},
        TableColumn{{{QStringLiteral("مبالغ أخرى")}}, QStringLiteral("(2)"), 1, &LabelNumPrint},
    };
    // The order of the calls fixes the row indexes 0, 1 and 2 that cellRect and the Computed
    // entries use below, so a row inserted here shifts them.
    const auto line = [&table](const char *aLine, const QString &aCaption) {
        TableRow r;
        r.line = QString::fromLatin1(aLine);
        r.caption = aCaption;
        table.rows.append(r);
    };
    line("210", QStringLiteral("المبلغ الاجمالي المدفوع"));
    // No row caption here or on 230: the rate differs by column, so each cell carries its own.
    line("220", QString());
    line("230", QString());
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 4, width, 0));

    // Line 210: the amounts paid, as stored for the year.
    partnerLabel(b, QStringLiteral("f26_1"), grid.cellRect(0, 0).adjusted(1, 0.5, -1, -0.5), &PartnerAmountPrint)
        .font(table.fontPt);
    // The label's name is also its cell code; the lookup upper-cases it to F26_4.
    partnerLabel(b, QStringLiteral("f26_4"), grid.cellRect(0, 1).adjusted(1, 0.5, -1, -0.5), &PartnerAmountPrint)
        .font(table.fontPt);
    // Lines 220 and 230: each cell's own caption above its amount, which SumUpdate sets.
    struct Computed {
        int row, column;
        const char *name;
        QString caption;
    };
    const QString tax = QStringLiteral("%الضريبة المتوجبة       15");
    const Computed computed[] = {
        {1, 0, "f26_2", QStringLiteral("%المبلغ الخاضع للضريبة 50")},
        {1, 1, "f26_5", QStringLiteral("%المبلغ الخاضع للضريبة 15")},
        {2, 0, "f26_3", tax},
        {2, 1, "f26_6", tax},
    };
    for (const Computed &c : computed) {
        const QRectF cell = grid.cellRect(c.row, c.column);
        const QString name = QString::fromLatin1(c.name);
        // The prefix keeps this fixed text apart from the amount label, which SumUpdate finds
        // under the bare name.
        b.text(QStringLiteral("Cap_") + name, QRectF(cell.left() + 1, cell.top() + 0.3, cell.width() - 2, 5), c.caption)
            .font(8)
            .align(Qt::AlignCenter);
        // In a 12 mm row the caption takes 0.3 to 5.3 mm and the amount 5.5 to 11.5 mm, so they do
        // not overlap.
        label(b, name, QRectF(cell.left() + 1, cell.top() + 5.5, cell.width() - 2, cell.height() - 6), &LabelSumPrint)
            .font(table.fontPt);
    }

    // Line 300, one amount across both columns.
    const QRectF right = grid.cellRect(0, 0);
    const QRectF left = grid.cellRect(0, 1);
    const qreal top = grid.bottom() + 4;
    const qreal h = 12;
    // Column 0 is the right-hand one, so the box runs from the left edge of column 1 to the right
    // edge of column 0.
    const QRectF total(left.left(), top, right.right() - left.left(), h);
    b.shape(QStringLiteral("TotalFrame"), report::ShapeKind::Frame, QRectF(0, top, width, h)).pen(QPen(Qt::black, 0.5));
    b.shape(QStringLiteral("TotalLineRule"), report::ShapeKind::VerticalLine,
            QRectF(width - table.lineColumnMm - 0.5, top, 1, h))
        .pen(QPen(Qt::black, 0.25));
    b.shape(QStringLiteral("TotalRule"), report::ShapeKind::VerticalLine, QRectF(total.right() - 0.5, top, 1, h))
        .pen(QPen(Qt::black, 0.25));
    b.text(QStringLiteral("TotalLine"), QRectF(width - table.lineColumnMm, top, table.lineColumnMm, h), QStringLiteral("300"))
        .font(table.fontPt)
        .align(Qt::AlignCenter);
    // Starts after the 7 mm mark and ends 1 mm short of the line-number column.
    b.text(QStringLiteral("TotalCaption"), QRectF(total.right() + 8, top, width - table.lineColumnMm - total.right() - 9, h),
           QStringLiteral("مجموع الضرائب المتوجبة عن مبالغ مدفوعة لغير المقيمين"))
        .font(table.fontPt, true)
        .wrap();
    b.text(QStringLiteral("TotalMark"), QRectF(total.right() + 1, top, 7, h), QStringLiteral("(3)")).font(9).align(Qt::AlignCenter);
    b.text(QStringLiteral("TotalStar"), QRectF(total.left() + 1, top, 5, h), QStringLiteral("*")).font(10, true);
    // The 6 mm inset on the left clears the star, which occupies 1 to 6 mm.
    label(b, QStringLiteral("QRvLabel7"), total.adjusted(6, 0.5, -1, -0.5), &LabelSumPrint)
        .font(table.fontPt, true)
        .align(Qt::AlignCenter);

    // The notes.
    qreal y = top + h + 8;
    // Captures y by reference and moves it down by the note's height plus 2 mm, so the order of
    // the calls is the order on the page. An empty mark draws no mark element but keeps the text
    // in the same column.
    const auto note = [&](const QString &aName, const QString &aMark, const QString &aText, qreal aHeight) {
        if (!aMark.isEmpty()) b.text(aName + QStringLiteral("Mark"), QRectF(width - 10, y, 10, 6), aMark).font(9, true);
        b.text(aName, QRectF(0, y, width - 11, aHeight), aText).font(9).wrap();
        y += aHeight + 2;
    };
    note(QStringLiteral("Note1Title"), QStringLiteral("(1)"), QStringLiteral(":لقاء التعويض عن خدمة"), 6);
    note(QStringLiteral("Note1"), QString(),
         QStringLiteral(".تمثل الخدمة تقديم الخبرة والجهد الشخصي مثل الدراسات والاستشارات الهندسية والتقنية، وغيرها"), 6);
    note(QStringLiteral("Note2"), QStringLiteral("(2)"),
         QStringLiteral("...مبالغ أخرى مدفوعة لغير المقيمين عن أعمال وحقوق لقاء تقديم مواد ولوازم وأشغال وبضاعة بالأمانة، ألخ "), 6);
    note(QStringLiteral("Note3"), QStringLiteral("(*)"),
         QStringLiteral("يضاف المبلغ المدون في هذا البند الى البند 460 ص 4/4 من التصريح الشخصي أي أنه يجمع بين البندين 440 و 450 "),
         6);
    note(QStringLiteral("Note3b"), QString(), QStringLiteral("وذلك في حال كان المكلف على طريقة الربح المقطوع أو المقدر"), 6);
    note(QStringLiteral("Note4"), QString(),
         QStringLiteral(".يعتبر غير مقيم في لبنان الأشخاص أو الشركات أو المؤسسات الذين ليس لهم فيه محل لمزاولة المهنة  -"), 6);

    // Runs at print time because the amounts depend on the register's person and year at that
    // moment.
    b.definition().beforePrint = [this] { SumUpdate(); };
}

}  // namespace zel
