#include "app/company/company_select_page.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/company/definition_widgets.h"
#include "core/company_types.h"

namespace zel {

namespace {

template <class T>
T *Named(T *aWidget, const QString &aName) {
    aWidget->setObjectName(aName);
    return aWidget;
}

}  // namespace

CompanySelectPage::CompanySelectPage(const QString &aDataRoot, QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("CompSelectContents"));
    auto *layout = new QVBoxLayout(this);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    DirListBox = Named(new QTreeView, QStringLiteral("DirListBox"));
    DirListBox->setModel(m_model);
    DirListBox->setRootIndex(m_model->index(QDir::rootPath()));
    for (int column = 1; column < m_model->columnCount(); ++column) DirListBox->hideColumn(column);
    DirListBox->header()->hide();
    layout->addWidget(DirListBox, 1);
    connect(DirListBox, &QTreeView::clicked, this, [this](const QModelIndex &aIndex) {
        m_directory = QDir::cleanPath(m_model->filePath(aIndex));
        emit folderClicked();
    });

    auto *search = Named(new QWidget, QStringLiteral("Panel18"));
    auto *searchLayout = new QHBoxLayout(search);
    SearchBtn = Named(new QPushButton(QStringLiteral("بحث عن شركة")), QStringLiteral("SearchBtn"));
    CompSearchLabel = Named(new QLabel(QStringLiteral("رمز الشركة")), QStringLiteral("CompSearchLabel"));
    CompSearchEdit = Named(new QLineEdit, QStringLiteral("CompSearchEdit"));
    StartSearchBtn = Named(new QPushButton(QStringLiteral("بدأ البحث")), QStringLiteral("StartSearchBtn"));
    for (QWidget *w : {static_cast<QWidget *>(SearchBtn), static_cast<QWidget *>(CompSearchLabel),
                       static_cast<QWidget *>(CompSearchEdit), static_cast<QWidget *>(StartSearchBtn)})
        searchLayout->addWidget(w);
    layout->addWidget(search);

    CompBtnsPnel = Named(new QWidget, QStringLiteral("CompBtnsPnel"));
    auto *buttons = new QHBoxLayout(CompBtnsPnel);
    CreateBtn = Named(new QPushButton(QStringLiteral("إنشاء شركة جديدة في الملف المختار")), QStringLiteral("CreateBtn"));
    ModifyBtn = Named(new QPushButton(QStringLiteral("تحميل بالمعلومات الموجودة في ملف الشركة ")), QStringLiteral("ModifyBtn"));
    buttons->addWidget(CreateBtn);
    buttons->addWidget(ModifyBtn);
    layout->addWidget(CompBtnsPnel);

    CompInfoPanel = Named(new QWidget, QStringLiteral("CompInfoPanel"));
    auto *identity = new QFormLayout(CompInfoPanel);
    DBCode = AddTextField(identity, QStringLiteral("DBCode"), QStringLiteral("رمز الشركة"));
    CompName = AddTextField(identity, QStringLiteral("CompName"), QStringLiteral("اسم الشركة"), 100);
    QStringList typeNames(CompanyTypeNames.begin(), CompanyTypeNames.end());
    CmbCompType = AddComboField(identity, QStringLiteral("CmbCompType"), QStringLiteral("نوع الشركة"), typeNames);
    DBRegist = AddTextField(identity, QStringLiteral("DBRegist"), QStringLiteral("رقم التسجيل"), 16);
    layout->addWidget(CompInfoPanel);

    // The model reads and sorts folders in the background: the directory set by the program is shown
    // again as they come in, until the user takes the tree in hand.
    const auto follow = [this] {
        if (m_following) QTimer::singleShot(0, this, [this] { if (m_following) showDirectory(); });
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, follow);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, follow);
    DirListBox->viewport()->installEventFilter(this);
    DirListBox->installEventFilter(this);
    DirListBox->verticalScrollBar()->installEventFilter(this);
    setDirectory(aDataRoot);
}

void CompanySelectPage::setDirectory(const QString &aPath) {
    m_directory = QDir::cleanPath(aPath);
    m_following = true;
    showDirectory();
}

bool CompanySelectPage::eventFilter(QObject *aWatched, QEvent *aEvent) {
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        m_following = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void CompanySelectPage::showDirectory() {
    const QModelIndex index = m_model->index(m_directory);
    if (!index.isValid()) return;
    DirListBox->setCurrentIndex(index);
    DirListBox->expand(index);  // its sub-folders are the companies
    DirListBox->scrollTo(index);
}

}  // namespace zel
