#pragma once
// Random capital companies whose two years of books contradict nothing, one per seed. Each template
// account is held with a probability through one to three of the company's own accounts one to three
// digits below it; balances carry cents and sit on the side the accounting design demands; the
// depreciations and provisions are 1-10 % of what they reduce; the branch links cancel out.
//
// The working year is the year before's balance sheet, its result closed to 121 (a profit) or 125
// (a loss) (the other company types: ClosedTo), moved only by balanced entries: charges and income for cash; depreciation 651/282;
// provisions 655/491, 655/39x, 655/151, 679/295, 590/779; a recovery 491/753; a disposal (the gross
// value out of 224, its depreciation out of 282, the book value to 681, the price received to 781 and
// the bank); exchange differences 675/401 and 411/775; stock increases 370/605, 311/615, 355/725,
// 331/721, 336/722 (together at most 80 % of the year's purchases 601 and 611); the tax 690/441; and
// receivables, payables, partners' accounts, fixed assets and loans moved for cash; then, drawn apart
// so that the draws above stay those of earlier versions, investment subsidies received for cash
// (bank/141) and taken to the result (145/782, or 141/782 without a 145 to take them from). So the
// change in cash is what the year's cash entries add up to, and the result of each year is classes 7 - 6.
// With EquityMoves, drawn apart again: reserves and profits carried forward turned into capital (111,
// 112, 119, 121 to 101), a legal reserve set aside (121 to 111; out of the capital the year before,
// where the type holds none), dividends paid (121 to the bank), a partnership's closing split between
// its partners' accounts and its capital, capital brought in for cash, a partner's credit account
// turned into capital (451, 455 to 101) and a loss carried forward absorbed by the capital (101 to 125);
// then, drawn apart once more, the cash the equity lines' own accounts move beside them: loans to and
// from the partners (459, 455, a sole establishment's too), the partners' accounts paid back both ways,
// capital paid back, dividends declared into 453 and paid from it, reserves paid out for cash.
//
// Each trial-balance row holds the year's debits and credits, the working year's with the opening
// balance; the depreciation of an asset is numbered after it (2824... for 224).
//
// Header-only, amounts in cents. SaveRandomCompany puts a company into a workspace as a user would:
// the chart's accounts, then each year's trial balance typed into the buffer and saved.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "accounts/trial_balance_entry.h"
#include "core/company/workspace.h"
#include "core/tables/company_tables.h"
#include "core/tables/seed_data.h"
#include "statements/screens/ch20.h"
#include "support/consistent_balance.h"

namespace zel::test {

struct RandomCompanyOptions {
    int Year = 2024;                // the working year; the books start the year before
    int HeldPercent = 80;           // the chance a template account is held
    int LossBeforePercent = 40;     // the chance of a loss in the year before
    int LossWorkingPercent = 10;    // and in the working year
    QChar Type = QLatin1Char('C');  // the company type: what it may hold and where its result is closed
    std::int64_t Scale = 1;         // every amount times this (a large company's books; an odd factor keeps cents)
    // Reserves and profits carried forward turned into capital, dividends paid out of them and a
    // partnership's closing split between its capital and its partners' accounts (drawn apart).
    bool EquityMoves = false;
};

struct RandomAccount {
    QString Code, Template, Name;
};

struct RandomCompany {
    std::uint64_t Seed = 0;
    int Year = 0;                            // the working year
    std::vector<RandomAccount> Chart;        // the company's accounts, by code
    std::vector<ConsistentBalanceLine> Lines;  // both years' trial balances, the year before first
    std::int64_t ResultBefore = 0, ResultWorking = 0;  // classes 7 - 6, in cents (a loss below 0)
    std::int64_t CashBefore = 0, CashWorking = 0;      // classes 51 and 53, debit, in cents
    // What the working year's cash entries moved, debit positive, in cents: the capital (101, 102,
    // 109), the partners' accounts (450 to 459) of debit and of credit balance; and the dividends paid
    // out of the results carried forward, which the user types on statement 14's line 390.
    std::int64_t CapitalForCash = 0, PartnersDebitForCash = 0, PartnersCreditForCash = 0;
    std::int64_t DividendsPaid = 0;
    // What was paid out of the reserves for cash, which the user types on line 370.
    std::int64_t ReservesPaid = 0;
    // Whether an entry between two accounts of the equity moved them beyond the year before's result
    // closed: reserves or results turned into capital or set aside, a partner's account turned into
    // capital, a loss absorbed by the capital, dividends declared into 453.
    bool EquityTransfers = false;
    // The year's entries on the accounts each equity line reads, in cents: the capital (101, 102, 109)
    // and the partners' accounts of debit and of credit balance.
    struct LineEntries {
        std::int64_t Debits = 0, Credits = 0;
    };
    LineEntries CapitalEntries, PartnersDebitEntries, PartnersCreditEntries;
    // What the cash entries moved the equity by altogether: the capital, the reserves and results
    // (106, 11, 12, 13) and the partners' accounts, debit positive, in cents.
    std::int64_t EquityForCash = 0;

