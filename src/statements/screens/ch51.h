#pragma once
// Statement 51: purchases with their related expenses, and the turnover, side by side.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh51 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh51(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // The subtotals, then the totals less the discounts; lines 591, 592, 691, 692 enter no total.
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFCh51> FCh51;
void EnsureFCh51(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
