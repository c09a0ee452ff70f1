#pragma once
// Statement 35: the distribution of the capital. Holders, holdings and percentages are kept once for
// every year; the two boxes (shareholders, partners) are kept per working year.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH35 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH35(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The registration numbers keep Backspace, Ctrl+V and the digits.
    static bool Ch35_2_2KeyPress(CellModel &aCell, QChar aChar);
};

inline QPointer<TFCH35> FCH35;
void EnsureFCH35(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
