#pragma once
// Statement 34, the tax exemptions for self-investment: the particulars of the approval, the
// deductions of four fiscal years and what remains of the self-investments after each.

#include "printing/print_layout.h"

namespace zel {

class TRepCH34 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH34";
    explicit TRepCH34(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
