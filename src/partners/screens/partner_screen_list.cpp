// The built partner screens, one line each.
#include "partners/screens/partner_screen_list.h"

#include "partners/screens/fa49.h"
#include "partners/screens/form_f14.h"
#include "partners/screens/ff4.h"
#include "partners/screens/form_f3.h"
#include "partners/screens/fp1_1.h"
#include "partners/screens/fp1_3.h"
#include "partners/screens/fp1_2.h"
#include "partners/screens/fp_21.h"
#include "partners/screens/fp_26.h"
#include "statements/screens/statement_dispatch.h"

namespace zel {

namespace {

template <auto &Global, auto Ensure>
StatementScreen *Created(const CellContext &aContext, QWidget *aParent) {
    Ensure(aContext, aParent);
    return Global.data();
}

}  // namespace

void RegisterPartnerScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStatementScreen(QStringLiteral("TFP1_1"), &Created<FP1_1, &EnsureFP1_1>);
    RegisterStatementScreen(QStringLiteral("TFormF3"), &Created<FormF3, &EnsureFormF3>);
    RegisterStatementScreen(QStringLiteral("TFA49"), &Created<FA49, &EnsureFA49>);
    RegisterStatementScreen(QStringLiteral("TFP1_3"), &Created<FP1_3, &EnsureFP1_3>);
    RegisterStatementScreen(QStringLiteral("TFP1_2"), &Created<FP1_2, &EnsureFP1_2>);
    RegisterStatementScreen(QStringLiteral("TFormF14"), &Created<FormF14, &EnsureFormF14>);
    RegisterStatementScreen(QStringLiteral("TFF4"), &Created<FF4, &EnsureFF4>);
    RegisterStatementScreen(QStringLiteral("TFP_21"), &Created<FP_21, &EnsureFP_21>);
    RegisterStatementScreen(QStringLiteral("TFP_26"), &Created<FP_26, &EnsureFP_26>);
}

}  // namespace zel
