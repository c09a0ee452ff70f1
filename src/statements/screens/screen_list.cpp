// The statement screens that are built, one line each.
#include "statements/screens/a47.h"
#include "statements/screens/ch1_page3.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch13.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"
#include "statements/screens/ch20.h"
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
#include "statements/screens/ch43.h"
#include "statements/screens/ch44.h"
#include "statements/screens/ch50.h"
#include "statements/screens/ch51.h"
#include "statements/screens/ch52.h"
#include "statements/screens/ch53.h"
#include "statements/screens/h41.h"
#include "statements/screens/page3_jh.h"
#include "statements/screens/holding.h"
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
    RegisterStatementScreen(QStringLiteral("TFPage3"), &Created<FPage3, &EnsureFPage3>);
    RegisterStatementScreen(QStringLiteral("TFormA1p3"), &Created<FormA1p3, &EnsureFormA1p3>);
    RegisterStatementScreen(QStringLiteral("TFJ2Page3"), &Created<FJ2Page3, &EnsureFJ2Page3>);
    RegisterStatementScreen(QStringLiteral("TFHPage3"), &Created<FHPage3, &EnsureFHPage3>);
    RegisterStatementScreen(QStringLiteral("TFOV_CH11"), &Created<FOV_CH11, &EnsureFOV_CH11>);
    RegisterStatementScreen(QStringLiteral("TFOV_A11"), &Created<FOV_A11, &EnsureFOV_A11>);
    RegisterStatementScreen(QStringLiteral("TFOV_J11"), &Created<FOV_J11, &EnsureFOV_J11>);
    RegisterStatementScreen(QStringLiteral("TFOv_CH12"), &Created<FOv_CH12, &EnsureFOv_CH12>);
    RegisterStatementScreen(QStringLiteral("TFCh13"), &Created<SCH13, &EnsureFCh13>);
    RegisterStatementScreen(QStringLiteral("TFH13"), &Created<FH13, &EnsureFH13>);
    RegisterStatementScreen(QStringLiteral("TFA13"), &Created<FA13, &EnsureFA13>);
    RegisterStatementScreen(QStringLiteral("TFF13"), &Created<FF13, &EnsureFF13>);
    RegisterStatementScreen(QStringLiteral("TFOV_CH16"), &Created<FOV_CH16, &EnsureFOV_CH16>);
    RegisterStatementScreen(QStringLiteral("TFOV_J16"), &Created<FOV_J16, &EnsureFOV_J16>);
    RegisterStatementScreen(QStringLiteral("TFOV_CH18"), &Created<FOV_CH18, &EnsureFOV_CH18>);
    RegisterStatementScreen(QStringLiteral("TFCh20"), &Created<FCh20, &EnsureFCh20>);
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
    RegisterStatementScreen(QStringLiteral("TFCh43"), &Created<FCh43, &EnsureFCh43>);
    RegisterStatementScreen(QStringLiteral("TFCh44"), &Created<FCh44, &EnsureFCh44>);
    RegisterStatementScreen(QStringLiteral("TFH44"), &Created<FH44, &EnsureFH44>);
    RegisterStatementScreen(QStringLiteral("TFA47"), &Created<FA47, &EnsureFA47>);
    RegisterStatementScreen(QStringLiteral("TFA48"), &Created<FA48, &EnsureFA48>);
    RegisterStatementScreen(QStringLiteral("TFCh50"), &Created<FCh50, &EnsureFCh50>);
    RegisterStatementScreen(QStringLiteral("TFCh51"), &Created<FCh51, &EnsureFCh51>);
    RegisterStatementScreen(QStringLiteral("TFCH52"), &Created<FCH52, &EnsureFCH52>);
    RegisterStatementScreen(QStringLiteral("TFCH53"), &Created<FCH53, &EnsureFCH53>);
    RegisterStatementScreen(QStringLiteral("TFH46"), &Created<FH46, &EnsureFH46>);
    RegisterStatementScreen(QStringLiteral("TFormH54"), &Created<FormH54, &EnsureFormH54>);
    RegisterStatementScreen(QStringLiteral("TFormH55"), &Created<FormH55, &EnsureFormH55>);
    RegisterStatementScreen(QStringLiteral("TFormH56"), &Created<FormH56, &EnsureFormH56>);
    RegisterStatementScreen(QStringLiteral("TFormH57"), &Created<FormH57, &EnsureFormH57>);
    RegisterStatementScreen(QStringLiteral("TFormH58"), &Created<FormH58, &EnsureFormH58>);
}

}  // namespace zel
