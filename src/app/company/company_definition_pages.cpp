/*
 * Builds the three tabs of the definition in code and keeps their dependent parts in step: the
 * address lists, the paired legal-form combos, and the groups that show only for certain answers.
 * Controls are found again by object name, so the names given while building are what the handlers
 * here and the form's tables rely on. Handlers hang on signals that only the user's actions emit.
 * Code that sets values itself must therefore fill the address lists from governorate downwards
 * and call SyncDependentVisibility afterwards. The constructor builds first, then wires, then
 * syncs, since both later steps look up finished controls.
 */
#include "app/company/company_definition_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/company/definition_lists.h"
#include "app/company/definition_widgets.h"
#include "reference/cadastral_areas.h"
#include "reference/districts.h"
#include "reference/regions.h"

namespace zel {

namespace {

// One set of object names per address lets a single loop build both address groups and a single
// set of accessors find their combos. The tables below fill it by position, so inserting or moving
// a member shifts the names after it in both.
struct AddressNames {
    const char *governorate, *district, *region, *rue, *ruette, *cadastral, *ikarNumber, *ikarKissim, *batiment,
        *etage, *fax, *pbox, *pboxRegion, *phone1, *phone2, *email;
};

constexpr AddressNames kHeadOffice{"DBMouhafaza", "DBCaza",   "DBRegion",   "DBRue",    "DBRuette", "MINTAKAIKARIYA",
                                   "IKARNUMBER",  "IKARKISSIM", "DBBatiment", "DBEtage", "DBFax",    "MAINPBOX",
                                   "DBPbox",      "DBPhone1", "DBPhone2",   "EMAIL"};
// The names can't be derived from the head-office ones by adding a digit: DBCaza becomes DBCasa1,
// DBRegion becomes DBReg1 and MINTAKAIKARIYA becomes MINTAKAIKARIYA2.
constexpr AddressNames kNotification{"DBMouhafaza1", "DBCasa1",        "DBReg1",    "DBRue1",     "DBRuette1",
                                     "MINTAKAIKARIYA2", "IKARNUMBER2", "IkarKissimNbr2", "DBBat1", "DBEtage1",
                                     "DBScndFax",    "DBScndPBox",     "DBPReg1",   "DBScndTel1", "DbScndTel2",
                                     "EMAIL2"};

// Anything other than HeadOffice gets the notification names, so a third address would need its
// own case here.
const AddressNames &NamesOf(Address aAddress) { return aAddress == Address::HeadOffice ? kHeadOffice : kNotification; }

QString Name(const char *aName) { return QString::fromLatin1(aName); }

// The layout creates the label itself from the caption, so it has to be asked for and named
// afterwards. Without a name the form couldn't hide it together with its field. A row without a
// label is left alone.
void NameLabel(QFormLayout *aLayout, QWidget *aField, const QString &aLabelName) {
    if (QWidget *label = aLayout->labelForField(aField)) label->setObjectName(aLabelName);
}

// Returns the content widget for the caller to fill, not the tab that holds it. The content takes
// the suffixed name, such as "AddressSheetContents", and the bare name goes to ScrollingPage.
// Keeping them apart avoids two widgets answering to one name.
QWidget *NewPage(QTabWidget *aPages, const QString &aName, const QString &aCaption) {
    auto *page = new QWidget;
    page->setObjectName(aName + QStringLiteral("Contents"));
    new QVBoxLayout(page);
    aPages->addTab(ScrollingPage(page, aName), aCaption);
    return page;
}

}  // namespace

// wireHandlers connects to controls found by name, so a page that is built after it would have no
// handlers.
CompanyDefinitionPages::CompanyDefinitionPages(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("Ta3rifTabContents"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("ComInfoPgeCtrl"));
    layout->addWidget(m_pages);
    buildGeneralPage();
    buildAddressPage();
    buildDetailsPage();
    wireHandlers();
    // No click has happened yet, so the dependent groups take their first visibility from the
    // buttons' starting states.
    SyncDependentVisibility();
}

void CompanyDefinitionPages::buildGeneralPage() {
    QWidget *page = NewPage(m_pages, QStringLiteral("GenInfoSheet"), QStringLiteral("معلومات عامة"));
    auto *form = new QFormLayout;
    // The cast holds because NewPage gives each page a QVBoxLayout. Changing the layout class
    // there would break it.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(form);
    AddTextField(form, QStringLiteral("MOFUserID"), QStringLiteral("USER ID given by MOF"));
    QComboBox *malieh = AddComboField(form, QStringLiteral("DBMalieh"), QStringLiteral("الوحدة المالية"), MaliehItems());
    malieh->setCurrentIndex(0);
    AddTextField(form, QStringLiteral("DBRegMalieh"), QStringLiteral("منطقة التكليف"));
    AddTextField(form, QStringLiteral("DBRef"), QStringLiteral("الشهرة التجارية"), 100);
    AddTextField(form, QStringLiteral("DBNation"), QStringLiteral("الجنسية"));
    NameLabel(form, AddComboField(form, QStringLiteral("CmbRamez"), QStringLiteral("الرمز"), RamezItems()),
              QStringLiteral("Label_Ramez"));
    NameLabel(form, AddComboField(form, QStringLiteral("CmbChakl"), QStringLiteral("الشكل"), ChaklItems()),
              QStringLiteral("Label_Chakl"));
    // The field carries the DB prefix and its label the bare name: DBMoukallafName is the line
    // edit, MoukallafName the text beside it. The form's arrangement by company type lists both.
    NameLabel(form, AddTextField(form, QStringLiteral("DBMoukallafName"), QStringLiteral("إسم المكلف")),
              QStringLiteral("MoukallafName"));
    NameLabel(form, AddTextField(form, QStringLiteral("DBTasjilShkhsiy"), QStringLiteral("رقم التسجيل الشخصي"), 9),
              QStringLiteral("TasjilShkhsiy"));

    auto *system = new QGroupBox(QStringLiteral("نظام المحاسبة"), page);
    system->setObjectName(QStringLiteral("HestraneGbox"));
    new QHBoxLayout(system);
    AddRadio(system, QStringLiteral("IsAutomatic"), QStringLiteral("ممكنن"), true);
    AddRadio(system, QStringLiteral("IsManual"), QStringLiteral("يدوي"));
    // Disabling the box also disables the radio buttons in it for the user. The program can still
    // set them, so a loaded definition changes the choice all the same.
    system->setEnabled(false);
    page->layout()->addWidget(system);

    QFormLayout *program = nullptr;
    // The three program fields sit in a box of their own, so hiding that box hides them and their
    // labels in one step.
    AddGroup(page, QStringLiteral("AutomaticGrpBx"), QString(), &program);
    AddTextField(program, QStringLiteral("ProgName"), QStringLiteral("إسم البرنامج"));
    AddTextField(program, QStringLiteral("ProgSup"), QStringLiteral("إسم مورد البرنامج"));
    AddTextField(program, QStringLiteral("ProgRegist"), QStringLiteral("رقم التسجيل (لدى وزارة المالية)"));
}

// Runs the same steps for both addresses, with only the names and titles differing. A field added
// here appears in both and needs a name in each table.
void CompanyDefinitionPages::buildAddressPage() {
    QWidget *page = NewPage(m_pages, QStringLiteral("AddressSheet"), QStringLiteral("عناوين الشركة"));
    for (const Address address : {Address::HeadOffice, Address::Notification}) {
        const AddressNames &n = NamesOf(address);
        QFormLayout *form = nullptr;
        AddGroup(page, address == Address::HeadOffice ? QStringLiteral("MainAddressGroup") : QStringLiteral("SecondAddressGroup"),
                 address == Address::HeadOffice ? QStringLiteral("عنوان المركز الرئيسي")
                                                : QStringLiteral("محل الاقامة المختار للتبليغ"),
                 &form);
        // The governorate list is fixed. Its positions are later passed to DistrictNames,
        // RegionNames and CadastralAreaNames, so its order must agree with theirs.
        AddComboField(form, Name(n.governorate), QStringLiteral("محافظة"), GovernorateNames());
        // The district, region and cadastral-area combos start without items, because their
        // content depends on choices not made yet.
        AddComboField(form, Name(n.district), QStringLiteral("قضاء"));
        AddComboField(form, Name(n.region), QStringLiteral("منطقة-بلدة"));
        AddTextField(form, Name(n.rue), QStringLiteral("الحيّ"), 30);
        AddTextField(form, Name(n.ruette), QStringLiteral("الشارع"), 30);
        AddComboField(form, Name(n.cadastral), QStringLiteral("المنطقة العقارية"));
        // The property's number and its section: the two parts of the caption "رقم العقار /القسم", one a field.
        AddTextField(form, Name(n.ikarNumber), QStringLiteral("رقم العقار"), 4);
        AddTextField(form, Name(n.ikarKissim), QStringLiteral("القسم"), 5);
        AddTextField(form, Name(n.batiment), QStringLiteral("المبنى"), 30);
        AddTextField(form, Name(n.etage), QStringLiteral("الطابق"), 25);
        AddPhoneField(form, Name(n.fax), QStringLiteral("فاكس"));
        AddTextField(form, Name(n.pbox), QStringLiteral("صندوق البريد رقم"), 10);
        AddTextField(form, Name(n.pboxRegion), QStringLiteral("المنطقة"), 25)->setText(QStringLiteral("بيروت\t"));
        AddPhoneField(form, Name(n.phone1), QStringLiteral("هاتف"), kPhoneMaskOptional);
        AddPhoneField(form, Name(n.phone2), QStringLiteral("هاتف"), kPhoneMaskOptional);
        AddTextField(form, Name(n.email), QStringLiteral("البريد الالكتروني"), 50);
    }
}

// form and inner are reused: each AddGroup call given one of them points it at the new group's
// layout, and the fields added next land there. Moving a field past an AddGroup call therefore
// moves it into another group.
void CompanyDefinitionPages::buildDetailsPage() {
    QWidget *page = NewPage(m_pages, QStringLiteral("CompDetSheet"), QStringLiteral("تفاصيل الشركة"));
    QFormLayout *form = nullptr;

    AddGroup(page, QStringLiteral("NashatGroup"), QStringLiteral("ما هو نشاط الشركة الأساسي عدد أهم ثلاث نشاطات"), &form);
    AddTextField(form, QStringLiteral("MAINACTIVITY"), QString());
    // The two arrays run in parallel, activity i beside percentage i. The names are written out
    // because they follow no single pattern.
    const char *acts[] = {"DBMainAct1", "DBMainAct2", "DBMainAct3"};
    const char *percs[] = {"ActPerc1", "ActPer2", "ActPer3"};
    for (int i = 0; i < 3; ++i) {
        AddTextField(form, Name(acts[i]), QString());
        AddTextField(form, Name(percs[i]), QStringLiteral("النسبة %"), 3)->setText(QStringLiteral("0"));
    }

    QGroupBox *sales = AddGroup(page, QStringLiteral("WhlRetGroup"), QStringLiteral("طريقة البيع"), &form);
    // Despite their names these are check boxes, so a company can sell both wholesale and retail.
    // Each percentage sits in its own box so that it can be shown or hidden separately.
    AddCheck(sales, QStringLiteral("GrossRadio"), QStringLiteral("بالجملة "));
    AddCheck(sales, QStringLiteral("DetailRadio"), QStringLiteral("بالمفرّق"));
    QFormLayout *inner = nullptr;
    AddGroup(sales, QStringLiteral("GrossGrp"), QString(), &inner);
    AddTextField(inner, QStringLiteral("WholePerc"), QStringLiteral("نسبة المبيع بالجملة "), 3)->setText(QStringLiteral("0"));
    AddGroup(sales, QStringLiteral("DetGrp"), QString(), &inner);
    AddTextField(inner, QStringLiteral("DetPerc"), QStringLiteral("نسبة المبيع باالمفرّق"), 3)->setText(QStringLiteral("0"));

    // Builds one question in its own group box. Qt makes radio buttons exclusive among siblings of
    // one parent, so the separate boxes keep an answer to one question from clearing another. The
    // box is returned for questions that nest further controls in it.
    const auto yesNo = [page](const QString &aGroup, const QString &aTitle, const QString &aYes, const QString &aNo) {
        QGroupBox *group = AddGroup(page, aGroup, aTitle, nullptr);
        AddRadio(group, aYes, QStringLiteral("نعم"));
        AddRadio(group, aNo, QStringLiteral("لا"), true);
        return group;
    };
    yesNo(QStringLiteral("ShareGroupBox"), QStringLiteral("هل أسهم الشركة متداولة في السوق  العالمية"),
          QStringLiteral("TrueShare"), QStringLiteral("NoShare"));
    yesNo(QStringLiteral("I3fa2DaribiyGroup"), QStringLiteral("هل تستفيد الشركة من إعفائات ضريبية"),
          QStringLiteral("YesExclude"), QStringLiteral("NoExclude"));
    QGroupBox *last = yesNo(QStringLiteral("LastTasrihGroup"), QStringLiteral("هل هذا آخر تصريح للشركة"),
                            QStringLiteral("LastTasRadio"), QStringLiteral("NotLastTasRadio"));
    // The reasons get a nested box for the same exclusivity: choosing a reason must not clear the
    // yes/no answer in the outer group.
    QGroupBox *reasons = AddGroup(last, QStringLiteral("LastTasGrpBox"), QString(), &inner);
    AddRadio(reasons, QStringLiteral("TaghyirRdio"), QStringLiteral("تغيير الشكل"));
    AddRadio(reasons, QStringLiteral("HalRd"), QStringLiteral("حل الشركة "));
    AddRadio(reasons, QStringLiteral("MergeRd"), QStringLiteral("إندماج"));
    AddRadio(reasons, QStringLiteral("otherRD"), QStringLiteral("غير حددّ"), true);
    AddTextField(inner, QStringLiteral("DBWhy"), QString());

    QGroupBox *invest = yesNo(QStringLiteral("MainInvestGrpBx"), QStringLiteral("هل يوجد عقد استثمار"),
                              QStringLiteral("RdInvestYes"), QStringLiteral("RdInvestNo"));
    AddGroup(invest, QStringLiteral("GrpInvest"), QString(), &inner);
    AddTextField(inner, QStringLiteral("OwnerName"), QStringLiteral("اسم مالك المؤسسة"));
    AddTextField(inner, QStringLiteral("OwnerRegist"), QStringLiteral("رقم التسجيل"), 9);
    AddTextField(inner, QStringLiteral("OwnerTel"), QStringLiteral("هاتف"));

    QGroupBox *symbols = AddGroup(page, QStringLiteral("SymbolGrpBx"), QStringLiteral("لائحة الرموز *:"), &form);
    const char *symbolCaptions[] = {"11- جمعية خيرية", "12- جمعية تعاونية", "13- جمعية مالكي عقار",
                                    "14- جمعية / نادي رياضي", "15- اتحاد", "16- مكتب تمثيل ", "17- غير"};
    // The name and the caption's number come from the same position: i = 3 gives RdBtn14 beside
    // the caption starting with "14-". The bound must equal the number of captions, and the form's
    // flag table lists the same names, RdBtn11 to RdBtn17.
    for (int i = 0; i < 7; ++i)
        AddRadio(symbols, QStringLiteral("RdBtn%1").arg(11 + i), QString::fromUtf8(symbolCaptions[i]), i == 0);
    AddTextField(form, QStringLiteral("Nashat"), QStringLiteral("نشاط المؤسسة"));

    AddGroup(page, QStringLiteral("CurrencyCounterValue"), QStringLiteral("سعر الصرف المعتمد من قبل الشركة في نهاية العام"), &form);
    AddComboField(form, QStringLiteral("currency"), QStringLiteral("الوحدة الأجنبية"), CurrencyItems());
    AddTextField(form, QStringLiteral("CounterValue"), QStringLiteral("يعادلها بالليرة اللبنانية"), 9)->setText(QStringLiteral("0"));
}

// This and the three accessors after it search by name on every call and hold no pointers. They
// find nothing until buildAddressPage has run.
QComboBox *CompanyDefinitionPages::governorateCombo(Address aAddress) const {
    return findChild<QComboBox *>(Name(NamesOf(aAddress).governorate));
}
QComboBox *CompanyDefinitionPages::districtCombo(Address aAddress) const {
    return findChild<QComboBox *>(Name(NamesOf(aAddress).district));
}
QComboBox *CompanyDefinitionPages::regionCombo(Address aAddress) const {
    return findChild<QComboBox *>(Name(NamesOf(aAddress).region));
}
QComboBox *CompanyDefinitionPages::cadastralAreaCombo(Address aAddress) const {
    return findChild<QComboBox *>(Name(NamesOf(aAddress).cadastral));
}

// The governorate's position is the key, and with none selected it is -1, which is passed on as it
// is.
void CompanyDefinitionPages::FillDistrictList(Address aAddress) {
    FillCombo(districtCombo(aAddress), DistrictNames(governorateCombo(aAddress)->currentIndex()));
}

// Needs the governorate and the district both selected first, because the two positions together
// pick the list. A district's position means nothing without its governorate.
void CompanyDefinitionPages::FillRegionList(Address aAddress) {
    FillCombo(regionCombo(aAddress), RegionNames(aAddress, governorateCombo(aAddress)->currentIndex(),
                                                 districtCombo(aAddress)->currentIndex()));
}

// Takes the same two positions as the region list and not the region itself, so choosing another
// region doesn't call for a refill.
void CompanyDefinitionPages::FillCadastralAreaList(Address aAddress) {
    FillCombo(cadastralAreaCombo(aAddress), CadastralAreaNames(aAddress, governorateCombo(aAddress)->currentIndex(),
                                                               districtCombo(aAddress)->currentIndex()));
}

// This and the three methods below only select, without filling the list beneath. The caller fills
// the next list before selecting in it, or the choice would be looked up among the old items.
void CompanyDefinitionPages::selectGovernorate(Address aAddress, const ComboChoice &aChoice) {
    SelectComboChoice(governorateCombo(aAddress), aChoice);
}
void CompanyDefinitionPages::selectDistrict(Address aAddress, const ComboChoice &aChoice) {
    SelectComboChoice(districtCombo(aAddress), aChoice);
}
void CompanyDefinitionPages::selectRegion(Address aAddress, const ComboChoice &aChoice) {
    SelectComboChoice(regionCombo(aAddress), aChoice);
}
void CompanyDefinitionPages::selectCadastralArea(Address aAddress, const ComboChoice &aChoice) {
    SelectComboChoice(cadastralAreaCombo(aAddress), aChoice);
}

// Only the districts can be refilled at this point. Regions and cadastral areas depend on a
// district of the new governorate, so the old items are removed rather than left to be chosen by
// mistake. No signal is emitted until a district is chosen.
void CompanyDefinitionPages::DBMouhafazaChange(Address aAddress) {
    FillDistrictList(aAddress);
    FillCombo(regionCombo(aAddress), {});
    FillCombo(cadastralAreaCombo(aAddress), {});
}

// Both lists hang directly on the district, so both are refilled. The signal comes last so that a
// listener reading the form sees the new lists.
void CompanyDefinitionPages::DBCazaSelect(Address aAddress) {
    FillRegionList(aAddress);
    FillCadastralAreaList(aAddress);
    emit districtChosen();
}

// The two lists run in parallel, item for item: choosing position 2 in one selects position 2 in
// the other. It stops there, because setCurrentIndex doesn't emit activated and so the other
// combo's handler isn't started.
void CompanyDefinitionPages::CmbChaklChange(QComboBox *aChosen, QComboBox *aOther) {
    aOther->setCurrentIndex(aChosen->currentIndex());
}

// Choosing manual also empties the program's identity. The fields are merely hidden by then, and
// the form reads hidden fields too, so old texts would otherwise stay in the definition.
void CompanyDefinitionPages::IsAutomaticClick() {
    SyncDependentVisibility();
    if (findChild<QRadioButton *>(QStringLiteral("IsAutomatic"))->isChecked()) return;
    for (const char *name : {"ProgName", "ProgSup", "ProgRegist"}) findChild<QLineEdit *>(Name(name))->clear();
}

// A percentage whose box is unchecked returns to 0, since it is hidden but still read. With 60
// wholesale and 40 retail, unchecking DetailRadio sets DetPerc to 0 and leaves WholePerc at 60 for
// the user to correct. setText doesn't emit editingFinished, so the gate doesn't run from here.
void CompanyDefinitionPages::GrossRadioClick() {
    SyncDependentVisibility();
    if (!findChild<QCheckBox *>(QStringLiteral("DetailRadio"))->isChecked())
        findChild<QLineEdit *>(QStringLiteral("DetPerc"))->setText(QStringLiteral("0"));
    if (!findChild<QCheckBox *>(QStringLiteral("GrossRadio"))->isChecked())
        findChild<QLineEdit *>(QStringLiteral("WholePerc"))->setText(QStringLiteral("0"));
}

// Works from the buttons' present state alone, so it can be called at any time and repeatedly. A
// missing button counts as unchecked and a missing target is skipped. It changes no values.
void CompanyDefinitionPages::SyncDependentVisibility() {
    const auto checked = [this](const char *aName) {
        auto *button = findChild<QAbstractButton *>(Name(aName));
        return button && button->isChecked();
    };
    const auto show = [this](const char *aName, bool aVisible) {
        if (auto *w = findChild<QWidget *>(Name(aName))) w->setVisible(aVisible);
    };
    show("AutomaticGrpBx", checked("IsAutomatic"));
    show("LastTasGrpBox", checked("LastTasRadio"));
    // DBWhy lies inside LastTasGrpBox, so it is seen only when LastTasRadio and otherRD are both
    // on. With otherRD alone, its hidden parent keeps it out of sight.
    show("DBWhy", checked("otherRD"));
    show("GrpInvest", checked("RdInvestYes"));
    show("GrossGrp", checked("GrossRadio"));
    show("DetGrp", checked("DetailRadio"));
}

void CompanyDefinitionPages::wireHandlers() {
    for (const Address address : {Address::HeadOffice, Address::Notification}) {
        // activated: the user's choice only, so a selection set by the program runs no handler.
        connect(governorateCombo(address), &QComboBox::activated, this, [this, address] { DBMouhafazaChange(address); });
        connect(districtCombo(address), &QComboBox::activated, this, [this, address] { DBCazaSelect(address); });
    }
    auto *ramez = findChild<QComboBox *>(QStringLiteral("CmbRamez"));
    auto *chakl = findChild<QComboBox *>(QStringLiteral("CmbChakl"));
    // The pointers are captured by value because the lambda runs long after these local variables
    // are gone.
    connect(ramez, &QComboBox::activated, this, [=, this] { CmbChaklChange(ramez, chakl); });
    connect(chakl, &QComboBox::activated, this, [=, this] { CmbChaklChange(chakl, ramez); });

    // clicked, unlike toggled, isn't emitted by setChecked. Loading a definition therefore can't
    // clear the program texts or zero the percentages while the fields are being filled.
    for (const char *name : {"IsAutomatic", "IsManual"})
        connect(findChild<QAbstractButton *>(Name(name)), &QAbstractButton::clicked, this, [this] { IsAutomaticClick(); });
    for (const char *name : {"GrossRadio", "DetailRadio"})
        connect(findChild<QAbstractButton *>(Name(name)), &QAbstractButton::clicked, this, [this] { GrossRadioClick(); });
    // These choices affect only what is shown. Texts such as DBWhy and OwnerName keep their
    // content while hidden and come back unchanged when the answer is switched again.
    for (const char *name : {"LastTasRadio", "NotLastTasRadio", "TaghyirRdio", "MergeRd", "otherRD", "RdInvestYes", "RdInvestNo"})
        connect(findChild<QAbstractButton *>(Name(name)), &QAbstractButton::clicked, this, [this] { SyncDependentVisibility(); });
}

}  // namespace zel
