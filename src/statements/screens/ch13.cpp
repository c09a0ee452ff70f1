#include "statements/screens/ch13.h"

#include <vector>

#include "statements/cells/list_reading.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

const QString kCaption = QStringLiteral("بيان الانتقال من النتيجة المحاسبية الى النتيجة الضريبية");

// A line carries either a Code, for a coded cell, or a Name with an empty Code, for a total that
// is only displayed. Caption and CaptionOf are alternatives: a non-null Caption wins, even when it
// is empty, and CaptionOf is looked up only when Caption is null.
struct Line {
    int Number;
    const char *Code;     // empty for an uncoded total (Name)
    const char *Caption;  // own caption; null: that of CaptionOf on TFCh13; "" none
    const char *CaptionOf = nullptr;
    const char *Heading = nullptr;  // a heading shown before the line
    const char *Name = nullptr;     // an uncoded total
};

enum class Role { Result, Entered, EnteredNoCalc, Total };

// The lines of TFCh13, the captions the other screens borrow.
const Line kCh13[] = {
    {210, "CH13_1", "الربح المحاسبي (الخسارة) للدورة المالية الحالية\n(ينقل من الحاسبين 135 و 136 في حساب النتيجة)"},
    {220, "CH13_2", "مخصصات الاستهلاك كاملة", nullptr, "(يعاد الى الأرباح (أو ينزل من الخسارة"},
    {230, "CH13_3", "الهبات و التبرعات كاملة"},
    {240, "CH13_4", "مخصصات مؤونات كاملة"},
    {260, "CH13_5", "الضرائب غير الجائز تنزيلها ضريبيا", nullptr, "ضرائب و رسوم"},
    {270, "CH13_6", "الضرائب الاستثنائية و الغرامات الشخصية"},
    {273, "CH13_273", "ضريبة المادة 51 من القانون رقم 497/2003 المقتطعة من الايرادات"},
    {280, "CH13_7", "الخسارة الناتجة عن التفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ", nullptr, "الخسائر"},
    {290, "CH13_8", "خسارة ناتجة عن أعمال مؤسسات و فروع و وكالات خارج لبنان"},
    {293, "CH13_293", "خسارة ناتجة عن أشغال عامة"},
    {295, "CH13_9", "أعباء الأملاك المبنية المؤجرة", nullptr, "أعباء الأملاك المبنية"},
    {300, "CH13_10", "تعويضات التمثيل التي تتجاوز 10 % من الراتب الأساسي", nullptr, "تعويضات و مخصصات"},
    {310, "CH13_11", "تعويضات الصرف من الخدمة المدفوعة زيادة على التعويض القانوني"},
    {320, "CH13_12", "مخصصات أعضاء مجلس الادارة المأخوذة من الأرباح"},
    {330, "CH13_14",
     "فوائد رأس المال، فوائد الحسابات الجارية للشركاء في شركات \n.الأموال التي تتعدى قيمتها معدلات أسعار السوق", nullptr,
     "فوائد غير جائز تنزيلها ضريبيا"},
    {340, "CH13_15", "مختلف"},
    {400, "CH13_SUM1", "مجموع المبالغ التي يجب اعادتها الى الأرباح"},
    {410, "CH13_16", "الاستهلاكات الجائز تنزيلها ضريبيا", nullptr, "(ينزل من الأرباح (أو يضاف على الخسارة"},
    {420, "CH13_17", "هبات و تبرعات جائز تنزيلها ضريبيا"},
    {430, "CH13_18", "مخصصات المؤونات الجائز تنزيلها ضريبيا"},
    {440, "CH13_19", "استردادات مؤونات خضعت سابقا للضريبة"},
    {450, "CH13_20", "أرباح تفرغ عن أصول رأسمالية بما فيها مصاريف التفرغ"},
    {470, "CH13_21", "أنصبة الأرباح التي تحصل عليها الشركة نتيجة مشاركتها في شركات أموال لبنانية أخرى"},
    {471, "CH13_471", "أنصبة الارباح التي تحصل عليها الشركة نتيجة مشاركتها في شركات أموال أجنبية وتسدد عنها ضريبة الباب الثالث"},
    {480, "CH13_22", "بدلات الايجار غير الصافية المقبوضة و الخاضعة لضريبة الأملاك المبنية و سبق اضافتها للأرباح"},
    {490, "CH13_23", "الأرباح المحققة من الفروع القائمة في الخارج و غير الخاضعة للضريبة في لبنان سبق اضافتها للأرباح"},
    {495, "CH13_495", "أرباح ناتجة عن اشغال عامة"},
    {500, "CH13_24", "مختلف"},
    {600, "CH13_SUM2", "مجموع المبالغ التــي يجب تنزيلها من الأرباح"},
    {700, "CH13_SUM3",
     "الربح (الخسارة) للدورة المالية الحالية\n(ينقل الى البيان ش 1 صفحة 4 السطر 101 في حال الربح أو 113 في حال الخسارة)"},
};

