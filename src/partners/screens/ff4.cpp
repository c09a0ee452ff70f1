#include "partners/screens/ff4.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aCode) { return Cell(aCode).Kind(K::tshIdentif).PartnerCell(); }

}  // namespace

QString F4Cell(int aRow, int aColumn) { return QStringLiteral("F4_%1_%2").arg(aRow + 1).arg(aColumn); }

TFF4::TFF4(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFF4::Declaration() {
    ScreenDeclaration d(QStringLiteral("FF4"),
                        QStringLiteral("بيان بالمبالغ المدفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين "
                                       "وخلافهم من أصحاب المهن الحرة"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("LabelName"), QStringLiteral("الاسم الثلاثي")))
        .Add(Display(QStringLiteral("LabelCapacity"), QStringLiteral("الصفة")))
        .Add(Display(QStringLiteral("LabelRegist"), QStringLiteral("رقم التسجيل\n(لدى وزارة المالية)")))
        .Add(Display(QStringLiteral("LabelAmount"), QStringLiteral("المبلغ المدفوع ل.ل")));
    for (int k = 1; k <= kF4Rows; ++k) {
        d.Row(QString::number(k), QString())
            .Add(Text(F4Cell(k, 1)))
            .Add(Text(F4Cell(k, 4)).MaxLen(kF4CapacityLength))
            .Add(Text(F4Cell(k, 2)).RegistrationNumber())
            .Add(Cell(F4Cell(k, 3)).Kind(K::tshAmount).PartnerCell().Recalc());
    }
    d.Row(QStringLiteral("130"), QStringLiteral("اجمالي المبالغ المدفوعة"))
        .Add(Cell(QStringLiteral("F4_SUM")).Kind(K::tshSum).PartnerCell().At(3));
    d.Calculation = &TFF4::UpdateF4Total;
    return d;
}

void TFF4::UpdateF4Total(ScreenCells &c) { c.SetWhole(QStringLiteral("F4_SUM"), c.Sum(QStringLiteral("F4_%1_3"), 2, kF4Rows + 1)); }

void EnsureFF4(const CellContext &aContext, QWidget *aParent) {
    if (!FF4) FF4 = new TFF4(aContext, aParent);
}

}  // namespace zel
