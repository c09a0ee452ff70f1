#pragma once
// A progress bar filled with a colour gradient from StartColor to EndColor, optionally printing the
// percentage. Setting Position paints at once, so long runs on the main thread still show progress.

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace zel {

enum TStyle { gsVertical, gsHorizontal };
enum TBevelStyleExt { bsLowered, bsRaised, bsNone };

class TGradProgress : public QWidget {
    Q_OBJECT
public:
    explicit TGradProgress(QWidget *aParent = nullptr);

    int Position() const { return m_position; }
    // Ignored when negative or unchanged; capped at MaxValue.
    void SetPosition(int aValue);
    int MaxValue() const { return m_maxValue; }
    // Lowers a Position above the new maximum.
    void SetMaxValue(int aValue);
    int Step() const { return m_step; }
    void SetStep(int aValue) { m_step = aValue; }
    void Stepit() { SetPosition(m_position + m_step); }

    TStyle Style() const { return m_style; }
    void SetStyle(TStyle aValue);
    TBevelStyleExt BevelStyle() const { return m_bevelStyle; }
    void SetBevelStyle(TBevelStyleExt aValue);
    int BevelWidth() const { return m_bevelWidth; }
    // Refused when the bevels would not leave room inside the bar.
    void SetBevelWidth(int aValue);
    QColor StartColor() const { return m_startColor; }
    void SetStartColor(const QColor &aValue);
    QColor EndColor() const { return m_endColor; }
    void SetEndColor(const QColor &aValue);
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor &aValue);
    bool ShowPercent() const { return m_showPercent; }
    void SetShowPercent(bool aValue);

    // Filled length in pixels along the bar, and the percentage text drawn on it.
    int FillLength() const;
    QString PercentText() const;
    // Colour of the pixel line aIndex of a fill aLength long.
    QColor GradientColor(int aIndex, int aLength) const;

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    void repaintNow();

    TStyle m_style = gsHorizontal;
    TBevelStyleExt m_bevelStyle = bsLowered;
    int m_bevelWidth = 1;
    QColor m_startColor{0, 0, 255};
    QColor m_endColor{255, 0, 0};
    QColor m_backColor;
    int m_position = 0;
    int m_maxValue = 100;
    int m_step = 1;
    bool m_showPercent = true;
};

}  // namespace zel
