#include "printing/layouts/holding_statements.h"

#include "core/values/amounts.h"
#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/screens/holding.h"

namespace zel {

namespace {

// Amount cells print through LabelNumPrint and the other two kinds through LabelStrPrint. A
// Computed column gets no cell name from Table(), because DeclareSections places its labels
// separately.
enum class Kind { Text, Amount, Computed };

struct Column {
    int cell;  // the c of H5x_n_c
    QList<QStringList> heading;
    Kind kind;
    qreal weight = 1;
};

Column Text(int aCell, const QString &aHeading, qreal aWeight = 1) { return {aCell, {{aHeading}}, Kind::Text, aWeight}; }
Column Amount(int aCell, const QString &aHeading) { return {aCell, {{aHeading}}, Kind::Amount}; }
// The cell number still matters for a computed column: DeclareSections uses it to name the tax
// label, such as H54_1_5.
Column Computed(int aCell, const QString &aHeading) { return {aCell, {{aHeading}}, Kind::Computed}; }

TableSpec Table(const QString &aPrefix, const QString &aStatement, const QList<Column> &aColumns, int aFirst, int aLast,
                qreal aRowMm) {
    TableSpec t;
    t.prefix = aPrefix;
    t.headingHeightMm = 14;
    t.rowHeightMm = aRowMm;
    t.fontPt = 7.5;
    for (const Column &c : aColumns)
        t.columns.append(TableColumn{c.heading, QString(), c.weight, c.kind == Kind::Amount ? &LabelNumPrint : &LabelStrPrint});
    for (int line = aFirst; line <= aLast; ++line) {
        TableRow r;
        for (const Column &c : aColumns)
            r.cells.append(c.kind == Kind::Computed ? QString() : QStringLiteral("%1_%2_%3").arg(aStatement).arg(line).arg(c.cell));
        t.rows.append(r);
    }
    return t;
}

// A row without cells whose caption covers aSpan columns. Callers pass the column count less one,
// which leaves the last column free for the total: the five columns of H54 give a span of 4.
TableRow TotalRow(int aSpan) {
    TableRow r;
    r.line = QStringLiteral("300");
    r.caption = QStringLiteral("المجموع");
    r.captionSpan = aSpan;
    return r;
}

struct Sections {
    QString statement;  // "H54"
    QString title;
    QString lebanese, foreign;  // the section captions
    QList<Column> lebaneseColumns, foreignColumns;
    // A copy goes into the closure of each tax label, so the function may capture the layout but
    // must not hold references to locals of declare().
    std::function<TAmount(int)> tax;  // of a Lebanese line
};

// Returns the position in the list, not the cell number: in H54 the tax stands at index 4 while
// its cell is 5. DeclareSections indexes with the result directly, so its Lebanese columns must
// contain a Computed one, and it must come last, where TotalRow leaves room.
int TaxColumnOf(const QList<Column> &aColumns) {
    for (int i = 0; i < aColumns.size(); ++i)
        if (aColumns[i].kind == Kind::Computed) return i;
    return -1;
}

// A4 portrait: title band, the two sections in one detail band; the taxes and their total after
// the stored cells they read.
void DeclareSections(HoldingSectionsLayout &aLayout, report::ReportBuilder &b, const Sections &s) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = s.title;
    page.headerCaption = QStringLiteral("ھ %1").arg(s.statement.mid(1));
    page.titleHeightMm = 30;
    page.addTo(aLayout, b);
    const qreal width = b.widthMm();
    // By their heading and row heights the sections take 200 of the 222 mm: a caption of 6, a
    // heading of 14 and 12 rows of 6.5 make 98 for each, with a gap of 4 between them. Extra rows
    // must fit in the 22 mm left.
    b.band(report::BandKind::Detail, 222);

