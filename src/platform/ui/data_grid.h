#pragma once
// The data grid: a right-to-left table view over a GridModel with record numbers in the row header,
// a footer row aligned with the columns, and two option sets: browsing (whole-row selection, no
// editing, no lookup lists) and editing (cell editing, no row selection, lookup lists). Enter acts
// as Tab. A key hook sees every key, also those typed into a cell editor, before the grid does.

#include <QPointer>
#include <QTableView>
#include <functional>

#include "platform/ui/grid_model.h"

namespace zel {

class DataGrid;

// The footer row under the cells.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(DataGrid *aGrid);
    // The cell of a column, in the footer's coordinates.
    QRect cellRect(int aColumn) const;
    // The font a footer text is drawn in, and the width of a cell that shows the text whole.
    QFont textFont(const QString &aText) const;
    int cellWidthFor(const QString &aText) const;

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    DataGrid *m_grid;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    enum class Mode { Browsing, Editing };

    struct Key {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int row = -1;
        int column = -1;
        bool inEditor = false;
    };
    // What the hook makes of a key. A column >= 0 is made current first; then the key (or its
    // replacement) goes on unless it is swallowed.
    struct KeyDecision {
        enum Action { Pass, Replace, Swallow } action = Pass;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int column = -1;
        static KeyDecision pass() { return {}; }
        static KeyDecision swallow() { return {Swallow, 0, {}, {}, -1}; }
        static KeyDecision replace(int aKey, Qt::KeyboardModifiers aModifiers = {}, const QString &aText = {}) {
            return {Replace, aKey, aModifiers, aText, -1};
        }
        static KeyDecision moveTo(int aColumn) { return {Swallow, 0, {}, {}, aColumn}; }
    };
    using KeyHook = std::function<KeyDecision(const Key &)>;

    explicit DataGrid(QWidget *aParent = nullptr);

    void setGridModel(GridModel *aModel);
    GridModel *gridModel() const { return m_model; }

    void setMode(Mode aMode);
    Mode mode() const { return m_mode; }

    void setFootersVisible(bool aVisible);
    bool footersVisible() const { return m_footersVisible; }
    GridFooter *footer() const { return m_footer; }

    void setKeyHook(KeyHook aHook) { m_keyHook = std::move(aHook); }
    // Down on the last row and Ctrl+Delete, while editing.
    void setAppendHook(std::function<void()> aHook) { m_appendHook = std::move(aHook); }
    void setDeleteHook(std::function<void()> aHook) { m_deleteHook = std::move(aHook); }

    int currentColumn() const { return currentIndex().column(); }
    // Makes the column current in the current row (the first row when none).
    void setCurrentColumn(int aColumn);
    // Opens the list of the current column when it is a lookup column and the grid edits.
    bool openLookupList();
    // The open cell editor, if any.
    QWidget *cellEditor() const { return m_editor; }
    // Writes an open editor's text and closes it.
    void commitEditor();

    // Runs a key as the user's (the hook, then the grid); true when something took it.
    bool processKey(int aKey, Qt::KeyboardModifiers aModifiers, const QString &aText, bool aInEditor);

signals:
    void columnEntered(int aColumn);
    void columnExited(int aColumn);
    // A field was written through an edit of the grid.
    void fieldEdited(int aRow, int aColumn);

protected:
    // Tab and Backtab are the grid's keys, not the window's focus chain.
    bool event(QEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious) override;
    void updateGeometries() override;
    void scrollContentsBy(int aDx, int aDy) override;
    // Typed characters go to the key hook, not to the view's own search.
    void keyboardSearch(const QString &) override {}

private:
    friend class GridEditorDelegate;
    void followModel();
    void placeFooter();
    // The width of a cell that shows the text whole.
    int cellWidthFor(const QString &aText) const;
    bool navigate(int aKey, Qt::KeyboardModifiers aModifiers);
    void editorCreated(QWidget *aEditor);
    void editorReleased(QWidget *aEditor);

    QPointer<GridModel> m_model;
    Mode m_mode = Mode::Browsing;
    GridFooter *m_footer = nullptr;
    bool m_footersVisible = false;
    KeyHook m_keyHook;
    std::function<void()> m_appendHook, m_deleteHook;
    QPointer<QWidget> m_editor;
    QList<QMetaObject::Connection> m_links;
    int m_syncing = 0;
    bool m_placing = false;
    bool m_viewKey = false;
    int m_lastColumn = -1;
};

}  // namespace zel