// Needed as a separate text because the caption of CH13_SUM3 goes on to say where the amount is
// carried, which does not apply to the displayed totals that use this one.
constexpr const char *kYearResult = "الربح (الخسارة) للدورة المالية الحالية";
constexpr const char *kAddBacks = "(يعاد الى الأرباح (أو ينزل من الخسارة";
constexpr const char *kDeductions = "(ينزل من الأرباح (أو يضاف على الخسارة";

const Line kA13[] = {
    {210, "A13_1", nullptr, "CH13_1"},
    {220, "A13_2", nullptr, "CH13_2", kAddBacks},
    {230, "A13_3", nullptr, "CH13_3"},
    {240, "A13_4", nullptr, "CH13_4"},
    {260, "A13_5", nullptr, "CH13_5"},
    {270, "A13_6", nullptr, "CH13_6"},
    {273, "A13_273", nullptr, "CH13_273"},
    {280, "A13_7", nullptr, "CH13_7"},
    {290, "A13_8", nullptr, "CH13_8"},
    {293, "A13_293", nullptr, "CH13_293"},
    {295, "A13_9", nullptr, "CH13_9"},
    {300, "A13_10", nullptr, "CH13_10"},
    {310, "A13_11", nullptr, "CH13_11"},
    {315, "A13_12", nullptr, "CH13_15"},
    {320, "", nullptr, "CH13_SUM1", nullptr, "Sum1"},
    {330, "A13_14", nullptr, "CH13_16", kDeductions},
    {340, "A13_15", nullptr, "CH13_17"},
    {400, "A13_16", nullptr, "CH13_18"},
    {410, "A13_17", nullptr, "CH13_19"},
    {420, "A13_18", nullptr, "CH13_20"},
    {430, "A13_19", nullptr, "CH13_21"},
    {431, "A13_431", nullptr, "CH13_471"},
    {440, "A13_20", nullptr, "CH13_22"},
    {450, "A13_21", nullptr, "CH13_23"},
    {451, "A13_451", nullptr, "CH13_495"},
    {455, "A13_22", nullptr, "CH13_24"},
    {460, "", nullptr, "CH13_SUM2", nullptr, "Sum2"},
    {470, "", kYearResult, nullptr, nullptr, "Sum3"},
    {480, "A13_23", "ينزل إعفاءات مؤقتة"},
    {490, "", "الربح الخاضع للضريبة (الخسارة) للدورة المالية الحالية (يوزع حسب عقد الشركة)", nullptr, nullptr, "Sum4"},
    {500, "A13_24", "الرواتب و المنافع النقدية و العينية للشركاء"},
    {510, "A13_25", "فوائد عائدة للشركاء"},
    {520, "", "مجموع المبالغ التي دفعت للشركاء خلال السنة المالية", nullptr, nullptr, "Sum5"},
    {530, "", "مجموع الربح/الخسارة للدورة المالية الحالية (الخاضع للضريبة)", nullptr, nullptr, "Sum6"},
};

