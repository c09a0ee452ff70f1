#include "statements/cells/list_reading.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <tuple>

#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"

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

// The user's lists of a year, by cell code, as the outermost session read them; apart, those set for
// the year itself (no list carried over from the year before).
struct SessionLists {
    std::map<std::tuple<const void *, int, bool>, QHash<QString, std::optional<QStringList>>> byYear;
};
SessionLists *g_session = nullptr;

bool IsUsersRecord(const CellStore &aStore) { return aStore.IsOverridden(); }

}  // namespace

QString NormalizedListLine(const QString &aLine) {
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
    static const QRegularExpression readable(QStringLiteral("^-?[0-9][0-9A-Za-z.]*$"));
    return readable.match(aLine).hasMatch();
}

bool ListReading::Reads(const QString &aCode) const { return UnderAny(aCode, Codes) && !UnderAny(aCode, Less); }

ListReading ReadList(const QStringList &aLines) {
    QStringList codes, less;
    for (const QString &l : aLines) {
        const QString line = NormalizedListLine(l);
        if (!IsReadableListLine(line)) continue;
        if (line.startsWith(kLessMark)) less << line.mid(1);
        else codes << line;
    }
    ListReading r;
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

bool TakesFrom(CellDefaultKind aTaker, CellDefaultKind aGiver) {
    const ReadSide taker = SideOfKind(aTaker);
    return taker == ReadSide::Both || taker == SideOfKind(aGiver);
}

ListReadingSession::ListReadingSession() {
    if (g_session) return;
    g_session = new SessionLists;
    m_outer = true;
}

ListReadingSession::~ListReadingSession() {
    if (!m_outer) return;
    delete g_session;
    g_session = nullptr;
}

void ListReadingSession::Forget() {
    if (g_session) g_session->byYear.clear();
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

void GiveWayToUsersLists(const CellContext &aContext, const QString &aCode, LineReading &aReading,
                         const std::function<std::optional<QStringList>(const QString &)> &aUsersList) {
    const QString code = CellCode(aCode);
    const StatementColumn *column = ColumnLinesOf(aContext.CompanyType(), code);
    if (!column) return;
    const auto self = std::find_if(column->Lines.begin(), column->Lines.end(), [&code](const ColumnLine &l) { return l.Code == code; });
    if (self == column->Lines.end()) return;
    QStringList offForm;
    if (column->OffForm)
        for (const QString &off : column->OffForm(aContext)) offForm << CellCode(off);
    for (const ColumnLine &line : column->Lines)
        if (line.Code != code && TakesFrom(line.Kind, self->Kind) && !offForm.contains(line.Code))
            if (const std::optional<QStringList> users = aUsersList(line.Code)) {
                ListReading taken = ReadList(*users);
                if (!taken.Codes.isEmpty()) aReading.Taken.push_back(std::move(taken));
            }
}

LineReading LinesReading(const CellContext &aContext, const QString &aCode, int aYear, const QStringList &aLines, bool aUsers) {
    LineReading reading{ReadList(aLines), {}};
    if (!aUsers)
        GiveWayToUsersLists(aContext, aCode, reading, [&aContext, aYear](const QString &aLine) { return UsersList(aContext, aLine, aYear); });
    return reading;
}

std::optional<LineReading> CellReading(const CellContext &aContext, const QString &aCode, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return std::nullopt;
    CellStore store(*table);
    if (!store.Find(CellKey::ForYear(aCode, aYear))) return std::nullopt;
    const bool users = IsUsersRecord(store);
    return LinesReading(aContext, aCode, aYear, SplitAccountList(store.AccountList()), users);
}

}  // namespace zel
