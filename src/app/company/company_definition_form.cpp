/*
 * Carries a company's definition between a CompanyDefinition snapshot and the widgets of three
 * pages, which it finds by object name. Tables pair a widget name with a snapshot member.
 * ToDefinition walks them to read and FromDefinition to write, except that the address combos are
 * written through ApplyAddressChoices. Edits by the user come out as definitionChanged, and
 * leaving a percentage field sends a fresh snapshot through the gate to ShowCheckResult. The pages
 * must have built their controls before the constructor runs, because it looks them up to connect
 * them. Buttons set by program emit no click, so the methods that set them end with
 * SyncDependentVisibility.
 */
#include "app/company/company_definition_form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <initializer_list>

#include "app/company/company_definition_file.h"
#include "app/company/company_definition_pages.h"
#include "app/company/company_present_page.h"
#include "app/company/company_select_page.h"
#include "app/company/definition_widgets.h"
#include "platform/ui/balloon.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/text_input.h"

namespace zel {

namespace {

using D = CompanyDefinition;

// The binding structs differ only in the member's type, which decides how the widget is read: a
// line edit for QString, a combo for ComboChoice or int, a checkable button for bool.
struct TextBinding { const char *name; QString D::*member; };
struct ComboBinding { const char *name; ComboChoice D::*member; };
struct IndexBinding { const char *name; int D::*member; };
struct FlagBinding { const char *name; bool D::*member; };

// One token gives both halves: ZEL_BIND(DBCode) becomes {"DBCode", &D::DBCode}. A snapshot member
// and its widget must therefore share their spelling. A wrong member name fails to compile, but a
// renamed widget shows only at run time, when control() finds nothing.
#define ZEL_BIND(n) {#n, &D::n}

// Plain texts, as typed.
const TextBinding kTexts[] = {
    ZEL_BIND(DBCode), ZEL_BIND(CompName), ZEL_BIND(DBRegist), ZEL_BIND(MOFUserID), ZEL_BIND(DBRegMalieh),
    ZEL_BIND(DBRef), ZEL_BIND(DBNation), ZEL_BIND(DBMoukallafName), ZEL_BIND(DBTasjilShkhsiy), ZEL_BIND(ProgName),
    ZEL_BIND(ProgSup), ZEL_BIND(ProgRegist), ZEL_BIND(DBRue), ZEL_BIND(DBRuette), ZEL_BIND(IKARNUMBER),
    ZEL_BIND(IKARKISSIM), ZEL_BIND(DBBatiment), ZEL_BIND(DBEtage), ZEL_BIND(MAINPBOX), ZEL_BIND(DBPbox),
    ZEL_BIND(EMAIL), ZEL_BIND(DBRue1), ZEL_BIND(DBRuette1), ZEL_BIND(IKARNUMBER2), ZEL_BIND(IkarKissimNbr2),
    ZEL_BIND(DBBat1), ZEL_BIND(DBEtage1), ZEL_BIND(DBScndPBox), ZEL_BIND(DBPReg1), ZEL_BIND(EMAIL2),
    ZEL_BIND(MAINACTIVITY), ZEL_BIND(DBMainAct1), ZEL_BIND(DBMainAct2), ZEL_BIND(DBMainAct3), ZEL_BIND(ActPerc1),
    ZEL_BIND(ActPer2), ZEL_BIND(ActPer3), ZEL_BIND(WholePerc), ZEL_BIND(DetPerc), ZEL_BIND(DBWhy),
    ZEL_BIND(OwnerName), ZEL_BIND(OwnerRegist), ZEL_BIND(OwnerTel), ZEL_BIND(Nashat), ZEL_BIND(CounterValue),
    ZEL_BIND(DBRepRef), ZEL_BIND(DBRepName), ZEL_BIND(REPREF), ZEL_BIND(DBMnRef), ZEL_BIND(DBMnName),
    ZEL_BIND(DbMnTasjil), ZEL_BIND(TahdirName), ZEL_BIND(Tahdirref), ZEL_BIND(DBMourakebName),
    ZEL_BIND(MOURAKIBTASJIL), ZEL_BIND(DBMKRef), ZEL_BIND(DBMour1Name), ZEL_BIND(MOURAKIBTASJIL1),
    ZEL_BIND(DBMour1Ref), ZEL_BIND(BARIDBNAME), ZEL_BIND(BARIDBREF),
};

// Masked phone and fax fields: what they display.
const TextBinding kPhones[] = {
    ZEL_BIND(DBFax), ZEL_BIND(DBPhone1), ZEL_BIND(DBPhone2), ZEL_BIND(DBScndFax), ZEL_BIND(DBScndTel1),
    ZEL_BIND(DbScndTel2), ZEL_BIND(DBRepTel), ZEL_BIND(DBRepFax), ZEL_BIND(DBMandoubTel), ZEL_BIND(DBMnFax),
    ZEL_BIND(Tahdirtel), ZEL_BIND(Tahdirfax), ZEL_BIND(DBmourakibTel), ZEL_BIND(DBMour1Tel), ZEL_BIND(BARIDTEL),
    ZEL_BIND(BARIDFAX),
};

// Fixed lists; the address combos are restored through the address cascade instead.
const ComboBinding kCombos[] = {ZEL_BIND(DBMalieh), ZEL_BIND(CmbRamez), ZEL_BIND(CmbChakl)};
// Used for reading only. FromDefinition leaves these out because a district, region or cadastral
// area can be selected only once its list has been filled from the choices above it.
const ComboBinding kAddressCombos[] = {
    ZEL_BIND(DBMouhafaza), ZEL_BIND(DBCaza), ZEL_BIND(DBRegion), ZEL_BIND(MINTAKAIKARIYA),
    ZEL_BIND(DBMouhafaza1), ZEL_BIND(DBCasa1), ZEL_BIND(DBReg1), ZEL_BIND(MINTAKAIKARIYA2),
};
// These two combos are kept as a bare position, so the order of their items is part of what a
// stored value means.
const IndexBinding kIndexes[] = {ZEL_BIND(CmbCompType), ZEL_BIND(currency)};

// Radio buttons and check boxes together: GrossRadio and DetailRadio are built as check boxes, so
// code that walks this table must cast to QAbstractButton. Both buttons of a yes/no pair are
// listed, each with its own flag.
const FlagBinding kFlags[] = {
    ZEL_BIND(IsAutomatic), ZEL_BIND(IsManual), ZEL_BIND(GrossRadio), ZEL_BIND(DetailRadio), ZEL_BIND(TrueShare),
    ZEL_BIND(NoShare), ZEL_BIND(YesExclude), ZEL_BIND(NoExclude), ZEL_BIND(LastTasRadio), ZEL_BIND(NotLastTasRadio),
    ZEL_BIND(TaghyirRdio), ZEL_BIND(HalRd), ZEL_BIND(MergeRd), ZEL_BIND(otherRD), ZEL_BIND(RdInvestYes),
    ZEL_BIND(RdInvestNo), ZEL_BIND(RdBtn11), ZEL_BIND(RdBtn12), ZEL_BIND(RdBtn13), ZEL_BIND(RdBtn14),
    ZEL_BIND(RdBtn15), ZEL_BIND(RdBtn16), ZEL_BIND(RdBtn17),
};

#undef ZEL_BIND

// The fields that run the percentage gate when the user leaves them. The names are irregular
// ("ActPerc1" but "ActPer2"), so they can't be composed from a number.
const char *const kPercentages[] = {"ActPerc1", "ActPer2", "ActPer3", "DetPerc", "WholePerc"};

// Representatives fields whose change re-runs the check (the others do not).
const char *const kPresentChangeFields[] = {
    "DBRepRef", "DBRepName", "REPREF", "DBRepTel", "DBRepFax", "DBMnRef", "DBMnName", "DbMnTasjil",
    "DBMandoubTel", "DBMnFax", "Tahdirref", "MOURAKIBTASJIL", "MOURAKIBTASJIL1", "BARIDBREF",
};

QString Name(const char *aName) { return QString::fromLatin1(aName); }

}  // namespace

CompanyDefinitionForm::CompanyDefinitionForm(CompanySelectPage &aSelect, CompanyDefinitionPages &aPages,
                                             CompanyPresentPage &aPresent, QObject *aParent)
    : QObject(aParent), m_select(aSelect), m_pages(aPages), m_present(aPresent) {
    // textChanged also fires when the program sets a text, so FromDefinition emits
    // definitionChanged for line edits whose text really changes, not only for typing.
    const auto changed = [this] { emit definitionChanged(); };
    QList<QLineEdit *> edits = m_select.CompInfoPanel->findChildren<QLineEdit *>() + m_pages.findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        DropControlCharactersOnInput(edit);
        const QString name = edit->objectName();
        // The accounting program's identity and DBWhy still get the control-character filter, but
        // a change in them doesn't emit definitionChanged.
        if (name == QLatin1String("ProgName") || name == QLatin1String("ProgSup") ||
            name == QLatin1String("ProgRegist") || name == QLatin1String("DBWhy"))
            continue;
        connect(edit, &QLineEdit::textChanged, this, changed);
    }
    // These are connected by name because only part of the representatives fields count as a
    // change. The filter on the next line covers the page's line edits without that distinction.
    for (const char *name : kPresentChangeFields)
        connect(qobject_cast<QLineEdit *>(control(Name(name))), &QLineEdit::textChanged, this, changed);
    for (QLineEdit *edit : m_present.findChildren<QLineEdit *>()) DropControlCharactersOnInput(edit);
    // activated fires for the user's choice only, so restoring a cadastral area by program emits
    // nothing here. A chosen district arrives through districtChosen, after the pages have
    // refilled the lists below it.
    for (const Address address : {Address::HeadOffice, Address::Notification})
        connect(m_pages.cadastralAreaCombo(address), &QComboBox::activated, this, changed);
    connect(&m_pages, &CompanyDefinitionPages::districtChosen, this, changed);

