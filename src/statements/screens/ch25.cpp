/*
 * Declares a revaluation screen and derives book values, differences, totals and the unused
 * balance. Asset rows have seven columns and total rows five, so column k of a total row stands
 * for column k + 2 of the assets. SumUpdate moves from the asset rows to the two subtotals, the
 * grand total and last the balance, and each stage after the first reads cells that the one before
 * has written.
 */
#include "statements/screens/ch25.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

QString Code(int aRow, int aColumn) { return QStringLiteral("CH25_%1_%2").arg(aRow).arg(aColumn); }

// The upper-case code is the key SumUpdate uses and its lower-case form the name. Computed cells
// are made here as well, so they too carry the Recalc mark.
CellDeclaration Entry(int aRow, int aColumn, K aKind) {
    CellDeclaration cell = Cell(Code(aRow, aColumn)).Kind(aKind).Named(Code(aRow, aColumn).toLower());
    return cell.Recalc();
}

// Columns 5 and 7 have the sum kind because SumUpdate overwrites them; a figure typed there is
// lost at the next run.
void AssetLine(ScreenDeclaration &d, int aRow) {
    d.Row(QString(), QString())
        .Add(Entry(aRow, 1, K::tshIdentif))
        .Add(Entry(aRow, 2, K::tshIdentif))
        .Add(Entry(aRow, 3, K::tshPostiveAmount))
        .Add(Entry(aRow, 4, K::tshPostiveAmount))
        .Add(Entry(aRow, 5, K::tshSum))
        .Add(Entry(aRow, 6, K::tshPostiveAmount))
        .Add(Entry(aRow, 7, K::tshSum));
}

void TotalLine(ScreenDeclaration &d, int aRow, const QString &aBox, const QString &aCaption) {
    ScreenItem &item = d.Row(aBox, aCaption);
    // CH25_6_1 holds the total of asset column 3 and CH25_6_5 that of column 7.
    for (int k = 1; k <= 5; ++k) item.Add(Entry(aRow, k, K::tshSum));
}

}  // namespace

TFCh25::TFCh25(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCh25::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh25"), QStringLiteral("بيان اعادة التخمين / التقييم"));
    d.Header(QStringLiteral("QRHeader"), 25, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان اعادة التخمين / التقييم"));
    d.Heading(QStringLiteral("ربح التحسين الخاضع لضريبة الدخل"));
    d.Heading(QStringLiteral("المادة 45 من قانون ضريبة الدخل"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("(1) رمز الفئة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("(2) اسم الأصل")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("(3) التكلقة التاريخية في القيود")))
        .Add(Display(QStringLiteral("Column4"),
                     QStringLiteral("(4) قيمة الإستهلاكات الجائز تنزيلها حتى تاريخ إعادة التخمين/التقييم")))
        .Add(Display(QStringLiteral("Column5"), QStringLiteral("(5) القيمة الدفترية الصافية للأصل")))
        .Add(Display(QStringLiteral("Column6"), QStringLiteral("(6) قيمة الأصل بعد اعادة التخمين / التقييم")))
        .Add(Display(QStringLiteral("Column7"), QStringLiteral("(7) فرق اعادة التخمين / التقييم")));
    d.Heading(QStringLiteral("أصول قابلة للاستهلاك"));
    for (int row = 1; row <= 5; ++row) AssetLine(d, row);
    TotalLine(d, 6, QStringLiteral("270"), QStringLiteral("مجموع"));
    d.Heading(QStringLiteral("أصول غير قابلة للاستهلاك"));
    for (int row = 7; row <= 11; ++row) AssetLine(d, row);
    TotalLine(d, 12, QStringLiteral("290"), QStringLiteral("مجموع"));
    TotalLine(d, 13, QStringLiteral("300"), QStringLiteral("المجموع"));
    // From here the codes no longer follow the lines on screen: CH25_15_1 and CH25_15_2 stand on
    // separate lines, and CH25_16_2 comes after CH25_17_1.
    d.Row(QString(), QStringLiteral("ـ تاريخ اجراء عملية اعادة التخمين / التقييم")).Add(Entry(14, 1, K::tshDate));
    d.Row(QStringLiteral("310"), QStringLiteral("ـ المبلغ المستعمل")).Add(Entry(15, 1, K::tshAmount));
    d.Row(QStringLiteral("320"), QStringLiteral("ـ الضريبة المتوجبة على فروقات اعادة التخمين / التقييم"))
        .Add(Entry(15, 2, K::tshAmount));
    d.Row(QString(), QStringLiteral("ـ وجهة الاستعمال")).Add(Entry(16, 1, K::tshIdentif));
    d.Row(QString(), QString()).Add(Entry(17, 1, K::tshIdentif));
    d.Row(QStringLiteral("330"), QStringLiteral("ـ رصيد فرق اعادة التخمين غير المستعمل")).Add(Entry(16, 2, K::tshSum));
    d.Calculation = &TFCh25::SumUpdate;
    return d;
}

void TFCh25::SumUpdate(ScreenCells &c) {
    // Subtotal rows 6 and 12 are skipped. An asset row added to the screen must be added here and
    // to the ranges given to Sum below.
    const int lines[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
    for (int row : lines) {
        // Cost 1000 less depreciation 400 gives 600; revalued at 900, the difference in column 7
        // is 300, and at 500 it is -100.
        c.SetWhole(Code(row, 5), c.v(Code(row, 3)) - c.v(Code(row, 4)));
        // Column 5 enters as the whole number just shown.
        c.SetWhole(Code(row, 7), c.v(Code(row, 6)) - c.v(Code(row, 5)));
    }
    for (int k = 1; k <= 5; ++k) {
        // %1 is kept for the row number; calling arg here would put the column in its place. For k
        // = 1 the text is CH25_%1_3.
        const QString column = QStringLiteral("CH25_%1_") + QString::number(k + 2);
        c.SetWhole(Code(6, k), c.Sum(column, 1, 5));
        c.SetWhole(Code(12, k), c.Sum(column, 7, 11));
    }
    for (int k = 1; k <= 5; ++k) c.SetWhole(Code(13, k), c.v(Code(6, k)) + c.v(Code(12, k)));
    // CH25_13_5 is the grand total of column 7. A total of 300 with 120 used leaves 180; using
    // more than the total gives a negative balance.
    c.SetWhole(Code(16, 2), c.v(Code(13, 5)) - c.v(Code(15, 1)));
}

void EnsureFCh25(const CellContext &aContext, QWidget *aParent) {
    if (!FCh25) FCh25 = new TFCh25(aContext, aParent);
}

}  // namespace zel
