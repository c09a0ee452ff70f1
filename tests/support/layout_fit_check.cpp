/*
 * Looks for faults of fit and reading order in laid-out report pages and tells each one as a
 * readable line with the layout's name, the page counted from 1 and the elements concerned; an
 * empty list means that check found nothing. The checks of fit compare rectangles in millimetres,
 * taken from an item's box or from its measured text. The checks of order lay the text out again
 * at ten units to the millimetre and compare where the glyphs stand. The checks keep no state
 * between them and only read the document, so they may run in any order. InkRect stands apart: it
 * paints one item and measures the dark pixels.
 */
#include "support/layout_fit_check.h"

#include <QImage>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/report/report_output.h"

namespace zel::test {

namespace {

QString Mm(qreal aValue) { return QString::number(aValue, 'f', 1) + QStringLiteral(" mm"); }

// The left and right of the text as the painter places it in the item's box.
std::pair<qreal, qreal> TextSpan(const report::DisplayItem &aItem, qreal aWidthMm) {
    // A text 24 mm wide in a box from 10 to 50 spans 18 to 42 centred, 26 to 50 at the right and
    // 10 to 34 otherwise. The span is not clipped to the box, so a text too wide sticks out of it
    // and the callers can see by how much.
    const QRectF &r = aItem.rect;
    if (aItem.alignment & Qt::AlignHCenter) return {r.center().x() - aWidthMm / 2, r.center().x() + aWidthMm / 2};
    if (aItem.alignment & Qt::AlignRight) return {r.right() - aWidthMm, r.right()};
    return {r.left(), r.left() + aWidthMm};
}

// Blank texts are left out because they show no letters, yet their boxes would count as
// overlapping or crossed.
bool IsText(const report::DisplayItem &aItem) {
    return aItem.kind == report::ItemKind::Text && !aItem.text.trimmed().isEmpty();
}

// Where the glyphs of the character at aAt stand along the line, their middle.
QRectF GlyphsOf(const QTextLayout &aLayout, qsizetype aAt) {
    // One character may be drawn by several glyph runs, so their boxes are united. A character
    // without glyphs leaves the null rectangle, whose centre is at 0.
    QRectF glyphs;
    for (const QGlyphRun &run : aLayout.glyphRuns(int(aAt), 1)) glyphs |= run.boundingRect();
    return glyphs;
}

// Centres tell which of two characters stands further right, whatever direction each is read in.
qreal GlyphsCentre(const QTextLayout &aLayout, qsizetype aAt) { return GlyphsOf(aLayout, aAt).center().x(); }

// Format characters, such as direction marks and isolates, are in the text but show nothing, so
// they must be stepped over like spaces when looking for the last visible character.
bool TakesNoRoom(QChar c) { return c.category() == QChar::Other_Format || c.isSpace(); }

}  // namespace

// Its lines' width placed by its alignment, their height by its vertical alignment, less a quarter
// of a line at the top and a sixth at the bottom.
QRectF LettersRect(const report::DisplayItem &aItem) {
    const report::TextExtent e = report::MeasureText(aItem);
    const auto [left, right] = TextSpan(aItem, e.widthMm);
    const QRectF &r = aItem.rect;
    qreal top = r.top();
    if (aItem.alignment & Qt::AlignVCenter) top = r.center().y() - e.heightMm / 2;
    else if (aItem.alignment & Qt::AlignBottom) top = r.bottom() - e.heightMm;
    // The share of one line, so that the trimming does not grow with the number of lines; no lines
    // gives 0 instead of a division by zero.
    const qreal line = e.lines > 0 ? e.heightMm / e.lines : 0;
    return QRectF(left, top + line / 4, right - left, e.heightMm - line / 4 - line / 6);
}

// Paints the item alone on a white image and returns, in page millimetres, the smallest rectangle
// round its dark pixels, or a null one when there are none. Lines and fills count as ink too if
// they are dark enough. Ink beyond the margin added round the box falls outside the image and is
// not measured.
QRectF InkRect(const report::DisplayItem &aItem, qreal aPixelsPerMm) {
    // The item's box and some room round it, for letters that stand out of it.
    const QRectF area = aItem.rect.adjusted(-5, -2, 5, 2);
    QImage image((area.size() * aPixelsPerMm).toSize(), QImage::Format_RGB32);
    // The resolution is given in dots per metre, so 10 pixels per millimetre become 10000.
    image.setDotsPerMeterX(qRound(aPixelsPerMm * 1000));
    image.setDotsPerMeterY(qRound(aPixelsPerMm * 1000));
    image.fill(Qt::white);
    report::ReportDocument alone;
    alone.pages.resize(1);
    alone.pages[0].items.push_back(aItem);
    {
        QPainter painter(&image);
        // The shift is in pixels, before any scaling by the page painting: it brings the corner of
        // the area to pixel 0, 0.
        painter.translate(-area.topLeft() * aPixelsPerMm);
        report::paintPage(alone, 0, painter);
    }
    // The bounds start inside out, so the first dark pixel sets all four, and a right still at -1
    // means that none was found.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(row[x]) < 160) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    // Without this, the starting bounds would give a rectangle of negative size.
    if (right < 0) return {};
    // The last column and row belong to the ink, hence the + 1: at 10 pixels per millimetre,
    // columns 20 to 29 are 1 mm wide. With the area starting at 45 mm, column 20 lies at 47 mm.
    return QRectF(area.left() + left / aPixelsPerMm, area.top() + top / aPixelsPerMm, (right + 1 - left) / aPixelsPerMm,
                  (bottom + 1 - top) / aPixelsPerMm);
}

// Compares the letters of every two texts of a page, not their boxes, which may overlap where no
// letter does. The inner loop starts after the outer one's text, so a pair is told once.
QStringList TextsOverTexts(const QString &aLayout, const report::ReportDocument &aDocument) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p) {
        const auto &items = aDocument.pages[static_cast<size_t>(p)].items;
        std::vector<std::pair<const report::DisplayItem *, QRectF>> texts;
        for (const report::DisplayItem &item : items)
            if (IsText(item)) texts.emplace_back(&item, LettersRect(item));
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF overlap = texts[i].second.intersected(texts[j].second);
                // Pieces of the same element may overlap. Rectangles apart intersect in a null
                // one, of width 0, and up to 0.1 mm in either direction counts as touching.
                if (texts[i].first->element == texts[j].first->element || overlap.width() <= 0.1 || overlap.height() <= 0.1) continue;
                found << QStringLiteral("%1 p%2 %3 \"%4\" over %5 \"%6\" by %7 x %8")
                             .arg(aLayout)
                             .arg(p + 1)
                             .arg(texts[i].first->element, texts[i].first->text, texts[j].first->element, texts[j].first->text,
                                  Mm(overlap.width()), Mm(overlap.height()));
            }
    }
    return found;
}

