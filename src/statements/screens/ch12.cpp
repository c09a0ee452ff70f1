/*
 * Builds the income statement of the working year beside the previous one, charges on the first
 * page and revenues on the second, and ties the pages together through their results. Two constant
 * tables hold each line's cells, account lists and handlers; the screen's declaration, the margin
 * rules and the year-before rules all draw on them. Handlers fill the account cells on loading,
 * then the calculations sum the totals and store the working year's results. The charges'
 * calculation reads the revenues' totals, and the revenues' general total reads the loss that the
 * charges' calculation stores, so the order of the passes matters.
 */
#include "statements/screens/ch12.h"

#include <QSet>
#include <QTabWidget>
#include <cmath>
#include <map>
#include <span>

#include "statements/cells/tasarih_edit.h"
#include "statements/cells/year_before.h"

namespace zel {

namespace {

using K = TTasarihLocationType;
using Handler = void (*)(ScreenCells &, CellModel &);

// Declared ahead of their bodies because the line tables below take their addresses.
void CH12_133_1GetDefaultValue(ScreenCells &, CellModel &);
void CH12_133_3GetDefaultValue(ScreenCells &, CellModel &);
void CH12_135_1GetDefaultValue(ScreenCells &, CellModel &);
void CH12_135_3GetDefaultValue(ScreenCells &, CellModel &);
void CH12_136_3GetDefaultValue(ScreenCells &, CellModel &);
// Empty on purpose of the order: the profit depends on totals of both pages, so loading leaves the
// cell alone and Calculations_CH12_1 stores it.
void CH12_138_1GetDefaultValue(ScreenCells &, CellModel &) {}
void CH12_138_3GetDefaultValue(ScreenCells &, CellModel &);
void CH122_136_1GetDefaultValue(ScreenCells &, CellModel &);
void CH122_136_3GetDefaultValue(ScreenCells &, CellModel &);
// Loading leaves the loss alone as it does the profit; Calculations_CH12_1 stores both from the
// same figure.
void CH122_139_2GetDefaultValue(ScreenCells &, CellModel &) {}
void CH122_139_3GetDefaultValue(ScreenCells &, CellModel &);

// A cell of a line: a total written by the calculation, an account cell with its handler and design
// list, or a stored result with its own handler.
struct Column {
    // Decides how Declared sets up the cell, and whether AddStatement12YearBeforeRules takes the
    // line: it needs Account on both the working and the previous year's side.
    enum Type { Total, Account, Result } Type = Total;
    const char *Code = "";
    // Null for the totals and for CH12_136_1, which the calculations write; Declared then sets no
    // default handler.
    Handler Default = nullptr;
    // Account prefixes separated by commas, or an empty text for none. It must not be null, since
    // ListOf reads its first character.
    const char *List = "";
};
// These three shorten the tables below; being constexpr, they let the tables be constants built
// without any start-up order.
constexpr Column T(const char *aCode) { return {Column::Total, aCode, nullptr, ""}; }
constexpr Column A(const char *aCode, Handler aHandler, const char *aList) { return {Column::Account, aCode, aHandler, aList}; }
constexpr Column R(const char *aCode, Handler aHandler) { return {Column::Result, aCode, aHandler, ""}; }

// Short names for the four account handlers: debit and credit side, each for the working year and,
// with P, for the previous one. Declared and AddStatement12YearBeforeRules compare a column's
// handler with these to learn its side, so a cell given another handler is not recognised as one
// of the four kinds.
constexpr Handler DB = &CH12_600_3GetDefaultValue;
constexpr Handler PDB = &CH12_601_1GetDefaultValue;
constexpr Handler CR = &CH12_711_1GetDefaultValue;
constexpr Handler PCR = &CH12_700_3GetDefaultValue;

// One row of a page. The same row pairs a working year's cell with its previous year's cell, and
// the year-before rules rely on that pairing rather than on the codes' endings.
struct Line {
    const char *Account;
    const char *Number;
    const char *Caption;
    Column Current;   // working year (detail or totals column)
    Column Previous;  // previous year
};

constexpr Line kCharges[] = {
    {"600", "100", "بدل شراء البضاعة المباعة", T("CH12_600_2"), T("CH12_600_3")},
    {"601", "110", "مشتريات البضاعة", A("CH12_601_1", DB, "600,601,602,603,604,606,607,608,609"),
     A("CH12_601_3", PDB, "600,601,602,603,604,606,607,608,609")},
    {"605", "120", "قيمة التغيير في مخزون البضاعة", A("CH12_605_1", DB, "605"), A("CH12_605_3", PDB, "605")},
    {"131", "130", "الهامش التجاري القائم", A("CH12_131_1", CR, "70,60"), A("CH12_131_3", PCR, "70,60")},
    {"610", "140", "مواد أولية واستهلاكية مستخدمة", T("CH12_610_2"), T("CH12_610_3")},
    // The materials of 61 outside the template stay with 611; purchased services (613) are services.
    {"611", "150", "مشتريات المواد الأولية والاستهلاكية", A("CH12_611_1", DB, "610,611,612,614,616,617,618,619"),
     A("CH12_611_3", PDB, "610,611,612,614,616,617,618,619")},
    {"615", "160", "قيمة التغيير في مخزون المواد الأولية والاستهلاكية", A("CH12_615_1", DB, "615"), A("CH12_615_3", PDB, "615")},
    {"620", "170", "أعباء خارجية أخرى", T("CH12_620_2"), T("CH12_620_3")},
    {"621", "180", "مشتريات من ملتزمين ثانويين", A("CH12_621_1", DB, "620,621,622,623,624,627,628,629"),
     A("CH12_621_3", PDB, "620,621,622,623,624,627,628,629")},
    {"625", "190", "الأتاوى", A("CH12_625_1", DB, "625"), A("CH12_625_3", PDB, "625")},
    {"626", "200", "الخدمات الخارجية", A("CH12_626_1", DB, "613,626"), A("CH12_626_3", PDB, "613,626")},
    {"132", "210", "القيمة المضافة", A("CH12_132_1", CR, "60,61,62,70,71,72"), A("CH12_132_3", PCR, "60,61,62,70,71,72")},
    {"630", "220", "أعباء المستخدمين", T("CH12_630_2"), T("CH12_630_3")},
    {"631", "230", "رواتب وأجور المستخدمين", A("CH12_631_1", DB, "630,631,632,633,634,636,637,638,639"),
     A("CH12_631_3", PDB, "630,631,632,633,634,636,637,638,639")},
    {"635", "240", "(... أعباء اجتماعية (ضمان اجتماعي", A("CH12_635_1", DB, "635"), A("CH12_635_3", PDB, "635")},
    {"640", "250", "ضرائب ورسوم ومدفوعات مماثلة", A("CH12_640_2", DB, "64"), A("CH12_640_3", PDB, "64")},
    {"133", "260", "الفائض غير الصافي للاستثمار", A("CH12_133_1", &CH12_133_1GetDefaultValue, "73,74,63,64"),
     A("CH12_133_3", &CH12_133_3GetDefaultValue, "73,74,63,64")},
    {"650", "270", "مخصصات الاستهلاكات والمؤونات للاستثمار", T("CH12_650_2"), T("CH12_650_3")},
    {"651", "280", "مخصصات الاستهلاكات", A("CH12_651_1", DB, "650,651,652,653,654,656,657,658,659"),
     A("CH12_651_3", PDB, "650,651,652,653,654,656,657,658,659")},
    {"655", "290", "مخصصات المؤونات", A("CH12_655_1", DB, "655"), A("CH12_655_3", PDB, "655")},
    {"661", "300", "أعباء ادارية عادية أخرى", A("CH12_660_2", DB, "660,661,662,663,664,666,667,668,669"),
     A("CH12_660_3", PDB, "660,661,662,663,664,666,667,668,669")},
    {"", "310", "(اجمالي أعباء الاستثمار (غير المالية", T("CH12_310_2"), T("CH12_310_3")},
    {"", "320", "أعباء تجارية متغيرة", A("CH12_320_1", DB, ""), A("CH12_320_3", PDB, "")},
    {"", "330", "أعباء تصنيع متغيرة", A("CH12_330_1", DB, ""), A("CH12_330_3", PDB, "")},
    {"", "340", "أعباء غير موزعة", A("CH12_340_1", DB, ""), A("CH12_340_2", PDB, "")},
    {"665", "350", "حصة المؤسسة من الخسائر على عمليات مشتركة", A("CH12_665_1", DB, "665"), A("CH12_665_3", PDB, "665")},
    {"673", "360", "فوائد وأعباء مشابهة", A("CH12_673_1", DB, "673"), A("CH12_673_3", PDB, "673")},
    {"675", "370", "فروقات صرف سلبية", A("CH12_675_1", DB, "675"), A("CH12_675_3", PDB, "675")},
    {"676", "380", "أعباء صافية على عمليات التفرغ عن سندات توظيف", A("CH12_676_1", DB, "676"), A("CH12_676_3", PDB, "676")},
    {"679", "385", "الاستهلاكات والمؤونات المالية", A("CH12_679_1", DB, "671,672,674,677,678,679"),
     A("CH12_679_3", PDB, "671,672,674,677,678,679")},
    {"670", "390", "اجمالي الاعباء المالية", T("CH12_670_2"), T("CH12_670_3")},
    {"135", "400", "النتيجة الجارية قبل الضريبة", R("CH12_135_1", &CH12_135_1GetDefaultValue),
     A("CH12_135_3", &CH12_135_3GetDefaultValue, "65,66,67,75,76,77")},
    {"681", "410", "القيمة الدفترية للاصول الثابتة المتفرغ عنها", A("CH12_681_1", DB, "680,681,682,683,684,686,687,688"),
     A("CH12_681_3", PDB, "680,681,682,683,684,686,687,688")},
    {"685", "420", "أعباء أخرى خارج الاستثمار", A("CH12_685_1", DB, "685"), A("CH12_685_3", PDB, "685")},
    {"689", "430", "مخصصات الاستهلاكات والمؤونات خارج الاستثمار", A("CH12_689_1", DB, "689"), A("CH12_689_3", PDB, "689")},
    {"680", "440", "اجمالي الاعباء خارج الاستثمار", T("CH12_680_2"), T("CH12_680_3")},
    {"136", "450", "أرباح خارج الاستثمار", R("CH12_136_1", nullptr), A("CH12_136_3", &CH12_136_3GetDefaultValue, "78,68")},
    {"690", "460", "الضرائب على الارباح", A("CH12_690_2", DB, "69"), A("CH12_690_3", PDB, "69")},
    {"138", "470", "النتيجة (الارباح)", R("CH12_138_1", &CH12_138_1GetDefaultValue), A("CH12_138_3", &CH12_138_3GetDefaultValue, "7,6")},
    {"", "480", "المجموع العام", T("CH12_480_2"), T("CH12_480_3")},
};

// The first rows carry the prefix CH12_ although they stand on the revenues page;
// IsCH12RevenueCode names them one by one for that reason. A new row here with that prefix has to
// be added there too, or leaving its cell would run the charges' calculation.
constexpr Line kRevenues[] = {
    {"700", "100", "مبيعات البضاعة", A("CH12_700_2", CR, "70"), A("CH12_700_3", PCR, "70")},
    {"710", "110", "المنتجات المباعة", T("CH12_710_2"), T("CH12_710_3")},
    {"711", "120", "مبيعات", A("CH12_711_1", CR, "711"), A("CH12_711_3", PCR, "711")},
    {"712", "130", "أشغال", A("CH122_712_1", CR, "712"), A("CH122_712_3", PCR, "712")},
    {"713", "140", "خدمات", A("CH122_713_1", CR, "713,714,715,716,717,718,719"), A("CH122_713_3", PCR, "713,714,715,716,717,718,719")},
    {"", "150", "القيمة الصافية أو رقم الاعمال", T("CH122_150_2"), T("CH122_150_3")},
    {"720", "160", "الانتاج المخزون (قيمة التغيير) ( 2)", T("CH122_720_2"), T("CH122_720_3")},
    {"721", "170", "قيد الصنع (السلع)", A("CH122_721_1", CR, "721"), A("CH122_721_3", PCR, "721")},
    {"722", "180", "قيد الصنع (خدمات)", A("CH122_722_1", CR, "722"), A("CH122_722_3", PCR, "722")},
    {"725", "190", "منتجات", A("CH122_725_1", CR, "723,724,725,726,727,728,729,720"), A("CH122_725_3", PCR, "723,724,725,726,727,728,729")},
    {"730", "200", "منتجات لها طابع الاصول الثابتة", A("CH122_730_2", CR, "73"), A("CH122_730_3", PCR, "73")},
    {"740", "210", "اعانات للاستثمار", T("CH122_740_2"), T("CH122_740_3")},
    {"741", "220", "للبضائع", A("CH122_741_1", CR, "741"), A("CH122_741_3", PCR, "741")},
    {"742", "230", "للانتاج", A("CH122_742_1", CR, "740,742,743,744,745,746,747,748,749"),
     A("CH122_742_3", PCR, "740,742,743,744,745,746,747,748,749")},
    {"750", "240", "استردادات من المؤونات للاستثمار", A("CH122_750_2", CR, "75"), A("CH122_750_3", PCR, "75")},
    {"761", "245", "ايرادات أخرى ناتجة عن الاستثمار", A("CH122_761_2", CR, "761"), A("CH122_761_3", PCR, "761")},
    {"", "250", "اجمالي ايرادات الاستثمار (غير المالية)", T("CH122_250_2"), T("CH122_250_3")},
    {"765", "260", "حصص أرباح العمليات المشتركة", A("CH122_765_2", CR, "765"), A("CH122_765_3", PCR, "765")},
    {"771", "270", "ايرادات سندات المشاركة", A("CH122_771_2", CR, "771"), A("CH122_771_3", PCR, "771")},
    {"772", "280", "ايرادات القيم المنقولة الاخرى", A("CH122_772_2", CR, "772"), A("CH122_772_3", PCR, "772")},
    {"773", "290", "فوائد وايرادات مشابهة", A("CH122_773_2", CR, "773"), A("CH122_773_3", PCR, "773")},
    {"775", "300", "فروقات صرف ايجابية", A("CH122_775_2", CR, "775"), A("CH122_775_3", PCR, "775")},
    // The financial revenues without a line of their own (776, a net gain on selling securities) are
    // other financial revenues; line 320 is the recoveries alone.
    {"778", "310", "ايرادات مالية أخرى", A("CH122_778_2", CR, "774,776,777,778"), A("CH122_778_3", PCR, "774,776,777,778")},
    {"779", "320", "استردادات من المؤونات المالية", A("CH122_779_2", CR, "779"), A("CH122_779_3", PCR, "779")},
    {"770", "330", "اجمالي الايرادات المالية", T("CH122_770_2"), T("CH122_770_3")},
    {"781", "340", "ايرادات التفرغ عن أصول ثابتة", A("CH122_781_2", CR, "781"), A("CH122_781_3", PCR, "781")},
    {"782", "350", "اعانات للتوظيفات محولة الى نتيجة الدورة", A("CH122_782_2", CR, "782"), A("CH122_782_3", PCR, "782")},
    {"788", "360", "ايرادات أخرى خارج الاستثمار", A("CH122_788_2", CR, "788"), A("CH122_788_3", PCR, "788")},
    {"789", "370", "استردادات من مؤونات خارج الاستثمار", A("CH122_789_2", CR, "783,784,785,786,787,789"),
     A("CH122_789_3", PCR, "783,784,785,786,787,789")},
    {"780", "380", "اجمالي الإيرادات خارج الاستثمار", T("CH122_780_2"), T("CH122_780_3")},
    {"136", "390", "خسائر خارج الاستثمار", A("CH122_136_1", &CH122_136_1GetDefaultValue, ""),
     A("CH122_136_3", &CH122_136_3GetDefaultValue, "78,68")},
    {"139", "400", "النتيجة (الخسائر)", R("CH122_139_2", &CH122_139_2GetDefaultValue), A("CH122_139_3", &CH122_139_3GetDefaultValue, "7,6")},
    {"", "470", "المجموع العام", T("CH122_470_2"), T("CH122_470_3")},
};

// The captions are UTF-8 literals, so they are decoded explicitly.
QString S(const char *aText) { return QString::fromUtf8(aText); }
// Splitting an empty text would give a list with one empty entry instead of an empty list, hence
// the test.
QStringList ListOf(const char *aList) { return aList[0] ? S(aList).split(QLatin1Char(',')) : QStringList(); }

// The margins and the lines each stands for: 130 for the goods sold, 210 for 130's lines and the other
// production and consumption lines, 260 for what it takes off 210 (subsidies, staff charges, taxes).
const QHash<QString, MarginRule> &Margins() {
    // Built once, at the first call, and constant from then on; MarginRuleOf hands out pointers
    // into it.
    static const QHash<QString, MarginRule> margins = [] {
        const QStringList goods = {"CH12_700_2", "CH12_601_1", "CH12_605_1"};
        const QStringList production = {"CH12_711_1", "CH122_712_1", "CH122_713_1", "CH122_721_1", "CH122_722_1", "CH122_725_1",
                                        "CH12_611_1", "CH12_615_1", "CH12_621_1", "CH12_625_1", "CH12_626_1"};
        // Each line's design list, as its cell declares it.
        const auto rule = [](const QStringList &aLines) {
            // The second member, Designs, is filled in the order of Lines, so that entry i of one
            // belongs to entry i of the other.
            MarginRule margin{aLines, {}};
            for (const QString &code : aLines) {
                QStringList design;
                // The two tables are arrays of different lengths; as spans they share one type and
                // can be searched in one loop.
                for (const std::span<const Line> lines : {std::span<const Line>(kCharges), std::span<const Line>(kRevenues)})
                    for (const Line &line : lines)
                        if (code == QLatin1String(line.Current.Code)) design = ListOf(line.Current.List);
                // Pushed once for each code, even when no row matches, in which case it is an
                // empty list: skipping it would shift the later lists against their lines.
                margin.Designs.push_back(design);
            }
            return margin;
        };
        // The keys are the working year's cells. The previous year's margins get their rules from
        // these in AddStatement12YearBeforeRules.
        return QHash<QString, MarginRule>{
            {"CH12_131_1", rule(goods)},
            {"CH12_132_1", rule(goods + production)},
            {"CH12_133_1", rule({"CH122_730_2", "CH122_741_1", "CH122_742_1", "CH12_631_1", "CH12_635_1", "CH12_640_2"})}};
    }();
    return margins;
}

using ShownOfResult = std::function<std::optional<ScreenAmount>(const CellContext &, CellDefaultKind, ScreenAmount)>;

// A result's figure as a credit: the year's profit positive.
ScreenAmount AsCredit(CellDefaultKind aKind, ScreenAmount aFigure) { return IsDebitSideKind(aKind) ? -aFigure : aFigure; }

// What the form shows of the results whose handlers keep one side of their list's figure, or take it off
// another line's; the others show it as it reads.
ShownOfResult ShownOfList(QLatin1String aCode) {
    // A profit as it is, a loss negative or as an amount.
    enum Part { Profit, Loss, LossAmount };
    // Mirrors the handlers that keep one side of a result. With a credit figure of -300, Profit
    // shows 0, Loss shows -300 and LossAmount shows 300; with 500 they show 500, 0 and 0.
    const auto side = [](Part aPart) -> ShownOfResult {
        // The part is captured by value because the returned function outlives this call.
        return [aPart](const CellContext &, CellDefaultKind aKind, ScreenAmount aFigure) -> std::optional<ScreenAmount> {
            const ScreenAmount credit = AsCredit(aKind, aFigure);
            if (aPart == Profit) return credit > 0 ? credit : 0;
            if (credit >= 0) return ScreenAmount();
            return aPart == Loss ? credit : -credit;
        };
    };
    const auto less = [](const char *aFrom, CellDefaultKind aFromKind) -> ShownOfResult {
        // Keeps the bare pointer of the code, so callers must pass a text that lives as long as
        // the program; the literals below do.
        return [aFrom, aFromKind](const CellContext &aContext, CellDefaultKind aKind, ScreenAmount aFigure) -> std::optional<ScreenAmount> {
            return CalcDefaultTotal(aContext, aFromKind, QLatin1String(aFrom)) + AsCredit(aKind, aFigure);
        };
    };
    // These pairings have to match what each cell's handler does: 136_3 and 138_3 go through
    // Positive, CH122_139_3 through Negative, and CH122_136_3 turns a loss into an amount. If a
    // handler changes sides, its line here changes with it.
    if (aCode == QLatin1String("CH12_136_3") || aCode == QLatin1String("CH12_138_3")) return side(Profit);
    if (aCode == QLatin1String("CH122_139_3")) return side(Loss);
    if (aCode == QLatin1String("CH122_136_3")) return side(LossAmount);
    if (aCode == QLatin1String("CH12_133_1")) return less("CH12_132_1", CellDefaultKind::CR);
    if (aCode == QLatin1String("CH12_133_3")) return less("CH12_132_3", CellDefaultKind::PreviousYearCR);
    // An empty function, which Declared tests for, leaves the cell's figure as it reads.
    return {};
}

// The handler of a declared cell, given the screen's cells.
CellDeclaration Declared(const Column &aColumn) {
    // The order of the steps below does not select anything by itself: the type sets the kind of
    // cell, the handler its side, and the code whether it is a result or shows its list
    // differently.
    CellDeclaration cell = Cell(S(aColumn.Code));
    switch (aColumn.Type) {
    case Column::Total: cell.Kind(K::tshSum); break;
    case Column::Account: cell.Kind(K::tshAmount).AccountCell(ListOf(aColumn.List)); break;
    // The calculations and handlers own these figures, so the user cannot type over them; a typed
    // profit would be replaced at the next pass.
    case Column::Result: cell.Kind(K::tshAmount).ReadOnly(); break;
    }
    if (aColumn.Default) cell.DefaultBy(aColumn.Default);
    // The four kind handlers read the list as their kinds do; the margins and results (131 to 138) read
    // theirs as results of accounts the lines place.
    static const std::map<Handler, CellDefaultKind> kKinds = {{DB, CellDefaultKind::DB}, {PDB, CellDefaultKind::PreviousYearDB},
                                                             {CR, CellDefaultKind::CR}, {PCR, CellDefaultKind::PreviousYearCR}};
    // A null or special handler is not in the map, so totals, results and the cells with handlers
    // of their own pass by without a kind.
    if (const auto kind = kKinds.find(aColumn.Default); kind != kKinds.end()) cell.ReadsListAs(kind->second);
    // The prefix catches 131, 132, 133, 135, 136 and 138 of the charges page, for both years. A
    // new charges line whose code begins this way would be declared a result as well.
    if (QLatin1String(aColumn.Code).startsWith(QLatin1String("CH12_13"))) cell.ResultOfLines();
    if (const auto shown = ShownOfList(QLatin1String(aColumn.Code))) cell.ShowsListAs(shown);
    return cell;
}

// Together with Negative it splits one signed result over two cells: for 210 they give 210 and 0,
// for -100 they give 0 and -100, and for 0 both give 0. So a profit and a loss taken from one
// figure are never both filled.
ScreenAmount Positive(ScreenAmount aValue) { return aValue > 0 ? aValue : 0; }
ScreenAmount Negative(ScreenAmount aValue) { return aValue < 0 ? aValue : 0; }

// Adds the cells' present amounts, so any total among the codes must have been summed before the
// call.
ScreenAmount Sum(const ScreenCells &c, std::initializer_list<const char *> aCodes) {
    ScreenAmount sum;
    for (const char *code : aCodes) sum += c.v(QLatin1String(code));
    return sum;
}

// Profit outside operations: its revenues less its charges.
const std::initializer_list<const char *> kOutsideRevenues = {"CH122_781_2", "CH122_782_2", "CH122_788_2", "CH122_789_2"};
// Shared by the working year's result and the year-before rules, so that both years count the same
// lines.
const std::initializer_list<const char *> kOutsideCharges = {"CH12_681_1", "CH12_685_1", "CH12_689_1"};

// Negative for a loss: revenues of 200 against charges of 250 give -50. It reads account cells
// rather than the totals 380 and 440, so it can be used on loading, before the calculations have
// summed those.
ScreenAmount OutsideOperations(const ScreenCells &c) { return Sum(c, kOutsideRevenues) - Sum(c, kOutsideCharges); }

// Operating and financial revenues less operating and financial charges, with the variable and
// unallocated charges (320-340) a user's list moves off their own lines.
ScreenAmount CurrentResult(const ScreenCells &c) {
    // The same amount as revenues 250 and 330 less charges 310 and 390, added up from the level
    // below them. It mixes totals such as CH12_600_2 with account cells such as CH12_640_2, so
    // both pages' subtotals must be up to date first. A line added to 250, 310, 330 or 390 has to
    // be added here, or the two general totals part.
    return Sum(c, {"CH122_150_2", "CH122_720_2", "CH122_730_2", "CH122_740_2", "CH122_750_2", "CH122_761_2", "CH122_765_2",
                   "CH122_771_2", "CH122_772_2", "CH122_773_2", "CH122_775_2", "CH122_778_2", "CH122_779_2"}) -
           Sum(c, {"CH12_600_2", "CH12_610_2", "CH12_620_2", "CH12_630_2", "CH12_650_2", "CH12_660_2", "CH12_640_2",
                   "CH12_320_1", "CH12_330_1", "CH12_340_1", "CH12_665_1", "CH12_673_1", "CH12_675_1", "CH12_676_1",
                   "CH12_679_1"});
}

// Reads the accounts of the cell's own list on the credit side, so a profit comes out positive and
// a loss negative. The handlers below then keep the side their line shows.
ScreenAmount PreviousCR(ScreenCells &c, CellModel &aCell) {
    return CalcDefaultTotal(c.Context(), CellDefaultKind::PreviousYearCR, aCell.Location());
}

void CH12_133_1GetDefaultValue(ScreenCells &c, CellModel &aCell) {
    StoreTotal(aCell, c.v(QStringLiteral("CH12_132_1")) - CalcDefaultTotal(c.Context(), CellDefaultKind::DB, aCell.Location()));
}
void CH12_133_3GetDefaultValue(ScreenCells &c, CellModel &aCell) {
    StoreTotal(aCell, c.v(QStringLiteral("CH12_132_3")) - CalcDefaultTotal(c.Context(), CellDefaultKind::PreviousYearDB, aCell.Location()));
}
// Loading shows the result without storing it: the revenues it subtracts are loaded after it and
// totalled by the opening's calculation, which stores it once, as it stays.
void CH12_135_1GetDefaultValue(ScreenCells &c, CellModel &aCell) { c.SetAmountText(aCell.Location(), CurrentResult(c)); }
void CH12_135_3GetDefaultValue(ScreenCells &c, CellModel &aCell) { StoreTotal(aCell, PreviousCR(c, aCell)); }
void CH12_136_3GetDefaultValue(ScreenCells &c, CellModel &aCell) { StoreTotal(aCell, Positive(PreviousCR(c, aCell))); }
void CH12_138_3GetDefaultValue(ScreenCells &c, CellModel &aCell) { StoreTotal(aCell, Positive(PreviousCR(c, aCell))); }
// The revenues page shows a loss outside operations as a positive amount, -50 as 50, and a profit
// as 0; the profit goes to CH12_136_1 on the charges page. Calculations_CH12_1 therefore subtracts
// this cell.
void CH122_136_1GetDefaultValue(ScreenCells &c, CellModel &aCell) {
    const ScreenAmount x = OutsideOperations(c);
    StoreTotal(aCell, x < 0 ? -x : 0);
}
// Turns the sign as the working year's handler does, so a previous loss of 50 also shows as 50.
void CH122_136_3GetDefaultValue(ScreenCells &c, CellModel &aCell) {
    const ScreenAmount x = PreviousCR(c, aCell);
    StoreTotal(aCell, x < 0 ? -x : 0);
}
// Unlike the loss outside operations, this one keeps its minus sign; Calculations_CH12_2 takes its
// absolute value for the general total.
void CH122_139_3GetDefaultValue(ScreenCells &c, CellModel &aCell) { StoreTotal(aCell, Negative(PreviousCR(c, aCell))); }

// The year before's results read the lists of its lines, where the user may set one: they are read
// again when such a list is set or reset and on leaving such a line, as the totals are summed again.
void YearBeforeResults(ScreenCells &c) {
    // The five handlers each read their own cell's accounts and none reads another's cell, so
    // their order here is free.
    static const std::pair<const char *, Handler> kResults[] = {
        {"CH12_135_3", &CH12_135_3GetDefaultValue},   {"CH12_136_3", &CH12_136_3GetDefaultValue},
        {"CH12_138_3", &CH12_138_3GetDefaultValue},   {"CH122_136_3", &CH122_136_3GetDefaultValue},
        {"CH122_139_3", &CH122_139_3GetDefaultValue}};
    // Cells the screen does not have are passed over, so the function can run on a partial set.
    for (const auto &[code, handler] : kResults)
        if (c.Has(QLatin1String(code))) handler(c, c[QLatin1String(code)]);
}

// Leaving a cell runs the calculation of its page, after the year before's results when it is a line
// they read.
void BindPageExits(ScreenCells &aCells) {
    // Holds the previous year's codes of the rule's terms. It stays empty when the company type
    // has no rule, and then no cell refreshes the year before's results.
    QSet<QString> yearBeforeLines;  // 138, the last result, reads every line the others read
    if (const YearBeforeRule *rule = YearBeforeRuleOf(aCells.Context().CompanyType(), QStringLiteral("CH12_138_3")))
        for (const YearBeforeTerm &term : rule->Terms) yearBeforeLines.insert(term.YearBefore);
    // Each call wraps the handlers already on the cells, so it must run once for each loading: a
    // second run would repeat the calculation at every exit.
    for (CellModel *cell : aCells.InOrder()) {
        const QString code = cell->Location();
        if (code.isEmpty()) continue;
        // Copied before OnExit is replaced, so that the cell's earlier handler still runs from
        // inside the new one.
        CellModel::Event own = cell->OnExit;
        const bool revenues = IsCH12RevenueCode(code);
        const bool yearBeforeLine = yearBeforeLines.contains(code.toUpper());
        // The handlers keep this pointer, so the cells' container must stay in place as long as
        // its cells can raise events.
        ScreenCells *cells = &aCells;
        cell->OnExit = [own, revenues, yearBeforeLine, cells](CellModel &aCell) {
            // The earlier handler goes first because it may change the amount; the year before's
            // results come next because the general totals add 138_3 and CH122_139_3, and the
            // page's sums come last.
            if (own) own(aCell);
            if (yearBeforeLine) YearBeforeResults(*cells);
            if (revenues) TFOv_CH12::Calculations_CH12_2(*cells);
            else TFOv_CH12::Calculations_CH12_1(*cells);
        };
        if (yearBeforeLine) {
            CellModel::Event listChanged = cell->OnListChanged;
            // A changed list can move amounts between lines of both pages, so all passes run here,
            // not just those of the cell's own page. The cell's earlier handler runs last and
            // finds the new totals.
            cell->OnListChanged = [listChanged, cells](CellModel &aCell) {
                YearBeforeResults(*cells);
                TFOv_CH12::ActivationPasses(*cells);
                if (listChanged) listChanged(aCell);
            };
        }
    }
}

}  // namespace

// Tells which page's calculation a cell needs, whatever the case of the code. CH12_711_1 belongs
// to the revenues and CH12_601_1 to the charges; an empty code counts as a charge.
bool IsCH12RevenueCode(const QString &aCode) {
    const QString code = aCode.toUpper();
    return code.startsWith(QLatin1String("CH122_")) || code.startsWith(QLatin1String("CH12_700_")) ||
           code.startsWith(QLatin1String("CH12_710_")) || code.startsWith(QLatin1String("CH12_711_"));
}

// The names of these four handlers do not tell what they read: this one serves every working
// year's cell marked DB in the tables. The list comes from the location of the cell passed in.
void CH12_600_3GetDefaultValue(ScreenCells &c, CellModel &aCell) { StoreTotal(aCell, CalcDefaultTotal(c.Context(), CellDefaultKind::DB, aCell.Location())); }
// Serves the previous year's debit cells, the tables' PDB, although its name carries a working
// year's code.
void CH12_601_1GetDefaultValue(ScreenCells &c, CellModel &aCell) {
    StoreTotal(aCell, CalcDefaultTotal(c.Context(), CellDefaultKind::PreviousYearDB, aCell.Location()));
}
// Serves the working year's credit cells, the tables' CR, and the margins 131 and 132 among them.
void CH12_711_1GetDefaultValue(ScreenCells &c, CellModel &aCell) { StoreTotal(aCell, CalcDefaultTotal(c.Context(), CellDefaultKind::CR, aCell.Location())); }
// Serves the previous year's credit cells, the tables' PCR, including the margins 131 and 132.
void CH12_700_3GetDefaultValue(ScreenCells &c, CellModel &aCell) {
    StoreTotal(aCell, CalcDefaultTotal(c.Context(), CellDefaultKind::PreviousYearCR, aCell.Location()));
}

TFOv_CH12::TFOv_CH12(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {
    // The signal is raised when the page changes, so opening on the first page does not trigger
    // it. Passing this as the receiver ends the connection with the screen.
    if (QTabWidget *pages = PageControl())
        connect(pages, &QTabWidget::currentChanged, this, [this](int aIndex) {
            // Index 1 is the revenues page because Declaration adds it second.
            if (aIndex == 1) TabSheetCH12_2Enter();
        });
}

ScreenDeclaration TFOv_CH12::Declaration() {
    // Fixed data: declared once, copied for each opening.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d(QStringLiteral("FOv_CH12"), QStringLiteral("حساب النتيـــــجة"));
        d.Header(QStringLiteral("CH12_1HeaderLabel"), 12, HeaderCopy::OnCreate);
        d.Header(QStringLiteral("CH12_2HeaderLabel"), 12, HeaderCopy::OnCreate);
        d.LeaveButton = true;
        d.Reset.Variant = ResetVariant::SecondInstance;
        d.Reset.RecalculateAfter = false;
        d.AccountCellNotes();
        d.CoveredClasses = QStringLiteral("67");

        // The lines are taken as auto so that each table keeps its array type and length for the
        // loop.
        const auto page = [&d](const char *aSheet, const char *aCaption, const char *aScroll, const char *aHeader,
                               const char *aTitle, const auto &aLines) {
            d.Page(S(aSheet), S(aCaption));
            d.Scroll(S(aScroll));
            d.Label(S(aHeader), QString());
            d.Heading(S(aTitle));
            // Each head over its column: the caption, the account number, then the two years.
            d.ColumnHeads({QStringLiteral("رقم الحساب"), QStringLiteral("الدورة المالية الحالية"),
                           QStringLiteral("الدورة المالية السابقة ل.ل.")},
                          QStringLiteral("البيان"));
            for (const Line &line : aLines) {
                ScreenItem &row = d.Row(S(line.Number), S(line.Caption));
                // Named, so that a line without an account number keeps its place: its amounts stay
                // under their column headings.
                row.Add(Declared(line.Current).Captioned(QStringLiteral("Acc_") + S(line.Current.Code), S(line.Account)));
                row.Add(Declared(line.Previous));
            }
        };
        // The order of these two calls fixes the page indexes 0 and 1 that the constructor and the
        // hooks below test, and puts the charges' cells before the revenues'.
        page("TabSheetCH12_1", "صفحة 2/1", "ScrollBox1", "CH12_1HeaderLabel", "الأعباء", kCharges);
        page("TabSheetCH12_2", "صفحة 2/2", "ScrollBox2", "CH12_2HeaderLabel", "الايرادات", kRevenues);

        // The hooks get the cells or the screen as an argument and capture nothing, since one
        // declaration is copied for each opening and must not hold on to any one screen.
        d.AfterLoad = &BindPageExits;
        d.Calculation = &TFOv_CH12::ActivationPasses;
        d.OnCreate = [](StatementScreen &aScreen) {
            if (QTabWidget *pages = aScreen.PageControl()) pages->setCurrentIndex(0);
        };
        d.OnActivate = [](StatementScreen &aScreen) {
            // Without a page control the test below lets the call through, and the first account
            // cell still takes the focus.
            QTabWidget *pages = aScreen.PageControl();
            if (pages && pages->currentIndex() != 0) return;  // the revenues page keeps its focus
            if (TTasarihEdit2 *first = aScreen.CellEdit(QStringLiteral("CH12_601_1"))) first->setFocus();
        };
        d.ScrollOnActivate = false;
        d.BuildPagesWhenShown = true;
        return d;
    }();
    return declared;
}

void TFOv_CH12::ActivationPasses(ScreenCells &aCells) {
    // The revenues' totals first, so that the charges' pass stores the four results once, as they
    // stay (a charges' pass before them stored results without the revenues).
    Calculations_CH12_2(aCells);
    // With revenues of 500 and charges of 600, this pass stores a loss of -100 and sums 480 to
    // 600. The revenues' general total reaches 500 + 100 = 600 in the pass after it.
    Calculations_CH12_1(aCells);
    // The revenues' general total adds the loss the charges' pass wrote: without this pass the two
    // general totals differ on opening.
    Calculations_CH12_2(aCells);
}

void TFOv_CH12::TabSheetCH12_2Enter() {
    // Leaving a charges cell runs the charges' calculation alone, which may store a new loss
    // without summing the revenues' general total again; entering the page brings it up to date.
    Calculations_CH12_2(Cells());
    if (TTasarihEdit2 *edit = CellEdit(QStringLiteral("CH12_700_2"))) edit->setFocus();
}

// Sums the charges page and stores the four results of the working year. Subtotals come before the
// totals that add them, and the results after both, since each step reads the cells the earlier
// ones wrote. The revenues' subtotals must be current on entry, because CurrentResult reads them.
void TFOv_CH12::Calculations_CH12_1(ScreenCells &c) {
    const auto show = [&c](const char *aCode, std::initializer_list<const char *> aCodes) {
        c.SetAmountText(QLatin1String(aCode), Sum(c, aCodes));
    };
    show("CH12_600_2", {"CH12_601_1", "CH12_605_1"});
    show("CH12_610_2", {"CH12_611_1", "CH12_615_1"});
    show("CH12_620_2", {"CH12_621_1", "CH12_625_1", "CH12_626_1"});
    show("CH12_620_3", {"CH12_621_3", "CH12_625_3", "CH12_626_3"});
    show("CH12_630_2", {"CH12_631_1", "CH12_635_1"});
    show("CH12_630_3", {"CH12_631_3", "CH12_635_3"});
    show("CH12_650_2", {"CH12_651_1", "CH12_655_1"});
    // 390 takes the charges a user's list moves to 320-340, as the result does: 480 = 470.
    show("CH12_670_2", {"CH12_320_1", "CH12_330_1", "CH12_340_1", "CH12_665_1", "CH12_673_1", "CH12_675_1", "CH12_676_1", "CH12_679_1"});
    show("CH12_680_2", {"CH12_681_1", "CH12_685_1", "CH12_689_1"});
    // Has to follow the five subtotals above that it adds; 660 and 640 are account cells and need
    // no summing.
    show("CH12_310_2", {"CH12_600_2", "CH12_610_2", "CH12_620_2", "CH12_630_2", "CH12_650_2", "CH12_660_2", "CH12_640_2"});
    show("CH12_600_3", {"CH12_601_3", "CH12_605_3"});
    show("CH12_610_3", {"CH12_611_3", "CH12_615_3"});
    show("CH12_620_3", {"CH12_621_3", "CH12_625_3", "CH12_626_3"});
    show("CH12_630_3", {"CH12_631_3", "CH12_635_3"});
    show("CH12_650_3", {"CH12_651_3", "CH12_655_3"});
    show("CH12_670_3", {"CH12_320_3", "CH12_330_3", "CH12_340_2", "CH12_665_3", "CH12_673_3", "CH12_675_3", "CH12_676_3", "CH12_679_3"});
    show("CH12_680_3", {"CH12_681_3", "CH12_685_3", "CH12_689_3"});
    show("CH12_310_3", {"CH12_600_3", "CH12_610_3", "CH12_620_3", "CH12_630_3", "CH12_650_3", "CH12_660_3", "CH12_640_3"});
    // Adds the previous year's profit from its own cell, which YearBeforeResults must have
    // refreshed if a line changed.
    show("CH12_480_3", {"CH12_310_3", "CH12_670_3", "CH12_680_3", "CH12_690_3", "CH12_138_3"});
    // Must precede the final result, which reads this cell back.
    c.Store(QStringLiteral("CH12_135_1"), CurrentResult(c));
    c.Store(QStringLiteral("CH12_136_1"), Positive(OutsideOperations(c)));
    // A current result of 300, a loss outside operations of 50 and taxes of 40 give 300 + 0 - 50 -
    // 40 = 210. The loss is subtracted because its cell holds a positive amount.
    const ScreenAmount y = Sum(c, {"CH12_135_1", "CH12_136_1"}) - Sum(c, {"CH122_136_1", "CH12_690_2"});
    // One of these two stores 0, which also clears the profit or loss left by an earlier pass when
    // the result changes sign.
    c.Store(QStringLiteral("CH12_138_1"), Positive(y));
    c.Store(QStringLiteral("CH122_139_2"), Negative(y));
    // Comes last because it adds the profit just stored. With revenues of 1000 and charges and
    // taxes of 790, the profit of 210 lifts this total to 1000, the revenues' own total.
    show("CH12_480_2", {"CH12_310_2", "CH12_670_2", "CH12_680_2", "CH12_690_2", "CH12_138_1"});
}

// Sums the revenues page for both years and stores nothing. It reads the loss from CH122_139_2 and
// does not compute it, so a changed loss shows in the general total at the next run.
void TFOv_CH12::Calculations_CH12_2(ScreenCells &c) {
    const auto show = [&c](const char *aCode, std::initializer_list<const char *> aCodes) {
        c.SetAmountText(QLatin1String(aCode), Sum(c, aCodes));
    };
    show("CH12_710_2", {"CH12_711_1", "CH122_712_1", "CH122_713_1"});
    show("CH12_710_3", {"CH12_711_3", "CH122_712_3", "CH122_713_3"});
    show("CH122_150_3", {"CH12_700_3", "CH12_710_3"});
    show("CH122_150_2", {"CH12_700_2", "CH12_710_2"});
    show("CH122_720_2", {"CH122_721_1", "CH122_722_1", "CH122_725_1"});
    show("CH122_740_2", {"CH122_741_1", "CH122_742_1"});
    // Adds the working year's totals 150, 160 and 210 shown just above, so it must stay below
    // them.
    show("CH122_250_2", {"CH122_150_2", "CH122_720_2", "CH122_730_2", "CH122_740_2", "CH122_750_2", "CH122_761_2"});
    show("CH122_250_3", {"CH122_150_3", "CH122_720_3", "CH122_730_3", "CH122_740_3", "CH122_750_3", "CH122_761_3"});
    show("CH122_720_3", {"CH122_721_3", "CH122_722_3", "CH122_725_3"});
    show("CH122_740_3", {"CH122_741_3", "CH122_742_3"});
    show("CH122_770_2", {"CH122_765_2", "CH122_771_2", "CH122_772_2", "CH122_773_2", "CH122_775_2", "CH122_778_2", "CH122_779_2"});
    show("CH122_770_3", {"CH122_765_3", "CH122_771_3", "CH122_772_3", "CH122_773_3", "CH122_775_3", "CH122_778_3", "CH122_779_3"});
    show("CH122_780_2", {"CH122_781_2", "CH122_782_2", "CH122_788_2", "CH122_789_2"});
    show("CH122_780_3", {"CH122_781_3", "CH122_782_3", "CH122_788_3", "CH122_789_3"});
    // The loss is stored with a minus sign, and adding it as it is would lower the total: 500 with
    // a loss of -100 has to give 600 to meet the charges' side.
    c.SetAmountText(QStringLiteral("CH122_470_2"), Sum(c, {"CH122_250_2", "CH122_770_2", "CH122_780_2"}) +
                                                      Abs(c.v(QStringLiteral("CH122_139_2"))));
    c.SetAmountText(QStringLiteral("CH122_470_3"), Sum(c, {"CH122_250_3", "CH122_770_3", "CH122_780_3"}) +
                                                      Abs(c.v(QStringLiteral("CH122_139_3"))));
}

// Tells, for each previous year's cell, which working year's cells and lists its amount
// corresponds to. It runs in three steps: plain account lines from the tables, then the margins,
// then the results. The later steps look their terms up in the accounts gathered by the first.
void AddStatement12YearBeforeRules(YearBeforeRules &aRules) {
    QHash<QString, YearBeforeTerm> accounts;  // the working year's account cells by code
    const auto add = [&aRules, &accounts](const auto &aLines) {
        for (const Line &line : aLines) {
            const Column &current = line.Current;
            // Leaves out totals, and the results 135, 136, 138 and 139, whose working year's cell
            // has no account list.
            if (current.Type != Column::Account || line.Previous.Type != Column::Account) continue;
            // A cell with a handler of its own counts on the debit side. For 133 that is what its
            // handler reads before taking the list off 132.
            const CellDefaultKind kind = current.Default == CR ? CellDefaultKind::CR : CellDefaultKind::DB;
            const YearBeforeTerm term{S(current.Code), kind, ListOf(current.List), S(line.Previous.Code)};
            accounts.insert(term.Code, term);
            // Cells with handlers of their own are kept in the accounts but get no rule here.
            // Margins 131 and 132 do pass, and the loop below inserts their fuller rules under the
            // same codes.
            if (current.Default == DB || current.Default == CR) aRules.insert(S(line.Previous.Code), YearBeforeRule{{term}});
        }
    };
    add(kCharges);
    add(kRevenues);
    // A margin's list as the year before's lines gave way to it, and what their user's lists read beyond
    // it; 133's, as its working year's cell takes it off 132.
    for (auto it = Margins().cbegin(); it != Margins().cend(); ++it) {
        // A code that is not among the accounts yields an empty term without any warning, so the
        // codes in Margins must match the tables exactly.
        const YearBeforeTerm margin = accounts.value(it.key());
        YearBeforeRule rule{{margin}};
        for (const QString &line : it.value().Lines) {
            const YearBeforeTerm own = accounts.value(line);
            // The line keeps its own code and list but takes the margin's side, so that all terms
            // of one rule add up in the same sense. The margin's list goes along as the part
            // already counted by the first term.
            rule.Terms.push_back(YearBeforeTerm{own.Code, margin.Kind, own.Design, own.YearBefore, margin.Design});
        }
        aRules.insert(margin.YearBefore, rule);
    }
    // The results are the working year's sums of its cells (CurrentResult, OutsideOperations): the
    // revenues first, so that the results count on the credit side.
    const auto rule = [&accounts](std::initializer_list<std::initializer_list<const char *>> aGroups) {
        YearBeforeRule r;
        for (const auto &group : aGroups)
            for (const char *code : group) r.Terms.push_back(accounts.value(QLatin1String(code)));
        return r;
    };
    // Totals have no account list, so those CurrentResult adds are written out here as their
    // lines: 150 becomes 700, 711, 712 and 713. A line added to such a total must be added here
    // too.
    const std::initializer_list<const char *> revenues = {
        "CH12_700_2",  "CH12_711_1",  "CH122_712_1", "CH122_713_1", "CH122_721_1", "CH122_722_1", "CH122_725_1",
        "CH122_730_2", "CH122_741_1", "CH122_742_1", "CH122_750_2", "CH122_761_2", "CH122_765_2", "CH122_771_2",
        "CH122_772_2", "CH122_773_2", "CH122_775_2", "CH122_778_2", "CH122_779_2"};
    const std::initializer_list<const char *> charges = {
        "CH12_601_1", "CH12_605_1", "CH12_611_1", "CH12_615_1", "CH12_621_1", "CH12_625_1", "CH12_626_1",
        "CH12_631_1", "CH12_635_1", "CH12_640_2", "CH12_651_1", "CH12_655_1", "CH12_660_2", "CH12_320_1",
        "CH12_330_1", "CH12_340_1", "CH12_665_1", "CH12_673_1", "CH12_675_1", "CH12_676_1", "CH12_679_1"};
    aRules.insert(QStringLiteral("CH12_135_3"), rule({revenues, charges}));
    // The profit and the loss outside operations share their terms; the handler of each cell keeps
    // its side of the figure.
    aRules.insert(QStringLiteral("CH12_136_3"), rule({kOutsideRevenues, kOutsideCharges}));
    aRules.insert(QStringLiteral("CH122_136_3"), rule({kOutsideRevenues, kOutsideCharges}));
    // The taxes are added to the terms of 135 and 136, as Calculations_CH12_1 takes them off the
    // working year's result.
    aRules.insert(QStringLiteral("CH12_138_3"), rule({revenues, charges, kOutsideRevenues, kOutsideCharges, {"CH12_690_2"}}));
    aRules.insert(QStringLiteral("CH122_139_3"), rule({revenues, charges, kOutsideRevenues, kOutsideCharges, {"CH12_690_2"}}));
}

// Null for a code that is no margin of the working year, including the previous year's margin
// cells. The code must match in case. The pointer leads into the static table and stays valid
// while the program runs.
const MarginRule *MarginRuleOf(const QString &aCode) {
    const auto it = Margins().constFind(aCode);
    return it == Margins().cend() ? nullptr : &it.value();
}

void EnsureFOv_CH12(const CellContext &aContext, QWidget *aParent) {
    // A screen that already exists is kept, and the context and parent passed in then have no
    // effect.
    if (!FOv_CH12) FOv_CH12 = new TFOv_CH12(aContext, aParent);
}

}  // namespace zel
