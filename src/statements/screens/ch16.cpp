/*
 * Builds two result statements, the full one and the one for exempt establishments, each from a
 * constant table whose rows give a line's number, caption, side, account list or total formula.
 * The Declaration methods turn each row into cells: the current year in code suffix 1 or 2, the
 * year before in suffix 3. The account cells take their amounts from their lists. The Calculations
 * methods then write the totals from the formulas, reading the cells back by code. The codes are
 * the only link between the two steps, so both must place a line in the same column. The same
 * tables also yield the rules that tie each year-before account cell to its current-year cell.
 */
#include "statements/screens/ch16.h"

#include <QTabWidget>

#include "statements/cells/year_before.h"

namespace zel {

namespace {

using K = TTasarihLocationType;
using R = ResultLine;

// The external services no other line names, 626 among them without the sub-accounts lines 330 to 415
// read (a line "-6261" takes 6261 out of 626).
constexpr const char *kExternal =
    "620,621,622,623,624,626,-6261,-6262,-6263,-6264,-62651,-62652,-62653,-6268,-62693,627,628,629";
// Staff charges no other line names: 631 without the sub-accounts of lines 440 to 500, and 630 to 639
// but for 635 (line 460).
constexpr const char *kOtherStaff =
    "630,631,-6311,-6312,-6314,-6316,-6317,-63191,-63192,-63193,-63194,632,633,634,636,637,638,639";
// Charges outside operations no other line names: 68 but for the disposals (681, lines 840 and 880), the
// fines (6851, 540), the other administrative charges (6852, 550) and the donations (6853, 850).
constexpr const char *kOtherCharges = "680,682,683,684,685,-6851,-6852,-6853,686,687,688,689";

const std::vector<ResultLine> kLines = {
    {200, "مبيعات البضاعة", R::CR, "70"},
    {210, "مبيعات الانتاج", R::CR, "711"},
    {220, "مبيعات الأشغال", R::CR, "712"},
    {230, "مبيعات الخدمات", R::CR, "713,714,715,716,717,718,719"},
    {240, "رقم الأعمال", R::Total, "", nullptr, false, "200 210 220 230"},
    {250, "كلفة البضاعة المباعة", R::DB, "60"},
    // 61 but for the purchased services (613, line 280). The changes in work in progress and in product
    // stock (72) are income of lines 620 and 630: a stock built up beyond the year's materials would
    // turn the cost of the production sold negative.
    {260, "كلفة الانتاج المباع", R::DB, "61,-613"},
    {270, "كلفة الأشغال", R::DB, ""},
    {280, "كلفة اداء الخدمات", R::DB, "613"},
    {290, "اجمالي الكلفة", R::Total, "", nullptr, false, "250 260 270 280"},
    {300, "الربح القائم", R::Total, "", nullptr, false, "200 210 220 230 -250 -260 -270 -280"},
    // The year before has no list either: 611 is on line 260 in both years.
    {310, "", R::DB, "", nullptr, true},
    {0, "الخدمات الخارجية"},
    {320, "اتاوى", R::DB, "625"},
    {330, "صيانة و تصليح", R::DB, "6262"},
    {340, "دعاية و اعلان", R::DB, "62693"},
    {350, "نقليات", R::DB, "6261"},
    {360, "ايجارات", R::DB, "6263"},
    {370, "مصاريف تمثيل", R::DB, "62644"},
    // 6264 without travel (62642, line 390) and representation (62644, line 370).
    {380, "مصاريف تشريفات", R::DB, "6264,-62642,-62644"},
    {390, "مصاريف السفر", R::DB, "62642"},
    {400, "أعباء مستشارين و خبراء", R::DB, "62653"},
    {410, "تأمين", R::DB, "6268"},
    {415, "عمولات مدفوعة", R::DB, "62651,62652"},
    {420, "خدمات خارجية اخرى", R::DB, kExternal},
    {430, "مجموع الخدمات الخارجية", R::Total, "", nullptr, false, "320 330 340 350 360 370 380 390 400 410 415 420"},
    {0, "أعباء المستخدمين"},
    {440, "رواتب و أجور", R::DB, "6311,6312,6316,6317"},
    {450, "عمولات", R::DB, "6314"},
    {460, "ضمان اجتماعي", R::DB, "635"},
    {470, "تنقلات", R::DB, "63191"},
    {480, "اطعام المستخدمين", R::DB, "63192"},
    {490, "مصاريف التدريب", R::DB, "63193"},
    {500, "تأمينات المستخدمين", R::DB, "63194"},
    {510, "مصاريف أخرى", R::DB, kOtherStaff},
    {520, "مجموع أعباء المستخدمين", R::Total, "", nullptr, false, "440 450 460 470 480 490 500 510"},
    {530, "ضرائب و رسوم و مدفوعات مماثلة", R::DB, "640,641,642,643,644,645"},
    {533, "ضريبة المادة 51 من القانون رقم 2003/497", R::DB, "646"},
    {540, "غرامات", R::DB, "6851"},
    {550, "أعباء ادارية أخرى", R::DB, "647,648,649,6852,661"},
    {560, "مجموع الضرائب و الرسوم و المدفوعات المماثلة", R::Total, "", nullptr, false, "530 540 550 533"},
    {570, "مخصصات الاستهلاكات", R::DB, "650,651,652,653,654,656,657,658,659"},
    {580, "مخصصات المؤونات", R::DB, "655"},
    {590, "مجموع مخصصات الاستهلاك و المؤونات للاستثمار", R::Total, "", nullptr, false, "570 580"},
    {600, "مجموع الاعباء", R::Total, "", nullptr, false, "430 520 560 590 310"},
    {610, "استردادات من المؤونات غير المالية", R::CR, "75"},
    // The change in product stock (725, with the rest of 72 that no line names) and in work in progress
    // (721 goods, 722 services).
    {620, "منتجات لها طابع الاصول الثابتة", R::CR, "73,72,-721,-722"},
    {630, "ايرادات أخرى", R::CR, "74,761,782,721,722"},
    {640, "اجمالي ايرادات الاستثمار غير المالية", R::Total, "", nullptr, false, "610 620 630"},
    {650, "ربح أو خسارة ناتجة عن الإستثمار", R::Total, "", nullptr, false, "300 -310 -430 -520 -560 -590 640"},
    {660, "حصص أرباح العمليات المشتركة", R::CR, "765"},
    {670, "ايرادات سندات المشاركة و التوظيف", R::CR, "771"},
    {680, "أرباح صافية من عمليات التفرغ عن سندات توظيف", R::CR, "776"},
    {690, "ايرادات القيم المنقولة الأخرى", R::CR, "772"},
    {700, "فوائد و ايرادات مشابهة", R::CR, "773"},
    {710, "فروقات صرف إيجابية", R::CR, "775"},
    {720, "استردادات من المؤونات المالية", R::CR, "779"},
    {730, "ايرادات مالية أخرى", R::CR, "774,777,778"},
    {740, "اجمالي الايرادات المالية", R::Total, "", nullptr, false, "660 670 680 690 700 710 720 730"},
    {750, "حصة المؤسسة من الخسائر من عمليات مشتركة", R::DB, "660,662,663,664,665,666,667,668,669"},
    {760, "فروقات صرف سلبية", R::DB, "675"},
    {770, "أعباء صافية على عمليات التفرغ عن سندات توظيف", R::DB, "676"},
    {780, "مخصصات الاستهلاكات و المؤونات المالية", R::DB, "679"},
    // 673 but for the charges of financial institutions (6739, line 800).
    {790, "فوائد مؤسسات مالية", R::DB, "673,-6739"},
    {800, "مصاريف و مؤسسات مالية", R::DB, "6739"},
    {810, "فوائد أخرى", R::DB, "671,672,674,677,678"},
    {820, "اجمالي الاعباء المالية", R::Total, "", nullptr, false, "750 760 770 780 790 800 810"},
    {830, "صافي الايرادات و الاعباء المالية", R::Total, "", nullptr, false, "740 -820"},
    // 840 and 880 share their list in both years: the net of the disposals is a loss or a gain.
    {840, "خسائر ناتجة عن التفرغ عن أصول ثابتة", R::DB, "681,781", nullptr, false, "", true},
    {850, "هبات و تبرعات", R::DB, "6853"},
    {860, "أعباء أخرى", R::DB, kOtherCharges},
    {870, "اجمالي الاعباء الاخرى", R::Total, "", nullptr, false, "840 850 860"},
    {880, "أرباح التفرغ عن أصول ثابتة", R::CR, "681,781", nullptr, false, "", true},
    {890, "ايرادات أخرى", R::CR, "783,784,785,786,787,788,789"},
    {900, "اجمالي الايرادات الاخرى", R::Total, "", nullptr, false, "880 890"},
    {910, "ايرادات أحداث استثنائية", R::CR, ""},
    {920, "خسائر أحداث استثنائية", R::CR, ""},
    {930, "فروقات نتيجة تغيير السياسة المحاسبية", R::CR, ""},
    // Line 920 is a credit line, so a loss is negative: it is added signed.
    {940, "النتيجة قبل الضريبة على الارباح", R::Total, "", nullptr, false, "650 740 -820 -870 880 890 910 920 930"},
    {950, "الضريبة على الارباح", R::DB, "69", nullptr, true},
    {960, "صافي النتيجة بعد الضريبة أرباح أو خسائر", R::Total, "", nullptr, false, "940 -950"},
};

// The form of exempt establishments: its own lines, lists and captions.
const std::vector<ResultLine> kLinesJ = {
    {270, "كلفة الأشغال", R::DB, ""},
    {280, "كلفة الخدمات", R::DB, ""},
    {290, "اجمالي الكلفة", R::Total, "", nullptr, false, "270 280"},
    {330, "صيانة و تصليح", R::DB, "6262"},
    {340, "دعاية و اعلان", R::DB, "62693"},
    {350, "نقليات", R::DB, "6261"},
    {360, "ايجارات", R::DB, "6263"},
    {400, "أعباء مستشارين و خبراء", R::DB, "62653"},
    {410, "تأمين", R::DB, "6268"},
    {420, "خدمات خارجية اخرى", R::DB, "6266,6260,62694,62695,62696,62697,62698,62699,621,622,623,624,627,628,629"},
    {430, "مجموع الخدمات الخارجية", R::Total, "", nullptr, false, "330 340 350 360 400 410 420"},
    {440, "رواتب و أجور", R::DB, "6311,6312,6316,6317"},
    {460, "ضمان اجتماعي", R::DB, "635"},
    {470, "تنقلات", R::DB, "63191"},
    {480, "اطعام المستخدمين", R::DB, "63192"},
    {490, "مصاريف التدريب", R::DB, "63193"},
    {500, "تأمينات المستخدمين", R::DB, "63194"},
    {510, "مصاريف أخرى", R::DB, "632,633,634,636,637,638,639,63195,63196,63197,63198,63199"},
    {520, "مجموع أعباء المستخدمين", R::Total, "", nullptr, false, "440 460 470 480 490 500 510"},
    {550, "أعباء ادارية أخرى", R::DB, "647,648,649,661"},
    {600, "مجموع الاعباء", R::Total, "", nullptr, false, "430 520 290 550"},
    {610, "ايرادات اشتراكات", R::CR, "741,742,75"},
    {620, "ايرادات اعانات ومساعدات  وهبات وتبرعات", R::CR, "731,732,725"},
    {630, "ايرادات أخرى", R::CR, "761"},
    {700, "فوائد و ايرادات مشابهة", R::CR, "773"},
    {740, "اجمالي الايرادات المالية", R::Total, "", nullptr, false, "610 620 630 700"},
    // Charges less revenues: a surplus shows as a negative result.
    {960, "صافي النتيجة بعد الضريبة أرباح أو خسائر", R::Total, "", nullptr, false, "600 -740"},
};

// The captions are Arabic literals, so they are decoded as UTF-8; a Latin-1 conversion would
// garble them.
QString S(const char *aText) { return QString::fromUtf8(aText); }
// An empty text must give an empty list: splitting an empty QString on a comma returns one empty
// entry, which would pass for an account.
QStringList ListOf(const char *aList) { return aList && aList[0] ? S(aList).split(QLatin1Char(',')) : QStringList(); }
QString Code(const char *aPrefix, int aLine, int aColumn) {
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(aPrefix)).arg(aLine).arg(aColumn);
}

// An account cell with its list and handler, or a total's account cell without either.
CellDeclaration AccountCell(const QString &aCode, const QStringList &aList, std::optional<CellDefaultKind> aKind) {
    CellDeclaration cell = Cell(aCode).Kind(K::tshAmount).AccountCell(aList).Recalc();
    // A total has no kind and so gets no default: its amount is written by the screen's
    // calculation.
    if (aKind) cell.Default(*aKind, DefaultOrder::TextThenAmount);
    return cell;
}
std::optional<CellDefaultKind> Current(const ResultLine &aLine) {
    if (aLine.Kind == R::DB) return aLine.OwnSideOnly ? CellDefaultKind::DBWhenDebit : CellDefaultKind::DB;
    if (aLine.Kind == R::CR) return aLine.OwnSideOnly ? CellDefaultKind::CRWhenCredit : CellDefaultKind::CR;
    return std::nullopt;
}
std::optional<CellDefaultKind> Previous(const ResultLine &aLine) {
    if (aLine.Kind == R::DB) return CellDefaultKind::PreviousYearDB;
    if (aLine.Kind == R::CR) return CellDefaultKind::PreviousYearCR;
    return std::nullopt;
}
// A null PreviousList means the same accounts in both years. An empty string is not null, so it
// would leave the year before without a list.
const char *PreviousListOf(const ResultLine &aLine) { return aLine.PreviousList ? aLine.PreviousList : aLine.List; }

// The exempt form holds the whole result: its "other" line of each side (charges 550, revenues 630)
// takes its class, less what the other lines of that side name.
QStringList ListOfJ(const ResultLine &aLine) {
    const char *whole = aLine.Number == 550 ? "6" : aLine.Number == 630 ? "7" : nullptr;
    if (!whole) return ListOf(aLine.List);
    QStringList list{S(whole)};
    for (const ResultLine &other : kLinesJ)
        if (other.Number != aLine.Number && other.Kind == aLine.Kind)
            for (const QString &entry : ListOf(other.List)) list << kLessMark + entry;
    return list;
}

// The sum of a formula over the cells that aCodeOf names; a line without a cell counts 0.
template <typename CodeOf>
ScreenAmount Evaluate(const ScreenCells &c, const char *aFormula, CodeOf aCodeOf) {
    ScreenAmount sum;
    for (const auto &[line, sign] : FormulaTerms(aFormula)) {
        const QString code = aCodeOf(line);
        if (c.Has(code)) sum += sign < 0 ? -c.v(code) : c.v(code);
    }
    return sum;
}

void FirstPage(StatementScreen &aScreen) {
    // A screen without tabs has no page control, hence the test.
    if (QTabWidget *pages = aScreen.PageControl()) pages->setCurrentIndex(0);
}

// Steps of a year over the lines from aFirst to aLast (table numbers).
void TotalsOf(ScreenCells &c, int aFirst, int aLast, bool aCurrent) {
    // The current year's amounts lie in column 1 or 2 depending on the line, while the year before
    // keeps details and totals together in column 3. One formula serves both years because only
    // this mapping differs.
    const auto codeOf = [aCurrent](int aLine) {
        return aCurrent ? TFOV_CH16::CurrentCode(aLine) : Code("CH16", aLine, 3);
    };
    for (const ResultLine &line : kLines)
        if (line.Kind == R::Total && line.Number >= aFirst && line.Number <= aLast)
            c.SetAmountText(codeOf(line.Number), Evaluate(c, line.Formula, codeOf));
}

}  // namespace

