#include "printing/print_selection.h"

#include <algorithm>

namespace zel {

namespace {

constexpr const char *kListNames[kPagesToPrintListCount] = {
    "CHPagesToPrint", "FpagesToPrint",     "APagesToPrint",    "JPagesToPrint",    "HPagesToPrint",
    "CHMODPagesToPrint", "FMODpagesToPrint", "AMODPagesToPrint", "JMODPagesToPrint",
};

constexpr StatementFamily kListFamilies[kPagesToPrintListCount] = {
    StatementFamily::CH, StatementFamily::F, StatementFamily::A, StatementFamily::J, StatementFamily::H,
    StatementFamily::CH, StatementFamily::F, StatementFamily::A, StatementFamily::J,
};

}  // namespace

const char *PagesToPrintListName(PagesToPrintList aList) { return kListNames[static_cast<int>(aList)]; }

StatementFamily FamilyOfList(PagesToPrintList aList) { return kListFamilies[static_cast<int>(aList)]; }

bool IsAmendedList(PagesToPrintList aList) { return static_cast<int>(aList) >= static_cast<int>(PagesToPrintList::CHMODPagesToPrint); }

PagesToPrintList PagesToPrintListOf(StatementFamily aFamily, bool aAmended) {
    switch (aFamily) {
    case StatementFamily::CH: return aAmended ? PagesToPrintList::CHMODPagesToPrint : PagesToPrintList::CHPagesToPrint;
    case StatementFamily::F: return aAmended ? PagesToPrintList::FMODpagesToPrint : PagesToPrintList::FpagesToPrint;
    case StatementFamily::A: return aAmended ? PagesToPrintList::AMODPagesToPrint : PagesToPrintList::APagesToPrint;
    case StatementFamily::J: return aAmended ? PagesToPrintList::JMODPagesToPrint : PagesToPrintList::JPagesToPrint;
    case StatementFamily::H: break;
    }
    return PagesToPrintList::HPagesToPrint;
}

std::optional<PagesToPrintList> PagesToPrintListFor(QChar aCompanyType, bool aAmended) {
    const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(aCompanyType);
    if (!family) return std::nullopt;
    return PagesToPrintListOf(*family, aAmended);
}

PrintSelection::PrintSelection() {
    for (int i = 0; i < kPagesToPrintListCount; ++i)
        m_checks[i].assign(StatementCatalogue::ListSize(kListFamilies[i]), false);
}

bool PrintSelection::Checked(PagesToPrintList aList, int aIndex) const {
    const std::vector<bool> &checks = m_checks[index(aList)];
    return aIndex >= 0 && aIndex < int(checks.size()) && checks[aIndex];
}

void PrintSelection::SetChecked(PagesToPrintList aList, int aIndex, bool aChecked) {
    std::vector<bool> &checks = m_checks[index(aList)];
    if (aIndex >= 0 && aIndex < int(checks.size())) checks[aIndex] = aChecked;
}

bool PrintSelection::AnyChecked(PagesToPrintList aList) const {
    const std::vector<bool> &checks = m_checks[index(aList)];
    return std::find(checks.begin(), checks.end(), true) != checks.end();
}

void PrintSelection::clear(PagesToPrintList aList) {
    std::vector<bool> &checks = m_checks[index(aList)];
    std::fill(checks.begin(), checks.end(), false);
}

void PrintSelection::ShowPagesToPrintList(QChar aCompanyType, bool aAmended) {
    m_companyType = aCompanyType;
    m_amended = aAmended;
    SetPrintButtonsEnabled(false, true);
    m_onShow = PagesToPrintListFor(aCompanyType, aAmended);
    if (const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(aCompanyType)) {
        clear(PagesToPrintListOf(*family, false));
        clear(PagesToPrintListOf(*family, true));
    }
}

void PrintSelection::SetPrintButtonsEnabled(bool aEnabled, bool aUpdateSelectCaption) {
    m_printEnabled = aEnabled;
    if (!aUpdateSelectCaption) return;
    m_selectCaption = aEnabled ? kDeselectAllCaption : kSelectAllCaption;
    FShouldSelect = !aEnabled;
}

void PrintSelection::PagesToPrintCheckChanged() {
    SetPrintButtonsEnabled(m_onShow && AnyChecked(*m_onShow), true);
}

void PrintSelection::BtnSelectDeselectAllClick() {
    const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(m_companyType);
    if (!family) return;
    for (bool amended : {false, true}) {
        std::vector<bool> &checks = m_checks[index(PagesToPrintListOf(*family, amended))];
        std::fill(checks.begin(), checks.end(), FShouldSelect);
    }
    SetPrintButtonsEnabled(FShouldSelect, true);
}

int PrintSelection::CountPagesToPrint() const {
    if (!m_onShow) return 0;
    const std::vector<bool> &checks = m_checks[index(*m_onShow)];
    return int(std::count(checks.begin(), checks.end(), true));
}

}  // namespace zel
