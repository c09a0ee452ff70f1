// The two trial-balance roll-ups against raw SQLite doing the same reads and writes with prepared
// statements, on companies of 5,000 and 10,000 accounts of nine characters over two years: the
// raw baseline of PrepareBalanceToBePrinted reads the chart and both years, writes the same BalPrt
// rows and reloads the editing buffer as the roll-up does; that of FillBufBalanceByTemplate reads
// both years and writes the same BufBalance rows. Prints the time ratios and how the time grows
// with the accounts; bench/instructions.sh counts the instructions of each case.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "accounts/balance_rollups.h"
#include "bench_company.h"
#include "measure.h"
#include "raw_rollups.h"
#include "ratio_reporter.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;

// A company whose Balance holds aAccounts accounts in each of two years.
struct Company : BenchCompany {
    StoredRows printed, buffer;

    explicit Company(int aAccounts) : BenchCompany(aAccounts, kYear, {kYear - 1, kYear}, NamedRows()) {
        ws.DeclarationDates.Fiscal_Year_from = QDate(kYear, 1, 1);
        PrepareBalanceToBePrinted(ws, kYear);
        printed = Capture(Db(), "BalPrt");
        FillBufBalanceByTemplate(ws);
        buffer = Capture(Db(), "BufBalance");
    }
};

void Prepare_Rollup(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    for (auto _ : state) Measure([&] { PrepareBalanceToBePrinted(c.ws, kYear); });
    state.counters["rows"] = c.printed.rows();
}
void Prepare_Raw(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    Raw raw(c.Db());
    RawPrepare(raw, kYear, c.printed);  // statements prepared, as the roll-up's tables have theirs
    for (auto _ : state) Measure([&] { RawPrepare(raw, kYear, c.printed); });
    state.counters["rows"] = c.printed.rows();
}
void Fill_Rollup(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    for (auto _ : state) Measure([&] { FillBufBalanceByTemplate(c.ws); });
    state.counters["rows"] = c.buffer.rows();
}
void Fill_Raw(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    Raw raw(c.Db());
    RawFill(raw, kYear, c.buffer);
    for (auto _ : state) Measure([&] { RawFill(raw, kYear, c.buffer); });
    state.counters["rows"] = c.buffer.rows();
}

BENCHMARK(Prepare_Rollup)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Prepare_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_Rollup)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        std::printf("\ntime ratio roll-up/raw (medians; instruction counts: bench/instructions.sh); 10,000/5,000 accounts\n");
        for (const char *name : {"Prepare", "Fill"}) {
            const std::string rollup = std::string(name) + "_Rollup/", raw = std::string(name) + "_Raw/";
            const double r5 = reporter.Time(raw + "5000"), r10 = reporter.Time(raw + "10000"),
                         u5 = reporter.Time(rollup + "5000"), u10 = reporter.Time(rollup + "10000");
            const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
            if (ratio(u5, r5) > 0) std::printf("  %-8s %.2f (5,000)\n", name, ratio(u5, r5));
            if (ratio(u10, r10) > 0) std::printf("  %-8s %.2f (10,000)\n", name, ratio(u10, r10));
            if (ratio(u10, u5) > 0) std::printf("  %-8s growth %.2f (raw %.2f)\n", name, ratio(u10, u5), ratio(r10, r5));
        }
    });
    FreeCompanies<Company>();
    benchmark::Shutdown();
    return 0;
}
