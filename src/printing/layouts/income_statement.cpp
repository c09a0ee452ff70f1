/*
 * Lays out the two pages of the income statement, charges on page 1 and revenues on page 2. Two
 * line lists say what stands in columns (3), (4) and (5), and IncomeStatementLayout::declare()
 * turns them into a table with a label over each filled cell. Account labels take their amounts
 * from the value engine, sums add up other labels, and each page's formula() supplies the rest.
 * The pages read each other's cells through db() and cr(). The result before tax passes from page
 * 1 to page 2 as a run value, so page 1 has to be evaluated first.
 */
#include "printing/layouts/income_statement.h"

#include <cmath>

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = Ch12Kind;

constexpr qreal kFontPt = 7.5;

// aKind must be one of the four kinds that IsAccountKind() accepts; declare() treats a kind other
// than these, Sum and None as a formula.
Ch12Cell A(const char *aCode, K aKind) { return Ch12Cell{QString::fromLatin1(aCode), aKind, {}}; }
// The code needs a branch in the page's formula(), which throws on a code it does not know.
Ch12Cell F(const char *aCode) { return Ch12Cell{QString::fromLatin1(aCode), K::Formula, {}}; }
// Takes line numbers, not cell codes. SumOperands() later picks the right code from each line, so
// the same numbers serve the current-year total and the previous-year one.
Ch12Cell Sum(const char *aCode, std::initializer_list<const char *> aLines) {
    Ch12Cell c{QString::fromLatin1(aCode), K::Sum, {}};
    for (const char *l : aLines) c.lines.append(QString::fromLatin1(l));
    return c;
}
// Fills the column that a line leaves empty. declare() skips cells of kind None and takes one in
// column (3) as the sign of a line to print bold.
const Ch12Cell kNone;

// A line with its amount in column (3): a detail line gets its dash.
Ch12Line Col3(const char *aLine, const char *aAccount, const QString &aCaption, Ch12Cell aCurrent, Ch12Cell aPrevious,
              bool aDetail = true, const QString &aMark = QString()) {
    // The cells stand for columns (3), (4) and (5) in that order, and the code below relies on the
    // indexes 0, 1 and 2. Margin and result lines pass false for aDetail and so go without the
    // dash.
    return Ch12Line{QString::fromLatin1(aLine), QString::fromLatin1(aAccount), aCaption, aMark, aDetail,
                    {std::move(aCurrent), kNone, std::move(aPrevious)}};
}
// A line with its amount in column (4).
Ch12Line Col4(const char *aLine, const char *aAccount, const QString &aCaption, Ch12Cell aCurrent, Ch12Cell aPrevious,
              const QString &aMark = QString()) {
    // The detail flag is fixed at false, so a line with its amount in column (4) gets no dash.
    return Ch12Line{QString::fromLatin1(aLine), QString::fromLatin1(aAccount), aCaption, aMark, false,
                    {kNone, std::move(aCurrent), std::move(aPrevious)}};
}

// The pointer refers into aLines and holds only while that list lives unchanged. Line numbers are
// compared as text and the first match is taken; null means that the page has no such line.
const Ch12Line *FindLine(const QList<Ch12Line> &aLines, const QString &aLine) {
    for (const Ch12Line &l : aLines)
        if (l.line == aLine) return &l;
    return nullptr;
}

// The operands of a sum in column aColumn: the current-year amount of each listed line (column (3)
// or (4)) for a current-year total, its previous-year amount for a column-(5) total.
QStringList SumOperands(const QList<Ch12Line> &aLines, const Ch12Cell &aSum, int aColumn) {
    QStringList codes;
    for (const QString &number : aSum.lines) {
        const Ch12Line *line = FindLine(aLines, number);
        // A listed number without a line is left out silently, so renumbering a line means
        // changing the Sum lists that name it too.
        if (!line) continue;
        // Col3 and Col4 fill one of the two current-year cells, so when the first is empty the
        // second holds the amount.
        if (aColumn == 2) codes.append(line->cells[2].code);
        else codes.append(line->cells[0].kind != K::None ? line->cells[0].code : line->cells[1].code);
    }
    return codes;
}

// The default branch serves PrevCR but would take in Formula, Sum and None as well. Callers must
// test IsAccountKind() first, as declare() does.
CellDefaultKind EngineKind(K aKind) {
    switch (aKind) {
    case K::DB: return CellDefaultKind::DB;
    case K::CR: return CellDefaultKind::CR;
    case K::PrevDB: return CellDefaultKind::PreviousYearDB;
    default: return CellDefaultKind::PreviousYearCR;
    }
}

