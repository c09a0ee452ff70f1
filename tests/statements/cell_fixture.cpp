/*
 * Sets up a company whose partner cells, balance rows and roll-up can be prepared and inspected by
 * statement tests. Tests add cells and accounts first and then call RollUp, which works on the
 * rows present at that moment. Raw and Count query the company's connection directly, so stored
 * values can be checked without going through the table objects.
 */
#include "cell_fixture.h"

#include <gtest/gtest.h>

#include "accounts/balance_rollups.h"
#include "platform/dataset/query.h"

namespace zel::test {

CellCompany::CellCompany(const QString &aParent) : TestCompany(aParent) {
    m_ws.TblPartnersAccCompnt.reset(TTblPartnersAccCompnt::PublicTable());
    m_ws.ComboInfo = QString::number(kYear);
    // The register's own cursor on the partner cells, as its form holds one.
    m_partnerCells.reset(TTblPartnersAccCompnt::PublicTable());
    // A borrowed pointer: m_partnerCells keeps ownership, so it must stay in place while partners
    // uses the table.
    partners.table = m_partnerCells.get();
}

void CellCompany::AddCell(const QString &aCode, int aYear, const QString &aOldAccount, bool aOverridden,
                          const QString &aNewAccount, double aAmount, const QString &aIdentif) {
    // InsertCell takes the new account before the old one, the reverse of AddCell. Both are
    // strings, so a mix-up would compile.
    InsertCell(aCode, aYear, aNewAccount, aOldAccount, aOverridden, aAmount, aIdentif);
}

// Amounts 0 to 3 belong to kYear and 4 to 7 to the year before. A year whose four amounts are all
// zero gets no row and uses no line number.
void CellCompany::AddAccount(const QString &aCode, const QString &aTemplate, const EightAmounts &aAmounts) {
    for (const int y : {0, 1}) {
        const size_t at = size_t(4 * y);
        if (aAmounts[at] == 0 && aAmounts[at + 1] == 0 && aAmounts[at + 2] == 0 && aAmounts[at + 3] == 0) continue;
        // The first two amounts are passed in swapped order: for the earlier year the arguments
        // are amounts 5, 4, 6, 7.
        m_ws.TableBalance->AddRecord(aCode, aAmounts[at + 1], aAmounts[at], aAmounts[at + 2], aAmounts[at + 3], ++m_line,
                                     kYear - y, 0, 0, 0, 0, QString(), false, aTemplate);
    }
}

void CellCompany::RollUp() {
    // The roll-up names BalPrt's rows from the chart and leaves the editing buffer on the year walked.
    if (!m_ws.TableChart) m_ws.TableChart.reset(TTableChart::PublicTable());
    if (!m_ws.TblBufBalance) m_ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
    // On failure this leaves only RollUp, and the calling test carries on.
    ASSERT_TRUE(PrepareBalanceToBePrinted(m_ws, kYear));
}

QString CellCompany::Raw(const QString &aSql, const QVariantList &aValues) {
    dataset::Query q(m_company->Connection());
    q.setSql(aSql);
    for (int i = 0; i < aValues.size(); ++i) q.setParam(QStringLiteral("p%1").arg(i), aValues[i]);
    q.open();
    return q.eof() ? QStringLiteral("<none>") : q.asString(q.fieldNames().first());
}

int CellCompany::Count(const QString &aTable) {
    // A table name cannot be bound as a parameter, so it is put into the text in quotes.
    return Raw(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(aTable)).toInt();
}

}  // namespace zel::test
