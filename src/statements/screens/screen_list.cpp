// The statement screens that are built, one line each.
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch14.h"
#include "statements/screens/ch21.h"
#include "statements/screens/ch22.h"
#include "statements/screens/ch23.h"
#include "statements/screens/ch25.h"
#include "statements/screens/ch26.h"
#include "statements/screens/ch29.h"
#include "statements/screens/ch30.h"
#include "statements/screens/ch31.h"
#include "statements/screens/ch32.h"
#include "statements/screens/ch33.h"
#include "statements/screens/ch34.h"
#include "statements/screens/ch35.h"
#include "statements/screens/ch38.h"
#include "statements/screens/ch39.h"
#include "statements/screens/ch41.h"
#include "statements/screens/ch42.h"
#include "statements/screens/h41.h"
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
    RegisterStatementScreen(QStringLiteral("TFOV_CH14"), &Created<FOV_CH14, &EnsureFOV_CH14>);
    RegisterStatementScreen(QStringLiteral("TFCh21"), &Created<FCh21, &EnsureFCh21>);
    RegisterStatementScreen(QStringLiteral("TFCH22"), &Created<FCH22, &EnsureFCH22>);
    RegisterStatementScreen(QStringLiteral("TFCh23"), &Created<FCh23, &EnsureFCh23>);
    RegisterStatementScreen(QStringLiteral("TFCh25"), &Created<FCh25, &EnsureFCh25>);
    RegisterStatementScreen(QStringLiteral("TFCH29"), &Created<FCH29, &EnsureFCH29>);
    RegisterStatementScreen(QStringLiteral("TFCh26"), &Created<FCh26, &EnsureFCh26>);
    RegisterStatementScreen(QStringLiteral("TFCH30"), &Created<FCH30, &EnsureFCH30>);
    RegisterStatementScreen(QStringLiteral("TFCH31"), &Created<FCH31, &EnsureFCH31>);
    RegisterStatementScreen(QStringLiteral("TFCH32"), &Created<FCH32, &EnsureFCH32>);
    RegisterStatementScreen(QStringLiteral("TFCH33"), &Created<FCH33, &EnsureFCH33>);
    RegisterStatementScreen(QStringLiteral("TFCH34"), &Created<FCH34, &EnsureFCH34>);
    RegisterStatementScreen(QStringLiteral("TFCH35"), &Created<FCH35, &EnsureFCH35>);
    RegisterStatementScreen(QStringLiteral("TFCh38"), &Created<FCh38, &EnsureFCh38>);
    RegisterStatementScreen(QStringLiteral("TFCh39"), &Created<FCh39, &EnsureFCh39>);
    RegisterStatementScreen(QStringLiteral("TFCh41"), &Created<FCh41, &EnsureFCh41>);
    RegisterStatementScreen(QStringLiteral("TFH41"), &Created<FH41, &EnsureFH41>);
    RegisterStatementScreen(QStringLiteral("TFCh42"), &Created<FCh42, &EnsureFCh42>);
}

}  // namespace zel
