#include "support/layout_fit_check.h"

namespace zel::test {

namespace {

QString Mm(qreal aValue) { return QString::number(aValue, 'f', 1) + QStringLiteral(" mm"); }

// The left and right of the text as the painter places it in the item's box.
std::pair<qreal, qreal> TextSpan(const report::DisplayItem &aItem, qreal aWidthMm) {
    const QRectF &r = aItem.rect;
    if (aItem.alignment & Qt::AlignHCenter) return {r.center().x() - aWidthMm / 2, r.center().x() + aWidthMm / 2};
    if (aItem.alignment & Qt::AlignRight) return {r.right() - aWidthMm, r.right()};
    return {r.left(), r.left() + aWidthMm};
}

}  // namespace

QStringList TextOverflows(const QString &aLayout, const report::ReportDocument &aDocument) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p)
        for (const report::DisplayItem &item : aDocument.pages[static_cast<size_t>(p)].items) {
            if (item.kind != report::ItemKind::Text && item.kind != report::ItemKind::Cell) continue;
            if (report::TextFitsBox(item)) continue;
            const report::TextExtent e = report::MeasureText(item);
            QString line = QStringLiteral("%1 p%2 %3 \"%4\": %5 wide in %6")
                               .arg(aLayout)
                               .arg(p + 1)
                               .arg(item.element, item.text, Mm(e.widthMm), Mm(item.rect.width()));
            if (e.lines > 1) line += QStringLiteral(", %1 lines %2 high in %3").arg(e.lines).arg(Mm(e.heightMm), Mm(item.rect.height()));
            found << line + QStringLiteral(" at %1 pt").arg(item.fontPt);
        }
    return found;
}

QStringList CodeBoxOverflows(const QString &aLayout, const report::ReportDocument &aDocument, const QString &aHeader) {
    QStringList found;
    for (int p = 0; p < aDocument.pageCount(); ++p) {
        const auto &items = aDocument.pages[static_cast<size_t>(p)].items;
        for (const report::DisplayItem &code : items) {
            if (code.kind != report::ItemKind::Text || code.element != aHeader) continue;
            const report::DisplayItem *box = nullptr;
            for (const report::DisplayItem &frame : items)
                if (frame.kind == report::ItemKind::Rect && frame.rect.contains(code.rect.center()) &&
                    (!box || frame.rect.width() * frame.rect.height() < box->rect.width() * box->rect.height()))
                    box = &frame;
            // A frame much larger than the label is the page's frame, not a code box.
            if (!box || box->rect.width() > 3 * code.rect.width()) continue;
            const auto [left, right] = TextSpan(code, report::MeasureText(code).widthMm);
            if (left < box->rect.left() - 0.05 || right > box->rect.right() + 0.05)
                found << QStringLiteral("%1 p%2 %3 \"%4\" spans %5 to %6, its box %7 to %8")
                             .arg(aLayout)
                             .arg(p + 1)
                             .arg(code.element, code.text, Mm(left), Mm(right), Mm(box->rect.left()), Mm(box->rect.right()));
        }
    }
    return found;
}

}  // namespace zel::test
