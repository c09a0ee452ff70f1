/*
 * Declares six statement screens and computes the totals of five of them; the last is entry only.
 * Each class passes its static Declaration to the base constructor, and the declaration names the
 * calculation, which reads the entered cells by code and writes the results back by code.
 * Statements 54 and 55 share LineTaxes, while 57 has its own loop because its tax depends on the
 * loan's term; all three round through HoldingTax. Codes and line ranges are written out in both
 * the declaration and the calculation, so the two must change together.
 */
#include "statements/screens/holding.h"

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aPattern) { return Cell(aPattern).Kind(K::tshIdentif); }
CellDeclaration Positive(const QString &aPattern) { return Cell(aPattern).Kind(K::tshPostiveAmount); }
CellDeclaration Amount(const QString &aPattern) { return Cell(aPattern).Kind(K::tshAmount); }
CellDeclaration Total(const QString &aPattern) { return Cell(aPattern).Kind(K::tshSum); }

// Numbers the caption cells from 1 after aPrefix. A screen with two tables passes "Column" for the
// first and "ColumnB" for the second, which keeps Column1 and ColumnB1 apart.
void Captions(ScreenDeclaration &d, const QString &aPrefix, const QStringList &aTexts) {
    ScreenItem &row = d.Row(QString(), QString());
    for (int i = 0; i < aTexts.size(); ++i) row.Add(Display(aPrefix + QString::number(i + 1), aTexts[i]));
}

// The tax of lines 1 to 11 at aRate of column aBase into column aTax, and their sum.
void LineTaxes(ScreenCells &c, const QString &aStatement, int aBase, int aTax, double aRate) {
    ScreenAmount total;
    for (int line = 1; line <= 11; ++line) {
        const TAmount base = c.v(QStringLiteral("%1_%2_%3").arg(aStatement).arg(line).arg(aBase)).Amount();
        // Each line is rounded up before it is added, so the total can exceed the tax on the
        // summed bases. With a unit of 1,000, two bases of 12,500 at 10 % give 1,250 each, rounded
        // to 2,000 each and 4,000 in total, where 25,000 taxed at once would give 3,000.
        const TAmount tax = HoldingTax(base * TAmount::fromDouble(aRate), c.WorkingYear());
        c.SetWhole(QStringLiteral("%1_%2_%3").arg(aStatement).arg(line).arg(aTax), tax);
        total += tax;
    }
    // The total adds the rounded taxes, so it agrees with the lines shown above it.
    c.SetWhole(aStatement + QStringLiteral("_SUM"), total);
}

// Capital and reserves, until the user types them, show what the printed statement falls back to:
// the balance sheet's line over its account list, a debit balance made positive.
CellDeclaration BalanceSheetFallback(CellDeclaration aCell, const QString &aBalanceSheetCell) {
    // The balance sheet code is captured by value because the function runs after this call has
    // returned, when a reference to the argument would no longer be valid.
    return aCell.DefaultBy([aBalanceSheetCell](ScreenCells &, CellModel &aCell) {
        // An amount typed by the user wins over the balance sheet.
        if (aCell.FOverRidden()) return;
        // Taking the absolute value means a balance of -7,000,000 is shown as 7,000,000, so
        // SumUpdate adds two positive defaults.
        const TAmount amount = Abs(CalcDefaultValueCR(aCell.Context(), aBalanceSheetCell, 0));
        aCell.ShowAmount(amount, FormatAmount(0, false, amount));
    });
}

}  // namespace

// The unit is looked up for the given year on each call, so the same base can round differently in
// another year. With a unit of 1,000, a base of 12,001 becomes 13,000.
TAmount HoldingTax(TAmount aBase, int aYear) {
    return RoundUpToMultiple(aBase, TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(aYear)));
}

// ---- 46 ----

