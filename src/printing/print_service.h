#pragma once
// The application's current printer. One printer object lives for the whole program; the print
// dialog changes it in place, so the printer (or PDF file) chosen once stays chosen for the next
// print. A PDF file is written by a writer of each print's own (report::PdfPrintJob), said made only
// once read back whole; a print that failed renews the printer, keeping the choice, so the next one
// starts clean.

#include <QWidget>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;

namespace zel {

class PageSource;

namespace report {
struct ReportDocument;
class PdfPrintJob;
}  // namespace report

class PrintService {
public:
    // Asks the user for a printer on aPrinter, changing it only when confirmed; true when confirmed.
    using Chooser = std::function<bool(QPrinter &aPrinter, QWidget *aParent)>;

    // The program's one service; its printer is freed with the application object.
    static PrintService &instance();

    QPrinter &CurrentPrinter();
    // Qt's print dialog (or the chooser in force) on the current printer. It offers no page range:
    // a report always prints whole. A PDF file that cannot be written (its folder missing, say) is
    // said then, naming the file, and counts as no choice.
    bool ChoosePrinter(QWidget *aParent);
    // Whether the last ChoosePrinter refused the choice the user confirmed (a file that cannot be
    // written), rather than the user cancelling.
    bool ChoiceRefused() const { return m_refused; }
    // The file the current printer writes, or empty when it prints on paper.
    QString OutputFile();
    // Installs another chooser (tests); an empty one restores the dialog. Returns the one replaced.
    Chooser SetChooser(Chooser aChooser);
    // Frees the printer; the next use creates a fresh one.
    void Reset();

    // A print run on the current printer, from the confirmed dialog to its last report. While one is
    // open, the reports printed to a file go into that one file; on a printer each report stays a job
    // of its own.
    void BeginRun();
    // Prints aDocument on the current printer; false when the printer refused it.
    bool Print(const report::ReportDocument &aDocument);
    // Closes the run; false when its file could not be finished.
    bool EndRun();
    // Prints every page of aSource on the current printer, outside a run (the preview's print).
    bool PrintPages(const PageSource &aSource);
    // What the last failed print tells the user: the file and why it was not made, or the printer's
    // refusal.
    QString FailureMessage() const { return m_failure; }

    ~PrintService();

private:
    PrintService();
    // Notes the failure and puts a fresh printer with the same choice in place of the one that failed.
    void failed(const QString &aReason);
    std::unique_ptr<QPrinter> m_printer;
    QString m_failure;
    std::unique_ptr<report::PdfPrintJob> m_fileJob;
    bool m_runOpen = false;
    bool m_refused = false;
    Chooser m_chooser;
};

// The message of a print to the PDF file aPath that failed, naming the file; aReason follows it.
QString PdfFileFailedMessage(const QString &aPath, const QString &aReason = QString());
// The same for a file that was not made (a full disk, say): it says why, and that no file was made.
QString PdfFileNotMadeMessage(const QString &aPath, const QString &aReason);

// Qt's print dialog on aPrinter, without page-range choices; a PDF file is chosen through the
// program's own chooser (report::ExecPrintDialog).
bool ShowPrintDialog(QPrinter &aPrinter, QWidget *aParent);

// Prints every page of aSource, in order, on aDevice (a printer or a PDF writer) at the pages' real
// size. False when the device could not be started.
bool PrintAllPages(const PageSource &aSource, QPagedPaintDevice &aDevice);

}  // namespace zel
