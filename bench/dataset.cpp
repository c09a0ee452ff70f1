// The cursor layer against raw SQLite prepared-statement loops doing the same work on the same
// 100,000-row table (three-field primary key): walking a 10,000-row range reading four fields,
// appending 100,000 rows in one transaction, and 10,000 exact key searches (the raw ones in one read
// transaction, as the cursor's searches are). Prints the ratios; bench/instructions.sh counts the
// instructions of each case.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>
#include <sqlite3.h>

#include "platform/dataset/cursor.h"
#include "platform/dataset/schema.h"
#include "measure.h"
#include "ratio_reporter.h"

using namespace zel::dataset;

namespace {

// Years 2010 to 2019 with 10,000 rows in each give the 100,000 rows that both the stored table and
// the append cases hold.
constexpr int kYears = 10;
constexpr int kPerYear = 10000;
const QString kTable = QStringLiteral("Balance");

// Spreads the codes so that neighbouring values of i lie 1000 apart: 1 gives "001000", 2 gives
// "002000" and 998 gives "001001". For i below kPerYear the codes are distinct and fit six digits,
// the largest being 996009 for i = 9969, so insertion order is not key order.
QString Code(int i) { return QStringLiteral("%1").arg(i % 997 * 1000 + i / 997, 6, 10, QLatin1Char('0')); }

// The input strings of the appends and searches, built before the measured work.
struct Inputs {
    std::vector<QString> codes, names;
    Inputs() {
        for (int i = 0; i < kPerYear; ++i) {
            codes.push_back(Code(i));
            names.push_back(QStringLiteral("Account name %1").arg(i));
        }
    }
};

// Built on the first call. The cases call it ahead of their loops, which keeps the string building
// out of the measured work.
const Inputs &inputs() {
    static const Inputs in;
    return in;
}

// Drops the table first, so the append cases can call this before each pass and start from an
// empty one.
void CreateTable(Connection &db) {
    schema::DropTable(db, kTable);
    // The order of the fields matters: the cursor cases address them by position from 0, and the
    // INSERT statements bind by position from 1.
    schema::CreateTable(db, kTable,
                        {{"YEAR", FieldType::Integer, 0}, {"ACCCODE", FieldType::String, 9}, {"LINE", FieldType::Integer, 0},
                         {"ACCNAME", FieldType::String, 80}, {"DEBIT", FieldType::Amount, 0}, {"CREDIT", FieldType::Amount, 0}});
    schema::CreateIndex(db, kTable, {"PRIMARY", {"YEAR", "ACCCODE", "LINE"}, IndexOption::Primary});
}

// The filled table that the range and search cases share; they only read it. The directory is
// declared before the connection, so on destruction the connection is released before its folder
// is removed.
struct Store {
    QTemporaryDir dir;
    std::shared_ptr<Connection> db;
    Store() {
        db = Connection::open(dir.filePath(QStringLiteral("company.db")));
        CreateTable(*db);
        // One transaction around the whole fill; without it SQLite would commit each of the
        // 100,000 inserts separately.
        Transaction tx(*db);
        auto st = db->prepare(QStringLiteral("INSERT INTO Balance VALUES (?, ?, ?, ?, ?, ?)"));
        for (int y = 0; y < kYears; ++y)
            for (int i = 0; i < kPerYear; ++i) {
                st->reset();
                st->bindInt(1, 2010 + y);
                st->bindText(2, Code(i));
                st->bindInt(3, i);
                st->bindText(4, QStringLiteral("Account name %1").arg(i));
                // Amounts are stored as integers scaled by 10,000: row 3 gets 37500, which reads
                // back as 3.75. The largest, 9999 * 12500, still fits an int.
                st->bindInt(5, i * 12500);
                st->bindInt(6, i * 5000);
                st->step();
            }
        tx.commit();
    }
};

Store &store() {
    static Store s;
    return s;
}

// Selects the primary index before opening, because the range and key searches name their values
// in the order YEAR, ACCCODE, LINE.
std::unique_ptr<Cursor> OpenCursor(const std::shared_ptr<Connection> &db) {
    auto c = std::make_unique<Cursor>();
    c->setConnection(db);
    c->setTableName(kTable);
    c->setIndexName(QStringLiteral("PRIMARY"));
    c->open();
    return c;
}

// (a) a range of 10,000 rows, four fields of each
void RangeWalk_Cursor(benchmark::State &state) {
    auto c = OpenCursor(store().db);
    for (auto _ : state) Measure([&] {
        double sum = 0;
        qsizetype chars = 0;
        // Only the first key field is given, so the range covers all rows of 2015. The loop reads
        // at once, relying on setRange to leave the cursor on the first of them.
        for (c->setRange({2015}); !c->eof(); c->next()) {
            chars += c->asString(1).size() + c->asString(3).size();
            sum += c->asFloat(4) + c->asFloat(5);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    });
}

// The statement is prepared once outside the measured work, just as the cursor is opened outside
// it.
void RangeWalk_Raw(benchmark::State &state) {
    sqlite3 *db = store().db->handle();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT YEAR, ACCCODE, LINE, ACCNAME, DEBIT, CREDIT FROM Balance WHERE YEAR = ? ORDER BY YEAR, ACCCODE, LINE",
                       -1, &st, nullptr);
    for (auto _ : state) Measure([&] {
        double sum = 0;
        qsizetype chars = 0;
        sqlite3_bind_int(st, 1, 2015);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Texts are turned into QString so that this side also pays for the conversion from
            // UTF-8.
            chars += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)).size();
            chars += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)), sqlite3_column_bytes(st, 3)).size();
            sum += double(sqlite3_column_int64(st, 4)) / 10000 + double(sqlite3_column_int64(st, 5)) / 10000;
        }
        // A stepped statement must be reset before the next pass can bind its year again.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    });
    sqlite3_finalize(st);
}

