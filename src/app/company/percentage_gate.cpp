/*
 * Keeps the percentage verdict in the bound flag and remembers the last refused field, from which
 * refusal() rebuilds the balloon.
 */
#include "app/company/percentage_gate.h"

namespace zel {

DefinitionCheckResult PercentageGate::fieldLeft(const CompanyDefinition &aDef, const QString &aControl) {
    DefinitionCheckResult result = CheckPercentageLeft(aDef, aControl);
    *m_canPost = result.passed;
    // A later pass leaves this name in place; refusal() tests the flag first.
    if (!result.passed) m_refusedField = aControl;
    return result;
}

DefinitionCheckResult PercentageGate::refusal() const {
    DefinitionCheckResult result;
    if (canPost() || m_refusedField.isEmpty()) return result;
    result.passed = false;
    result.control = m_refusedField;
    result.tab = kDefinitionTab;
    result.page = kDetailsPage;
    result.message = PercentageOverLimitMessage();
    return result;
}

}  // namespace zel
