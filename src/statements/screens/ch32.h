#pragma once
// Statement 32: tax exemptions for the encouragement of investments. Ten yearly lines with the
// sums of their three amount columns; the sums are shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH32 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH32(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The year cells keep Backspace, Ctrl+V and the digits.
    static bool Ch32_6KeyPress(CellModel &aCell, QChar aChar);
};

inline QPointer<TFCH32> FCH32;
void EnsureFCH32(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