const Line kF13[] = {
    {210, "F13_1", nullptr, "CH13_1"},
    {220, "F13_2", nullptr, "CH13_2", kAddBacks},
    {230, "F13_3", nullptr, "CH13_3"},
    {240, "F13_4", nullptr, "CH13_4"},
    {260, "F13_5", nullptr, "CH13_5"},
    {270, "F13_6", nullptr, "CH13_6"},
    {273, "F13_273", nullptr, "CH13_273"},
    {280, "F13_7", nullptr, "CH13_7"},
    {290, "F13_8", nullptr, "CH13_8"},
    {293, "F13_293", nullptr, "CH13_293"},
    {295, "F13_9", nullptr, "CH13_9"},
    {300, "F13_10", nullptr, "CH13_10"},
    {310, "F13_11", "النفقات الشخصية لصاحب المؤسسة بما فيها الأجور و المنافع النقدية و العينية"},
    {320, "F13_12", nullptr, "CH13_11"},
    {330, "F13_13", "فوائد رأس المال"},
    {340, "F13_14", "فوائد الحسابات الجارية لصاحب المؤسسة"},
    {350, "F13_15", nullptr, "CH13_15"},
    {400, "", nullptr, "CH13_SUM1", nullptr, "Sum1"},
    {410, "F13_16", nullptr, "CH13_16", kDeductions},
    {420, "F13_17", nullptr, "CH13_17"},
    {430, "F13_18", nullptr, "CH13_18"},
    {440, "F13_19", nullptr, "CH13_19"},
    {450, "F13_20", nullptr, "CH13_20"},
    {470, "F13_21", nullptr, "CH13_21"},
    {475, "F13_431", ""},
    {480, "F13_22", nullptr, "CH13_22"},
    {490, "F13_23", nullptr, "CH13_23"},
    {495, "F13_451", nullptr, "CH13_495"},
    {500, "F13_24", nullptr, "CH13_24"},
    {600, "", nullptr, "CH13_SUM2", nullptr, "Sum2"},
    {700, "", kYearResult, nullptr, nullptr, "Sum3"},
    {800, "F13_25", "إعفاءات مؤقتة"},
    {810, "", "الربح الخاضع للضريبة (الخسارة) للدورة المالية الحالية (ينقل إلى البيان ف1 ص 4/3)", nullptr, nullptr, "Sum4"},
};

// The captions are Arabic literals and have to be decoded as UTF-8; the Latin-1 conversion used
// for cell codes elsewhere would garble them.
QString S(const char *aText) { return QString::fromUtf8(aText); }

// Looks one level deep, in kCh13 only, so a line there must hold its caption itself. A CaptionOf
// that matches no code gives an empty caption and no error.
QString CaptionOf(const Line &aLine) {
    if (aLine.Caption) return S(aLine.Caption);
    for (const Line &line : kCh13)
        if (qstrcmp(line.Code, aLine.CaptionOf) == 0) return S(line.Caption);
    return {};
}

// The screen's rows: 210 signed without a calculation, the totals shown only, the other lines
// entered (of aEnteredKind) and calculating on exit, except those in aNoCalc.
template <size_t N>
void DeclareLines(ScreenDeclaration &d, const Line (&aLines)[N], K aEnteredKind,
                  std::initializer_list<const char *> aLeftOut = {}, std::initializer_list<const char *> aNoCalc = {}) {
    // Compares the text of the codes, since equal literals need not share an address. An empty
    // list matches nothing, which is what the default arguments rely on.
    const auto in = [](std::initializer_list<const char *> aList, const char *aCode) {
        for (const char *code : aList)
            if (qstrcmp(code, aCode) == 0) return true;
        return false;
    };
    for (const Line &line : aLines) {
        // Tested before the heading is added, so leaving out a line that carries a heading drops
        // the heading too. The two lines left out at present have none.
        if (in(aLeftOut, line.Code)) continue;
        if (line.Heading) d.Heading(S(line.Heading));
        ScreenItem &row = d.Row(QString::number(line.Number), CaptionOf(line));
        const QString code = S(line.Code);
        // Named totals are taken first because their Code is empty; further down they would be
        // declared as entered cells without a code.
        if (line.Name) {
            row.Add(Display(S(line.Name)));
        } else if (code.contains(QLatin1String("_SUM"))) {
            // Unlike the named totals, these are real cells with a code, so the total functions
            // write to them by that code.
            row.Add(Cell(code).Kind(K::tshSum));
        } else if (line.Number == 210) {
            // Keeps the signed kind whatever aEnteredKind is, since the result may be a loss while
            // the other lines of the same screen accept the positive kind.
            row.Add(Cell(code).Kind(K::tshAmount));
        } else {
            CellDeclaration cell = Cell(code).Kind(aEnteredKind);
            if (!in(aNoCalc, line.Code)) cell.Recalc();
            row.Add(cell);
        }
    }
}

void PreFillCells(ScreenCells &c, const QString &aResultCode, std::initializer_list<const char *> aCodes) {
    const CellContext &context = c.Context();
    InCellTransaction(context, [&] {
        c.Store(aResultCode, Statement13Result(context));
        for (const char *code : aCodes) {
            const QString cell = QLatin1String(code);
            StoreCellDefaultUnlessOverridden(c[cell], c.WorkingYear(), Statement13DefaultAmount(context, cell));
        }
    });
}

