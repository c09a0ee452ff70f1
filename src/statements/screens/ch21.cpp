/*
 * Builds the loss carry-forward screen as data and keeps its results up to date. Declaration lists
 * the rows, cells and captions, the constructor hands that list to StatementScreen, and
 * d.Calculation points at SumUpdate, which reads and writes cells by key. Keys are the link
 * between the two halves, so a cell renamed in Declaration must be renamed in SumUpdate too.
 * SumUpdate depends on its order, since later results read earlier ones back from the cells.
 */
#include "statements/screens/ch21.h"

#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// Code(2, 3) gives CH21_2_3: the first arg fills %1 with the row, the second fills %2 with the
// column.
QString Code(int aRow, int aColumn) { return QStringLiteral("CH21_%1_%2").arg(aRow).arg(aColumn); }

CellDeclaration Amount(int aRow, int aColumn, K aKind = K::tshPostiveAmount) {
    return Cell(Code(aRow, aColumn)).Kind(aKind).Named(Code(aRow, aColumn).toLower()).Recalc();
}

// The value of a total as shown.
ScreenAmount ShownNumber(const ScreenCells &aCells, const QString &aName) {
    return ShownAmount(aCells[aName].Text());
}

}  // namespace

// Declaration is static because it runs before the base class is built, when no member of this
// object may be used yet.
TFCh21::TFCh21(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

bool TFCh21::ch21_2_1KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

ScreenDeclaration TFCh21::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh21"), QStringLiteral("بيان بالعجز الجائز تدويره"));
    d.Header(QStringLiteral("QRHeader"), 21, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بالعجز الجائز تدويره"));
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("ربح الدورة المالية الحالية ل.ل")))
        .Add(Display(QStringLiteral("Column5"), QStringLiteral("ربح التفرغ عن أصول ثابتة (الدورة المالية الحالية) ل.ل")))
        .Add(Display(QStringLiteral("Column6"), QStringLiteral("ربح اعادة التخمين (الدورة المالية الحالية) ل.ل")));
    d.Row(QStringLiteral("10"), QString())
        .Add(Amount(1, 1))
        .Add(Amount(1, 2))
        .Add(Amount(1, 3));

    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("(1) خسـارة سنة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("(2) رصيد خسارة السنوات السابقة (*)")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("(3) خسارة السنة الحالية ل.ل")))
        .Add(Display(QStringLiteral("Column4b"),
                     QStringLiteral("(4) المبلغ المستخدم من ربح الدورة المالية الحالية لاطفاء الخسارة")))
        .Add(Display(QStringLiteral("Column5b"),
                     QStringLiteral("(5) المبلغ المستخدم من ربح التفرغ عن أصول ثابتة  لاطفاء الخسارة")))
        .Add(Display(QStringLiteral("Column6b"), QStringLiteral("(6) المبلغ المستخدم من ربح اعادة التخمين لاطفاء الخسارة")))
        .Add(Display(QStringLiteral("Column7"), QStringLiteral("(7) العجز الساقط بمرور الزمن")))
        .Add(Display(QStringLiteral("Column8"), QStringLiteral("(8) رصيد الخسارة الجائز تدويره")));
    // Entry 0 belongs to row 2 and entry 3 to row 5; the loop bounds and this list have to change
    // together.
    const char *lines[] = {"20", "30", "40", "50"};
    for (int row = 2; row <= 5; ++row) {
        ScreenItem &item = d.Row(QLatin1String(lines[row - 2]), QString());
        item.Add(Cell(Code(row, 1))
                     .Kind(K::tshIdentif)
                     .Named(Code(row, 1).toLower())
                     .MaxLen(4)
                     .Filter(&TFCh21::ch21_2_1KeyPress)
                     .Recalc());
        for (int column = 2; column <= 5; ++column) item.Add(Amount(row, column));
        // The lapsed part exists on the oldest line only, the balance carried forward on the others;
        // the other two places are amount cells that the calculation shows as 0.
        item.Add(Amount(row, 6, row == 2 ? K::tshSum : K::tshPostiveAmount));
        item.Add(Amount(row, 7, row == 2 ? K::tshPostiveAmount : K::tshSum));
    }
    ScreenItem &totals = d.Row(QString(), QStringLiteral("المجموع"));
    for (int box = 1; box <= 7; ++box)
        totals.Add(Display(QStringLiteral("SumCol%1").arg(box)).NoTabStop().Captioned(QString(), QString::number(90 + 10 * box)));
    ScreenItem &balance = d.Row(QString(), QStringLiteral("رصيد الأرباح للدورة المالية الحالية"));
    // The key has a hyphen, as in CH21-6_1, while the name has an underscore; SumUpdate looks the
    // cell up by the hyphenated key.
    for (int box = 1; box <= 3; ++box)
        balance.Add(Cell(QStringLiteral("CH21-6_%1").arg(box))
                        .Kind(K::tshSum)
                        .Named(QStringLiteral("ch21_6_%1").arg(box))
                        .MaxLen(10)
                        .Captioned(QString(), QString::number(160 + 10 * box)));
    d.Note(QStringLiteral("(*) رصيد خسارة السنوات السابقة بعد تنزيل ما أطفئ منها بأرباح السنوات السابقة"));
    d.Calculation = &TFCh21::SumUpdate;
    d.ScrollOnActivate = false;
    return d;
}

