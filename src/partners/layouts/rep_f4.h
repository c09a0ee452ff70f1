#pragma once
// The ف 4 layout: the professionals the person paid in the register's year, their total (line
// 130), and the signatory entered on the ف1 page-1 screen (name, capacity and registration for
// every year, the date of its own year).

#include "partners/layouts/partner_layout.h"

namespace zel {

class TRepF4 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TRepF4";
    explicit TRepF4(PrintContext &c) : PartnerLayout(c, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
