#include "printing/print_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/tables/company_context.h"
#include "core/values/messages.h"
#include "platform/report/page_source.h"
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

PrintService &PrintService::instance() {
    static PrintService service;
    return service;
}

QPrinter &PrintService::CurrentPrinter() {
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

PrintService::PrintService() = default;
PrintService::~PrintService() = default;

void PrintService::Reset() {
    m_fileJob.reset();
    m_runOpen = false;
    m_printer.reset();
}

void PrintService::BeginRun() {
    m_fileJob.reset();
    m_runOpen = true;
}

bool PrintService::Print(const report::ReportDocument &aDocument) {
    QPrinter &printer = CurrentPrinter();
    if (!m_runOpen || !report::PdfPrintJob::WritesFile(printer)) return report::printDocument(aDocument, printer);
    if (!m_fileJob) m_fileJob = std::make_unique<report::PdfPrintJob>(printer);
    return m_fileJob->add(aDocument);
}

bool PrintService::EndRun() {
    m_runOpen = false;
    if (!m_fileJob) return true;
    const bool ok = m_fileJob->end();
    m_fileJob.reset();
    return ok;
}

bool ShowPrintDialog(QPrinter &aPrinter, QWidget *aParent) {
    QPrintDialog dialog(&aPrinter, aParent);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    return report::ExecPrintDialog(dialog);
}

bool PrintAllPages(const PageSource &aSource, QPrinter &aPrinter) {
    const QSizeF mm = aSource.pageSizeMm();
    if (mm.width() <= 0 || mm.height() <= 0) return false;
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    aPrinter.setFullPage(true);
    aPrinter.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&aPrinter)) return false;
    const double pixelsPerMm = aPrinter.resolution() / 25.4;
    for (int page = 1; page <= aSource.pageCount(); ++page) {
        if (page > 1 && !aPrinter.newPage()) break;
        painter.save();
        painter.scale(pixelsPerMm, pixelsPerMm);
        painter.setClipRect(QRectF(QPointF(0, 0), mm));
        aSource.paintPage(page, painter);
        painter.restore();
    }
    return painter.end();
}

}  // namespace zel
