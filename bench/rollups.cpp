// The two trial-balance roll-ups against raw SQLite loops that read the same Balance rows and
// write the same number of result rows, on companies of 5,000 and 10,000 accounts of nine
// characters over two years. Prints the roll-up/raw ratios and how the time grows with the accounts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "accounts/balance_rollups.h"
#include "core/company_context.h"
#include "core/company_tables.h"
#include "core/print_run_settings.h"
#include "core/seed_data.h"
#include "core/workspace.h"
#include "platform/dataset/connection.h"
#include "ratio_reporter.h"

using namespace zel;

namespace {

constexpr int kYear = 2023;

// A company whose Balance holds aAccounts accounts in each of two years.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<TableCompany> company;
    TZelWorkspace ws;
    int printedRows = 0, bufferRows = 0;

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
        FillBufBalanceByTemplate(ws);
        printedRows = Count("BalPrt");
        bufferRows = Count("BufBalance");
    }

    int Count(const char *aTable) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(company->Connection()->handle(), (std::string("SELECT COUNT(*) FROM ") + aTable).c_str(), -1,
                           &st, nullptr);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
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

// The baseline: the Balance rows of the two years read in the roll-up's order, then the result
// table emptied and aRows rows of sixteen columns inserted, in one transaction.
void RawRollup(Company &c, const char *aOrder, const char *aTable, int aRows) {
    sqlite3 *db = c.company->Connection()->handle();
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db,
                       (std::string("SELECT ACCCODE, ACCNAME, CHARTCODE, EQUIVACCOUNT, TEMPLATEACCOUNT, DEBIT, CREDIT, "
                                    "SOLDEDB, SOLDECR FROM Balance WHERE YEAR = ? ORDER BY YEAR, ") +
                        aOrder)
                           .c_str(),
                       -1, &read, nullptr);
    double sum = 0;
    for (const int year : {kYear, kYear - 1}) {
        sqlite3_bind_int(read, 1, year);
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int col = 0; col < 5; ++col) sum += sqlite3_column_bytes(read, col);
            for (int col = 5; col < 9; ++col) sum += sqlite3_column_double(read, col);
        }
        sqlite3_reset(read);
    }
    sqlite3_finalize(read);
    benchmark::DoNotOptimize(sum);

    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, (std::string("DELETE FROM ") + aTable).c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt *write = nullptr;
    sqlite3_prepare_v2(db,
                       (std::string("INSERT INTO ") + aTable +
                        " (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, CREDITPREVYEAR, "
                        "SOLDEDBPREVYEAR, SOLDECRPREVYEAR, EQUIVACCOUNT, TEMPLATEACCOUNT) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .c_str(),
                       -1, &write, nullptr);
    for (int i = 0; i < aRows; ++i) {
        const QByteArray code = QByteArray::number(100000000 + i).right(9);
        sqlite3_bind_int(write, 1, i + 1);
        sqlite3_bind_int(write, 2, kYear);
        sqlite3_bind_text(write, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 4, "name", 4, SQLITE_STATIC);
        for (int col = 5; col <= 12; ++col) sqlite3_bind_double(write, col, i * 0.25);
        sqlite3_bind_text(write, 13, code.constData(), 3, SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 14, code.constData(), 3, SQLITE_TRANSIENT);
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void Prepare_Rollup(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) PrepareBalanceToBePrinted(c.ws, kYear);
    state.counters["rows"] = c.printedRows;
}
void Prepare_Raw(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) RawRollup(c, "ACCCODE", "BalPrt", c.printedRows);
    state.counters["rows"] = c.printedRows;
}
void Fill_Rollup(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) FillBufBalanceByTemplate(c.ws);
    state.counters["rows"] = c.bufferRows;
}
void Fill_Raw(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) RawRollup(c, "TEMPLATEACCOUNT", "BufBalance", c.bufferRows);
    state.counters["rows"] = c.bufferRows;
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
    std::printf("\nroll-up/raw (goal: at most 3); 10,000/5,000 accounts (goal: at most 2)\n");
    for (const char *name : {"Prepare", "Fill"}) {
        const std::string rollup = std::string(name) + "_Rollup/", raw = std::string(name) + "_Raw/";
        const double r5 = time(raw + "5000"), r10 = time(raw + "10000"), u5 = time(rollup + "5000"),
                     u10 = time(rollup + "10000");
        if (r5 <= 0 || r10 <= 0 || u5 <= 0) continue;
        std::printf("  %-8s ratio %.2f (5,000)  %.2f (10,000)  growth %.2f\n", name, u5 / r5, u10 / r10, u10 / u5);
    }
    std::fflush(stdout);
    Companies().clear();
    SetCurrentCompany(nullptr);
    benchmark::Shutdown();
    return 0;
}
