// The statement screens that are built, one line each.
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch21.h"
#include "statements/screens/ch22.h"
#include "statements/screens/ch25.h"
#include "statements/screens/ch26.h"
#include "statements/screens/ch29.h"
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
    RegisterStatementScreen(QStringLiteral("TFOV_CH11"), &Created<FOV_CH11, &EnsureFOV_CH11>);
    RegisterStatementScreen(QStringLiteral("TFOV_A11"), &Created<FOV_A11, &EnsureFOV_A11>);
    RegisterStatementScreen(QStringLiteral("TFOV_J11"), &Created<FOV_J11, &EnsureFOV_J11>);
    RegisterStatementScreen(QStringLiteral("TFOv_CH12"), &Created<FOv_CH12, &EnsureFOv_CH12>);
    RegisterStatementScreen(QStringLiteral("TFCh21"), &Created<FCh21, &EnsureFCh21>);
    RegisterStatementScreen(QStringLiteral("TFCH22"), &Created<FCH22, &EnsureFCH22>);
    RegisterStatementScreen(QStringLiteral("TFCh25"), &Created<FCh25, &EnsureFCh25>);
    RegisterStatementScreen(QStringLiteral("TFCH29"), &Created<FCH29, &EnsureFCH29>);
    RegisterStatementScreen(QStringLiteral("TFCh26"), &Created<FCh26, &EnsureFCh26>);
    RegisterStatementScreen(QStringLiteral("TFCH30"), &Created<FCH30, &EnsureFCH30>);
}

}  // namespace zel
