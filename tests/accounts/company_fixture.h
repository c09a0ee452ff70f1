#pragma once
// A small company in a temporary folder, current for the test, with the workspace's tables bound
// the way an opened company has them, and helpers to fill its trial balance.

#include <QTemporaryDir>
#include <memory>

#include "core/tables/company_context.h"
#include "core/company/workspace.h"

namespace zel::test {

// One trial-balance row of a fixture.
struct BalanceRow {
    int year;
    const char *acc;
    const char *templ;
    double debit = 0, credit = 0, soldeDb = 0, soldeCr = 0;
    const char *name = "";
};

class CompanyWithTables {
public:
    CompanyWithTables();
    ~CompanyWithTables();
    TZelWorkspace &ws() { return m_ws; }
    TableCompany &company() { return *m_company; }
    // Appends rows to Balance, numbering the lines of each year on.
    void AddBalance(std::initializer_list<BalanceRow> aRows);
    void AddChart(const QString &aCode, const QString &aName);
    // One text from raw SQL on the company database.
    QString Raw(const QString &aSql);
    // Raw SQL that returns no rows.
    void Exec(const QString &aSql);
    int Count(const QString &aTable);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace m_ws;
    int m_line = 0;
};

}  // namespace zel::test