    // The company's accounts under any of the template accounts or code prefixes given.
    QStringList AccountsUnder(const QStringList &aPrefixes) const {
        QStringList found;
        for (const RandomAccount &a : Chart)
            for (const QString &p : aPrefixes)
                if (a.Code.startsWith(p) || a.Template == p) {
                    found << a.Code;
                    break;
                }
        return found;
    }
};

namespace random_company_detail {

using Cents = std::int64_t;

class Dice {
public:
    explicit Dice(std::uint64_t aSeed) : m_engine(aSeed) {}
    // Uniform in [aLow, aHigh]; the engine's raw output, so every library draws the same.
    Cents Between(Cents aLow, Cents aHigh) {
        if (aHigh <= aLow) return aLow;
        return aLow + Cents(m_engine() % std::uint64_t(aHigh - aLow + 1));
    }
    bool Percent(int aPercent) { return Between(1, 100) <= aPercent; }
    // aPercentLow..aPercentHigh % of aOf, to the cent.
    Cents Share(Cents aOf, int aPercentLow, int aPercentHigh) {
        return aOf * Between(aPercentLow * 100, aPercentHigh * 100) / 10000;
    }

private:
    std::mt19937_64 m_engine;
};

// What each depreciation or provision reduces: what the balance sheet's line that takes it reads,
// or less (a balance summed with its sign never exceeds the debit balances the line reads), so no
// provision exceeds the gross it is set against.
inline QStringList ReducedBy(const QString &aContra) {
    static const QHash<QString, QStringList> reduced = {
        {"280", {"211"}}, {"281", {"212", "213", "214", "219"}}, {"282", {"22"}}, {"290", {"211"}},
        {"291", {"212", "213", "214", "219"}}, {"292", {"22"}}, {"295", {"25"}}, {"391", {"31"}},
        {"393", {"33"}},  {"395", {"35"}}, {"397", {"37"}}, {"491", {"41"}}, {"495", {"45"}},
        {"496", {"468", "401", "403", "461", "463"}},  {"590", {"50"}}};
    return reduced.value(aContra);
}

// The income and charges the year's cash entries do not move: each has its own entry, or none.
inline bool OwnEntry(const QString &aTemplate) {
    static const QStringList own = {"605", "615", "651", "655", "675", "679", "681", "690", "721", "722", "725",
                                    "752", "753", "775", "779", "781", "782", "789"};
    return own.contains(aTemplate);
}

// The balance-sheet accounts moved for cash: those a line of the cash flows reads.
inline bool MovedForCash(const QString &aTemplate) {
    for (const char *p : {"16", "21", "22", "25", "40", "41", "42", "43", "44", "45", "46", "47"})
        if (aTemplate.startsWith(QLatin1String(p))) return true;
    return false;
}

inline bool IsCash(const QString &aTemplate) { return aTemplate.startsWith(QLatin1String("51")) || aTemplate.startsWith(QLatin1String("53")); }
inline bool IsResult(const QString &aTemplate) { return aTemplate.startsWith(QLatin1Char('6')) || aTemplate.startsWith(QLatin1Char('7')); }

// The template chart's accounts a company can hold: 109 stays empty, 130 holds the result only after
// closing, 580 is a passing account.
// A partnership (B, and a lump-sum taxpayer, M, on its forms), a sole establishment (A) and an exempt
// establishment (J) have no premiums, reserves or results carried forward: their balance sheets have
// no line for them. A sole or exempt establishment has no partners either.
inline std::vector<ChartTemplateRow> HoldableTemplates(QChar aType = QLatin1Char('C')) {
    static const QStringList noReserves = {"102", "111", "112", "119", "121", "125"};
    static const QStringList noPartners = {"451DB", "451CR", "453", "455", "459", "495"};
    const bool partnership = aType == QLatin1Char('B') || aType == QLatin1Char('M');
    const bool alone = aType == QLatin1Char('A') || aType == QLatin1Char('J');
    std::vector<ChartTemplateRow> rows;
    for (const ChartTemplateRow &r : ChartTemplateRows())
        if (r.code != QLatin1String("109") && r.code != QLatin1String("130") && r.code != QLatin1String("580") &&
            !((partnership || alone) && noReserves.contains(r.code)) && !(alone && noPartners.contains(r.code)))
            rows.push_back(r);
    return rows;
}

// Where the year before's result is closed: a company's results carried forward (121 a profit, 125 a
// loss), a partnership's partners' current accounts (451CR, 451DB) or, with aIntoCapital, its capital
// (101), an establishment's own funds (101).
inline QString ClosedTo(QChar aType, bool aProfit, bool aIntoCapital = false) {
    if (aType == QLatin1Char('B') || aType == QLatin1Char('M'))
        return aIntoCapital ? QStringLiteral("101") : aProfit ? QStringLiteral("451CR") : QStringLiteral("451DB");
    if (aType == QLatin1Char('A') || aType == QLatin1Char('J')) return QStringLiteral("101");
    return aProfit ? QStringLiteral("121") : QStringLiteral("125");
}

// Balances by template account, debit positive.
class Books {
public:
    std::map<QString, Cents> Bal;
    std::map<QString, Cents> Debits, Credits;  // the year's movements, the opening balances included
    std::map<QString, Cents> ForCash;  // what the year's cash entries moved each account by, debit positive
    QSet<QString> Held;

