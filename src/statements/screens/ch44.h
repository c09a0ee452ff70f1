#pragma once
// Statement 44: amounts received for key money, the sale of an establishment and the transfer of
// shares or stakes in companies, one counterpart a column (the counterpart page); TFH44 is the
// holding variant, with a second page of the shares transferred.

#include <QPointer>

#include "statements/screens/counterpart_page.h"

namespace zel {

class TFCh44 : public CounterpartScreen {
    Q_OBJECT
public:
    explicit TFCh44(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells) { CounterpartPage::SumUpdate(aCells, 44); }
};

class TFH44 : public CounterpartScreen {
    Q_OBJECT
public:
    explicit TFH44(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // Sum220 of page 2, then the counterpart page's totals.
    static void SumUpdate(ScreenCells &aCells);
    // Columns 2 to 5 of page 2's lines 1 to 7.
    static bool H44P2_1_4KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }
};

inline QPointer<TFCh44> FCh44;
inline QPointer<TFH44> FH44;
void EnsureFCh44(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFH44(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
