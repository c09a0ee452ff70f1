/*
 * Lays out two pages of disposed assets from one set of helpers and computes their net values,
 * gains and totals. The page prefix ties it together: DeclarePage uses it to choose texts and
 * cells, and CalcPage to address the same cells through Key. Some page 1 cells go by a lower-case
 * name instead of a code, so a key put together without Key could miss them. The calculation
 * passes nothing between the pages. On activation the captions and visible pages are fitted to the
 * company type.
 */
#include "statements/screens/ch23.h"

#include <QLabel>
#include <QTabWidget>

#include "core/values/format.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// The same two texts are written again in CalcPage1 and CalcPage2 in ch23.h and must agree with
// these, since the helpers compare against them to tell the pages apart. The closing underscore
// keeps CH23_2_1, row 2 of page 1, distinct from the keys of page 2.
const QString Page1 = QStringLiteral("CH23_");
const QString Page2 = QStringLiteral("CH232_");

// Rows 6 and 11 are the two subtotals and row 12 the grand total; rows 1 to 5 and 7 to 10 hold one
// asset each.
bool AssetLine(int aRow) { return aRow != 6 && aRow != 11 && aRow != 12; }

// Page 1 gives codes to column 6 of every asset line but 7 and to column 9 of lines 9 and 10 only;
// its totals rows carry none. Page 2 codes every cell.
bool HasCode(const QString &aPrefix, int aRow, int aColumn) {
    if (aPrefix == Page2) return true;
    if (!AssetLine(aRow)) return false;
    // On page 1, row 7 therefore gets the key ch23_7_6 in this column, while row 8 gets CH23_8_6.
    if (aColumn == 6) return aRow != 7;
    if (aColumn == 9) return aRow == 9 || aRow == 10;
    return true;
}

K KindOf(const QString &aPrefix, int aRow, int aColumn) {
    // Totals rows are settled first, so the switch below deals with asset lines alone. One totals
    // cell departs from the rest: row 11, column 5 on page 2 has the positive kind.
    if (!AssetLine(aRow)) {
        if (aPrefix == Page2 && aRow == 11 && aColumn == 5) return K::tshPostiveAmount;
        return K::tshAmount;
    }
    switch (aColumn) {
    case 1: case 2: return K::tshIdentif;
    case 3: return K::tshDate;
    case 6: case 9: return K::tshSum;
    // Columns 4, 5, 7 and 8: cost, depreciation, disposal costs and proceeds, from which
    // SumUpdate's counterpart CalcPage derives columns 6 and 9.
    default: return K::tshPostiveAmount;
    }
}

// Which cells recalculate when left: page 1 columns 3 to 8 of the asset lines and 4 to 8 of row 6;
// page 2 columns 4 to 9 of the asset lines and of the totals rows.
bool RunsCalculation(const QString &aPrefix, int aRow, int aColumn) {
    if (aPrefix == Page1) {
        if (AssetLine(aRow)) return aColumn >= 3 && aColumn <= 8;
        return aRow == 6 && aColumn >= 4 && aColumn <= 8;
    }
    return aColumn >= 4 && aColumn <= 9;
}

CellDeclaration CellAt(const QString &aPrefix, int aRow, int aColumn) {
    const QString key = TFCh23::Key(aPrefix, aRow, aColumn);
    // A cell without a code becomes a Display item found by its lower-case key, so CalcPage can
    // write to it like to the others.
    CellDeclaration cell = HasCode(aPrefix, aRow, aColumn) ? Cell(key).Named(key.toLower()) : Display(key);
    cell.Kind(KindOf(aPrefix, aRow, aColumn));
    if (RunsCalculation(aPrefix, aRow, aColumn)) cell.Recalc();
    return cell;
}

