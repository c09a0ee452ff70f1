#pragma once
// Statement 42: the valuation methods, nine check boxes and six texts. The boxes load once, when
// the screen opens, and are all saved on close, so a tick made during the visit is never reset.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh42 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh42(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // The title of a company type.
    static QString TitleOf(QChar aCompanyType);
};

inline QPointer<TFCh42> FCh42;
void EnsureFCh42(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
