#include "statements/cells/list_reading.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

#include "core/tables/company_tables.h"
#include "platform/dataset/connection.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/year_before.h"

namespace zel {

namespace {

bool UnderAny(const QString &aCode, const QStringList &aPrefixes) {
    return std::any_of(aPrefixes.cbegin(), aPrefixes.cend(), [&aCode](const QString &p) { return aCode.startsWith(p); });
}

// Sorted, distinct, none under another: a prefix sorts before every code it starts, and a code under
// one kept is under the last one kept.
QStringList Outermost(QStringList aCodes) {
    aCodes.sort();
    QStringList kept;
    for (const QString &code : aCodes)
        if (kept.isEmpty() || !code.startsWith(kept.back())) kept << code;
    return kept;
}

using ColumnTaking = ColumnLists;

}  // namespace

// The user's lists of a year, by cell code, as the outermost session read them (apart, those set for the
// year itself: no list carried over from the year before), the user's lists of each column that take
// something, and the year-before figures read from them, by cell table and year.
struct ListReadingKeep::Lists {
    std::map<std::tuple<const void *, int, bool>, QHash<QString, std::optional<QStringList>>> byYear;
    std::map<std::tuple<const void *, int, const StatementColumn *>, ColumnTaking> columns;
    std::map<std::pair<const void *, int>, YearBeforeMemo> yearBefore;
    // The cells' readings of a year (CellReading), by cell code: a screen's loading and its listing read each once.
    std::map<std::pair<const void *, int>, QHash<QString, std::optional<LineReading>>> cellReadings;
    std::map<const void *, AmountRowsMemo> amountRows;  // by amounts table
};

namespace {

using SessionLists = ListReadingKeep::Lists;
SessionLists *g_session = nullptr;
std::vector<SessionLists *> g_kept;  // the keeps alive, whether a session reads into them or not

void ForgetAll(SessionLists &aLists) {
    aLists.byYear.clear();
    aLists.columns.clear();
    aLists.yearBefore.clear();
    aLists.cellReadings.clear();
    aLists.amountRows.clear();
}

// Every list reading alive: the session's and the keeps'.
template <typename Work>
void EachReading(Work aWork) {
    if (g_session) aWork(*g_session);
    for (SessionLists *kept : g_kept)
        if (kept != g_session) aWork(*kept);
}

bool IsUsersRecord(const CellStore &aStore) { return aStore.IsOverridden(); }

}  // namespace

QString NormalizedListLine(const QString &aLine) {
    // Most lines are typed in plain ASCII without blanks: they stand as they are.
    if (std::all_of(aLine.cbegin(), aLine.cend(), [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; })) return aLine;
    QString line;
    line.reserve(aLine.size());
    for (const QChar c : aLine) {
        const char16_t u = c.unicode();
        if (c.isSpace() || c.category() == QChar::Other_Format) continue;
        if (u >= 0x0660 && u <= 0x0669) line += QChar(char16_t(u'0' + (u - 0x0660)));
        else if (u >= 0x06F0 && u <= 0x06F9) line += QChar(char16_t(u'0' + (u - 0x06F0)));
        else if (u == 0x2212) line += kLessMark;
        else line += c;
    }
    return line;
}

bool IsReadableListLine(const QString &aLine) {
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const qsizetype first = aLine.startsWith(kLessMark) ? 1 : 0;
    if (first >= aLine.size() || !digit(aLine[first].unicode())) return false;
    return std::all_of(aLine.cbegin() + first + 1, aLine.cend(), [&digit](QChar c) {
        const char16_t u = c.unicode();
        return digit(u) || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'.';
    });
}

bool ListReading::Reads(const QString &aCode) const { return UnderAny(aCode, Codes) && !UnderAny(aCode, Less); }

ListReading ReadList(const QStringList &aLines) {
    QStringList codes, less;
    codes.reserve(aLines.size());
    for (const QString &l : aLines) {
        const QString line = NormalizedListLine(l);
        if (!IsReadableListLine(line)) continue;
        if (line.startsWith(kLessMark)) less << line.mid(1);
        else codes << line;
    }
    ListReading r;
    r.Codes.reserve(codes.size());
    less = Outermost(less);
    // An exclusion takes out whatever it covers: an entry under it reads nothing.
    for (const QString &code : Outermost(codes))
        if (!UnderAny(code, less)) r.Codes << code;
    for (const QString &code : less)
        if (UnderAny(code, r.Codes)) r.Less << code;
    for (const QString &code : r.Codes)
        if (ReadsByTemplateAccount(code)) r.Templates << code;
    return r;
}

bool IsPreviousYearKindOf(CellDefaultKind aKind) {
    using K = CellDefaultKind;
    return aKind == K::PreviousYearDB || aKind == K::PreviousYearCR || aKind == K::PreviousYearDBOnly || aKind == K::PreviousYearCROnly;
}

ReadSide SideOfKind(CellDefaultKind aKind) {
    using K = CellDefaultKind;
    switch (aKind) {
    case K::DBOnly:
    case K::PreviousYearDBOnly: return ReadSide::Debit;
    case K::CROnly:
    case K::PreviousYearCROnly: return ReadSide::Credit;
    case K::DBWhenDebit: return ReadSide::DebitOfNet;
    case K::CRWhenCredit: return ReadSide::CreditOfNet;
    default: return ReadSide::Both;
    }
}

bool LineReading::Reads(const QString &aCode) const {
    return Own.Reads(aCode) && std::none_of(Taken.begin(), Taken.end(), [&aCode](const ListReading &t) { return t.Reads(aCode); });
}

bool LineReading::ReadsAccount(const QString &aCode, const QString &aTemplateAccount) const {
    if (Reads(aCode)) return true;
    return !aTemplateAccount.isEmpty() && Own.Templates.contains(aTemplateAccount) && Reads(aTemplateAccount) &&
           !UnderAny(aCode, Prefixes());
}

QStringList LineReading::Prefixes() const {
    QStringList all = Own.Codes + Own.Less;
    for (const ListReading &t : Taken) all << t.Codes << t.Less;
    all.sort();
    all.removeDuplicates();
    return all;
}

std::vector<std::pair<QString, int>> LineReading::Terms() const {
    // Every account under a prefix and under no longer one is read alike; a prefix's row counts what
    // it reads less what the prefix it is under reads.
    std::vector<std::pair<QString, int>> terms;
    if (Taken.empty() && Own.Less.isEmpty()) {
        // A list alone, with no exclusion: its codes, none under another, are its rows.
        terms.reserve(size_t(Own.Codes.size()));
        for (const QString &code : Own.Codes) terms.emplace_back(code, 1);
        return terms;
    }
    std::vector<std::pair<QString, bool>> open;  // the prefixes the current one is under, outermost first
    for (const QString &p : Prefixes()) {
        while (!open.empty() && !p.startsWith(open.back().first)) open.pop_back();
        const bool reads = Reads(p);
        const bool parentReads = !open.empty() && open.back().second;
        if (reads != parentReads) terms.emplace_back(p, reads ? 1 : -1);
        open.emplace_back(p, reads);
    }
    return terms;
}

bool LineReading::TakesBySide() const {
    return std::any_of(Taken.begin(), Taken.end(), [](const ListReading &t) { return t.Side != ReadSide::Both; });
}

LineReading LineReading::OfBalances(bool aDebit) const {
    LineReading of{Own, {}};
    of.Taken.reserve(Taken.size());
    const ReadSide side = aDebit ? ReadSide::Debit : ReadSide::Credit;
    for (const ListReading &t : Taken)
        if (t.Side == ReadSide::Both || t.Side == side) {
            of.Taken.push_back(t);
            of.Taken.back().Side = ReadSide::Both;
        }
    return of;
}

bool IsNettedClassCode(const QString &aCode) {
    return aCode.startsWith(QLatin1Char('6')) || aCode.startsWith(QLatin1Char('7'));
}

ListReading TakenWithin(ListReading aList, const QString &aClasses) {
    if (aClasses.isEmpty()) return aList;
    const auto outside = [&aClasses](const QString &aCode) { return aCode.isEmpty() || !aClasses.contains(aCode.front()); };
    aList.Codes.removeIf(outside);
    aList.Less.removeIf(outside);
    aList.Templates.removeIf(outside);
    return aList;
}

ListReadingKeep::ListReadingKeep() : m_lists(std::make_unique<Lists>()) { g_kept.push_back(m_lists.get()); }

ListReadingKeep::~ListReadingKeep() {
    std::erase(g_kept, m_lists.get());
    if (g_session == m_lists.get()) g_session = nullptr;
}

ListReadingSession::ListReadingSession() {
    if (g_session) return;
    g_session = new SessionLists;
    m_outer = m_owns = true;
}

ListReadingSession::ListReadingSession(ListReadingKeep &aKeep) {
    if (g_session) return;
    g_session = aKeep.m_lists.get();
    m_outer = true;
}

ListReadingSession::~ListReadingSession() {
    if (!m_outer) return;
    if (m_owns) delete g_session;
    g_session = nullptr;
}

void ListReadingSession::Forget() { EachReading(ForgetAll); }

void ListReadingSession::ListWritten(int aYear, bool aUsers, const QString &aCode) {
    EachReading([aYear, aUsers, &aCode](SessionLists &aLists) {
        if (aUsers) return ForgetAll(aLists);
        std::erase_if(aLists.yearBefore, [aYear](const auto &aEntry) { return aEntry.first.second == aYear + 1; });
        // A design list reads only for its own cell.
        for (auto &[key, readings] : aLists.cellReadings)
            if (key.second == aYear) {
                if (aCode.isEmpty()) readings.clear();
                else readings.remove(CellCode(aCode));
            }
    });
}

AmountRowsMemo *SessionAmountRows(const CellContext &aContext) {
    TTableBalanceToBePrinted *table = aContext.TableBalanceToBePrinted();
    if (!g_session || !table || !table->connection()) return nullptr;
    AmountRowsMemo &memo = g_session->amountRows[table];
    const quint64 serial = table->connection()->tableWriteSerial(table->tableName());
    if (memo.serial != serial) {
        memo.byYear.clear();
        memo.serial = serial;
    }
    return &memo;
}

YearBeforeMemo *SessionYearBeforeMemo(const CellContext &aContext, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!g_session || !table) return nullptr;
    return &g_session->yearBefore[{table, aYear}];
}

