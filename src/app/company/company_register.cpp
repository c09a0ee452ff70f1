#include "app/company/company_register.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <memory>

#include "app/company/company_code.h"
#include "app/company/company_definition_file.h"
#include "accounts/balance_years.h"
#include "accounts/declaration_dates.h"
#include "core/company/company.h"
#include "core/tables/company_tables.h"
#include "core/company/data_root.h"
#include "core/values/datetime.h"
#include "core/values/format.h"
#include "core/values/messages.h"
#include "core/tables/seed_data.h"
#include "core/company/settings_key.h"
#include "core/company/workspace.h"
#include "core/tables/zel_query.h"
#include "core/company/zel_system.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/db_error.h"
#include "zel_build_config.h"

namespace zel {

namespace {

const QString kWarning = QStringLiteral("Warning");
const QString kModType = QStringLiteral("MODTYPE");
constexpr int kTypeM = 4;

}  // namespace

WorkspaceTabs WorkspaceTabsFor(bool aCanModify, int aTypeIndex, bool aHasBalance) {
    WorkspaceTabs tabs;
    const bool typeM = aTypeIndex == kTypeM;
    const QChar type = CompanyTypeLetter(aTypeIndex);
    const bool work = !(aCanModify && typeM);
    tabs.HisabatTabSheet = tabs.MizanTabSheet = tabs.TasarihSheet = tabs.ImportTabSheet = tabs.CopyAccTabSheet = work;
    tabs.TaabiatSheet = aCanModify;
    tabs.XMLTabSheet = tabs.ChkModification = aCanModify && type == QLatin1Char('C');
    tabs.IncorrectTrialBalance = type == QLatin1Char('C') || type == QLatin1Char('H');
    if (aCanModify && !typeM) {
        tabs.yearLists = true;
        tabs.TasarihSheet = tabs.TaabiatSheet = aHasBalance;
        tabs.XMLTabSheet = aHasBalance && type == QLatin1Char('C');
    }
    if (aCanModify && typeM) tabs.Ta3rifTabSheet = tabs.PresentSheet = false;
    return tabs;
}

void PrepareCompanyCharts(TZelWorkspace &aWorkspace) {
    if (!aWorkspace.TableTemplateChart || !aWorkspace.TableChart) return;
    TTableTemplateChart &templ = *aWorkspace.TableTemplateChart;
    TTableChart &chart = *aWorkspace.TableChart;
    templ.SetOrderPrimary();
    chart.SetOrderPrimary();
    // Both tables live in the company's one database: the reseed and the fill land together.
    dataset::Transaction tx(*templ.connection());
    if (templ.recordCount() != ChartTemplateRows().size()) {
        templ.DeleteAllRecordsInScope();
        templ.NewTableInitialValues();
    }
    if (!chart.HasRecords())
        templ.CopyRangeInto(chart, {{TTableChart::CODE, TTableTemplateChart::CODE}, {TTableChart::NAME, TTableTemplateChart::NAME}});
    tx.commit();
    templ.SetOrderPrimary();
    chart.SetOrderPrimary();
}

CompanyRegister::CompanyRegister(TZelWorkspace &aWorkspace, CompanyRegisterView &aView, CompanyRegisterHost &aHost)
    : m_ws(aWorkspace), m_view(aView), m_host(aHost) {
    m_view.bindPercentageFlag(&m_ws.FCanPost);
}

QChar CompanyRegister::companyTypeOf(const CompanyDefinition &aDef) const {
    const QChar chosen = aDef.companyType();
    return chosen.isNull() ? m_ws.FCompanyType : chosen;
}

void CompanyRegister::ReadCompanyDefinition() {
    // Onto the defaults: a tag the file lacks leaves nothing of the company shown before.
    m_view.FromDefinition(zel::ReadCompanyDefinition(m_view.directory(), CompanyDefinition()).definition);
}

void CompanyRegister::ReadSelectedFolder() {
    const QString folder = m_view.directory();
    m_ws.FCanModify = IsCompanyFolder(folder);
    // A company whose definition file is too large to read is still a company: nothing is created over it.
    const bool tooLarge = !m_ws.FCanModify && CompanyDefinitionTooLarge(folder);
    m_ws.FCanCreate = !m_ws.FCanModify && !tooLarge;
    m_view.setCreateCaption(FormatStr(QStringLiteral("إنشاء شركة جديدة في الملف المختار %s "), {LastPathComponent(folder)}));
    if (m_ws.FCanModify) ReadCompanyDefinition();
    if (tooLarge) ShowAppMessage(DefinitionTooLargeMessage());
}

void CompanyRegister::DirListBoxClick() {
    // While a company is created or edited the list may scroll and show, but the form stays on it.
    if (!m_editFolder.isEmpty()) return;
    ReadSelectedFolder();
    m_host.ApplyCompanyTypeSelection();
}

void CompanyRegister::CreateBtnClick() {
    if (!m_ws.FCanCreate) return;
    m_view.ClearCompanyDefinition();
    // The type shown is the new company's, not that of the company viewed before: its tabs follow it.
    m_ws.FCompanyType = companyTypeOf(m_view.ToDefinition());
    m_view.ArrangeDefinitionForCompanyType(m_ws.FCompanyType);
    // A new company starts with the build's accounting program, as an opened one gets it.
    m_view.forceAccountingProgram(QString::fromUtf8(build::kAccountingProgram),
                                  QString::fromUtf8(build::kAccountingSupplier),
                                  QString::fromUtf8(build::kAccountingSupplierRegistration));
    m_ws.FCreateNewComp = true;
    m_editFolder = m_view.directory();
    m_host.ActivateTab(MainTab::CompSelectSheet);
    showApplyCaption(false);
    m_host.ShowTab(MainTab::Ta3rifTabSheet, true);
    m_host.ShowTab(MainTab::PresentSheet, true);
    m_host.ShowCompanyInfoPanel(true);
    m_host.SetCompanyBrowseMode(false);
    m_view.setCodeEnabled(true);
    m_view.focusCode();
    m_view.selectFirstLegalForm();
    m_view.setFolderPickerEnabled(false);
    m_view.setSearchButtonsVisible(false);
    m_editStart = m_view.ToDefinition();
}

void CompanyRegister::readCompanySettings(const QString &aCode) {
    std::unique_ptr<QSettings> key;
    if (!OpenSettingsKey(key, CompanySettingsKeyName(aCode), 0)) return;
    m_ws.ChkModification = key->value(kModType).toString() == QLatin1String("MOD");
    const auto date = [&key](const char *aName) {
        bool ok = false;
        const double raw = key->value(QLatin1String(aName)).toDouble(&ok);
        // A value from outside that is no day number of the calendar counts as missing.
        return ok && IsDateTimeInRange(raw) ? QDateFromDateTime(raw) : QDate::currentDate();
    };
    m_ws.DeclarationDates.Tp_Start_Date = date("Tp_Start_Date");
    m_ws.DeclarationDates.Tp_End_Date = date("Tp_End_Date");
    m_ws.DeclarationDates.Fiscal_Year_from = date("Fiscal_Year_from");
    m_ws.DeclarationDates.Fiscal_Year_To = date("Fiscal_Year_To");
}

void CompanyRegister::ModifyBtnClick() {
    m_host.ResetDeclarationTab();
    m_ws.FCreateNewComp = false;
    m_view.forceAccountingProgram(QString::fromUtf8(build::kAccountingProgram),
                                  QString::fromUtf8(build::kAccountingSupplier),
                                  QString::fromUtf8(build::kAccountingSupplierRegistration));
    m_ws.DeclarationDates.MonthsLate = 0;
    TZelSystem *system = ZelvanaSystem();
    if (!m_ws.FCanModify || !system) return;

    const QString folder = m_view.directory();
    m_host.SetCompanyBrowseMode(false);
    // A company folder that is the data root itself moves the data root up to its parent folder.
    // Paths compare with case here: this platform's folder names are case-sensitive.
    if (WithTrailingSeparator(folder) == system->DataPathRoot())
        system->SetDataPathRoot(WithTrailingSeparator(QFileInfo(QDir::cleanPath(folder)).path()));
    TZelCompany &company = TZelCompany::TryCreateFromFolder(system->Companies(), folder, LastPathComponent(folder));
    // The company's own settings are read once it is current, not those of the company before it.
    readCompanySettings(company.Code());
    m_editFolder = folder;
    // The grids of a large company take their time too: busy until they are bound.
    auto idle = qScopeGuard([this] { m_host.ShowBusy(QString()); });
    if (!openCompany(company)) {
        idle.dismiss();  // ended before the failure was told
        // The register goes on browsing the folder; the company stays closed.
        m_editFolder.clear();
        m_host.SetCompanyBrowseMode(true);
        m_view.setFolderPickerEnabled(true);
        DirListBoxClick();
        return;
    }
    if (m_ws.FCompanyType != QLatin1Char('M')) {
        m_view.setFolderPickerEnabled(false);
        m_host.CompanyGridsOpened();
    }
    m_editStart = m_view.ToDefinition();
    // The caption says what the definition read is, as it said when the company was last saved.
    showApplyCaption(CheckCompanyDefinition(*m_editStart, companyTypeOf(*m_editStart)).passed);
}

bool CompanyRegister::openCompany(TZelCompany &aCompany) {
    m_host.ShowBusy(FormatStr(QStringLiteral("جارٍ فتح الشركة %s..."), {aCompany.Code()}));
    try {
        m_ws.OpenCompanyTables(aCompany);
        PrepareCompanyCharts(m_ws);
        LoadCompanyWorkspace();
        return true;
    } catch (const dataset::DbError &e) {
        // Not waiting any more: the message is not shown under the wait cursor.
        m_host.ShowBusy(QString());
        m_ws.CloseCompanyTables();
        if (TZelSystem *system = ZelvanaSystem(); system && system->Companies().CurrentCompany() == &aCompany)
            system->Companies().SetCurrentCompany(nullptr);
        // Another program holding the company, or amounts it cannot hold, are told in words.
        if (!e.told()) ShowAppMessage(e.shownText());
        return false;
    }
}

void CompanyRegister::LoadCompanyWorkspace() {
    const CompanyDefinition def = m_view.ToDefinition();
    const QStringList years = m_ws.FCanModify ? CompanyBalanceYears(m_ws) : QStringList();
    // Every tab follows the type of the company being opened, the declaration tab and the modification
    // box included: the type of the company opened before would hide them and lose its "MODTYPE".
    const WorkspaceTabs tabs = WorkspaceTabsFor(m_ws.FCanModify, def.CmbCompType, !years.isEmpty());
    m_host.ShowTab(MainTab::HisabatTabSheet, tabs.HisabatTabSheet);
    m_host.ShowTab(MainTab::MizanTabSheet, tabs.MizanTabSheet);
    m_host.ShowTab(MainTab::TasarihSheet, tabs.TasarihSheet);
    m_host.ShowTab(MainTab::ImportTabSheet, tabs.ImportTabSheet);
    m_host.ShowTab(MainTab::CopyAccTabSheet, tabs.CopyAccTabSheet);
    m_host.ShowTab(MainTab::TaabiatSheet, tabs.TaabiatSheet);
    m_host.ShowTab(MainTab::XMLTabSheet, tabs.XMLTabSheet);
    if (!tabs.ChkModification) m_ws.ChkModification = false;
    if (!m_ws.FCanModify) return;

    m_host.ShowStatementButtons(true);
    m_ws.FCompanyType = def.companyType();
    if (tabs.yearLists) {
        m_host.SetYearLists(years, years.isEmpty() ? QString() : years.last());
        if (!years.isEmpty()) {
            m_ws.ComboInfo = years.last();
            LoadDeclarationDates(m_ws, years.last().toInt());
            m_ws.TblBufBalance->LoadDataFormBalTable(years.last().toInt());
        }
        m_host.SetBalanceBrowseMode(true);
        m_host.ApplyCompanyTypeToStatementButtons();
        m_host.ShowPagesToPrintList();
        m_view.ArrangeDefinitionForCompanyType(m_ws.FCompanyType);
    } else {
        m_host.SetYearLists({}, {});
        m_host.ShowStatementButtons(false);
        m_host.ShowTab(MainTab::Ta3rifTabSheet, false);
        m_host.ShowTab(MainTab::PresentSheet, false);
    }
    m_ws.FCompanyChakl = def.CmbChakl.itemIndex;
}

void CompanyRegister::writeModificationType(const QString &aCode) {
    std::unique_ptr<QSettings> key;
    if (!OpenSettingsKey(key, CompanySettingsKeyName(aCode), kSettingsKeyCreate)) return;
    key->setValue(kModType, m_ws.ChkModification ? QStringLiteral("MOD") : QStringLiteral("MAIN"));
}

void CompanyRegister::ApplyBtnClick() {
    const bool creating = m_ws.FCreateNewComp;
    const CompanyDefinition def = m_view.ToDefinition();
    // Where the creation or the opening started, whatever the folder list shows now.
    const QString chosen = m_editFolder.isEmpty() ? m_view.directory() : m_editFolder;
    const QString code = def.DBCode.trimmed();
    if (!m_ws.FCreateNewComp && !m_applySaves) {
        // "تدقيق" on an open company checks its definition again; nothing is saved or closed.
        const DefinitionCheckResult check = CheckCompanyDefinition(def, companyTypeOf(def));
        m_view.ShowCheckResult(check);
        if (check && !m_ws.FCanPost) m_view.ShowCheckResult(m_view.percentageRefusal());
        showApplyCaption(check.passed);
        return;
    }
    if (m_ws.FCreateNewComp && !code.isEmpty()) {
        const CompanyCodeFault fault = CheckNewCompanyCode(chosen, code);
        if (fault == CompanyCodeFault::None && CompanyCodeTaken(chosen, code)) {
            ShowMessageBox(QStringLiteral("لقد تمّ إدخال شركة بهذا الرمز مسبقاً، الرجاء إعادة الادخال"), kWarning);
            m_view.focusCode();
            return;
        }
        if (fault != CompanyCodeFault::None) {
            ShowMessageBox(CompanyCodeFaultMessage(), kWarning);
            m_view.focusCode();
            return;
        }
    }
    m_view.setFolderPickerEnabled(true);

    const DefinitionCheckResult check = CheckCompanyDefinition(def, companyTypeOf(def));
    m_view.ShowCheckResult(check);
    if (!check) return;
    // A percentage left over 100 blocks the save; say so on the field instead of doing nothing.
    if (!m_ws.FCanPost) {
        m_view.ShowCheckResult(m_view.percentageRefusal());
        return;
    }

    QString folder;
    if (m_ws.FCreateNewComp) {
        if (CheckNewCompanyCode(chosen, code, &folder) != CompanyCodeFault::None) {
            ShowMessageBox(CompanyCodeFaultMessage(), kWarning);
            m_view.focusCode();
            return;
        }
    } else {
        folder = chosen;  // the company folder: its code cannot change
    }
    m_host.ActivateTab(MainTab::CompSelectSheet);
    QString error;
    if (!QDir().mkpath(folder)) error = QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(folder));
    CompanyDefinition written = def;
    written.DBCode = LastPathComponent(folder);
    if (error.isEmpty()) WriteCompanyDefinitionFile(folder, written, &error);
    if (!error.isEmpty()) {
        ShowAppMessage(error);
        return;
    }
    m_editFolder.clear();
    m_editStart.reset();
    m_host.SetCompanyBrowseMode(true);
    m_host.ApplyCompanyTypeToStatementButtons();
    m_ws.FCreateNewComp = false;
    m_view.setCodeEnabled(false);
    m_view.setDirectory(folder);
    DirListBoxClick();
    WriteDataPathSetting(m_view.directory());
    writeModificationType(written.DBCode);
    // Saved all the same: the printed forms take the number; only the export cannot.
    if (RegistrationPastDeclarationFile(written.DBRegist))
        ShowMessageBox(RegistrationPastDeclarationFileMessage() +
                           QStringLiteral(".\nتم حفظ الشركة وتُطبع النماذج بهذا الرقم، لكن لا يمكن تصدير التصريح به."),
                       kWarning);
    // A company just created is opened at once: its work tabs are what it was created for.
    if (creating && m_ws.FCanModify) ModifyBtnClick();
}

