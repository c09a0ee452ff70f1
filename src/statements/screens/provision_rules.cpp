#include "statements/cells/provisions.h"

namespace zel {

const ProvisionRule *ProvisionRuleOf(const QString &aCode) {
    static const ProvisionRules rules = [] {
        ProvisionRules r;
        AddStatement11ProvisionRules(r);
        return r;
    }();
    const auto it = rules.constFind(aCode);
    return it == rules.cend() ? nullptr : &it.value();
}

}  // namespace zel
