// The whole declaration export of a company of 5,000 and 10,000 accounts over two years whose
// statements agree with its trial balance (with the two entries its user types: statement 35's holder
// and a zero over statement 14's line 150), every page ticked that needs no entering beforehand, so
// that the export saves its file, with an encrypter that only writes it, against a baseline doing the same
// work raw: the two roll-ups the export rebuilds (BalPrt and BufBalance, as the roll-up benchmark's
// baselines write them), the trial-balance reads of both years, the BalPrt, BufBalance and
// AccComponents rows the pages read, with prepared statements, and the same template filled with
// raw pugixml and saved when the export saves (a company whose statements disagree with its trial
// balance stops at the error list). Prints the ratios and how the time grows with the accounts;
// bench/instructions.sh counts the instructions of each case.
//
// A company's first export and its later ones are measured apart. The first, on statements whose
// screens were never opened, creates their records; its raw side writes the same records (captured
// from a first export) in one prepared insert and one transaction besides the same reads and file.
// A later export finds every record and writes none, as its raw side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>

#include "headless.h"
#include "accounts/balance_rollups.h"
#include "bench_company.h"
#include "declaration/export/declaration_export.h"
#include "declaration/model/declaration_template.h"
#include "platform/shell/process_launcher.h"
#include "measure.h"
#include "ratio_reporter.h"
#include "raw_rollups.h"
#include "wall_time.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;

// Movements that cancel out and no balances (none at all under 109, which must stay empty, nor under
// the depreciation 28, whose year's debits statement 20 takes as the year's depreciation against 651's
// net): the statements agree with the trial balance.
BalanceRow AgreeingRow(const BalanceRowOf &aNamed, int i) {
    BalanceRow row = aNamed(i);
    const bool still = row.templ == "109" || row.templ.startsWith("28");
    const double movement = still ? 0.0 : 10.5 * (i % 7);
    row.amounts = {movement, movement, 0.0, 0.0};
    return row;
}

// A company whose Balance holds aAccounts accounts in each of two years.
struct Company : BenchCompany {
    StoredRows printed, buffer;

    explicit Company(int aAccounts)
        : BenchCompany(aAccounts, kYear, {kYear - 1, kYear}, [named = NamedRows()](int i) { return AgreeingRow(named, i); },
                       QStringLiteral("EXPORT")) {
        ws.TableDeclarationDates.reset(TTableDeclarationDates::PublicTable());
        ws.FCompanyType = QLatin1Char('C');
        ws.DeclarationDates.Fiscal_Year_To = QDate(kYear, 12, 31);
        ws.DeclarationDates.Fiscal_Year_from = QDate(kYear, 1, 1);
        Unopened();

        PrepareBalanceToBePrinted(ws, kYear);
        FillBufBalanceByTemplate(ws);
        printed = Capture(Db(), "BalPrt");
        buffer = Capture(Db(), "BufBalance");
    }

    // The statements as a company has them whose screens were never opened but for what its user
    // typed: statement 35's one holder with all the shares, and statement 14's line 150 typed over with
    // 0 (the line shows the debit of account 28, whose movements here cancel out), so that its cash
    // flows add up to the unchanged cash of line 510 and the export goes through to its file.
    void Unopened() {
        company->Connection()->beforeWrite();
        Exec(Db(), "DELETE FROM AccComponents");
        Exec(Db(), "INSERT INTO AccComponents (CODE, YEAR, ISOVERRIDEN, AMOUNT, IDENTIF) VALUES "
                   "('CH35_2_1', 2023, 0, 0, 'holder'), ('CH35_2_3', 2023, 0, 10000000, NULL), "
                   "('CH14_150_1', 2023, 1, 0, NULL)");
    }
};

