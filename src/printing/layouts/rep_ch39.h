#pragma once
// Statement 39, the branches statement: one A4 portrait page of nine branches inside Lebanon and
// ten outside it, text only.

#include "printing/print_layout.h"

namespace zel {

class TRepCH39 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH39";
    explicit TRepCH39(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
