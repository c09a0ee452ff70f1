#pragma once
// Statement 31: public-works contracts, fourteen lines with the totals of the three amount columns.
// The totals are shown, not stored; the taxable amount of line 310 is entered.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH31 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH31(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
};

inline QPointer<TFCH31> FCH31;
void EnsureFCH31(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
