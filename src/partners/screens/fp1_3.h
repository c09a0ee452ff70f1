#pragma once
// The entry screen of page 3 of the personal declaration ف 1: per year, the results of the
// enterprises in which the person's income arises, in four sections of four lines (name,
// registration and amounts), with the column totals shown and never stored. Section أ's totals
// follow every keystroke; the other sections' when an amount cell is left.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFP1_3 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFP1_3(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // The eleven totals of F13Totals over the lines' exact amounts, shown in whole units.
    static void UpdateF13Totals(ScreenCells &aCells);
};

inline QPointer<TFP1_3> FP1_3;
void EnsureFP1_3(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
