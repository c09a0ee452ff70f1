/*
 * Builds the printed list as a report definition and sends it to a printer. PrintErrorsListClick
 * sets up the page, asks the user, passes the list's records to ErrorsReport, then evaluates and
 * composes the result and prints the document. For its detail line the definition holds callbacks
 * instead of texts: one moves a shared index, the others read the record at that index.
 */
#include "declaration/errors/declaration_errors_report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <exception>
#include <memory>

#include "core/values/messages.h"
#include "declaration/errors/declaration_error_list.h"
#include "platform/report/field_map.h"
#include "platform/report/print_dialog.h"
#include "platform/report/report_document.h"
#include "platform/report/report_output.h"

namespace zel {

using namespace report;

namespace {

constexpr qreal kStatementWidthMm = 45;
constexpr qreal kGapMm = 4;

}  // namespace

ReportDefinition ErrorsReport(const QVector<DeclarationErrorRecord> &aRecords) {
    // The detail band reads the record the engine has moved to.
    auto current = std::make_shared<int>(0);
    // The callbacks capture this copy and the shared index by value, so the definition still works
    // after this function returns or the list is cleared.
    const QVector<DeclarationErrorRecord> records = aRecords;

    ReportBuilder b;
    b.page(PaperSize::Letter, Orientation::Portrait);
    const qreal w = b.widthMm();
    // Columns from the right edge: the statement label, then the rule text over the rest.
    const QRectF statementColumn(w - kStatementWidthMm, 0, kStatementWidthMm, 0);
    // On a width of 200 the label takes 155 to 200 and the rule text 0 to 151. The heights stay 0
    // here; each band sets its own through adjusted.
    const QRectF problemColumn(0, 0, w - kStatementWidthMm - kGapMm, 0);

    b.band(BandKind::Title, 16);
    b.text(QStringLiteral("ErrorsTitle"), {0, 2, w, 10}, QStringLiteral("لائحة الأخطاء"))
        .font(14, true)
        .align(Qt::AlignCenter);

    b.band(BandKind::PageHeader, 10);
    // adjusted turns the height of 0 into a box from 1 to 8, above the line at 9.
    b.text(QStringLiteral("HeaderStatement"), statementColumn.adjusted(0, 1, 0, 8), QStringLiteral("بيان رقم"))
        .font(10, true);
    b.text(QStringLiteral("HeaderProblem"), problemColumn.adjusted(0, 1, 0, 8), QStringLiteral("المشكلة/الخانة"))
        .font(10, true);
    b.shape(QStringLiteral("HeaderLine"), ShapeKind::HorizontalLine, {0, 9, w, 1}).pen(QPen(Qt::black, 0.4));

    // Two lines of rule text fit in a detail line; a longer text is clipped to its box.
    b.band(BandKind::Detail, 12,
           DataSource{[records] { return int(records.size()); }, [current](int aRow) { *current = aRow; }});
    b.shape(QStringLiteral("DetailLine"), ShapeKind::HorizontalLine, {0, 11.5, w, 0.5});
    // The box runs from 0.5 to 11, clear of the line at 11.5. The callback ignores the text handed
    // to it and returns that of the current record.
    b.valueLabel(QLatin1String(kErrorsReportStatementField), statementColumn.adjusted(0, 0.5, 0, 11))
        .direction(Qt::RightToLeft)
        .onPrint([records, current](ReportElement &, const QString &) { return records.at(*current).RptNbr; });
    b.valueLabel(QLatin1String(kErrorsReportProblemField), problemColumn.adjusted(0, 0.5, 0, 11))
        .direction(Qt::RightToLeft)
        .wrap()
        .onPrint([records, current](ReportElement &, const QString &) { return records.at(*current).problem; });
    return b.build();
}

bool PrintErrorsListClick(const DeclarationErrorList &aList, QWidget *aParent) {
    try {
        QPrinter printer(QPrinter::HighResolution);
        // Set before the dialog runs, so the user starts from the paper size and orientation that
        // ErrorsReport lays out for.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        if (!RunPrintDialog(printer, aParent)) return false;
        ReportDefinition report = ErrorsReport(aList.Records());
        const ReportDocument document = compose(report, evaluate(report));
        if (!printDocument(document, printer)) {
            ShowAppMessage(QStringLiteral("printing failed"));
            return false;
        }
        ShowAppMessage(QStringLiteral("printing completed"));
        return true;
    } catch (const std::exception &e) {
        ShowAppMessage(QStringLiteral("printing failed: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace zel
