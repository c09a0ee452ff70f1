#pragma once
// Statement 13, from the accounting result to the taxable result, in four families: capital,
// exempt and lump-sum companies (TFCh13), holding companies (TFH13, without the public-works
// lines), partnerships (TFA13) and sole establishments (TFF13). The accounting result and the
// depreciation, donation and provision lines are pre-filled from the printed trial balance; an
// amount the user typed over a pre-filled line stays. Line 210 is rewritten at every pre-fill.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

// The accounting result of the working year before the tax on profits, from the printed balance.
ScreenAmount Statement13Result(const CellContext &aContext);

// The accounts a pre-filled line of statement 13 reads, by its cell code; empty for another line.
// The donations are those of statement 16's line 850 (6853), the provisions every provision
// allowance (655 and the financial 679). The screens, the printed statement and the declaration read
// these lists, so the three agree.
QStringList Statement13DefaultAccounts(const QString &aCode);
// Their balance, debit less credit, in the printed trial balance of aYear (0: the working year).
TAmount Statement13DefaultAmount(const CellContext &aContext, const QString &aCode, int aYear = 0);

class TFCh13 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh13(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void PreFill(ScreenCells &aCells);
    static void SumUpdate(ScreenCells &aCells);
};

class TFH13 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFH13(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void SumUpdate(ScreenCells &aCells);
};

class TFA13 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFA13(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void PreFill(ScreenCells &aCells);
    static void SumUpdate(ScreenCells &aCells);
    // What an activation does to the cells: pre-fill, then the calculation.
    static void Activation(ScreenCells &aCells);
};

class TFF13 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFF13(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void PreFill(ScreenCells &aCells);
    static void SumUpdate(ScreenCells &aCells);
    static void Activation(ScreenCells &aCells);
};

inline QPointer<TFCh13> SCH13;
inline QPointer<TFH13> FH13;
inline QPointer<TFA13> FA13;
inline QPointer<TFF13> FF13;
void EnsureFCh13(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFH13(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFA13(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFF13(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
