#pragma once
// Painting a composed report: one page onto any painter, a whole document into a PDF file or onto
// a printer. Texts are set in the report font, shaped by Qt and embedded in PDFs.

#include <QFont>
#include <QTextLayout>
#include <memory>

#include "platform/report/page_source.h"
#include "platform/report/pdf_file.h"
#include "platform/report/report_document.h"

class QPainter;
class QPrinter;
class QPaintDevice;

namespace zel::report {

// The font family of every printed text; it carries the Arabic letter forms.
QString ReportFontFamily();
// Whether the report font is installed (without it Qt would fall back to a font without Arabic).
bool ReportFontAvailable();
QFont ReportFont(qreal aPointSize, bool aBold);

// The text of a Text or Cell item laid out in lines for aDevice (nullptr: the screen) at
// aPixelsPerMm, with the item's base direction and its alignment taken as visual.
std::unique_ptr<QTextLayout> LayoutTextItem(const DisplayItem &aItem, QPaintDevice *aDevice, qreal aPixelsPerMm);

// Everything a laid-out text depends on; the pen and the vertical place are applied when it is drawn.
struct TextKey {
    QString text;
    qreal fontPt;
    bool bold;
    bool wrap;
    int alignment;
    Qt::LayoutDirection direction;
    qreal width;
    int dpiX, dpiY;
    bool operator==(const TextKey &) const = default;
};
size_t qHash(const TextKey &aKey, size_t aSeed = 0);
TextKey TextKeyOf(const DisplayItem &aItem, const QPaintDevice *aDevice, qreal aPixelsPerMm);

// A text laid out for a device, with what it was laid out from.
struct LaidOutText {
    TextKey key;
    std::unique_ptr<QTextLayout> layout;
};

// The laid-out texts of one painting job (a file, a printer job) or of one document build: the same
// caption in the same font, box width, alignment, direction and wrapping on a device of the same
// resolution is shaped once and drawn again from here. Bounded: it starts over past kLimit texts.
class TextLayoutCache {
public:
    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache &) = delete;
    TextLayoutCache &operator=(const TextLayoutCache &) = delete;

    static constexpr int kLimit = 8192;
    // The item's text laid out as LayoutTextItem lays it out: the one the item carries when it was
    // laid out for this device, else one of this cache.
    const QTextLayout &layout(const DisplayItem &aItem, QPaintDevice *aDevice, qreal aPixelsPerMm);
    // The same, held for the item to carry.
    std::shared_ptr<const LaidOutText> laidOut(const DisplayItem &aItem, QPaintDevice *aDevice, qreal aPixelsPerMm);

private:
    struct Entries;
    std::unique_ptr<Entries> m_entries;
};

// Paints page aPage (from 0) with the paper's top-left corner at the painter's origin; texts laid
// out before in aCache are not laid out again (without a cache: only within the page).
void paintPage(const ReportDocument &aDocument, int aPage, QPainter &aPainter, TextLayoutCache *aCache = nullptr);

// False when the file cannot be written whole (aReason, when given, says why); nothing is then left
// under aPath.
bool writePdf(const ReportDocument &aDocument, const QString &aPath, QString *aReason = nullptr);
// Sets the printer's paper and orientation and prints every page; false when the printer refused
// the job or a page. A printer that writes a PDF file writes it as PdfPrintJob does.
bool printDocument(const ReportDocument &aDocument, QPrinter &aPrinter, QString *aReason = nullptr);

// Several reports as one job on a printer that writes a PDF file: a job of its own each would leave
// only the last report in the file. Each report keeps its own paper and orientation. The file is
// written by a writer of the job's own (PdfFile), never by the printer: it stands under its name
// only once read back whole, and a failed job leaves the printer as it was.
class PdfPrintJob {
public:
    explicit PdfPrintJob(QPrinter &aPrinter);
    // The file aPath at aDpi.
    PdfPrintJob(const QString &aPath, int aDpi);
    ~PdfPrintJob();
    PdfPrintJob(const PdfPrintJob &) = delete;
    PdfPrintJob &operator=(const PdfPrintJob &) = delete;

    // Whether aPrinter writes a PDF file (the print dialog's "print to file").
    static bool WritesFile(const QPrinter &aPrinter);
    // Appends every page of aDocument; false when the file could not be started or a page refused.
    bool add(const ReportDocument &aDocument);
    // Finishes the file and moves it in; false when a report was refused or the file could not be
    // finished whole (reason() says why; nothing then stands under its name).
    bool end();
    QString reason() const;

private:
    std::unique_ptr<PdfFile> m_file;
    std::unique_ptr<QPainter> m_painter;
    TextLayoutCache m_texts;
    QString m_reason;
    bool m_failed = false;
    bool m_ended = false;
};

// A composed report as the preview window pages through it (pages from 1, painter in millimetres).
class ReportDocumentPages : public PageSource {
public:
    explicit ReportDocumentPages(std::shared_ptr<const ReportDocument> aDocument) : m_document(std::move(aDocument)) {}
    int pageCount() const override { return m_document ? m_document->pageCount() : 0; }
    QSizeF pageSizeMm() const override { return m_document ? m_document->page.pageSizeMm() : QSizeF(); }
    void paintPage(int aPage, QPainter &aPainter) const override;

private:
    std::shared_ptr<const ReportDocument> m_document;
};

}  // namespace zel::report
