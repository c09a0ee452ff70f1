// The print driver: refusals, the list walk, the extras of statements 14, 15, 20 and 23, the end of
// the run on every path, over a fixture company with recording doubles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/tables/company_tables.h"
#include "core/values/amount.h"
#include "core/values/messages.h"
#include "platform/ui/grad_progress.h"
#include "print_run_support.h"
#include "printing/print_selection_page.h"
#include "printing/print_service.h"
#include "printing/printer_services.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch16.h"
#include "support/scripted_prompts.h"
#include "support/users_list.h"

namespace zel {
namespace {

using test::RunHarness;
using test::scriptedPrompts;

const QString kNothingToPrint = QStringLiteral("لا يوجد شيء للطباعة");

// One row of the table. answers is queued before the run and may hold more than the run uses;
// prompts must match exactly, so an empty list means the run asked and said nothing.
struct RefusalCase {
    const char *name;
    PrintMode mode;
    std::function<void(RunHarness &)> setup;
    std::vector<bool> answers;
    QStringList prompts;  // every prompt, in order
    bool output;          // a preview or a printed report
};

// Runs the driver once per case with item 39 ticked, then checks what was said, whether anything
// came out and the state left behind. The cases also fix the order of the checks: the design check
// comes first, then the balance question, and the printer dialog only once both have let the run
// through.
TEST(PrintDriver, RefusesOrGoesOnAsTheChecksSay) {
    // Puts a case's own rows on top of a balanced 2023, so each case states only what it upsets.
    // The returned lambda outlives this call and therefore holds aMore by value; {} arrives as an
    // empty std::function, which would throw if it were called, hence the test before the call.
    const auto withBalance = [](std::function<void(RunHarness &)> aMore) {
        return [aMore](RunHarness &h) {
            h.balanced(2023);
            if (aMore) aMore(h);
        };
    };
    // A balance row gives year, account and template account, then the debit and credit totals,
    // then the debit and credit balances. {0, 0.01, 0, 0.01} upsets totals and balances alike,
    // while {0.01, 0.01, 0, 0.01} keeps the totals equal and leaves only the balances 0.01 apart,
    // so the question must depend on both pairs. An empty third value is an account without a
    // template account.
    const std::vector<RefusalCase> cases = {
        {"balanced, screen", PrintMode::Screen, withBalance({}), {}, {}, true},
        {"balanced, printer", PrintMode::Printer, withBalance({}), {}, {}, true},
        {"no template account in the year, screen", PrintMode::Screen,
         withBalance([](RunHarness &h) { h.fx.AddBalance({{2023, "6011", "", 5, 0, 5, 0}, {2023, "7011", "", 0, 5, 0, 5}}); }),
         {}, {kDesignMessage}, false},
        {"no template account in the year before, printer", PrintMode::Printer,
         withBalance([](RunHarness &h) { h.fx.AddBalance({{2022, "6011", "", 0, 0, 0, 3}}); }), {}, {kDesignMessage}, false},
        // The question is not asked once the design check has refused the run.
        {"no template account and unbalanced", PrintMode::Screen,
         withBalance([](RunHarness &h) { h.fx.AddBalance({{2023, "6011", "", 5, 0, 5, 0}}); }), {true}, {kDesignMessage}, false},
        {"accounts without template account but no amount, or two years back", PrintMode::Screen,
         withBalance([](RunHarness &h) { h.fx.AddBalance({{2023, "6011", "", 0, 0, 0, 0}, {2021, "6012", "", 5, 0, 5, 0}}); }),
         {}, {}, true},
        {"unbalanced by 0.01, No", PrintMode::Screen,
         withBalance([](RunHarness &h) { h.fx.AddBalance({{2023, "7061", "706", 0, 0.01, 0, 0.01}}); }), {false},
         {kBalanceDifferenceQuestion}, false},
        {"balances unbalanced by 0.01, No, printer", PrintMode::Printer,
         withBalance([](RunHarness &h) { h.fx.AddBalance({{2023, "7061", "706", 0.01, 0.01, 0, 0.01}}); }), {false},
         {kBalanceDifferenceQuestion}, false},
        {"unbalanced by 0.01, Yes", PrintMode::Screen,
         withBalance([](RunHarness &h) { h.fx.AddBalance({{2023, "7061", "706", 0, 0.01, 0, 0.01}}); }), {true},
         {kBalanceDifferenceQuestion}, true},
        // The totals of an earlier roll-up (here unbalanced) must not lead to a question or an output.
        {"a print year without trial-balance rows", PrintMode::Screen,
         [](RunHarness &h) {
             // All the rows are of 2022, so the print year has none. The answer true stands ready
             // so that a question wrongly asked would go on to an output, and both checks below
             // would catch it.
             h.balanced(2022);
             h.fx.ws().FSumDB = TAmount::fromDouble(1);
         },
         {true}, {kNothingToPrint}, false},
        {"printer dialog cancelled", PrintMode::Printer, withBalance([](RunHarness &h) { h.choosePrinter = false; }), {}, {}, false},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        RunHarness h;
        c.setup(h);
        h.tick(39);
        // Cleared a second time, after the setup and the tick, so that the texts compared below
        // come from the run alone.
        scriptedPrompts().clear();
        for (bool answer : c.answers) scriptedPrompts().answer({answer});
        h.run(c.mode);
        // Both flags are read from the beginning of the case's name, so rewording one of those two
        // names changes what is expected of the case.
        const bool printerCancelled = QString::fromLatin1(c.name).startsWith(QLatin1String("printer dialog"));
        const bool rolledUp = !QString::fromLatin1(c.name).startsWith(QLatin1String("a print year without"));

        EXPECT_EQ(scriptedPrompts().texts(), c.prompts);
        // Only one of the two counts can rise in a given mode, so their sum serves screen and
        // printer cases alike.
        EXPECT_EQ(h.previews + h.printed.size() > 0, c.output);
        // The printer dialog comes after the checks have passed, so a cancelled one leaves
        // FCanPrint true although nothing was printed.
        EXPECT_EQ(h.driver->FCanPrint, c.output || printerCancelled);
        // The end of the run, whatever happened.
        EXPECT_FALSE(h.anyChecked());
        EXPECT_FALSE(h.selection.PrintButtonsEnabled());
        EXPECT_EQ(h.driver->LiveLayouts(), 0);
        EXPECT_FALSE(h.view.progressVisible);
        EXPECT_FALSE(h.view.waitCursor);
        EXPECT_TRUE(h.view.controlsEnabled);
        // The roll-up leaves the print year as the workspace's working year. A print year without
        // rows ends the run before that, and the field still reads 0.
        EXPECT_EQ(h.fx.ws().ComboInfo, rolledUp ? QStringLiteral("2023") : QStringLiteral("0"));
        // The caption timer runs exactly while pages are made.
        EXPECT_EQ(h.timer, (c.output || printerCancelled ? std::vector<bool>{true, false} : std::vector<bool>{}));
    }
}

// Cancelling the options is not the same as being refused by a check: a refused run still goes
// through its ending, which clears the ticks and disables the buttons, while a cancelled one must
// leave both as the user had them.
TEST(PrintDriver, CancelledOptionsChangeNothing) {
    RunHarness h;
    h.balanced(2023);
    h.tick(39);
    h.confirmOptions = false;
    h.run(PrintMode::Screen);
    EXPECT_EQ(h.optionCalls, 1);
    EXPECT_TRUE(scriptedPrompts().all().empty());
    EXPECT_TRUE(h.anyChecked());
    EXPECT_TRUE(h.selection.PrintButtonsEnabled());
    // No maximum was given to the progress display; a run that goes on sets it to the number of
    // ticked items, such as 3 in the next test.
    EXPECT_EQ(h.view.max, -1);
    EXPECT_EQ(h.view.checksChanged, 0);
    EXPECT_TRUE(h.timer.empty());
    EXPECT_TRUE(h.driver->CalledRoutines().isEmpty());
}

// The items are ticked as 39, 31, 30 and must come out as 30, 31, 39, so the order is the list's
// and not that of the ticking. Three items make three steps and three queued layouts, but a single
// preview holds them all.
TEST(PrintDriver, WalksTheTickedItemsInListOrder) {
    RunHarness h;
    h.balanced(2023);
    for (int statement : {39, 31, 30}) h.tick(statement);
    h.run(PrintMode::Screen);
    EXPECT_EQ(h.driver->CalledRoutines(),
              QStringList({"PrintStatement30", "PrintStatement31", "PrintStatement39"}));
    EXPECT_EQ(h.previews, 1);
    EXPECT_EQ(h.queued, QStringList({"TRepCH30", "TRepCH31", "TRepCH39"}));
    EXPECT_EQ(h.view.max, 3);
    EXPECT_EQ(h.view.steps, 3);
}

TEST(PrintDriver, AnAmendedDeclarationPrintsTheItemsOfTheAmendedList) {
    RunHarness h(QLatin1Char('C'), true);
    h.balanced(2023);
    // The second argument picks the list that gets the tick: true for the amended one, false for
    // the ordinary one.
    h.tick(31, true);
    h.tick(41, true);
    h.tick(30, false);  // the ordinary list is not on show: its ticks are replaced
    h.run(PrintMode::Screen);
    EXPECT_EQ(h.driver->CalledRoutines(), QStringList({"PrintStatement31", "PrintStatement41"}));
    EXPECT_EQ(h.view.max, 2);
    // An amended run adds /ت after the statement number; an ordinary header stops at the number,
    // as in ش 14.
    EXPECT_EQ(h.queuedHeaders, QStringList({QStringLiteral("ش 31/ت"), QStringLiteral("ش 41/ت")}));
}

// The log takes progress steps and buffer fills in one sequence, so it shows where the fill
// happens as well as whether it does: after the step of 14 and before the step of 15. With
// PrintDepthGret3Digit set the fill must be left out, and both routines are still called.
TEST(PrintDriver, RebuildsTheBufferBeforeStatement15UnlessAccountsPrintAsEntered) {
    for (const bool depth : {false, true}) {
        SCOPED_TRACE(depth);
        RunHarness h;
        h.balanced(2023);
        h.tick(14);
        h.tick(15);
        PrintRun().PrintDepthGret3Digit = depth;
        h.run(PrintMode::Screen);
        EXPECT_EQ(h.log, depth ? QStringList({"step", "step"}) : QStringList({"step", "fill 2023", "step"}));
        EXPECT_EQ(h.driver->CalledRoutines(), QStringList({"PrintStatement14", "PrintStatement15"}));
    }
}

TEST(PrintDriver, HoldingItems41And44CallTwoRoutinesEach) {
    RunHarness h(QLatin1Char('H'));
    h.balanced(2023);
    h.tick(44);
    h.tick(41);
    h.run(PrintMode::Screen);
    EXPECT_EQ(h.driver->CalledRoutines(),
              QStringList({"PrintStatement41H", "PrintStatement41H2", "PrintStatement44", "PrintStatement44H2"}));
    // The maximum counts ticked items, here 2, but each routine makes a step, here 4. The position
    // therefore has to stop at the maximum, which the peak checks.
    EXPECT_EQ(h.view.max, 2);
    EXPECT_EQ(h.view.steps, 4);
    EXPECT_EQ(h.view.peak, 2);  // held at the maximum
    EXPECT_EQ(h.queued, QStringList({"TRepH41", "TRepH412", "TRepCH44", "TRepH44p2"}));
    EXPECT_EQ(h.queuedHeaders, QStringList({QStringLiteral("ھ 41"), QStringLiteral("ھ 41"), QStringLiteral("ھ 44"),
                                            QStringLiteral("ھ 44")}));
}

// One ticked statement for one company type, with the layouts and page headers it must queue. An
// empty headers list means that the headers are not compared, as for statement 1.
struct QueueCase {
    QChar type;
    int statement;
    QHash<QString, QString> settings;
    QStringList queued;
    QStringList headers;
};

TEST(PrintDriver, ChoosesTheLayoutsOfStatements14_20And23) {
    const QChar C = QLatin1Char('C'), H = QLatin1Char('H'), A = QLatin1Char('A');
    // Statement 14 gets the empty layout only when its setting is exactly T: neither t nor T with
    // a space after it counts. Statements 20 and 23 queue a layout for each of two pages for type
    // C, while type H has one layout for 23, and for 20 the input layout when CH20 is T. The first
    // letter of a header follows the company type: ش for C, ف for A and ھ for H.
    const std::vector<QueueCase> cases = {
        {C, 14, {{"CH14", "T"}}, {"TFEmpty_CH14"}, {QStringLiteral("ش 14")}},
        {A, 14, {{"CH14", "T"}}, {"TFEmpty_CH14"}, {QStringLiteral("ف 14")}},
        {C, 14, {{"CH14", "t"}}, {"TFCH14"}, {QStringLiteral("ش 14")}},
        {C, 14, {{"CH14", "T "}}, {"TFCH14"}, {QStringLiteral("ش 14")}},
        {C, 20, {}, {"TRepCH20p1", "TRepCh20p2"}, {QStringLiteral("ش 20"), QStringLiteral("ش 20")}},
        {H, 20, {{"CH20", "T"}}, {"TRepCH20Input"}, {QStringLiteral("ھ 20")}},
        {C, 23, {}, {"TRepCH23p1", "TRepCH23p2"}, {QStringLiteral("ش 23"), QStringLiteral("ش 23")}},
        {H, 23, {}, {"TRepCH23p1"}, {QStringLiteral("ھ 23")}},
        {H, 1, {}, {"TFHpage0", "TFHPage1", "TFHPage2", "TFH1p3"}, {}},
    };
    for (const QueueCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.type).arg(c.statement).toStdString());
        RunHarness h(c.type);
        h.balanced(2023);
        h.tick(c.statement);
        h.settingValues = c.settings;
        h.run(PrintMode::Screen);
        EXPECT_EQ(h.previews, 1);
        EXPECT_EQ(h.queued, c.queued);
        if (!c.headers.isEmpty()) {
            EXPECT_EQ(h.queuedHeaders, c.headers);
        }
    }
}

