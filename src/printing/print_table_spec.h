#pragma once
// A ruled table of a statement page laid out from its column and row specifications. Columns
// count from the right edge: first the line-number, account and caption columns where any row has
// them, then the value columns in their order ("(1)" at the right). The caption and value columns
// share the width left by relative weight. Row cells named by cell code become value labels of the
// column's family; a layout adds its computed labels, and labels of another family, itself at
// cellRect().

#include <QList>
#include <QStringList>

#include "printing/print_layout.h"

namespace zel {

struct TableColumn {
    // The heading, line by line; a line of several parts sets them side by side, right to left.
    QList<QStringList> heading;
    QString number;  // "(1)"; none when empty
    qreal weight = 1;
    LabelFamily family = &LabelStrPrint;
    PrintRule rule = PrintRule::ZeroTextBlank;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    LabelCellKey key = LabelCellKey::CodeAndPrintYear;
};

struct TableRow {
    QString line;          // the line number printed at the right
    QStringList accounts;  // account numbers, stacked with a brace where there are several
    QString caption;       // in the caption column, or over the first captionSpan value columns
    int captionSpan = 0;
    QString mark;          // a note mark after the caption ("**")
    QStringList cells;     // the cell code of each value column; empty: nothing there
};

class TableGeometry {
public:
    // Value column aColumn (from 0, at the right) of row aRow, in band coordinates.
    QRectF cellRect(int aRow, int aColumn) const;
    // The caption column of row aRow (empty when the table has none), for a value label there.
    QRectF captionRect(int aRow) const;
    qreal bottom() const { return m_bottom; }

private:
    friend class TableSpec;
    QList<qreal> m_columnRight;  // right edge of each value column
    QList<qreal> m_columnWidth;
    QList<qreal> m_rowTop;
    QList<qreal> m_rowHeight;
    qreal m_captionRight = 0;
    qreal m_captionWidth = 0;
    qreal m_bottom = 0;
};

class TableSpec {
public:
    QString prefix;  // of the names of the table's own texts and rules
    qreal headingHeightMm = 12;
    qreal numberHeightMm = 5;
    qreal rowHeightMm = 7;
    qreal lineColumnMm = 10;
    qreal accountColumnMm = 16;
    qreal captionWeight = 3;  // of the caption column, against the value columns' weights
    qreal fontPt = 8;
    QString lineHeading;
    QString accountHeading;
    QString captionHeading;
    QString captionNumber;  // "(1)" under the caption heading; none when empty
    QList<TableColumn> columns;
    QList<TableRow> rows;

    // Adds the headings, rules, line numbers, accounts, captions and value labels in the current
    // band of aBuilder, in aArea (band coordinates); gives where each cell landed.
    TableGeometry addTo(PrintLayout &aLayout, report::ReportBuilder &aBuilder, const QRectF &aArea) const;
};

}  // namespace zel
