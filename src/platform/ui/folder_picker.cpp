#include "platform/ui/folder_picker.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>
#include <QTimer>

#include "platform/ui/bidi_text.h"

namespace zel {

// Made on the window's thread: the folder model asks for icons on a thread of its own.
PlainIconProvider::PlainIconProvider()
    : m_folder(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      m_file(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      m_drive(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon)),
      m_computer(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)) {}

QIcon PlainIconProvider::icon(IconType aType) const {
    switch (aType) {
    case Folder: return m_folder;
    case Drive: return m_drive;
    case Computer: return m_computer;
    default: return m_file;
    }
}

// From what a stat() tells alone.
QIcon PlainIconProvider::icon(const QFileInfo &aInfo) const {
    if (aInfo.isRoot()) return icon(Drive);
    return icon(aInfo.isDir() ? Folder : File);
}

// In the words of Qt's own provider, which the program's translations give in Arabic.
QString PlainIconProvider::type(const QFileInfo &aInfo) const {
    if (aInfo.isRoot()) return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
    return aInfo.isDir() ? QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms")
                         : QCoreApplication::translate("QAbstractFileIconProvider", "File");
}

namespace {
PlainIconProvider &plainIcons() {
    static PlainIconProvider provider;
    return provider;
}

// The size and date columns of a file dialog: Qt writes them in the system's locale, English words
// ("210 bytes", month names) on most systems. Here the sizes take the words of Qt's Arabic catalogue
// and the dates the program's dd/mm/yyyy (a time after it would be put before it, right to left),
// with the digits the program shows everywhere.
class FileColumnsInArabic : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &aIndex, int aRole) const override {
        if (aRole == Qt::DisplayRole && aIndex.isValid()) {
            const auto *files = static_cast<const QFileSystemModel *>(sourceModel());
            const QModelIndex source = mapToSource(aIndex);
            if (aIndex.column() == kSizeColumn && !files->isDir(source)) return sizeText(files->size(source));
            if (aIndex.column() == kDateColumn)
                return QLocale::c().toString(files->lastModified(source), QStringLiteral("dd/MM/yyyy"));
        }
        return QIdentityProxyModel::data(aIndex, aRole);
    }

private:
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;

    static QString sizeText(qint64 aBytes) {
        constexpr qint64 kb = 1024, mb = 1024 * kb, gb = 1024 * mb, tb = 1024 * gb;
        const QLocale c = QLocale::c();
        const auto in = [&](const char *aText, qint64 aUnit, int aDecimals) {
            return QCoreApplication::translate("QFileSystemModel", aText).arg(c.toString(double(aBytes) / double(aUnit), 'f', aDecimals));
        };
        if (aBytes >= tb) return in("%1 TB", tb, 3);
        if (aBytes >= gb) return in("%1 GB", gb, 2);
        if (aBytes >= mb) return in("%1 MB", mb, 1);
        if (aBytes >= kb) return in("%1 KB", kb, 0);
        return QCoreApplication::translate("QFileSystemModel", "%1 bytes").arg(aBytes);
    }
};

// A folder's name reads in its own direction, whatever the tree's: "DATA-" keeps its hyphen at its
// end, on the right, where a right-to-left row would move it before the letters.
class IsolatedNames : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &aValue, const QLocale &aLocale) const override {
        return kFirstStrongIsolate + QStyledItemDelegate::displayText(aValue, aLocale) + kPopDirectionalIsolate;
    }
};

// Paints a box's text and its list's rows in the box's own direction: Qt paints them in the
// application's, where a path laid out right to left shows its leading "/" at its end.
class OwnDirectionStyle : public QProxyStyle {
public:
    void drawControl(ControlElement aElement, const QStyleOption *aOption, QPainter *aPainter, const QWidget *aWidget) const override {
        if ((aElement != CE_ComboBoxLabel && aElement != CE_MenuItem) || !aWidget) {
            QProxyStyle::drawControl(aElement, aOption, aPainter, aWidget);
            return;
        }
        aPainter->save();
        aPainter->setLayoutDirection(aWidget->layoutDirection());
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(aOption)) {
            QStyleOptionMenuItem row(*item);
            row.direction = aWidget->layoutDirection();
            QProxyStyle::drawControl(aElement, &row, aPainter, aWidget);
        } else {
            QProxyStyle::drawControl(aElement, aOption, aPainter, aWidget);
        }
        aPainter->restore();
    }
};

