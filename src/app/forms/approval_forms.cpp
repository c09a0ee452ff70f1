/*
 * Shows or prints one of two approval letters, chosen by an ApprovalLetter value. Picture and size
 * each come from one function, which the windows and the printing share, so both keep the same
 * proportions. When the picture is missing, each draws a frame in its place.
 */
#include "app/forms/approval_forms.h"

#include <QLabel>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "app/forms/launch_modal.h"
#include "core/values/messages.h"

namespace zel {

QPixmap ApprovalLetterPicture(ApprovalLetter aLetter) {
    return QPixmap(aLetter == ApprovalLetter::PrintedStatements ? QStringLiteral(":/app/approval/printed.png")
                                                                : QStringLiteral(":/app/approval/electronic.png"));
}

QSizeF ApprovalLetterPrintSize(ApprovalLetter aLetter) {
    return aLetter == ApprovalLetter::PrintedStatements ? QSizeF(169, 212) : QSizeF(194, 214);
}

void PrintApprovalLetter(ApprovalLetter aLetter, QPagedPaintDevice &aDevice) {
    constexpr qreal kMargin = 6.35;
    // Set before the painter starts on the device. With these margins A4 leaves 197.3 mm of width,
    // enough for the wider letter's 194 mm.
    aDevice.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter));
    QPainter painter(&aDevice);
    // Millimetres become device dots here: at 600 dpi there are about 23.62 dots per mm, so 169 mm
    // is about 3992 dots. The horizontal resolution serves both directions.
    const qreal dotsPerMm = aDevice.logicalDpiX() / 25.4;
    const QSizeF size = ApprovalLetterPrintSize(aLetter) * dotsPerMm;
    // The origin is the corner inside the margins, not the edge of the paper.
    const QRectF target(QPointF(0, 0), size);
    const QPixmap picture = ApprovalLetterPicture(aLetter);
    if (picture.isNull())
        painter.drawRect(target);
    else
        painter.drawPixmap(target, picture, picture.rect());
}

bool PrintApprovalLetterOnDefaultPrinter(ApprovalLetter aLetter) {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ShowAppMessage(QStringLiteral("There is no default printer currently selected"));
        return false;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    PrintApprovalLetter(aLetter, printer);
    return true;
}

ApprovalLetterForm::ApprovalLetterForm(ApprovalLetter aLetter, QWidget *aParent) : QDialog(aParent) {
    setLayoutDirection(Qt::RightToLeft);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setScaledContents(true);
    const QPixmap picture = ApprovalLetterPicture(aLetter);
    if (picture.isNull())
        Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    else
        Image1->setPixmap(picture);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    const QSizeF mm = ApprovalLetterPrintSize(aLetter);
    // The height is fixed and the width follows the printed proportions: 841 * 169 / 212 gives 670
    // pixels, 841 * 194 / 214 gives 762.
    resize(qRound(841 * mm.width() / mm.height()), 841);
}

TFormDocLegal::TFormDocLegal(QWidget *aParent) : ApprovalLetterForm(ApprovalLetter::PrintedStatements, aParent) {
    setObjectName(QStringLiteral("FormDocLegal"));
    setWindowTitle(QStringLiteral("الموافقة الرسمية"));
    // Keeps the window from being shrunk below the height it opens with.
    setMinimumHeight(841);
}

void TFormDocLegal::Launch() { LaunchModal<TFormDocLegal>(); }

TTFormLglOnlineSubmision::TTFormLglOnlineSubmision(QWidget *aParent)
    : ApprovalLetterForm(ApprovalLetter::ElectronicSubmission, aParent) {
    setObjectName(QStringLiteral("TFormLglOnlineSubmision"));
    setWindowTitle(QStringLiteral("الموافقة الرسمية للتصريح الإلكتروني"));
}

void TTFormLglOnlineSubmision::Launch() { LaunchModal<TTFormLglOnlineSubmision>(); }

}  // namespace zel
