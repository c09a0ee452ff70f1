/*
 * Sends message and confirmation texts to the prompt service, formatting them first where
 * arguments are given. Failures are shown from their exception text.
 */
#include "core/values/messages.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "core/values/format.h"
#include "platform/dataset/db_error.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/prompts.h"

namespace zel {

void ShowMessageBox(const QString &aText, const QString &aCaption) { prompts().message(aText, aCaption); }

void ShowAppMessage(const QString &aText) { prompts().message(aText, QCoreApplication::applicationName()); }

void ShowAppFailure(const std::exception &aError) {
    // The cast gives null for an exception of another type, which is then shown.
    const auto *engine = dynamic_cast<const dataset::DbError *>(&aError);
    if (engine && engine->told()) return;
    ShowAppMessage(QString::fromUtf8(aError.what()));
}

void ShowMessageBoxFmt(const QString &aFormat, const QVariantList &aArgs, const QString &aCaption) {
    // The text is formatted before the box opens, so a bad directive raises FormatError and
    // nothing is shown.
    prompts().message(FormatStr(aFormat, aArgs), aCaption);
}

void ShowFormattedMessage(const QString &aFormat, const QVariantList &aArgs) {
    prompts().message(FormatStr(aFormat, aArgs), QString());
}

bool ConfirmBox(const QString &aText, const QString &aCaption) { return prompts().confirm(aText, aCaption); }

bool ConfirmBoxNoCaption(const QString &aText) { return ConfirmBox(aText, QString()); }

bool ConfirmBoxFmt(const QString &aText, const QString &aCaption) {
    // The text goes in as an argument, so a percent sign in it stays a plain character.
    return ConfirmBox(FormatStr(QStringLiteral("%s"), {aText}), aCaption);
}

QString AmountOverflowWhere(const QString &aWhere, const QString &aOverflowText) {
    // The brackets belong to the match, so "(1,250.00)" is isolated as one piece.
    static const QRegularExpression number(QStringLiteral("\\(?[0-9][0-9,.]*\\)?"));
    QString text;
    qsizetype from = 0;
    for (auto it = number.globalMatch(aOverflowText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // In "Amount (1,250.00) too large" the match runs from 7 to 17: the first 7 characters are
        // copied as they are, then the number between its isolates, and from becomes 17.
        text += aOverflowText.mid(from, m.capturedStart() - from) + QChar(kLeftToRightIsolate) + m.captured() +
                QChar(kPopDirectionalIsolate);
        from = m.capturedEnd();
    }
    // What follows the last number, or the whole text when it holds none.
    text += aOverflowText.mid(from);
    return IsolateLeftToRightRuns(aWhere) + QStringLiteral(": ") + text;
}

}  // namespace zel
