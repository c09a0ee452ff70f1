// The checks of a capital company's trial balance against the accounting design.
#include <gtest/gtest.h>

#include "accounts/design_checks.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"

using namespace zel;
using namespace zel::test;

namespace {

// The order is debits, credits, debit balance, credit balance, the same as the amounts of a
// BalanceRow.
TemplateAccountSums Sums(double d, double c, double sd, double sc) {
    return {TAmount::fromDouble(d), TAmount::fromDouble(c), TAmount::fromDouble(sd), TAmount::fromDouble(sc)};
}

// One input and the exact lines it must give. An empty list of lines means that the sums pass.
struct Case {
    const char *what;
    // A QHash keeps no order of its own, so the order of the expected lines has to come from the
    // checks.
    QHash<QString, TemplateAccountSums> sums;
    QStringList lines;
};

// Expected for debits 1000, credits 400 and a debit balance of 700: the movements differ by 600
// and the balances by 700.
const QString k401Difference = QStringLiteral(
    "حساب وفقاً للتصميم المحاسبي رقم 401: الفرق بين مجاميع المدين والدائن يجب أن يساوي الفرق بين الأرصدة المدينة والدائنة");
const QString k403DebitBalance =
    QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 403: رصيد مدين يجب أن يكون أكبر أو يساوي مجاميع المدينة");
const QString k101ZeroDebitBalance = QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم 101 أن يكون صفر");
// Expected when the debits of 101 exceed its credits, as with 600 against 500.
const QString k101Credit = QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 101 يجب أن يكون دائن");

}  // namespace

