/*
 * Turns keys and clicks on a table view into moves of a GridModel's current row and writes of its
 * cells, and paints footer texts under the cells. Keys come through event, keyPressEvent or, from
 * an open cell editor, eventFilter, and meet in processKey, which asks the hook before it acts.
 * The current row lives in both view and model: currentChanged carries it to the model,
 * followModel brings it back, and m_syncing keeps one from answering the other. The delegate
 * reports an editor's start and end, and the grid commits an open editor before it moves away on a
 * key.
 */
#include "platform/ui/data_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/prompts.h"
#include "platform/ui/screen_fonts.h"

namespace zel {

// Cell editors: a list of the lookup table's results for a lookup column, a line edit otherwise.
class GridEditorDelegate : public QStyledItemDelegate {
public:
    explicit GridEditorDelegate(DataGrid *aGrid) : QStyledItemDelegate(aGrid), m_grid(aGrid) {}

    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &, const QModelIndex &aIndex) const override {
        GridModel *model = m_grid->gridModel();
        if (model && model->isLookupColumn(aIndex.column())) {
            auto *combo = new QComboBox(aParent);
            combo->addItems(model->lookupList(aIndex.column()));
            // Choosing from the list writes the field at once.
            connect(combo, &QComboBox::activated, this, [this, combo] {
                // commitData is a signal and so not const, while createEditor has to be const to
                // override the base; the cast bridges the two.
                auto *self = const_cast<GridEditorDelegate *>(this);
                emit self->commitData(combo);
            });
            m_created = combo;
            return combo;
        }
        auto *edit = new QLineEdit(aParent);
        edit->setFrame(false);
        m_created = edit;
        return edit;
    }

    void initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const override {
        // The base call comes first: it fills in the text that is tested below and the font that
        // the number font is derived from.
        QStyledItemDelegate::initStyleOption(aOption, aIndex);
        if (ShowsAsNumber(aOption->text)) aOption->font = NumberFont(aOption->font);
    }

    void setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const override {
        GridModel *model = m_grid->gridModel();
        if (!model) return;
        const QString text = model->editText(aIndex.row(), aIndex.column());
        if (auto *combo = qobject_cast<QComboBox *>(aEditor)) {
            // A text that is not in the list gives index -1, an empty choice; setModelData then
            // writes nothing until the user picks an entry.
            combo->setCurrentIndex(combo->findText(text));
        } else if (auto *edit = qobject_cast<QLineEdit *>(aEditor)) {
            // A number is typed in the font it is shown in.
            if (ShowsAsNumber(text) || ShowsAsNumber(model->data(aIndex, Qt::DisplayRole).toString()))
                edit->setFont(NumberFont(m_grid->font()));
            edit->setText(text);
        }
        // Once, just after the view put its own filter on the new editor: the grid sees its keys first.
        if (aEditor == m_created) {
            // Later calls, as when the model's data changes under an open editor, fill the widget
            // again without registering it again.
            m_created = nullptr;
            m_grid->editorCreated(aEditor);
        }
    }

    void setModelData(QWidget *aEditor, QAbstractItemModel *aModel, const QModelIndex &aIndex) const override {
        QString text;
        if (auto *combo = qobject_cast<QComboBox *>(aEditor)) {
            if (combo->currentIndex() < 0) return;
            text = combo->currentText();
        } else if (auto *edit = qobject_cast<QLineEdit *>(aEditor)) {
            text = edit->text();
        }
        // An unchanged text is not written, so opening a cell and leaving it does not put the
        // record into edit. It also stops the second commit of a list choice: the choice is
        // written at once, and the closing editor commits the same text again.
        if (aModel->data(aIndex, Qt::EditRole).toString() == text) return;
        aModel->setData(aIndex, text, Qt::EditRole);
    }

    // Every editor the view lets go of passes here, also those it closes on its own (Escape, a click
    // on another cell, the rows read again): the grid must not hand such an editor back to the view.
    void destroyEditor(QWidget *aEditor, const QModelIndex &aIndex) const override {
        m_grid->editorReleased(aEditor);
        QStyledItemDelegate::destroyEditor(aEditor, aIndex);
    }

private:
    DataGrid *m_grid;
    // Carries the new editor from createEditor to the first setEditorData. It is mutable because
    // both are const overrides, and a QPointer so that an editor deleted in between reads as null.
    mutable QPointer<QWidget> m_created;
};

// ---- footer ----

