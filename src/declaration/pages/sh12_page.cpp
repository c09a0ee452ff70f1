/*
 * Runs a statement-12 page from two line tables: a form line found in a table gets its value from
 * a formula, and that value is kept under the line number, stored as a running value where the
 * table asks for it, checked and written to the form. Amount lines go first and cell lines second,
 * so a cell formula can use what the amount pass kept or stored. Kept values last as long as the
 * page object, while running values live in the context and reach the pages that follow.
 */
#include "core/values/amounts.h"
#include "declaration/pages/sh12_page.h"

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

const QString kWrongValue = QStringLiteral("قيمة غير صحيحة");
const QString kNegative = QStringLiteral("cannot be negative");

QString Cell(const char *aCell) { return QString::fromLatin1(aCell); }
QString Text(const char *aText) { return QString::fromUtf8(aText); }

}  // namespace

TAmount Sh12Page::DB(const char *aCell) const {
    return CalcDefaultValueDB(m_context.Cells(), Cell(aCell), m_context.DeclarationYear());
}
TAmount Sh12Page::CR(const char *aCell) const {
    return CalcDefaultValueCR(m_context.Cells(), Cell(aCell), m_context.DeclarationYear());
}
TAmount Sh12Page::pDB(const char *aCell) const {
    return CalcDefaultValuePreviousYearDB(m_context.Cells(), Cell(aCell), m_context.DeclarationYear());
}
TAmount Sh12Page::pCR(const char *aCell) const {
    return CalcDefaultValuePreviousYearCR(m_context.Cells(), Cell(aCell), m_context.DeclarationYear());
}
TAmount Sh12Page::CR_W(const char *aCell) const { return CalcDefaultValueCR(m_context.Cells(), Cell(aCell), 0); }
TAmount Sh12Page::pCR_W(const char *aCell) const {
    return CalcDefaultValuePreviousYearCR(m_context.Cells(), Cell(aCell), 0);
}
TAmount Sh12Page::T3(const char *aTemplate) const { return SumTemplateAccountDBOnly(m_context.Cells(), Cell(aTemplate)); }
TAmount Sh12Page::T4(const char *aTemplate) const { return SumTemplateAccountCROnly(m_context.Cells(), Cell(aTemplate)); }
TAmount Sh12Page::T5(const char *aTemplate) const {
    return SumTemplateAccountPreviousYearDBOnly(m_context.Cells(), Cell(aTemplate));
}
TAmount Sh12Page::T6(const char *aTemplate) const {
    return SumTemplateAccountPreviousYearCROnly(m_context.Cells(), Cell(aTemplate));
}

TAmount Sh12Page::SumDB(const std::vector<const char *> &aCells) const {
    TAmount sum;
    for (const char *c : aCells) sum += DB(c);
    return sum;
}
TAmount Sh12Page::SumCR(const std::vector<const char *> &aCells) const {
    TAmount sum;
    for (const char *c : aCells) sum += CR(c);
    return sum;
}
TAmount Sh12Page::SumPDB(const std::vector<const char *> &aCells) const {
    TAmount sum;
    for (const char *c : aCells) sum += pDB(c);
    return sum;
}
TAmount Sh12Page::SumPCR(const std::vector<const char *> &aCells) const {
    TAmount sum;
    for (const char *c : aCells) sum += pCR(c);
    return sum;
}

// A line that has not run yet gives zero, just like a line whose value is zero, so a formula that
// names a line too early gets no warning. The lines a formula names must come before it in the
// walk.
TAmount Sh12Page::Kept(int aLine) const {
    const auto it = m_kept.find(aLine);
    return it == m_kept.end() ? TAmount() : it->second;
}

RunningValues &Sh12Page::Values() { return m_context.Values(); }
TAmount Sh12Page::Sum(TAmount RunningValues::*aField) { return Values().*aField; }

// Hands the formula back unchanged: both aliases name the same std::function type, so a table
// entry gives the same result with or without this wrapper.
Sh12Amount Converted(Sh12Formula aFormula) {
    return aFormula;
}

