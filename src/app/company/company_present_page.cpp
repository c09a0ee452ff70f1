/*
 * Builds a page of six groups of person fields, stacked in one vertical layout. Everything happens
 * in the constructor: each group yields a form layout, and the field calls after it add their rows
 * to that form until the next group replaces it. Two groups get their heading from a named label
 * through a local helper, while the other four pass a fixed caption. Nothing here reads, checks or
 * stores a value, so the object names given to the controls are the handle by which other code can
 * find them.
 */
#include "app/company/company_present_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/company/definition_widgets.h"

namespace zel {

namespace {

// Each caption serves more than one group, so changing the text here changes it in all of them;
// the full name, for example, appears in all six.
const QString kFullName = QStringLiteral("الإسم الكامل");
const QString kRegistration = QStringLiteral("رقم التسجيل (لدى وزارة المالية)");
const QString kPhone = QStringLiteral("هاتف");
const QString kFax = QStringLiteral("فاكس");
const QString kCapacity = QStringLiteral("الصفة");
const QString kUnionNumber = QStringLiteral("الرقم في النقابة");

// A group whose heading is a label the company type recaptions.
QFormLayout *GroupWithHeading(QWidget *aParent, const QString &aGroup, const QString &aHeading) {
    QFormLayout *form = nullptr;
    QGroupBox *group = AddGroup(aParent, aGroup, QString(), &form);
    // The label starts without text; the object name set below lets it be found and captioned
    // later.
    auto *heading = new QLabel(group);
    heading->setObjectName(aHeading);
    form->addRow(heading);
    return form;
}

}  // namespace

CompanyPresentPage::CompanyPresentPage(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("PresentContents"));
    // Passing the page as parent installs the layout on it and gives the page ownership, so the
    // pointer need not be kept.
    new QVBoxLayout(this);
    QFormLayout *form = GroupWithHeading(this, QStringLiteral("RepGroup"), QStringLiteral("RepRelatedField"));
    AddTextField(form, QStringLiteral("DBRepName"), kFullName);
    AddTextField(form, QStringLiteral("REPREF"), kRegistration, 9);
    AddPhoneField(form, QStringLiteral("DBRepTel"), kPhone);
    AddPhoneField(form, QStringLiteral("DBRepFax"), kFax);
    QLineEdit *capacity = AddTextField(form, QStringLiteral("DBRepRef"), kCapacity);
    // The row is hidden, not left out: the control still exists under its name, and its caption
    // disappears along with it.
    form->setRowVisible(capacity, false);

    // This call points form at the new group, so a field added above it would land in the previous
    // group.
    AddGroup(this, QStringLiteral("MandoubGroup"), QStringLiteral("ممثل الشركة القانوني"), &form);
    AddTextField(form, QStringLiteral("DBMnRef"), kCapacity);
    AddTextField(form, QStringLiteral("DBMnName"), kFullName);
    AddTextField(form, QStringLiteral("DbMnTasjil"), kRegistration, 16);
    AddPhoneField(form, QStringLiteral("DBMandoubTel"), kPhone);
    AddPhoneField(form, QStringLiteral("DBMnFax"), kFax);

    AddGroup(this, QStringLiteral("TahdirGrp"), QStringLiteral("الشخص الذي ساهم بتحضير التصريح"), &form);
    AddTextField(form, QStringLiteral("TahdirName"), kFullName);
    AddTextField(form, QStringLiteral("Tahdirref"), kRegistration, 9);
    AddPhoneField(form, QStringLiteral("Tahdirtel"), kPhone);
    AddPhoneField(form, QStringLiteral("Tahdirfax"), kFax);

    form = GroupWithHeading(this, QStringLiteral("MourakebGroup"), QStringLiteral("Label_Mourakeb"));
    AddTextField(form, QStringLiteral("DBMourakebName"), kFullName, 100);
    AddTextField(form, QStringLiteral("MOURAKIBTASJIL"), kRegistration, 16);
    AddTextField(form, QStringLiteral("DBMKRef"), kUnionNumber, 16);
    // Object names are matched with case, so the uneven capitals here are part of the name.
    AddPhoneField(form, QStringLiteral("DBmourakibTel"), kPhone);

    AddGroup(this, QStringLiteral("Mourakeb1Group"), QStringLiteral("مفوّض المراقبة الاضافي"), &form);
    AddTextField(form, QStringLiteral("DBMour1Name"), kFullName);
    AddTextField(form, QStringLiteral("MOURAKIBTASJIL1"), kRegistration, 9);
    AddTextField(form, QStringLiteral("DBMour1Ref"), kUnionNumber, 16);
    AddPhoneField(form, QStringLiteral("DBMour1Tel"), kPhone);

    AddGroup(this, QStringLiteral("BaridGroup"), QStringLiteral("الشخص المكلف بتبليغ البريد"), &form);
    AddTextField(form, QStringLiteral("BARIDBNAME"), kFullName);
    AddTextField(form, QStringLiteral("BARIDBREF"), kRegistration, 9);
    AddPhoneField(form, QStringLiteral("BARIDTEL"), kPhone);
    AddPhoneField(form, QStringLiteral("BARIDFAX"), kFax);
}

}  // namespace zel