GridFooter::GridFooter(DataGrid *aGrid) : QWidget(aGrid), m_grid(aGrid) {
    setObjectName(QStringLiteral("GridFooter"));
    setAutoFillBackground(true);
}

// Asks the view for the column's place at each call, so after a scroll or a resize the footer
// needs no more than a repaint. The two line up because placeFooter gives the footer the
// viewport's left edge and width.
QRect GridFooter::cellRect(int aColumn) const {
    return QRect(m_grid->columnViewportPosition(aColumn), 0, m_grid->columnWidth(aColumn), height());
}

namespace {
// Blank between a footer's frame and its text, on either side.
constexpr int kFooterPadding = 4;
}  // namespace

// Painting and measuring both take their font from here, so a width from cellWidthFor fits the
// text as it is drawn. The number font is derived from the bold one to stay bold.
QFont GridFooter::textFont(const QString &aText) const {
    QFont bold = font();
    bold.setBold(true);
    return ShowsAsNumber(aText) ? NumberFont(bold) : bold;
}

int GridFooter::cellWidthFor(const QString &aText) const {
    // A text 90 pixels wide needs 90 + 2 * 4 = 98.
    return QFontMetrics(textFont(aText)).horizontalAdvance(aText) + 2 * kFooterPadding;
}

void GridFooter::paintEvent(QPaintEvent *) {
    GridModel *model = m_grid->gridModel();
    if (!model) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    for (int c = 0; c < model->columnCount(); ++c) {
        if (m_grid->isColumnHidden(c)) continue;
        const QRect cell = cellRect(c);
        p.setPen(palette().color(QPalette::Mid));
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
        // rectangle is made one smaller to keep the frame inside the cell.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        const QString text = model->footerText(c);
        p.setFont(textFont(text));
        p.drawText(cell.adjusted(kFooterPadding, 0, -kFooterPadding, 0), Qt::AlignVCenter | Qt::AlignTrailing, text);
    }
}

// ---- grid ----

