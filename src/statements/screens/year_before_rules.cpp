#include "statements/cells/year_before.h"

#include <map>

namespace zel {

namespace {

// Types A, B and M keep statement 11's own lists; B and M leave out the column 2 their sheet hides, the
// sole establishment's page nets every line. Every other statement is the same for all types.
struct AllRules {
    YearBeforeRules Main;
    YearBeforeRules Sole;
    YearBeforeRules Partnership;
};

// The year-before cell of each working-year line: the rule of that line's own year-before cell, not a
// result's rule over many lines.
using YearBeforeCells = QHash<QString, QString>;
YearBeforeCells CellsOf(const YearBeforeRules &aRules) {
    YearBeforeCells cells;
    for (auto it = aRules.cbegin(); it != aRules.cend(); ++it)
        for (const YearBeforeTerm &term : it.value().Terms)
            if (term.YearBefore.isEmpty() || term.YearBefore == it.key()) cells.insert(term.Code, it.key());
    return cells;
}

const AllRules &Rules() {
    static const AllRules rules = [] {
        AllRules r;
        AddStatement12YearBeforeRules(r.Main);
        AddStatement16YearBeforeRules(r.Main);
        r.Sole = r.Partnership = r.Main;
        AddStatement11YearBeforeRules(r.Main, false, false);
        AddStatement11YearBeforeRules(r.Sole, true, false);
        AddStatement11YearBeforeRules(r.Partnership, true, true);
        return r;
    }();
    return rules;
}

const YearBeforeRules &RulesOf(QChar aCompanyType) {
    return aCompanyType == QLatin1Char('A')                                         ? Rules().Sole
           : aCompanyType == QLatin1Char('B') || aCompanyType == QLatin1Char('M') ? Rules().Partnership
                                                                                  : Rules().Main;
}

}  // namespace

const YearBeforeRule *YearBeforeRuleOf(QChar aCompanyType, const QString &aCode) {
    const YearBeforeRules &rules = RulesOf(aCompanyType);
    const auto it = rules.constFind(aCode);
    return it == rules.cend() ? nullptr : &it.value();
}

QString YearBeforeCellOf(QChar aCompanyType, const QString &aCode) {
    static const std::map<const YearBeforeRules *, YearBeforeCells> cells = [] {
        std::map<const YearBeforeRules *, YearBeforeCells> m;
        for (const YearBeforeRules *rules : {&Rules().Main, &Rules().Sole, &Rules().Partnership}) m[rules] = CellsOf(*rules);
        return m;
    }();
    return cells.at(&RulesOf(aCompanyType)).value(aCode);
}

}  // namespace zel
