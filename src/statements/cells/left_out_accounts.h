#pragma once
// The accounts of the trial balance that reach no line of a statement screen: for each column (the
// working year, the year before), every account of the classes the screen covers whose amount no
// account cell of that column reads. The lists are the cells' own (the user's where he set one, else
// the design list) as the value engine reads them, with each cell's side rule: an account read only
// on a side its balance is not on reaches no line. A cell the form leaves off for the company places
// nothing. The program cannot place such accounts; it names them, on the screen and after printing.

#include <QString>
#include <optional>
#include <vector>

#include "core/values/amount.h"

namespace zel {

class CellContext;
struct ScreenDeclaration;

struct LeftOutAccount {
    QString Account;
    TAmount Amount;  // the balance, debit positive
};

// A margin or result cell the user set a list on, against what its lines give.
struct ListedDifference {
    QString Cell;
    TAmount Shown, OfLines;
};

// A chart kept apart from the design can leave thousands out: the first are named, with the sums of
// all, and the whole list can be seen apart.
inline constexpr qsizetype kLeftOutNamedAtMost = 10;

struct LeftOutColumn {
    bool PreviousYear = false;
    std::vector<LeftOutAccount> Accounts;  // the first kLeftOutNamedAtMost, in account order
    bool More = false;  // more accounts are on no line
    std::vector<LeftOutAccount> All;  // every account on no line, in account order
    TAmount Debit, Credit;  // the sums of their debit balances and of their credit balances (negative)
    // The accounts two user's lists of the column take, so that they count twice; the first named.
    std::vector<LeftOutAccount> Twice;
    bool MoreTwice = false;
    std::vector<LeftOutAccount> AllTwice;  // every one of them, in account order
    // The accounts a user's list reads outside the classes the screen covers, each as often as a list
    // counts it: they stay on his line, and the column's figures differ from those classes by their sum.
    std::vector<LeftOutAccount> Outside;
    bool MoreOutside = false;
    std::vector<LeftOutAccount> AllOutside;
    TAmount OutsideSum;  // debit positive
    // The margins and results whose user's list makes them differ from what their lines give.
    std::vector<ListedDifference> Differing;
    bool Empty() const { return Accounts.empty() && Twice.empty() && Outside.empty() && Differing.empty(); }
};

// What is read of the accounts on no line: every one, or the first named with the sums and the count
// of all (All and AllTwice left empty), the whole list being read when it is asked for.
enum class LeftOutReading { Whole, Named };

// The columns that leave accounts out, count them twice, read them outside the screen's classes or
// show a margin apart from its lines, the working year first; empty when there is none or the screen
// covers no class.
std::vector<LeftOutColumn> AccountsOnNoLine(const ScreenDeclaration &aDeclaration, const CellContext &aContext,
                                            LeftOutReading aReading = LeftOutReading::Whole);

// Whether a line of the screen's working year places an account of the trial balance filed under
// aTemplateAccount, with its balance (debit positive; 0: on either side), as the listing above reads the
// lines; none when the screen covers no class of the account.
std::optional<bool> PlacedOnALine(const ScreenDeclaration &aDeclaration, const CellContext &aContext, const QString &aAccount,
                                  const QString &aTemplateAccount, TAmount aBalance);

// The same over the company type's statements whose lines place every account of their classes (11,
// 12, 16, 18): true when one of them places it, none when none of them covers its class.
std::optional<bool> TypeStatementsPlaceAccount(const CellContext &aContext, const QString &aAccount,
                                               const QString &aTemplateAccount, TAmount aBalance);

// The accounts of a column as the screen and the messages name them: "1211 دائن 70,978.05، ...", then
// whether there are more; each account held with its side and amount by no-break spaces.
// A line break after every aPerLine accounts (none for 0).
QString LeftOutAccountsText(const LeftOutColumn &aColumn, int aPerLine = 0);
// Every account of the columns, one a line, under its year's caption, with the sums; then the accounts
// two user's lists take, those read outside the classes and the margins apart, each under theirs: to be
// copied.
QString LeftOutWholeListText(const std::vector<LeftOutColumn> &aColumns);
// Whether the columns, naming aAtMost accounts each, name fewer than they leave out or count twice.
bool LeftOutMoreThanNamed(const std::vector<LeftOutColumn> &aColumns, qsizetype aAtMost = kLeftOutNamedAtMost);
// The columns, one a line (or lines), each under its year's caption followed by the sums of every
// account on no line, by side, then the first aAtMost names; then the accounts two user's lists take,
// those read outside the classes with their sum, and the margins apart from their lines. Empty for none.
QString LeftOutColumnsText(const std::vector<LeftOutColumn> &aColumns, int aPerLine = 0, qsizetype aAtMost = kLeftOutNamedAtMost);

}  // namespace zel
