/*
 * Places caption and value fields from right to left and declares their labels, lines and frames
 * in a report builder. DeclareFormBlock goes over each row twice: first to add up the fixed widths
 * and divide what is left, then to place the fields while x moves left. Both passes take caption
 * widths from FormCaptionWidthMm, so the space reserved for a caption is the space it gets.
 * FormValueText runs later, as the print handler of the text and box values.
 */
#include "printing/identity_form.h"

#include <QFontMetricsF>
#include <QHash>

#include "platform/report/report_output.h"
#include "printing/print_label_families.h"

namespace zel {

namespace {
constexpr qreal kMarkMm = 4;
// Takes font metrics to be at 96 pixels to the inch: 100 pixels come to about 26.5 mm.
constexpr qreal kMmPerPixel = 25.4 / 96;
}  // namespace

QString FormValueText(FormValue aKind, const QString &aCaption) {
    QString text = aCaption;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return aKind == FormValue::Boxes ? NineBoxForm(text) : text;
}

qreal FormCaptionWidthMm(const QString &aCaption, const FormStyle &aStyle, bool aBold) {
    if (aCaption.isEmpty()) return 0;
    // The forms' captions are a fixed set in one font: each is measured once, not on every run.
    static QHash<QString, qreal> measured;
    // Size, weight and caption all affect the width, so all are in the key. The letter also ends
    // the number, which keeps a caption beginning with a digit from running into the size.
    const QString key = QString::number(aStyle.fontPt) + (aBold ? QLatin1Char('b') : QLatin1Char('n')) + aCaption;
    if (const auto it = measured.constFind(key); it != measured.constEnd()) return *it;
    const qreal width = QFontMetricsF(report::ReportFont(aStyle.fontPt, aBold)).horizontalAdvance(aCaption) * kMmPerPixel + 1.5;
    measured.insert(key, width);
    return width;
}

qreal DeclareFormBlock(report::ReportBuilder &b, const FormBlock &aBlock, const QString &aPrefix, qreal aTopMm, qreal aLeftMm,
                       qreal aWidthMm, const FormStyle &aStyle) {
    qreal y = aTopMm + 0.5;
    const qreal right = aLeftMm + aWidthMm - 1;
    if (!aBlock.heading.isEmpty()) {
        const qreal w = FormCaptionWidthMm(aBlock.heading, aStyle, true);
        b.text(aPrefix + QStringLiteral("Head"), QRectF(right - w, y, w, aStyle.rowMm), aBlock.heading).font(aStyle.fontPt, true);
        if (!aBlock.note.isEmpty()) {
            const qreal nw = FormCaptionWidthMm(aBlock.note, aStyle);
            b.text(aPrefix + QStringLiteral("Note"), QRectF(right - w - nw - 1, y, nw, aStyle.rowMm), aBlock.note).font(aStyle.fontPt);
        }
        y += aStyle.rowMm;
    }
    int captions = 0;
    for (const QList<FormField> &row : aBlock.rows) {
        // What the captions, marks and fixed widths take; the rest goes to the shared values.
        qreal fixed = 0;
        int shared = 0;
        for (const FormField &f : row) {
            fixed += FormCaptionWidthMm(f.caption, aStyle) + aStyle.gapMm;
            if (f.kind == FormValue::Mark) fixed += kMarkMm;
            else if (f.kind != FormValue::None && !f.name.isEmpty()) {
                if (f.valueMm > 0) fixed += f.valueMm;
                else ++shared;
            }
        }
        // The 2 is the 1 mm margin at each side. With a width of 190, 68 mm fixed and two shared
        // values, each gets (190 - 2 - 68) / 2 = 60 mm. The share does not fall below 8 mm,
        // however full the row is.
        const qreal share = shared ? std::max<qreal>(8, (aWidthMm - 2 - fixed) / shared) : 0;
        qreal x = right;
        for (const FormField &f : row) {
            // The value named here must have been declared already, because its rectangle gives
            // the sideways place and width; only y comes from the present row. x stays where it
            // was.
            if (!f.under.isEmpty()) {
                const QRectF above = b.definition().element(f.under).rect();
                ++captions;
                const QString name = f.captionName.isEmpty() ? QStringLiteral("%1Cap%2").arg(aPrefix).arg(captions) : f.captionName;
                b.text(name, QRectF(above.left(), y, above.width(), aStyle.rowMm), f.caption)
                    .font(aStyle.fontPt)
                    .align(Qt::AlignCenter);
                continue;
            }
            // A caption with an element name is declared even when its text is empty, at width 0,
            // so that it can still be found by name.
            if (!f.caption.isEmpty() || !f.captionName.isEmpty()) {
                const qreal w = FormCaptionWidthMm(f.caption, aStyle);
                // Named captions are counted too, so naming one does not renumber those after it.
                ++captions;
                const QString name = f.captionName.isEmpty() ? QStringLiteral("%1Cap%2").arg(aPrefix).arg(captions) : f.captionName;
                b.text(name, QRectF(x - w, y, w, aStyle.rowMm), f.caption)
                    .font(aStyle.fontPt);
                x -= w;
            }
            if (f.name.isEmpty() || f.kind == FormValue::None) {
                x -= aStyle.gapMm;
                continue;
            }
            // The print handler runs after this loop has ended, so it captures this copy and not
            // the field.
            const FormValue kind = f.kind;
            if (kind == FormValue::Mark) {
                // Centred in the row: in a 5 mm row the 4 mm square begins 0.5 mm below the top.
                const QRectF box(x - kMarkMm, y + (aStyle.rowMm - kMarkMm) / 2, kMarkMm, kMarkMm);
                b.shape(f.name + QStringLiteral("Box"), report::ShapeKind::Frame, box);
                b.text(f.name, box, f.design)
                    .font(aStyle.fontPt, true)
                    .align(Qt::AlignCenter)
                    .onPrint([](report::ReportElement &, const QString &aCaption) { return aCaption; });
                x -= kMarkMm + aStyle.gapMm;
                continue;
            }
            const qreal w = f.valueMm > 0 ? f.valueMm : share;
            const QRectF rect(x - w, y, w, aStyle.rowMm);
            report::ReportElement &e = b.text(f.name, rect, f.design).font(aStyle.fontPt).onPrint(
                [kind](report::ReportElement &, const QString &aCaption) { return FormValueText(kind, aCaption); });
            if (kind == FormValue::Boxes) {
                e.form(report::TextForm::NineBoxes);
            } else {
                // A name or an address reads right to left with its Latin runs in place, and is cut
                // where its line ends, as value labels are.
                e.direction(Qt::RightToLeft).elide();
                b.shape(f.name + QStringLiteral("Line"), report::ShapeKind::HorizontalLine,
                        QRectF(rect.left(), rect.bottom() - 0.2, rect.width(), 0)).pen(QPen(Qt::black, 0.15, Qt::DotLine));
            }
            x -= w + aStyle.gapMm;
        }
        y += aStyle.rowMm;
    }
    y += 0.5;
    // Comes last because the height is known only when all rows are placed.
    if (aBlock.framed)
        b.shape(aPrefix + QStringLiteral("Frame"), report::ShapeKind::Frame, QRectF(aLeftMm, aTopMm, aWidthMm, y - aTopMm));
    return y;
}

}  // namespace zel
