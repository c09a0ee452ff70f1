// Opening a declared statement screen of 300 and 600 account cells under the offscreen platform
// (create with the cells' loading, show with its first calculation, close, free) against the
// headless load of the same cells (ScreenCells::Headless) in the same run. A company of 5,000
// accounts of nine characters over two years, rolled up into BalPrt; the cell records exist (a
// reopening), so both sides do the same keyed reads. The window opens at a stated 533 x 533
// (Screen_Open); Screen_OpenOwnSize opens it at its own size on a 1,366 x 768 screen and reports the
// cells it painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "bench_company.h"
#include "ratio_reporter.h"
#include "window_size.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/statement_screen.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;
constexpr int kAccounts = 5000;

using Company = RolledUpCompany<kYear>;

// N account cells in rows of three, every default kind, 1 to 6 listed accounts each, and one total.
// Every 300 cells repeat the lists of the first 300, so 600 cells are twice the work of 300.
ScreenDeclaration Declaration(int aCells) {
    const QStringList templates = ThreeCharTemplates();
    ScreenDeclaration d(QStringLiteral("FBench"), QStringLiteral("bench"));
    d.Header(QStringLiteral("QRHeader"), 11);
    d.Scroll(QStringLiteral("ScrollBox1"));
    ScreenItem *row = nullptr;
    int n = 0;
    for (int i = 0; i < aCells; ++i) {
        const int p = i % 300;
        if (p == 0) n = 0;
        if (i % 3 == 0) row = &d.Row(QString::number(100 + i / 3), QStringLiteral("line"));
        QStringList lines;
        for (int l = 0; l <= p % 6; ++l, ++n) lines << ListedAccount(templates, n);
        row->Add(Cell(QStringLiteral("CHB%1_%2_1").arg(i / 100).arg(i % 100))
                     .Kind(TTasarihLocationType::tshAmount)
                     .AccountCell(lines)
                     .Default(CellDefaultKind(p % 8))
                     .Recalc());
    }
    d.Row(QStringLiteral("999"), QStringLiteral("total")).Add(Cell(QStringLiteral("CHB_TOTAL")).Kind(TTasarihLocationType::tshSum));
    d.Calculation = [aCells](ScreenCells &c) {
        ScreenAmount sum;
        for (int i = 0; i < aCells; ++i) sum += c.v(QStringLiteral("CHB%1_%2_1").arg(i / 100).arg(i % 100));
        c.SetWhole(QStringLiteral("CHB_TOTAL"), sum);
    };
    return d;
}

[[gnu::noinline]] void MeasuredScreen(Company &c, const ScreenDeclaration &d, QSize aSize) {
    auto *screen = new StatementScreen(d, CellContext(c.ws));
    ShowAt(*screen, aSize);
    QCoreApplication::processEvents();
    screen->reject();
    delete screen;
}

[[gnu::noinline]] void MeasuredHeadless(Company &c, const ScreenDeclaration &d) {
    auto cells = ScreenCells::Headless(d, CellContext(c.ws));
    benchmark::DoNotOptimize(cells.get());
}

// At aSize, or at the window's own size when aSize is not valid (the cells it painted reported).
void OpenAt(benchmark::State &state, QSize aSize) {
    Company &c = CompanyOf<Company>(kAccounts);
    const ScreenDeclaration d = Declaration(int(state.range(0)));
    MeasuredHeadless(c, d);  // the first opening creates the records
    if (!aSize.isValid()) {
        const PaintedCells cells;
        MeasuredScreen(c, d, aSize);
        state.counters["cells"] = cells.count();
    }
    for (auto _ : state) MeasuredScreen(c, d, aSize);
}

void Screen_Open(benchmark::State &state) { OpenAt(state, kStatedWindow); }
void Screen_OpenOwnSize(benchmark::State &state) { OpenAt(state, QSize()); }

void Headless_Load(benchmark::State &state) {
    Company &c = CompanyOf<Company>(kAccounts);
    const ScreenDeclaration d = Declaration(int(state.range(0)));
    MeasuredHeadless(c, d);
    for (auto _ : state) MeasuredHeadless(c, d);
}

BENCHMARK(Headless_Load)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(Screen_Open)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(Screen_OpenOwnSize)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    UseLaptopScreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        for (const int n : {300, 600}) {
            const double screen = reporter.Time("Screen_Open/" + std::to_string(n));
            const double headless = reporter.Time("Headless_Load/" + std::to_string(n));
            if (headless > 0)
                std::printf("%d cells: screen %.2f ms, headless %.2f ms, ratio %.2f\n", n, screen, headless, screen / headless);
        }
        const double s300 = reporter.Time("Screen_Open/300"), s600 = reporter.Time("Screen_Open/600");
        if (s300 > 0) std::printf("screen 600/300: %.2f\n", s600 / s300);
    });
    FreeCompanies<Company>();
    benchmark::Shutdown();
}
