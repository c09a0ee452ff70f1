#pragma once
// Statement ھ 46, the tax on a holding company's capital and reserves, and the partnership
// statements أ 47 (the partners' current accounts) and أ 48 (the distribution of the taxable result
// among the partners).

#include "printing/print_layout.h"

namespace zel {

// A4 portrait: capital and reserves from the balance-sheet accounts unless the user overrode the
// cell, their total, and the three tax boxes.
class TRepH46 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepH46";
    explicit TRepH46(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    // H46_1_1Print, H46_2_1Print: the stored amount when overridden, else |credit balance of aSource|.
    QString CapitalPrint(report::ReportElement &aLabel, const QString &aSource);
};

// A4 landscape: fifteen partner lines, each closing balance and the column totals.
class TRepCH47 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepCH47";
    explicit TRepCH47(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// A4 landscape: fourteen partner lines, each partner's share and the column totals.
class TRepA48 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TRepA48";
    explicit TRepA48(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // The computed share of line aLine: col3_1 … with the capital C of the design on lines 4 and 6 to 14.
    static QString ShareLabel(int aLine);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

}  // namespace zel
