#pragma once
// A stand-in for a statement layout not built yet: the house-style page with the statement's title,
// its header label, the captions its print routine writes and the approval footer, and no value
// label. Every print routine can so print its statement before the real layout lands; registering
// the real layout replaces the stand-in.

#include "printing/print_layout.h"

namespace zel {

class PlaceholderLayout : public PrintLayout {
public:
    // aClassName must be a layout class of the print routines (PrintRoutinePlan).
    PlaceholderLayout(PrintContext &aContext, const QString &aClassName);

protected:
    void declare(report::ReportBuilder &aBuilder) override;
};

// Registers a placeholder for every layout class that the print routines name.
void RegisterPlaceholderLayouts(LayoutRegistry &aRegistry);

}  // namespace zel
