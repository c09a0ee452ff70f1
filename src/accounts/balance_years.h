#pragma once
// The years that hold a trial balance in the open company.

#include <QStringList>

namespace zel {

class TZelWorkspace;

// The years of the open company's balance, ascending, as text; empty while no company
// is open.
QStringList CompanyBalanceYears(TZelWorkspace &aWorkspace);

// The statements' working year once a balance of aYear is saved or imported: aYear when it is the
// latest of aYears, else aWorking as it was (an earlier year is corrected without moving the
// statements and the declaration to it).
QString WorkingYearAfterBalance(const QStringList &aYears, const QString &aYear, const QString &aWorking);

}  // namespace zel
