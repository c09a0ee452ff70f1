#include "partners/partners_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "accounts/balance_years.h"
#include "core/company/company.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "partners/partner_print_run.h"
#include "partners/screens/partner_screen_list.h"
#include "platform/ui/balloon.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "statements/cells/statement_screen.h"
#include "statements/screens/statement_dispatch.h"

namespace zel {

namespace {

QPointer<TPartnersForm> g_partnersForm;

QPushButton *Button(QWidget *aParent, const QString &aName, const QString &aCaption) {
    auto *button = new QPushButton(aCaption, aParent);
    button->setObjectName(aName);
    return button;
}

}  // namespace

TPartnersForm::TPartnersForm(TZelWorkspace &aWorkspace, QWidget *aParent, std::function<QStringList()> aWorkingYears)
    : QDialog(aParent), m_ws(aWorkspace) {
    // The statement buttons find the personal-declaration screens registered by class.
    RegisterPartnerScreens();
    setObjectName(QStringLiteral("PartnersForm"));
    setWindowTitle(kPartnersCaption);
    setLayoutDirection(Qt::RightToLeft);
    if (!aWorkingYears) aWorkingYears = [&ws = m_ws] { return CompanyBalanceYears(ws); };
    m_logic = std::make_unique<PartnersRegisterLogic>(m_ws.Company(), m_ws.FCompanyType, std::move(aWorkingYears));
    buildControls();

    // FormShow: captions by type, browse mode, the grid over the register.
    const PartnerTypeInfo &info = m_logic->TypeInfo();
    BtnPartnerCreate->setText(info.CreateCaption);
    BtnPartnerModify->setText(info.ModifyCaption);
    BtnPartnerDelete->setText(info.DeleteCaption);
    BitBtnF3->setText(info.BitBtnF3Caption);
    rebindGrid();
    showCurrentPartner();
    showYears();
    applyStates();
    NewYearPnl->setVisible(ChkCreateNewYear->isChecked());
}

TPartnersForm::~TPartnersForm() {
    if (m_model) m_model->setCursor(nullptr);
}

void TPartnersForm::buildControls() {
    auto *column = new QVBoxLayout(this);

    PartnersGrid = new DataGrid(this);
    PartnersGrid->setObjectName(QStringLiteral("PartnersGrid"));
    PartnersGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PartnersGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_model = new DatasetTableModel(this);
    GridColumn code;
    code.field = QStringLiteral("CODE");
    code.title = QStringLiteral("رمز ");
    code.readOnly = true;
    code.width = 90;
    GridColumn name;
    name.field = QStringLiteral("NAME");
    name.title = QStringLiteral("اسم");
    name.readOnly = true;
    name.width = 300;
    m_model->setColumns({code, name});
    PartnersGrid->setGridModel(m_model);
    PartnersGrid->horizontalHeader()->setStretchLastSection(true);
    PartnersGrid->setMinimumHeight(180);
    column->addWidget(PartnersGrid);
    connect(m_model, &GridModel::currentRowChanged, this, [this](int) { PartnersDSDataChange(); });

    auto *fields = new QGridLayout;
    CodeTxt = new QLineEdit(this);
    CodeTxt->setObjectName(QStringLiteral("CodeTxt"));
    CodeTxt->setMaxLength(9);
    NameTxt = new QLineEdit(this);
    ShowUserTextInItsDirection(NameTxt);
    NameTxt->setObjectName(QStringLiteral("NameTxt"));
    NameTxt->setMaxLength(50);
    fields->addWidget(new QLabel(QStringLiteral("رمز"), this), 0, 0);
    fields->addWidget(CodeTxt, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("اسم"), this), 1, 0);
    fields->addWidget(NameTxt, 1, 1);
    column->addLayout(fields);
    connect(CodeTxt, &QLineEdit::textChanged, this, &TPartnersForm::CodeTxtChange);
    connect(NameTxt, &QLineEdit::textChanged, this, &TPartnersForm::CodeTxtChange);
    connect(CodeTxt, &QLineEdit::editingFinished, this, &TPartnersForm::CodeTxtExit);

    auto *edit = new QHBoxLayout;
    BtnPartnerCreate = Button(this, QStringLiteral("BtnPartnerCreate"), QStringLiteral("خلق شريك"));
    BtnPartnerModify = Button(this, QStringLiteral("BtnPartnerModify"), QStringLiteral("تعديل شريك"));
    BtnPartnerDelete = Button(this, QStringLiteral("BtnPartnerDelete"), QStringLiteral("إلغاء شريك"));
    BtnOk = Button(this, QStringLiteral("BtnOk"), kOkCaption);
    BtnCancel = Button(this, QStringLiteral("BtnCancel"), QStringLiteral("إلغاء"));
    for (QPushButton *b : {BtnPartnerCreate, BtnPartnerModify, BtnPartnerDelete, BtnOk, BtnCancel}) {
        b->setAutoDefault(false);
        edit->addWidget(b);
    }
    column->addLayout(edit);
    connect(BtnPartnerCreate, &QPushButton::clicked, this, &TPartnersForm::BtnPartnerCreateClick);
    connect(BtnPartnerModify, &QPushButton::clicked, this, &TPartnersForm::BtnPartnerModifyClick);
    connect(BtnPartnerDelete, &QPushButton::clicked, this, &TPartnersForm::BtnPartnerDeleteClick);
    connect(BtnOk, &QPushButton::clicked, this, &TPartnersForm::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TPartnersForm::BtnCancelClick);

