#pragma once
// Statement 41, the participations and their income: TRepCH41 (one A4 portrait page, Lebanese and
// foreign companies with their totals) and the holding companies' two landscape pages TRepH41
// (Lebanese companies) and TRepH412 (foreign companies).

#include "printing/print_layout.h"

namespace zel {

// The two transfer notes under the table of TRepCH41, by company type.
QString Statement41Note(QChar aCompanyType, bool aSecond);

class TRepCH41 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH41";
    explicit TRepCH41(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TRepH41 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepH41";
    explicit TRepH41(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TRepH412 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepH412";
    explicit TRepH412(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
