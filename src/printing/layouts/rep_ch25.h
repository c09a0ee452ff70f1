#pragma once
// Statement 25, the revaluation statement: one A4 portrait page of the assets revalued during the
// year (depreciable and not), their net book values and revaluation differences with totals, the
// date of the revaluation and the use made of the difference.

#include "printing/print_layout.h"

namespace zel {

class TRepCH25 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH25";
    explicit TRepCH25(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
