#pragma once
// Statement 33, the tax exemptions for industrial development: the particulars of the exemption,
// the deductions of up to ten fiscal years and what remains of the investments after each.

#include "printing/print_layout.h"

namespace zel {

class TRepCH33 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH33";
    explicit TRepCH33(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
