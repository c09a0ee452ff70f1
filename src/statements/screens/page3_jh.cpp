/*
 * Declares the third page of two income-tax declarations and keeps their totals current. Both
 * follow one path: after loading, blank cells are set to 0; the calculation then copies cells by
 * code into a plain input struct, passes it to a totals function that sees nothing of the screen,
 * and writes the result back into the total cells. The arithmetic is therefore not done here; this
 * code settles which cell feeds which field.
 */
#include "statements/screens/page3_jh.h"

#include "core/tables/company_tables.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/page3_totals.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

TAmount A(const ScreenCells &c, const QString &aCode) { return c.v(aCode).Amount(); }

QString H1(int aLine) { return QStringLiteral("H1_%1").arg(aLine); }

// Every editor starts at "0" until its record or the calculation shows another amount.
void StartAtZero(ScreenCells &aCells) {
    // Only empty cells are filled, so loaded amounts survive. That is why this is registered as
    // AfterLoad: the records must be in the cells first.
    for (CellModel *cell : aCells.InOrder())
        if (cell->Text().isEmpty()) cell->SetText(QStringLiteral("0"));
}

}  // namespace

// ---- TFJ2Page3 ----

TFJ2Page3::TFJ2Page3(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFJ2Page3::Declaration() {
    ScreenDeclaration d(QStringLiteral("FJ2Page3"), StatementCatalogue::Title(1, StatementFamily::J));
    d.Label(QStringLiteral("CodeLabel"), QStringLiteral("ج2"));
    d.Label(QStringLiteral("TitleLabel"), QStringLiteral("تصريح المؤسسات المستثناة من ضربية الدخل من غير الشركات"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("1- معلومات عن الرواتب والأجور والمخصصات والتعويضات والمكافأت للمستخدمين والعمال وللأشخاص التابعين"));
    // In the tab order of the screen.
    const auto row = [&d](const char *aLine, const QString &aCaption, const char *aCode, const char *aName, K aKind) {
        // Code and name are passed separately because they do not follow one rule: J2P3_1 is named
        // J2p3_1, but J2P3_8 keeps its capitals.
        CellDeclaration cell = Cell(QLatin1String(aCode)).Named(QLatin1String(aName)).Kind(aKind);
        // Totals are written by the calculation, so only the entered cells start it.
        if (aKind != K::tshSum) cell.Recalc();
        d.Row(QLatin1String(aLine), aCaption).Add(cell);
    };
    row("200", QStringLiteral("2-1  رواتب وأجور"), "J2P3_1", "J2p3_1", K::tshAmount);
    row("220", QStringLiteral("2-2 ضمان اجتماعي"), "J2P3_2", "J2p3_2", K::tshAmount);
    row("230", QStringLiteral("2-3 مكافأت وتعويضات ومخصصات وبدلات"), "J2P3_3", "J2p3_3", K::tshAmount);
    row("240", QStringLiteral("2-4 منافع نقدية وعينية أخرى"), "J2P3_4", "J2p3_4", K::tshAmount);
    row("250", QStringLiteral("المجموع ل.ل"), "J2P3_5", "J2p3_5", K::tshSum);
    row("300", QStringLiteral(" 2- أجور مقطوعة"), "J2P3_6", "J2p3_6", K::tshAmount);
    row("310", QStringLiteral("3- المجموع العام"), "J2P3_8", "J2P3_8", K::tshSum);
    row("", QStringLiteral("مجموع عدد المستخدمين والعمال والأشخاص التابعين"), "J2P3_9", "J2P3_9", K::tshSum);
    // This row and the next repeat the line numbers 250 and 300 because they count the persons
    // behind those two amounts. Their sum goes into J2P3_9.
    row("250", QStringLiteral("عدد الأشخاص المستفيدين"), "J2P3_10", "J2P3_10", K::tshAmount);
    row("300", QStringLiteral("عدد الأشخاص المستفيدين"), "J2P3_7", "J2p3_7", K::tshAmount);
    d.Note(QStringLiteral("ملاحظة: يتوجب تقديم التصاريح العائدة لضريبة الرواتب والأجور الفصلية والسنوية وفقا للنماذج المتعمدة من قبل وزارة المالية وضمن المهل القانونية المحددة"));
    d.AfterLoad = &StartAtZero;
    d.Calculation = &TFJ2Page3::J2p3_1Change;
    return d;
}

void TFJ2Page3::J2p3_1Change(ScreenCells &c) {
    ExemptPage3Input in;
    in.L210 = A(c, QStringLiteral("J2P3_1"));
    in.L220 = A(c, QStringLiteral("J2P3_2"));
    in.L230 = A(c, QStringLiteral("J2P3_3"));
    in.L240 = A(c, QStringLiteral("J2P3_4"));
    in.L300 = A(c, QStringLiteral("J2P3_6"));
    in.Persons250 = A(c, QStringLiteral("J2P3_10"));
    in.Persons300 = A(c, QStringLiteral("J2P3_7"));
    const ExemptPage3Result r = ExemptPage3Totals(in);
    // Cell numbers do not follow the order on the form: 9 takes the persons and 8 the general
    // total.
    c.SetWhole(QStringLiteral("J2P3_5"), r.L250);
    c.SetWhole(QStringLiteral("J2P3_9"), r.Persons);
    c.SetWhole(QStringLiteral("J2P3_8"), r.L310);
}

// Builds the screen on first use, or again after Qt has cleared the QPointer of a destroyed one.
void EnsureFJ2Page3(const CellContext &aContext, QWidget *aParent) {
    if (!FJ2Page3) FJ2Page3 = new TFJ2Page3(aContext, aParent);
}

// ---- TFHPage3 ----

TFHPage3::TFHPage3(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFHPage3::Declaration() {
    ScreenDeclaration d(QStringLiteral("FHPage3"), QStringLiteral("تصريح ضريبـــة الدخل"));
    d.Header(QStringLiteral("QRHeader"), 1, HeaderCopy::OnShow);
    d.Label(QStringLiteral("TitleLabel"), QStringLiteral("تصريح ضريبـــة الدخل"));
    d.Label(QStringLiteral("PageLabel"), QStringLiteral("صفحة 3/3"));
    d.Label(QStringLiteral("FamilyLabel"), QStringLiteral("شركات الهولدينغ"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    // Opening the page does not run sumUpdate, so totals stay as loaded until a cell with Recalc
    // is left.
    d.CalculateOnActivate = false;
    d.Heading(QStringLiteral("1- بيان بالضرائب المتوجبة"));
    d.Heading(QStringLiteral("الضريبة (1) | غرامة (2)"));
    // Tax and penalty row by row: the tab order alternates.
    const auto row = [&d](int aTax, int aPenalty, const QString &aCaption, K aTaxKind, K aPenaltyKind) {
        // One call makes a tax cell and its penalty cell: row(141, 151, ...) is labelled "141 /
        // 151" and holds H1_141 and H1_151. Here the total cells have Recalc as well.
        d.Row(QStringLiteral("%1 / %2").arg(aTax).arg(aPenalty), aCaption)
            .Add(Cell(H1(aTax)).Kind(aTaxKind).Recalc())
            .Add(Cell(H1(aPenalty)).Kind(aPenaltyKind).Recalc());
    };
    const K amount = K::tshAmount, sum = K::tshSum, positive = K::tshPostiveAmount;
    row(141, 151, QStringLiteral("الضريبة على رأس المال والإحتياطات (ينقل من بيان رقم ھ 46)"), amount, amount);
    row(142, 152, QStringLiteral("الضريبة على الخدمات الإدارية (ينقل من البيان رقم ھ 55)"), amount, amount);
    // The page prints this line as the tax on the rent of protected rights: so does the screen.
    row(143, 153, QStringLiteral("الضريبة على تأجير الحقوق المحفوظة (ينقل من البيان رقم ھ 54)"), amount, amount);
    row(144, 154, QStringLiteral("الضريبة على ربح التحسين الحاصل في لبنان (ينفل من البيان رقم ھ 44 - 2/2)"), amount, amount);
    row(145, 155, QStringLiteral("ضريبة المواد 41 و 42 و 43 (ينقل من البيان رقم ھ 26)"), amount, amount);
    row(146, 156, QStringLiteral("مجموع الضرائب وغرامات التخقق المتوجبة"), sum, sum);
    d.Heading(QStringLiteral("2- الضرائب المدفوعة مسبقا\" عن الدورة المالية الحالية حتى تاريخ التصريح"));
    row(160, 165, QStringLiteral("مجموع ضرائب الدخل المتوجبة عن السنة المالية الحالية / غرامة التحقق المتوجبة عن السنة المالية الحالية"),
        sum, sum);
    row(161, 166,
        QStringLiteral("مجموع الضريبة المدفوعة من أصل الضرائب أعلاه باستثناء ضريبة المادة 51 / غرامة التحقق  المدفوعة من أصل الغرامات أعلاه"),
        positive, positive);
    row(162, 167, QStringLiteral("رصيد الضريبة المتوجب دفعها / رصيد غرامة التحقق المتوجب دفعها"), sum, sum);
    // The two halves differ: 163 is computed, while 168 is entered and sumUpdate neither reads nor
    // writes it.
    row(163, 168, QStringLiteral("اجمالي المتوجب دفعه / اجمالي المتوجب استرداده"), sum, positive);
    d.AfterLoad = &StartAtZero;
    d.Calculation = &TFHPage3::sumUpdate;
    return d;
}

void TFHPage3::sumUpdate(ScreenCells &c) {
    HoldingPage3Input in;
    // Tax and penalty of one row share an index: i = 2 reads H1_143 and H1_153. The loop ends at
    // 145 and 155, since 146 and 156 are results written below.
    for (int i = 0; i < 5; ++i) {
        in.Taxes[size_t(i)] = A(c, H1(141 + i));
        in.Penalties[size_t(i)] = A(c, H1(151 + i));
    }
    in.PaidTax = A(c, H1(161));
    in.PaidPenalty = A(c, H1(166));
    // The rounding unit of the working year is looked up here and passed in, so the totals
    // function needs no year.
    in.Unit = TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(c.WorkingYear()));
    const HoldingPage3Result r = HoldingPage3Totals(in);
    // By now all results are computed, so writing one cell cannot change the input of the next.
    const auto show = [&c](int aLine, TAmount aAmount) { c.SetAmountText(H1(aLine), aAmount); };
    show(146, r.L146);
    show(156, r.L156);
    show(160, r.L160);
    show(165, r.L165);
    show(162, r.L162);
    show(167, r.L167);
    show(163, r.L163);
}

// As with FJ2Page3, an existing screen is kept and the arguments are then ignored.
void EnsureFHPage3(const CellContext &aContext, QWidget *aParent) {
    if (!FHPage3) FHPage3 = new TFHPage3(aContext, aParent);
}

}  // namespace zel
