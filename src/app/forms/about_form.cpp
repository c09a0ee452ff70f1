/*
 * Builds the about box from build settings and wires its buttons to the approval windows and
 * letter printing. Settings left empty hide their labels, and the layout then fits the dialog to
 * what remains. The constructor creates and places the widgets; the link type and version text are
 * filled in by FormShow(), which showEvent runs each time the dialog is shown. The widgets are
 * children of the dialog and go with it.
 */
#include "app/forms/about_form.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/zel_url_label.h"
#include "app/forms/approval_forms.h"
#include "app/forms/launch_modal.h"
#include "zel_build_config.h"

namespace zel {

namespace {
// A label of a build setting, hidden when the build leaves it empty.
QLabel *settingLabel(const char *aValue, QWidget *aParent, const QString &aPrefix = QString()) {
    auto *label = new QLabel(aPrefix + QString::fromUtf8(aValue), aParent);
    // Tests the bare value, not the prefixed text, so an empty telephone number does not leave a
    // lone "Tel: " on show. The pointer is read here and must not be null.
    label->setVisible(*aValue != '\0');
    return label;
}
}  // namespace

TFormAbout::TFormAbout(QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("عن Zelvana"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);

    // The picture is not part of the program: a bevelled frame holds its place.
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedSize(120, 120);
    Image1 = new QLabel(Panel1);
    // Image1 is in no layout, so its place is fixed by hand. The frame style and the fixed size
    // come first because contentsRect() depends on both.
    Image1->setGeometry(Panel1->contentsRect());

    MakerLabel = settingLabel(build::kMakerName, this);
    MakerAddressLabel = settingLabel(build::kMakerAddress, this);
    MakerPhoneLabel = settingLabel(build::kMakerPhone, this, QStringLiteral("Tel: "));
    MakerMobileLabel = settingLabel(build::kMakerMobile, this, QStringLiteral("Mobile: "));
    // The dialog runs right to left; these two lines are turned back so that prefix and number
    // read in left-to-right order.
    for (QLabel *label : {MakerPhoneLabel, MakerMobileLabel}) label->setLayoutDirection(Qt::LeftToRight);
    WebSiteLabel = settingLabel(build::kWebSite, this);
    ApprovalLabel = settingLabel(build::kApprovalReference, this);
    HestraneLabelMail = new QLabel(QStringLiteral("e-mail:"), this);
    LinkUrlLabel = new TZelURLlabel(this);
    // Passing the "e-mail:" label as leader hides it along with the link when there is no support
    // address.
    LinkUrlLabel->SetAddressCaption(QString::fromUtf8(build::kSupportMail), QString(), HestraneLabelMail);
    VersionInfoLabel = new QLabel(this);
    Label7 = new QLabel(QStringLiteral("Including the MOF online submission"), this);

    CheckLglDoc = new QPushButton(QStringLiteral("الموافقة الرسمية للطبع"), this);
    BitBtn1 = new QPushButton(QStringLiteral("طبع الموافقة"), this);
    BitBtn2 = new QPushButton(QStringLiteral("موافقة التصريح الإلكتروني"), this);
    BitBtn3 = new QPushButton(QStringLiteral("طبع الموافقة"), this);
    BitBtn2->hide();
    BitBtn3->hide();
    connect(CheckLglDoc, &QPushButton::clicked, this, &TFormAbout::CheckLglDocClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAbout::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormAbout::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormAbout::BitBtn3Click);

    auto *mail = new QHBoxLayout;
    mail->addWidget(HestraneLabelMail);
    mail->addWidget(LinkUrlLabel);
    mail->addStretch();
    auto *details = new QVBoxLayout;
    for (QLabel *label : {MakerLabel, MakerAddressLabel, MakerPhoneLabel, MakerMobileLabel}) details->addWidget(label);
    details->addWidget(WebSiteLabel);
    details->addLayout(mail);
    for (QWidget *w : {VersionInfoLabel, ApprovalLabel, Label7}) details->addWidget(w);
    details->addStretch();
    // The hidden buttons share the places of the visible ones.
    auto *buttons = new QGridLayout;
    buttons->addWidget(CheckLglDoc, 0, 0);
    buttons->addWidget(BitBtn2, 0, 0);
    buttons->addWidget(BitBtn1, 0, 1);
    buttons->addWidget(BitBtn3, 0, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(Panel1, 0, Qt::AlignTop);
    top->addLayout(details);
    // Installing this layout on the dialog is what gives the nested ones an owner: until added to
    // it, top and buttons belong to nobody.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Holds the dialog at its size hint: the user cannot resize it, and hidden labels leave no
    // gap.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormAbout::Launch() { LaunchModal<TFormAbout>(); }

void TFormAbout::showEvent(QShowEvent *aEvent) {
    QDialog::showEvent(aEvent);
    FormShow();
}

void TFormAbout::FormShow() {
    LinkUrlLabel->SetAddressType(atEMail);
    VersionInfoLabel->setText(QStringLiteral("version ") + QString::fromUtf8(build::kVersion));
}

void TFormAbout::CheckLglDocClick() { TFormDocLegal::Launch(); }

// The result is not needed here: with no default printer the function has already told the user.
void TFormAbout::BitBtn1Click() { PrintApprovalLetterOnDefaultPrinter(ApprovalLetter::PrintedStatements); }

void TFormAbout::BitBtn2Click() { TTFormLglOnlineSubmision::Launch(); }

void TFormAbout::BitBtn3Click() { PrintApprovalLetterOnDefaultPrinter(ApprovalLetter::ElectronicSubmission); }

}  // namespace zel
