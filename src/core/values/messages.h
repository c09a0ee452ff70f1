#pragma once
// Message boxes and confirmations, all through the prompt service.

#include <QString>
#include <QVariantList>
#include <exception>

namespace zel {

void ShowMessageBox(const QString &aText, const QString &aCaption);
// Captioned with the application title.
void ShowAppMessage(const QString &aText);
// A caught failure, captioned as above, unless the data layer told it already as it passed it on.
void ShowAppFailure(const std::exception &aError);
void ShowMessageBoxFmt(const QString &aFormat, const QVariantList &aArgs, const QString &aCaption);
// Empty caption.
void ShowFormattedMessage(const QString &aFormat, const QVariantList &aArgs);
// Yes/No with No the default; true for Yes.
bool ConfirmBox(const QString &aText, const QString &aCaption);
bool ConfirmBoxNoCaption(const QString &aText);
bool ConfirmBoxFmt(const QString &aText, const QString &aCaption);

// The text of an amount past the range with where it stands ("البيان ش 11، الخانة CH11_1_1"): the
// place first, then the overflow's own text, each number in it (with its brackets) and each code of
// the place held left to right, so that a right-to-left line does not turn them round.
QString AmountOverflowWhere(const QString &aWhere, const QString &aOverflowText);

}  // namespace zel
