#pragma once
// Statement 11, the balance sheet of the working year beside the previous year: TFOV_CH11 for
// companies of types C and H, TFOV_A11 for types A, B and M (the same lines with their own account
// lists and type rules) and TFOV_J11, the shortened sheet of exempt establishments. Every amount
// comes from the printed trial balance over the cell's account list; the totals are shown, not
// stored.

#include <QPointer>
#include <QStringList>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFOV_CH11 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOV_CH11(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void CalculationsCH11_1(ScreenCells &aCells);
    static void CalculationsCH11_2(ScreenCells &aCells);
};

class TFOV_A11 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOV_A11(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // The amounts the company type hides are set to 0 before the sums.
    static void CalculationsCH11_1(ScreenCells &aCells);
    static void CalculationsCH11_2(ScreenCells &aCells);
};

class TFOV_J11 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOV_J11(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void CalculationsJ11_1(ScreenCells &aCells);
};

// The account cells of statement 11 that the form of a company type does not show: their amounts are
// in no line and no total of the screen, the printed page or the declaration. Empty for C and H.
QStringList Statement11HiddenCells(QChar aCompanyType);

// The previous year's customers, net of their provisions as the working year's line was.
void CH11_411_4GetDefaultValue(ScreenCells &aCells, CellModel &aCell);

inline QPointer<TFOV_CH11> FOV_CH11;
inline QPointer<TFOV_A11> FOV_A11;
inline QPointer<TFOV_J11> FOV_J11;
void EnsureFOV_CH11(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFOV_A11(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFOV_J11(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