    for (const char *name : kPercentages) {
        const QString field = Name(name);
        // editingFinished comes on Enter or on loss of focus, not on each key, so half-typed
        // numbers aren't judged. The lambda holds its own copy of the name because it outlives the
        // loop.
        connect(qobject_cast<QLineEdit *>(control(field)), &QLineEdit::editingFinished, this,
                [this, field] { percentageLeft(field); });
    }
}

// The search goes through the select page, the definition pages and then the representatives page,
// at any depth, and the first match wins. A name used on two of them would hide the later widget
// from the tables.
QWidget *CompanyDefinitionForm::control(const QString &aName) const {
    for (QWidget *root : {static_cast<QWidget *>(&m_select), static_cast<QWidget *>(&m_pages),
                          static_cast<QWidget *>(&m_present)})
        if (QWidget *w = root->findChild<QWidget *>(aName)) return w;
    return nullptr;
}

QString CompanyDefinitionForm::directory() const { return m_select.directory(); }
void CompanyDefinitionForm::setDirectory(const QString &aPath) { m_select.setDirectory(aPath); }
// The folder's name reads whole within the Arabic caption.
void CompanyDefinitionForm::setCreateCaption(const QString &aCaption) {
    m_select.CreateBtn->setText(IsolateLeftToRightRuns(aCaption));
}
QString CompanyDefinitionForm::searchText() const { return m_select.CompSearchEdit->text(); }

