#pragma once
// Page 4 of the personal declaration ف1 (total profits and taxes): 47 partner amount cells of the
// register's person and year, 32 entered and 15 computed. The computed lines follow the profit or
// the loss branch of line 190 (F14Computation): shown only, except the lines a branch sets to 0,
// which are stored; the other branch's entered lines are locked.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFormF14 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormF14(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // Runs on showing, on each activation and on leaving any entered cell.
    static void UpdateF14Totals(ScreenCells &aCells);
};

inline QPointer<TFormF14> FormF14;
void EnsureFormF14(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
