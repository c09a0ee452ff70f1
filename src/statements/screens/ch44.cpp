#include "statements/screens/ch44.h"

#include <QTabWidget>

namespace zel {

namespace {

using K = TTasarihLocationType;

const QString kTitle44 = QStringLiteral(
    " بيان بالمبالغ المقبوضة بدل خلو، بيع مؤسسة، تفرغ عن حصص في شركات أشخاص أو محدودة المسؤولية أو أسهم في شركات مساهمة");

}  // namespace

TFCh44::TFCh44(const CellContext &aContext, QWidget *aParent)
    : CounterpartScreen(Declaration(), 44, false, aContext, aParent) {}

ScreenDeclaration TFCh44::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh44"), QStringLiteral("  ") + kTitle44.mid(1));
    d.Header(QStringLiteral("QRHeader"), 44, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRLabel27"), kTitle44);
    CounterpartPage::Declare(d, 44, false);
    d.Calculation = &TFCh44::SumUpdate;
    d.OnActivate = &CounterpartScreen::SetCombosOf;
    return d;
}

TFH44::TFH44(const CellContext &aContext, QWidget *aParent) : CounterpartScreen(Declaration(), 44, true, aContext, aParent) {}

ScreenDeclaration TFH44::Declaration() {
    const QString caption = QStringLiteral("بيان بالتفرغات عن الأسهم أو الحصص");
    ScreenDeclaration d(QStringLiteral("FH44"), caption);
    d.Header(QStringLiteral("QRHeader"), 44, HeaderCopy::OnActivate);
    d.Page(QStringLiteral("TabSheet1"), QStringLiteral("صفحة 2/1"));
    d.Scroll(QStringLiteral("ScrollBox2"));
    d.Label(QStringLiteral("QRLabel27"), kTitle44);
    CounterpartPage::Declare(d, 44, true);

    d.Page(QStringLiteral("TabSheet2"), QStringLiteral("صفحة 2/2"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("Title2"), caption);
    const QStringList captions = {QStringLiteral("اسم الشركة"),         QStringLiteral("عدد الأسهم المتفرغ عنها"),
                                  QStringLiteral("تاريخ شراء السهم"),   QStringLiteral("القيمة عند الشراء"),
                                  QStringLiteral("تاريخ التفرغ"),       QStringLiteral("قيمة التفرغ"),
                                  QStringLiteral("ربح التفرغ"),         QStringLiteral("قيمة الضريبة")};
    const K kinds[] = {K::tshIdentif, K::tshInteger, K::tshDate, K::tshPostiveAmount,
                       K::tshDate,    K::tshPostiveAmount, K::tshPostiveAmount, K::tshPostiveAmount};
    d.Heading(QStringLiteral("اسهم أو حصص في شركات لبناتية"));
    ScreenItem &heads = d.Row(QString(), QString());
    for (int column = 1; column <= 8; ++column)
        heads.Add(Display(QStringLiteral("Column%1").arg(column), captions.at(column - 1)));
    std::vector<CellDeclaration> first, second;
    for (int column = 1; column <= 8; ++column) {
        CellDeclaration cell = Cell(QStringLiteral("H44P2_%1_") + QString::number(column)).Kind(kinds[column - 1]);
        if (column <= 6) second.push_back(cell);
        if (column >= 2 && column <= 5) cell.Filter(&TFH44::H44P2_1_4KeyPress);
        // The tax enters the page's total as soon as its cell is left.
        if (column == 8) cell.Recalc();
        first.push_back(cell);
    }
    d.Rows(1, 7, QString(), QString(), first);
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).Add(Display(QStringLiteral("Sum220")));
    ScreenItem &heads2 = d.Row(QString(), QString());
    for (int column = 1; column <= 6; ++column)
        heads2.Add(Display(QStringLiteral("Column%1b").arg(column), captions.at(column - 1)));
    d.Rows(8, 14, QString(), QString(), second);

    d.Calculation = &TFH44::SumUpdate;
    d.OnActivate = [](StatementScreen &aScreen) {
        if (QTabWidget *pages = aScreen.PageControl()) pages->setCurrentIndex(0);
        CounterpartScreen::SetCombosOf(aScreen);
    };
    return d;
}

void TFH44::SumUpdate(ScreenCells &c) {
    c.SetWhole(QStringLiteral("Sum220"), c.Sum(QStringLiteral("H44P2_%1_8"), 1, 7));
    CounterpartPage::SumUpdate(c, 44);
}

void EnsureFCh44(const CellContext &aContext, QWidget *aParent) {
    if (!FCh44) FCh44 = new TFCh44(aContext, aParent);
}

void EnsureFH44(const CellContext &aContext, QWidget *aParent) {
    if (!FH44) FH44 = new TFH44(aContext, aParent);
}

}  // namespace zel