    auto *years = new QHBoxLayout;
    LabelTaabi2at = new QLabel(QStringLiteral("تعبئة التصاريح عن سنة:"), this);
    LabelTaabi2at->setObjectName(QStringLiteral("LabelTaabi2at"));
    ComboTaabiiatYear = new QComboBox(this);
    ComboTaabiiatYear->setObjectName(QStringLiteral("ComboTaabiiatYear"));
    ComboTaabiiatYear->setEditable(false);  // a year is only chosen from the list
    ComboTaabiiatYear->setMaxVisibleItems(5);
    ChkCreateNewYear = new QCheckBox(QStringLiteral("خلق سنة جديدة"), this);
    ChkCreateNewYear->setObjectName(QStringLiteral("ChkCreateNewYear"));
    years->addWidget(LabelTaabi2at);
    years->addWidget(ComboTaabiiatYear);
    years->addWidget(ChkCreateNewYear);
    years->addStretch();
    column->addLayout(years);
    connect(ComboTaabiiatYear, &QComboBox::currentIndexChanged, this, &TPartnersForm::ComboTaabiiatYearChange);
    connect(ChkCreateNewYear, &QCheckBox::clicked, this, &TPartnersForm::ChkCreateNewYearClick);

    NewYearPnl = new QFrame(this);
    NewYearPnl->setObjectName(QStringLiteral("NewYearPnl"));
    NewYearPnl->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QHBoxLayout(NewYearPnl);
    TaabiatYear = new QLineEdit(NewYearPnl);
    TaabiatYear->setObjectName(QStringLiteral("TaabiatYear"));
    TaabiatYear->setMaxLength(4);
    ApplyNewYear = Button(NewYearPnl, QStringLiteral("ApplyNewYear"), QStringLiteral("موافقة"));
    CancelNewYear = Button(NewYearPnl, QStringLiteral("CancelNewYear"), QStringLiteral("إلغاء"));
    panel->addWidget(TaabiatYear);
    panel->addWidget(ApplyNewYear);
    panel->addWidget(CancelNewYear);
    column->addWidget(NewYearPnl);
    // TaabiatYearKeyPress: a typed character that is no digit empties the field.
    connect(TaabiatYear, &QLineEdit::textEdited, this, [this](const QString &aText) {
        for (QChar c : aText)
            if (!NewYearKeyPasses(c)) {
                TaabiatYear->clear();
                TaabiatYear->setFocus();
                return;
            }
    });
    connect(ApplyNewYear, &QPushButton::clicked, this, &TPartnersForm::ApplyNewYearClick);
    connect(CancelNewYear, &QPushButton::clicked, this, &TPartnersForm::CancelNewYearClick);

    auto *statements = new QGridLayout;
    const auto statementButton = [this](const char *aName, const char *aCaption) {
        QPushButton *b = Button(this, QString::fromLatin1(aName), QString::fromUtf8(aCaption));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, name = QString::fromLatin1(aName)] { StatementButtonClick(name); });
        return b;
    };
    QPushButton **buttonSlots[] = {&BtnF1, &BtnF2, &BtnF3, &BtnF4, &BtnF21, &BtnF26, &BitBtnF3, &BitBtnF4};
    int i = 0;
    for (const PartnerStatementButton &entry : PartnerStatementButtons()) {
        *buttonSlots[i] = statementButton(entry.Button, entry.Caption);
        statements->addWidget(*buttonSlots[i], i / 4, i % 4);
        ++i;
    }
    column->addLayout(statements);

    auto *print = new QHBoxLayout;
    OnScreenBtn = Button(this, QStringLiteral("OnScreenBtn"), QStringLiteral("طبع على الشاشة"));
    OnPrinterBtn = Button(this, QStringLiteral("OnPrinterBtn"), QStringLiteral("طبع على الطابعة"));
    OnScreenBtn->setAutoDefault(false);
    OnPrinterBtn->setAutoDefault(false);
    print->addWidget(OnScreenBtn);
    print->addWidget(OnPrinterBtn);
    print->addStretch();
    column->addLayout(print);
    connect(OnScreenBtn, &QPushButton::clicked, this, &TPartnersForm::OnScreenBtnClick);
    connect(OnPrinterBtn, &QPushButton::clicked, this, &TPartnersForm::OnPrinterBtnClick);
    // Not resizable: the window manager draws no resize bar under the buttons. The size holds the buttons a
    // person's entry shows, so none moves when they show.
    setFixedSize(640, 520);
}

