#include "partners/partner_share.h"

#include "core/values/amounts.h"
#include "statements/cells/cell_model.h"

namespace zel {

namespace {
constexpr int kShareDecimals = 2;
}  // namespace

QString PartnerShareText(TAmount aShare) {
    const TAmount share = RoundAmount(kShareDecimals, aShare);
    // As many decimals as the share has, up to two.
    const std::int64_t hundredths = share.scaled() / (TAmount::kScale / 100);
    const int decimals = hundredths % 100 == 0 ? 0 : hundredths % 10 == 0 ? 1 : 2;
    return FormatAmount(decimals, false, share);
}

void KeepShareDecimals(CellModel &aCell) {
    aCell.OnExit = [before = aCell.OnExit](CellModel &aSender) {
        if (before) before(aSender);
        const TAmount share = aSender.FAmountValue();
        const TAmount kept = RoundAmount(kShareDecimals, share);
        if (kept != share) aSender.SetAmountValue(kept);
    };
}

}  // namespace zel
