#pragma once
// Whether the company save may go on as far as the percentage fields go. Leaving a percentage over its
// limit closes the gate and puts the field back to "0"; leaving one within it opens the gate again.
// While the gate is closed the save is refused with the balloon on the field that closed it, rather
// than doing nothing without a word.

#include <QString>

#include "core/company_definition.h"
#include "core/company_definition_check.h"

namespace zel {

class PercentageGate {
public:
    // The window was activated: the save may go on.
    void open() { m_offendingField.clear(); }

    // aControl (WholePerc, DetPerc, ActPerc1, ActPer2 or ActPer3) was left holding the values of aDef.
    // A failure names the field to set to "0" and the balloon to show on it.
    DefinitionCheckResult fieldLeft(const CompanyDefinition &aDef, const QString &aControl);

    bool canPost() const { return m_offendingField.isEmpty(); }

    // The balloon the save shows while the gate is closed; a passed result while it is open.
    DefinitionCheckResult refusal() const;

private:
    QString m_offendingField;
};

}  // namespace zel
