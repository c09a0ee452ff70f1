#pragma once
// Statement 38, charges paid for administration and services, patents, rights and trademarks: the
// residents' payments with their registration numbers, the non-residents' with the tax withheld,
// and the totals; titled and subheaded by company type.

#include "printing/print_layout.h"

namespace zel {

class TRepCH38 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH38";
    explicit TRepCH38(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // A capital company gets the one-line title, every other type the two-line one.
    void QuickRep38BeforePrint();

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
