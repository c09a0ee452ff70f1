#include "accounts/balance_years.h"

#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "core/tables/zel_query.h"

namespace zel {

QStringList CompanyBalanceYears(TZelWorkspace &aWorkspace) {
    // The company the balance cursor is bound to, which the workspace's open company binds it to.
    if (!aWorkspace.TableBalance || !aWorkspace.TableBalance->Company()) return {};
    TZelQuery query;
    query.setConnection(aWorkspace.TableBalance->sharedConnection());
    // The table name is the data layer's quoted identifier; nothing else is spliced.
    query.SQL() << QStringLiteral("SELECT DISTINCT YEAR FROM %1 WHERE YEAR IS NOT NULL ORDER BY YEAR")
                       .arg(TTableBalance::TablePhysicalName(aWorkspace.TableBalance->Company()));
    query.Open();
    QStringList years;
    for (query.First(); !query.Eof(); query.Next()) years << query.FieldAsString(QStringLiteral("YEAR"));
    return years;
}

QString WorkingYearAfterBalance(const QStringList &aYears, const QString &aYear, const QString &aWorking) {
    const int year = aYear.toInt();
    for (const QString &other : aYears)
        if (other.toInt() > year) return aWorking;
    return aYear;
}

}  // namespace zel
