/*
 * Reads and changes the table and index definitions of a SQLite database. Lookups go through a
 * memo on the connection that is emptied when the schema version moves, so the functions that
 * change definitions need not clear it. Restructure builds a changed table as a copy under a
 * temporary name, fills it from the old one and swaps the names, all in one transaction. On that
 * way floating amounts pass through an SQL function registered on the connection, which leaves the
 * reason for a refusal in a string that Restructure turns into the error the user reads.
 */
#include "platform/dataset/schema.h"

#include <QLocale>
#include <QScopeGuard>
#include <QStringList>
#include <charconv>
#include <iterator>
#include <sqlite3.h>

#include "platform/dataset/db_error.h"

namespace zel::dataset::schema {

namespace {
QString quoted(const QString &aName) { return QuoteIdentifier(aName); }

constexpr const char *kScaledFunction = "zel_scaled_amount";

// Why a value has no exact amount, in words: a number past the largest amount, or no number.
QString noExactAmount(sqlite3_value *aValue, bool aNumber) {
    QString shown;
    // A floating value is shown by its shortest digits, as it would have been typed; other values
    // are cut to 40 characters so that a long text cannot swamp the message.
    if (sqlite3_value_type(aValue) == SQLITE_FLOAT) {
        char text[40];
        const std::to_chars_result r = std::to_chars(std::begin(text), std::end(text), sqlite3_value_double(aValue));
        shown = QString::fromLatin1(text, r.ptr - text);
    } else {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(aValue));
        shown = QString::fromUtf8(text ? text : "").left(40);
    }
    shown = QChar(0x2066) + shown + QChar(0x2069);  // left to right inside the Arabic line
    if (!aNumber) return QStringLiteral("القيمة %1 ليست مبلغاً").arg(shown);
    return QStringLiteral("المبلغ %1 يتجاوز أكبر مبلغ يمكن حسابه (%2)")
        .arg(shown, QLocale(QLocale::English).toString(kAmountLargestScaled / kAmountScale));
}

// A floating amount as ten-thousandths; for a value that has none (text that is no number, one
// past the largest amount, infinite) the statement fails and the reason is kept for the caller.
void scaledAmount(sqlite3_context *aContext, int, sqlite3_value **aArgs) {
    // The numeric type is asked for, so text that reads as a number, such as '12.5', takes the
    // number path and only other text or a blob reaches the default.
    switch (sqlite3_value_numeric_type(aArgs[0])) {
    case SQLITE_NULL: return sqlite3_result_null(aContext);
    case SQLITE_INTEGER: {
        qint64 scaled = 0;
        // Whole numbers are units, so 12 becomes 120000. Leaving the switch by break leads to the
        // refusal at the end, which speaks of a number that is too large.
        if (__builtin_mul_overflow(sqlite3_value_int64(aArgs[0]), kAmountScale, &scaled) || scaled > kAmountLargestScaled ||
            scaled < -kAmountLargestScaled)
            break;
        return sqlite3_result_int64(aContext, scaled);
    }
    case SQLITE_FLOAT: {
        qint64 scaled = 0;
        if (!ScaledFromReal(sqlite3_value_double(aArgs[0]), scaled)) break;
        return sqlite3_result_int64(aContext, scaled);
    }
    default: {
        *static_cast<QString *>(sqlite3_user_data(aContext)) = noExactAmount(aArgs[0], false);
        return sqlite3_result_error(aContext, "no amount", -1);
    }
    }
    *static_cast<QString *>(sqlite3_user_data(aContext)) = noExactAmount(aArgs[0], true);
    sqlite3_result_error(aContext, "no exact amount", -1);
}

// The conversion function, telling its refusal into aRefused; registered again by each use.
void addScaledFunction(Connection &aDb, QString *aRefused) {
    // SQLite keeps the bare pointer aRefused and does not own it, so the string must live until
    // the function is removed or registered anew.
    const int rc = sqlite3_create_function_v2(aDb.handle(), kScaledFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, aRefused,
                                              scaledAmount, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw DbError::fromDb(aDb.handle(), rc);
}

QString columnDefinitions(const QList<FieldDef> &aFields) {
    QStringList cols;
    for (const FieldDef &f : aFields) cols << quoted(f.name) + QLatin1Char(' ') + SqlTypeName(f.type, f.size);
    return cols.join(QStringLiteral(", "));
}
}  // namespace

// SQLite keeps index names in one space for the whole database, so the table name goes in front to
// let two tables each have an index called PRIMARY. ReadIndexes takes the prefix off again.
QString IndexPhysicalName(const QString &aTable, const QString &aIndex) { return aTable + QLatin1Char('.') + aIndex; }

namespace {

// The table's memo, emptied first when the schema changed since it was read (any change, by this
// connection or another program, moves schema_version on).
SchemaMemo::Table &Memo(Connection &aDb, const QString &aTable) {
    SchemaMemo &memo = aDb.schemaMemo();
    // The statement stays prepared in the memo because this runs on each lookup.
    if (!memo.versionQuery) memo.versionQuery = aDb.prepare(QStringLiteral("PRAGMA schema_version"));
    Statement &query = *memo.versionQuery;
    const qint64 version = query.step() ? query.columnInt(0) : -1;
    // Ends the read at once; a statement left on its row would keep a read open on the database.
    query.reset();
    if (version != memo.version) {
        memo.Forget();
        memo.version = version;
    }
    // The upper-case key lets spellings that differ only in case share one entry. Its parts are
    // filled on first use by the callers.
    return memo.tables[aTable.toUpper()];
}

bool ReadTableExists(Connection &aDb, const QString &aTable) {
    auto st = aDb.prepare(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type='table' AND name=? COLLATE NOCASE"));
    st->bindText(1, aTable);
    return st->step();
}

QList<FieldDef> ReadFields(Connection &aDb, const QString &aTable) {
    QList<FieldDef> out;
    auto st = aDb.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    st->bindText(1, aTable);
    while (st->step()) out << ParseColumn(st->columnText(0), st->columnText(1));
    return out;
}

QList<IndexDef> ReadIndexes(Connection &aDb, const QString &aTable) {
    QList<IndexDef> out;
    auto list = aDb.prepare(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY seq DESC"));
    list->bindText(1, aTable);
    auto info = aDb.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    const QString prefix = aTable + QLatin1Char('.');
    while (list->step()) {
        IndexDef def;
        const QString physical = list->columnText(0);
        // An index without the table's prefix keeps its full name.
        def.name = physical.startsWith(prefix, Qt::CaseInsensitive) ? physical.mid(prefix.size()) : physical;
        if (list->columnInt(1)) def.options |= IndexOption::Unique;
        // Nothing but the name marks a primary index. CreateIndex makes it a unique index, so it
        // reads back with both flags; one created as Primary under another name reads back as
        // Unique alone.
        if (def.name.compare(QStringLiteral("PRIMARY"), Qt::CaseInsensitive) == 0) def.options |= IndexOption::Primary;
        // One statement serves all the indexes and must be reset before it can be bound to the
        // next name.
        info->reset();
        info->bindText(1, physical);
        while (info->step()) def.fields << info->columnText(0);
        out << def;
    }
    return out;
}

}  // namespace

bool TableExists(Connection &aDb, const QString &aTable) {
    SchemaMemo::Table &memo = Memo(aDb, aTable);
    if (!memo.exists) memo.exists = ReadTableExists(aDb, aTable);
    return *memo.exists;
}

QList<FieldDef> Fields(Connection &aDb, const QString &aTable) {
    SchemaMemo::Table &memo = Memo(aDb, aTable);
    if (!memo.fields) memo.fields = ReadFields(aDb, aTable);
    return *memo.fields;
}

QList<IndexDef> Indexes(Connection &aDb, const QString &aTable) {
    SchemaMemo::Table &memo = Memo(aDb, aTable);
    if (!memo.indexes) memo.indexes = ReadIndexes(aDb, aTable);
    return *memo.indexes;
}

void CreateTable(Connection &aDb, const QString &aTable, const QList<FieldDef> &aFields) {
    aDb.beforeWrite();
    aDb.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(aTable), columnDefinitions(aFields)));
}

void CreateIndex(Connection &aDb, const QString &aTable, const IndexDef &aIndex) {
    QStringList cols;
    for (const QString &f : aIndex.fields) cols << quoted(f.trimmed());
    // A primary index is an ordinary unique index to SQLite, not a PRIMARY KEY of the table.
    const bool unique = aIndex.options.testAnyFlags(IndexOption::Unique | IndexOption::Primary);
    aDb.beforeWrite();
    aDb.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                 .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoted(IndexPhysicalName(aTable, aIndex.name)),
                      quoted(aTable), cols.join(QStringLiteral(", "))));
}

