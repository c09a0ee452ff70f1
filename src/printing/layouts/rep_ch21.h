#pragma once
// Statement 21, the losses that may be carried forward: one A4 landscape page of the losses of the
// earlier years and of the current year, what the year's profit, disposal gain and revaluation gain
// extinguished, the loss that lapses and the balance carried forward, with totals and the profit
// left over.

#include "printing/print_layout.h"

namespace zel {

class TREPCH21 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TREPCH21";
    explicit TREPCH21(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// The loss-year labels: the stored text, blank when it is "0".
QString ch21_1_1Print(LabelRun &aRun, const QString &aCaption);
// The four fixed labels of the lapsed and carried-forward columns: always "0", Value left at 0.
QString ch21_3_6Print(LabelRun &aRun, const QString &aCaption);

}  // namespace zel
