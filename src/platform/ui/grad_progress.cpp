/*
 * Draws a progress bar as a gradient that ends at the current position, with an optional bevel
 * around it and the percentage on top. The setters store a value and request a repaint through one
 * shared helper. Painting converts position and maximum into a pixel length, draws a coloured line
 * for each step of it, covers the rest with the back colour and prints the text last. The inside
 * is composed in an off-screen image and copied over at once, while the bevel goes straight onto
 * the widget.
 */
#include "platform/ui/grad_progress.h"

#include <QFontDatabase>
#include <QPainter>
#include <cstdlib>

namespace zel {

namespace {
// a * b / c rounded half away from zero; -1 when c is zero, as the bar's arithmetic expects.
int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // Taken in 64 bits, since the product of two ints can overflow 32. Half the divisor is added
    // to the absolute value before the truncating division: 33 * 150 / 100 gives (4950 + 50) / 100
    // = 50.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long q = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -q : q);
}

// The scalable font families, sorted, for the rotated percentage: looked up once, when a vertical
// bar first draws its text, not by every bar built.
const QStringList &ScalableFamilies() {
    static const QStringList families = [] {
        QStringList found;
        for (const QString &family : QFontDatabase::families())
            if (QFontDatabase::isScalable(family)) found << family;
        // Sorting makes the fallback family, the first entry, independent of the order the
        // database lists them in.
        found.sort();
        return found;
    }();
    return families;
}
}  // namespace

TGradProgress::TGradProgress(QWidget *aParent) : QWidget(aParent) {
    // This starting size also sets the limit for SetBevelWidth until the bar is resized.
    resize(150, 16);
    QFont font(QStringLiteral("Default"));
    font.setPointSize(8);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    m_backColor = palette().color(QPalette::Button);
}

// repaint() paints before it returns, so progress shows even while the event loop is not running;
// a hidden bar has nothing to show yet and only schedules an update.
void TGradProgress::repaintNow() {
    if (isVisible())
        repaint();
    else
        update();
}

void TGradProgress::SetPosition(int aValue) {
    if (aValue == m_position || aValue < 0) return;
    m_position = std::min(aValue, m_maxValue);
    repaintNow();
}

void TGradProgress::SetMaxValue(int aValue) {
    if (aValue == m_maxValue) return;
    m_maxValue = aValue;
    if (m_position > m_maxValue) m_position = m_maxValue;
    repaintNow();
}

void TGradProgress::SetStyle(TStyle aValue) {
    if (aValue == m_style) return;
    m_style = aValue;
    repaintNow();
}

void TGradProgress::SetBevelStyle(TBevelStyleExt aValue) {
    if (aValue == m_bevelStyle) return;
    m_bevelStyle = aValue;
    repaintNow();
}

void TGradProgress::SetBevelWidth(int aValue) {
    // At least 4 pixels must remain between the bevels at the present size: a height of 16 allows
    // a width of 6 (12 >= 12) but not 7. A later resize does not repeat this check.
    if (aValue != m_bevelWidth && height() - 4 >= 2 * aValue && width() - 4 >= 2 * aValue) m_bevelWidth = aValue;
    repaintNow();
}

void TGradProgress::SetStartColor(const QColor &aValue) {
    if (aValue == m_startColor) return;
    m_startColor = aValue;
    repaintNow();
}

void TGradProgress::SetEndColor(const QColor &aValue) {
    if (aValue == m_endColor) return;
    m_endColor = aValue;
    repaintNow();
}

void TGradProgress::SetBackColor(const QColor &aValue) {
    if (aValue == m_backColor) return;
    m_backColor = aValue;
    repaintNow();
}

void TGradProgress::SetShowPercent(bool aValue) {
    if (aValue == m_showPercent) return;
    m_showPercent = aValue;
    repaintNow();
}

int TGradProgress::FillLength() const {
    // A zero maximum would divide by zero: nothing to fill.
    if (m_maxValue <= 0) return 0;
    return mulDiv(m_position, m_style == gsHorizontal ? width() : height(), m_maxValue);
}