// The print year is 2022, while 2023 has rows too and the declaration's fiscal year starts in
// 2023. An account added for the wrong one of these years would show up in the count for 2023,
// which must stay 0.
TEST(PrintDriver, Statement15AddsTheMissingTemplateAccountsForThePrintYearOnce) {
    RunHarness h;
    h.year = 2022;
    h.balanced(2022);
    h.balanced(2023);
    h.fx.ws().DeclarationDates.Fiscal_Year_from = QDate(2023, 1, 1);
    // The chart gets an account that no trial-balance row uses, which makes it one of the missing
    // accounts the run has to add.
    TTableTemplateChart &chart = *h.fx.ws().TableTemplateChart;
    chart.append();
    chart.FldWrString(TTableTemplateChart::CODE, QStringLiteral("99999"));
    chart.FldWrString(TTableTemplateChart::NAME, QStringLiteral("حساب"));
    chart.post();
    const QString buffer = TTblBufBalance::TablePhysicalName();
    // Counts rows straight from the buffer table, past the driver. The two-argument arg fills %1
    // and %2 in one pass, and the second call then fills %3, the lowest marker left.
    const auto rows = [&](const char *aAccount, int aYear) {
        return h.fx.Raw(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TEMPLATEACCOUNT = '%2' AND YEAR = %3")
                            .arg(buffer, QLatin1String(aAccount))
                            .arg(aYear))
            .toInt();
    };
    // The second pass runs over a buffer that already went through the first, so the count of 1
    // shows that the account is not added twice.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        h.tick(15);
        PrintRun().PrintAddAccNotXacted = true;
        h.run(PrintMode::Screen);
        EXPECT_EQ(h.log.first(), QStringLiteral("fill 2022"));
        h.log.clear();
        EXPECT_EQ(rows("99999", 2022), 1);
        EXPECT_EQ(rows("99999", 2023), 0);
        EXPECT_EQ(rows("401", 2022), 1);  // the print year's own rows, rolled up
        // The added row carries the template account's code as its own account code too.
        EXPECT_EQ(h.fx.Raw(QStringLiteral("SELECT ACCCODE FROM %1 WHERE TEMPLATEACCOUNT = '99999'").arg(buffer)),
                  QStringLiteral("99999"));
    }
    // Without the setting nothing is added.
    h.fx.Exec(QStringLiteral("DELETE FROM %1").arg(buffer));
    h.tick(15);
    PrintRun().PrintAddAccNotXacted = false;
    // Accounts printed as entered also keep the run from refilling the buffer, so only the adding
    // of missing accounts could put 99999 back, and that is switched off.
    PrintRun().PrintDepthGret3Digit = true;
    h.run(PrintMode::Screen);
    EXPECT_EQ(rows("99999", 2022), 0);
}

