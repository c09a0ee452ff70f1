#pragma once
// Declared tables and a temporary current company for the table framework's tests.

#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "core/tables/zel_table.h"

namespace zel::test {

// A trial-balance-like table: three-field PRIMARY and one secondary order.
class TTestLines : public TZelCompanyTable {
    ZEL_TABLE(TTestLines, TZelCompanyTable)
public:
    enum { LINE, YEAR, ACCCODE, ACCNAME, DEBIT, NOTINTEMPLATE, DAY, NOTE };
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    void DefineIndexes() override;
};

// A table that seeds three rows when it is created.
class TTestSeeded : public TZelCompanyTable {
    ZEL_TABLE(TTestSeeded, TZelCompanyTable)
public:
    static inline int seedRuns = 0;
    static void DefineTableProps(TZelTableProps &aProps);
    static void DefineField(int aFieldNo, TableCompany *aCompany, TZelCustomTable *aTable);
    void NewTableInitialValues() override;
};

// A temporary company made current for the test, with an owner for table instances.
class CompanyFixture {
public:
    explicit CompanyFixture(const QString &aCode = QStringLiteral("ACME"));
    ~CompanyFixture();
    TableCompany &company() { return *m_company; }
    dataset::Connection &db() { return *m_company->Connection(); }
    QObject *owner() { return &m_owner; }
    QString folder() const;
    // One text from raw SQL on the company database.
    QString raw(const QString &aSql);

private:
    QTemporaryDir m_dir;
    QObject m_owner;
    std::unique_ptr<TableCompany> m_company;
};

}  // namespace zel::test
