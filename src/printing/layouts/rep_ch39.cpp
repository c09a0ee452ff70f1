#include "printing/layouts/rep_ch39.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

// The table of one section: rows aFirst to aLast, one text cell a column.
TableSpec Section(const QString &aPrefix, const QList<TableColumn> &aColumns, int aFirst, int aLast) {
    TableSpec table;
    table.prefix = aPrefix;
    table.headingHeightMm = 8;
    table.rowHeightMm = 9;
    table.fontPt = 9;
    table.columns = aColumns;
    for (int row = aFirst; row <= aLast; ++row) {
        TableRow r;
        for (int column = 1; column <= aColumns.size(); ++column) r.cells.append(QStringLiteral("Ch39_%1_%2").arg(row).arg(column));
        table.rows.append(r);
    }
    return table;
}

}  // namespace

void TRepCH39::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالفروع");
    page.headerCaption = QStringLiteral("ش 39");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 225);
    const TableColumn branch{{}, QString(), 1.2};
    const TableColumn address{{{QStringLiteral("العنوان")}}, QString(), 2};
    const TableColumn country{{{QStringLiteral("البلد")}}, QString(), 1};

    b.text(QStringLiteral("SectionA"), QRectF(0, 2, width, 7), QStringLiteral("أ - فروع داخل لبنان")).font(11, true);
    const TableGeometry inside = Section(QStringLiteral("T39A_"), {branch, address}, 1, 9).addTo(*this, b, QRectF(0, 10, width, 0));

    const qreal top = inside.bottom() + 6;
    b.text(QStringLiteral("SectionB"), QRectF(0, top, width, 7), QStringLiteral("ب - فروع خارج لبنان")).font(11, true);
    Section(QStringLiteral("T39B_"), {branch, country, address}, 10, 19).addTo(*this, b, QRectF(0, top + 8, width, 0));
}

}  // namespace zel