bool IsAccountKind(K aKind) { return aKind == K::DB || aKind == K::PrevDB || aKind == K::CR || aKind == K::PrevCR; }

QStringList Names(std::initializer_list<const char *> aCodes) {
    QStringList names;
    for (const char *c : aCodes) names.append(QString::fromLatin1(c));
    return names;
}

// The revenue and charge cells of the current result before tax, and the revenues and charges
// outside operations.
const QStringList &ResultRevenueCells() {
    static const QStringList cells = Names({"CH12_700_2", "CH12_711_1", "CH122_712_1", "CH122_713_1", "CH122_721_1",
                                            "CH122_722_1", "CH122_725_1", "CH122_730_2", "CH122_741_1", "CH122_742_1",
                                            "CH122_750_2", "CH122_761_2", "CH122_765_2", "CH122_771_2", "CH122_772_2",
                                            "CH122_773_2", "CH122_775_2", "CH122_778_2", "CH122_779_2"});
    return cells;
}
const QStringList &ResultChargeCells() {
    static const QStringList cells = Names({"CH12_601_1", "CH12_605_1", "CH12_611_1", "CH12_615_1", "CH12_621_1",
                                            "CH12_625_1", "CH12_626_1", "CH12_631_1", "CH12_635_1", "CH12_640_2",
                                            "CH12_651_1", "CH12_655_1", "CH12_660_2", "CH12_320_1", "CH12_330_1",
                                            "CH12_340_1", "CH12_665_1", "CH12_673_1", "CH12_675_1", "CH12_676_1",
                                            "CH12_679_1"});
    return cells;
}
const QStringList &OutsideRevenueCells() {
    static const QStringList cells = Names({"CH122_781_2", "CH122_782_2", "CH122_788_2", "CH122_789_2"});
    return cells;
}
const QStringList &OutsideChargeCells() {
    static const QStringList cells = Names({"CH12_681_1", "CH12_685_1", "CH12_689_1"});
    return cells;
}

}  // namespace

