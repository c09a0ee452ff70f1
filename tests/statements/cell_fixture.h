#pragma once
// A company in a temporary folder with the cursors the cell engine reads bound in a workspace,
// working year 2023, and helpers to fill BalPrt, Balance and cell records.

#include <QTemporaryDir>
#include <array>
#include <memory>

#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "statements/cells/cell_context.h"

namespace zel::test {

// The partners' register as the engine sees it.
struct FakePartners : CellPartnerProvider {
    QString code = QStringLiteral("P1");
    QString year = QStringLiteral("2023");
    TTblPartnersAccCompnt *table = nullptr;
    QString CurrentPartnerCode() const override { return code; }
    QString PartnerYearText() const override { return year; }
    TTblPartnersAccCompnt *PartnerCellTable() const override { return table; }
};

// DEBIT, CREDIT, SOLDEDB, SOLDECR, then the same of the year before.
using EightAmounts = std::array<double, 8>;

class CellCompany {
public:
    static constexpr int kYear = 2023;

    CellCompany();
    ~CellCompany();
    TZelWorkspace &ws() { return m_ws; }
    CellContext context() { return CellContext(m_ws); }
    CellContext partnerContext() { return CellContext(m_ws, &partners); }

    void AddBalPrt(int aYear, const QString &aCode, const EightAmounts &aAmounts);
    void AddBalance(int aYear, const QString &aAccount, const QString &aTemplate, double aSoldeDb, double aSoldeCr);
    // A cell record written with raw SQL, as another program part would have left it.
    void AddCell(const QString &aCode, int aYear, const QString &aOldAccount, bool aOverridden = false,
                 const QString &aNewAccount = QString(), double aAmount = 0, const QString &aIdentif = QString());

    // One text from raw SQL with bound values.
    QString Raw(const QString &aSql, const QVariantList &aValues = {});
    int Count(const QString &aTable);

    FakePartners partners;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace m_ws;
    std::unique_ptr<TTblPartnersAccCompnt> m_partnerCells;
    int m_line = 0;
};

}  // namespace zel::test
