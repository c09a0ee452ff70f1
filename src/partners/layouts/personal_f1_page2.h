#pragma once
// Page 2 of ف 1: the persons dependent on the taxpayer and their family deductions, printed from
// the partner cells that the entry screen TFP1_2 fills. The dependants print in every year; the
// start and end dates of the deduction are the selected year's.

#include "partners/layouts/partner_layout.h"

namespace zel {

// Report QuicRepF1P2, A4 landscape.
class TFPartnersF1P2 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TFPartnersF1P2";
    explicit TFPartnersF1P2(PrintContext &aContext) : PartnerLayout(aContext, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