// The rows of page 1 in print order. Sums and formulas are evaluated in this order, so a line that
// reads another computed line must stand below it: 310 reads the subtotals above it, and 480 reads
// 470. A subtotal may still precede its account lines, as 100 precedes 110 and 120, because
// account labels are evaluated before the computed ones.
QList<Ch12Line> Ch12ChargeLines() {
    // Captions hold Arabic text and must be decoded as UTF-8; the codes are plain ASCII, for which
    // Latin-1 is enough.
    const auto T = [](const char *aText) { return QString::fromUtf8(aText); };
    return {
        Col4("100", "600", T("بدل شراء البضاعة المباعة"), Sum("CH12_600_2", {"110", "120"}), Sum("CH12_600_3", {"110", "120"})),
        Col3("110", "601", T("مشتريات البضاعة"), A("CH12_601_1", K::DB), A("CH12_601_3", K::PrevDB)),
        Col3("120", "605", T("قيمة التغيير في مخزون البضاعة "), A("CH12_605_1", K::DB), A("CH12_605_3", K::PrevDB), true,
             QStringLiteral("(1)")),
        Col3("130", "131", T("الهامش التجاري القائم"), A("CH12_131_1", K::CR), A("CH12_131_3", K::PrevCR), false),
        Col4("140", "610", T("مواد أولية واستهلاكية مستخدمة"), Sum("CH12_610_2", {"150", "160"}), Sum("CH12_610_3", {"150", "160"})),
        Col3("150", "611", T("مشتريات المواد الأولية والاستهلاكية"), A("CH12_611_1", K::DB), A("CH12_611_3", K::PrevDB)),
        Col3("160", "615", T("قيمة التغيير في مخزون المواد الأولية والاستهلاكية"), A("CH12_615_1", K::DB), A("CH12_615_3", K::PrevDB)),
        Col4("170", "620", T("أعباء خارجية أخرى"), Sum("CH12_620_2", {"180", "190", "200"}), Sum("CH12_620_3", {"180", "190", "200"})),
        Col3("180", "621", T("مشتريات من ملتزمين ثانويين"), A("CH12_621_1", K::DB), A("CH12_621_3", K::PrevDB)),
        Col3("190", "625", T("الأتاوى"), A("CH12_625_1", K::DB), A("CH12_625_3", K::PrevDB)),
        Col3("200", "626", T("الخدمات الخارجية"), A("CH12_626_1", K::DB), A("CH12_626_3", K::PrevDB)),
        Col3("210", "132", T("القيمة المضافة"), A("CH12_132_1", K::CR), A("CH12_132_3", K::PrevCR), false),
        Col4("220", "630", T("أعباء المستخدمين"), Sum("CH12_630_2", {"230", "240"}), Sum("CH12_630_3", {"230", "240"})),
        Col3("230", "631", T("رواتب وأجور المستخدمين"), A("CH12_631_1", K::DB), A("CH12_631_3", K::PrevDB)),
        Col3("240", "635", T("(... أعباء اجتماعية (ضمان اجتماعي"), A("CH12_635_1", K::DB), A("CH12_635_3", K::PrevDB)),
        Col4("250", "640", T("ضرائب ورسوم ومدفوعات مماثلة"), A("CH12_640_2", K::DB), A("CH12_640_3", K::PrevDB)),
        Col3("260", "133", T("الفائض غير الصافي للاستثمار"), F("CH12_133_1"), F("CH12_133_3"), false),
        Col4("270", "650", T("مخصصات الاستهلاكات والمؤونات للاستثمار"), Sum("CH12_650_2", {"280", "290"}),
             Sum("CH12_650_3", {"280", "290"})),
        Col3("280", "651", T("مخصصات الاستهلاكات "), A("CH12_651_1", K::DB), A("CH12_651_3", K::PrevDB)),
        Col3("290", "655", T("مخصصات المؤونات"), A("CH12_655_1", K::DB), A("CH12_655_3", K::PrevDB)),
        Col4("300", "661", T("أعباء ادارية عادية أخرى"), A("CH12_660_2", K::DB), A("CH12_660_3", K::PrevDB)),
        Col4("310", "", T("(اجمالي أعباء الاستثمار (غير المالية"), F("CH12_310_2"), F("CH12_310_3")),
        Col3("320", "", T("أعباء تجارية متغيرة"), A("CH12_320_1", K::DB), A("CH12_320_3", K::PrevDB)),
        Col3("330", "", T("أعباء تصنيع متغيرة"), A("CH12_330_1", K::DB), A("CH12_330_3", K::PrevDB)),
        Col3("340", "", T("أعباء غير موزعة"), A("CH12_340_1", K::DB), A("CH12_340_2", K::PrevDB)),
        Col3("350", "665", T("حصة المؤسسة من الخسائر على عمليات مشتركة"), A("CH12_665_1", K::DB), A("CH12_665_3", K::PrevDB)),
        Col3("360", "673", T("فوائد وأعباء مشابهة"), A("CH12_673_1", K::DB), A("CH12_673_3", K::PrevDB)),
        Col3("370", "675", T("فروقات صرف سلبية"), A("CH12_675_1", K::DB), A("CH12_675_3", K::PrevDB)),
        Col3("380", "676", T("أعباء صافية على عمليات التفرغ عن سندات توظيف"), A("CH12_676_1", K::DB), A("CH12_676_3", K::PrevDB)),
        Col3("385", "679", T("الاستهلاكات والمؤونات المالية"), A("CH12_679_1", K::DB), A("CH12_679_3", K::PrevDB)),
        // 390 takes 320-340 as the declaration's box does, so that 480 meets page 2's 470.
        Col4("390", "670", T("اجمالي الاعباء المالية"),
             Sum("CH12_670_2", {"320", "330", "340", "350", "360", "370", "380", "385"}),
             Sum("CH12_670_3", {"320", "330", "340", "350", "360", "370", "380", "385"})),
        Col3("400", "135", T("النتيجة الجارية قبل الضريبة"), F("CH12_135_1"), F("CH12_135_3"), false),
        Col3("410", "681", T("القيمة الدفترية للاصول الثابتة المتفرغ عنها"), A("CH12_681_1", K::DB), A("CH12_681_3", K::PrevDB)),
        Col3("420", "685", T("أعباء أخرى خارج الاستثمار"), A("CH12_685_1", K::DB), A("CH12_685_3", K::PrevDB)),
        Col3("430", "689", T("مخصصات الاستهلاكات والمؤونات خارج الاستثمار"), A("CH12_689_1", K::DB), A("CH12_689_3", K::PrevDB)),
        Col4("440", "680", T("اجمالي الاعباء خارج الاستثمار"), Sum("CH12_680_2", {"410", "420", "430"}),
             Sum("CH12_680_3", {"410", "420", "430"})),
        Col3("450", "136", T("أرباح خارج الاستثمار"), F("CH12_136_1"), F("CH12_136_3"), false),
        Col3("460", "690", T("الضرائب على الارباح"), A("CH12_690_2", K::DB), A("CH12_690_3", K::PrevDB), false),
        Col3("470", "138", T("(النتيجة (الارباح"), F("CH12_138_1"), F("CH12_138_3"), false),
        Col4("480", "", T("المجموع العام"), F("CH12_480_2"), F("CH12_480_3")),
    };
}

