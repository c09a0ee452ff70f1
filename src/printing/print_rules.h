#pragma once
// How a value label turns an amount into text. Each value label names its rule; layouts whose
// labels print amounts in another way add their rule here.

#include <QString>

#include "core/values/amount.h"
#include "platform/report/report_definition.h"

namespace zel {

enum class PrintRule {
    ZeroTextBlank,       // whole units; a text of exactly "0" prints blank, so -0.4 prints "(0)"
    BlankWhenExactZero,  // whole units; blank only for exactly 0, so 0.4 prints "0"
    AlwaysPrinted,       // whole units; 0 prints "0"
    AbsoluteValue,       // whole units of the absolute value, "0" included
    PositiveOnly,        // whole units; blank unless greater than 0
    FourDecimals,        // four decimals ("#,##0.0000"); blank for 0
};

QString ApplyPrintRule(PrintRule aRule, TAmount aAmount);

// A value label's amount, and the amount it takes: exact, never through a floating value.
TAmount LabelAmount(const report::ReportElement &aLabel);
void SetLabelAmount(report::ReportElement &aLabel, TAmount aAmount);

}  // namespace zel
