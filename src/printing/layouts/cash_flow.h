#pragma once
// Statement 14, the cash-flow statement of the print year (TFCH14): each account line is the
// movement of its cell's accounts between the print year and the year before, put under uses (1)
// or resources (2) by its sign; an overridden cell prints its stored amount. The totals and nets
// follow from the labels printed before them.

#include "printing/print_layout.h"

namespace zel {

// The two columns of a line.
struct Ch14Columns {
    TAmount uses;
    TAmount resources;
};

// A movement d = current - previous: an increase to uses (debit-kind lines) or to resources
// (credit-kind lines), a decrease to the other column.
Ch14Columns Ch14Variation(TAmount aCurrent, TAmount aPrevious, bool aIncreaseToUses);
// The larger total less the smaller, on the larger's side.
Ch14Columns Ch14Net(TAmount aUses, TAmount aResources);

class TFCH14 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFCH14";
    explicit TFCH14(PrintContext &aContext) : TFCH14(aContext, QString::fromLatin1(kClassName), false) {}

    // Whether the cell's record of the working year is overridden on the entry screen.
    bool IsOverridden(const QString &aCode);

protected:
    TFCH14(PrintContext &aContext, const QString &aClassName, bool aBlankForm)
        : PrintLayout(aContext, aClassName), m_blankForm(aBlankForm) {}
    void declare(report::ReportBuilder &aBuilder) override;

private:
    bool m_blankForm = false;
};

// The official page of statement 14 without any figure, with the wording of its own form.
class TFEmpty_CH14 : public TFCH14 {
public:
    static constexpr const char *kClassName = "TFEmpty_CH14";
    explicit TFEmpty_CH14(PrintContext &aContext) : TFCH14(aContext, QString::fromLatin1(kClassName), true) {}
};

}  // namespace zel
