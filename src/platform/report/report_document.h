#pragma once
// A composed report: its pages as lists of display items in page coordinates (millimetres from the
// top-left corner of the paper), ready to paint on a preview, a printer or a PDF.

#include <QLineF>
#include <vector>

#include "platform/report/field_map.h"

namespace zel::report {

enum class ItemKind {
    Text,  // a text run in its rectangle
    Rect,  // a rectangle with its pen and brush
    Line,
    Cell,  // one framed box of a nine-box text, holding at most one character
};

struct DisplayItem {
    ItemKind kind = ItemKind::Text;
    QString element;          // the element that produced the item
    bool valueLabel = false;  // produced by a value or computed label
    QRectF rect;
    QLineF line;
    QString text;
    qreal fontPt = 9;
    bool bold = false;
    bool wrap = false;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPen pen;
    QBrush brush;
};

struct ReportPage {
    std::vector<DisplayItem> items;
};

struct ReportDocument {
    PageSetup page;
    std::vector<ReportPage> pages;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

// Lays the evaluated fields out band by band: the title on the first page, the page header and
// footer on every page, the detail (a repeated band row by row, breaking pages where a row no
// longer fits above the footer), then the summary.
ReportDocument compose(const ReportDefinition &aReport, const FieldMap &aFields);

// The characters of a nine-box text in the order the boxes show them from left to right: the text
// "|5|4|3|2|1|_|_|_|_|" reads right to left, so its last box is the leftmost one.
QStringList NineBoxCellsLeftToRight(const QString &aText);

}  // namespace zel::report
