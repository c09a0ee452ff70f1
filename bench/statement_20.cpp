// Leaving an amount cell of the fixed-assets screen whose 13 lines are full on both pages, under the
// offscreen platform: the totals and the copy of page 1 into page 2 (every page-2 amount differs
// from page 1 at each pass, so all 78 are stored). Against the same keyed work done with prepared
// sqlite3 statements in one transaction in the same run: the override flag of the 104 copied
// page-2 cells read by key and the 78 amounts written by key.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

#include "headless.h"
#include "bench_company.h"
#include "ratio_reporter.h"
#include "statements/screens/ch20.h"

using namespace zel;

namespace {

constexpr int kYear = 2023;
constexpr int kCopied[] = {1, 3, 4, 5, 7, 8, 9, 10};
constexpr int kAmounts[] = {4, 5, 7, 8, 9, 10};

QString P1(int aLine, int aColumn) { return QStringLiteral("CH20_%1_%2").arg(aLine).arg(aColumn); }
QString P2(int aLine, int aColumn) { return QStringLiteral("CH202_%1_%2").arg(aLine).arg(aColumn); }

struct Fixture {
    bench::BenchCompany company{10, kYear};
    std::unique_ptr<TFCh20> screen;

    Fixture() {
        screen = std::make_unique<TFCh20>(CellContext(company.ws));
        ScreenCells &c = screen->Cells();
        for (int line = 1; line <= 13; ++line) {
            c[P1(line, 1)].SetIdentifValue(QStringLiteral("2%1").arg(10 + line));
            c[P1(line, 3)].SetIdentifValue(QStringLiteral("asset %1").arg(line));
            for (int column : kAmounts) c.Store(P1(line, column), 1000 + line);
        }
        // Codes and names reach page 2 once; the amounts keep following.
        c[P1(1, 4)].OnExit(c[P1(1, 4)]);
    }
    // Page 1 shows one of two sets of amounts, so every page-2 amount differs at each pass.
    void ShowSet(int aSet) {
        ScreenCells &c = screen->Cells();
        for (int line = 1; line <= 13; ++line)
            for (int column : kAmounts) c[P1(line, column)].SetText(QString::number(1000 * (1 + aSet) + line * 10 + column));
    }
};

std::unique_ptr<Fixture> &Slot() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}
Fixture &TheFixture() {
    if (!Slot()) Slot() = std::make_unique<Fixture>();
    SetCurrentCompany(Slot()->company.company.get());
    return *Slot();
}

[[gnu::noinline]] void MeasuredExit(Fixture &f) {
    CellModel &cell = f.screen->Cells()[QStringLiteral("CH20_1_4")];
    cell.OnExit(cell);
}

void Ch20_LeaveAmountCell(benchmark::State &state) {
    Fixture &f = TheFixture();
    int set = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.ShowSet(set ^= 1);
        state.ResumeTiming();
        MeasuredExit(f);
    }
}

// The same keyed reads and writes through prepared statements.
[[gnu::noinline]] void MeasuredRaw(sqlite3 *aDb, sqlite3_stmt *aRead, sqlite3_stmt *aWrite, int aSet) {
    sqlite3_exec(aDb, "BEGIN", nullptr, nullptr, nullptr);
    for (int line = 1; line <= 13; ++line)
        for (int column : kCopied) {
            const QByteArray code = P2(line, column).toUtf8();
            sqlite3_bind_text(aRead, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(aRead, 2, kYear);
            int overridden = 0;
            if (sqlite3_step(aRead) == SQLITE_ROW) overridden = sqlite3_column_int(aRead, 0);
            sqlite3_reset(aRead);
            if (overridden || column == 1 || column == 3) continue;
            sqlite3_bind_int64(aWrite, 1, sqlite3_int64(1000 * (1 + aSet) + line * 10 + column) * 10000);
            sqlite3_bind_text(aWrite, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(aWrite, 3, kYear);
            sqlite3_step(aWrite);
            sqlite3_reset(aWrite);
        }
    sqlite3_exec(aDb, "COMMIT", nullptr, nullptr, nullptr);
}

void Raw_KeyedReadsAndWrites(benchmark::State &state) {
    Fixture &f = TheFixture();
    sqlite3 *db = f.company.Db();
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *write = nullptr;
    sqlite3_prepare_v2(db, "SELECT ISOVERRIDEN FROM AccComponents WHERE CODE = ? AND YEAR = ?", -1, &read, nullptr);
    sqlite3_prepare_v2(db, "UPDATE AccComponents SET AMOUNT = ? WHERE CODE = ? AND YEAR = ?", -1, &write, nullptr);
    int set = 0;
    for (auto _ : state) MeasuredRaw(db, read, write, set ^= 1);
    sqlite3_finalize(read);
    sqlite3_finalize(write);
}

BENCHMARK(Ch20_LeaveAmountCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(Raw_KeyedReadsAndWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        const double screen = reporter.Time("Ch20_LeaveAmountCell");
        const double raw = reporter.Time("Raw_KeyedReadsAndWrites");
        if (raw > 0)
            std::printf("leave an amount cell: screen %.1f us, raw %.1f us, ratio %.2f (goal <= 3)\n", screen, raw, screen / raw);
    });
    Slot().reset();
    benchmark::Shutdown();
}
