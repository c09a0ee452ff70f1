#include "statements/cells/value_engine.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/statement.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/provisions.h"
#include "statements/cells/year_before.h"

namespace zel {

namespace {

using BalPrt = TTableBalanceToBePrinted;
using Kind = CellDefaultKind;

bool IsPreviousYearKind(Kind aKind) {
    return aKind == Kind::PreviousYearDB || aKind == Kind::PreviousYearCR || aKind == Kind::PreviousYearDBOnly ||
           aKind == Kind::PreviousYearCROnly;
}

// The kind's term of a row's amounts on one year's columns, the first (DEBIT) at aFirst; only the
// columns the kind needs are read (a previous-year kind reads the year before's as its own).
template <typename Row>
ScreenAmount Term(Row &aRow, int aFirst, Kind aKind) {
    switch (aKind) {
    case Kind::DB:
    case Kind::DBWhenDebit:
    case Kind::PreviousYearDB: return ScreenAmount(aRow.FldRdAmount(aFirst)) - aRow.FldRdAmount(aFirst + 1);
    case Kind::CR:
    case Kind::CRWhenCredit:
    case Kind::PreviousYearCR: return ScreenAmount(aRow.FldRdAmount(aFirst + 1)) - aRow.FldRdAmount(aFirst);
    case Kind::DBOnly:
    case Kind::PreviousYearDBOnly: return aRow.FldRdAmount(aFirst + 2);
    case Kind::CROnly:
    case Kind::PreviousYearCROnly: return aRow.FldRdAmount(aFirst + 3);
    }
    return ScreenAmount();
}

// The routines read only the amounts of the rows they find: the rows are read without the rest.
BalPrt *AmountsTable(const CellContext &aContext) {
    BalPrt *table = aContext.TableBalanceToBePrinted();
    if (table)
        table->ReadFieldsOnly({BalPrt::DEBIT, BalPrt::CREDIT, BalPrt::SOLDEDB, BalPrt::SOLDECR, BalPrt::DEBITPREVYEAR,
                               BalPrt::CREDITPREVYEAR, BalPrt::SOLDEDBPREVYEAR, BalPrt::SOLDECRPREVYEAR});
    return table;
}

bool FindRow(BalPrt &aTable, int aYear, const QString &aCode) {
    aTable.SetOrderByYearAcc(aYear, aCode);
    return aTable.hasCurrentRecord();
}

// The account list of the cell's record of the year; none without a record.
std::optional<QStringList> StoredList(const CellContext &aContext, const QString &aLocation, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return std::nullopt;
    CellStore store(*table);
    if (!store.Find(CellKey::ForYear(aLocation, aYear))) return std::nullopt;
    return SplitAccountList(store.AccountList());
}

bool EmptyTextKind(Kind aKind) {
    return aKind == Kind::DBOnly || aKind == Kind::PreviousYearDB || aKind == Kind::PreviousYearCROnly;
}

ScreenAmount ListTotal(const CellContext &aContext, CellDefaultKind aKind, const LineReading &aReading, int aYear);

TAmount CellDefault(const CellContext &aContext, Kind aKind, const QString &aLocation, const QStringList &aLines, int aYear) {
    const int year = aContext.YearOrWorking(aYear);
    const TAmount value = ListTotal(aContext, aKind, LinesReading(aContext, aLocation, year, aLines, false), year).Amount();
    if (!IsPreviousYearKind(aKind)) SaveLocationAccountList(aContext, aLocation, JoinAccountList(aLines));
    return value;
}

TAmount TemplateSum(const CellContext &aContext, const QString &aTemplateAccount, int aYear, int aField) {
    TTableBalance *balance = aContext.TableBalance();
    if (!balance) return TAmount();
    balance->SetOrderByYearTemplateAcc(aYear, aTemplateAccount);
    TAmount sum;
    for (; !balance->eof() && balance->hasCurrentRecord(); balance->next()) sum += balance->FldRdAmount(aField);
    return sum;
}

TAmount AccountField(const CellContext &aContext, const QString &aAccount, int aYear, int aField) {
    BalPrt *table = AmountsTable(aContext);
    if (!table || !FindRow(*table, aContext.YearOrWorking(aYear), aAccount)) return TAmount();
    return table->FldRdAmount(aField);
}

}  // namespace

// The partners' current accounts stand in the template chart as "451DB" and "451CR", by the side of
// their balance: codes no chart account is numbered under. Such an entry also reads the accounts whose
// template account it is; an account coded under an entry of the list (the entry itself, or "450" beside
// "451DB") is in that entry's BalPrt row already.
bool ReadsByTemplateAccount(const QString &aEntry) {
    return std::any_of(aEntry.begin(), aEntry.end(), [](QChar c) { return !c.isDigit() && c != QLatin1Char('.'); });
}

namespace {

bool UnderAnyPrefix(const QString &aCode, const QStringList &aPrefixes) {
    return std::any_of(aPrefixes.begin(), aPrefixes.end(), [&aCode](const QString &p) { return aCode.startsWith(p); });
}

// A row's amounts (DEBIT to SOLDECRPREVYEAR) as a session keeps them, read as the table's row is.
struct KeptRow {
    const AmountRowsMemo::Row &amounts;
    TAmount FldRdAmount(int aField) const { return amounts[size_t(aField - BalPrt::DEBIT)]; }
};
static_assert(BalPrt::SOLDECRPREVYEAR - BalPrt::DEBIT + 1 == std::tuple_size_v<AmountRowsMemo::Row>);

// The amounts of the row (aYear, aCode) of the amounts table, kept for the session: a screen's
// working-year and year-before figures read the same rows. None without the row.
std::optional<AmountRowsMemo::Row> KeptAmounts(AmountRowsMemo &aMemo, BalPrt &aTable, int aYear, const QString &aCode) {
    QHash<QString, std::optional<AmountRowsMemo::Row>> &kept = aMemo.byYear[aYear];
    if (const auto it = kept.constFind(aCode); it != kept.cend()) return *it;
    std::optional<AmountRowsMemo::Row> row;
    if (FindRow(aTable, aYear, aCode)) {
        row.emplace();
        for (size_t i = 0; i < row->size(); ++i) (*row)[i] = aTable.FldRdAmount(BalPrt::DEBIT + int(i));
    }
    kept.insert(aCode, row);
    return row;
}

// The reading's amounts: each of its rows looked up as it stands, signed, so that every account read
// counts once. The previous year reads the previous-year columns of the year's row or, when that row
// is missing, the row of the year before. A template account the list names adds its accounts coded
// under no prefix of the reading. The sum is wide: past the largest amount it is still a sum with its
// sign.
template <typename TermOf>
ScreenAmount SumLines(const CellContext &aContext, const LineReading &aReading, int aYear, bool aPreviousYear, TermOf aTerm) {
    BalPrt *table = AmountsTable(aContext);
    if (!table) return ScreenAmount();
    ScreenAmount sum;
    AmountRowsMemo *memo = SessionAmountRows(aContext);
    for (const auto &[prefix, sign] : aReading.Terms()) {
        ScreenAmount part;
        // Outside a session only the columns the term needs are read, straight from the table.
        if (!memo) {
            if (FindRow(*table, aYear, prefix)) part = aTerm(*table, aPreviousYear ? BalPrt::DEBITPREVYEAR : BalPrt::DEBIT);
            else if (aPreviousYear && FindRow(*table, aYear - 1, prefix)) part = aTerm(*table, BalPrt::DEBIT);
        } else if (const std::optional<AmountRowsMemo::Row> row = KeptAmounts(*memo, *table, aYear, prefix)) {
            KeptRow kept{*row};
            part = aTerm(kept, aPreviousYear ? BalPrt::DEBITPREVYEAR : BalPrt::DEBIT);
        } else if (aPreviousYear) {
            if (const std::optional<AmountRowsMemo::Row> before = KeptAmounts(*memo, *table, aYear - 1, prefix)) {
                KeptRow kept{*before};
                part = aTerm(kept, BalPrt::DEBIT);
            }
        }
        sum += sign > 0 ? part : -part;
    }
    TTableBalance *balance = aContext.TableBalance();
    if (!balance || aReading.Own.Templates.isEmpty()) return sum;
    const QStringList prefixes = aReading.Prefixes();
    for (const QString &templateAccount : aReading.Own.Templates) {
        if (!aReading.Reads(templateAccount)) continue;
        balance->SetOrderByYearTemplateAcc(aPreviousYear ? aYear - 1 : aYear, templateAccount);
        for (; !balance->eof() && balance->hasCurrentRecord(); balance->next())
            if (!UnderAnyPrefix(balance->FldRdString(TTableBalance::ACCCODE), prefixes))
                sum += aTerm(*balance, TTableBalance::DEBIT);
    }
    return sum;
}

// The kind's term of a row's accounts whose balance is on one side (the debit balances when aDebit):
// a row holds their sums apart (SOLDEDB, SOLDECR).
template <typename Row>
ScreenAmount TermOfBalances(Row &aRow, int aFirst, Kind aKind, bool aDebit) {
    const TAmount balances = aRow.FldRdAmount(aFirst + (aDebit ? 2 : 3));
    switch (aKind) {
    case Kind::DB:
    case Kind::DBWhenDebit:
    case Kind::PreviousYearDB: return aDebit ? ScreenAmount(balances) : -ScreenAmount(balances);
    case Kind::CR:
    case Kind::CRWhenCredit:
    case Kind::PreviousYearCR: return aDebit ? -ScreenAmount(balances) : ScreenAmount(balances);
    case Kind::DBOnly:
    case Kind::PreviousYearDBOnly: return aDebit ? ScreenAmount(balances) : ScreenAmount();
    case Kind::CROnly:
    case Kind::PreviousYearCROnly: return aDebit ? ScreenAmount() : ScreenAmount(balances);
    }
    return ScreenAmount();
}

bool IsOneSidedKind(Kind aKind) {
    const ReadSide side = SideOfKind(aKind);
    return side == ReadSide::Debit || side == ReadSide::Credit;
}

// The exclusions of a list under one of its entries.
QStringList LessUnder(const ListReading &aList, const QString &aEntry) {
    QStringList less;
    for (const QString &l : aList.Less)
        if (l.startsWith(aEntry)) less << l;
    return less;
}

// The net of a list entry as a line reads it, debit positive.
ScreenAmount EntryNet(const CellContext &aContext, const LineReading &aEntry, int aYear, bool aPreviousYear) {
    return ListTotal(aContext, aPreviousYear ? Kind::PreviousYearDB : Kind::DB, aEntry, aYear);
}

ScreenAmount ListTotal(const CellContext &aContext, CellDefaultKind aKind, const LineReading &aReading, int aYear) {
    const int year = aContext.YearOrWorking(aYear);
    const bool previousYear = IsPreviousYearKind(aKind);
    // A one-sided line reads a class 6 or 7 entry by its net as read, less its exclusions and what the
    // other lines take: its side of that net, never less than nothing.
    if (IsOneSidedKind(aKind) && (!aReading.Own.Less.isEmpty() || !aReading.Taken.empty()) &&
        std::any_of(aReading.Own.Codes.begin(), aReading.Own.Codes.end(), IsNettedClassCode)) {
        LineReading rest = aReading;
        rest.Own.Codes.removeIf(IsNettedClassCode);
        rest.Own.Less.removeIf(IsNettedClassCode);
        ScreenAmount total = rest.Own.Codes.isEmpty() ? ScreenAmount() : ListTotal(aContext, aKind, rest, year);
        const bool debit = IsDebitSideKind(aKind);
        for (const QString &entry : aReading.Own.Codes) {
            if (!IsNettedClassCode(entry)) continue;
            ListReading own;
            own.Codes = {entry};
            own.Less = LessUnder(aReading.Own, entry);
            const ScreenAmount net = EntryNet(aContext, LineReading{own, aReading.Taken}, year, previousYear);
            const ScreenAmount side = debit ? net : -net;
            if (side > ScreenAmount()) total += side;
        }
        return total;
    }
    ScreenAmount total;
    if (aReading.TakesBySide()) {
        // A one-sided line's list took the balances on its side: the accounts are read by their balance's side.
        const LineReading settled = NettedEntriesSettled(aContext, aReading, year, previousYear);
        if (settled.TakesBySide()) {
            for (const bool debit : {true, false})
                total += SumLines(aContext, settled.OfBalances(debit), year, previousYear,
                                  [aKind, debit](auto &aRow, int aFirst) { return TermOfBalances(aRow, aFirst, aKind, debit); });
        } else {
            total = SumLines(aContext, settled, year, previousYear, [aKind](auto &aRow, int aFirst) { return Term(aRow, aFirst, aKind); });
        }
    } else {
        total = SumLines(aContext, aReading, year, previousYear, [aKind](auto &aRow, int aFirst) { return Term(aRow, aFirst, aKind); });
    }
    const bool onItsSideOnly = aKind == Kind::DBWhenDebit || aKind == Kind::CRWhenCredit;
    return onItsSideOnly && total < ScreenAmount() ? ScreenAmount() : total;
}

// A working-year kind's total over a list for the year before of aYear: its previous-year kind, and
// for a line that takes one side only, the same side of the year before's net.
ScreenAmount PreviousYearTotal(const CellContext &aContext, Kind aKind, const LineReading &aReading, int aYear) {
    const bool debit = IsDebitSideKind(aKind);
    const bool ownSideOnly = aKind == Kind::DBWhenDebit || aKind == Kind::CRWhenCredit;
    const Kind previous = !ownSideOnly ? PreviousYearKindOf(aKind) : debit ? Kind::PreviousYearDB : Kind::PreviousYearCR;
    const ScreenAmount total = ListTotal(aContext, previous, aReading, aYear);
    return ownSideOnly && total < ScreenAmount() ? ScreenAmount() : total;
}

// The figure of a year-before cell, kept while a list reading session lives: a screen, a print run
// or an export asks it of every kind, text and total that shows it.
ScreenAmount YearBeforeFigure(const CellContext &aContext, const YearBeforeRule &aRule, const QString &aLocation, int aYear) {
    YearBeforeMemo *memo = SessionYearBeforeMemo(aContext, aYear);
    if (!memo) return YearBeforeTotal(aContext, aRule, aLocation, aYear);
    const QString key = aContext.CompanyType() + aLocation;
    const auto it = memo->Figures.constFind(key);
    if (it != memo->Figures.cend()) return *it;
    // Reading writes nothing: the memo stands while the figure is read.
    return *memo->Figures.insert(key, YearBeforeTotal(aContext, aRule, aLocation, aYear));
}

}  // namespace

CellDefaultKind PreviousYearKindOf(CellDefaultKind aKind) {
    switch (aKind) {
    case Kind::DB: return Kind::PreviousYearDB;
    case Kind::CR: return Kind::PreviousYearCR;
    case Kind::DBOnly: return Kind::PreviousYearDBOnly;
    case Kind::CROnly: return Kind::PreviousYearCROnly;
    default: return aKind;
    }
}

bool IsDebitSideKind(CellDefaultKind aKind) {
    switch (aKind) {
    case Kind::DB:
    case Kind::DBOnly:
    case Kind::DBWhenDebit:
    case Kind::PreviousYearDB:
    case Kind::PreviousYearDBOnly: return true;
    default: return false;
    }
}

LineReading NettedEntriesSettled(const CellContext &aContext, const LineReading &aReading, int aYear, bool aPreviousYear) {
    if (!aReading.TakesBySide()) return aReading;
    const int year = aContext.YearOrWorking(aYear);
    LineReading settled{aReading.Own, {}};
    settled.Taken.reserve(aReading.Taken.size());
    for (const ListReading &taken : aReading.Taken) {
        if (taken.Side == ReadSide::DebitOfNet || taken.Side == ReadSide::CreditOfNet) {
            // A line over its list's net on one side counts the whole list there, or nothing.
            const ScreenAmount net = EntryNet(aContext, taken.Net ? *taken.Net : LineReading{taken, {}}, year, aPreviousYear);
            if (taken.Side == ReadSide::DebitOfNet ? net > ScreenAmount() : net < ScreenAmount()) {
                settled.Taken.push_back(taken);
                settled.Taken.back().Side = ReadSide::Both;
            }
            continue;
        }
        if (taken.Side == ReadSide::Both || std::none_of(taken.Codes.begin(), taken.Codes.end(), IsNettedClassCode)) {
            settled.Taken.push_back(taken);
            continue;
        }
        ListReading bySide = taken, whole;
        bySide.Codes.removeIf(IsNettedClassCode);
        bySide.Less.removeIf(IsNettedClassCode);
        bySide.Templates.removeIf(IsNettedClassCode);
        for (const QString &entry : taken.Codes) {
            if (!IsNettedClassCode(entry)) continue;
            ListReading own;
            own.Codes = {entry};
            own.Less = LessUnder(taken, entry);
            const ScreenAmount net = EntryNet(aContext, LineReading{own, {}}, year, aPreviousYear);
            if (taken.Side == ReadSide::Debit ? net > ScreenAmount() : net < ScreenAmount()) {
                whole.Codes << own.Codes;
                whole.Less << own.Less;
            }
        }
        if (!bySide.Codes.isEmpty()) settled.Taken.push_back(std::move(bySide));
        if (!whole.Codes.isEmpty()) settled.Taken.push_back(std::move(whole));
    }
    return settled;
}

TAmount SumReading(const CellContext &aContext, CellDefaultKind aKind, const LineReading &aReading, int aYear) {
    return ListTotal(aContext, aKind, aReading, aYear).Amount();
}

TAmount SumAccountList(const CellContext &aContext, CellDefaultKind aKind, const QStringList &aLines, int aYear) {
    return ListTotal(aContext, aKind, LineReading{ReadList(aLines), {}}, aYear).Amount();
}

ScreenAmount CalcDefaultTotal(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear) {
    const int year = aContext.YearOrWorking(aYear);
    if (IsPreviousYearKind(aKind))
        if (const YearBeforeRule *rule = YearBeforeRuleOf(aContext.CompanyType(), CellCode(aLocation))) {
            const ScreenAmount figure = YearBeforeFigure(aContext, *rule, aLocation, year);
            return IsDebitSideKind(aKind) == IsDebitSideKind(rule->Terms.front().Kind) ? figure : -figure;
        }
    const std::optional<LineReading> reading = CellReading(aContext, aLocation, year);
    if (!reading) return ScreenAmount();
    if (!IsPreviousYearKind(aKind) && ProvisionRuleOf(CellCode(aLocation)) && ProvisionBeyondItsGross(aContext, aLocation, year))
        return ScreenAmount();
    // A margin follows the accounts the user's lists of the year move between its lines and the others.
    if (const MarginRule *margin = IsPreviousYearKind(aKind) ? nullptr : MarginRuleOf(CellCode(aLocation));
        margin && !UsersList(aContext, aLocation, year)) {
        ScreenAmount sum;
        const auto users = [&aContext, year](const QString &aLine) { return UsersList(aContext, aLine, year); };
        for (const LineReading &r : MarginReadings(aContext, *margin, reading->Own, users)) sum += ListTotal(aContext, aKind, r, year);
        return sum;
    }
    return ListTotal(aContext, aKind, *reading, year);
}

bool ProvisionBeyondItsGross(const CellContext &aContext, const QString &aCode, int aYear) {
    const ProvisionRule *rule = ProvisionRuleOf(CellCode(aCode));
    if (!rule) return false;
    const int year = aContext.YearOrWorking(aYear);
    const std::optional<LineReading> reading = CellReading(aContext, aCode, year);
    return reading && ListTotal(aContext, rule->Kind, *reading, year) > CalcDefaultTotal(aContext, rule->GrossKind, rule->Gross, year);
}

namespace {

// Whether two lists read the same accounts.
bool SameReading(const QStringList &aOne, const QStringList &aOther) {
    const ListReading one = ReadList(aOne), other = ReadList(aOther);
    return one.Codes == other.Codes && one.Less == other.Less;
}

// UsersOwnList, but for a result's or a margin's year-before cell whose list is the one it shows (its
// design): that list is its lines' own, and the cell keeps their figure.
std::optional<QStringList> OwnListOfItsLines(const CellContext &aContext, const QString &aLocation, int aYear) {
    std::optional<QStringList> own = UsersOwnList(aContext, aLocation, aYear);
    if (!own) return own;
    const QString code = CellCode(aLocation);
    const YearBeforeRule *rule = YearBeforeRuleOf(aContext.CompanyType(), code);
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!rule || !table || !RuleOfOtherLines(*rule, code)) return own;
    CellStore store(*table);
    if (store.Find(CellKey::ForYear(aLocation, aContext.YearOrWorking(aYear))) && SameReading(*own, SplitAccountList(store.OldAccount())))
        return std::nullopt;
    return own;
}

// OwnListOfItsLines, kept while a session lives.
std::optional<QStringList> OwnList(const CellContext &aContext, const QString &aLocation, int aYear) {
    YearBeforeMemo *memo = SessionYearBeforeMemo(aContext, aYear);
    if (!memo) return OwnListOfItsLines(aContext, aLocation, aYear);
    const auto it = memo->OwnLists.constFind(aLocation);
    if (it != memo->OwnLists.cend()) return *it;
    return *memo->OwnLists.insert(aLocation, OwnListOfItsLines(aContext, aLocation, aYear));
}

// Whether a list the user set on a year-before cell is read term by term: a net cell (an asset's gross
// less its provisions) shows its columns' lists as one, and its own list is its whole reading, each
// column's kind reading what of it falls under that column's design; else it stands whole for the rule
// (a margin, a result, a line of one column).
bool OwnListReadTermByTerm(const YearBeforeRule &aRule, const QString &aLocation) {
    return aRule.Terms.size() > 1 && !RuleOfOtherLines(aRule, aLocation);
}

// The list the user set on the year-before cell itself for aYear: it stands whole, for its first kind.
std::optional<YearBeforeReading> OwnYearBeforeReading(const CellContext &aContext, const YearBeforeRule &aRule,
                                                      const QString &aLocation, int aYear) {
    if (OwnListReadTermByTerm(aRule, aLocation)) return std::nullopt;
    if (const std::optional<QStringList> lines = OwnList(aContext, aLocation, aYear))
        return YearBeforeReading{aRule.Terms.front().Kind, LineReading{ReadList(*lines), {}}, true};
    return std::nullopt;
}

// The list the user set for the year before of aYear on a working-year line: on the line's year-before
// cell for aYear, else on the line itself for the year before.
std::optional<QStringList> YearBeforeUsersList(const CellContext &aContext, const QString &aLine, int aYear) {
    const QString yearBefore = YearBeforeCellOf(aContext.CompanyType(), aLine);
    if (!yearBefore.isEmpty())
        if (std::optional<QStringList> own = UsersListOfItsYear(aContext, yearBefore, aYear)) return own;
    return UsersList(aContext, aLine, aYear - 1);
}

// The list the user set for aYear on the year-before cell of a working-year line; none without one.
std::optional<QStringList> ListSetSinceOn(const CellContext &aContext, const QString &aLine, int aYear) {
    const QString yearBefore = YearBeforeCellOf(aContext.CompanyType(), aLine);
    if (yearBefore.isEmpty()) return std::nullopt;
    return UsersListOfItsYear(aContext, yearBefore, aYear);
}

// The year before's own list of a line gives way to the lists set since on the year-before cells, as the
// design list does: what the year before read, confirmed that year, reads the same here. A margin's gives
// way to those of the lines outside it, and leaves its own lines whose year-before cells have one (their
// terms count them).
void GiveWayToListsSetSince(const CellContext &aContext, const QString &aLine, int aYear, LineReading &aReading) {
    const auto since = [&aContext, aYear](const QString &aOther) { return ListSetSinceOn(aContext, aOther, aYear); };
    GiveWayToUsersLists(aContext, aLine, aReading, since);
    if (const MarginRule *margin = MarginRuleOf(CellCode(aLine)))
        for (const QString &line : margin->Lines)
            if (since(line))
                if (const std::optional<QStringList> before = UsersList(aContext, line, aYear - 1)) aReading.Taken.push_back(ReadList(*before));
}

// A term's reading: the list the user set on its line's year-before cell for aYear, else the year
// before's own reading of its line; a design list there is what the user's lists of the year before
// leave, whether set on the year-before cells or on the lines that year.
YearBeforeTermFigure TermFigure(const CellContext &aContext, const YearBeforeTerm &aTerm, int aYear, YearBeforeMemo *aMemo,
                                bool aOwnListStands = true) {
    if (!aTerm.Beyond.isEmpty()) {
        // A margin's line counts in it by its user's list: the one set since on its year-before cell stands
        // whole; the year before's own reads here as the line's own term reads it.
        if (std::optional<QStringList> since = ListSetSinceOn(aContext, aTerm.Code, aYear))
            return {aTerm.Design, {aTerm.Kind, LineReading{ReadList(*since), {}}, true}, std::nullopt};
        const std::optional<QStringList> before = UsersList(aContext, aTerm.Code, aYear - 1);
        LineReading moved;
        if (before) {
            moved.Own = ReadList(*before);
            GiveWayToListsSetSince(aContext, aTerm.Code, aYear, moved);
        }
        return {aTerm.Design, {aTerm.Kind, std::move(moved), before.has_value()}, std::nullopt};
    }
    std::optional<LineReading> reading;
    bool users = false;
    if (!aTerm.YearBefore.isEmpty() && aOwnListStands)
        if (const std::optional<QStringList> lines = OwnList(aContext, aTerm.YearBefore, aYear)) {
            reading = LineReading{ReadList(*lines), {}};
            users = true;
        }
    if (!reading) {
        const std::optional<QStringList> stored = CellAccountList(aContext, aTerm.Code, aYear - 1);
        users = stored && UsersList(aContext, aTerm.Code, aYear - 1);
        reading = LineReading{ReadList(stored ? *stored : aTerm.Design), {}};
        if (!users) {
            // A list of the year before over its net on one side takes by the net of what it reads here,
            // less what it gave to the lists set since; one set since stands whole.
            const NetGivesWay netGivesWay = [&aContext, aYear](const QString &aLine, LineReading &aNet) {
                if (!ListSetSinceOn(aContext, aLine, aYear)) GiveWayToListsSetSince(aContext, aLine, aYear, aNet);
            };
            GiveWayToUsersLists(
                aContext, aTerm.Code, *reading, [&aContext, aYear](const QString &aLine) { return YearBeforeUsersList(aContext, aLine, aYear); },
                aMemo ? &aMemo->Columns : nullptr, netGivesWay);
        } else
            GiveWayToListsSetSince(aContext, aTerm.Code, aYear, *reading);
    }
    return {aTerm.Design, {aTerm.Kind, std::move(*reading), users}, std::nullopt};
}

// The session's key of a term: its cell, kind and line (the company type decides the columns).
QString TermKey(const CellContext &aContext, const YearBeforeTerm &aTerm) {
    QString key;
    key.reserve(aTerm.Code.size() + aTerm.YearBefore.size() + 2);
    key += aTerm.Code;
    key += aContext.CompanyType();
    key += QChar(u'0' + int(aTerm.Kind));
    key += aTerm.YearBefore;
    if (!aTerm.Beyond.isEmpty()) key += QLatin1Char('>') + aTerm.Beyond.join(QLatin1Char(','));
    return key;
}

// What two lists both read: each code of one under a code of the other, their exclusions kept.
ListReading Within(const ListReading &aList, const ListReading &aOther) {
    QStringList lines;
    for (const QString &a : aList.Codes)
        for (const QString &b : aOther.Codes)
            if (a.startsWith(b)) lines << a;
            else if (b.startsWith(a)) lines << b;
    for (const QStringList *less : {&aList.Less, &aOther.Less})
        for (const QString &l : *less) lines << kLessMark + l;
    return ReadList(lines);
}

// A rule's terms for aYear, each read and summed once while a list reading session lives.
class RuleTerms {
public:
    // Without aOwnListOf, a term on that year-before cell reads its line, not the list the user set there.
    // With aLocation, a list the user set there reads the first term where that is its line's own.
    RuleTerms(const CellContext &aContext, const YearBeforeRule &aRule, int aYear, const QString &aWithoutOwnListOf = QString(),
              const QString &aLocation = QString())
        : m_context(aContext), m_year(aYear), m_withoutOwnListOf(aWithoutOwnListOf) {
        YearBeforeMemo *memo = SessionYearBeforeMemo(aContext, aYear);
        m_own.reserve(aRule.Terms.size());
        std::optional<QStringList> ownList;
        if (!aLocation.isEmpty() && aLocation != aWithoutOwnListOf && OwnListReadTermByTerm(aRule, aLocation))
            ownList = OwnList(aContext, aLocation, aYear);
        if (ownList) {
            // The net cell's list, whatever the year before's columns carry: the gross reads what falls under
            // no other column's design, each other column what falls under its own; nothing twice.
            const ListReading own = ReadList(*ownList);
            LineReading gross{own, {}};
            for (size_t i = 1; i < aRule.Terms.size(); ++i) gross.Taken.push_back(ReadList(aRule.Terms[i].Design));
            for (size_t i = 0; i < aRule.Terms.size(); ++i) {
                const YearBeforeTerm &term = aRule.Terms[i];
                LineReading reading = i == 0 ? gross : LineReading{Within(own, ReadList(term.Design)), {}};
                m_terms.push_back(&m_own.emplace_back(YearBeforeTermFigure{term.Design, {term.Kind, std::move(reading), true}, std::nullopt}));
            }
            return;
        }
        for (const YearBeforeTerm &term : aRule.Terms) {
            if (!aWithoutOwnListOf.isEmpty() && term.YearBefore == aWithoutOwnListOf) {
                m_terms.push_back(&m_own.emplace_back(TermFigure(aContext, term, aYear, memo, false)));
                continue;
            }
            if (memo) {
                const QString key = TermKey(aContext, term);
                auto it = memo->Terms.find(key);
                if (it == memo->Terms.end()) it = memo->Terms.emplace(key, TermFigure(aContext, term, aYear, memo)).first;
                // A term of the same cell and kind over another design is read apart.
                if (it->second.Design == term.Design) {
                    m_terms.push_back(&it->second);
                    continue;
                }
            }
            m_terms.push_back(&m_own.emplace_back(TermFigure(aContext, term, aYear, memo)));
        }
    }
    const YearBeforeReading &Reading(size_t aIndex) const { return m_terms[aIndex]->Reading; }
    const CellContext &Context() const { return m_context; }
    int Year() const { return m_year; }
    // Whether the terms on a year-before cell read the list the user set there for the year, where he set one.
    bool OwnListRead(const QString &aYearBefore) const {
        return !aYearBefore.isEmpty() && aYearBefore != m_withoutOwnListOf && OwnList(m_context, aYearBefore, m_year);
    }
    ScreenAmount Figure(size_t aIndex) {
        YearBeforeTermFigure &term = *m_terms[aIndex];
        if (!term.Figure) term.Figure = PreviousYearTotal(m_context, term.Reading.Kind, term.Reading.Reading, m_year);
        return *term.Figure;
    }

private:
    const CellContext &m_context;
    int m_year;
    QString m_withoutOwnListOf;
    std::vector<YearBeforeTermFigure> m_own;  // outside a session, or read apart
    std::vector<YearBeforeTermFigure *> m_terms;
};

// The terms that are provisions beyond the gross term they reduce, by index, descending.
std::vector<size_t> ProvisionTermsOff(const YearBeforeRule &aRule, RuleTerms &aTerms) {
    std::vector<size_t> off;
    for (size_t i = aRule.Terms.size(); i-- > 0;)
        if (const ProvisionRule *provision = ProvisionRuleOf(CellCode(aRule.Terms[i].Code)))
            for (size_t j = 0; j < aRule.Terms.size(); ++j)
                if (CellCode(aRule.Terms[j].Code) == provision->Gross && aTerms.Figure(i) > aTerms.Figure(j)) {
                    off.push_back(i);
                    break;
                }
    return off;
}

bool HasProvisionTerm(const YearBeforeRule &aRule) {
    return std::any_of(aRule.Terms.begin(), aRule.Terms.end(),
                       [](const YearBeforeTerm &t) { return ProvisionRuleOf(CellCode(t.Code)) != nullptr; });
}

// The indexes of the terms that count: a provision beyond its gross stands on no line, in the year
// before as in the working year.
std::vector<size_t> CountingTerms(const YearBeforeRule &aRule, RuleTerms &aTerms) {
    std::vector<size_t> counting(aRule.Terms.size());
    for (size_t i = 0; i < counting.size(); ++i) counting[i] = i;
    if (HasProvisionTerm(aRule))
        for (const size_t i : ProvisionTermsOff(aRule, aTerms)) counting.erase(counting.begin() + qsizetype(i));
    // A margin the user listed that year read his list alone, not its lines' lists; but for the lists
    // set since on its lines' year-before cells, which it gives way to. A list set since on the margin's
    // own year-before cell stands alone, unless the terms read its lines without it.
    if (aTerms.Reading(0).Users) {
        const bool ofTheYearBefore = !aTerms.OwnListRead(aRule.Terms.front().YearBefore);
        std::erase_if(counting, [&](size_t i) {
            const YearBeforeTerm &term = aRule.Terms[i];
            if (term.Beyond.isEmpty()) return false;
            return !ofTheYearBefore || !ListSetSinceOn(aTerms.Context(), term.Code, aTerms.Year());
        });
    }
    return counting;
}

}  // namespace

