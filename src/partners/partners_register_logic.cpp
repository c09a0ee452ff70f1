#include "partners/partners_register_logic.h"

#include <algorithm>

#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "platform/dataset/query.h"

namespace zel {

namespace {

bool IsTypeM(QChar aType) { return aType == QLatin1Char('M'); }
bool HasF3Button(QChar aType) { return aType == QLatin1Char('B') || IsTypeM(aType); }

void SortYears(QStringList &aYears) {
    std::sort(aYears.begin(), aYears.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
}

}  // namespace

PartnerTypeInfo PartnerTypeInfoOf(QChar aCompanyType) {
    PartnerTypeInfo info;
    const bool m = IsTypeM(aCompanyType);
    info.Person = m ? QStringLiteral("مؤسسة") : QStringLiteral("شريك");
    info.CreateCaption = QStringLiteral("خلق ") + info.Person;
    info.ModifyCaption = QStringLiteral("تعديل ") + info.Person;
    info.DeleteCaption = QStringLiteral("إلغاء ") + info.Person;
    info.BitBtnF3Caption = m ? QStringLiteral("تصريح ف3") : QStringLiteral("تصريح أ49");
    info.BitBtnF3Screen = m ? QStringLiteral("TFormF3")
                            : (aCompanyType == QLatin1Char('B') ? QStringLiteral("TFA49") : QString());
    info.PrintedLayouts = {kCoverLayout, kF1Page1Layout, kF1Page2Layout, kF1Page3Layout, kF1Page4Layout};
    if (m) info.PrintedLayouts << kF3Layout;
    info.PrintedLayouts << kF4Layout << kF21Layout << kF26Layout;
    if (aCompanyType == QLatin1Char('B')) info.PrintedLayouts << kA49Layout;
    return info;
}

const std::vector<PartnerStatementButton> &PartnerStatementButtons() {
    static const std::vector<PartnerStatementButton> buttons = {
        {"BtnF1", "تصريح ف1\\4", "TFP1_1"},      {"BtnF2", "تصريح ف2\\4", "TFP1_2"},
        {"BtnF3", "تصريح ف3\\4", "TFP1_3"},      {"BtnF4", "تصريح ف4\\4", "TFormF14"},
        {"BtnF21", "تصريح ف21", "TFP_21"},       {"BtnF26", "تصريح ف26", "TFP_26"},
        {"BitBtnF3", "تصريح ف3", ""},            {"BitBtnF4", "تصريح ف4", "TFF4"},
    };
    return buttons;
}

QString PartnerScreenOf(const QString &aButton, QChar aCompanyType) {
    if (aButton == QLatin1String("BitBtnF3")) return PartnerTypeInfoOf(aCompanyType).BitBtnF3Screen;
    for (const PartnerStatementButton &button : PartnerStatementButtons())
        if (aButton == QLatin1String(button.Button)) return QString::fromUtf8(button.Screen);
    return {};
}

PartnerControlStates PartnerControlStatesOf(bool aEditing, bool aInserting, bool aHasPartners, bool aHasYears,
                                            QChar aCompanyType) {
    PartnerControlStates s;
    s.NewYearBoxVisible = IsTypeM(aCompanyType);
    // The print buttons stay in their place (disabled while a person is edited), so the window
    // keeps its shape.
    s.PrintButtonsVisible = true;
    if (aEditing) {
        s.OkVisible = s.CancelVisible = true;
        // A new person's code can be typed; an existing person's code cannot change.
        s.CodeEnabled = aInserting;
        s.NameEnabled = true;
        return s;
    }
    const bool years = aHasPartners && aHasYears;
    s.CreateEnabled = true;
    s.ModifyEnabled = s.DeleteEnabled = aHasPartners;
    s.PrintButtonsEnabled = years;
    s.YearLabelEnabled = s.NewYearBoxEnabled = aHasPartners;
    s.YearComboEnabled = years;
    s.StatementButtonsEnabled = years;
    s.BitBtnF3Enabled = years && HasF3Button(aCompanyType);
    return s;
}

QString OkCaptionOf(const QString &aCode, const QString &aName) {
    return CheckPartnerEntry(aCode, aName) == PartnerEntryCheck::Passed ? kOkCaption : kCheckCaption;
}

PartnerEntryCheck CheckPartnerEntry(const QString &aCode, const QString &aName) {
    if (aCode.isEmpty()) return PartnerEntryCheck::NoCode;
    if (aName.isEmpty()) return PartnerEntryCheck::NoName;
    return PartnerEntryCheck::Passed;
}

bool NewYearKeyPasses(QChar aKey) {
    return (aKey >= QLatin1Char('0') && aKey <= QLatin1Char('9')) || aKey == QChar(0x08);
}

bool IsValidNewYear(const QString &aText) {
    if (aText.size() != 4) return false;
    for (QChar c : aText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int year = aText.toInt();
    return year >= 1900 && year <= 2072;
}

PartnersRegisterLogic::PartnersRegisterLogic(TableCompany *aCompany, QChar aCompanyType,
                                             std::function<QStringList()> aWorkingYears)
    : m_type(aCompanyType), m_info(PartnerTypeInfoOf(aCompanyType)), m_workingYears(std::move(aWorkingYears)),
      m_partners(TTblPartners::PublicTable(aCompany)), m_cells(TTblPartnersAccCompnt::PublicTable(aCompany)),
      m_lookup(TTblPartners::PublicTable(aCompany)) {
    if (!m_partners || !m_cells || !m_lookup) throw std::runtime_error("The partners' tables cannot be opened");
    m_partners->SetOrderPrimary();
    PartnerChanged();
}

PartnersRegisterLogic::~PartnersRegisterLogic() {
    // A pending new or edited person is dropped, never posted half-filled on close.
    if (m_partners && m_partners->state() != dataset::DataSetState::Browse && m_partners->active()) m_partners->cancel();
}

QString PartnersRegisterLogic::CurrentPartnerCode() const { return m_partners->FldRdString(TTblPartners::CODE); }

QString PartnersRegisterLogic::CurrentPartnerName() const { return m_partners->FldRdString(TTblPartners::NAME); }

QString PartnersRegisterLogic::PartnerYearText() const {
    return m_yearIndex >= 0 && m_yearIndex < m_years.size() ? m_years[m_yearIndex] : QString();
}

bool PartnersRegisterLogic::Inserting() const { return m_partners->state() == dataset::DataSetState::Insert; }

bool PartnersRegisterLogic::HasPartners() const {
    m_lookup->SetOrderPrimary();
    return m_lookup->recordCount() > 0;
}

PartnerControlStates PartnersRegisterLogic::States() const {
    if (m_editing) return PartnerControlStatesOf(true, Inserting(), false, false, m_type);
    const bool partners = HasPartners();
    return PartnerControlStatesOf(false, false, partners, partners && !m_years.isEmpty(), m_type);
}

void PartnersRegisterLogic::SelectYear(int aIndex) {
    if (aIndex >= -1 && aIndex < m_years.size()) m_yearIndex = aIndex;
}

void PartnersRegisterLogic::clearYears() {
    m_years.clear();
    m_yearIndex = -1;
}

void PartnersRegisterLogic::FillPartnerYears() {
    clearYears();
    if (!m_partners->hasCurrentRecord() || Inserting()) return;
    if (!IsTypeM(m_type)) {
        if (m_workingYears) m_years = m_workingYears();
    } else {
        // The code is a bound value; the table is named by the data layer's quoted identifier.
        dataset::Query query(m_cells->sharedConnection());
        query.setSql(QStringLiteral("SELECT DISTINCT YEAR FROM ") + TTblPartnersAccCompnt::TablePhysicalName(m_cells->GetCompany()) +
                     QStringLiteral(" WHERE PARTNERCODE = :code AND YEAR IS NOT NULL ORDER BY YEAR"));
        query.setParam(QStringLiteral("code"), CurrentPartnerCode());
        query.open();
        for (query.first(); !query.eof(); query.next()) m_years << query.value(QStringLiteral("YEAR")).toString();
        SortYears(m_years);
    }
    m_yearIndex = int(m_years.size()) - 1;
}

void PartnersRegisterLogic::PartnerChanged() {
    if (m_editing) return;
    FillPartnerYears();
}

bool PartnersRegisterLogic::CreatePartner() {
    if (m_editing) return false;
    m_partners->append();
    m_editing = true;
    return true;
}

bool PartnersRegisterLogic::ModifyPartner() {
    if (m_editing || !m_partners->hasCurrentRecord()) return false;
    m_partners->edit();
    m_editing = true;
    return true;
}

bool PartnersRegisterLogic::DeletePartner() {
    if (m_editing || !m_partners->hasCurrentRecord()) return false;
    if (!ConfirmBox(kDeletePartnerQuestion, kPartnersCaption)) return false;
    // The person's cells stay: a person created later with this code finds them again.
    m_partners->deleteRecord();
    PartnerChanged();
    return true;
}

bool PartnersRegisterLogic::CodeExists(const QString &aCode) const {
    if (aCode.isEmpty()) return false;
    m_lookup->SetOrderPrimary();
    return m_lookup->findKey({aCode});
}

PartnersRegisterLogic::CodeExit PartnersRegisterLogic::LeaveCode(const QString &aCode) const {
    CodeExit exit;
    exit.Code = aCode.trimmed();
    exit.Duplicate = m_editing && Inserting() && CodeExists(exit.Code);
    return exit;
}

PartnersRegisterLogic::OkResult PartnersRegisterLogic::Ok(const QString &aCode, const QString &aName) {
    if (!m_editing) return OkResult::NotEditing;
    const QString code = aCode.trimmed();
    switch (CheckPartnerEntry(code, aName)) {
    case PartnerEntryCheck::NoCode: return OkResult::NoCode;
    case PartnerEntryCheck::NoName: return OkResult::NoName;
    case PartnerEntryCheck::Passed: break;
    }
    // Leaving the code field refused it already; a click on OK right after must not post it.
    if (Inserting() && CodeExists(code)) return OkResult::DuplicateCode;
    m_partners->FldWrString(TTblPartners::NAME, aName);
    if (Inserting()) m_partners->FldWrString(TTblPartners::CODE, code);
    m_partners->post();
    m_editing = false;
    PartnerChanged();
    return OkResult::Posted;
}

void PartnersRegisterLogic::Cancel() {
    if (m_partners->state() != dataset::DataSetState::Browse) m_partners->cancel();
    m_editing = false;
    PartnerChanged();
}

bool PartnersRegisterLogic::ApplyNewYear(const QString &aText) {
    if (!IsValidNewYear(aText)) return false;
    if (!m_years.contains(aText)) {
        m_years << aText;
        SortYears(m_years);
    }
    m_yearIndex = int(m_years.size()) - 1;
    return true;
}

}  // namespace zel
