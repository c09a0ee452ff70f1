#pragma once
// One prepared SQLite statement: binding by position or name, stepping, typed column reads.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/dataset/field_types.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zel::dataset {

class Statement {
public:
    Statement(sqlite3 *aDb, const QString &aSql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *handle() const { return m_stmt; }
    QString sql() const { return m_sql; }

    void reset();
    void clearBindings();
    // Positions count from 1, as SQLite's do.
    void bindNull(int aPos);
    void bindInt(int aPos, qint64 aValue);
    void bindDouble(int aPos, double aValue);
    // The UTF-8 bytes stay with the statement until the position is bound again, so SQLite
    // reads them in place instead of copying them.
    void bindText(int aPos, const QString &aValue);
    void bindText(int aPos, QStringView aValue);
    void bindText(int aPos, QByteArray aUtf8);
    void bindBlob(int aPos, const QByteArray &aValue);
    // Binds a value as a field of the given type stores it (dates as text, Booleans as 0/1).
    void bindValue(int aPos, const QVariant &aValue, FieldType aType);
    // Binds by the value's own kind (query parameters).
    void bindVariant(int aPos, const QVariant &aValue);
    int parameterIndex(const QString &aName) const;
    int parameterCount() const;
    // The name of a parameter with its leading colon, empty for "?".
    QString parameterName(int aPos) const;

    // True when a row is ready, false when the statement is done. Raises DbError.
    bool step();
    bool readOnly() const;
    // A row is pending: the statement holds a read open until it is reset or done.
    bool busy() const;

    int columnCount() const;
    QString columnName(int aCol) const;
    bool isNull(int aCol) const;
    qint64 columnInt(int aCol) const;
    double columnDouble(int aCol) const;
    QString columnText(int aCol) const;
    // The column's text as stored (UTF-8), valid until the statement moves on.
    QByteArrayView columnUtf8(int aCol) const;
    // The same for a text that holds no NUL character, such as an account code: its length is found
    // in the text, not asked of SQLite again.
    QByteArrayView columnUtf8NoNul(int aCol) const;
    // The column converted to the field type (NULL gives an invalid QVariant).
    QVariant column(int aCol, FieldType aType) const;
    // The same into a value that may be reused (no new storage when it held the same kind).
    void readColumn(int aCol, FieldType aType, QVariant &aOut) const;
    // The column by its stored kind (integer, real, text, blob or NULL).
    QVariant columnVariant(int aCol) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    std::vector<QByteArray> m_texts;  // bound text, by position
};

}  // namespace zel::dataset
