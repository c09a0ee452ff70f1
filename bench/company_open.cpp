// Opening a company of 5,000 and 50,000 accounts (two years of trial balance, every account in the
// chart, the editing buffer left holding the later year by the session before), as the company tab
// opens it: the database opened and checked, every table checked, the charts prepared, the years
// listed, the latest year copied into the editing buffer and the trial-balance grid's two models
// bound to the balance and the buffer (rows counted, footers summed; no view lays them out).
// Against raw SQLite doing the same work on a connection of its own: the same opening checks, the
// schema of every table read, the charts counted, the years listed, the buffer emptied and filled
// with one INSERT ... SELECT in one transaction, the rows counted and the amounts summed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <sqlite3.h>

#include "accounts/balance_years.h"
#include "app/company/company_register.h"
#include "bench_company.h"
#include "core/company/company.h"
#include "headless.h"
#include "measure.h"
#include "platform/ui/dataset_table_model.h"
#include "ratio_reporter.h"

using namespace zel;
using namespace zel::bench;

namespace {

constexpr int kYear = 2024;

// The company's folder, written once; nothing of it is open between two openings.
struct Company {
    BenchCompany c;
    QString folder;
    explicit Company(int aAccounts) : c(aAccounts, kYear) {
        WriteChart(c.Db(), aAccounts);
        // The charts as a first opening leaves them, the buffer as the session before left it.
        c.ws.TableTemplateChart->SetActive(true);
        c.ws.TableChart->SetActive(true);
        PrepareCompanyCharts(c.ws);
        c.ws.TblBufBalance->LoadDataFormBalTable(kYear);
        folder = c.company->Directory();
        c.ws.CloseCompanyTables();
        SetCurrentCompany(nullptr);
        c.company.reset();
    }
};

std::map<int, std::unique_ptr<Company>> companies;

Company &companyOf(int aAccounts) {
    auto &c = companies[aAccounts];
    if (!c) c = std::make_unique<Company>(aAccounts);
    return *c;
}

// ---- the program ----

// The trial-balance grid's two models with its amount columns, bound as the tab binds them; no view
// lays their rows out (the raw baseline has none).
struct Tab {
    TZelWorkspace ws;
    DatasetTableModel balance, buffer;
    Tab() {
        QList<GridColumn> columns;
        for (const char *field : {"CHARTCODE", "EQUIVACCOUNT", "DEBIT", "CREDIT", "SOLDEDB", "SOLDECR"}) {
            GridColumn c;
            c.field = QLatin1String(field);
            if (columns.size() >= 2) c.footer = FooterKind::Sum;
            columns << c;
        }
        balance.setColumns(columns);
        buffer.setColumns(columns);
    }
    void Unbind() {
        balance.setCursor(nullptr);
        buffer.setCursor(nullptr);
    }
};

[[gnu::noinline]] void ProgramOpen(Tab &aTab, TZelCompany &aCompany) {
    TZelWorkspace &ws = aTab.ws;
    ws.OpenCompanyTables(aCompany);
    PrepareCompanyCharts(ws);
    const QStringList years = CompanyBalanceYears(ws);
    ws.TblBufBalance->LoadDataFormBalTable(years.last().toInt());
    aTab.balance.setCursor(ws.TableBalance.get());
    aTab.buffer.setCursor(ws.TblBufBalance.get());
}

void Open_Company(benchmark::State &state) {
    Company &company = companyOf(int(state.range(0)));
    Tab tab;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto opened = std::make_unique<TZelCompany>(QStringLiteral("BENCH"), company.folder, 0);
        state.ResumeTiming();
        Measure([&] { ProgramOpen(tab, *opened); });
        state.PauseTiming();
        rows = tab.balance.rowCount() + tab.buffer.rowCount();
        tab.Unbind();
        tab.ws.CloseCompanyTables();
        SetCurrentCompany(nullptr);
        opened.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// ---- the raw baseline ----

qint64 Count(sqlite3 *aDb, const char *aSql) {
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb, aSql, -1, &st, nullptr);
    qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

// The rows and the exact sums of the four amounts, as the footers keep them.
qint64 RowsAndSums(sqlite3 *aDb, const char *aTable) {
    qint64 total = Count(aDb, "SELECT COUNT(*) FROM " + QByteArray(aTable));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb, "SELECT DEBIT, CREDIT, SOLDEDB, SOLDECR FROM " + QByteArray(aTable), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 4; ++c) total += qint64(std::nearbyint(static_cast<long double>(sqlite3_column_double(st, c)) * 10000));
    sqlite3_finalize(st);
    return total;
}

// The connection stays open, as the program's does.
[[gnu::noinline]] qint64 RawOpen(const QString &aFolder, sqlite3 *&aDb) {
    sqlite3_open_v2(QDir(aFolder).filePath(QStringLiteral("company.db")).toUtf8().constData(), &aDb,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3 *db = aDb;
    sqlite3_busy_timeout(db, 5000);
    Exec(db, "PRAGMA trusted_schema=OFF");
    Exec(db, "PRAGMA quick_check(1)");
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "PRAGMA cache_size=-65536");
    // Every table's columns and indexes.
    QList<QByteArray> tables;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tables << reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    for (const QByteArray &table : tables) {
        Exec(db, "PRAGMA table_info(" + table + ")");
        sqlite3_prepare_v2(db, "PRAGMA index_list(" + table + ")", -1, &st, nullptr);
        QList<QByteArray> indexes;
        while (sqlite3_step(st) == SQLITE_ROW) indexes << reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        for (const QByteArray &index : indexes) Exec(db, "PRAGMA index_info(\"" + index + "\")");
    }
    qint64 total = Count(db, "SELECT COUNT(*) FROM ChartTemplate") + Count(db, "SELECT COUNT(*) FROM (SELECT 1 FROM Chart LIMIT 1)");
    int year = 0;
    sqlite3_prepare_v2(db, "SELECT DISTINCT YEAR FROM Balance WHERE YEAR IS NOT NULL ORDER BY YEAR", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) year = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    Exec(db, "BEGIN IMMEDIATE");
    Exec(db, "DELETE FROM BufBalance");
    sqlite3_prepare_v2(db,
                       "INSERT INTO BufBalance (LINE, YEAR, ACCCODE, ChartCODE, ACCNAME, NOTINTEMPLATE, DEBIT, CREDIT, "
                       "SOLDEDB, SOLDECR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, EQUIVACCOUNT, TEMPLATEACCOUNT) SELECT LINE, YEAR, "
                       "ACCCODE, ACCCODE, ACCNAME, NOTINTEMPLATE, DEBIT, CREDIT, SOLDEDB, SOLDECR, SOLDEDBPREVYEAR, "
                       "SOLDECRPREVYEAR, EQUIVACCOUNT, TEMPLATEACCOUNT FROM Balance WHERE YEAR = ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, year);
    sqlite3_step(st);
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
    // The grid is bound to the whole table until a year is chosen to be shown, as the tab binds it.
    return total + year + RowsAndSums(db, "Balance") + RowsAndSums(db, "BufBalance");
}

void Open_Raw(benchmark::State &state) {
    Company &company = companyOf(int(state.range(0)));
    qint64 total = 0;
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        Measure([&] { total = RawOpen(company.folder, db); });
        state.PauseTiming();
        sqlite3_close_v2(db);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(total);
}

BENCHMARK(Open_Company)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Open_Raw)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        reporter.PrintRatios("opening/raw in time (the figure of record is the instruction count, goal: at most 1.3); accounts",
                             "Open_Company", "Open_Raw", 5000, 50000);
    });
    companies.clear();
    benchmark::Shutdown();
    return 0;
}
