#include "printing/layouts/rep_ch41.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

const QString kTitle = QStringLiteral("بيان بالمشاركات وبإيراداتها");

TableColumn Text(QList<QStringList> aHeading, qreal aWeight = 1) { return {std::move(aHeading), QString(), aWeight}; }
TableColumn Amount(QList<QStringList> aHeading, qreal aWeight = 1) {
    return {std::move(aHeading), QString(), aWeight, &LabelNumPrint, PrintRule::ZeroTextBlank, Qt::AlignLeft | Qt::AlignVCenter};
}
TableColumn Regist(QList<QStringList> aHeading) { return {std::move(aHeading), QString(), 1.4, &LabelRegistStrPrint}; }

// Rows aFirst to aLast with a cell a column: "<prefix><row>_<column>".
TableSpec Grid(const QString &aName, const QString &aCellPrefix, const QList<TableColumn> &aColumns, const QList<int> &aCellColumns,
               int aFirst, int aLast, qreal aRowMm) {
    TableSpec table;
    table.prefix = aName;
    table.headingHeightMm = 14;
    table.rowHeightMm = aRowMm;
    table.columns = aColumns;
    for (int row = aFirst; row <= aLast; ++row) {
        TableRow r;
        for (int column : aCellColumns) r.cells.append(QStringLiteral("%1%2_%3").arg(aCellPrefix).arg(row).arg(column));
        table.rows.append(r);
    }
    return table;
}

QStringList Cells(const QString &aPrefix, int aFirst, int aLast, int aColumn) {
    QStringList names;
    for (int row = aFirst; row <= aLast; ++row) names.append(QStringLiteral("%1%2_%3").arg(aPrefix).arg(row).arg(aColumn));
    return names;
}

// The total line under a table: its caption at the right, then each total in the box of its column
// with the box number beside it.
struct Total {
    QString name;
    int column;
    QString box;
    QStringList operands;
};

qreal TotalLine(PrintLayout &aLayout, report::ReportBuilder &b, const TableGeometry &aGrid, int aLastRow, const QString &aCaption,
                const QString &aName, const QList<Total> &aTotals) {
    const QRectF last = aGrid.cellRect(aLastRow, 0);
    const qreal top = last.bottom() + 0.5, height = last.height();
    b.text(aName + QStringLiteral("Caption"), QRectF(last.left(), top, last.width(), height), aCaption).font(9, true);
    for (const Total &t : aTotals) {
        const QRectF cell = aGrid.cellRect(aLastRow, t.column);
        const QRectF box(cell.left(), top, cell.width(), height);
        b.shape(t.name + QStringLiteral("Frame"), report::ShapeKind::Frame, box);
        b.text(t.name + QStringLiteral("Box"), QRectF(box.right() - 8, top, 8, height), t.box).font(7, true).align(Qt::AlignCenter);
        const QStringList operands = t.operands;
        aLayout.computed(b, t.name, box.adjusted(0.5, 0, -9, 0), [&aLayout, operands] { return aLayout.sumOf(operands); })
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return top + height;
}

}  // namespace

QString Statement41Note(QChar aCompanyType, bool aSecond) {
    if (aCompanyType == QLatin1Char('B'))
        return aSecond ? QStringLiteral("ينقل بند 320 الى أ13 بند 431") : QStringLiteral("ينقل بند 220 الى أ13 بند 430");
    if (aCompanyType == QLatin1Char('C'))
        return aSecond ? QStringLiteral("ينقل بند 320 الى ش13 بند 471") : QStringLiteral("ينقل بند 220 الى ش13 بند 470");
    return aSecond ? QStringLiteral("ينقل بند 320 الى ف13 بند 475") : QStringLiteral("ينقل بند 220 الى ف13 بند 470");
}

