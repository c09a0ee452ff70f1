#pragma once
// A print run over a fixture company with recording doubles for the dialogs, the printer, the
// preview window and what the tab shows.

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "accounts/balance_rollups.h"
#include "accounts/company_fixture.h"
#include "core/company/print_run_settings.h"
#include "core/company/workspace.h"
#include "platform/report/page_source.h"
#include "platform/report/report_document.h"
#include "printing/print_driver.h"
#include "printing/print_layout.h"
#include "printing/print_selection.h"

namespace zel::test {

class RecordingRunView : public PrintRunView {
public:
    void ShowRunProgress(bool aVisible) override {
        progressVisible = aVisible;
        position = 0;
    }
    void SetProgressMax(int aMax) override { max = aMax; }
    void SetProgressPosition(int aPosition) override { position = aPosition; }
    void StepProgress() override {
        ++steps;
        position = std::min(position + 1, max);  // the bar holds at its maximum
        peak = std::max(peak, position);
        if (log) log->append(QStringLiteral("step"));
    }
    void SetWaitCursor(bool aWait) override { waitCursor = aWait; }
    void SetRunControlsEnabled(bool aEnabled) override { controlsEnabled = aEnabled; }
    void ChecksChanged() override { ++checksChanged; }
    void ProcessEvents() override {
        ++processed;
        if (onProcessEvents) onProcessEvents();
    }

    QStringList *log = nullptr;
    int max = -1, position = 0, peak = 0, steps = 0, checksChanged = 0, processed = 0;
    bool progressVisible = false, waitCursor = false, controlsEnabled = true;
    std::function<void()> onProcessEvents;
};

class RunHarness {
public:
    explicit RunHarness(QChar aType = QLatin1Char('C'), bool aAmended = false) : m_saved(PrintRun()) {
        PrintRun() = PrintRunSettings();
        fx.ws().FCompanyType = aType;
        fx.ws().ChkModification = aAmended;
        selection.ShowPagesToPrintList(aType, aAmended);
        view.log = &log;

        services.LaunchPrintOption = [this]() -> std::optional<int> {
            ++optionCalls;
            if (!confirmOptions) return std::nullopt;
            PrintRun().PrintYear = QString::number(year);
            return year;
        };
        services.PrepareBalanceToBePrinted = [](TZelWorkspace &aWs, int aYear) { return PrepareBalanceToBePrinted(aWs, aYear); };
        services.FillBufBalanceByTemplate = [this](TZelWorkspace &aWs, int aYear) {
            log.append(QStringLiteral("fill %1").arg(aYear));
            FillBufBalanceByTemplate(aWs, aYear);
        };
        services.AccountsWithoutTemplate = &HasAccountsWithoutTemplate;
        services.ChoosePrinter = [this] { return choosePrinter; };
        services.PrintOnChosenPrinter = [this](PrintLayout &aLayout) {
            printed.append(aLayout.className());
            liveAtPrint.push_back(driver->LiveLayouts());
            return printLayout ? printLayout(aLayout) : true;
        };
        services.LaunchPrintPreview = [this](const std::vector<const PageSource *> &aSources) {
            ++previews;
            for (const PreviewEntry &entry : driver->Queue().entries()) {
                queued.append(entry.className);
                for (const report::DisplayItem &item : entry.document->pages.at(0).items)
                    if (item.element == QLatin1String("QRHeader") || item.element == QLatin1String("QHeader")) {
                        queuedHeaders.append(item.text);
                        break;
                    }
            }
            for (const PageSource *source : aSources) previewPages.push_back(source->pageCount());
            if (onPreview) onPreview();
        };
        services.ReadSetting = [this](const QString &aName) { return settingValues.value(aName); };
        services.CaptionTimer = [this](bool aOn) { timer.push_back(aOn); };
        services.Registry = &LayoutRegistry::Standard();
    }
    ~RunHarness() { PrintRun() = m_saved; }

    PrintDriver &make() {
        driver = std::make_unique<PrintDriver>(fx.ws(), selection, view, services);
        return *driver;
    }
    void run(PrintMode aMode) {
        if (!driver) make();
        driver->Run(aMode);
    }
    // Ticks a statement in the type's list, or in its amended list.
    void tick(int aStatement, bool aAmendedList = false) {
        const StatementFamily family = *StatementCatalogue::FamilyOf(fx.ws().FCompanyType);
        selection.SetChecked(PagesToPrintListOf(family, aAmendedList), StatementCatalogue::IndexOf(aStatement, family), true);
        selection.PagesToPrintCheckChanged();
    }
    bool anyChecked() const {
        for (int i = 0; i < kPagesToPrintListCount; ++i)
            if (selection.AnyChecked(static_cast<PagesToPrintList>(i))) return true;
        return false;
    }
    // A balanced trial balance of aYear, every account with its template account.
    void balanced(int aYear) {
        fx.AddBalance({{aYear, "4011", "401", 0, 1000, 0, 1000}, {aYear, "5121", "512", 1000, 0, 1000, 0}});
    }

    CompanyWithTables fx;
    PrintSelection selection;
    RecordingRunView view;
    PrintRunServices services;
    std::unique_ptr<PrintDriver> driver;

    int year = 2023;
    bool confirmOptions = true;
    bool choosePrinter = true;
    std::function<bool(PrintLayout &)> printLayout;
    std::function<void()> onPreview;
    QHash<QString, QString> settingValues;

    int optionCalls = 0, previews = 0;
    QStringList log, printed, queued, queuedHeaders;
    std::vector<int> liveAtPrint, previewPages;
    std::vector<bool> timer;

private:
    PrintRunSettings m_saved;
};

}  // namespace zel::test
