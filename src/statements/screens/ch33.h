#pragma once
// Statement 33: tax exemptions for industrial development. The balances are shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH33 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH33(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The year cells keep Backspace, Ctrl+V and the digits.
    static bool ch33_5KeyPress(CellModel &aCell, QChar aChar);
};

inline QPointer<TFCH33> FCH33;
void EnsureFCH33(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
