#pragma once
// The two Ministry of Finance approval letters: shown in a window of their own, or printed on one A4
// page. The letters' pictures are looked up in the resources; without them a plain frame stands in.

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPagedPaintDevice;

namespace zel {

enum class ApprovalLetter {
    PrintedStatements,     // approval of the printed statements
    ElectronicSubmission,  // approval of the electronic submission
};

// The letter's picture; null when the program was built without it.
QPixmap ApprovalLetterPicture(ApprovalLetter aLetter);
// Size of the picture on the printed page, in millimetres.
QSizeF ApprovalLetterPrintSize(ApprovalLetter aLetter);

// Draws the letter on one A4 page with 6.35 mm margins.
void PrintApprovalLetter(ApprovalLetter aLetter, QPagedPaintDevice &aDevice);
// Prints the letter on the default printer; with no printer says so and prints nothing.
bool PrintApprovalLetterOnDefaultPrinter(ApprovalLetter aLetter);

// A window filled with one approval letter, stretched and centred.
class ApprovalLetterForm : public QDialog {
    Q_OBJECT
public:
    ApprovalLetterForm(ApprovalLetter aLetter, QWidget *aParent);
    QLabel *Image1 = nullptr;
};

class TFormDocLegal : public ApprovalLetterForm {
    Q_OBJECT
public:
    explicit TFormDocLegal(QWidget *aParent = nullptr);
    static void Launch();
};

class TTFormLglOnlineSubmision : public ApprovalLetterForm {
    Q_OBJECT
public:
    explicit TTFormLglOnlineSubmision(QWidget *aParent = nullptr);
    static void Launch();
};

}  // namespace zel
