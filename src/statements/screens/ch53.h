#pragma once
// Statement 53: amounts paid to the liberal professions; a tax-exempt establishment (type J) opens
// it as its statement 37, under its own header.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFCH53 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCH53(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);

    struct Headers {
        QString HeaderLabel, JHeader, QRHeader;
    };
    // The three header texts for a company type; aButtonCaption is the caption of BtnCH53.
    static Headers HeadersOf(QChar aCompanyType, bool aAmended, const QString &aButtonCaption);
};

inline QPointer<TFCH53> FCH53;
void EnsureFCH53(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
