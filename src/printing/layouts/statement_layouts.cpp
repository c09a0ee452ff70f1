// Every statement layout, registered by its class name: one line a layout. The placeholders come
// first; each layout registered after them replaces its own.
#include "printing/layouts/balance_sheet.h"
#include "printing/layouts/capital_partners.h"
#include "printing/layouts/fch15.h"
#include "printing/layouts/cash_flow.h"
#include "printing/layouts/fch1_p3.h"
#include "printing/layouts/front_pages.h"
#include "printing/layouts/holding_statements.h"
#include "printing/layouts/income_statement.h"
#include "printing/layouts/page3_families.h"
#include "printing/layouts/payment_lists.h"
#include "printing/layouts/placeholder_layout.h"
#include "printing/layouts/rep_ch20.h"
#include "printing/layouts/rep_ch21.h"
#include "printing/layouts/rep_ch22.h"
#include "printing/layouts/rep_ch23.h"
#include "printing/layouts/rep_ch25.h"
#include "printing/layouts/rep_ch26.h"
#include "printing/layouts/rep_ch29.h"
#include "printing/layouts/rep_ch30.h"
#include "printing/layouts/rep_ch31.h"
#include "printing/layouts/rep_ch32.h"
#include "printing/layouts/rep_ch33.h"
#include "printing/layouts/rep_ch34.h"
#include "printing/layouts/rep_ch38.h"
#include "printing/layouts/rep_ch39.h"
#include "printing/layouts/rep_ch50_51.h"
#include "printing/layouts/rep_ch41.h"
#include "printing/layouts/rep_ch42.h"
#include "printing/layouts/rep_ch43_44.h"
#include "printing/layouts/rept_ch35.h"
#include "printing/layouts/result_statement.h"
#include "printing/layouts/supplementary_result.h"
#include "printing/layouts/tax_result.h"

namespace zel {

void RegisterStatementLayouts(LayoutRegistry &aRegistry) {
    RegisterPlaceholderLayouts(aRegistry);
    aRegistry.add<TRepCH25>();
    aRegistry.add<TRepCH26>();
    aRegistry.add<TRepCH29>();
    aRegistry.add<TRepCH30>();
    aRegistry.add<TRepCH31>();
    aRegistry.add<TRepCH32>();
    aRegistry.add<TRepCH33>();
    aRegistry.add<TRepCH34>();
    aRegistry.add<TReptCH35>();
    aRegistry.add<TRepCH39>();
    aRegistry.add<TFCH11_1>();
    aRegistry.add<TFCH11_2>();
    aRegistry.add<TFA11_2>();
    aRegistry.add<TFF11p1>();
    aRegistry.add<TFF11_2>();
    aRegistry.add<TFJ11_1>();
    aRegistry.add<TFCH12_1>();
    aRegistry.add<TFCH12_2>();
    aRegistry.add<TFCh1p3>();
    aRegistry.add<TRepA1p3Form>();
    aRegistry.add<TFH1p3>();
    aRegistry.add<TFG3Page3>();
    aRegistry.add<TFCH16_1>();
    aRegistry.add<TFCH16_2>();
    aRegistry.add<TFJ16>();
    aRegistry.add<TFCH18_1>();
    aRegistry.add<TFCH18_2>();
    aRegistry.add<TFCH15>();
    aRegistry.add<TRepCH20p1>();
    aRegistry.add<TRepCh20p2>();
    aRegistry.add<TRepCH20Input>();
    aRegistry.add<TFCH14>();
    aRegistry.add<TFEmpty_CH14>();
    aRegistry.add<TFCHpage0>();
    aRegistry.add<TFHpage0>();
    aRegistry.add<TFCHPage1>();
    aRegistry.add<TFHPage1>();
    aRegistry.add<TFAPage1>();
    aRegistry.add<TF2Page1>();
    aRegistry.add<TFGPage2>();
    aRegistry.add<TFPage2>();
    aRegistry.add<TAPage2>();
    aRegistry.add<TF2Page2>();
    aRegistry.add<TJ2Page2>();
    aRegistry.add<TFHPage2>();
    aRegistry.add<TREPCH21>();
    aRegistry.add<TRepCh22>();
    aRegistry.add<TRepCH23p1>();
    aRegistry.add<TRepCH23p2>();
    aRegistry.add<TRepJ37>();
    aRegistry.add<TRepCH38>();
    aRegistry.add<TRepCH50>();
    aRegistry.add<TRepCH51>();
    aRegistry.add<TRepCH52>();
    aRegistry.add<TRepCH53>();
    aRegistry.add<TRepH46>();
    aRegistry.add<TRepCH47>();
    aRegistry.add<TRepA48>();
    aRegistry.add<TFHRep54>();
    aRegistry.add<TFHRep55>();
    aRegistry.add<TFRepH56>();
    aRegistry.add<TFHRep57>();
    aRegistry.add<TFRepH58>();
    aRegistry.add<TRepCH41>();
    aRegistry.add<TRepH41>();
    aRegistry.add<TRepH412>();
    aRegistry.add<TRepCH42>();
    aRegistry.add<TRepCH43>();
    aRegistry.add<TRepCH44>();
    aRegistry.add<TRepH44p2>();
    aRegistry.add<TRepCH13>();
    aRegistry.add<TRepH13>();
    aRegistry.add<TRepA13>();
    aRegistry.add<TRepF13>();
}

}  // namespace zel
