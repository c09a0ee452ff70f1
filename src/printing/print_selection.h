#pragma once
// Which statements the user ticked to print: the check states of the nine print lists, which list is
// on show for the company type and amended flag, and the state of the select-all and print buttons.
// Headless; the declarations tab shows it.

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "statements/catalogue/statement_catalogue.h"

namespace zel {

enum class PagesToPrintList {
    CHPagesToPrint,
    FpagesToPrint,
    APagesToPrint,
    JPagesToPrint,
    HPagesToPrint,
    CHMODPagesToPrint,
    FMODpagesToPrint,
    AMODPagesToPrint,
    JMODPagesToPrint,
};
inline constexpr int kPagesToPrintListCount = 9;

// The list's object name ("CHPagesToPrint", ...).
const char *PagesToPrintListName(PagesToPrintList aList);
StatementFamily FamilyOfList(PagesToPrintList aList);
bool IsAmendedList(PagesToPrintList aList);
// The list of a family, or its amended list (ھ has none: its own list).
PagesToPrintList PagesToPrintListOf(StatementFamily aFamily, bool aAmended);
// The list a company type shows, amended or not; none for type M.
std::optional<PagesToPrintList> PagesToPrintListFor(QChar aCompanyType, bool aAmended);

inline const QString kSelectAllCaption = QStringLiteral("اختيار جميع البيانات");
inline const QString kDeselectAllCaption = QStringLiteral("الغاء جميع الاختيارات");

class PrintSelection {
public:
    PrintSelection();

    int Count(PagesToPrintList aList) const { return int(m_checks[index(aList)].size()); }
    // Positions outside the list read unchecked and are not written.
    bool Checked(PagesToPrintList aList, int aIndex) const;
    void SetChecked(PagesToPrintList aList, int aIndex, bool aChecked);
    bool AnyChecked(PagesToPrintList aList) const;

    QChar CompanyType() const { return m_companyType; }
    bool Amended() const { return m_amended; }
    // The list on show; none before the first ShowPagesToPrintList and for type M.
    std::optional<PagesToPrintList> ListOnShow() const { return m_onShow; }

    // Prepares the tab for the company type and amended flag: every check of the type's lists cleared,
    // its list (amended or not) on show, printing disabled and the select-all button ready to select.
    void ShowPagesToPrintList(QChar aCompanyType, bool aAmended);
    // The print buttons take aEnabled; with aUpdateSelectCaption the select-all caption and
    // FShouldSelect follow.
    void SetPrintButtonsEnabled(bool aEnabled, bool aUpdateSelectCaption);
    // A check of the list on show changed: printing is enabled exactly while one of its items is checked.
    void PagesToPrintCheckChanged();
    void FpagesToPrintClickCheck() { PagesToPrintCheckChanged(); }
    void FMODpagesToPrintClickCheck() { PagesToPrintCheckChanged(); }
    void APagesToPrintClickCheck() { PagesToPrintCheckChanged(); }
    void CHPagesToPrintClickCheck() { PagesToPrintCheckChanged(); }
    void JPagesToPrintClickCheck() { PagesToPrintCheckChanged(); }
    void HPagesToPrintClickCheck() { PagesToPrintCheckChanged(); }
    // Checks (FShouldSelect) or clears every item of the type's list and of its amended list, and
    // flips the buttons. Nothing for type M.
    void BtnSelectDeselectAllClick();
    // The number of statements a run prints: the items checked in the list on show.
    int CountPagesToPrint() const;

    bool PrintButtonsEnabled() const { return m_printEnabled; }
    QString SelectDeselectAllCaption() const { return m_selectCaption; }
    bool FShouldSelect = true;

private:
    static int index(PagesToPrintList aList) { return static_cast<int>(aList); }
    void clear(PagesToPrintList aList);

    std::array<std::vector<bool>, kPagesToPrintListCount> m_checks;
    QChar m_companyType;
    bool m_amended = false;
    std::optional<PagesToPrintList> m_onShow;
    bool m_printEnabled = false;
    QString m_selectCaption = kSelectAllCaption;
};

}  // namespace zel
