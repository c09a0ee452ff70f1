#pragma once
// Whether the company save may go on as far as the percentage fields go. The flag itself is the
// workspace's FCanPost, which the window's activation also sets: leaving a percentage over its limit
// clears it and puts the field back to "0"; leaving one within it sets it again. While it is clear the
// save is refused with the balloon on the field that cleared it, rather than doing nothing without a word.

#include <QString>

#include "core/company/company_definition.h"
#include "core/company/company_definition_check.h"

namespace zel {

class PercentageGate {
public:
    // The flag the save reads; until bound the gate keeps one of its own.
    void bind(bool *aCanPost) { m_canPost = aCanPost ? aCanPost : &m_ownFlag; }

    // aControl (WholePerc, DetPerc, ActPerc1, ActPer2 or ActPer3) was left holding the values of aDef.
    // A failure names the field to set to "0" and the balloon to show on it.
    DefinitionCheckResult fieldLeft(const CompanyDefinition &aDef, const QString &aControl);

    bool canPost() const { return *m_canPost; }

    // The balloon the save shows while the flag is clear: on the field that cleared it last.
    DefinitionCheckResult refusal() const;

private:
    bool m_ownFlag = true;
    bool *m_canPost = &m_ownFlag;
    QString m_refusedField;
};

}  // namespace zel
