#pragma once
// What an account list reads, decided once for the figures and the listing of accounts on no line.
// A list is a set: the accounts coded under one of its entries and under none of its exclusions
// ("-62644"), however its lines repeat or overlap, so an account counts once. A line whose list is the
// design's gives way to the user's lists of its statement column: what they take it no longer reads.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "statements/cells/value_engine.h"

namespace zel {

class CellContext;

// A list line as the program reads it: Arabic-Indic digits as digits, "−" as "-", blanks removed.
QString NormalizedListLine(const QString &aLine);
// Whether a normalized line reads something: a code (a digit first, then digits, letters or ".") with
// at most one "-" before it. An empty line is no line at all.
bool IsReadableListLine(const QString &aLine);

// The sides of a balance a kind takes: the net, one side, or one side of the whole list's net.
enum class ReadSide { Both, Debit, Credit, DebitOfNet, CreditOfNet };
ReadSide SideOfKind(CellDefaultKind aKind);
bool IsPreviousYearKindOf(CellDefaultKind aKind);

struct LineReading;

// One list as a set of accounts.
struct ListReading {
    QStringList Codes;      // sorted, none under another
    QStringList Less;       // each under one of Codes, none under another
    QStringList Templates;  // the codes that name a template account ("451DB")
    // Taken off another line, the balances it takes: every one (Both); for a one-sided line's list those
    // on its side (Debit, Credit), account by account; for a line over its list's net on one side
    // (DebitOfNet, CreditOfNet) the whole list when its net is there.
    ReadSide Side = ReadSide::Both;
    // For a line over its list's net on one side, what its line reads of the whole list, whose net
    // decides: beyond the classes it takes from the other lines, less what its line gives way to; none
    // when that is the list itself.
    std::shared_ptr<const LineReading> Net;
    bool Reads(const QString &aCode) const;
};
ListReading ReadList(const QStringList &aLines);


// What one line reads: its list less what the user's lists of its column take.
struct LineReading {
    ListReading Own;
    std::vector<ListReading> Taken;
    bool Reads(const QString &aCode) const;
    // An account of the trial balance: read by its code, or by the template account its list names
    // when it is coded under no prefix of the reading (a prefix's row holds it, or it is taken).
    bool ReadsAccount(const QString &aCode, const QString &aTemplateAccount) const;
    // Every code prefix that decides what the line reads, sorted and distinct.
    QStringList Prefixes() const;
    // The BalPrt rows whose amounts, signed, add up to the accounts read: each account counted once.
    std::vector<std::pair<QString, int>> Terms() const;
    // Whether a list takes only the balances on one side of the accounts it reads.
    bool TakesBySide() const;
    // What the line reads of the accounts whose balance is on the debit side (aDebit), or the credit side.
    LineReading OfBalances(bool aDebit) const;
};

// An account line of a statement column, as the column's lines give way to one another.
struct ColumnLine {
    QString Code;  // upper-cased
    CellDefaultKind Kind = CellDefaultKind::DB;
};
struct StatementColumn {
    std::vector<ColumnLine> Lines;
    // The classes the statement covers: a user's list takes only their accounts from the other lines;
    // what it reads beyond them stays where the other lines have it, and is named.
    QString Classes;
    // The cells the form leaves off for the company: their lists take nothing.
    std::function<std::vector<QString>(const CellContext &)> OffForm;
};
// The account lines of the statement column the cell is on (itself included), and the cell's line
// there in aLine; null for a cell on none. The statement screens declare them (column_lines.cpp).
const StatementColumn *ColumnLinesOf(QChar aCompanyType, const QString &aCode, std::size_t *aLine = nullptr);

// Whether a statement's lines place every account of the classes it covers (its screen names the rest).
bool PlacesEveryAccount(int aStatement);

// The list the user set on a year's record of a cell; none for a design list or no record. The one
// place that tells a user's list from the design's.
std::optional<QStringList> UsersList(const CellContext &aContext, const QString &aCode, int aYear);
// The same, none for a list carried over into the year with its balance (UsersOwnList), kept by the
// session: the year-before cells' lists as the other lines of their column give way to them.
std::optional<QStringList> UsersListOfItsYear(const CellContext &aContext, const QString &aCode, int aYear);

// What a user's list takes from the other lines of its column, whatever sides they read: the accounts
// it reads of the classes the statement covers (aClasses; all of them when empty), of which a one-sided
// line's list takes only the balances on its side (its Side, set by the column).
ListReading TakenWithin(ListReading aList, const QString &aClasses);

// What sessions read, kept for the next outer session that names it: a screen's loading and its first
// listing read the lists once. It goes with what a session's Forget and ListWritten drop, and with
// itself.
class ListReadingKeep {
public:
    ListReadingKeep();
    ~ListReadingKeep();
    ListReadingKeep(const ListReadingKeep &) = delete;
    ListReadingKeep &operator=(const ListReadingKeep &) = delete;
    struct Lists;

private:
    friend class ListReadingSession;
    std::unique_ptr<Lists> m_lists;
};

// While a session lives, the user's lists of a year are read once and kept: a screen's loading and
// calculation, its listing, a print run, an export. Sessions nest; the outermost keeps the lists.
class ListReadingSession {
public:
    ListReadingSession();
    // An outermost session reads into aKeep and leaves there what it read.
    explicit ListReadingSession(ListReadingKeep &aKeep);
    ~ListReadingSession();
    ListReadingSession(const ListReadingSession &) = delete;
    ListReadingSession &operator=(const ListReadingSession &) = delete;
    // Forgets what the session read (a list was set or reset meanwhile, the trial balance rolled up).
    static void Forget();
    // A cell record's list of aYear was written (aUsers: a user's list set, changed or reset): what
    // the session read of it goes. A design list of a year is read by its own cell (aCode; every
    // cell of the year when not told) and by the next year's year-before figures only.
    static void ListWritten(int aYear, bool aUsers, const QString &aCode = {});

private:
    bool m_outer = false;
    bool m_owns = false;
};

// The amounts of the rows of the amounts table (BalPrt) a session looked up, by year and account code
// (none for a code without a row), and the table's write serial they were read at: a write to the table
// meanwhile drops them.
struct AmountRowsMemo {
    using Row = std::array<TAmount, 8>;  // DEBIT to SOLDECRPREVYEAR
    quint64 serial = 0;
    std::map<int, QHash<QString, std::optional<Row>>> byYear;
};
// The session's memo of the context's amounts table; null outside a session.
AmountRowsMemo *SessionAmountRows(const CellContext &aContext);

// The reading of a cell's record of the year: the user's list as it stands, a design list less the
// user's lists of its column of that year; none without a record.
std::optional<LineReading> CellReading(const CellContext &aContext, const QString &aCode, int aYear);
// The same over given lines, the user's (aUsers) or the design's.
LineReading LinesReading(const CellContext &aContext, const QString &aCode, int aYear, const QStringList &aLines, bool aUsers);
// Takes off a design line's reading what the other lines of its column take by the lists aUsersList
// gives for them (a line's code in, the user's list out, none for a design list); off a margin's, what
// the lines outside it take. With aKept, the lists of each column are read once for all its lines and
// kept there, by column. A list over its net on one side takes by the net of what its line reads of
// it: aNetGivesWay takes off that reading what the line's list gives way to itself (none: it stands whole).
using ColumnLists = std::vector<std::pair<size_t, ListReading>>;  // by the line's index in its column
using NetGivesWay = std::function<void(const QString &aLine, LineReading &aReading)>;
void GiveWayToUsersLists(const CellContext &aContext, const QString &aCode, LineReading &aReading,
                         const std::function<std::optional<QStringList>(const QString &)> &aUsersList,
                         std::map<const StatementColumn *, ColumnLists> *aKept = nullptr, const NetGivesWay &aNetGivesWay = {});

// A margin of a statement's lines (12's 130, 210 and 260): one figure over its design list for the
// lines it stands for. Their user's lists move accounts in and out of it: what those of the lines
// outside it take it no longer reads; an own line with a user's list counts in it by that list, not by
// its design list, so that what the list leaves on no line leaves the margin too.
// Without a user's list it reads its list as it stands.
struct MarginRule {
    QStringList Lines;  // the working-year cells of its lines, upper-cased
    std::vector<QStringList> Designs;  // the design list of each of them
};
// The rule of a margin's working-year cell (upper-cased code); null for any other cell. Statement 12
// declares its margins beside its lines.
const MarginRule *MarginRuleOf(const QString &aCode);
// The readings a margin's figure adds up: its design reading less what the user's lists aUsersList
// gives for the lines outside it take and less its own lines that have a user's list, then each of those
// lists.
std::vector<LineReading> MarginReadings(const CellContext &aContext, const MarginRule &aRule, const ListReading &aDesign,
                                        const std::function<std::optional<QStringList>(const QString &)> &aUsersList);

// The list a cell's account-list dialog shows: the list its figure reads, so that confirming it changes
// nothing. The user's list set there; for a year-before cell, what the year before's statement read of
// the line (the user's list of that year where there was one); for a line that gave accounts to another
// line's user's list, its list without them; a margin, its lines' lists. aDesign without a record
// (value_engine.cpp).
QStringList ShownAccountList(const CellContext &aContext, const QString &aLocation, const QStringList &aDesign, int aYear = 0);

// The kind's sum over a reading (value_engine.cpp), as SumAccountList over a list.
TAmount SumReading(const CellContext &aContext, CellDefaultKind aKind, const LineReading &aReading, int aYear = 0);
// A class 6 or 7 entry's row is the net of its accounts: a one-sided list takes such an entry by its net
// as it reads it (less its exclusions), whole when on its side, else not at all; its other entries
// account by account. The reading with its lists' class 6 and 7 entries so settled, for the year's own
// columns or its year-before columns (aPreviousYear) (value_engine.cpp).
LineReading NettedEntriesSettled(const CellContext &aContext, const LineReading &aReading, int aYear, bool aPreviousYear);
// Whether a code is of the classes whose grouping rows hold the net of their accounts.
bool IsNettedClassCode(const QString &aCode);

}  // namespace zel
