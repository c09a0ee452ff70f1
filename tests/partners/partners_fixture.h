#pragma once
// A company in a temporary folder, current for the test, with a workspace of the given type, helpers
// to write partners and partner cells as the screens leave them, and the working years the register
// offers types other than M.

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/company_context.h"
#include "core/workspace.h"

namespace zel::test {

class PartnerCompany {
public:
    explicit PartnerCompany(QChar aCompanyType = QLatin1Char('B'));
    ~PartnerCompany();
    TZelWorkspace &ws() { return m_ws; }
    TableCompany &company() { return *m_company; }

    void AddPartner(const QString &aCode, const QString &aName);
    void AddCell(const QString &aCode, const QString &aPartner, int aYear, double aAmount = 0,
                 const QString &aIdentif = QString());
    int PartnerCount();
    int CellCount(const QString &aPartner);

    QStringList workingYears{QStringLiteral("2022"), QStringLiteral("2023")};

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace m_ws;
};

}  // namespace zel::test
