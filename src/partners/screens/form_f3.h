#pragma once
// Statement ف 3: an establishment of a lump-sum-profit taxpayer (type M), its address, up to four
// activities with their revenues, profit rates and lump-sum profits, and its charges. Every cell is
// a partner cell of the register's current establishment; the identity and address are kept for
// all years. Leaving an activity cell takes the line's rate from the company's IncomeTax table
// when it holds the code typed.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFormF3 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormF3(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void UpdateF3Totals(ScreenCells &aCells);
    // F3_2_N1Exit to F3_2_N4Exit: the rate of the activity's code from IncomeTax, stored in the line's
    // rate cell; an unknown code leaves the rate as it is.
    static void ActivityExit(ScreenCells &aCells, int aLine);
    // Binds the activity cells' exits (then aRecalc) on cells built from Declaration().
    static void BindActivityExits(ScreenCells &aCells, const std::function<void()> &aRecalc);
};

inline QPointer<TFormF3> FormF3;
void EnsureFormF3(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
