#pragma once
// A folder tree over the whole file system, folders only, with a current directory. The program sets the
// directory and the tree keeps it in view while it first lists the folders on the way to it. After that
// the view stays where it is: a file that comes or goes moves nothing, and a folder that comes or goes
// leaves the row under the pointer (or the top row) where it stands, so a click makes the folder the
// user aimed at the directory and opens it. The highlighted folder is the directory whichever way the
// user reached it: a click, the arrow keys, Home/End, the page keys or typing its name.

#include <QAbstractFileIconProvider>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeView>
#include <optional>

class QFileSystemModel;

namespace zel {

// Icons and type names by kind alone (folder, file, drive), never by content. The default provider
// opens every file of a folder it lists to sniff its type; on Linux that close() drops the locks
// SQLite holds on a company's database files, so folder views and file dialogs use this one.
class PlainIconProvider : public QAbstractFileIconProvider {
public:
    PlainIconProvider();
    QIcon icon(IconType aType) const override;
    QIcon icon(const QFileInfo &aInfo) const override;
    QString type(const QFileInfo &aInfo) const override;

private:
    QIcon m_folder, m_file, m_drive, m_computer;
};

// A file to open, chosen in Qt's own dialog with PlainIconProvider; empty when none was chosen.
QString ChooseFileToOpen(QWidget *aParent, const QString &aFilter);
// A file to write, chosen likewise under aTitle: aProposed, when given, is offered first (its folder
// shown), aSuffix ends a name typed without one, and an existing file is replaced only once the user
// agrees. Empty when none was chosen.
QString ChooseFileToSave(QWidget *aParent, const QString &aTitle, const QString &aFilter, const QString &aProposed,
                         const QString &aSuffix);
// Gives every folder model inside aDialog, one of Qt's own dialogs, PlainIconProvider; called before
// the dialog first runs the event loop, so before the models name anything they list.
void ListFoldersPlainly(QObject &aDialog);

class FolderPicker : public QTreeView {
    Q_OBJECT
public:
    explicit FolderPicker(const QString &aStart = QString(), QWidget *aParent = nullptr);

    // The current directory (no trailing separator).
    QString directory() const { return m_directory; }
    // Makes aPath the directory and shows it; emits nothing.
    void setDirectory(const QString &aPath);
    QFileSystemModel *folderModel() const { return m_model; }
    // Whether the tree is still first listing the folders on the way to the directory the program set,
    // keeping it in view; false once they are listed and sorted in, or once the user pressed a key or
    // a button in it.
    bool followingDirectory() const { return m_following; }

signals:
    // The user chose a folder, as a list box's click: a click, or a key that moved the highlight onto
    // another folder; it is now the directory.
    void folderClicked();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void paintEvent(QPaintEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    void currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious) override;
    void selectionChanged(const QItemSelection &aSelected, const QItemSelection &aDeselected) override;

private:
    void showDirectory();
    void listed(const QString &aFolder);
    void showSoon();
    void followUntilShown();
    void holdRows();
    void putRowsBack();
    // Makes the highlighted folder the directory once the user moved the highlight onto another one.
    void followHighlight();
    void repaintRow(const QModelIndex &aIndex);

    QFileSystemModel *m_model = nullptr;
    QString m_directory;
    bool m_following = false;  // the directory was set by the program and is kept in view
    QSet<QString> m_listed;    // folders the model has listed
    QSet<QString> m_unlisted;  // folders on the way to the directory, itself included, not listed yet
    bool m_sortDue = false;    // rows the model read are still to be sorted in
    bool m_finding = false;
    // The row under the pointer (the top row when the pointer is elsewhere) as the user last saw it,
    // and where it stood.
    std::optional<QPoint> m_pointer;
    QPersistentModelIndex m_heldRow;
    int m_heldTop = 0;
    bool m_puttingBack = false;
};

}  // namespace zel
