/*
 * Lays out a ruled table as texts, shapes and value labels of a report band. addTo first looks at
 * the rows to see which leading columns are needed, then divides the width, places the headings,
 * walks the rows from top to bottom and finally draws the rules that need the finished height. The
 * edges go into a TableGeometry, which addTo reads while placing cells and then returns, so that
 * the caller can put further labels at cellRect or captionRect. Lengths are in millimetres, and x
 * grows to the right although columns are counted from the right.
 */
#include "printing/print_table_spec.h"

#include <algorithm>

namespace zel {

namespace {

// An element's name: the stem and its numbers joined by "_" ("Col3_2"); named on every run, so
// built without QString::arg.
QString Numbered(const char *aStem, std::initializer_list<int> aNumbers) {
    QString name = QLatin1String(aStem);
    for (const int &n : aNumbers) {
        // Compares addresses, not values, so a repeated number still gets its separator: {2, 2}
        // gives "2_2".
        if (&n != aNumbers.begin()) name += QLatin1Char('_');
        name += QString::number(n);
    }
    return name;
}

// Room between a column heading and the column's frame lines.
constexpr qreal kHeadingInsetMm = 0.8;
}  // namespace

// Both indexes count from 0, while the numbers in the element names count from 1.
QRectF TableGeometry::cellRect(int aRow, int aColumn) const {
    const qreal right = m_columnRight.at(aColumn);
    const qreal width = m_columnWidth.at(aColumn);
    return QRectF(right - width, m_rowTop.at(aRow), width, m_rowHeight.at(aRow));
}

QRectF TableGeometry::captionRect(int aRow) const {
    return QRectF(m_captionRight - m_captionWidth, m_rowTop.at(aRow), m_captionWidth, m_rowHeight.at(aRow));
}

// The geometry grows as the table is built: column edges first, then a top and a height per row.
// Where there are value columns their weights must add up to more than zero, because the width is
// divided by that sum.
TableGeometry TableSpec::addTo(PrintLayout &aLayout, report::ReportBuilder &b, const QRectF &aArea) const {
    using report::ShapeKind;
    const auto name = [this](const QString &aWhat) { return prefix + aWhat; };
    // A horizontal rule gets a box of zero height; a vertical one gets a box 1 mm wide that starts
    // 0.5 mm left of its edge, which centres it there.
    const auto rule = [&](const QString &aName, ShapeKind aShape, const QRectF &aRect) {
        b.shape(name(aName), aShape, aRect).pen(QPen(Qt::black, 0.25));
    };

    const bool hasLines = std::any_of(rows.begin(), rows.end(), [](const TableRow &r) { return !r.line.isEmpty(); });
    const bool hasAccounts = std::any_of(rows.begin(), rows.end(), [](const TableRow &r) { return !r.accounts.isEmpty(); });
    const bool hasCaptions = std::any_of(rows.begin(), rows.end(), [](const TableRow &r) {
        return !r.caption.isEmpty() && r.captionSpan == 0;
    });
    const bool hasNumbers = !captionNumber.isEmpty() ||
                            std::any_of(columns.begin(), columns.end(), [](const TableColumn &c) { return !c.number.isEmpty(); });

    // Column edges from the right.
    qreal right = aArea.right();
    const qreal lineRight = right;
    if (hasLines) right -= lineColumnMm;
    const qreal accountRight = right;
    if (hasAccounts) right -= accountColumnMm;
    // With an area 180 mm wide starting at 0, and both narrow columns present, 180 - 10 - 16
    // leaves 154. A caption weight of 3 and four columns of weight 1 make 7, so the caption takes
    // 154 * 3 / 7 = 66 and each value column 22, with right edges at 88, 66, 44 and 22.
    qreal weights = hasCaptions ? captionWeight : 0;
    for (const TableColumn &c : columns) weights += c.weight;
    const qreal captionRight = right;
    const qreal captionWidth = hasCaptions ? (right - aArea.left()) * captionWeight / weights : 0;
    right -= captionWidth;
    const qreal valueWidth = right - aArea.left();
    // valueWidth no longer includes the caption, so its weight must go too, or the value columns
    // would stop short of the left edge.
    weights -= hasCaptions ? captionWeight : 0;
    TableGeometry g;
    g.m_captionRight = captionRight;
    g.m_captionWidth = captionWidth;
    for (const TableColumn &c : columns) {
        const qreal width = valueWidth * c.weight / weights;
        g.m_columnRight.append(right);
        g.m_columnWidth.append(width);
        right -= width;
    }

    // Headings and column numbers.
    const qreal top = aArea.top();
    const qreal headTop = top;
    const qreal headHeight = headingHeightMm + (hasNumbers ? numberHeightMm : 0);
    for (int c = 0; c < columns.size(); ++c) {
        const TableColumn &col = columns[c];
        const qreal x = g.m_columnRight[c] - g.m_columnWidth[c];
        const qreal w = g.m_columnWidth[c];
        const int lines = std::max<int>(1, static_cast<int>(col.heading.size()));
        const qreal lineHeight = headingHeightMm / lines;
        for (int l = 0; l < col.heading.size(); ++l) {
            const QStringList &parts = col.heading[l];
            // Parts run from the right: with w = 30 and three parts, part 0 starts at x + 20.5 and
            // is 9 mm wide, which leaves 0.5 mm on either side.
            const qreal partWidth = w / std::max<qsizetype>(1, parts.size());
            for (int p = 0; p < parts.size(); ++p)
                b.text(name(Numbered("Head", {c + 1, l + 1, p + 1})),
                       QRectF(x + w - (p + 1) * partWidth + 0.5, headTop + l * lineHeight, partWidth - 1, lineHeight), parts[p])
                    .font(fontPt, true)
                    .align(Qt::AlignCenter)
                    .wrap();
        }
        if (!col.number.isEmpty())
            b.text(name(Numbered("Num", {c + 1})), QRectF(x, headTop + headingHeightMm, w, numberHeightMm), col.number)
                .font(fontPt)
                .align(Qt::AlignCenter);
    }
    // The narrow headings keep clear of their frame lines: they wrap (or shrink) inside them.
    if (hasLines && !lineHeading.isEmpty())
        b.text(name(QStringLiteral("LineHead")),
               QRectF(lineRight - lineColumnMm + kHeadingInsetMm, headTop, lineColumnMm - 2 * kHeadingInsetMm, headHeight), lineHeading)
            .font(fontPt, true).align(Qt::AlignCenter).wrap();
    if (hasAccounts && !accountHeading.isEmpty())
        b.text(name(QStringLiteral("AccHead")),
               QRectF(accountRight - accountColumnMm + kHeadingInsetMm, headTop, accountColumnMm - 2 * kHeadingInsetMm, headHeight),
               accountHeading)
            .font(fontPt, true).align(Qt::AlignCenter).wrap();
    if (hasCaptions && !captionHeading.isEmpty())
        b.text(name(QStringLiteral("CaptionHead")),
               QRectF(captionRight - captionWidth, headTop, captionWidth, captionNumber.isEmpty() ? headHeight : headingHeightMm),
               captionHeading)
            .font(fontPt, true).align(Qt::AlignCenter).wrap();
    if (hasCaptions && !captionNumber.isEmpty())
        b.text(name(QStringLiteral("CaptionNum")), QRectF(captionRight - captionWidth, headTop + headingHeightMm, captionWidth, numberHeightMm),
               captionNumber)
            .font(fontPt).align(Qt::AlignCenter);
    // The rule stops at the first value column unless the caption column has a number, so it does
    // not cut through a caption heading that fills the full height.
    if (hasNumbers)
        rule(QStringLiteral("NumRule"), ShapeKind::HorizontalLine,
             QRectF(aArea.left(), headTop + headingHeightMm,
                    (captionNumber.isEmpty() || !hasCaptions ? g.m_columnRight[0] : captionRight) - aArea.left(), 0));

    // Rows.
    qreal y = headTop + headHeight;
    for (int r = 0; r < rows.size(); ++r) {
        const TableRow &row = rows[r];
        // Accounts take 4.5 mm apiece plus 1 mm for the row: at the default 7 mm, one account
        // needs 5.5 and the row stays 7, while two make it 10.
        const qreal height = std::max(rowHeightMm, 4.5 * row.accounts.size() + 1);
        // Stored before the cells are placed, because cellRect below reads this row's top and
        // height.
        g.m_rowTop.append(y);
        g.m_rowHeight.append(height);
        rule(Numbered("Rule", {r + 1}), ShapeKind::HorizontalLine, QRectF(aArea.left(), y, aArea.width(), 0));
        if (!row.line.isEmpty())
            b.text(name(Numbered("Line", {r + 1})), QRectF(lineRight - lineColumnMm, y, lineColumnMm, height), row.line)
                .font(fontPt)
                .align(Qt::AlignCenter);
        for (int a = 0; a < row.accounts.size(); ++a)
            b.text(name(Numbered("Acc", {r + 1, a + 1})),
                   QRectF(accountRight - accountColumnMm + 3, y + 0.5 + a * 4.5, accountColumnMm - 3.5, 4.5), row.accounts[a])
                .font(fontPt)
                .align(Qt::AlignCenter);
        if (row.accounts.size() > 1) {  // the brace that gathers the accounts
            const qreal bx = accountRight - accountColumnMm + 2;
            // The spine stands at bx; the end ticks point right to the account numbers, the middle
            // one left, away from them.
            rule(Numbered("Brace", {r + 1}), ShapeKind::VerticalLine, QRectF(bx - 0.5, y + 1, 1, height - 2));
            rule(Numbered("BraceTop", {r + 1}), ShapeKind::HorizontalLine, QRectF(bx, y + 1, 1, 0));
            rule(Numbered("BraceEnd", {r + 1}), ShapeKind::HorizontalLine, QRectF(bx, y + height - 1, 1, 0));
            rule(Numbered("BraceMid", {r + 1}), ShapeKind::HorizontalLine, QRectF(bx - 1, y + height / 2, 1, 0));
        }
        // A span wider than the table is cut to its columns, and a negative one counts as none.
        const int span = std::clamp(row.captionSpan, 0, static_cast<int>(columns.size()));
        if (!row.caption.isEmpty() && (span > 0 || hasCaptions)) {
            // With right edges 88, 66, 44, 22 and widths of 22, a span of 2 starts at 66 - 22 = 44
            // and is 88 - 66 + 22 = 44 wide, so it covers the first two columns.
            const QRectF area = span > 0 ? QRectF(g.m_columnRight[span - 1] - g.m_columnWidth[span - 1], y,
                                                  g.m_columnRight[0] - g.m_columnRight[span - 1] + g.m_columnWidth[span - 1], height)
                                         : QRectF(captionRight - captionWidth, y, captionWidth, height);
            // The mark's 8 mm come off the left end, where right-to-left text finishes; the
            // caption narrows to leave them free.
            const qreal markWidth = row.mark.isEmpty() ? 0 : 8;
            b.text(name(Numbered("Caption", {r + 1})), area.adjusted(markWidth, 0, -1, 0), row.caption)
                .font(fontPt, span > 0)
                .align(span > 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter)
                .wrap();
            if (markWidth > 0)
                b.text(name(Numbered("Mark", {r + 1})), QRectF(area.left() + 1, y, markWidth - 1, height), row.mark)
                    .font(fontPt, true)
                    .align(Qt::AlignCenter);
        }
        // Column rules of the row, none inside the caption's span.
        for (int c = std::max(span, 1); c < columns.size(); ++c)
            rule(Numbered("Col", {r + 1, c + 1}), ShapeKind::VerticalLine,
                 QRectF(g.m_columnRight[c] - 0.5, y, 1, height));
        for (int c = 0; c < row.cells.size() && c < columns.size(); ++c) {
            // Cells beneath a spanning caption are dropped, as the caption occupies their place.
            if (row.cells[c].isEmpty() || c < span) continue;
            aLayout.label(b, row.cells[c], g.cellRect(r, c).adjusted(1, 0.3, -1, -0.3), columns[c].family, columns[c].rule,
                        columns[c].key)
                .font(fontPt)
                .align(columns[c].alignment);
        }
        y += height;
    }
    g.m_bottom = y;

    // Column rules of the heading, and the outer frame.
    for (int c = 1; c < columns.size(); ++c)
        rule(Numbered("HeadCol", {c + 1}), ShapeKind::VerticalLine, QRectF(g.m_columnRight[c] - 0.5, headTop, 1, headHeight));
    // The rules from here on run the full height, which is known once the last row has moved y.
    if (hasLines)
        rule(QStringLiteral("LineCol"), ShapeKind::VerticalLine, QRectF(lineRight - lineColumnMm - 0.5, headTop, 1, y - headTop));
    if (hasAccounts)
        rule(QStringLiteral("AccCol"), ShapeKind::VerticalLine, QRectF(accountRight - accountColumnMm - 0.5, headTop, 1, y - headTop));
    if (hasCaptions)
        rule(QStringLiteral("CaptionCol"), ShapeKind::VerticalLine, QRectF(captionRight - captionWidth - 0.5, headTop, 1, y - headTop));
    b.shape(name(QStringLiteral("Frame")), ShapeKind::Frame, QRectF(aArea.left(), headTop, aArea.width(), y - headTop))
        .pen(QPen(Qt::black, 0.5));
    return g;
}

}  // namespace zel
