/*
 * Declares a two-page screen of participations and totals the value column of each page. The
 * constructor hands the static Declaration to the base class, so layout, cell codes and callbacks
 * travel in one value. SumUpdate then reads the cells back by code, which is the only link between
 * the two: a code changed in one place must change in the other.
 */
#include "statements/screens/h41.h"

#include <QTabWidget>

namespace zel {

namespace {

using K = TTasarihLocationType;

CellDeclaration Text(const QString &aPattern) { return Cell(aPattern).Kind(K::tshIdentif); }
CellDeclaration Amount(const QString &aPattern) { return Cell(aPattern).Kind(K::tshAmount); }
// The value column: skipped by Tab, its exit updates the totals.
CellDeclaration Value(const QString &aPattern) { return Cell(aPattern).Kind(K::tshAmount).NoTabStop().Recalc(); }

// Names the caption cells Column1, Column2 and so on, counted from aFirst. The first page has 8
// captions and the second starts at 9, ending with Column18, so the names do not clash.
void Captions(ScreenDeclaration &d, int aFirst, const QStringList &aTexts) {
    ScreenItem &row = d.Row(QString(), QString());
    for (int i = 0; i < aTexts.size(); ++i) row.Add(Display(QStringLiteral("Column%1").arg(aFirst + i), aTexts[i]));
}

}  // namespace

TFH41::TFH41(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFH41::Declaration() {
    ScreenDeclaration d(QStringLiteral("FH41"), QStringLiteral("بيان بالمشاركات وبإيراداتها"));
    const QString shares = QStringLiteral("عدد الأسهم في أول المدّة");
    const QString ownership = QStringLiteral("نسبة الملكية في أول المدّة");
    const QString sharesEnd = QStringLiteral("عدد الأسهم في آخر المدّة");
    const QString ownershipEnd = QStringLiteral("نسبة الملكية في آخر المدّة");
    const QString value = QStringLiteral("رأس المال المكتتب: القيمة ل.ل");

    // Both header labels keep their design text; neither copies the button's caption.
    d.Page(QStringLiteral("TabSheet1"), QStringLiteral("صفحة 2/1"));
    d.Scroll(QStringLiteral("ScrollBox2"));
    d.Label(QStringLiteral("Label5"), QStringLiteral("ھ 41"));
    d.Heading(QStringLiteral("بيان بالمشاركات وبإيراداتها"));
    d.Heading(QStringLiteral("أ - شركات لبنانية"));
    Captions(d, 1, {QString(), QStringLiteral("نوع النشاط"), QStringLiteral("  رقم التسجيل  (لدى وزارة المالية)"), shares,
                    ownership, sharesEnd, ownershipEnd, value});
    d.Rows(1, 12, QString(), QString(),
           {Text(QStringLiteral("H41_%1_1")), Text(QStringLiteral("H41_%1_2")).MaxLen(10), Text(QStringLiteral("H41_%1_3")),
            Amount(QStringLiteral("H41_%1_4")), Amount(QStringLiteral("H41_%1_5")), Amount(QStringLiteral("H41_%1_6")),
            Amount(QStringLiteral("H41_%1_7")), Value(QStringLiteral("H41_%1_8"))});
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).Add(Display(QStringLiteral("H41_SUM")));

    d.Page(QStringLiteral("TabSheet2"), QStringLiteral("صفحة 2/2"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ھ 41"));
    d.Heading(QStringLiteral("ب - شركات أجنبية"));
    Captions(d, 9, {QString(), QStringLiteral("نوع النشاط"), QStringLiteral("الجنسية: البلد"), QStringLiteral("الرمز"),
                    QStringLiteral("نوع العملة"), shares, ownership, sharesEnd, ownershipEnd, value});
    // The cells follow the captions, not their own numbers: 9 and 10 (country and code) come
    // before 3 (currency). The value keeps number 8, as on the first page.
    d.Rows(1, 12, QString(), QString(),
           {Text(QStringLiteral("H412_%1_1")), Text(QStringLiteral("H412_%1_2")).MaxLen(10), Text(QStringLiteral("H412_%1_9")),
            Text(QStringLiteral("H412_%1_10")), Text(QStringLiteral("H412_%1_3")), Amount(QStringLiteral("H412_%1_4")),
            Amount(QStringLiteral("H412_%1_5")), Amount(QStringLiteral("H412_%1_6")), Amount(QStringLiteral("H412_%1_7")),
            Value(QStringLiteral("H412_%1_8"))});
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).Add(Display(QStringLiteral("Sum4")));

    d.Calculation = &TFH41::SumUpdate;
    // Brings the first page to the front on activation, whichever page was left open.
    d.OnActivate = [](StatementScreen &aScreen) {
        if (QTabWidget *pages = aScreen.PageControl()) pages->setCurrentIndex(0);
    };
    return d;
}

// The bounds 1 and 12 repeat those of the d.Rows calls. A row added there but not here would be
// missing from the total.
void TFH41::SumUpdate(ScreenCells &c) {
    c.SetWhole(QStringLiteral("H41_SUM"), c.Sum(QStringLiteral("H41_%1_8"), 1, 12));
    c.SetWhole(QStringLiteral("Sum4"), c.Sum(QStringLiteral("H412_%1_8"), 1, 12));
}

// A QPointer turns null when its screen is destroyed, so the next call builds a new one. While a
// screen exists, the arguments are ignored.
void EnsureFH41(const CellContext &aContext, QWidget *aParent) {
    if (!FH41) FH41 = new TFH41(aContext, aParent);
}

}  // namespace zel
