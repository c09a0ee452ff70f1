#pragma once
// Statement 52: the ten largest local suppliers and the ten largest customers; no calculation.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH52 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH52(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // The digits filter of the registration numbers CH52_2_2 to CH52_21_2.
    static bool CH52_2_2KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }
};

inline QPointer<TFCH52> FCH52;
void EnsureFCH52(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
