#pragma once
// The application's current printer. One printer object lives for the whole program; the print
// dialog changes it in place, so the printer (or PDF file) chosen once stays chosen for the next
// print.

#include <QWidget>
#include <functional>
#include <memory>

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

    ~PrintService();

private:
    PrintService();
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<report::PdfPrintJob> m_fileJob;
    bool m_runOpen = false;
    bool m_refused = false;
    Chooser m_chooser;
};

// The message of a print to the PDF file aPath that failed, naming the file; aReason follows it.
QString PdfFileFailedMessage(const QString &aPath, const QString &aReason = QString());

// Qt's print dialog on aPrinter, without page-range choices; a PDF file is chosen through the
// program's own chooser (report::ExecPrintDialog).
bool ShowPrintDialog(QPrinter &aPrinter, QWidget *aParent);

// Prints every page of aSource, in order, on aPrinter at the pages' real size. False when the printer
// could not be started.
bool PrintAllPages(const PageSource &aSource, QPrinter &aPrinter);

}  // namespace zel
