/*
 * Runs SQL text with named parameters and keeps the whole result in memory. Both ways of running
 * close the old result, then prepare and bind a fresh statement, which is gone when the call
 * returns. Reading then works on the stored rows and a position, so the connection is not touched
 * again. Parameter values outlive a run and a change of SQL until they are replaced or cleared.
 */
#include "platform/dataset/query.h"

#include "platform/dataset/db_error.h"
#include "platform/dataset/field_types.h"

namespace zel::dataset {

void Query::setConnection(std::shared_ptr<Connection> aConnection) {
    close();
    m_conn = std::move(aConnection);
}

void Query::setSql(const QString &aSql) {
    close();
    m_sql = aSql;
}

void Query::setParam(const QString &aName, const QVariant &aValue) {
    QString n = aName;
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    m_params.insert(n.toUpper(), aValue);
}

// Walks the parameters the SQL names, numbered from 1, and drops the prefix character before the
// lookup. A missing value raises an error instead of running with NULL; values the SQL does not
// name are ignored.
std::unique_ptr<Statement> Query::prepareBound() {
    if (!m_conn) throw DbError(DbError::kNotOpen, QStringLiteral("query without a database connection"));
    auto st = m_conn->prepare(m_sql);
    for (int i = 1; i <= st->parameterCount(); ++i) {
        const QString name = st->parameterName(i).mid(1);
        const auto it = m_params.constFind(name.toUpper());
        if (it == m_params.constEnd())
            throw DbError(DbError::kUnknownField, QStringLiteral("parameter '%1' has no value").arg(name));
        st->bindVariant(i, *it);
    }
    return st;
}

void Query::open() {
    close();
    auto st = prepareBound();
    // A statement that returns rows may also write, so the statement itself is asked.
    if (!st->readOnly()) m_conn->beforeWrite();
    m_names.clear();
    m_byName.clear();
    for (int c = 0; c < st->columnCount(); ++c) {
        m_names << st->columnName(c);
        // When two columns share a name, the name finds the first; the later one is reachable by
        // position.
        if (!m_byName.contains(m_names.last().toUpper())) m_byName.insert(m_names.last().toUpper(), c);
    }
    while (st->step()) {
        QVariantList row;
        row.reserve(m_names.size());
        for (int c = 0; c < m_names.size(); ++c) row << st->columnVariant(c);
        m_rows.push_back(std::move(row));
    }
    m_pos = 0;
    m_active = true;
}

int Query::exec() {
    close();
    auto st = prepareBound();
    m_conn->beforeWrite();
    while (st->step()) {
    }
    return m_conn->changes();
}

void Query::close() {
    m_active = false;
    m_rows.clear();
    m_pos = 0;
}

QVariant Query::value(int aIndex) const {
    if (aIndex < 0 || aIndex >= m_names.size())
        throw DbError(DbError::kUnknownField, QStringLiteral("Field index %1 out of range").arg(aIndex));
    // The index is checked first, so a wrong column raises an error even when there is no row.
    if (eof()) return QVariant();
    return m_rows[static_cast<size_t>(m_pos)][aIndex];
}

QVariant Query::value(const QString &aName) const {
    const int i = fieldIndex(aName);
    if (i < 0) throw DbError(DbError::kUnknownField, QStringLiteral("Field '%1' not found").arg(aName));
    return value(i);
}

QString Query::asString(const QString &aName) const { return ValueText(value(aName)); }

}  // namespace zel::dataset
