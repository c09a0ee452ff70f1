/*
 * Lays out the donations screen as three blocks of recipients, each closed by a subtotal, followed
 * by two entered gift amounts and the totals over everything. Small helpers build the cells the
 * blocks share, leaving %1 in the code for the line number. SumUpdate finds the same cells again
 * by code, so a change of line range or column must be made in both the declaration and the
 * calculation. Subtotals are written before the grand total, which reads them back.
 */
#include "statements/screens/ch30.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// %1 stays open here: Rows repeats the declaration for each line of a block and supplies the
// number.
CellDeclaration Recipient() { return Cell(QStringLiteral("CH30_%1_1")).Kind(K::tshIdentif).Named(QStringLiteral("Ch30_%1_1")); }
CellDeclaration Paid(const QString &aColumn) {
    return Cell(QStringLiteral("CH30_%1_") + aColumn).Kind(K::tshPostiveAmount).Named(QStringLiteral("Ch30_%1_") + aColumn).Recalc();
}
// Unlike the line cells, the number is filled in at once, so Total(6) declares CH30_SUM6.
CellDeclaration Total(int aNumber) {
    return Cell(QStringLiteral("CH30_SUM%1").arg(aNumber)).Kind(K::tshSum).Named(QStringLiteral("Ch30_Sum%1").arg(aNumber));
}

}  // namespace

TFCH30::TFCH30(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

bool TFCH30::Ch30_7_2KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

ScreenDeclaration TFCH30::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH30"), QStringLiteral("بيان بالهبات و التبرعات"));
    d.Header(QStringLiteral("QRHeader"), 30, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بالهبات و التبرعات والهدايا"));

    d.Heading(QStringLiteral("الدولة اللبنانية : الوزارة أو المؤسسات العامة"));
    d.Rows(1, 6, QStringLiteral("200"), QString(), {Recipient(), Paid(QStringLiteral("2"))});
    d.Row(QStringLiteral("200"), QStringLiteral("المجموع")).Add(Total(1));

    // One declaration serves both blocks that need a registration number; the filter limits what
    // can be typed, and the text runs left to right on this Arabic screen.
    const CellDeclaration registration = Cell(QStringLiteral("CH30_%1_2"))
                                             .Kind(K::tshIdentif)
                                             .Named(QStringLiteral("Ch30_%1_2"))
                                             .Filter(&TFCH30::Ch30_7_2KeyPress)
                                             .RegistrationNumber()
                                             .LeftToRight();
    d.Heading(QStringLiteral(" * مؤسسات ذات منفعة عامة"));
    d.Rows(7, 12, QStringLiteral("220"), QString(), {Recipient(), registration, Paid(QStringLiteral("3"))});
    d.Row(QStringLiteral("220"), QStringLiteral("المجموع")).Add(Total(2));

    d.Heading(QStringLiteral("أفراد وجمعيات و مؤسسات أخرى"));
    d.Rows(13, 24, QStringLiteral("230"), QString(), {Recipient(), registration, Paid(QStringLiteral("3"))});
    d.Row(QStringLiteral("230"), QStringLiteral("المجموع")).Add(Total(3));

    // CH30_SUM4 and CH30_SUM5 are entered despite their codes, so SumUpdate reads them and must
    // not write them.
    d.Row(QStringLiteral("240"), QStringLiteral("هدايا عينة مقبولة ضريبياً"))
        .Add(Cell(QStringLiteral("CH30_SUM4")).Kind(K::tshAmount).Named(QStringLiteral("Ch30_Sum4")).Recalc());
    d.Row(QStringLiteral("250"), QStringLiteral("هدايا عينة غير مقبولة ضريبياً"))
        .Add(Cell(QStringLiteral("CH30_SUM5")).Kind(K::tshAmount).Named(QStringLiteral("Ch30_Sum5")).Recalc());
    d.Row(QStringLiteral("260"), QStringLiteral("(2) + (1)")).Add(Total(6));
    d.Row(QStringLiteral("270"), QStringLiteral("مجموع الهبات و التبرعات والهدايا")).Add(Total(7));
    d.Note(QStringLiteral("على المكلف أن يحصل من الجهة المستفيدة على إيصال يحمل رقم تسجيلها لدى وزارة المالية، "
                          "وعلى نسخة عن المرسوم الذي يمنح المؤسسة صفة المنفعة العامة."));
    d.Calculation = &TFCH30::SumUpdate;
    return d;
}

void TFCH30::SumUpdate(ScreenCells &c) {
    // The first block adds column 2; the other two add column 3, since their column 2 holds
    // registration numbers.
    c.SetWhole(QStringLiteral("CH30_SUM1"), c.Sum(QStringLiteral("CH30_%1_2"), 1, 6));
    c.SetWhole(QStringLiteral("CH30_SUM2"), c.Sum(QStringLiteral("CH30_%1_3"), 7, 12));
    c.SetWhole(QStringLiteral("CH30_SUM3"), c.Sum(QStringLiteral("CH30_%1_3"), 13, 24));
    // This has to precede the grand total. With subtotals 100, 200 and 300 and gifts of 40 and 10,
    // SUM6 is 50 and SUM7 is 650; adding SUM4 or SUM5 there as well would count the gifts twice.
    c.SetWhole(QStringLiteral("CH30_SUM6"), c.v(QStringLiteral("CH30_SUM4")) + c.v(QStringLiteral("CH30_SUM5")));
    // The grand total adds the subtotals as shown.
    c.SetWhole(QStringLiteral("CH30_SUM7"), c.v(QStringLiteral("CH30_SUM1")) + c.v(QStringLiteral("CH30_SUM2")) +
                                                c.v(QStringLiteral("CH30_SUM3")) + c.v(QStringLiteral("CH30_SUM6")));
}

void EnsureFCH30(const CellContext &aContext, QWidget *aParent) {
    if (!FCH30) FCH30 = new TFCH30(aContext, aParent);
}

}  // namespace zel
