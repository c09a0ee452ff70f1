#pragma once
// A list of the user's set on a statement cell as he sets it: from the cell's menu, the account-list
// dialog answering with the accounts given (comma-separated).

#include <QString>

#include "accounts/modal_result.h"
#include "statements/cells/cell_model.h"
#include "statements/cells/cell_store.h"

namespace zel::test {

inline void SetUsersList(CellModel &aCell, const QString &aAccounts) {
    aCell.LaunchAccountList = [aAccounts](const QString &, const QString &, const QString &) {
        return TStrModal{mrOk, JoinAccountList(aAccounts.split(QLatin1Char(','), Qt::SkipEmptyParts))};
    };
    aCell.Enter();
    aCell.EditAccountsItemClick();
    aCell.Exit();
}

// The list the cell's account-list dialog shows, confirmed as it stands (OK): the cell's list becomes the
// user's. Returns the list shown.
inline QString ConfirmShownList(CellModel &aCell) {
    QString shown;
    aCell.LaunchAccountList = [&shown](const QString &, const QString &aList, const QString &) {
        shown = aList;
        return TStrModal{mrOk, aList};
    };
    aCell.Enter();
    aCell.EditAccountsItemClick();
    aCell.Exit();
    aCell.LaunchAccountList = nullptr;
    return shown;
}

}  // namespace zel::test
