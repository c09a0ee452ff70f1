#include "app/company/percentage_gate.h"

namespace zel {

DefinitionCheckResult PercentageGate::fieldLeft(const CompanyDefinition &aDef, const QString &aControl) {
    DefinitionCheckResult result = CheckPercentageLeft(aDef, aControl);
    m_offendingField = result.passed ? QString() : aControl;
    return result;
}

DefinitionCheckResult PercentageGate::refusal() const {
    DefinitionCheckResult result;
    if (canPost()) return result;
    result.passed = false;
    result.control = m_offendingField;
    result.tab = kDefinitionTab;
    result.page = kDetailsPage;
    result.message = PercentageOverLimitMessage();
    return result;
}

}  // namespace zel
