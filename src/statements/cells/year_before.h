#pragma once
// The year before's column of a statement repeats what its working-year column computed for that
// year. A year-before cell's rule names the working-year cells of its line, each with the kind it is
// computed with and its design list; the value engine gives every previous-year kind asked of such a
// cell the rule's figure, so the screen, the printed page and the declaration read the same amount.

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "statements/cells/screen_amount.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/value_engine.h"

namespace zel {

class CellContext;

struct YearBeforeTerm {
    QString Code;  // the working-year cell
    CellDefaultKind Kind = CellDefaultKind::DB;
    QStringList Design;
    // The year-before cell of the term's line, when a total takes the term: a list the user set on that
    // cell computes the line's figure, and so its share of the total.
    QString YearBefore = QString();
    // A margin's line (MarginRule), the margin's design list: the user's list of the line, which the
    // margin's own term then leaves out with the line's design list; nothing without one.
    QStringList Beyond = QStringList();
};

// The terms add up on the first one's side: a term on the other side (a depreciation's credit beside
// a gross debit) counts negative, as the working year's net takes it off.
struct YearBeforeRule {
    std::vector<YearBeforeTerm> Terms;
};

using YearBeforeRules = QHash<QString, YearBeforeRule>;

// The previous-year kind that computes, for the year before, what a working-year kind computes for its
// own year (a kind without one, itself).
CellDefaultKind PreviousYearKindOf(CellDefaultKind aKind);
// Whether the kind counts debits positive.
bool IsDebitSideKind(CellDefaultKind aKind);

// The year-before cells of the statement screens, each defined beside its screen's lines: statement
// 11 (A, B and M's lists with aAbm, column 2 of its hidden lines left out with aHiddenColumn2; the
// exempt form's with the others), 12 and 16 (and its exempt form).
void AddStatement11YearBeforeRules(YearBeforeRules &aRules, bool aAbm, bool aHiddenColumn2);
void AddStatement12YearBeforeRules(YearBeforeRules &aRules);
void AddStatement16YearBeforeRules(YearBeforeRules &aRules);

// The rule of a year-before cell (upper-cased code) for the company type; null when it has none. The
// statement screens declare the rules from their own lines.
const YearBeforeRule *YearBeforeRuleOf(QChar aCompanyType, const QString &aCode);
// The year-before cell whose rule computes a working-year line (upper-cased code) for the year before;
// empty for none.
QString YearBeforeCellOf(QChar aCompanyType, const QString &aCode);

// The figure of aYear's year-before cell on the first term's side: the list the user set on the cell
// itself for aYear stands; otherwise each term's kind, for the year before, over the list the user set
// on the year-before cell of the term's line for aYear, else the list its working-year cell's record
// of that year sums (the design list without a record). A year-before list carried over into aYear
// with its balance was the year before's own: it does not stand (UsersOwnList).
ScreenAmount YearBeforeTotal(const CellContext &aContext, const YearBeforeRule &aRule, const QString &aLocation, int aYear);

// Whether a year-before cell's rule adds up other lines than its own (a margin, a result).
bool RuleOfOtherLines(const YearBeforeRule &aRule, const QString &aLocation);

// A margin or a result the user set a list on: the figure it shows, and what its lines give without
// his list (a year-before cell's rule over its lines, a margin's lines, else its design list).
struct ListedFigure {
    ScreenAmount Shown, OfLines;
};
// None for a cell without a list the user set on it for the year.
std::optional<ListedFigure> ListedFigureOf(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear = 0);

// What that figure reads: each line's reading with the working-year kind it is read by for the year
// before. The listing of the year before's accounts on no line reads the same.
struct YearBeforeReading {
    CellDefaultKind Kind;
    LineReading Reading;
    bool Users = false;  // a list the user set: two that read one account count it twice
};
std::vector<YearBeforeReading> YearBeforeReadings(const CellContext &aContext, const YearBeforeRule &aRule, const QString &aLocation,
                                                int aYear);

// What a list reading session keeps of one year's year-before figures on one cell table, so that a
// screen, a print run or an export reads each line's list and sums it once however many cells take
// it. It goes with the lists it read (ListReadingSession::Forget, a list written).
struct YearBeforeTermFigure {
    QStringList Design;  // the term's, told apart from another term of the same cell and kind
    YearBeforeReading Reading;
    std::optional<ScreenAmount> Figure;  // once asked
};
struct YearBeforeMemo {
    std::unordered_map<QString, YearBeforeTermFigure> Terms;  // by the term's cell, kind and line
    QHash<QString, ScreenAmount> Figures;                     // by the year-before cell
    QHash<QString, std::optional<QStringList>> OwnLists;      // UsersOwnList, by cell
    std::map<const StatementColumn *, ColumnLists> Columns;    // the lists the year before's lines give way to
};
// The session's memo of aYear on the context's cell table; null outside a session.
YearBeforeMemo *SessionYearBeforeMemo(const CellContext &aContext, int aYear);

}  // namespace zel