TEST(PrintDriver, AnErrorInALayoutEndsTheRunCleanly) {
    // Declared outside the loop because the services hold only its address, so it has to outlive
    // both harnesses.
    LayoutRegistry registry;
    RegisterStatementLayouts(registry);
    // Added under a name that the standard layouts also use, and after them, so that this factory
    // is the one the run calls for statement 31.
    registry.add(QStringLiteral("TRepCH31"), [](PrintContext &) -> std::unique_ptr<PrintLayout> {
        throw std::runtime_error("layout failed");
    });
    for (const PrintMode mode : {PrintMode::Screen, PrintMode::Printer}) {
        RunHarness h;
        h.services.Registry = &registry;
        h.balanced(2023);
        for (int statement : {30, 31, 39}) h.tick(statement);
        h.run(mode);
        EXPECT_EQ(scriptedPrompts().texts(), QStringList({QStringLiteral("layout failed")}));
        scriptedPrompts().clear();
        // Statement 31 is recorded before its layout is made, so it is in the list although it
        // failed, and 39 is missing because the run stops at the error.
        EXPECT_EQ(h.driver->CalledRoutines(), QStringList({"PrintStatement30", "PrintStatement31"}));
        // The layout of statement 30 was ready before the error, but a screen run that fails shows
        // no part of its queue.
        EXPECT_EQ(h.previews, 0);
        EXPECT_EQ(h.timer, (std::vector<bool>{true, false}));
        EXPECT_EQ(h.driver->LiveLayouts(), 0);
        EXPECT_FALSE(h.driver->FCanPrint);
        // A print that failed keeps the ticks for the next try.
        EXPECT_TRUE(h.anyChecked());
        EXPECT_TRUE(h.selection.PrintButtonsEnabled());
        EXPECT_FALSE(h.view.waitCursor);
        EXPECT_FALSE(h.view.progressVisible);
        EXPECT_TRUE(h.view.controlsEnabled);
        EXPECT_FALSE(h.driver->Running());
    }
}

