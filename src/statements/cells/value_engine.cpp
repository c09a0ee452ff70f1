#include "statements/cells/value_engine.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/cell_store.h"

namespace zel {

namespace {

using BalPrt = TTableBalanceToBePrinted;
using Kind = CellDefaultKind;

bool IsPreviousYearKind(Kind aKind) { return aKind >= Kind::PreviousYearDB; }

// The four amounts of a row on one year's columns.
struct Sides {
    TAmount Debit, Credit, SoldeDb, SoldeCr;
};

Sides RowSides(BalPrt &aRow, bool aPreviousColumns) {
    const int first = aPreviousColumns ? BalPrt::DEBITPREVYEAR : BalPrt::DEBIT;
    return {aRow.FldRdAmount(first), aRow.FldRdAmount(first + 1), aRow.FldRdAmount(first + 2), aRow.FldRdAmount(first + 3)};
}

Sides RowSides(TTableBalance &aRow) {
    using B = TTableBalance;
    return {aRow.FldRdAmount(B::DEBIT), aRow.FldRdAmount(B::CREDIT), aRow.FldRdAmount(B::SOLDEDB), aRow.FldRdAmount(B::SOLDECR)};
}

// The kind's term of one year's amounts (a previous-year kind reads the year before's as its own).
TAmount Term(const Sides &aSides, Kind aKind) {
    switch (aKind) {
    case Kind::DB:
    case Kind::PreviousYearDB: return aSides.Debit - aSides.Credit;
    case Kind::CR:
    case Kind::PreviousYearCR: return aSides.Credit - aSides.Debit;
    case Kind::DBOnly:
    case Kind::PreviousYearDBOnly: return aSides.SoldeDb;
    case Kind::CROnly:
    case Kind::PreviousYearCROnly: return aSides.SoldeCr;
    }
    return TAmount();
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

double CellDefault(const CellContext &aContext, Kind aKind, const QString &aLocation, const QStringList &aLines, int aYear) {
    const double value = SumAccountList(aContext, aKind, aLines, aYear).toDouble();
    if (!IsPreviousYearKind(aKind)) SaveLocationAccountList(aContext, aLocation, JoinAccountList(aLines));
    return value;
}

double TemplateSum(const CellContext &aContext, const QString &aTemplateAccount, int aYear, int aField) {
    TTableBalance *balance = aContext.TableBalance();
    if (!balance) return 0;
    balance->SetOrderByYearTemplateAcc(aYear, aTemplateAccount);
    TAmount sum;
    for (; !balance->eof() && balance->hasCurrentRecord(); balance->next()) sum += balance->FldRdAmount(aField);
    return sum.toDouble();
}

double AccountField(const CellContext &aContext, const QString &aAccount, int aYear, int aField) {
    BalPrt *table = AmountsTable(aContext);
    if (!table || !FindRow(*table, aContext.YearOrWorking(aYear), aAccount)) return 0;
    return table->FldRdAmount(aField).toDouble();
}

// The partners' current accounts stand in the template chart as "451DB" and "451CR", by the side of
// their balance: codes no chart account is numbered under. Such an entry also reads the accounts whose
// template account it is; an account coded under an entry of the list (the entry itself, or "450" beside
// "451DB") is in that entry's BalPrt row already.
bool ReadsByTemplateAccount(const QString &aEntry) {
    return std::any_of(aEntry.begin(), aEntry.end(), [](QChar c) { return !c.isDigit() && c != QLatin1Char('.'); });
}

bool CodedUnderAnEntry(const QString &aAccount, const QStringList &aLines) {
    return std::any_of(aLines.begin(), aLines.end(),
                       [&aAccount](const QString &l) { return !l.isEmpty() && aAccount.startsWith(l); });
}

// The lines' amounts, each line a BalPrt row looked up as it stands. The previous year reads the
// previous-year columns of the year's row or, when that row is missing, the row of the year before.
template <typename TermOf>
TAmount SumLines(const CellContext &aContext, const QStringList &aLines, int aYear, bool aPreviousYear, TermOf aTerm) {
    BalPrt *table = AmountsTable(aContext);
    if (!table) return TAmount();
    TAmount sum;
    for (const QString &line : aLines) {
        if (FindRow(*table, aYear, line)) sum += aTerm(RowSides(*table, aPreviousYear));
        else if (aPreviousYear && FindRow(*table, aYear - 1, line)) sum += aTerm(RowSides(*table, false));
        if (!ReadsByTemplateAccount(line)) continue;
        TTableBalance *balance = aContext.TableBalance();
        if (!balance) continue;
        balance->SetOrderByYearTemplateAcc(aPreviousYear ? aYear - 1 : aYear, line);
        for (; !balance->eof() && balance->hasCurrentRecord(); balance->next())
            if (!CodedUnderAnEntry(balance->FldRdString(TTableBalance::ACCCODE), aLines)) sum += aTerm(RowSides(*balance));
    }
    return sum;
}

}  // namespace

TAmount SumAccountList(const CellContext &aContext, CellDefaultKind aKind, const QStringList &aLines, int aYear) {
    return SumLines(aContext, aLines, aContext.YearOrWorking(aYear), IsPreviousYearKind(aKind),
                    [aKind](const Sides &aSides) { return Term(aSides, aKind); });
}

double CalcDefaultValue(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear) {
    const int year = aContext.YearOrWorking(aYear);
    const std::optional<QStringList> lines = StoredList(aContext, aLocation, year);
    return lines ? SumAccountList(aContext, aKind, *lines, year).toDouble() : 0.0;
}

QString CalcDefaultValueText(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear) {
    const int year = aContext.YearOrWorking(aYear);
    const std::optional<QStringList> lines = StoredList(aContext, aLocation, year);
    const QString zero = EmptyTextKind(aKind) ? QString() : QStringLiteral("0");
    if (!lines) return zero;
    const QString text = FormatAmount(0, false, SumAccountList(aContext, aKind, *lines, year));
    return text == QLatin1String("0") ? zero : text;
}

#define ZEL_VALUE_ROUTINES(Name)                                                                                       \
    double CalcDefaultValue##Name(const CellContext &aContext, const QString &aLocation, int aYear) {                  \
        return CalcDefaultValue(aContext, Kind::Name, aLocation, aYear);                                               \
    }                                                                                                                  \
    double CalcCellDefaultValue##Name(const CellContext &aContext, const QString &aLocation,                           \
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

double CalcDefaultValueDebit(const CellContext &aContext, const QString &aLocation) {
    const int year = aContext.WorkingYear();
    const std::optional<QStringList> lines = StoredList(aContext, aLocation, year);
    if (!lines) return 0;
    return SumLines(aContext, *lines, year, false, [](const Sides &aSides) { return aSides.Debit; }).toDouble();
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

double GetAccountDebit(const CellContext &aContext, const QString &aAccount, int aYear) {
    return AccountField(aContext, aAccount, aYear, BalPrt::DEBIT);
}

double GetAccountCredit(const CellContext &aContext, const QString &aAccount, int aYear) {
    return AccountField(aContext, aAccount, aYear, BalPrt::CREDIT);
}

double GetAccountPreviousYearCROnly(const CellContext &aContext, const QString &aAccount, int aYear) {
    return SumAccountList(aContext, Kind::PreviousYearCROnly, {aAccount}, aYear).toDouble();
}

double SumTemplateAccountCROnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear(), TTableBalance::SOLDECR);
}

double SumTemplateAccountDBOnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear(), TTableBalance::SOLDEDB);
}

double SumTemplateAccountPreviousYearCROnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear() - 1, TTableBalance::SOLDECR);
}

double SumTemplateAccountPreviousYearDBOnly(const CellContext &aContext, const QString &aTemplateAccount) {
    return TemplateSum(aContext, aTemplateAccount, aContext.WorkingYear() - 1, TTableBalance::SOLDEDB);
}

double GetLocationAmount(const CellContext &aContext, const QString &aLocation, int aYear) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return 0;
    CellStore store(*table);
    return store.Find(CellKey::ForYear(aLocation, aContext.YearOrWorking(aYear))) ? store.Amount().toDouble() : 0.0;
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

double StoreDefaultUnlessOverridden(const CellContext &aContext, const QString &aLocation, int aYear, double aValue) {
    TTblAccCmpnt *table = aContext.TblAccCmpnt();
    if (!table) return 0;
    CellStore store(*table);
    const CellKey key = CellKey::ForYear(aLocation, aContext.YearOrWorking(aYear));
    const TAmount value = TAmount::fromDouble(aValue);
    if (store.Find(key)) {
        if (store.IsOverridden()) return store.Amount().toDouble();
        CellChanges changes;
        changes.Amount = value;
        store.Write(changes);
    } else {
        NewCellValues values;
        values.Amount = value;
        if (!store.Create(key, values)) return 0;
    }
    return store.Amount().toDouble();
}

QString UnformatAmountText(const QString &aText) {
    QString text = aText;
    text.replace(QLatin1Char('('), QLatin1Char('-'));
    text.remove(QLatin1Char(')'));
    text.remove(QLatin1Char(','));
    return text;
}

double StrToFloatOrDefault(const QString &aText, double aDefault) {
    if (aText.isEmpty()) return 0;
    // Blanks around the number are allowed; no thousands separators, no words such as "inf".
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!number.match(aText).hasMatch()) return aDefault;
    bool ok = false;
    const double value = aText.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : aDefault;
}

double RoundUpToMultipleFloat(double aValue, double aMultiple) {
    if (aValue == 0 || aMultiple == 0) return aValue;
    const double quotient = aValue / aMultiple;
    if (quotient == std::trunc(quotient)) return aMultiple * quotient;
    // A quotient with a fraction is below 2^52 in size, so its whole part fits a 64-bit integer.
    const auto whole = static_cast<std::int64_t>(std::trunc(quotient));
    return aMultiple * static_cast<double>(quotient > 0 ? whole + 1 : whole);
}

void NoOperation() {}

}  // namespace zel
