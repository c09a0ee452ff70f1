#pragma once
// SQL with named parameters (":NAME") on a connection. A query that returns rows reads them all
// when it opens, so it holds no read open while the program goes on writing; fields are read by
// name without regard to case, and as text in the general number format.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/dataset/connection.h"

namespace zel::dataset {

class Query {
public:
    Query() = default;
    explicit Query(std::shared_ptr<Connection> aConnection) : m_conn(std::move(aConnection)) {}
    virtual ~Query() = default;

    void setConnection(std::shared_ptr<Connection> aConnection);
    Connection *connection() const { return m_conn.get(); }

    void setSql(const QString &aSql);
    QString sql() const { return m_sql; }
    // Parameter by name, with or without the leading colon.
    void setParam(const QString &aName, const QVariant &aValue);
    void clearParams() { m_params.clear(); }

    // Runs a statement that returns rows and moves to the first; raises DbError.
    void open();
    // Runs a statement that returns no rows; gives the number of rows changed.
    int exec();
    void close();
    bool active() const { return m_active; }

    bool eof() const { return m_pos >= static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void first() { m_pos = 0; }
    void next() {
        if (!eof()) ++m_pos;
    }
    int recordCount() const { return static_cast<int>(m_rows.size()); }

    int fieldCount() const { return static_cast<int>(m_names.size()); }
    QStringList fieldNames() const { return m_names; }
    // -1 when the result has no such column.
    int fieldIndex(const QString &aName) const { return m_byName.value(aName.toUpper(), -1); }
    // Raises DbError for an unknown name; NULL (or no current row) gives an invalid QVariant.
    QVariant value(const QString &aName) const;
    QVariant value(int aIndex) const;
    // Integers in decimal, floating values in the general number format, NULL as "".
    QString asString(const QString &aName) const;

private:
    std::unique_ptr<Statement> prepareBound();

    std::shared_ptr<Connection> m_conn;
    QString m_sql;
    QHash<QString, QVariant> m_params;
    bool m_active = false;
    QStringList m_names;
    QHash<QString, int> m_byName;
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
};

}  // namespace zel::dataset