void CompanyRegister::CancelBtnClick() {
    // Nothing typed since the creation or the opening: nothing to give up, nothing to ask.
    const bool changed = !m_editStart || m_view.ToDefinition() != *m_editStart;
    if (changed && !ConfirmBoxFmt(QStringLiteral("هل تريد فعلاً التخلي عن كل التعديلات؟"), QStringLiteral("Zelvana"))) return;
    m_host.ActivateTab(MainTab::CompSelectSheet);
    if (m_ws.FCreateNewComp) {
        m_host.ShowTab(MainTab::Ta3rifTabSheet, false);
        m_host.ShowTab(MainTab::PresentSheet, false);
        m_host.ShowCompanyInfoPanel(false);
    }
    m_ws.FCreateNewComp = false;
    m_editFolder.clear();
    m_editStart.reset();
    m_host.SetCompanyBrowseMode(true);
    m_view.setCodeEnabled(true);
    m_view.setFolderPickerEnabled(true);
    DirListBoxClick();
    WriteDataPathSetting(m_view.directory());
}

void CompanyRegister::SearchBtnClick() { m_view.showSearchControls(true); }

void CompanyRegister::StartSearchBtnClick() { SearchCompany(m_view.searchText()); }

void CompanyRegister::SearchCompany(const QString &aCode) {
    const QDir current(m_view.directory());
    for (const QString &name : current.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (name.compare(aCode, Qt::CaseInsensitive) != 0) continue;
        const QString folder = current.filePath(name);
        if (!IsCompanyFolder(folder) && !CompanyDefinitionTooLarge(folder)) continue;
        m_view.setDirectory(folder);
        DirListBoxClick();
        return;
    }
}

void CompanyRegister::ComInfoChange() {
    const CompanyDefinition def = m_view.ToDefinition();
    DefinitionCheckResult result = CheckCompanyDefinition(def, companyTypeOf(def));
    // Silent: only the fields the check zeroes are written, no balloon.
    DefinitionCheckResult zeroes;
    zeroes.zeroedFields = result.zeroedFields;
    if (!zeroes.zeroedFields.isEmpty()) m_view.ShowCheckResult(zeroes);
    showApplyCaption(result.passed);
}

void CompanyRegister::showApplyCaption(bool aPassed) {
    m_applySaves = aPassed;
    m_host.SetApplyCaption(aPassed ? QStringLiteral("موافقة") : QStringLiteral("تدقيق"));
}

}  // namespace zel
