/*
 * Creates a company in a temporary folder, makes it the current one, and writes and counts its
 * partners and cells directly through the tables. Opening the register adds the logic, the
 * company's cell table and a print context over the same company. These are joined by plain
 * pointers into the fixture, so it must outlive whatever uses them.
 */
#include "partners_fixture.h"

#include <QDir>

#include "core/tables/company_tables.h"
#include "platform/dataset/query.h"

namespace zel::test {

// The folder is declared before the company in the class, so its path exists when this initializer
// asks for it.
PartnerCompany::PartnerCompany(QChar aCompanyType)
    : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(m_dir.path()).filePath(QStringLiteral("ACME")))) {
    SetCurrentCompany(m_company.get());
    m_ws.FCompanyType = aCompanyType;
    m_ws.ComboInfo = QStringLiteral("2023");
}

// Runs before the members are destroyed, so the current company never points to a deleted one.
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
    // Bound as a parameter, so a code with an apostrophe needs no quoting.
    q.setParam(QStringLiteral("p"), aPartner);
    q.open();
    return q.value(QStringLiteral("N")).toInt();
}

// The logic comes first: the cursors take its partner cells, and the print context takes its year
// and the logic itself.
void PartnerRegister::OpenRegister() {
    const QChar type = fx.ws().FCompanyType;
    logic = std::make_unique<PartnersRegisterLogic>(&fx.company(), type, [this] { return fx.workingYears; });
    companyCells = std::make_unique<TTblAccCmpnt>(&owner, &fx.company());
    cursors.TblAccCmpnt = companyCells.get();
    cursors.TblPartnersAccCompnt = &logic->PartnerCells();
    print.settings = &settings;
    print.companyType = type;
    print.company = &fx.company();
    print.queue = &queue;
    print.cells.emplace(CellCursors{}, logic->PartnerYearText(), logic.get());
}

std::optional<double> PartnerRegister::StoredAmount(const QString &aCode) {
    TTblPartnersAccCompnt t(&owner, &fx.company());
    // The key is code, person and year, the year as a number: "2023" becomes 2023.
    t.SetOrderPrimaryKeys({aCode, kPerson, logic->PartnerYearText().toInt()});
    if (!t.HasRecords()) return std::nullopt;
    return t.FldRdAmount(TTblPartnersAccCompnt::AMOUNT).toDouble();
}

}  // namespace zel::test
