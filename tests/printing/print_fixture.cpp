/*
 * Builds the world a printing test runs in: a temporary company made current, a print context
 * pointing at the fixture's own settings and queue, and records added through Cell. The context
 * holds plain pointers to those members, so it must not be used once the fixture is gone.
 */
#include "print_fixture.h"

#include <QDir>

#include "core/tables/company_tables.h"

namespace zel::test {

PrintFixture::PrintFixture(QChar aCompanyType)
    : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(dir.path()).filePath(QStringLiteral("ACME")))) {
    SetCurrentCompany(m_company.get());
    settings.PrintYear = QStringLiteral("2023");
    context.settings = &settings;
    context.companyType = aCompanyType;
    context.company = m_company.get();
    context.queue = &queue;
}

PrintFixture::~PrintFixture() {
    // Runs before the members are destroyed, so the current company is unset while m_company still
    // exists.
    queue.clear();
    SetCurrentCompany(nullptr);
}

void PrintFixture::Cell(const QString &aCode, int aYear, double aAmount, const QString &aIdentif, bool aOverridden) {
    TTblAccCmpnt table(nullptr, m_company.get());
    table.append();
    table.FldWrString(TTblAccCmpnt::CODE, aCode);
    table.FldWrInteger(TTblAccCmpnt::YEAR, aYear);
    table.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(aAmount));
    table.FldWrString(TTblAccCmpnt::IDENTIF, aIdentif);
    table.FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, aOverridden);
    table.post();
}

}  // namespace zel::test
