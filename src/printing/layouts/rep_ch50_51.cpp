#include "printing/layouts/rep_ch50_51.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

constexpr int kLines50 = 9;

QString Cell50(int aLine, int aColumn) { return QStringLiteral("Ch50_%1_%2").arg(aLine).arg(aColumn); }

TableColumn Amount(QList<QStringList> aHeading, const QString &aNumber, qreal aWeight = 1.3) {
    TableColumn c{std::move(aHeading), aNumber, aWeight, &LabelNumPrint};
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return c;
}

}  // namespace

void TRepCH50::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالأعباء الواجب توزيعها على عدة دورات مالية");
    page.headerCaption = QStringLiteral("ش 50");
    page.addTo(*this, b);
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 150);
    TableSpec table;
    table.prefix = QStringLiteral("T50_");
    table.headingHeightMm = 18;
    table.rowHeightMm = 8;
    table.fontPt = 8;
    TableColumn years = Amount({{QStringLiteral("عدد الدورات المالية"), QStringLiteral("(*)")}}, QString(), 0.9);
    years.alignment = Qt::AlignCenter;
    table.columns = {
        TableColumn{{{QStringLiteral("وصف العبء")}}, QString(), 2.4, &LabelStrPrint},
        TableColumn{{{QStringLiteral("تاريخ نشوء العبء")}}, QString(), 1.1, &LabelStrPrint},
        years,
        Amount({{QStringLiteral("المبلغ المطلوب توزيعه (عند نشوء العبء)")}}, QStringLiteral("(1)")),
        Amount({{QStringLiteral("المبلغ الموزع في الدورة المالية الحالية")}}, QStringLiteral("(2)")),
        Amount({{QStringLiteral("المبلغ الموزع لغاية الدورة المالية الحالية")}}, QStringLiteral("(3)")),
        Amount({{QStringLiteral("رصيد المبلغ المطلوب توزيعه"), QStringLiteral("(**)")}}, QStringLiteral("(4)")),
    };
    for (int line = 1; line <= kLines50; ++line) {
        TableRow r;
        for (int column = 1; column <= 6; ++column) r.cells.append(Cell50(line, column));
        r.cells.append(QString());  // col<n>_7, computed
        table.rows.append(r);
    }
    TableRow total;
    total.line = QStringLiteral("200");
    total.caption = QStringLiteral("المجموع");
    total.captionSpan = 3;
    table.rows.append(total);
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 0, width, 0));

    const auto add = [&](const QString &aName, int aRow, int aColumn, std::function<TAmount()> aFormula) {
        computed(b, aName, grid.cellRect(aRow, aColumn).adjusted(1, 0.3, -1, -0.3), std::move(aFormula))
            .font(table.fontPt, aRow == kLines50)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    };
    // Column (2) plays no part in the balance.
    for (int line = 1; line <= kLines50; ++line)
        add(QStringLiteral("col%1_7").arg(line), line - 1, 6,
            [this, line] { return valueOf(Cell50(line, 4)) - valueOf(Cell50(line, 6)); });
    for (int k = 1; k <= 3; ++k)
        add(QStringLiteral("Sum%1").arg(k), kLines50, 2 + k, [this, k] {
            TAmount sum;
            for (int line = 1; line <= kLines50; ++line) sum += valueOf(Cell50(line, 3 + k));
            return sum;
        });
    // Sum4 keeps no Value: nothing reads it.
    QStringList balances;
    for (int line = 1; line <= kLines50; ++line) balances.append(QStringLiteral("col%1_7").arg(line));
    b.computedLabel(QStringLiteral("Sum4"), grid.cellRect(kLines50, 6).adjusted(1, 0.3, -1, -0.3),
                    [this, balances](report::ReportElement &, const QString &) {
                        report::ReportElement scratch(QStringLiteral("Sum4"), report::ElementKind::ComputedLabel, 0, QRectF());
                        return ComputedLabelPrint(scratch, sumOf(balances));
                    })
        .font(table.fontPt, true)
        .align(Qt::AlignLeft | Qt::AlignVCenter)
        .onPrepare([this](report::ReportElement &aElement) {
            aElement.setHideValue(context().run().PrintBlankForm);
            if (aElement.hideValue()) aElement.setCaption(QString());
        });

    const qreal y = grid.bottom() + 3;
    b.text(QStringLiteral("Note1Mark"), QRectF(width - 10, y, 10, 5), QStringLiteral("(*)")).font(8);
    b.text(QStringLiteral("Note1"), QRectF(0, y, width - 11, 5), QStringLiteral("عدد الدورات المالية التي سيوزع عليها العبء")).font(8);
    b.text(QStringLiteral("Note2Mark"), QRectF(width - 10, y + 6, 10, 5), QStringLiteral("(**)")).font(8);
    b.text(QStringLiteral("Note2Caption"), QRectF(width - 60, y + 6, 49, 5), QStringLiteral("رصيد المبلغ المطلوب توزيعه")).font(8);
    b.text(QStringLiteral("Note2Equals"), QRectF(width - 64, y + 6, 3, 5), QStringLiteral("=")).font(8);
    b.text(QStringLiteral("Note2"), QRectF(0, y + 6, width - 65, 5),
           QStringLiteral("المبلغ المطلوب توزيعه عند نشوء العبء ناقص المبلغ الموزع لغاية الدورة المالية الحالية"))
        .font(8);
}