QStringList RulesThroughTexts(const QString &aLayout, const report::ReportDocument &aDocument) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p) {
        const auto &items = aDocument.pages[static_cast<size_t>(p)].items;
        for (const report::DisplayItem &text : items) {
            if (!IsText(text)) continue;
            // Shrunk by 0.1 mm on each side so that a rule just touching the letters does not
            // count: letters from 20.0 to 23.5 are taken as 20.1 to 23.4, and a rule at 23.45
            // passes.
            const QRectF letters = LettersRect(text).adjusted(0.1, 0.1, -0.1, -0.1);
            for (const report::DisplayItem &rule : items) {
                if (rule.kind != report::ItemKind::Line) continue;
                // A line may be drawn from either end; normalized, its left and top are the lesser
                // values the comparisons below rely on.
                const QRectF span = QRectF(rule.line.p1(), rule.line.p2()).normalized();
                const bool vertical = span.width() < 0.01;
                // The rule must lie strictly between the letters' edges across its own direction,
                // and overlap them along it.
                const bool crosses = vertical ? span.left() > letters.left() && span.left() < letters.right() &&
                                                    span.top() < letters.bottom() && span.bottom() > letters.top()
                                              : span.top() > letters.top() && span.top() < letters.bottom() &&
                                                    span.left() < letters.right() && span.right() > letters.left();
                if (crosses)
                    found << QStringLiteral("%1 p%2 %3 through %4 \"%5\"").arg(aLayout).arg(p + 1).arg(rule.element, text.element, text.text);
            }
        }
    }
    return found;
}

// TextFitsBox alone decides what overflows; the measures taken afterwards only serve the message.
// Table cells are looked at here as well as texts.
QStringList TextOverflows(const QString &aLayout, const report::ReportDocument &aDocument) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p)
        for (const report::DisplayItem &item : aDocument.pages[static_cast<size_t>(p)].items) {
            if (item.kind != report::ItemKind::Text && item.kind != report::ItemKind::Cell) continue;
            if (report::TextFitsBox(item)) continue;
            const report::TextExtent e = report::MeasureText(item);
            QString line = QStringLiteral("%1 p%2 %3 \"%4\": %5 wide in %6")
                               .arg(aLayout)
                               .arg(p + 1)
                               .arg(item.element, item.text, Mm(e.widthMm), Mm(item.rect.width()));
            // The height is told only for several lines, where it may be what does not fit.
            if (e.lines > 1) line += QStringLiteral(", %1 lines %2 high in %3").arg(e.lines).arg(Mm(e.heightMm), Mm(item.rect.height()));
            found << line + QStringLiteral(" at %1 pt").arg(item.fontPt);
        }
    return found;
}

