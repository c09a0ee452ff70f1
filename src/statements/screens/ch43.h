#pragma once
// Statement 43: amounts paid for key money, the purchase of an establishment and shares or stakes
// in companies, one counterpart a column (the counterpart page).

#include <QPointer>

#include "statements/screens/counterpart_page.h"

namespace zel {

class TFCh43 : public CounterpartScreen {
    Q_OBJECT
public:
    explicit TFCh43(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells) { CounterpartPage::SumUpdate(aCells, 43); }
};

inline QPointer<TFCh43> FCh43;
void EnsureFCh43(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