// Each case isolates a rule or a border of one, and the lists are compared whole, so a missing,
// extra or misplaced line fails as much as a wrong text.
TEST(AccountingDesignChecks, LinesOfEachRuleInOrderWithTheirTexts) {
    // The 403 case keeps the differences equal, 100 - 0 and 200 - 100, so only the debit balance
    // of 200 above debits of 100 is reported. A negative balance passes for 225 and 280 but not
    // for 224, where a credit balance of -50 counts as not zero. For 101 a debit balance of 100
    // passes when there is no movement. The last case gives 401 before 101 and expects the lines
    // of 101 first.
    const Case cases[] = {
        {"nothing at all", {}, {}},
        {"401 balanced", {{"401", Sums(1000, 400, 600, 0)}}, {}},
        {"401 difference only", {{"401", Sums(1000, 400, 700, 0)}}, {k401Difference}},
        {"403 debit balance above the debits", {{"403", Sums(100, 0, 200, 100)}}, {k403DebitBalance}},
        {"101 both lines, zero balance first", {{"101", Sums(600, 500, 100, 0)}}, {k101ZeroDebitBalance, k101Credit}},
        {"101 balance without movement", {{"101", Sums(0, 0, 100, 0)}}, {}},
        {"225 negative credit balance", {{"225", Sums(100, 0, 0, -50)}}, {}},
        {"224 negative credit balance",
         {{"224", Sums(100, 0, 0, -50)}},
         {QStringLiteral("رصيد الدائن للحساب وفقاً للتصميم المحاسبي رقم 224 أن يكون صفر")}},
        {"280 negative debit balance", {{"280", Sums(0, 100, -10, 0)}}, {}},
        {"212 credit side", {{"212", Sums(10, 20, 0, 10)}},
         {QStringLiteral("رصيد الدائن للحساب وفقاً للتصميم المحاسبي رقم 212 أن يكون صفر"),
          QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 212 يجب أن يكون مدين")}},
        {"161 wording without an", {{"161", Sums(0, 10, 5, 0)}},
         {QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم 161 يكون صفر")}},
        {"451 own wordings, DB before CR",
         {{"451CR", Sums(20, 10, 10, 0)}, {"451DB", Sums(10, 20, 0, 10)}},
         {QStringLiteral("رصيد الدائن للحساب وفقاً للتصميم المحاسبي أن يكون صفر451DB"),
          QStringLiteral("حساب وفقاً للتصميم المحاسبي يجب أن يكون مدين451DB"),
          QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي أن يكون صفر451CR"),
          QStringLiteral("حساب وفقاً للتصميم المحاسبي يجب أن يكون دائن451CR")}},
        {"109 one line per non-zero sum", {{"109", Sums(1, 2, 3, 4)}},
         {QStringLiteral("مجاميع المدين للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر"),
          QStringLiteral("مجاميع الدائن للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر"),
          QStringLiteral("رصيد الدائن للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر"),
          QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر")}},
        {"109 credit only", {{"109", Sums(0, 2, 0, 0)}},
         {QStringLiteral("مجاميع الدائن للحساب وفقاً للتصميم المحاسبي رقم 109 أن يكون صفر")}},
        {"130 unequal sides", {{"130", Sums(5, 4, 3, 2)}},
         {QStringLiteral("مجموع المدين للحساب وفقاً للتصميم المحاسبي رقم 130 يجب أن يساوي مجموع الدائن"),
          QStringLiteral("رصيد المدين للحساب وفقاً للتصميم المحاسبي رقم 130 يجب أن يساوي رصيد الدائن")}},
        {"unchecked and empty template accounts", {{"999", Sums(1, 2, 3, 4)}, {"", Sums(1, 2, 3, 4)}}, {}},
        {"fixed order across accounts, not the order of the rows",
         {{"401", Sums(1000, 400, 700, 0)}, {"101", Sums(600, 500, 100, 0)}},
         {k101ZeroDebitBalance, k101Credit, k401Difference}},
    };
    // The cases share one loop, so the failure message carries the name of the case.
    for (const Case &c : cases) EXPECT_EQ(AccountingDesignErrors(c.sums), c.lines) << c.what;
}

// Debits exceed credits by 0.0001 and the balances are zero, so exactly one line is due. A
// comparison rounded to two decimals would let it through.
TEST(AccountingDesignChecks, AmountsAreComparedExactly) {
    // A ten-thousandth is enough to fail a rule.
    EXPECT_EQ(AccountingDesignErrors({{"101", Sums(0.0001, 0, 0, 0)}}), QStringList{k101Credit});
}

// Follows the check from stored rows to the page: the rows of one year are summed by template
// account, the sums are checked and the page is set from the lines found.
TEST(AccountingDesignChecks, ErrorPageOfTheSavedYearForCapitalCompaniesOnly) {
    CompanyWithTables fx;
    // 101 is split over two accounts, so its sums are right only if rows are grouped by template
    // account. The 2022 row breaks the rule of 401 and would add a line if the year were ignored.
    fx.AddBalance({{2023, "1011", "101", 400, 500, 60, 0}, {2023, "1012", "101", 200, 0, 40, 0},
                   {2022, "4011", "401", 1000, 400, 700, 0}});

    fx.ws().FCompanyType = QLatin1Char('C');
    TrialBalanceErrorPage page;
    // A line from before, there to show that the new errors replace the list and are not added to
    // it.
    page.TrialBalanceErrors = QStringList{QStringLiteral("سطر سابق")};
    ShowAccountingDesignErrors(fx.ws(), 2023, page);
    EXPECT_EQ(page.warningLabel, QStringLiteral("الرجاء تصحيح الأخطاء التالية في ميزان 2023 للتمكن من التصريح"));
    // The two rows of 101 are summed: debit 600, credit 500, debit balance 100. 401 is of 2022.
    EXPECT_EQ(page.TrialBalanceErrors, (QStringList{k101ZeroDebitBalance, k101Credit}));
    // Errors switch validation off, start the warning and bring the page to the front.
    EXPECT_FALSE(page.XMLValidateEnabled);
    EXPECT_TRUE(page.WarningTimerEnabled);
    EXPECT_TRUE(page.BringForward);

    // The same page again for another year: the lines of 101 have to give way to the one of 401,
    // where 1000 - 400 is 600 but the balance is 700.
    ShowAccountingDesignErrors(fx.ws(), 2022, page);
    EXPECT_EQ(page.TrialBalanceErrors, QStringList{k401Difference});

    // The rows of 2023 are still those that gave two errors for type C, so an empty page here is
    // due to the company type alone.
    for (const char type : {'A', 'B', 'J', 'M', 'H'}) {
        fx.ws().FCompanyType = QLatin1Char(type);
        // A new page for each type, so nothing left by an earlier call can decide the result.
        TrialBalanceErrorPage other;
        ShowAccountingDesignErrors(fx.ws(), 2023, other);
        EXPECT_TRUE(other.TrialBalanceErrors.isEmpty()) << type;
        EXPECT_TRUE(other.XMLValidateEnabled) << type;
        EXPECT_FALSE(other.WarningTimerEnabled || other.BringForward) << type;
    }
}
