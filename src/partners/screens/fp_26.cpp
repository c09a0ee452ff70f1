#include "partners/screens/fp_26.h"

#include "partners/f26_tax.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Paid(const char *aCode) { return Cell(QString::fromLatin1(aCode)).Kind(K::tshAmount).PartnerCell().Recalc(); }

CellDeclaration Computed(const char *aCode, const QString &aCaption = QString()) {
    CellDeclaration cell = Cell(QString::fromLatin1(aCode)).Kind(K::tshSum).PartnerCell();
    if (!aCaption.isEmpty()) cell.Captioned(QStringLiteral("Label_") + cell.Code, aCaption);
    return cell;
}

}  // namespace

TFP_26::TFP_26(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFP_26::Declaration() {
    ScreenDeclaration d(QStringLiteral("FP_26"), QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين "));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral(
        "بيان بالمبالغ المدفوعة لغير المقيمين وفقاً لأحكام المواد 41 و 42 و 43 من قانون ضريبة الدخل"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("(1) لقاء التعويض عن خدمة")).At(1))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("(2) مبالغ أخرى")).At(3));
    // Columns 0 and 2 of the grid hold the captions of lines 220 and 230, so the amounts line up.
    d.Row(QStringLiteral("210"), QStringLiteral("المبلغ الاجمالي المدفوع")).Add(Paid("F26_1").At(1)).Add(Paid("F26_4").At(3));
    // Leaving a taxable amount recalculates too, as leaving an amount paid does.
    d.Row(QStringLiteral("220"), QString())
        .Add(Computed("F26_2", QStringLiteral("%المبلغ الخاضع للضريبة 50")).Recalc())
        .Add(Computed("F26_5", QStringLiteral("%المبلغ الخاضع للضريبة 15")).Recalc());
    const QString tax = QStringLiteral("%الضريبة المتوجبة       15");
    d.Row(QStringLiteral("230"), QString()).Add(Computed("F26_3", tax)).Add(Computed("F26_6", tax));
    d.Row(QStringLiteral("300"), QStringLiteral("مجموع الضرائب المتوجبة عن مبالغ مدفوعة لغير المقيمين"))
        .Add(Computed("F26_7").At(1));
    d.Calculation = &TFP_26::Calc;
    // Worked out when the screen opens; later only when an amount is left.
    d.CalculateOnActivate = false;
    return d;
}

void TFP_26::Calc(ScreenCells &c) {
    const F26Lines lines = F26ScreenLines(c.v(QStringLiteral("F26_1")).Amount(), c.v(QStringLiteral("F26_4")).Amount());
    c[QStringLiteral("F26_5")].SetText(lines.Taxable2);
    c[QStringLiteral("F26_6")].SetText(lines.Tax2);
    c[QStringLiteral("F26_2")].SetText(lines.Taxable1);
    c[QStringLiteral("F26_3")].SetText(lines.Tax1);
    c[QStringLiteral("F26_7")].SetText(lines.Total);
}

void EnsureFP_26(const CellContext &aContext, QWidget *aParent) {
    if (!FP_26) FP_26 = new TFP_26(aContext, aParent);
}

}  // namespace zel
