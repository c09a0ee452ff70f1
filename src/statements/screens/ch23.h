#pragma once
// Statement 23: disposed fixed assets on two pages of one layout (page 1 with the depreciation allowed
// for tax, page 2 with the depreciation booked). The net book values, gains or losses and totals are
// shown, not stored; the layouts and the declaration recompute them.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh23 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh23(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // One routine over a page: aPrefix "CH23_" or "CH232_".
    static void CalcPage(ScreenCells &aCells, const QString &aPrefix);
    static void CalcPage1(ScreenCells &aCells) { CalcPage(aCells, QStringLiteral("CH23_")); }
    static void CalcPage2(ScreenCells &aCells) { CalcPage(aCells, QStringLiteral("CH232_")); }
    // The key of a page's cell: its code, or the component name where the cell has none.
    static QString Key(const QString &aPrefix, int aRow, int aColumn);
};

inline QPointer<TFCh23> FCh23;
void EnsureFCh23(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