QList<Ch12Line> Ch12RevenueLines() {
    const auto T = [](const char *aText) { return QString::fromUtf8(aText); };
    const auto D = [&](const char *aLine, const char *aAccount, const char *aCaption, const char *aCode, const char *aPrevious) {
        return Col3(aLine, aAccount, T(aCaption), A(aCode, K::CR), A(aPrevious, K::PrevCR));
    };
    return {
        Col4("100", "700", T("مبيعات البضاعة"), A("CH12_700_2", K::CR), A("CH12_700_3", K::PrevCR)),
        Col4("110", "710", T("المنتجات المباعة"), Sum("CH12_710_2", {"120", "130", "140"}), Sum("CH12_710_3", {"120", "130", "140"})),
        D("120", "711", "مبيعات ", "CH12_711_1", "CH12_711_3"),
        D("130", "712", "أشغال ", "CH122_712_1", "CH122_712_3"),
        D("140", "713", "خدمات ", "CH122_713_1", "CH122_713_3"),
        Col4("150", "", T("القيمة الصافية أو رقم الاعمال"), Sum("CH122_150_2", {"100", "110"}), Sum("CH122_150_3", {"100", "110"})),
        Col4("160", "720", T("الانتاج المخزون (قيمة التغيير)"), Sum("CH122_720_2", {"170", "180", "190"}),
             Sum("CH122_720_3", {"170", "180", "190"}), QStringLiteral("(2)")),
        D("170", "721", "قيد الصنع (السلع) ", "CH122_721_1", "CH122_721_3"),
        D("180", "722", "قيد الصنع (خدمات) ", "CH122_722_1", "CH122_722_3"),
        D("190", "725", "منتجات ", "CH122_725_1", "CH122_725_3"),
        Col4("200", "730", T("منتجات لها طابع الاصول الثابتة"), A("CH122_730_2", K::CR), A("CH122_730_3", K::PrevCR)),
        Col4("210", "740", T("اعانات للاستثمار"), Sum("CH122_740_2", {"220", "230"}), Sum("CH122_740_3", {"220", "230"})),
        D("220", "741", "للبضائع ", "CH122_741_1", "CH122_741_3"),
        D("230", "742", " للانتاج ", "CH122_742_1", "CH122_742_3"),
        Col4("240", "750", T("استردادات من المؤونات للاستثمار"), A("CH122_750_2", K::CR), A("CH122_750_3", K::PrevCR)),
        Col4("245", "761", T("ايرادات أخرى ناتجة عن الاستثمار"), A("CH122_761_2", K::CR), A("CH122_761_3", K::PrevCR)),
        Col4("250", "", T("اجمالي ايرادات الاستثمار (غير المالية)"), F("CH122_250_2"), F("CH122_250_3")),
        D("260", "765", "حصص أرباح العمليات المشتركة", "CH122_765_2", "CH122_765_3"),
        D("270", "771", "ايرادات سندات المشاركة", "CH122_771_2", "CH122_771_3"),
        D("280", "772", "ايرادات القيم المنقولة الاخرى", "CH122_772_2", "CH122_772_3"),
        D("290", "773", "فوائد وايرادات مشابهة", "CH122_773_2", "CH122_773_3"),
        D("300", "775", "فروقات صرف ايجابية", "CH122_775_2", "CH122_775_3"),
        D("310", "778", "ايرادات مالية أخرى", "CH122_778_2", "CH122_778_3"),
        D("320", "779", "استردادات من المؤونات المالية", "CH122_779_2", "CH122_779_3"),
        Col4("330", "770", T("اجمالي الايرادات المالية"), Sum("CH122_770_2", {"260", "270", "280", "290", "300", "310", "320"}),
             Sum("CH122_770_3", {"260", "270", "280", "290", "300", "310", "320"})),
        D("340", "781", "ايرادات التفرغ عن أصول ثابتة", "CH122_781_2", "CH122_781_3"),
        D("350", "782", "اعانات للتوظيفات محولة الى نتيجة الدورة", "CH122_782_2", "CH122_782_3"),
        D("360", "788", "ايرادات أخرى خارج الاستثمار", "CH122_788_2", "CH122_788_3"),
        D("370", "789", "استردادات من مؤونات خارج الاستثمار", "CH122_789_2", "CH122_789_3"),
        Col4("380", "780", T("اجمالي الإيرادات خارج الاستثمار"), Sum("CH122_780_2", {"340", "350", "360", "370"}),
             Sum("CH122_780_3", {"340", "350", "360", "370"})),
        Col3("390", "136", T("خسائر خارج الاستثمار"), F("CH122_136_1"), F("CH122_136_3"), false),
        Col3("400", "139", T("النتيجة (الخسائر)"), F("CH122_139_2"), F("CH122_139_3"), false),
        Col4("470", "", T("المجموع العام"), F("CH122_470_2"), F("CH122_470_3")),
    };
}

