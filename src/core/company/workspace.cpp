#include "core/company/workspace.h"

#include <QCoreApplication>

#include "core/company/company.h"
#include "core/tables/company_tables.h"
#include "core/company/zel_system.h"

namespace zel {

namespace {

// A new open instance for the company, ordered by "PRIMARY", owned by the workspace alone: it is not
// the register's public instance, which ReleaseTables would free under the workspace.
template <class T>
std::unique_ptr<T> OpenInstance(TZelCompany &aCompany) {
    auto table = std::make_unique<T>(QCoreApplication::instance(), &aCompany);
    table->SetPublicOwnership(tpoPublic);
    table->SetActive(true);
    table->SetOrderPrimary();
    return table;
}

}  // namespace

TZelWorkspace::TZelWorkspace() = default;

TZelWorkspace::~TZelWorkspace() { CloseCompanyTables(); }

void TZelWorkspace::OpenCompanyTables(TZelCompany &aCompany) {
    CloseCompanyTables();
    TZelSystem *system = ZelvanaSystem();
    const bool listed = system && system->GetCompany(aCompany.CompanyNumber()) == &aCompany;
    if (listed)
        system->Companies().SetCurrentCompany(&aCompany);
    else
        SetCurrentCompany(&aCompany);
    m_company = &aCompany;
    try {
        // Every table of the company exists, with its seed rows, from its first opening on.
        for (const TZelTableClassEntry &entry : ZelTableClasses())
            std::unique_ptr<TZelCustomTable>(entry.tableClass->NewInstance(QCoreApplication::instance(), &aCompany))
                ->SetActive(true);
        TblAccCmpnt = OpenInstance<TTblAccCmpnt>(aCompany);
        TblPartnersAccCompnt = OpenInstance<TTblPartnersAccCompnt>(aCompany);
        TableBalance = OpenInstance<TTableBalance>(aCompany);
        TableBalancePrevYear = OpenInstance<TTableBalance>(aCompany);
        TblBufBalance = OpenInstance<TTblBufBalance>(aCompany);
        TblBufCheckExsistance = OpenInstance<TTblBufBalance>(aCompany);
        TableBalanceToBePrinted = OpenInstance<TTableBalanceToBePrinted>(aCompany);
        TableChart = OpenInstance<TTableChart>(aCompany);
        TableTemplateChart = OpenInstance<TTableTemplateChart>(aCompany);
        TableDeclarationDates = OpenInstance<TTableDeclarationDates>(aCompany);
    } catch (...) {
        // The workspace never holds a company without its tables, nor is it current.
        CloseCompanyTables();
        if (listed && system->Companies().CurrentCompany() == &aCompany) system->Companies().SetCurrentCompany(nullptr);
        else if (CurrentCompany() == &aCompany) SetCurrentCompany(nullptr);
        throw;
    }
}

void TZelWorkspace::CloseCompanyTables() {
    if (m_company && TablesClosing) TablesClosing();
    TblAccCmpnt.reset();
    TblPartnersAccCompnt.reset();
    TableBalance.reset();
    TableBalancePrevYear.reset();
    TblBufBalance.reset();
    TblBufCheckExsistance.reset();
    TableBalanceToBePrinted.reset();
    TableChart.reset();
    TableTemplateChart.reset();
    TableDeclarationDates.reset();
    m_company = nullptr;
}

}  // namespace zel
