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

void RegisterPartnerScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltScreen<FP1_1, &EnsureFP1_1>("TFP1_1");
    RegisterBuiltScreen<FormF3, &EnsureFormF3>("TFormF3");
    RegisterBuiltScreen<FA49, &EnsureFA49>("TFA49");
    RegisterBuiltScreen<FP1_3, &EnsureFP1_3>("TFP1_3");
    RegisterBuiltScreen<FP1_2, &EnsureFP1_2>("TFP1_2");
    RegisterBuiltScreen<FormF14, &EnsureFormF14>("TFormF14");
    RegisterBuiltScreen<FF4, &EnsureFF4>("TFF4");
    RegisterBuiltScreen<FP_21, &EnsureFP_21>("TFP_21");
    RegisterBuiltScreen<FP_26, &EnsureFP_26>("TFP_26");
}

}  // namespace zel
