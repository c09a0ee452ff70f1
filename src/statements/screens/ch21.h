#pragma once
// Statement 21: losses that may be carried forward: the profits of the period set against the losses of up
// to three earlier years and of the current year. Balances and totals are shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh21 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh21(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The loss-year cells take digits only (Backspace and Ctrl+V pass).
    static bool ch21_2_1KeyPress(CellModel &aCell, QChar aChar);
};

inline QPointer<TFCh21> FCh21;
void EnsureFCh21(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
