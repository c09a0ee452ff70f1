#include "statements/screens/ch29.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

QString Code(int aRow, int aColumn) { return QStringLiteral("CH29_%1_%2").arg(aRow).arg(aColumn); }

CellDeclaration Entry(int aRow, int aColumn, K aKind) {
    return Cell(Code(aRow, aColumn)).Kind(aKind).Named(Code(aRow, aColumn)).Recalc();
}

}  // namespace

TFCH29::TFCH29(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCH29::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH29"), QStringLiteral("بيان بالمؤونــات"));
    d.Header(QStringLiteral("QRHeader"), 29, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بالمؤونــات"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("قيمة المؤونات في أول الــدورة الماليــــة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("مخصصــات الدورة المالية الحالية")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("الاستردادات الجارية خلال الدورة المالية الحالية")))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("قيمة المؤونات عند اقفال حسابات الدورة المالية الحالية"))
                 .Captioned(QStringLiteral("QRLabel4"), QStringLiteral("4-3+2= (5)* ")));
    const std::pair<const char *, const char *> deductible[] = {
        {"200", "مؤونة لمواجهة خسائر الديون عند الافلاس"},
        {"210", "مؤونة لدفع تعويض الصرف من الخدمة -"},
        {"220", "مؤونة لدفع معاشات التقاعد -"},
        {"230", "مؤونة لتعويضات طوارئ العمل -"},
    };
    for (int row = 2; row <= 5; ++row) {
        ScreenItem &item = d.Row(QLatin1String(deductible[row - 2].first), QString::fromUtf8(deductible[row - 2].second));
        for (int column = 1; column <= 3; ++column) item.Add(Entry(row, column, K::tshPostiveAmount));
        item.Add(Entry(row, 4, K::tshSum));
    }
    ScreenItem &total = d.Row(QStringLiteral("270"), QStringLiteral("المجموع"));
    for (int k = 1; k <= 4; ++k) total.Add(Entry(6, k, K::tshSum));
    d.Heading(QStringLiteral("مؤونات غير  مقبول تنزيلها ضريبيا"));
    for (int row = 7; row <= 15; ++row) {
        ScreenItem &item = d.Row(QString(), QString());
        item.Add(Entry(row, 1, K::tshIdentif));
        for (int column = 2; column <= 4; ++column) item.Add(Entry(row, column, K::tshPostiveAmount));
        // The last free line's closing value is an ordinary amount cell; the calculation overwrites it.
        item.Add(Entry(row, 5, row == 15 ? K::tshAmount : K::tshSum));
    }
    ScreenItem &free = d.Row(QStringLiteral("290"), QStringLiteral("المجموع"));
    for (int k = 2; k <= 5; ++k) free.Add(Entry(16, k, K::tshSum));
    ScreenItem &grand = d.Row(QStringLiteral("300"), QStringLiteral("المجموع العام"));
    for (int k = 2; k <= 5; ++k) grand.Add(Entry(17, k, K::tshSum));
    d.Calculation = &TFCH29::SumUpdate;
    return d;
}

void TFCH29::SumUpdate(ScreenCells &c) {
    // An opening value of 100 with 50 allotted and 30 recovered closes at 120.
    for (int row = 2; row <= 5; ++row) c.SetWhole(Code(row, 4), c.v(Code(row, 1)) + c.v(Code(row, 2)) - c.v(Code(row, 3)));
    for (int row = 7; row <= 15; ++row) c.SetWhole(Code(row, 5), c.v(Code(row, 2)) + c.v(Code(row, 3)) - c.v(Code(row, 4)));
    // The column is appended, not passed through arg, which would fill the %1 that Sum needs for
    // the line number.
    for (int k = 1; k <= 4; ++k) c.SetWhole(Code(6, k), c.Sum(QStringLiteral("CH29_%1_") + QString::number(k), 2, 5));
    for (int k = 2; k <= 5; ++k) c.SetWhole(Code(16, k), c.Sum(QStringLiteral("CH29_%1_") + QString::number(k), 7, 15));
    // The deductible column k sits one column to the right on the free lines.
    for (int k = 1; k <= 4; ++k) c.SetWhole(Code(17, k + 1), c.v(Code(6, k)) + c.v(Code(16, k + 1)));
}

void EnsureFCH29(const CellContext &aContext, QWidget *aParent) {
    // QPointer turns null when the screen is destroyed, so a later call builds a new one; while
    // the screen lives, the arguments are ignored.
    if (!FCH29) FCH29 = new TFCH29(aContext, aParent);
}

}  // namespace zel
