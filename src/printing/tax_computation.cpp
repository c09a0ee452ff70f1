#include "printing/tax_computation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "printing/print_rules.h"

namespace zel {

namespace {

constexpr int kOffshore = 7;
constexpr int kLimitedLiability = 4;

TAmount Units(std::int64_t aUnits) { return TAmount::fromInt(aUnits); }

// aAmount × aNumerator / aDenominator on the amount scale, halves away from zero.
TAmount Scale(TAmount aAmount, std::int64_t aNumerator, std::int64_t aDenominator) {
    const __int128 product = static_cast<__int128>(aAmount.scaled()) * aNumerator;
    __int128 quotient = product / aDenominator;
    const __int128 rest = product % aDenominator;
    if (2 * (rest < 0 ? -rest : rest) >= aDenominator) quotient += product < 0 ? -1 : 1;
    return TAmount::fromWide(quotient);
}


class Computation {
public:
    explicit Computation(const Page3Input &aInput)
        : in(aInput), unit(Units(TTblIncomeTax::GetIncomeTaxRoundingAmount(aInput.year))),
          offshore(aInput.legalForm == kOffshore) {}

    Page3Result run() {
        for (int n : {101, 102, 103, 104}) storedLine(n);
        const TAmount d = V(101) - V(102) - V(103) - V(104);
        if (d >= TAmount()) set(105, d); else blank(105);
        if (d < TAmount()) set(106, -d); else blank(106);
        for (int n : {107, 108, 109}) {
            if (V(106) > TAmount() && has(n)) set(n, stored(n)); else blank(n);
        }
        for (int n : {110, 111}) storedLine(n);
        if (V(110) - V(111) > TAmount()) set(112, V(110) - V(111)); else blank(112);
        storedLine(113);
        set(114, offshore ? TAmount() : V(112) + V(113));
        for (int n : {115, 116, 117, 118}) storedLine(n);
        set(119, V(117) + V(118));
        blank(150);
        blank(151);
        storedLine(120);
        set(121, ProfitTax(V(105), 121, 1536164, 10000000));
        storedLine(122);
        const TAmount d123 = V(121) - V(122);
        if (d123 >= TAmount()) set(123, RoundUp(d123)); else blank(123);
        if (V(119) > TAmount()) {
            const TAmount c = RoundUp(Scale(V(119), 10, 100));
            set(124, in.year < 2017 || offshore || !has(124) || stored(124) < c ? c : stored(124));
        } else {
            blank(124);
        }
        storedLine(125);
        set(126, ProfitTax(V(120), 126, 15, 100));
        storedLine(127);
        set(128, V(123) + V(124) + V(125) + V(126) + V(127));
        penalty(156, V(126) > TAmount(), V(127), {6});
        penalty(155, V(126) > TAmount(), V(123) + V(126), {5, 6});
        penalty(154, V(125) > TAmount(), V(125), {5, 6, 7});
        penalty(153, V(124) > TAmount(), V(124), {5, 6, 7});
        storedLine(152);
        set(157, V(152) + V(153) + V(154) + V(155) + V(156));
        storedLine(130);
        offshorePenalty();
        set(160, V(128) + V(130));
        storedLine(161);
        const TAmount balance = RoundUp(V(160) - Abs(V(161)));
        set(162, balance >= TAmount() ? balance : TAmount());
        set(165, V(157) + V(132));
        storedLine(166);
        const TAmount d167 = V(165) - V(166);
        if (d167 > TAmount()) set(167, RoundUp(d167)); else blank(167);
        set(168, balance <= TAmount() ? balance : TAmount());
        set(163, V(162) + V(167));
        return std::move(out);
    }

private:
    bool has(int n) const { return in.stored.count(n) != 0; }
    TAmount stored(int n) const { return has(n) ? in.stored.at(n) : TAmount(); }
    TAmount V(int n) const { return out.line(n).value; }
    TAmount RoundUp(TAmount a) const { return RoundUpToMultiple(a, unit); }
    void set(int n, TAmount a) { out.lines[n] = {ApplyPrintRule(PrintRule::ZeroTextBlank, a), a}; }
    void blank(int n) { out.lines[n] = {}; }

    // The stored amount as it stands; an offshore company's own result lines print blank but keep
    // their amount for the totals. Taxes already paid always print, as their absolute amount.
    void storedLine(int n) {
        const TAmount a = stored(n);
        Page3Line line{has(n) ? ApplyPrintRule(PrintRule::ZeroTextBlank, a) : QString(), a};
        static const std::set<int> kOffshoreBlank{101, 102, 103, 104, 110, 111, 113, 115, 116, 122, 127, 152};
        if (offshore && kOffshoreBlank.count(n)) line.text.clear();
        if (n == 161) line.text = ApplyPrintRule(PrintRule::AbsoluteValue, a);
        out.lines[n] = line;
    }

    // The tax on a profit at the year's rate; in 2017 the stored amount stands when it is not below
    // the amount at the transition rate.
    TAmount ProfitTax(TAmount aBase, int aLine, std::int64_t aRate2017, std::int64_t aScale2017) const {
        if (in.year <= 2016) return RoundUp(Scale(aBase, 15, 100));
        if (in.year >= 2018 || offshore) return RoundUp(Scale(aBase, 17, 100));
        const TAmount c = RoundUp(Scale(aBase, aRate2017, aScale2017));
        return has(aLine) && stored(aLine) >= c ? stored(aLine) : c;
    }

    // The monthly penalty rate in percent.
    std::int64_t monthlyRate() const { return in.year < 2024 ? 5 : 10; }

    void penalty(int n, bool aGuard, TAmount aTax, std::set<int> aMinimumGroup) {
        if (!aGuard) return blank(n);
        TAmount p = RoundUp(Scale(aTax, monthlyRate() * in.monthsLate, 100));
        if (p <= TAmount()) return blank(n);
        if (aMinimumGroup.count(in.legalForm)) {
            if (in.year >= 2024 && p < Units(6750000)) p = Units(6750000);
            else if (in.year < 2024 && p < Units(750000)) p = Units(750000);
            else p = std::min(p, aTax);
        } else if (in.legalForm == kLimitedLiability) {
            p = p < Units(500000) ? Units(500000) : std::min(p, aTax);
        } else {
            p = std::min(p, aTax);
        }
        set(n, p);
    }

    // The penalty on the offshore lump-sum tax: its minimum is the same in every year.
    void offshorePenalty() {
        TAmount p = Scale(V(130), monthlyRate() * in.monthsLate, 100);
        if (p <= TAmount()) return blank(132);
        p = RoundUp(p);
        set(132, p < Units(750000) ? Units(750000) : std::min(p, V(130)));
    }

    const Page3Input &in;
    const TAmount unit;
    const bool offshore;
    Page3Result out;
};

}  // namespace

Page3Line Page3Result::line(int aLine) const {
    const auto it = lines.find(aLine);
    return it == lines.end() ? Page3Line{} : it->second;
}

const QList<int> &Page3Lines() {
    static const QList<int> kLines{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                                   117, 118, 119, 150, 151, 120, 121, 122, 123, 124, 125, 126, 127, 128, 156, 155,
                                   154, 153, 152, 157, 130, 132, 160, 161, 162, 165, 166, 167, 168, 163};
    return kLines;
}

Page3Result Page3TaxComputation(const Page3Input &aInput) { return Computation(aInput).run(); }

}  // namespace zel
