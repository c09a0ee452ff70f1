// Opening the balance-sheet screen of a capital company (TFOV_CH11) and the income-statement screen
// (TFOv_CH12) under the offscreen platform: create with the cells' loading, show with the first
// activation and its calculations, close, free. Against what the window computes without widgets, in the
// same run: the headless load of the same cells (ScreenCells::Headless: loading and calculations) and the
// listing of the accounts on no line, in one reading of the lists as the window reads them. Each for a year
// without records (the opening creates every record with its design list, in one transaction) and
// for a reopening. Companies of 5,000 and 50,000 accounts of nine characters over two years,
// rolled up into BalPrt: the larger BalPrt should cost at most 1.5 times the time. The window opens at
// a stated 533 x 533 (Open_); OpenOwnSize_ opens it at its own size on a 1,366 x 768 screen and
// reports the cells it painted and the window's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "bench_company.h"
#include "measure.h"
#include "ratio_reporter.h"
#include "window_size.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/list_reading.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;

struct Company : RolledUpCompany<kYear> {
    explicit Company(int aAccounts) : RolledUpCompany(aAccounts) { ws.FCompanyType = QLatin1Char('C'); }
};

enum class Screen { CH11, CH12 };

ScreenDeclaration DeclarationOf(Screen aScreen) {
    return aScreen == Screen::CH11 ? TFOV_CH11::Declaration() : TFOv_CH12::Declaration();
}

// Create, load, first activation (the offscreen platform activates a shown window), close, free;
// at aSize, or at the window's own size when aSize is not valid. Whether the screen was activated;
// aShown, where given, receives the window's size.
bool OpenScreen(Company &c, Screen aScreen, QSize aSize, QSize *aShown = nullptr) {
    StatementScreen *screen = nullptr;
    if (aScreen == Screen::CH11) screen = new TFOV_CH11(CellContext(c.ws));
    else screen = new TFOv_CH12(CellContext(c.ws));
    ShowAt(*screen, aSize);
    QCoreApplication::processEvents();
    if (aShown) *aShown = screen->size();
    screen->reject();
    const bool activated = screen->LifeCycle().contains(QStringLiteral("activate"));
    delete screen;
    return activated;
}

void LoadHeadless(Company &c, const ScreenDeclaration &aDeclaration) {
    const CellContext context(c.ws);
    const ListReadingSession session;
    auto cells = ScreenCells::Headless(aDeclaration, context);
    benchmark::DoNotOptimize(cells.get());
    // The listing grows with the accounts on no line, as the window's does.
    const std::vector<LeftOutColumn> leftOut = AccountsOnNoLine(aDeclaration, context, LeftOutReading::Named);
    benchmark::DoNotOptimize(leftOut.data());
}

enum class Side { Window, OwnSizeWindow, Headless };

// args: accounts, records present (0: a year without records, 1: a reopening)
void Run(benchmark::State &state, Screen aScreen, Side aSide) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    const bool reopen = state.range(1) != 0;
    const ScreenDeclaration declaration = DeclarationOf(aScreen);
    const QSize size = aSide == Side::OwnSizeWindow ? QSize() : kStatedWindow;
    // One opening outside the measure: Qt's first-use costs, the records of a reopening, and what the
    // window paints at its size.
    c.DeleteCells();
    QSize shown;
    int painted = 0;
    {
        const PaintedCells cells;
        if (!OpenScreen(c, aScreen, size, &shown)) {
            state.SkipWithError("the screen was not activated");
            return;
        }
        painted = cells.count();
    }
    for (auto _ : state) {
        if (!reopen) {
            state.PauseTiming();
            c.DeleteCells();
            state.ResumeTiming();
        }
        Measure([&] {
            if (aSide == Side::Headless) LoadHeadless(c, declaration);
            else OpenScreen(c, aScreen, size);
        });
    }
    state.counters["BalPrt"] = c.balPrtRows;
    if (aSide != Side::Headless) {
        state.counters["cells"] = painted;
        state.counters["width"] = shown.width();
        state.counters["height"] = shown.height();
    }
}

void Open_CH11(benchmark::State &state) { Run(state, Screen::CH11, Side::Window); }
void OpenOwnSize_CH11(benchmark::State &state) { Run(state, Screen::CH11, Side::OwnSizeWindow); }
void Headless_CH11(benchmark::State &state) { Run(state, Screen::CH11, Side::Headless); }
void Open_CH12(benchmark::State &state) { Run(state, Screen::CH12, Side::Window); }
void OpenOwnSize_CH12(benchmark::State &state) { Run(state, Screen::CH12, Side::OwnSizeWindow); }
void Headless_CH12(benchmark::State &state) { Run(state, Screen::CH12, Side::Headless); }

#define ZEL_SCREEN_ARGS ->Args({5000, 0})->Args({5000, 1})->Args({50000, 0})->Args({50000, 1})->Unit(benchmark::kMillisecond)
BENCHMARK(Open_CH11) ZEL_SCREEN_ARGS;
BENCHMARK(OpenOwnSize_CH11) ZEL_SCREEN_ARGS;
BENCHMARK(Headless_CH11) ZEL_SCREEN_ARGS;
BENCHMARK(Open_CH12) ZEL_SCREEN_ARGS;
BENCHMARK(OpenOwnSize_CH12) ZEL_SCREEN_ARGS;
BENCHMARK(Headless_CH12) ZEL_SCREEN_ARGS;

}  // namespace

int main(int argc, char **argv) {
    UseLaptopScreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        std::printf("\nscreen/headless per opening; BalPrt x10 (goal: at most 1.5)\n");
        for (const char *screen : {"CH11", "CH12"})
            for (const char *records : {"0", "1"}) {
                const std::string open = std::string("Open_") + screen + "/", headless = std::string("Headless_") + screen + "/";
                const double o = reporter.Time(open + "5000/" + records), oBig = reporter.Time(open + "50000/" + records);
                const double h = reporter.Time(headless + "5000/" + records),
                             hBig = reporter.Time(headless + "50000/" + records);
                if (o <= 0 || h <= 0) continue;
                std::printf("  %s %-9s screen/headless %.2f (5,000 accounts)  %.2f (50,000); BalPrt x10: screen %.2f  headless %.2f\n",
                            screen, *records == '0' ? "new year" : "reopening", o / h, hBig > 0 ? oBig / hBig : 0.0,
                            oBig > 0 ? oBig / o : 0.0, hBig > 0 ? hBig / h : 0.0);
            }
    });
    FreeCompanies<Company>();
    benchmark::Shutdown();
    return 0;
}
