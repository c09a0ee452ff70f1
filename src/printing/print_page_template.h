#pragma once
// The house style of a statement page: the title band (ministry block at the top right, family
// label and title centred, the statement-code box with the header label at the top left, the page
// label under it) and the footer band (an optional signature block, then the approval footer
// RegistNum). The layout fills the bands between.

#include <QList>
#include <optional>

#include "printing/print_layout.h"

namespace zel {

// The static texts of a layout named Caption1, Caption2 ... in the order it declares them, each in
// the layout's caption font (bold where asked) and, when set, its alignment and wrapping.
class NumberedCaptions {
public:
    NumberedCaptions(report::ReportBuilder &aBuilder, qreal aFontPt, QString aPrefix = QStringLiteral("Caption"))
        : m_b(aBuilder), m_fontPt(aFontPt), m_prefix(std::move(aPrefix)) {}
    NumberedCaptions &aligned(Qt::Alignment aAlignment) {
        m_alignment = aAlignment;
        return *this;
    }
    NumberedCaptions &wrapped() {
        m_wrap = true;
        return *this;
    }
    report::ReportElement &operator()(const QRectF &aRectMm, const QString &aText, bool aBold = false) {
        report::ReportElement &e = m_b.text(m_prefix + QString::number(++m_count), aRectMm, aText).font(m_fontPt, aBold);
        if (m_alignment) e.align(*m_alignment);
        if (m_wrap) e.wrap();
        return e;
    }

private:
    report::ReportBuilder &m_b;
    qreal m_fontPt;
    QString m_prefix;
    std::optional<Qt::Alignment> m_alignment;
    bool m_wrap = false;
    int m_count = 0;
};

// The lines of the ministry block, top to bottom.
QStringList MinistryBlockLines();

struct SignatureLine {
    QString caption;     // printed at the right
    QString labelName;   // the value label beside it
    LabelFamily family;  // FCOMPSIGNPrint and its siblings
    QString under = {};  // a small caption under the value (the parts of a date); none when empty
};

struct PageTemplate {
    QString title;
    QString subtitle;       // a second title line under the title; none when empty
    QString familyLabel;    // a line above the title; none when empty
    QString headerCaption;  // the design statement code, "ش 31"
    QString headerName = QStringLiteral("QRHeader");
    QString pageLabel;      // under the code box; none when empty
    bool ministryBlock = true;
    QList<SignatureLine> signature;
    qreal titleHeightMm = 28;

    // Adds the title band and the footer band to aBuilder.
    void addTo(PrintLayout &aLayout, report::ReportBuilder &aBuilder) const;
    // The footer band alone (signature block, then the approval footer), for a layout that draws its
    // own title band.
    void addFooterTo(PrintLayout &aLayout, report::ReportBuilder &aBuilder) const;
    // The height of the footer band it adds.
    qreal footerHeightMm() const;
};

}  // namespace zel
