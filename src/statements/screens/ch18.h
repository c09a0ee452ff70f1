#pragma once
// Statement 18, the supplementary result statement of establishments doing public and private
// works: the lines of statement 16 for the working year, split into private works (_1), public
// works (_2) and their total (_3). Every cell is an account cell; the totals are shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

// The kind a detail cell of statement 18 is computed with, by its line and column: the private works
// (column 1) read statement 16's lists with its kinds, so that the disposals' net lands on the same
// line (840 or 880); the public works (column 2) read the lists the user moves there on their line's side.
CellDefaultKind Statement18Kind(int aLine, int aColumn);

class TFOV_CH18 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOV_CH18(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // Line by line down the statement: each total in both columns, then each line's total column.
    static void Calculations_CH18(ScreenCells &aCells);
};

inline QPointer<TFOV_CH18> FOV_CH18;
void EnsureFOV_CH18(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
