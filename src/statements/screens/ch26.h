#pragma once
// Statement 26: amounts paid to non-residents, the taxable bases, the taxes withheld and their
// total. Only the two paid amounts are entered; the rest is shown, not stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCh26 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh26(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);

    // The working year's rates.
    struct Rates {
        double Share1, Rate1, Share2, Rate2;
    };
    static Rates RatesOf(int aYear);
    // The captions of the tax labels (QRLabel15, QRLabel9) and of column 2's taxable label (QRLabel14).
    struct YearLabels {
        QString Tax;
        QString Taxable2;
    };
    static YearLabels LabelsOf(int aYear);
};

inline QPointer<TFCh26> FCh26;
void EnsureFCh26(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
