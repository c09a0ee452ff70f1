#include "cell_fixture.h"

#include "platform/dataset/query.h"

namespace zel::test {

CellCompany::CellCompany() {
    m_ws.TblPartnersAccCompnt.reset(TTblPartnersAccCompnt::PublicTable());
    m_ws.ComboInfo = QString::number(kYear);
    // The register's own cursor on the partner cells, as its form holds one.
    m_partnerCells.reset(TTblPartnersAccCompnt::PublicTable());
    partners.table = m_partnerCells.get();
}

void CellCompany::AddCell(const QString &aCode, int aYear, const QString &aOldAccount, bool aOverridden,
                          const QString &aNewAccount, double aAmount, const QString &aIdentif) {
    InsertCell(aCode, aYear, aNewAccount, aOldAccount, aOverridden, aAmount, aIdentif);
}

QString CellCompany::Raw(const QString &aSql, const QVariantList &aValues) {
    dataset::Query q(m_company->Connection());
    q.setSql(aSql);
    for (int i = 0; i < aValues.size(); ++i) q.setParam(QStringLiteral("p%1").arg(i), aValues[i]);
    q.open();
    return q.eof() ? QStringLiteral("<none>") : q.asString(q.fieldNames().first());
}

int CellCompany::Count(const QString &aTable) {
    return Raw(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(aTable)).toInt();
}

}  // namespace zel::test
