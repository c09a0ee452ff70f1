#include "app/company/company_select_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/company/definition_widgets.h"
#include "core/company/company_types.h"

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

    DirListBox = Named(new FolderPicker(aDataRoot), QStringLiteral("DirListBox"));
    layout->addWidget(DirListBox, 1);
    connect(DirListBox, &FolderPicker::folderClicked, this, &CompanySelectPage::folderClicked);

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
}

}  // namespace zel