// (b) 100,000 appends in one transaction into an empty table
struct AppendStore {
    QTemporaryDir dir;
    std::shared_ptr<Connection> db = Connection::open(dir.filePath(QStringLiteral("append.db")));
};

void Append_Cursor(benchmark::State &state) {
    AppendStore s;
    const Inputs &in = inputs();
    for (auto _ : state) {
        state.PauseTiming();
        CreateTable(*s.db);
        // Opened anew in each pass, after the table is recreated, and destroyed at the end of the
        // pass, before the next one drops that table.
        auto c = OpenCursor(s.db);
        state.ResumeTiming();
        Measure([&] {
            Transaction tx(*s.db);
            for (int y = 0; y < kYears; ++y)
                for (int i = 0; i < kPerYear; ++i) {
                    c->append();
                    c->setValue(0, 2010 + y);
                    c->setValue(1, in.codes[i]);
                    c->setValue(2, i);
                    c->setValue(3, in.names[i]);
                    // The same amount as the raw case's i * 12500, given unscaled: 3.75 for row 3.
                    c->setValue(4, i * 1.25);
                    c->setValue(5, i * 0.5);
                    c->post();
                }
            tx.commit();
        });
    }
}

void Append_Raw(benchmark::State &state) {
    AppendStore s;
    const Inputs &in = inputs();
    for (auto _ : state) {
        state.PauseTiming();
        CreateTable(*s.db);
        state.ResumeTiming();
        Measure([&] {
        sqlite3 *db = s.db->handle();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Balance VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (int y = 0; y < kYears; ++y)
            for (int i = 0; i < kPerYear; ++i) {
                const QByteArray code = in.codes[i].toUtf8();
                const QByteArray name = in.names[i].toUtf8();
                sqlite3_bind_int(st, 1, 2010 + y);
                // SQLITE_TRANSIENT makes SQLite take its own copy, since the byte array dies at
                // the end of this pass while the binding stays until it is replaced.
                sqlite3_bind_text(st, 2, code.constData(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(st, 3, i);
                sqlite3_bind_text(st, 4, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(st, 5, i * 12500);
                sqlite3_bind_int64(st, 6, i * 5000);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
}

// (c) 10,000 exact searches on the full key, one field read from each
void Find_Cursor(benchmark::State &state) {
    auto c = OpenCursor(store().db);
    const Inputs &in = inputs();
    for (auto _ : state) Measure([&] {
        double sum = 0;
        for (int k = 0; k < 10000; ++k) {
            const int i = (k * 7919) % kPerYear;
            if (c->findKey({2010 + k % kYears, in.codes[i], i})) sum += c->asFloat(4);
        }
        benchmark::DoNotOptimize(sum);
    });
}

void Find_Raw(benchmark::State &state) {
    sqlite3 *db = store().db->handle();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT YEAR, ACCCODE, LINE, ACCNAME, DEBIT, CREDIT FROM Balance WHERE YEAR = ? AND ACCCODE = ? AND LINE = ?",
                       -1, &st, nullptr);
    const Inputs &in = inputs();
    for (auto _ : state) Measure([&] {
        double sum = 0;
        // A plain BEGIN takes its read lock at the first SELECT and keeps it until COMMIT;
        // otherwise each search would start and end a read transaction of its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int k = 0; k < 10000; ++k) {
            const int i = (k * 7919) % kPerYear;
            const QByteArray code = in.codes[i].toUtf8();
            sqlite3_bind_int(st, 1, 2010 + k % kYears);
            sqlite3_bind_text(st, 2, code.constData(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, i);
            if (sqlite3_step(st) == SQLITE_ROW) sum += double(sqlite3_column_int64(st, 4)) / 10000;
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(sum);
    });
    sqlite3_finalize(st);
}

BENCHMARK(RangeWalk_Cursor)->Unit(benchmark::kMillisecond);
BENCHMARK(RangeWalk_Raw)->Unit(benchmark::kMillisecond);
// A fixed count, since every pass rebuilds the table and writes 100,000 rows.
BENCHMARK(Append_Cursor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Append_Raw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Find_Cursor)->Unit(benchmark::kMillisecond);
BENCHMARK(Find_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    RunCases(argc, argv, [](const RatioReporter &reporter) {
        std::printf("\ntime ratio cursor/raw (medians; instruction counts: bench/instructions.sh)\n");
        for (const char *name : {"RangeWalk", "Append", "Find"}) {
            const double cursor = reporter.Time(std::string(name) + "_Cursor");
            const double raw = reporter.Time(std::string(name) + "_Raw");
            // A case without a positive time, such as one that was not run, is passed over, which
            // also avoids dividing by zero.
            if (cursor <= 0 || raw <= 0) continue;
            // Above 1 the cursor is slower: 12 ms against 8 ms prints 1.50.
            std::printf("  %-10s %.2f\n", name, cursor / raw);
        }
    });
    benchmark::Shutdown();
    return 0;
}
