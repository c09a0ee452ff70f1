// The statement screens that are built, one line each.
#include "statements/screens/ch26.h"
#include "statements/screens/ch30.h"
#include "statements/screens/statement_dispatch.h"

namespace zel {

namespace {

template <auto &Global, auto Ensure>
StatementScreen *Created(const CellContext &aContext, QWidget *aParent) {
    Ensure(aContext, aParent);
    return Global.data();
}

}  // namespace

void RegisterBuiltStatementScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStatementScreen(QStringLiteral("TFCh26"), &Created<FCh26, &EnsureFCh26>);
    RegisterStatementScreen(QStringLiteral("TFCH30"), &Created<FCH30, &EnsureFCH30>);
}

}  // namespace zel