TEST(PrintDriver, APrinterThatRefusesTheJobIsReported) {
    RunHarness h;
    h.balanced(2023);
    h.tick(30);
    h.tick(31);
    h.printLayout = [](PrintLayout &) { return false; };
    h.run(PrintMode::Printer);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList({kPrinterFailed}));
    // A layout is recorded when it is handed to the printer, before the answer is known. One entry
    // therefore means that 30 was refused and 31 was not tried.
    EXPECT_EQ(h.printed, QStringList({"TRepCH30"}));
    EXPECT_EQ(h.driver->LiveLayouts(), 0);
}

TEST(PrintDriver, ASecondRequestDuringARunStartsNothing) {
    RunHarness h;
    h.balanced(2023);
    h.tick(39);
    h.make();
    int inner = 0;
    // Run is called again from inside the running one, as happens when a click is handled while
    // the run lets events through. Both modes are tried, since either could start a second run
    // over the same queue and view.
    h.view.onProcessEvents = [&] {
        ++inner;
        h.driver->Run(PrintMode::Screen);
        h.driver->Run(PrintMode::Printer);
    };
    h.run(PrintMode::Screen);
    // Makes sure that the hook was really called; without it the two counts below would hold
    // without testing anything.
    EXPECT_GT(inner, 0);
    EXPECT_EQ(h.optionCalls, 1);
    EXPECT_EQ(h.previews, 1);
    // Once the run has ended a request runs again.
    h.view.onProcessEvents = {};
    // The finished run cleared its ticks, so the item has to be ticked again for the next request.
    h.tick(39);
    h.run(PrintMode::Screen);
    EXPECT_EQ(h.optionCalls, 2);
}

