#pragma once
// Statement 50: charges spread over several fiscal periods; each line's balance still to spread and
// the column totals.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh50 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh50(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // Each balance := column (1) - column (3), then Sum1 to Sum4.
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFCh50> FCh50;
void EnsureFCh50(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
