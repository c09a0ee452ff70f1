#pragma once
// The page-3 screens of exempt establishments (TFJ2Page3: salaries and headcount) and holding
// companies (TFHPage3: taxes, penalties and their balances). The amount cells are stored by the
// cell editors; the totals only show what the screen computed.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFJ2Page3 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFJ2Page3(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // The totals, on activation and on leaving an amount cell.
    static void J2p3_1Change(ScreenCells &aCells);
};

class TFHPage3 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFHPage3(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void sumUpdate(ScreenCells &aCells);
};

inline QPointer<TFJ2Page3> FJ2Page3;
inline QPointer<TFHPage3> FHPage3;
void EnsureFJ2Page3(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFHPage3(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
