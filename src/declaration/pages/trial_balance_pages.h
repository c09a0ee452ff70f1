#pragma once
// The eight trial-balance pages ("SH15P1" to "SH15P8"): the trial balance of the declaration year
// rolled up by template account, one block of lines per account, each account checked against its
// nature in the accounting design. One builder serves the eight pages; the tables of
// trial_balance_pages.cpp give each page its accounts, their lines, checks and error labels.
//
// The pages read the buffer that FillBufBalanceByTemplate left for the declaration year (the export
// refills it before the first page), page 4 also the trial balance itself.

#include <QString>
#include <vector>

#include "declaration/model/declaration_model.h"

namespace zel {

class PageContext;

// The check of one template account, run on its buffer row of the declaration year.
enum class TrialBalanceCheck {
    None,
    // Pages 1 to 5.
    CreditSide,       // no debit balance
    DebitSide,        // no credit balance
    Zero,             // no movement and no balance (109)
    ZeroBalances,     // no balance on either side, one row per side (130)
    MatchMovements,   // one balance equals the net movement on its side
    NetBalance,       // the net balance equals the net movement
    Account511,       // debit nature, then MatchMovements
    // Pages 6 to 8: at most one row per account.
    ParentBalance,    // MatchMovements
    ParentDebit512,   // ParentBalance, then debit movements not below credit ones
    ParentCredit519,  // ParentBalance, then debit movements not above credit ones
    ParentNet530,     // NetBalance
    ParentZeroDebit590,
    ParentNature643,  // credit balance not above the debit balance, then ParentBalance
};

// Where an account's check runs: after its first line (the account-number line) or its last one
// (the SOLDECRPREVYEAR line: F+6 of a cell group, G+5 of an amount-line account).
enum class TrialBalanceCheckAt { NumberLine, LastLine };

// Where an account-number line takes its text from: the buffer row's ACCCODE; for the two halves of
// 451 on page 4 the trial balance's first row under the template account, once the buffer row
// exists (451DB) or on its own (451CR).
enum class TrialBalanceNumberFrom { Buffer, BalanceAfterBuffer, Balance };

struct TrialBalanceAccount {
    const char *Code;        // the template account: "101", "451DB"
    int NumberLine;          // F of a cell group, or the account-number line
    int FirstAmountLine;     // G of the six amount lines; 0 for a cell group
    TrialBalanceCheck Check;
    TrialBalanceCheckAt CheckAt;
    bool TrailingBlankLabel;  // "الميزان العام " instead of "الميزان العام"
    TrialBalanceNumberFrom NumberFrom = TrialBalanceNumberFrom::Buffer;

    bool IsCellGroup() const { return FirstAmountLine == 0; }
    int CheckLine() const;
};

// Not "TrialBalancePage": that is the trial-balance tab's widget, and two classes of one name in one
// program share one destructor.
struct TrialBalanceFormPage {
    const char *PageCode;
    std::vector<TrialBalanceAccount> Accounts;
    bool WalksAmountLines;  // page 8 leaves its amount lines alone
    bool HasTotals;         // page 8: the six column sums on 1634 to 1639
};

// The tables of the eight pages, in page order.
const std::vector<TrialBalanceFormPage> &TrialBalancePages();
const TrialBalanceFormPage *FindTrialBalancePage(const QString &aPageCode);

// Fills aForm as the page aPage; the page writers below call it with their own table.
void ExportTrialBalancePage(PageContext &aContext, Attached_Form aForm, const TrialBalanceFormPage &aPage);

void ExportSh15P1(PageContext &aContext, Attached_Form aForm);
void ExportSh15P2(PageContext &aContext, Attached_Form aForm);
void ExportSh15P3(PageContext &aContext, Attached_Form aForm);
void ExportSh15P4(PageContext &aContext, Attached_Form aForm);
void ExportSh15P5(PageContext &aContext, Attached_Form aForm);
// Pages 6 to 8 are steps of the export driver; they keep the page writers' contract.
void ExportSh15P6(PageContext &aContext, Attached_Form aForm);
void ExportSh15P7(PageContext &aContext, Attached_Form aForm);
void ExportSh15P8(PageContext &aContext, Attached_Form aForm);

}  // namespace zel
