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

    // What moved the equity's accounts in the working year without moving cash, in the terms of the
    // movement each line reads (added to it): line 350 the capital (101, 102, 109), 300 the partners'
    // debit balances and 400 their credit balances (450 to 459).
    // The capital, the reserves and results (106, 11, 12, 13) and the partners' accounts are one
    // group: an entry between two of them moves no cash. Each line reads its own accounts, less only
    // what the reserves and results, or the year before's result closed into the group, gave them or
    // took from them, within the year's entries on those accounts: a line never shows an amount its
    // accounts' entries did not move. Lines 370 and 390 are the user's: with them the four lines are
    // the cash the group moved. A partner's debit and credit accounts are each read as the cash they
    // moved; what the books allow to be read either way is read as cash where it can be.
    // Unread is what no line can hold (reserves paid out for cash with 390 blank; typed amounts the
    // books do not hold), uses positive: 510 differs from the change in cash by it.
    // Notes say, beside the lines, what was taken where the entries leave more than one reading, what
    // the reserves gave the lines until 390 is typed, and what no line holds, with where to type it.
    struct Note {
        QStringList Lines;  // the lines it stands beside
        QString Text;
    };
    struct EquityReading {
        TAmount Capital, PartnersDebit, PartnersCredit;
        TAmount Unread;
        std::vector<Note> Notes;
    };
    static EquityReading EquityMovedWithoutCash(const CellContext &aContext);
    // The notes of the reading as the print run's closing message lists them, one a line; empty for none.
    static QStringList ReadingNotes(const CellContext &aContext);
    // What moved a movement line's accounts in the working year without moving cash, in the terms of
    // the line's movement (added to it): the fixed assets' depreciation and book value disposed of
    // (270), the investment subsidies taken to the result (380, out of 14x into 782, which line 150
    // takes out of the result), and the equity's (350, 300, 400: EquityMovedWithoutCash).
    static TAmount MovedWithoutCash(const CellContext &aContext, const QString &aLine);
    // The account list of each line that has one, by line number.
    static std::vector<std::pair<QString, QStringList>> LineLists();
};

inline QPointer<TFOV_CH14> FOV_CH14;
void EnsureFOV_CH14(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
