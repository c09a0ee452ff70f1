/*
 * Draws the title and footer bands of a statement page onto a report builder, in millimetres, with
 * the blocks on the right measured back from the builder's width. addTo fills the title band and
 * ends with addFooterTo, which also works alone. The footer's height is computed apart from its
 * drawing, so both must advance by the same constants.
 */
#include "printing/print_page_template.h"

namespace zel {

namespace {
constexpr qreal kFooterLineMm = 6;
constexpr qreal kSignatureLineMm = 7;
constexpr qreal kUnderMm = 3.5;
constexpr qreal kUnderValueMm = 30;
constexpr qreal kSubtitleMm = 7;
}  // namespace

QStringList MinistryBlockLines() {
    return {QStringLiteral("الجمهورية اللبنانية "), QStringLiteral("وزارة المالية"), QStringLiteral("مديرية المالية العامة"),
            QStringLiteral("مديرية الواردات- ضريبة الدخل")};
}

// Two signature lines, one of them with an under caption, give 6 + 2 * 7 + 3.5 = 23.5; an empty
// signature leaves 6 for the approval line.
qreal PageTemplate::footerHeightMm() const {
    qreal height = kFooterLineMm + signature.size() * kSignatureLineMm;
    for (const SignatureLine &line : signature)
        if (!line.under.isEmpty()) height += kUnderMm;
    return height;
}

void PageTemplate::addTo(PrintLayout &aLayout, report::ReportBuilder &b) const {
    using report::ShapeKind;
    const qreal width = b.widthMm();
    aLayout.setHeaderName(headerName);

    // The positions below are fixed: four ministry lines of 5 end at 20, where the title starts,
    // and the title ends at 28. A subtitle fills 28 to 35, so the default band of 28 grows by 7.
    b.band(report::BandKind::Title, titleHeightMm + (subtitle.isEmpty() ? 0 : kSubtitleMm));
    if (ministryBlock) {
        const QStringList lines = MinistryBlockLines();
        for (int i = 0; i < lines.size(); ++i)
            b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(width - 70, i * 5.0, 70, 5), lines[i]).font(10, true);
    }
    // The family label sits between the code box and the ministry block; the title below both.
    if (!familyLabel.isEmpty())
        b.text(QStringLiteral("FamilyLabel"), QRectF(width / 2 - 40, 12, 80, 6), familyLabel).font(11, true).align(Qt::AlignCenter);
    b.text(QStringLiteral("Title"), QRectF(10, 20, width - 20, 8), title).font(14, true).align(Qt::AlignCenter);
    // A line of its own: a line break within one label would run the two lines together.
    if (!subtitle.isEmpty())
        b.text(QStringLiteral("Subtitle"), QRectF(10, 28, width - 20, kSubtitleMm), subtitle).font(12, true).align(Qt::AlignCenter);
    b.shape(QStringLiteral("HeaderBox"), ShapeKind::Frame, QRectF(0, 1, 34, 12)).pen(QPen(Qt::black, 0.5));
    b.text(headerName, QRectF(1, 2, 32, 10), headerCaption).font(14, true).align(Qt::AlignCenter);
    if (!pageLabel.isEmpty())
        b.text(QStringLiteral("PageLabel"), QRectF(0, 14, 34, 5), pageLabel).font(9).align(Qt::AlignCenter);
    addFooterTo(aLayout, b);
}

void PageTemplate::addFooterTo(PrintLayout &aLayout, report::ReportBuilder &b) const {
    const qreal width = b.widthMm();
    b.band(report::BandKind::PageFooter, footerHeightMm());
    qreal top = 0;
    for (int i = 0; i < signature.size(); ++i) {
        const SignatureLine &line = signature[i];
        b.text(QStringLiteral("SignCaption%1").arg(i + 1), QRectF(width - 50, top, 50, 6), line.caption).font(9, true);
        if (line.under.isEmpty()) {
            // Ends 2 short of the caption: at a width of 190 it spans 60 to 138 and the caption
            // starts at 140.
            aLayout.label(b, line.labelName, QRectF(width - 130, top, 78, 6), line.family);
        } else {
            // The value and its caption centred one over the other, so that each part stands under its own.
            const QRectF value(width - 52 - kUnderValueMm, top, kUnderValueMm, 6);
            aLayout.label(b, line.labelName, value, line.family).align(Qt::AlignCenter);
            b.text(line.labelName + QStringLiteral("Parts"), QRectF(value.left(), value.bottom(), value.width(), kUnderMm), line.under)
                .font(6)
                .align(Qt::AlignCenter);
            // With the 7 added below, such a line takes 10.5: 6 for the value, 3.5 for its parts
            // and 1 of space.
            top += kUnderMm;
        }
        top += kSignatureLineMm;
    }
    // Placed from the band's bottom: with a height of 23.5 it runs from 18.5 to 23.5, 1 below the
    // signature rows.
    aLayout.plainLabel(b, QStringLiteral("RegistNum"), QRectF(0, footerHeightMm() - kFooterLineMm + 1, width, 5), &RegistNumPrint)
        .font(8)
        .align(Qt::AlignCenter);
}

}  // namespace zel
