/*
 * Answers a label's size questions from a hash shared by all such labels, and asks QLabel only
 * when no entry matches. The label's present state is read into a key on each call, so a changed
 * text or font simply leads to another entry and nothing has to be invalidated. Plain text widths
 * work the same way in a hash of their own.
 */
#include "platform/ui/measured_label.h"

#include <QHash>
#include <array>

namespace zel {

namespace {

// What QLabel measures a text label's hints from, and which hint (with its width).
struct HintKey {
    QString Text;
    QFont Font;
    // Slots a caller leaves out stay zero, so keys with fewer numbers still compare and hash
    // consistently.
    std::array<int, 21> Numbers{};
    bool operator==(const HintKey &aOther) const {
        return Numbers == aOther.Numbers && Text == aOther.Text && Font == aOther.Font;
    }
};

size_t qHash(const HintKey &aKey, size_t aSeed = 0) {
    return qHashMulti(aSeed, aKey.Text, aKey.Font, qHashRange(aKey.Numbers.begin(), aKey.Numbers.end()));
}

enum Hint { SizeHint, MinimumSizeHint, HeightForWidth };

// Bounded: past this many, the memory starts again (a few screens' captions take some hundreds).
constexpr qsizetype kMaxHints = 8192;

QHash<HintKey, QSize> &Hints() {
    static QHash<HintKey, QSize> hints;
    return hints;
}

}  // namespace

template <class F>
QSize MeasuredLabel::Remembered(int aHint, int aWidth, F &&aMeasure) const {
    // Whatever can change QLabel's answer must be in the key, or a label could get another one's
    // size. The list fills all 21 slots; a further input needs a larger array.
    const QMargins m = contentsMargins();
    const QSize lo = minimumSize(), hi = maximumSize();
    HintKey key{text(), font(),
                {aHint, aWidth, logicalDpiY(), int(alignment()), int(wordWrap()), int(layoutDirection()), int(textFormat()),
                 int(textInteractionFlags()), margin(), indent(), frameWidth(), m.left(), m.top(), m.right(), m.bottom(),
                 lo.width(), lo.height(), hi.width(), hi.height(), int(buddy() != nullptr), int(font().kerning())}};
    QHash<HintKey, QSize> &hints = Hints();
    if (const auto found = hints.constFind(key); found != hints.cend()) return found.value();
    const QSize size = aMeasure();
    // Emptied only when a new entry would exceed the limit; dropped sizes are measured again on
    // demand.
    if (hints.size() >= kMaxHints) hints.clear();
    hints.insert(std::move(key), size);
    return size;
}

QSize MeasuredLabel::sizeHint() const {
    return Remembered(SizeHint, 0, [this] { return QLabel::sizeHint(); });
}

QSize MeasuredLabel::minimumSizeHint() const {
    return Remembered(MinimumSizeHint, 0, [this] { return QLabel::minimumSizeHint(); });
}

int RememberedTextWidth(const QWidget &aWidget, const QString &aText) {
    static QHash<HintKey, int> widths;
    HintKey key{aText, aWidget.font(), {aWidget.logicalDpiX(), aWidget.logicalDpiY(), int(aWidget.font().kerning())}};
    if (const auto found = widths.constFind(key); found != widths.cend()) return found.value();
    const int width = aWidget.fontMetrics().horizontalAdvance(aText);
    if (widths.size() >= kMaxHints) widths.clear();
    widths.insert(std::move(key), width);
    return width;
}

// The height travels in a QSize of width 0 to share the same hash. Each width asked for makes its
// own entry.
int MeasuredLabel::heightForWidth(int aWidth) const {
    return Remembered(HeightForWidth, aWidth, [&] { return QSize(0, QLabel::heightForWidth(aWidth)); }).height();
}

}  // namespace zel