// Adds exactly the codes given: a code listed twice counts twice, and a shown line missing from
// the list has no effect on the total.
ScreenAmount Sum(const ScreenCells &c, std::initializer_list<const char *> aCodes) {
    ScreenAmount sum;
    for (const char *code : aCodes) sum += c.v(QLatin1String(code));
    return sum;
}

// SUM3 is computed from the two sums held here and not from the cells just written. With 100 on
// CH13_1, additions of 30 and deductions of 50 it gives 80; with a loss of -100 it gives -120, as
// nothing stops it at zero.
void Ch13Totals(ScreenCells &c, bool aHolding) {
    ScreenAmount additions = Sum(c, {"CH13_2", "CH13_3", "CH13_4", "CH13_5", "CH13_6", "CH13_7", "CH13_8", "CH13_9", "CH13_10",
                               "CH13_11", "CH13_273", "CH13_12", "CH13_14", "CH13_15"});
    ScreenAmount deductions = Sum(c, {"CH13_16", "CH13_17", "CH13_18", "CH13_19", "CH13_20", "CH13_21", "CH13_22", "CH13_471",
                                "CH13_23", "CH13_24"});
    // These two lines have no row on the holding screen, so an amount in them would change the
    // totals without being visible. The condition has to match the list of lines left out in
    // Ch13Declaration.
    if (!aHolding) {
        additions += c.v(QStringLiteral("CH13_293"));
        deductions += c.v(QStringLiteral("CH13_495"));
    }
    c.SetAmountText(QStringLiteral("CH13_SUM1"), additions);
    c.SetAmountText(QStringLiteral("CH13_SUM2"), deductions);
    c.SetAmountText(QStringLiteral("CH13_SUM3"), additions + c.v(QStringLiteral("CH13_1")) - deductions);
}

// Holds what the two CH13 screens have in common. Calculation is left for the caller to set,
// because the totals differ between them, whereas the pre-fill is the same: it touches neither of
// the lines left out for a holding.
ScreenDeclaration Ch13Declaration(const QString &aForm, bool aHolding) {
    ScreenDeclaration d(aForm, kCaption);
    d.Header(QStringLiteral("QRHeader"), 13, HeaderCopy::OnShow);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.FirstFocus = QStringLiteral("CH13_4");
    // Entered lines take the positive kind here because the direction comes from the side of the
    // sum a line is on, not from its sign.
    if (aHolding) DeclareLines(d, kCh13, K::tshPostiveAmount, {"CH13_293", "CH13_495"});
    else DeclareLines(d, kCh13, K::tshPostiveAmount);
    d.AfterLoad = &TFCh13::PreFill;
    d.ScrollOnActivate = false;
    return d;
}

// The window's part of the activation of TFA13 and TFF13 (after their pre-fill): the focus on line 240.
std::function<void(StatementScreen &)> FocusOn(const char *aFocus) {
    // The lambda keeps the pointer and not a copy of the text, so aFocus must outlive the
    // declaration; string literals, as passed below, do. If the screen has no edit for the code,
    // the focus stays where it is.
    return [aFocus](StatementScreen &aScreen) {
        if (TTasarihEdit2 *edit = aScreen.CellEdit(QLatin1String(aFocus))) edit->setFocus();
    };
}

}  // namespace

// Net credit of 7 less net debit of 6, with the net debit of 69 added back, so the charge in 69
// does not lower the figure when it is part of 6. For example, a credit of 1000 on 7, a debit of
// 700 on 6 and a debit of 50 on 69 give 1000 - 700 + 50 = 350. A negative value is a loss and is
// returned as such.
ScreenAmount Statement13Result(const CellContext &c) {
    const auto debit = [&c](const char *aAccount) { return ScreenAmount(GetAccountDebit(c, QLatin1String(aAccount))); };
    const auto credit = [&c](const char *aAccount) { return GetAccountCredit(c, QLatin1String(aAccount)); };
    return (credit("7") - debit("7")) - (debit("6") - credit("6")) + (debit("69") - credit("69"));
}

