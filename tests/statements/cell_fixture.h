#pragma once
// A company in a temporary folder with the cursors the cell engine reads bound in a workspace,
// working year 2023, and helpers to fill BalPrt, Balance (rolled up by the program's roll-up) and cell
// records.

#include <memory>

#include "statements/cells/cell_context.h"
#include "support/test_company.h"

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

class CellCompany : public TestCompany {
public:
    static constexpr int kYear = 2023;

    explicit CellCompany(const QString &aParent = QString());
    CellContext context() { return CellContext(m_ws); }
    CellContext partnerContext() { return CellContext(m_ws, &partners); }

    // A cell record written with raw SQL, as another program part would have left it.
    void AddCell(const QString &aCode, int aYear, const QString &aOldAccount, bool aOverridden = false,
                 const QString &aNewAccount = QString(), double aAmount = 0, const QString &aIdentif = QString());

    // A trial-balance account: the first four amounts in the working year, the last four in the year
    // before (DEBIT, CREDIT, SOLDEDB, SOLDECR); a year without an amount gets no row.
    void AddAccount(const QString &aCode, const QString &aTemplate, const EightAmounts &aAmounts);
    // The trial balance rolled up as a statement button rolls it up before its screen opens.
    void RollUp();

    // One text from raw SQL with bound values.
    QString Raw(const QString &aSql, const QVariantList &aValues = {});
    int Count(const QString &aTable);

    FakePartners partners;

private:
    std::unique_ptr<TTblPartnersAccCompnt> m_partnerCells;
};

}  // namespace zel::test
