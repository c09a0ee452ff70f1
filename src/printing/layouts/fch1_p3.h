#pragma once
// Page 3 of the capital companies' declaration (statement 1): the tax computation on Letter paper,
// its amounts those of Page3TaxComputation over the print year's stored cells.

#include "printing/print_layout.h"
#include "printing/tax_computation.h"

namespace zel {

class TFCh1p3 : public PrintLayout {
public:
    static constexpr const char *kClassName = "TFCh1p3";
    explicit TFCh1p3(PrintContext &aContext) : PrintLayout(aContext, QString::fromLatin1(kClassName)) {}

    // The statement code, the title and the page label of a declaration, amended or not.
    static QString HeaderCode(bool aAmended);
    static QString TitleText(bool aAmended);
    static QString PageText(bool aAmended);

    // The computation's input read from the layout's cells for the print year and the run's context.
    Page3Input ReadInput();

protected:
    void declare(report::ReportBuilder &aBuilder) override;

private:
    Page3Result m_result;
};

}  // namespace zel
