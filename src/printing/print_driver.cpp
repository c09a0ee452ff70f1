/*
 * Carries a print run from the options dialog to the final clean-up. Run() obtains the year and
 * calls runConfirmed(), which prepares the balance, makes the checks and walks the ticked
 * statements; runRoutine() then previews or prints the layouts of each routine. A refused check
 * returns early and an error is caught in Run(), and both still reach finish(), which undoes
 * whatever the flags m_timerOn and m_printerRunOpen say is open. The context points to the
 * driver's queue and selection, and the layouts are built over that context, so it has to be
 * filled before them.
 */
#include "printing/print_driver.h"

#include <QApplication>
#include <QSettings>
#include <stdexcept>

#include "accounts/balance_rollups.h"
#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "core/company/settings_key.h"
#include "core/company/workspace.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "printing/print_layout.h"
#include "printing/print_options.h"
#include "printing/print_routine_plan.h"
#include "printing/print_selection.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/cells/list_reading.h"
#include "platform/ui/copyable_text.h"
#include "statements/cells/cell_context.h"
#include "statements/screens/ch14.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/statement_preparation.h"

namespace zel {

namespace {

// Sets a flag for the lifetime of the guard.
class RunningGuard {
public:
    explicit RunningGuard(bool &aFlag) : m_flag(aFlag) { m_flag = true; }
    ~RunningGuard() { m_flag = false; }
    // Not copyable: the destructor of a copy would clear the flag while the first guard still
    // stands.
    RunningGuard(const RunningGuard &) = delete;
    RunningGuard &operator=(const RunningGuard &) = delete;

private:
    bool &m_flag;
};

// An unopened key and a missing value both come back as an empty string, so the caller cannot tell
// them apart.
QString ReadSettingsValue(const QString &aName) {
    std::unique_ptr<QSettings> key;
    if (!OpenSettingsKey(key, QString(), 0) || !key) return QString();
    return key->value(aName).toString();
}

}  // namespace

// Looks at the year and the one before it: for 2024, rows of 2024 and 2023. Rows with none of the
// four amounts above zero do not count, so an unused account without a template does not stop a
// run. One row is enough for the answer, hence the LIMIT.
bool HasAccountsWithoutTemplate(TZelWorkspace &aWorkspace, int aYear) {
    TTableBalance &balance = *aWorkspace.TableBalance;
    dataset::Query query(balance.sharedConnection());
    // The table name depends on the company and has to be joined into the text, as SQL takes no
    // parameter for an identifier; the years are bound as parameters.
    query.setSql(QStringLiteral("SELECT 1 FROM ") + TTableBalance::TablePhysicalName(balance.GetCompany()) +
                 QStringLiteral(" WHERE (YEAR = :year OR YEAR = :prevYear)"
                                " AND (TEMPLATEACCOUNT IS NULL OR TEMPLATEACCOUNT = '')"
                                " AND (DEBIT > 0 OR CREDIT > 0 OR SOLDEDB > 0 OR SOLDECR > 0) LIMIT 1"));
    query.setParam(QStringLiteral("year"), aYear);
    query.setParam(QStringLiteral("prevYear"), aYear - 1);
    query.open();
    return !query.isEmpty();
}

// Works in two passes: it first collects the chart codes that have no row in the buffer for the
// year, then adds a row for each. The search keeps changing the buffer's order, so adding rows
// waits until it is over. Returns the number of rows added.
int AddMissingTemplateAccounts(TZelWorkspace &aWorkspace, int aYear) {
    TTableTemplateChart &chart = *aWorkspace.TableTemplateChart;
    TTblBufBalance &buffer = *aWorkspace.TblBufBalance;
    QStringList missing;
    chart.SetOrderPrimary();
    for (chart.first(); !chart.eof(); chart.next()) {
        const QString account = chart.FldRdString(TTableTemplateChart::CODE);
        buffer.SetOrderByYearTemplateAccount(aYear, account);
        if (!buffer.HasRecords()) missing.append(account);
    }
    if (missing.isEmpty()) return 0;
    dataset::Transaction tx(*buffer.connection());
    // The search above left the buffer ordered by year and template account for the last code; the
    // primary order is set before appending.
    buffer.SetOrderPrimary();
    try {
        for (const QString &account : missing) {
            buffer.append();
            buffer.FldWrString(TTblBufBalance::TEMPLATEACCOUNT, account);
            // The chart code serves as both template account and account code. No amounts are
            // written to the row.
            buffer.FldWrString(TTblBufBalance::ACCCODE, account);
            buffer.FldWrInteger(TTblBufBalance::YEAR, aYear);
            buffer.post();
        }
    } catch (...) {
        // A failed post leaves no record pending to be posted later.
        if (buffer.state() == dataset::DataSetState::Insert) buffer.cancel();
        // Rethrown ahead of the commit, so a partly added set is not committed; through
        // runRoutine() the error ends the run.
        throw;
    }
    tx.commit();
    return int(missing.size());
}

// An empty result has several meanings: the statement is not one that places every account, it has
// no declaration for this company type, or nothing was left out.
std::vector<LeftOutColumn> StatementAccountsOnNoLine(int aStatement, QChar aCompanyType, const CellContext &aContext,
                                                     LeftOutReading aReading) {
    if (!PlacesEveryAccount(aStatement)) return {};
    const StatementDeclarationSource declaration = FindStatementDeclaration(StatementScreenClass(aStatement, aCompanyType));
    return declaration ? AccountsOnNoLine(declaration(), aContext, aReading) : std::vector<LeftOutColumn>();
}

namespace {
// A statement as the closing message and the whole list name it: "البيان ش 16".
QString StatementHeading(QChar aCompanyType, int aStatement) {
    // A company type without a family leaves the number standing alone, with no letter before it.
    const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(aCompanyType);
    const QString code = family ? QStringLiteral("%1 %2").arg(StatementCatalogue::FamilyLetter(*family)).arg(aStatement)
                                : QString::number(aStatement);
    return QStringLiteral("البيان %1").arg(code);
}
}  // namespace

QString LeftOutAccountsMessage(QChar aCompanyType, const std::vector<PrintedLeftOut> &aPrinted) {
    if (aPrinted.empty()) return QString();
    // The heading says what the items below are: accounts on no line, accounts counted twice, accounts
    // read outside the statement's classes, margins apart from their lines.
    bool onNoLine = false, twice = false, outside = false, differing = false;
    // The flags are gathered over all the statements, so the single heading covers the whole list.
    // If one statement has accounts on no line and another has accounts counted twice, both
    // phrases appear, joined by "or", and the items below tell which applies where.
    for (const PrintedLeftOut &printed : aPrinted)
        for (const LeftOutColumn &column : printed.Columns) {
            onNoLine |= !column.Accounts.empty();
            twice |= !column.Twice.empty();
            outside |= !column.Outside.empty();
            differing |= !column.Differing.empty();
        }
    QStringList what;
    if (onNoLine) what << QStringLiteral("لا تصل إلى سطورها حسابات من الميزان، فلا تدخل في مجاميعها");
    if (twice) what << QStringLiteral("تأخذ فيها قائمتان وضعهما المستخدم حسابات من الميزان، فتدخل في مجاميعها مرتين");
    if (outside) what << QStringLiteral("تقرأ فيها قوائم وضعها المستخدم حسابات من خارج صفوفها، فتدخل في مجاميعها");
    if (differing) what << QStringLiteral("تخالف فيها مجاميع وضع لها المستخدم قائمة ما تعطيه سطورها");
    QStringList lines{QStringLiteral("طُبعت بيانات %1:").arg(what.join(QStringLiteral("، أو ")))};
    for (const PrintedLeftOut &printed : aPrinted)
        lines << StatementHeading(aCompanyType, printed.Statement) + QLatin1Char(':') << LeftOutColumnsText(printed.Columns);
    return lines.join(QLatin1Char('\n'));
}

PrintRunServices StandardPrintRunServices(TZelWorkspace &aWorkspace, std::function<CompanyDefinition()> aDefinition,
                                          QWidget *aParent) {
    PrintRunServices s;
    // Fills the printer part of s, its base class; the members set below belong to the print run
    // itself.
    static_cast<PrinterServices &>(s) = StandardPrinterServices(aParent);
    // The lambda takes its own copy of aDefinition, which is why the original can still be moved
    // into s.Definition below. The workspace and the parent are not copied and must outlive the
    // returned services.
    s.LaunchPrintOption = [&aWorkspace, aDefinition, aParent]() -> std::optional<int> {
        const TIntModal result = TFPrintOption::LaunchPrintOption(false, aWorkspace, aDefinition ? aDefinition() : CompanyDefinition(), aParent);
        // A dialog left without accepting gives no year, which Run() takes as a cancelled run.
        if (result.ModalResult != QDialog::Accepted) return std::nullopt;
        return result.Contents;
    };
    s.PrepareBalanceToBePrinted = [](TZelWorkspace &aWs, int aYear) { return PrepareBalanceToBePrinted(aWs, aYear); };
    s.FillBufBalanceByTemplate = [](TZelWorkspace &aWs, int aYear) { FillBufBalanceByTemplate(aWs, aYear); };
    s.AccountsWithoutTemplate = &HasAccountsWithoutTemplate;
    s.ReadSetting = &ReadSettingsValue;
    s.Definition = std::move(aDefinition);
    s.Registry = &LayoutRegistry::Standard();
    return s;
}

PrintDriver::PrintDriver(TZelWorkspace &aWorkspace, PrintSelection &aSelection, PrintRunView &aView, PrintRunServices aServices)
    : m_ws(aWorkspace), m_selection(aSelection), m_view(aView), m_services(std::move(aServices)) {
    // A caller may leave the registry out; runConfirmed() dereferences it without a test.
    if (!m_services.Registry) m_services.Registry = &LayoutRegistry::Standard();
}

PrintDriver::~PrintDriver() = default;

int PrintDriver::LiveLayouts() const { return m_layouts ? m_layouts->count() : 0; }

void PrintDriver::Run(PrintMode aMode) {
    // Pages are generated with pending events processed: a second click must not start a run inside.
    if (m_running) return;
    RunningGuard running(m_running);
    m_called.clear();
    m_keepTicks = false;

    // Stays empty if there is no options service, if the user cancels or if the dialog fails.
    // Run() then leaves before touching the view, so there is nothing for finish() to restore.
    std::optional<int> year;
    try {
        if (m_services.LaunchPrintOption) year = m_services.LaunchPrintOption();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
        return;
    }
    if (!year) return;
    m_year = *year;

    m_view.SetRunControlsEnabled(false);
    m_view.ShowRunProgress(true);
    FCanPrint = true;
    m_view.SetWaitCursor(true);
    // Both handlers swallow the error after showing it, so that finish() below runs and the
    // controls come back. They also keep the ticks, letting the user start the same run again.
    try {
        runConfirmed(aMode);
    } catch (const std::exception &e) {
        FCanPrint = false;
        m_keepTicks = true;
        ShowAppFailure(e);
    } catch (...) {
        FCanPrint = false;
        m_keepTicks = true;
        ShowAppMessage(QStringLiteral("Unknown error"));
    }
    finish();
}

void PrintDriver::runConfirmed(PrintMode aMode) {
    // The lists stand for the whole run: each year's read once.
    const ListReadingSession session;
    m_queue.clear();
    m_leftOut.clear();
    m_cashFlowNotes.clear();
    m_context = MakePrintContext(m_ws, m_services.Definition ? m_services.Definition() : CompanyDefinition(), m_queue);
    m_context.selection = &m_selection;
    // The layouts are built over m_context itself, so its queue and selection are set beforehand.
    m_layouts = std::make_unique<RunLayouts>(*m_services.Registry, m_context);
    const int year = m_year;

    // Each failed check returns through this. m_keepTicks stays false, so finish() lists the pages
    // afresh instead of keeping the ticks as a failed print does.
    const auto refuse = [this] {
        FCanPrint = false;
        m_view.SetProgressPosition(0);
    };
    // A year without trial-balance rows: the roll-up has said so, and its totals are of another run.
    if (!m_services.PrepareBalanceToBePrinted(m_ws, year)) return refuse();
    // The figures read from the trial balance are read again from its new roll-up.
    ListReadingSession::Forget();
    m_ws.ComboInfo = QString::number(year);

    // The check runs for both modes: the printer must not print what the preview refuses.
    if (m_services.AccountsWithoutTemplate && m_services.AccountsWithoutTemplate(m_ws, year)) {
        ShowAppMessage(kDesignMessage);
        return refuse();
    }
    // The totals come from the roll-up prepared above, so this test cannot move ahead of it. A
    // difference in either pair, debit against credit or the two balances, asks the user; anything
    // but a yes refuses the run.
    if (m_ws.FSumDB != m_ws.FSumCR || m_ws.FSumSoldeDb != m_ws.FSumSoldeCR) {
        if (!ConfirmBox(kBalanceDifferenceQuestion, QStringLiteral("Zelvana"))) return refuse();
    }

    // The ticked statements print what their screens would leave, opened or not.
    const std::vector<StatementPreparationFailure> failures =
        PrepareStatementRecords(CellContext(m_ws).WithWorkingYear(year), m_ws.FCompanyType, m_ws.ChkModification,
                                TickedStatements(), [this] { m_view.ProcessEvents(); });
    if (!failures.empty()) {
        ShowAppMessage(PreparationFailureMessage(failures));
        return refuse();
    }

    // Emptied a second time, so that the preview launched below holds just what the walk puts in.
    m_queue.clear();
    if (m_services.CaptionTimer) m_services.CaptionTimer(true);
    // Remembers that the timer was started: if the walk throws, the stop further down is skipped
    // and finish() does it.
    m_timerOn = true;
    if (aMode == PrintMode::Screen)
        PreviewCheckedStatements();
    else if (m_services.ChoosePrinter && m_services.ChoosePrinter()) {
        if (m_services.BeginPrinterRun) m_services.BeginPrinterRun();
        // Tells finish() that a printer run is open, should a statement throw before the end is
        // reached.
        m_printerRunOpen = true;
        PrintCheckedStatements();
        // Cleared before EndPrinterRun() is called: if that call fails, the error leads to
        // finish(), which must not end the same run a second time.
        m_printerRunOpen = false;
        if (m_services.EndPrinterRun && !m_services.EndPrinterRun())
            throw std::runtime_error(PrinterFailureMessage(m_services).toStdString());
    } else if (m_services.ChoiceRefused && m_services.ChoiceRefused()) {
        // A file that cannot be written: nothing printed, the user tries again with the same statements.
        m_keepTicks = true;
    }

    // The statement numbers are carried over in longer because showClosingMessage() empties
    // m_leftOut.
    const std::vector<int> longer = showClosingMessage();
    m_queue.launch(m_services.LaunchPrintPreview);
    // Once the preview is closed: its modal loop leaves a box shown before it unusable until then.
    offerWholeLeftOutList(longer);
    if (m_services.CaptionTimer) m_services.CaptionTimer(false);
    m_timerOn = false;
    ReleaseRunLayouts();
}

// Joins up to three parts into one message, with a blank line between them: overlong registration
// numbers, left-out accounts and cash flow notes. With no parts no box appears. The collected
// notes and accounts are emptied here, so the next run starts without them.
std::vector<int> PrintDriver::showClosingMessage() {
    QStringList parts;
    if (const QString overlong = TakeOverlongRegistrationsText(m_context); !overlong.isEmpty()) parts << overlong;
    if (const QString leftOut = LeftOutAccountsMessage(m_ws.FCompanyType, m_leftOut); !leftOut.isEmpty()) parts << leftOut;
    if (!m_cashFlowNotes.isEmpty())
        parts << (QStringList{StatementHeading(m_ws.FCompanyType, 14) + QLatin1Char(':')} + m_cashFlowNotes).join(QLatin1Char('\n'));
    m_cashFlowNotes.clear();
    if (!parts.isEmpty()) ShowAppMessage(parts.join(QStringLiteral("\n\n")));
    // A list longer than the names: the whole of it, to be read and copied, when the user asks. It is
    // read then: it can name thousands of accounts.
    std::vector<int> longer;
    for (const PrintedLeftOut &printed : m_leftOut)
        if (LeftOutMoreThanNamed(printed.Columns)) longer.push_back(printed.Statement);
    m_leftOut.clear();
    return longer;
}

void PrintDriver::offerWholeLeftOutList(const std::vector<int> &aStatements) {
    // With no statements the condition is already met and the question is not asked.
    if (aStatements.empty() || !ConfirmBox(QStringLiteral("عرض كل الحسابات خارج السطور ونسخها؟"), QStringLiteral("Zelvana"))) return;
    QStringList whole;
    for (const int statement : aStatements)
        whole << StatementHeading(m_ws.FCompanyType, statement) + QLatin1Char(':')
              << LeftOutWholeListText(StatementAccountsOnNoLine(statement, m_ws.FCompanyType, CellContext(m_ws).WithWorkingYear(printYear())));
    ShowCopyableText(QApplication::activeWindow(), QStringLiteral("حسابات خارج سطور البيانات"), whole.join(QLatin1Char('\n')));
}

void PrintDriver::finish() {
    // Every path ends here: a refused run, a finished one and one that raised an error.
    if (m_timerOn) {
        // The flag is cleared before the call, so the stop is not repeated. After a run that ended
        // normally it is already false and this block is skipped.
        m_timerOn = false;
        if (m_services.CaptionTimer) m_services.CaptionTimer(false);
    }
    // A run that raised an error still finishes its file with the reports printed so far.
    if (m_printerRunOpen) {
        m_printerRunOpen = false;
        if (m_services.EndPrinterRun) m_services.EndPrinterRun();
    }
    // An error while releasing must not stop the steps below, or the wait cursor and the disabled
    // controls would remain. The set of layouts is then dropped as a whole.
    try {
        ReleaseRunLayouts();
    } catch (...) {
        m_layouts.reset();
    }
    m_queue.clear();
    m_view.SetWaitCursor(false);
    // A print that failed keeps the ticks, the print buttons following them.
    if (m_keepTicks) m_selection.PagesToPrintCheckChanged();
    else m_selection.ShowPagesToPrintList(m_ws.FCompanyType, m_ws.ChkModification);
    m_view.SetRunControlsEnabled(true);
    m_view.ChecksChanged();
    m_view.ShowRunProgress(false);
}

// Pending events are handled first, while the layouts still exist. A completed run comes through
// here twice, from runConfirmed() and from finish(), so a second release has to be harmless.
void PrintDriver::ReleaseRunLayouts() {
    m_view.ProcessEvents();
    if (m_layouts) m_layouts->releaseAll();
}

// Called before the walk has copied the amended ticks, so it reads the amended list itself when
// that one is in use. A tick's position gives its statement number: position i stands for the same
// statement in both lists.
std::vector<int> PrintDriver::TickedStatements() const {
    std::vector<int> statements;
    const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(m_ws.FCompanyType);
    if (!family) return statements;
    // The walk copies the amended list's checks onto the ordinary list; the statements are the same.
    const bool amended = m_ws.ChkModification && StatementCatalogue::HasAmendedList(*family);
    const PagesToPrintList list = PagesToPrintListOf(*family, amended);
    for (int i = 0; i < m_selection.Count(list); ++i)
        if (m_selection.Checked(list, i)) statements.push_back(StatementCatalogue::StatementAt(*family, i));
    return statements;
}

void PrintDriver::PreviewCheckedStatements() { walkCheckedStatements(PrintMode::Screen); }

void PrintDriver::PrintCheckedStatements() { walkCheckedStatements(PrintMode::Printer); }

void PrintDriver::walkCheckedStatements(PrintMode aMode) {
    m_view.SetProgressMax(m_selection.CountPagesToPrint());
    const QChar type = m_ws.FCompanyType;
    const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(type);
    // Without a family there is no list to walk, and the run goes on to its closing steps with
    // nothing printed.
    if (!family) return;
    const PagesToPrintList ordinary = PagesToPrintListOf(*family, false);
    // Page 2 of statement 1 reads the ordinary list while it prints.
    if (m_ws.ChkModification && StatementCatalogue::HasAmendedList(*family)) {
        const PagesToPrintList amended = PagesToPrintListOf(*family, true);
        // Copies unticked entries as well as ticked ones, so an older tick on the ordinary list
        // does not survive. From here on the walk reads the ordinary list alone.
        for (int i = 0; i < m_selection.Count(ordinary); ++i)
            m_selection.SetChecked(ordinary, i, m_selection.Checked(amended, i));
        m_view.ChecksChanged();
    }
    for (int i = 0; i < m_selection.Count(ordinary); ++i) {
        if (!m_selection.Checked(ordinary, i)) continue;
        const int statement = StatementCatalogue::StatementAt(*family, i);
        // Has to come before the routines, since runRoutine() reorders and rewinds TblBufBalance
        // for statement 15. It is skipped when PrintDepthGret3Digit is set.
        if (statement == 15 && !m_context.run().PrintDepthGret3Digit && m_services.FillBufBalanceByTemplate)
            m_services.FillBufBalanceByTemplate(m_ws, printYear());
        for (const PrintRoutine *routine : PrintRoutinePlan::RoutinesFor(statement, type)) runRoutine(*routine, aMode);
        // Printed as its screen shows it: what the screen names, the run names.
        std::vector<LeftOutColumn> leftOut =
            StatementAccountsOnNoLine(statement, type, CellContext(m_ws).WithWorkingYear(printYear()), LeftOutReading::Named);
        // Statements with nothing to report are not stored, which lets an empty m_leftOut mean
        // that there is nothing to say.
        if (!leftOut.empty()) m_leftOut.push_back({statement, std::move(leftOut)});
        // What the cash flow took as moved without cash where the books left a choice, as its screen says.
        if (statement == 14) m_cashFlowNotes = TFOV_CH14::ReadingNotes(CellContext(m_ws).WithWorkingYear(printYear()));
    }
}

// Turns one routine into layouts and sends them to the preview or the printer. The setting named
// by the routine, if it has one, selects the layouts; without a name or a reader an empty string
// is passed to LayoutsFor().
void PrintDriver::runRoutine(const PrintRoutine &aRoutine, PrintMode aMode) {
    m_called.append(QLatin1String(aRoutine.Name));
    m_view.StepProgress();
    const QString setting =
        aRoutine.ChoiceSetting.isEmpty() || !m_services.ReadSetting ? QString() : m_services.ReadSetting(aRoutine.ChoiceSetting);
    const QStringList names = aRoutine.LayoutsFor(setting);

    if (aRoutine.Statement == 15) {
        // Rows are added before the buffer is ordered and rewound, so the layouts start at the
        // first row with the new accounts in place.
        if (m_context.run().PrintAddAccNotXacted) AddMissingTemplateAccounts(m_ws, printYear());
        m_ws.TblBufBalance->SetOrderByTemplateAccount();
        m_ws.TblBufBalance->first();
    }
    std::vector<PrintLayout *> layouts;
    // The layouts are all created before the headers are written, because WriteRoutineHeaders()
    // takes them together.
    for (const QString &name : names) layouts.push_back(&m_layouts->ensureLayout(name));
    WriteRoutineHeaders(aRoutine, layouts, m_ws.FCompanyType, m_ws.ChkModification);
    // Reset once for the routine, before its first layout is output, so that totals from an
    // earlier use are not carried in.
    if (aRoutine.Statement == 15)
        for (PrintLayout *layout : layouts) layout->ResetRunningTotals();

    if (aMode == PrintMode::Screen) {
        for (PrintLayout *layout : layouts) {
            layout->preview();
            m_view.ProcessEvents();
        }
        // The layouts are not released here: the preview opens after the whole walk, and
        // ReleaseRunLayouts() follows once it has been launched.
        return;
    }
    for (PrintLayout *layout : layouts) {
        // A missing print service counts as a failed print. The exception skips the remaining
        // layouts and statements, and Run() shows it and keeps the ticks.
        if (!m_services.PrintOnChosenPrinter || !m_services.PrintOnChosenPrinter(*layout))
            throw std::runtime_error(PrinterFailureMessage(m_services).toStdString());
        m_view.ProcessEvents();
    }
    // Printed layouts can go at once, which keeps a long printer run from holding those of every
    // statement. After a throw this line is not reached and finish() releases them.
    for (const QString &name : names) m_layouts->release(name);
}

}  // namespace zel
