#pragma once
// Statement ف 26 of the personal declaration, one A4 portrait page: the two amounts paid to
// non-residents in the register's year, the taxable amounts and taxes the page works out from them
// (F26PrintedLines, each from the caption before it as printed) and their total, line 300.

#include "partners/layouts/partner_layout.h"

namespace zel {

class TPartnRepCH26 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TPartnRepCH26";
    explicit TPartnRepCH26(PrintContext &c) : PartnerLayout(c, kClassName) {}

    // The captions of f26_2, f26_5, f26_3, f26_6 and QRvLabel7 from the stored amounts of the year.
    void SumUpdate();

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
