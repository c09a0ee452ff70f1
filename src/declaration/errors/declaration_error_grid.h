#pragma once
// XMLListErrors: the grid of the declaration error list. Row 0 is the header row (bold on silver);
// data rows alternate two pale colours with the rule text and the XML cell in blue. The list's empty
// last row, where the next error is written, is not shown. Column widths are 120, 1500, 140 and 0, so
// the XML cell reaches the user only through the hint: the text of the cell under the mouse, replaced
// when the mouse enters another cell.

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

namespace zel {

class DeclarationErrorList;

// How one cell of the grid is drawn.
struct ErrorCellLook {
    bool bold = false;
    QColor background;
    QColor text;
    Qt::Alignment alignment;  // absolute: left or right of the cell, whatever the layout direction
    bool framed = true;
};
ErrorCellLook DeclarationErrorCellLook(int aRow, int aColumn);
// A cell's text as the grid shows it: its left-to-right runs isolated as in every message; a rule text
// that opens with a sign (the "%" of a share, a bracket) was written to read with that sign at its
// left end, and is held left to right whole.
QString DeclarationErrorCellText(const QString &aText);

inline constexpr int kErrorGridRowHeight = 24;
inline constexpr int kErrorGridColumnWidths[] = {120, 1500, 140, 0};

class DeclarationErrorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text on one line, clipped to the cell.
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;
    // The height the text needs when wrapped within the column, at least the default row height.
    QSize sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;
};

class DeclarationErrorGrid : public QTableView {
    Q_OBJECT
public:
    explicit DeclarationErrorGrid(DeclarationErrorList *aModel, QWidget *aParent = nullptr);

    // The hint of the cell at aPos (viewport coordinates): its text becomes the hint; entering
    // another cell cancels the hint being shown so that the new text is shown.
    void ShowErrorCellHint(const QPoint &aPos);
    QString HintText() const { return m_hint; }
    int LastCol() const { return m_lastCol; }
    int LastRow() const { return m_lastRow; }

signals:
    // The shown hint was cancelled because the mouse entered another cell.
    void HintCancelled();

protected:
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    bool viewportEvent(QEvent *aEvent) override;

private:
    void hideEmptyLastRow();

    QString m_hint;
    int m_lastCol = -1;
    int m_lastRow = -1;
};

}  // namespace zel
