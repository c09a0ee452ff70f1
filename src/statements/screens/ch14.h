#pragma once
// Statement 14, the cash-flow statement: each line is the movement of its accounts between the
// working year and the year before (or a balance of the year), put under uses (column 1) or
// resources (column 2) by its sign. The line amounts are ordinary stored cells computed by the
// screen; once a line is overridden (typed over, or frozen on a fraction) it keeps its amount until
// the reset. The totals and nets are shown, not stored.

#include <QPointer>
#include <QStringList>
#include <utility>
#include <vector>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFOV_CH14 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOV_CH14(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    static void Calculations(ScreenCells &aCells);
    // A line's record keeps the amount the cell shows (a blanked line 0), to the ten-thousandth: when
    // the two differ, the record takes the shown amount and is marked overridden.
    static void FreezeShownAmount(CellModel &aCell);
    // What left the fixed assets in the working year without moving cash: the depreciation charged
    // (line 130's accounts) and the book value of the assets disposed of (681). Line 270 adds it to
    // the movement of the gross values and their depreciation (21, 22, 28), which leaves the
    // acquisitions; the disposals' price is line 285 (781).
    static TAmount FixedAssetsLeftWithoutCash(const CellContext &aContext);
    // The account list of each line that has one, by line number.
    static std::vector<std::pair<QString, QStringList>> LineLists();
};

inline QPointer<TFOV_CH14> FOV_CH14;
void EnsureFOV_CH14(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
