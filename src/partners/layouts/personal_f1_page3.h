#pragma once
// Page 3 of the personal declaration ف 1 (report QuicRepF1P3, A4 portrait): the results of the
// enterprises in which the income arises, four sections of four lines with their column totals,
// and the signatory kept on page 1. Every cell is the person's for the register's year, the
// signatory's for every year.

#include "partners/layouts/partner_layout.h"

namespace zel {

class TFPartnersF1P3 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TFPartnersF1P3";
    explicit TFPartnersF1P3(PrintContext &aContext) : PartnerLayout(aContext, kClassName) {}

    // The total label of F13Totals' entry aIndex (0 to 10): Sum1 to Sum11.
    static QString SumLabelOf(int aIndex);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
