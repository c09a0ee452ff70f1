/*
 * Tests a year's trial balance against a fixed table of template accounts and turns each failed
 * test into a line of text. The balance rows are first summed by template account; each table
 * entry then looks up its sums and applies its rule. The resulting lines drive the state of the
 * error page, including whether the export is enabled. The lines follow the order of the table, so
 * moving an entry moves its lines on the page.
 */
#include "accounts/design_checks.h"

#include "core/tables/company_tables.h"
#include "core/values/format.h"
#include "core/company/workspace.h"

namespace zel {

namespace {

// Which tests an account gets. The two natured rules look for a balance on the opposite side and
// for an opposite sum that is the larger; AllZero wants all four sums at zero; EqualSides wants
// debit equal to credit, in the sums and in the balances; BothSides accepts either side but
// compares the balances with the sums.
enum class Rule { CreditNatured, DebitNatured, AllZero, EqualSides, BothSides };
// How the first line of the credit and debit rules differs for some accounts.
enum Variant { kPlain, kPositiveOnly, kNoAn, kOwnWording };

// The account must equal the TEMPLATEACCOUNT text exactly: 451DB and 451CR are two separate keys.
// Only CheckNaturalSide reads the variant, so entries with other rules carry kPlain.
struct CheckedAccount {
    const char *account;
    Rule rule;
    Variant variant;
};

// The checked template accounts, in the order their lines appear.
const CheckedAccount kCheckedAccounts[] = {
    {"101", Rule::CreditNatured, kPlain},
    {"102", Rule::CreditNatured, kPlain},
    {"103", Rule::CreditNatured, kPlain},
    {"109", Rule::AllZero, kPlain},
    {"111", Rule::CreditNatured, kPlain},
    {"112", Rule::CreditNatured, kPlain},
    {"119", Rule::CreditNatured, kPlain},
    {"121", Rule::CreditNatured, kPlain},
    {"125", Rule::DebitNatured, kPlain},
    {"130", Rule::EqualSides, kPlain},
    {"141", Rule::CreditNatured, kPlain},
    {"145", Rule::CreditNatured, kPlain},
    {"151", Rule::CreditNatured, kPlain},
    {"155", Rule::CreditNatured, kPlain},
    {"161", Rule::CreditNatured, kNoAn},
    {"162", Rule::CreditNatured, kNoAn},
    {"168", Rule::CreditNatured, kNoAn},
    {"186", Rule::DebitNatured, kPlain},
    {"187", Rule::CreditNatured, kNoAn},
    {"211", Rule::DebitNatured, kPlain},
    {"212", Rule::DebitNatured, kPlain},
    {"213", Rule::DebitNatured, kPlain},
    {"214", Rule::DebitNatured, kPlain},
    {"219", Rule::DebitNatured, kPlain},
    {"221", Rule::DebitNatured, kPlain},
    {"223", Rule::DebitNatured, kPlain},
    {"224", Rule::DebitNatured, kPlain},
    {"225", Rule::DebitNatured, kPositiveOnly},
    {"226", Rule::DebitNatured, kPlain},
    {"227", Rule::DebitNatured, kPlain},
    {"228", Rule::DebitNatured, kPlain},
    {"251", Rule::DebitNatured, kPlain},
    {"252", Rule::DebitNatured, kPlain},
    {"253", Rule::DebitNatured, kPlain},
    {"255", Rule::DebitNatured, kPlain},
    {"259", Rule::DebitNatured, kPlain},
    {"270", Rule::DebitNatured, kPlain},
    {"280", Rule::CreditNatured, kPositiveOnly},
    {"281", Rule::CreditNatured, kPlain},
    {"282", Rule::CreditNatured, kPlain},
    {"290", Rule::CreditNatured, kPlain},
    {"291", Rule::CreditNatured, kPlain},
    {"292", Rule::CreditNatured, kPlain},
    {"295", Rule::CreditNatured, kPlain},
    {"311", Rule::DebitNatured, kPlain},
    {"315", Rule::DebitNatured, kPlain},
    {"331", Rule::DebitNatured, kPlain},
    {"332", Rule::DebitNatured, kPlain},
    {"335", Rule::DebitNatured, kPlain},
    {"336", Rule::DebitNatured, kPlain},
    {"351", Rule::DebitNatured, kPlain},
    {"355", Rule::DebitNatured, kPlain},
    {"358", Rule::DebitNatured, kPlain},
    {"370", Rule::DebitNatured, kPlain},
    {"391", Rule::CreditNatured, kPlain},
    {"393", Rule::CreditNatured, kPlain},
    {"395", Rule::CreditNatured, kPlain},
    {"397", Rule::CreditNatured, kPlain},
    {"401", Rule::BothSides, kPlain},
    {"403", Rule::BothSides, kPlain},
    {"409", Rule::DebitNatured, kPlain},
    {"411", Rule::BothSides, kPlain},
    {"413", Rule::DebitNatured, kPlain},
    {"415", Rule::DebitNatured, kPlain},
    {"418", Rule::DebitNatured, kPlain},
    {"419", Rule::CreditNatured, kPositiveOnly},
    {"421", Rule::CreditNatured, kPositiveOnly},
    {"428", Rule::DebitNatured, kPlain},
    {"431", Rule::CreditNatured, kPlain},
    {"438", Rule::DebitNatured, kPlain},
    {"445", Rule::CreditNatured, kPlain},
    {"449", Rule::DebitNatured, kPlain},
    {"451DB", Rule::DebitNatured, kOwnWording},
    {"451CR", Rule::CreditNatured, kOwnWording},
    {"453", Rule::CreditNatured, kPlain},
    {"455", Rule::CreditNatured, kPlain},
    {"459", Rule::DebitNatured, kPlain},
    {"461", Rule::CreditNatured, kPlain},
    {"463", Rule::CreditNatured, kPlain},
    {"465", Rule::CreditNatured, kPlain},
    {"468", Rule::DebitNatured, kPlain},
    {"469", Rule::DebitNatured, kPlain},
    {"471", Rule::DebitNatured, kPlain},
    {"472", Rule::DebitNatured, kPlain},
    {"473", Rule::CreditNatured, kPlain},
    {"474", Rule::CreditNatured, kPlain},
    {"481", Rule::DebitNatured, kPlain},
    {"482", Rule::CreditNatured, kPlain},
    {"491", Rule::CreditNatured, kPlain},
    {"495", Rule::CreditNatured, kPlain},
    {"496", Rule::CreditNatured, kPlain},
    {"501", Rule::DebitNatured, kPlain},
    {"502", Rule::DebitNatured, kPlain},
    {"505", Rule::DebitNatured, kPlain},
    {"506", Rule::DebitNatured, kPlain},
    {"530", Rule::BothSides, kPlain},
    {"590", Rule::CreditNatured, kPlain}
};

// aText is UTF-8 and must contain %1, where the account goes.
QString Text(const char *aText, const QString &aAccount) { return QString::fromUtf8(aText).arg(aAccount); }

// One routine serves both natures, with credit choosing the direction. For a credit-natured
// account, Credit 100, Debit 40, SoldeCr 60 and SoldeDb 0 give no line. Credit 100, Debit 140,
// SoldeCr 0 and SoldeDb 40 fail both tests and give two lines.
void CheckNaturalSide(const CheckedAccount &aCheck, const TemplateAccountSums &s, QStringList &aLines) {
    const bool credit = aCheck.rule == Rule::CreditNatured;
    const QString account = QString::fromLatin1(aCheck.account);
    const TAmount wrongBalance = credit ? s.SoldeDb : s.SoldeCr;
    // kPositiveOnly changes the test and not just the wording: a wrong-side balance of -5 fails a
    // plain account but passes for 225, 280, 419 and 421.
    const bool balanceFails =
        aCheck.variant == kPositiveOnly ? wrongBalance > TAmount() : !wrongBalance.isZero();
    // A wrong-side balance counts only when the account has a non-zero debit or credit sum.
    if (balanceFails && (!s.Credit.isZero() || !s.Debit.isZero())) {
        if (aCheck.variant == kOwnWording)
            aLines << (credit ? QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي أن يكون صفر451CR") : QStringLiteral("رصيد الدائن للحساب وفقاً للتصميم المحاسبي أن يكون صفر451DB"));
        else if (aCheck.variant == kNoAn)
            aLines << Text("رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم %1 يكون صفر", account);
        else
            aLines << Text(credit ? "رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم %1 أن يكون صفر" : "رصيد الدائن للحساب وفقاً للتصميم المحاسبي رقم %1 أن يكون صفر", account);
    }
    // This test is independent of the one above, so an account can give both lines. Equal sums
    // pass, which also covers an account whose sums are all zero.
    if (credit ? s.Credit < s.Debit : s.Credit > s.Debit) {
        // kNoAn has no branch here because its wording differs in the balance line only.
        if (aCheck.variant == kOwnWording)
            aLines << (credit ? QStringLiteral("حساب وفقاً للتصميم المحاسبي يجب أن يكون دائن451CR") : QStringLiteral("حساب وفقاً للتصميم المحاسبي يجب أن يكون مدين451DB"));
        else
            aLines << Text(credit ? "حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون دائن" : "حساب وفقاً للتصميم المحاسبي رقم %1 يجب أن يكون مدين", account);
    }
}

// Adds at most one line, for the first test that fails. Debit 300, Credit 100, SoldeDb 250 and
// SoldeCr 50 pass, since both differences are 200. With SoldeDb 350 and SoldeCr 150 the
// differences still agree, but 350 exceeds 300, so the second test adds its line.
void CheckBothSides(const QString &aAccount, const TemplateAccountSums &s, QStringList &aLines) {
    if (s.Debit - s.Credit != s.SoldeDb - s.SoldeCr)
        aLines << Text("حساب وفقاً للتصميم المحاسبي رقم %1: الفرق بين مجاميع المدين والدائن يجب أن يساوي الفرق بين الأرصدة المدينة والدائنة", aAccount);
    else if (s.SoldeDb > s.Debit)
        aLines << Text("حساب وفقاً للتصميم المحاسبي رقم %1: رصيد مدين يجب أن يكون أكبر أو يساوي مجاميع المدينة", aAccount);
    else if (s.SoldeCr > s.Credit)
        aLines << Text("حساب وفقاً للتصميم المحاسبي رقم %1: رصيد دائن يجب أن يكون أكبر أو يساوي مجاميع الدائنة", aAccount);
}

}  // namespace

// Walks the table it is given and leaves it in another order and at its end, so a caller must not
// count on its earlier position.
QHash<QString, TemplateAccountSums> SumBalanceByTemplateAccount(TTableBalance &aBalance, int aYear) {
    using B = TTableBalance;
    QHash<QString, TemplateAccountSums> sums;
    // The loop does not test the year itself; it relies on this call to limit the rows to aYear.
    aBalance.SetOrderByYearTemplates(aYear);
    for (aBalance.first(); !aBalance.eof(); aBalance.next()) {
        // The first row of an account inserts an entry with zero sums, and later rows add to it.
        // The reference is fetched anew for each row because an insertion can move the entries of
        // a QHash.
        TemplateAccountSums &s = sums[aBalance.FldRdString(B::TEMPLATEACCOUNT)];
        s.Debit += aBalance.FldRdAmount(B::DEBIT);
        s.Credit += aBalance.FldRdAmount(B::CREDIT);
        s.SoldeDb += aBalance.FldRdAmount(B::SOLDEDB);
        s.SoldeCr += aBalance.FldRdAmount(B::SOLDECR);
    }
    return sums;
}

QStringList AccountingDesignErrors(const QHash<QString, TemplateAccountSums> &aSums) {
    QStringList lines;
    for (const CheckedAccount &check : kCheckedAccounts) {
        const QString account = QString::fromLatin1(check.account);
        // value gives zero sums for an account that is not in the hash and inserts nothing. Zero
        // sums pass every rule, so an account without rows adds no line.
        const TemplateAccountSums s = aSums.value(account);
        switch (check.rule) {
        case Rule::CreditNatured:
        case Rule::DebitNatured: CheckNaturalSide(check, s, lines); break;
        // Each sum is tested on its own, so up to four lines can appear. The texts name 109
        // literally: a second account under this rule would need texts of its own.
        case Rule::AllZero:
            if (!s.Debit.isZero()) lines << QStringLiteral("مجاميع المدين للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر");
            if (!s.Credit.isZero()) lines << QStringLiteral("مجاميع الدائن للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر");
            if (!s.SoldeCr.isZero()) lines << QStringLiteral("رصيد الدائن للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر");
            if (!s.SoldeDb.isZero()) lines << QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر");
            break;
        case Rule::EqualSides:
            // Sums and balances are compared separately: Debit 500, Credit 500, SoldeDb 20 and
            // SoldeCr 0 give only the second line. These texts name 130 literally, so they fit no
            // other account.
            if (s.Debit != s.Credit) lines << QStringLiteral("مجموع المدين للحساب وفقاً للتصميم المحاسبي رقم 130 يجب أن يساوي مجموع الدائن");
            if (s.SoldeDb != s.SoldeCr) lines << QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم 130 يجب أن يساوي رصيد الدائن");
            break;
        case Rule::BothSides: CheckBothSides(account, s, lines); break;
        }
    }
    return lines;
}

void ShowAccountingDesignErrors(TZelWorkspace &aWorkspace, int aYear, TrialBalanceErrorPage &aPage) {
    // The checks run for type C only. For another type the lines and the caption already in aPage
    // stay, and the flags below follow from those lines.
    if (aWorkspace.FCompanyType == QLatin1Char('C')) {
        // The sums are read from the table and not from a grid, so the rows must be posted before
        // this call.
        aPage.TrialBalanceErrors = AccountingDesignErrors(SumBalanceByTemplateAccount(*aWorkspace.TableBalance, aYear));
        // Asked to correct only when there is something to correct.
        aPage.warningLabel = aPage.TrialBalanceErrors.isEmpty()
                                 ? QString()
                                 : FormatStr(QStringLiteral("الرجاء تصحيح الأخطاء التالية في ميزان %s للتمكن من التصريح"),
                                             {QString::number(aYear)});
    }
    // Set for every company type. All three flags come from the same list: the export is enabled
    // exactly when the other two are off.
    aPage.XMLValidateEnabled = aPage.TrialBalanceErrors.isEmpty();
    aPage.WarningTimerEnabled = !aPage.XMLValidateEnabled;
    aPage.BringForward = !aPage.TrialBalanceErrors.isEmpty();
}

}  // namespace zel