namespace {

std::optional<QStringList> SessionList(const CellContext &aContext, const QString &aCode, int aYear, bool aOfItsYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return std::nullopt;
    const auto read = [&]() -> std::optional<QStringList> {
        CellStore store(*table);
        if (!store.Find(CellKey::ForYear(aCode, aYear)) || !(aOfItsYear ? store.HoldsUsersListOfItsYear() : IsUsersRecord(store)))
            return std::nullopt;
        return SplitAccountList(store.AccountList());
    };
    if (!g_session) return read();
    QHash<QString, std::optional<QStringList>> &lists = g_session->byYear[{table, aYear, aOfItsYear}];
    const auto it = lists.constFind(aCode);
    if (it != lists.cend()) return *it;
    return *lists.insert(aCode, read());
}

}  // namespace

std::optional<QStringList> UsersList(const CellContext &aContext, const QString &aCode, int aYear) {
    return SessionList(aContext, aCode, aYear, false);
}

std::optional<QStringList> UsersListOfItsYear(const CellContext &aContext, const QString &aCode, int aYear) {
    return SessionList(aContext, aCode, aYear, true);
}

namespace {

using UsersListOf = std::function<std::optional<QStringList>(const QString &)>;

// The user's lists aUsersList gives for a column's lines that take something, by the line's index, in
// the column's order; only the lines aAsked admits are read. The lines the form leaves off take nothing.
ColumnTaking ReadColumnTaking(const CellContext &aContext, const StatementColumn &aColumn,
                              const std::function<bool(const ColumnLine &)> &aAsked, const UsersListOf &aUsersList,
                              const NetGivesWay &aNetGivesWay = {}) {
    QStringList offForm;
    if (aColumn.OffForm)
        for (const QString &off : aColumn.OffForm(aContext)) offForm << CellCode(off);
    ColumnTaking taking;
    for (size_t i = 0; i < aColumn.Lines.size(); ++i) {
        const ColumnLine &line = aColumn.Lines[i];
        if (!aAsked(line) || offForm.contains(line.Code)) continue;
        if (const std::optional<QStringList> users = aUsersList(line.Code)) {
            ListReading whole = ReadList(*users);
            ListReading taken = TakenWithin(whole, aColumn.Classes);
            // A line takes only the balances it counts (a one-sided line those on its side, a line over a
            // list's net on one side the whole list when its net is there): the others stay where they were.
            taken.Side = SideOfKind(line.Kind);
            // That net is its whole list's, as its own figure reads it.
            if (taken.Side == ReadSide::DebitOfNet || taken.Side == ReadSide::CreditOfNet) {
                LineReading net{std::move(whole), {}};
                if (aNetGivesWay) aNetGivesWay(line.Code, net);
                if (!net.Taken.empty() || net.Own.Codes != taken.Codes) taken.Net = std::make_shared<const LineReading>(std::move(net));
            }
            if (!taken.Codes.isEmpty()) taking.emplace_back(i, std::move(taken));
        }
    }
    return taking;
}

// The column of a line and the test of the lines whose user's lists take from it; none for a line of no column.
struct LineInColumn {
    const StatementColumn *Column = nullptr;
    std::function<bool(const ColumnLine &)> Takes;
};
LineInColumn FindInColumn(const CellContext &aContext, const QString &aCode) {
    const QString code = CellCode(aCode);
    std::size_t line = 0;
    const StatementColumn *column = ColumnLinesOf(aContext.CompanyType(), code, &line);
    if (!column) return {};
    return {column, [code](const ColumnLine &aLine) { return aLine.Code != code; }};
}

// A design list less what the user's lists of its column of the year take; a user's list as it stands.
LineReading ColumnReading(const CellContext &aContext, const QString &aCode, int aYear, ListReading aOwn, bool aUsers) {
    LineReading reading{std::move(aOwn), {}};
    if (aUsers) return reading;
    const LineInColumn in = FindInColumn(aContext, aCode);
    if (!in.Column) return reading;
    const UsersListOf users = [&aContext, aYear](const QString &aLine) { return UsersList(aContext, aLine, aYear); };
    // A session reads each column's lists once for all its lines.
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    std::optional<ColumnTaking> own;
    const ColumnTaking *taking = nullptr;
    if (g_session && table) {
        const auto key = std::make_tuple(static_cast<const void *>(table), aYear, in.Column);
        auto it = g_session->columns.find(key);
        if (it == g_session->columns.end())
            it = g_session->columns.emplace(key, ReadColumnTaking(aContext, *in.Column, [](const ColumnLine &) { return true; }, users)).first;
        taking = &it->second;
    } else {
        taking = &own.emplace(ReadColumnTaking(aContext, *in.Column, in.Takes, users));
    }
    for (const auto &[line, taken] : *taking)
        if (in.Takes(in.Column->Lines[line])) reading.Taken.push_back(taken);
    return reading;
}

// A record's stored list as a set. A cell's figure and its text read the same record one after the
// other: the last text read is not read again.
ListReading StoredList(const QString &aText) {
    thread_local QString lastText;
    thread_local ListReading last;
    thread_local bool read = false;
    if (read && aText == lastText) return last;
    last = ReadList(SplitAccountList(aText));
    lastText = aText;
    read = true;
    return last;
}

}  // namespace

