#pragma once
// The raw baseline of an account cell's value, shared by the benchmarks that compute cells: the
// cell record's account list read by key, then each listed account's BalPrt row of the year (and of
// the year before, for the kinds that fall back to it) with prepared statements, summed as the
// value engine sums the cell's default kind.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <sqlite3.h>

#include "core/values/amounts.h"
#include "statements/cells/cell_store.h"

namespace zel::bench {

struct RawCellReads {
    sqlite3_stmt *list = nullptr, *row = nullptr;
    explicit RawCellReads(sqlite3 *db) {
        sqlite3_prepare_v2(db, "SELECT ISOVERRIDEN, NEWACCOUNT, OLDACCOUNT FROM AccComponents WHERE CODE = ? AND YEAR = ?",
                           -1, &list, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT DEBIT, CREDIT, SOLDEDB, SOLDECR, DEBITPREVYEAR, CREDITPREVYEAR, SOLDEDBPREVYEAR, "
                           "SOLDECRPREVYEAR FROM BalPrt WHERE YEAR = ? AND ACCCODE = ?",
                           -1, &row, nullptr);
    }
    ~RawCellReads() {
        sqlite3_finalize(list);
        sqlite3_finalize(row);
    }
    RawCellReads(const RawCellReads &) = delete;
    RawCellReads &operator=(const RawCellReads &) = delete;
};

inline std::int64_t RawScaled(sqlite3_stmt *st, int col) {
    return sqlite3_column_int64(st, col);
}

// One BalPrt row's term of a cell of that default kind (CellDefaultKind); fallback: the row is the
// year before's.
inline std::int64_t RawTerm(sqlite3_stmt *st, int kind, bool fallback) {
    if (fallback) kind -= 4;
    switch (kind) {
    case 0: return RawScaled(st, 0) - RawScaled(st, 1);
    case 1: return RawScaled(st, 1) - RawScaled(st, 0);
    case 2: return RawScaled(st, 2);
    case 3: return RawScaled(st, 3);
    case 4: return RawScaled(st, 4) - RawScaled(st, 5);
    case 5: return RawScaled(st, 5) - RawScaled(st, 4);
    case 6: return RawScaled(st, 6);
    default: return RawScaled(st, 7);
    }
}

// The value of the cell of that code and default kind in aYear, scaled.
inline std::int64_t RawCellValue(RawCellReads &s, const QByteArray &code, int kind, int aYear) {
    sqlite3_bind_text(s.list, 1, code.constData(), int(code.size()), SQLITE_STATIC);
    sqlite3_bind_int(s.list, 2, aYear);
    std::int64_t sum = 0;
    if (sqlite3_step(s.list) == SQLITE_ROW) {
        const int col = sqlite3_column_int(s.list, 0) ? 1 : 2;
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.list, col)));
        sqlite3_reset(s.list);
        for (const QString &line : SplitAccountList(text)) {
            const QByteArray acc = line.toUtf8();
            bool found = false;
            for (int year = aYear; year >= aYear - 1 && !found; --year) {
                sqlite3_bind_int(s.row, 1, year);
                sqlite3_bind_text(s.row, 2, acc.constData(), int(acc.size()), SQLITE_STATIC);
                if (sqlite3_step(s.row) == SQLITE_ROW) {
                    sum += RawTerm(s.row, kind, year != aYear);
                    found = true;
                }
                sqlite3_reset(s.row);
                if (kind < 4) break;
            }
        }
    } else {
        sqlite3_reset(s.list);
    }
    return sum;
}

}  // namespace zel::bench
