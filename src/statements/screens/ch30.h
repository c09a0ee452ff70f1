#pragma once
// Statement 30: gifts, donations and presents by kind of recipient, with their totals. The totals
// are shown, not stored; the layouts and the declaration recompute them.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH30 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH30(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The registration-number cells keep Backspace, Ctrl+V and the digits.
    static bool Ch30_7_2KeyPress(CellModel &aCell, QChar aChar);
};

inline QPointer<TFCH30> FCH30;
void EnsureFCH30(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
