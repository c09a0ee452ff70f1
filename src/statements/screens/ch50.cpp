#include "statements/screens/ch50.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

QString At(int aLine, int aColumn) { return QStringLiteral("CH50_%1_%2").arg(aLine).arg(aColumn); }
// The balance's code has a point before its column: "CH50_1.7".
QString Balance(int aLine) { return QStringLiteral("CH50_%1.7").arg(aLine); }

}  // namespace

TFCh50::TFCh50(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCh50::Declaration() {
    const QString title = QStringLiteral("بيان بالأعباء الواجب توزيعها على عدة دورات مالية");
    ScreenDeclaration d(QStringLiteral("FCh50"), title);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Header(QStringLiteral("QRHeader"), 50, HeaderCopy::OnActivate);
    d.Heading(title);
    // Each head wraps over its column, so that the columns are as wide as their amounts and the totals
    // stand in sight with their caption.
    d.ColumnHeads({QStringLiteral("وصف العبء"), QStringLiteral("تاريخ نشوء العبء"), QStringLiteral("عدد الدورات المالية (*)"),
                   QStringLiteral("(1) المبلغ المطلوب توزيعه (عند نشوء العبء)"),
                   QStringLiteral("(2) المبلغ الموزع في الدورة المالية الحالية"),
                   QStringLiteral("(3) المبلغ الموزع لغاية الدورة المالية الحالية"),
                   QStringLiteral("(4) رصيد المبلغ المطلوب توزيعه (**)")});
    for (int line = 1; line <= 9; ++line)
        d.Row(QString(), QString())
            .Add(Cell(At(line, 1)).Kind(K::tshIdentif))
            .Add(Cell(At(line, 2)).Kind(K::tshDate))
            .Add(Cell(At(line, 3)).Kind(K::tshInteger))
            .Add(Cell(At(line, 4)).Kind(K::tshAmount).Recalc())
            .Add(Cell(At(line, 5)).Kind(K::tshAmount).Recalc())
            .Add(Cell(At(line, 6)).Kind(K::tshAmount).Recalc())
            .Add(Cell(Balance(line)).Kind(K::tshSum).NoTabStop());
    // Under columns (1) to (4), past the description, the date and the count.
    ScreenItem &totals = d.Row(QStringLiteral("200"), QStringLiteral("المجموع")).SkipColumns(3);
    for (int sum = 1; sum <= 4; ++sum) totals.Add(Display(QStringLiteral("Sum%1").arg(sum)));
    d.Calculation = &TFCh50::SumUpdate;
    return d;
}

void TFCh50::SumUpdate(ScreenCells &c) {
    for (int line = 1; line <= 9; ++line) c.SetWhole(Balance(line), c.v(At(line, 4)) - c.v(At(line, 6)));
    for (int column = 4; column <= 6; ++column)
        c.SetWhole(QStringLiteral("Sum%1").arg(column - 3), c.Sum(QStringLiteral("CH50_%1_") + QString::number(column), 1, 9));
    c.SetWhole(QStringLiteral("Sum4"), c.Sum(QStringLiteral("CH50_%1.7"), 1, 9));
}

void EnsureFCh50(const CellContext &aContext, QWidget *aParent) {
    if (!FCh50) FCh50 = new TFCh50(aContext, aParent);
}

}  // namespace zel
