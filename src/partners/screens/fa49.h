#pragma once
// Statement أ 49: a partnership's (type B) statement of one partner's share of the profits. The
// company's identity and address are company cells kept for all years, the same for every partner;
// the partner's identity and address are partner cells kept for all years; the fiscal year, the
// share, the amounts and the kind of partnership belong to the partner year.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFA49 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFA49(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
};

inline QPointer<TFA49> FA49;
void EnsureFA49(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