LineReading LinesReading(const CellContext &aContext, const QString &aCode, int aYear, const QStringList &aLines, bool aUsers) {
    return ColumnReading(aContext, aCode, aYear, ReadList(aLines), aUsers);
}

namespace {

// What the user's lists of the lines outside a margin take off its design reading, and its own lines
// that have a user's list: their design list and their user's list alike, which the margin reads apart.
void MarginGivesWay(const CellContext &aContext, const MarginRule &aRule, LineReading &aReading, const UsersListOf &aUsersList) {
    if (aRule.Lines.isEmpty()) return;
    const StatementColumn *column = ColumnLinesOf(aContext.CompanyType(), aRule.Lines.front());
    if (!column) return;
    const auto outside = [&aRule](const ColumnLine &aLine) { return !aRule.Lines.contains(aLine.Code); };
    for (auto &[line, taken] : ReadColumnTaking(aContext, *column, outside, aUsersList)) aReading.Taken.push_back(std::move(taken));
    for (qsizetype i = 0; i < aRule.Lines.size(); ++i)
        if (const std::optional<QStringList> users = aUsersList(aRule.Lines[i])) {
            if (size_t(i) < aRule.Designs.size()) aReading.Taken.push_back(ReadList(aRule.Designs[size_t(i)]));
            aReading.Taken.push_back(ReadList(*users));
        }
}

}  // namespace

