// The grid model over a chart of accounts against a raw prepared-statement loop reading the same rows
// and fields: reading the rows and every cell's display text once, for 5,000 and 10,000 accounts.
//
// The trial-balance tab of a company of 2,000 and 8,000 accounts over two years, as opening the
// company leaves it (the saved year shown, the editing buffer loaded with it):
// - Memory_TrialBalance: the heap the tab takes, per account (bench/instructions.sh divides the
//   difference between the two sizes by the difference of accounts, so fixed costs drop out);
// - Reload_Model: the other year chosen in the tab's year list (its handler: the rows counted and
//   summed again for the footers) and the cells of a screenful of them read, against raw SQLite
//   counting that year's rows, summing its four amounts and reading those rows' shown columns;
// - Footers_Page: the tab's footer recomputation after a write, against raw SQLite counting the
//   rows and summing the four amounts exactly (in ten-thousandths, as the grid's footers are kept).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "accounts/trial_balance_page.h"
#include "bench_company.h"
#include "core/values/amounts.h"
#include "headless.h"
#include "measure.h"
#include "platform/dataset/cursor.h"
#include "platform/dataset/schema.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/type_ahead.h"
#include "ratio_reporter.h"

using namespace zel;
using namespace zel::dataset;

namespace {

const QString kTable = QStringLiteral("Chart");

struct Store {
    QTemporaryDir dir;
    std::shared_ptr<Connection> db;
    explicit Store(int aRows) {
        db = Connection::open(dir.filePath(QStringLiteral("company.db")));
        schema::CreateTable(*db, kTable, {{"CODE", FieldType::String, 9}, {"NAME", FieldType::String, 80}});
        schema::CreateIndex(*db, kTable, {"PRIMARY", {"CODE"}, IndexOption::Primary | IndexOption::Unique});
        Transaction tx(*db);
        auto st = db->prepare(QStringLiteral("INSERT INTO Chart VALUES (?, ?)"));
        for (int i = 0; i < aRows; ++i) {
            st->reset();
            // Codes out of insertion order, as a chart grows.
            st->bindText(1, QString::number(100000 + (i * 7919) % aRows));
            st->bindText(2, QStringLiteral("حساب رقم %1 للمورد").arg(i));
            st->step();
        }
        tx.commit();
    }
};

// Cleared before main returns: the connections go before the data layer's own statics.
std::map<int, std::unique_ptr<Store>> stores;

Store &store(int aRows) {
    auto &s = stores[aRows];
    if (!s) s = std::make_unique<Store>(aRows);
    return *s;
}

// One load each, measured alone under callgrind.
[[gnu::noinline]] qsizetype ReadModel(DatasetTableModel &aModel) {
    aModel.refresh();
    qsizetype chars = 0;
    const int rows = aModel.rowCount(), columns = aModel.columnCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) chars += aModel.displayText(r, c).size();
    return chars;
}

[[gnu::noinline]] qsizetype ReadRaw(sqlite3_stmt *aStatement) {
    qsizetype chars = 0;
    while (sqlite3_step(aStatement) == SQLITE_ROW) {
        chars += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(aStatement, 0)),
                                   sqlite3_column_bytes(aStatement, 0))
                     .size();
        chars += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(aStatement, 1)),
                                   sqlite3_column_bytes(aStatement, 1))
                     .size();
    }
    sqlite3_reset(aStatement);
    return chars;
}

// ---- the trial-balance tab ----

constexpr int kYear = 2024;
constexpr int kScreenRows = 30;

// Two years of aAccounts accounts, every account in the chart with a name, the buffer loaded with
// the later year as opening the company loads it.
struct TrialCompany {
    bench::BenchCompany c;
    explicit TrialCompany(int aAccounts) : c(aAccounts, kYear) {
        bench::WriteChart(c.Db(), aAccounts);
        c.ws.TblBufBalance->LoadDataFormBalTable(kYear);
    }
};

struct TrialTab {
    bench::NoTrialBalanceHost host;
    TypeAheadSearch typeAhead{[] { return 0.0; }};
    TrialBalancePage page;
    explicit TrialTab(TZelWorkspace &aWs) : page(aWs, host, typeAhead) {
        page.resize(1000, 700);
        page.BindBalance();
        page.SetYearLists({QString::number(kYear - 1), QString::number(kYear)}, QString::number(kYear));
        page.SetBalanceBrowseMode(true);
        page.ShowBalances();
        page.show();
        QApplication::processEvents();
    }
    ~TrialTab() { page.DetachBalanceGrid(); }
};

