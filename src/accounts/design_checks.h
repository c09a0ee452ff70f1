#pragma once
// The checks of a capital company's trial balance against the natural side of the accounts of the
// national accounting design, and the state of the error page that they fill.

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/values/amount.h"

namespace zel {

class TTableBalance;
class TZelWorkspace;

// The four sums of one template account's rows of a year.
struct TemplateAccountSums {
    TAmount Debit, Credit, SoldeDb, SoldeCr;
};

// The sums of the Balance rows of aYear, by template account.
QHash<QString, TemplateAccountSums> SumBalanceByTemplateAccount(TTableBalance &aBalance, int aYear);

// The error lines of the checked template accounts in their fixed order; an account without rows
// has zero sums. Rows of other template accounts are not checked.
QStringList AccountingDesignErrors(const QHash<QString, TemplateAccountSums> &aSums);

// What the trial-balance error page and the export button show after a balance is saved.
struct TrialBalanceErrorPage {
    QString warningLabel;
    QStringList TrialBalanceErrors;
    bool XMLValidateEnabled = true;
    // The warning blinks while the export is disabled.
    bool WarningTimerEnabled = false;
    // The page is brought forward when it holds any line.
    bool BringForward = false;
};

// After the save of aYear: for a capital company the page is emptied, captioned with the year and
// filled with the lines of the checks; for every type the export is enabled only while the page
// holds no line.
void ShowAccountingDesignErrors(TZelWorkspace &aWorkspace, int aYear, TrialBalanceErrorPage &aPage);

}  // namespace zel
