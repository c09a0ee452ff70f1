#include "statements/screens/ch32.h"

#include "statements/catalogue/statement_catalogue.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif); }
// The kind is left to the caller because the digits-only cells differ: the years are identifiers,
// while the duration in CH32_7 is an integer.
CellDeclaration Digits(const QString &aCode, K aKind, int aLength) {
    return Cell(aCode).Kind(aKind).MaxLen(aLength).Filter(&TFCH32::Ch32_6KeyPress);
}

}  // namespace

TFCH32::TFCH32(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

// A static function, so that its address can be handed to Filter without a screen object; the test
// itself is the shared one for digit cells.
bool TFCH32::Ch32_6KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

ScreenDeclaration TFCH32::Declaration() {
    // The window title comes from the statement catalogue, while the heading below is a literal of
    // its own, so changing one leaves the other as it is.
    ScreenDeclaration d(QStringLiteral("FCH32"), StatementCatalogue::Title(32, StatementFamily::CH));
    d.Header(QStringLiteral("QRHeader"), 32, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بالاعفاءات الضريبية لغايات تشجيع الإستثمارات"));
    d.Row(QString(), QStringLiteral("سبب الاعفاء الضريبي")).Add(Text(QStringLiteral("CH32_1")));
    d.Row(QString(), QString()).Add(Text(QStringLiteral("CH32_2")));
    d.Row(QString(), QStringLiteral("رقم مرسوم الاعفاء"))
        .Add(Text(QStringLiteral("CH32_3")))
        .Add(Cell(QStringLiteral("CH32_4")).Kind(K::tshDate).Captioned(QString(), QStringLiteral("تاريخه")));
    // The date beside CH32_5 is CH32_8, out of sequence because 6 and 7 belong to the two rows
    // below.
    d.Row(QString(), QStringLiteral("رقم قرار الإعفاء"))
        .Add(Text(QStringLiteral("CH32_5")))
        .Add(Cell(QStringLiteral("CH32_8")).Kind(K::tshDate).Captioned(QString(), QStringLiteral("تاريخه")));
    d.Row(QString(), QStringLiteral("سنة بدء الاقتطاع")).Add(Digits(QStringLiteral("CH32_6"), K::tshIdentif, 4));
    d.Row(QString(), QStringLiteral("مدة الإعفاء الضريبي")).Add(Digits(QStringLiteral("CH32_7"), K::tshInteger, 2));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("السنة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("أرباح (خسائر) الدورة المالية")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("الأرباح المعفاة")))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("الضريبة المخفضة")));
    // The codes keep %1 for the line number. Column 1 is a year and is left out of the
    // recalculation; the three amount columns trigger it.
    d.Rows(1, 10, QString(), QString(),
           {Digits(QStringLiteral("CH32_%1_1"), K::tshIdentif, 4),
            Cell(QStringLiteral("CH32_%1_2")).Kind(K::tshAmount).Recalc(),  // Ch32_1_3Exit
            Cell(QStringLiteral("CH32_%1_3")).Kind(K::tshPostiveAmount).Recalc(),
            Cell(QStringLiteral("CH32_%1_4")).Kind(K::tshPostiveAmount).Recalc()});
    d.Row(QString(), QStringLiteral("المجموع"))
        .Add(Cell(QStringLiteral("CH32_11_1")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("CH32_11_2")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("CH32_11_3")).Kind(K::tshSum));
    // CH32_12_1 and CH32_12_2 are entered amounts; the calculation does not derive them from the
    // lines above.
    d.Row(QStringLiteral("350"), QStringLiteral("المبلغ المسموح اقتطاعه عن السنة المالية الحالية"))
        .Add(Cell(QStringLiteral("CH32_12_1")).Kind(K::tshAmount));
    d.Row(QStringLiteral("360"), QString()).Add(Cell(QStringLiteral("CH32_12_2")).Kind(K::tshAmount));
    d.Row(QString(), QStringLiteral("ملاحظات")).Add(Text(QStringLiteral("CH32_13_1")));
    d.Row(QString(), QString()).Add(Text(QStringLiteral("CH32_14_1")));
    d.Calculation = &TFCH32::SumUpdate;
    return d;
}

void TFCH32::SumUpdate(ScreenCells &c) {
    for (int column = 2; column <= 4; ++column)
        c.SetWhole(QStringLiteral("CH32_11_%1").arg(column - 1),
                   c.Sum(QStringLiteral("CH32_%1_") + QString::number(column), 1, 10));
}

void EnsureFCH32(const CellContext &aContext, QWidget *aParent) {
    if (!FCH32) FCH32 = new TFCH32(aContext, aParent);
}

}  // namespace zel
