// Importing a balance file of 5,000 and 10,000 account lines (flagged variant) into a new year whose
// year before holds as many rows, with 1,000 cell records carried over, against a raw SQLite baseline
// that bulk-inserts the same rows and chart codes with prepared statements and runs the same
// carry-over statements. Prints the ratios and the growth.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "accounts/bal_import.h"
#include "core/company_context.h"
#include "core/company_tables.h"
#include "core/workspace.h"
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
    QByteArray file;

    explicit Company(int aRows) : rows(aRows) {
        company = std::make_unique<TableCompany>(QStringLiteral("BENCH"), QDir(dir.path()).filePath(QStringLiteral("BENCH")));
        SetCurrentCompany(company.get());
        ws.TableBalance.reset(TTableBalance::PublicTable());
        ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        ws.TableChart.reset(TTableChart::PublicTable());
        ws.TableTemplateChart.reset(TTableTemplateChart::PublicTable());
        ws.TableBalance->SetActive(true);
        ws.TableChart->SetActive(true);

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

        for (int i = 0; i < aRows; ++i)
            file += Account(i) + ' ' + QByteArray::number(i % 5 * 2.5) + " 0 " + QByteArray::number(i % 5 * 2.5) + " 0\r\n";
        file += "!@#$%^&* 0 0 0 0\r\n";
    }
    // Back to before the import: no year, no chart codes.
    void Reset() {
        sqlite3 *db = company->Connection()->handle();
        Exec(db, "BEGIN");
        Exec(db, "DELETE FROM Balance WHERE YEAR = 2024");
        Exec(db, "DELETE FROM AccComponents WHERE YEAR = 2024");
        Exec(db, "DELETE FROM Chart");
        Exec(db, "COMMIT");
        ws.TableBalance->refresh();
        ws.TableChart->refresh();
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

// Kept out of line so that callgrind can count them alone
// (--toggle-collect='(anonymous namespace)::ProgramImport*' and '...::RawImport*').
[[gnu::noinline]] bool ProgramImport(Company &c) {
    BalImportRequest request;
    request.variant = BalImportVariant::Flagged;
    request.chooseYear = [] { return std::optional<int>(kYear); };
    return ImportBalanceFile(c.ws, c.file, request).imported;
}

[[gnu::noinline]] void RawImport(Company &c) {
    sqlite3 *db = c.company->Connection()->handle();
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, "
                       "CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, CHARTCODE, NOTINTEMPLATE, EQUIVACCOUNT, "
                       "TEMPLATEACCOUNT) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '', '')",
                       -1, &st, nullptr);
    sqlite3_stmt *chart = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Chart (CODE, NAME) VALUES (?, '')", -1, &chart, nullptr);
    for (int i = 0; i < c.rows; ++i) {
        const QByteArray code = Account(i);
        sqlite3_bind_int(st, 1, i + 1);
        sqlite3_bind_int(st, 2, kYear);
        sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        for (int col = 4; col <= 11; ++col) sqlite3_bind_double(st, col, i % 5 * 2.5);
        sqlite3_bind_text(st, 12, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_bind_text(chart, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_step(chart);
        sqlite3_reset(chart);
    }
    sqlite3_finalize(st);
    sqlite3_finalize(chart);
    sqlite3_prepare_v2(db,
                       "INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN) SELECT CODE, ?, "
                       "NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN FROM AccComponents WHERE YEAR = ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kYear);
    sqlite3_bind_int(st, 2, kYear - 1);
    sqlite3_step(st);
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
}

void Import_Program(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        c.Reset();
        state.ResumeTiming();
        if (!ProgramImport(c)) state.SkipWithError("import refused");
    }
    state.counters["rows"] = c.rows;
}
void Import_Raw(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        c.Reset();
        state.ResumeTiming();
        RawImport(c);
    }
    state.counters["rows"] = c.rows;
}

BENCHMARK(Import_Program)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Import_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double r5 = reporter.Time("Import_Raw/5000"), r10 = reporter.Time("Import_Raw/10000"),
                 p5 = reporter.Time("Import_Program/5000"), p10 = reporter.Time("Import_Program/10000");
    if (r5 > 0 && r10 > 0 && p5 > 0)
        std::printf("\nimport/raw (goal: at most 5): %.2f (5,000)  %.2f (10,000); 10,000/5,000 lines (goal: at most 2): %.2f\n",
                    p5 / r5, p10 / r10, p10 / p5);
    std::fflush(stdout);
    Companies().clear();
    SetCurrentCompany(nullptr);
    benchmark::Shutdown();
    return 0;
}
