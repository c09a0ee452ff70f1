#pragma once
// The declarations tab: the print list of the open company's type (or its amended list) with a check
// box per statement, the select-all button, the two print buttons, the wait message and the progress
// bar. The rules live in PrintSelection; this page shows them.

#include <QWidget>
#include <array>

#include "printing/print_selection.h"

class QFrame;
class QLabel;
class QListView;
class QPushButton;

namespace zel {

class PagesToPrintModel;
class TGradProgress;

class PrintSelectionPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintSelectionPage(QWidget *aParent = nullptr);
    ~PrintSelectionPage() override;

    const PrintSelection &Selection() const { return m_selection; }
    // For a print run that works on the checks; call ChecksChanged after changing them.
    PrintSelection &Selection() { return m_selection; }
    void ChecksChanged();

    // The check list of that name.
    QListView *PagesToPrint(PagesToPrintList aList) const { return m_lists[static_cast<int>(aList)]; }

    void ShowPagesToPrintList(QChar aCompanyType, bool aAmended);
    void SetPrintButtonsEnabled(bool aEnabled, bool aUpdateSelectCaption);
    void BtnSelectDeselectAllClick();
    // Sets the progress bar's maximum to the number of statements a run prints, and returns it.
    int CountPagesToPrint();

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
};

}  // namespace zel
