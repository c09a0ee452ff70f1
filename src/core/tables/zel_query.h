#pragma once
// SQL on the current company's database. Statements name a table by TablePhysicalName, which is
// already a quoted identifier; every value, and the path of another company's database, is a
// bound parameter.

#include <QObject>
#include <QStringList>

#include "platform/dataset/query.h"

namespace zel {

class TableCompany;

class TZelQuery : public QObject, public dataset::Query {
    Q_OBJECT
public:
    explicit TZelQuery(QObject *aOwner = nullptr);

    // The statement's lines; joined when the query runs.
    QStringList &SQL() { return m_lines; }
    void ParamByName(const QString &aName, const QVariant &aValue) { setParam(aName, aValue); }
    // Opens on the current company's database unless a connection was given.
    void Open();
    void OpenQuery() { Open(); }
    int ExecSQL();
    void Close() { close(); }
    bool Eof() const { return eof(); }
    void Next() { next(); }
    void First() { first(); }
    bool IsEmpty() const { return isEmpty(); }
    QString FieldAsString(const QString &aName) const { return asString(aName); }

    // Reaches another company's database (read-only) under an alias for the next statements.
    void AttachCompanyDatabase(const QString &aCompanyFolder, const QString &aAlias);
    void DetachCompanyDatabase(const QString &aAlias);

private:
    void Prepare();
    QStringList m_lines;
};

}  // namespace zel