// Sets each value label against the other texts and cells of its page by their whole boxes, not
// their letters, so even a blank text's box can be reported.
QStringList Overprints(const QString &aLayout, const report::ReportDocument &aDocument) {
    const auto isText = [](const report::DisplayItem &aItem) {
        return aItem.kind == report::ItemKind::Text || aItem.kind == report::ItemKind::Cell;
    };
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p) {
        const auto &items = aDocument.pages[static_cast<size_t>(p)].items;
        for (const report::DisplayItem &value : items) {
            if (!value.valueLabel || !isText(value)) continue;
            for (const report::DisplayItem &other : items) {
                // Two value labels are the geometry check's; the boxes of one nine-box label touch.
                if (other.valueLabel || !isText(other) || other.element == value.element) continue;
                const QRectF overlap = value.rect.intersected(other.rect);
                if (overlap.width() > 0.1 && overlap.height() > 0.1)
                    found << QStringLiteral("%1 p%2 %3 \"%4\" over %5 \"%6\" by %7 x %8")
                                 .arg(aLayout)
                                 .arg(p + 1)
                                 .arg(value.element, value.text, other.element, other.text, Mm(overlap.width()),
                                      Mm(overlap.height()));
            }
        }
    }
    return found;
}

// With a share of 0.8 and a design size of 10 pt the limit is 7.99: 7.9 pt is reported, 8.0 is
// not. The 0.01 keeps rounding from reporting a size right at the share.
QStringList ShrunkTexts(const QString &aLayout, const report::ReportDocument &aDocument, qreal aShare) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p)
        for (const report::DisplayItem &item : aDocument.pages[static_cast<size_t>(p)].items)
            if (item.kind == report::ItemKind::Text && item.fontPt < aShare * item.designPt - 0.01)
                found << QStringLiteral("%1 p%2 %3 \"%4\": %5 pt of %6")
                             .arg(aLayout)
                             .arg(p + 1)
                             .arg(item.element, item.text)
                             .arg(item.fontPt, 0, 'f', 1)
                             .arg(item.designPt, 0, 'f', 1);
    return found;
}

QStringList MixedTextsOutOfOrder(const QString &aLayout, const report::ReportDocument &aDocument, const QString &aLatinRun) {
    const auto isArabic = [](QChar c) { return c.script() == QChar::Script_Arabic && c.isLetter(); };
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p)
        for (const report::DisplayItem &item : aDocument.pages[static_cast<size_t>(p)].items) {
            const QString text = item.text.trimmed();
            // An empty text must be turned away before front() is called; an empty aLatinRun would
            // be found even in it.
            if (item.kind != report::ItemKind::Text || !text.contains(aLatinRun) || text.isEmpty() || !isArabic(text.front())) continue;
            const auto layout = report::LayoutTextItem(item, nullptr, 10);
            if (layout->lineCount() == 0) continue;
            // The first word at the right end of the first line (in tenths of a millimetre: within
            // a pixel or two).
            const QTextLine first = layout->lineAt(0);
            // The position is wanted in the untrimmed text, which is what was laid out. Only
            // blanks come before this character, so its first occurrence is the right one.
            const int start = static_cast<int>(item.text.indexOf(text.front()));
            // Laid out right to left, the first letter starts at the right end of the line; left
            // to right, the Latin run or later words would stand there instead. The 2 units
            // allowed are 0.2 mm.
            if (item.direction != Qt::RightToLeft || std::abs(first.cursorToX(start) - first.naturalTextRect().right()) > 2)
                found << QStringLiteral("%1 p%2 %3 \"%4\" laid out %5")
                             .arg(aLayout)
                             .arg(p + 1)
                             .arg(item.element, item.text, item.direction == Qt::RightToLeft ? "right to left" : "left to right");
        }
    return found;
}

