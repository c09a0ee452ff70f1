#pragma once
// A composed report: its pages as lists of display items in page coordinates (millimetres from the
// top-left corner of the paper), ready to paint on a preview, a printer or a PDF.

#include <QLineF>
#include <memory>
#include <vector>

#include "platform/report/field_map.h"

namespace zel::report {

struct LaidOutText;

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
    qreal designPt = 9;  // the size the element was declared with, before any fitting
    bool bold = false;
    bool wrap = false;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPen pen;
    QBrush brush;
    // The text as the document build laid it out to fit it (at kLayoutDpi); the painter draws it
    // from here on a device of that resolution while the item still matches it.
    std::shared_ptr<const LaidOutText> laidOut;
};

struct ReportPage {
    std::vector<DisplayItem> items;
};

struct ReportDocument {
    PageSetup page;
    std::vector<ReportPage> pages;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

// The resolution texts are measured at: the printers' (PDF files included).
inline constexpr int kLayoutDpi = 1200;

// The extent of a Text or Cell item's text as the painter lays it out in its box at its font (on a
// kLayoutDpi device, as PDFs and printers are): the widest line's natural width, wider than the box
// where a line does not fit, the height of all its lines, and their count.
struct TextExtent {
    qreal widthMm = 0;
    qreal heightMm = 0;
    int lines = 0;
};
TextExtent MeasureText(const DisplayItem &aItem);
// Whether the text fits its box: no line wider than the box and, when it wraps onto more lines
// than one, no taller than the box.
bool TextFitsBox(const DisplayItem &aItem);
// A text wider than its box (a value label's amount, a name, a caption) is set smaller, down to
// this size, so that it prints whole: a 15-character amount in a narrow column stays legible at it.
inline constexpr qreal kSmallestFittedPt = 5.5;

// Lays the evaluated fields out band by band: the title on the first page, the page header and
// footer on every page, the detail (a repeated band row by row, breaking pages where a row no
// longer fits above the footer), then the summary. A text too wide for its box (or, wrapped, too
// tall) is set smaller, not below kSmallestFittedPt, until it fits; words that may be cut (the elide
// style) are set smaller only down to four fifths of their size and cut there with an ellipsis.
ReportDocument compose(const ReportDefinition &aReport, const FieldMap &aFields);

// The characters of a nine-box text in the order the boxes show them from left to right: the text
// "|5|4|3|2|1|_|_|_|_|" reads right to left, so its last box is the leftmost one.
QStringList NineBoxCellsLeftToRight(const QString &aText);

}  // namespace zel::report
