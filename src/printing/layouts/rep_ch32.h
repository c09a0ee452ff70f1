#pragma once
// Statement 32, the tax exemptions granted to encourage investment: the particulars of the
// exemption, the exempted profits and reduced tax of up to ten fiscal years, and their totals.

#include "printing/print_layout.h"

namespace zel {

class TRepCH32 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH32";
    explicit TRepCH32(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
