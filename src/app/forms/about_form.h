#pragma once
// The about box: the maker's contact details, the support link, the version and the approvals.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace zel {

class TZelURLlabel;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *aParent = nullptr);
    static void Launch();

    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    // The maker's name, postal address, telephone and mobile numbers (build settings).
    QLabel *MakerLabel = nullptr;
    QLabel *MakerAddressLabel = nullptr;
    QLabel *MakerPhoneLabel = nullptr;
    QLabel *MakerMobileLabel = nullptr;
    QLabel *WebSiteLabel = nullptr;
    QLabel *ApprovalLabel = nullptr;
    QLabel *HestraneLabelMail = nullptr;
    TZelURLlabel *LinkUrlLabel = nullptr;
    QLabel *VersionInfoLabel = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *CheckLglDoc = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;

public slots:
    void FormShow();
    void CheckLglDocClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void HestraneLabelMailClick() {}

protected:
    void showEvent(QShowEvent *aEvent) override;
};

}  // namespace zel
