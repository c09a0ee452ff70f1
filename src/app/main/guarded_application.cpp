/*
 * Wraps Qt's event delivery in a ladder of catches, from the database error down to the catch-all,
 * so that a failed delivery is reported and then counts as not handled.
 */
#include "app/main/guarded_application.h"

#include <exception>

#include "core/values/messages.h"
#include "platform/dataset/db_error.h"

namespace zel {

namespace {
void ShowRuntimeError(const QString &aText) {
    ShowFormattedMessage(QStringLiteral("Zelvana Runtime Error:\r%s"), {aText});
}
}  // namespace

bool DeliverGuarded(const std::function<bool()> &aDeliver) {
    try {
        return aDeliver();
    } catch (const dataset::DbError &e) {
        // An error already told to the user is not shown twice; the result is false all the same.
        if (!e.told()) ShowRuntimeError(e.text());
    } catch (const std::exception &e) {
        ShowRuntimeError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowRuntimeError(QStringLiteral("unknown error"));
    }
    return false;
}

bool ZelApplication::notify(QObject *aReceiver, QEvent *aEvent) {
    return DeliverGuarded([&] { return QApplication::notify(aReceiver, aEvent); });
}

}  // namespace zel