// Counts the page objects by searching the raw file for /Type /Page. The lookahead leaves out
// /Pages, the node that groups pages, which would otherwise add to the count. Latin-1 turns each
// byte into one character, so binary data in the file does not disturb the search. A file that
// cannot be opened gives -1, which no real page count equals.
int PdfPageCount(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// The declarations tab itself as the run's view: a screen run, then a printer run to PDF files.
TEST(PrintDriver, ScreenAndPrinterRunsOverTheDeclarationsTab) {
    RunHarness h;
    h.balanced(2023);
    PrintSelectionPage page;
    page.ShowPagesToPrintList(QLatin1Char('C'), false);
    // Takes the place of the harness's own driver: the page supplies the selection and is also the
    // view, so the run acts on real widgets.
    h.driver = std::make_unique<PrintDriver>(h.fx.ws(), page.Selection(), page, h.services);
    // Sets the ticks in the selection directly instead of clicking the boxes, so the selection and
    // then the page have to be told of the change; the assertion after the first use checks that
    // the buttons followed.
    const auto tick = [&page] {
        for (int statement : {39, 31, 30})
            page.Selection().SetChecked(PagesToPrintList::CHPagesToPrint,
                                        StatementCatalogue::IndexOf(statement, StatementFamily::CH), true);
        page.Selection().PagesToPrintCheckChanged();
        page.ChecksChanged();
    };
    bool busyShown = false;
    // The busy state exists only while the run is under way, so it is read inside the preview
    // callback and checked later. isHidden is used because the page itself is not shown: isVisible
    // would be false for its children whatever the run did. Position 3 means that all three
    // statements were made before the preview opened.
    h.onPreview = [&] {
        busyShown = !page.LabelMessage->isHidden() && !page.GradProgress1->isHidden() && !page.ScreenBtn->isEnabled() &&
                    !page.PrinterBtn->isEnabled() && !page.BtnSelectDeselectAll->isEnabled() && !page.Panel4->isEnabled() &&
                    page.GradProgress1->Position() == 3;
    };
    tick();
    ASSERT_TRUE(page.ScreenBtn->isEnabled());
    page.ScreenBtn->click();  // no request handler: the window installs it
    EXPECT_EQ(h.previews, 0);
    // From here a click reaches the driver. The click before it had no handler and left the ticks
    // alone, so they are still there for this run.
    page.SetRunRequest([&h](PrintMode aMode) { h.driver->Run(aMode); });
    page.ScreenBtn->click();

    EXPECT_EQ(h.previews, 1);
    EXPECT_TRUE(busyShown);
    EXPECT_EQ(h.queued, QStringList({"TRepCH30", "TRepCH31", "TRepCH39"}));
    // One page count per layout; the loop over the PDF files below indexes this list, so its size
    // has to be certain.
    ASSERT_EQ(h.previewPages.size(), 3u);
    EXPECT_EQ(h.driver->LiveLayouts(), 0);
    EXPECT_FALSE(page.Selection().AnyChecked(PagesToPrintList::CHPagesToPrint));
    EXPECT_FALSE(page.ScreenBtn->isEnabled());
    EXPECT_FALSE(page.PrinterBtn->isEnabled());
    EXPECT_TRUE(page.BtnSelectDeselectAll->isEnabled());
    EXPECT_TRUE(page.LabelMessage->isHidden());
    EXPECT_TRUE(page.GradProgress1->isHidden());

    QTemporaryDir dir;
    QStringList files;
    // Each layout gets a printer and a file of its own, named after its class, so the pages can be
    // counted statement by statement.
    h.printLayout = [&](PrintLayout &aLayout) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        files.append(dir.filePath(aLayout.className() + QStringLiteral(".pdf")));
        printer.setOutputFileName(files.last());
        return aLayout.print(printer);
    };
    tick();
    page.PrinterBtn->click();
    EXPECT_EQ(h.printed, QStringList({"TRepCH30", "TRepCH31", "TRepCH39"}));
    EXPECT_EQ(h.previews, 1);  // a printer run opens no preview
    // Each statement's layout is freed right after it printed: one alive at a time.
    EXPECT_EQ(h.liveAtPrint, (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(files.size(), 3);
    // Screen and printer must make the same pages: each file has as many as the preview had for
    // the same statement.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PdfPageCount(files[i]), h.previewPages[i]) << files[i].toStdString();
    EXPECT_FALSE(page.Selection().AnyChecked(PagesToPrintList::CHPagesToPrint));
}

// A printer run to a PDF file through the program's printer: one file with every report; a run that
// fails on the way still finishes the file with what it printed.
TEST(PrintDriver, APrinterRunToAFileKeepsEveryReportInTheFile) {
    // PrintService is one instance for the whole test program, so the output file set here would
    // still be in force in later tests. A destructor resets it even when an assertion leaves the
    // test early, and being declared first it runs after the harness is gone.
    struct ServiceScope {
        ~ServiceScope() { PrintService::instance().Reset(); }
    } scope;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.pdf"));
    RunHarness h;
    h.balanced(2023);
    // The run begins and ends its print job through the real service, which is what puts all the
    // reports into one file.
    h.services.BeginPrinterRun = [] { PrintService::instance().BeginRun(); };
    h.services.EndPrinterRun = [] { return PrintService::instance().EndRun(); };
    int pages = 0;
    int failAt = -1;
    h.printLayout = [&](PrintLayout &aLayout) {
        // The layout is already in h.printed when this is called, so size - 1 is its position:
        // with failAt 1 the second report, TRepCH31, is refused, and -1 matches none.
        if (int(h.printed.size()) - 1 == failAt) return false;
        const report::ReportDocument document = aLayout.generate(false);
        // Counted only for reports that go on to Print, so the file must hold exactly this many
        // pages, also after a failure.
        pages += document.pageCount();
        return PrintService::instance().Print(document);
    };
    QPrinter &printer = PrintService::instance().CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    for (int statement : {30, 31, 39}) h.tick(statement);
    h.run(PrintMode::Printer);
    EXPECT_EQ(h.printed, QStringList({"TRepCH30", "TRepCH31", "TRepCH39"}));
    EXPECT_GE(pages, 3);
    EXPECT_EQ(PdfPageCount(path), pages);
    EXPECT_TRUE(scriptedPrompts().texts().isEmpty());

    // The old file is removed so that the count below can only come from the second run, and
    // h.printed is emptied because failAt is compared with a position in it.
    QFile::remove(path);
    pages = 0;
    failAt = 1;
    h.printed.clear();
    for (int statement : {30, 31, 39}) h.tick(statement);
    h.run(PrintMode::Printer);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList({kPrinterFailed}));
    EXPECT_GE(pages, 1);
    // The file has to be finished although the run failed: it holds the pages of the first report
    // and nothing of the refused one.
    EXPECT_EQ(PdfPageCount(path), pages);
}

// A print to a PDF file that cannot be written says so in Arabic, naming the file, and writes nothing:
// a file chosen in a folder that does not exist, and one whose folder is gone before the first page.
TEST(PrintDriver, APdfFileThatCannotBeWrittenIsNamedInTheMessage) {
    // The chooser set below refers to a path that lives for one pass of the loop, so it must not
    // stay installed once the test is over.
    struct ServiceScope {
        ~ServiceScope() {
            PrintService::instance().SetChooser({});
            PrintService::instance().Reset();
        }
    } scope;
    // With false the folder is missing from the start and the choice itself is refused. With true
    // the folder exists when the file is chosen and disappears when the first layout is about to
    // print, so the failure comes out of the print job instead.
    for (const bool goneLater : {false, true}) {
        SCOPED_TRACE(goneLater);
        scriptedPrompts().clear();
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("statements.pdf/reports"));
        if (goneLater) ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/CEN1.pdf");
        RunHarness h;
        h.balanced(2023);
        const PrinterServices standard = StandardPrinterServices(nullptr);
        h.services.ChoosePrinter = standard.ChoosePrinter;
        h.services.BeginPrinterRun = standard.BeginPrinterRun;
        h.services.EndPrinterRun = standard.EndPrinterRun;
        // The file as the user picked it in the print dialog.
        PrintService::instance().SetChooser([&](QPrinter &aPrinter, QWidget *) {
            aPrinter.setOutputFormat(QPrinter::PdfFormat);
            aPrinter.setOutputFileName(path);
            return true;
        });
        h.printLayout = [&](PrintLayout &aLayout) {
            if (goneLater) QDir(dir.filePath(QStringLiteral("statements.pdf"))).removeRecursively();
            return standard.PrintOnChosenPrinter(aLayout);
        };
        for (int statement : {30, 31}) h.tick(statement);
        h.run(PrintMode::Printer);
        const QStringList messages = scriptedPrompts().texts();
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        // U+2066 and U+2069 isolate the path as left-to-right text, so its parts keep their order
        // inside an Arabic sentence. The message must contain the path with both marks.
        const QString named = QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069);
        EXPECT_TRUE(messages[0].contains(named)) << messages[0].toStdString();
        // The path may contain Latin letters, so it is taken out first; any letter still found
        // would be an untranslated error text. The search for three Arabic letters in a row keeps
        // an empty message from passing.
        QString words = messages[0];
        words.remove(named);
        EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << words.toStdString();
        EXPECT_TRUE(words.contains(QRegularExpression(QStringLiteral("\\p{Arabic}{3}")))) << words.toStdString();
        // Statement 30 is recorded before its print fails, so it is listed when the folder goes
        // later. When the choice is refused, no layout gets that far.
        EXPECT_EQ(h.printed, goneLater ? QStringList{QStringLiteral("TRepCH30")} : QStringList());
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("statements.pdf"))));
    }
}