DataGrid::DataGrid(QWidget *aParent) : QTableView(aParent) {
    setLayoutDirection(Qt::RightToLeft);
    // setItemDelegate takes no ownership; the delegate is freed as a child of the grid.
    setItemDelegate(new GridEditorDelegate(this));
    verticalHeader()->setVisible(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    // The view's own Tab handling is off because navigate moves on Tab, wraps at the row's end and
    // calls the append hook after the last cell.
    setTabKeyNavigation(false);
    m_footer = new GridFooter(this);
    m_footer->hide();
    setMode(Mode::Browsing);
}

void DataGrid::setGridModel(GridModel *aModel) {
    for (const auto &link : m_links) disconnect(link);
    m_links.clear();
    // Done while m_model and the view still hold the old model, so that the typed text goes to the
    // row it was typed for. The links are cut by then, so this write raises no fieldEdited.
    commitEditor();
    m_model = aModel;
    setModel(aModel);
    if (aModel) {
        m_links << connect(aModel, &GridModel::currentRowChanged, this, [this] { followModel(); });
        // Connected after setModel, which connects the view's own reset: the view forgets its
        // current cell first, and followModel then sets it again.
        m_links << connect(aModel, &QAbstractItemModel::modelReset, this, [this] { followModel(); });
        m_links << connect(aModel, &GridModel::footersChanged, m_footer, [this] { m_footer->update(); });
        m_links << connect(aModel, &GridModel::fieldWritten, this, &DataGrid::fieldEdited);
        m_links << connect(aModel, &GridModel::writeFailed, this, [](const QString &aText) {
            prompts().message(aText, QCoreApplication::applicationName());
        });
        // A column is never narrower than its title (a cut title loses its first letters in a
        // right-to-left header), nor than the widest text its cells and footer may show.
        for (int c = 0; c < aModel->columnCount(); ++c) {
            const QString footer = aModel->widestFooterText(c);
            const int width = std::max({aModel->columnWidthHint(c), cellWidthFor(aModel->widestCellText(c)),
                                        footer.isEmpty() ? 0 : m_footer->cellWidthFor(footer)});
            // When hint, cell and footer all give 0, the column keeps the view's default width.
            // Otherwise the largest wins: a hint of 80, a cell of 120, a footer of 135 and a title
            // of 100 give 135.
            if (width > 0) setColumnWidth(c, std::max(width, horizontalHeader()->sectionSizeHint(c)));
        }
        if (auto *header = horizontalHeader()) {
            m_links << connect(header, &QHeaderView::sectionResized, m_footer, [this] { m_footer->update(); });
        }
    }
    followModel();
    m_footer->update();
}

int DataGrid::cellWidthFor(const QString &aText) const {
    if (aText.isEmpty()) return 0;
    // The item's text margins as the style draws them, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QFont font = ShowsAsNumber(aText) ? NumberFont(this->font()) : this->font();
    // A text of 90 pixels with a margin of 3 and a visible grid line gives 90 + 6 + 1 = 97.
    return QFontMetrics(font).horizontalAdvance(aText) + 2 * margin + (showGrid() ? 1 : 0);
}

void DataGrid::setMode(Mode aMode) {
    if (aMode == Mode::Browsing) commitEditor();
    m_mode = aMode;
    setSelectionMode(QAbstractItemView::SingleSelection);
    if (aMode == Mode::Browsing) {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    }
    followModel();
}

void DataGrid::setFootersVisible(bool aVisible) {
    m_footersVisible = aVisible;
    m_footer->setVisible(aVisible);
    // Lays the view out again, so that placeFooter takes the strip's height from the viewport or
    // gives it back.
    updateGeometries();
}

void DataGrid::updateGeometries() {
    // The base class places headers and scroll bars first; the footer is then set against the
    // viewport that results.
    QTableView::updateGeometries();
    placeFooter();
}

void DataGrid::placeFooter() {
    // Changing the viewport's margins can lay the view out again and come back here through
    // updateGeometries; m_placing ends that second round. m_footer is null until the constructor
    // has made it.
    if (m_placing || !m_footer) return;
    m_placing = true;
    const int height = m_footersVisible ? fontMetrics().height() + 8 : 0;
    const QMargins margins = viewportMargins();
    // Left, top and right belong to the headers and are kept as they are; the bottom margin is the
    // footer's, 0 when it is hidden.
    if (margins.bottom() != height) setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect vp = viewport()->geometry();
    // QRect::bottom() is the last pixel row inside the rectangle: a viewport at y 20 that is 300
    // high has bottom() 319, and the footer starts at 320.
    m_footer->setGeometry(vp.x(), vp.bottom() + 1, vp.width(), height);
    m_footer->update();
    m_placing = false;
}

void DataGrid::scrollContentsBy(int aDx, int aDy) {
    QTableView::scrollContentsBy(aDx, aDy);
    // The footer depends on the columns' places alone, so a vertical scroll does not repaint it.
    if (aDx) m_footer->update();
}

// Makes the model's current row current in the view, in the column the user was last in, which
// m_lastColumn keeps through a reset. It does nothing while a change is already passing between
// the two or while the model has no current row.
void DataGrid::followModel() {
    if (!m_model || m_syncing) return;
    const int row = m_model->currentRow();
    const int columns = m_model->columnCount();
    if (row < 0 || row >= m_model->rowCount() || columns == 0) return;
    // With 5 columns, a remembered column 7 becomes 4, and the initial -1 becomes 0.
    const int column = std::clamp(m_lastColumn, 0, columns - 1);
    const QModelIndex target = m_model->index(row, column);
    if (currentIndex() == target) return;
    // setCurrentIndex calls currentChanged, which would otherwise hand the row straight back to
    // the model.
    ++m_syncing;
    // NoUpdate is zero and adds nothing to the flags, so while editing the one cell is selected
    // and while browsing the whole row.
    const auto flags = QItemSelectionModel::ClearAndSelect |
                       (m_mode == Mode::Browsing ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    selectionModel()->setCurrentIndex(target, flags);
    scrollTo(target);
    --m_syncing;
}

void DataGrid::currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious) {
    QTableView::currentChanged(aCurrent, aPrevious);
    if (!aCurrent.isValid()) return;
    if (!m_syncing && m_model && aCurrent.row() != m_model->currentRow()) {
        // The model answers with currentRowChanged or a reset, and both lead to followModel; the
        // counter holds it back until the model has settled.
        ++m_syncing;
        m_model->setCurrentRow(aCurrent.row());
        --m_syncing;
        // The row may have moved (a pending record posted): stand where the model stands.
        if (m_model && m_model->currentRow() != aCurrent.row() && m_model->currentRow() >= 0) {
            m_lastColumn = aCurrent.column();
            followModel();
        }
    }
    // Read from the view again and not from aCurrent, because following the model may have moved
    // the current cell.
    const int column = currentIndex().column();
    if (column != m_lastColumn) {
        // The new column is current before the handlers run: one that reads the rows again keeps it.
        const int previous = m_lastColumn;
        m_lastColumn = column;
        if (previous >= 0) emit columnExited(previous);
        emit columnEntered(column);
    }
}

void DataGrid::setCurrentColumn(int aColumn) {
    if (!m_model || aColumn < 0 || aColumn >= m_model->columnCount()) return;
    int row = currentIndex().row();
    if (row < 0) row = m_model->currentRow();
    // An empty grid has no cell to make current, so the column is remembered and the signals are
    // raised here. With a row, currentChanged does both.
    if (row < 0 || row >= m_model->rowCount()) {
        if (aColumn != m_lastColumn) {
            const int previous = m_lastColumn;
            m_lastColumn = aColumn;
            if (previous >= 0) emit columnExited(previous);
            emit columnEntered(aColumn);
        }
        return;
    }
    setCurrentIndex(m_model->index(row, aColumn));
}

void DataGrid::editorCreated(QWidget *aEditor) {
    if (m_editor == aEditor) return;
    m_editor = aEditor;
    aEditor->installEventFilter(this);
}

void DataGrid::editorReleased(QWidget *aEditor) {
    // An editor that commitEditor has let go of comes here as well when the view destroys it; it
    // no longer matches and is ignored.
    if (!aEditor || m_editor != aEditor) return;
    aEditor->removeEventFilter(this);
    m_editor = nullptr;
}

void DataGrid::commitEditor() {
    QWidget *editor = m_editor;
    if (!editor) return;
    // Cleared before the write: writing can make the view release the editor or lead back into
    // this method, and both then find nothing left to do.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    const bool hadFocus = editor->hasFocus();
    // Turns null if the editor is deleted during the write, so the lines below can tell.
    QPointer<QWidget> guard(editor);
    commitData(editor);
    // Writing may have read the rows again, which let go of the editor already.
    if (guard && state() == QAbstractItemView::EditingState) closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The keys typed next belong to the grid, not to whatever the editor's end handed the focus to.
    if (hadFocus && (!guard || !guard->hasFocus()) && isVisible()) setFocus();
}

bool DataGrid::openLookupList() {
    // edit() called from code ignores the view's edit triggers, so the mode has to be asked here.
    if (m_mode != Mode::Editing || !m_model || !m_model->isLookupColumn(currentColumn())) return false;
    if (!qobject_cast<QComboBox *>(m_editor.data())) {
        commitEditor();
        // The new editor is filled before edit() returns, and setEditorData registers it through
        // editorCreated, so m_editor can be read right below. For a cell that takes no editor it
        // stays null and the call returns false.
        edit(currentIndex());
    }
    auto *combo = qobject_cast<QComboBox *>(m_editor.data());
    if (!combo) return false;
    combo->setFocus();
    combo->showPopup();
    return true;
}

// Moves the current cell. Tab runs through the cells in reading order: with 3 columns it goes from
// row 1, column 2 to row 2, column 0, and Backtab goes the same way back. Before the first cell
// and after the last it still returns true, so that the key does not move the focus to another
// control.
bool DataGrid::navigate(int aKey, Qt::KeyboardModifiers aModifiers) {
    if (!m_model) return false;
    const int rows = m_model->rowCount(), columns = m_model->columnCount();
    QModelIndex cur = currentIndex();
    if (aKey == Qt::Key_Tab || aKey == Qt::Key_Backtab) {
        if (rows == 0 || columns == 0) return true;
        if (!cur.isValid()) cur = m_model->index(0, 0);
        int row = cur.row(), column = cur.column();
        if (aKey == Qt::Key_Tab) {
            if (++column >= columns) {
                column = 0;
                if (++row >= rows) {
                    // Past the last cell: a new row, as Down on the last row.
                    if (m_mode == Mode::Editing && m_appendHook) m_appendHook();
                    return true;
                }
            }
        } else if (--column < 0) {
            column = columns - 1;
            if (--row < 0) return true;
        }
        setCurrentIndex(m_model->index(row, column));
        return true;
    }
    QKeyEvent event(QEvent::KeyPress, aKey, aModifiers);
    // The base handler is called by name, so the key does not pass through processKey and its hook
    // a second time.
    QTableView::keyPressEvent(&event);
    return true;
}

// Works in a fixed order: the hook's decision, a column change, replacement, Enter as Tab, the
// append and delete hooks, then the movement keys, and at last the editor or the view. Returning
// false leaves the key to whoever would get it next.
bool DataGrid::processKey(int aKey, Qt::KeyboardModifiers aModifiers, const QString &aText, bool aInEditor) {
    const QModelIndex cur = currentIndex();
    // Without a current cell the hook gets row -1 and the remembered column, so it can still tell
    // the columns of an empty grid apart.
    const Key seen{aKey, aModifiers, aText, cur.isValid() ? cur.row() : -1, cur.isValid() ? cur.column() : m_lastColumn,
                   aInEditor};
    const KeyDecision d = m_keyHook ? m_keyHook(seen) : KeyDecision::pass();
    if (d.column >= 0) {
        // The text is written to the cell it was typed in before the column changes. With the
        // editor closed, the key goes on as one pressed in the grid itself.
        commitEditor();
        aInEditor = false;
        setCurrentColumn(d.column);
    }
    if (d.action == KeyDecision::Swallow) return true;
    int key = aKey;
    Qt::KeyboardModifiers modifiers = aModifiers;
    QString text = aText;
    if (d.action == KeyDecision::Replace) {
        key = d.key;
        modifiers = d.modifiers;
        text = d.text;
    }
    // Turned after the hook has run, so the hook sees Enter as typed, and a replacement that is
    // itself Enter is turned too. The text is cleared because a line break is not to be typed
    // anywhere.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = (modifiers & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
        text.clear();
    }
    const bool editing = m_mode == Mode::Editing;
    const int rows = m_model ? m_model->rowCount() : 0;
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    // In a grid without rows both sides are -1, so Down adds the first row as well.
    if (editing && key == Qt::Key_Down && plain && m_appendHook && currentIndex().row() == rows - 1) {
        // What was typed is written before the hook changes the rows under the editor.
        commitEditor();
        m_appendHook();
        return true;
    }
    if (editing && key == Qt::Key_Delete && (modifiers & Qt::ControlModifier) && m_deleteHook) {
        commitEditor();
        m_deleteHook();
        return true;
    }
    const bool rowKey = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Down ||
                        key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (aInEditor) {
        // A list open on the screen keeps its own keys.
        auto *combo = qobject_cast<QComboBox *>(m_editor.data());
        // A movement key ends the editing and then moves. Up and Down with Ctrl or Alt in a list
        // editor are the exception and go on to the list, where Alt+Down opens it.
        if (rowKey && !(combo && (key == Qt::Key_Up || key == Qt::Key_Down) && !plain)) {
            commitEditor();
            return navigate(key, modifiers);
        }
        if (d.action == KeyDecision::Replace && m_editor) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
            // The replacement goes to the editor in place of the typed key. The filter is off
            // meanwhile, so that the hook does not get its own replacement, and m_editor is tested
            // again because handling the key may have ended the editor.
            m_editor->removeEventFilter(this);
            QCoreApplication::sendEvent(m_editor, &event);
            if (m_editor) m_editor->installEventFilter(this);
            return true;
        }
        return false;
    }
    if (rowKey) return navigate(key, modifiers);
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    // The view may open an editor and hand it this key: the hook has seen it already.
    m_viewKey = true;
    QTableView::keyPressEvent(&event);
    m_viewKey = false;
    // A key the view leaves (Escape in a dialog) goes on to the parents.
    return event.isAccepted();
}

bool DataGrid::event(QEvent *aEvent) {
    if (aEvent->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(aEvent);
        // QWidget's own event handler would use these keys to move the focus before keyPressEvent
        // saw them, so they are taken here.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(aEvent);
}

void DataGrid::keyPressEvent(QKeyEvent *aEvent) {
    aEvent->setAccepted(processKey(aEvent->key(), aEvent->modifiers(), aEvent->text(), false));
}

bool DataGrid::eventFilter(QObject *aWatched, QEvent *aEvent) {
    // The view hides an editor it lets go of (the rows read again after a choice from a list): one with
    // the focus would hand it to the next control of the window, and the keys typed next with it.
    if (aWatched == m_editor && aEvent->type() == QEvent::Hide && m_editor->hasFocus() && isVisible()) setFocus();
    if (aWatched == m_editor && aEvent->type() == QEvent::KeyPress && !m_viewKey) {
        auto *key = static_cast<QKeyEvent *>(aEvent);
        // False lets the key go on to the delegate's filter and then to the editor.
        return processKey(key->key(), key->modifiers(), key->text(), true);
    }
    return QTableView::eventFilter(aWatched, aEvent);
}

}  // namespace zel