void TRepCH51::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان المشتريات والمصاريف التابعة ورقم الأعمال");
    page.headerCaption = QStringLiteral("ش 51");
    page.addTo(*this, b);
    const qreal width = b.widthMm();

    b.band(report::BandKind::Detail, 150);
    struct Line51 {
        const char *line;
        QString caption;
        const char *label;  // empty: computed
    };
    const QList<Line51> purchases = {
        {"500", QStringLiteral("مشتريات محلية للبضائع والمواد الأولية والاستهلاكية"), "Ch51_1_1"},
        {"510", QStringLiteral("مصاريف محلية تابعة للمشتريات والمواد الأولية والاستهلاكية"), "Ch51_2_1"},
        {"520", QStringLiteral("إجمالي مشتريات محلية والمصاريف التابعة"), ""},
        {"530", QStringLiteral("مشتريات خارجية للبضائع والمواد الأولية والاستهلاكية"), "Ch51_3_1"},
        {"540", QStringLiteral("رسوم جمركية"), "Ch51_4_1"},
        {"550", QStringLiteral("شحن ونقليات"), "Ch51_5_1"},
        {"560", QStringLiteral("مصاريف أخرى تابعة"), "Ch51_6_1"},
        {"570", QStringLiteral("إجمالي مشتريات خارجية والمصاريف التابعة"), ""},
        {"580", QStringLiteral("حسومات مكتسبة"), "Ch51_7_1"},
        {"590", QStringLiteral("إجمالي المشتريات والمصاريف التابعة"), ""},
        {"591", QStringLiteral("مشتريات خاضعة للضريبة على القيمة المضافة"), "Ch51_591"},
        {"592", QStringLiteral("مشتريات غير خاضعة للضريبة على القيمة المضافة"), "Ch51_592"},
    };
    const QList<Line51> turnover = {
        {"600", QStringLiteral("مبيعات محلية للبضائع والمنتجات"), "Ch51_1_2"},
        {"610", QStringLiteral("مبيعات خارجية للبضائع والمنتجات"), "Ch51_2_2"},
        {"620", QStringLiteral("إجمالي مبيعات بضاعة ومنتجات"), ""},
        {"630", QStringLiteral("ايرادات أشغال"), "Ch51_3_2"},
        {"640", QStringLiteral("ايرادات خدمات"), "Ch51_4_2"},
        {"650", QStringLiteral("ايرادات نشاطات فرعية"), "Ch51_5_2"},
        {"660", QStringLiteral("عمولات مقبوضة"), "Ch51_6_2"},
        {"670", QStringLiteral("إجمالي ايرادات اخرى"), ""},
        {"680", QStringLiteral("حسومات ممنوحة"), "Ch51_7_2"},
        {"690", QStringLiteral("إجمالي رقم الأعمال"), ""},
        {"691", QStringLiteral("مبيعات خاضعة للضريبة على القيمة المضافة"), "Ch51_691"},
        {"692", QStringLiteral("مبيعات غير خاضعة للضريبة على القيمة المضافة"), "Ch51_692"},
    };
    const qreal gap = 6, half = (width - gap) / 2;
    const auto side = [&](const QString &aPrefix, const char *aMark, const QString &aTitle, const QList<Line51> &aLines,
                          qreal aLeft) {
        b.text(aPrefix + QStringLiteral("Mark"), QRectF(aLeft + half - 8, 0, 8, 7), QString::fromLatin1(aMark)).font(10, true);
        b.text(aPrefix + QStringLiteral("Title"), QRectF(aLeft, 0, half - 9, 7), aTitle).font(10, true).align(Qt::AlignCenter);
        TableSpec table;
        table.prefix = aPrefix;
        table.headingHeightMm = 8;
        table.numberHeightMm = 0;
        table.rowHeightMm = 8;
        table.lineColumnMm = 14;
        table.fontPt = 8;
        table.lineHeading = QStringLiteral("رقم السطر");
        table.captionWeight = 3;
        table.columns = {Amount({{QStringLiteral("القيمة ل.ل")}}, QString())};
        for (const Line51 &l : aLines) {
            TableRow r;
            r.line = QString::fromLatin1(l.line);
            r.caption = l.caption;
            if (*l.label) r.cells = {QString::fromLatin1(l.label)};
            table.rows.append(r);
        }
        return table.addTo(*this, b, QRectF(aLeft, 8, half, 0));
    };
    const TableGeometry right = side(QStringLiteral("T51P_"), "(1)", QStringLiteral("بيان المشتريات والمصاريف التابعة"), purchases,
                                     width - half);
    const TableGeometry left = side(QStringLiteral("T51T_"), "(2)", QStringLiteral("بيان برقم الأعمال"), turnover, 0);

    const auto add = [&](const TableGeometry &aGrid, const QString &aName, int aRow, std::function<TAmount()> aFormula) {
        computed(b, aName, aGrid.cellRect(aRow, 0).adjusted(1, 0.3, -1, -0.3), std::move(aFormula))
            .font(8, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto v = [this](const char *aName) { return valueOf(QString::fromLatin1(aName)); };
    add(right, QStringLiteral("Ch51_31Sum"), 2, [v] { return v("Ch51_1_1") + v("Ch51_2_1"); });
    add(right, QStringLiteral("Ch51_8_1"), 7, [v] { return v("Ch51_3_1") + v("Ch51_4_1") + v("Ch51_5_1") + v("Ch51_6_1"); });
    add(right, QStringLiteral("Ch51_10_1"), 9, [v] { return v("Ch51_31Sum") + v("Ch51_8_1") - v("Ch51_7_1"); });
    add(left, QStringLiteral("Ch51_32Sum"), 2, [v] { return v("Ch51_1_2") + v("Ch51_2_2"); });
    add(left, QStringLiteral("Ch51_8_2"), 7, [v] { return v("Ch51_3_2") + v("Ch51_4_2") + v("Ch51_5_2") + v("Ch51_6_2"); });
    add(left, QStringLiteral("ch51_10_2"), 9, [v] { return v("Ch51_32Sum") + v("Ch51_8_2") - v("Ch51_7_2"); });
}

}  // namespace zel