// Qt's own dialog, never the system's: a native one would sniff the files of the folder it shows,
// as Qt's default provider does.
void prepare(QFileDialog &aDialog) {
    aDialog.setOption(QFileDialog::DontUseNativeDialog);
    aDialog.setIconProvider(&plainIcons());
    aDialog.setProxyModel(new FileColumnsInArabic(&aDialog));
    // The folder shown is a path: it reads from the left, its leading "/" first, in a right-to-left
    // dialog, in the box and in its list.
    if (auto *folder = aDialog.findChild<QWidget *>(QStringLiteral("lookInCombo"))) {
        folder->setLayoutDirection(Qt::LeftToRight);
        auto *style = new OwnDirectionStyle;
        style->setParent(folder);
        folder->setStyle(style);
    }
}
}  // namespace

QString ChooseFileToOpen(QWidget *aParent, const QString &aFilter) {
    QFileDialog dialog(aParent, QString(), QString(), aFilter);
    prepare(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString ChooseFileToSave(QWidget *aParent, const QString &aTitle, const QString &aFilter, const QString &aProposed,
                         const QString &aSuffix) {
    QFileDialog dialog(aParent, aTitle, QString(), aFilter);
    prepare(dialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(aSuffix);
    if (!aProposed.isEmpty()) dialog.selectFile(aProposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void ListFoldersPlainly(QObject &aDialog) {
    for (QFileSystemModel *model : aDialog.findChildren<QFileSystemModel *>()) model->setIconProvider(&plainIcons());
}

FolderPicker::FolderPicker(const QString &aStart, QWidget *aParent) : QTreeView(aParent) {
    m_model = new QFileSystemModel(this);
    m_model->setIconProvider(&plainIcons());
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    setItemDelegate(new IsolatedNames(this));
    setRootIndex(m_model->index(QDir::rootPath()));
    for (int column = 1; column < m_model->columnCount(); ++column) hideColumn(column);
    header()->hide();
    // By the pixel, so that rows put back stand exactly where they stood.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setMouseTracking(true);
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex &aIndex) {
        m_directory = QDir::cleanPath(m_model->filePath(aIndex));
        expand(aIndex);
        emit folderClicked();
    });

    // The model reads folders in the background and adds what it read at the end, sorting it in a
    // moment later. While it first lists and sorts the folders on the way to the directory set by the
    // program, the directory is shown again as they come in. After that a folder that comes or goes
    // puts the rows back where the user saw them (these run after the view's own handlers, connected
    // with the model).
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &FolderPicker::listed);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_finding) m_sortDue = true;
        putRowsBack();
    });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
        m_sortDue = false;
        if (m_following) showSoon();
        else putRowsBack();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FolderPicker::putRowsBack);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FolderPicker::holdRows);
    viewport()->installEventFilter(this);
    installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    setDirectory(aStart);
}

void FolderPicker::setDirectory(const QString &aPath) {
    m_directory = QDir::cleanPath(aPath);
    // The folder's own sub-folders are listed too: they are what the user picks from.
    m_unlisted.clear();
    for (QString folder = m_directory; !folder.isEmpty();) {
        if (!m_listed.contains(folder)) m_unlisted.insert(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder || folder == QDir::rootPath()) break;
        folder = parent;
    }
    m_following = true;
    m_sortDue = false;
    showDirectory();
    followUntilShown();
}

void FolderPicker::listed(const QString &aFolder) {
    const QString folder = QDir::cleanPath(aFolder);
    m_listed.insert(folder);
    if (!m_following) return;
    m_unlisted.remove(folder);
    showSoon();
}

// Once the model has taken in what came with the signal.
void FolderPicker::showSoon() {
    QTimer::singleShot(0, this, [this] {
        if (!m_following) return;
        showDirectory();
        followUntilShown();
    });
}