// The search button and the three search controls exclude each other: one side shows while the
// other is hidden.
void CompanyDefinitionForm::showSearchControls(bool aSearching) {
    m_select.CompSearchEdit->setVisible(aSearching);
    m_select.CompSearchLabel->setVisible(aSearching);
    m_select.StartSearchBtn->setVisible(aSearching);
    m_select.SearchBtn->setVisible(!aSearching);
}

// Sets both buttons alike, unlike showSearchControls, and leaves the search text and its label as
// they are. A later showSearchControls call restores the either-or state.
void CompanyDefinitionForm::setSearchButtonsVisible(bool aVisible) {
    m_select.StartSearchBtn->setVisible(aVisible);
    m_select.SearchBtn->setVisible(aVisible);
}

void CompanyDefinitionForm::setFolderPickerEnabled(bool aEnabled) { m_select.DirListBox->setEnabled(aEnabled); }
void CompanyDefinitionForm::setCodeEnabled(bool aEnabled) { m_select.DBCode->setEnabled(aEnabled); }
void CompanyDefinitionForm::focusCode() { m_select.DBCode->setFocus(); }

// Reads hidden and disabled controls too, so a value in a group that the company type hides still
// reaches the snapshot. Each table name must exist with the expected widget class, because the
// casts are dereferenced without a check.
CompanyDefinition CompanyDefinitionForm::ToDefinition() const {
    CompanyDefinition def;
    for (const TextBinding &b : kTexts) def.*b.member = qobject_cast<QLineEdit *>(control(Name(b.name)))->text();
    // With an input mask, text() returns the content with the blank places removed. displayText()
    // keeps them, so digits stay in their positions.
    for (const TextBinding &b : kPhones)
        def.*b.member = qobject_cast<QLineEdit *>(control(Name(b.name)))->displayText();
    for (const ComboBinding &b : kCombos) def.*b.member = ComboChoiceOf(qobject_cast<QComboBox *>(control(Name(b.name))));
    for (const ComboBinding &b : kAddressCombos)
        def.*b.member = ComboChoiceOf(qobject_cast<QComboBox *>(control(Name(b.name))));
    for (const IndexBinding &b : kIndexes) def.*b.member = qobject_cast<QComboBox *>(control(Name(b.name)))->currentIndex();
    for (const FlagBinding &b : kFlags) def.*b.member = qobject_cast<QAbstractButton *>(control(Name(b.name)))->isChecked();
    return def;
}