void TFCh21::SumUpdate(ScreenCells &c) {
    // These four are overwritten with 0 on each run, so an amount typed there does not last. This
    // comes first because SumCol6 reads three of them further down.
    for (const char *code : {"CH21_3_6", "CH21_4_6", "CH21_5_6", "CH21_2_7"}) c[QLatin1String(code)].SetText(QStringLiteral("0"));
    // Rows 2 to 4 hold the earlier years; row 5 is the current one, whose loss goes to SumCol2 by
    // itself.
    c.SetWhole(QStringLiteral("SumCol1"), c.v(Code(2, 2)) + c.v(Code(3, 2)) + c.v(Code(4, 2)));
    c[QStringLiteral("SumCol2")].SetText(c[Code(5, 2)].Text());
    // The column number is appended instead of passed to arg, because %1 must stay open for the
    // row, 2 to 5, that Sum puts there.
    for (int column = 3; column <= 5; ++column)
        c.SetWhole(QStringLiteral("SumCol%1").arg(column), c.Sum(QStringLiteral("CH21_%1_") + QString::number(column), 2, 5));
    // What is left of the oldest loss lapses: 1000 less 300, 100 and 0 used leaves 600 in
    // CH21_2_6.
    c.SetWhole(Code(2, 6), c.v(Code(2, 2)) - c.v(Code(2, 3)) - c.v(Code(2, 4)) - c.v(Code(2, 5)));
    c.SetWhole(QStringLiteral("SumCol6"), c.v(Code(2, 6)) - c.v(Code(3, 6)) - c.v(Code(4, 6)) - c.v(Code(5, 6)));
    for (int row = 3; row <= 5; ++row)
        c.SetWhole(Code(row, 7), c.v(Code(row, 2)) - c.v(Code(row, 3)) - c.v(Code(row, 4)) - c.v(Code(row, 5)));
    // Profit box 1 is set against SumCol3, box 2 against SumCol4 and box 3 against SumCol5, hence
    // box + 2. A profit of 900 with 700 used leaves 200. Those totals must already have been
    // written.
    for (int box = 1; box <= 3; ++box)
        c.SetWhole(QStringLiteral("CH21-6_%1").arg(box),
                   c.v(Code(1, box)) - ShownNumber(c, QStringLiteral("SumCol%1").arg(box + 2)));
    c.SetWhole(QStringLiteral("SumCol7"), c.v(Code(3, 7)) + c.v(Code(4, 7)) + c.v(Code(5, 7)));
}

void EnsureFCh21(const CellContext &aContext, QWidget *aParent) {
    // FCh21 is a QPointer and turns null when the screen is destroyed, so the next call makes a
    // new one. While a screen exists, both arguments are ignored.
    if (!FCh21) FCh21 = new TFCh21(aContext, aParent);
}

}  // namespace zel