// One company at a time: its tables are the current company's.
std::unique_ptr<TrialCompany> trial;
int trialSize = 0;

TrialCompany &trialOf(int aAccounts) {
    if (trialSize != aAccounts) {
        trial.reset();
        trial = std::make_unique<TrialCompany>(aAccounts);
        trialSize = aAccounts;
    }
    return *trial;
}

size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void Memory_TrialBalance(benchmark::State &state) {
    TrialCompany &t = trialOf(int(state.range(0)));
    double perAccount = 0, heap = 0;
    for (auto _ : state) {
        // What the first tab of the process sets up once (fonts, styles) is not the accounts'.
        std::make_unique<TrialTab>(t.c.ws).reset();
        malloc_trim(0);
        const size_t before = heapInUse();
        auto tab = std::make_unique<TrialTab>(t.c.ws);
        const size_t after = heapInUse();
        heap = double(after) - double(before);
        perAccount = heap / double(state.range(0));
        benchmark::DoNotOptimize(tab->page.BalanceModel->rowCount());
    }
    state.counters["heap"] = heap;
    state.counters["per_account"] = perAccount;
}

[[gnu::noinline]] qsizetype ScreenOf(const DatasetTableModel &aModel) {
    qsizetype chars = 0;
    const int rows = std::min(kScreenRows, aModel.rowCount()), columns = aModel.columnCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) chars += aModel.displayText(r, c).size();
    return chars;
}

// The two years, in turn: every reload reads a year other than the one shown.
int otherYear(int aYear) { return aYear == kYear ? kYear - 1 : kYear; }

void Reload_Model(benchmark::State &state) {
    TrialCompany &t = trialOf(int(state.range(0)));
    TrialTab tab(t.c.ws);
    DatasetTableModel &model = *tab.page.BalanceModel;
    qsizetype chars = 0;
    int year = kYear;
    for (auto _ : state) {
        year = otherYear(year);
        tab.page.ComboBalance->setCurrentText(QString::number(year));
        // The year chosen as the combo's handler takes it, then the screenful the grid shows.
        Measure([&] {
            tab.page.ComboBalanceSelect();
            chars = ScreenOf(model);
        });
    }
    state.counters["rows"] = model.rowCount();
    benchmark::DoNotOptimize(chars);
}

// The rows of the year and the exact sums of its four amounts, as the footers keep them.
struct RawSums {
    qint64 rows = 0;
    qint64 sums[4] = {};
};

RawSums rawSums(sqlite3_stmt *aCount, sqlite3_stmt *aSums, int aYear = kYear) {
    RawSums r;
    sqlite3_bind_int(aCount, 1, aYear);
    if (sqlite3_step(aCount) == SQLITE_ROW) r.rows = sqlite3_column_int64(aCount, 0);
    sqlite3_reset(aCount);
    sqlite3_bind_int(aSums, 1, aYear);
    while (sqlite3_step(aSums) == SQLITE_ROW)
        for (int c = 0; c < 4; ++c)
            r.sums[c] += sqlite3_column_int64(aSums, c);
    sqlite3_reset(aSums);
    return r;
}

struct RawStatements {
    sqlite3_stmt *count = nullptr, *sums = nullptr, *screen = nullptr;
    explicit RawStatements(sqlite3 *aDb) {
        sqlite3_prepare_v2(aDb, "SELECT COUNT(*) FROM Balance WHERE YEAR = ?", -1, &count, nullptr);
        sqlite3_prepare_v2(aDb, "SELECT DEBIT, CREDIT, SOLDEDB, SOLDECR FROM Balance WHERE YEAR = ?", -1, &sums, nullptr);
        sqlite3_prepare_v2(aDb,
                           "SELECT ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, SOLDECR, NOTINTEMPLATE FROM Balance "
                           "WHERE YEAR = ? ORDER BY YEAR, ACCCODE, TEMPLATEACCOUNT, rowid LIMIT ?",
                           -1, &screen, nullptr);
    }
    ~RawStatements() {
        sqlite3_finalize(count);
        sqlite3_finalize(sums);
        sqlite3_finalize(screen);
    }
};

