#pragma once
// Statement ف 21 of the personal declaration: the losses of earlier years and of the current year
// set against the year's profit, disposal profit and revaluation profit. Every cell is a partner
// cell of the register's year; the totals and the profits left are shown, never stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFP_21 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFP_21(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // The seven totals and three profits left as "%.0n"; F21_41 repeats the text of F21_34.
    static void UpdateF21Totals(ScreenCells &aCells);
};

inline QPointer<TFP_21> FP_21;
void EnsureFP_21(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
