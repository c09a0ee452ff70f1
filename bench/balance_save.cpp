// Saving a new year's trial balance from the editing buffer (the cells' account lists carried over
// from the year before, then the year rewritten) against a raw SQLite baseline that runs the same
// carry-over statements and bulk-inserts the same rows with one prepared statement. 5,000 and
// 10,000 rows in the buffer and in the year before, 1,000 cell records. Prints the ratios and the growth.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <sqlite3.h>

#include "accounts/trial_balance_entry.h"
#include "bench_company.h"
#include "ratio_reporter.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2024;
constexpr int kCells = 1000;

QByteArray Account(int i) { return QByteArray::number(600000000 + i); }

// Account i's row of the year before.
BalanceRow PreviousYearRow(int i) {
    const double amount = i % 7 * 1.5;
    return BalanceRow{Account(i), "n", "601", {amount, amount, amount, amount}, 0};
}

struct Company : BenchCompany {
    int rows;

    explicit Company(int aRows) : BenchCompany(aRows, kYear, {kYear - 1}, PreviousYearRow), rows(aRows) {
        WriteCarriedCells(Db(), kYear - 1, kCells);

        // The buffer as an entry leaves it.
        sqlite3 *buf = ws.TblBufBalance->connection()->handle();
        const QByteArray table = ws.TblBufBalance->tableName().toUtf8();
        Exec(buf, "BEGIN");
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(buf,
                           ("INSERT INTO \"" + table +
                            "\" (LINE, YEAR, ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, SOLDECR, ChartCODE, "
                            "NOTINTEMPLATE, EQUIVACCOUNT, ACCNAME) VALUES (?, ?, ?, '601', ?, ?, ?, ?, ?, 0, '601', 'n')")
                               .constData(),
                           -1, &st, nullptr);
        for (int i = 0; i < aRows; ++i) {
            const QByteArray code = Account(i);
            sqlite3_bind_int(st, 1, i + 1);
            sqlite3_bind_int(st, 2, kYear);
            sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            for (int col = 4; col <= 7; ++col) sqlite3_bind_int64(st, col, i % 5 * 25000);
            sqlite3_bind_text(st, 8, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Exec(buf, "COMMIT");
        ws.TblBufBalance->SetOrderByYearAccountCode();
        ws.TblBufBalance->refresh();
    }
};

// One save each; kept out of line so that callgrind can count them alone
// (--toggle-collect='(anonymous namespace)::ProgramSave*' and '...::RawSave*').
[[gnu::noinline]] void ProgramSave(Company &c) { SaveTrialBalance(c.ws, kYear, true); }

// The baseline: the same carry-over statements, the year deleted and the buffer's rows written
// with one prepared statement, in one transaction.
[[gnu::noinline]] void RawSave(Company &c) {
    sqlite3 *db = c.Db();
    Exec(db, "BEGIN IMMEDIATE");
    RawCarryCells(db, kYear);
    ExecForYear(db, "DELETE FROM Balance WHERE YEAR = ?", kYear);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, "
                       "CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, CHARTCODE, NOTINTEMPLATE, EQUIVACCOUNT, "
                       "TEMPLATEACCOUNT) VALUES (?, ?, ?, 'n', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '601', '601')",
                       -1, &st, nullptr);
    for (int i = 0; i < c.rows; ++i) {
        const QByteArray code = Account(i);
        sqlite3_bind_int(st, 1, i + 1);
        sqlite3_bind_int(st, 2, kYear);
        sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        for (int col = 4; col <= 11; ++col) sqlite3_bind_int64(st, col, i % 5 * 25000);
        sqlite3_bind_text(st, 12, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
}

void Save_Program(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    for (auto _ : state) ProgramSave(c);
    state.counters["rows"] = c.rows;
}
void Save_Raw(benchmark::State &state) {
    Company &c = CompanyOf<Company>(int(state.range(0)));
    for (auto _ : state) RawSave(c);
    state.counters["rows"] = c.rows;
}

BENCHMARK(Save_Program)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Save_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        reporter.PrintRatios("save/raw (goal: at most 5); rows (goal: at most 2)", "Save_Program", "Save_Raw", 5000, 10000);
    });
    FreeCompanies<Company>();
    benchmark::Shutdown();
    return 0;
}
