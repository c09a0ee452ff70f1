#pragma once
// Statement 22: the allocation of results and the changes in own funds over four years. The result lines
// are shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH22 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH22(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFCH22> FCH22;
void EnsureFCH22(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