void TRepCH41::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = kTitle;
    page.headerCaption = QStringLiteral("ف 41");
    page.addTo(*this, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 230);

    const QString cell = QStringLiteral("CH41_");
    const TableGeometry lebanese =
        Grid(QStringLiteral("T41A_"), cell,
             {Text({{QStringLiteral("أ - شركات لبنانية")}}, 1.6), Regist({{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}}),
              Amount({{QStringLiteral("قيمة المشاركة  ل.ل")}}), Amount({{QStringLiteral("إيرادات المشاركة ل.ل")}})},
             {1, 2, 3, 5}, 1, 8, 8)
            .addTo(*this, b, QRectF(0, 0, width, 0));
    qreal y = TotalLine(*this, b, lebanese, 7, QStringLiteral("*    المجموع"), QStringLiteral("TotalA"),
                        {{QStringLiteral("Sum1"), 2, QStringLiteral("200"), Cells(cell, 1, 8, 3)},
                         {QStringLiteral("Sum220"), 3, QStringLiteral("220"), Cells(cell, 1, 8, 5)}});

    const QStringList converted{QStringLiteral("(محولة وفقاً لسعر الصرف المعتمد من مصرف لبنان)")};
    const TableGeometry foreign =
        Grid(QStringLiteral("T41B_"), cell,
             {Text({{QStringLiteral("ب - شركات أجنبية")}}, 1.6), Text({{QStringLiteral("الجنسية")}, {QStringLiteral("البلد")}}, 0.8),
              Text({{QStringLiteral("الجنسية")}, {QStringLiteral("الرمز")}}, 0.6),
              Amount({{QStringLiteral("قيمة المشاركة  ل.ل")}, converted}), Amount({{QStringLiteral("إيرادات المشاركة ل.ل")}, converted})},
             {1, 2, 3, 5, 6}, 9, 17, 8)
            .addTo(*this, b, QRectF(0, y + 6, width, 0));
    y = TotalLine(*this, b, foreign, 8, QStringLiteral("**    المجموع"), QStringLiteral("TotalB"),
                  {{QStringLiteral("Sum2"), 3, QStringLiteral("300"), Cells(cell, 9, 17, 5)},
                   {QStringLiteral("Sum320"), 4, QStringLiteral("320"), Cells(cell, 9, 17, 6)}});

    y += 4;
    const auto note = [&](const QString &aName, const QString &aMark, bool aSecond) {
        b.text(aName + QStringLiteral("Mark"), QRectF(width - 10, y, 10, 5), aMark).font(9, true);
        plainLabel(b, aName, QRectF(width - 100, y, 88, 5), Statement41Note(QLatin1Char('A'), aSecond),
                   [this, aSecond](const QString &) { return Statement41Note(context().companyType, aSecond); })
            .font(9)
            .direction(Qt::RightToLeft);
        y += 6;
    };
    note(QStringLiteral("QRLabel16"), QStringLiteral("(*)"), false);
    note(QStringLiteral("QRLabel18"), QStringLiteral("(**)"), true);
}

namespace {

// The capital columns of both holding pages, under "رأس المال المكتتب", and the value.
QList<TableColumn> CapitalColumns() {
    const QString capital = QStringLiteral("رأس المال المكتتب");
    return {Amount({{capital}, {QStringLiteral("عدد الأسهم في أول المدّة")}}), Amount({{capital}, {QStringLiteral("نسبة الملكية في أول المدّة")}}),
            Amount({{capital}, {QStringLiteral("عدد الأسهم في آخر المدّة")}}), Amount({{capital}, {QStringLiteral("نسبة الملكية في آخر المدّة")}}),
            Amount({{QStringLiteral("القيمة ل.ل")}})};
}

void DeclareHoldingPage(PrintLayout &aLayout, report::ReportBuilder &b, bool aForeign) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = kTitle;
    page.headerCaption = QStringLiteral("ھ 41");
    page.pageLabel = aForeign ? QStringLiteral("صفحة 2/2") : QStringLiteral("صفحة 1/2");
    page.addTo(aLayout, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 150);
    const QString prefix = aForeign ? QStringLiteral("H412_") : QStringLiteral("H41_");
    QList<TableColumn> columns{Text({{aForeign ? QStringLiteral("ب - شركات أجنبية") : QStringLiteral("أ - شركات لبنانية")}}, 1.6),
                               Text({{QStringLiteral("نوع النشاط")}}, 1.1)};
    QList<int> cells{1, 2};
    if (aForeign) {
        columns << Text({{QStringLiteral("الجنسية")}, {QStringLiteral("البلد")}}, 0.8) << Text({{QStringLiteral("الجنسية")}, {QStringLiteral("الرمز")}}, 0.5)
                << Text({{QStringLiteral("نوع العملة")}}, 0.6);
        cells << 9 << 10 << 3;
    } else {
        columns << Regist({{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}});
        cells << 3;
    }
    columns << CapitalColumns();
    cells << 4 << 5 << 6 << 7 << 8;
    const TableGeometry grid = Grid(aForeign ? QStringLiteral("T412_") : QStringLiteral("T41_"), prefix, columns, cells, 1, 12, 7.5)
                                   .addTo(aLayout, b, QRectF(0, 0, width, 0));
    TotalLine(aLayout, b, grid, 11, QStringLiteral("المجموع"), QStringLiteral("Total"),
              {{aForeign ? QStringLiteral("H412_SUM") : QStringLiteral("H41_SUM"), int(columns.size()) - 1, QStringLiteral("300"),
                Cells(prefix, 1, 12, 8)}});
}

}  // namespace

void TRepH41::declare(report::ReportBuilder &b) { DeclareHoldingPage(*this, b, false); }
void TRepH412::declare(report::ReportBuilder &b) { DeclareHoldingPage(*this, b, true); }

}  // namespace zel
