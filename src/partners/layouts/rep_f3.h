#pragma once
// The ف 3 layout of an establishment (type M): identity and address for all years, activities,
// revenues, rates with two decimals, lump-sum profits and expenses of the register's year.

#include "partners/layouts/partner_layout.h"

namespace zel {

class TRepF3 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TRepF3";
    explicit TRepF3(PrintContext &c) : PartnerLayout(c, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// F3_3_5Print: a rate per year with two decimals ("#,##0.00": a stored 0 prints "0.00"), blank
// when missing; Value = the rate.
QString F3RatePrint(PartnerLabelRun &aRun, const QString &aCaption);

}  // namespace zel
