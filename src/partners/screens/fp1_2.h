#pragma once
// The entry screen of the personal declaration ف 1, page 2: up to six persons dependent on the
// taxpayer, each with its family deduction, as partner cells of the register's person. A dependant
// is kept for every year; only the start and end dates of the deduction are kept per year. The
// check boxes of a row are independent, each on its own hidden cell.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFP1_2 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFP1_2(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // F12_115 shows the six deductions' stored amounts added ("%.0n"); nothing is stored.
    static void SumUpdate(ScreenCells &aCells);
};

// The code of row aRow's (1 to 6) cell of column aColumn (1 to 19): F12_n, n = 19 (aRow - 1) + aColumn.
QString F12Cell(int aRow, int aColumn);

inline QPointer<TFP1_2> FP1_2;
void EnsureFP1_2(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
