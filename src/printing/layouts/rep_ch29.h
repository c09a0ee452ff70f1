#pragma once
// Statement 29, the provisions statement: one A4 landscape page of the provisions deductible for
// tax and the others, each with its opening value, allocations, recoveries and closing value, and
// the totals of both groups.

#include "printing/print_layout.h"

namespace zel {

class TRepCH29 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH29";
    explicit TRepCH29(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
