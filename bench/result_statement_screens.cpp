// Opening the statement-16 and statement-18 screens under the offscreen platform (create with the
// cells' loading, show with the first activation and its calculation, close, free) against the
// headless load of the same cells (ScreenCells::Headless) in the same run; for a year without cell
// records (the first opening writes them) and for one with them (a reopening). Two companies over
// two years of trial balance rolled up into BalPrt, the second with ten times the accounts. The window
// opens at a stated 533 x 533 (Screen_Open); Screen_OpenOwnSize opens it at its own size on a
// 1,366 x 768 screen and reports the cells it painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "bench_company.h"
#include "ratio_reporter.h"
#include "window_size.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;
constexpr int kSmall = 5000;

using Company = RolledUpCompany<kYear>;

ScreenDeclaration DeclarationOf(int aStatement) {
    return aStatement == 18 ? TFOV_CH18::Declaration() : TFOV_CH16::Declaration();
}

[[gnu::noinline]] void MeasuredScreen(Company &c, int aStatement, QSize aSize) {
    StatementScreen *screen = nullptr;
    if (aStatement == 18) screen = new TFOV_CH18(CellContext(c.ws));
    else screen = new TFOV_CH16(CellContext(c.ws));
    ShowAt(*screen, aSize);
    QCoreApplication::processEvents();
    screen->FormActivate();
    screen->reject();
    delete screen;
}

[[gnu::noinline]] void MeasuredHeadless(Company &c, const ScreenDeclaration &d) {
    auto cells = ScreenCells::Headless(d, CellContext(c.ws));
    benchmark::DoNotOptimize(cells.get());
}

// Arguments: statement (16, 18), accounts, records (0: a year without them, 1: a reopening). At
// aSize, or at the window's own size when aSize is not valid (the cells it painted reported).
void OpenAt(benchmark::State &state, QSize aSize) {
    Company &c = CompanyOf<Company>(int(state.range(1)));
    const int statement = int(state.range(0));
    const bool records = state.range(2) != 0;
    c.DeleteCells();
    if (records) MeasuredHeadless(c, DeclarationOf(statement));
    if (!aSize.isValid()) {
        const PaintedCells cells;
        MeasuredScreen(c, statement, aSize);
        state.counters["cells"] = cells.count();
        if (!records) c.DeleteCells();
    }
    for (auto _ : state) {
        if (!records) {
            state.PauseTiming();
            c.DeleteCells();
            state.ResumeTiming();
        }
        MeasuredScreen(c, statement, aSize);
    }
}

void Screen_Open(benchmark::State &state) { OpenAt(state, kStatedWindow); }
void Screen_OpenOwnSize(benchmark::State &state) { OpenAt(state, QSize()); }

void Headless_Load(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(1)));
    const ScreenDeclaration d = DeclarationOf(int(state.range(0)));
    const bool records = state.range(2) != 0;
    c.DeleteCells();
    if (records) MeasuredHeadless(c, d);
    for (auto _ : state) {
        if (!records) {
            state.PauseTiming();
            c.DeleteCells();
            state.ResumeTiming();
        }
        MeasuredHeadless(c, d);
    }
}

void Cases(benchmark::internal::Benchmark *b) {
    for (int statement : {16, 18})
        for (int accounts : {kSmall, 10 * kSmall})
            for (int records : {0, 1}) b->Args({statement, accounts, records});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Headless_Load)->Apply(Cases);
BENCHMARK(Screen_Open)->Apply(Cases);
BENCHMARK(Screen_OpenOwnSize)->Apply(Cases);

}  // namespace

int main(int argc, char **argv) {
    UseLaptopScreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        for (int statement : {16, 18})
            for (int records : {0, 1}) {
                const auto key = [&](const char *aCase, int aAccounts) {
                    return std::string(aCase) + "/" + std::to_string(statement) + "/" + std::to_string(aAccounts) + "/" +
                           std::to_string(records);
                };
                const double small = reporter.Time(key("Screen_Open", kSmall));
                const double large = reporter.Time(key("Screen_Open", 10 * kSmall));
                const double headless = reporter.Time(key("Headless_Load", kSmall));
                if (small > 0 && headless > 0)
                    std::printf("statement %d, %s: screen %.2f ms, headless %.2f ms, screen/headless %.2f, "
                                "ten times the accounts %.2f ms (x%.2f, goal at most 1.5)\n",
                                statement, records ? "reopening" : "first opening", small, headless, small / headless,
                                large, large / small);
            }
    });
    FreeCompanies<Company>();
    benchmark::Shutdown();
}