// A company's database and the files SQLite keeps beside it are never taken for a PDF file: the
// choice is refused with the file named, and the file is left as it was, unopened.
TEST(PrintDriver, ACompanysDatabaseFileIsNotTakenForAPdfFile) {
    struct ServiceScope {
        ~ServiceScope() {
            PrintService::instance().SetChooser({});
            PrintService::instance().Reset();
        }
    } scope;
    // The database itself, its write-ahead log and its shared-memory file; the capitals in the
    // last name show that the check must not depend on case.
    for (const char *name : {"company.db", "company.db-wal", "COMPANY.DB-shm"}) {
        SCOPED_TRACE(name);
        scriptedPrompts().clear();
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(name));
        {
            // The block closes the file before the choice is made, so the text is on disk for the
            // comparison at the end.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("SQLite format 3");
        }
        PrintService::instance().SetChooser([&](QPrinter &aPrinter, QWidget *) {
            aPrinter.setOutputFormat(QPrinter::PdfFormat);
            aPrinter.setOutputFileName(path);
            return true;
        });
        // The chooser returns true, as a user who confirmed the dialog would, so the refusal has
        // to come from the service's own look at the chosen file.
        EXPECT_FALSE(PrintService::instance().ChoosePrinter(nullptr));
        const QStringList messages = scriptedPrompts().texts();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path))) << messages[0].toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("SQLite format 3"));
    }
}

// Statement 53's payees as a user stores them: each with its registration and the amount paid.
void StorePayees(RunHarness &h, const std::vector<std::pair<QString, double>> &aPayees) {
    QObject owner;
    TTblAccCmpnt cells(&owner, &h.fx.company());
    int line = 2;
    for (const auto &[registration, amount] : aPayees) {
        for (const auto &[column, text] : {std::pair{2, registration}, std::pair{3, QString()}}) {
            cells.append();
            cells.FldWrString(TTblAccCmpnt::CODE, QStringLiteral("CH53_%1_%2").arg(line).arg(column));
            cells.FldWrInteger(TTblAccCmpnt::YEAR, 2023);
            if (column == 3) cells.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(amount));
            else cells.FldWrString(TTblAccCmpnt::IDENTIF, text);
            cells.post();
        }
        ++line;
    }
}

TEST(PrintDriver, AnAmountPastTheRangeIsSaidWithItsStatementAndCell) {
    {
        RunHarness h;
        h.balanced(2023);
        // Each payment within the range, their total past it.
        StorePayees(h, {{QStringLiteral("1"), 500000000000000.0}, {QStringLiteral("2"), 500000000000000.0}});
        h.tick(53);
        h.run(PrintMode::Screen);
        const QStringList texts = scriptedPrompts().texts();
        scriptedPrompts().clear();
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('\n')).toStdString();
        // The total's line as the page prints it, in Arabic only: no element name.
        EXPECT_EQ(texts.front(), AmountOverflowWhere(QStringLiteral("البيان ش 53، السطر 130"),
                                                     QString::fromUtf8(AmountOverflow().what())));
        EXPECT_FALSE(texts.front().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
        // The amount must be in the message as a figure of its own: digits with commas, perhaps in
        // parentheses, between the two isolating marks.
        EXPECT_TRUE(texts.front().contains(QRegularExpression(QStringLiteral("\\x{2066}\\(?[0-9][0-9,]*\\)?\\x{2069}"))));
        EXPECT_EQ(h.driver->LiveLayouts(), 0);
        EXPECT_FALSE(h.driver->FCanPrint);
    }
}

// The first registration has eleven digits and the message gives nine as what fits; the second has
// exactly nine and marks the limit that must still pass without a remark.
TEST(PrintDriver, ARegistrationTooLongForItsBoxesPrintsWholeAndIsFlagged) {
    RunHarness h;
    h.balanced(2023);
    StorePayees(h, {{QStringLiteral("12345678901"), 100}, {QStringLiteral("123456789"), 100}});
    h.tick(53);
    QStringList printed;
    // Collects the texts of statement 53's cells from the queued document itself, so the check is
    // on what the page prints and not on what was stored.
    h.onPreview = [&] {
        for (const report::DisplayItem &item : h.driver->Queue().entries().front().document->pages.at(0).items)
            if (item.element.startsWith(QLatin1String("CH53_"))) printed << item.text;
    };
    h.run(PrintMode::Screen);
    EXPECT_EQ(h.previews, 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("12345678901"))) << printed.join(' ').toStdString();
    // These are the last nine digits of the long number, which is what would be printed if it were
    // cut to its boxes.
    EXPECT_FALSE(printed.contains(QStringLiteral("345678901")));
    const QStringList texts = scriptedPrompts().texts();
    scriptedPrompts().clear();
    ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts.front().contains(QStringLiteral("9 أرقام"))) << texts.front().toStdString();
    EXPECT_TRUE(texts.front().contains(QStringLiteral("ش 53: ") + QChar(0x2066) + QStringLiteral("12345678901") + QChar(0x2069)));
    // The closing mark is part of the search because 12345678901 itself begins with 123456789: the
    // bare digits would be found in any message that names the long number.
    EXPECT_FALSE(texts.front().contains(QStringLiteral("123456789") + QChar(0x2069))) << "a number that fits is not flagged";
}