// The order matters at the end: the address cascade fills each list before selecting in it, and
// the visibility step needs the buttons already set.
void CompanyDefinitionForm::FromDefinition(const CompanyDefinition &aDef) {
    for (const TextBinding &b : kTexts) qobject_cast<QLineEdit *>(control(Name(b.name)))->setText(aDef.*b.member);
    for (const TextBinding &b : kPhones)
        qobject_cast<QLineEdit *>(control(Name(b.name)))->setText(MaskedPhoneText(aDef.*b.member));
    for (const ComboBinding &b : kCombos) SelectComboChoice(qobject_cast<QComboBox *>(control(Name(b.name))), aDef.*b.member);
    for (const IndexBinding &b : kIndexes) {
        auto *combo = qobject_cast<QComboBox *>(control(Name(b.name)));
        const int index = aDef.*b.member;
        // A position outside the list selects nothing. With three items, 0 to 2 are taken, while 3
        // or -1 both give -1.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
    for (const FlagBinding &b : kFlags) {
        QWidget *w = control(Name(b.name));
        // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so radio
        // buttons go through their own helper and check boxes are set directly.
        if (auto *radio = qobject_cast<QRadioButton *>(w)) SetRadioChecked(radio, aDef.*b.member);
        else qobject_cast<QAbstractButton *>(w)->setChecked(aDef.*b.member);
    }
    ApplyAddressChoices(aDef, m_pages);
    m_pages.SyncDependentVisibility();
}

// Going through FromDefinition also runs the address cascade and the visibility update, so lists
// and dependent groups follow the cleared values.
void CompanyDefinitionForm::ClearCompanyDefinition() {
    // Every field at its default: nothing the company shown before left in a field carries over.
    CompanyDefinition fresh;
    fresh.CmbCompType = 0;           // the first type, as the window starts
    fresh.DBMalieh = ComboChoice();  // the finance unit is the user's to choose
    FromDefinition(fresh);
}

// Zeroed fields are written even when the check passed, so the early return must stay below that
// loop.
void CompanyDefinitionForm::ShowCheckResult(const DefinitionCheckResult &aResult) {
    for (const QString &field : aResult.zeroedFields)
        if (auto *edit = qobject_cast<QLineEdit *>(control(field))) edit->setText(QStringLiteral("0"));
    if (aResult.passed) return;
    // A page name found among the definition tabs brings that tab forward before the focus moves.
    // One that isn't found leaves the tabs alone.
    if (QWidget *page = m_pages.ComInfoPgeCtrl()->findChild<QWidget *>(aResult.page))
        m_pages.ComInfoPgeCtrl()->setCurrentWidget(page);
    QWidget *field = control(aResult.control);
    BringControlToFront(field);
    if (!field) return;
    // Reached as Tab reaches a field: a masked phone or fax takes typing at its first empty place at once.
    field->setFocus(Qt::TabFocusReason);
    ShowControlBubble(field, aResult.message, QStringLiteral("Warning"), bblWarning, false);
}

// The gate gets the whole snapshot because it may have to weigh one percentage against other
// fields. Zeros written back by ShowCheckResult emit textChanged but not editingFinished, so
// writing them doesn't start the gate again.
void CompanyDefinitionForm::percentageLeft(const QString &aControl) {
    ShowCheckResult(m_gate.fieldLeft(ToDefinition(), aControl));
}

// Both combos are set here because setCurrentIndex doesn't emit activated, so the handler that
// keeps them in step on the pages doesn't run.
void CompanyDefinitionForm::selectFirstLegalForm() {
    qobject_cast<QComboBox *>(control(QStringLiteral("CmbRamez")))->setCurrentIndex(0);
    qobject_cast<QComboBox *>(control(QStringLiteral("CmbChakl")))->setCurrentIndex(0);
}

// Fixes the accounting system as automatic with the given identity and locks the controls. Nothing
// in this class enables them again. The lock stops the user only: a later FromDefinition still
// overwrites the three texts and the choice.
void CompanyDefinitionForm::forceAccountingProgram(const QString &aName, const QString &aSupplier,
                                                   const QString &aRegistration) {
    auto *automatic = qobject_cast<QRadioButton *>(control(QStringLiteral("IsAutomatic")));
    automatic->setChecked(true);
    automatic->setEnabled(false);
    control(QStringLiteral("IsManual"))->setEnabled(false);
    const std::pair<const char *, QString> identity[] = {{"ProgName", aName}, {"ProgSup", aSupplier}, {"ProgRegist", aRegistration}};
    for (const auto &[name, value] : identity) {
        auto *edit = qobject_cast<QLineEdit *>(control(Name(name)));
        edit->setText(value);
        edit->setEnabled(false);
    }
    m_pages.SyncDependentVisibility();
}

// An unknown type has no arrangement and leaves the form as it stands. Only visibility and two
// captions change, never a field's value.
void CompanyDefinitionForm::ArrangeDefinitionForCompanyType(QChar aCompanyType) {
    const std::optional<DefinitionArrangement> a = ArrangementForCompanyType(aCompanyType);
    if (!a) return;
    const auto show = [this](std::initializer_list<const char *> aNames, bool aVisible) {
        for (const char *name : aNames)
            if (QWidget *w = control(Name(name))) w->setVisible(aVisible);
    };
    // Labels are listed beside their fields because hiding a field in a form layout leaves its
    // label showing. The pages give these labels their names through NameLabel.
    show({"Label_Ramez", "Label_Chakl", "CmbRamez", "CmbChakl"}, a->ramezAndChakl);
    show({"Mourakeb1Group"}, a->Mourakeb1Group);
    show({"RepGroup"}, a->RepGroup);
    show({"BaridGroup"}, a->BaridGroup);
    show({"LastTasrihGroup"}, a->LastTasrihGroup);
    show({"WhlRetGroup", "I3fa2DaribiyGroup", "NashatGroup"}, a->salesTaxAndActivity);
    show({"ShareGroupBox"}, a->ShareGroupBox);
    show({"MainInvestGrpBx"}, a->MainInvestGrpBx);
    show({"SymbolGrpBx"}, a->SymbolGrpBx);
    show({"CurrencyCounterValue"}, a->CurrencyCounterValue);
    show({"DBMoukallafName", "MoukallafName", "TasjilShkhsiy", "DBTasjilShkhsiy"}, a->moukallaf);
    // An empty caption means the label keeps its current text.
    if (!a->mourakebCaption.isEmpty()) qobject_cast<QLabel *>(control(QStringLiteral("Label_Mourakeb")))->setText(a->mourakebCaption);
    if (!a->repCaption.isEmpty()) qobject_cast<QLabel *>(control(QStringLiteral("RepRelatedField")))->setText(a->repCaption);
}

}  // namespace zel
