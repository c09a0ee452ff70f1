/*
 * Sends reports and page sources to paper or to a PDF file through one shared QPrinter, whose
 * settings decide between the two. ChoosePrinter sets that printer up, BeginRun opens a run, Print
 * adds documents and EndRun closes it; within a run, documents bound for a file collect in one
 * PdfPrintJob, while paper documents are printed separately. PrintPages draws a page source
 * outside a run. Failures from Print, EndRun and PrintPages meet in failed, which stores the
 * message and swaps in a new printer, so a QPrinter reference must not be kept across these calls.
 */
#include "printing/print_service.h"

#include "printing/printer_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/tables/company_context.h"
#include "core/values/messages.h"
#include "platform/report/page_source.h"
#include "platform/report/pdf_file.h"
#include "platform/report/print_dialog.h"
#include "platform/report/report_output.h"
#include "platform/ui/bidi_text.h"

namespace zel {

namespace {
void freeServicePrinter() { PrintService::instance().Reset(); }

// Why the file aPath cannot be written, or empty when it can. No file is opened to find out: a
// close() of any descriptor of a company's database would drop SQLite's locks on it.
QString WhyNotWritable(const QString &aPath) {
    const QFileInfo info(aPath);
    if (!info.absoluteDir().exists()) return QStringLiteral("المجلد غير موجود");
    if (info.isDir()) return QStringLiteral("هذا الاسم اسم مجلد");
    // company.db and the files SQLite keeps beside it.
    if (info.fileName().startsWith(QLatin1String(TableCompany::kDatabaseFile), Qt::CaseInsensitive))
        return QStringLiteral("هذا ملف بيانات الشركة");
    const bool writable = info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
    return writable ? QString() : QStringLiteral("لا يمكن الكتابة فيه");
}
}  // namespace

QString PdfFileFailedMessage(const QString &aPath, const QString &aReason) {
    QString text = QStringLiteral("تعذر الطبع على الملف ") + QChar(kLeftToRightIsolate) + QDir::toNativeSeparators(aPath) +
                   QChar(kPopDirectionalIsolate);
    if (!aReason.isEmpty()) text += QStringLiteral(": ") + aReason;
    return text;
}

QString PdfFileNotMadeMessage(const QString &aPath, const QString &aReason) {
    return PdfFileFailedMessage(aPath, aReason.isEmpty() ? QStringLiteral("لم يُكتب الملف كاملاً") : aReason) +
           QStringLiteral("\nلم يُنشأ الملف، وما كان يحمل هذا الاسم بقي كما كان.");
}

PrintService &PrintService::instance() {
    static PrintService service;
    return service;
}

QPrinter &PrintService::CurrentPrinter() {
    // Made on first use and again after Reset. The static initialiser runs once, so the cleanup
    // routine is registered a single time however many printers follow.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer must not outlive the application object it was made under.
        static const bool registered = (qAddPostRoutine(freeServicePrinter), true);
        Q_UNUSED(registered)
    }
    return *m_printer;
}

bool PrintService::ChoosePrinter(QWidget *aParent) {
    QPrinter &printer = CurrentPrinter();
    m_refused = false;
    // A cancelled dialog returns here with m_refused still false, which is how ChoiceRefused tells
    // it from a rejected file.
    if (!(m_chooser ? m_chooser(printer, aParent) : ShowPrintDialog(printer, aParent))) return false;
    // Said before any report is made for it: the PDF writer would fail without a word of why.
    const QString file = OutputFile();
    if (file.isEmpty()) return true;
    const QString reason = WhyNotWritable(file);
    if (reason.isEmpty()) return true;
    m_refused = true;
    ShowAppMessage(PdfFileFailedMessage(file, reason));
    return false;
}