// The box of a text to be read and copied, when one is shown.
QDialog *ShownCopyableBox() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CopyableTextBox") && w->isVisible()) return qobject_cast<QDialog *>(w);
    return nullptr;
}

// The whole list of the accounts on no line opens after the preview, whose modal loop would leave a box
// shown before it unusable until it closes.
TEST(PrintDriver, TheWholeListOfAccountsOnNoLineOpensAfterThePreview) {
    RunHarness h;
    // Twelve branch links, which no line of the balance sheet reads: more than its message names.
    h.fx.AddBalance({{2023, "4011", "401", 0, 1200, 0, 1200}});
    for (int i = 0; i < 12; ++i) {
        // The accounts run from 1810 to 1821. The named variable keeps the bytes alive while
        // AddBalance reads them through constData.
        const QByteArray account = QByteArray::number(1810 + i);
        h.fx.AddBalance({{2023, account.constData(), "181", 100, 0, 100, 0}});
    }
    h.tick(11);
    // Starts as true so that the check below fails if the preview callback was never called.
    bool boxDuringPreview = true;
    h.onPreview = [&] { boxDuringPreview = ShownCopyableBox() != nullptr; };
    scriptedPrompts().answer({true});
    h.run(PrintMode::Screen);
    EXPECT_EQ(h.previews, 1);
    EXPECT_FALSE(boxDuringPreview);
    const QStringList confirmations = scriptedPrompts().texts(test::RecordedPrompt::Confirm);
    scriptedPrompts().clear();
    EXPECT_EQ(confirmations, QStringList{QStringLiteral("عرض كل الحسابات خارج السطور ونسخها؟")});
    QDialog *shown = ShownCopyableBox();
    ASSERT_NE(shown, nullptr);
    // 1821 is the last of the twelve, so finding it shows that the list goes on past the accounts
    // the message names. Account, side and amount are separated by tabs.
    EXPECT_TRUE(shown->findChild<QPlainTextEdit *>()->toPlainText().contains(QStringLiteral("1821\tمدين\t100.00")));
    // Closed here because the box outlives the run, and the next test would otherwise find it as
    // its own.
    shown->close();
}

// The closing message's heading says what its items are: accounts on no line (class 79, which no line
// of statement 16 reads), an account two user's lists take (70110, set from the cells' menus on the
// open screen), or both; the whole list, offered when the names fall short, holds both parts.
TEST(PrintDriver, TheClosingMessageSaysWhetherAccountsAreOnNoLineOrCountedTwice) {
    const QString noLine = QStringLiteral("لا تصل إلى سطورها حسابات من الميزان، فلا تدخل في مجاميعها");
    const QString twice = QStringLiteral("تأخذ فيها قائمتان وضعهما المستخدم حسابات من الميزان، فتدخل في مجاميعها مرتين");
    const struct {
        const char *what;
        int onNoLine;  // accounts of class 79
        bool usersLists;
        QString heading;
    } cases[] = {
        {"on no line", 1, false, QStringLiteral("طُبعت بيانات ") + noLine + QLatin1Char(':')},
        {"counted twice", 0, true, QStringLiteral("طُبعت بيانات ") + twice + QLatin1Char(':')},
        {"both, more than named", 12, true, QStringLiteral("طُبعت بيانات ") + noLine + QStringLiteral("، أو ") + twice + QLatin1Char(':')},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts().clear();
        RunHarness h;
        // The cell records as an open company has them.
        h.fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        // The debit on 5121 matches all the credits, so no case meets the balance question: with
        // twelve accounts it is 1,000 + 10 × 12 = 1,120.
        h.fx.AddBalance({{2023, "70110", "701", 0, 1000, 0, 1000}, {2023, "5121", "512", 1000 + 10 * k.onNoLine, 0, 1000 + 10 * k.onNoLine, 0}});
        for (int i = 0; i < k.onNoLine; ++i) {
            const QByteArray account = QByteArray::number(7910 + i);
            h.fx.AddBalance({{2023, account.constData(), "791", 0, 10, 0, 10}});
        }
        // The trial balance has to be prepared for 2023 before the screen opens over it. The lists
        // 701 and 7011 both take 70110, since each is the beginning of its code, so its 1,000 goes
        // into cell 630 and again into cell 710. The screen is gone before the run, which must
        // find the lists without it.
        if (k.usersLists) {
            ASSERT_TRUE(PrepareBalanceToBePrinted(h.fx.ws(), 2023));
            TFOV_CH16 screen(CellContext(h.fx.ws()).WithWorkingYear(2023));
            screen.FormActivate();
            test::SetUsersList(screen.Cells()[QStringLiteral("CH16_630_1")], QStringLiteral("701"));
            test::SetUsersList(screen.Cells()[QStringLiteral("CH16_710_1")], QStringLiteral("7011"));
        }
        h.tick(16);
        scriptedPrompts().answer({true});
        h.run(PrintMode::Screen);
        const QStringList messages = scriptedPrompts().texts(test::RecordedPrompt::Message);
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(messages.front().section(QLatin1Char('\n'), 0, 0), k.heading) << messages.front().toStdString();
        // U+00A0 is a no-break space, which keeps account, side and amount together on one line of
        // the message.
        EXPECT_EQ(messages.front().contains(QStringLiteral("70110\u00A0دائن\u00A01,000.00")), k.usersLists);
        QDialog *shown = ShownCopyableBox();
        // Only the number of accounts on no line decides whether the box opens; an account counted
        // twice does not bring it up by itself.
        EXPECT_EQ(shown != nullptr, k.onNoLine > kLeftOutNamedAtMost);
        if (!shown) continue;
        const QString whole = shown->findChild<QPlainTextEdit *>()->toPlainText();
        // Headed as the message heads the statement.
        EXPECT_TRUE(whole.startsWith(QStringLiteral("البيان ش 16:\n"))) << whole.toStdString();
        EXPECT_TRUE(messages.front().contains(QStringLiteral("\nالبيان ش 16:\n"))) << messages.front().toStdString();
        // 7921 is the last of the twelve accounts from 7910 on, so the list is complete.
        EXPECT_TRUE(whole.contains(QStringLiteral("7921\tدائن\t10.00"))) << whole.toStdString();
        EXPECT_TRUE(whole.contains(QStringLiteral("مرتين:\n70110\tدائن\t1,000.00"))) << whole.toStdString();
        shown->close();
    }
    scriptedPrompts().clear();
}

