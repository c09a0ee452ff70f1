#pragma once
// Statement 20, fixed assets and their depreciation: two pages of 13 asset lines by 10 columns,
// legal rates on page 1, adopted rates on page 2. Opening fills the empty lines of page 1 from the
// printed trial balance through 13 fixed pairs of asset and depreciation accounts and copies
// page 1 into an empty page 2; leaving a cell keeps the totals and page 2 up to date; closing
// checks every page-1 line; the reset empties the statement of the year and fills it again.

#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "statements/cells/statement_screen.h"

namespace zel {

class TTableChart;
class TTblAccCmpnt;
namespace dataset {
class Statement;
}

// One line the trial balance gives: the fields are numbered by the screen columns they fill.
struct TLineCh20 {
    QString Nom;
    QString Account;
    TAmount Col4, Col5, Col7, Col8, Col9, Col10;
};

struct Ch20AccountPair {
    const char *Asset;
    const char *Depreciation;  // "xxxx" matches no account
};
// The 13 pairs in their fixed order.
const std::array<Ch20AccountPair, 13> &Ch20AccountPairs();

// One pair's line from the printed trial balance of the context's working year: the asset row's
// code, name (the chart's, else the row's own), opening value, additions, reductions and closing
// value; then, only when the asset row exists, the depreciation of the year and its balance. The
// line starts empty; true when it has a figure in columns 4, 5, 8, 9 or 10. Writes nothing.
bool ReadCh20Line(const CellContext &aContext, TTableChart *aChart, const QString &aAccount,
                  const QString &aDepreciationAccount, TLineCh20 &aLine);

// The filling of page 1 from the printed trial balance of the working year, and the copy of page 1
// into page 2. Belongs to one open screen: its own cursors on the statement values and the chart.
class Ch20BalanceLines {
public:
    explicit Ch20BalanceLines(const CellContext &aContext);
    ~Ch20BalanceLines();

    // Whether the record of a cell code of the working year is marked overridden; creates nothing.
    bool IsCellOverridden(const QString &aLocation);
    // The codes beginning with aPrefix whose records of the working year are marked overridden,
    // read in one statement.
    std::set<QString> OverriddenCodes(const QString &aPrefix);
    // Fills entry iLineCh20, emptied first, from the pair's BalPrt rows; moves on when it has amounts
    // (column 7 does not count), else leaves it empty.
    void AddBalanceLine(const QString &aAccount, const QString &aDepreciationAccount);
    // Rebuilds the list (a pair whose asset account is already the code of a page-1 line is not
    // looked up), then shows it.
    void LoadBalanceLines(ScreenCells &aCells);
    // Writes the entries into the page-1 lines whose code is empty, in order, each cell only when it
    // is still empty (text) or zero (amount) and not overridden; copies each line written into page 2
    // when page 2 held no code in lines 1 and 2. One transaction.
    void ShowBalanceLines(ScreenCells &aCells);
    // Page 1 into the page-2 cells that are not overridden: codes and names, then the amounts of
    // columns 4, 5, 7 to 10. One transaction.
    void CopyToPage2(ScreenCells &aCells);

    // Entries 1 to 15 (index 0 unused) and the entry being filled.
    std::array<TLineCh20, 16> LineCh20;
    int iLineCh20 = 1;

private:
    // Stores the amounts of several cells in one statement and shows them.
    void StoreAmounts(const std::vector<std::pair<CellModel *, TAmount>> &aAmounts);

    CellContext m_context;
    std::unique_ptr<TTblAccCmpnt> m_cells;
    std::unique_ptr<dataset::Statement> m_storeAmount;
    // The cells of both pages by line and column, found once per screen.
    const ScreenCells *m_resolvedFor = nullptr;
    CellModel *m_page1[14][11] = {};
    CellModel *m_page2[14][11] = {};
    std::unique_ptr<TTableChart> m_chart;
};

class TFCh20 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFCh20(const CellContext &aContext, QWidget *aParent = nullptr);
    static ScreenDeclaration Declaration();

    // The 14 totals as "%.0n" text; nothing stored.
    static void SumUpdate(ScreenCells &aCells);
    // The line check of closing: at the first page-1 line where columns 4 + 5 + 6 - 7 differ from
    // column 8, one message. True when every line passes.
    static bool CheckLines(ScreenCells &aCells);
    // The cap of a page-2 rate: a whole number above 100 becomes "100", stored at once; any other
    // text stays as typed.
    static void CapRate(CellModel &aCell);
    // The reset without its question and progress bar: every cell emptied, the statement's records
    // of the year cleared, the trial-balance lines filled again and the totals shown. aStep runs
    // once per cell. One transaction.
    static void ResetStatement(ScreenCells &aCells, Ch20BalanceLines &aLines, const std::function<void()> &aStep = {});

    static const QString &LineErrorMessage();
    static const QString &ResetQuestion();
};

inline QPointer<TFCh20> FCh20;
void EnsureFCh20(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
