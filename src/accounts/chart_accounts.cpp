/*
 * Supplies the grid columns for the chart of accounts and decides when an account may be deleted.
 * The two usage tests reach their tables differently: the chart is queried apart from its cursor,
 * while the balance is tested by reordering its own cursor. Deletion rests on the balance test and
 * leaves the chart untouched when that test finds a use.
 */
#include "accounts/chart_accounts.h"

#include "core/tables/company_tables.h"
#include "platform/dataset/field_types.h"
#include "platform/dataset/query.h"

namespace zel {

QString ChartCodeTitle() { return QStringLiteral("رقم الحساب"); }
QString ChartNameTitle() { return QStringLiteral("إسم الحساب"); }

QList<GridColumn> ChartGridColumns() {
    GridColumn code;
    code.field = QStringLiteral("CODE");
    code.title = ChartCodeTitle();
    code.width = 120;
    GridColumn name;
    name.field = QStringLiteral("NAME");
    name.title = ChartNameTitle();
    name.width = 420;
    return {code, name};
}

bool ChartHoldsAccount(TTableChart &aChart, const QString &aCode) {
    if (!aChart.active()) aChart.SetActive(true);
    // A search on the cursor would stay within its range (a found account shown alone).
    dataset::Query q(aChart.sharedConnection());
    q.setSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :code LIMIT 1")
                 .arg(dataset::QuoteIdentifier(aChart.tableName()), dataset::QuoteIdentifier(QStringLiteral("CODE"))));
    q.setParam(QStringLiteral("code"), aCode);
    q.open();
    return !q.isEmpty();
}

bool AccountUsedInBalance(TTableBalance &aBalance, const QString &aCode) {
    aBalance.SetOrderByAccountCode(aCode);
    return aBalance.HasRecords();
}

ChartDeleteOutcome DeleteCurrentAccount(TTableChart &aChart, TTableBalance &aBalance) {
    // NoAccount also covers a chart in the middle of an append or edit, so an unposted record is
    // never taken for the account to delete.
    if (!aChart.HasRecords() || aChart.state() != dataset::DataSetState::Browse) return ChartDeleteOutcome::NoAccount;
    if (AccountUsedInBalance(aBalance, aChart.FldRdString(TTableChart::CODE))) return ChartDeleteOutcome::UsedInBalance;
    aChart.deleteRecord();
    return ChartDeleteOutcome::Deleted;
}

}  // namespace zel
