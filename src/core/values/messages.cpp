#include "core/values/messages.h"

#include <QCoreApplication>

#include "core/values/format.h"
#include "platform/ui/prompts.h"

namespace zel {

void ShowMessageBox(const QString &aText, const QString &aCaption) { prompts().message(aText, aCaption); }

void ShowAppMessage(const QString &aText) { prompts().message(aText, QCoreApplication::applicationName()); }

void ShowMessageBoxFmt(const QString &aFormat, const QVariantList &aArgs, const QString &aCaption) {
    prompts().message(FormatStr(aFormat, aArgs), aCaption);
}

void ShowFormattedMessage(const QString &aFormat, const QVariantList &aArgs) {
    prompts().message(FormatStr(aFormat, aArgs), QString());
}

bool ConfirmBox(const QString &aText, const QString &aCaption) { return prompts().confirm(aText, aCaption); }

bool ConfirmBoxNoCaption(const QString &aText) { return ConfirmBox(aText, QString()); }

bool ConfirmBoxFmt(const QString &aText, const QString &aCaption) {
    return ConfirmBox(FormatStr(QStringLiteral("%s"), {aText}), aCaption);
}

}  // namespace zel