Sh12Amount DebitRule(std::initializer_list<const char *> aTemplates) {
    // The list is copied into a vector because the array behind an initializer_list ends with the
    // calling expression, while the rule runs only when a page does. An account with 500 debit and
    // 120 credit adds 380.
    return [t = std::vector<const char *>(aTemplates)](Sh12Page &p) {
        TAmount sum;
        for (const char *a : t) sum += p.T3(a) - p.T4(a);
        return sum;
    };
}

Sh12Amount CreditRule(std::initializer_list<const char *> aTemplates) {
    return [t = std::vector<const char *>(aTemplates)](Sh12Page &p) {
        TAmount sum;
        for (const char *a : t) sum += p.T4(a) - p.T3(a);
        return sum;
    };
}

Sh12Check RuleCheck(Sh12Amount aRule, const char *aText, const char *aXmlCell) {
    return Sh12Check(std::move(aRule), aText, aXmlCell);
}

// The null rule leaves Rule empty, so Compute skips the comparison and tests only the sign.
Sh12Check NonNegativeCheck(const char *aText) { return Sh12Check(nullptr, nullptr, nullptr, aText); }

Sh12Check RuleThenNonNegative(Sh12Amount aRule, const char *aText, const char *aXmlCell, const char *aNonNegative) {
    return Sh12Check(std::move(aRule), aText, aXmlCell, aNonNegative);
}

// A value of -250 is written as -250 for Value, "0" for Positive and 250 for both Loss and
// Magnitude.
QString Sh12Text(TAmount aValue, Sh12Written aWritten) {
    switch (aWritten) {
    case Sh12Written::Value: return NumberText(aValue);
    case Sh12Written::Positive: return aValue > TAmount() ? NumberText(aValue) : QStringLiteral("0");
    case Sh12Written::Loss: return aValue < TAmount() ? NumberText(-aValue) : QStringLiteral("0");
    case Sh12Written::Magnitude: return NumberText(Abs(aValue));
    }
    return QStringLiteral("0");
}

namespace {

// Computes, keeps and stores a line's value; runs its checks; returns the value.
TAmount Compute(Sh12Page &aPage, const Sh12Line &aLine, int aLineNo) {
    // The formula runs before this line is kept or stored, so it can use only what earlier lines
    // left.
    const TAmount value = aLine.Value ? aLine.Value(aPage) : TAmount();
    const TAmount kept = aLine.KeepAs ? aLine.KeepAs(value) : value;
    aPage.Keep(aLineNo, kept);
    if (aLine.Store) aPage.Values().*aLine.Store = kept;
    for (const Sh12Check &check : aLine.Checks) {
        bool passed = true;
        if (check.Rule) {
            const TAmount compared = check.Compared ? check.Compared(aPage) : kept;
            // The comparison is exact, with no tolerance for rounding.
            passed = compared == check.Rule(aPage);
            if (!passed)
                aPage.Context().AddDeclarationError(check.Statement ? Text(check.Statement) : aPage.Statement(),
                                                    Text(check.RuleText), kWrongValue, Text(check.XmlCell));
        }
        // Zero passes this test. A failed rule silences only the sign test of the same check,
        // since each check starts again as passed.
        if (passed && check.NonNegativeText && kept < TAmount())
            aPage.Context().AddDeclarationError(aPage.Statement(), Text(check.NonNegativeText), kNegative,
                                                QString());
    }
    // The unchanged value goes back for writing, while later formulas see the kept one; the two
    // differ only where KeepAs is set.
    return value;
}

}  // namespace

void RunSh12Page(Sh12Page &aPage, const Attached_Form &aForm, const Sh12Lines &aAmounts, const Sh12Lines &aCells) {
    WalkAmountLines(aForm, [&](FC &aLine, int aNo) {
        if (const Sh12Line *line = aAmounts.Find(aNo)) SetAmount(aLine, Compute(aPage, *line, aNo));
    });
    WalkCellLines(aForm, CellReset::NumberZero, [&](FCG &aCell, int aNo) {
        // The way of writing affects the text only: a loss shown without its sign is still kept as
        // a negative amount.
        if (const Sh12Line *line = aCells.Find(aNo))
            SetCell(aCell, kNumberCell, Sh12Text(Compute(aPage, *line, aNo), line->Written));
    });
}

}  // namespace zel
