#include "cell_fixture.h"

#include <QDir>

#include "platform/dataset/query.h"

namespace zel::test {

CellCompany::CellCompany()
    : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(m_dir.path()).filePath(QStringLiteral("ACME")))) {
    SetCurrentCompany(m_company.get());
    m_ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
    m_ws.TblPartnersAccCompnt.reset(TTblPartnersAccCompnt::PublicTable());
    m_ws.TableBalance.reset(TTableBalance::PublicTable());
    m_ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
    m_ws.ComboInfo = QString::number(kYear);
    // The register's own cursor on the partner cells, as its form holds one.
    m_partnerCells.reset(TTblPartnersAccCompnt::PublicTable());
    partners.table = m_partnerCells.get();
}

CellCompany::~CellCompany() {
    m_partnerCells.reset();
    m_ws.TblAccCmpnt.reset();
    m_ws.TblPartnersAccCompnt.reset();
    m_ws.TableBalance.reset();
    m_ws.TableBalanceToBePrinted.reset();
    SetCurrentCompany(nullptr);
}

void CellCompany::AddBalPrt(int aYear, const QString &aCode, const EightAmounts &aAmounts) {
    using P = TTableBalanceToBePrinted;
    P &t = *m_ws.TableBalanceToBePrinted;
    t.append();
    t.FldWrInteger(P::LINE, ++m_line);
    t.FldWrInteger(P::YEAR, aYear);
    t.FldWrString(P::ACCCODE, aCode);
    for (int i = 0; i < 8; ++i) t.FldWrAmount(P::DEBIT + i, TAmount::fromDouble(aAmounts[size_t(i)]));
    t.post();
}

void CellCompany::AddBalance(int aYear, const QString &aAccount, const QString &aTemplate, double aSoldeDb,
                             double aSoldeCr) {
    m_ws.TableBalance->AddRecord(aAccount, 0, 0, aSoldeDb, aSoldeCr, ++m_line, aYear, 0, 0, 0, 0, QString(), false,
                                 aTemplate);
}

void CellCompany::AddCell(const QString &aCode, int aYear, const QString &aOldAccount, bool aOverridden,
                          const QString &aNewAccount, double aAmount, const QString &aIdentif) {
    dataset::Query q(m_company->Connection());
    q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                            "VALUES (:c, :y, :n, :o, :v, :a, :i)"));
    q.setParam(QStringLiteral("c"), aCode);
    q.setParam(QStringLiteral("y"), aYear);
    q.setParam(QStringLiteral("n"), aNewAccount);
    q.setParam(QStringLiteral("o"), aOldAccount);
    q.setParam(QStringLiteral("v"), aOverridden);
    q.setParam(QStringLiteral("a"), aAmount);
    q.setParam(QStringLiteral("i"), aIdentif);
    q.exec();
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