    b.text(QStringLiteral("Section1"), QRectF(0, 0, width, 6), s.lebanese).font(10, true);
    const int taxColumn = TaxColumnOf(s.lebaneseColumns);
    TableSpec lebanese = Table(QStringLiteral("TL_"), s.statement, s.lebaneseColumns, 1, 11, 6.5);
    lebanese.rows.append(TotalRow(static_cast<int>(s.lebaneseColumns.size()) - 1));
    const TableGeometry grid = lebanese.addTo(aLayout, b, QRectF(0, 6, width, 0));
    QStringList taxes;
    for (int line = 1; line <= 11; ++line) {
        // Lines count from 1 and grid rows from 0, hence line - 1 in the rectangle. The label is
        // drawn in by 1 mm at the sides and 0.3 mm above and below to keep the text off the rules.
        const QString name = QStringLiteral("%1_%2_%3").arg(s.statement).arg(line).arg(s.lebaneseColumns[taxColumn].cell);
        aLayout.computed(b, name, grid.cellRect(line - 1, taxColumn).adjusted(1, 0.3, -1, -0.3),
                         [tax = s.tax, line] { return tax(line); })
            .font(lebanese.fontPt);
        taxes.append(name);
    }
    // Every term is a multiple of the unit: the total rounded up is the plain sum.
    aLayout.computed(b, s.statement + QStringLiteral("_SUM"), grid.cellRect(11, taxColumn).adjusted(1, 0.3, -1, -0.3),
                     [&aLayout, taxes] { return aLayout.LineTax(aLayout.sumOf(taxes), 1.0); })
        .font(lebanese.fontPt, true);

    const qreal top = grid.bottom() + 4;
    b.text(QStringLiteral("Section2"), QRectF(0, top, width, 6), s.foreign).font(10, true);
    Table(QStringLiteral("TF_"), s.statement, s.foreignColumns, 12, 23, 6.5).addTo(aLayout, b, QRectF(0, top + 6, width, 0));
}

}  // namespace

// The rate becomes a TAmount first, so the product is computed in amounts and not in double. A
// base of 1,000,000 at 0.1 gives 100,000, which then goes to HoldingTax for rounding. A print year
// that is blank or not a number arrives there as 0, because toInt() returns 0 on failure.
TAmount HoldingSectionsLayout::LineTax(TAmount aBase, double aRate) {
    const TAmount base = aBase * TAmount::fromDouble(aRate);
    return HoldingTax(base, context().run().PrintYear.trimmed().toInt());
}

// ---- 54 ----

void TFHRep54::declare(report::ReportBuilder &b) {
    Sections s;
    s.statement = QStringLiteral("H54");
    s.title = QStringLiteral("بيان ببراءات الإختراع والحقوق المحفوظة التي تمتلكها الشركة والشركات التابعة التى تستعمل هذه الحقوق");
    s.lebanese = QStringLiteral("شركات لبنانية");
    s.foreign = QStringLiteral("شركات أجنبية");
    s.lebaneseColumns = {Text(1, QStringLiteral("اسم الشركة"), 2), Text(2, QStringLiteral("نوع الحق المؤجر"), 1.5),
                         Amount(3, QStringLiteral("كلفة الحق المؤجر")), Amount(4, QStringLiteral("بدل الإيجار السنوي")),
                         Computed(5, QStringLiteral("الضريبة المتوجبة"))};
    // This heading has two string lists, which Text() cannot express since it wraps a single
    // string, so the column is written out in full.
    s.foreignColumns = {{1, {{QStringLiteral("اسم الشركة")}, {QStringLiteral("البلد"), QStringLiteral("الرمز")}}, Kind::Text, 2},
                        Text(2, QStringLiteral("نوع الحق المؤجر"), 1.5), Amount(3, QStringLiteral("كلفة الحق المؤجر")),
                        Amount(4, QStringLiteral("بدل الإيجار السنوي"))};
    // The tax is 10% of cell 4 of the same line: 2,500,000 gives 250,000 before rounding.
    s.tax = [this](int aLine) { return LineTax(valueOf(QStringLiteral("H54_%1_4").arg(aLine)), 0.1); };
    DeclareSections(*this, b, s);
}

// ---- 55 ----

