#pragma once
// The ف 21 layout (A4 landscape): the losses of earlier years and of the register's year, what the
// year's profits extinguished, the loss that lapses and the balance carried forward. Its totals
// and the profits left come from the stored cells of the year, not from the printed labels.

#include "partners/layouts/partner_layout.h"

namespace zel {

class TFRepCh21 : public PartnerLayout {
public:
    static constexpr const char *kClassName = "TFRepCh21";
    explicit TFRepCh21(PrintContext &c) : PartnerLayout(c, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    // Captions of the total labels from the stored cells (0 for a missing one).
    void SumUpdate();
};

// SUM1Print to SUM7Print: the caption SumUpdate set, blank when it is "0".
QString F21SumPrint(report::ReportElement &aLabel, const QString &aCaption);

}  // namespace zel