// Takes the texts that equal aOrder.text once their isolates are removed and checks that its
// marks, given in reading order, stand in that order on the page. aSeen is added to, not reset,
// and counts texts before they are judged, so a caller can tell a text in order from one that
// never appeared.
QStringList TextsOutOfReadingOrder(const QString &aLayout, const report::ReportDocument &aDocument, const ReadingOrder &aOrder,
                                   int *aSeen) {
    QStringList found;
    const bool rtl = aOrder.direction == Qt::RightToLeft;
    // Tenths of a millimetre. A piece is at an end of its line within 3 mm (a bracket or full stop
    // shaped against the letter before it may stand a little in); out of place, it stands a text away.
    constexpr qreal k = 10;
    constexpr qreal kSlack = 30;
    for (int p = 0; p < aDocument.pageCount(); ++p)
        for (const report::DisplayItem &item : aDocument.pages[static_cast<size_t>(p)].items) {
            if (item.kind != report::ItemKind::Text || WithoutIsolates(item.text) != aOrder.text) continue;
            if (aSeen) ++*aSeen;
            const auto fault = [&](const QString &aWhat) {
                found << QStringLiteral("%1 p%2 %3 \"%4\": %5").arg(aLayout).arg(p + 1).arg(item.element, item.text, aWhat);
            };
            if (item.direction != aOrder.direction) {
                fault(rtl ? QStringLiteral("laid out left to right") : QStringLiteral("laid out right to left"));
                continue;
            }
            const auto layout = report::LayoutTextItem(item, nullptr, k);
            // Each piece: its line and where its glyphs stand along the reading (from the line's start).
            qsizetype from = 0;
            int lastLine = -1;
            qreal lastAlong = -1e9;
            for (int m = 0; m < aOrder.marks.size(); ++m) {
                const QString &mark = aOrder.marks[m];
                // Searching on from the end of the previous mark lets the same mark occur twice,
                // as with two brackets; marks listed out of text order would be told as absent.
                const qsizetype at = item.text.indexOf(mark, from);
                if (at < 0) {
                    fault(QStringLiteral("no \"%1\" in it").arg(mark));
                    break;
                }
                from = at + mark.size();
                QRectF glyphs;
                for (const QGlyphRun &run : layout->glyphRuns(int(at), int(mark.size()))) glyphs |= run.boundingRect();
                // A Latin piece of a right-to-left text reads left to right whole, a full stop at its end.
                if (rtl && mark.size() > 1 && HoldsLatinLetter(mark) &&
                    GlyphsCentre(*layout, at) >= GlyphsCentre(*layout, at + mark.size() - 1))
                    fault(QStringLiteral("\"%1\" does not read left to right whole").arg(mark));
                const QTextLine line = layout->lineForTextPosition(int(at));
                const QRectF ends = line.naturalTextRect();
                // Distance from the line's start in the reading direction: on a line from 0 to
                // 600, glyphs centred at 500 are 100 along from right to left and 500 from left to
                // right.
                const qreal along = rtl ? ends.right() - glyphs.center().x() : glyphs.center().x() - ends.left();
                // A mark on a later line is in order wherever it stands. The starting values of
                // lastLine and lastAlong keep the first mark from failing here, so marks[m - 1] is
                // not read with m at 0.
                if (line.lineNumber() < lastLine || (line.lineNumber() == lastLine && along <= lastAlong))
                    fault(QStringLiteral("\"%1\" stands before \"%2\"").arg(mark, aOrder.marks[m - 1]));
                // The ends are measured from the glyphs' near edges, not their centre, so a long
                // piece is not taken to stand away from the end it touches.
                const qreal fromStart = rtl ? ends.right() - glyphs.right() : glyphs.left() - ends.left();
                const qreal toEnd = rtl ? glyphs.left() - ends.left() : ends.right() - glyphs.right();
                if (m == 0 && line.lineNumber() == 0 && fromStart > kSlack)
                    fault(QStringLiteral("\"%1\" stands %2 mm from the line's start").arg(mark).arg(fromStart / k, 0, 'f', 1));
                if (m == aOrder.marks.size() - 1 && toEnd > kSlack)
                    fault(QStringLiteral("\"%1\" stands %2 mm from the line's end").arg(mark).arg(toEnd / k, 0, 'f', 1));
                lastLine = line.lineNumber();
                lastAlong = along;
            }
        }
    return found;
}

