#include "platform/report/report_document.h"

#include <QImage>
#include <QTextLine>
#include <algorithm>
#include <optional>

#include "platform/report/report_output.h"
#include "platform/ui/bidi_text.h"

namespace zel::report {

namespace {
constexpr qreal kFitToleranceMm = 0.05;
// The share of its declared size below which a text that may be cut is cut rather than set smaller.
constexpr qreal kSmallestCutShare = 0.8;

// A device of the printers' resolution, so that the sizes are those of the PDF or the printer.
QPaintDevice *MeasuringDevice() {
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

qreal MeasuringPixelsPerMm() { return MeasuringDevice()->logicalDpiX() / 25.4; }

TextExtent ExtentOf(const QTextLayout &aLayout) {
    const qreal k = MeasuringPixelsPerMm();
    qreal width = 0;
    qreal height = 0;
    for (int i = 0; i < aLayout.lineCount(); ++i) {
        const QTextLine line = aLayout.lineAt(i);
        width = std::max(width, line.naturalTextWidth());
        height += line.height();
    }
    return {width / k, height / k, aLayout.lineCount()};
}

bool ExtentFits(const TextExtent &aExtent, const QRectF &aBox) {
    return aExtent.widthMm <= aBox.width() + kFitToleranceMm &&
           (aExtent.lines <= 1 || aExtent.heightMm <= aBox.height() + kFitToleranceMm);
}
}  // namespace

TextExtent MeasureText(const DisplayItem &aItem) {
    return ExtentOf(*LayoutTextItem(aItem, MeasuringDevice(), MeasuringPixelsPerMm()));
}

bool TextFitsBox(const DisplayItem &aItem) { return aItem.text.isEmpty() || ExtentFits(MeasureText(aItem), aItem.rect); }

QStringList NineBoxCellsLeftToRight(const QString &aText) {
    QStringList logical = aText.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    while (logical.size() < 9) logical.append(QString());
    logical = logical.mid(0, 9);
    QStringList cells;
    for (int i = 8; i >= 0; --i) cells.append(logical[i]);
    return cells;
}

namespace {

// The direction of the character at aAt of aText (a pair of surrogates read as one) when it is a
// strong letter; nullopt for any other.
std::optional<Qt::LayoutDirection> StrongDirectionAt(const QString &aText, qsizetype aAt) {
    char32_t c = aText.at(aAt).unicode();
    if (QChar::isHighSurrogate(c) && aAt + 1 < aText.size() && aText.at(aAt + 1).isLowSurrogate())
        c = QChar::surrogateToUcs4(aText.at(aAt), aText.at(aAt + 1));
    switch (QChar::direction(c)) {
    case QChar::DirL: return Qt::LeftToRight;
    case QChar::DirR:
    case QChar::DirAL: return Qt::RightToLeft;
    default: return std::nullopt;
    }
}

// The direction of aText's first strong letter outside any isolate (the paragraph rule of the
// bidirectional algorithm); nullopt for a text without one (an amount, a date, a sign).
std::optional<Qt::LayoutDirection> FirstStrongDirectionOf(const QString &aText) {
    int isolates = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar::Direction d = aText.at(i).direction();
        if (d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI) ++isolates;
        else if (d == QChar::DirPDI && isolates > 0) --isolates;
        else if (isolates == 0)
            if (const auto own = StrongDirectionAt(aText, i)) return own;
    }
    return std::nullopt;
}

// The direction of aText's last strong letter; nullopt without one.
std::optional<Qt::LayoutDirection> LastStrongDirectionOf(const QString &aText) {
    for (qsizetype i = aText.size() - 1; i >= 0; --i) {
        if (aText.at(i).isLowSurrogate() && i > 0 && aText.at(i - 1).isHighSurrogate()) --i;
        if (const auto own = StrongDirectionAt(aText, i)) return own;
    }
    return std::nullopt;
}

bool IsOpener(QChar c) { return QStringView(u"([{\u00AB\u201C\u2018").contains(c); }
bool IsIsolateStart(QChar c) { return c == QChar(0x2066) || c == QChar(0x2067) || c == QChar(0x2068); }

// The start of aWhole of aLength characters as a cut text shows it, the ellipsis at the logical end
// of what is kept: no blank or opening bracket left before it ("(…"); a cut inside a Latin run, or
// where one ends with nothing but blanks and signs after it, keeps the ellipsis at that run's end
// ("Cedar Trading S.A.L.…", not "…Cedar"), within its isolate.
QString CutText(const QString &aWhole, qsizetype aLength, Qt::LayoutDirection aParagraph) {
    if (aLength > 0 && aWhole.at(aLength - 1).isHighSurrogate()) --aLength;
    QString start = aWhole.left(aLength);
    while (!start.isEmpty() && (start.back().isSpace() || IsOpener(start.back()) || IsIsolateStart(start.back()))) start.chop(1);
    int open = 0;
    qsizetype lastPop = -1;
    for (qsizetype i = 0; i < start.size(); ++i) {
        if (IsIsolateStart(start.at(i))) ++open;
        else if (start.at(i) == QChar(0x2069) && open > 0) --open, lastPop = i;
    }
    if (open > 0) return start + QChar(0x2026) + QString(open, QChar(0x2069));
    if (lastPop >= 0) {
        const QStringView after = QStringView(start).sliced(lastPop + 1);
        if (std::none_of(after.begin(), after.end(), [](QChar c) { return c.isLetterOrNumber() || c == u')'; }))
            return start.left(lastPop) + QChar(0x2026) + QChar(0x2069);
        // A run kept whole inside its brackets ("(Cedar Trading Holding)"): the brackets join its
        // isolate, the ellipsis after the closing one, so that it stands beside it and not at the
        // run's other end.
        qsizetype closers = 0;
        while (closers < after.size() && after.at(closers) == u')') ++closers;
        const bool signsAfter = std::none_of(after.begin() + closers, after.end(), [](QChar c) { return c.isLetterOrNumber() || c == u')'; });
        qsizetype isolate = lastPop, depth = 0;
        for (; isolate >= 0; --isolate) {
            if (start.at(isolate) == QChar(0x2069)) ++depth;
            else if (IsIsolateStart(start.at(isolate)) && --depth == 0) break;
        }
        if (closers > 0 && signsAfter && isolate >= closers &&
            std::all_of(start.begin() + (isolate - closers), start.begin() + isolate, [](QChar c) { return c == u'('; }))
            return start.left(isolate - closers) + start.at(isolate) + start.mid(isolate - closers, closers) +
                   start.mid(isolate + 1, lastPop - isolate - 1) + QString(closers, u')') + QChar(0x2026) + QChar(0x2069);
    }
    // A cut inside a run of the other direction with no isolate ("شركة Cedar Trad") keeps the ellipsis
    // at that run's end: a mark of the run's direction follows it.
    const std::optional<Qt::LayoutDirection> kept = LastStrongDirectionOf(start);
    const bool insideRun = kept && *kept != aParagraph && kept == FirstStrongDirectionOf(aWhole.mid(aLength));
    start += QChar(0x2026);
    if (insideRun) start += QChar(*kept == Qt::LeftToRight ? 0x200E : 0x200F);
    return start;
}

// Keeps the longest start of the text that fits its box (wrapped, its lines) with an ellipsis
// after it (at the end of the reading); gives its layout.
std::shared_ptr<const LaidOutText> Elide(DisplayItem &aItem, TextLayoutCache &aTexts) {
    QPaintDevice *device = MeasuringDevice();
    const qreal k = MeasuringPixelsPerMm();
    const QString whole = aItem.text;
    const Qt::LayoutDirection paragraph = aItem.direction;
    const auto cut = [&whole, paragraph](qsizetype aLength) { return CutText(whole, aLength, paragraph); };
    // Binary search for the longest start that fits; an ellipsis alone is what is left at worst.
    qsizetype fits = 0, over = whole.size();
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        aItem.text = cut(middle);
        if (ExtentFits(ExtentOf(*aTexts.laidOut(aItem, device, k)->layout), aItem.rect)) fits = middle;
        else over = middle;
    }
    aItem.text = cut(fits);
    return aTexts.laidOut(aItem, device, k);
}

// Sets a text smaller until it fits its box: first in proportion to its overflow,
// then in small steps, never below kSmallestFittedPt. The item keeps the layout of its final size
// for the painter. A text that may be cut is set smaller only down to kSmallestCutShare of its
// size, and cut there.
void FitText(DisplayItem &aItem, TextLayoutCache &aTexts, bool aElide) {
    if (aItem.text.isEmpty()) return;
    QPaintDevice *device = MeasuringDevice();
    const qreal k = MeasuringPixelsPerMm();
    std::shared_ptr<const LaidOutText> text = aTexts.laidOut(aItem, device, k);
    TextExtent extent = ExtentOf(*text->layout);
    if (!ExtentFits(extent, aItem.rect)) {
        // A text that may be cut is cut at a size that still reads well, not at the smallest.
        const bool elide = aElide;
        const qreal smallest = elide ? std::max(kSmallestFittedPt, kSmallestCutShare * aItem.fontPt) : kSmallestFittedPt;
        qreal size = aItem.fontPt;
        if (!aItem.wrap && extent.widthMm > 0) size *= aItem.rect.width() / extent.widthMm;
        aItem.fontPt = std::max(smallest, std::min(size, aItem.fontPt - 0.25));
        for (;;) {
            text = aTexts.laidOut(aItem, device, k);
            if (aItem.fontPt <= smallest || ExtentFits(ExtentOf(*text->layout), aItem.rect)) break;
            aItem.fontPt = std::max(smallest, aItem.fontPt - 0.25);
        }
        if (elide && !ExtentFits(ExtentOf(*text->layout), aItem.rect)) text = Elide(aItem, aTexts);
    }
    aItem.laidOut = std::move(text);
}

// Words may be cut; an amount, a date or a number is set smaller and printed whole.
bool HoldsWords(const QString &aText) {
    return std::any_of(aText.begin(), aText.end(), [](QChar c) { return c.isLetter(); });
}

void AddField(ReportPage &aPage, int aPageNumber, const Field &aField, QPointF aOrigin, TextLayoutCache &aTexts) {
    if (!aField.visible) return;
    const QRectF rect = aField.rect.translated(aOrigin);
    const bool valueLabel = aField.kind == ElementKind::ValueLabel || aField.kind == ElementKind::ComputedLabel;
    DisplayItem item;
    item.element = aField.name;
    item.valueLabel = valueLabel;
    item.pen = aField.style.pen;
    item.brush = aField.style.brush;
    if (aField.kind == ElementKind::Shape) {
        switch (aField.shape) {
        case ShapeKind::Rectangle:
        case ShapeKind::Frame:
            item.kind = ItemKind::Rect;
            item.rect = rect;
            if (aField.shape == ShapeKind::Frame) item.brush = Qt::NoBrush;
            break;
        case ShapeKind::HorizontalLine:
            item.kind = ItemKind::Line;
            item.line = QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y());
            item.rect = QRectF(item.line.p1(), item.line.p2());
            break;
        case ShapeKind::VerticalLine:
            item.kind = ItemKind::Line;
            item.line = QLineF(rect.center().x(), rect.top(), rect.center().x(), rect.bottom());
            item.rect = QRectF(item.line.p1(), item.line.p2());
            break;
        }
        aPage.items.push_back(item);
        return;
    }
    item.fontPt = item.designPt = aField.style.fontPt;
    item.bold = aField.style.bold;
    item.wrap = aField.style.wrap;
    item.direction = aField.style.direction;
    item.alignment = aField.style.alignment;
    // A nine-box text that is not in the box form (a number too long for the boxes) prints whole
    // across them, set smaller where it must be.
    if (aField.style.form == TextForm::NineBoxes && (aField.text.isEmpty() || aField.text.startsWith(QLatin1Char('|')))) {
        // The boxes are part of the form: they print even when the label prints nothing.
        const QStringList cells = NineBoxCellsLeftToRight(aField.text);
        const qreal width = rect.width() / 9;
        item.kind = ItemKind::Cell;
        item.brush = Qt::NoBrush;
        item.alignment = Qt::AlignCenter;
        for (int i = 0; i < 9; ++i) {
            item.rect = QRectF(rect.left() + i * width, rect.top(), width, rect.height());
            item.text = cells[i];
            aPage.items.push_back(item);
        }
        return;
    }
    item.text = aField.style.form == TextForm::PageNumber ? QString::number(aPageNumber) : aField.text;
    if (item.text.isEmpty()) return;
    // A text set to read right to left (a typed name, an address, an Arabic caption in reading order)
    // reads as a user's text does: left to right only when it holds no Arabic letter, so that
    // "Cedar Trading S.A.L." keeps its full stop at its end and "ABC للتجارة ش.م.ل." at its left.
    // Captions kept as a left-to-right line shows them keep their base.
    // Each Latin run of a text read right to left prints as one left-to-right piece: "Cedar Trading
    // S.A.L. - فرع بيروت" with the full stop at the end of S.A.L., not at the left of Cedar.
    if (item.direction == Qt::RightToLeft)
        if (const auto own = UserTextDirection(item.text)) item.direction = *own;
    if (item.direction == Qt::RightToLeft) item.text = IsolateLatinRuns(item.text);
    item.kind = ItemKind::Text;
    item.rect = rect;
    FitText(item, aTexts, aField.style.elide && HoldsWords(item.text));
    aPage.items.push_back(item);
}

