#pragma once
// The أ 49 layout of a partnership (type B), one per partner: the company part (company cells kept
// for all years, the same for every partner), the partner's identity and address (kept for all
// years), the fiscal year, share, amounts and kind of partnership of the register's year, and the
// signatory of the ف1 page-1 screen.

#include "partners/layouts/partner_layout.h"

namespace zel {

class TRepCH49 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TRepCH49";
    explicit TRepCH49(PrintContext &c) : PartnerLayout(c, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// "أ 49", with "/ت" for an amended declaration.
QString A49Code(bool aAmended);
// LabelStrDatePrint of the partner: the stored date text per year, or the empty date mask when the
// cell is missing or holds no date.
QString PartnerDatePrint(PartnerLabelRun &aRun, const QString &aCaption);

}  // namespace zel
