#pragma once
// Statement 41 of a holding company: participations on two pages (Lebanese, foreign companies) with
// share counts and ownership at the start and end of the period. Both value totals are kept current
// from the first activation on.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFH41 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFH41(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // H41_SUM and Sum4: the value columns of both pages.
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFH41> FH41;
void EnsureFH41(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
