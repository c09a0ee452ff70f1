#pragma once
// Statement 41: participations in Lebanese and foreign companies, their values and income, with
// the totals of each part (shown, not stored).

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh41 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh41(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The registration-number cells keep Backspace, Ctrl+V and the digits.
    static bool Ch41_1_2KeyPress(CellModel &aCell, QChar aChar);
};

inline QPointer<TFCh41> FCh41;
void EnsureFCh41(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
