#pragma once
// The print-options dialog: before a print run, and before a trial-balance import, the user confirms
// the year, the fiscal period, the signatory and the print flags.

#include <QDialog>
#include <memory>

#include "core/company/company_definition.h"
#include "printing/print_options_logic.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class TZelWorkspace;

// The result of the dialog: the chosen year (valid only on OK) and the modal result (1 = OK).
struct TIntModal {
    int Contents = 0;
    int ModalResult = QDialog::Rejected;
};

class TFPrintOption : public QDialog {
    Q_OBJECT
public:
    // aForImport: before a trial-balance import, with the year and the accounts-depth choice only.
    TFPrintOption(bool aForImport, TZelWorkspace &aWorkspace, const CompanyDefinition &aDefinition,
                  QWidget *aParent = nullptr, PrintOptionsLogic::Today aToday = {});
    ~TFPrintOption() override;

    // Creates the dialog over aParent, shows it modally, returns its result and frees it.
    static TIntModal LaunchPrintOption(bool aForImport, TZelWorkspace &aWorkspace, const CompanyDefinition &aDefinition,
                                       QWidget *aParent = nullptr);

    PrintOptionsLogic &Logic() { return *m_logic; }
    TIntModal Result() const { return m_result; }

    QLabel *YearLabel;
    QComboBox *WhichYearComboBox;
    QLabel *FromLabel, *ToLabel;
    QDateEdit *FromDate, *ToDate;
    QCheckBox *ChBxPrintBlank, *ChBxAddAccNotXacted, *DepthGret3Digit;
    QFrame *SignPanel;
    QLineEdit *CompSignature, *CompPost, *CompSignRegist;
    QDateEdit *CompSignDate;
    QPushButton *PrtOkBtn, *BtnCancelPrint;

    void PrtOkBtnClick();
    void BtnCancelPrintClick();
    // Leaving the year box; false when the year was refused.
    bool WhichYearComboBoxExit();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;

private:
    // The controls into the logic's values, and back.
    void pull();
    void push();

    std::unique_ptr<PrintOptionsLogic> m_logic;
    TIntModal m_result;
    // The year box was left; its check runs on the next turn of the event loop, or at once when OK
    // is pressed first.
    bool m_exitPending = false;
    void runPendingExit();
    // The focus in the year box, its text selected.
    void focusYear();
};

}  // namespace zel
