#pragma once
// The years that hold a trial balance in the open company.

#include <QStringList>

namespace zel {

class TZelWorkspace;

// The years of the open company's balance, ascending, as text; empty while no company
// is open.
QStringList CompanyBalanceYears(TZelWorkspace &aWorkspace);

}  // namespace zel
