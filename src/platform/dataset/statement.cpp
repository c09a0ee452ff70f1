/*
 * Compiles one SQL text, fills its parameters, steps it and turns the columns of the current row
 * into Qt values. The usual round is bind, step until it returns false, then reset before binding
 * again, since SQLite refuses a binding on a statement that was stepped and not reset. Bound text
 * is not copied by SQLite, which reads it from m_texts, one slot per position, so a slot must keep
 * its bytes as long as the binding lasts. bindValue and column are the two directions of one
 * storage format chosen by FieldType, while bindVariant and columnVariant go by the kind of the
 * value itself.
 */
#include "platform/dataset/statement.h"

#include <cstring>

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

#include "platform/dataset/connection.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/statement_ticker.h"

namespace zel::dataset {


// Only the first statement in aSql is compiled: the tail pointer is null, so whatever follows it
// is not looked at. The persistent flag tells SQLite that the statement will be kept and run many
// times.
Statement::Statement(sqlite3 *aDb, const QString &aSql) : m_db(aDb), m_sql(aSql) {
    RefuseInsideStatementTicker();
    const QByteArray utf8 = aSql.toUtf8();
    const int rc = sqlite3_prepare_v3(aDb, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The error is read before anything else is called on the connection, as a later call can
        // replace its message. The destructor does not run when a constructor throws, so the
        // handle is let go here.
        DbError err = DbError::fromDb(aDb, rc);
        FinalizeStatement(m_stmt);
        m_stmt = nullptr;
        throw err;
    }
}

// Every call on the statement is refused inside the ticker: the connection may be another thread's.
Statement::~Statement() { FinalizeStatement(m_stmt); }

// Ends the run and the read it holds open but keeps the bound values, so a rerun needs to bind
// only the parameters that change.
void Statement::reset() {
    RefuseInsideStatementTicker();
    sqlite3_reset(m_stmt);
}

// Sets every parameter to NULL, which reset does not do. The slots of m_texts stay as they are, so
// the next text at a position can still reuse its storage.
void Statement::clearBindings() {
    RefuseInsideStatementTicker();
    sqlite3_clear_bindings(m_stmt);
}

void Statement::bindNull(int aPos) {
    RefuseInsideStatementTicker();
    sqlite3_bind_null(m_stmt, aPos);
}

void Statement::bindInt(int aPos, qint64 aValue) {
    RefuseInsideStatementTicker();
    sqlite3_bind_int64(m_stmt, aPos, aValue);
}

void Statement::bindDouble(int aPos, double aValue) {
    RefuseInsideStatementTicker();
    sqlite3_bind_double(m_stmt, aPos, aValue);
}

namespace {
// The UTF-8 form of the text written over the bytes of aOut, which keep their storage: false (and
// aOut of no use) when the storage is shared or too small, or the text holds a surrogate.
bool EncodeUtf8Over(QStringView aText, QByteArray &aOut) {
    const qsizetype n = aText.size();
    // Three bytes are the most that one UTF-16 unit outside the surrogates needs, so 10 units ask
    // for a capacity of 30 even when all are ASCII. With that room and no other owner of the
    // bytes, the resize and data calls below neither reallocate nor detach.
    if (n == 0 || !aOut.isDetached() || aOut.capacity() < 3 * n) return false;
    aOut.resize(3 * n);
    char *const begin = aOut.data();
    char *out = begin;
    for (const QChar qc : aText) {
        const char16_t c = qc.unicode();
        // One, two or three bytes by the size of the code: U+00E9 becomes C3 A9 and U+20AC becomes
        // E2 82 AC.
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // A surrogate pair takes four bytes in UTF-8, a form not written here; the caller
            // encodes the whole text anew with toUtf8. Part of the old bytes is overwritten by
            // now, so after false the position has to be bound again.
            return false;
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    aOut.truncate(out - begin);
    return true;
}
}  // namespace

void Statement::bindText(int aPos, const QString &aValue) { bindText(aPos, QStringView(aValue)); }

void Statement::bindText(int aPos, QStringView aValue) {
    RefuseInsideStatementTicker();
    // A position bound before keeps its bytes: the text is written over them, without an allocation.
    if (aPos >= 1 && static_cast<size_t>(aPos) <= m_texts.size()) {
        QByteArray &slot = m_texts[static_cast<size_t>(aPos - 1)];
        if (EncodeUtf8Over(aValue, slot)) {
            // Bound again even though the storage is the same, because SQLite keeps the length
            // given with the pointer and the new text may be shorter or longer.
            sqlite3_bind_text64(m_stmt, aPos, slot.constData(), static_cast<sqlite3_uint64>(slot.size()), SQLITE_STATIC,
                                SQLITE_UTF8);
            return;
        }
    }
    bindText(aPos, aValue.toUtf8());
}

void Statement::bindText(int aPos, QByteArray aUtf8) {
    RefuseInsideStatementTicker();
    if (aPos < 1 || aPos > parameterCount()) {
        // Out of range: let SQLite report it as it would.
        sqlite3_bind_text64(m_stmt, aPos, "", 0, SQLITE_STATIC, SQLITE_UTF8);
        return;
    }
    // The first text bound makes a slot for every parameter at once, so later bindings find theirs
    // by position without growing the vector.
    if (m_texts.size() < static_cast<size_t>(aPos)) m_texts.resize(static_cast<size_t>(parameterCount()));
    QByteArray &slot = m_texts[static_cast<size_t>(aPos - 1)];
    // Bound before the old bytes go, so SQLite never holds a pointer to freed memory.
    sqlite3_bind_text64(m_stmt, aPos, aUtf8.constData(), static_cast<sqlite3_uint64>(aUtf8.size()), SQLITE_STATIC,
                        SQLITE_UTF8);
    // The move hands over the byte buffer itself, so the address bound above stays good. A deep
    // copy would leave SQLite pointing into aUtf8, which is gone after the return.
    slot = std::move(aUtf8);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so aValue may go at once
// and no slot is kept for it, unlike text.
void Statement::bindBlob(int aPos, const QByteArray &aValue) {
    RefuseInsideStatementTicker();
    sqlite3_bind_blob64(m_stmt, aPos, aValue.constData(), static_cast<sqlite3_uint64>(aValue.size()), SQLITE_TRANSIENT);
}

// Works in two rounds: the first switch reads the payload in place when its kind already fits the
// field, and the second lets QVariant convert the rest. The casts through constData hold only
// because the case label has settled the kind.
void Statement::bindValue(int aPos, const QVariant &aValue, FieldType aType) {
    // Values held as the field stores them are bound without a conversion.
    switch (HeldType(aValue)) {
    case QMetaType::UnknownType: return bindNull(aPos);
    case QMetaType::QString:
        if (aType == FieldType::String || aType == FieldType::Memo)
            return bindText(aPos, *static_cast<const QString *>(aValue.constData()));
        break;
    case QMetaType::LongLong:
        if (aType == FieldType::Integer || aType == FieldType::SmallInt || aType == FieldType::AutoInc)
            return bindInt(aPos, *static_cast<const qlonglong *>(aValue.constData()));
        break;
    case QMetaType::Double:
        if (aType == FieldType::Float || aType == FieldType::Currency)
            return bindDouble(aPos, *static_cast<const double *>(aValue.constData()));
        break;
    default:
        // An Amount column stores the scaled integer itself, but a Float or Currency column stores
        // units, so there the amount is divided by the scale.
        if (HoldsScaledAmount(aValue)) {
            if (aType == FieldType::Amount || aType == FieldType::Unknown) return bindInt(aPos, HeldScaledAmount(aValue));
            if (aType == FieldType::Float || aType == FieldType::Currency)
                return bindDouble(aPos, double(HeldScaledAmount(aValue)) / kAmountScale);
        }
        break;
    }
    // What arrives here needs a conversion or has no shortcut above: the text "12" for an Integer
    // field is bound as the integer 12.
    if (aValue.isNull()) return bindNull(aPos);
    switch (aType) {
    case FieldType::String:
    case FieldType::Memo: return bindText(aPos, aValue.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: return bindInt(aPos, aValue.toLongLong());
    case FieldType::Boolean: return bindInt(aPos, aValue.toBool() ? 1 : 0);
    case FieldType::Float:
    case FieldType::Currency: return bindDouble(aPos, aValue.toDouble());
    // Dates are stored as ISO text, 3 February 2024 as 2024-02-03, so comparing the texts compares
    // the dates, and column() parses the same form back.
    case FieldType::Date: return bindText(aPos, aValue.toDate().toString(Qt::ISODate));
    case FieldType::DateTime: return bindText(aPos, aValue.toDateTime().toString(Qt::ISODateWithMs));
    case FieldType::Blob: return bindBlob(aPos, aValue.toByteArray());
    case FieldType::Amount: {
        // Any other kind is first normalized to a scaled amount. Where that gives null the column
        // gets NULL, and HeldScaledAmount is asked only when an amount is there.
        const QVariant amount = NormalizeValue(aType, 0, aValue);
        return amount.isNull() ? bindNull(aPos) : bindInt(aPos, HeldScaledAmount(amount));
    }
    case FieldType::Unknown: return bindVariant(aPos, aValue);
    }
}

void Statement::bindVariant(int aPos, const QVariant &aValue) {
    if (!aValue.isValid() || aValue.isNull()) return bindNull(aPos);
    switch (aValue.typeId()) {
    case QMetaType::Bool: return bindInt(aPos, aValue.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong: return bindInt(aPos, aValue.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return bindDouble(aPos, aValue.toDouble());
    case QMetaType::QDate: return bindText(aPos, aValue.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime: return bindText(aPos, aValue.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QByteArray: return bindBlob(aPos, aValue.toByteArray());
    default: {
        // Tested before the text conversion so that an amount is bound as its scaled integer, the
        // form in which Amount columns hold it and can be compared with it.
        if (HoldsScaledAmount(aValue)) return bindInt(aPos, HeldScaledAmount(aValue));
        const QString s = aValue.toString();
        // An empty text becomes NULL here, whereas bindValue for a String field passes it on to
        // bindText.
        return s.isEmpty() ? bindNull(aPos) : bindText(aPos, s);
    }
    }
}

// A name without a prefix is looked up with a colon, "Code" as ":Code"; one that starts with :, @
// or $ is taken as given. The result is 0 when the statement has no such parameter.
int Statement::parameterIndex(const QString &aName) const {
    RefuseInsideStatementTicker();
    QByteArray n = aName.toUtf8();
    if (!n.startsWith(':') && !n.startsWith('@') && !n.startsWith('$')) n.prepend(':');
    return sqlite3_bind_parameter_index(m_stmt, n.constData());
}

int Statement::parameterCount() const {
    RefuseInsideStatementTicker();
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int aPos) const {
    RefuseInsideStatementTicker();
    return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, aPos));
}

// After false the statement is done but not reset: another call would make SQLite run it again
// from the start with the same bindings.
bool Statement::step() {
    RefuseInsideStatementTicker();
    FinalizeStatement(nullptr);  // those let go inside the ticker
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    // Another program wrote since a read of ours began: with no read open the write starts afresh.
    if (rc == SQLITE_BUSY_SNAPSHOT) {
        // This statement's own read must end too before a fresh snapshot can be taken. Its
        // bindings survive the reset, so the second step repeats the same work. It is tried once;
        // if the reads could not be ended, the busy error is raised below.
        sqlite3_reset(m_stmt);
        if (EndReadsForStaleSnapshot(m_db)) rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
    }
    if (rc == SQLITE_DONE) {
        AfterStatementDone(m_db);
        return false;
    }
    // The error is captured first, then the reset ends the failed run, so the statement can be
    // bound and stepped again after the exception.
    DbError err = DbError::fromDb(m_db, rc);
    sqlite3_reset(m_stmt);
    throw err;
}

bool Statement::readOnly() const {
    RefuseInsideStatementTicker();
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

bool Statement::busy() const {
    RefuseInsideStatementTicker();
    return sqlite3_stmt_busy(m_stmt) != 0;
}

int Statement::columnCount() const {
    RefuseInsideStatementTicker();
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int aCol) const {
    RefuseInsideStatementTicker();
    return QString::fromUtf8(sqlite3_column_name(m_stmt, aCol));
}

bool Statement::isNull(int aCol) const {
    RefuseInsideStatementTicker();
    return sqlite3_column_type(m_stmt, aCol) == SQLITE_NULL;
}

// NULL reads as 0 here and in columnDouble, so a caller that must tell them apart asks isNull
// first, before a read converts the column.
qint64 Statement::columnInt(int aCol) const {
    RefuseInsideStatementTicker();
    return sqlite3_column_int64(m_stmt, aCol);
}

double Statement::columnDouble(int aCol) const {
    RefuseInsideStatementTicker();
    return sqlite3_column_double(m_stmt, aCol);
}

QString Statement::columnText(int aCol) const {
    RefuseInsideStatementTicker();
    // The text is fetched before its length: the fetch may convert the column to UTF-8, and the
    // byte count has to be that of the converted text. A NULL column gives a null pointer and
    // length 0, hence an empty string.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, aCol));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, aCol));
}

QByteArrayView Statement::columnUtf8(int aCol) const {
    RefuseInsideStatementTicker();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, aCol));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, aCol));
}

QByteArrayView Statement::columnUtf8NoNul(int aCol) const {
    RefuseInsideStatementTicker();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, aCol));
    // The check is needed for a NULL column, since strlen must not be given a null pointer.
    return text ? QByteArrayView(text, qsizetype(std::strlen(text))) : QByteArrayView();
}

// The kinds set here must stay the same as those column() returns for each field type, as callers
// may use either. The other types go through column() and replace the value.
void Statement::readColumn(int aCol, FieldType aType, QVariant &aOut) const {
    RefuseInsideStatementTicker();
    switch (aType) {
    case FieldType::String:
    case FieldType::Memo: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, aCol));
        if (!text) aOut = QVariant();
        else aOut.setValue(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, aCol)));
        return;
    }
    case FieldType::Float:
    case FieldType::Currency:
        if (sqlite3_column_type(m_stmt, aCol) == SQLITE_NULL) aOut = QVariant();
        else aOut.setValue(sqlite3_column_double(m_stmt, aCol));
        return;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (sqlite3_column_type(m_stmt, aCol) == SQLITE_NULL) aOut = QVariant();
        else aOut.setValue(qlonglong(sqlite3_column_int64(m_stmt, aCol)));
        return;
    case FieldType::Amount:
        if (sqlite3_column_type(m_stmt, aCol) == SQLITE_NULL) aOut = QVariant();
        else aOut.setValue(ScaledAmount{sqlite3_column_int64(m_stmt, aCol)});
        return;
    default: aOut = column(aCol, aType);
    }
}

