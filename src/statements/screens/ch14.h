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

    // The funds the year before's result was closed into in the working year, by the line that reads
    // them: a sole establishment's or a partnership's forms carry no results brought forward (types A,
    // B and M), so the closing lands on the owner's or partners' capital (line 350) or the partners'
    // accounts (300 for their debit balances, 400 for their credit ones). Found from the year's
    // movements: the funds whose entries of the year, the opening balance left out, hold the result
    // on its side (a profit credits them, a loss debits them). Where both or neither do, the type's
    // own: the owner's capital for A, the partners' accounts for B and M. Of the partners' lines, the
    // one whose balances moved on the closing's side by the result, else the other.
    enum class ClosedInto { Nothing, Capital, PartnersDebit, PartnersCredit };
    struct ClosedResult {
        ClosedInto Into = ClosedInto::Nothing;
        TAmount Result;  // classes 7 - 6 of the year before, a loss below 0
    };
    static ClosedResult YearBeforeResultClosed(const CellContext &aContext);
    // What moved a movement line's accounts in the working year without moving cash, in the terms of
    // the line's movement (added to it): the fixed assets' depreciation and book value disposed of
    // (270), the investment subsidies taken to the result (380, out of 14x into 782, which line 150
    // takes out of the result), the year before's result closed into the funds a line reads.
    static TAmount MovedWithoutCash(const CellContext &aContext, const QString &aLine);
    // The account list of each line that has one, by line number.
    static std::vector<std::pair<QString, QStringList>> LineLists();
};

inline QPointer<TFOV_CH14> FOV_CH14;
void EnsureFOV_CH14(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