void TFHRep55::declare(report::ReportBuilder &b) {
    Sections s;
    s.statement = QStringLiteral("H55");
    s.title = QStringLiteral("بيان تفصيلي بالخدمات الإدارية المقدمة للشركات التابعة");
    s.lebanese = QStringLiteral("شركات لبنانية");
    s.foreign = QStringLiteral("شركات أجنبية");
    const QString ratio = QStringLiteral("نسبة الخدمات الإدارية من ايرادات الشركة");
    s.lebaneseColumns = {Text(1, QStringLiteral("اسم الشركة"), 2), Amount(2, QStringLiteral("قيمة الخدمات الإدارية المقدمة")),
                         Amount(3, QStringLiteral("راس مال الشركة التابعة")), Amount(4, QStringLiteral("رقم أعمال الشركة التابعة")),
                         Amount(6, ratio), Computed(5, QStringLiteral("الضريبة"))};
    // With no tax in this section, the ratio is cell 5 here and not 6.
    s.foreignColumns = {Text(1, QStringLiteral("اسم الشركة"), 2), Amount(2, QStringLiteral("قيمة الخدمات الإدارية المقدمة")),
                        Amount(3, QStringLiteral("راس مال الشركة التابعة")), Amount(4, QStringLiteral("ايرادات الشركة التابعة")),
                        Amount(5, ratio)};
    // The tax is 5% of cell 2: 2,000,000 gives 100,000 before rounding.
    s.tax = [this](int aLine) { return LineTax(valueOf(QStringLiteral("H55_%1_2").arg(aLine)), 0.05); };
    DeclareSections(*this, b, s);
}

// ---- 57 ----

void TFHRep57::declare(report::ReportBuilder &b) {
    Sections s;
    s.statement = QStringLiteral("H57");
    s.title = QStringLiteral("بيان تفصيلي بالقروض الممنوحة للشركات التابعة");
    s.lebanese = QStringLiteral("أ- شركات لبنانية");
    s.foreign = QStringLiteral("ب- شركات أجنبية");
    // The participation ratio and the rates are text cells on the entry screen: they print as typed.
    // Their columns are narrower, so that the four amounts of thirteen digits print whole beside them.
    s.lebaneseColumns = {Text(1, QStringLiteral("اسم الشركة"), 1.5), Amount(2, QStringLiteral("قيمة القرض")),
                         Amount(3, QStringLiteral("مدة القرض")), Amount(4, QStringLiteral("إيرادات الفوائد  من الشركات التابعة")),
                         Text(5, QStringLiteral("نسبة المشاركة    في   الشركات التابعة"), 0.7), Text(6, QStringLiteral("معدل الفائدة"), 0.7),
                         Text(7, QStringLiteral("مصدر الأموال المقترضة")),
                         Amount(8, QStringLiteral("كلفة الأموال المقترضة  (معدل الفائدة)")),
                         Computed(9, QStringLiteral("الضريبة على الفائدة"))};
    s.foreignColumns = {Text(1, QStringLiteral("اسم الشركة"), 1.6), Amount(2, QStringLiteral("قيمة القرض")),
                        Amount(3, QStringLiteral("مدة القرض")), Amount(4, QStringLiteral("إيرادات الفوائد من الشركات التابعة")),
                        Text(5, QStringLiteral("نسبة المشاركة   في  الشركات التابعة")), Text(6, QStringLiteral("معدل الفائدة"))};
    // A term of 3 years or more carries no tax; an empty term counts 0.
    s.tax = [this](int aLine) {
        const auto at = [aLine](int aColumn) { return QStringLiteral("H57_%1_%2").arg(aLine).arg(aColumn); };
        // The comparison is strict: a term of 2 is taxed, while a term of exactly 3 yields a zero
        // amount without calling LineTax.
        return valueOf(at(3)) < TAmount::fromInt(3) ? LineTax(valueOf(at(2)), 0.1) : TAmount();
    };
    DeclareSections(*this, b, s);
}

// ---- 56 and 58 ----

