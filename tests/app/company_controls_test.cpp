/*
 * Checks CompanyControlStates, which takes a routine and a snapshot of the window's state and
 * returns the settings that routine gives each control. A setting is an optional, so a control can
 * be shown, hidden or left untouched, and the tests tell these three apart. The helpers turn the
 * tabs into strings of ten characters, one column per entry of kTabs, which the case tables
 * compare whole. The first tests fix the results of single routines; the last sweeps types,
 * routines and flags for rules that hold across them.
 */
#include <gtest/gtest.h>

#include "app/main/company_controls.h"

namespace zel {
namespace {

// Tabs in the order of the columns of the expectation strings.
const ControlState CompanyControls::*const kTabs[] = {
    &CompanyControls::Ta3rifTabSheet, &CompanyControls::PresentSheet,   &CompanyControls::MizanTabSheet,
    &CompanyControls::HisabatTabSheet, &CompanyControls::TaabiatSheet,  &CompanyControls::TasarihSheet,
    &CompanyControls::ImportTabSheet, &CompanyControls::CopyAccTabSheet, &CompanyControls::XMLTabSheet,
    &CompanyControls::IncorrectTrialBalance,
};

// 'v' visible, '-' hidden, ' ' not touched.
std::string tabVisibility(const CompanyControls &c) {
    // The optional is tested before it is read: empty gives a blank, and only then does its value
    // choose between 'v' and '-'. Reordering kTabs would shift the columns of every expectation
    // string.
    std::string s;
    for (auto tab : kTabs) s += !(c.*tab).Visible ? ' ' : *(c.*tab).Visible ? 'v' : '-';
    return s;
}
// 'e' enabled, 'd' disabled, ' ' not touched.
std::string tabEnabling(const CompanyControls &c) {
    std::string s;
    for (auto tab : kTabs) s += !(c.*tab).Enabled ? ' ' : *(c.*tab).Enabled ? 'e' : 'd';
    return s;
}

// An open company can be modified and a folder without one can get a new company, so the two flags
// are opposites here. The combo index is the letter's place in "ABCJMH": C gives 2, H gives 5. The
// order must match the combo's, as the code under test turns the index back into a type.
CompanyUiState state(char aType, bool aOpen) {
    CompanyUiState s;
    s.FCompanyType = QChar(aType);
    s.CmbCompTypeItemIndex = QStringLiteral("ABCJMH").indexOf(QChar(aType));
    s.FCanModify = aOpen;
    s.FCanCreate = !aOpen;
    return s;
}

// The two strings have ten characters each, and blanks count: a blank asserts that the routine
// leaves that tab alone.
struct BrowseCase {
    char type;
    bool open;
    bool browse;
    const char *visible;  // Ta3rif Present Mizan Hisabat Taabiat Tasarih Import CopyAcc XML Incorrect
    const char *enabled;
};

TEST(CompanyControls, BrowseAndEditModeByCompanyType) {
    // Read the row for C, open and browsing: Ta3rif and Present keep their visibility but are
    // disabled, the four tabs from Mizan to Tasarih are shown, Import and CopyAcc are untouched,
    // XML and Incorrect are shown. Editing hides Taabiat, Tasarih and XML again. Type M differs
    // throughout: its tabs are shown or hidden but never enabled or disabled, and browsing an open
    // company leaves it Taabiat alone.
    const BrowseCase cases[] = {
        {'A', true, true, "  vvvv  --", "dd        "},  {'A', true, false, "  vv--  --", "ee        "},
        {'B', true, true, "  vvvv  --", "dd        "},  {'B', true, false, "  vv--  --", "ee        "},
        {'C', true, true, "  vvvv  vv", "dd        "},  {'C', true, false, "  vv--  -v", "ee        "},
        {'J', true, true, "  vvvv  --", "dd        "},  {'J', true, false, "  vv--  --", "ee        "},
        {'H', true, true, "  vvvv  -v", "dd        "},  {'H', true, false, "  vv--  -v", "ee        "},
        {'M', true, true, "----v-  --", "          "},  {'M', true, false, "vv----  --", "          "},
        // A folder without a company: nothing of a company's work is offered.
        {'C', false, true, "  ----  -v", "dd        "}, {'M', false, false, "vv----  --", "          "},
    };
    for (const BrowseCase &c : cases) {
        CompanyUiState s = state(c.type, c.open);
        s.aBrowse = c.browse;
        const CompanyControls out = CompanyControlStates(CompanyRoutine::SetCompanyBrowseMode, s);
        SCOPED_TRACE(std::string(1, c.type) + (c.open ? " open" : " new") + (c.browse ? " browse" : " edit"));
        EXPECT_EQ(tabVisibility(out), c.visible);
        EXPECT_EQ(tabEnabling(out), c.enabled);
        // An empty optional is not equal to false, so these comparisons also prove that the
        // routine set the control.
        EXPECT_EQ(out.ApplyBtn.Visible, !c.browse);
        EXPECT_EQ(out.CancelBtn.Visible, !c.browse);
        EXPECT_EQ(out.CmbCompType.Enabled, !c.browse);
        EXPECT_EQ(out.CreateBtn.Visible, c.browse && !c.open);
        EXPECT_EQ(out.ModifyBtn.Visible, c.browse && c.open);
        // Edit mode leaves the panel untouched, hence the empty optional instead of false.
        EXPECT_EQ(out.CompInfoPanel.Visible, c.browse ? std::optional<bool>(c.open) : std::nullopt);
        EXPECT_EQ(out.SearchBtn.Visible, !c.open);
        EXPECT_EQ(out.LinkUrlLabel.Visible, c.type == 'C');
        EXPECT_EQ(out.LinkLbInfo.Visible, c.type == 'C');
    }
}

TEST(CompanyControls, SelectingAFolderHidesTheWorkTabsAndTakesTheTypeOfTheCombo) {
    for (char type : std::string("ABCJMH")) {
        SCOPED_TRACE(type);
        CompanyUiState s = state(type, true);
        // Starting from A makes the other five types prove that the result comes from the combo
        // index.
        s.FCompanyType = QChar(u'A');  // the previous company's type
        const CompanyControls out = CompanyControlStates(CompanyRoutine::ApplyCompanyTypeSelection, s);
        EXPECT_EQ(out.FCompanyType, QChar(type));
        EXPECT_EQ(tabVisibility(out), type == 'M' ? "----------" : "vv--------");
        EXPECT_EQ(out.ModifyBtn, (ControlState{true, true}));
        EXPECT_EQ(out.CreateBtn, (ControlState{false, false}));
        EXPECT_EQ(out.DBCode.Enabled, false);
        EXPECT_EQ(out.StartSearchBtn.Visible, false);
        EXPECT_TRUE(out.ApplyCompanyTypeToStatementButtons);
        EXPECT_TRUE(out.ArrangeDefinitionForCompanyType);
        // This tests that the optional is empty. A button explicitly hidden would fail here, since
        // an optional holding false still converts to true.
        EXPECT_FALSE(out.PartnersBtn.Visible) << "left to the statement-button routine";
    }
    // No company in the folder, and no type selected: the type stays.
    CompanyUiState empty = state('H', false);
    // Index -1 stands for no selection. With no company in the folder even the two definition tabs
    // are hidden, and creating takes the place of modifying.
    empty.CmbCompTypeItemIndex = -1;
    const CompanyControls out = CompanyControlStates(CompanyRoutine::ApplyCompanyTypeSelection, empty);
    EXPECT_EQ(out.FCompanyType, QChar(u'H'));
    EXPECT_EQ(tabVisibility(out), "----------");
    EXPECT_EQ(out.CreateBtn, (ControlState{true, true}));
    EXPECT_EQ(out.DBCode.Enabled, true);
    EXPECT_EQ(out.SearchBtn.Visible, true);
}

TEST(CompanyControls, ChoosingATypeWhileEditingShowsTheDefinitionTabs) {
    CompanyUiState s = state('M', false);
    const CompanyControls out = CompanyControlStates(CompanyRoutine::CmbCompTypeSelect, s);
    EXPECT_EQ(out.FCompanyType, QChar(u'M'));
    EXPECT_EQ(tabVisibility(out), "vv        ");
    EXPECT_EQ(tabEnabling(out), "ee        ");
    EXPECT_EQ(out.CompInfoPanel.Visible, true);
    EXPECT_TRUE(out.ArrangeDefinitionForCompanyType);

    // Without a selection this routine falls back to A, even though the current type is M, whereas
    // ApplyCompanyTypeSelection keeps the current type.
    s.CmbCompTypeItemIndex = -1;
    EXPECT_EQ(CompanyControlStates(CompanyRoutine::CmbCompTypeSelect, s).FCompanyType, QChar(u'A'));
}

struct LockCase {
    char type;
    bool enabled;
    bool rows;
    MainTab active;
    const char *visible;
    const char *enabling;
};

TEST(CompanyControls, LockingDuringAnEditKeepsTheActiveTabAndShowsPartners) {
    // The blank within the first eight enabling columns is the active tab: the third for Mizan,
    // the fourth for Hisabat. CompSelectSheet has no column, so with it active all eight are
    // disabled. Taabiat and Tasarih are shown only in the rows where the balance table has
    // records, and XML only for C.
    const LockCase cases[] = {
        {'C', false, true, MainTab::MizanTabSheet, "    vv  v ", "dd ddddd  "},
        {'C', true, true, MainTab::HisabatTabSheet, "    vv  v ", "eee eeee  "},
        {'J', true, false, MainTab::HisabatTabSheet, "    --  - ", "eee eeee  "},
        {'H', false, true, MainTab::CompSelectSheet, "    vv  - ", "dddddddd  "},
        {'A', true, true, MainTab::MizanTabSheet, "    vv  - ", "ee eeeee  "},
    };
    for (const LockCase &c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + (c.enabled ? " unlock" : " lock"));
        CompanyUiState s = state(c.type, true);
        s.aEnabled = c.enabled;
        s.TableBalanceHasRecords = c.rows;
        s.ActivePage = c.active;
        const CompanyControls out = CompanyControlStates(CompanyRoutine::SetCompanyControlsEnabled, s);
        EXPECT_EQ(tabVisibility(out), c.visible);
        EXPECT_EQ(tabEnabling(out), c.enabling);
        EXPECT_EQ(out.MainBtnPanel.Enabled, c.enabled);
        EXPECT_EQ(out.EnableStatementButtons, c.enabled);
        EXPECT_TRUE(out.ApplyCompanyTypeToStatementButtons);
        EXPECT_EQ(out.PartnersBtn.Visible, true) << "shown whatever the type";
    }
}

TEST(CompanyControls, ExportTabOnlyForCapitalCompaniesAndLumpSumWithoutWorkTabs) {
    for (char type : std::string("ABCJMH"))
        for (int routine = 0; routine < 4; ++routine)
            for (int flags = 0; flags < 16; ++flags) {
                // Each bit of flags drives one input: 1 open, 2 browse, 4 enabled, 8 balance
                // records. So flags 10 means browsing with records, in a folder without a company
                // and with controls locked.
                CompanyUiState s = state(type, flags & 1);
                s.aBrowse = flags & 2;
                s.aEnabled = flags & 4;
                s.TableBalanceHasRecords = flags & 8;
                // The loop's numbers 0 to 3 are cast to routines, so one numbered 4 or higher
                // would not be swept until the bound is raised.
                const auto r = static_cast<CompanyRoutine>(routine);
                const CompanyControls out = CompanyControlStates(r, s);
                SCOPED_TRACE(std::string(1, type) + " routine " + std::to_string(routine) + " flags " +
                             std::to_string(flags));
                if (type != 'C') {
                    // Not equal to true accepts both hidden and untouched, as the rule only
                    // forbids showing the tab.
                    EXPECT_NE(out.XMLTabSheet.Visible, true);
                }
                // Locking happens only inside the chart and balance tabs, which type M never reaches.
                if (type == 'M' && r != CompanyRoutine::SetCompanyControlsEnabled) {
                    for (auto tab : {&CompanyControls::HisabatTabSheet, &CompanyControls::MizanTabSheet,
                                     &CompanyControls::TasarihSheet, &CompanyControls::XMLTabSheet}) {
                        EXPECT_NE((out.*tab).Visible, true);
                    }
                }
            }
}

}  // namespace
}  // namespace zel