    bool Has(const QString &t) const { return Held.contains(t); }
    Cents &operator[](const QString &t) { return Bal[t]; }
    // A debit and a credit of one amount.
    void Post(const QString &aDebit, const QString &aCredit, Cents aAmount) {
        if (aAmount < 0) return Post(aCredit, aDebit, -aAmount);
        Bal[aDebit] += aAmount;
        Bal[aCredit] -= aAmount;
        Debits[aDebit] += aAmount;
        Credits[aCredit] += aAmount;
        if (IsCash(aCredit) && !IsCash(aDebit)) ForCash[aDebit] += aAmount;
        if (IsCash(aDebit) && !IsCash(aCredit)) ForCash[aCredit] -= aAmount;
    }
    // The year's movements of an account that only has its balance so far.
    void OpenAt(const QString &t, Cents aBalance) {
        Bal[t] = aBalance;
        Debits[t] = aBalance > 0 ? aBalance : 0;
        Credits[t] = aBalance < 0 ? -aBalance : 0;
    }
    Cents Sum(const QString &aPrefix) const {
        Cents s = 0;
        for (const auto &[t, b] : Bal)
            if (t.startsWith(aPrefix)) s += b;
        return s;
    }
    // Classes 7 - 6: a profit above 0.
    Cents Result() const {
        Cents r = 0;
        for (const auto &[t, b] : Bal)
            if (IsResult(t)) r -= b;
        return r;
    }
    Cents Cash() const {
        Cents c = 0;
        for (const auto &[t, b] : Bal)
            if (IsCash(t)) c += b;
        return c;
    }
};

// Half the sales of production and services so far (711 to 717), the room for their discounts
// granted (719): no company grants more than it sells.
inline Cents DiscountRoom719(const Books &aBooks) { return std::max<Cents>(0, -(aBooks.Sum("71") - aBooks.Sum("719")) / 2); }

}  // namespace random_company_detail

// The company of aSeed.
inline RandomCompany MakeRandomCompany(std::uint64_t aSeed, const RandomCompanyOptions &aOptions = {}) {
    using namespace random_company_detail;
    Dice dice(aSeed * 0x9E3779B97F4A7C15ull + 1);
    // The movements added since: their own draws, so that a seed's other books stay as they were.
    Dice later(aSeed * 0xD1B54A32D192ED03ull + 7);
    const std::vector<ChartTemplateRow> templates = HoldableTemplates(aOptions.Type);
    const QString bank = QStringLiteral("512");

    // The year before: every held account on its side, the contra accounts a share of what they
    // reduce, the branch links cancelling, the result steered to a profit or a loss, the bank last.
    Books before;
    QHash<QString, QString> names;
    for (const ChartTemplateRow &r : templates) {
        names.insert(r.code, r.name.trimmed());
        static const QStringList always = {"101", "512", "601", "701"};
        if (always.contains(r.code) || dice.Percent(aOptions.HeldPercent)) before.Held.insert(r.code);
    }
    const auto side = [](const QString &t, Cents aMagnitude) { return CreditSide(t) ? -aMagnitude : aMagnitude; };
    for (const ChartTemplateRow &r : templates) {
        const QString &t = r.code;
        if (!before.Has(t) || IsContraAccount(t) || t == bank || t.startsWith(QLatin1String("18"))) continue;
        const Cents size = IsResult(t) ? dice.Between(50000, 8000000) : dice.Between(100000, 30000000);
        before[t] = side(t, size);
    }
    // The discounts granted on the production and services (719) stay within half their sales.
    if (before.Has("719")) before["719"] = std::min(before["719"], DiscountRoom719(before));
    for (const ChartTemplateRow &r : templates) {
        const QString &t = r.code;
        if (!before.Has(t) || !IsContraAccount(t)) continue;
        Cents reduced = 0;
        for (const QString &p : ReducedBy(t)) reduced += before.Sum(p);
        if (reduced <= 0) {
            before.Held.remove(t);
            continue;
        }
        before[t] = -dice.Share(reduced, 1, 10);
    }
    if (before.Has("181") || before.Has("186") || before.Has("187")) {
        for (const char *t : {"181", "186", "187"}) before.Held.insert(QLatin1String(t));
        before["181"] = -dice.Between(100000, 5000000);
        before["187"] = -dice.Between(100000, 5000000);
        before["186"] = -(before["181"] + before["187"]);
    }
    const bool lossBefore = dice.Percent(aOptions.LossBeforePercent);
    const auto steer = [&dice](Books &aBooks, bool aLoss, bool aForCash, const QString &aBank) {
        // The sales (or, for a loss past them, the purchases) take what reaches the target.
        const Cents charges = aBooks.Sum(QStringLiteral("6"));
        const Cents target = (aLoss ? -1 : 1) * dice.Share(std::max<Cents>(charges, 100000), 3, 25);
        const Cents salesNow = -aBooks.Bal[QStringLiteral("701")];
        Cents sales = salesNow + target - aBooks.Result();
        Cents extraPurchases = 0;
        // At least 1,000.00, and twice the discounts granted on them (709).
        const Cents least = std::max<Cents>(100000, 2 * aBooks.Sum(QStringLiteral("709")));
        if (sales < least) extraPurchases = least - sales, sales = least;
        if (aForCash) {
            aBooks.Post(aBank, QStringLiteral("701"), sales - salesNow);
            aBooks.Post(QStringLiteral("601"), aBank, extraPurchases);
        } else {
            aBooks[QStringLiteral("701")] = -sales;
            aBooks[QStringLiteral("601")] += extraPurchases;
        }
    };
    steer(before, lossBefore, false, bank);
    {
        Cents rest = 0;
        for (const auto &[t, b] : before.Bal) rest += b;
        before[bank] = dice.Between(500000, 20000000);
        rest += before[bank];
        if (rest > 0) before["101"] -= rest;  // the capital brought what the assets hold
        else before[bank] -= rest;
    }

    // Drawn apart from the rest: the equity's movements of EquityMoves.
    Dice further(aSeed * 0x94D049BB133111EBull + 13);
    // A reserve the owner or partners set aside out of the capital, where the type holds none.
    if (aOptions.EquityMoves && !before.Has("111") && before["101"] < -200000 && further.Percent(50)) {
        before.Held.insert(QStringLiteral("111"));
        const Cents reserve = further.Share(-before["101"], 5, 20);
        before["111"] = -reserve;
        before["101"] += reserve;
    }

    // The working year: the balance sheet carried forward, the result closed, then the entries.
    Books working;
    working.Held = before.Held;
    const Cents resultBefore = before.Result();
    // A partnership closes it into its capital now and then: a loss only where the capital bears it.
    const bool intoCapital = later.Percent(50) && (resultBefore >= 0 || (before.Bal.count("101") && -before.Bal.at("101") > -resultBefore));
    const QString closedTo = ClosedTo(aOptions.Type, resultBefore >= 0, intoCapital);
    working.Held.insert(closedTo);
    for (const auto &[t, b] : before.Bal)
        if (!IsResult(t)) working.OpenAt(t, t == closedTo ? b - resultBefore : b);
    if (!before.Bal.count(closedTo)) working.OpenAt(closedTo, -resultBefore);
    Books &w = working;
    const auto both = [&w](std::initializer_list<const char *> aTemplates) {
        for (const char *t : aTemplates)
            if (!w.Has(QLatin1String(t))) return false;
        return true;
    };
    for (const ChartTemplateRow &r : templates) {
        const QString &t = r.code;
        if (!w.Has(t) || !IsResult(t) || OwnEntry(t)) continue;
        Cents amount = dice.Between(50000, 8000000);
        if (t == QLatin1String("719")) amount = std::min(amount, DiscountRoom719(w));
        if (CreditSide(t)) w.Post(bank, t, amount);
        else w.Post(t, bank, amount);
    }
    if (both({"651", "282"}) && w.Sum("22") > 0) w.Post("651", "282", dice.Share(w.Sum("22"), 2, 10));
    if (both({"655", "491"}) && w.Sum("41") > 0) w.Post("655", "491", dice.Share(w.Sum("41"), 1, 5));
    for (const char *p : {"391", "393", "395", "397"})
        if (both({"655", p}) && w.Sum(ReducedBy(QLatin1String(p)).front()) > 0)
            w.Post("655", p, dice.Share(w.Sum(ReducedBy(QLatin1String(p)).front()), 1, 5));
    if (both({"655", "151"})) w.Post("655", "151", dice.Between(50000, 2000000));
    if (both({"679", "295"}) && w.Sum("25") > 0) w.Post("679", "295", dice.Share(w.Sum("25"), 1, 5));
    if (both({"590", "779"}) && w["590"] < 0) w.Post("590", "779", dice.Share(-w["590"], 10, 60));
    if (both({"491", "753"}) && w["491"] < 0) w.Post("491", "753", dice.Share(-w["491"], 10, 60));
    if (both({"224", "282", "681", "781"}) && w["224"] > 0 && w["282"] < 0) {
        const Cents gross = dice.Share(w["224"], 20, 60);
        const Cents depreciation = dice.Share(std::min(gross, -w["282"]), 10, 90);
        w.Post("282", "224", depreciation);
        w.Post("681", "224", gross - depreciation);
        w.Post(bank, "781", dice.Share(gross - depreciation, 30, 300) + dice.Between(0, 99));
    }
    if (both({"675", "401"})) w.Post("675", "401", dice.Between(1000, 500000));
    if (both({"411", "775"})) w.Post("411", "775", dice.Between(1000, 500000));
    {
        // The stocks rise by at most 80 % of the year's purchases, and the goods and the materials each
        // by less than their own: what was bought and sold never costs less than nothing.
        Cents room = (w.Sum("601") + w.Sum("611")) * 8 / 10;
        const char *const increases[][2] = {{"370", "605"}, {"311", "615"}, {"355", "725"}, {"331", "721"}, {"336", "722"}};
        const std::map<QString, Cents> bought = {{QStringLiteral("605"), w.Sum("601")}, {QStringLiteral("615"), w.Sum("611")}};
        for (const auto &pair : increases) {
            if (!both({pair[0], pair[1]}) || room <= 0) continue;
            Cents amount = dice.Share(room, 5, 40);
            if (const auto own = bought.find(QLatin1String(pair[1])); own != bought.end()) amount = std::min(amount, own->second * 8 / 10);
            w.Post(pair[0], pair[1], amount);
            room -= amount;
        }
    }
    if (both({"690", "441"})) w.Post("690", "441", dice.Between(10000, 3000000));
    for (const ChartTemplateRow &r : templates) {
        const QString &t = r.code;
        if (!w.Has(t) || !MovedForCash(t) || w[t] == 0) continue;
        // A move for cash that never takes the account past nought; fixed assets leave only by a
        // disposal.
        const Cents magnitude = w[t] > 0 ? w[t] : -w[t];
        const bool fixedAsset = t.startsWith(QLatin1Char('2'));
        const Cents change = dice.Share(magnitude, 0, 100) - (fixedAsset ? 0 : dice.Share(magnitude, 0, 60));
        const Cents signedChange = w[t] > 0 ? change : -change;
        if (signedChange > 0) w.Post(t, bank, signedChange);
        else w.Post(bank, t, -signedChange);
    }
    steer(w, dice.Percent(aOptions.LossWorkingPercent), true, bank);
    if (w[bank] < 100000) w.Post(bank, "101", 100000 - w[bank] + dice.Between(0, 5000000));
    // Investment subsidies received for cash and a share of them taken to the result, in most
    // companies of every type: a loss stays a loss.
    QSet<QString> heldLater;
    if (later.Percent(85)) {
        for (const char *t : {"141", "782"})
            if (!w.Has(QLatin1String(t))) {
                w.Held.insert(QLatin1String(t));
                heldLater.insert(QLatin1String(t));
            }
        w.Post(bank, "141", later.Between(100000, 5000000) + later.Between(0, 99));
        const QString from = w.Has("145") && w["145"] < 0 ? QStringLiteral("145") : QStringLiteral("141");
        Cents taken = later.Share(-w[from], 5, 60);
        if (w.Result() < 0) taken = std::min(taken, -w.Result() / 2);
        w.Post(from, "782", taken);
    }

    // Drawn apart again: the reserves and the profit carried forward turned into capital now and then,
    // a share of the profit set aside as the legal reserve, dividends paid out of what is carried
    // forward (the bank keeping 1,000.00), and a partnership's closing split between its partners'
    // accounts and its capital; then capital brought in for cash beside them, a partner's credit
    // account turned into capital, and a loss carried forward absorbed by reducing the capital.
    Cents dividends = 0, reservesPaid = 0;
    bool transfers = false;
    if (aOptions.EquityMoves) {
        if (w.Has("121") && w.Has("111") && w["121"] < 0 && further.Percent(40)) {
            w.Post("121", "111", further.Share(-w["121"], 5, 30));
            transfers = true;
        }
        for (const char *t : {"111", "112", "119", "121"})
            if (w.Has(QLatin1String(t)) && w[QLatin1String(t)] < 0 && further.Percent(35)) {
                w.Post(QLatin1String(t), "101", further.Share(-w[QLatin1String(t)], 10, 90));
                transfers = true;
            }
        if (w.Has("121") && w["121"] < 0 && w[bank] > 200000 && further.Percent(50)) {
            dividends = std::min(further.Share(-w["121"], 10, 70), w[bank] - 100000);
            w.Post("121", bank, dividends);
        }
        if (closedTo.startsWith(QLatin1String("451")) && resultBefore != 0 && further.Percent(50)) {
            // Part of the closing on the capital instead: each account keeping the side of its balance.
            const Cents magnitude = resultBefore > 0 ? resultBefore : -resultBefore;
            Cents part = further.Share(magnitude, 10, 90);
            part = std::min(part, (resultBefore > 0 ? -w[closedTo] : w[closedTo]) - 100);
            if (resultBefore < 0) part = std::min(part, -w["101"] - 100);
            if (part > 0) {
                std::map<QString, Cents> &closingSide = resultBefore > 0 ? w.Credits : w.Debits;
                closingSide[closedTo] -= part;
                closingSide[QStringLiteral("101")] += part;
                w[closedTo] += resultBefore > 0 ? part : -part;
                w["101"] += resultBefore > 0 ? -part : part;
            }
        }
        if (further.Percent(40)) w.Post(bank, "101", further.Between(100000, 3000000) + further.Between(0, 99));
        for (const char *t : {"451CR", "455"})
            if (w.Has(QLatin1String(t)) && w[QLatin1String(t)] < -100 && further.Percent(35)) {
                w.Post(QLatin1String(t), "101", further.Share(-w[QLatin1String(t)], 10, 90));
                transfers = true;
            }
        if (w.Has("125") && w["125"] > 0 && w["101"] < 0 && further.Percent(60)) {
            w.Post("101", "125", std::min(further.Share(w["125"], 30, 100), -w["101"] - 100));
            transfers = true;
        }

        // Drawn apart again: the cash the equity lines' own accounts move beside the entries above.
        // Loans to a partner or related party (459) and from a partner (455), the partners' accounts
        // paid back both ways, capital paid back, dividends declared into 453 and paid from it, and
        // reserves paid out (what the user types on line 370); a sole establishment's owner and related
        // parties hold 455 and 459 here too. Every account keeps the side of its balance; the bank
        // keeps 1,000.00.
        Dice cash(aSeed * 0xBF58476D1CE4E5B9ull + 29);
        const auto hold = [&w, &names](const char *aTemplate) {
            const QString t = QLatin1String(aTemplate);
            w.Held.insert(t);
            if (!names.contains(t))
                for (const ChartTemplateRow &r : ChartTemplateRows())
                    if (r.code == t) names.insert(t, r.name.trimmed());
        };
        const auto spare = [&w, &bank](Cents aWanted) { return std::min(std::max<Cents>(aWanted, 0), std::max<Cents>(w[bank] - 100000, 0)); };
        if (cash.Percent(45)) {
            hold("459");
            w.Post("459", bank, spare(cash.Between(50000, 3000000) + cash.Between(0, 99)));
        }
        if (cash.Percent(45)) {
            hold("455");
            w.Post(bank, "455", cash.Between(50000, 3000000) + cash.Between(0, 99));
        }
        for (const char *t : {"451DB", "459"})
            if (w.Has(QLatin1String(t)) && w[QLatin1String(t)] > 200 && cash.Percent(35))
                w.Post(bank, t, cash.Share(w[QLatin1String(t)] - 100, 10, 90));
        if (w.Has("121") && w["121"] < -200 && (aOptions.Type == QLatin1Char('C') || aOptions.Type == QLatin1Char('H')) && cash.Percent(35)) {
            hold("453");
            const Cents declared = cash.Share(-w["121"] - 100, 10, 50);
            w.Post("121", "453", declared);
            transfers = true;
            w.Post("453", bank, spare(cash.Share(declared, 20, 100)));
        }
        for (const char *t : {"451CR", "455"})
            if (w.Has(QLatin1String(t)) && w[QLatin1String(t)] < -200 && cash.Percent(35))
                w.Post(t, bank, spare(cash.Share(-w[QLatin1String(t)] - 100, 10, 90)));
        if (w["101"] < -200000 && cash.Percent(25)) w.Post("101", bank, spare(cash.Share(-w["101"], 2, 15)));
        if (w.Has("111") && w["111"] < -200 && cash.Percent(30)) {
            reservesPaid = spare(cash.Share(-w["111"] - 100, 10, 60));
            w.Post("111", bank, reservesPaid);
        }
    }

    // Each held account through one to three accounts of the company below it, a year's movements
    // shared among them at random.
    RandomCompany company;
    company.Seed = aSeed;
    company.Year = aOptions.Year;
    company.ResultBefore = resultBefore * aOptions.Scale;
    company.ResultWorking = w.Result() * aOptions.Scale;
    company.CashBefore = before.Cash() * aOptions.Scale;
    company.CashWorking = w.Cash() * aOptions.Scale;
    for (const auto &[t, moved] : w.ForCash) {
        if (t == QLatin1String("101") || t == QLatin1String("102") || t == QLatin1String("109")) company.CapitalForCash += moved * aOptions.Scale;
        else if (t.startsWith(QLatin1String("45")) && CreditSide(t)) company.PartnersCreditForCash += moved * aOptions.Scale;
        else if (t.startsWith(QLatin1String("45"))) company.PartnersDebitForCash += moved * aOptions.Scale;
        for (const char *p : {"101", "102", "109", "106", "11", "12", "13", "45"})
            if (t.startsWith(QLatin1String(p))) {
                company.EquityForCash += moved * aOptions.Scale;
                break;
            }
    }
    company.DividendsPaid = dividends * aOptions.Scale;
    company.ReservesPaid = reservesPaid * aOptions.Scale;
    company.EquityTransfers = transfers;
    // Each equity line's own accounts' entries of the working year, the opening balance taken out
    // (the year before's result closed into them is an entry of the year, wherever the columns hold it).
    for (const QString &t : working.Held) {
        RandomCompany::LineEntries *line = t == QLatin1String("101") || t == QLatin1String("102") || t == QLatin1String("109") ? &company.CapitalEntries
                            : !t.startsWith(QLatin1String("45"))                                          ? nullptr
                            : CreditSide(t)                                                                ? &company.PartnersCreditEntries
                                                                                                           : &company.PartnersDebitEntries;
        if (!line) continue;
        // The columns hold the opening with the closing in it: taken out, the closing counted as the
        // entry it is.
        const Cents closing = t == closedTo ? -resultBefore : 0;
        const Cents opening = (before.Bal.count(t) ? before.Bal.at(t) : 0) + closing;
        const Cents debits = working.Debits.count(t) ? working.Debits.at(t) : 0, credits = working.Credits.count(t) ? working.Credits.at(t) : 0;
        line->Debits += (debits - std::max<Cents>(opening, 0) + std::max<Cents>(closing, 0)) * aOptions.Scale;
        line->Credits += (credits - std::max<Cents>(-opening, 0) + std::max<Cents>(-closing, 0)) * aOptions.Scale;
    }
    std::map<QString, std::vector<QString>> own;
    QStringList templatesHeld(working.Held.begin(), working.Held.end());
    std::sort(templatesHeld.begin(), templatesHeld.end());
    for (const QString &t : templatesHeld) {
        Dice &draw = heldLater.contains(t) ? later : dice;
        const int count = int(draw.Between(1, 3)), digits = int(draw.Between(1, 3));
        QString base = t.left(3);
        // The first digit below: any but 0, but for the partners' debit and credit current accounts
        // (4511..., 4512...) and the depreciation numbered after the asset (2824... for 224).
        QString leads = QStringLiteral("123456789");
        if (t == QLatin1String("451DB")) leads = QStringLiteral("1");
        if (t == QLatin1String("451CR")) leads = QStringLiteral("2");
        // A partnership numbers its partners' current accounts, provisions and long-term debts under
        // classes of its own now and then (4501..., 4502..., 1501..., 1601...).
        static const QHash<QString, std::pair<const char *, const char *>> partnershipCodes = {
            {"451DB", {"450", "1"}}, {"451CR", {"450", "2"}}, {"151", {"150", "1"}}, {"168", {"160", "1"}}};
        if ((aOptions.Type == QLatin1Char('B') || aOptions.Type == QLatin1Char('M')) && partnershipCodes.contains(t) && draw.Percent(50)) {
            base = QLatin1String(partnershipCodes.value(t).first);
            leads = QLatin1String(partnershipCodes.value(t).second);
        }
        if (t == QLatin1String("281") || t == QLatin1String("282")) {
            leads.clear();
            for (const Ch20AccountPair &pair : Ch20AccountPairs())
                if (QLatin1String(pair.Depreciation).startsWith(t) && working.Has(QLatin1String(pair.Asset)))
                    leads += QLatin1Char(pair.Depreciation[3]);
            if (leads.isEmpty()) leads = QStringLiteral("1");
        }
        std::vector<QString> &codes = own[t];
        // Brothers have as many digits, so that no account is another's parent.
        for (int tries = 0; int(codes.size()) < count && tries < 50; ++tries) {
            QString code = base + leads[int(draw.Between(0, leads.size() - 1))];
            while (code.size() < base.size() + digits) code += QChar(QLatin1Char(char('0' + draw.Between(0, 9))));
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
        std::sort(codes.begin(), codes.end());
        for (const QString &c : codes) company.Chart.push_back({c, t, names.value(t) + QLatin1Char(' ') + c});
    }
    std::sort(company.Chart.begin(), company.Chart.end(), [](const RandomAccount &a, const RandomAccount &b) { return a.Code < b.Code; });
    const auto amount = [&aOptions](Cents aCents) { return TAmount::fromScaled(aCents * aOptions.Scale * 100); };
    // Each account keeps its share of its template account both years, so each moves as they move.
    std::map<QString, std::vector<Cents>> weights;
    for (const QString &t : templatesHeld)
        for (size_t i = 0; i < own[t].size(); ++i) weights[t].push_back((heldLater.contains(t) ? later : dice).Between(1, 10));
    for (const int year : {aOptions.Year - 1, aOptions.Year}) {
        Books &books = year == aOptions.Year ? working : before;
        for (const QString &t : templatesHeld) {
            // The year before has no opening: its movements are its balances.
            const Cents balance = books.Bal.count(t) ? books.Bal.at(t) : 0;
            const Cents debits = year == aOptions.Year ? (books.Debits.count(t) ? books.Debits.at(t) : 0) : std::max<Cents>(balance, 0);
            const Cents credits = year == aOptions.Year ? (books.Credits.count(t) ? books.Credits.at(t) : 0) : std::max<Cents>(-balance, 0);
            const std::vector<QString> &codes = own[t];
            Cents total = 0;
            for (const Cents w : weights[t]) total += w;
            Cents debitsLeft = debits, creditsLeft = credits;
            for (size_t i = 0; i < codes.size(); ++i) {
                const bool last = i + 1 == codes.size();
                const Cents d = last ? debitsLeft : debits * weights[t][i] / total, c = last ? creditsLeft : credits * weights[t][i] / total;
                debitsLeft -= d, creditsLeft -= c;
                if (d == 0 && c == 0) continue;
                company.Lines.push_back({codes[i], t, year, amount(d), amount(c)});
            }
        }
    }
    return company;
}

// The trial balance of aYear of the company typed into the buffer and saved, as a new year (which
// carries the cells' account lists of the year before over) or not.
inline void SaveRandomCompanyYear(TZelWorkspace &aWs, const RandomCompany &aCompany, int aYear, bool aNewYear) {
    using B = TTblBufBalance;
    B &buf = *aWs.TblBufBalance;
    buf.SetOrderPrimary();
    buf.EmptyZelTable();
    int line = 0;
    for (const ConsistentBalanceLine &l : aCompany.Lines) {
        if (l.Year != aYear) continue;
        buf.append();
        buf.FldWrInteger(B::LINE, ++line);
        buf.FldWrInteger(B::YEAR, aYear);
        SetRowAccount(aWs, l.Code);
        SetRowTemplateAccount(aWs, l.Template);
        buf.FldWrAmount(B::DEBIT, l.Debit);
        buf.FldWrAmount(B::CREDIT, l.Credit);
        const TAmount balance = l.Debit - l.Credit;
        buf.FldWrAmount(B::SOLDEDB, balance > TAmount() ? balance : TAmount());
        buf.FldWrAmount(B::SOLDECR, balance < TAmount() ? -balance : TAmount());
        buf.post();
    }
    SaveTrialBalance(aWs, aYear, aNewYear);
}

// The company's accounts added to the chart.
inline void SaveRandomChart(TZelWorkspace &aWs, const RandomCompany &aCompany) {
    TTableChart &chart = *aWs.TableChart;
    for (const RandomAccount &a : aCompany.Chart) {
        chart.append();
        chart.FldWrString(TTableChart::CODE, a.Code);
        chart.FldWrString(TTableChart::NAME, a.Name);
        chart.post();
    }
}

// The company put into aWs as a user puts it in: its accounts added to the chart, then each year's
// trial balance typed into the buffer and saved, the working year as a new year.
inline void SaveRandomCompany(TZelWorkspace &aWs, const RandomCompany &aCompany) {
    SaveRandomChart(aWs, aCompany);
    for (const int year : {aCompany.Year - 1, aCompany.Year}) SaveRandomCompanyYear(aWs, aCompany, year, year == aCompany.Year);
}

}  // namespace zel::test