void FolderPicker::followUntilShown() {
    if (!m_unlisted.isEmpty() || m_sortDue) return;
    m_following = false;
    holdRows();
}

bool FolderPicker::eventFilter(QObject *aWatched, QEvent *aEvent) {
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        m_following = false;
        break;
    case QEvent::MouseMove:
        if (aWatched == viewport()) {
            m_pointer = static_cast<QMouseEvent *>(aEvent)->position().toPoint();
            holdRows();
        }
        break;
    case QEvent::Leave:
        if (aWatched == viewport()) {
            m_pointer.reset();
            holdRows();
        }
        break;
    default:
        break;
    }
    return QTreeView::eventFilter(aWatched, aEvent);
}

void FolderPicker::paintEvent(QPaintEvent *aEvent) {
    QTreeView::paintEvent(aEvent);
    holdRows();  // what the user sees is what stays
}

// The row under the pointer, else the top row.
void FolderPicker::holdRows() {
    if (m_puttingBack) return;
    m_heldRow = m_pointer ? indexAt(*m_pointer) : QModelIndex();
    if (!m_heldRow.isValid()) m_heldRow = indexAt(QPoint(viewport()->width() / 2, 0));
    m_heldTop = m_heldRow.isValid() ? visualRect(m_heldRow).top() : 0;
}

void FolderPicker::keyPressEvent(QKeyEvent *aEvent) {
    QTreeView::keyPressEvent(aEvent);
    followHighlight();
}

// A press on one row and a release on another highlights the row pressed with no click.
void FolderPicker::mouseReleaseEvent(QMouseEvent *aEvent) {
    QTreeView::mouseReleaseEvent(aEvent);
    followHighlight();
}

// The window gives the tree less room (a company's fields shown under it once its folder is reached):
// the highlighted folder stays in sight.
void FolderPicker::resizeEvent(QResizeEvent *aEvent) {
    QTreeView::resizeEvent(aEvent);
    // Once the rows are laid out in the new room.
    QTimer::singleShot(0, this, [this] {
        const QModelIndex current = currentIndex();
        if (current.isValid() && !viewport()->rect().contains(visualRect(current))) scrollTo(current);
    });
}

void FolderPicker::followHighlight() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const QString folder = QDir::cleanPath(m_model->filePath(current));
    if (folder == m_directory) return;
    m_directory = folder;
    emit folderClicked();
}

// The highlight spans the whole row, the branch area before the folder's name included, where the
// view repaints only the name: the rows left would keep pieces of it.
void FolderPicker::currentChanged(const QModelIndex &aCurrent, const QModelIndex &aPrevious) {
    QTreeView::currentChanged(aCurrent, aPrevious);
    repaintRow(aPrevious);
    repaintRow(aCurrent);
}

void FolderPicker::selectionChanged(const QItemSelection &aSelected, const QItemSelection &aDeselected) {
    QTreeView::selectionChanged(aSelected, aDeselected);
    for (const QItemSelection *selection : {&aSelected, &aDeselected})
        for (const QModelIndex &index : selection->indexes()) repaintRow(index);
}

void FolderPicker::repaintRow(const QModelIndex &aIndex) {
    if (!aIndex.isValid()) return;
    const QRect row = visualRect(aIndex);
    if (row.isValid()) viewport()->update(QRect(0, row.top(), viewport()->width(), row.height()));
}

void FolderPicker::putRowsBack() {
    if (m_following || !m_heldRow.isValid()) return;
    m_puttingBack = true;  // the scroll bar may move as the rows are laid out: not the user's doing
    const QRect now = visualRect(m_heldRow);  // lays the rows out as the model now has them
    if (now.isValid() && now.top() != m_heldTop)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + now.top() - m_heldTop);
    m_puttingBack = false;
    holdRows();
}

void FolderPicker::showDirectory() {
    // Finding the folder adds the rows on the way to it that the model has not listed yet, unsorted
    // but with no sort to come for them.
    m_finding = true;
    const QModelIndex index = m_model->index(m_directory);
    m_finding = false;
    if (!index.isValid()) return;
    setCurrentIndex(index);
    expand(index);  // its sub-folders are what the user picks from
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

}  // namespace zel