std::vector<YearBeforeReading> YearBeforeReadings(const CellContext &aContext, const YearBeforeRule &aRule, const QString &aLocation,
                                                int aYear) {
    const ListReadingSession once;  // see YearBeforeTotal
    if (aRule.Terms.empty()) return {};
    if (std::optional<YearBeforeReading> own = OwnYearBeforeReading(aContext, aRule, aLocation, aYear)) return {std::move(*own)};
    RuleTerms terms(aContext, aRule, aYear, QString(), aLocation);
    std::vector<YearBeforeReading> readings;
    for (const size_t i : CountingTerms(aRule, terms)) readings.push_back(terms.Reading(i));
    return readings;
}

namespace {

// The sum of a rule's terms on the first one's side; a term on aWithoutOwnListOf reads its line.
ScreenAmount TermsTotal(const CellContext &aContext, const YearBeforeRule &aRule, int aYear, const QString &aWithoutOwnListOf = QString(),
                        const QString &aLocation = QString()) {
    const bool debit = IsDebitSideKind(aRule.Terms.front().Kind);
    RuleTerms terms(aContext, aRule, aYear, aWithoutOwnListOf, aLocation);
    ScreenAmount sum;
    for (const size_t i : CountingTerms(aRule, terms)) {
        const ScreenAmount v = terms.Figure(i);
        sum += IsDebitSideKind(terms.Reading(i).Kind) == debit ? v : -v;
    }
    return sum;
}

}  // namespace

