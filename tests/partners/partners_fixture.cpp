#include "partners_fixture.h"

#include <QDir>

#include "core/company_tables.h"
#include "platform/dataset/query.h"

namespace zel::test {

PartnerCompany::PartnerCompany(QChar aCompanyType)
    : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(m_dir.path()).filePath(QStringLiteral("ACME")))) {
    SetCurrentCompany(m_company.get());
    m_ws.FCompanyType = aCompanyType;
    m_ws.ComboInfo = QStringLiteral("2023");
}

PartnerCompany::~PartnerCompany() { SetCurrentCompany(nullptr); }

void PartnerCompany::AddPartner(const QString &aCode, const QString &aName) {
    QObject owner;
    TTblPartners table(&owner, m_company.get());
    table.append();
    table.FldWrString(TTblPartners::CODE, aCode);
    table.FldWrString(TTblPartners::NAME, aName);
    table.post();
}

void PartnerCompany::AddCell(const QString &aCode, const QString &aPartner, int aYear, double aAmount,
                             const QString &aIdentif) {
    using T = TTblPartnersAccCompnt;
    QObject owner;
    T table(&owner, m_company.get());
    table.append();
    table.FldWrString(T::CODE, aCode);
    table.FldWrString(T::PARTNERCODE, aPartner);
    table.FldWrInteger(T::YEAR, aYear);
    table.FldWrAmount(T::AMOUNT, TAmount::fromDouble(aAmount));
    table.FldWrString(T::IDENTIF, aIdentif);
    table.post();
}

int PartnerCompany::PartnerCount() {
    QObject owner;
    TTblPartners table(&owner, m_company.get());
    table.SetOrderPrimary();
    return table.recordCount();
}

int PartnerCompany::CellCount(const QString &aPartner) {
    dataset::Query q(m_company->Connection());
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + TTblPartnersAccCompnt::TablePhysicalName(m_company.get()) +
             QStringLiteral(" WHERE PARTNERCODE = :p"));
    q.setParam(QStringLiteral("p"), aPartner);
    q.open();
    return q.value(QStringLiteral("N")).toInt();
}

}  // namespace zel::test
