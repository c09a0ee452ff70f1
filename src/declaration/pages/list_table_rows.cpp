/*
 * Turns a table's specification into cell codes, and reads a line's cells once into both typed
 * values and a ready row.
 */
#include "declaration/pages/list_table_rows.h"

#include "declaration/pages/page_context.h"

namespace zel {

QString ListTableSpec::Cell(int aLine, int aColumn) const {
    return QString::fromLatin1(CellPattern).arg(aLine).arg(aColumn);
}

TableRowCells ListLine::Cells() const { return m_cells; }

ListLine ReadListLine(PageContext &aContext, const ListTableSpec &aSpec, int aLine) {
    ListLine line;
    line.Line = aLine;
    line.No = aSpec.No(aLine);
    for (const ListColumn &col : aSpec.Columns) {
        const QString code = aSpec.Cell(aLine, col.Column);
        if (col.Kind == ListColumnKind::Text) {
            line.Texts.push_back(aContext.GetLocationIdentif(code));
            // Texts and Amounts are indexed separately: with columns text, amount, text, the third
            // column is Texts[1]. Only m_cells keeps the full column order.
            line.m_cells.emplace_back(line.Texts.back());
        } else {
            line.Amounts.push_back(aContext.GetLocationAmount(code));
            line.m_cells.push_back(RowCell(line.Amounts.back()));
        }
    }
    return line;
}

TAmount ListColumnSum(PageContext &aContext, const ListTableSpec &aSpec, int aColumn) {
    TAmount sum;
    // Reads the cells directly, so the sum needs no earlier ReadListLine call.
    for (int r = aSpec.FirstLine; r <= aSpec.LastLine; ++r) sum += aContext.GetLocationAmount(aSpec.Cell(r, aColumn));
    return sum;
}

}  // namespace zel
