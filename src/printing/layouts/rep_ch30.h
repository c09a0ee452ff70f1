#pragma once
// Statement 30, gifts, donations and presents: one A4 portrait page of the payments to the state,
// to institutions of public benefit and to others, with the beneficiaries' registration numbers,
// the presents in kind and the totals.

#include "printing/print_layout.h"

namespace zel {

class TRepCH30 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH30";
    explicit TRepCH30(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