IncomeStatementLayout::IncomeStatementLayout(PrintContext &aContext, const char *aClassName)
    : PrintLayout(aContext, QString::fromLatin1(aClassName)) {
    // declare() gives the same name to the page template, so change both together.
    setHeaderName(QStringLiteral("QHeader"));
}

// Asks the value engine for the DB amount of aCode instead of reading a label, which lets one page
// use cells of the other. Without a cell context the result is zero and not an error. The three
// methods below follow the same pattern for CR and for the previous year.
TAmount IncomeStatementLayout::db(const QString &aCode) {
    const std::optional<CellContext> &cells = context().cells;
    return cells ? CalcDefaultValueDB(*cells, aCode) : TAmount();
}
TAmount IncomeStatementLayout::cr(const QString &aCode) {
    const std::optional<CellContext> &cells = context().cells;
    return cells ? CalcDefaultValueCR(*cells, aCode) : TAmount();
}
TAmount IncomeStatementLayout::previousDB(const QString &aCode) {
    const std::optional<CellContext> &cells = context().cells;
    return cells ? CalcDefaultValuePreviousYearDB(*cells, aCode) : TAmount();
}
TAmount IncomeStatementLayout::previousCR(const QString &aCode) {
    const std::optional<CellContext> &cells = context().cells;
    return cells ? CalcDefaultValuePreviousYearCR(*cells, aCode) : TAmount();
}

// Shared by the sums and by the formulas that need no special printing. A value of exactly zero
// leaves the cell blank on paper.
report::ReportElement &IncomeStatementLayout::amount(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect,
                                                     std::function<TAmount()> aFormula) {
    return computed(b, aCode, aRect, std::move(aFormula), QString(), PrintRule::BlankWhenExactZero);
}

// The label's amount and its printed text differ: a result of -250 is stored as -250 but printed
// from its absolute value, 250. A profit or an exact zero is stored as 0 and prints nothing, so
// the line shows losses alone. Code that reads this label gets the signed amount.
report::ReportElement &IncomeStatementLayout::lossAsPositive(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect,
                                                             std::function<TAmount()> aFormula) {
    return valueLabel(b, aCode, aRect, [formula = std::move(aFormula)](report::ReportElement &aLabel, const QString &) {
        const TAmount result = formula();
        if (result >= TAmount()) {
            SetLabelAmount(aLabel, TAmount());
            return QString();
        }
        SetLabelAmount(aLabel, result);
        return ApplyPrintRule(PrintRule::BlankWhenExactZero, Abs(result));
    });
}

