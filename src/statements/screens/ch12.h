#pragma once
// Statement 12, the income statement of the working year beside the previous year: charges on the
// first page, revenues on the second. One screen for every company type. Nearly every amount is an
// account cell; the totals are shown, except the four results the print layouts and the
// declaration read, which are stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFOv_CH12 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOv_CH12(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // Charges page (run on leaving any of its cells).
    static void Calculations_CH12_1(ScreenCells &aCells);
    // Revenues page (run on leaving any of its cells).
    static void Calculations_CH12_2(ScreenCells &aCells);
    // The passes of an activation: revenues, charges with the revenue totals, then revenues again
    // with the result.
    static void ActivationPasses(ScreenCells &aCells);
    void TabSheetCH12_2Enter();
};

// The four kind handlers.
void CH12_600_3GetDefaultValue(ScreenCells &aCells, CellModel &aCell);  // DB
void CH12_601_1GetDefaultValue(ScreenCells &aCells, CellModel &aCell);  // PreviousYearDB
void CH12_711_1GetDefaultValue(ScreenCells &aCells, CellModel &aCell);  // CR
void CH12_700_3GetDefaultValue(ScreenCells &aCells, CellModel &aCell);  // PreviousYearCR

// Whether a cell code belongs to the revenues page.
bool IsCH12RevenueCode(const QString &aCode);

inline QPointer<TFOv_CH12> FOv_CH12;
void EnsureFOv_CH12(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
