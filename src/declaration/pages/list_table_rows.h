#pragma once
// The lines of a list statement (a table of named lines: statements 30, 31, 41): which cells make a
// line and in what order its row shows them. A page reads each line's values here and decides from
// them whether the line becomes a row and which error it gives.

#include <QString>
#include <vector>

#include "declaration/pages/page_walks.h"

namespace zel {

class PageContext;

enum class ListColumnKind { Text, Amount };

struct ListColumn {
    int Column;  // the last number of the cell code
    ListColumnKind Kind;
};

struct ListTableSpec {
    int Id;         // the page's Table ID
    int FirstLine;  // statement lines FirstLine to LastLine
    int LastLine;
    const char *CellPattern;  // "CH30_%1_%2": line, column
    std::vector<ListColumn> Columns;  // in row order

    // A line's number within its table, as its errors name it.
    int No(int aLine) const { return aLine - FirstLine + 1; }
    QString Cell(int aLine, int aColumn) const;
};

// One line's values, in the order of the table's columns: texts as stored, amounts as read.
struct ListLine {
    int Line = 0;
    int No = 0;
    std::vector<QString> Texts;
    std::vector<TAmount> Amounts;

    const QString &Text(int aIndex) const { return Texts.at(std::size_t(aIndex)); }
    TAmount Amount(int aIndex) const { return Amounts.at(std::size_t(aIndex)); }
    // The row: texts untrimmed, amounts as their number text.
    TableRowCells Cells() const;

private:
    friend ListLine ReadListLine(PageContext &, const ListTableSpec &, int);
    std::vector<RowCell> m_cells;
};

ListLine ReadListLine(PageContext &aContext, const ListTableSpec &aSpec, int aLine);
// The real sum of one amount column over every line of the table, written as a row or not.
TAmount ListColumnSum(PageContext &aContext, const ListTableSpec &aSpec, int aColumn);

}  // namespace zel
