#pragma once
// A capital company's trial balances of two years that contradict nothing: every account of the
// template chart, numbered one digit below it (6011 under 601; 4511 and 4512 under 451DB and 451CR),
// on the side the accounting design demands, amounts with cents, before closing (the result in
// classes 6 and 7). The working year carries the year before forward as books do: last year's
// profit went to the results carried forward (121); the accounts no line of the cash-flow statement
// reads move only by the charges and income of the year that moved no cash: depreciation (651) on
// 28, provisions (655, and the financial 679) on 49 and 29, recoveries (752, 753, 779, 789) on 29, 49,
// 59 and 15; a fixed asset is sold at its book value (781 = 681, out of 224); the provisions on stock
// (39) stay. Cash
// (5121) balances each year; the other accounts move freely. A depreciation or a provision is a
// tenth of an account's size, so it never exceeds the asset it reduces; the branch links (181, 186,
// 187) cancel out, as the books of a head office and its branches taken together show them: the
// balance sheet has no line for them.
//
// Header-only: the amounts in cents, the side of each account from the design's own checks.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

#include "accounts/design_checks.h"
#include "core/tables/seed_data.h"
#include "core/values/amount.h"

namespace zel::test {

struct ConsistentBalanceLine {
    QString Code, Template;
    int Year;
    TAmount Debit, Credit;  // the year's movements; the balance is their difference on its side
};

// Where a line of the cash-flow statement reads an account: those it does not read move only as the
// year's charges and income that moved no cash explain.
inline bool OnACashFlowLine(const QString &aTemplate) {
    static const QStringList kNotRead = {"11", "12", "13", "14", "15", "18", "270", "28", "29", "39",
                                         "481", "482", "49", "50", "58", "59"};
    for (const QString &p : kNotRead)
        if (aTemplate.startsWith(p)) return false;
    return true;
}

// The depreciations and provisions that reduce an asset.
inline bool IsContraAccount(const QString &aTemplate) {
    for (const char *p : {"28", "29", "39", "49", "59"})
        if (aTemplate.startsWith(QLatin1String(p))) return true;
    return false;
}

inline QString NumberedUnder(const QString &aTemplate) {
    if (aTemplate == QLatin1String("451DB")) return QStringLiteral("4511");
    if (aTemplate == QLatin1String("451CR")) return QStringLiteral("4512");
    return aTemplate + QLatin1Char('1');
}

// The side of an account's balance: the one the design's checks accept (a credit where both do for
// the accounts that are liabilities or revenues by nature).
inline bool CreditSide(const QString &aTemplate) {
    const auto accepted = [&aTemplate](bool aCredit) {
        QHash<QString, TemplateAccountSums> sums;
        const TAmount a = TAmount::fromInt(1000);
        sums[aTemplate] = aCredit ? TemplateAccountSums{TAmount(), a, TAmount(), a} : TemplateAccountSums{a, TAmount(), a, TAmount()};
        return AccountingDesignErrors(sums).isEmpty();
    };
    const bool debit = accepted(false), credit = accepted(true);
    if (debit != credit) return credit;
    static const QStringList kCredits = {"401", "403", "441", "442", "443", "476", "519"};
    if (kCredits.contains(aTemplate)) return true;
    if (aTemplate == QLatin1String("709") || aTemplate == QLatin1String("719")) return false;  // discounts granted
    return aTemplate.startsWith(QLatin1Char('7')) || aTemplate.startsWith(QLatin1Char('1'));
}

// The two years' lines, the year before first.
inline std::vector<ConsistentBalanceLine> ConsistentBalance(int aYear) {
    using Cents = std::int64_t;
    const auto amount = [](Cents aCents) { return TAmount::fromDouble(double(aCents) / 100.0); };
    struct Account {
        QString Template;
        bool Credit;
        Cents Before = 0, Working = 0;  // the balance, on its side
        bool Equal = false;             // debit and credit movements equal, no balance (130)
        Cents Out = 0;                  // what left a debit account in the working year
    };
    std::vector<Account> accounts;
    int n = 0;
    for (const ChartTemplateRow &row : ChartTemplateRows()) {
        const QString t = row.code;
        if (t == QLatin1String("109") || t.startsWith(QLatin1String("512"))) continue;  // 109 stays empty; 512 is the plug
        Account a{t, CreditSide(t)};
        ++n;
        a.Before = 100000 + Cents(n) * 13725 + n % 7;  // 1,000.00 upwards, odd cents
        if (IsContraAccount(t)) a.Before /= 10;
        a.Working = OnACashFlowLine(t) ? a.Before + 2500 + Cents(n) * 311 : a.Before;
        a.Equal = t == QLatin1String("130");
        accounts.push_back(a);
    }
    const auto find = [&accounts](const char *aTemplate) -> Account & {
        for (Account &a : accounts)
            if (a.Template == QLatin1String(aTemplate)) return a;
        return accounts.front();
    };
    find("186").Before = find("186").Working = find("181").Before + find("187").Before;
    // A profit both years, a sale at book value, and provisions to take back.
    find("701").Before = find("701").Working = 50000055;
    find("781").Before = find("681").Before;
    // The working year's sale: a quarter of 224 leaves at its gross value, no depreciation on it.
    find("681").Working = find("781").Working = find("224").Working / 4;
    find("224").Working -= find("681").Working;
    find("224").Out = find("681").Working;
    find("590").Before = find("590").Working = 5000000;
    // What moved no cash moves the accounts no line reads.
    find("282").Working += find("651").Working;
    find("491").Working += find("655").Working;
    find("295").Working += find("679").Working;
    find("590").Working -= find("779").Working;
    // The recoveries take back half of a provision.
    for (const auto &[recovery, provision] : {std::pair{"752", "292"}, std::pair{"753", "491"}, std::pair{"789", "151"}}) {
        find(recovery).Working = find(provision).Before / 2;
        find(provision).Working -= find(recovery).Working;
    }
    Cents resultBefore = 0;
    for (const Account &a : accounts)
        if (a.Template.startsWith(QLatin1Char('6')) || a.Template.startsWith(QLatin1Char('7')))
            resultBefore += a.Credit ? a.Before : -a.Before;
    find("121").Working += resultBefore;

    std::vector<ConsistentBalanceLine> lines;
    for (const int year : {aYear - 1, aYear}) {
        Cents debitLessCredit = 0;
        for (const Account &a : accounts) {
            const Cents balance = year == aYear ? a.Working : a.Before;
            if (a.Equal) {
                lines.push_back({NumberedUnder(a.Template), a.Template, year, amount(balance), amount(balance)});
                continue;
            }
            const Cents out = year == aYear ? a.Out : 0;
            lines.push_back({NumberedUnder(a.Template), a.Template, year, a.Credit ? TAmount() : amount(balance + out),
                             a.Credit ? amount(balance) : amount(out)});
            debitLessCredit += a.Credit ? -balance : balance;
        }
        // The bank takes what balances the year, on whichever side.
        lines.push_back({QStringLiteral("5121"), QStringLiteral("512"), year,
                         debitLessCredit < 0 ? amount(-debitLessCredit) : TAmount(),
                         debitLessCredit > 0 ? amount(debitLessCredit) : TAmount()});
    }
    return lines;
}

}  // namespace zel::test
