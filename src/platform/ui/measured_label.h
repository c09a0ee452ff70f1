#pragma once
// MeasuredLabel: a QLabel of text whose size hints are remembered for the whole program run, keyed
// by everything QLabel measures them from (text, font, resolution, alignment, wrapping, margins,
// size limits). A wrapped label lays its text out five or six times to answer its hints, each time
// shaping the text anew; screens that build the same captions on every opening measure each of
// them once. What QLabel answers is kept unchanged: the first answer for a key is QLabel's own.
// For labels of text only (no pixmap, movie or picture).

#include <QLabel>

namespace zel {

// The width of aText in aWidget's font at its resolution, as its fontMetrics() measures it,
// remembered for the program run in the same way (a widget that sizes itself to a sample text).
int RememberedTextWidth(const QWidget &aWidget, const QString &aText);

class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    explicit MeasuredLabel(QWidget *aParent = nullptr) : QLabel(aParent) {}
    explicit MeasuredLabel(const QString &aText, QWidget *aParent = nullptr) : QLabel(aText, aParent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int aWidth) const override;

private:
    template <class F>
    QSize Remembered(int aHint, int aWidth, F &&aMeasure) const;
};

}  // namespace zel
