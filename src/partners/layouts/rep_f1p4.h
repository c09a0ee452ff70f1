#pragma once
// Page 4 of ف 1 (report QuickRep1, A4 portrait): the entered lines of the register's person and year,
// and the fifteen computed lines recomputed from them in line order (F14Computation's layout form),
// each from the Values of the labels printed before it. Prints for every company type.

#include "partners/layouts/partner_layout.h"

namespace zel {

class TRepF1P4Form : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TRepF1P4Form";
    explicit TRepF1P4Form(PrintContext &aContext) : PartnerLayout(aContext, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
