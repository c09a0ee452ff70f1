#include "statements/cells/fill_accounts.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/prompts.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/list_reading.h"

namespace zel {

namespace {

// The start of a refused line, as a message can show it: a pasted line may be a megabyte long and hold
// control characters, which would garble the message or cut it short.
QString RefusedListLineStart(const QString &aLine) {
    constexpr qsizetype kShown = 20;
    const QString trimmed = aLine.trimmed();
    qsizetype end = std::min(trimmed.size(), kShown);
    if (end < trimmed.size() && end > 0 && trimmed.at(end - 1).isHighSurrogate()) --end;
    QString start = trimmed.left(end);
    for (QChar &c : start)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) c = QChar::ReplacementCharacter;
    if (end < trimmed.size()) start += QStringLiteral("…");
    return start;
}

}  // namespace

TFFillAccounts::TFFillAccounts(QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("FFillAccounts"));
    setWindowTitle(QStringLiteral("Accounts to be displayed"));
    setModal(true);
    // Fixed size: the client area of the design, within the window's own constraints.
    setFixedSize(389, 216);

    Label1 = new QLabel(QStringLiteral("Each Account should be added in a separate line"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont italic = Label1->font();
    italic.setItalic(true);
    Label1->setFont(italic);
    QPalette maroon = Label1->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label1->setPalette(maroon);

    AccountMemo = new QPlainTextEdit(this);
    AccountMemo->setObjectName(QStringLiteral("AccountMemo"));
    AccountMemo->setLayoutDirection(Qt::LeftToRight);
    // Tab leaves the list for the buttons: an account list holds no tab.
    AccountMemo->setTabChangesFocus(true);
    QPalette tip = AccountMemo->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    AccountMemo->setPalette(tip);

    BottomPanel = new QFrame(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    ApplyBtn = new QPushButton(QStringLiteral("موافقة"), BottomPanel);
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    CancelBtn = new QPushButton(QStringLiteral("مغادرة"), BottomPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Auto-default, so that Enter on a focused button presses it; Enter in the list is the list's own.
    auto *buttons = new QHBoxLayout(BottomPanel);
    buttons->addWidget(ApplyBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(AccountMemo, 1);
    layout->addWidget(BottomPanel);

    ApplyBtn->hide();
    connect(AccountMemo, &QPlainTextEdit::textChanged, this, &TFFillAccounts::AccountMemoChange);
    connect(ApplyBtn, &QPushButton::clicked, this, &TFFillAccounts::ApplyBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFFillAccounts::CancelBtnClick);
}

void TFFillAccounts::Prepare(const QString &aEditField, const QString &aMemo, const QString &aCaption) {
    if (!aEditField.isEmpty()) {
        AccountMemo->blockSignals(true);
        AccountMemo->setPlainText(SplitAccountList(aMemo).join(QLatin1Char('\n')));
        AccountMemo->blockSignals(false);
    }
    CancelBtn->show();
    setWindowTitle(QStringLiteral("Accounts to be displayed in cell %1").arg(aCaption));
}

void TFFillAccounts::AccountMemoChange() { ApplyBtn->show(); }

void TFFillAccounts::ApplyBtnClick() {
    // Stored as the program reads it; a line it still cannot read is refused, and the dialog stays.
    QStringList lines;
    const QStringList typedLines = AccountMemo->toPlainText().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < typedLines.size(); ++i) {
        const QString line = NormalizedListLine(typedLines[i]);
        if (line.isEmpty()) continue;
        if (!IsReadableListLine(line)) {
            // Named by its number in the list and its first characters.
            prompts().message(QStringLiteral("لا يمكن قراءة السطر %1 (\u2066%2\u2069): يُكتب في كل سطر رقم حساب واحد، "
                                             "أو رقم حساب تسبقه علامة \"-\" لاستثنائه.")
                                  .arg(QString::number(i + 1), RefusedListLineStart(typedLines[i])),
                              windowTitle());
            return;
        }
        lines << line;
    }
    m_contents = JoinAccountList(lines);
    m_result = mrOk;
    done(QDialog::Accepted);
}

void TFFillAccounts::CancelBtnClick() {
    m_result = mrAbort;
    done(QDialog::Rejected);
}

// Closing the window (or Escape) gives Cancel.
void TFFillAccounts::reject() {
    if (m_result == mrNone) m_result = mrCancel;
    QDialog::reject();
}

void TFFillAccounts::closeEvent(QCloseEvent *aEvent) {
    if (m_result == mrNone) m_result = mrCancel;
    QDialog::closeEvent(aEvent);
}

QString TFFillAccounts::MemoText() const {
    QStringList lines = AccountMemo->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return JoinAccountList(lines);
}

TStrModal TFFillAccounts::Result() const {
    TStrModal result;
    result.ModalResult = m_result;
    if (m_result == mrOk) result.Contents = m_contents;
    return result;
}

TStrModal TFFillAccounts::LaunchCompAccountForm(const QString &aEditField, const QString &aMemo, const QString &aCaption) {
    QPointer<TFFillAccounts> form = new TFFillAccounts(QApplication::activeWindow());
    struct Release {
        QPointer<TFFillAccounts> &form;
        ~Release() { delete form.data(); }
    } release{form};
    form->Prepare(aEditField, aMemo, aCaption);
    form->exec();
    return form ? form->Result() : TStrModal();
}

}  // namespace zel
