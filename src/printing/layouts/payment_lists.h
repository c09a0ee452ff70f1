#pragma once
// The lists of payments with the beneficiaries' registration numbers: the professionals' fees of
// statement 53 and of the exempt establishments' ج 37 (the same statement-53 cells under the
// signatory's attestation), and statement 52, the ten largest suppliers and customers.

#include "printing/print_layout.h"

namespace zel {

class TRepCH53 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH53";
    explicit TRepCH53(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// ج 37's code is the design caption of its header label, which its print routine leaves as it is.
class TRepJ37 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepJ37";
    explicit TRepJ37(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TRepCH52 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH52";
    explicit TRepCH52(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
