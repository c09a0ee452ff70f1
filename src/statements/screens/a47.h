#pragma once
// The partnership statements: 47, the partners' current accounts, and 48, the distribution of the
// taxable result among the partners; one line a partner, each line's result and the column totals.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFA47 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFA47(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // Column 7 := 3 + 4 + 5 + 6 on every line (withdrawals as entered), then Sum1 to Sum5.
    static void SumUpdate(ScreenCells &aCells);
};

class TFA48 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFA48(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // Column 5 := 3 + 4 on every line, then Sum1 to Sum6.
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFA47> FA47;
inline QPointer<TFA48> FA48;
void EnsureFA47(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFA48(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
