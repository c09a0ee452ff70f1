#include "statements/screens/ch35.h"

#include <QCheckBox>
#include <QLabel>

#include "core/values/amounts.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Holding() { return Cell(QStringLiteral("CH35_%1_3")).Kind(K::tshAmount).YearlessCell().Recalc(); }
CellDeclaration Percentage() { return Cell(QStringLiteral("CH35_%1_4")).Kind(K::tshSum).YearlessCell().Recalc(); }

}  // namespace

TFCH35::TFCH35(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

bool TFCH35::Ch35_2_2KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

ScreenDeclaration TFCH35::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCH35"), QStringLiteral("بيـان توزيـع رأس المـال"));
    d.Header(QStringLiteral("QRHeader"), 35, HeaderCopy::OnActivate);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيـان توزيـع رأس المـال"));
    d.Label(QStringLiteral("MousahimLabel"), QStringLiteral("مساهمون"));
    d.CheckBox(QStringLiteral("CH35_1_1"), QStringLiteral("CH35_1_1"), QString());
    d.Label(QStringLiteral("Chouraka2Label"), QStringLiteral("شركاء"));
    d.CheckBox(QStringLiteral("CH35_1_2"), QStringLiteral("CH35_1_2"), QString());
    // The name column's caption stands in its header box, as the other columns' do.
    d.Row(QString(), QString())
        .Add(Display(QStringLiteral("Column1"), QStringLiteral("الاســــــــم الثلاثي أو المؤسسة")))
        .Add(Display(QStringLiteral("Column2"), QStringLiteral("رقم التسجيل (لدى وزارة المالية)")))
        .Add(Display(QStringLiteral("Column3"), QStringLiteral("عدد الأسهم")))
        .Add(Display(QStringLiteral("Column4"), QStringLiteral("نسبة %")));
    // Registration numbers take nine characters on every line, as the declaration files them.
    d.Rows(2, 18, QString(), QString(),
           {Cell(QStringLiteral("CH35_%1_1")).Kind(K::tshIdentif).YearlessCell(),
            Cell(QStringLiteral("CH35_%1_2")).Kind(K::tshIdentif).YearlessCell().MaxLen(9)
                .Filter(&TFCH35::Ch35_2_2KeyPress).LeftToRight(),
            Holding(), Percentage()});
    // Ch35_2_3Exit is also on CH35_7_1.
    for (ScreenItem &item : d.Items)
        for (CellDeclaration &cell : item.Cells)
            if (cell.Code == QLatin1String("CH35_7_1")) cell.Recalc();
    d.Row(QString(), QStringLiteral("مساهمون مختلفون: أسهم اسمية")).Add(Holding().ForRow(19)).Add(Percentage().ForRow(19));
    d.Row(QString(), QStringLiteral("مساهمون مختلفون: أسهم  لحامله")).Add(Holding().ForRow(20)).Add(Percentage().ForRow(20));
    d.Row(QString(), QStringLiteral("المجموع العام"))
        .Add(Cell(QStringLiteral("CH35_SUM1")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("CH35_SUM2")).Kind(K::tshSum));
    d.Label(QStringLiteral("FooterLabel"),
            QStringLiteral("ـ يذكر جميع الشركاء في الشركات المحدودة المسؤولية و المساهمين الرئيسيين في الشركات المساهمة و "
                           "باقي المساهمين يذكرون كمساهمين مختلفين"));
    d.Label(QStringLiteral("FooterLabel2"),
            QStringLiteral("ـ في حال عدم وجود رقم تسجيل، يرجى ارفاق نموذج تعريف عن الشركاء أو المساهمين الرئيسيين"));
    d.Calculation = &TFCH35::SumUpdate;
    // SumUpdate stores every percentage, so running it on activation would write cells when the
    // screen is merely opened.
    d.CalculateOnActivate = false;
    d.OnActivate = [](StatementScreen &aScreen) {
        // Types other than H keep the screen as declared. The names looked up below must match
        // those given in the declaration, because the returned pointers are used at once.
        if (aScreen.Context().CompanyType() != QLatin1Char('H')) return;
        aScreen.Label(QStringLiteral("MousahimLabel"))->hide();
        aScreen.CheckBoxNamed(QStringLiteral("CH35_1_1"))->hide();
        aScreen.CheckBoxNamed(QStringLiteral("CH35_1_2"))->hide();
        aScreen.Label(QStringLiteral("Chouraka2Label"))->hide();
        // The column caption is a display cell, so it is reached through Cells and not through
        // Label like the footers.
        aScreen.Cells()[QStringLiteral("Column1")].SetText(QStringLiteral("الاســــــــم الثلاثي/الشركة"));
        aScreen.Label(QStringLiteral("FooterLabel"))
            ->setText(QStringLiteral("- يذكر جميع المساهمين الرئيسيين وباقي المساهمين يذكرون كمساهمين مختلفين."));
        aScreen.Label(QStringLiteral("FooterLabel2"))
            ->setText(QStringLiteral("- في حال عدم وجود رقم تسجيل، يرجى ارفاق نموذج تعريف عن المساهمين الرئيسيين."));
    };
    return d;
}

void TFCH35::SumUpdate(ScreenCells &c) {
    // The total must be complete before the loop, since every share is divided by it.
    const ScreenAmount total = c.Sum(QStringLiteral("CH35_%1_3"), 2, 20);
    c.SetAmountText(QStringLiteral("CH35_SUM1"), total);
    // With no holding left, no old percentage stays beside it; each share is one quotient, rounded
    // once to the four decimals the cell keeps.
    for (int line = 2; line <= 20; ++line) {
        const ScreenAmount share = c.v(QStringLiteral("CH35_%1_3").arg(line));
        // The test comes first, so there is no division by a zero total. A total past the largest
        // amount empties all the percentages, a single holding past it only its own. Both scaled
        // values carry the same factor, which cancels; the extra kScale gives the quotient the
        // scale of the result. A holding of 25 in 200 yields 12.5. Widening the first operand
        // makes the multiplications run in 128 bits.
        c.Store(QStringLiteral("CH35_%1_4").arg(line),
                total == 0 || total.IsPastLargest() || share.IsPastLargest()
                    ? ScreenAmount()
                    : ScreenAmount(TAmount::fromQuotient(__int128(share.Amount().scaled()) * 100 * TAmount::kScale,
                                                         total.Amount().scaled())));
    }
    // This adds the rounded percentages, so it has to follow the loop and need not reach exactly
    // 100: three equal holdings give 33.3333 each and 99.9999 together.
    c[QStringLiteral("CH35_SUM2")].SetText(FormatAmount(4, false, c.Sum(QStringLiteral("CH35_%1_4"), 2, 20).Amount()));
}

void EnsureFCH35(const CellContext &aContext, QWidget *aParent) {
    // The pointer empties itself when the screen is deleted, so the test covers both a first call
    // and one after the parent has destroyed the screen.
    if (!FCH35) FCH35 = new TFCH35(aContext, aParent);
}

}  // namespace zel
