// The two trial-balance roll-ups against raw SQLite doing the same reads and writes with prepared
// statements, on companies of 5,000 and 10,000 accounts of nine characters over two years: the
// raw baseline of PrepareBalanceToBePrinted reads the chart and both years, writes the same BalPrt
// rows and reloads the editing buffer as the roll-up does; that of FillBufBalanceByTemplate reads
// both years and writes the same BufBalance rows. Prints the time ratios and how the time grows
// with the accounts; bench/instructions.sh counts the instructions of each case.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "accounts/balance_rollups.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "core/tables/seed_data.h"
#include "core/company/workspace.h"
#include "platform/dataset/connection.h"
#include "measure.h"
#include "raw_rollups.h"
#include "ratio_reporter.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2023;

// A company whose Balance holds aAccounts accounts in each of two years.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<TableCompany> company;
    TZelWorkspace ws;
    StoredRows printed, buffer;

    explicit Company(int aAccounts) {
        company = std::make_unique<TableCompany>(QStringLiteral("BENCH"), QDir(dir.path()).filePath(QStringLiteral("BENCH")));
        SetCurrentCompany(company.get());
        ws.TableBalance.reset(TTableBalance::PublicTable());
        ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
        ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
        ws.TableChart.reset(TTableChart::PublicTable());
        ws.TableTemplateChart.reset(TTableTemplateChart::PublicTable());
        ws.DeclarationDates.Fiscal_Year_from = QDate(kYear, 1, 1);

        QStringList templates;
        for (const ChartTemplateRow &t : ChartTemplateRows())
            if (t.code.size() == 3) templates << t.code;
        sqlite3 *db = company->Connection()->handle();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, CHARTCODE, "
                           "EQUIVACCOUNT, TEMPLATEACCOUNT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        int line = 0;
        for (const int year : {kYear - 1, kYear})
            for (int i = 0; i < aAccounts; ++i) {
                const QByteArray templ = templates[i % templates.size()].toUtf8();
                const QByteArray code = templ + QByteArray::number(100000 + i).right(6);
                const QByteArray name = QStringLiteral("حساب %1").arg(i).toUtf8();
                sqlite3_bind_int(st, 1, ++line);
                sqlite3_bind_int(st, 2, year);
                sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 4, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 5, i % 7 * 10.5);
                sqlite3_bind_double(st, 6, i % 5 * 12.25);
                sqlite3_bind_double(st, 7, i % 3 * 4.0);
                sqlite3_bind_double(st, 8, i % 2 * 3.0);
                sqlite3_bind_text(st, 9, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 10, templ.constData(), int(templ.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 11, templ.constData(), int(templ.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        PrepareBalanceToBePrinted(ws, kYear);
        printed = Capture(db, "BalPrt");
        FillBufBalanceByTemplate(ws);
        buffer = Capture(db, "BufBalance");
    }
};

// Freed before the application object, like every company's tables.
std::map<int, std::unique_ptr<Company>> &Companies() {
    static std::map<int, std::unique_ptr<Company>> companies;
    return companies;
}

Company &CompanyOf(int aAccounts) {
    auto &c = Companies()[aAccounts];
    if (!c) c = std::make_unique<Company>(aAccounts);
    SetCurrentCompany(c->company.get());
    return *c;
}

void Prepare_Rollup(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) Measure([&] { PrepareBalanceToBePrinted(c.ws, kYear); });
    state.counters["rows"] = c.printed.rows();
}
void Prepare_Raw(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    Raw raw(c.company->Connection()->handle());
    RawPrepare(raw, kYear, c.printed);  // statements prepared, as the roll-up's tables have theirs
    for (auto _ : state) Measure([&] { RawPrepare(raw, kYear, c.printed); });
    state.counters["rows"] = c.printed.rows();
}
void Fill_Rollup(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) Measure([&] { FillBufBalanceByTemplate(c.ws); });
    state.counters["rows"] = c.buffer.rows();
}
void Fill_Raw(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    Raw raw(c.company->Connection()->handle());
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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&](const std::string &name) { return reporter.Time(name); };
    std::printf("\ntime ratio roll-up/raw (medians; instruction counts: bench/instructions.sh); 10,000/5,000 accounts\n");
    for (const char *name : {"Prepare", "Fill"}) {
        const std::string rollup = std::string(name) + "_Rollup/", raw = std::string(name) + "_Raw/";
        const double r5 = time(raw + "5000"), r10 = time(raw + "10000"), u5 = time(rollup + "5000"),
                     u10 = time(rollup + "10000");
        const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
        if (ratio(u5, r5) > 0) std::printf("  %-8s %.2f (5,000)\n", name, ratio(u5, r5));
        if (ratio(u10, r10) > 0) std::printf("  %-8s %.2f (10,000)\n", name, ratio(u10, r10));
        if (ratio(u10, u5) > 0) std::printf("  %-8s growth %.2f (raw %.2f)\n", name, ratio(u10, u5), ratio(r10, r5));
    }
    std::fflush(stdout);
    Companies().clear();
    SetCurrentCompany(nullptr);
    benchmark::Shutdown();
    return 0;
}
