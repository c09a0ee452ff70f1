/*
 * Lays out the public-works contracts as fourteen uniform lines and totals their three amount
 * columns. The Column helper decides from the column number alone whether a cell takes part in the
 * recalculation, and SumUpdate relies on the same split: columns 1 to 4 describe the contract,
 * columns 5 to 7 are amounts. The declaration ties the two together by naming SumUpdate as its
 * calculation.
 */
#include "statements/screens/ch31.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// The code keeps %1 for the line number that Rows supplies; only the column is fixed here.
CellDeclaration Column(int aColumn, K aKind) {
    CellDeclaration cell = Cell(QStringLiteral("CH31_%1_") + QString::number(aColumn)).Kind(aKind);
    // Columns 1 to 4 feed no total, so leaving them needs no recalculation.
    if (aColumn >= 5) cell.Recalc();  // Ch31_1_5Exit
    return cell;
}

}  // namespace

TFCH31::TFCH31(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCH31::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH31"), QStringLiteral("بيان مفصل بعقود الأشغال العامة"));
    d.Header(QStringLiteral("QRHeader"), 31, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان مفصل بعقود الأشغال العامة"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("(1) الوزارة أو المؤسسات العامة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("(2) رقم العقد أو الموافقة")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("(3) التاريخ")))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("(4) نوع الأشغال")))
        .Add(Display(QStringLiteral("Column5"), QStringLiteral("(5) قيمة العقد ل.ل")))
        .Add(Display(QStringLiteral("Column6"), QStringLiteral("(6) الحوالات المقبوضة خلال الدورة المالية الحالية")))
        .Add(Display(QStringLiteral("Column7"), QStringLiteral("(7) الحوالات المقبوضة لتاريخه")));
    d.Rows(1, 14, QString(), QString(),
           {Column(1, K::tshIdentif), Column(2, K::tshIdentif), Column(3, K::tshDate), Column(4, K::tshIdentif),
            Column(5, K::tshPostiveAmount), Column(6, K::tshPostiveAmount), Column(7, K::tshPostiveAmount)});
    // These totals are display cells without a storage code. SumUpdate addresses them by these
    // names, so the spelling has to stay the same in both places.
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع"))
        .Add(Display(QStringLiteral("Ch31_Sum1")))
        .Add(Display(QStringLiteral("Ch31_Sum2")))
        .Add(Display(QStringLiteral("Ch31_Sum3")));
    // This amount stands apart from the totals: SumUpdate neither reads nor writes it.
    d.Row(QStringLiteral("310"), QStringLiteral("المبلغ الخاضع للضريبة"))
        .Add(Cell(QStringLiteral("CH31_310")).Kind(K::tshAmount).Recalc());
    d.Calculation = &TFCH31::SumUpdate;
    return d;
}

void TFCH31::SumUpdate(ScreenCells &c) {
    // Column 5 goes to Ch31_Sum1, column 6 to Ch31_Sum2 and column 7 to Ch31_Sum3.
    for (int column = 5; column <= 7; ++column)
        c.SetWhole(QStringLiteral("Ch31_Sum%1").arg(column - 4),
                   c.Sum(QStringLiteral("CH31_%1_") + QString::number(column), 1, 14));
}

void EnsureFCH31(const CellContext &aContext, QWidget *aParent) {
    if (!FCH31) FCH31 = new TFCH31(aContext, aParent);
}

}  // namespace zel