void DeclarePage(ScreenDeclaration &d, const QString &aPrefix) {
    const bool first = aPrefix == Page1;
    d.Page(first ? QStringLiteral("TabSheet1") : QStringLiteral("TabSheet2"),
           first ? QStringLiteral("Ch23_1") : QStringLiteral("Ch23_2"));
    d.Scroll(first ? QStringLiteral("ScrollBox1") : QStringLiteral("ScrollBox2"));
    // Page 1's header is the frame's, above the pages; page 2 carries its own copy.
    if (!first) d.Label(QStringLiteral("QRHeader2"), QStringLiteral("ش 23"));
    d.Heading(QStringLiteral("بيان التفرغ عن أصول رأسمالية"));
    d.Label(first ? QStringLiteral("PageLabel1") : QStringLiteral("PageLabel2"),
            first ? QStringLiteral("صفحة 1/2") : QStringLiteral("صفحة 2/2"));
    const QString column5 = first ? QStringLiteral("قيمة الاستهلاك القانونية و المقبولة التنزيل حتى تاريخ التفرغ")
                                  : QStringLiteral("قيمة الاستهلاك المعتمدة من قبل المكلف حتى تاريخ التفرغ");
    const QStringList headings = {QStringLiteral("رمز الفئة"), QStringLiteral("اسم الأصل"), QStringLiteral("تاريخ الشراء"),
                                  QStringLiteral("قيمة الادخال في القيود"), column5,
                                  QStringLiteral("القيمة الدفترية الصافية للأصل"), QStringLiteral("مصاريف التفرغ"),
                                  QStringLiteral("ايرادات التفرغ"), QStringLiteral("الربح أو الخسارة")};
    // Prefixed names, as in CH23_Head1 and CH232_Head1, keep the headings distinct across the two
    // pages of one screen.
    ScreenItem &heads = d.Row(QString(), QString());
    for (int column = 1; column <= 9; ++column)
        heads.Add(Display(QStringLiteral("%1Head%2").arg(aPrefix).arg(column), headings[column - 1]));

    auto assetLine = [&](int aRow) {
        ScreenItem &row = d.Row(QString(), QString());
        for (int column = 1; column <= 9; ++column) row.Add(CellAt(aPrefix, aRow, column));
    };
    // Totals start at column 4, as columns 1 to 3 hold the category, name and purchase date, which
    // do not add up.
    auto totalsLine = [&](int aRow, const QString &aLine, const QString &aCaption) {
        ScreenItem &row = d.Row(aLine, aCaption);
        for (int column = 4; column <= 9; ++column) row.Add(CellAt(aPrefix, aRow, column));
    };
    d.Heading(QStringLiteral("أصول قابلة للاستهلاك"));
    for (int r = 1; r <= 5; ++r) assetLine(r);
    totalsLine(6, QStringLiteral("270"), QStringLiteral("مجموع"));
    d.Heading(QStringLiteral("أصول غير قابلة للاستهلاك"));
    for (int r = 7; r <= 10; ++r) assetLine(r);
    totalsLine(11, QStringLiteral("290"), QStringLiteral("مجموع"));
    totalsLine(12, QStringLiteral("300"), QStringLiteral("المجموع العام"));
    d.Row(QStringLiteral("310"),
          first ? QStringLiteral("اجمالي الربح أو الخسارة الناتج عن التفرغ عن أصول قابلة للاستهلاك *")
                : QStringLiteral(" اجمالي الربح أو الخسارة الناتج عن التفرغ عن أصول قابلة للاستهلاك"))
        .Add(Cell(aPrefix + QStringLiteral("310_TOTAL")).Kind(K::tshSum).Named(aPrefix.toLower() + QStringLiteral("310_total")));
    if (!first) return;
    d.Label(QStringLiteral("Ta7sinNbr"), QStringLiteral("320"));
    d.Label(QStringLiteral("Ta7sinLabel"), QStringLiteral("الضريبة التوجبة على ربح التحسين **"));
    d.Row(QString(), QString())
        .Add(Cell(QStringLiteral("CH23_320_TOTAL")).Kind(K::tshPostiveAmount).Named(QStringLiteral("ch23_320_total")));
    d.Label(QStringLiteral("QrBottom1"), QStringLiteral(" * ينقل المبلغ الى البيان ش 1 ص 3/3 ويدون في الخانات المخصصة"));
    d.Label(QStringLiteral("QrBottom2"),
            QStringLiteral("** تحتسب الضريبة بعد أن ينزل من ربح التحسين ما يستعمل منه في إطفاء الخسائر اللاحقة بالمؤسسة."));
}

}  // namespace