CompanyDefinition Definition() {
    CompanyDefinition d;
    d.DBCode = "X"; d.CompName = "Company"; d.DBRegist = "1234"; d.MOFUserID = "user"; d.DBRegMalieh = "r";
    d.DBRef = "ref"; d.DBNation = "n"; d.ProgName = "p"; d.ProgSup = "s"; d.ProgRegist = "9"; d.DBMnRef = "m";
    d.DBMnName = "m"; d.DbMnTasjil = "1";
    d.DBMandoubTel = d.DBMnFax = d.Tahdirtel = d.Tahdirfax = d.DBRepTel = d.DBmourakibTel = "01-234567";
    d.BARIDTEL = d.BARIDFAX = d.DBPhone1 = d.DBPhone2 = d.DBScndTel1 = "01-234567";
    d.TahdirName = "t"; d.Tahdirref = "1"; d.DBRepName = "r"; d.REPREF = "1"; d.DBMourakebName = "a";
    d.MOURAKIBTASJIL = "1"; d.DBMKRef = "1"; d.BARIDBNAME = "b"; d.BARIDBREF = "1";
    d.DBMouhafaza = d.DBMouhafaza1 = {0, QStringLiteral("بيروت")};
    d.DBCaza = d.DBCasa1 = {0, QStringLiteral("بيروت")};
    d.DBRegion = d.DBReg1 = {0, QStringLiteral("region")};
    d.MINTAKAIKARIYA = d.MINTAKAIKARIYA2 = {0, QStringLiteral("area")};
    d.IKARNUMBER = d.IKARNUMBER2 = "12"; d.IKARKISSIM = d.IkarKissimNbr2 = "3";
    d.DBRue = d.DBRue1 = d.DBRuette = d.DBRuette1 = "street"; d.DBBatiment = d.DBBat1 = "b";
    d.DBEtage = d.DBEtage1 = "2"; d.MAINPBOX = d.DBScndPBox = "1100"; d.EMAIL = d.EMAIL2 = "a@b.c";
    d.DBMainAct1 = "trade"; d.CmbChakl = {6, QStringLiteral("شركة مساهمة")}; d.CmbRamez = {0, QStringLiteral("7")};
    return d;
}

DeclarationExportRequest Request(const QString &aFolder) {
    DeclarationExportRequest r;
    r.Company = Definition();
    // Every page built so far, but for those whose screens would need entering first (the dates and
    // decrees of statements 21, 22, 25, 32, 33 and 34): the export then goes through to its file.
    r.Ticks.fill(true);
    for (const int item : {9, 10, 12, 17, 18, 19}) r.Ticks[size_t(item)] = false;
    r.CompSignDate = QDate(2024, 3, 31);
    r.Folder = aFolder;
    return r;
}

struct SilentView : DeclarationExportView {};

// The user's Yes when the next export asks to save the declaration; the prompts recorded so far go.
void ConfirmNextExport() {
    test::scriptedPrompts().clear();
    test::scriptedPrompts().answer({true});
}

// The cases measure the writing of the declaration: an export that stopped before its file is reported
// as an error, not counted.
void SkipUnlessSaved(benchmark::State &state, const DeclarationExport &aEngine) {
    if (aEngine.Outcome() != DeclarationExportOutcome::Exported)
        state.SkipWithError("the export did not save its file (statements disagreeing with the trial balance?)");
}

// The program's export of a company into a folder of its own.
struct ExportRun {
    QTemporaryDir out;
    SilentView view;
    DeclarationExport engine;
    const DeclarationExportRequest request;
    explicit ExportRun(Company &c) : engine(c.ws, view, [] { return QDate(2024, 4, 1); }), request(Request(out.path())) {}
    void operator()() { engine.Run(request); }
};

void Export_Engine(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    ExportRun run(c);
    for (auto _ : state) {
        ConfirmNextExport();
        Measure([&] { run(); });
        c.Idle();
    }
    SkipUnlessSaved(state, run.engine);
    state.counters["pages"] = run.engine.PagesWritten().size();
    state.counters["errors"] = run.engine.Errors().ErrorCount();
    state.counters["saved"] = run.engine.Outcome() == DeclarationExportOutcome::Exported;
}

// Whether the export of the company ends with a saved file (a company whose statements disagree with
// its trial balance stops at the error list): the baseline then saves too, or not.
bool ExportSaves(Company &c) {
    ExportRun run(c);
    ConfirmNextExport();
    run();
    return run.engine.Outcome() == DeclarationExportOutcome::Exported;
}

// The same template filled with zeros, and saved when the export saves.
void FillTemplate(const pugi::xml_document &aTemplate, const std::string &aPath) {
    pugi::xml_document doc;
    doc.reset(aTemplate);
    for (pugi::xpath_node n : doc.select_nodes("//FC")) n.node().child("Submitted_AMT").text().set("0");
    for (pugi::xpath_node n : doc.select_nodes("//FCG")) n.node().child("Cell_Value").text().set("0");
    if (!aPath.empty()) doc.save_file(aPath.c_str());
}

