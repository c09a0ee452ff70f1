/*
 * Makes a throwaway company current and gives tests short ways to fill and query its database. The
 * constructor makes the company current before it binds the workspace's tables, and the destructor
 * releases them before it clears the current company. Rows go in through the bound tables, while
 * the SQL helpers run on the company's own connection.
 */
#include "company_fixture.h"

#include <QDir>

#include "core/tables/company_tables.h"
#include "platform/dataset/query.h"

namespace zel::test {

CompanyWithTables::CompanyWithTables()
    : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(m_dir.path()).filePath(QStringLiteral("ACME")))) {
    SetCurrentCompany(m_company.get());
    m_ws.TableBalance.reset(TTableBalance::PublicTable());
    m_ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
    m_ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
    m_ws.TableChart.reset(TTableChart::PublicTable());
    m_ws.TableTemplateChart.reset(TTableTemplateChart::PublicTable());
    m_ws.TableDeclarationDates.reset(TTableDeclarationDates::PublicTable());
}

CompanyWithTables::~CompanyWithTables() {
    // Left to m_ws, the tables would go only after this body, when no company is current any more.
    m_ws.TableBalance.reset();
    m_ws.TblBufBalance.reset();
    m_ws.TableBalanceToBePrinted.reset();
    m_ws.TableChart.reset();
    m_ws.TableTemplateChart.reset();
    m_ws.TableDeclarationDates.reset();
    SetCurrentCompany(nullptr);
}

void CompanyWithTables::AddBalance(std::initializer_list<BalanceRow> aRows) {
    for (const BalanceRow &r : aRows)
        m_ws.TableBalance->AddRecord(QString::fromUtf8(r.acc), r.credit, r.debit, r.soldeDb, r.soldeCr, ++m_line, r.year, 0,
                                     0, 0, 0, QString::fromUtf8(r.name), false, QString::fromUtf8(r.templ));
}

void CompanyWithTables::AddChart(const QString &aCode, const QString &aName) {
    TTableChart &chart = *m_ws.TableChart;
    chart.append();
    chart.FldWrString(TTableChart::CODE, aCode);
    chart.FldWrString(TTableChart::NAME, aName);
    chart.post();
}

QString CompanyWithTables::Raw(const QString &aSql) {
    dataset::Query q(m_company->Connection());
    q.setSql(aSql);
    q.open();
    return q.asString(q.fieldNames().first());
}

void CompanyWithTables::Exec(const QString &aSql) {
    dataset::Query q(m_company->Connection());
    q.setSql(aSql);
    q.exec();
}

int CompanyWithTables::Count(const QString &aTable) {
    return Raw(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(aTable)).toInt();
}

}  // namespace zel::test
