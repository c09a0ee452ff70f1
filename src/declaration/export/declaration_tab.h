#pragma once
// XMLTabSheet "تحميل XML": the page check list, the export button, its progress bar and result label,
// the error grid with its print button, the declaration dates and the signature date. A thin widget:
// the export itself is DeclarationExport; the window hands in what the tab cannot see (the company
// definition, the company type, the output folder) through DeclarationTabHost.

#include <QWidget>
#include <functional>
#include <vector>

#include "declaration/export/declaration_export.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zel {

class DeclarationDatesPanel;
class DeclarationErrorGrid;
class TGradProgress;
class TZelWorkspace;

// The page check list: the 31 items in 7 columns, filled column by column.
class DeclarationCheckList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    explicit DeclarationCheckList(QWidget *aParent = nullptr);

    int Count() const { return int(m_items.size()); }
    QCheckBox *Item(int aIndex) const { return m_items.at(std::size_t(aIndex)); }
    bool Checked(int aIndex) const;
    // The column and row of an item in the list.
    int ColumnOf(int aIndex) const;
    int RowOf(int aIndex) const;
    DeclarationTicks Ticks() const;

private:
    std::vector<QCheckBox *> m_items;
};

// What the window supplies.
struct DeclarationTabHost {
    // The company definition, the company type and the folder of the open company.
    std::function<DeclarationExportRequest()> Request;
    std::function<void(const DefinitionCheckResult &)> ShowDefinitionCheck;
    // Brings a company-definition field forward and shows the balloon at it.
    std::function<void(const QString &aControl, const QString &aText, const QString &aTitle)> ShowFieldBalloon;
};

class DeclarationTab : public QWidget, public DeclarationExportView {
    Q_OBJECT
public:
    DeclarationTab(TZelWorkspace &aWorkspace, DeclarationTabHost aHost, TodayClock aToday = SystemToday,
                   QWidget *aParent = nullptr);
    ~DeclarationTab() override;

    // When the main window is shown: the always-exported items ticked and locked, the others unticked,
    // the signature date today, the bar stepping by one.
    void FormShow();
    // When a company is opened: the print button, the bar and the label hidden, the grid emptied, the
    // next select-all ticks.
    void ResetDeclarationTab();
    // The gate of the export button (the accounting-design checks); the button is also disabled while
    // an export runs.
    void SetExportAllowed(bool aAllowed);
    bool ExportAllowed() const { return m_allowed; }

    void XMLValidateBtnClick();
    void XMLSelectallClick();
    void PrintErrorsListClick();

    DeclarationExport &Engine() { return *m_export; }
    bool FShouldSelectXML = true;

    QPushButton *XMLValidateBtn = nullptr;
    QPushButton *XMLSelectall = nullptr;
    DeclarationCheckList *XMLChkList = nullptr;
    TGradProgress *XMLExportProgress = nullptr;
    QLabel *FileExportedTo = nullptr;
    DeclarationErrorGrid *XMLListErrors = nullptr;
    QPushButton *PrintErrorsList = nullptr;
    DeclarationDatesPanel *DatesPanel = nullptr;
    QDateEdit *CompSignDate = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // DeclarationExportView
    void ShowProgress(int aPosition, int aMax) override;
    void HideProgress() override;
    void SetResultLabel(const QString &aText, bool aVisible) override;
    void ShowPrintErrorsList() override;
    void ShowDefinitionCheck(const DefinitionCheckResult &aResult) override;
    void ShowFieldBalloon(const QString &aControl, const QString &aText, const QString &aTitle) override;
    void ExportFinished() override;

private:
    void UpdateButton();

    DeclarationTabHost m_host;
    TodayClock m_today;
    std::unique_ptr<DeclarationExport> m_export;
    bool m_allowed = true;
};

}  // namespace zel
