/*
 * A modal dialog that leaves the decisions to a PrintOptionsLogic, which judges the year, derives
 * the period and writes the settings. pull copies the controls into the logic's values, a logic
 * step works on them, and push shows the outcome, so a handler that calls the logic must keep that
 * order. Leaving the year box only marks a check as pending and queues it; OK, Cancel and a pick
 * from the list clear the mark before acting. The handlers store the result before closing, and
 * LaunchPrintOption reads it once exec returns.
 */
#include "printing/print_options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "platform/ui/date_picker.h"

namespace zel {

namespace {
QLineEdit *edit(const char *aName, QWidget *aParent) {
    auto *line = new QLineEdit(aParent);
    line->setObjectName(QString::fromLatin1(aName));
    return line;
}

QCheckBox *check(const char *aName, const QString &aCaption, QWidget *aParent) {
    auto *box = new QCheckBox(aCaption, aParent);
    box->setObjectName(QString::fromLatin1(aName));
    return box;
}
}  // namespace

TFPrintOption::TFPrintOption(bool aForImport, TZelWorkspace &aWorkspace, const CompanyDefinition &aDefinition,
                             QWidget *aParent, PrintOptionsLogic::Today aToday)
    : QDialog(aParent), m_logic(std::make_unique<PrintOptionsLogic>(aWorkspace, aDefinition, std::move(aToday), aForImport)) {
    setObjectName(QStringLiteral("FPrintOption"));
    // Before an import it asks the year of the balance file: its title names the import.
    setWindowTitle(aForImport ? QStringLiteral("إستقدام الحسابات من VEXA") : QStringLiteral("طبع البيانات"));
    // On top, and no buttons on the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setLayoutDirection(Qt::RightToLeft);

    YearLabel = new QLabel(aForImport ? QStringLiteral("ميزان لسنة") : QStringLiteral("طبع البيانات لسنة"), this);
    WhichYearComboBox = new QComboBox(this);
    WhichYearComboBox->setObjectName(QStringLiteral("WhichYearComboBox"));
    WhichYearComboBox->setEditable(true);
    // Typed text stays out of the list on Enter, so the items remain equal to the logic's Years,
    // which push compares.
    WhichYearComboBox->setInsertPolicy(QComboBox::NoInsert);
    WhichYearComboBox->setMaxVisibleItems(20);
    WhichYearComboBox->setMinimumContentsLength(6);
    // The matching year is completed in the box as the user types: a list opened by the typing would
    // take the first Enter or click on OK for itself.
    WhichYearComboBox->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // An editable combo is the focus proxy of its line edit, so the FocusOut after typing arrives
    // at the combo itself.
    WhichYearComboBox->installEventFilter(this);
    YearLabel->setBuddy(WhichYearComboBox);

    FromLabel = new QLabel(QStringLiteral("السنة المالية من"), this);
    FromDate = DayFirstDatePicker("FromDate", this);
    ToLabel = new QLabel(QStringLiteral("الى"), this);
    ToDate = DayFirstDatePicker("ToDate", this);

    ChBxPrintBlank = check("ChBxPrintBlank", QStringLiteral("طبع نموذج بيان فارغ"), this);
    ChBxAddAccNotXacted =
        check("ChBxAddAccNotXacted", QStringLiteral("إضافة الحسابات الغير واردة في الميزان الى تصريح رقم 15"), this);
    DepthGret3Digit = check("DepthGret3Digit", QStringLiteral("طبع حسابات الميزان كما إدخلت الميزان"), this);

    SignPanel = new QFrame(this);
    SignPanel->setObjectName(QStringLiteral("SignPanel"));
    SignPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    CompSignature = edit("CompSignature", SignPanel);
    CompPost = edit("CompPost", SignPanel);
    CompSignRegist = edit("CompSignRegist", SignPanel);
    CompSignRegist->setMaxLength(9);
    CompSignRegist->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CompSignRegist));
    CompSignDate = DayFirstDatePicker("CompSignDate", SignPanel);
    auto *sign = new QGridLayout(SignPanel);
    const std::pair<const char *, QWidget *> signFields[] = {{"إسم الموقع عن الشركة", CompSignature},
                                                             {"الصفة", CompPost},
                                                             {"رقم التسجيل", CompSignRegist},
                                                             {"التاريخ", CompSignDate}};
    int column = 0;
    for (const auto &[caption, field] : signFields) {
        // The captions are Arabic in narrow literals and need UTF-8 decoding, unlike the ASCII
        // object names. The column advances only after the field is added, so a caption in row 0
        // and its field in row 1 share it.
        sign->addWidget(new QLabel(QString::fromUtf8(caption), SignPanel), 0, column);
        sign->addWidget(field, 1, column++);
    }
    sign->setColumnStretch(0, 3);
    sign->setColumnStretch(1, 2);

    PrtOkBtn = new QPushButton(QStringLiteral("موافقة"), this);
    PrtOkBtn->setObjectName(QStringLiteral("PrtOkBtn"));
    // Enter in the year box clicks this button while the focus stays in the box, so no FocusOut
    // comes first; PrtOkBtnClick compares the texts for that case.
    PrtOkBtn->setDefault(true);
    BtnCancelPrint = new QPushButton(QStringLiteral("مغادرة"), this);
    BtnCancelPrint->setObjectName(QStringLiteral("BtnCancelPrint"));
    connect(PrtOkBtn, &QPushButton::clicked, this, &TFPrintOption::PrtOkBtnClick);
    connect(BtnCancelPrint, &QPushButton::clicked, this, &TFPrintOption::BtnCancelPrintClick);
    // A year picked from the list is checked at once, as leaving the box checks a typed one: its period
    // shows while the focus stays in the box.
    connect(WhichYearComboBox, &QComboBox::activated, this, [this] {
        m_exitPending = false;
        if (!WhichYearComboBoxExit()) focusYear();
    });

    auto *year = new QHBoxLayout;
    year->addWidget(YearLabel);
    year->addWidget(WhichYearComboBox);
    year->addStretch();
    auto *period = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(FromLabel), static_cast<QWidget *>(FromDate),
                       static_cast<QWidget *>(ToLabel), static_cast<QWidget *>(ToDate)})
        period->addWidget(w);
    period->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrtOkBtn);
    buttons->addWidget(BtnCancelPrint);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(year);
    layout->addLayout(period);
    for (QWidget *w : {ChBxPrintBlank, ChBxAddAccNotXacted, DepthGret3Digit}) layout->addWidget(w);
    layout->addWidget(SignPanel);
    layout->addLayout(buttons);
    // Not resizable, as a dialog of a few fields (in import mode fewer still): the window manager draws no
    // resize bar under the buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Hidden rather than left out: pull and push handle the same controls in both modes.
    if (aForImport) {
        for (QWidget *w : {static_cast<QWidget *>(FromLabel), static_cast<QWidget *>(FromDate),
                           static_cast<QWidget *>(ToLabel), static_cast<QWidget *>(ToDate),
                           static_cast<QWidget *>(ChBxPrintBlank), static_cast<QWidget *>(ChBxAddAccNotXacted),
                           static_cast<QWidget *>(DepthGret3Digit), static_cast<QWidget *>(SignPanel)})
            w->hide();
    }

    // Open must come before push, as it loads the years, signatory and period that the controls
    // show. If it throws, the constructor does not finish and the pointer in LaunchPrintOption
    // stays null.
    m_logic->Open();
    push();
}

