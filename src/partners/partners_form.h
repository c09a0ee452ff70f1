#pragma once
// The partners' register window "التصاريح الشخصية": the persons of the open company in a grid, the
// code and name fields, the partner year, the statement buttons that open the personal-declaration
// screens and the two print buttons. The rules live in PartnersRegisterLogic; the window mirrors
// them.
//
// While it is open, the window is the cell engine's partner provider (its logic is): a screen opened
// from it gets a CellContext carrying it, and the partner layouts of its print run read the same key.
// PartnersForm() is the one register, null unless it is open: the main window reaches it through
// the launcher registered with SetPartnersLauncher (statements cannot include partners).

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

#include "partners/partners_register_logic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class DataGrid;
class DatasetTableModel;
class StatementScreen;
class TZelWorkspace;
struct PartnerPrintServices;
struct PrintContext;

class TPartnersForm : public QDialog {
    Q_OBJECT
public:
    // aWorkingYears: the working-year combo's items (the years with a trial balance); by default the
    // open company's balance years.
    explicit TPartnersForm(TZelWorkspace &aWorkspace, QWidget *aParent = nullptr,
                           std::function<QStringList()> aWorkingYears = {});
    ~TPartnersForm() override;

    PartnersRegisterLogic &Logic() { return *m_logic; }
    // The partner key's provider while the register is open.
    const CellPartnerProvider *PartnerProvider() const { return m_logic.get(); }

    // Handlers, public for the main window and the tests.
    void PartnersDSDataChange();
    void BtnPartnerCreateClick();
    void BtnPartnerModifyClick();
    void BtnPartnerDeleteClick();
    void CodeTxtChange();
    void CodeTxtExit();
    void BtnOkClick();
    void BtnCancelClick();
    void ChkCreateNewYearClick();
    void ApplyNewYearClick();
    void CancelNewYearClick();
    void ComboTaabiiatYearChange(int aIndex);
    // A statement button: its screen, modal, freed after; nothing when the screen is not built.
    void StatementButtonClick(const QString &aButton);
    void OnScreenBtnClick();
    void OnPrinterBtnClick();

    // The screen runner (modal by default) and the print services (the standard ones by default).
    void SetScreenRunner(std::function<void(StatementScreen &)> aRunner) { m_runScreen = std::move(aRunner); }
    void SetPrintServices(std::function<PartnerPrintServices()> aServices) { m_printServices = std::move(aServices); }

    // The controls, by their names.
    DataGrid *PartnersGrid = nullptr;
    QLineEdit *CodeTxt = nullptr;
    QLineEdit *NameTxt = nullptr;
    QPushButton *BtnPartnerCreate = nullptr, *BtnPartnerModify = nullptr, *BtnPartnerDelete = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;
    QLabel *LabelTaabi2at = nullptr;
    QComboBox *ComboTaabiiatYear = nullptr;
    QCheckBox *ChkCreateNewYear = nullptr;
    QFrame *NewYearPnl = nullptr;
    QLineEdit *TaabiatYear = nullptr;
    QPushButton *ApplyNewYear = nullptr, *CancelNewYear = nullptr;
    QPushButton *BtnF1 = nullptr, *BtnF2 = nullptr, *BtnF3 = nullptr, *BtnF4 = nullptr, *BtnF21 = nullptr,
                *BtnF26 = nullptr, *BitBtnF3 = nullptr, *BitBtnF4 = nullptr;
    QPushButton *OnScreenBtn = nullptr, *OnPrinterBtn = nullptr;

    // LaunchPartnersForm: creates the register, shows it modally, frees it and restores the cursor.
    static void LaunchPartnersForm(TZelWorkspace &aWorkspace, QWidget *aParent);

private:
    void buildControls();
    void applyStates();
    void showYears();
    void showCurrentPartner();
    void rebindGrid();
    void balloon(QWidget *aControl, const QString &aText);
    PrintContext printContext();

    TZelWorkspace &m_ws;
    std::unique_ptr<PartnersRegisterLogic> m_logic;
    DatasetTableModel *m_model = nullptr;
    std::function<void(StatementScreen &)> m_runScreen;
    std::function<PartnerPrintServices()> m_printServices;
    bool m_showing = false;  // the window writes the year combo: no change event of its own
};

// The one register while it is open (null otherwise).
TPartnersForm *PartnersForm();
// Creates the register when it does not exist.
TPartnersForm &EnsurePartnersForm(TZelWorkspace &aWorkspace, QWidget *aParent);
// Frees the register and clears PartnersForm().
void FreePartnersForm();

// PartnersBtnClick of the main window: EnsurePartnersForm, shown modally, freed. Errors reach the
// user as a message.
void PartnersBtnClick(TZelWorkspace &aWorkspace, QWidget *aParent);

}  // namespace zel
