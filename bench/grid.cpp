// The grid model over a chart of accounts against a raw prepared-statement loop reading the same rows
// and fields: reading the rows (one walk of the cursor) and every cell's display text once, for
// 5,000 and 10,000 accounts. Prints the ratio to the raw loop and how the time grows with the rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

#include "platform/dataset/cursor.h"
#include "platform/dataset/schema.h"
#include "platform/ui/dataset_table_model.h"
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

// One load each; kept out of line so that callgrind can count them alone
// (--toggle-collect='(anonymous namespace)::ReadModel*').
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
    for (auto _ : state) benchmark::DoNotOptimize(ReadModel(model));
    state.counters["rows"] = model.rowCount();
}

void Load_Raw(benchmark::State &state) {
    Store &s = store(int(state.range(0)));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(s.db->handle(), "SELECT CODE, NAME FROM Chart ORDER BY CODE", -1, &st, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(ReadRaw(st));
    sqlite3_finalize(st);
}

BENCHMARK(Load_Model)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Load_Raw)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        const double m5 = reporter.Time("Load_Model/5000"), m10 = reporter.Time("Load_Model/10000");
        const double r5 = reporter.Time("Load_Raw/5000"), r10 = reporter.Time("Load_Raw/10000");
        if (m5 > 0 && r5 > 0 && m10 > 0 && r10 > 0) {
            std::printf("\nratio model/raw (goal: at most 3)\n  5000 rows  %.2f\n  10000 rows %.2f\n", m5 / r5, m10 / r10);
            std::printf("growth from 5000 to 10000 rows (goal: at most 2)\n  model %.2f\n  raw   %.2f\n", m10 / m5, r10 / r5);
        }
    });
    stores.clear();
    benchmark::Shutdown();
    return 0;
}
