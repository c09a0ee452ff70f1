#pragma once
// Page 3 of statement 1 for partnerships (أ 1: TRepA1p3Form), holding companies (ھ 1: TFH1p3) and
// exempt establishments (ج 2: TFG3Page3). They compute no tax: they print the stored cells of the
// page-3 screens and add, subtract and round them; the ھ and ج balances are those the screens show.

#include "printing/print_layout.h"

namespace zel {

class TRepA1p3Form : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepA1p3Form";
    explicit TRepA1p3Form(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}
    // Label6 and Label5: the code and the title, amended or not.
    static QString HeaderCode(bool aAmended);
    static QString TitleText(bool aAmended);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TFH1p3 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFH1p3";
    explicit TFH1p3(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TFG3Page3 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFG3Page3";
    explicit TFG3Page3(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