QString PrintService::OutputFile() {
    QPrinter &printer = CurrentPrinter();
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

PrintService::Chooser PrintService::SetChooser(Chooser aChooser) {
    std::swap(m_chooser, aChooser);
    return aChooser;
}

// Defined here because the header merely forward-declares QPrinter and PdfPrintJob, and unique_ptr
// needs the complete types to destroy them.
PrintService::PrintService() = default;
PrintService::~PrintService() = default;

void PrintService::Reset() {
    m_fileJob.reset();
    m_runOpen = false;
    m_printer.reset();
}

void PrintService::failed(const QString &aReason) {
    // Read before m_printer is replaced; OutputFile also creates the printer if there is none, so
    // the dereferences below are valid.
    const QString file = OutputFile();
    m_failure = file.isEmpty() ? kPrinterFailed : PdfFileNotMadeMessage(file, aReason);
    // A printer whose job failed may fail every later one: the next print gets a fresh one, the
    // printer or file the user chose kept.
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!file.isEmpty()) {
        fresh->setOutputFormat(QPrinter::PdfFormat);
        fresh->setOutputFileName(file);
    } else {
        fresh->setPrinterName(m_printer->printerName());
        fresh->setCopyCount(m_printer->copyCount());
        fresh->setCollateCopies(m_printer->collateCopies());
        fresh->setColorMode(m_printer->colorMode());
        fresh->setDuplex(m_printer->duplex());
    }
    m_printer = std::move(fresh);
}

void PrintService::BeginRun() {
    m_fileJob.reset();
    m_failure.clear();
    m_runOpen = true;
}

bool PrintService::Print(const report::ReportDocument &aDocument) {
    QPrinter &printer = CurrentPrinter();
    // Outside a run, or on paper, the document is a complete job by itself and its result is known
    // at once.
    if (!m_runOpen || !report::PdfPrintJob::WritesFile(printer)) {
        QString reason;
        if (report::printDocument(aDocument, printer, &reason)) return true;
        failed(reason);
        return false;
    }
    if (!m_fileJob) m_fileJob = std::make_unique<report::PdfPrintJob>(printer);
    if (m_fileJob->add(aDocument)) return true;
    // The file is given up at once: what follows would not reach it either, and nothing is left of it.
    m_fileJob->end();
    // The ended job stays in m_fileJob, so a later Print in this run does not create a new one for
    // the same name.
    failed(m_fileJob->reason());
    return false;
}

bool PrintService::EndRun() {
    m_runOpen = false;
    if (!m_fileJob) return true;
    const bool ok = m_fileJob->end();
    // A message already present means Print has handled the failure; calling failed again would
    // replace both the message and the fresh printer.
    if (!ok && m_failure.isEmpty()) failed(m_fileJob->reason());
    m_fileJob.reset();
    return ok;
}

bool PrintService::PrintPages(const PageSource &aSource) {
    QPrinter &printer = CurrentPrinter();
    m_failure.clear();
    if (!report::PdfPrintJob::WritesFile(printer)) {
        if (PrintAllPages(aSource, printer)) return true;
        failed(QString());
        return false;
    }
    report::PdfFile file(printer.outputFileName(), printer.resolution());
    // The order matters: nothing is painted without a writer, and commit is reached after
    // PrintAllPages has returned true, so a print that reports failure is not committed.
    if (!file.writer() || !PrintAllPages(aSource, *file.writer()) || !file.commit()) {
        failed(file.reason());
        return false;
    }
    return true;
}

bool ShowPrintDialog(QPrinter &aPrinter, QWidget *aParent) {
    QPrintDialog dialog(&aPrinter, aParent);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    return report::ExecPrintDialog(dialog);
}

bool PrintAllPages(const PageSource &aSource, QPagedPaintDevice &aDevice) {
    const QSizeF mm = aSource.pageSizeMm();
    if (mm.width() <= 0 || mm.height() <= 0) return false;
    const bool landscape = mm.width() > mm.height();
    // QPageSize is given upright and the orientation turns it: a 297 x 210 mm page becomes 210 x
    // 297 with Landscape. The fuzzy match lets a size slightly off a standard one count as that
    // standard size.
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (auto *printer = dynamic_cast<QPrinter *>(&aDevice)) printer->setFullPage(true);
    aDevice.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&aDevice)) return false;
    // Page sources paint in millimetres: at 600 dpi one millimetre is 600 / 25.4, about 23.6
    // device pixels.
    const double pixelsPerMm = aDevice.logicalDpiX() / 25.4;
    for (int page = 1; page <= aSource.pageCount(); ++page) {
        // begin has already opened the first page, so newPage is due from the second on.
        if (page > 1 && !aDevice.newPage()) break;
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(pixelsPerMm, pixelsPerMm);
        painter.setClipRect(QRectF(QPointF(0, 0), mm));
        aSource.paintPage(page, painter);
        painter.restore();
    }
    return painter.end();
}

}  // namespace zel
