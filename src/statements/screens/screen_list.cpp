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

void RegisterBuiltStatementScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltScreen<FPage3, &EnsureFPage3>("TFPage3");
    RegisterBuiltScreen<FormA1p3, &EnsureFormA1p3>("TFormA1p3");
    RegisterBuiltScreen<FJ2Page3, &EnsureFJ2Page3>("TFJ2Page3");
    RegisterBuiltScreen<FHPage3, &EnsureFHPage3>("TFHPage3");
    RegisterBuiltScreen<FOV_CH11, &EnsureFOV_CH11>("TFOV_CH11");
    RegisterBuiltScreen<FOV_A11, &EnsureFOV_A11>("TFOV_A11");
    RegisterBuiltScreen<FOV_J11, &EnsureFOV_J11>("TFOV_J11");
    RegisterBuiltScreen<FOv_CH12, &EnsureFOv_CH12>("TFOv_CH12");
    RegisterBuiltScreen<SCH13, &EnsureFCh13>("TFCh13");
    RegisterBuiltScreen<FH13, &EnsureFH13>("TFH13");
    RegisterBuiltScreen<FA13, &EnsureFA13>("TFA13");
    RegisterBuiltScreen<FF13, &EnsureFF13>("TFF13");
    RegisterBuiltScreen<FOV_CH16, &EnsureFOV_CH16>("TFOV_CH16");
    RegisterBuiltScreen<FOV_J16, &EnsureFOV_J16>("TFOV_J16");
    RegisterBuiltScreen<FOV_CH18, &EnsureFOV_CH18>("TFOV_CH18");
    RegisterBuiltScreen<FCh20, &EnsureFCh20>("TFCh20");
    RegisterBuiltScreen<FOV_CH14, &EnsureFOV_CH14>("TFOV_CH14");
    RegisterBuiltScreen<FCh21, &EnsureFCh21>("TFCh21");
    RegisterBuiltScreen<FCH22, &EnsureFCH22>("TFCH22");
    RegisterBuiltScreen<FCh23, &EnsureFCh23>("TFCh23");
    RegisterBuiltScreen<FCh25, &EnsureFCh25>("TFCh25");
    RegisterBuiltScreen<FCH29, &EnsureFCH29>("TFCH29");
    RegisterBuiltScreen<FCh26, &EnsureFCh26>("TFCh26");
    RegisterBuiltScreen<FCH30, &EnsureFCH30>("TFCH30");
    RegisterBuiltScreen<FCH31, &EnsureFCH31>("TFCH31");
    RegisterBuiltScreen<FCH32, &EnsureFCH32>("TFCH32");
    RegisterBuiltScreen<FCH33, &EnsureFCH33>("TFCH33");
    RegisterBuiltScreen<FCH34, &EnsureFCH34>("TFCH34");
    RegisterBuiltScreen<FCH35, &EnsureFCH35>("TFCH35");
    RegisterBuiltScreen<FCh38, &EnsureFCh38>("TFCh38");
    RegisterBuiltScreen<FCh39, &EnsureFCh39>("TFCh39");
    RegisterBuiltScreen<FCh41, &EnsureFCh41>("TFCh41");
    RegisterBuiltScreen<FH41, &EnsureFH41>("TFH41");
    RegisterBuiltScreen<FCh42, &EnsureFCh42>("TFCh42");
    RegisterBuiltScreen<FCh43, &EnsureFCh43>("TFCh43");
    RegisterBuiltScreen<FCh44, &EnsureFCh44>("TFCh44");
    RegisterBuiltScreen<FH44, &EnsureFH44>("TFH44");
    RegisterBuiltScreen<FA47, &EnsureFA47>("TFA47");
    RegisterBuiltScreen<FA48, &EnsureFA48>("TFA48");
    RegisterBuiltScreen<FCh50, &EnsureFCh50>("TFCh50");
    RegisterBuiltScreen<FCh51, &EnsureFCh51>("TFCh51");
    RegisterBuiltScreen<FCH52, &EnsureFCH52>("TFCH52");
    RegisterBuiltScreen<FCH53, &EnsureFCH53>("TFCH53");
    RegisterBuiltScreen<FH46, &EnsureFH46>("TFH46");
    RegisterBuiltScreen<FormH54, &EnsureFormH54>("TFormH54");
    RegisterBuiltScreen<FormH55, &EnsureFormH55>("TFormH55");
    RegisterBuiltScreen<FormH56, &EnsureFormH56>("TFormH56");
    RegisterBuiltScreen<FormH57, &EnsureFormH57>("TFormH57");
    RegisterBuiltScreen<FormH58, &EnsureFormH58>("TFormH58");
}

}  // namespace zel