ScreenAmount YearBeforeTotal(const CellContext &aContext, const YearBeforeRule &aRule, const QString &aLocation, int aYear) {
    // Outside a screen's, a print run's or an export's session, one for this figure: the user's lists the
    // year before's lines give way to are read once, not once for each term of the rule.
    const ListReadingSession once;
    if (aRule.Terms.empty()) return ScreenAmount();
    const bool debit = IsDebitSideKind(aRule.Terms.front().Kind);
    if (const std::optional<YearBeforeReading> own = OwnYearBeforeReading(aContext, aRule, aLocation, aYear)) {
        const ScreenAmount v = PreviousYearTotal(aContext, own->Kind, own->Reading, aYear);
        return IsDebitSideKind(own->Kind) == debit ? v : -v;
    }
    return TermsTotal(aContext, aRule, aYear, QString(), aLocation);
}

bool RuleOfOtherLines(const YearBeforeRule &aRule, const QString &aLocation) {
    return std::any_of(aRule.Terms.begin(), aRule.Terms.end(), [&aLocation](const YearBeforeTerm &t) {
        return !t.Beyond.isEmpty() || (!t.YearBefore.isEmpty() && t.YearBefore != aLocation);
    });
}

std::optional<ListedFigure> ListedFigureOf(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear) {
    const ListReadingSession once;  // see YearBeforeTotal
    const int year = aContext.YearOrWorking(aYear);
    const QString code = CellCode(aLocation);
    if (IsPreviousYearKind(aKind))
        if (const YearBeforeRule *rule = YearBeforeRuleOf(aContext.CompanyType(), code)) {
            if (rule->Terms.empty() || !OwnList(aContext, code, year)) return std::nullopt;
            const ScreenAmount lines = TermsTotal(aContext, *rule, year, code);
            const bool sameSide = IsDebitSideKind(aKind) == IsDebitSideKind(rule->Terms.front().Kind);
            return ListedFigure{CalcDefaultTotal(aContext, aKind, code, year), sameSide ? lines : -lines};
        }
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table || !UsersList(aContext, code, year)) return std::nullopt;
    CellStore store(*table);
    if (!store.Find(CellKey::ForYear(code, year))) return std::nullopt;
    const ListReading design = ReadList(SplitAccountList(store.OldAccount()));
    ScreenAmount lines;
    if (const MarginRule *margin = IsPreviousYearKind(aKind) ? nullptr : MarginRuleOf(code)) {
        const auto users = [&aContext, year](const QString &aLine) { return UsersList(aContext, aLine, year); };
        for (const LineReading &r : MarginReadings(aContext, *margin, design, users)) lines += ListTotal(aContext, aKind, r, year);
    } else {
        lines = ListTotal(aContext, aKind, LineReading{design, {}}, year);
    }
    return ListedFigure{CalcDefaultTotal(aContext, aKind, code, year), lines};
}

