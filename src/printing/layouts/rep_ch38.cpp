#include "printing/layouts/rep_ch38.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

QString Cell(int aRow, int aColumn) { return QStringLiteral("Ch38_%1_%2").arg(aRow).arg(aColumn); }

QString QRLabel10Print(const PrintContext &aContext) {
    return aContext.companyType == QLatin1Char('C')
               ? QStringLiteral("(نفقات الإدارة والخدمات وخلافه ونفقات براءات اختراع، حقوق، ماركات مسجلة أو نفقات مماثلة)")
               : QStringLiteral("(نفقات إدارية، براءات إختراع، حقوق ماركات مسجلة أو نفقات مماثلة)");
}

}  // namespace

void TRepCH38::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.headerCaption = QStringLiteral("ش 38/ت");
    page.addTo(*this, b);
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 225);
    // The titles by company type: one line for a capital company, two for the others.
    b.text(QStringLiteral("HeaderTit"), QRectF(15, 0, width - 30, 12),
           QStringLiteral("بيان بالأعباء المدفوعة  لقاء نفقات الادارة والخدمات وخلافه، ولقاء نفقات براءات اختراع، حقوق، ماركات "
                          "مسجلة و نفقات مماثلة أخرى"))
        .font(11, true)
        .align(Qt::AlignCenter)
        .wrap();
    // Read right to left: the comma ends the line at its left.
    b.text(QStringLiteral("AfradHead1"), QRectF(15, 0, width - 30, 6), QStringLiteral("بيان بالأعباء المدفوعة كنفقات إدارية،"))
        .font(11, true)
        .align(Qt::AlignCenter)
        .direction(Qt::RightToLeft);
    b.text(QStringLiteral("AfradHead2"), QRectF(15, 6, width - 30, 6),
           QStringLiteral("براءات إختراع، حقوق، ماركات مسجلة ونفقات مماثلة أخرى"))
        .font(11, true)
        .align(Qt::AlignCenter);

    const auto section = [&](const QString &aPrefix, const QString &aCaption, QList<TableColumn> aColumns, int aFirst, int aLast,
                             qreal aTop, const QString &aSubheading) {
        b.text(aPrefix + QStringLiteral("Section"), QRectF(0, aTop, width, 6), aCaption).font(10, true).align(Qt::AlignCenter);
        TableSpec table;
        table.prefix = aPrefix;
        table.headingHeightMm = 16;
        table.numberHeightMm = 0;
        table.rowHeightMm = 7;
        table.fontPt = 8;
        table.columns = std::move(aColumns);
        for (int row = aFirst; row <= aLast; ++row) {
            TableRow r;
            r.line = QString::number(row - aFirst + 1);
            for (int column = 1; column <= 4; ++column) r.cells.append(Cell(row, column));
            table.rows.append(r);
        }
        const TableGeometry grid = table.addTo(*this, b, QRectF(0, aTop + 7, width, 0));
        // "مدفوع عن " at the top of its heading, the subheading under it.
        const QRectF paidFor = grid.cellRect(0, 1);
        b.definition().element(aPrefix + QStringLiteral("Head2_1_1")).setRect(QRectF(paidFor.left() + 0.5, aTop + 7, paidFor.width() - 1, 6));
        plainLabel(b, aSubheading, QRectF(paidFor.left() + 0.5, aTop + 7 + 6, paidFor.width() - 1, 10), QString(),
                   [this](const QString &) { return QRLabel10Print(context()); })
            .font(6.5)
            .align(Qt::AlignCenter)
            .wrap()
            .direction(Qt::RightToLeft);  // wrapped, each bracket stays at its end of the words
        return grid;
    };
    const TableColumn name{{{QStringLiteral("إسم المستفيد الثلاثي / أو المؤسسة / أو الشركة")}}, QString(), 2.4, &LabelStrPrint};
    const TableColumn paidFor{{{QStringLiteral("مدفوع عن ")}}, QString(), 2.0, &LabelStrPrint};
    const auto amount = [](QList<QStringList> aHeading) {
        TableColumn c{std::move(aHeading), QString(), 1.5, &LabelNumPrint};
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        return c;
    };
    const TableColumn registration{{{QStringLiteral("رقم التسجيل")}, {QStringLiteral("(لدى وزارة المالية)")}}, QString(), 2.2,
                                   &LabelRegistStrPrint};
    const TableGeometry residents =
        section(QStringLiteral("T38R_"), QStringLiteral("(للمقيمين)"),
                {name, paidFor, registration, amount({{QStringLiteral("المبلغ المدفوع ل.ل")}})}, 1, 7, 14, QStringLiteral("QRLabel17"));
    const TableGeometry others = section(
        QStringLiteral("T38N_"), QStringLiteral("(لغير المقيمين)"),
        {name, paidFor,
         amount({{QStringLiteral("المبلغ المدفوع ل.ل")}, {QStringLiteral("وفقاً لسعر الصرف المعتمد من قبل مصرف لبنان")}}),
         amount({{QStringLiteral("الضريبة المقتطعة والمصرح بها ل.ل")}})},
        9, 12, residents.bottom() + 4, QStringLiteral("QRLabel10"));

    // Lines 300 to 330.
    TableSpec totals;
    totals.prefix = QStringLiteral("T38T_");
    totals.headingHeightMm = 0;
    totals.numberHeightMm = 0;
    totals.rowHeightMm = 7;
    totals.fontPt = 8;
    totals.captionWeight = 4;
    totals.columns = {TableColumn{{}, QString(), 1.2}};
    const QStringList captions{QStringLiteral("مجموع المبالغ المدفوعة للمقيمين"), QStringLiteral("مجموع المبالغ المدفوعة لغير المقيمين"),
                               QStringLiteral("إجمالي المبالغ المدفوعة  للمقيمين ولغير المقيمين"),
                               QStringLiteral("إجمالي الضريبة المقتطعة والمصرح بها وفقاً للمواد 41، 42، و43")};
    for (int i = 0; i < captions.size(); ++i) {
        TableRow r;
        r.line = QString::number(300 + 10 * i);
        r.caption = captions[i];
        totals.rows.append(r);
    }
    const TableGeometry lines = totals.addTo(*this, b, QRectF(0, others.bottom() + 5, width, 0));
    const auto add = [&](const QString &aName, int aRow, std::function<TAmount()> aFormula) {
        computed(b, aName, lines.cellRect(aRow, 0).adjusted(1, 0.3, -1, -0.3), std::move(aFormula))
            .font(totals.fontPt, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto sum = [this](int aFirst, int aLast, int aColumn) {
        TAmount total;
        for (int row = aFirst; row <= aLast; ++row) total += valueOf(Cell(row, aColumn));
        return total;
    };
    add(Cell(8, 1), 0, [sum] { return sum(1, 7, 4); });
    add(Cell(13, 1), 1, [sum] { return sum(9, 12, 3); });
    add(Cell(14, 1), 2, [this] { return valueOf(Cell(8, 1)) + valueOf(Cell(13, 1)); });
    add(Cell(15, 1), 3, [sum] { return sum(9, 12, 4); });

    b.definition().beforePrint = [this] { QuickRep38BeforePrint(); };
}

void TRepCH38::QuickRep38BeforePrint() {
    const bool capital = context().companyType == QLatin1Char('C');
    element(QStringLiteral("HeaderTit")).setVisible(capital);
    element(QStringLiteral("AfradHead1")).setVisible(!capital);
    element(QStringLiteral("AfradHead2")).setVisible(!capital);
}

}  // namespace zel
