#pragma once
// The company register: selecting a folder, creating, opening, saving, cancelling and searching
// companies. Headless: it works on the workspace, the definition snapshot, a view of the company
// widgets and the main window (host), both small interfaces.

#include <QChar>
#include <QString>
#include <optional>

#include "accounts/balance_years.h"
#include "app/main/company_controls.h"
#include "core/company/company_definition.h"
#include "core/company/company_definition_check.h"

namespace zel {

class TZelCompany;
class TZelWorkspace;

// What the register needs of the company-tab and definition widgets.
class CompanyRegisterView {
public:
    virtual ~CompanyRegisterView() = default;
    // The directory of the folder picker, and setting it without running its click handler.
    virtual QString directory() const = 0;
    virtual void setDirectory(const QString &aPath) = 0;
    virtual void setCreateCaption(const QString &aCaption) = 0;
    virtual QString searchText() const = 0;
    // The search controls: SearchBtn shown, or CompSearchEdit, CompSearchLabel and StartSearchBtn.
    virtual void showSearchControls(bool aSearching) = 0;
    // StartSearchBtn and SearchBtn together.
    virtual void setSearchButtonsVisible(bool aVisible) = 0;
    virtual void setFolderPickerEnabled(bool aEnabled) = 0;
    virtual void setCodeEnabled(bool aEnabled) = 0;
    virtual void focusCode() = 0;

    virtual CompanyDefinition ToDefinition() const = 0;
    virtual void FromDefinition(const CompanyDefinition &aDef) = 0;
    virtual void ClearCompanyDefinition() = 0;
    // Writes the fields a check put to "0"; on failure brings the field's page to the front, focuses
    // the field and shows the message in a balloon on it.
    virtual void ShowCheckResult(const DefinitionCheckResult &aResult) = 0;
    // The percentage fields clear and set aCanPost (the workspace's FCanPost) as they are left.
    virtual void bindPercentageFlag(bool *aCanPost) = 0;
    // The balloon the save shows while FCanPost is clear: on the percentage field that cleared it.
    virtual DefinitionCheckResult percentageRefusal() const = 0;
    // The first item of CmbRamez and of CmbChakl selected.
    virtual void selectFirstLegalForm() = 0;
    // IsAutomatic checked, the accounting system fixed, the program identity set and locked.
    virtual void forceAccountingProgram(const QString &aName, const QString &aSupplier, const QString &aRegistration) = 0;
    virtual void ArrangeDefinitionForCompanyType(QChar aCompanyType) = 0;
};

// What the register needs of the main window. The members whose subsystems are not built yet do
// nothing by default.
class CompanyRegisterHost {
public:
    virtual ~CompanyRegisterHost() = default;
    virtual void ApplyCompanyTypeSelection() = 0;
    virtual void SetCompanyBrowseMode(bool aBrowse) = 0;
    virtual void ShowTab(MainTab aTab, bool aVisible) = 0;
    virtual void ActivateTab(MainTab aTab) = 0;
    virtual void SetApplyCaption(const QString &aCaption) = 0;
    virtual void ShowCompanyInfoPanel(bool aVisible) = 0;

    // Hides the export progress, the error list and the exported-file label, empties the error grid,
    // stops the warning timer and shows the trial-balance entry page.
    virtual void ResetDeclarationTab() {}
    virtual void ShowStatementButtons(bool) {}
    virtual void ApplyCompanyTypeToStatementButtons() {}
    virtual void ShowPagesToPrintList() {}
    virtual void SetBalanceBrowseMode(bool) {}
    // The year lists of the balance and statement tabs (ComboBalance, ComboInfo) with aSelect selected;
    // an empty aSelect leaves no working year.
    virtual void SetYearLists(const QStringList &, const QString &) {}
    // A company other than M was opened: bind the chart grid, recompute the balance footers.
    virtual void CompanyGridsOpened() {}
    // The wait cursor and a status text while the window waits (a database another program holds
    // makes opening wait for the busy timeout); an empty text ends both.
    virtual void ShowBusy(const QString &) {}
};

// The work tabs LoadCompanyWorkspace shows for an open (aCanModify) company of the type at combo index
// aTypeIndex; aHasBalance: its balance table holds rows.
struct WorkspaceTabs {
    bool HisabatTabSheet = false, MizanTabSheet = false, TasarihSheet = false, ImportTabSheet = false,
         CopyAccTabSheet = false, TaabiatSheet = false, XMLTabSheet = false, Ta3rifTabSheet = true,
         PresentSheet = true, ChkModification = false, IncorrectTrialBalance = false, yearLists = false;
    bool operator==(const WorkspaceTabs &) const = default;
};
WorkspaceTabs WorkspaceTabsFor(bool aCanModify, int aTypeIndex, bool aHasBalance);

class CompanyRegister {
public:
    CompanyRegister(TZelWorkspace &aWorkspace, CompanyRegisterView &aView, CompanyRegisterHost &aHost);

    // Whether the selected folder holds a company (FCanModify / FCanCreate), the create button's
    // caption, and, for a company, its definition read into the widgets.
    void ReadSelectedFolder();
    // The definition file of the selected folder into the widgets.
    void ReadCompanyDefinition();
    void DirListBoxClick();
    void CreateBtnClick();
    void ModifyBtnClick();
    void ApplyBtnClick();
    void CancelBtnClick();
    void SearchBtnClick();
    void StartSearchBtnClick();
    void SearchCompany(const QString &aCode);
    void LoadCompanyWorkspace();
    // A definition field changed: the Apply caption follows the silent check.
    void ComInfoChange();

    // The folder a creation writes under, or the folder of the company opened for editing; empty while
    // browsing. Fixed when Create or Open is pressed: the folder list may move meanwhile.
    QString EditFolder() const { return m_editFolder; }

private:
    QChar companyTypeOf(const CompanyDefinition &aDef) const;
    void readCompanySettings(const QString &aCode);
    void writeModificationType(const QString &aCode);
    bool openCompany(TZelCompany &aCompany);
    // The apply button reads "موافقة" (it saves) when the definition passed its check, else "تدقيق"
    // (on an open company it checks again).
    void showApplyCaption(bool aPassed);

    TZelWorkspace &m_ws;
    CompanyRegisterView &m_view;
    CompanyRegisterHost &m_host;
    QString m_editFolder;
    // The definition as the creation or the opening left it; leaving asks only when it changed.
    std::optional<CompanyDefinition> m_editStart;
    bool m_applySaves = true;
};

// Opening a company: the chart template is reseeded when its record count is not that of its seed,
// and an empty chart receives one record per template account (code and name), all in one
// transaction. Both tables are left on their primary order.
void PrepareCompanyCharts(TZelWorkspace &aWorkspace);

}  // namespace zel
