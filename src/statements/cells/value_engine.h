#pragma once
// The cell value engine: a cell's amount from the printed trial balance (BalPrt) over its account
// list, single accounts and template-account sums, stored cell values, and the amount texts.
// Screens, print layouts and the declaration call the same routines with the same cell codes, so
// a cell shows the same amount everywhere. A year argument of 0 means the context's working year.
// No routine reports a failure of its own: a missing record, row or list contributes nothing.
//
// The routines read and write through the context's cursors and leave them where they looked
// (AccComponents on the cell's record, BalPrt on the last row sought, Balance on the range of the
// template account); they keep nothing between calls.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/values/amount.h"
#include "statements/cells/screen_amount.h"

namespace zel {

class CellContext;

// How a cell's amount follows from the BalPrt rows of its account list. The previous-year kinds
// read the previous-year columns of the year's row and, only when that row is missing, the
// current columns of the row of the year before. DBWhenDebit and CRWhenCredit are DB and CR of the
// whole list when that is above 0, else 0: of one list's net, a debit line takes the debit and a
// credit line the credit, so two lines over the same list never count it twice.
enum class CellDefaultKind {
    DB,
    CR,
    DBOnly,
    CROnly,
    PreviousYearDB,
    PreviousYearCR,
    PreviousYearDBOnly,
    PreviousYearCROnly,
    DBWhenDebit,
    CRWhenCredit
};

// A list line that starts with this mark takes its row's amount out of the entry of the list it is
// numbered under: the lines "6264" and "-62644" read 6264 without 62644, which another line reads.
inline constexpr QChar kLessMark = u'-';

// The sum of the kind's terms over the lines, each line a code or code prefix looked up as it stands;
// a line no account is numbered under ("451DB", "451CR") adds the accounts whose template account it
// is, from the Balance rows of the year (the year before for the previous-year kinds).
TAmount SumAccountList(const CellContext &aContext, CellDefaultKind aKind, const QStringList &aLines, int aYear = 0);
// Over the account list of the cell's record of the year; 0 without a record. The sums are exact:
// one past the largest amount raises AmountOverflow.
TAmount CalcDefaultValue(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear = 0);
// The same, past the largest amount a total with its sign in place of AmountOverflow.
ScreenAmount CalcDefaultTotal(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear = 0);
// The text of a kind's amount: FormatAmount with no decimals, "0" empty for the kinds below.
QString CalcDefaultText(CellDefaultKind aKind, TAmount aAmount);
// The same as text, FormatAmount with no decimals; DBOnly, PreviousYearDB and PreviousYearCROnly give
// an empty text for "0" or a missing record, the other kinds "0".
QString CalcDefaultValueText(const CellContext &aContext, CellDefaultKind aKind, const QString &aLocation, int aYear = 0);

TAmount CalcDefaultValueDB(const CellContext &aContext, const QString &aLocation, int aYear = 0);
TAmount CalcDefaultValueCR(const CellContext &aContext, const QString &aLocation, int aYear = 0);
TAmount CalcDefaultValueDBOnly(const CellContext &aContext, const QString &aLocation, int aYear = 0);
TAmount CalcDefaultValueCROnly(const CellContext &aContext, const QString &aLocation, int aYear = 0);
TAmount CalcDefaultValuePreviousYearDB(const CellContext &aContext, const QString &aLocation, int aYear = 0);
TAmount CalcDefaultValuePreviousYearCR(const CellContext &aContext, const QString &aLocation, int aYear = 0);
TAmount CalcDefaultValuePreviousYearDBOnly(const CellContext &aContext, const QString &aLocation, int aYear = 0);
TAmount CalcDefaultValuePreviousYearCROnly(const CellContext &aContext, const QString &aLocation, int aYear = 0);

QString CalcDefaultValueDBText(const CellContext &aContext, const QString &aLocation, int aYear = 0);
QString CalcDefaultValueCRText(const CellContext &aContext, const QString &aLocation, int aYear = 0);
QString CalcDefaultValueDBOnlyText(const CellContext &aContext, const QString &aLocation, int aYear = 0);
QString CalcDefaultValueCROnlyText(const CellContext &aContext, const QString &aLocation, int aYear = 0);
QString CalcDefaultValuePreviousYearDBText(const CellContext &aContext, const QString &aLocation, int aYear = 0);
QString CalcDefaultValuePreviousYearCRText(const CellContext &aContext, const QString &aLocation, int aYear = 0);
QString CalcDefaultValuePreviousYearDBOnlyText(const CellContext &aContext, const QString &aLocation, int aYear = 0);
// Always the working year.
QString CalcDefaultValuePreviousYearCROnlyText(const CellContext &aContext, const QString &aLocation);

// DEBIT alone over the cell's list, working year; 0 without a record.
TAmount CalcDefaultValueDebit(const CellContext &aContext, const QString &aLocation);

// Over a cell's design lines, needing no record. The current-year kinds then save the lines as the
// cell's list of the working year (SaveLocationAccountList); the previous-year kinds save nothing.
TAmount CalcCellDefaultValueDB(const CellContext &aContext, const QString &aLocation, const QStringList &aAccountCode, int aYear = 0);
TAmount CalcCellDefaultValueCR(const CellContext &aContext, const QString &aLocation, const QStringList &aAccountCode, int aYear = 0);
TAmount CalcCellDefaultValueDBOnly(const CellContext &aContext, const QString &aLocation, const QStringList &aAccountCode,
                                  int aYear = 0);
TAmount CalcCellDefaultValueCROnly(const CellContext &aContext, const QString &aLocation, const QStringList &aAccountCode,
                                  int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearDB(const CellContext &aContext, const QString &aLocation,
                                          const QStringList &aAccountCode, int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearCR(const CellContext &aContext, const QString &aLocation,
                                          const QStringList &aAccountCode, int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearDBOnly(const CellContext &aContext, const QString &aLocation,
                                              const QStringList &aAccountCode, int aYear = 0);
TAmount CalcCellDefaultValuePreviousYearCROnly(const CellContext &aContext, const QString &aLocation,
                                              const QStringList &aAccountCode, int aYear = 0);

// The list the cell's record of the year sums (its working year's for the previous-year kinds); none
// without a record.
std::optional<QStringList> CellAccountList(const CellContext &aContext, const QString &aLocation, int aYear = 0);
// The list the user set on the cell for aYear itself; none when he set none there, or when its record
// holds a list carried over from the year before with the year's balance.
std::optional<QStringList> UsersOwnList(const CellContext &aContext, const QString &aLocation, int aYear = 0);
// Whether the lines read an account as the sums above do: the account is coded under a line, or a
// line no account is numbered under names its template account and it is coded under no line.
bool AccountListReads(const QStringList &aLines, const QString &aAccount, const QString &aTemplateAccount);
// Whether a list line names a template account no chart account is numbered under ("451DB").
bool ReadsByTemplateAccount(const QString &aEntry);

// The record (code, working year), edited or appended, takes aAccounts as both NEWACCOUNT and
// OLDACCOUNT; ISOVERRIDEN is left as it is.
void SaveLocationAccountList(const CellContext &aContext, const QString &aLocation, const QString &aAccounts);

// DEBIT, CREDIT of the BalPrt row (year, account), the code as given; 0 when missing.
TAmount GetAccountDebit(const CellContext &aContext, const QString &aAccount, int aYear = 0);
TAmount GetAccountCredit(const CellContext &aContext, const QString &aAccount, int aYear = 0);
// SOLDECRPREVYEAR of the row (year, account), else SOLDECR of the row (year - 1, account), else 0.
TAmount GetAccountPreviousYearCROnly(const CellContext &aContext, const QString &aAccount, int aYear = 0);

// SOLDECR, SOLDEDB summed over the Balance rows of the working year (the year before for the
// previous-year forms) with that TEMPLATEACCOUNT.
TAmount SumTemplateAccountCROnly(const CellContext &aContext, const QString &aTemplateAccount);
TAmount SumTemplateAccountDBOnly(const CellContext &aContext, const QString &aTemplateAccount);
TAmount SumTemplateAccountPreviousYearCROnly(const CellContext &aContext, const QString &aTemplateAccount);
TAmount SumTemplateAccountPreviousYearDBOnly(const CellContext &aContext, const QString &aTemplateAccount);

// The stored AMOUNT (in units), IDENTIF of the record (code, year); 0 or empty without one.
TAmount GetLocationAmount(const CellContext &aContext, const QString &aLocation, int aYear = 0);
QString GetLocationIdentif(const CellContext &aContext, const QString &aLocation, int aYear = 0);
// ISOVERRIDEN of the record of the working year; false without one.
bool IsLocationOverridden(const CellContext &aContext, const QString &aLocation);
// The record (code, year): overridden, left alone; present, AMOUNT := aValue; missing, appended
// with AMOUNT = aValue, not overridden. Returns the stored AMOUNT in units.
TAmount StoreDefaultUnlessOverridden(const CellContext &aContext, const QString &aLocation, int aYear, TAmount aValue);

// "(1,250)" -> "-1250": every "(" becomes "-", every ")" and "," goes.
QString UnformatAmountText(const QString &aText);
// A cell's amount text after UnformatAmountText: 0 for an empty text; blanks around it, a sign, digits
// and one "." (an exponent only in a rate's text); aDefault when the text is no number. The decimal is
// read exactly and rounded to four places; past the largest amount it raises AmountOverflow.
TAmount StrToAmountOrDefault(const QString &aText, TAmount aDefault);
// The amount a cell's text shows: UnformatAmountText, then StrToAmountOrDefault with 0; a total shown
// past the largest amount, or a number past it, is such a total with its sign.
ScreenAmount ShownAmount(const QString &aText);
void NoOperation();

}  // namespace zel