void IncomeStatementLayout::declare(report::ReportBuilder &b) {
    // Supplied by the derived class and local to this method, so closures that run later must copy
    // what they need from it.
    const Page p = page();
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate frame;
    frame.title = QStringLiteral("حساب النتيـــــجة");
    frame.headerCaption = QStringLiteral("ش 12");
    frame.headerName = QStringLiteral("QHeader");
    frame.pageLabel = p.pageLabel;
    frame.addTo(*this, b);
    const qreal width = b.widthMm();
    // Page 1 is the taller one: 40 rows of 4.55 mm under 11.5 mm of headings reach 193.5 mm, and
    // the note below ends at 200, inside the 222 mm of the band. Page 2 has 33 rows.
    b.band(report::BandKind::Detail, 222);

    // The shading bands come first so the table prints over them.
    QStringList shadeNames;
    // The line number follows the underscore, and the code below reads it back from the name. The
    // two prefixes differ so that beforePrint can tell the second kind of band apart.
    for (const QString &line : p.shaded) shadeNames.append(QStringLiteral("ShapeTot_") + line);
    if (!p.shaded2.isEmpty()) shadeNames.append(QStringLiteral("ShapeTot2_") + p.shaded2);
    // The rectangles stay empty for now: they have to be created before the table, but their
    // positions are known only once the table has been placed.
    for (const QString &name : shadeNames)
        b.shape(name, report::ShapeKind::Rectangle, QRectF()).pen(QPen(Qt::NoPen)).brush(QBrush(QColor(215, 215, 215)));

    TableSpec table;
    table.prefix = QStringLiteral("T12_");
    table.headingHeightMm = 7;
    table.numberHeightMm = 4.5;
    table.rowHeightMm = 4.55;
    table.lineColumnMm = 10;
    table.accountColumnMm = 13;
    table.captionWeight = 3.6;
    table.fontPt = kFontPt;
    table.lineHeading = QStringLiteral("رقم السطر");
    table.accountHeading = QStringLiteral("رقم الحساب (1)");
    table.captionHeading = p.captionHeading;
    table.captionNumber = QStringLiteral("(2)");
    // These columns bring only their numbers; the texts above them are the group headings added
    // below, one of which spans two columns.
    table.columns = {TableColumn{{}, QStringLiteral("(3)"), 1}, TableColumn{{}, QStringLiteral("(4)"), 1},
                     TableColumn{{}, QStringLiteral("(5)"), 1}};
    for (const Ch12Line &l : p.lines) {
        TableRow row;
        row.line = l.line;
        // Lines without an account number, such as 310 and 480 on page 1, leave the list of
        // accounts empty instead of holding an empty string.
        if (!l.account.isEmpty()) row.accounts = QStringList{l.account};
        // Captions take a left-to-right base direction: a trailing dash stands at the caption's right.
        row.caption = l.detail ? l.caption + QStringLiteral(" -") : l.caption;
        row.mark = l.mark;
        table.rows.append(row);
    }
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, 0, width, 0));

    // The group headings over the current-year columns and the previous-year column.
    const auto group = [&](const QString &aName, int aFrom, int aTo, const QString &aText) {
        // Columns run from right to left, so aFrom gives the right edge of the area and aTo the
        // left edge. With 0 and 1 the heading spans columns (3) and (4); with 2 and 2 it covers
        // column (5) alone.
        const QRectF right = grid.cellRect(0, aFrom);
        const QRectF left = grid.cellRect(0, aTo);
        const QRectF area(left.left(), 0, right.right() - left.left(), table.headingHeightMm);
        b.text(aName, area.adjusted(0.5, 0.3, -0.5, -0.3), aText).font(7, true).align(Qt::AlignCenter).wrap();
    };
    // The rule between columns (3) and (4) stops below the heading they share.
    report::ReportElement &shared = b.definition().element(table.prefix + QStringLiteral("HeadCol2"));
    // The element is looked up by name after addTo() has placed the table. Its horizontal position
    // is kept, while the rule now starts at 7 mm and is 4.5 mm high, the strip of column numbers.
    const QRectF rule = shared.rect();
    shared.setRect(QRectF(rule.left(), table.headingHeightMm, rule.width(), table.numberHeightMm));
    group(QStringLiteral("CurrentYearHead"), 0, 1, QStringLiteral("الدورة المالية الحالية"));
    group(QStringLiteral("PreviousYearHead"), 2, 2, p.previousHeading);

    // Returns -1 for an unknown line, and the result goes to cellRect() unchecked, so the numbers
    // in shaded and shaded2 must be lines of the page.
    const auto rowOf = [&p](const QString &aLine) {
        for (int r = 0; r < p.lines.size(); ++r)
            if (p.lines[r].line == aLine) return r;
        return -1;
    };
    for (const QString &name : shadeNames) {
        // For ShapeTot2_330 the part after the underscore is 330. The band takes the top and
        // height of that row but the full table width, so it runs behind the line, account and
        // caption columns too.
        const int r = rowOf(name.section(QLatin1Char('_'), 1));
        const QRectF cell = grid.cellRect(r, 0);
        b.definition().element(name).setRect(QRectF(0, cell.top(), width, cell.height()));
    }
    b.text(QStringLiteral("NoteMark"), QRectF(width - 12, grid.bottom() + 1.5, 10, 5), p.noteMark).font(kFontPt);
    b.text(QStringLiteral("Note"), QRectF(width - 90, grid.bottom() + 1.5, 77, 5), p.note).font(kFontPt);

    // The account labels first, then the sums and formulas line by line: each reads earlier ones only.
    QStringList accounts, computedOrder;
    for (int r = 0; r < p.lines.size(); ++r) {
        const Ch12Line &line = p.lines[r];
        // True for lines built by Col4. Both their current-year and previous-year amounts then
        // print bold.
        const bool total = line.cells[0].kind == K::None;
        for (int c = 0; c < 3; ++c) {
            const Ch12Cell &cell = line.cells[c];
            if (cell.kind == K::None) continue;
            const QRectF rect = grid.cellRect(r, c).adjusted(1, 0.2, -1, -0.2);
            report::ReportElement *e = nullptr;
            if (IsAccountKind(cell.kind)) {
                // The account cell's own print sets the Value; only an exact 0 prints blank here.
                const CellDefaultKind kind = EngineKind(cell.kind);
                // AccountCellPrint() has to come first, because it sets the amount that
                // LabelAmount() reads for the print rule. The kind is copied, as the closure
                // outlives this loop.
                e = &valueLabel(b, cell.code, rect, [this, kind](report::ReportElement &aLabel, const QString &) {
                    AccountCellPrint(aLabel, context(), kind);
                    return ApplyPrintRule(PrintRule::BlankWhenExactZero, LabelAmount(aLabel));
                });
                accounts.append(cell.code);
            } else {
                if (cell.kind == K::Sum) {
                    // Resolved now, while the page description is still alive; the closure keeps
                    // the resulting names and needs no line list later. The index c tells
                    // SumOperands() which year to take.
                    const QStringList operands = SumOperands(p.lines, cell, c);
                    e = &amount(b, cell.code, rect, [this, operands] { return sumOf(operands); });
                } else {
                    // The derived page chooses the closure. An unknown code throws here, while the
                    // page is being declared, and not during evaluation.
                    e = &formula(b, cell.code, rect);
                }
                computedOrder.append(cell.code);
            }
            e->font(kFontPt, total).align(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    b.definition().evaluationOrder = accounts + computedOrder;

    // The shading by company type, placed before every generation so preview and paper agree.
    const QStringList holdingUnshaded = p.holdingUnshaded;
    const QString shaded2 = p.shaded2;
    b.definition().beforePrint = [this, shadeNames, holdingUnshaded, shaded2] {
        const bool holding = context().companyType == QLatin1Char('H');
        for (const QString &name : shadeNames) {
            const QString line = name.section(QLatin1Char('_'), 1);
            const bool unshaded = holding && (holdingUnshaded.contains(line) || name.startsWith(QLatin1String("ShapeTot2_")));
            element(name).setVisible(!unshaded);
        }
    };
}

IncomeStatementLayout::Page TFCH12_1::page() const {
    return Page{QStringLiteral("صفحة 2/1"),
                QStringLiteral("الأعباء"),
                QStringLiteral("الدورة المالية السابقة ل.ل."),
                QStringLiteral("(1)"),
                QStringLiteral("مخزون أول المدة ناقص مخزون آخر المدة"),
                Ch12ChargeLines(),
                {QStringLiteral("385"), QStringLiteral("390"), QStringLiteral("400")},
                {QStringLiteral("385")},
                QString()};
}

// Chooses the closure for one Formula cell of page 1 and wraps it in an amount label. The choice
// is made at declaration and the closure runs at evaluation, so the closures copy aCode and the
// helper lambdas and keep no reference to them.
report::ReportElement &TFCH12_1::formula(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect) {
    const auto v = [this](const char *aName) { return valueOf(QString::fromLatin1(aName)); };
    const auto sumCR = [this](const QStringList &aCells) {
        TAmount s;
        for (const QString &c : aCells) s += cr(c);
        return s;
    };
    const auto sumDB = [this](const QStringList &aCells) {
        TAmount s;
        for (const QString &c : aCells) s += db(c);
        return s;
    };
    // The result outside operations S, from the revenue cells of page 2 and the labels of lines 410 to 430.
    const auto outside = [this, sumCR] { return sumCR(OutsideRevenueCells()) - sumOf(OutsideChargeCells()); };
    std::function<TAmount()> f;
    if (aCode == QLatin1String("CH12_133_1")) {
        f = [this, v, aCode] { return v("CH12_132_1") - db(aCode); };
    } else if (aCode == QLatin1String("CH12_133_3")) {
        f = [this, v, aCode] { return v("CH12_132_3") - previousDB(aCode); };
    } else if (aCode == QLatin1String("CH12_310_2") || aCode == QLatin1String("CH12_310_3")) {
        // The last character picks the year: for CH12_310_3 the operands run from CH12_600_3 to
        // CH12_660_3. Building the names works here because the seven cells exist with both
        // suffixes, 2 and 3.
        const QChar column = aCode.back();
        QStringList operands;
        for (const char *n : {"600", "610", "620", "630", "640", "650", "660"})
            operands.append(QStringLiteral("CH12_%1_%2").arg(QLatin1String(n)).arg(column));
        f = [this, operands] { return sumOf(operands); };
    } else if (aCode == QLatin1String("CH12_135_1")) {
        f = [this, sumCR, sumDB] {
            // The revenue cells stand on page 2, so they come from the value engine; the charges
            // are read the same way and not from this page's labels.
            const TAmount result = sumCR(ResultRevenueCells()) - sumDB(ResultChargeCells());
            if (context().layouts) context().layouts->setRunValue(QLatin1String(kCurrentResultBeforeTax), result);
            return result;
        };
    } else if (aCode == QLatin1String("CH12_135_3")) {
        f = [this, aCode] { return previousCR(aCode); };
    } else if (aCode == QLatin1String("CH12_136_1")) {
        f = [outside] { return std::max(outside(), TAmount()); };
    } else if (aCode == QLatin1String("CH12_136_3")) {
        // A loss outside operations goes to page 2, as on the screen.
        f = [this, aCode] { return std::max(previousCR(aCode), TAmount()); };
    } else if (aCode == QLatin1String("CH12_138_1")) {
        f = [v, outside] {
            const TAmount s = outside();
            const TAmount loss = s <= TAmount() ? -s : TAmount();
            return std::max(v("CH12_135_1") + v("CH12_136_1") - loss - v("CH12_690_2"), TAmount());
        };
    } else if (aCode == QLatin1String("CH12_138_3")) {
        f = [this, aCode] { return std::max(previousCR(aCode), TAmount()); };
    } else if (aCode == QLatin1String("CH12_480_2")) {
        f = [v] { return v("CH12_310_2") + v("CH12_670_2") + v("CH12_680_2") + v("CH12_690_2") + v("CH12_138_1"); };
    } else if (aCode == QLatin1String("CH12_480_3")) {
        f = [v] { return v("CH12_310_3") + v("CH12_670_3") + v("CH12_680_3") + v("CH12_690_3") + v("CH12_138_3"); };
    } else {
        throw std::logic_error("No formula for " + aCode.toStdString());
    }
    return amount(b, aCode, aRect, std::move(f));
}

IncomeStatementLayout::Page TFCH12_2::page() const {
    return Page{QStringLiteral("صفحة 2/2"),
                QStringLiteral("الايرادات"),
                QStringLiteral("الدورة المالية السابقة ل.ل"),
                QStringLiteral("(2) "),
                QStringLiteral("مخزون آخر المدة ناقص مخزون أول المدة"),
                Ch12RevenueLines(),
                {QStringLiteral("245"), QStringLiteral("250")},
                {QStringLiteral("245")},
                QStringLiteral("330")};
}

report::ReportElement &TFCH12_2::formula(report::ReportBuilder &b, const QString &aCode, const QRectF &aRect) {
    const QChar column = aCode.back();
    const auto codes = [column](std::initializer_list<const char *> aNumbers) {
        QStringList names;
        for (const char *n : aNumbers) names.append(QStringLiteral("CH122_%1_%2").arg(QLatin1String(n)).arg(column));
        return names;
    };
    // These charges stand on page 1, so they are taken from the value engine and not from labels.
    const auto chargesOutside = [this] {
        TAmount s;
        for (const QString &c : OutsideChargeCells()) s += db(c);
        return s;
    };
    if (aCode == QLatin1String("CH122_250_2") || aCode == QLatin1String("CH122_250_3")) {
        const QStringList operands = codes({"150", "720", "730", "740", "750", "761"});
        return amount(b, aCode, aRect, [this, operands] { return sumOf(operands); });
    }
    // This page's revenues come from its labels and the charges from the engine. Revenues of 200
    // against charges of 500 give -300, which is stored with its sign and printed as 300.
    if (aCode == QLatin1String("CH122_136_1"))
        return lossAsPositive(b, aCode, aRect, [this, chargesOutside] { return sumOf(OutsideRevenueCells()) - chargesOutside(); });
    if (aCode == QLatin1String("CH122_136_3")) return lossAsPositive(b, aCode, aRect, [this, aCode] { return previousCR(aCode); });
    if (aCode == QLatin1String("CH122_139_2"))
        return amount(b, aCode, aRect, [this, chargesOutside] {
            TAmount s;
            for (const QString &c : OutsideRevenueCells()) s += cr(c);
            s -= chargesOutside();
            const TAmount before = context().layouts ? context().layouts->runValue(QLatin1String(kCurrentResultBeforeTax)) : TAmount();
            const TAmount w = before + (s > TAmount() ? s : TAmount()) - db(QStringLiteral("CH12_690_2")) - (s < TAmount() ? -s : TAmount());
            return std::min(w, TAmount());
        });
    if (aCode == QLatin1String("CH122_139_3"))
        return amount(b, aCode, aRect, [this, aCode] { return std::min(previousCR(aCode), TAmount()); });
    if (aCode == QLatin1String("CH122_470_2") || aCode == QLatin1String("CH122_470_3")) {
        const QStringList operands = codes({"250", "770", "780"});
        const QString loss = codes({"139"}).front();
        return amount(b, aCode, aRect, [this, operands, loss] { return sumOf(operands) + Abs(valueOf(loss)); });
    }
    // Reached when a Formula cell is added to the line list without a branch above.
    throw std::logic_error("No formula for " + aCode.toStdString());
}

}  // namespace zel
