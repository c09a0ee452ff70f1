#pragma once
// Statement 34: tax exemptions for self-financed investment. A year without profit has its deduction
// and balance stored as 0; the balance total is stored for the declaration.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH34 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH34(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The year cells keep Backspace, Ctrl+V and the digits.
    static bool Ch34_7_1KeyPress(CellModel &aCell, QChar aChar);
};

inline QPointer<TFCH34> FCH34;
void EnsureFCH34(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
