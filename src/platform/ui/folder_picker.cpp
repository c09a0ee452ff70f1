#include "platform/ui/folder_picker.h"

#include <QDir>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QStyle>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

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

QString PlainIconProvider::type(const QFileInfo &aInfo) const {
    if (aInfo.isRoot()) return QStringLiteral("Drive");
    return aInfo.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
}

namespace {
PlainIconProvider &plainIcons() {
    static PlainIconProvider provider;
    return provider;
}
}  // namespace

QString ChooseFileToOpen(QWidget *aParent, const QString &aFilter) {
    QFileDialog dialog(aParent, QString(), QString(), aFilter);
    // A native dialog would sniff the files of the folder it shows, as Qt's default provider does.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&plainIcons());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

FolderPicker::FolderPicker(const QString &aStart, QWidget *aParent) : QTreeView(aParent) {
    m_model = new QFileSystemModel(this);
    m_model->setIconProvider(&plainIcons());
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    setRootIndex(m_model->index(QDir::rootPath()));
    for (int column = 1; column < m_model->columnCount(); ++column) hideColumn(column);
    header()->hide();
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex &aIndex) {
        m_directory = QDir::cleanPath(m_model->filePath(aIndex));
        expand(aIndex);
        emit folderClicked();
    });

    // The model reads and sorts folders in the background: the directory set by the program is shown
    // again as they come in, until the user takes the tree in hand.
    const auto follow = [this] {
        if (m_following) QTimer::singleShot(0, this, [this] { if (m_following) showDirectory(); });
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, follow);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, follow);
    viewport()->installEventFilter(this);
    installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    setDirectory(aStart);
}

void FolderPicker::setDirectory(const QString &aPath) {
    m_directory = QDir::cleanPath(aPath);
    m_following = true;
    showDirectory();
}

bool FolderPicker::eventFilter(QObject *aWatched, QEvent *aEvent) {
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        m_following = false;
        break;
    default:
        break;
    }
    return QTreeView::eventFilter(aWatched, aEvent);
}

void FolderPicker::showDirectory() {
    const QModelIndex index = m_model->index(m_directory);
    if (!index.isValid()) return;
    setCurrentIndex(index);
    expand(index);  // its sub-folders are what the user picks from
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

}  // namespace zel
