#pragma once
// A provision stands against the gross of the line whose accounts it provides for, and never beyond
// that gross: a provision larger than it would turn the line's net, which the form requires positive,
// negative from the program's own lists. Beyond its gross no line takes the provision: its cell is 0,
// and its accounts are named as on no line, in the working year and in the year-before column alike.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "statements/cells/list_reading.h"
#include "statements/cells/value_engine.h"

namespace zel {

class CellContext;
struct YearBeforeRule;

struct ProvisionRule {
    CellDefaultKind Kind = CellDefaultKind::CR;  // the provision's own side
    QString Gross;                               // the working-year cell of the gross it reduces
    CellDefaultKind GrossKind = CellDefaultKind::DB;
};

using ProvisionRules = QHash<QString, ProvisionRule>;

// Statement 11's provisions, declared beside its lines.
void AddStatement11ProvisionRules(ProvisionRules &aRules);

// The rule of a provision's working-year cell (upper-cased code); null for any other cell.
const ProvisionRule *ProvisionRuleOf(const QString &aCode);

// Whether the provision of the cell's record of aYear exceeds the gross its rule names: then the cell
// places nothing.
bool ProvisionBeyondItsGross(const CellContext &aContext, const QString &aCode, int aYear);

// The readings of the provisions the rule of year-before cell aLocation takes off their gross that were
// beyond that gross in the year before of aYear: the cell's figure leaves them out.
std::vector<ListReading> YearBeforeProvisionsOff(const CellContext &aContext, const YearBeforeRule &aRule,
                                                 const QString &aLocation, int aYear);

}  // namespace zel
