#pragma once
// Statement 26, the amounts paid to non-residents: one A4 portrait page of the two amounts paid,
// the taxable amounts and taxes the page works out from them at the print year's rates, and their
// total rounded up to the year's unit.

#include "printing/print_layout.h"

namespace zel {

class TRepCH26 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH26";
    explicit TRepCH26(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // Sets the Values of the five computed labels from the stored amounts of the print year.
    void SumUpdate();

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
