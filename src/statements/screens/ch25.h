#pragma once
// Statement 25: the revaluation of assets: net book values, differences and their totals are shown, not
// stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh25 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh25(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFCh25> FCh25;
void EnsureFCh25(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
