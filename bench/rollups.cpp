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
#include "core/company_context.h"
#include "core/company_tables.h"
#include "core/print_run_settings.h"
#include "core/seed_data.h"
#include "core/workspace.h"
#include "platform/dataset/connection.h"
#include "measure.h"
#include "ratio_reporter.h"

using namespace zel;

namespace {

constexpr int kYear = 2023;

// A table's rows as stored, to be written again by the baseline.
struct StoredRows {
    std::string insert;  // INSERT INTO the table with every column
    struct Cell {
        int type = SQLITE_NULL;
        sqlite3_int64 i = 0;
        double d = 0;
        QByteArray text;
    };
    int columns = 0;
    std::vector<Cell> cells;
    int rows() const { return columns ? int(cells.size()) / columns : 0; }
};

StoredRows Capture(sqlite3 *aDb, const char *aTable) {
    StoredRows out;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(aDb, (std::string("SELECT * FROM ") + aTable + " ORDER BY rowid").c_str(), -1, &st, nullptr);
    out.columns = sqlite3_column_count(st);
    std::string cols, marks;
    for (int c = 0; c < out.columns; ++c) {
        cols += std::string(c ? ", \"" : "\"") + sqlite3_column_name(st, c) + "\"";
        marks += c ? ", ?" : "?";
    }
    out.insert = std::string("INSERT INTO ") + aTable + " (" + cols + ") VALUES (" + marks + ")";
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < out.columns; ++c) {
            StoredRows::Cell cell;
            cell.type = sqlite3_column_type(st, c);
            if (cell.type == SQLITE_INTEGER) cell.i = sqlite3_column_int64(st, c);
            else if (cell.type == SQLITE_FLOAT) cell.d = sqlite3_column_double(st, c);
            else if (cell.type == SQLITE_TEXT)
                cell.text = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
            out.cells.push_back(cell);
        }
    sqlite3_finalize(st);
    return out;
}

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