// The raw side, on a connection of its own; it saves its file when the program's export saves.
struct RawRun {
    Company &c;
    QTemporaryDir out;
    Raw raw;
    const std::unique_ptr<pugi::xml_document> templ = LoadDeclarationTemplate();
    const std::string path;
    explicit RawRun(Company &aCompany)
        : c(aCompany), raw(c.OwnDb()), path(ExportSaves(c) ? QDir(out.path()).filePath("raw.XML").toStdString() : std::string()) {
        c.Idle();
    }
    void operator()() {
        // The trial-balance checks of both years, then the two roll-ups.
        double sum = 0;
        for (const int year : {kYear, kYear - 1}) sum += raw.Read("SELECT * FROM Balance WHERE YEAR = ?", year);
        RawPrepare(raw, kYear, c.printed);
        RawFill(raw, kYear, c.buffer);
        // What the pages read.
        sum += raw.Read("SELECT * FROM BalPrt", 0);
        sum += raw.Read("SELECT * FROM BufBalance", 0);
        sum += raw.Read("SELECT * FROM AccComponents", 0);
        benchmark::DoNotOptimize(sum);
        FillTemplate(*templ, path);
    }
};

void Export_Raw(benchmark::State &state) {
    RawRun raw(CompanyOf<Company>(int(state.range(0))));
    raw();  // statements prepared, as the tables have theirs
    for (auto _ : state) Measure([&] { raw(); });
}

// The wall time of the two in turn (bench/wall_time.h).
void Export_Wall(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    ExportRun run(c);
    RawRun raw(c);
    ConfirmNextExport();
    MeasureWall(state, [&] { run(); }, [&] { raw(); }, [&] {
        c.Idle();
        ConfirmNextExport();
    });
    SkipUnlessSaved(state, run.engine);
}

// The export of a company whose statement screens were never opened (its records go before each
// run, outside the count) against the export after they were opened (the export before has
// prepared them).
void Prepared(benchmark::State &state, bool aUnopened) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    ExportRun run(c);
    ConfirmNextExport();
    run();
    for (auto _ : state) {
        if (aUnopened) c.Unopened();
        ConfirmNextExport();
        Measure([&] { run(); });
    }
    SkipUnlessSaved(state, run.engine);
}

void Export_Unopened(benchmark::State &state) { Prepared(state, true); }
void Export_Opened(benchmark::State &state) { Prepared(state, false); }

// The records a first export creates: those it leaves beside the three a never opened company holds.
StoredRows CreatedByFirstExport(Company &c) {
    c.Unopened();
    ExportRun run(c);
    ConfirmNextExport();
    run();
    c.Idle();
    return Capture(c.Db(), "AccComponents",
                   "NOT (YEAR = 2023 AND CODE IN ('CH35_2_1', 'CH35_2_3', 'CH14_150_1'))");
}

// The raw side of a first export: the same reads and file, and the records the program creates
// written in one prepared insert inside one transaction, before the pages read them.
struct RawFirstRun : RawRun {
    const StoredRows created;
    explicit RawFirstRun(Company &aCompany) : RawRun(aCompany), created(CreatedByFirstExport(aCompany)) {}
    void operator()() {
        raw.Exec("BEGIN IMMEDIATE");
        raw.Write(created);
        raw.Exec("COMMIT");
        RawRun::operator()();
    }
};

void Export_RawFirst(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    RawFirstRun raw(c);
    c.Unopened();
    raw();  // statements prepared, as the tables have theirs
    for (auto _ : state) {
        c.Unopened();
        Measure([&] { raw(); });
    }
}

// The wall time of a first export against its raw side: each run of either side finds the company
// as it was before its first export.
void ExportFirst_Wall(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    ExportRun run(c);
    RawFirstRun raw(c);
    c.Unopened();
    ConfirmNextExport();
    MeasureWall(state, [&] { run(); }, [&] { raw(); }, [&] {
        c.Idle();
        c.Unopened();
        ConfirmNextExport();
    });
    SkipUnlessSaved(state, run.engine);
}

BENCHMARK(Export_Unopened)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_Opened)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_RawFirst)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_Engine)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_Wall)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportFirst_Wall)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    SetProcessLauncher([](const QString &, const QStringList &aArgs, ProcessFinished aDone) {
        QFile f(aArgs.value(1));
        f.open(QIODevice::WriteOnly);
        aDone({true, true, 0, {}});
    });
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        reporter.PrintRatios("export/raw (goal: at most 3); growth (goal: at most 2)", "Export_Engine", "Export_Raw", 5000,
                             10000);
        PrintWall(reporter, "later export 5,000", "Export_Wall/5000", 1.3);
        PrintWall(reporter, "first export 5,000", "ExportFirst_Wall/5000", 1.3);
        const double first = reporter.Time("Export_Unopened/5000"), raw = reporter.Time("Export_RawFirst/5000");
        if (first > 0 && raw > 0) std::printf("\nfirst export/raw 5,000: %.2f\n", first / raw);
    });
    FreeCompanies<Company>();
    SetProcessLauncher(nullptr);
    benchmark::Shutdown();
    return 0;
}
