#pragma once
// Statement 35, the distribution of the capital: the holders of the capital with their
// registration numbers and shares, the various shareholders, and each line's percentage of all
// shares. Names, registrations and shares are stored once for all years and read by cell code alone.

#include "printing/print_layout.h"

namespace zel {

class TReptCH35 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TReptCH35";
    explicit TReptCH35(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // The shareholders and partners boxes: "X" when the cell of the working year holds "TRUE".
    static QString CH35_1_1Print(LabelRun &aRun, const QString &aCaption);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
