#pragma once
// The declarations tab: the print list of the open company's type (or its amended list) with a check
// box per statement, the select-all button, the two print buttons, the wait message and the progress
// bar. The rules live in PrintSelection; this page shows them.

#include <QWidget>
#include <array>
#include <functional>

#include "printing/print_driver.h"
#include "printing/print_selection.h"

class QFrame;
class QLabel;
class QListView;
class QPushButton;

namespace zel {

class PagesToPrintModel;
class TGradProgress;

class PrintSelectionPage : public QWidget, public PrintRunView {
    Q_OBJECT
public:
    explicit PrintSelectionPage(QWidget *aParent = nullptr);
    ~PrintSelectionPage() override;

    const PrintSelection &Selection() const { return m_selection; }
    // For a print run that works on the checks; call ChecksChanged after changing them.
    PrintSelection &Selection() { return m_selection; }

    // The check list of that name.
    QListView *PagesToPrint(PagesToPrintList aList) const { return m_lists[static_cast<int>(aList)]; }

    void ShowPagesToPrintList(QChar aCompanyType, bool aAmended);
    void SetPrintButtonsEnabled(bool aEnabled, bool aUpdateSelectCaption);
    void BtnSelectDeselectAllClick();
    // Sets the progress bar's maximum to the number of statements a run prints, and returns it.
    int CountPagesToPrint();

    // The two print buttons ask for a run in their mode; the window answers (SetRunRequest).
    void ScreenBtnClick();
    void PrinterBtnClick();
    void SetRunRequest(std::function<void(PrintMode)> aRequest) { m_runRequest = std::move(aRequest); }

    // What a run shows on the tab.
    void ShowRunProgress(bool aVisible) override;
    void SetProgressMax(int aMax) override;
    void SetProgressPosition(int aPosition) override;
    void StepProgress() override;
    void SetWaitCursor(bool aWait) override;
    void SetRunControlsEnabled(bool aEnabled) override;
    void ChecksChanged() override;
    void ProcessEvents() override;

    QFrame *Panel3 = nullptr;
    QLabel *LabelMessage = nullptr;
    TGradProgress *GradProgress1 = nullptr;
    QPushButton *BtnSelectDeselectAll = nullptr;
    QPushButton *ScreenBtn = nullptr;
    QPushButton *PrinterBtn = nullptr;
    QFrame *Panel4 = nullptr;

private:
    // The user changed a check of aList.
    void listCheckChanged(PagesToPrintList aList);
    void showSelection();

    PrintSelection m_selection;
    std::array<QListView *, kPagesToPrintListCount> m_lists{};
    std::array<PagesToPrintModel *, kPagesToPrintListCount> m_models{};
    std::function<void(PrintMode)> m_runRequest;
    bool m_runControlsEnabled = true;
    bool m_waitCursor = false;
};

}  // namespace zel