void TPartnersForm::applyStates() {
    const PartnerControlStates s = m_logic->States();
    BtnPartnerCreate->setEnabled(s.CreateEnabled);
    BtnPartnerModify->setEnabled(s.ModifyEnabled);
    BtnPartnerDelete->setEnabled(s.DeleteEnabled);
    BtnOk->setVisible(s.OkVisible);
    BtnCancel->setVisible(s.CancelVisible);
    OnScreenBtn->setVisible(s.PrintButtonsVisible);
    OnPrinterBtn->setVisible(s.PrintButtonsVisible);
    OnScreenBtn->setEnabled(s.PrintButtonsEnabled);
    OnPrinterBtn->setEnabled(s.PrintButtonsEnabled);
    CodeTxt->setEnabled(s.CodeEnabled);
    NameTxt->setEnabled(s.NameEnabled);
    LabelTaabi2at->setEnabled(s.YearLabelEnabled);
    ComboTaabiiatYear->setEnabled(s.YearComboEnabled);
    ChkCreateNewYear->setEnabled(s.NewYearBoxEnabled);
    ChkCreateNewYear->setVisible(s.NewYearBoxVisible);
    for (QPushButton *b : {BtnF1, BtnF2, BtnF3, BtnF4, BtnF21, BtnF26, BitBtnF4}) b->setEnabled(s.StatementButtonsEnabled);
    BitBtnF3->setEnabled(s.BitBtnF3Enabled);
    PartnersGrid->setEnabled(!m_logic->Editing());
}

void TPartnersForm::showYears() {
    m_showing = true;
    ComboTaabiiatYear->clear();
    ComboTaabiiatYear->addItems(m_logic->Years());
    ComboTaabiiatYear->setCurrentIndex(m_logic->SelectedYear());
    m_showing = false;
}

void TPartnersForm::showCurrentPartner() {
    if (!m_logic->HasPartners()) return;
    CodeTxt->setText(m_logic->CurrentPartnerCode());
    NameTxt->setText(m_logic->CurrentPartnerName());
}

void TPartnersForm::rebindGrid() {
    // Detaching and attaching the grid again is a model reset.
    m_model->setCursor(nullptr);
    if (m_logic->HasPartners()) m_model->setCursor(&m_logic->Partners());
}

void TPartnersForm::balloon(QWidget *aControl, const QString &aText) {
    ShowControlBubble(aControl, aText, kBalloonTitle, bblWarning, false);
}

void TPartnersForm::PartnersDSDataChange() {
    if (m_logic->Editing() || !m_logic->HasPartners()) return;
    m_logic->PartnerChanged();
    showCurrentPartner();
    showYears();
    applyStates();
}

void TPartnersForm::BtnPartnerCreateClick() {
    if (!m_logic->CreatePartner()) return;
    CodeTxt->clear();
    NameTxt->clear();
    applyStates();
    CodeTxt->setFocus();
}

void TPartnersForm::BtnPartnerModifyClick() {
    if (!m_logic->ModifyPartner()) return;
    applyStates();
    NameTxt->setFocus();
}

