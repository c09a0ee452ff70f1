/*
 * Builds a dialog with a read-only text box above a copy button and a close button and shows it
 * without blocking the caller; WA_DeleteOnClose destroys it on closing, so a caller that keeps the
 * pointer needs a QPointer or the destroyed signal.
 */
#include "platform/ui/copyable_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

QDialog *ShowCopyableText(QWidget *aParent, const QString &aTitle, const QString &aText) {
    auto *box = new QDialog(aParent);
    box->setObjectName(QStringLiteral("CopyableTextBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(aTitle);
    auto *text = new QPlainTextEdit(box);
    text->setObjectName(QStringLiteral("CopyableText"));
    text->setReadOnly(true);
    text->setPlainText(aText);
    auto *copy = new QPushButton(QStringLiteral("نسخ"), box);
    copy->setObjectName(QStringLiteral("CopyButton"));
    auto *close = new QPushButton(QStringLiteral("إغلاق"), box);
    // The lambda holds its own copy of the text, so the button copies the whole of it whatever is
    // selected in the box.
    QObject::connect(copy, &QPushButton::clicked, box, [aText] { QApplication::clipboard()->setText(aText); });
    QObject::connect(close, &QPushButton::clicked, box, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
    box->resize(520, 420);
    box->show();
    return box;
}

}  // namespace zel