void Reload_Raw(benchmark::State &state) {
    TrialCompany &t = trialOf(int(state.range(0)));
    RawStatements raw(t.c.Db());
    qsizetype chars = 0;
    int year = kYear;
    for (auto _ : state) {
        year = otherYear(year);
        Measure([&] {
            const RawSums sums = rawSums(raw.count, raw.sums, year);
            chars = qsizetype(sums.rows);
            sqlite3_bind_int(raw.screen, 1, year);
            sqlite3_bind_int(raw.screen, 2, kScreenRows);
            while (sqlite3_step(raw.screen) == SQLITE_ROW) {
                for (int c = 0; c < 2; ++c)
                    chars += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw.screen, c)),
                                               sqlite3_column_bytes(raw.screen, c))
                                 .size();
                for (int c = 2; c < 6; ++c)
                    chars += FormatAmount(2, false, TAmount::fromScaled(sqlite3_column_int64(raw.screen, c))).size();
                chars += sqlite3_column_int(raw.screen, 6);
            }
            sqlite3_reset(raw.screen);
        });
    }
    benchmark::DoNotOptimize(chars);
}

void Footers_Page(benchmark::State &state) {
    TrialCompany &t = trialOf(int(state.range(0)));
    TrialTab tab(t.c.ws);
    for (auto _ : state) {
        // Something was written: the footers are read again.
        t.c.company->Connection()->beforeWrite();
        Measure([&] { tab.page.RecalcFooters(); });
    }
    state.counters["rows"] = tab.page.BalanceModel->rowCount();
}

void Footers_Raw(benchmark::State &state) {
    TrialCompany &t = trialOf(int(state.range(0)));
    RawStatements raw(t.c.Db());
    qint64 total = 0;
    for (auto _ : state)
        Measure([&] {
            const RawSums sums = rawSums(raw.count, raw.sums);
            total = sums.rows + sums.sums[0];
        });
    benchmark::DoNotOptimize(total);
}

BENCHMARK(Memory_TrialBalance)->Arg(2000)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Reload_Model)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(Reload_Raw)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(Footers_Page)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(Footers_Raw)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void Load_Model(benchmark::State &state) {
    Store &s = store(int(state.range(0)));
    Cursor cursor;
    cursor.setConnection(s.db);
    cursor.setTableName(kTable);
    cursor.setIndexName(QStringLiteral("PRIMARY"));
    cursor.open();
    DatasetTableModel model;
    GridColumn code, name;
    code.field = QStringLiteral("CODE");
    name.field = QStringLiteral("NAME");
    model.setColumns({code, name});
    model.setCursor(&cursor);
    qsizetype chars = 0;
    for (auto _ : state) Measure([&] { chars = ReadModel(model); });
    benchmark::DoNotOptimize(chars);
    state.counters["rows"] = model.rowCount();
}

void Load_Raw(benchmark::State &state) {
    Store &s = store(int(state.range(0)));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(s.db->handle(), "SELECT CODE, NAME FROM Chart ORDER BY CODE", -1, &st, nullptr);
    qsizetype chars = 0;
    for (auto _ : state) Measure([&] { chars = ReadRaw(st); });
    benchmark::DoNotOptimize(chars);
    sqlite3_finalize(st);
}

BENCHMARK(Load_Model)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Load_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        const double m5 = reporter.Time("Load_Model/5000"), m10 = reporter.Time("Load_Model/10000");
        const double r5 = reporter.Time("Load_Raw/5000"), r10 = reporter.Time("Load_Raw/10000");
        if (m5 > 0 && r5 > 0 && m10 > 0 && r10 > 0) {
            std::printf("\nratio model/raw (goal: at most 3)\n  5000 rows  %.2f\n  10000 rows %.2f\n", m5 / r5, m10 / r10);
            std::printf("growth from 5000 to 10000 rows (goal: at most 2)\n  model %.2f\n  raw   %.2f\n", m10 / m5, r10 / r5);
        }
        const double m2 = reporter.Time("Reload_Model/2000"), m8 = reporter.Time("Reload_Model/8000");
        const double w2 = reporter.Time("Reload_Raw/2000"), w8 = reporter.Time("Reload_Raw/8000");
        if (m2 > 0 && w2 > 0 && m8 > 0 && w8 > 0)
            std::printf("\ntrial balance reload model/raw\n  2000 rows  %.2f\n  8000 rows  %.2f\n", m2 / w2, m8 / w8);
    });
    stores.clear();
    trial.reset();
    benchmark::Shutdown();
    return 0;
}
