/*
 * Shows the error list model as a table and turns the model's signals into changes of row height
 * and visibility. The delegate paints each cell with the colours of DeclarationErrorCellLook and
 * the text of DeclarationErrorCellText, and measures a row when it is written. The hint takes two
 * steps: a mouse move stores the text of the cell under it, and a later tooltip event shows what
 * was stored.
 */
#include "declaration/errors/declaration_error_grid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "declaration/errors/declaration_error_list.h"
#include "platform/ui/bidi_text.h"

namespace zel {

namespace {
constexpr int kTextMargin = 2;
const QColor kFrameColor(0x80, 0x80, 0x80);
}  // namespace

ErrorCellLook DeclarationErrorCellLook(int aRow, int aColumn) {
    ErrorCellLook look;
    look.text = Qt::black;
    // AlignAbsolute keeps Qt from swapping left and right in a right-to-left layout.
    look.alignment = Qt::AlignAbsolute | (aColumn == 1 ? Qt::AlignRight : Qt::AlignLeft);
    // The header returns before the column rules below, so its cells keep black text and the
    // default frame, the rule column included.
    if (aRow == 0) {
        look.bold = true;
        look.background = QColor(0xC0, 0xC0, 0xC0);
        return look;
    }
    if (aColumn == 1 || aColumn == 3) look.text = Qt::blue;
    look.background = aRow % 2 ? QColor(0xDF, 0xEB, 0xFF) : QColor(0xF9, 0xFF, 0xE1);
    look.framed = aColumn != 1;
    return look;
}

QString DeclarationErrorCellText(const QString &aText) {
    const QString text = aText.trimmed();
    if (text.isEmpty()) return aText;
    const QChar first = text.front();
    const bool opensWithSign = (first.isPunct() || first.isSymbol()) && first.unicode() != kLeftToRightIsolate;
    bool arabic = false;
    // One strong right-to-left letter is enough. Digits and signs do not count, so "(12)" goes to
    // IsolateLeftToRightRuns, while a bracketed Arabic word is isolated whole.
    for (const QChar c : text)
        if (c.direction() == QChar::DirAL || c.direction() == QChar::DirR) arabic = true;
    if (opensWithSign && arabic) return QChar(kLeftToRightIsolate) + aText + QChar(kPopDirectionalIsolate);
    return IsolateLeftToRightRuns(aText);
}

void DeclarationErrorDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                                     const QModelIndex &aIndex) const {
    const ErrorCellLook look = DeclarationErrorCellLook(aIndex.row(), aIndex.column());
    const QRect r = aOption.rect;
    aPainter->save();
    aPainter->setClipRect(r);
    aPainter->fillRect(r, look.background);
    QFont font = aOption.font;
    font.setBold(look.bold);
    aPainter->setFont(font);
    aPainter->setPen(look.text);
    aPainter->drawText(r.adjusted(kTextMargin, kTextMargin, -kTextMargin, 0),
                       int(look.alignment | Qt::AlignTop | Qt::TextSingleLine), DeclarationErrorCellText(aIndex.data().toString()));
    if (look.framed) {
        aPainter->setPen(kFrameColor);
        aPainter->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's size, so a 120 by 24 cell is
        // outlined as 119 by 23 to keep its right and bottom edges inside the clip.
        aPainter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    aPainter->restore();
}

QSize DeclarationErrorDelegate::sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const {
    // The grid passes itself as the delegate's parent; under another kind of parent the width
    // comes from the option and no grid line is subtracted.
    const auto *view = qobject_cast<const QTableView *>(parent());
    const int width = view ? view->columnWidth(aIndex.column()) : aOption.rect.width();
    const int textWidth = width - 2 * kTextMargin;
    // The view adds the grid line to the row's height.
    const int gridLine = view && view->showGrid() ? 1 : 0;
    // A hidden (zero-width) column needs no height.
    if (textWidth <= 0) return QSize(qMax(width, 0), kErrorGridRowHeight - gridLine);
    QFont font = aOption.font;
    font.setBold(aIndex.row() == 0);
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 1 << 20),
                                                         int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap),
                                                         aIndex.data().toString());
    // With a grid line, a text 17 high gives max(24, 21) - 1 = 23, and one 34 high gives 38 - 1 =
    // 37.
    return QSize(width, qMax(kErrorGridRowHeight, needed.height() + 2 * kTextMargin) - gridLine);
}

DeclarationErrorGrid::DeclarationErrorGrid(DeclarationErrorList *aModel, QWidget *aParent) : QTableView(aParent) {
    setObjectName(QStringLiteral("XMLListErrors"));
    setItemDelegate(new DeclarationErrorDelegate(this));
    // The model comes before the column widths, since the header has no sections to size until
    // then.
    setModel(aModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kErrorGridRowHeight);
    for (int c = 0; c < int(std::size(kErrorGridColumnWidths)); ++c) {
        horizontalHeader()->setMinimumSectionSize(0);
        setColumnWidth(c, kErrorGridColumnWidths[c]);
    }
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    // Without tracking, moves arrive only while a button is held and the hint would not follow the
    // mouse.
    viewport()->setMouseTracking(true);
    // Only the rows written are measured again: a long list is not measured once per added row.
    connect(aModel, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &aFrom, const QModelIndex &aTo) {
        // The signal comes while the written row is still hidden as the last one; the header keeps
        // the size for when rowsInserted shows it.
        for (int r = aFrom.row(); r <= aTo.row(); ++r) resizeRowToContents(r);
    });
    // A cleared list has no cell left for the old hint.
    connect(aModel, &QAbstractItemModel::modelReset, this, [this] {
        m_hint.clear();
        m_lastCol = m_lastRow = -1;
        hideEmptyLastRow();
    });
    // The row written shows, the new empty one does not.
    connect(aModel, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int aFirst) {
        // Writing the header into row 0 inserts row 1: row 0 is shown and row 1 hidden. The first
        // error then shows row 1 and hides row 2.
        if (aFirst > 0) setRowHidden(aFirst - 1, false);
        hideEmptyLastRow();
    });
    hideEmptyLastRow();
}

void DeclarationErrorGrid::hideEmptyLastRow() {
    if (const int rows = model()->rowCount(); rows > 0) setRowHidden(rows - 1, true);
}

void DeclarationErrorGrid::ShowErrorCellHint(const QPoint &aPos) {
    const QModelIndex index = indexAt(aPos);
    const int col = index.isValid() ? index.column() : -1;
    const int row = index.isValid() ? index.row() : -1;
    if (index.isValid()) m_hint = index.data().toString();
    // Leaving the cells counts as a change too: both numbers become -1 and the shown hint goes.
    if (col != m_lastCol || row != m_lastRow) {
        QToolTip::hideText();
        m_lastCol = col;
        m_lastRow = row;
        emit HintCancelled();
    }
}

void DeclarationErrorGrid::mouseMoveEvent(QMouseEvent *aEvent) {
    QTableView::mouseMoveEvent(aEvent);
    ShowErrorCellHint(aEvent->position().toPoint());
}

bool DeclarationErrorGrid::viewportEvent(QEvent *aEvent) {
    if (aEvent->type() != QEvent::ToolTip) return QTableView::viewportEvent(aEvent);
    const auto *help = static_cast<QHelpEvent *>(aEvent);
    if (m_hint.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), m_hint, viewport());
    // The event ends here, so the base class does not look for a tooltip of its own.
    return true;
}

}  // namespace zel
