#include "printing/print_rules.h"

#include <cmath>

#include "core/values/amounts.h"

namespace zel {

QString ApplyPrintRule(PrintRule aRule, TAmount aAmount) {
    switch (aRule) {
    case PrintRule::ZeroTextBlank: {
        const QString text = FormatAmount(0, false, aAmount);
        return text == QLatin1String("0") ? QString() : text;
    }
    case PrintRule::BlankWhenExactZero:
        return aAmount.isZero() ? QString() : FormatAmount(0, false, aAmount);
    case PrintRule::AlwaysPrinted:
        return FormatAmount(0, false, aAmount);
    case PrintRule::AbsoluteValue:
        return FormatAmount(0, false, aAmount < TAmount() ? -aAmount : aAmount);
    case PrintRule::PositiveOnly:
        return TAmount() < aAmount ? FormatAmount(0, false, aAmount) : QString();
    case PrintRule::FourDecimals:
        return FormatAmount(4, true, aAmount);
    }
    return QString();
}

TAmount LabelAmount(const report::ReportElement &aLabel) { return TAmount::fromScaled(aLabel.scaledValue()); }

void SetLabelAmount(report::ReportElement &aLabel, TAmount aAmount) { aLabel.setScaledValue(aAmount.scaled()); }

}  // namespace zel