TFPrintOption::~TFPrintOption() = default;

TIntModal TFPrintOption::LaunchPrintOption(bool aForImport, TZelWorkspace &aWorkspace,
                                           const CompanyDefinition &aDefinition, QWidget *aParent) {
    // The QPointer turns null if the parent is destroyed during exec and takes the dialog with it.
    // Free deletes what is left on each way out, by return or exception; deleting null does
    // nothing.
    QPointer<TFPrintOption> dialog;
    struct Free {
        QPointer<TFPrintOption> &dialog;
        ~Free() { delete dialog.data(); }
    } free{dialog};
    // A company database that cannot be read ends the dialog as cancelled, with the engine's message.
    try {
        dialog = new TFPrintOption(aForImport, aWorkspace, aDefinition, aParent ? aParent : QApplication::activeWindow());
        dialog->exec();
    } catch (const std::exception &e) {
        ShowAppFailure(e);
        return {};
    }
    // The result is copied before Free deletes the dialog. A dialog already gone counts as
    // cancelled, with year 0.
    return dialog ? dialog->Result() : TIntModal{};
}

// currentText is the text in the editor, so a typed year comes over even when the list lacks it.
// Years is not read back, since the user cannot change the items.
void TFPrintOption::pull() {
    PrintOptionsValues &v = m_logic->Values();
    v.Year = WhichYearComboBox->currentText();
    v.FromDate = FromDate->date();
    v.ToDate = ToDate->date();
    v.PrintBlank = ChBxPrintBlank->isChecked();
    v.AddAccNotXacted = ChBxAddAccNotXacted->isChecked();
    v.DepthGret3Digit = DepthGret3Digit->isChecked();
    v.CompSignature = CompSignature->text();
    v.CompPost = CompPost->text();
    v.CompSignRegist = CompSignRegist->text();
    v.CompSignDate = CompSignDate->date();
}