std::vector<ListReading> YearBeforeProvisionsOff(const CellContext &aContext, const YearBeforeRule &aRule,
                                                 const QString &aLocation, int aYear) {
    const ListReadingSession once;  // see YearBeforeTotal
    std::vector<ListReading> off;
    // Most rules take no provision off: their figures are not read again. A list the user set on the
    // year-before cell itself stands whole.
    if (!HasProvisionTerm(aRule) || (OwnList(aContext, aLocation, aYear) && !OwnListReadTermByTerm(aRule, aLocation))) return off;
    RuleTerms terms(aContext, aRule, aYear, QString(), aLocation);
    for (const size_t i : ProvisionTermsOff(aRule, terms)) off.push_back(terms.Reading(i).Reading.Own);
    return off;
}

namespace {

// The accounts of a year's trial balance coded under a prefix, with their balances, debit positive.
std::vector<std::pair<QString, TAmount>> AccountsUnder(const CellContext &aContext, const QString &aPrefix, int aYear) {
    std::vector<std::pair<QString, TAmount>> accounts;
    TTableBalance *balance = aContext.TableBalance();
    if (!balance || !balance->connection()) return accounts;
    const std::unique_ptr<dataset::Statement> rows = balance->connection()->prepare(
        QStringLiteral("SELECT ACCCODE, SUM(DEBIT) - SUM(CREDIT) FROM ") + TTableBalance::TablePhysicalName(balance->GetCompany()) +
        QStringLiteral(" WHERE YEAR = ? AND substr(ACCCODE, 1, ?) = ? GROUP BY ACCCODE ORDER BY ACCCODE"));
    rows->bindInt(1, aYear);
    rows->bindInt(2, aPrefix.size());
    rows->bindText(3, aPrefix);
    while (rows->step()) accounts.emplace_back(rows->columnText(0), TAmount::fromScaled(rows->columnInt(1)));
    rows->reset();
    return accounts;
}

// A list that reads what a line's reading reads of the year's accounts (of the year before with
// aPreviousYear): its own entries less, as exclusions, what the user's lists of its column take of them;
// an account one takes by its balance's side, or out of a part it leaves, is excluded alone.
ListReading ReadingAsList(const CellContext &aContext, const LineReading &aReading, int aYear, bool aPreviousYear) {
    const LineReading reading = aReading.TakesBySide() ? NettedEntriesSettled(aContext, aReading, aYear, aPreviousYear) : aReading;
    ListReading list;
    list.Codes = reading.Own.Codes;
    list.Less = reading.Own.Less;
    const int balancesYear = aPreviousYear ? aYear - 1 : aYear;
    for (const ListReading &taken : reading.Taken)
        for (const QString &entry : taken.Codes)
            for (qsizetype i = 0; i < list.Codes.size(); ++i) {
                const QString own = list.Codes[i];
                const QString region = entry.startsWith(own) ? entry : own.startsWith(entry) ? own : QString();
                if (region.isEmpty() || !reading.Own.Reads(region)) continue;
                const bool takesPart =
                    std::any_of(taken.Less.begin(), taken.Less.end(), [&region](const QString &l) { return l.startsWith(region); });
                if (taken.Side == ReadSide::Both && !takesPart) {
                    if (!taken.Reads(region)) continue;
                    if (region == own) list.Codes.removeAt(i--);
                    else list.Less << region;
                    continue;
                }
                for (const auto &[account, amount] : AccountsUnder(aContext, region, balancesYear)) {
                    if (!reading.Own.Reads(account) || !taken.Reads(account)) continue;
                    if ((taken.Side == ReadSide::Debit && !(amount > TAmount())) || (taken.Side == ReadSide::Credit && !(amount < TAmount())))
                        continue;
                    list.Less << account;
                }
            }
    return list;
}

// The lines of one list that reads what any of the lists reads: an exclusion of one stays only where no
// other reads within it, and where another reads a part of it, the accounts no other reads are excluded alone.
QStringList UnionLines(const CellContext &aContext, const std::vector<ListReading> &aLists, int aBalancesYear) {
    QStringList codes, less;
    for (size_t i = 0; i < aLists.size(); ++i) {
        codes << aLists[i].Codes;
        for (const QString &excluded : aLists[i].Less) {
            bool within = false, whole = false;
            for (size_t j = 0; j < aLists.size(); ++j) {
                if (j == i) continue;
                for (const QString &c : aLists[j].Codes)
                    if (c.startsWith(excluded) || excluded.startsWith(c)) within = true;
                if (aLists[j].Reads(excluded) &&
                    std::none_of(aLists[j].Less.begin(), aLists[j].Less.end(), [&excluded](const QString &l) { return l.startsWith(excluded); }))
                    whole = true;
            }
            if (!within) less << excluded;
            else if (!whole)
                for (const auto &[account, amount] : AccountsUnder(aContext, excluded, aBalancesYear))
                    if (std::none_of(aLists.begin(), aLists.end(), [&account](const ListReading &l) { return l.Reads(account); }))
                        less << account;
        }
    }
    codes.removeDuplicates();
    less.removeDuplicates();
    QStringList lines = codes;
    for (const QString &code : less) lines << kLessMark + code;
    return lines;
}

}  // namespace

