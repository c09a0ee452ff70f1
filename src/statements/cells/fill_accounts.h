#pragma once
// The account-list dialog: the user edits the codes or code prefixes of one account cell, one a
// line. Only "موافقة" gives a result the caller stores: the lines as the program reads them (Arabic-Indic
// digits as digits, "−" as "-", no blanks, no empty line); a line it cannot read is refused by name.

#include <QDialog>

#include "statements/cells/cell_model.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace zel {

class TFFillAccounts : public QDialog {
    Q_OBJECT
public:
    explicit TFFillAccounts(QWidget *aParent = nullptr);

    // Shows the dialog for one cell: its component name, the list (lines), the cell code for the
    // caption. Contents, the memo's lines, only when the result is Ok.
    static TStrModal LaunchCompAccountForm(const QString &aEditField, const QString &aMemo, const QString &aCaption);

    // The steps before the modal loop: the memo's text (when a cell is named) and the caption.
    void Prepare(const QString &aEditField, const QString &aMemo, const QString &aCaption);
    TModalResult ModalResult() const { return m_result; }
    // The memo's lines joined by line breaks.
    QString MemoText() const;
    TStrModal Result() const;

    QLabel *Label1 = nullptr;
    QPlainTextEdit *AccountMemo = nullptr;
    QFrame *BottomPanel = nullptr;
    QPushButton *ApplyBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void AccountMemoChange();
    void ApplyBtnClick();
    void CancelBtnClick();

protected:
    void closeEvent(QCloseEvent *aEvent) override;
    void reject() override;

private:
    TModalResult m_result = mrNone;
    QString m_contents;  // the lines as confirmed
};

}  // namespace zel