QVariant Statement::column(int aCol, FieldType aType) const {
    RefuseInsideStatementTicker();
    if (aType == FieldType::String || aType == FieldType::Memo) {
        // NULL gives no text pointer: one call instead of asking for the type first.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, aCol));
        if (!text) return QVariant();
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, aCol));
    }
    // The stored type is asked before any value is read, because SQLite leaves it undefined once a
    // read has converted the column.
    const int stored = sqlite3_column_type(m_stmt, aCol);
    if (stored == SQLITE_NULL) return QVariant();
    switch (aType) {
    case FieldType::String:
    case FieldType::Memo: return columnText(aCol);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, aCol)));
    case FieldType::Boolean: return columnInt(aCol) != 0;
    case FieldType::Float:
    case FieldType::Currency: return QVariant(sqlite3_column_double(m_stmt, aCol));
    case FieldType::Amount: return QVariant::fromValue(ScaledAmount{sqlite3_column_int64(m_stmt, aCol)});
    case FieldType::Date: {
        // The first ten characters are the date, so a stored 2024-02-03T08:05:00.000 still gives 3
        // February 2024. Text that is no date reads as an invalid QVariant, just like NULL.
        const QDate d = QDate::fromString(columnText(aCol).left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime dt = QDateTime::fromString(columnText(aCol), Qt::ISODateWithMs);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Blob: {
        // SQLite gives a null pointer for a blob of zero length; the result is then an empty byte
        // array in a valid QVariant, unlike the invalid one for NULL.
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, aCol));
        return QByteArray(p, sqlite3_column_bytes(m_stmt, aCol));
    }
    case FieldType::Unknown: break;
    }
    return columnVariant(aCol);
}

QVariant Statement::columnVariant(int aCol) const {
    RefuseInsideStatementTicker();
    switch (sqlite3_column_type(m_stmt, aCol)) {
    case SQLITE_INTEGER: return columnInt(aCol);
    case SQLITE_FLOAT: return columnDouble(aCol);
    case SQLITE_TEXT: return columnText(aCol);
    // Does not loop back: column() with Blob returns the bytes itself and comes here only for
    // Unknown.
    case SQLITE_BLOB: return column(aCol, FieldType::Blob);
    default: return QVariant();
    }
}

}  // namespace zel::dataset
