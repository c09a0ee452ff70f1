#pragma once
// The raw SQLite baselines of the two trial-balance roll-ups, shared by the benchmarks that run
// them: the same reads and writes as PrepareBalanceToBePrinted and FillBufBalanceByTemplate, with
// prepared statements and the rows the roll-ups wrote captured beforehand.

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace zel::bench {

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

// aWhere, when given, picks the rows ("CODE NOT IN ('A', 'B')").
inline StoredRows Capture(sqlite3 *aDb, const char *aTable, const char *aWhere = nullptr) {
    StoredRows out;
    sqlite3_stmt *st = nullptr;
    const std::string where = aWhere ? std::string(" WHERE ") + aWhere : std::string();
    sqlite3_prepare_v2(aDb, (std::string("SELECT * FROM ") + aTable + where + " ORDER BY rowid").c_str(), -1, &st, nullptr);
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

inline const std::string kYearRows = "SELECT ACCCODE, ACCNAME, CHARTCODE, EQUIVACCOUNT, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, "
                              "SOLDECR FROM Balance WHERE YEAR = ? ORDER BY ";
inline const std::string kHasYear = "SELECT rowid FROM Balance WHERE YEAR = ? LIMIT 1";

// What PrepareBalanceToBePrinted reads and writes: the year checked, its rows and the year before's
// in account order with the chart's names, BalPrt replaced, and the buffer reloaded with the year
// before (its NULL amounts repaired first) in one INSERT ... SELECT.
inline void RawPrepare(Raw &raw, int aYear, const StoredRows &aPrinted) {
    double sum = raw.Read(kHasYear, aYear);
    sum += raw.Read(kYearRows + "ACCCODE, TEMPLATEACCOUNT, rowid", aYear);
    sum += raw.Read("SELECT CODE, NAME FROM Chart ORDER BY CODE", 0);
    sum += raw.Read(kYearRows + "ACCCODE, TEMPLATEACCOUNT, rowid", aYear - 1);
    raw.Exec("BEGIN IMMEDIATE");
    raw.Exec("DELETE FROM BalPrt");
    raw.Write(aPrinted);
    raw.Exec("COMMIT");
    sum += raw.Read(kHasYear, aYear - 1);
    raw.Exec("BEGIN IMMEDIATE");
    raw.Exec("DELETE FROM BufBalance");
    sqlite3_stmt *repair = raw("UPDATE Balance SET NOTINTEMPLATE = COALESCE(NOTINTEMPLATE, 0), DEBIT = COALESCE(DEBIT, 0), "
                               "CREDIT = COALESCE(CREDIT, 0), SOLDEDB = COALESCE(SOLDEDB, 0), SOLDECR = COALESCE(SOLDECR, 0), "
                               "SOLDEDBPREVYEAR = COALESCE(SOLDEDBPREVYEAR, 0), SOLDECRPREVYEAR = COALESCE(SOLDECRPREVYEAR, 0) "
                               "WHERE YEAR IS ? AND (NOTINTEMPLATE IS NULL OR DEBIT IS NULL OR CREDIT IS NULL OR SOLDEDB IS "
                               "NULL OR SOLDECR IS NULL OR SOLDEDBPREVYEAR IS NULL OR SOLDECRPREVYEAR IS NULL)");
    sqlite3_bind_int(repair, 1, aYear - 1);
    sqlite3_step(repair);
    sqlite3_reset(repair);
    sqlite3_stmt *copy = raw("INSERT INTO BufBalance (LINE, YEAR, ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, SOLDECR, "
                             "DEBITPREVYEAR, CREDITPREVYEAR, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, ChartCODE, NOTINTEMPLATE, "
                             "EQUIVACCOUNT, ACCNAME) SELECT LINE, YEAR, ACCCODE, TEMPLATEACCOUNT, DEBIT, CREDIT, SOLDEDB, "
                             "SOLDECR, 0.0, 0.0, SOLDEDBPREVYEAR, SOLDECRPREVYEAR, ACCCODE, NOTINTEMPLATE, EQUIVACCOUNT, "
                             "ACCNAME FROM Balance WHERE YEAR IS ? ORDER BY ACCCODE, TEMPLATEACCOUNT, rowid");
    sqlite3_bind_int(copy, 1, aYear - 1);
    sqlite3_step(copy);
    sqlite3_reset(copy);
    raw.Exec("COMMIT");
    benchmark::DoNotOptimize(sum);
}

// The rows of a year in template order, read as FillBufBalanceByTemplate reads them: the template
// account and the four amounts of every row, the texts only where a new template account starts.
inline double ReadByTemplate(Raw &raw, int aYear) {
    sqlite3_stmt *st = raw(kYearRows + "TEMPLATEACCOUNT, rowid");
    sqlite3_bind_int(st, 1, aYear);
    double sum = 0;
    QByteArray last;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray templ(reinterpret_cast<const char *>(sqlite3_column_text(st, 4)), sqlite3_column_bytes(st, 4));
        if (templ != last) {
            for (int c = 0; c < 4; ++c) sum += sqlite3_column_bytes(st, c);
            last = templ;
        }
        for (int c = 5; c < 9; ++c) sum += sqlite3_column_double(st, c);
    }
    sqlite3_reset(st);
    return sum;
}

// What FillBufBalanceByTemplate reads and writes: both years in template order, BufBalance replaced.
inline void RawFill(Raw &raw, int aYear, const StoredRows &aBuffer) {
    double sum = ReadByTemplate(raw, aYear);
    sum += ReadByTemplate(raw, aYear - 1);
    raw.Exec("BEGIN IMMEDIATE");
    raw.Exec("DELETE FROM BufBalance");
    raw.Write(aBuffer);
    raw.Exec("COMMIT");
    benchmark::DoNotOptimize(sum);
}

}  // namespace zel::bench