void TPartnersForm::BtnPartnerDeleteClick() {
    try {
        if (m_logic->DeletePartner()) rebindGrid();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
    if (m_logic->HasPartners()) {
        showCurrentPartner();
    } else {
        CodeTxt->clear();
        NameTxt->clear();
    }
    showYears();
    applyStates();
}

void TPartnersForm::CodeTxtChange() { BtnOk->setText(OkCaptionOf(CodeTxt->text(), NameTxt->text())); }

void TPartnersForm::CodeTxtExit() {
    if (!m_logic->Editing()) return;
    const PartnersRegisterLogic::CodeExit exit = m_logic->LeaveCode(CodeTxt->text());
    if (exit.Code != CodeTxt->text()) CodeTxt->setText(exit.Code);
    if (exit.Duplicate) {
        balloon(CodeTxt, kPartnerCodeExists);
        CodeTxt->setFocus();
    } else if (!m_logic->Inserting() && !exit.Code.isEmpty()) {
        BtnOk->setEnabled(true);
        NameTxt->setFocus();
    }
}

void TPartnersForm::BtnOkClick() {
    using R = PartnersRegisterLogic::OkResult;
    R result = R::NotEditing;
    try {
        result = m_logic->Ok(CodeTxt->text(), NameTxt->text());
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
    switch (result) {
    case R::NoCode:
        balloon(CodeTxt, kEnterCode);
        CodeTxt->setFocus();
        break;
    case R::NoName:
        balloon(NameTxt, kEnterPartnerName);
        NameTxt->setFocus();
        break;
    case R::DuplicateCode:
        balloon(CodeTxt, kPartnerCodeExists);
        CodeTxt->setFocus();
        break;
    case R::Posted: {
        const QString code = m_logic->CurrentPartnerCode();
        rebindGrid();
        m_logic->Partners().findKey({code});
        showCurrentPartner();
        showYears();
        break;
    }
    case R::NotEditing: break;
    }
    applyStates();
}

void TPartnersForm::BtnCancelClick() {
    m_logic->Cancel();
    rebindGrid();
    if (m_logic->HasPartners()) showCurrentPartner();
    else {
        CodeTxt->clear();
        NameTxt->clear();
    }
    showYears();
    applyStates();
}

void TPartnersForm::ChkCreateNewYearClick() { NewYearPnl->setVisible(ChkCreateNewYear->isChecked()); }

void TPartnersForm::ApplyNewYearClick() {
    if (m_logic->ApplyNewYear(TaabiatYear->text())) {
        showYears();
        ChkCreateNewYear->setChecked(false);
        NewYearPnl->setVisible(false);
    } else {
        TaabiatYear->setFocus();
        balloon(TaabiatYear, kInvalidYear);
    }
    applyStates();
}

void TPartnersForm::CancelNewYearClick() {
    ChkCreateNewYear->setChecked(false);
    NewYearPnl->setVisible(false);
}

void TPartnersForm::ComboTaabiiatYearChange(int aIndex) {
    if (!m_showing) m_logic->SelectYear(aIndex);
}

void TPartnersForm::StatementButtonClick(const QString &aButton) {
    try {
        const QString screenClass = PartnerScreenOf(aButton, m_logic->CompanyType());
        if (screenClass.isEmpty()) return;
        const StatementScreenFactory factory = FindStatementScreen(screenClass);
        if (!factory) return;  // the screen is not built yet
        std::unique_ptr<StatementScreen> screen(factory(CellContext(m_ws, m_logic.get()), this));
        if (!screen) return;
        if (m_runScreen)
            m_runScreen(*screen);
        else
            screen->exec();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
}

PrintContext TPartnersForm::printContext() {
    PrintContext context;
    context.companyType = m_ws.FCompanyType;
    context.amended = m_ws.ChkModification;
    context.legalForm = m_ws.FCompanyChakl;
    context.company = m_ws.Company() ? m_ws.Company() : CurrentCompany();
    context.cells.emplace(m_ws, m_logic.get());
    return context;
}

void TPartnersForm::OnScreenBtnClick() {
    PartnerPrintServices services = m_printServices ? m_printServices() : StandardPartnerPrintServices(this);
    if (!services.SetWaitCursor)
        services.SetWaitCursor = [](bool aWait) {
            if (aWait) QApplication::setOverrideCursor(Qt::WaitCursor);
            else QApplication::restoreOverrideCursor();
        };
    PartnerPrintRun run(printContext(), std::move(services));
    run.PreviewPartnerDeclarations();
}

void TPartnersForm::OnPrinterBtnClick() {
    PartnerPrintServices services = m_printServices ? m_printServices() : StandardPartnerPrintServices(this);
    if (!services.SetWaitCursor)
        services.SetWaitCursor = [](bool aWait) {
            if (aWait) QApplication::setOverrideCursor(Qt::WaitCursor);
            else QApplication::restoreOverrideCursor();
        };
    if (!services.SetPartnerControlsEnabled)
        services.SetPartnerControlsEnabled = [this](bool aEnabled) {
            if (aEnabled) m_logic->Partners().enableControls();
            else m_logic->Partners().disableControls();
        };
    PartnerPrintRun run(printContext(), std::move(services));
    run.PrintPartnerDeclarations();
}

void TPartnersForm::LaunchPartnersForm(TZelWorkspace &aWorkspace, QWidget *aParent) {
    try {
        EnsurePartnersForm(aWorkspace, aParent).exec();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
    FreePartnersForm();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

TPartnersForm *PartnersForm() { return g_partnersForm.data(); }

TPartnersForm &EnsurePartnersForm(TZelWorkspace &aWorkspace, QWidget *aParent) {
    if (!g_partnersForm) g_partnersForm = new TPartnersForm(aWorkspace, aParent);
    return *g_partnersForm;
}

void FreePartnersForm() {
    delete g_partnersForm.data();
    g_partnersForm = nullptr;
}

void PartnersBtnClick(TZelWorkspace &aWorkspace, QWidget *aParent) {
    if (!aWorkspace.HasCompany()) return;
    TPartnersForm::LaunchPartnersForm(aWorkspace, aParent);
}

}  // namespace zel
