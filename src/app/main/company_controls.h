#pragma once
// Which tabs and company-tab controls of the main window are visible or enabled. The four routines of
// the main window that set them (browse/edit mode, the type of a selected folder, a type chosen while
// editing, locking during a chart or balance edit) are one pure function, so the whole table can be
// checked without a window. The window applies the result; a field left empty is not touched.

#include <QChar>
#include <QString>
#include <optional>

namespace zel {

// The tabs of MainPgCtrl, in order.
enum class MainTab {
    CompSelectSheet,
    Ta3rifTabSheet,
    PresentSheet,
    MizanTabSheet,
    HisabatTabSheet,
    TaabiatSheet,
    TasarihSheet,
    ImportTabSheet,
    CopyAccTabSheet,
    XMLTabSheet,
};
inline constexpr int kMainTabCount = 10;

QString MainTabCaption(MainTab aTab);

enum class CompanyRoutine {
    SetCompanyBrowseMode,       // argument aBrowse
    ApplyCompanyTypeSelection,  // after a folder was selected or read
    CmbCompTypeSelect,          // a type chosen while a definition is edited
    SetCompanyControlsEnabled,  // argument aEnabled
};

struct CompanyUiState {
    QChar FCompanyType;              // one of "ABCJMH", or null before any company
    int CmbCompTypeItemIndex = -1;   // -1: no item selected
    bool FCanCreate = false;
    bool FCanModify = false;
    bool aBrowse = true;             // for SetCompanyBrowseMode
    bool aEnabled = true;            // for SetCompanyControlsEnabled
    bool TableBalanceHasRecords = false;
    MainTab ActivePage = MainTab::CompSelectSheet;
};

struct ControlState {
    std::optional<bool> Visible;
    std::optional<bool> Enabled;
    bool operator==(const ControlState &) const = default;
};

struct CompanyControls {
    QChar FCompanyType;  // the type after the routine

    // Tabs of MainPgCtrl and the inner page of the trial-balance tab.
    ControlState Ta3rifTabSheet, PresentSheet, MizanTabSheet, HisabatTabSheet, TaabiatSheet, TasarihSheet,
        ImportTabSheet, CopyAccTabSheet, XMLTabSheet, IncorrectTrialBalance;
    // Controls of the company tab and the bottom panel.
    ControlState CreateBtn, ModifyBtn, SearchBtn, CompInfoPanel, ApplyBtn, CancelBtn, DBCode, DBRegist, CompName,
        CmbCompType, CompSearchEdit, CompSearchLabel, StartSearchBtn, MainBtnPanel, LinkLbInfo, LinkUrlLabel,
        PartnersBtn;

    // Calls the window makes, in this order: EnableStatementButtons (when set) with the value,
    // ArrangeDefinitionForCompanyType, ApplyCompanyTypeToStatementButtons; PartnersBtn is applied after them.
    std::optional<bool> EnableStatementButtons;
    bool ApplyCompanyTypeToStatementButtons = false;
    bool ArrangeDefinitionForCompanyType = false;
};

CompanyControls CompanyControlStates(CompanyRoutine aRoutine, const CompanyUiState &aState);

}  // namespace zel