QStringList ShownAccountList(const CellContext &aContext, const QString &aLocation, const QStringList &aDesign, int aYear) {
    const ListReadingSession once;  // see YearBeforeTotal
    const int year = aContext.YearOrWorking(aYear);
    const QString code = CellCode(aLocation);
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return aDesign;
    QStringList stored, design;
    bool users = false;
    {
        CellStore store(*table);
        if (!store.Find(CellKey::ForYear(code, year))) return aDesign;
        stored = SplitAccountList(store.AccountList());
        design = SplitAccountList(store.OldAccount());
        users = store.IsOverridden();
    }
    if (const YearBeforeRule *rule = YearBeforeRuleOf(aContext.CompanyType(), code); rule && !rule->Terms.empty()) {
        // The list the user set there for the year stands; a margin's or a result's design list is its
        // lines'; any other year-before cell reads what the year before's statement read.
        if (OwnList(aContext, code, year)) return stored;
        if (RuleOfOtherLines(*rule, code)) return design.isEmpty() ? aDesign : design;
        std::vector<ListReading> lists;
        for (const YearBeforeReading &r : YearBeforeReadings(aContext, *rule, code, year)) lists.push_back(ReadingAsList(aContext, r.Reading, year, true));
        return UnionLines(aContext, lists, year - 1);
    }
    if (users) return stored;
    if (design.isEmpty()) return aDesign;
    const std::optional<LineReading> reading = CellReading(aContext, code, year);
    if (!reading) return aDesign;
    if (const MarginRule *margin = MarginRuleOf(code)) {
        std::vector<ListReading> lists;
        const auto usersList = [&aContext, year](const QString &aLine) { return UsersList(aContext, aLine, year); };
        for (const LineReading &r : MarginReadings(aContext, *margin, reading->Own, usersList)) lists.push_back(ReadingAsList(aContext, r, year, false));
        return UnionLines(aContext, lists, year);
    }
    return UnionLines(aContext, {ReadingAsList(aContext, *reading, year, false)}, year);
}

