#pragma once
// The rules of the chart of accounts that its tab applies: whether the chart holds a number, and
// deleting an account that no trial balance uses.

#include <QList>
#include <QString>

#include "platform/ui/dataset_table_model.h"

namespace zel {

class TTableBalance;
class TTableChart;

// Titles of the chart's number and name, as their edits are labelled.
QString ChartCodeTitle();
QString ChartNameTitle();
// The columns of a grid on the chart: CODE and NAME.
QList<GridColumn> ChartGridColumns();

// The chart holds the account, whatever range its cursor has.
bool ChartHoldsAccount(TTableChart &aChart, const QString &aCode);
// A trial balance of any year uses the account. Leaves the balance ordered by account code.
bool AccountUsedInBalance(TTableBalance &aBalance, const QString &aCode);

enum class ChartDeleteOutcome { Deleted, UsedInBalance, NoAccount };
// Deletes the chart's current account unless a trial balance uses it.
ChartDeleteOutcome DeleteCurrentAccount(TTableChart &aChart, TTableBalance &aBalance);

}  // namespace zel
