#pragma once
// The company-selection tab (CompSelectSheet): the folder picker, the search controls, the create and
// open buttons and the identity panel of the company. The register logic drives it; the picker starts
// at the data root and reaches the whole file system.

#include <QWidget>

#include "platform/ui/folder_picker.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class CompanySelectPage : public QWidget {
    Q_OBJECT
public:
    explicit CompanySelectPage(const QString &aDataRoot, QWidget *aParent = nullptr);

    // The directory of the folder picker (no trailing separator).
    QString directory() const { return DirListBox->directory(); }
    // Makes aPath the picker's directory and shows it; runs no click handler.
    void setDirectory(const QString &aPath) { DirListBox->setDirectory(aPath); }

    FolderPicker *DirListBox = nullptr;
    QPushButton *SearchBtn = nullptr;
    QLabel *CompSearchLabel = nullptr;
    QLineEdit *CompSearchEdit = nullptr;
    QPushButton *StartSearchBtn = nullptr;
    QWidget *CompBtnsPnel = nullptr;
    QPushButton *CreateBtn = nullptr;
    QPushButton *ModifyBtn = nullptr;
    QWidget *CompInfoPanel = nullptr;
    QLineEdit *DBCode = nullptr;
    QLineEdit *CompName = nullptr;
    QComboBox *CmbCompType = nullptr;
    QLineEdit *DBRegist = nullptr;

signals:
    // The user clicked a folder of the picker; it is now the directory.
    void folderClicked();
};

}  // namespace zel
