#pragma once
// Statement 50, the charges spread over several fiscal years, and statement 51, the purchases with
// their related costs and the turnover: each one A4 landscape page of stored amounts and the
// balances and totals worked out of them.

#include "printing/print_layout.h"

namespace zel {

class TRepCH50 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH50";
    explicit TRepCH50(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TRepCH51 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH51";
    explicit TRepCH51(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
