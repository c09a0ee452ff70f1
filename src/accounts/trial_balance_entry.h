#pragma once
// The entry rules of the trial-balance grid and the save of a year, headless: they work on the
// workspace's editing buffer (TblBufBalance, with TblBufCheckExsistance for look-ups that must not
// move the grid's row), the chart and the template chart. The tab applies what they answer.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/values/amount.h"

namespace zel {

class TTableBalance;
class TTblBufBalance;
class TZelWorkspace;

// The grid's data columns, counted as the grid counts them (its indicator is column 0).
enum BalanceColumn { colAccount = 1, colTemplate = 2, colDebit = 3, colCredit = 4, colSoldeDb = 5, colSoldeCr = 6 };

// ---- the year of a new balance ----
enum class TBalanceYearOutcome { None, Exists, Invalid, Missing };
// Sets the range of aBalance to the year when the text is not empty; the outcome only while the
// edit is enabled (a later rule overrides an earlier one).
TBalanceYearOutcome BalanceYearOutcome(TTableBalance &aBalance, const QString &aText, bool aEditEnabled);
// The balloon of an outcome (empty for None).
QString BalanceYearMessage(TBalanceYearOutcome aOutcome);

// ---- the rows ----
struct BalanceSums {
    TAmount Debit, Credit, SoldeDb, SoldeCr;
};
// Posts the current row, appends one with LINE := aBalLineNumber + 1 (kept in aBalLineNumber),
// the year when given, and amounts that make the footers balance.
void AppendBalanceRow(TTblBufBalance &aBuffer, int &aBalLineNumber, const QString &aYear, const BalanceSums &aFooters);
// Debit balance minus credit balance made equal to debit minus credit, on the side of the
// difference. True when something changed (the row is then in edit).
bool RederiveBalances(TTblBufBalance &aBuffer);
// A debit on the newest row (LINE = aBalLineNumber) zeroes its credit and both balances.
bool ZeroOthersAfterDebit(TTblBufBalance &aBuffer, int aBalLineNumber);

// Whether the statements of the company's type place an account filed under a design account, for a
// balance of the year (debit positive; 0 on either side): none when none of them covers the account's
// class. The statements answer it; the window hands their answer over.
using DesignAccountPlacing =
    std::function<std::optional<bool>(const QString &aAccount, const QString &aTemplateAccount, int aYear, TAmount aBalance)>;
// Asked before a design account is taken under which no line of the type's statements reads the account.
QString DesignAccountOnNoLineQuestion(const QString &aAccount, const QString &aTemplateAccount);
// The design account picked from the list for the buffer's current row (aPicked; aBefore the one it had):
// taken, unless aPlacing says that no line of the type's statements would read the row's amount under
// it and the user, asked, keeps the one before. True when taken.
bool TakePickedTemplateAccount(TZelWorkspace &aWs, const QString &aPicked, const QString &aBefore,
                               const DesignAccountPlacing &aPlacing);

// Write the key field of the current row and the stored column the grid shows it in, with the
// value its lookup gives (empty when the chart or the template chart lacks the code). The row is
// marked red (NOTINTEMPLATE) exactly when it has no template account the template chart holds and
// its account gives none, a 451 account excepted.
void SetRowAccount(TZelWorkspace &aWs, const QString &aAccount);
void SetRowTemplateAccount(TZelWorkspace &aWs, const QString &aTemplate);
// The user changed the current row's account from aBefore: its template account is derived again
// from the new account. A template account he picked himself (not the one aBefore gives) is replaced
// only when he says so, and kept without a question when the new account gives none. True when the
// template account changed.
bool TemplateFollowsAccount(TZelWorkspace &aWs, const QString &aBefore);
// The question asked before a picked template account gives way to the one the account gives.
QString ReplacePickedTemplateQuestion(const QString &aPicked, const QString &aDerived, const QString &aAccount);
// The name of a code in the chart or the template chart, or nothing when it lacks the code.
std::optional<QString> ChartNameOf(TZelWorkspace &aWs, const QString &aCode, bool aTemplateChart);

// Another buffer row holding the account (found through TblBufCheckExsistance), with another
// LINE (and, when asked, a LINE above 0). Before the caller's warning, the current row takes that
// row's template account unless the account is a 451 account.
struct DuplicateAccount {
    bool found = false;
    QString templateAccount;
};
DuplicateAccount FindDuplicateAccount(TZelWorkspace &aWs, const QString &aAccount, int aLine, bool aLineAboveZero);
// Applies the duplicate rule to the buffer's current row; true when the warning is due.
bool ApplyDuplicateRule(TZelWorkspace &aWs, bool aLineAboveZero);

// The design account each of aAccounts had in the latest balance before aYear where the design
// holds it: one the user picked for an account the design does not know goes on into the next years,
// typed or imported, as a derived one does. Accounts without one are not in the result.
QHash<QString, QString> CarriedTemplateAccounts(TZelWorkspace &aWs, int aYear, const QSet<QString> &aAccounts);

// The template account of an account: its first three characters (the whole account when it is
// shorter) in the template chart, else the design account the account had in the latest earlier
// year's balance (before the year of the buffer's current row); 451 accounts take theirs only from
// the list.
struct TemplateDerivation {
    bool derived = false;  // false: the account is empty, a 451 account or has one already
    QString templateAccount;
    bool notInTemplate = false;
};
TemplateDerivation DeriveTemplateAccount(TZelWorkspace &aWs, const QString &aAccount, const QString &aTemplate);
// The template account an account gives (empty for none).
QString DerivedTemplateAccount(TZelWorkspace &aWs, const QString &aAccount);
// On the current row: ACCNAME from the chart, NOTINTEMPLATE and the template account.
bool ApplyTemplateDerivation(TZelWorkspace &aWs);

// A leading part of the account already holds balances in another row.
bool GroupingAccountHasRows(TZelWorkspace &aWs, const QString &aAccount, int aLine);
// An account that begins with the account and differs from it holds balances.
bool SubAccountHasRows(TZelWorkspace &aWs, const QString &aAccount);

// ---- the keys of the grid ----
struct BalanceKeyInput {
    int key = 0;
    int column = 0;  // 1..6
    bool modify = false;  // FBalanceModify
    bool create = false;  // FBalanceCreate
    // The duplicate warning was shown for this row's account already: the rule does not run again.
    bool duplicateTold = false;
};
struct BalanceKeyDecision {
    enum Key { AsIs, Left, Discard } key = AsIs;
    // Message boxes, in order (the grouping and the sub-account rules may both speak).
    QStringList messages;
    int focusColumn = -1;
    bool post = false;    // the row is posted (before the rules that look at other rows)
    bool deleteRow = false;
    bool openLookup = false;
    bool operator==(const BalanceKeyDecision &) const = default;
};
bool IsLeavingKey(int aKey);
// Runs the key-down rules on the buffer's current row: the row changes they make (balances
// re-derived, the duplicate's template account, posting) are done; deleting, moving, the message
// and opening the list are answered for the grid.
BalanceKeyDecision BalanceKeyDown(TZelWorkspace &aWs, const BalanceKeyInput &aInput);
QString DuplicateAccountMessage();

// ---- typing the account ----
// Opens the new-account dialog for a candidate; gives the typed name on OK.
using AccountCreator = std::function<std::optional<QString>(const QString &aCandidate)>;
// A digit typed in the account column: the code grows freely (the chart's codes are longer than
// their first digits, so nothing is asked while typing); the chart is left on the result.
QString TypeAccountDigit(TZelWorkspace &aWs, const QString &aAccount, QChar aDigit);
// Backspace: the account without its last character; the chart is left on it.
QString TypeAccountBackspace(TZelWorkspace &aWs, const QString &aAccount);
// Some account of the chart begins with the code (the code itself included).
bool ChartHasAccountsBeginningWith(TZelWorkspace &aWs, const QString &aCode);
struct AccountTyping {
    QString account;
    bool focusAccountColumn = false;  // the typed code was not taken: the account is as it was
};
// Leaving the account column with a typed code. The chart's code is taken. A code no chart
// account begins with asks whether to create it, once, and on Yes opens the new-account dialog; a
// code left unfinished, an answer No or a cancelled dialog give back the account as it was before
// the typing (aBefore). The chart is left on the result.
AccountTyping SettleTypedAccount(TZelWorkspace &aWs, const QString &aTyped, const QString &aBefore,
                                 const AccountCreator &aCreate);

// ---- the save ----
struct BalanceSaveRefusal {
    QString message;
    bool balloonOnYear = false;
    int focusColumn = -1;  // -1: the grid without a column
};
// The refusal of a balance without a row, typed or imported.
QString EmptyBalanceMessage();
// The first refusal of the buffer: empty, footers unequal, no year, an incomplete last row, an
// account missing in account order. A last row holding nothing (the grid's own new row) is
// dropped before the row checks. Leaves the buffer ordered by year and account when it gets that
// far.
std::optional<BalanceSaveRefusal> BalanceSaveRefusalOf(TZelWorkspace &aWs, const QString &aFooterDebit,
                                                       const QString &aFooterCredit, const QString &aFooterSoldeDb,
                                                       const QString &aFooterSoldeCr, const QString &aYear);
// The refusal of a column whose total is past the largest amount, naming the column.
BalanceSaveRefusal BalanceTotalTooLarge(const QString &aColumnTitle, int aColumn);

// Replaces the statement cells' account lists of aYear by those of the year before (codes and
// accounts; no amounts nor texts). The override flag goes on only with a list of the user's that
// differs from the design list the record holds.
void CarryOverCellAccountLists(TZelWorkspace &aWs, int aYear);

// Writes the buffer as the trial balance of aYear, carrying the cell account lists over first
// for a new year. One transaction: a failed carry-over is undone and ignored, a failed rewrite
// undoes everything and is raised.
void SaveTrialBalance(TZelWorkspace &aWs, int aYear, bool aNewYear);

}  // namespace zel