// A capital increase out of a legal reserve with nothing typed on line 390: the closing message says,
// under statement 14, what the cash flow took as moved without cash, and from which accounts.
TEST(PrintDriver, TheClosingMessageSaysWhatTheCashFlowTookWithoutCash) {
    scriptedPrompts().clear();
    RunHarness h;
    h.fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
    // Capital rises from 10,000 to 11,000 while the reserve falls from 2,000 to 1,000 and cash
    // stays at 12,000, so 1,000 moved without cash. Both years balance, and in 2023 the totals do
    // too: 13,000 on each side, with the reserve's debit of 1,000 included.
    h.fx.AddBalance({{2022, "1011", "101", 0, 10000, 0, 10000}, {2022, "1111", "111", 0, 2000, 0, 2000},
                     {2022, "5121", "512", 12000, 0, 12000, 0}, {2023, "1011", "101", 0, 11000, 0, 11000},
                     {2023, "1111", "111", 1000, 2000, 0, 1000}, {2023, "5121", "512", 12000, 0, 12000, 0}});
    h.tick(14);
    scriptedPrompts().answer({true});
    h.run(PrintMode::Screen);
    // Joined into one text because only the part under statement 14 is checked here; the run may
    // have more to say.
    const QString messages = scriptedPrompts().texts(test::RecordedPrompt::Message).join(QLatin1Char('\n'));
    EXPECT_TRUE(messages.contains(QStringLiteral("البيان ش 14:\nالخانة 350: اعتُبر \u20661,000.00\u2069 من رأس المال (101، 102، 109) "
                                                 "محوَّلاً إليه من الاحتياطات والنتائج المدورة (106، 11، 12) دون حركة نقدية")))
        << messages.toStdString();
    scriptedPrompts().clear();
}

// A list the user sets on a year-before cell of the balance sheet: the printed year before balances,
// or the closing message names why. A one-sided line's list takes its account from the net line that
// read it; a list reading the year's result (class 7, outside the sheet's classes) leaves it on the
// result line, where statement 12 has it too, and the message names it.
TEST(PrintDriver, AYearBeforeListOnTheSheetBalancesItOrTheMessageSaysWhy) {
    // Each case gives account a credit of 1,000 in 2022 and sets list on cell, a cell of the year
    // before. balanced says whether the two printed totals must agree; a null named means that the
    // closing message must not appear at all.
    const struct {
        const char *cell, *list, *account, *templateAccount;
        bool balanced;
        const char *named;
    } cases[] = {
        {"CH11_431_2", "431,438,4431", "4431", "443", true, nullptr},
        {"CH11_270_4", "712", "7121", "712", false, "7121 دائن 1,000.00"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.cell);
        scriptedPrompts().clear();
        RunHarness h;
        h.fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        // The trial balance itself is even in both years, with 1,000 on each side in 2022 and 10
        // in 2023, so a difference on the printed sheet can only come from the user's list.
        h.fx.AddBalance({{2022, k.account, k.templateAccount, 0, 1000, 0, 1000},
                         {2022, "5301", "530", 1000, 0, 1000, 0},
                         {2023, "5301", "530", 10, 0, 10, 0},
                         {2023, "4011", "401", 0, 10, 0, 10}});
        ASSERT_TRUE(PrepareBalanceToBePrinted(h.fx.ws(), 2023));
        {
            TFOV_CH11 screen(CellContext(h.fx.ws()).WithWorkingYear(2023));
            screen.FormActivate();
            test::SetUsersList(screen.Cells()[QLatin1String(k.cell)], QLatin1String(k.list));
        }
        h.tick(11);
        // The year before's totals as the preview's pages print them.
        QHash<QString, QString> printed;
        // Looks through each page of each queued report, so the test does not depend on which page
        // carries which total.
        h.onPreview = [&] {
            for (const PreviewEntry &entry : h.driver->Queue().entries())
                for (const auto &page : entry.document->pages)
                    for (const report::DisplayItem &item : page.items)
                        if (item.element == QLatin1String("CH11_600_4") || item.element == QLatin1String("CH11_790_2"))
                            printed.insert(item.element, item.text);
        };
        h.run(PrintMode::Screen);
        // A total of nothing prints no text.
        ASSERT_TRUE(printed.contains(QStringLiteral("CH11_790_2")));
        // The totals are compared as printed text. value gives an empty string for a total that
        // printed nothing, which then differs from the 790 total that was just found.
        EXPECT_EQ(printed.value(QStringLiteral("CH11_600_4")) == printed.value(QStringLiteral("CH11_790_2")), k.balanced)
            << printed.value(QStringLiteral("CH11_600_4")).toStdString() << " against " << printed.value(QStringLiteral("CH11_790_2")).toStdString();
        const QStringList messages = scriptedPrompts().texts(test::RecordedPrompt::Message);
        if (k.named) {
            ASSERT_EQ(messages.size(), 1);
            // An account stays on one line with its side and amount (no-break spaces); the names are read as words.
            EXPECT_TRUE(QString(messages.front()).replace(QChar(0x00A0), QLatin1Char(' ')).contains(QString::fromUtf8(k.named)))
                << messages.front().toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        }
    }
    scriptedPrompts().clear();
}

}  // namespace
}  // namespace zel