// Derived from the rounded pixel length, so the text matches the drawn fill rather than the exact
// position: on a bar 40 wide, position 2 of 100 fills 1 pixel and reads 3%.
QString TGradProgress::PercentText() const {
    const int extent = m_style == gsHorizontal ? width() : height();
    return QString::number(extent > 0 ? mulDiv(FillLength(), 100, extent) : 0) + u'%';
}

QColor TGradProgress::GradientColor(int aIndex, int aLength) const {
    const int n = mulDiv(255, aIndex, aLength);
    const auto channel = [n](int start, int end) { return static_cast<quint8>(start + n * (end - start) / 255); };
    return QColor(channel(m_startColor.red(), m_endColor.red()), channel(m_startColor.green(), m_endColor.green()),
                  channel(m_startColor.blue(), m_endColor.blue()));
}

void TGradProgress::paintEvent(QPaintEvent *) {
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return;
    QPainter painter(this);

    if (m_bevelStyle != bsNone) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor topLeft = m_bevelStyle == bsRaised ? light : dark;
        const QColor bottomRight = m_bevelStyle == bsRaised ? dark : light;
        for (int i = 0; i < m_bevelWidth; ++i) {
            painter.setPen(topLeft);
            painter.drawLine(i, i, w - 1 - i, i);
            painter.drawLine(i, i, i, h - 1 - i);
            painter.setPen(bottomRight);
            painter.drawLine(i, h - 1 - i, w - 1 - i, h - 1 - i);
            painter.drawLine(w - 1 - i, i, w - 1 - i, h - 1 - i);
        }
    }
    // Without a bevel a margin of one pixel still stays outside the inner area and is not painted
    // here.
    const int b = m_bevelStyle == bsNone ? 1 : m_bevelWidth;
    const QRect inner(QPoint(b, b), QPoint(w - b - 1, h - b - 1));
    if (inner.isEmpty()) return;

    // Reaches from 0 to the inner right and bottom edges, so image and widget coordinates agree
    // and no offset is needed below. The image starts uninitialised; gradient and back colour
    // together must cover the inner area.
    QImage bitmap(inner.right() + 1, inner.bottom() + 1, QImage::Format_RGB32);
    QPainter bm(&bitmap);
    const int length = FillLength();
    // The length test keeps a zero length away from GradientColor, where mulDiv would return -1.
    for (int i = 0; length > 0 && i <= length; ++i) {
        bm.setPen(GradientColor(i, length));
        if (m_style == gsHorizontal)
            bm.drawLine(i, inner.top(), i, inner.bottom());
        else
            bm.drawLine(inner.left(), std::abs(i - h), inner.right(), std::abs(i - h));
    }
    // The back colour starts at x = length, covering the last gradient line. A vertical bar grows
    // from the bottom, so its back colour ends just above y = h - length.
    if (m_style == gsHorizontal)
        bm.fillRect(QRect(QPoint(length, inner.top()), QPoint(w, h)), m_backColor);
    else
        bm.fillRect(QRect(inner.topLeft(), QPoint(inner.right(), std::abs(length - h) - 1)), m_backColor);

    if (m_showPercent) {
        QFont font = this->font();
        bm.setPen(palette().color(QPalette::WindowText));
        const QString text = PercentText();
        if (m_style == gsHorizontal) {
            bm.setFont(font);
            bm.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text);
        } else {
            const QStringList &installed = ScalableFamilies();
            if (!installed.contains(font.family()) && !installed.isEmpty()) font.setFamily(installed.first());
            bm.setFont(font);
            const QFontMetrics metrics(font);
            const int textWidth = metrics.horizontalAdvance(text);
            // Text too wide for a narrow vertical bar is turned: with a width of 16 and a bevel of
            // 1, anything over 8 pixels.
            if (textWidth > w - 2 * m_bevelWidth - 6) {
                bm.save();
                // After the turn the text runs down and its height extends to the left, so the
                // origin is the top right corner of the centred text.
                bm.translate(qRound((w + metrics.height() - 3) / 2.0), qRound((h - textWidth + 3) / 2.0));
                bm.rotate(90);  // text turned by 270 degrees: reads top to bottom, its top facing right
                bm.drawText(QRect(0, 0, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
                bm.restore();
            } else {
                bm.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text);
            }
        }
    }
    bm.end();
    painter.drawImage(inner.topLeft(), bitmap, inner);
}

}  // namespace zel