TAmount CalcDefaultValue(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear) {
    return CalcDefaultTotal(aContext, aKind, aLocation, aYear).Amount();
}

QString CalcDefaultText(CellDefaultKind aKind, TAmount aAmount) {
    const QString text = FormatAmount(0, false, aAmount);
    if (text != QLatin1String("0")) return text;
    return EmptyTextKind(aKind) ? QString() : text;
}

QString CalcDefaultValueText(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear) {
    return CalcDefaultText(aKind, CalcDefaultValue(aContext, aKind, aLocation, aYear));
}

#define ZEL_VALUE_ROUTINES(Name)                                                                                       \
    TAmount CalcDefaultValue##Name(const CellContext &aContext, const QString &aLocation, int aYear) {                  \
        return CalcDefaultValue(aContext, Kind::Name, aLocation, aYear);                                               \
    }                                                                                                                  \
    TAmount CalcCellDefaultValue##Name(const CellContext &aContext, const QString &aLocation,                           \
                                      const QStringList &aAccountCode, int aYear) {                                    \
        return CellDefault(aContext, Kind::Name, aLocation, aAccountCode, aYear);                                      \
    }

ZEL_VALUE_ROUTINES(DB)
ZEL_VALUE_ROUTINES(CR)
ZEL_VALUE_ROUTINES(DBOnly)
ZEL_VALUE_ROUTINES(CROnly)
ZEL_VALUE_ROUTINES(PreviousYearDB)
ZEL_VALUE_ROUTINES(PreviousYearCR)
ZEL_VALUE_ROUTINES(PreviousYearDBOnly)
ZEL_VALUE_ROUTINES(PreviousYearCROnly)
#undef ZEL_VALUE_ROUTINES

