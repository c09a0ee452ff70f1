#pragma once
// Statement 38: charges paid for administrative services, patents, rights and trademarks, to
// residents and non-residents, with the withheld tax rounded up to the income-tax unit. The totals
// are shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh38 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh38(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
    // The registration-number cells keep Backspace, Ctrl+V and the digits.
    static bool Ch38_1_3KeyPress(CellModel &aCell, QChar aChar);
    // The column sub-titles of a company type.
    static QString SubTitleOf(QChar aCompanyType);
    // Whether a company type sees the two-line title (AfradHead1/2) in place of HeaderTit.
    static bool TwoLineTitle(QChar aCompanyType) { return aCompanyType != QLatin1Char('C'); }
};

inline QPointer<TFCh38> FCh38;
void EnsureFCh38(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
