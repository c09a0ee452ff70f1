// The cell value engine opening a statement screen's account cells against raw prepared SQLite
// statements doing the same keyed work: (a) the first opening of a year, creating the records with
// their design lists, in one transaction; (b) reopening with the records present. Each cell is
// computed by its kind's value and text routine. Companies of 5,000 and 50,000 accounts of nine
// characters over two years, rolled up into BalPrt; 300 and 600 cells.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <sqlite3.h>
#include <string>

#include "bench_company.h"
#include "measure.h"
#include "ratio_reporter.h"
#include "raw_cells.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/value_engine.h"
#include "statements/cells/year_before.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;
constexpr int kKinds = 8;

struct Cell {
    QString code;
    CellDefaultKind kind;
    QStringList lines;
};

// Cell i: kind i mod 8, 1 to 6 lines, prefixes of 1 to 9 characters of accounts spread over the
// first 5,000, and now and then a code without a row. Every 300 cells repeat the kinds and lines of
// the first 300 under codes of their own, so that 600 cells are twice the work of 300.
std::vector<Cell> Cells(int aCount) {
    const QStringList templates = ThreeCharTemplates();
    std::vector<Cell> cells;
    int n = 0;
    for (int i = 0; i < aCount; ++i) {
        const int p = i % 300;
        if (p == 0) n = 0;
        Cell c{QStringLiteral("CHB%1_%2_1").arg(i / 100).arg(i % 100), CellDefaultKind(p % kKinds), {}};
        for (int l = 0; l <= p % 6; ++l, ++n) {
            if (n % 11 == 10) {
                c.lines << QStringLiteral("999");
                continue;
            }
            c.lines << ListedAccount(templates, n);
        }
        cells.push_back(c);
    }
    return cells;
}

using Company = RolledUpCompany<kYear>;

// ---- the engine, as a screen opens its account cells ----

void OpenWithEngine(Company &c, const std::vector<Cell> &aCells) {
    const CellContext ctx(c.ws);
    std::int64_t sum = 0;
    for (const Cell &cell : aCells) {
        CellBinding binding{cell.code, true, false, false, cell.lines, c.ws.TblAccCmpnt.get()};
        GotoLocation(ctx, binding);
        sum += CalcDefaultValue(ctx, cell.kind, cell.code).scaled();
        sum += CalcDefaultValueText(ctx, cell.kind, cell.code).size();
    }
    benchmark::DoNotOptimize(sum);
}

// ---- the raw baseline: the same keyed lookups with prepared statements ----

// The cell reads, and the record's lookup and creation of a first opening.
struct RawStatements : RawCellReads {
    sqlite3_stmt *find = nullptr, *insert = nullptr;
    explicit RawStatements(sqlite3 *db) : RawCellReads(db) {
        sqlite3_prepare_v2(db, "SELECT rowid FROM AccComponents WHERE CODE = ? AND YEAR = ?", -1, &find, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                           "VALUES (?, ?, NULL, ?, 0, 0, NULL)",
                           -1, &insert, nullptr);
    }
    ~RawStatements() {
        sqlite3_finalize(find);
        sqlite3_finalize(insert);
    }
};

void OpenRaw(Company &c, const std::vector<Cell> &aCells) {
    RawStatements s(c.Db());
    std::int64_t sum = 0;
    for (const Cell &cell : aCells) {
        const QByteArray code = cell.code.toUtf8();
        sqlite3_bind_text(s.find, 1, code.constData(), int(code.size()), SQLITE_STATIC);
        sqlite3_bind_int(s.find, 2, kYear);
        const bool found = sqlite3_step(s.find) == SQLITE_ROW;
        sqlite3_reset(s.find);
        if (!found) {
            const QByteArray list = JoinAccountList(cell.lines).toUtf8();
            sqlite3_bind_text(s.insert, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            sqlite3_bind_int(s.insert, 2, kYear);
            sqlite3_bind_text(s.insert, 3, list.constData(), int(list.size()), SQLITE_STATIC);
            sqlite3_step(s.insert);
            sqlite3_reset(s.insert);
        }
        sum += RawCellValue(s, code, int(cell.kind), kYear);
        sum += FormatAmount(0, false, TAmount::fromScaled(RawCellValue(s, code, int(cell.kind), kYear))).size();
    }
    benchmark::DoNotOptimize(sum);
}

// ---- the runs: args (cells, accounts) ----

// One opening, counted alone by bench/instructions.sh.
void MeasuredOpening(Company &c, const std::vector<Cell> &aCells, bool aEngine, bool aFirstOpening) {
    Measure([&] {
        if (aFirstOpening) {
            dataset::Transaction tx(*c.company->Connection());
            aEngine ? OpenWithEngine(c, aCells) : OpenRaw(c, aCells);
            tx.commit();
        } else {
            aEngine ? OpenWithEngine(c, aCells) : OpenRaw(c, aCells);
        }
    });
}

void Run(benchmark::State &state, bool aEngine, bool aFirstOpening) {
    Company &c = CompanyOf<Company>(int(state.range(1)));
    const std::vector<Cell> cells = Cells(int(state.range(0)));
    c.DeleteCells();
    // The year-before rules are fixed tables a process builds once, not part of a year's opening.
    if (aEngine) YearBeforeRuleOf(CellContext(c.ws).CompanyType(), QString());
    if (!aFirstOpening) OpenWithEngine(c, cells);
    for (auto _ : state) {
        if (aFirstOpening) {
            state.PauseTiming();
            c.DeleteCells();
            state.ResumeTiming();
        }
        MeasuredOpening(c, cells, aEngine, aFirstOpening);
    }
    state.counters["BalPrt"] = c.balPrtRows;
}

void First_Engine(benchmark::State &state) { Run(state, true, true); }
void First_Raw(benchmark::State &state) { Run(state, false, true); }
void Reopen_Engine(benchmark::State &state) { Run(state, true, false); }
void Reopen_Raw(benchmark::State &state) { Run(state, false, false); }

#define ZEL_CELL_ARGS ->Args({300, 5000})->Args({600, 5000})->Args({300, 50000})->Unit(benchmark::kMillisecond)
BENCHMARK(First_Engine) ZEL_CELL_ARGS;
BENCHMARK(First_Raw) ZEL_CELL_ARGS;
BENCHMARK(Reopen_Engine) ZEL_CELL_ARGS;
BENCHMARK(Reopen_Raw) ZEL_CELL_ARGS;

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        std::printf("\nengine/raw (goal: at most 3); 600/300 cells (goal: at most 2); BalPrt x10 (goal: at most 1.5)\n");
        for (const char *name : {"First", "Reopen"}) {
            const std::string engine = std::string(name) + "_Engine/", raw = std::string(name) + "_Raw/";
            const double e300 = reporter.Time(engine + "300/5000"), e600 = reporter.Time(engine + "600/5000"),
                         eBig = reporter.Time(engine + "300/50000");
            const double r300 = reporter.Time(raw + "300/5000"), rBig = reporter.Time(raw + "300/50000");
            if (e300 <= 0 || r300 <= 0) continue;
            std::printf("  %-7s ratio %.2f (5,000 accounts)  %.2f (50,000)  cells x2 %.2f  BalPrt x10 %.2f\n", name,
                        e300 / r300, rBig > 0 ? eBig / rBig : 0.0, e600 / e300, eBig / e300);
        }
    });
    FreeCompanies<Company>();
    benchmark::Shutdown();
    return 0;
}
