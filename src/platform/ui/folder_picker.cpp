#include "platform/ui/folder_picker.h"

#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

namespace zel {

FolderPicker::FolderPicker(const QString &aStart, QWidget *aParent) : QTreeView(aParent) {
    m_model = new QFileSystemModel(this);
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
