#pragma once
// The print driver: one print run over the ticked statements: the options, the roll-up of the print year, the checks of
// the trial balance, the print routine of every ticked item in list order, then one preview of all the
// queued reports (screen) or printing on the chosen printer, and the end of the run on every path.
// Headless: the dialogs, the roll-ups, the printer and what the tab shows are injected.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/company/company_definition.h"
#include "printing/print_context.h"
#include "printing/print_preview_queue.h"
#include "printing/printer_services.h"
#include "statements/cells/left_out_accounts.h"

class QWidget;

namespace zel {

class LayoutRegistry;
class PrintSelection;
class RunLayouts;
class TZelWorkspace;
struct PrintRoutine;

enum class PrintMode { Screen = 0, Printer = 1 };

// What the declarations tab and the window show during a run.
class PrintRunView {
public:
    virtual ~PrintRunView() = default;
    // LabelMessage and GradProgress1 shown (the bar at 0) or hidden (at 0).
    virtual void ShowRunProgress(bool aVisible) = 0;
    virtual void SetProgressMax(int aMax) = 0;
    virtual void SetProgressPosition(int aPosition) = 0;
    virtual void StepProgress() = 0;
    virtual void SetWaitCursor(bool aWait) = 0;
    // The print buttons, the select-all button and the list; enabling lets the print buttons follow
    // the checks again.
    virtual void SetRunControlsEnabled(bool aEnabled) = 0;
    // The checks changed (the run copied or cleared them): redraw the lists and the buttons.
    virtual void ChecksChanged() = 0;
    // Lets pending window events run (repaint, progress).
    virtual void ProcessEvents() = 0;
};

// The printer and preview hooks, and the rest of the run's.
struct PrintRunServices : PrinterServices {
    // The options dialog for printing: the chosen year when confirmed (it has written the print-run
    // settings), none when cancelled.
    std::function<std::optional<int>()> LaunchPrintOption;
    // The roll-ups (the defaults: those of the accounts library).
    std::function<bool(TZelWorkspace &, int)> PrepareBalanceToBePrinted;
    std::function<void(TZelWorkspace &, int)> FillBufBalanceByTemplate;
    // The accounting-design query: an account of the year or the year before with a movement or a
    // balance but no template account.
    std::function<bool(TZelWorkspace &, int)> AccountsWithoutTemplate;
    // A text value of the program's settings key ("" when missing or unreadable).
    std::function<QString(const QString &)> ReadSetting;
    // The caption timer of the main window.
    std::function<void(bool)> CaptionTimer;
    // The company-definition snapshot the front pages print.
    std::function<CompanyDefinition()> Definition;
    const LayoutRegistry *Registry = nullptr;
};

// The production services: the dialog, the roll-ups, the design query, Qt's print dialog on the
// application's printer, the preview window and the settings key, over aParent.
PrintRunServices StandardPrintRunServices(TZelWorkspace &aWorkspace, std::function<CompanyDefinition()> aDefinition,
                                          QWidget *aParent);

// An account of aYear or aYear - 1 with a movement or a balance but no template account.
bool HasAccountsWithoutTemplate(TZelWorkspace &aWorkspace, int aYear);
// Statement 15 with PrintAddAccNotXacted: every template account of the template chart without a
// buffer row of aYear gets an empty row of aYear (one transaction). Returns the number added.
int AddMissingTemplateAccounts(TZelWorkspace &aWorkspace, int aYear);

inline const QString kDesignMessage = QStringLiteral(
    "الرجاء إدخال رقم الحساب وفقاً للتصميم المحاسبي لكل ارقام الحسابات المعتمدة في الميزان العام للسنة الحالية والسابقة");
inline const QString kBalanceDifferenceQuestion = QStringLiteral("يوجد فرق في ميزان، هل تريد المتابعة");

// A printed statement whose lines leave accounts of the trial balance out.
struct PrintedLeftOut {
    int Statement = 0;
    std::vector<LeftOutColumn> Columns;
};
// The accounts of the print year's trial balance that reach no line of the statement's screen for the
// company type, as the screen names them (none for a statement without account lists).
std::vector<LeftOutColumn> StatementAccountsOnNoLine(int aStatement, QChar aCompanyType, const CellContext &aContext,
                                                     LeftOutReading aReading = LeftOutReading::Whole);
// The part of a run's closing message that names each printed statement leaving accounts out or
// counting accounts twice, and which, under a heading that says which of the two it names; empty for none.
QString LeftOutAccountsMessage(QChar aCompanyType, const std::vector<PrintedLeftOut> &aPrinted);

class PrintDriver {
public:
    PrintDriver(TZelWorkspace &aWorkspace, PrintSelection &aSelection, PrintRunView &aView, PrintRunServices aServices);
    ~PrintDriver();

    // ScreenBtnClick / PrinterBtnClick. A request while a run is going on is ignored.
    void Run(PrintMode aMode);
    bool Running() const { return m_running; }

    // Run state as the window keeps it.
    bool FCanPrint = false;
    const PreviewQueue &Queue() const { return m_queue; }
    // The layouts alive now (during a run: those created and not yet freed).
    int LiveLayouts() const;
    // The routines called by the last run, in order (names as PrintStatement41H2).
    const QStringList &CalledRoutines() const { return m_called; }

    // The list walk of a run, and the release of its layouts.
    void PreviewCheckedStatements();
    void PrintCheckedStatements();
    void ReleaseRunLayouts();

private:
    void runConfirmed(PrintMode aMode);
    void walkCheckedStatements(PrintMode aMode);
    // The statements ticked for this run, in list order.
    std::vector<int> TickedStatements() const;
    void runRoutine(const PrintRoutine &aRoutine, PrintMode aMode);
    void finish();
    // What the run says once its pages are made: registration numbers too long for their boxes and the
    // statements that left accounts out; nothing when there is neither. Returns the statements whose
    // list is longer than the names it gave.
    std::vector<int> showClosingMessage();
    // Offers the whole list of those statements' accounts on no line, to be read and copied.
    void offerWholeLeftOutList(const std::vector<int> &aStatements);
    int printYear() const { return m_year; }

    TZelWorkspace &m_ws;
    PrintSelection &m_selection;
    PrintRunView &m_view;
    PrintRunServices m_services;
    PreviewQueue m_queue;
    PrintContext m_context;
    std::unique_ptr<RunLayouts> m_layouts;
    QStringList m_called;
    std::vector<PrintedLeftOut> m_leftOut;
    QStringList m_cashFlowNotes;  // statement 14's readings, where the books left a choice
    bool m_running = false;
    bool m_timerOn = false;
    bool m_printerRunOpen = false;
    bool m_keepTicks = false;  // the print failed
    int m_year = 0;
};

}  // namespace zel
