#include "statements/cells/year_before.h"

#include <map>

namespace zel {

namespace {

// Types A, B and M keep statement 11's own lists; B and M leave out the column 2 their sheet hides, the
// sole establishment's page nets every line. Every other statement is the same for all types. Each
// set is built the first time a company of its types asks for a rule.
enum class RuleSet { Main, Sole, Partnership };

// The year-before cell of each working-year line: the rule of that line's own year-before cell, not a
// result's rule over many lines.
using YearBeforeCells = QHash<QString, QString>;
YearBeforeCells CellsOf(const YearBeforeRules &aRules) {
    YearBeforeCells cells;
    for (auto it = aRules.cbegin(); it != aRules.cend(); ++it) {
        const std::vector<YearBeforeTerm> &terms = it.value().Terms;
        // A line's own columns (an asset's gross, then its provisions): the cell shows the first one's list.
        const bool ownColumns = terms.size() > 1 && !RuleOfOtherLines(it.value(), it.key());
        for (const YearBeforeTerm &term : terms) {
            if (term.YearBefore.isEmpty() || term.YearBefore == it.key()) cells.insert(term.Code, it.key());
            if (ownColumns) break;
        }
    }
    return cells;
}

struct RuleSetOf {
    YearBeforeRules Rules;
    YearBeforeCells Cells;
};

RuleSetOf BuildRules(RuleSet aSet) {
    RuleSetOf set;
    AddStatement12YearBeforeRules(set.Rules);
    AddStatement16YearBeforeRules(set.Rules);
    AddStatement11YearBeforeRules(set.Rules, aSet != RuleSet::Main, aSet == RuleSet::Partnership);
    set.Cells = CellsOf(set.Rules);
    return set;
}

template <RuleSet Set>
const RuleSetOf &Rules() {
    static const RuleSetOf rules = BuildRules(Set);
    return rules;
}

const RuleSetOf &RulesOf(QChar aCompanyType) {
    return aCompanyType == QLatin1Char('A')                                         ? Rules<RuleSet::Sole>()
           : aCompanyType == QLatin1Char('B') || aCompanyType == QLatin1Char('M') ? Rules<RuleSet::Partnership>()
                                                                                  : Rules<RuleSet::Main>();
}

}  // namespace

const YearBeforeRule *YearBeforeRuleOf(QChar aCompanyType, const QString &aCode) {
    const YearBeforeRules &rules = RulesOf(aCompanyType).Rules;
    const auto it = rules.constFind(aCode);
    return it == rules.cend() ? nullptr : &it.value();
}

QString YearBeforeCellOf(QChar aCompanyType, const QString &aCode) { return RulesOf(aCompanyType).Cells.value(aCode); }

}  // namespace zel
