#include "statements/screens/ch11.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>

#include "statements/cells/cell_store.h"
#include "statements/cells/provisions.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/cells/year_before.h"

namespace zel {

namespace {

using K = TTasarihLocationType;
using D = CellDefaultKind;

// A column of a line: its handler and design list (A/B/M's own when given), or a total.
struct Column {
    enum Type { Total, Kind, Own } Type = Total;
    D Default = D::DB;
    const char *List = "";
    const char *ListAbm = nullptr;  // null: the same as the list
};
constexpr Column T{};
constexpr Column C(D aKind, const char *aList, const char *aAbm = nullptr) { return {Column::Kind, aKind, aList, aAbm}; }
constexpr Column Own(const char *aList) { return {Column::Own, D::PreviousYearDBOnly, aList, nullptr}; }

struct Line {
    const char *Code;
    const char *Account;  // the account label printed beside the line
    const char *Number;
    const char *Caption;
    Column Columns[3];  // assets: columns 1, 2, 4 (3 is the net); liabilities: columns 1, 2
};

// Assets: gross value, depreciation and provisions, (net), net of the previous year, whose list names
// both columns' accounts, as its figure reads them. An account of
// receivables or payables is read on its side: its debit balance on an asset line, its credit balance
// on the liability line that pairs with it (409 and 419, 428 and 421, 438 and 431, 449 and 445, 468
// and 461, 469 and 465, 45, 47 and 48 on both).
constexpr Line kAssets[] = {
    {"210", "210", "190", "إجمالي الأصول الثابتة غير المادية",
     {C(D::DB, "21"), C(D::CR, "280,281,290,291"), C(D::PreviousYearDB, "21,280,281,290,291")}},
    {"220", "220", "290", "إجمالي أصول ثابتة مادية", {C(D::DB, "22"), C(D::CR, "282,292"), C(D::PreviousYearDB, "22,282,292")}},
    {"250", "250", "390", "إجمالي الأصول الثابتة المالية", {C(D::DB, "25"), C(D::CR, "295"), C(D::PreviousYearDB, "25,295")}},
    {"270", "270", "400", "فروقات إعادة التخمين", {C(D::DB, "27"), C(D::CR, "287"), C(D::PreviousYearDB, "27,287")}},
    {"280", "", "490", "مجموع الأصول الثابتة", {T, T, T}},
    {"290", "450", "500", "حسابات الشركاء المدينة", {C(D::DBOnly, "45"), C(D::CR, "495"), C(D::PreviousYearDBOnly, "45,495")}},
    {"310", "310", "501", "مواد أولية  وأستهلاكية", {C(D::DB, "31"), C(D::CR, "391"), C(D::PreviousYearDB, "31,391")}},
    {"330", "330", "502", "قيد الصنع (سلع وأشغال وخدمات", {C(D::DB, "33"), C(D::CR, "393"), C(D::PreviousYearDB, "33,393")}},
    {"350", "350", "503", "منتجات", {C(D::DB, "35"), C(D::CR, "395"), C(D::PreviousYearDB, "35,395")}},
    {"370", "370", "504", "بضائع", {C(D::DB, "37"), C(D::CR, "397"), C(D::PreviousYearDB, "37,397")}},
    {"300", "300", "510", "إجمالي المخزون وقيد الصنع", {T, T, T}},
    {"409", "409", "511", "سلفات ودفعات على حساب  طلبيات للإستثمار", {C(D::DBOnly, "409,419"), C(D::CR, ""), C(D::PreviousYearDBOnly, "409,419")}},
    {"411", "411", "512", "ذمم مدينة -زبائن وأوراق قبض",
     {C(D::DBOnly, "411,412,413,414,415,416,417,418"), C(D::CR, "491"), Own("411,412,413,414,415,416,417,418,491")}},
    {"428", "428", "513", "ذمم مدينة - المستخدمين", {C(D::DBOnly, "428,421"), C(D::CR, ""), C(D::PreviousYearDBOnly, "428,421")}},
    {"438", "438", "514", "ذمم مدينة -الضمان الاجتماعي", {C(D::DBOnly, "438,431"), C(D::CR, ""), C(D::PreviousYearDBOnly, "438,431")}},
    {"441", "441", "515", "ضرائب متوجبة على الاستثمار", {C(D::DBOnly, "441"), C(D::CR, ""), C(D::PreviousYearDBOnly, "441")}},
    {"442", "442", "516", "الدولة و المؤسسات العامة - الضريبة على القيمة المضافة", {C(D::DBOnly, "442"), C(D::CROnly, ""), C(D::PreviousYearDBOnly, "442")}},
    {"449", "449", "518", "ذمم مدينة -الدولة و المؤسسات العامة", {C(D::DBOnly, "449,445"), C(D::CR, ""), C(D::PreviousYearDBOnly, "449,445")}},
    {"468", "468", "519", "ذمم الاستثمار المدينة الاخرى", {C(D::DBOnly, "468,401,403,461,463"), C(D::CR, "496"), C(D::PreviousYearDBOnly, "468,401,403,461,463,496")}},
    {"469", "469", "520", "ذمم مدينة خارج الآستثمار", {C(D::DBOnly, "469,465"), C(D::CR, ""), C(D::PreviousYearDBOnly, "469,465")}},
    // Every regularisation account on its side: its debit balance here, its credit balance on 473.
    {"471", "470", "521", "حسابات التسوية المدينة", {C(D::DBOnly, "47,48"), C(D::CR, ""), C(D::PreviousYearDBOnly, "47,48")}},
    {"520", "", "525", "اجمالي الذمم المدينة", {T, T, T}},
    {"500", "500", "526", "سندات توظيف", {C(D::DB, "50"), C(D::CR, "590"), C(D::PreviousYearDB, "50,590")}},
    {"519", "510", "527", "مصارف ومؤسسات مالية -حسابات مدينة", {C(D::DBOnly, "511,512,519", "51"), C(D::CR, ""), C(D::PreviousYearDBOnly, "511,512,519", "51")}},
    {"530", "530", "528", "الصندوق", {C(D::DB, "530,580", "53,580"), C(D::CR, ""), C(D::PreviousYearDB, "530,580", "53,580")}},
    {"540", "", "540", "اجمالي الحسابات المالية", {T, T, T}},
    {"550", "", "550", "اجمالي الاصول المتداولة", {T, T, T}},
    {"600", "", "600", "مجموع الموجودات", {T, T, T}},
};

// The other operating payables with the credit balances of the other receivables and of the
// customers' accounts read by line 411.
constexpr const char *kCustomersInCredit = "461,468,411,412,413,414,415,416,417,418";

// Liabilities: working year, previous year.
constexpr Line kLiabilities[] = {
    // Capital net of the capital subscribed and not called, 109.
    {"101", "101", "610", "رأس المال", {C(D::CR, "101,109"), C(D::PreviousYearCR, "101,109")}},
    {"102", "102", "620", "علاوات الاصدار والإندماج والمقدمات", {C(D::CR, "102"), C(D::PreviousYearCR, "102")}},
    {"103", "103", "630", "فروقات اعادة التخمين والتقييم", {C(D::CR, "103"), C(D::PreviousYearCR, "103")}},
    {"110", "110", "640", "الاحتياطيات", {C(D::CR, "111,112,119", "110,111,112,119"), C(D::PreviousYearCR, "111,112,119", "110,111,112,119")}},
    {"120", "120", "650", "نتائج سابقة مدورة رصيد دائن أو مدين", {C(D::CR, "12,13,19"), C(D::PreviousYearCR, "12,13,19")}},
    {"130", "130", "660", "النتيجة الصافية للدورة المالية ربح أو خسارة", {C(D::CR, "6,7"), C(D::PreviousYearCR, "6,7")}},
    {"140", "140", "670", "اعانات للتوظيفات", {C(D::CR, "14"), C(D::PreviousYearCR, "14")}},
    {"141", "", "680", "الرساميل الخاصة", {T, T}},
    {"150", "150", "690", "اجمالي المؤونات لمواجهة أخطار وأعباء", {C(D::CR, "151,155", "150,151,155"), C(D::PreviousYearCR, "151,155", "150,151,155")}},
    {"160", "160", "700", "اجمالي الديون المالية الطويلة والمتوسطة الأجل",
     {C(D::CR, "161,162,168", "160,161,162,168"), C(D::PreviousYearCR, "161,162,168", "160,161,162,168")}},
    {"450", "450", "710", "حسابات الشركاء الدائنة", {C(D::CROnly, "45"), C(D::PreviousYearCROnly, "45")}},
    {"419", "419", "711", "سلفات ومقبوضات على حساب طلبيات قيد التنفيذ", {C(D::CROnly, "419,409"), C(D::PreviousYearCROnly, "419,409")}},
    {"401", "401-403-463", "712", "ذمم دائنة مورد الاستثمار وموردو الاصول الثابتة",
     {C(D::CROnly, "401,403,463"), C(D::PreviousYearCROnly, "401,403,463")}},
    {"421", "421", "713", "ذمم دائنة - المستخدمين", {C(D::CROnly, "421,428"), C(D::PreviousYearCROnly, "421,428")}},
    {"431", "431", "714", "ذمم دائنة -الضمان الاجتماعي", {C(D::CROnly, "431,438"), C(D::PreviousYearCROnly, "431,438")}},
    {"441", "441", "715", "(ضرائب متوجبة على الإستثمار (قابلة للإسترداد", {C(D::CROnly, "441"), C(D::PreviousYearCROnly, "441")}},
    {"442", "442", "716", "الدولة و المؤسسات العامة - الضريبة على القيمة المضافة", {C(D::CROnly, "442"), C(D::PreviousYearCROnly, "442")}},
    {"443", "443", "717", "ضرائب متوجبة خارج الاستثمار", {C(D::CR, "443"), C(D::PreviousYearCR, "443")}},
    {"445", "445", "718", "ذمم دائنة -الدولة و المؤسسات العامة", {C(D::CROnly, "445,449"), C(D::PreviousYearCROnly, "445,449")}},
    // A customer's credit balance, whichever customers' account it stands on.
    {"461", "461", "719", "ذمم الاستثمار الدائنة الاخرى",
     {C(D::CROnly, kCustomersInCredit), C(D::PreviousYearCROnly, kCustomersInCredit)}},
    {"465", "465", "720", "ذمم دائنة خارج الآستثمار", {C(D::CROnly, "465,469"), C(D::PreviousYearCROnly, "465,469")}},
    {"473", "470", "721", "حسابات التسوية الدائنة", {C(D::CROnly, "47,48"), C(D::PreviousYearCROnly, "47,48")}},
    {"720", "", "725", "اجمالي الذمم الدائنة", {T, T}},
    {"519", "510", "727", "مصارف و مؤسسات مالية -حسابات دائنة", {C(D::CROnly, "511,512,519", "51"), C(D::PreviousYearCROnly, "511,512,519", "51")}},
    {"730", "", "730", "مجموع المطلوبات المتداولة", {T, T}},
    {"790", "", "790", "مجموع الرساميل الخاصة و المطلوبات", {T, T}},
};

// The shortened sheet: working year, previous year; every cell an account cell.
constexpr Line kJ11[] = {
    {"211", "", "211", "الخلو ومصاريف التأسيس", {C(D::DB, "211"), C(D::PreviousYearDB, "211")}},
    {"221", "", "221", "الأراضي", {C(D::DB, "221"), C(D::PreviousYearDB, "221")}},
    {"223", "", "223", "الأبنية", {C(D::DB, "223"), C(D::PreviousYearDB, "223")}},
    {"224", "", "224", "التجهيزات", {C(D::DB, "224"), C(D::PreviousYearDB, "224")}},
    {"225", "", "225", "آليات النقل", {C(D::DB, "225"), C(D::PreviousYearDB, "225")}},
    {"226", "", "226", "أصول ثابتة مادية أخرى", {C(D::DB, "226"), C(D::PreviousYearDB, "226")}},
    {"251", "", "251", "سندات مشاركة", {C(D::DB, "251"), C(D::PreviousYearDB, "251")}},
    {"428", "", "428", "ذمم مدينة اخرى", {C(D::DBOnly, "428,438,468"), C(D::PreviousYearDBOnly, "428,438,468")}},
    {"500", "", "500", "سندات توظيف", {C(D::DB, "50"), C(D::PreviousYearDB, "50")}},
    {"510", "", "510", "مصارف ومؤسسات مالية -حسابات مدينة", {C(D::DBOnly, "510,511,512"), C(D::PreviousYearDBOnly, "510,511,512")}},
    {"530", "", "530", "الصندوق", {C(D::DB, "530"), C(D::PreviousYearDB, "530")}},
    {"600", "", "600", "مجموع الاصول", {T, T}},
    {"101", "", "101", "اموال المؤسسة الخاصة في بداية الدورة المالية", {C(D::CR, "101,109"), C(D::PreviousYearCR, "101,109")}},
    // The year's result before closing, as the capital company's sheet reads it, beside the closed one.
    {"130", "", "130", "فائض أو عجز الدورة المالية", {C(D::CR, "130,6,7"), C(D::PreviousYearCR, "130,6,7")}},
    {"660", "", "660", "الرساميل الخاصة", {T, T}},
    {"162", "", "162", "قروض من مؤسسات التسليف", {C(D::CR, "162"), C(D::PreviousYearCR, "162")}},
    {"168", "", "168", "قروض وديون مختلفة", {C(D::CR, "168"), C(D::PreviousYearCR, "168")}},
    {"160", "", "160", "اجمالي الديون المالية الطويلة والمتوسطة الأجل", {T, T}},
    {"431", "", "431", "ذمم دائنة المستخدمون والضمان الإجتماعي", {C(D::CR, "421,431"), C(D::PreviousYearCR, "421,431")}},
    {"463", "", "463", "ذمم دائنة على الاصول الثابتة", {C(D::CR, "403,463"), C(D::PreviousYearCR, "403,463")}},
    {"445", "", "445", "ذمم دائنة أخرى خارج الأستثمار", {C(D::CROnly, "445,455,465"), C(D::PreviousYearCROnly, "445,455,465")}},
    {"519", "", "519", "مصارف ومؤسسات مالية", {C(D::CROnly, "519"), C(D::PreviousYearCROnly, "519")}},
    {"790", "", "790", "مجموع الخصوم", {T, T}},
};

QString S(const char *aText) { return QString::fromUtf8(aText); }
QStringList ListOf(const char *aList) { return aList[0] ? S(aList).split(QLatin1Char(',')) : QStringList(); }

QString AssetCode(const QString &aLine, int aColumn) {
    if (aLine == QLatin1String("442")) return QStringLiteral("CH111_442_%1").arg(aColumn);
    return QStringLiteral("CH11_%1_%2").arg(aLine).arg(aColumn);
}
QString LiabilityCode(const QString &aLine, int aColumn) {
    if (aLine == QLatin1String("441")) return QStringLiteral("CH11_441%1").arg(aColumn);
    if (aLine == QLatin1String("519")) return QStringLiteral("CH112_519_%1").arg(aColumn);
    return QStringLiteral("CH11_%1_%2").arg(aLine).arg(aColumn);
}

// Totals are plain sum cells, except on the shortened sheet where every cell is an account cell.
CellDeclaration Declared(const QString &aCode, const Column &aColumn, bool aAbm, bool aAccountTotals, bool aRecalc) {
    CellDeclaration cell = Cell(aCode);
    if (aColumn.Type == Column::Total) {
        if (aAccountTotals) cell.Kind(K::tshAmount).AccountCell({});
        else cell.Kind(K::tshSum);
    } else {
        cell.Kind(K::tshAmount).AccountCell(ListOf(aAbm && aColumn.ListAbm ? aColumn.ListAbm : aColumn.List));
        if (aColumn.Type == Column::Own)
            cell.DefaultBy(&CH11_411_4GetDefaultValue)
                .ReadsListAs(D::PreviousYearDBOnly)
                .AlsoReads(D::PreviousYearCROnly, {QStringLiteral("49")});
        else cell.Default(aColumn.Default);
    }
    if (aRecalc) cell.Recalc();
    return cell;
}

// TFOV_CH11 and TFOV_A11 from the one table.
ScreenDeclaration Statement11(const QString &aForm, bool aAbm) {
    ScreenDeclaration d(aForm, QStringLiteral("الميزانية العمومية"));
    d.Header(QStringLiteral("QRHeader"), 11, HeaderCopy::OnActivate);
    d.Header(QStringLiteral("headerLabl1"), 11, HeaderCopy::OnActivate);
    d.LeaveButton = true;
    d.Reset.Variant = ResetVariant::OwnCursor;
    d.Reset.RecalculateAfter = true;
    d.AccountCellNotes();
    d.CoveredClasses = QStringLiteral("12345");
    // Back from the account-list dialog or a message, the window stays on the line the user left.
    d.ScrollOnActivate = false;

    d.Page(QStringLiteral("TabSheet1_CH11_1"), aAbm ? QStringLiteral("CH11_1/2") : QStringLiteral("صفحة 2/1"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    // Each head over its column; the account numbers' column, first, has none.
    d.ColumnHeads({QString(), QStringLiteral("القيمة الغير الصافية"), QStringLiteral("الإستهلاكات و المؤونات"),
                   QStringLiteral("القيمة الصافية"), QStringLiteral("القيمة الصافية (الدورة السابقة)")});
    for (const Line &line : kAssets) {
        const QString code = S(line.Code);
        ScreenItem &row = d.Row(S(line.Number), S(line.Caption));
        for (int i = 0; i < 3; ++i) {
            const int column = i == 2 ? 4 : i + 1;
            if (i == 2) row.Add(Cell(AssetCode(code, 3)).Kind(K::tshSum));
            row.Add(Declared(AssetCode(code, column), line.Columns[i], aAbm, false, true));
        }
        row.Cells.front().Captioned(QStringLiteral("Acc%1_1").arg(code), S(line.Account));
    }

    d.Page(QStringLiteral("TabSheet1_CH11_3"), aAbm ? QStringLiteral("CH11_2/2") : QStringLiteral("صفحة 2/2"));
    d.Scroll(QStringLiteral("ScrollBox2"));
    d.ColumnHeads({QString(), QStringLiteral("الدورة المالية الحالية"), QStringLiteral("الدورة المالية السابقة")});
    for (const Line &line : kLiabilities) {
        const QString code = S(line.Code);
        ScreenItem &row = d.Row(S(line.Number), S(line.Caption));
        for (int i = 0; i < 2; ++i) row.Add(Declared(LiabilityCode(code, i + 1), line.Columns[i], aAbm, false, true));
        row.Cells.front().Captioned(QStringLiteral("Acc%1_3").arg(code), S(line.Account));
    }
    return d;
}

// Column aColumn of the asset lines.
ScreenAmount Assets(const ScreenCells &c, std::initializer_list<const char *> aLines, int aColumn) {
    ScreenAmount sum;
    for (const char *line : aLines) sum += c.v(AssetCode(QLatin1String(line), aColumn));
    return sum;
}
ScreenAmount Liabilities(const ScreenCells &c, std::initializer_list<const char *> aLines, int aColumn) {
    ScreenAmount sum;
    for (const char *line : aLines) sum += c.v(LiabilityCode(QLatin1String(line), aColumn));
    return sum;
}

void AssetCalculation(ScreenCells &c, bool aAbm, bool aWith290) {
    const auto net = [&c](const char *aLine, bool aLessColumn2) {
        const QString line = QLatin1String(aLine);
        c.SetAmountText(AssetCode(line, 3), c.v(AssetCode(line, 1)) - (aLessColumn2 ? c.v(AssetCode(line, 2)) : 0));
    };
    for (const char *line : {"210", "220", "250", "290", "310", "330", "350", "370", "411", "468", "500"}) net(line, true);
    for (const char *line : {"270", "409", "428", "438", "441", "442", "449", "469", "471", "519", "530"}) net(line, aAbm);

    const auto subtotal = [&c](const char *aTotal, std::initializer_list<const char *> aLines) {
        const QString total = QLatin1String(aTotal);
        for (int column : {1, 2, 4}) c.SetAmountText(AssetCode(total, column), Assets(c, aLines, column));
        c.SetAmountText(AssetCode(total, 3), c.v(AssetCode(total, 1)) - c.v(AssetCode(total, 2)));
    };
    subtotal("280", {"210", "220", "250", "270"});
    subtotal("300", {"310", "330", "350", "370"});
    subtotal("520", {"409", "411", "428", "438", "441", "442", "449", "469", "471", "468"});
    subtotal("540", {"500", "519", "530"});

    const std::initializer_list<const char *> details = {"310", "330", "350", "370", "409", "411", "428", "438", "441",
                                                         "442", "449", "469", "471", "468", "500", "519", "530"};
    const ScreenAmount partners1 = aWith290 ? c.v(QStringLiteral("CH11_290_1")) : 0;
    c.SetAmountText(QStringLiteral("CH11_550_1"),
                    c.v(QStringLiteral("CH11_300_1")) + c.v(QStringLiteral("CH11_520_1")) + c.v(QStringLiteral("CH11_540_1")) + partners1);
    for (int column : {2, 4})
        c.SetAmountText(AssetCode(QStringLiteral("550"), column),
                        Assets(c, details, column) + (aWith290 ? c.v(AssetCode(QStringLiteral("290"), column)) : 0));
    c.SetAmountText(QStringLiteral("CH11_550_3"), c.v(QStringLiteral("CH11_550_1")) - c.v(QStringLiteral("CH11_550_2")));
    for (int column : {1, 2, 4})
        c.SetAmountText(AssetCode(QStringLiteral("600"), column),
                        Assets(c, details, column) + (aWith290 ? c.v(AssetCode(QStringLiteral("290"), column)) : 0) +
                            Assets(c, {"210", "220", "250", "270"}, column));
    c.SetAmountText(QStringLiteral("CH11_600_3"), c.v(QStringLiteral("CH11_600_1")) - c.v(QStringLiteral("CH11_600_2")));
}

void LiabilityCalculation(ScreenCells &c, bool aAbm) {
    for (int column : {1, 2}) {
        const auto set = [&c, column](const char *aTotal, ScreenAmount aValue) {
            c.SetAmountText(LiabilityCode(QLatin1String(aTotal), column), aValue);
        };
        set("141", aAbm ? Liabilities(c, {"101", "103", "130", "140"}, column)
                        : Liabilities(c, {"101", "102", "103", "110", "120", "130", "140"}, column));
        set("720", Liabilities(c, {"401", "419", "421", "431", "441", "442", "443", "445", "461", "465", "473"}, column));
        set("730", Liabilities(c, {"519", "720"}, column) + (aAbm ? 0 : Liabilities(c, {"450"}, column)));
        // The A/B/M form has no lines 102, 110 and 120: a total adds only the lines it shows.
        set("790", aAbm ? Liabilities(c, {"101", "103", "130", "140", "150", "160", "450", "720", "519"}, column)
                        : Liabilities(c, {"101", "102", "103", "110", "120", "130", "140", "150", "160", "450", "720", "519"},
                                      column));
    }
}

bool IsTypeA(QChar aCompanyType) { return aCompanyType == QLatin1Char('A'); }
bool IsTypeA(const ScreenCells &c) { return IsTypeA(c.Context().CompanyType()); }

// Column 2 of these asset lines is hidden and 0 for types B and M; the sole establishment's page nets
// every line, in the working year as in the year before.
constexpr const char *kAbmHiddenColumn2[] = {"270", "409", "428", "438", "441", "449", "469", "471"};
// Lines of the liabilities the A/B/M form does not show; their amounts are in no total.
constexpr const char *kAbmHiddenLiabilities[] = {"102", "110", "120"};

// The amounts the type rules hide, set to 0 (cells that store nothing).
void ZeroHidden(ScreenCells &c) {
    if (IsTypeA(c)) {
        for (int column : {1, 2, 4}) c.SetAmountText(AssetCode(QStringLiteral("290"), column), 0);
        for (int column : {1, 2}) c.SetAmountText(LiabilityCode(QStringLiteral("450"), column), 0);
        return;
    }
    for (const char *line : kAbmHiddenColumn2) c.SetAmountText(AssetCode(QLatin1String(line), 2), 0);
}

// Hides the grid row that holds a widget: its cells and labels.
void HideRowOf(QWidget *aWidget) {
    if (!aWidget || !aWidget->parentWidget()) return;
    auto *grid = qobject_cast<QGridLayout *>(aWidget->parentWidget()->layout());
    if (!grid) {
        aWidget->hide();
        return;
    }
    const int index = grid->indexOf(aWidget);
    if (index < 0) return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem *item = grid->itemAtPosition(row, c); item && item->widget()) item->widget()->hide();
}

// The cells the form of the company's type hides: sole establishments have no partners' accounts, and
// the partnership forms no retained results, premiums or reserves and only a net column for the lines
// without depreciation.
std::vector<QString> A11HiddenCells(const CellContext &aContext) {
    std::vector<QString> cells;
    if (aContext.CompanyType() == QLatin1Char('A')) {
        for (int column : {1, 2, 4}) cells.push_back(AssetCode(QStringLiteral("290"), column));
        for (int column : {1, 2}) cells.push_back(LiabilityCode(QStringLiteral("450"), column));
    } else {
        for (const char *line : kAbmHiddenColumn2) cells.push_back(AssetCode(QLatin1String(line), 2));
    }
    for (const char *line : {"102", "110", "120"})
        for (int column : {1, 2}) cells.push_back(LiabilityCode(QLatin1String(line), column));
    return cells;
}

void ScrollPagesToTop(StatementScreen &aScreen) {
    if (QTabWidget *pages = aScreen.PageControl(); pages && pages->currentIndex() != 0) pages->setCurrentIndex(0);
}

}  // namespace

QStringList Statement11HiddenCells(QChar aCompanyType) {
    if (aCompanyType != QLatin1Char('A') && aCompanyType != QLatin1Char('B') && aCompanyType != QLatin1Char('M')) return {};
    QStringList cells;
    for (const char *line : kAbmHiddenLiabilities)
        for (int column : {1, 2}) cells << LiabilityCode(QLatin1String(line), column);
    if (!IsTypeA(aCompanyType))
        for (const char *line : kAbmHiddenColumn2) cells << AssetCode(QLatin1String(line), 2);
    if (IsTypeA(aCompanyType)) {
        for (int column : {1, 2, 4}) cells << AssetCode(QStringLiteral("290"), column);
        for (int column : {1, 2}) cells << LiabilityCode(QStringLiteral("450"), column);
    }
    return cells;
}

void CH11_411_4GetDefaultValue(ScreenCells &aCells, CellModel &aCell) {
    const CellContext &context = aCells.Context();
    StoreTotal(aCell, CalcDefaultTotal(context, CellDefaultKind::PreviousYearDBOnly, aCell.Location()));
}

// ---- TFOV_CH11 ----

TFOV_CH11::TFOV_CH11(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFOV_CH11::Declaration() {
    // Fixed data: declared once, copied for each opening.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d = Statement11(QStringLiteral("FOV_CH11"), false);
        d.Calculation = [](ScreenCells &c) {
            CalculationsCH11_1(c);
            CalculationsCH11_2(c);
        };
        d.OnCreate = ScrollPagesToTop;
        d.BuildPagesWhenShown = true;
        return d;
    }();
    return declared;
}

void TFOV_CH11::CalculationsCH11_1(ScreenCells &aCells) { AssetCalculation(aCells, false, true); }
void TFOV_CH11::CalculationsCH11_2(ScreenCells &aCells) { LiabilityCalculation(aCells, false); }

// ---- TFOV_A11 ----

TFOV_A11::TFOV_A11(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFOV_A11::Declaration() {
    ScreenDeclaration d = Statement11(QStringLiteral("FOV_A11"), true);
    d.Calculation = [](ScreenCells &c) {
        CalculationsCH11_1(c);
        CalculationsCH11_2(c);
    };
    d.OnCreate = ScrollPagesToTop;
    d.OffFormCells = &A11HiddenCells;
    d.OnActivate = [](StatementScreen &aScreen) {
        if (IsTypeA(aScreen.Cells())) {
            HideRowOf(aScreen.CellEdit(QStringLiteral("CH11_290_1")));
            HideRowOf(aScreen.CellEdit(QStringLiteral("CH11_450_1")));
        }
        if (QLabel *label = aScreen.Label(QStringLiteral("Acc101_3"))) label->setText(QStringLiteral("101-->109"));
        if (!IsTypeA(aScreen.Cells()))
            for (const char *line : kAbmHiddenColumn2)
                if (TTasarihEdit2 *edit = aScreen.CellEdit(AssetCode(QLatin1String(line), 2))) edit->hide();
        for (const char *line : kAbmHiddenLiabilities) HideRowOf(aScreen.CellEdit(LiabilityCode(QLatin1String(line), 1)));
    };
    return d;
}

void TFOV_A11::CalculationsCH11_1(ScreenCells &aCells) {
    ZeroHidden(aCells);
    AssetCalculation(aCells, true, !IsTypeA(aCells));
}

void TFOV_A11::CalculationsCH11_2(ScreenCells &aCells) {
    ZeroHidden(aCells);
    LiabilityCalculation(aCells, true);
}

// ---- TFOV_J11 ----

TFOV_J11::TFOV_J11(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFOV_J11::Declaration() {
    ScreenDeclaration d(QStringLiteral("FOV_J11"), QStringLiteral("الميزانية العمومية"));
    d.LeaveButton = true;
    d.Reset.Variant = ResetVariant::OwnCursor;
    d.Reset.RecalculateAfter = true;
    d.AccountCellNotes();
    d.CoveredClasses = QStringLiteral("12345");
    d.Page(QStringLiteral("TabSheet1_J11_1"), QStringLiteral("J11_1/2"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ج 11"));  // fixed: not the button's caption
    d.ColumnHeads({QStringLiteral("الدورة المالية الحالية"), QStringLiteral("الدورة المالية السابقة")});
    bool assets = true;
    for (const Line &line : kJ11) {
        ScreenItem &row = d.Row(S(line.Number), S(line.Caption));
        for (int i = 0; i < 2; ++i)
            row.Add(Declared(QStringLiteral("J11_%1_%2").arg(S(line.Code)).arg(i + 1), line.Columns[i], false, true, assets));
        if (QLatin1String(line.Code) == QLatin1String("600")) assets = false;  // liabilities have no exit handler
    }
    d.Calculation = &TFOV_J11::CalculationsJ11_1;
    d.FirstFocus = QStringLiteral("J11_211_1");
    // Closing leaves the cell that has the focus as a move to another cell would: its exit runs.
    d.OnClose = [](StatementScreen &aScreen) {
        if (TTasarihEdit2 *first = aScreen.CellEdit(QStringLiteral("J11_211_1"))) first->setFocus(Qt::OtherFocusReason);
    };
    d.ScrollOnActivate = false;
    return d;
}

void TFOV_J11::CalculationsJ11_1(ScreenCells &c) {
    for (int column : {1, 2}) {
        const auto j = [&c, column](const char *aLine) { return c.v(QStringLiteral("J11_%1_%2").arg(QLatin1String(aLine)).arg(column)); };
        const auto set = [&c, column](const char *aLine, ScreenAmount aValue) {
            c.SetWhole(QStringLiteral("J11_%1_%2").arg(QLatin1String(aLine)).arg(column), aValue);
        };
        set("160", j("162") + j("168"));
        set("600", j("211") + j("221") + j("223") + j("224") + j("225") + j("226") + j("251") + j("428") + j("500") +
                       j("510") + j("530"));
        set("660", j("101") + j("130"));
        set("790", j("660") + j("160") + j("431") + j("463") + j("445") + j("519"));
    }
}

void AddStatement11YearBeforeRules(YearBeforeRules &aRules, bool aAbm, bool aHiddenColumn2) {
    const auto term = [aAbm](const QString &aCode, const Column &aColumn) {
        return YearBeforeTerm{aCode, aColumn.Default, ListOf(aAbm && aColumn.ListAbm ? aColumn.ListAbm : aColumn.List)};
    };
    for (const Line &line : kAssets) {
        if (line.Columns[0].Type == Column::Total) continue;
        const QString code = S(line.Code);
        YearBeforeRule rule{{term(AssetCode(code, 1), line.Columns[0])}};
        // Column 2 comes off as the totals take it off, but where it is hidden and zero.
        const bool hidden = aHiddenColumn2 && std::any_of(std::begin(kAbmHiddenColumn2), std::end(kAbmHiddenColumn2),
                                                [&code](const char *aLine) { return code == QLatin1String(aLine); });
        if (line.Columns[1].Type != Column::Total && !hidden) rule.Terms.push_back(term(AssetCode(code, 2), line.Columns[1]));
        aRules.insert(AssetCode(code, 4), rule);
    }
    for (const Line &line : kLiabilities)
        if (line.Columns[0].Type != Column::Total)
            aRules.insert(LiabilityCode(S(line.Code), 2), YearBeforeRule{{term(LiabilityCode(S(line.Code), 1), line.Columns[0])}});
    if (aAbm) return;
    for (const Line &line : kJ11)
        if (line.Columns[0].Type != Column::Total) {
            const QString code = QStringLiteral("J11_%1_").arg(S(line.Code));
            aRules.insert(code + QLatin1Char('2'), YearBeforeRule{{term(code + QLatin1Char('1'), line.Columns[0])}});
        }
}

void AddStatement11ProvisionRules(ProvisionRules &aRules) {
    // 496 provides for the other receivables: line 519's gross (468 with the debit balances of 401, 403,
    // 461 and 463) is all it may reduce; the receivables outside operations (469, line 520) have no
    // provisions column on the form.
    aRules.insert(AssetCode(QStringLiteral("468"), 2),
                  ProvisionRule{CellDefaultKind::CR, AssetCode(QStringLiteral("468"), 1), CellDefaultKind::DBOnly});
}

void EnsureFOV_CH11(const CellContext &aContext, QWidget *aParent) {
    if (!FOV_CH11) FOV_CH11 = new TFOV_CH11(aContext, aParent);
}
void EnsureFOV_A11(const CellContext &aContext, QWidget *aParent) {
    if (!FOV_A11) FOV_A11 = new TFOV_A11(aContext, aParent);
}
void EnsureFOV_J11(const CellContext &aContext, QWidget *aParent) {
    if (!FOV_J11) FOV_J11 = new TFOV_J11(aContext, aParent);
}

}  // namespace zel