class Composer {
public:
    Composer(const ReportDefinition &aReport, const FieldMap &aFields)
        : m_report(aReport), m_fields(aFields), m_area(aReport.page.printableRectMm()) {
        m_doc.page = aReport.page;
        for (size_t b = 0; b < aReport.bands.size(); ++b) {
            if (aReport.bands[b].kind == BandKind::PageFooter) m_footerHeight += aReport.bands[b].heightMm;
            m_bandElements.push_back(aReport.bandElements(static_cast<int>(b)));
        }
    }

    ReportDocument run() {
        newPage(true);
        for (BandKind kind : {BandKind::Detail, BandKind::Summary})
            for (size_t b = 0; b < m_report.bands.size(); ++b) {
                const Band &band = m_report.bands[b];
                if (band.kind != kind) continue;
                if (!band.repeated()) {
                    place(static_cast<int>(b), -1);
                    continue;
                }
                const int rows = m_fields.rowCount(static_cast<int>(b));
                for (int row = 0; row < rows; ++row) place(static_cast<int>(b), row);
            }
        return std::move(m_doc);
    }

private:
    qreal limit() const { return m_area.bottom() - m_footerHeight; }

    void newPage(bool aFirst) {
        m_doc.pages.emplace_back();
        m_y = m_area.top();
        if (aFirst) placeKind(BandKind::Title);
        placeKind(BandKind::PageHeader);
        qreal footerY = limit();
        for (size_t b = 0; b < m_report.bands.size(); ++b)
            if (m_report.bands[b].kind == BandKind::PageFooter) {
                addBand(static_cast<int>(b), -1, footerY);
                footerY += m_report.bands[b].heightMm;
            }
    }