// Checks texts shortened with an ellipsis: no opening bracket may be the last thing kept, and the
// ellipsis must stand beside the last letter or digit. aSeen is added to for each such text,
// whatever the outcome.
QStringList CutTextsOutOfOrder(const QString &aLayout, const report::ReportDocument &aDocument, int *aSeen) {
    QStringList found;
    constexpr qreal k = 10;  // tenths of a millimetre
    for (int p = 0; p < aDocument.pageCount(); ++p)
        for (const report::DisplayItem &item : aDocument.pages[static_cast<size_t>(p)].items) {
            if (item.kind != report::ItemKind::Text) continue;
            const QString &text = item.text;
            const qsizetype dots = text.lastIndexOf(QChar(0x2026));
            // Only an ellipsis with nothing visible after it marks a cut; one in the middle of a
            // text belongs to its wording.
            if (dots < 0 || !std::all_of(text.begin() + dots + 1, text.end(), TakesNoRoom)) continue;
            if (aSeen) ++*aSeen;
            const auto fault = [&](const QString &aWhat) {
                found << QStringLiteral("%1 p%2 %3 \"%4\": %5").arg(aLayout).arg(p + 1).arg(item.element, text, aWhat);
            };
            qsizetype last = dots - 1;
            while (last >= 0 && TakesNoRoom(text.at(last))) --last;
            if (last >= 0 && QStringView(u"([{\u00AB").contains(text.at(last))) fault(QStringLiteral("an opening bracket left alone"));
            // Steps back over punctuation: in "Total (…" the bracket is reported above and the
            // distance is then measured from the l. A text with no letter or digit before the
            // ellipsis has nothing to measure from.
            qsizetype letter = last;
            while (letter >= 0 && !text.at(letter).isLetterOrNumber()) --letter;
            if (letter < 0) continue;
            const auto layout = report::LayoutTextItem(item, nullptr, k);
            // On different lines the horizontal distance says nothing about their being side by
            // side.
            if (layout->lineForTextPosition(int(letter)).lineNumber() != layout->lineForTextPosition(int(dots)).lineNumber()) continue;
            // The ellipsis follows the last letter kept, beside it (a full stop or a bracket between).
            const QRectF a = GlyphsOf(*layout, letter), b = GlyphsOf(*layout, dots);
            // The positive difference is the gap, on whichever side the ellipsis stands: a letter
            // at 112 to 120 and dots at 90 to 108 give -30 and 4, so 4. Overlapping glyphs give a
            // negative gap and pass. The limit of 15 is 1.5 mm.
            const qreal gap = std::max(b.left() - a.right(), a.left() - b.right());
            if (gap > 15)
                fault(QStringLiteral("the ellipsis stands %1 away from \"%2\", the last letter kept").arg(Mm(gap / k), QString(text.at(letter))));
        }
    return found;
}

QStringList EmptyCodeBoxes(const QString &aLayout, const report::ReportDocument &aDocument) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p) {
        const auto &items = aDocument.pages[static_cast<size_t>(p)].items;
        for (const report::DisplayItem &box : items) {
            if (box.kind != report::ItemKind::Rect || box.element != QLatin1String("HeaderBox")) continue;
            const bool holdsText = std::any_of(items.begin(), items.end(), [&box](const report::DisplayItem &aItem) {
                // The text's centre decides, so a label slightly larger than the box still counts
                // as held by it.
                return aItem.kind == report::ItemKind::Text && !aItem.text.trimmed().isEmpty() && box.rect.contains(aItem.rect.center());
            });
            if (!holdsText) found << QStringLiteral("%1 p%2: the code box holds no statement code").arg(aLayout).arg(p + 1);
        }
    }
    return found;
}

// Compares the measured width of each aHeader text, placed by its alignment, with the sides of the
// frame round it. Height is not looked at.
QStringList CodeBoxOverflows(const QString &aLayout, const report::ReportDocument &aDocument, const QString &aHeader) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p) {
        const auto &items = aDocument.pages[static_cast<size_t>(p)].items;
        for (const report::DisplayItem &code : items) {
            if (code.kind != report::ItemKind::Text || code.element != aHeader) continue;
            // Frames may be nested, so the smallest one by area that contains the label's centre
            // is taken. A label 20 mm wide accepts a frame up to 60 mm wide as its box.
            const report::DisplayItem *box = nullptr;
            for (const report::DisplayItem &frame : items)
                if (frame.kind == report::ItemKind::Rect && frame.rect.contains(code.rect.center()) &&
                    (!box || frame.rect.width() * frame.rect.height() < box->rect.width() * box->rect.height()))
                    box = &frame;
            // A frame much larger than the label is the page's frame, not a code box.
            if (!box || box->rect.width() > 3 * code.rect.width()) continue;
            const auto [left, right] = TextSpan(code, report::MeasureText(code).widthMm);
            // A centred code 24 mm wide in the middle of a box from 90 to 110 spans 88 to 112 and
            // is reported; 0.05 mm over either side is let pass.
            if (left < box->rect.left() - 0.05 || right > box->rect.right() + 0.05)
                found << QStringLiteral("%1 p%2 %3 \"%4\" spans %5 to %6, its box %7 to %8")
                             .arg(aLayout)
                             .arg(p + 1)
                             .arg(code.element, code.text, Mm(left), Mm(right), Mm(box->rect.left()), Mm(box->rect.right()));
        }
    }
    return found;
}

}  // namespace zel::test
