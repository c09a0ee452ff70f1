#include "partners/layouts/rep_ch21.h"

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "partners/screens/f21_totals.h"
#include "printing/print_page_template.h"
#include "printing/print_rules.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

constexpr int kTotalRow = kF21Rows;
constexpr int kRemainingRow = kF21Rows + 1;

// The total labels of columns (2) to (8), then the profits left under columns (4) to (6).
QString SumLabel(int aColumn) { return QStringLiteral("SUM%1").arg(aColumn - 1); }
QString RemainingLabel(int aColumn) { return QStringLiteral("Sum%1_1").arg(aColumn - 1); }

QString Whole(TAmount aValue) { return FormatAmount(0, false, aValue); }

}  // namespace

QString F21SumPrint(report::ReportElement &, const QString &aCaption) {
    return aCaption == QLatin1String("0") ? QString() : aCaption;
}

void TFRepCh21::SumUpdate() {
    // The report's cursor follows the run's company whatever it was bound to before.
    if (context().company) partnerCells().SetCompany(context().company);
    const F21Totals totals =
        ComputeF21Totals([this](const QString &aCode) { return partnerAmount(aCode); });
    for (int column = 2; column <= 8; ++column) element(SumLabel(column)).setCaption(Whole(totals.Sum[column - 2].Amount()));
    for (int column = 4; column <= 6; ++column)
        element(RemainingLabel(column)).setCaption(Whole(totals.Remaining[column - 4].Amount()));
}