    void placeKind(BandKind aKind) {
        for (size_t b = 0; b < m_report.bands.size(); ++b)
            if (m_report.bands[b].kind == aKind) {
                addBand(static_cast<int>(b), -1, m_y);
                m_y += m_report.bands[b].heightMm;
            }
    }

    // Places a detail or summary band, on a new page when it no longer fits on this one (a band
    // taller than a whole page stays where it starts).
    void place(int aBand, int aRow) {
        const qreal height = m_report.bands[static_cast<size_t>(aBand)].heightMm;
        if (m_y + height > limit() + 1e-6 && m_placedOnPage) {
            newPage(false);
            m_placedOnPage = false;
        }
        addBand(aBand, aRow, m_y);
        m_y += height;
        m_placedOnPage = true;
    }

    void addBand(int aBand, int aRow, qreal aTop) {
        const QPointF origin(m_area.left(), aTop);
        for (const ReportElement *e : m_bandElements[static_cast<size_t>(aBand)])
            if (const Field *f = m_fields.find(e->name(), aRow))
                AddField(m_doc.pages.back(), static_cast<int>(m_doc.pages.size()), *f, origin, m_texts);
    }

    const ReportDefinition &m_report;
    const FieldMap &m_fields;
    QRectF m_area;
    std::vector<std::vector<ReportElement *>> m_bandElements;
    qreal m_footerHeight = 0;
    qreal m_y = 0;
    bool m_placedOnPage = false;
    TextLayoutCache m_texts;
    ReportDocument m_doc;
};

}  // namespace

ReportDocument compose(const ReportDefinition &aReport, const FieldMap &aFields) {
    return Composer(aReport, aFields).run();
}

}  // namespace zel::report