#define ZEL_TEXT_ROUTINE(Name)                                                                                         \
    QString CalcDefaultValue##Name##Text(const CellContext &aContext, const QString &aLocation, int aYear) {           \
        return CalcDefaultValueText(aContext, Kind::Name, aLocation, aYear);                                           \
    }

ZEL_TEXT_ROUTINE(DB)
ZEL_TEXT_ROUTINE(CR)
ZEL_TEXT_ROUTINE(DBOnly)
ZEL_TEXT_ROUTINE(CROnly)
ZEL_TEXT_ROUTINE(PreviousYearDB)
ZEL_TEXT_ROUTINE(PreviousYearCR)
ZEL_TEXT_ROUTINE(PreviousYearDBOnly)
#undef ZEL_TEXT_ROUTINE

QString CalcDefaultValuePreviousYearCROnlyText(const CellContext &aContext, const QString &aLocation) {
    return CalcDefaultValueText(aContext, Kind::PreviousYearCROnly, aLocation, 0);
}

TAmount CalcDefaultValueDebit(const CellContext &aContext, const QString &aLocation) {
    const int year = aContext.WorkingYear();
    const std::optional<LineReading> reading = CellReading(aContext, aLocation, year);
    if (!reading) return TAmount();
    return SumLines(aContext, *reading, year, false, [](auto &aRow, int aFirst) { return ScreenAmount(aRow.FldRdAmount(aFirst)); })
        .Amount();
}

