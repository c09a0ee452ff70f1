#pragma once
// Statement 39: the branches in Lebanon and abroad; text only, no calculation.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh39 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh39(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
};

inline QPointer<TFCh39> FCh39;
void EnsureFCh39(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