const std::vector<ResultLine> &Statement16Lines() { return kLines; }

// A total, a heading or an unknown number falls through to the debit kind of the year asked for.
// The answer therefore does not tell whether the line has accounts; a caller must know that
// already.
CellDefaultKind Statement16Kind(int aLine, bool aCurrentYear) {
    for (const ResultLine &line : kLines)
        if (line.Number == aLine) {
            const std::optional<CellDefaultKind> kind = aCurrentYear ? Current(line) : Previous(line);
            if (kind) return *kind;
        }
    return aCurrentYear ? CellDefaultKind::DB : CellDefaultKind::PreviousYearDB;
}

std::vector<std::pair<int, int>> FormulaTerms(const char *aFormula) {
    std::vector<std::pair<int, int>> terms;
    for (const QString &term : S(aFormula).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        terms.emplace_back(std::abs(term.toInt()), term.startsWith(QLatin1Char('-')) ? -1 : 1);
    return terms;
}

// ---- statement 16 ---------------------------------------------------------------------------------

QString TFOV_CH16::CurrentCode(int aLine) {
    for (const ResultLine &line : kLines)
        if (line.Number == aLine) return Code("CH16", aLine, line.Kind == R::Total || line.TotalColumn ? 2 : 1);
    // An unknown number still gets a well-formed code; Evaluate then finds no such cell and passes
    // over it.
    return Code("CH16", aLine, 1);
}

TFOV_CH16::TFOV_CH16(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

// Lays out the table over two tabs. Rows go to the page opened last, so a page must be opened
// before its rows are added.
ScreenDeclaration TFOV_CH16::Declaration() {
    ScreenDeclaration d(QStringLiteral("FOV_CH16"), QStringLiteral("بيان النتيجة"));
    d.Header(QStringLiteral("CH16_1HeaderLabel"), 16, HeaderCopy::OnCreate);
    d.Header(QStringLiteral("CH16_2HeaderLabel"), 16, HeaderCopy::OnCreate);
    d.LeaveButton = true;
    d.Reset.Variant = ResetVariant::SecondInstance;
    d.Reset.RecalculateAfter = true;
    d.AccountCellNotes();
    // The accounts in the lists of both tables begin with 6 or 7.
    d.CoveredClasses = QStringLiteral("67");

    // The label is declared without text, under a name already given to d.Header above; the two
    // names must stay the same.
    const auto page = [&d](const char *aSheet, const char *aCaption, const char *aScroll, const char *aHeader) {
        d.Page(S(aSheet), S(aCaption));
        d.Scroll(S(aScroll));
        d.Label(S(aHeader), QString());
        d.ColumnHeads({QStringLiteral("الدورة المالية الحالية: التفاصيل"), QStringLiteral("المجموع"),
                       QStringLiteral("الدورة المالية السابقة")});
    };
    page("TabSheetCH16_1", "صفحة 1\\2", "ScrollBox2", "CH16_1HeaderLabel");
    for (const ResultLine &line : kLines) {
        // The second tab opens just before row 610. Should that number leave the table, the
        // remaining rows would all stay on the first tab.
        if (line.Number == 610) page("TabSheetCH16_2", "صفحة 2\\2", "ScrollBox1", "CH16_2HeaderLabel");
        ScreenItem &row = d.Row(line.Number ? QString::number(line.Number) : QString(), S(line.Caption));
        // A heading shows only its caption: it gets no cells, and its number 0 is left blank in
        // the row.
        if (line.Kind == R::Heading) continue;
        const bool total = line.Kind == R::Total || line.TotalColumn;
        // A line has a single current-year cell, under the details or under the total. Column
        // positions count from 0 while code suffixes count from 1, so CH16_240_2 stands at
        // position 1.
        row.Add(AccountCell(CurrentCode(line.Number), ListOf(line.List), Current(line)).At(total ? 1 : 0));
        row.Add(AccountCell(Code("CH16", line.Number, 3), ListOf(PreviousListOf(line)), Previous(line)).At(2));
    }
    d.Calculation = &TFOV_CH16::Calculations_CH16;
    d.OnCreate = &FirstPage;
    d.ScrollOnActivate = false;
    return d;
}

// The totals up to 600 come first because those from 610 on read them: 650 takes 300, 430, 520,
// 560 and 590. The two years never read each other's cells, so their order is free. The ranges go
// by line number with both ends included; a total numbered between 601 and 609 would fall in
// neither and stay uncalculated.
void TFOV_CH16::Calculations_CH16(ScreenCells &c) {
    TotalsOf(c, 200, 600, true);
    TotalsOf(c, 200, 600, false);
    TotalsOf(c, 610, 960, true);
    TotalsOf(c, 610, 960, false);
}

// ---- statement 16 of exempt establishments ---------------------------------------------------------

TFOV_J16::TFOV_J16(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

// All rows go into one scroll area without tabs, so no page is opened and no first page is chosen
// on creation.
ScreenDeclaration TFOV_J16::Declaration() {
    ScreenDeclaration d(QStringLiteral("FOV_J16"), QStringLiteral("بيان بايرادات ونفقات الدورة المالية"));
    d.Header(QStringLiteral("J16_1HeaderLabel"), 16, HeaderCopy::OnCreate);
    d.LeaveButton = true;
    d.Reset.Variant = ResetVariant::SecondInstance;
    d.Reset.RecalculateAfter = true;
    d.AccountCellNotes();
    d.CoveredClasses = QStringLiteral("67");
    d.Scroll(QStringLiteral("ScrollBox2"));
    d.Label(QStringLiteral("TitleLabel"), QStringLiteral("بيان بإيرادات ونفقات الدورة المالية"));
    d.Label(QStringLiteral("J16_1HeaderLabel"), QString());
    // As on statement 16: the current year's details and totals each under a head of its own.
    d.ColumnHeads({QStringLiteral("الدورة المالية الحالية: التفاصيل"), QStringLiteral("المجموع"),
                   QStringLiteral("الدورة المالية السابقة")});
    for (const ResultLine &line : kLinesJ) {
        ScreenItem &row = d.Row(QString::number(line.Number), S(line.Caption));
        // Only the kind decides the column here. TotalColumn is not looked at, nor is it by
        // Calculations_J16 or the year-before rules, so a row of this table that set it would
        // still be kept in column 1 by all three.
        const bool total = line.Kind == R::Total;
        row.Add(AccountCell(Code("J16", line.Number, total ? 2 : 1), ListOfJ(line), Current(line)).At(total ? 1 : 0));
        row.Add(AccountCell(Code("J16", line.Number, 3), ListOfJ(line), Previous(line)).At(2));
    }
    d.Calculation = &TFOV_J16::Calculations_J16;
    d.ScrollOnActivate = false;
    return d;
}

// Runs the whole table once for each year. Within a pass the order of the rows carries the totals
// forward: 290, 430 and 520 are stored before 600 reads them, and 600 and 740 before 960.
void TFOV_J16::Calculations_J16(ScreenCells &c) {
    for (const bool current : {true, false}) {
        const auto codeOf = [&](int aLine) {
            // In the year before, details and totals share column 3, so the kind of the line is
            // not needed.
            if (!current) return Code("J16", aLine, 3);
            for (const ResultLine &line : kLinesJ)
                if (line.Number == aLine && line.Kind == R::Total) return Code("J16", aLine, 2);
            return Code("J16", aLine, 1);
        };
        for (const ResultLine &line : kLinesJ)
            if (line.Kind == R::Total) c.Store(codeOf(line.Number), Evaluate(c, line.Formula, codeOf));
    }
}

// Gives each account line a rule, keyed by its column 3 cell and naming the current-year cell,
// kind and list. Totals have no kind and are skipped, since the calculations sum them for the year
// before as well. Lines with an empty list, such as 270 and 910, still get a rule. The codes and
// lists must match those the Declaration methods use.
void AddStatement16YearBeforeRules(YearBeforeRules &aRules) {
    for (const ResultLine &line : kLines)
        if (const std::optional<CellDefaultKind> kind = Current(line))
            aRules.insert(Code("CH16", line.Number, 3), YearBeforeRule{{{TFOV_CH16::CurrentCode(line.Number), *kind, ListOf(line.List)}}});
    for (const ResultLine &line : kLinesJ)
        if (const std::optional<CellDefaultKind> kind = Current(line))
            aRules.insert(Code("J16", line.Number, 3), YearBeforeRule{{{Code("J16", line.Number, 1), *kind, ListOfJ(line)}}});
}

// Creates the screen only when there is none: while it exists, a further call changes nothing and
// its context and parent are ignored.
void EnsureFOV_CH16(const CellContext &aContext, QWidget *aParent) {
    if (!FOV_CH16) FOV_CH16 = new TFOV_CH16(aContext, aParent);
}

void EnsureFOV_J16(const CellContext &aContext, QWidget *aParent) {
    if (!FOV_J16) FOV_J16 = new TFOV_J16(aContext, aParent);
}

}  // namespace zel