std::optional<QStringList> UsersOwnList(const CellContext &aContext, const QString &aLocation, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return std::nullopt;
    CellStore store(*table);
    if (!store.Find(CellKey::ForYear(aLocation, aContext.YearOrWorking(aYear))) || !store.HoldsUsersListOfItsYear())
        return std::nullopt;
    return SplitAccountList(store.AccountList());
}

std::optional<QStringList> CellAccountList(const CellContext &aContext, const QString &aLocation, int aYear) {
    return StoredList(aContext, aLocation, aContext.YearOrWorking(aYear));
}

bool AccountListReads(const QStringList &aLines, const QString &aAccount, const QString &aTemplateAccount) {
    return LineReading{ReadList(aLines), {}}.ReadsAccount(aAccount, aTemplateAccount);
}

void SaveLocationAccountList(const CellContext &aContext, const QString &aLocation, const QString &aAccounts) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return;
    CellStore store(*table);
    const CellKey key = CellKey::ForYear(aLocation, aContext.WorkingYear());
    if (store.Find(key)) {
        CellChanges changes;
        changes.NewAccount = aAccounts;
        changes.OldAccount = aAccounts;
        store.Write(changes);
    } else {
        NewCellValues values;
        values.NewAccount = aAccounts;
        values.OldAccount = aAccounts;
        store.Create(key, values);
    }
}

TAmount GetAccountDebit(const CellContext &aContext, const QString &aAccount, int aYear) {
    return AccountField(aContext, aAccount, aYear, BalPrt::DEBIT);
}

TAmount GetAccountCredit(const CellContext &aContext, const QString &aAccount, int aYear) {
    return AccountField(aContext, aAccount, aYear, BalPrt::CREDIT);
}

TAmount GetAccountPreviousYearCROnly(const CellContext &aContext, const QString &aAccount, int aYear) {
    return SumAccountList(aContext, Kind::PreviousYearCROnly, {aAccount}, aYear);
}

TAmount SumTemplateAccountCROnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear(), TTableBalance::SOLDECR);
}

TAmount SumTemplateAccountDBOnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear(), TTableBalance::SOLDEDB);
}

TAmount SumTemplateAccountPreviousYearCROnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear() - 1, TTableBalance::SOLDECR);
}

TAmount SumTemplateAccountPreviousYearDBOnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear() - 1, TTableBalance::SOLDEDB);
}

TAmount GetLocationAmount(const CellContext &aContext, const QString &aLocation, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return TAmount();
    CellStore store(*table);
    return store.Find(CellKey::ForYear(aLocation, aContext.YearOrWorking(aYear))) ? store.Amount() : TAmount();
}

QString GetLocationIdentif(const CellContext &aContext, const QString &aLocation, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return QString();
    CellStore store(*table);
    return store.Find(CellKey::ForYear(aLocation, aContext.YearOrWorking(aYear))) ? store.Identif() : QString();
}

bool IsLocationOverridden(const CellContext &aContext, const QString &aLocation) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return false;
    CellStore store(*table);
    return store.Find(CellKey::ForYear(aLocation, aContext.WorkingYear())) && store.IsOverridden();
}

TAmount StoreDefaultUnlessOverridden(const CellContext &aContext, const QString &aLocation, int aYear, TAmount aValue) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return TAmount();
    CellStore store(*table);
    const CellKey key = CellKey::ForYear(aLocation, aContext.YearOrWorking(aYear));
    if (store.Find(key)) {
        if (store.IsOverridden()) return store.Amount();
        CellChanges changes;
        changes.Amount = aValue;
        store.Write(changes);
    } else {
        NewCellValues values;
        values.Amount = aValue;
        if (!store.Create(key, values)) return TAmount();
    }
    return store.Amount();
}

QString UnformatAmountText(const QString &aText) {
    QString text = aText;
    text.replace(QLatin1Char('('), QLatin1Char('-'));
    text.remove(QLatin1Char(')'));
    text.remove(QLatin1Char(','));
    return text;
}

TAmount StrToAmountOrDefault(const QString &aText, TAmount aDefault) {
    if (aText.isEmpty()) return TAmount();
    // Blanks around the number are allowed; no thousands separators, no words such as "inf".
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?)(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    const QRegularExpressionMatch m = number.match(aText);
    if (!m.hasMatch()) return aDefault;
    if (m.capturedLength(3) == 0) {
        const TAmount magnitude = StrToAmount(m.captured(2));
        return m.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
    }
    // Only a rate is shown with an exponent, a value far from the largest amount.
    bool ok = false;
    const double value = aText.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? TAmount::fromDouble(value) : aDefault;
}

ScreenAmount ShownAmount(const QString &aText) {
    bool negative = false;
    if (IsPastLargestText(aText, &negative)) return ScreenAmount::PastLargest(negative);
    const QString number = UnformatAmountText(aText);
    try {
        return StrToAmountOrDefault(number, TAmount());
    } catch (const AmountOverflow &) {
        return ScreenAmount::PastLargest(number.trimmed().startsWith(QLatin1Char('-')));
    }
}

void NoOperation() {}

}  // namespace zel