// An amount in full and its deductible part share one account list, so apart from donations they
// start equal and cancel out in the result: 300 on account 651 is added by CH13_2 and deducted by
// CH13_16 until one of them is changed. CH13_5 has no counterpart and raises the result at once. A
// code without a default gives an empty list.
QStringList Statement13DefaultAccounts(const QString &aCode) {
    struct Default {
        QStringList Codes, Accounts;
    };
    static const std::vector<Default> kDefaults = {
        {{"CH13_2", "CH13_16", "A13_2", "A13_14", "F13_2", "F13_16"}, {"651"}},
        {{"CH13_3", "CH13_17", "A13_3", "A13_15", "F13_3", "F13_17"}, {"6853"}},
        {{"CH13_4", "CH13_18", "A13_4", "A13_16", "F13_4", "F13_18"}, {"655", "679"}},
        {{"CH13_5"}, {"685"}},
    };
    for (const Default &d : kDefaults)
        if (d.Codes.contains(aCode)) return d.Accounts;
    return {};
}

// Only the three lines of donations in full go through statement 16's cell. Their deductible
// counterparts, such as CH13_17, sum account 6853 directly, so the two can differ as soon as that
// cell's list does. A code without default accounts returns an empty amount and no account is
// summed.
TAmount Statement13DefaultAmount(const CellContext &aContext, const QString &aCode, int aYear) {
    const QStringList accounts = Statement13DefaultAccounts(aCode);
    // The donations in full are what statement 16's line 850 reads, whether 16 was opened or not: its
    // record's list, else the same design list less what the user's lists of 16's lines take.
    if (aCode == QLatin1String("CH13_3") || aCode == QLatin1String("A13_3") || aCode == QLatin1String("F13_3")) {
        const QString donations = QStringLiteral("CH16_850_1");
        // The readings below are all made for this one resolved year, so the list and the amounts
        // drawn from it belong together.
        const int year = aContext.YearOrWorking(aYear);
        std::optional<LineReading> reading = CellReading(aContext, donations, year);
        if (!reading) reading = LinesReading(aContext, donations, year, accounts, false);
        return SumReading(aContext, CellDefaultKind::DB, *reading, year);
    }
    return accounts.isEmpty() ? TAmount() : SumAccountList(aContext, CellDefaultKind::DB, accounts, aYear);
}

// ---- TFCh13 and TFH13 ----

