#pragma once
// Statement ف 26 of the personal declaration: amounts paid to non-residents. The two amounts paid
// are partner cells of the register's year; the taxable amounts, the taxes and their total are
// worked out on the screen (F26ScreenLines) and shown, never stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFP_26 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFP_26(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // Once the cells are loaded and on leaving F26_1, F26_2, F26_4 or F26_5.
    static void Calc(ScreenCells &aCells);
};

inline QPointer<TFP_26> FP_26;
void EnsureFP_26(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
