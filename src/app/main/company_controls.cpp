/*
 * Works out, without touching any widget, which tabs and buttons each of four routines shows or
 * enables. CompanyControlStates() starts from an empty result carrying the current company type,
 * and the chosen routine fills in just the states it decides. Visible and Enabled are separate
 * optionals: one left unset tells the window to leave that property alone, so a missing line here
 * differs from setting false. Company types C, H and M get special treatment in several places.
 */
#include "app/main/company_controls.h"

namespace zel {

namespace {
// A letter's position is its item index in the type box, so the order must match the box: index 2
// is C, index 4 is M.
const QString kTypeLetters = QStringLiteral("ABCJMH");

void show(ControlState &aControl, bool aVisible) { aControl.Visible = aVisible; }
void enable(ControlState &aControl, bool aEnabled) { aControl.Enabled = aEnabled; }

// Browsing offers create and modify, editing offers apply and cancel.
void setCompanyBrowseMode(CompanyControls &c, const CompanyUiState &s) {
    const bool browse = s.aBrowse;
    const bool typeM = s.FCompanyType == u'M';
    const bool typeC = s.FCompanyType == u'C';
    // While editing, CompInfoPanel is left as it was, since only the browse branch sets it.
    if (browse) {
        show(c.CreateBtn, s.FCanCreate);
        show(c.ModifyBtn, s.FCanModify);
        show(c.CompInfoPanel, s.FCanModify);
    } else {
        show(c.CreateBtn, false);
        show(c.ModifyBtn, false);
    }
    show(c.ApplyBtn, !browse);
    show(c.CancelBtn, !browse);
    show(c.SearchBtn, s.FCanCreate);
    // For type M the two definition tabs exist only while editing, so they are shown or hidden.
    // For other types they are merely enabled or disabled, and their visibility is not decided
    // here.
    for (ControlState *tab : {&c.Ta3rifTabSheet, &c.PresentSheet}) {
        if (typeM)
            show(*tab, !browse);
        else
            enable(*tab, !browse);
    }
    for (ControlState *edit : {&c.DBRegist, &c.CompName, &c.CmbCompType}) enable(*edit, !browse);
    // These two stay visible during a definition edit; the three tabs after them also require
    // browse mode.
    show(c.HisabatTabSheet, s.FCanModify && !typeM);
    show(c.MizanTabSheet, s.FCanModify && !typeM);
    show(c.TasarihSheet, browse && s.FCanModify && !typeM);
    show(c.TaabiatSheet, browse && s.FCanModify);
    show(c.XMLTabSheet, browse && s.FCanModify && typeC);
    show(c.IncorrectTrialBalance, typeC || s.FCompanyType == u'H');
    show(c.LinkLbInfo, typeC);
    show(c.LinkUrlLabel, typeC);
}

void applyCompanyTypeSelection(CompanyControls &c, const CompanyUiState &s) {
    // With no valid item the type passed in by the caller is kept.
    if (s.CmbCompTypeItemIndex >= 0 && s.CmbCompTypeItemIndex < kTypeLetters.size())
        c.FCompanyType = kTypeLetters.at(s.CmbCompTypeItemIndex);
    enable(c.DBCode, !s.FCanModify);
    // The braces set Visible and Enabled together.
    c.ModifyBtn = {s.FCanModify, s.FCanModify};
    c.CreateBtn = {s.FCanCreate, s.FCanCreate};
    show(c.SearchBtn, s.FCanCreate);
    for (ControlState *search : {&c.CompSearchEdit, &c.CompSearchLabel, &c.StartSearchBtn}) show(*search, false);
    show(c.CompInfoPanel, s.FCanModify);
    // Reads the type just worked out, not the one in the state: with C in the state and index 4
    // selected, the type is now M and both definition tabs are hidden.
    const bool definitionTabs = s.FCanModify && c.FCompanyType != u'M';
    show(c.Ta3rifTabSheet, definitionTabs);
    show(c.PresentSheet, definitionTabs);
    // The work tabs come back when the company is opened.
    for (ControlState *tab : {&c.HisabatTabSheet, &c.MizanTabSheet, &c.IncorrectTrialBalance, &c.TasarihSheet,
                              &c.TaabiatSheet, &c.ImportTabSheet, &c.CopyAccTabSheet, &c.XMLTabSheet})
        show(*tab, false);
    c.ArrangeDefinitionForCompanyType = true;
    c.ApplyCompanyTypeToStatementButtons = true;
}

void cmbCompTypeSelect(CompanyControls &c, const CompanyUiState &s) {
    const bool selected = s.CmbCompTypeItemIndex >= 0 && s.CmbCompTypeItemIndex < kTypeLetters.size();
    // Unlike a folder selection, having no item chosen here falls back to A instead of keeping the
    // old type.
    c.FCompanyType = selected ? kTypeLetters.at(s.CmbCompTypeItemIndex) : QChar(u'A');
    c.Ta3rifTabSheet = {true, true};
    c.PresentSheet = {true, true};
    show(c.CompInfoPanel, true);
    c.ArrangeDefinitionForCompanyType = true;
}

void setCompanyControlsEnabled(CompanyControls &c, const CompanyUiState &s) {
    const bool enabled = s.aEnabled;
    // The tab being worked on stays usable.
    if (s.ActivePage != MainTab::HisabatTabSheet) enable(c.HisabatTabSheet, enabled);
    if (s.ActivePage != MainTab::MizanTabSheet) enable(c.MizanTabSheet, enabled);
    // Visibility follows the balance records and enabling follows aEnabled, independently: with
    // records present during a lock, TasarihSheet is visible but disabled.
    const bool rows = s.TableBalanceHasRecords;
    show(c.TasarihSheet, rows);
    show(c.XMLTabSheet, rows && s.FCompanyType == u'C');
    show(c.TaabiatSheet, rows);
    for (ControlState *control : {&c.TasarihSheet, &c.TaabiatSheet, &c.PresentSheet, &c.Ta3rifTabSheet,
                                  &c.CompInfoPanel, &c.ModifyBtn, &c.CreateBtn, &c.MainBtnPanel, &c.ImportTabSheet,
                                  &c.CopyAccTabSheet})
        enable(*control, enabled);
    // Assigned even when false, because an unset value would mean the window makes no call at all.
    c.EnableStatementButtons = enabled;
    c.ApplyCompanyTypeToStatementButtons = true;
    show(c.PartnersBtn, true);
}
}  // namespace

QString MainTabCaption(MainTab aTab) {
    switch (aTab) {
    case MainTab::CompSelectSheet: return QStringLiteral("إختيار شركة");
    case MainTab::Ta3rifTabSheet: return QStringLiteral("تعريف الشركة");
    case MainTab::PresentSheet: return QStringLiteral("ممثل الشركة");
    case MainTab::MizanTabSheet: return QStringLiteral("الميزان العام");
    case MainTab::HisabatTabSheet: return QStringLiteral("الحسابات العامة");
    case MainTab::TaabiatSheet: return QStringLiteral("تعبئة التصاريح");
    case MainTab::TasarihSheet: return QStringLiteral("التصاريح الضريبية");
    case MainTab::ImportTabSheet: return QStringLiteral("إستقدام الحسابات من VEXA");
    case MainTab::CopyAccTabSheet: return QStringLiteral("نسخ الحسابات من شركة أخرى");
    case MainTab::XMLTabSheet: return QStringLiteral("تحميل XML");
    }
    // Reached only by a value outside the enumeration; each enumerator returns above.
    return QString();
}

CompanyControls CompanyControlStates(CompanyRoutine aRoutine, const CompanyUiState &aState) {
    CompanyControls controls;
    // Routines that do not change the type hand this one back.
    controls.FCompanyType = aState.FCompanyType;
    switch (aRoutine) {
    case CompanyRoutine::SetCompanyBrowseMode: setCompanyBrowseMode(controls, aState); break;
    case CompanyRoutine::ApplyCompanyTypeSelection: applyCompanyTypeSelection(controls, aState); break;
    case CompanyRoutine::CmbCompTypeSelect: cmbCompTypeSelect(controls, aState); break;
    case CompanyRoutine::SetCompanyControlsEnabled: setCompanyControlsEnabled(controls, aState); break;
    }
    return controls;
}

}  // namespace zel
