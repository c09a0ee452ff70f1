#include "statements/screens/ch43.h"

#include "statements/catalogue/statement_catalogue.h"

namespace zel {

TFCh43::TFCh43(const CellContext &aContext, QWidget *aParent)
    : CounterpartScreen(Declaration(), 43, false, aContext, aParent) {}

ScreenDeclaration TFCh43::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh43"), StatementCatalogue::Title(43, StatementFamily::CH));
    d.Header(QStringLiteral("QRHeader"), 43, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRLabel27"),
            QStringLiteral("بيان بالمبالغ المدفوعة بدل خلو، شراء مؤسسة، تملك حصص في شركات أشخاص أو محدودة المسؤولية أو "
                           "أسهم في شركات مساهمة"));
    CounterpartPage::Declare(d, 43, false);
    d.Calculation = &TFCh43::SumUpdate;
    // The boxes load once, on show, and are saved on close; the combos follow every activation.
    d.OnActivate = &CounterpartScreen::SetCombosOf;
    return d;
}

void EnsureFCh43(const CellContext &aContext, QWidget *aParent) {
    if (!FCh43) FCh43 = new TFCh43(aContext, aParent);
}

}  // namespace zel