QString TFCh23::Key(const QString &aPrefix, int aRow, int aColumn) {
    // Row 1, column 9 gives ch23_1_9 on page 1 but CH232_1_9 on page 2, because HasCode refuses
    // the first.
    const QString code = QStringLiteral("%1%2_%3").arg(aPrefix).arg(aRow).arg(aColumn);
    return HasCode(aPrefix, aRow, aColumn) ? code : code.toLower();
}

TFCh23::TFCh23(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCh23::Declaration() {
    ScreenDeclaration d(QStringLiteral("FCh23"), QStringLiteral("بيان التفرغ عن أصول ثابتة"));
    d.Header(QStringLiteral("QRHeader"), 23, HeaderCopy::OnActivate);
    DeclarePage(d, Page1);
    DeclarePage(d, Page2);
    // Page 2 first, as on showing; each page's own cells only, so either order gives the same.
    d.Calculation = [](ScreenCells &aCells) {
        CalcPage2(aCells);
        CalcPage1(aCells);
    };
    d.OnActivate = [](StatementScreen &aScreen) {
        // Page 2's label starts with fixed text, and copying here gives it the header's current
        // one. If either label is missing, the copy is skipped.
        if (QLabel *header = aScreen.Label(QStringLiteral("QRHeader")))
            if (QLabel *second = aScreen.Label(QStringLiteral("QRHeader2"))) second->setText(header->text());
        // Types other than A and H keep the declared captions and both pages.
        const QChar type = aScreen.Context().CompanyType();
        if (type == QLatin1Char('A')) {
            if (QLabel *note = aScreen.Label(QStringLiteral("QrBottom1")))
                note->setText(QStringLiteral("ينقل المبلغ الى البيان ف 1 ص 4/4 ويدون في الخانات المخصصة"));
        } else if (type == QLatin1Char('H')) {
            // Tab index 1 is the second page, counted from 0. It is hidden, not removed, and the
            // calculation still runs over its cells.
            if (QTabWidget *pages = aScreen.PageControl()) pages->setTabVisible(1, false);
            for (const char *name : {"Ta7sinLabel", "Ta7sinNbr", "QrBottom2"})
                if (QLabel *label = aScreen.Label(QLatin1String(name))) label->hide();
        }
    };
    d.ScrollOnActivate = false;
    return d;
}

void TFCh23::CalcPage(ScreenCells &c, const QString &aPrefix) {
    auto key = [&](int aRow, int aColumn) { return Key(aPrefix, aRow, aColumn); };
    // Rows 6, 11 and 12 are left out, as they are filled from these rows further down.
    const int lines[] = {1, 2, 3, 4, 5, 7, 8, 9, 10};
    // Net values come first, since the gain in column 9 needs them: cost 1000 less depreciation
    // 400 gives 600.
    for (int r : lines) c.SetAmountText(key(r, 6), c.v(key(r, 4)) - c.v(key(r, 5)));
    // Proceeds of 800 less the net value of 600 and costs of 50 give a gain of 150; proceeds of
    // 500 would give -150.
    for (int r : lines) c.SetAmountText(key(r, 9), c.v(key(r, 8)) - c.v(key(r, 6)) - c.v(key(r, 7)));
    for (int column = 4; column <= 9; ++column) {
        // Declared inside the loop so that both sums start afresh for each column.
        ScreenAmount depreciable, other;
        for (int r = 1; r <= 5; ++r) depreciable += c.v(key(r, column));
        for (int r = 7; r <= 10; ++r) other += c.v(key(r, column));
        c.SetAmountText(key(6, column), depreciable);
        c.SetAmountText(key(11, column), other);
        // The grand total reads back rows 6 and 11, so it has to follow them.
        c.SetAmountText(key(12, column), c.v(key(6, column)) + c.v(key(11, column)));
    }
    c.SetAmountText(aPrefix + QStringLiteral("310_TOTAL"), c.v(key(6, 9)));
}

void EnsureFCh23(const CellContext &aContext, QWidget *aParent) {
    if (!FCh23) FCh23 = new TFCh23(aContext, aParent);
}

}  // namespace zel