void TFPrintOption::push() {
    const PrintOptionsValues &v = m_logic->Values();
    QStringList items;
    for (int i = 0; i < WhichYearComboBox->count(); ++i) items << WhichYearComboBox->itemText(i);
    if (items != v.Years) {
        WhichYearComboBox->clear();
        WhichYearComboBox->addItems(v.Years);
    }
    // A year missing from the list gives index -1, and setCurrentIndex then empties the editor, so
    // the text has to be set after it. With items 2020 and 2021 and a typed 2023, the box is
    // cleared and then shows 2023 again. Neither call emits activated, so push does not start
    // another check.
    const int index = v.Years.indexOf(v.Year);
    WhichYearComboBox->setCurrentIndex(index);
    WhichYearComboBox->setEditText(v.Year);
    FromDate->setDate(v.FromDate);
    ToDate->setDate(v.ToDate);
    ChBxPrintBlank->setChecked(v.PrintBlank);
    ChBxAddAccNotXacted->setChecked(v.AddAccNotXacted);
    DepthGret3Digit->setChecked(v.DepthGret3Digit);
    CompSignature->setText(v.CompSignature);
    CompPost->setText(v.CompPost);
    CompSignRegist->setText(v.CompSignRegist);
    CompSignDate->setDate(v.CompSignDate);
}

void TFPrintOption::showEvent(QShowEvent *aEvent) {
    QDialog::showEvent(aEvent);
    focusYear();
}

bool TFPrintOption::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aWatched == WhichYearComboBox && aEvent->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(aEvent)->reason();
        QWidget *next = QApplication::focusWidget();
        // Not for its own list, another window, or the way out of the dialog.
        const bool leaving = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && isVisible() &&
                             next != BtnCancelPrint && !(next && WhichYearComboBox->isAncestorOf(next));
        if (leaving && !m_exitPending) {
            // The check may show a message and move the focus back, so it waits until this focus
            // change is over. The mark allows one queued check at a time.
            m_exitPending = true;
            QTimer::singleShot(0, this, &TFPrintOption::runPendingExit);
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// The queued call is not withdrawn; clearing m_exitPending is how the other handlers call it off.
void TFPrintOption::runPendingExit() {
    // Nothing once the dialog has ended meanwhile.
    if (!m_exitPending || !isVisible()) return;
    m_exitPending = false;
    if (!WhichYearComboBoxExit()) focusYear();
}

void TFPrintOption::focusYear() {
    WhichYearComboBox->setFocus(Qt::OtherFocusReason);
    WhichYearComboBox->lineEdit()->selectAll();
}

// An accepted year replaces both dates with the whole calendar year, over any edited by hand: 2021
// gives 1 January to 31 December 2021. On refusal the logic has put the greatest listed year back
// in its values, so push is needed in either case.
bool TFPrintOption::WhichYearComboBoxExit() {
    pull();
    const bool accepted = m_logic->YearExit();
    push();
    return accepted;
}

// The text comparison relies on Values().Year still being that of the last pull or push; a pull
// before it would make the two equal and skip the check.
void TFPrintOption::PrtOkBtnClick() {
    // A year typed and not yet checked on leaving the box (the box left for this button, or OK pressed
    // from within it) is checked first, so that the period always belongs to the year confirmed.
    if (m_exitPending || WhichYearComboBox->currentText() != m_logic->Values().Year) {
        m_exitPending = false;
        if (!WhichYearComboBoxExit()) {
            focusYear();
            return;
        }
    }
    pull();
    const PrintOptionsLogic::Outcome outcome = m_logic->Ok();
    push();
    switch (outcome) {
    case PrintOptionsLogic::Outcome::Stay:
        focusYear();
        break;
    case PrintOptionsLogic::Outcome::Ok:
        // Stored before accept, which ends the exec that LaunchPrintOption waits in.
        m_result = {m_logic->ChosenYear(), QDialog::Accepted};
        accept();
        break;
    // Comes from a year that was already empty at the last copy, as when the company has no
    // balance years and Enter is pressed in the box. A year the user has just erased is refused by
    // the check above instead.
    case PrintOptionsLogic::Outcome::Cancel:
        m_result = {0, QDialog::Rejected};
        reject();
        break;
    }
}

void TFPrintOption::BtnCancelPrintClick() {
    m_exitPending = false;
    // Escape rejects the dialog without coming here; m_result then still has its initial values,
    // which are these same two.
    m_result = {0, QDialog::Rejected};
    reject();
}

}  // namespace zel
