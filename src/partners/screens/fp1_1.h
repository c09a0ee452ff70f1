#pragma once
// The entry screen of the personal declaration ف 1, page 1, and its cover: the taxpayer's identity,
// family situation, two addresses, the preparer, the contents of the declaration and the
// signatory, as partner cells of the register's person and year. The check boxes and radio
// groups mirror hidden cells (bound controls: loaded when shown, written when closed).

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFP1_1 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFP1_1(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
};

inline QPointer<TFP1_1> FP1_1;
void EnsureFP1_1(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
