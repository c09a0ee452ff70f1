/*
 * Lays out the industrial development exemption screen and derives its totals and running
 * balances. The ceiling in CH33_7 and the deductions in column 3 of the ten yearly lines go to the
 * shared RunningBalances routine, whose results fill column 4. Declaration and SumUpdate share no
 * data but the cell codes, so both must agree on the line range and on the meaning of each column.
 */
#include "statements/screens/ch33.h"

#include "statements/screens/exemption_balances.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif); }
// The years are kept as identifiers, not amounts; the filter is what restricts typing to digits.
CellDeclaration Digits(const QString &aCode, int aLength) {
    return Cell(aCode).Kind(K::tshIdentif).MaxLen(aLength).Filter(&TFCH33::ch33_5KeyPress);
}

}  // namespace

TFCH33::TFCH33(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

bool TFCH33::ch33_5KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

ScreenDeclaration TFCH33::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH33"), QStringLiteral("بيان بالاعفاءات الضريبية لغايات الانماء الصناعي"));
    d.Header(QStringLiteral("QRHeader"), 33, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بالاعفاءات الضريبية لغايات الانماء الصناعي"));
    d.Row(QString(), QStringLiteral("سبب الاعفاء الضريبي")).Add(Text(QStringLiteral("CH33_1")));
    d.Row(QString(), QString()).Add(Text(QStringLiteral("CH33_2")));
    d.Row(QString(), QStringLiteral("رقم مرسوم الاعفاء"))
        .Add(Text(QStringLiteral("CH33_3")))
        .Add(Cell(QStringLiteral("CH33_4")).Kind(K::tshDate).Captioned(QString(), QStringLiteral("تاريخه")));
    d.Row(QString(), QStringLiteral("سنة بدء الانقطاع")).Add(Digits(QStringLiteral("CH33_5"), 4));
    d.Row(QString(), QStringLiteral("مدة الاعفاء الضريبي")).Add(Digits(QStringLiteral("CH33_6"), 0));
    // The starting point of the balances: SumUpdate passes this amount to RunningBalances as the
    // ceiling.
    d.Row(QString(), QStringLiteral("مجموع التوظيفات في الاصول الثابتة بتاريخ مباشرة الانتاج"))
        .Add(Cell(QStringLiteral("CH33_7")).Kind(K::tshAmount));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("السنة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("أرباح (خسائر) الدورة المالية")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("المبلغ المقتطع")))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("الرصيد ل.ل")));
    // Column 4 is a sum cell without a recalculation of its own, since it is an output of
    // SumUpdate; columns 2 and 3 are its inputs.
    d.Rows(1, 10, QString(), QString(),
           {Digits(QStringLiteral("CH33_%1_1"), 4),
            Cell(QStringLiteral("CH33_%1_2")).Kind(K::tshAmount).Recalc(),  // ch33_1_3Exit
            Cell(QStringLiteral("CH33_%1_3")).Kind(K::tshPostiveAmount).Recalc(),
            Cell(QStringLiteral("CH33_%1_4")).Kind(K::tshSum)});
    // The first two cells total columns 2 and 3. The third, under the balances, is an amount cell
    // that SumUpdate does not write.
    d.Row(QString(), QStringLiteral("المجموع"))
        .Add(Cell(QStringLiteral("CH33_11_1")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("CH33_11_2")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("CH33_11_3")).Kind(K::tshAmount));
    d.Row(QStringLiteral("350"), QStringLiteral("المبلغ المسموح اقتطاعه عن السنة المالية الحالية"))
        .Add(Cell(QStringLiteral("CH33_12_1")).Kind(K::tshAmount));
    d.Row(QString(), QStringLiteral("ملاحظات")).Add(Text(QStringLiteral("CH33_13_1")));
    d.Row(QString(), QString()).Add(Text(QStringLiteral("CH33_14_1")));
    d.Calculation = &TFCH33::SumUpdate;
    return d;
}

void TFCH33::SumUpdate(ScreenCells &c) {
    c.SetWhole(QStringLiteral("CH33_11_1"), c.Sum(QStringLiteral("CH33_%1_2"), 1, 10));
    c.SetWhole(QStringLiteral("CH33_11_2"), c.Sum(QStringLiteral("CH33_%1_3"), 1, 10));
    // Every line runs from the one before it, the first from the ceiling; nothing is stored.
    std::vector<ExemptionLine> lines;
    // The lines must be pushed in ascending order, because each balance depends on the one before.
    // The first member, which the sister statement 34 fills with the year's profit, is a constant
    // 0 here.
    for (int line = 1; line <= 10; ++line) lines.push_back({0, c.v(QStringLiteral("CH33_%1_3").arg(line))});
    // The last argument is false and the Cleared flag is not consulted, so a year's profit or loss
    // in column 2 has no effect on the balances and no deduction is overwritten.
    const std::vector<ExemptionBalance> balances = RunningBalances(c.v(QStringLiteral("CH33_7")), lines, false);
    for (int line = 1; line <= 10; ++line)
        c.SetWhole(QStringLiteral("CH33_%1_4").arg(line), balances[static_cast<size_t>(line - 1)].Balance);
}

void EnsureFCH33(const CellContext &aContext, QWidget *aParent) {
    if (!FCH33) FCH33 = new TFCH33(aContext, aParent);
}

}  // namespace zel