namespace {

// Letter portrait: 25 lines in a detail band printed once, the footnote in the summary band.
void DeclareLines(PrintLayout &aLayout, report::ReportBuilder &b, const QString &aStatement, const QString &aTitle,
                           const QList<Column> &aColumns, bool aTotal, const QString &aFootnote,
                           const std::function<void(const TableGeometry &)> &aComputed = {}) {
    b.page(report::PaperSize::Letter, report::Orientation::Portrait);
    PageTemplate page;
    page.title = aTitle;
    page.headerCaption = QStringLiteral("ھ %1").arg(aStatement.mid(1));
    page.headerName = QStringLiteral("Label8");
    page.titleHeightMm = 30;
    page.addTo(aLayout, b);
    const qreal width = b.widthMm();
    TableSpec table = Table(QStringLiteral("T_"), aStatement, aColumns, 1, 25, 6.4);
    if (aTotal) table.rows.append(TotalRow(static_cast<int>(aColumns.size()) - 1));
    // Heading, rows and 2 mm to spare: 14 + 26 × 6.4 + 2 = 182.4 mm with the total row, 176 mm
    // without it. The total row must be appended before this point, as the row count decides the
    // height.
    const qreal height = table.headingHeightMm + table.rowHeightMm * static_cast<qreal>(table.rows.size()) + 2;
    b.band(report::BandKind::Detail, height);
    const TableGeometry grid = table.addTo(aLayout, b, QRectF(0, 0, width, 0));
    // Called while the detail band is still the current one; after the next band() call the labels
    // would belong to the summary band. The default is an empty function, which would throw if
    // called, hence the test.
    if (aComputed) aComputed(grid);
    b.band(report::BandKind::Summary, 8);
    b.text(QStringLiteral("Footnote"), QRectF(0, 1, width, 5), aFootnote).font(9);
}

}  // namespace

void TFRepH56::declare(report::ReportBuilder &b) {
    // The interest rate is a text cell on the entry screen: it prints as typed.
    const QList<Column> columns = {Text(1, QStringLiteral("الجهة المقرضة"), 1.8), Amount(2, QStringLiteral("قيمة القرض")),
                                   Text(3, QStringLiteral("مدة القرض")), Text(4, QStringLiteral("معدل الفائدة السنوية")),
                                   Text(5, QStringLiteral("نوع مستند الإقراض"), 1.3),
                                   Amount(6, QStringLiteral("قيمة الفائدة المدفوعة")), Amount(7, QStringLiteral("الضريبة المقتطعة"))};
    QStringList withheld;
    for (int line = 1; line <= 25; ++line) withheld.append(QStringLiteral("H56_%1_7").arg(line));
    // The taxes withheld as entered, not rounded.
    const auto total = [&](const TableGeometry &aGrid) {
        // Row 25 is the total row below the 25 lines, and column index 6 is cell 7. The outer
        // lambda may hold references because DeclareLines calls it before returning; the inner one
        // stays with the label, so it copies the list of names.
        computed(b, QStringLiteral("H56_SUM"), aGrid.cellRect(25, 6).adjusted(1, 0.3, -1, -0.3),
                 [this, withheld] { return sumOf(withheld); })
            .font(7.5, true);
    };
    DeclareLines(*this, b, QStringLiteral("H56"), QStringLiteral("بيان تفصيلي بالإقتراض من جهات مختلفة (مصاريف - سندات دين*...)"),
                 columns, true, QStringLiteral("* إن الحد الأقصى لإصدار سندات الدين هو خمسة أضعاف رأس المال والإحتياطيات"), total);
}

void TFRepH58::declare(report::ReportBuilder &b) {
    // These columns hold no Computed one and the statement has no total, so no callback is passed
    // and the table is complete once Table() has built it.
    const QList<Column> columns = {Text(1, QStringLiteral("الإسم"), 2), Text(2, QStringLiteral("الصفة*"), 1.3),
                                   Amount(3, QStringLiteral("حساب جاري مدين")), Amount(4, QStringLiteral("الفائدة الدائنة المقبوضة")),
                                   Amount(5, QStringLiteral("حساب جاري دائن")), Amount(6, QStringLiteral("الفائدة المدينة المدفوعة"))};
    DeclareLines(*this, b, QStringLiteral("H58"), QStringLiteral("بيان بالحسابات مع المساهمين والشركات الشقيقة أو المترابطة"), columns,
                 false, QStringLiteral("* مساهم أو شركة تابعة أو شركة مترابطة أو شقيقة"));
}

}  // namespace zel
