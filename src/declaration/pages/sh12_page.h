#pragma once
// What the two pages of statement 12 share: the value terms they read through the value engine, the
// values a page keeps while it runs, and a line as data (its formula, how it is written, the running
// value it stores and its checks). Each page is a pair of line tables over this.

#include <QString>
#include <functional>
#include <utility>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "core/values/amount.h"
#include "declaration/model/declaration_model.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/running_values.h"

namespace zel {

class PageContext;

// One call of a statement-12 page: its context, its label and the values of the lines computed so far.
class Sh12Page {
public:
    Sh12Page(PageContext &aContext, const QString &aStatement) : m_context(aContext), m_statement(aStatement) {}

    PageContext &Context() { return m_context; }
    const QString &Statement() const { return m_statement; }

    // Cells of the declaration year: debit less credit, credit less debit, and the same over the
    // previous-year amounts.
    TAmount DB(const char *aCell) const;
    TAmount CR(const char *aCell) const;
    TAmount pDB(const char *aCell) const;
    TAmount pCR(const char *aCell) const;
    // The same cells read for the working year (year 0).
    TAmount CR_W(const char *aCell) const;
    TAmount pCR_W(const char *aCell) const;
    // The trial balance of the working year by template account: debit balances (3), credit
    // balances (4); T5 and T6 the same of the year before.
    TAmount T3(const char *aTemplate) const;
    TAmount T4(const char *aTemplate) const;
    TAmount T5(const char *aTemplate) const;
    TAmount T6(const char *aTemplate) const;

    TAmount SumDB(const std::vector<const char *> &aCells) const;
    TAmount SumCR(const std::vector<const char *> &aCells) const;
    TAmount SumPDB(const std::vector<const char *> &aCells) const;
    TAmount SumPCR(const std::vector<const char *> &aCells) const;

    // A kept value as it enters a formula (0 before its line ran), and as an amount.
    TAmount L(int aLine) const { return Kept(aLine); }
    TAmount Kept(int aLine) const;
    void Keep(int aLine, TAmount aValue) { m_kept[aLine] = aValue; }

    RunningValues &Values();
    // A running value as it enters a formula.
    TAmount Sum(TAmount RunningValues::*aField);

private:
    PageContext &m_context;
    QString m_statement;
    std::unordered_map<int, TAmount> m_kept;
};

// How a cell line writes its value: the value; the value when above 0, else "0"; the magnitude
// when below 0, else "0"; the magnitude whatever the sign.
enum class Sh12Written { Value, Positive, Loss, Magnitude };

using Sh12Formula = std::function<TAmount(Sh12Page &)>;
using Sh12Amount = std::function<TAmount(Sh12Page &)>;

// A check on a line: an error row when the compared amount (the line's kept value unless told)
// differs from the rule value; then, where the line has one, the non-negative check, only when the
// rule passed or there is none.
struct Sh12Check {
    Sh12Check(Sh12Amount aRule, const char *aRuleText, const char *aXmlCell, const char *aNonNegativeText = nullptr)
        : Rule(std::move(aRule)), RuleText(aRuleText), XmlCell(aXmlCell), NonNegativeText(aNonNegativeText) {}

    Sh12Amount Rule;
    const char *RuleText = nullptr;
    const char *XmlCell = nullptr;
    const char *NonNegativeText = nullptr;
    Sh12Amount Compared;
    const char *Statement = nullptr;  // the page's label unless told
};

struct Sh12Line {
    Sh12Line(Sh12Amount aValue, Sh12Written aWritten = Sh12Written::Value, TAmount RunningValues::*aStore = nullptr,
             std::vector<Sh12Check> aChecks = {}, TAmount (*aKeepAs)(TAmount) = nullptr)
        : Value(std::move(aValue)), Written(aWritten), Store(aStore), Checks(std::move(aChecks)), KeepAs(aKeepAs) {}

    // The line's value as an amount; the kept value unless Keep says otherwise.
    Sh12Amount Value;
    Sh12Written Written = Sh12Written::Value;
    TAmount RunningValues::*Store = nullptr;
    std::vector<Sh12Check> Checks;
    // The kept value made from the value, where the two differ.
    TAmount (*KeepAs)(TAmount) = nullptr;
};

// A(x): the formula computed in floating point and converted once.
Sh12Amount Converted(Sh12Formula aFormula);
// The rule of a charge line on template accounts: Σ (T3 − T4); of a revenue line: Σ (T4 − T3).
Sh12Amount DebitRule(std::initializer_list<const char *> aTemplates);
Sh12Amount CreditRule(std::initializer_list<const char *> aTemplates);

Sh12Check RuleCheck(Sh12Amount aRule, const char *aText, const char *aXmlCell);
Sh12Check NonNegativeCheck(const char *aText);
Sh12Check RuleThenNonNegative(Sh12Amount aRule, const char *aText, const char *aXmlCell, const char *aNonNegative);

using Sh12Lines = LineTable<Sh12Line>;

// The FC pass to its end, then the FCG pass (reset "0", Cell_Type 1).
void RunSh12Page(Sh12Page &aPage, const Attached_Form &aForm, const Sh12Lines &aAmounts, const Sh12Lines &aCells);

// The cell-line text of a value written as told.
QString Sh12Text(TAmount aValue, Sh12Written aWritten);

}  // namespace zel
