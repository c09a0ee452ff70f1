#include "printing/layouts/rep_ch29.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"

namespace zel {

namespace {

const QList<int> kDeductible{2, 3, 4, 5};                   // lines 200 to 230
const QList<int> kOthers{7, 8, 9, 10, 11, 12, 13, 14, 15};  // the free rows

// The label of column aColumn (2 to 5) of row aRow. The deductible lines number their cells by the
// column less one, the free rows by the column; the closing value of row r is Col5_(r-1).
QString Cell(int aRow, int aColumn) {
    if (aColumn == 5) return QStringLiteral("Col5_%1").arg(aRow - 1);
    if (kDeductible.contains(aRow))
        return aColumn == 2 ? QStringLiteral("CH29_%1_1").arg(aRow) : QStringLiteral("Ch29_%1_%2").arg(aRow).arg(aColumn - 1);
    return QStringLiteral("Ch29_%1_%2").arg(aRow).arg(aColumn);
}

QString Total(int aLine, int aColumn) { return QStringLiteral("row%1_%2").arg(aLine).arg(aColumn - 1); }

}  // namespace

void TRepCH29::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Landscape);
    PageTemplate page;
    page.title = QStringLiteral("بيان بالمؤونــات");
    page.headerCaption = QStringLiteral("ش 29");
    page.addTo(*this, b);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 152);
    TableSpec table;
    table.prefix = QStringLiteral("T29_");
    table.headingHeightMm = 24;
    table.rowHeightMm = 6;
    table.captionWeight = 2.6;
    table.captionHeading = QStringLiteral("المؤونــات");
    table.captionNumber = QStringLiteral("(1)");
    const auto amount = [](QList<QStringList> aHeading, const char *aNumber) {
        return TableColumn{std::move(aHeading), QString::fromLatin1(aNumber), 1, &LabelNumPrint};
    };
    table.columns = {
        amount({{QStringLiteral("قيمة المؤونات في أول الــدورة الماليــــة")}}, "(2)"),
        amount({{QStringLiteral("مخصصــات الدورة المالية الحالية")}}, "(3)"),
        amount({{QStringLiteral("الاستردادات الجارية خلال الدورة المالية الحالية")}}, "(4)"),
        amount({{QStringLiteral("قيمة المؤونات عند اقفال حسابات الدورة المالية الحالية")}, {QStringLiteral("*")}}, "(5)"),
    };
    const auto row = [&table](const QString &aLine, const QString &aCaption, const QStringList &aCells = {}) {
        TableRow r;
        r.line = aLine;
        r.caption = aCaption;
        r.cells = aCells;
        table.rows.append(r);
    };
    const auto stored = [](int aRow) { return QStringList{Cell(aRow, 2), Cell(aRow, 3), Cell(aRow, 4)}; };
    row(QString(), QStringLiteral("مؤونات مقبول تنزيلها ضريبياً"));
    row(QStringLiteral("200"), QStringLiteral("مؤونة لمواجهة خسائر الديون عند إعلان الافلاس -"), stored(2));
    row(QStringLiteral("210"), QStringLiteral("مؤونة لدفع تعويض الصرف من الخدمة -"), stored(3));
    row(QStringLiteral("220"), QStringLiteral("مؤونة لدفع معاشات التقاعد -"), stored(4));
    row(QStringLiteral("230"), QStringLiteral("مؤونة لتعويضات طوارئ العمل -"), stored(5));
    row(QStringLiteral("270"), QStringLiteral("المجموع"));
    row(QString(), QStringLiteral("مؤونات غير  مقبول تنزيلها ضريبياً"));
    for (int r : kOthers) row(QString(), QString(), stored(r));
    row(QStringLiteral("290"), QStringLiteral("المجموع"));
    row(QStringLiteral("300"), QStringLiteral("المجموع العام"));
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 2, width, 0));
    const auto tableRowOf = [](int aRow) { return aRow <= 6 ? aRow - 1 : aRow; };  // 6 is line 270
    constexpr int kLine290 = 16;
    constexpr int kLine300 = 17;

    QStringList order;
    const auto add = [&](const QString &aName, int aTableRow, int aColumn, std::function<TAmount()> aFormula, bool aBold) {
        computed(b, aName, grid.cellRect(aTableRow, aColumn - 2).adjusted(1, 0.3, -1, -0.3), std::move(aFormula))
            .font(table.fontPt, aBold);
    };
    const auto closing = [&](int aRow) {
        add(
            Cell(aRow, 5), tableRowOf(aRow), 5,
            [this, aRow] { return valueOf(Cell(aRow, 2)) + valueOf(Cell(aRow, 3)) - valueOf(Cell(aRow, 4)); }, false);
        order << Cell(aRow, 2) << Cell(aRow, 3) << Cell(aRow, 4) << Cell(aRow, 5);
    };
    const auto total = [&](int aLine, int aTableRow, std::function<QStringList(int)> aOperands) {
        for (int column = 2; column <= 5; ++column) {
            const QStringList operands = aOperands(column);
            add(
                Total(aLine, column), aTableRow, column, [this, operands] { return sumOf(operands); }, true);
            order << Total(aLine, column);
        }
    };
    const auto columnOf = [](const QList<int> &aRows) {
        return [aRows](int aColumn) {
            QStringList cells;
            for (int r : aRows) cells.append(Cell(r, aColumn));
            return cells;
        };
    };
    for (int r : kDeductible) closing(r);
    total(6, tableRowOf(6), columnOf(kDeductible));
    for (int r : kOthers) {
        label(b, QStringLiteral("Ch29_%1_1").arg(r), grid.captionRect(tableRowOf(r)).adjusted(1, 0.3, -1, -0.3), &LabelStrPrint)
            .font(table.fontPt);
        order << QStringLiteral("Ch29_%1_1").arg(r);
        closing(r);
    }
    total(16, kLine290, columnOf(kOthers));
    total(17, kLine300, [](int aColumn) { return QStringList{Total(6, aColumn), Total(16, aColumn)}; });
    b.definition().evaluationOrder = order;

    const qreal notes = grid.bottom() + 2;
    b.text(QStringLiteral("NoteMark"), QRectF(width - 10, notes, 10, 5), QStringLiteral("(*)")).font(9, true);
    b.text(QStringLiteral("Note"), QRectF(width - 40, notes, 28, 5), QStringLiteral("5=4-3+2")).font(9);
}

}  // namespace zel
