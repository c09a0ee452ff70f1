#pragma once
// The house style of a statement page: the title band (ministry block at the top right, family
// label and title centred, the statement-code box with the header label at the top left, the page
// label under it) and the footer band (an optional signature block, then the approval footer
// RegistNum). The layout fills the bands between.

#include <QList>

#include "printing/print_layout.h"

namespace zel {

// The lines of the ministry block, top to bottom.
QStringList MinistryBlockLines();

struct SignatureLine {
    QString caption;     // printed at the right
    QString labelName;   // the value label beside it
    LabelFamily family;  // FCOMPSIGNPrint and its siblings
};

struct PageTemplate {
    QString title;
    QString familyLabel;    // a line above the title; none when empty
    QString headerCaption;  // the design statement code, "ش 31"
    QString headerName = QStringLiteral("QRHeader");
    QString pageLabel;      // under the code box; none when empty
    bool ministryBlock = true;
    QList<SignatureLine> signature;
    qreal titleHeightMm = 28;

    // Adds the title band and the footer band to aBuilder.
    void addTo(PrintLayout &aLayout, report::ReportBuilder &aBuilder) const;
    // The height of the footer band it adds.
    qreal footerHeightMm() const;
};

}  // namespace zel
