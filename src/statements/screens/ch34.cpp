/*
 * Lays out the self-financing exemption screen and recomputes its balances and totals. Four yearly
 * lines, numbered 7 to 10 in the cell codes, supply profits and deductions to the shared
 * RunningBalances routine, which starts from the amount in CH34_6_2. Its results may also clear a
 * line, in which case SumUpdate overwrites the deduction the user entered. The totals therefore
 * come last, after the lines have reached their final values.
 */
#include "statements/screens/ch34.h"

#include "statements/screens/exemption_balances.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif); }
// The caller picks the kind, because the percentage in CH34_6_1 is an integer while the years and
// the duration are identifiers.
CellDeclaration Digits(const QString &aCode, K aKind, int aLength) {
    return Cell(aCode).Kind(aKind).MaxLen(aLength).Filter(&TFCH34::Ch34_7_1KeyPress);
}

}  // namespace

TFCH34::TFCH34(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

bool TFCH34::Ch34_7_1KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

ScreenDeclaration TFCH34::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH34"), QStringLiteral("بيان بالاعفاءات الضريبية   بسبب التوظيف الذاتي"));
    d.Header(QStringLiteral("QRHeader"), 34, HeaderCopy::OnActivate);
    d.Heading(QStringLiteral("بيان بالاعفاءات الضريبية بسبب التوظيف الذاتي"));
    d.Row(QString(), QStringLiteral("سبب الاعفاء الضريبي")).Add(Text(QStringLiteral("CH34_1_1")));
    d.Row(QString(), QString()).Add(Text(QStringLiteral("CH34_2_1")));
    d.Row(QString(), QStringLiteral("رقم موافقة الوحدة المالية المختصة"))
        .Add(Text(QStringLiteral("CH34_3_1")))
        .Add(Cell(QStringLiteral("CH34_3_2")).Kind(K::tshDate).Captioned(QString(), QStringLiteral("تاريخها")));
    d.Row(QString(), QStringLiteral("سنة بدء الاقتطاع")).Add(Cell(QStringLiteral("CH34_4_1")).Kind(K::tshDate));
    d.Row(QString(), QStringLiteral("مدة الاعفاء الضريبي")).Add(Digits(QStringLiteral("CH34_5_1"), K::tshIdentif, 1));
    d.Row(QString(), QStringLiteral("النسبة المئوية للاقتطاع من الأرباح الصافية"))
        .Add(Digits(QStringLiteral("CH34_6_1"), K::tshInteger, 2).Recalc());  // Ch34_6_1Exit
    // SumUpdate takes this amount as the ceiling from which the first line's balance runs, so a
    // change here affects all four balances.
    d.Row(QString(), QStringLiteral("مجموع التوظيفات الذاتية"))
        .Add(Cell(QStringLiteral("CH34_6_2")).Kind(K::tshPostiveAmount).Recalc());
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("السنة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("أرباح (خسائر) الدورة المالية")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("المبلغ المقتطع")))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("الرصيد ل.ل")));
    for (int line = 7; line <= 10; ++line)
        d.Row(QString::number(100 + (line - 7) * 10), QString())
            .Add(Digits(QStringLiteral("CH34_%1_1").arg(line), K::tshIdentif, 4))
            .Add(Cell(QStringLiteral("CH34_%1_2").arg(line)).Kind(K::tshAmount).Recalc())  // Ch34_7_2Exit
            .Add(Cell(QStringLiteral("CH34_%1_3").arg(line)).Kind(K::tshAmount).Recalc())
            .Add(Cell(QStringLiteral("CH34_%1_4").arg(line)).Kind(K::tshSum));
    d.Row(QString(), QStringLiteral("المجموع"))
        .Add(Cell(QStringLiteral("CH34_17_1")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("CH34_17_2")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("CH34_17_3")).Kind(K::tshAmount));
    d.Row(QStringLiteral("350"), QStringLiteral("المبلغ المسموح اقتطاعه عن السنة المالية الحالية"))
        .Add(Cell(QStringLiteral("CH34_18_1")).Kind(K::tshAmount));
    d.Row(QString(), QStringLiteral("ملاحظات"))
        .Add(Text(QStringLiteral("CH34_19_1")))
        .Add(Text(QStringLiteral("CH34_14_2")))
        .Add(Text(QStringLiteral("CH34_14_3")).Hidden());
    d.Row(QString(), QString()).Add(Text(QStringLiteral("CH34_20_1")));
    d.Calculation = &TFCH34::SumUpdate;
    return d;
}

void TFCH34::SumUpdate(ScreenCells &c) {
    std::vector<ExemptionLine> lines;
    // All four lines are read before any is written, so the balances are worked out from the
    // deductions as they stood on entry. The profit goes first and the deduction second.
    for (int line = 7; line <= 10; ++line)
        lines.push_back({c.v(QStringLiteral("CH34_%1_2").arg(line)), c.v(QStringLiteral("CH34_%1_3").arg(line))});
    // The true asks for the treatment of years without profit, which comes back as the Cleared
    // flag tested below.
    const std::vector<ExemptionBalance> balances = RunningBalances(c.v(QStringLiteral("CH34_6_2")), lines, true);
    for (int line = 7; line <= 10; ++line) {
        const ExemptionBalance &balance = balances[static_cast<size_t>(line - 7)];
        if (balance.Cleared) {
            c.Store(QStringLiteral("CH34_%1_3").arg(line), 0);
            c.Store(QStringLiteral("CH34_%1_4").arg(line), 0);
        } else {
            c.SetWhole(QStringLiteral("CH34_%1_4").arg(line), balance.Balance);
        }
    }
    // Summing before the loop above would still count the deductions it clears.
    c.SetWhole(QStringLiteral("CH34_17_1"), c.Sum(QStringLiteral("CH34_%1_2"), 7, 10));
    c.SetWhole(QStringLiteral("CH34_17_2"), c.Sum(QStringLiteral("CH34_%1_3"), 7, 10));
    // Stored, so that the declaration files the total the screen shows.
    c.Store(QStringLiteral("CH34_17_3"), c.Sum(QStringLiteral("CH34_%1_4"), 7, 10));
}

void EnsureFCH34(const CellContext &aContext, QWidget *aParent) {
    if (!FCH34) FCH34 = new TFCH34(aContext, aParent);
}

}  // namespace zel
