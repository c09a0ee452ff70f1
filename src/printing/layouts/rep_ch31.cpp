#include "printing/layouts/rep_ch31.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {
constexpr int kRows = 14;

QStringList ColumnCells(int aColumn) {
    QStringList names;
    for (int row = 1; row <= kRows; ++row) names.append(QStringLiteral("Ch31_%1_%2").arg(row).arg(aColumn));
    return names;
}
}  // namespace

QString TRepCH31::TransferNote(QChar aCompanyType) {
    return aCompanyType == QLatin1Char('C') ? QStringLiteral(".ينقل البند 310 ال ش1 ص 3/3 بند 120 ")
                                            : QStringLiteral(".ينقل البند 310 ال ف1 ص 4/4 بند 360");
}

void TRepCH31::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان مفصل بعقود الأشغال العامة");
    page.headerCaption = QStringLiteral("ش 31");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 146);
    TableSpec table;
    table.prefix = QStringLiteral("T31_");
    table.headingHeightMm = 16;
    table.rowHeightMm = 6.5;
    table.lineColumnMm = 9;
    const auto text = [](QList<QStringList> aHeading, const char *aNumber, qreal aWeight) {
        return TableColumn{std::move(aHeading), QString::fromLatin1(aNumber), aWeight};
    };
    const auto amount = [](QList<QStringList> aHeading, const char *aNumber, qreal aWeight) {
        return TableColumn{std::move(aHeading), QString::fromLatin1(aNumber), aWeight, &LabelNumPrint};
    };
    table.columns = {
        text({{QStringLiteral("الوزارة أو المؤسسة العامة")}}, "(1)", 3),
        text({{QStringLiteral("رقم العقد أو الموافقة")}}, "(2)", 2),
        text({{QStringLiteral("التاريخ")},
              {QStringLiteral("اليوم"), QStringLiteral("/"), QStringLiteral("الشهر"), QStringLiteral("/"), QStringLiteral("السنة")}},
             "(3)", 2.2),
        text({{QStringLiteral("نوع الأشغال")}}, "(4)", 2.5),
        amount({{QStringLiteral("قيمة العقد ل.ل")}}, "(5)", 2),
        amount({{QStringLiteral("المبالغ والحوالات المقبوضة خلال الدورة المالية الحالية")}, {QStringLiteral("*")}}, "(6)", 2.4),
        amount({{QStringLiteral("المبالغ والحوالات المقبوضة لتاريخه")}}, "(7)", 2.2),
    };
    for (int row = 1; row <= kRows; ++row) {
        TableRow r;
        r.line = QString::number(row);
        for (int column = 1; column <= 7; ++column) r.cells.append(QStringLiteral("Ch31_%1_%2").arg(row).arg(column));
        table.rows.append(r);
    }
    TableRow total;
    total.line = QStringLiteral("300");
    total.caption = QStringLiteral("المجموع");
    total.captionSpan = 4;
    table.rows.append(total);
    TableRow taxable;
    taxable.line = QStringLiteral("310");
    taxable.caption = QStringLiteral("المبلغ الخاضع للضريبة");
    taxable.mark = QStringLiteral("**");
    taxable.captionSpan = 4;
    taxable.cells = {QString(), QString(), QString(), QString(), QStringLiteral("Ch31_310")};
    table.rows.append(taxable);
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 0, width, 146));

    // The totals add the rows' Values, printed earlier in the pass.
    for (int sum = 1; sum <= 3; ++sum) {
        const QStringList cells = ColumnCells(sum + 4);
        computed(b, QStringLiteral("Ch31_Sum%1").arg(sum), grid.cellRect(kRows, sum + 3).adjusted(1, 0.3, -1, -0.3),
                 [this, cells] { return sumOf(cells); })
            .font(table.fontPt, true);
    }

    const qreal notes = grid.bottom() + 3;
    b.text(QStringLiteral("NoteMark1"), QRectF(width - 8, notes, 8, 5), QStringLiteral("*")).font(9, true);
    b.text(QStringLiteral("Note1"), QRectF(0, notes, width - 10, 5),
           QStringLiteral(".المبالغ والحوالات المقبوضة تشمل كافة المقبوضات المتأتية من ايرادات الاشغال العامة بما فيها "
                          "الحوالات الصادرة محسوماً منها فقط التوقيفات العشرية"))
        .font(9);
    b.text(QStringLiteral("NoteMark2"), QRectF(width - 8, notes + 6, 8, 5), QStringLiteral("**")).font(9, true);
    plainLabel(b, QStringLiteral("QRLabel41"), QRectF(width - 110, notes + 6, 100, 5), QString(),
               [this](const QString &) { return TransferNote(context().companyType); })
        .font(9, true);
}

}  // namespace zel
