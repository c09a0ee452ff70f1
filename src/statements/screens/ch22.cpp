#include "statements/screens/ch22.h"

#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// The number in a key is the position of the row, not the box number: box 320 is row 14, so its
// third column is CH22_14_3.
QString Code(int aRow, int aColumn) { return QStringLiteral("CH22_%1_%2").arg(aRow).arg(aColumn); }

// The four year columns of a row, (1) to (4) from right to left.
void Line(ScreenDeclaration &d, int aRow, const QString &aBox, const QString &aCaption, K aKind,
          bool aRecalc = true, bool aTabStop = true, bool aHighlighted = false) {
    ScreenItem &item = d.Row(aBox, aCaption);
    for (int column = 1; column <= 4; ++column) {
        CellDeclaration cell = Cell(Code(aRow, column)).Kind(aKind).Named(Code(aRow, column));
        // The flags are separate because result lines differ: rows 6, 9 and 14 have neither the
        // Recalc mark nor a tab stop, while rows 21, 26 and 27 keep both.
        if (aRecalc) cell.Recalc();
        if (!aTabStop) cell.NoTabStop();
        if (aHighlighted) cell.Highlight();
        item.Add(cell);
    }
}

}  // namespace

TFCH22::TFCH22(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCH22::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH22"), QStringLiteral("بيان مقارنة بوجهة تخصيص النتائج"));
    d.Header(QStringLiteral("QRHeader"), 22, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان مقارنة بوجهة تخصيص النتائج و بالتغييرات الحاصلة في الرساميل الخاصة"));
    // Row 1 holds the years as date cells. SumUpdate does not read them, so an empty year does not
    // keep the amounts below it from being computed.
    ScreenItem &years = d.Row(QString(), QString());
    for (int column = 1; column <= 4; ++column)
        years.Add(Cell(Code(1, column))
                      .Kind(K::tshDate)
                      .Named(Code(1, column))
                      .Highlight()
                      .Underline()
                      .Captioned(QString(), QStringLiteral("(%1) سنة ").arg(column)));
    // The net result, the carried result and the prior-year corrections use the plain amount kind,
    // as they may carry a sign. Deductions use the positive kind, since SumUpdate does the
    // subtracting.
    const K amount = K::tshAmount, positive = K::tshPostiveAmount, sum = K::tshSum;
    d.Heading(QStringLiteral("أ- التغييرات الحاصلة في النتائج"));
    Line(d, 2, QStringLiteral("200"), QStringLiteral("النتيجة المحاسبية الصافية بعد الضريبة"), amount);
    d.Note(QStringLiteral("  :يطرح منها"));
    Line(d, 3, QStringLiteral("210"), QStringLiteral("احتياطي قانوني"), positive);
    Line(d, 4, QStringLiteral("220"), QStringLiteral("احتياطي نظامي و تعاقدي"), positive);
    Line(d, 5, QStringLiteral("230"), QStringLiteral("احتياطيات أخرى"), positive);
    Line(d, 6, QStringLiteral("250"), QStringLiteral("نتيجة الدورة المالية قبل ضم النتائج المدورة"), sum, false, false);
    d.Note(QStringLiteral("  :يضاف"));
    Line(d, 7, QStringLiteral("260"), QStringLiteral("النتيجة المدورة (-\\+)"), amount);
    Line(d, 8, QStringLiteral("270"), QStringLiteral("تعديلات سنوات سابقة (*) (-\\+)"), amount);
    Line(d, 9, QStringLiteral("275"), QStringLiteral("الرصيد"), sum, false, false);
    d.Note(QStringLiteral("  :يطرح"));
    Line(d, 10, QStringLiteral("280"), QStringLiteral("الأموال المأخوذة من الاحتياطات و الأرباح لرفع رأس المال"), positive);
    Line(d, 11, QStringLiteral("290"), QStringLiteral("الأموال المأخوذة من الاحتياطيات و الأرباح لإسترداد الأسهم"), positive);
    Line(d, 12, QStringLiteral("300"), QStringLiteral("أنصبة الأرباح المخصصة للتوزيع"), positive);
    Line(d, 13, QStringLiteral("310"), QStringLiteral("توزيعات أخرى"), positive);
    Line(d, 14, QStringLiteral("320"), QStringLiteral("النتيجة المدورة للدورة المالية اللاحقة (1)"), sum, false, false, true);
    d.Heading(QStringLiteral("ب- التغييرات الحاصلة في رأس المال وعلاواته"));
    Line(d, 15, QStringLiteral("410"), QStringLiteral("راس المال الاسمي و علاوات الإصدار"), positive);
    Line(d, 16, QStringLiteral("420"), QStringLiteral("+ الزيادات الطارئة على رأس المال"), positive);
    Line(d, 17, QStringLiteral("430"), QStringLiteral("- التخفيضات الطارئة على رأس المال"), positive);
    Line(d, 18, QStringLiteral("440"), QStringLiteral("+ فروقات اعادة تخمين الاصول"), positive);
    Line(d, 19, QStringLiteral("450"), QStringLiteral("+ حسابات المساهمين الدائنة على رأس المال"), positive);
    Line(d, 20, QStringLiteral("460"), QStringLiteral("- حسابات المساهمين المدينة على رأس المال"), positive);
    // The first two true values repeat the defaults; they are written out to reach the last
    // parameter, which highlights the line.
    Line(d, 21, QStringLiteral("490"), QStringLiteral("= مقدار رأس المال والعلاوات بعد التعديلات أعلاه  (2)"), sum, true, true, true);
    d.Heading(QStringLiteral("ج- التغييرات الحاصلة في الاحتياطات"));
    Line(d, 22, QStringLiteral("510"), QStringLiteral("مجموع الاحتياطيات في أول الدورة المالية"), positive);
    Line(d, 23, QStringLiteral("520"), QStringLiteral("+ مجموع مخصصات الاحتياطيات المحولة من النتيجة"), positive);
    Line(d, 24, QStringLiteral("530"), QStringLiteral("- المقتطع من الاحتياطيات المحولة من النتيجة"), positive);
    Line(d, 25, QStringLiteral("540"), QStringLiteral("- المقتطع من الاحتياطيات لرفع رأس المال"), positive);
    Line(d, 26, QStringLiteral("590"), QStringLiteral("رصيد الاحتياطات في نهاية الدورة = (3)"), sum, true, true, true);
    Line(d, 27, QStringLiteral("600"), QStringLiteral("صافي رصيد حقوق المساهمين = (4) = (1) + (2) + (3)"), sum, true, true, true);
    d.Note(QStringLiteral("(*)= تعديلات ناتجة عن تغيير في السياسات المحاسبية  أو عن تصحيح أخطاء محاسبية"));
    d.Calculation = &TFCH22::SumUpdate;
    return d;
}

void TFCH22::SumUpdate(ScreenCells &c) {
    // Reads the cell at the moment of the call, so a result written by SetWhole is seen by the
    // lines after it.
    const auto at = [&c](int aRow, int aColumn) { return c.v(Code(aRow, aColumn)); };
    for (int k = 1; k <= 4; ++k) {
        // A result of 1000 less reserves of 100, 0 and 50 gives 850.
        c.SetWhole(Code(6, k), at(2, k) - at(3, k) - at(4, k) - at(5, k));
        // Needs row 6 from the line above: 850 plus 200 carried over and a correction of -50 gives
        // 1000.
        c.SetWhole(Code(9, k), at(6, k) + at(7, k) + at(8, k));
        // With 300 distributed in row 12 and the other deductions at 0, the 1000 of row 9 leaves
        // 700.
        c.SetWhole(Code(14, k), at(9, k) - at(10, k) - at(11, k) - at(12, k) - at(13, k));
    }
    // Capital and reserves come in a second pass. Row 27 reads row 14 of its own column, so the
    // results above must be written first.
    for (int k = 1; k <= 4; ++k) {
        // Rows 17 and 20 are taken off here: 500 + 100 - 50 + 0 + 20 - 10 gives 560.
        c.SetWhole(Code(21, k), at(15, k) + at(16, k) - at(17, k) + at(18, k) + at(19, k) - at(20, k));
        // Opening reserves of 300 plus 150 allotted, less 40 and 10 withdrawn, gives 400.
        c.SetWhole(Code(26, k), at(22, k) + at(23, k) - at(24, k) - at(25, k));
        // Line 320 enters as the whole number shown.
        c.SetWhole(Code(27, k), at(21, k) + at(26, k) +
                                    ShownAmount(c[Code(14, k)].Text()));
    }
}

void EnsureFCH22(const CellContext &aContext, QWidget *aParent) {
    // Repeated calls keep the first screen; the QPointer is null again once that screen is
    // deleted.
    if (!FCH22) FCH22 = new TFCH22(aContext, aParent);
}

}  // namespace zel