TFCh13::TFCh13(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFCh13::Declaration() {
    ScreenDeclaration d = Ch13Declaration(QStringLiteral("SCH13"), false);
    d.Calculation = &TFCh13::SumUpdate;
    return d;
}

void TFCh13::PreFill(ScreenCells &c) {
    PreFillCells(c, QStringLiteral("CH13_1"), {"CH13_16", "CH13_2", "CH13_17", "CH13_3", "CH13_18", "CH13_4", "CH13_5"});
}

void TFCh13::SumUpdate(ScreenCells &c) { Ch13Totals(c, false); }

TFH13::TFH13(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

// The form has its own name, but its cells keep the CH13_ codes, so a change to a code or to its
// default reaches both this screen and TFCh13.
ScreenDeclaration TFH13::Declaration() {
    ScreenDeclaration d = Ch13Declaration(QStringLiteral("FH13"), true);
    d.Calculation = &TFH13::SumUpdate;
    return d;
}

void TFH13::SumUpdate(ScreenCells &c) { Ch13Totals(c, true); }

// ---- TFA13 ----

TFA13::TFA13(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFA13::Declaration() {
    ScreenDeclaration d(QStringLiteral("FA13"), kCaption);
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("أ 13"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    DeclareLines(d, kA13, K::tshAmount);
    d.Calculation = &TFA13::SumUpdate;
    // Activation already totals after its pre-fill, so the screen's own calculation on activation
    // is switched off.
    d.CalculateOnActivate = false;
    d.ActivateCells = &TFA13::Activation;
    d.OnActivate = FocusOn("A13_4");
    return d;
}

void TFA13::PreFill(ScreenCells &c) {
    PreFillCells(c, QStringLiteral("A13_1"), {"A13_2", "A13_14", "A13_3", "A13_15", "A13_4", "A13_16"});
}

// The order of the statements matters, since Sum3, Sum4 and Sum6 read totals written just before
// them. With 1000 on A13_1, Sum1 at 200 and Sum2 at 150, Sum3 is 1050; an exemption of 50 in
// A13_23 makes Sum4 1000; 300 and 20 paid to partners make Sum5 320 and Sum6 1320.
void TFA13::SumUpdate(ScreenCells &c) {
    c.SetWhole(QStringLiteral("Sum1"), Sum(c, {"A13_2", "A13_3", "A13_4", "A13_5", "A13_6", "A13_7", "A13_273", "A13_8",
                                               "A13_9", "A13_10", "A13_11", "A13_12", "A13_293"}));
    c.SetWhole(QStringLiteral("Sum2"), Sum(c, {"A13_14", "A13_15", "A13_16", "A13_17", "A13_18", "A13_19", "A13_20",
                                               "A13_21", "A13_431", "A13_451", "A13_22"}));
    // Each total read back from its cell, as shown.
    c.SetWhole(QStringLiteral("Sum3"), c.v(QStringLiteral("A13_1")) + c.v(QStringLiteral("Sum1")) - c.v(QStringLiteral("Sum2")));
    c.SetWhole(QStringLiteral("Sum4"), c.v(QStringLiteral("Sum3")) - c.v(QStringLiteral("A13_23")));
    c.SetWhole(QStringLiteral("Sum5"), Sum(c, {"A13_24", "A13_25"}));
    c.SetWhole(QStringLiteral("Sum6"), c.v(QStringLiteral("Sum4")) + c.v(QStringLiteral("Sum5")));
}

// The totals come second because they read the cells that the pre-fill may just have changed.
void TFA13::Activation(ScreenCells &c) {
    PreFill(c);
    SumUpdate(c);
}

// ---- TFF13 ----

TFF13::TFF13(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFF13::Declaration() {
    ScreenDeclaration d(QStringLiteral("FF13"), kCaption);
    d.Label(QStringLiteral("QRHeader"), QStringLiteral("ف 13"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    // Leaving line 800 does not recalculate: its total follows at the next exit or activation.
    DeclareLines(d, kF13, K::tshAmount, {}, {"F13_25"});
    d.Calculation = &TFF13::SumUpdate;
    d.CalculateOnActivate = false;
    d.ActivateCells = &TFF13::Activation;
    d.OnActivate = FocusOn("F13_4");
    return d;
}

void TFF13::PreFill(ScreenCells &c) {
    PreFillCells(c, QStringLiteral("F13_1"), {"F13_16", "F13_2", "F13_17", "F13_3", "F13_18", "F13_4"});
}

// Works from the sums held in local variables, where TFA13 reads its totals back from the cells,
// so the order of the writes does not matter here. With -500 on F13_1, additions of 300 and
// deductions of 100, Sum3 is -300, and an exemption of 50 takes Sum4 to -350: the exemption
// deepens a loss, with no floor at zero.
void TFF13::SumUpdate(ScreenCells &c) {
    const ScreenAmount additions = Sum(c, {"F13_2", "F13_3", "F13_4", "F13_5", "F13_6", "F13_7", "F13_273", "F13_8", "F13_9",
                                     "F13_10", "F13_11", "F13_293", "F13_12", "F13_13", "F13_14", "F13_15"});
    const ScreenAmount deductions = Sum(c, {"F13_16", "F13_17", "F13_18", "F13_19", "F13_20", "F13_431", "F13_451", "F13_21",
                                      "F13_22", "F13_23", "F13_24"});
    const ScreenAmount result = additions + c.v(QStringLiteral("F13_1")) - deductions;
    c.SetAmountText(QStringLiteral("Sum1"), additions);
    c.SetAmountText(QStringLiteral("Sum2"), deductions);
    c.SetAmountText(QStringLiteral("Sum3"), result);
    c.SetAmountText(QStringLiteral("Sum4"), result - c.v(QStringLiteral("F13_25")));
}

// Same order as in TFA13: totals computed before the pre-fill would show the previous amounts.
void TFF13::Activation(ScreenCells &c) {
    PreFill(c);
    SumUpdate(c);
}

// Creates the screen on first use. While SCH13 is set, the call does nothing, so a different
// aContext or aParent passed later has no effect on the existing screen; the three functions below
// behave alike.
void EnsureFCh13(const CellContext &aContext, QWidget *aParent) {
    if (!SCH13) SCH13 = new TFCh13(aContext, aParent);
}
void EnsureFH13(const CellContext &aContext, QWidget *aParent) {
    if (!FH13) FH13 = new TFH13(aContext, aParent);
}
void EnsureFA13(const CellContext &aContext, QWidget *aParent) {
    if (!FA13) FA13 = new TFA13(aContext, aParent);
}
void EnsureFF13(const CellContext &aContext, QWidget *aParent) {
    if (!FF13) FF13 = new TFF13(aContext, aParent);
}

}  // namespace zel