void TFRepCh21::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالعجز الجائز تدويره ");
    page.headerCaption = QStringLiteral("ف 21");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 150);

    const auto column = [](QList<QStringList> aHeading, int aNumber, qreal aWeight = 1.2) {
        TableColumn c{std::move(aHeading), QStringLiteral("(%1)").arg(aNumber), aWeight};
        return c;
    };
    constexpr qreal kProfitsHeight = 30;
    TableSpec table;
    table.prefix = QStringLiteral("T21_");
    table.headingHeightMm = 24;
    table.rowHeightMm = 8;
    table.captionWeight = 0;
    table.columns = {
        column({{QStringLiteral("خسارة ")}, {QStringLiteral("سنة ")}}, 1, 0.8),
        column({{QStringLiteral("رصيد خسارة")}, {QStringLiteral("السنوات السابقة")}, {QStringLiteral("*")}}, 2),
        column({{QStringLiteral("خسارة السنة ")}, {QStringLiteral("الحالية ل.ل")}}, 3),
        column({{QStringLiteral("المبلغ المستخدم من ربح الدورة ")}, {QStringLiteral(" الماليةالحالية لإطفاء الخسارة")}}, 4),
        column({{QStringLiteral("المبلغ المستخدم من ربح التفرغ")}, {QStringLiteral("عن أصول ثابتة لإطفاء الخسارة")}}, 5),
        column({{QStringLiteral("المبلغ المستخدم من ربح إعادة")}, {QStringLiteral("التخمين لإطفاء الخسارة")}}, 6),
        column({{QStringLiteral("العجز الساقط بمرور ")}, {QStringLiteral(" الزمن")}}, 7),
        column({{QStringLiteral("رصيد الخسارة ")}, {QStringLiteral("الجائز تدويره")}}, 8),
    };
    // The rows are laid out empty; the partner labels go in at their cells below.
    for (int row = 0; row < kF21Rows; ++row) table.rows.append(TableRow{});
    TableRow totals;
    totals.caption = QStringLiteral("المجموع");
    totals.captionSpan = 1;
    table.rows.append(totals);
    // Its caption, two lines over columns (1) to (3), is added below.
    TableRow remaining;
    remaining.captionSpan = 3;
    table.rows.append(remaining);
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, kProfitsHeight + 2, width, 0));

    const auto cellRect = [&grid](int aRow, int aColumn) { return grid.cellRect(aRow, aColumn - 1).adjusted(1, 0.3, -1, -0.3); };
    for (int column = 1; column <= 8; ++column) {
        const QStringList cells = F21ColumnCells(column);
        for (int row = 0; row < kF21Rows; ++row) {
            if (cells[row].isEmpty()) continue;
            if (column == 1)
                partnerLabel(b, cells[row], cellRect(row, column), &PartnerTextPrint).font(table.fontPt).align(Qt::AlignCenter);
            else
                partnerLabel(b, cells[row], cellRect(row, column), &PartnerAmountPrint)
                    .font(table.fontPt)
                    .align(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    for (int column = 2; column <= 8; ++column) {
        // The total leaves the corner of its box number free (below).
        valueLabel(b, SumLabel(column), cellRect(kTotalRow, column).adjusted(0, 0, -8.5, 0), &F21SumPrint)
            .font(table.fontPt, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);
        const QRectF cell = grid.cellRect(kTotalRow, column - 1);
        const int box = 80 + 10 * column;
        b.text(QStringLiteral("Box%1").arg(box), QRectF(cell.right() - 9, cell.top() + 0.3, 8.5, 3), QString::number(box) + QStringLiteral("   "))
            .font(5.5);
    }
    const QRectF span = grid.cellRect(kRemainingRow, 2).united(grid.cellRect(kRemainingRow, 0));
    const qreal half = span.height() / 2;
    b.text(QStringLiteral("RemainingCaption1"), QRectF(span.left(), span.top(), span.width(), half),
           QStringLiteral("رصيد الأرباح للدورة المالية"))
        .font(table.fontPt, true)
        .align(Qt::AlignCenter);
    b.text(QStringLiteral("RemainingCaption2"), QRectF(span.left(), span.top() + half, span.width(), half),
           QStringLiteral("الحالية"))
        .font(table.fontPt, true)
        .align(Qt::AlignCenter);
    for (int column = 4; column <= 6; ++column)
        valueLabel(b, RemainingLabel(column), cellRect(kRemainingRow, column), &F21SumPrint)
            .font(table.fontPt, true)
            .align(Qt::AlignLeft | Qt::AlignVCenter);

    // The year's three profits stand above columns (4) to (6).
    const QRectF left = grid.cellRect(0, 5), right = grid.cellRect(0, 3);
    TableSpec profits;
    profits.prefix = QStringLiteral("T21P_");
    profits.headingHeightMm = kProfitsHeight - 5 - 8;
    profits.rowHeightMm = 8;
    profits.captionWeight = 0;
    profits.columns = {
        column({{QStringLiteral("ربح الدورة المالية الحالية")}, {QStringLiteral("ل.ل")}}, 4),
        column({{QStringLiteral("ربح التفرغ عن أصول ثابتة")}, {QStringLiteral("(الدورة المالية الحالية)")}, {QStringLiteral("ل.ل")}}, 5),
        column({{QStringLiteral("ربح اعادة التخمين ")}, {QStringLiteral("(الدورة المالية الحالية)")}, {QStringLiteral("ل.ل")}}, 6),
    };
    profits.rows.append(TableRow{});
    const TableGeometry top = profits.addTo(*this, b, QRectF(left.left(), 0, right.right() - left.left(), 0));
    for (int k = 1; k <= 3; ++k)
        partnerLabel(b, F21ProfitCell(k), top.cellRect(0, k - 1).adjusted(1, 0.3, -1, -0.3), &PartnerAmountPrint)
            .font(table.fontPt)
            .align(Qt::AlignLeft | Qt::AlignVCenter);

    const qreal y = grid.bottom() + 3;
    b.text(QStringLiteral("NoteMark"), QRectF(width - 10, y, 10, 5), QStringLiteral("(*)")).font(8);
    b.text(QStringLiteral("Note"), QRectF(0, y, width - 11, 5),
           QStringLiteral("رصيد خسارة السنوات السابقة بعد تنزيل ما أطفىء منها بأرباح السنوات السابقة "))
        .font(8);

    b.definition().beforePrint = [this] { SumUpdate(); };
}

}  // namespace zel
