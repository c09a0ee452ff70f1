#pragma once
// The accounts of the trial balance that reach no line of a statement screen: for each column (the
// working year, the year before), every account of the classes the screen covers whose amount no
// account cell of that column reads. The lists are the cells' own (the user's where he set one, else
// the design list) as the value engine reads them, with each cell's side rule: an account read only
// on a side its balance is not on reaches no line. A cell the form leaves off for the company places
// nothing. The program cannot place such accounts; it names them, on the screen and after printing.

#include <QString>
#include <vector>

#include "core/values/amount.h"

namespace zel {

class CellContext;
struct ScreenDeclaration;

struct LeftOutAccount {
    QString Account;
    TAmount Amount;  // the balance, debit positive
};

struct LeftOutColumn {
    bool PreviousYear = false;
    std::vector<LeftOutAccount> Accounts;  // in account order
};

// The columns that leave accounts out, the working year first; empty when every account is placed
// or the screen covers no class.
std::vector<LeftOutColumn> AccountsOnNoLine(const ScreenDeclaration &aDeclaration, const CellContext &aContext);

// The accounts of a column as the screen and the messages name them: "1211 دائن 70,978.05، ...", the
// first forty, then how many more.
QString LeftOutAccountsText(const LeftOutColumn &aColumn);
// The columns, one a line, each under its year's caption; empty for none.
QString LeftOutColumnsText(const std::vector<LeftOutColumn> &aColumns);

}  // namespace zel