void DropIndexes(Connection &aDb, const QString &aTable) {
    QStringList names;
    {
        // Origin 'c' picks indexes made by CREATE INDEX; those behind a UNIQUE or PRIMARY KEY
        // constraint cannot be dropped. The names are collected and the statement ended by the
        // inner block first, since SQLite refuses to drop an index while a read on the table is
        // open.
        auto st = aDb.prepare(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin='c'"));
        st->bindText(1, aTable);
        while (st->step()) names << st->columnText(0);
    }
    aDb.beforeWrite();
    for (const QString &n : names) aDb.exec(QStringLiteral("DROP INDEX %1").arg(quoted(n)));
}

void DropIndex(Connection &aDb, const QString &aTable, const QString &aIndex) {
    aDb.beforeWrite();
    aDb.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(IndexPhysicalName(aTable, aIndex))));
}

void DropTable(Connection &aDb, const QString &aTable) {
    aDb.beforeWrite();
    aDb.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(aTable)));
}

void EmptyTable(Connection &aDb, const QString &aTable) {
    aDb.beforeWrite(aTable);
    // The definition and the indexes stay, so what the memo holds about the table remains right.
    aDb.exec(QStringLiteral("DELETE FROM %1").arg(quoted(aTable)));
}

// Gives the table exactly the columns of aTarget, in that order, matching old ones by name without
// regard to case. A column absent from aTarget is lost with its data.
void Restructure(Connection &aDb, const QString &aTable, const QList<FieldDef> &aTarget) {
    const QList<FieldDef> current = Fields(aDb, aTable);
    const QString temp = aTable + QStringLiteral("__restructure");
    QString refused;
    bool scaling = false;
    // The function forgets where to tell its refusal once this call is over.
    const auto forget = qScopeGuard([&] {
        // Registering with null callbacks removes the function. The guard is declared after the
        // string and so runs before the string goes, on errors as well.
        if (scaling) sqlite3_create_function_v2(aDb.handle(), kScaledFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                nullptr, nullptr, nullptr, nullptr);
    });
    QStringList targetCols, sourceExprs;
    for (const FieldDef &f : aTarget) {
        const auto old = std::find_if(current.begin(), current.end(), [&](const FieldDef &c) {
            return c.name.compare(f.name, Qt::CaseInsensitive) == 0;
        });
        QString expr;
        if (old != current.end() && f.type == FieldType::Amount && (old->type == FieldType::Float || old->type == FieldType::Currency)) {
            if (!scaling) {
                addScaledFunction(aDb, &refused);
                scaling = true;
            }
            // Reals must be multiplied on the way: 12.5 has to arrive as 125000, while a plain
            // copy would leave 12.5 to be read as ten-thousandths.
            expr = QStringLiteral("%1(%2)").arg(QLatin1String(kScaledFunction), quoted(old->name));
        } else if (old != current.end()) {
            expr = quoted(old->name);
            // Cuts text to the new length, as NormalizeValue does for values set later; SQLite
            // itself does not enforce the length of a VARCHAR.
            if (f.type == FieldType::String && f.size > 0) expr = QStringLiteral("substr(%1, 1, %2)").arg(expr).arg(f.size);
        } else {
            // Rows that already exist get 0 in a new numeric column and NULL in others, Booleans
            // included.
            expr = IsNumericType(f.type) ? QStringLiteral("0") : QStringLiteral("NULL");
        }
        targetCols << quoted(f.name);
        sourceExprs << expr;
    }
    Transaction tx(aDb);
    aDb.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(temp)));
    aDb.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(temp), columnDefinitions(aTarget)));
    try {
        // Copying the rowid keeps the identity of each row, so a position remembered by rowid
        // still finds the same record.
        aDb.exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4")
                     .arg(quoted(temp), targetCols.join(QStringLiteral(", ")), sourceExprs.join(QStringLiteral(", ")),
                          quoted(aTable)));
    } catch (const DbError &) {
        // A filled string means the conversion function stopped the copy, and its words replace
        // the engine's text. Other failures pass on unchanged.
        if (!refused.isEmpty()) throw DbError(DbError::kNoExactAmount, refused);
        throw;
    }
    // The indexes go with the old table and are not made again here, so a caller that needs them
    // has to create them afterwards.
    aDb.exec(QStringLiteral("DROP TABLE %1").arg(quoted(aTable)));
    aDb.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temp), quoted(aTable)));
    tx.commit();
}

}  // namespace zel::dataset::schema