std::vector<LineReading> MarginReadings(const CellContext &aContext, const MarginRule &aRule, const ListReading &aDesign,
                                        const UsersListOf &aUsersList) {
    std::vector<LineReading> readings{LineReading{aDesign, {}}};
    MarginGivesWay(aContext, aRule, readings.front(), aUsersList);
    for (const QString &line : aRule.Lines)
        if (const std::optional<QStringList> users = aUsersList(line)) readings.push_back(LineReading{ReadList(*users), {}});
    return readings;
}

void GiveWayToUsersLists(const CellContext &aContext, const QString &aCode, LineReading &aReading, const UsersListOf &aUsersList,
                         std::map<const StatementColumn *, ColumnLists> *aKept, const NetGivesWay &aNetGivesWay) {
    if (const MarginRule *margin = MarginRuleOf(CellCode(aCode))) return MarginGivesWay(aContext, *margin, aReading, aUsersList);
    const LineInColumn in = FindInColumn(aContext, aCode);
    if (!in.Column) return;
    if (!aKept) {
        for (auto &[line, taken] : ReadColumnTaking(aContext, *in.Column, in.Takes, aUsersList, aNetGivesWay))
            aReading.Taken.push_back(std::move(taken));
        return;
    }
    auto it = aKept->find(in.Column);
    if (it == aKept->end())
        it = aKept->emplace(in.Column, ReadColumnTaking(aContext, *in.Column, [](const ColumnLine &) { return true; }, aUsersList, aNetGivesWay))
                 .first;
    for (const auto &[line, taken] : it->second)
        if (in.Takes(in.Column->Lines[line])) aReading.Taken.push_back(taken);
}

namespace {

std::optional<LineReading> ReadCell(TTblAccCmpnt &aTable, const CellContext &aContext, const QString &aCode, int aYear) {
    CellStore store(aTable);
    if (!store.Find(CellKey::ForYear(aCode, aYear))) return std::nullopt;
    const bool users = IsUsersRecord(store);
    return ColumnReading(aContext, aCode, aYear, StoredList(store.AccountList()), users);
}

}  // namespace

std::optional<LineReading> CellReading(const CellContext &aContext, const QString &aCode, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return std::nullopt;
    if (!g_session) return ReadCell(*table, aContext, aCode, aYear);
    QHash<QString, std::optional<LineReading>> &readings = g_session->cellReadings[{table, aYear}];
    const QString code = CellCode(aCode);
    const auto it = readings.constFind(code);
    if (it != readings.cend()) return *it;
    return *readings.insert(code, ReadCell(*table, aContext, aCode, aYear));
}

}  // namespace zel
