#pragma once
// The holding companies' statements ھ 54 to ھ 58: rights leased and services rendered to
// subsidiaries, borrowings, loans granted and accounts with shareholders and related companies.
// 54, 55 and 57 compute a tax per Lebanese line, rounded up to the income-tax unit of the print year.

#include "printing/print_layout.h"

namespace zel {

// The four layouts of one shape: A4 portrait, the Lebanese lines 1 to 11 with their taxes and the
// total 300, then the foreign lines 12 to 23.
class HoldingSectionsLayout : public PrintLayout {
public:
    HoldingSectionsLayout(PrintContext &aContext, const char *aClassName) : PrintLayout(aContext, QString::fromLatin1(aClassName)) {}

    // The tax of one Lebanese line: aBase × aRate rounded up to the unit of the print year.
    TAmount LineTax(TAmount aBase, double aRate);
};

class TFHRep54 : public HoldingSectionsLayout {
public:
    static constexpr const char *kClassName = "TFHRep54";
    explicit TFHRep54(PrintContext &aContext) : HoldingSectionsLayout(aContext, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TFHRep55 : public HoldingSectionsLayout {
public:
    static constexpr const char *kClassName = "TFHRep55";
    explicit TFHRep55(PrintContext &aContext) : HoldingSectionsLayout(aContext, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

class TFHRep57 : public HoldingSectionsLayout {
public:
    static constexpr const char *kClassName = "TFHRep57";
    explicit TFHRep57(PrintContext &aContext) : HoldingSectionsLayout(aContext, kClassName) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// Letter portrait: 25 lines in a detail band printed once, the total of the taxes withheld, the
// footnote in the summary band.
class TFRepH56 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFRepH56";
    explicit TFRepH56(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// Letter portrait: 25 lines without a total, the footnote in the summary band.
class TFRepH58 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFRepH58";
    explicit TFRepH58(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
