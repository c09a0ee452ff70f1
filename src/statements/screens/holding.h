#pragma once
// The holding companies' statements 46 and 54 to 58. Screens 54, 55 and 57 compute a tax per line
// at a fixed rate, rounded up to the income-tax unit of the working year. None copies a button
// caption: their header labels keep "ھ 46", "ھ 54" to "ھ 58".

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

// aBase rounded up to the income-tax unit of aYear (an exact multiple and 0 stay).
TAmount HoldingTax(TAmount aBase, int aYear);

class TFH46 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFH46(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // H46_3_1 := capital + reserves.
    static void SumUpdate(ScreenCells &aCells);
    // What activation shows in the three tax lines after SumUpdate: 50,000,000 each, not stored.
    static void ShowTaxLines(ScreenCells &aCells);
};

class TFormH54 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormH54(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // H54_L_5 := rent x 10 % rounded up, lines 1 to 11; H54_SUM their sum.
    static void SumUpdate(ScreenCells &aCells);
};

class TFormH55 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormH55(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // H55_L_5 := services x 5 % rounded up, lines 1 to 11; H55_SUM their sum.
    static void SumUpdate(ScreenCells &aCells);
};

class TFormH56 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormH56(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // H56_SUM := the taxes withheld of the 25 lines, not rounded.
    static void SumUpdate(ScreenCells &aCells);
};

class TFormH57 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormH57(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // H57_L_9 := loan x 10 % rounded up when the term is below 3, else 0; H57_SUM their sum.
    static void SumUpdate(ScreenCells &aCells);
};

class TFormH58 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFormH58(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
};

inline QPointer<TFH46> FH46;
inline QPointer<TFormH54> FormH54;
inline QPointer<TFormH55> FormH55;
inline QPointer<TFormH56> FormH56;
inline QPointer<TFormH57> FormH57;
inline QPointer<TFormH58> FormH58;
void EnsureFH46(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFormH54(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFormH55(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFormH56(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFormH57(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFormH58(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
