// Saving a new year's trial balance from the editing buffer (the cells' account lists carried over
// from the year before, then the year rewritten) against a raw SQLite baseline that runs the same
// carry-over statements and bulk-inserts the same rows with one prepared statement. 5,000 and
// 10,000 rows in the buffer and in the year before, 1,000 cell records. Prints the ratios and the growth.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "accounts/trial_balance_entry.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "platform/dataset/connection.h"
#include "ratio_reporter.h"

using namespace zel;

namespace {

constexpr int kYear = 2024;
constexpr int kCells = 1000;

QByteArray Account(int i) { return QByteArray::number(600000000 + i); }

void Exec(sqlite3 *aDb, const char *aSql) { sqlite3_exec(aDb, aSql, nullptr, nullptr, nullptr); }

struct Company {
    QTemporaryDir dir;
    std::unique_ptr<TableCompany> company;
    TZelWorkspace ws;
    int rows;

    explicit Company(int aRows) : rows(aRows) {
        company = std::make_unique<TableCompany>(QStringLiteral("BENCH"), QDir(dir.path()).filePath(QStringLiteral("BENCH")));
        SetCurrentCompany(company.get());
        ws.TableBalance.reset(TTableBalance::PublicTable());
        ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
        ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        ws.TableChart.reset(TTableChart::PublicTable());
        ws.TableTemplateChart.reset(TTableTemplateChart::PublicTable());

        sqlite3 *db = company->Connection()->handle();
        Exec(db, "BEGIN");
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, CHARTCODE, "
                           "EQUIVACCOUNT, TEMPLATEACCOUNT, NOTINTEMPLATE) VALUES (?, ?, ?, 'n', ?, ?, ?, ?, ?, '601', '601', 0)",
                           -1, &st, nullptr);
        for (int i = 0; i < aRows; ++i) {
            const QByteArray code = Account(i);
            sqlite3_bind_int(st, 1, i + 1);
            sqlite3_bind_int(st, 2, kYear - 1);
            sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            for (int col = 4; col <= 7; ++col) sqlite3_bind_double(st, col, i % 7 * 1.5);
            sqlite3_bind_text(st, 8, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db,
                           "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                           "VALUES (?, ?, '601;602;603', '601', 0, 12.5, 'x')",
                           -1, &st, nullptr);
        for (int i = 0; i < kCells; ++i) {
            const QByteArray code = "S" + QByteArray::number(i);
            sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, kYear - 1);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Exec(db, "COMMIT");

        // The buffer as an entry leaves it.
        sqlite3 *buf = ws.TblBufBalance->connection()->handle();
        const QByteArray table = ws.TblBufBalance->tableName().toUtf8();
        Exec(buf, "BEGIN");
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
            for (int col = 4; col <= 7; ++col) sqlite3_bind_double(st, col, i % 5 * 2.5);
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

std::map<int, std::unique_ptr<Company>> &Companies() {
    static std::map<int, std::unique_ptr<Company>> companies;
    return companies;
}

Company &CompanyOf(int aRows) {
    auto &c = Companies()[aRows];
    if (!c) c = std::make_unique<Company>(aRows);
    SetCurrentCompany(c->company.get());
    return *c;
}

// One save each; kept out of line so that callgrind can count them alone
// (--toggle-collect='(anonymous namespace)::ProgramSave*' and '...::RawSave*').
[[gnu::noinline]] void ProgramSave(Company &c) { SaveTrialBalance(c.ws, kYear, true); }

// The baseline: the same carry-over statements, the year deleted and the buffer's rows written
// with one prepared statement, in one transaction.
[[gnu::noinline]] void RawSave(Company &c) {
    sqlite3 *db = c.company->Connection()->handle();
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM AccComponents WHERE YEAR = ?", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kYear);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN) SELECT CODE, ?, "
                       "NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN FROM AccComponents WHERE YEAR = ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kYear);
    sqlite3_bind_int(st, 2, kYear - 1);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "DELETE FROM Balance WHERE YEAR = ?", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kYear);
    sqlite3_step(st);
    sqlite3_finalize(st);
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
        for (int col = 4; col <= 11; ++col) sqlite3_bind_double(st, col, i % 5 * 2.5);
        sqlite3_bind_text(st, 12, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
}

void Save_Program(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) ProgramSave(c);
    state.counters["rows"] = c.rows;
}
void Save_Raw(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) RawSave(c);
    state.counters["rows"] = c.rows;
}

BENCHMARK(Save_Program)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Save_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r5 = reporter.Time("Save_Raw/5000"), r10 = reporter.Time("Save_Raw/10000"),
                 p5 = reporter.Time("Save_Program/5000"), p10 = reporter.Time("Save_Program/10000");
    if (r5 > 0 && r10 > 0 && p5 > 0)
        std::printf("\nsave/raw (goal: at most 5): %.2f (5,000)  %.2f (10,000); 10,000/5,000 rows (goal: at most 2): %.2f\n",
                    p5 / r5, p10 / r10, p10 / p5);
    std::fflush(stdout);
    Companies().clear();
    SetCurrentCompany(nullptr);
    benchmark::Shutdown();
    return 0;
}
