#pragma once
// Statement 16, the statement of the year's result, and its form for exempt establishments (type J).
// Every cell is an account cell recomputed from the printed trial balance over its account list; the
// totals are written by the calculation. The lines are one table, which statement 18 repeats.

#include <QPointer>
#include <utility>
#include <vector>

#include "statements/cells/statement_screen.h"

namespace zel {

// One line of the statement-16 table: a heading between groups, an account line (debit or credit
// rule) or a total over other lines.
struct ResultLine {
    enum Rule { Heading, DB, CR, Total };
    int Number = 0;            // 0 for a heading
    const char *Caption = "";
    Rule Kind = Heading;
    const char *List = "";              // the design list, comma separated
    const char *PreviousList = nullptr; // the year before's list where it differs
    bool TotalColumn = false;  // the working year's cell is in the totals column (_2)
    const char *Formula = "";  // a total: line numbers, a minus before a subtracted one
    // The working year's cell takes its list's net only on its own side (DBWhenDebit, CRWhenCredit):
    // a debit line and a credit line over one list.
    bool OwnSideOnly = false;
};

// The statement-16 lines in their order; lines 200 to 600 are the first page.
const std::vector<ResultLine> &Statement16Lines();
// A total's formula as (line, +1 or -1) terms.
std::vector<std::pair<int, int>> FormulaTerms(const char *aFormula);
// The kind a statement-16 detail line's cell is computed with, working year or the year before; the
// layouts and the declaration read the cells with it, so they read what the screen shows.
CellDefaultKind Statement16Kind(int aLine, bool aCurrentYear);

class TFOV_CH16 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOV_CH16(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // Steps 1-8 of the working year, then of the year before, then steps 9-13 likewise.
    static void Calculations_CH16(ScreenCells &aCells);
    // The working year's cell code of a line (_1 for details, _2 for totals and lines 310, 950).
    static QString CurrentCode(int aLine);
};

class TFOV_J16 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFOV_J16(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();
    // The six steps for the working year, then for the year before; totals through AmountValue.
    static void Calculations_J16(ScreenCells &aCells);
};

inline QPointer<TFOV_CH16> FOV_CH16;
inline QPointer<TFOV_J16> FOV_J16;
void EnsureFOV_CH16(const CellContext &aContext, QWidget *aParent = nullptr);
void EnsureFOV_J16(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