// Raw statements of the baselines, prepared on first use.
class Raw {
public:
    explicit Raw(sqlite3 *aDb) : m_db(aDb) {}
    ~Raw() {
        for (auto &[sql, st] : m_statements) sqlite3_finalize(st);
    }
    sqlite3_stmt *operator()(const std::string &aSql) {
        sqlite3_stmt *&st = m_statements[aSql];
        if (!st) sqlite3_prepare_v3(m_db, aSql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        return st;
    }
    void Exec(const char *aSql) { sqlite3_exec(m_db, aSql, nullptr, nullptr, nullptr); }
    // Steps to the end, reading every column as text or number; gives what it read.
    double ReadAll(sqlite3_stmt *aSt) {
        double sum = 0;
        const int n = sqlite3_column_count(aSt);
        while (sqlite3_step(aSt) == SQLITE_ROW)
            for (int c = 0; c < n; ++c)
                sum += sqlite3_column_type(aSt, c) == SQLITE_TEXT ? sqlite3_column_bytes(aSt, c) : sqlite3_column_double(aSt, c);
        sqlite3_reset(aSt);
        return sum;
    }
    double Read(const std::string &aSql, int aYear) {
        sqlite3_stmt *st = (*this)(aSql);
        if (aYear) sqlite3_bind_int(st, 1, aYear);
        return ReadAll(st);
    }
    void Write(const StoredRows &aRows) {
        sqlite3_stmt *st = (*this)(aRows.insert);
        for (int r = 0; r < aRows.rows(); ++r) {
            for (int c = 0; c < aRows.columns; ++c) {
                const StoredRows::Cell &cell = aRows.cells[size_t(r * aRows.columns + c)];
                switch (cell.type) {
                case SQLITE_INTEGER: sqlite3_bind_int64(st, c + 1, cell.i); break;
                case SQLITE_FLOAT: sqlite3_bind_double(st, c + 1, cell.d); break;
                case SQLITE_TEXT: sqlite3_bind_text(st, c + 1, cell.text.constData(), int(cell.text.size()), SQLITE_STATIC); break;
                default: sqlite3_bind_null(st, c + 1);
                }
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }

private:
    sqlite3 *m_db;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

const std::string kYearRows = "SELECT ACCCODE, ACCNAME, CHARTCODE, EQUIVACCOUNT, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, "
                              "SOLDECR FROM Balance WHERE YEAR = ? ORDER BY ";
const std::string kHasYear = "SELECT rowid FROM Balance WHERE YEAR = ? LIMIT 1";

// What PrepareBalanceToBePrinted reads and writes: the year checked, its rows and the year before's
// in account order with the chart's names, BalPrt replaced, and the buffer reloaded with the year
// before (its NULL amounts repaired first) in one INSERT ... SELECT.
void RawPrepare(Company &c, Raw &raw) {
    double sum = raw.Read(kHasYear, kYear);
    sum += raw.Read(kYearRows + "ACCCODE, TEMPLATEACCOUNT, rowid", kYear);
    sum += raw.Read("SELECT CODE, NAME FROM Chart ORDER BY CODE", 0);
    sum += raw.Read(kYearRows + "ACCCODE, TEMPLATEACCOUNT, rowid", kYear - 1);
    raw.Exec("BEGIN IMMEDIATE");
    raw.Exec("DELETE FROM BalPrt");
    raw.Write(c.printed);
    raw.Exec("COMMIT");
    sum += raw.Read(kHasYear, kYear - 1);
    raw.Exec("BEGIN IMMEDIATE");
    raw.Exec("DELETE FROM BufBalance");
    sqlite3_stmt *repair = raw("UPDATE Balance SET NOTINTEMPLATE = COALESCE(NOTINTEMPLATE, 0), DEBIT = COALESCE(DEBIT, 0), "
                               "CREDIT = COALESCE(CREDIT, 0), SOLDEDB = COALESCE(SOLDEDB, 0), SOLDECR = COALESCE(SOLDECR, 0), "
                               "SOLDEDBPREVYEAR = COALESCE(SOLDEDBPREVYEAR, 0), SOLDECRPREVYEAR = COALESCE(SOLDECRPREVYEAR, 0) "
                               "WHERE YEAR IS ? AND (NOTINTEMPLATE IS NULL OR DEBIT IS NULL OR CREDIT IS NULL OR SOLDEDB IS "
                               "NULL OR SOLDECR IS NULL OR SOLDEDBPREVYEAR IS NULL OR SOLDECRPREVYEAR IS NULL)");
    sqlite3_bind_int(repair, 1, kYear - 1);
    sqlite3_step(repair);
    sqlite3_reset(repair);
    sqlite3_stmt *copy = raw("INSERT INTO BufBalance (LINE, YEAR, ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, SOLDECR, "
                             "DEBITPREVYEAR, CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, ChartCODE, NOTINTEMPLATE, "
                             "EQUIVACCOUNT, ACCNAME) SELECT LINE, YEAR, ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, "
                             "SOLDECR, 0.0, 0.0, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, ACCCODE, NOTINTEMPLATE, EQUIVACCOUNT, "
                             "ACCNAME FROM Balance WHERE YEAR IS ? ORDER BY ACCCODE, TEMPLATEACCOUNT, rowid");
    sqlite3_bind_int(copy, 1, kYear - 1);
    sqlite3_step(copy);
    sqlite3_reset(copy);
    raw.Exec("COMMIT");
    benchmark::DoNotOptimize(sum);
}

// What FillBufBalanceByTemplate reads and writes: both years in template order, BufBalance replaced.
void RawFill(Company &c, Raw &raw) {
    double sum = raw.Read(kYearRows + "TEMPLATEACCOUNT, rowid", kYear);
    sum += raw.Read(kYearRows + "TEMPLATEACCOUNT, rowid", kYear - 1);
    raw.Exec("BEGIN IMMEDIATE");
    raw.Exec("DELETE FROM BufBalance");
    raw.Write(c.buffer);
    raw.Exec("COMMIT");
    benchmark::DoNotOptimize(sum);
}

void Prepare_Rollup(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    for (auto _ : state) Measure([&] { PrepareBalanceToBePrinted(c.ws, kYear); });
    state.counters["rows"] = c.printed.rows();
}
void Prepare_Raw(benchmark::State &state) {
    Company &c = CompanyOf(int(state.range(0)));
    Raw raw(c.company->Connection()->handle());
    RawPrepare(c, raw);  // statements prepared, as the roll-up's tables have theirs
    for (auto _ : state) Measure([&] { RawPrepare(c, raw); });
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
    RawFill(c, raw);
    for (auto _ : state) Measure([&] { RawFill(c, raw); });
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
