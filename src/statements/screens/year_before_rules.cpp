#include "statements/cells/year_before.h"

namespace zel {

namespace {

// Types A, B and M keep statement 11's own lists; B and M leave out the column 2 their sheet hides, the
// sole establishment's page nets every line. Every other statement is the same for all types. Each
// set is built the first time a company of its types asks for a rule.
enum class RuleSet { Main, Sole, Partnership };

YearBeforeRules BuildRules(RuleSet aSet) {
    YearBeforeRules rules;
    AddStatement12YearBeforeRules(rules);
    AddStatement16YearBeforeRules(rules);
    AddStatement11YearBeforeRules(rules, aSet != RuleSet::Main, aSet == RuleSet::Partnership);
    return rules;
}

template <RuleSet Set>
const YearBeforeRules &Rules() {
    static const YearBeforeRules rules = BuildRules(Set);
    return rules;
}

}  // namespace

const YearBeforeRule *YearBeforeRuleOf(QChar aCompanyType, const QString &aCode) {
    const YearBeforeRules &rules = aCompanyType == QLatin1Char('A')                                         ? Rules<RuleSet::Sole>()
                                   : aCompanyType == QLatin1Char('B') || aCompanyType == QLatin1Char('M') ? Rules<RuleSet::Partnership>()
                                                                                                          : Rules<RuleSet::Main>();
    const auto it = rules.constFind(aCode);
    return it == rules.cend() ? nullptr : &it.value();
}

}  // namespace zel
