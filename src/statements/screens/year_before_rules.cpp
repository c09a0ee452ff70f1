#include "statements/cells/year_before.h"

namespace zel {

namespace {

// Types A, B and M keep statement 11's own lists; B and M leave out the column 2 their sheet hides, the
// sole establishment's page nets every line. Every other statement is the same for all types.
struct AllRules {
    YearBeforeRules Main;
    YearBeforeRules Sole;
    YearBeforeRules Partnership;
};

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

}  // namespace

const YearBeforeRule *YearBeforeRuleOf(QChar aCompanyType, const QString &aCode) {
    const YearBeforeRules &rules = aCompanyType == QLatin1Char('A')                                         ? Rules().Sole
                                   : aCompanyType == QLatin1Char('B') || aCompanyType == QLatin1Char('M') ? Rules().Partnership
                                                                                                          : Rules().Main;
    const auto it = rules.constFind(aCode);
    return it == rules.cend() ? nullptr : &it.value();
}

}  // namespace zel
