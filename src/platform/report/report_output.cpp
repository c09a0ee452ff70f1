#include "platform/report/report_output.h"

#include <QFontDatabase>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include "platform/report/pdf_file.h"
#include <QPrinter>
#include <QTextLine>
#include <optional>

namespace zel::report {

QString ReportFontFamily() { return QStringLiteral("Noto Naskh Arabic"); }

bool ReportFontAvailable() { return QFontDatabase::families().contains(ReportFontFamily()); }

QFont ReportFont(qreal aPointSize, bool aBold) {
    QFont font(ReportFontFamily());
    font.setPointSizeF(aPointSize);
    font.setBold(aBold);
    return font;
}

namespace {

QPageLayout PageLayoutOf(const PageSetup &aPage) {
    const QPageSize size(aPage.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter);
    return QPageLayout(size, aPage.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QPen DevicePen(const QPen &aPen, qreal aPixelsPerMm) {
    QPen pen(aPen);
    pen.setWidthF(aPen.widthF() * aPixelsPerMm);
    return pen;
}

QRectF ToDevice(const QRectF &aRect, qreal k) {
    return QRectF(aRect.left() * k, aRect.top() * k, aRect.width() * k, aRect.height() * k);
}

// The stretches of aText that begin with a Latin letter, with the blanks, digits and signs up to the
// next Arabic letter or line (blanks at their end left out).
QList<std::pair<int, int>> LatinStretches(const QString &aText) {
    QList<std::pair<int, int>> stretches;
    const int n = int(aText.size());
    for (int i = 0; i < n;) {
        if (!(aText.at(i).isLetter() && aText.at(i).script() == QChar::Script_Latin)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && aText.at(end).script() != QChar::Script_Arabic && aText.at(end) != u'\n' && aText.at(end) != QChar::LineSeparator) ++end;
        int last = end;
        while (last > i && aText.at(last - 1).isSpace()) --last;
        stretches.append({i, last - i});
        i = end;
    }
    return stretches;
}

std::unique_ptr<QTextLayout> LayOut(const DisplayItem &aItem, const QFont &aFont, QPaintDevice *aDevice, qreal aPixelsPerMm) {
    auto layout = std::make_unique<QTextLayout>(aItem.text, aFont, aDevice);
    // Latin words print in the Latin face (the one Qt falls back to for their letters), their signs and
    // blanks with them: the report font sets a full stop in a Latin word with a glyph of its own that
    // stands for no character, which the PDF's text then lacks ("S A L" copied for "S.A.L.").
    if (const QList<std::pair<int, int>> latin = LatinStretches(aItem.text); !latin.isEmpty()) {
        QFont face(QStringLiteral("Noto Sans"));
        face.setPointSizeF(aFont.pointSizeF());
        face.setBold(aFont.bold());
        if (aDevice) face = QFont(face, aDevice);
        QList<QTextLayout::FormatRange> ranges;
        for (const auto &[start, length] : latin) {
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = length;
            range.format.setFont(face);
            ranges.append(range);
        }
        layout->setFormats(ranges);
    }
    // Keeps the glyphs of the layout: drawing would otherwise shape the text a second time.
    layout->setCacheEnabled(true);
    QTextOption option(Qt::Alignment(aItem.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute);
    option.setTextDirection(aItem.direction);
    option.setWrapMode(aItem.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout->setTextOption(option);
    const qreal width = aItem.rect.width() * aPixelsPerMm;
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

struct FontKey {
    qreal pointSize;
    bool bold;
    int dpi;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &aKey, size_t aSeed = 0) { return qHashMulti(aSeed, aKey.pointSize, aKey.bold, aKey.dpi); }

}  // namespace

std::unique_ptr<QTextLayout> LayoutTextItem(const DisplayItem &aItem, QPaintDevice *aDevice, qreal aPixelsPerMm) {
    return LayOut(aItem, ReportFont(aItem.fontPt, aItem.bold), aDevice, aPixelsPerMm);
}

size_t qHash(const TextKey &aKey, size_t aSeed) {
    return qHashMulti(aSeed, aKey.text, aKey.fontPt, aKey.bold, aKey.wrap, aKey.alignment, int(aKey.direction), aKey.width,
                      aKey.dpiX, aKey.dpiY);
}

TextKey TextKeyOf(const DisplayItem &aItem, const QPaintDevice *aDevice, qreal aPixelsPerMm) {
    return {aItem.text,
            aItem.fontPt,
            aItem.bold,
            aItem.wrap,
            int(aItem.alignment & Qt::AlignHorizontal_Mask),
            aItem.direction,
            aItem.rect.width() * aPixelsPerMm,
            aDevice ? aDevice->logicalDpiX() : 0,
            aDevice ? aDevice->logicalDpiY() : 0};
}

struct TextLayoutCache::Entries {
    QHash<TextKey, std::shared_ptr<const LaidOutText>> layouts;
    // The report fonts already resolved for the device: a font made afresh for each text would
    // look its font engines up again.
    QHash<FontKey, QFont> fonts;
};

TextLayoutCache::TextLayoutCache() : m_entries(std::make_unique<Entries>()) {}
TextLayoutCache::~TextLayoutCache() = default;

const QTextLayout &TextLayoutCache::layout(const DisplayItem &aItem, QPaintDevice *aDevice, qreal aPixelsPerMm) {
    if (aItem.laidOut && aItem.laidOut->key == TextKeyOf(aItem, aDevice, aPixelsPerMm)) return *aItem.laidOut->layout;
    return *laidOut(aItem, aDevice, aPixelsPerMm)->layout;
}

std::shared_ptr<const LaidOutText> TextLayoutCache::laidOut(const DisplayItem &aItem, QPaintDevice *aDevice, qreal aPixelsPerMm) {
    TextKey key = TextKeyOf(aItem, aDevice, aPixelsPerMm);
    auto &layouts = m_entries->layouts;
    if (const auto found = layouts.constFind(key); found != layouts.constEnd()) return *found;
    if (layouts.size() >= kLimit) layouts.clear();
    const FontKey fontKey{aItem.fontPt, aItem.bold, key.dpiY};
    auto font = m_entries->fonts.find(fontKey);
    if (font == m_entries->fonts.end()) {
        QFont resolved = ReportFont(aItem.fontPt, aItem.bold);
        if (aDevice) resolved = QFont(resolved, aDevice);
        font = m_entries->fonts.insert(fontKey, resolved);
    }
    auto text = std::make_shared<LaidOutText>(LaidOutText{key, LayOut(aItem, *font, aDevice, aPixelsPerMm)});
    layouts.insert(std::move(key), text);
    return text;
}

void paintPage(const ReportDocument &aDocument, int aPage, QPainter &aPainter, TextLayoutCache *aCache) {
    if (aPage < 0 || aPage >= aDocument.pageCount()) return;
    std::optional<TextLayoutCache> pageTexts;
    if (!aCache) aCache = &pageTexts.emplace();
    QPaintDevice *device = aPainter.device();
    const qreal k = device->logicalDpiX() / 25.4;
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing);
    for (const DisplayItem &item : aDocument.pages[static_cast<size_t>(aPage)].items) {
        switch (item.kind) {
        case ItemKind::Rect:
            aPainter.setPen(DevicePen(item.pen, k));
            aPainter.setBrush(item.brush);
            aPainter.drawRect(ToDevice(item.rect, k));
            break;
        case ItemKind::Line:
            aPainter.setPen(DevicePen(item.pen, k));
            aPainter.drawLine(QLineF(item.line.p1() * k, item.line.p2() * k));
            break;
        case ItemKind::Cell:
            aPainter.setPen(DevicePen(item.pen, k));
            aPainter.setBrush(Qt::NoBrush);
            aPainter.drawRect(ToDevice(item.rect, k));
            [[fallthrough]];
        case ItemKind::Text: {
            if (item.text.isEmpty()) break;
            const QTextLayout &layout = aCache->layout(item, device, k);
            const QRectF rect = ToDevice(item.rect, k);
            const qreal height = layout.boundingRect().height();
            qreal top = rect.top();
            if (item.alignment & Qt::AlignVCenter) top += (rect.height() - height) / 2;
            else if (item.alignment & Qt::AlignBottom) top += rect.height() - height;
            aPainter.setPen(QPen(item.pen.color()));
            // Never clipped: the document build set the text small enough to fit its box (down to the
            // smallest size, past which it prints whole beyond it and the layout check tells).
            layout.draw(&aPainter, QPointF(rect.left(), top));
            break;
        }
        }
    }
    aPainter.restore();
}

bool writePdf(const ReportDocument &aDocument, const QString &aPath, QString *aReason) {
    PdfPrintJob job(aPath, kLayoutDpi);
    const bool ok = job.add(aDocument) && job.end();
    if (!ok && aReason) *aReason = job.reason();
    return ok;
}

bool printDocument(const ReportDocument &aDocument, QPrinter &aPrinter, QString *aReason) {
    if (PdfPrintJob::WritesFile(aPrinter)) {
        PdfPrintJob job(aPrinter);
        const bool ok = job.add(aDocument) && job.end();
        if (!ok && aReason) *aReason = job.reason();
        return ok;
    }
    aPrinter.setFullPage(true);
    aPrinter.setPageLayout(PageLayoutOf(aDocument.page));
    QPainter painter;
    if (!painter.begin(&aPrinter)) return false;
    TextLayoutCache texts;
    for (int page = 0; page < aDocument.pageCount(); ++page) {
        if (page > 0 && !aPrinter.newPage()) {
            painter.end();
            return false;
        }
        paintPage(aDocument, page, painter, &texts);
    }
    return painter.end();
}

PdfPrintJob::PdfPrintJob(QPrinter &aPrinter) : PdfPrintJob(aPrinter.outputFileName(), aPrinter.resolution()) {}

PdfPrintJob::PdfPrintJob(const QString &aPath, int aDpi) : m_file(std::make_unique<PdfFile>(aPath, aDpi)) {}

PdfPrintJob::~PdfPrintJob() { end(); }

bool PdfPrintJob::WritesFile(const QPrinter &aPrinter) {
    return aPrinter.outputFormat() == QPrinter::PdfFormat && !aPrinter.outputFileName().isEmpty();
}

bool PdfPrintJob::add(const ReportDocument &aDocument) {
    if (m_ended || m_failed || m_file->failed()) {
        m_failed = true;
        return false;
    }
    if (aDocument.pageCount() == 0) return true;
    QPdfWriter *writer = m_file->writer();
    // The PDF engine takes a new page layout while painting; it applies from the next page.
    if (!m_painter) {
        writer->setPageLayout(PageLayoutOf(aDocument.page));
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(writer)) m_failed = true;
    } else if (!writer->setPageLayout(PageLayoutOf(aDocument.page)) || !writer->newPage()) {
        m_failed = true;
    }
    for (int page = 0; !m_failed && page < aDocument.pageCount(); ++page) {
        if (page > 0 && !writer->newPage()) m_failed = true;
        else paintPage(aDocument, page, *m_painter, &m_texts);
    }
    // A write the disk refused fails the job at once: the rest would not reach the file either.
    if (m_file->failed()) m_failed = true;
    return !m_failed;
}

bool PdfPrintJob::end() {
    if (m_ended) return !m_failed;
    m_ended = true;
    const bool painted = m_painter != nullptr;
    if (m_painter && m_painter->isActive() && !m_painter->end()) m_failed = true;
    m_painter.reset();
    // A job that printed nothing makes no file; one that failed leaves none.
    if (!m_failed && painted && !m_file->commit()) m_failed = true;
    if (m_failed) m_reason = m_file->reason();
    m_file.reset();
    return !m_failed;
}

QString PdfPrintJob::reason() const { return m_reason; }

}  // namespace zel::report

namespace zel::report {

void ReportDocumentPages::paintPage(int aPage, QPainter &aPainter) const {
    if (!m_document) return;
    // The composer paints in device pixels of the painter's device; the caller's painter already
    // maps millimetres onto that device, so undo the composer's own scale first.
    const qreal k = aPainter.device()->logicalDpiX() / 25.4;
    aPainter.save();
    aPainter.scale(1 / k, 1 / k);
    report::paintPage(*m_document, aPage - 1, aPainter);
    aPainter.restore();
}

}  // namespace zel::report