TFH46::TFH46(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFH46::Declaration() {
    ScreenDeclaration d(QStringLiteral("FH46"), QStringLiteral("بيان بالضريبة المتوجبة على رأس المال والإحتياطيات"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ھ 46"));
    d.Heading(QStringLiteral("بيان بالضريبة المتوجبة   على رأس المال والإحتياطيات"));
    d.Row(QStringLiteral("100"), QStringLiteral("رأس مال الشركة"))
        .Add(BalanceSheetFallback(Positive(QStringLiteral("H46_1_1")), QStringLiteral("CH11_101_1")).Recalc());
    d.Row(QStringLiteral("110"), QStringLiteral("الإحتياط"))
        .Add(BalanceSheetFallback(Positive(QStringLiteral("H46_2_1")), QStringLiteral("CH11_110_1")).NoTabStop().Recalc());
    d.Row(QStringLiteral("150"), QStringLiteral("المجموع")).Add(Total(QStringLiteral("H46_3_1")));
    d.Row(QStringLiteral("200"), QStringLiteral("الضريبة المحتسبة")).Add(Total(QStringLiteral("H46_1_2")));
    d.Row(QStringLiteral("210"), QStringLiteral("الحد الأقصى للضريبة")).Add(Total(QStringLiteral("H46_2_2")));
    d.Row(QStringLiteral("220"), QStringLiteral("الضريبة المتوجبة")).Add(Total(QStringLiteral("H46_3_2")));
    d.Calculation = &TFH46::SumUpdate;
    d.ActivateCells = &TFH46::ShowTaxLines;
    return d;
}

void TFH46::SumUpdate(ScreenCells &c) {
    c.SetAmountText(QStringLiteral("H46_3_1"), c.v(QStringLiteral("H46_1_1")) + c.v(QStringLiteral("H46_2_1")));
}

void TFH46::ShowTaxLines(ScreenCells &c) {
    for (const char *code : {"H46_1_2", "H46_2_2", "H46_3_2"}) c.SetAmountText(QLatin1String(code), 50000000);
}

// ---- 54 ----

TFormH54::TFormH54(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFormH54::Declaration() {
    ScreenDeclaration d(QStringLiteral("FormH54"),
                        QStringLiteral("بيان ببراءات الإختراع و الحقوق المحفوظة التي تمتلكها الشركة والشركات التابعة التى "
                                       "تستعمل هذه الحقوق"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ھ 54"));
    d.Heading(QStringLiteral("بيان ببراءات الإختراع والحقوق المحفوظة التي تمتلكها الشركة والشركات التابعة التى تستعمل "
                             "هذه الحقوق"));
    const QStringList columns = {QStringLiteral("اسم الشركة"), QStringLiteral("نوع الحق المؤجر"),
                                 QStringLiteral("كلفة الحق المؤجر"), QStringLiteral("بدل الإيجار السنوي")};
    d.Heading(QStringLiteral("شركات لبنانية "));
    // Only the Lebanese companies get the fifth caption, because only their rows carry a tax cell.
    Captions(d, QStringLiteral("Column"), columns + QStringList{QStringLiteral("الضريبة المتوجبة")});
    // The rent in column 4 is the one cell here with Recalc, as it is the only one the tax is
    // computed from; the cost in column 3 plays no part.
    d.Rows(1, 11, QString(), QString(),
           {Text(QStringLiteral("H54_%1_1")), Text(QStringLiteral("H54_%1_2")), Positive(QStringLiteral("H54_%1_3")),
            Positive(QStringLiteral("H54_%1_4")).Recalc(), Total(QStringLiteral("H54_%1_5"))});
    // The total of the taxes stands under their column, the fifth.
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).SkipColumns(4).Add(Total(QStringLiteral("H54_SUM")));
    d.Heading(QStringLiteral("شركات اجنبية"));
    Captions(d, QStringLiteral("ColumnB"), columns);
    // The numbering goes on at 12, so both tables share the H54_%1_ patterns without two cells
    // getting the same code. Nothing computes from these rows, hence no Recalc.
    d.Rows(12, 23, QString(), QString(),
           {Text(QStringLiteral("H54_%1_1")), Text(QStringLiteral("H54_%1_2")), Positive(QStringLiteral("H54_%1_3")),
            Positive(QStringLiteral("H54_%1_4"))});
    d.Calculation = &TFormH54::SumUpdate;
    return d;
}

// Column 4 is the base, column 5 receives the tax: a rent of 40,000,000 gives 4,000,000 before
// rounding.
void TFormH54::SumUpdate(ScreenCells &c) { LineTaxes(c, QStringLiteral("H54"), 4, 5, 0.1); }

// ---- 55 ----

TFormH55::TFormH55(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFormH55::Declaration() {
    const QString title = QStringLiteral("بيان تفصيلي بالخدمات الإدارية المقدمة للشركات التابعة");
    ScreenDeclaration d(QStringLiteral("FormH55"), title);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ھ 55"));
    d.Heading(title);
    d.Heading(QStringLiteral("شركات لبنانية "));
    Captions(d, QStringLiteral("Column"),
             {QStringLiteral("اسم الشركة"), QStringLiteral("قيمة الخدمات الإدارية المقدمة"),
              QStringLiteral("راس مال الشركة التابعة"), QStringLiteral("رقم أعمال الشركة التابعة"),
              QStringLiteral("نسبة الخدمات الإدارية من ايرادات الشركة"), QStringLiteral("الضريبة")});
    // Code and position part ways at the end of the row: the percentage has number 6 but stands
    // fifth, and the tax has number 5 but stands sixth. In the foreign companies' table below,
    // number 5 is the percentage.
    d.Rows(1, 11, QString(), QString(),
           {Text(QStringLiteral("H55_%1_1")), Positive(QStringLiteral("H55_%1_2")).Recalc(), Positive(QStringLiteral("H55_%1_3")),
            Positive(QStringLiteral("H55_%1_4")).Recalc(), Positive(QStringLiteral("H55_%1_6")).Recalc(),
            Total(QStringLiteral("H55_%1_5"))});
    // As on statement 54, the total stands under the taxes it adds, the sixth column.
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).SkipColumns(5).Add(Total(QStringLiteral("H55_SUM")));
    d.Heading(QStringLiteral("شركات اجنبية"));
    Captions(d, QStringLiteral("ColumnB"),
             {QStringLiteral("اسم الشركة"), QStringLiteral("قيمة الخدمات الإدارية المقدمة"),
              QStringLiteral("راس مال الشركة التابعة"), QStringLiteral("ايرادات الشركة التابعة"),
              QStringLiteral("نسبة الخدمات الإدارية من ايرادات الشركة")});
    d.Rows(12, 23, QString(), QString(),
           {Text(QStringLiteral("H55_%1_1")), Positive(QStringLiteral("H55_%1_2")), Positive(QStringLiteral("H55_%1_3")),
            Positive(QStringLiteral("H55_%1_4")), Positive(QStringLiteral("H55_%1_5"))});
    d.Calculation = &TFormH55::SumUpdate;
    return d;
}

// The base is column 2, the value of the services, so 30,000,000 gives 1,500,000 before rounding.
// Turnover and percentage start the calculation too but do not enter the tax.
void TFormH55::SumUpdate(ScreenCells &c) { LineTaxes(c, QStringLiteral("H55"), 2, 5, 0.05); }

// ---- 56 ----

TFormH56::TFormH56(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFormH56::Declaration() {
    ScreenDeclaration d(QStringLiteral("FormH56"), QStringLiteral("بيان تفصيلي بالإقتراض من جهات مختلفة"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ھ 56"));
    d.Heading(QStringLiteral("بيان تفصيلي بالإقتراض من جهات مختلفة (مصاريف - سندات دين*...)"));
    Captions(d, QStringLiteral("Column"),
             {QStringLiteral("الجهة المقرضة"), QStringLiteral("قيمة القرض"), QStringLiteral("مدة القرض"),
              QStringLiteral("معدل الفائدة السنوية"), QStringLiteral("نوع مستند الإقراض"), QStringLiteral("قيمة الفائدة المدفوعة"),
              QStringLiteral("الضريبة المقتطعة")});
    // The tax withheld in column 7 is typed, not derived from the interest in column 6. It alone
    // feeds the total, so it alone has Recalc.
    d.Rows(1, 25, QString(), QString(),
           {Text(QStringLiteral("H56_%1_1")), Positive(QStringLiteral("H56_%1_2")), Text(QStringLiteral("H56_%1_3")),
            Text(QStringLiteral("H56_%1_4")), Text(QStringLiteral("H56_%1_5")), Positive(QStringLiteral("H56_%1_6")),
            Positive(QStringLiteral("H56_%1_7")).Recalc()});
    // Six columns are skipped to put the total under the seventh, the tax withheld.
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).SkipColumns(6).Add(Positive(QStringLiteral("H56_SUM")));
    d.Note(QStringLiteral("* إن الحد الأقصى لإصدار سندات الدين هو خمسة أضعاف رأس المال والإحتياطيات"));
    d.Calculation = &TFormH56::SumUpdate;
    return d;
}

// Adds the typed taxes as they stand, without HoldingTax: 1,250 and 300 give 1,550. The range 1 to
// 25 must match d.Rows in the declaration.
void TFormH56::SumUpdate(ScreenCells &c) { c.SetWhole(QStringLiteral("H56_SUM"), c.Sum(QStringLiteral("H56_%1_7"), 1, 25)); }

// ---- 57 ----

TFormH57::TFormH57(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFormH57::Declaration() {
    // The title is taken from the catalogue, while the heading below is a literal; a new catalogue
    // title does not change the heading.
    ScreenDeclaration d(QStringLiteral("FormH57"), StatementCatalogue::Title(57, StatementFamily::H));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ھ 57"));
    d.Heading(QStringLiteral("بيان تفصيلي بالقروض الممنوحة للشركات التابعة"));
    // The six captions both tables have in common. The Lebanese table appends three more for the
    // source and cost of the funds and the tax, matching its nine cells per row.
    const QStringList columns = {QStringLiteral("اسم الشركة"), QStringLiteral("قيمة القرض"), QStringLiteral("مدة القرض"),
                                 QStringLiteral("إيرادات الفوائد من الشركات التابعة"),
                                 QStringLiteral("نسبة المشاركة في الشركات التابعة"), QStringLiteral("معدل الفائدة")};
    d.Heading(QStringLiteral("أ- شركات لبنانية "));
    Captions(d, QStringLiteral("Column"),
             columns + QStringList{QStringLiteral("مصدر الأموال المقترضة"), QStringLiteral("كلفة الأموال المقترضة  (معدل الفائدة)"),
                                   QStringLiteral("الضريبة على الفائدة")});
    // Loan and term, columns 2 and 3, decide the tax, so only they start a recalculation.
    // SumUpdate writes the result into column 9.
    d.Rows(1, 11, QString(), QString(),
           {Text(QStringLiteral("H57_%1_1")), Positive(QStringLiteral("H57_%1_2")).Recalc(),
            Positive(QStringLiteral("H57_%1_3")).Recalc(), Positive(QStringLiteral("H57_%1_4")), Text(QStringLiteral("H57_%1_5")),
            Text(QStringLiteral("H57_%1_6")), Text(QStringLiteral("H57_%1_7")), Positive(QStringLiteral("H57_%1_8")),
            Positive(QStringLiteral("H57_%1_9"))});
    // Skipping eight columns places the total under the ninth, where the taxes stand.
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).SkipColumns(8).Add(Total(QStringLiteral("H57_SUM")));
    d.Heading(QStringLiteral("ب- شركات اجنبية"));
    Captions(d, QStringLiteral("ColumnB"), columns);
    // These rows end at column 6 and lie outside SumUpdate's loop, so no tax is computed for
    // foreign companies.
    d.Rows(12, 23, QString(), QString(),
           {Text(QStringLiteral("H57_%1_1")), Positive(QStringLiteral("H57_%1_2")), Positive(QStringLiteral("H57_%1_3")),
            Positive(QStringLiteral("H57_%1_4")), Text(QStringLiteral("H57_%1_5")), Text(QStringLiteral("H57_%1_6"))});
    d.Calculation = &TFormH57::SumUpdate;
    return d;
}

void TFormH57::SumUpdate(ScreenCells &c) {
    ScreenAmount total;
    // A loan of 50,000,000 with a term of 2 gives 5,000,000 before rounding; with a term of 3 it
    // gives 0.
    for (int line = 1; line <= 11; ++line) {
        const auto at = [line](int aColumn) { return QStringLiteral("H57_%1_%2").arg(line).arg(aColumn); };
        // A term of 3 years or more carries no tax.
        const TAmount base = c.v(at(3)) < 3 ? c.v(at(2)).Amount() * TAmount::fromQuotient(TAmount::kScale, 10) : TAmount();
        // A line without tax still goes through here and is written as 0. That replaces a tax
        // shown earlier when the term is raised from 2 to 3.
        const TAmount tax = HoldingTax(base, c.WorkingYear());
        c.SetWhole(at(9), tax);
        total += tax;
    }
    c.SetWhole(QStringLiteral("H57_SUM"), total);
}

// ---- 58 ----

TFormH58::TFormH58(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

// Sets no Calculation and marks no cell with Recalc: the 25 rows are entered and shown without a
// total.
ScreenDeclaration TFormH58::Declaration() {
    const QString title = QStringLiteral("بيان بالحسابات مع المساهمين والشركات الشقيقة أو المترابطة");
    ScreenDeclaration d(QStringLiteral("FormH58"), title);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ھ 58"));
    d.Heading(title);
    Captions(d, QStringLiteral("Column"),
             {QStringLiteral("الإسم"), QStringLiteral("الصفة*"), QStringLiteral("حساب جاري مدين"),
              QStringLiteral("الفائدة الدائنة المقبوضة"), QStringLiteral("حساب جاري دائن"),
              QStringLiteral("الفائدة المدينة المدفوعة")});
    d.Rows(1, 25, QString(), QString(),
           {Text(QStringLiteral("H58_%1_1")), Text(QStringLiteral("H58_%1_2")), Amount(QStringLiteral("H58_%1_3")),
            Amount(QStringLiteral("H58_%1_4")), Amount(QStringLiteral("H58_%1_5")), Positive(QStringLiteral("H58_%1_6"))});
    d.Note(QStringLiteral("* مساهم أو شركة تابعة أو شركة مترابطة أو شقيقة"));
    return d;
}

// This and the functions below build a screen only while its global QPointer is null. Qt clears
// that pointer when the screen is destroyed, for instance along with its parent widget, and the
// next call then builds a new one. For a screen that already exists, the context and parent passed
// in are ignored.
void EnsureFH46(const CellContext &aContext, QWidget *aParent) {
    if (!FH46) FH46 = new TFH46(aContext, aParent);
}
void EnsureFormH54(const CellContext &aContext, QWidget *aParent) {
    if (!FormH54) FormH54 = new TFormH54(aContext, aParent);
}
void EnsureFormH55(const CellContext &aContext, QWidget *aParent) {
    if (!FormH55) FormH55 = new TFormH55(aContext, aParent);
}
void EnsureFormH56(const CellContext &aContext, QWidget *aParent) {
    if (!FormH56) FormH56 = new TFormH56(aContext, aParent);
}
void EnsureFormH57(const CellContext &aContext, QWidget *aParent) {
    if (!FormH57) FormH57 = new TFormH57(aContext, aParent);
}
void EnsureFormH58(const CellContext &aContext, QWidget *aParent) {
    if (!FormH58) FormH58 = new TFormH58(aContext, aParent);
}

}  // namespace zel
