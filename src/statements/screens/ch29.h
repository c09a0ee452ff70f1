#pragma once
// Statement 29: provisions: the closing values and totals are shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH29 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH29(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFCH29> FCH29;
void EnsureFCH29(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
