#pragma once
// Statement 42, the valuation methods of the company: the options as marks and the texts that
// name another method or explain a change of method.

#include "printing/print_layout.h"

namespace zel {

class TRepCH42 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH42";
    explicit TRepCH42(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
