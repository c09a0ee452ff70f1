#pragma once
// Statement 22, the appropriation of results and the changes in equity: one A4 portrait page of
// four fiscal years side by side, the results, the capital and the reserves, each with its
// computed balances, and line 600 captioned by company type.

#include "printing/print_layout.h"

namespace zel {

class TRepCh22 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCh22";
    explicit TRepCh22(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // The stored amount of a cell through the value engine at the working year (the print year
    // during a run); without the engine, through the layout's own cursor at the print year.
    TAmount GetLocationAmount(const QString &aLocation);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
