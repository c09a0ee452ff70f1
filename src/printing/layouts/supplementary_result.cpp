#include "printing/layouts/supplementary_result.h"

#include <QHash>

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch18.h"

namespace zel {

namespace {

using L = ResultPrintLine;

constexpr qreal kFontPt = 7.5;

QString Code(int aLine, int aColumn) { return QStringLiteral("CH18_%1_%2").arg(aLine).arg(aColumn); }

// The public-works cells of lines 200 and 210 print nothing and count 0.
bool BlankCell(int aLine, int aColumn) { return aColumn == 2 && (aLine == 200 || aLine == 210); }

// Statement 18 has the lines of statement 16 as its form spells them. Every line has its own
// total column, so no line prints in a totals column.
QList<ResultPrintLine> AsStatement18(QList<ResultPrintLine> aLines) {
    static const QHash<QString, QString> spelling = {
        {QStringLiteral("أتاوى"), QStringLiteral("اتاوى")},
        {QStringLiteral("مخصصات الإستهلاكات والمؤونات للإستثمار"), QStringLiteral("مخصصات الاستهلاكات و المؤونات للاستثمار")},
        {QStringLiteral("مجموع مخصصات الإستهلاكات والمؤونات للإستثمار "), QStringLiteral("مخصصات الإستهلاكات والمؤونات للإستثمار")},
        {QStringLiteral("مجموع الأعباء "), QStringLiteral("مجموع الاعباء ")},
        {QStringLiteral("اجمالي إيرادات الإستثمار غير المالية"), QStringLiteral("اجمالي ايرادات الاستثمار غير المالية")},
        {QStringLiteral("إجمالي الإيرادات المالية"), QStringLiteral("اجمالي الايرادات المالية")},
        {QStringLiteral("إجمالي الأعباء المالية"), QStringLiteral("اجمالي الاعباء المالية")},
        {QStringLiteral("صافي الإيرادات و الأعباء المالية"), QStringLiteral("صافي الايرادات و الاعباء المالية")},
        {QStringLiteral("إجمالي الأعباء الاخرى"), QStringLiteral("اجمالي الاعباء الاخرى")},
        {QStringLiteral("إجمالي الإيرادات الاخرى"), QStringLiteral("اجمالي الايرادات الاخرى")},
    };
    for (ResultPrintLine &l : aLines) {
        l.caption = spelling.value(l.caption, l.caption);
        if (l.rule == L::TotalDB) l.rule = L::DB;
        // Line 830 already nets 740 and 820.
        if (l.number == 940) l.formula = QStringLiteral("650 830 900 -870 910 920 930");
    }
    return aLines;
}

}  // namespace

QList<ResultPrintLine> Statement18Page1Lines() { return AsStatement18(Statement16Page1Lines()); }
QList<ResultPrintLine> Statement18Page2Lines() { return AsStatement18(Statement16Page2Lines()); }

Statement18Layout::Statement18Layout(PrintContext &aContext, const char *aClassName)
    : ResultLayout(aContext, aClassName, TFCH18_1::kClassName) {
    setHeaderName(QStringLiteral("QHeader"));
}

void Statement18Layout::declare(report::ReportBuilder &b) {
    const QList<ResultPrintLine> rows = lines();
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate frame;
    frame.familyLabel = QStringLiteral("بيان النتيجة الإضافي للمؤسسات و الشركات ");
    frame.title = QStringLiteral("التي تتعاطى الأشغال العامة و الخاصة معاً");
    frame.headerCaption = QStringLiteral("ش 18");
    frame.headerName = QStringLiteral("QHeader");
    frame.pageLabel = pageLabel();
    frame.addTo(*this, b);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 225);

    TableSpec table = LineTable(QStringLiteral("T18_"), firstPage() ? 4.1 : 5, 2.6);
    table.columns = {TableColumn{{{QString()}, {QStringLiteral("أشغال خاصة")}}, QStringLiteral("(2)"), 1},
                     TableColumn{{{QString()}, {QStringLiteral("أشغال عامة")}}, QStringLiteral("(3)"), 1},
                     TableColumn{{{QString()}, {QStringLiteral("المجموع")}}, QStringLiteral("(4)"), 1}};
    for (const ResultPrintLine &l : rows) {
        TableRow row;
        // Line 640's number is a label of its own (QRLabel27).
        if (l.number && l.number != 640) row.line = QString::number(l.number);
        row.caption = l.caption;
        row.mark = l.mark;
        table.rows.append(row);
    }
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 0, width, 0));
    // The current year's heading over the three amount columns.
    spanCurrentYearHead(b, table, grid, 2);
    if (firstPage()) footnote570(b, grid);

    // Rows top to bottom, within a row columns (2), (3), (4): operands always come first.
    QStringList order;
    for (int r = 0; r < rows.size(); ++r) {
        const ResultPrintLine &l = rows[r];
        if (l.rule == L::Heading) continue;
        const bool isTotal = l.rule == L::Total;
        for (int column = 1; column <= 3; ++column) {
            const QString code = Code(l.number, column);
            const QRectF rect = grid.cellRect(r, column - 1).adjusted(1, 0.2, -1, -0.2);
            report::ReportElement *e = nullptr;
            if (isTotal && !(l.number == 650 && column == 3)) {
                QList<Operand> operands;
                for (const ResultTerm &t : ResultTerms(l.formula)) operands.append({Code(t.line, column), t.sign, t.firstPage});
                e = &total(b, code, rect, operands, PrintRule::ZeroTextBlank);
            } else if (column == 3) {
                // A line's total column is its two columns, never a stored cell.
                e = &total(b, code, rect, {{Code(l.number, 1), 1, false}, {Code(l.number, 2), 1, false}}, PrintRule::ZeroTextBlank);
            } else if (BlankCell(l.number, column)) {
                e = &valueLabel(b, code, rect, [](report::ReportElement &aLabel, const QString &) {
                    SetLabelAmount(aLabel, TAmount());
                    return QString();
                });
            } else {
                e = &accountAmount(b, code, rect, Statement18Kind(l.number, column));
            }
            e->font(kFontPt, isTotal).align(Qt::AlignRight | Qt::AlignVCenter);
            order << code;
        }
        if (l.number == 640) {
            const QRectF cell = grid.cellRect(r, 0);
            plainLabel(b, QStringLiteral("QRLabel27"), QRectF(width - table.lineColumnMm, cell.top(), table.lineColumnMm, cell.height()),
                       QStringLiteral("640"), [](const QString &) { return QStringLiteral("640"); })
                .font(kFontPt)
                .align(Qt::AlignCenter);
        }
    }
    b.definition().evaluationOrder = order;
}

}  // namespace zel
