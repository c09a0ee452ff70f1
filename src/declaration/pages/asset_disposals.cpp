/*
 * Writes the rows of the disposed-asset tables and sums their columns. Figures are read by
 * statement row and column through the page's AssetCell function, so pages with different cell
 * codes share this code. WriteAssetRow tests the entered basics first, then derives columns 6 and
 * 9, and looks at the sign of the net value only after the row is in the table.
 */
#include "declaration/pages/asset_disposals.h"

#include "declaration/pages/line_predicates.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"

namespace zel {

namespace {

// Whether a row holds nothing a table row would show: no texts, a blank date, every amount 0. The
// cell editor leaves a cleared date as its blank mask, which counts as no date.
bool IsEmptyRow(const QString &aText1, const QString &aText2, const QString &aDate, const TableRowCells &aCells) {
    if (!aText1.isEmpty() || !aText2.isEmpty() || LineValue::Date(aDate).Given()) return false;
    // The first three cells are the two texts and the date, already tested above on the entered
    // values, because a blank date mask is not an empty text.
    for (std::size_t i = 3; i < aCells.size(); ++i)
        if (aCells[i].Text() != QLatin1String("0")) return false;
    return true;
}

}  // namespace

TAmount SumAssetColumn(PageContext &c, AssetCell aCell, const std::vector<int> &aRows, int aColumn) {
    TAmount sum;
    for (const int r : aRows) sum += c.GetLocationAmount(aCell(r, aColumn));
    return sum;
}

void WriteAssetRow(PageContext &c, const char *aStatement, AssetCell aCell, Table &aTable, const AssetTable &aOf,
                   int aRow, int aNo) {
    const auto T = [&](int aColumn) { return c.GetLocationIdentif(aCell(aRow, aColumn)); };
    const auto L = [&](int aColumn) { return c.GetLocationAmount(aCell(aRow, aColumn)); };
    const QString statement = QString::fromUtf8(aStatement);
    const QString t1 = T(1), t2 = T(2), date = T(3);
    const TAmount book = L(4), depreciation = L(5), costs = L(7), revenue = L(8);
    if (IsLineIncomplete2TextsDateAmount(t1, t2, date, book)) {
        c.AddDeclarationError(statement, QStringLiteral("يجب إدخال جميع الخانات الأساسية عند تعبئة خانة واحدة في كل سطر"),
                              QStringLiteral("%1 سطر رقم %2 غير كامل").arg(QString::fromUtf8(aOf.Kind)).arg(aNo), QString());
        return;
    }
    // Columns 6 and 9 are derived, not read: book 1000, depreciation 400, costs 50 and revenue 900
    // give a net of 600 and a result of 900 - 600 - 50 = 250.
    const TAmount net = book - depreciation;
    const TableRowCells row = {t1, t2, date, RowCell(book), RowCell(depreciation), RowCell(net),
                               RowCell(costs), RowCell(revenue), RowCell((revenue - net - costs))};
    if (IsEmptyRow(t1, t2, date, row)) return;
    // A row that was not added gets no sign check. An added row with a negative net, such as 400
    // less 1000, stays in the table beside its error.
    if (!AddTableRow(c, aTable, aNo, row, QString(), statement)) return;
    if (net < 0)
        c.AddDeclarationError(
            statement, QStringLiteral("line %1 column 6 cannot hold negative amounts %2").arg(aNo).arg(QString::fromUtf8(aOf.Kind)),
            QStringLiteral("قيمة خاطئة"), QString());
}

}  // namespace zel
