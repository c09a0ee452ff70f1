#include "printing/layouts/rep_ch21.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

// Rows of the grid: lines 20 to 50 are the stored rows n = 2 to 5, then the totals and the profit left.
constexpr int kTotalRow = 4;
constexpr int kBalanceRow = 5;

QString Cell(int aRow, int aColumn) { return QStringLiteral("ch21_%1_%2").arg(aRow).arg(aColumn); }

}  // namespace

QString ch21_1_1Print(LabelRun &aRun, const QString &aCaption) {
    const QString text = LabelStrPrint(aRun, aCaption);
    return text == QLatin1String("0") ? QString() : text;
}

QString ch21_3_6Print(LabelRun &, const QString &) { return QStringLiteral("0"); }

void TREPCH21::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالعجز الجائز تدويره");
    page.headerCaption = QStringLiteral("ش 21");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 150);

    const auto column = [](QList<QStringList> aHeading, int aNumber, LabelFamily aFamily, qreal aWeight = 1.2) {
        TableColumn c{std::move(aHeading), QStringLiteral("(%1)").arg(aNumber), aWeight, aFamily};
        if (aFamily != &ch21_1_1Print) c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        else c.alignment = Qt::AlignCenter;
        return c;
    };
    // Line 10 stands above the grid, under columns (4) to (6).
    constexpr qreal kLine10Height = 30;
    TableSpec table;
    table.prefix = QStringLiteral("T21_");
    table.headingHeightMm = 24;
    table.rowHeightMm = 8;
    table.captionWeight = 0;
    table.columns = {
        column({{QStringLiteral("خسـارة سنة")}}, 1, &ch21_1_1Print, 0.8),
        column({{QStringLiteral("رصيد خسارة السنوات السابقة"), QStringLiteral("*")}}, 2, &LabelNumPrint),
        column({{QStringLiteral("خسارة السنة الحالية ل.ل")}}, 3, &LabelNumPrint),
        column({{QStringLiteral("المبلغ المستخدم من ربح الدورة المالية الحالية لاطفاء الخسارة")}}, 4, &LabelNumPrint),
        column({{QStringLiteral("المبلغ المستخدم من ربح التفرغ عن أصول ثابتة  لاطفاء الخسارة")}}, 5, &LabelNumPrint),
        column({{QStringLiteral("المبلغ المستخدم من ربح اعادة التخمين لاطفاء الخسارة")}}, 6, &LabelNumPrint),
        column({{QStringLiteral("العجز الساقط بمرور الزمن")}}, 7, &ch21_3_6Print),
        column({{QStringLiteral("رصيد الخسارة الجائز تدويره")}}, 8, &ch21_3_6Print),
    };
    // Line 50's loss of the year stands in column (3), under the code ch21_5_2.
    for (int n = 2; n <= 5; ++n) {
        TableRow r;
        r.line = QString::number(10 * n);
        r.cells = {Cell(n, 1), n < 5 ? Cell(n, 2) : QString(), n == 5 ? Cell(n, 2) : QString(),
                   Cell(n, 3),  Cell(n, 4),                    Cell(n, 5),
                   n > 2 ? Cell(n, 6) : QString(), n == 2 ? Cell(n, 7) : QString()};
        table.rows.append(r);
    }
    TableRow totals;
    totals.caption = QStringLiteral("المجموع");
    totals.captionSpan = 1;
    table.rows.append(totals);
    TableRow balance;
    balance.caption = QStringLiteral("رصيد الأرباح للدورة المالية الحالية");
    balance.captionSpan = 3;
    table.rows.append(balance);
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, kLine10Height + 2, width, 0));

    // Line 10: the year's three gains, each under its column with its caption.
    const QRectF left = grid.cellRect(0, 5), right = grid.cellRect(0, 3);
    TableSpec line10;
    line10.prefix = QStringLiteral("T21L10_");
    line10.headingHeightMm = kLine10Height - 5 - 8;
    line10.rowHeightMm = 8;
    line10.captionWeight = 0;
    line10.columns = {
        column({{QStringLiteral("ربح الدورة المالية الحالية ل.ل")}}, 4, &LabelNumPrint),
        column({{QStringLiteral("ربح التفرغ عن أصول ثابتة")}, {QStringLiteral("(الدورة المالية الحالية)")}, {QStringLiteral("ل.ل")}}, 5,
               &LabelNumPrint),
        column({{QStringLiteral("ربح اعادة التخمين")}, {QStringLiteral("(الدورة المالية الحالية)")}, {QStringLiteral("ل.ل")}}, 6,
               &LabelNumPrint),
    };
    TableRow r10;
    r10.line = QStringLiteral("10");
    r10.cells = {Cell(1, 1), Cell(1, 2), Cell(1, 3)};
    line10.rows.append(r10);
    line10.addTo(*this, b, QRectF(left.left(), 0, right.right() - left.left() + line10.lineColumnMm, 0));

    // The computed labels, each after the Values it reads.
    const auto add = [&](const QString &aName, int aRow, int aColumn, std::function<TAmount()> aFormula) {
        // A total leaves the corner of its box number free (below).
        const qreal right = aRow == kTotalRow ? -7.5 : -1;
        computed(b, aName, grid.cellRect(aRow, aColumn).adjusted(1, 0.3, right, -0.3), std::move(aFormula), QString(),
                 PrintRule::ZeroTextBlank)
            .font(table.fontPt, aRow >= kTotalRow)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto remaining = [this](int n) {
        return valueOf(Cell(n, 2)) - valueOf(Cell(n, 3)) - valueOf(Cell(n, 4)) - valueOf(Cell(n, 5));
    };
    // Line 20's remaining loss lapses; the later lines' remaining losses are carried forward.
    add(Cell(2, 6), 0, 6, [remaining] { return remaining(2); });
    for (int n = 3; n <= 5; ++n) add(Cell(n, 7), n - 2, 7, [remaining, n] { return remaining(n); });
    const auto column_sum = [this](int aColumn, int aFrom, int aTo) {
        TAmount sum;
        for (int n = aFrom; n <= aTo; ++n) sum += valueOf(Cell(n, aColumn));
        return sum;
    };
    add(QStringLiteral("SumCol1"), kTotalRow, 1, [column_sum] { return column_sum(2, 2, 4); });
    add(QStringLiteral("SumCol2"), kTotalRow, 2, [this] { return valueOf(Cell(5, 2)); });
    for (int c = 3; c <= 5; ++c)
        add(QStringLiteral("SumCol%1").arg(c), kTotalRow, c, [column_sum, c] { return column_sum(c, 2, 5); });
    add(QStringLiteral("SumCol6"), kTotalRow, 6, [this] { return valueOf(Cell(2, 6)); });
    add(QStringLiteral("SumCol7"), kTotalRow, 7, [column_sum] { return column_sum(7, 3, 5); });
    for (int k = 1; k <= 3; ++k)
        add(Cell(6, k), kBalanceRow, k + 2,
            [this, k] { return valueOf(Cell(1, k)) - valueOf(QStringLiteral("SumCol%1").arg(k + 2)); });
    // The box numbers of the totals, 100 to 160 from column (2).
    for (int c = 1; c <= 7; ++c) {
        const QRectF cell = grid.cellRect(kTotalRow, c);
        b.text(QStringLiteral("Box%1").arg(90 + 10 * c), QRectF(cell.right() - 7, cell.top() + 0.3, 6.5, 3),
               QString::number(90 + 10 * c))
            .font(5.5);
    }

    const qreal y = grid.bottom() + 3;
    b.text(QStringLiteral("NoteMark"), QRectF(width - 10, y, 10, 5), QStringLiteral("(*)")).font(8);
    b.text(QStringLiteral("Note"), QRectF(0, y, width - 11, 5),
           QStringLiteral("رصيد خسارة السنوات السابقة بعد تنزيل ما أطفىء منها بأرباح السنوات السابقة"))
        .font(8);
}

}  // namespace zel
