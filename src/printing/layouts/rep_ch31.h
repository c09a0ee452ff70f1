#pragma once
// Statement 31, the detailed statement of public-works contracts: one A4 landscape page of
// fourteen contract rows, their totals, the taxable amount and where it is carried.

#include "printing/print_layout.h"

namespace zel {

class TRepCH31 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH31";
    explicit TRepCH31(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // The transfer note of line 310 for a company type.
    static QString TransferNote(QChar aCompanyType);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
