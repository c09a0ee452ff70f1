#pragma once
// The cover of the personal declaration and page 1 of ف 1: identity, family situation, the two
// addresses, the preparer and the contents list, printed from the partner cells that the entry
// screen TFP1_1 fills.

#include "partners/layouts/partner_layout.h"

namespace zel {

// Page 1 of ف 1 (report RepPage1, A4 portrait).
class TF1Page1 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TF1Page1";
    explicit TF1Page1(PrintContext &aContext) : PartnerLayout(aContext, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// The cover page (report RepCH0, one title band).
class TFPartnFirstPage : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TFPartnFirstPage";
    explicit TFPartnFirstPage(PrintContext &aContext) : PartnerLayout(aContext, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
