#include "statements/screens/ch14.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>

#include <QLabel>

#include "core/values/amounts.h"
#include "core/values/format.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// How a line's amount follows from its list: a balance of one year (v), or the movement current
// less previous (d) of a pair of routines.
enum class Amount { None, CR, DB, PrevDB, MoveDB, MoveDBOnly, MoveCROnly, MoveCR, Total, Nothing };

// What a cell of a line does with the amount.
enum class Column {
    Positive,  // the amount when above 0
    Negative,  // its magnitude when below 0
    Any,       // the amount whatever its sign
    Zeroed,    // hidden: text empty, amount 0, nothing else
    Blanked,   // hidden: the text emptied, nothing else
    Shared150, // hidden: the handler shared by CH14_150_2 and CH14_155_2, amount 0
    Recoveries, // CH14_150_1: the recoveries taken into the result, a credit of the list
    Total,     // written by the calculation
};

struct Line {
    const char *Number;
    const char *Caption;
    const char *List;
    Amount How;
    Column Uses, Resources;
};

// The depreciation charges, added back on line 130.
constexpr const char *kDepreciation = "650,651,652,653,654,656,657,658,659";
// The owner's or partners' capital (line 350) and the partners' accounts (lines 300 and 400).
constexpr const char *kCapitalFunds = "101,102,109";
constexpr const char *kPartnersAccounts = "450,451,452,453,454,455,456,457,458,459";
// The reserves, the results carried forward and the year's result account: with the capital and the
// partners' accounts, the equity group whose entries between its accounts move no cash.
constexpr const char *kReservesAndResults = "106,11,12,13";

constexpr Column P = Column::Positive, N = Column::Negative, T = Column::Total;

// A section heading between the lines.
constexpr const char *kSection = "";

constexpr Line kLines[] = {
    {kSection, "أ - التدفقات النقدية من النشاط التشغيلي و رأس المال العامل", "", Amount::None, T, T},
    {kSection, "1- التدفقات النقدية من النشاط التشغيلي", "", Amount::None, T, T},
    {"120", "صافي النتيجة بعد الضريبة", "7,6", Amount::CR, N, P},
    {"130", "تعاد الاستهلاكات", kDepreciation, Amount::DB, Column::Zeroed, Column::Any},
    // Every provision allowance, operating and financial, moved no cash.
    {"140", "تعاد المؤونات", "655,679", Amount::DB, Column::Zeroed, Column::Any},
    // Every recovery of a provision, as every allowance on line 140, and the investment subsidies
    // taken to the result (782): income no cash brought.
    {"150", "تنقص الاستردادات", "75,779,782,789", Amount::CR, Column::Recoveries, Column::Shared150},
    {"155", "ينقص ربح التفرغ عن الأصول الثابتة", "681,781", Amount::CR, P, Column::Shared150},
    {"156", "يعاد خسارة التفرغ عن الأصول الثابتة", "681,781", Amount::DB, Column::Blanked, P},
    {"160", "مجموع التدفقات النقدية من النشاط التشغيلي", "", Amount::Total, T, T},
    {"165", "صافي التدفقات النقدية من النشاط التشغيلي (1)", "", Amount::Total, T, T},
    {kSection, "2- التدفقات النقدية من الرأس المال العامل", "", Amount::None, T, T},
    // The stocks gross: their provisions (39) move with the allowances and recoveries above.
    {"170", "المخزون", "3,-39", Amount::MoveDB, P, N},
    {"180", "زبائن و ذمم مدينة أخرى للاستثمار", "409,411,412,413,414,415,416,417,418,468", Amount::MoveDBOnly, P, N},
    {"190", "مورودون و ذمم دائنة أخرى للاستثمار", "401,403,419,461,463", Amount::MoveCROnly, N, P},
    // Net: the staff's and social security's debit accounts (428, 438) move with their credits.
    {"200", "ذمم الضمان الاجتماعي و المستخدمين", "421,428,431,438", Amount::MoveCR, N, P},
    {"210", "ذمم ضريبية", "441,442,443,445,449", Amount::MoveCR, N, P},
    {"220", "حسابات تسوية الأصول", "471,472,475,477", Amount::MoveDB, P, N},
    {"230", "حسابات تسوية الخصوم", "473,474,476,478", Amount::MoveDB, P, N},
    {"240", "مجموع التدفقات النقدية من رأس المال العامل", "", Amount::Total, T, T},
    {"250", "صافي التدفقات النقدية من رأس المال العامل (2) (*)", "", Amount::Total, T, T},
    {"260", "صافي التدفقات النقدية من النشاط التشغيلي و رأس المال العامل (2+1)", "", Amount::Total, T, T},
    {kSection, "ب - التدفقات النقدية من النشاط الاستثماري", "", Amount::None, T, T},
    // The gross values read with their depreciation, and what left them without cash added back (the
    // year's depreciation, the book value of what was sold): what was bought. The price is line 285.
    {"270", "اقتناء الأصول الثابتة المادية و غير المادية", "21,22,28", Amount::MoveDB, P, N},
    {"280", "تملك الأصول الثابتة المالية", "25", Amount::MoveDB, P, N},
    // The price received for the fixed assets disposed of.
    {"285", "ايرادلت التفرغ عن الأصول الثابتة", "781", Amount::CR, N, P},
    {"300", "ذمم مدينة للأطراف المقربة", kPartnersAccounts, Amount::MoveDBOnly, P, N},
    {"310", "ذمم مدينة خارج الاستثمار", "469", Amount::MoveDBOnly, P, N},
    {"320", "مجموع التدفقات النقدية من النشاط الاستثماري", "", Amount::Total, T, T},
    {"330", "صافي التدفقات النقدية من النشاط الاستثماري", "", Amount::Total, T, T},
    {kSection, "ج - التدفقات النقدية من النشاط التمويلي", "", Amount::None, T, T},
    {"350", "رأس المال", kCapitalFunds, Amount::MoveDB, P, N},
    {"360", "فروقات اعادة التخمين / التقييم", "103", Amount::MoveDB, P, N},
    {"370", "الاحتياطات", "", Amount::Nothing, P, N},
    // With the debts a partnership numbers under 160, as its balance sheet reads them, and the
    // investment subsidies received (14x), less what went to the result without cash.
    {"380", "قروض و اعانات", "14,160,161,162,168", Amount::MoveDB, P, N},
    {"390", "النتائج السابقة المدورة", "", Amount::None, P, N},
    {"400", "ذمم دائنة للاطراف المقربة", kPartnersAccounts, Amount::MoveCROnly, N, P},
    {"410", "ذمم دائنة خارج الاستثمار", "465", Amount::MoveCROnly, N, P},
    {"420", "مجموع التدفقات النقدية من النشاط التمويلي", "", Amount::Total, T, T},
    {"430", "صافي التدفقات النقدية من النشاط التمويلي", "", Amount::Total, T, T},
    {"500", "(مجموع صافي التدفقات النقدية من  (أ+ب+ج", "", Amount::Total, T, T},
    {"510", "صافي قيم الأموال الجاهزة من التدفقات النقدية", "", Amount::Total, T, T},
    {"520", "رصيد أول المدة لقيم الأموال الجاهزة", "51,53", Amount::PrevDB, P, N},
    {"530", "رصيد آخر المدة لقيم الأموال الجاهزة", "51,53", Amount::DB, P, N},
};

const QString kFootnote = QStringLiteral(
    "(*) صافي التدفقات النقدية من رأس المال العامل يساوي مجموع إستخدامات التدفقات النقدية من رأس المال العامل ناقصاً "
    "موارد التدفقات النقدية من رأس المال العامل");

QString S(const char *aText) { return QString::fromUtf8(aText); }
QString Code(const char *aLine, int aColumn) { return QStringLiteral("CH14_%1_%2").arg(QLatin1String(aLine)).arg(aColumn); }
QStringList ListOf(const char *aList) { return aList[0] ? S(aList).split(QLatin1Char(',')) : QStringList(); }

// The lines whose accounts the equity's reading moves, and the note beside each.
constexpr const char *kEquityLines[] = {"300", "350", "400"};
bool IsEquityLine(const char *aLine) {
    return std::any_of(std::begin(kEquityLines), std::end(kEquityLines), [aLine](const char *l) { return qstrcmp(l, aLine) == 0; });
}
QString NoteName(const char *aLine) { return QStringLiteral("CashFlowNote%1").arg(QLatin1String(aLine)); }


// The cells that show "0" for a zero amount; the other line cells show blank.
bool KeepsZero(const QString &aCode) {
    return aCode == QLatin1String("CH14_120_1") || aCode == QLatin1String("CH14_120_2") ||
           aCode == QLatin1String("CH14_300_2");
}

// The amount of a line over its list, as the column-1 cell's computation (the current-year routines
// write the list into that cell's record).
// aEquity, where given, is the equity's reading the line takes instead of reading it again.
ScreenAmount LineAmount(const CellContext &aContext, const Line &aLine, const TFOV_CH14::EquityReading *aEquity = nullptr) {
    const QString first = Code(aLine.Number, 1);
    const QStringList list = ListOf(aLine.List);
    const auto movedWithoutCash = [&] {
        const QString line = S(aLine.Number);
        if (!aEquity || !IsEquityLine(aLine.Number)) return TFOV_CH14::MovedWithoutCash(aContext, line);
        return line == QLatin1String("350") ? aEquity->Capital : line == QLatin1String("300") ? aEquity->PartnersDebit : aEquity->PartnersCredit;
    };
    switch (aLine.How) {
    case Amount::CR: return ScreenAmount(CalcCellDefaultValueCR(aContext, first, list));
    case Amount::DB: return ScreenAmount(CalcCellDefaultValueDB(aContext, first, list));
    case Amount::PrevDB:
        SaveLocationAccountList(aContext, first, JoinAccountList(list));
        return ScreenAmount(CalcCellDefaultValuePreviousYearDB(aContext, first, list));
    case Amount::MoveDB:
        return ScreenAmount(CalcCellDefaultValueDB(aContext, first, list)) - CalcCellDefaultValuePreviousYearDB(aContext, first, list) +
               movedWithoutCash();
    case Amount::MoveDBOnly:
        return ScreenAmount(CalcCellDefaultValueDBOnly(aContext, first, list)) -
               CalcCellDefaultValuePreviousYearDBOnly(aContext, first, list) + movedWithoutCash();
    case Amount::MoveCROnly:
        return ScreenAmount(CalcCellDefaultValueCROnly(aContext, first, list)) -
               CalcCellDefaultValuePreviousYearCROnly(aContext, first, list) + movedWithoutCash();
    case Amount::MoveCR:
        return ScreenAmount(CalcCellDefaultValueCR(aContext, first, list)) - CalcCellDefaultValuePreviousYearCR(aContext, first, list);
    default: return 0;
    }
}

// The amount of an equity line over its design list, as LineAmount reads it, writing no record.
ScreenAmount EquityLineAmount(const CellContext &aContext, const Line &aLine, const TFOV_CH14::EquityReading &aEquity) {
    using Kind = CellDefaultKind;
    const QStringList list = ListOf(aLine.List);
    const auto moved = [&](Kind aNow, Kind aBefore) { return ScreenAmount(SumAccountList(aContext, aNow, list)) - SumAccountList(aContext, aBefore, list); };
    if (qstrcmp(aLine.Number, "350") == 0) return moved(Kind::DB, Kind::PreviousYearDB) + aEquity.Capital;
    if (qstrcmp(aLine.Number, "300") == 0) return moved(Kind::DBOnly, Kind::PreviousYearDBOnly) + aEquity.PartnersDebit;
    return moved(Kind::CROnly, Kind::PreviousYearCROnly) + aEquity.PartnersCredit;
}

// Step 3 and 4: the cell's column gets aValue or nothing; a "0" then shows blank except on the
// three cells that keep it.
void Show(CellModel &aCell, bool aGets, ScreenAmount aValue) {
    if (aGets) {
        StoreTotal(aCell, aValue);
        ShowWholeTotal(aCell, aValue);
    } else {
        aCell.SetText(QString());
        aCell.SetAmountValue(TAmount());
    }
    // Blank, its cents still held: a movement under half a unit counts in the totals.
    if (!KeepsZero(aCell.Location()) && aCell.Text() == QLatin1String("0")) aCell.ShowAmount(aCell.AmountValue(), QString());
}

// The handler of a line cell.
void LineHandler(const Line &aLine, Column aColumn, CellModel &aCell, const TFOV_CH14::EquityReading *aEquity = nullptr) {
    const CellContext &context = aCell.Context();
    switch (aColumn) {
    case Column::Zeroed:
        aCell.SetText(QString());
        aCell.SetAmountValue(TAmount());
        return;
    case Column::Blanked: aCell.SetText(QString()); return;
    case Column::Shared150:
        if (IsLocationOverridden(context, QStringLiteral("CH14_150_2"))) return;
        aCell.SetText(QString());
        aCell.SetAmountValue(TAmount());
        break;
    case Column::Recoveries: {
        // A recovery is income the result holds and no cash moved: deducted once. A debit on the
        // list is a charge the result already carries; the line takes nothing, whatever it showed
        // before.
        if (IsLocationOverridden(context, aCell.Location())) return;
        const ScreenAmount v = LineAmount(context, aLine);
        Show(aCell, v > 0, v);
        break;
    }
    default: {
        if (IsLocationOverridden(context, aCell.Location())) return;
        const ScreenAmount v = LineAmount(context, aLine, aEquity);
        const bool gets = aColumn == Column::Any || (aColumn == Column::Positive && v > 0) ||
                          (aColumn == Column::Negative && v < 0);
        Show(aCell, gets, aColumn == Column::Negative ? -v : v);
        break;
    }
    }
    TFOV_CH14::FreezeShownAmount(aCell);
}

CellDeclaration Declared(const Line &aLine, int aColumn) {
    const Column column = aColumn == 1 ? aLine.Uses : aLine.Resources;
    CellDeclaration cell = Cell(Code(aLine.Number, aColumn)).Recalc();
    if (aLine.How == Amount::Total) return cell.Kind(K::tshSum);
    cell.Kind(K::tshPostiveAmount);
    if (column == Column::Zeroed || column == Column::Blanked || column == Column::Shared150) cell.Hidden();
    if (aLine.How == Amount::Nothing) cell.DefaultBy([](ScreenCells &, CellModel &) {});
    else if (aLine.How != Amount::None)
        cell.DefaultBy([&aLine, column](ScreenCells &, CellModel &aCell) { LineHandler(aLine, column, aCell); });
    return cell;
}

}  // namespace

TFOV_CH14::TFOV_CH14(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFOV_CH14::Declaration() {
    const QString caption = QStringLiteral("بيان التدفقات النقدية");
    ScreenDeclaration d(QStringLiteral("FOV_CH14"), caption);
    d.Header(QStringLiteral("QHeader"), 14, HeaderCopy::OnShow);
    d.LeaveButton = true;
    d.Reset.Variant = ResetVariant::OwnCursor;
    d.Reset.RecalculateAfter = true;
    d.Reset.Label = false;
    d.Scroll(QStringLiteral("ScrollBox2"));
    d.ColumnHeads({QStringLiteral("استخدامات: الزيادة في الأصول و النقص في الخصوم و الرساميل الدائمة"),
                   QStringLiteral("موارد: النقص في الأصول و الزيادة في الخصوم و الرساميل الدائمة")},
                  QStringLiteral("البيان"));
    for (const Line &line : kLines) {
        if (!line.Number[0]) {
            d.Heading(S(line.Caption));
            continue;
        }
        ScreenItem &row = d.Row(S(line.Number), S(line.Caption));
        row.Add(Declared(line, 1));
        row.Add(Declared(line, 2));
        // Beside the lines the equity's reading moves: what it took, where the books left a choice.
        if (IsEquityLine(line.Number)) d.Label(NoteName(line.Number), QString());
    }
    // The notes follow the reading at every calculation: a typed 390 changes it at once.
    d.OnCalculated = [](StatementScreen &aScreen) {
        std::map<QString, QStringList> notes;
        for (const Note &note : EquityMovedWithoutCash(aScreen.Context()).Notes)
            for (const QString &line : note.Lines) notes[line] << note.Text;
        for (const char *line : kEquityLines)
            if (QLabel *label = aScreen.Label(NoteName(line))) {
                const QStringList &shown = notes[QLatin1String(line)];
                label->setText(shown.join(QLatin1Char('\n')));
                label->setVisible(!shown.isEmpty());
            }
    };
    d.Note(kFootnote);
    d.Calculation = &TFOV_CH14::Calculations;
    d.FirstFocus = QStringLiteral("CH14_120_1");
    d.ScrollOnActivate = false;
    return d;
}

TAmount TFOV_CH14::FixedAssetsLeftWithoutCash(const CellContext &aContext) {
    static const QStringList depreciation = ListOf(kDepreciation), bookValue = {QStringLiteral("681")};
    return SumAccountList(aContext, CellDefaultKind::DB, depreciation) + SumAccountList(aContext, CellDefaultKind::DB, bookValue);
}

namespace {

// An amount as the notes name it, held on one line with what it is of.
QString Named(TAmount aAmount) { return QStringLiteral("\u2066%1\u2069").arg(FormatAmount(2, false, aAmount)); }

const QString kTypeOver = QStringLiteral("يمكن الكتابة فوق الخانة إذا كان غير ذلك.");
const QString kTypeOverThem = QStringLiteral("يمكن الكتابة فوق الخانات إذا كان غير ذلك.");

}  // namespace

namespace {

// A line of the equity group's split: the movement its accounts read (uses positive) and the bounds
// of what of it may have moved without cash, from the year's entries on its accounts.
// Wide: the bounds of three lines added together may pass the largest amount where each line does not.
using Wide = __int128;
struct EquityLine {
    const char *Number;
    Wide Moved, Low, High;
    Wide WithoutCash;  // the reading's
};
Wide W(TAmount aAmount) { return aAmount.scaled(); }

// The year's entries on one side of the accounts: the year's column less the opening balance it
// holds, at least what the balances moved by on that side.
TAmount Entered(const CellContext &aContext, const QStringList &aFunds, bool aCredit, TAmount aMovedOnSide) {
    TAmount sum;
    for (const QString &account : aFunds) sum += aCredit ? GetAccountCredit(aContext, account) : GetAccountDebit(aContext, account);
    sum -= SumAccountList(aContext, aCredit ? CellDefaultKind::PreviousYearCROnly : CellDefaultKind::PreviousYearDBOnly, aFunds);
    return std::max({sum, aMovedOnSide, TAmount()});
}

QString Sided(TAmount aAmount) {
    if (aAmount.isZero()) return Named(aAmount);
    return QStringLiteral("%1 %2").arg(Named(Abs(aAmount)), aAmount < TAmount() ? QStringLiteral("دائن") : QStringLiteral("مدين"));
}

}  // namespace

TFOV_CH14::EquityReading TFOV_CH14::EquityMovedWithoutCash(const CellContext &aContext) {
    static const QStringList result = ListOf("7,6"), capital = ListOf(kCapitalFunds), partners = ListOf(kPartnersAccounts),
                             reserves = ListOf(kReservesAndResults);
    using Kind = CellDefaultKind;
    const auto sum = [&aContext](Kind aKind, const QStringList &aLines) { return SumAccountList(aContext, aKind, aLines); };
    const auto positive = [](TAmount a) { return a > TAmount() ? a : TAmount(); };
    const auto positiveW = [](Wide a) { return a > 0 ? a : Wide(0); };

    // Every entry between two accounts of the group moves no cash, so the cash the group moved is its
    // balances' movement less the year before's result closed into it (what the year before's classes
    // 6 and 7 held), and its lines 300, 350, 390 and 400 read that amount together: 390 as typed, the
    // other three what is left of their own movements once what moved them without cash is taken out.
    const TAmount closed = sum(Kind::PreviousYearCR, result);
    const TAmount reservesMoved = sum(Kind::DB, reserves) - sum(Kind::PreviousYearDB, reserves);
    const QString paid1 = QStringLiteral("CH14_390_1"), paid2 = QStringLiteral("CH14_390_2");
    const TAmount paid = GetLocationAmount(aContext, paid1) - GetLocationAmount(aContext, paid2);
    const bool paidTyped = IsLocationOverridden(aContext, paid1) || IsLocationOverridden(aContext, paid2) || !paid.isZero();
    // What the three lines' movements hold beyond their cash, uses positive.
    const Wide withoutCash = W(paid) - W(closed) - W(reservesMoved);

    const TAmount capitalMoved = sum(Kind::DB, capital) - sum(Kind::PreviousYearDB, capital);
    const TAmount debitNow = sum(Kind::DBOnly, partners), debitBefore = sum(Kind::PreviousYearDBOnly, partners);
    const TAmount creditNow = sum(Kind::CROnly, partners), creditBefore = sum(Kind::PreviousYearCROnly, partners);
    const Wide partnersMoved = W(debitNow) - W(debitBefore) + W(creditBefore) - W(creditNow);
    const TAmount partnersDebits = Entered(aContext, partners, false, TAmount::fromWide(positiveW(partnersMoved)));
    const TAmount partnersCredits = Entered(aContext, partners, true, TAmount::fromWide(positiveW(-partnersMoved)));
    // A line may have moved without cash by at most the year's entries on its accounts, and by its own
    // movement; the partners' lines share their accounts' entries, a line taking them only where its
    // side holds a balance in one of the years.
    const auto line = [&positiveW](const char *aNumber, Wide aMoved, TAmount aDebits, TAmount aCredits) {
        return EquityLine{aNumber, aMoved, -std::max(W(aCredits), positiveW(-aMoved)), std::max(W(aDebits), positiveW(aMoved)), 0};
    };
    const bool debitSide = !debitNow.isZero() || !debitBefore.isZero(), creditSide = !creditNow.isZero() || !creditBefore.isZero();
    std::array<EquityLine, 3> lines = {
        line("350", W(capitalMoved), Entered(aContext, capital, false, positive(capitalMoved)),
             Entered(aContext, capital, true, positive(-capitalMoved))),
        line("400", W(creditBefore) - W(creditNow), creditSide ? partnersDebits : TAmount(), creditSide ? partnersCredits : TAmount()),
        line("300", W(debitNow) - W(debitBefore), debitSide ? partnersDebits : TAmount(), debitSide ? partnersCredits : TAmount()),
    };

    // Each line's movement taken without cash as far as its entries allow; what the group's cash
    // leaves over or short then moves the lines with room, as few of them as can take it, the
    // capital's first. Past every room, the capital's line takes the rest: the group's total holds.
    Wide taken = 0;
    for (EquityLine &l : lines) {
        l.WithoutCash = std::clamp(l.Moved, l.Low, l.High);
        taken += l.WithoutCash;
    }
    const Wide rest = withoutCash - taken;
    static constexpr std::array<std::array<int, 3>, 6> kOrders = {{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    std::array<EquityLine, 3> best = lines;
    int fewest = 4;
    for (const std::array<int, 3> &order : kOrders) {
        std::array<EquityLine, 3> tried = lines;
        Wide left = rest;
        for (const int i : order) {
            EquityLine &l = tried[i];
            const Wide room = left > 0 ? l.High - l.WithoutCash : l.WithoutCash - l.Low;
            const Wide move = std::min(room, left > 0 ? left : -left);
            l.WithoutCash += left > 0 ? move : -move;
            left -= left > 0 ? move : -move;
        }
        tried[0].WithoutCash += left;
        const int withCash = int(std::count_if(tried.begin(), tried.end(), [](const EquityLine &l) { return l.Moved != l.WithoutCash; }));
        if (withCash < fewest) fewest = withCash, best = tried;
    }

    EquityReading reading;
    reading.Capital = TAmount::fromWide(-best[0].WithoutCash);
    reading.PartnersCredit = TAmount::fromWide(best[1].WithoutCash);
    reading.PartnersDebit = TAmount::fromWide(-best[2].WithoutCash);

    // The books leave no choice where the total fixes every line: one line free to move, or every line
    // at the bound the total needs.
    Wide lowest = 0, highest = 0;
    QStringList free;
    for (const EquityLine &l : lines) {
        lowest += l.Low, highest += l.High;
        if (l.High > l.Low) free << QLatin1String(l.Number);
    }
    const bool fits = withoutCash >= lowest && withoutCash <= highest;
    if (!fits || (free.size() > 1 && withoutCash != lowest && withoutCash != highest)) {
        if (free.isEmpty()) free << QStringLiteral("350");
        std::sort(free.begin(), free.end());
        reading.Notes.push_back(
            {free, QStringLiteral("النقد الذي حرّكته حسابات الأموال الخاصة والشركاء معاً محسوب من ميزان المراجعة، وقيود السنة لا تحسم "
                                  "توزيعه بين الخانات: اعتُبر دون حركة نقدية %1 في رأس المال (101، 102، 109) و%2 في حسابات الشركاء "
                                  "الدائنة و%3 في حسابات الشركاء المدينة (450 إلى 459). %4")
                       .arg(Sided(TAmount::fromWide(best[0].WithoutCash)), Sided(TAmount::fromWide(best[1].WithoutCash)),
                            Sided(TAmount::fromWide(best[2].WithoutCash)), kTypeOverThem)});
    }
    // Until the user says on line 390 what was paid out of them, what the reserves and results lost
    // beyond a loss closed into them could have been paid out, not turned into capital or credited to
    // the partners.
    if (!paidTyped) {
        const TAmount reservesDebits = Entered(aContext, reserves, false, positive(reservesMoved)) - positive(-closed);
        Wide credited = 0;
        QStringList into;
        for (const EquityLine &l : best)
            if (l.WithoutCash < 0) {
                credited -= l.WithoutCash;
                into << QLatin1String(l.Number);
            }
        const TAmount transfer = TAmount::fromWide(std::min(W(positive(reservesDebits)), credited));
        if (transfer > TAmount()) {
            if (!into.contains(QStringLiteral("350"))) into.prepend(QStringLiteral("350"));
            std::sort(into.begin(), into.end());
            reading.Notes.push_back({into, QStringLiteral("اعتُبر %1 من رأس المال (101، 102، 109) محوَّلاً إليه من الاحتياطات والنتائج المدورة "
                                                          "(106، 11، 12) دون حركة نقدية، إذ لم يُدخل في الخانة 390 ما دُفع منها. %2")
                                               .arg(Named(transfer), into.size() > 1 ? kTypeOverThem : kTypeOver)});
        }
    }
    return reading;
}

QStringList TFOV_CH14::ReadingNotes(const CellContext &aContext) {
    QStringList notes;
    for (const Note &note : EquityMovedWithoutCash(aContext).Notes)
        notes << QStringLiteral("%1 %2: %3")
                     .arg(note.Lines.size() > 1 ? QStringLiteral("الخانات") : QStringLiteral("الخانة"),
                          note.Lines.join(QStringLiteral("، ")), note.Text);
    return notes;
}

TAmount TFOV_CH14::MovedWithoutCash(const CellContext &aContext, const QString &aLine) {
    if (aLine == QLatin1String("270")) return FixedAssetsLeftWithoutCash(aContext);
    if (aLine == QLatin1String("380")) {
        static const QStringList takenToResult = {QStringLiteral("782")};
        return SumAccountList(aContext, CellDefaultKind::DB, takenToResult);
    }
    if (aLine != QLatin1String("350") && aLine != QLatin1String("300") && aLine != QLatin1String("400")) return TAmount();
    const EquityReading reading = EquityMovedWithoutCash(aContext);
    return aLine == QLatin1String("350") ? reading.Capital : aLine == QLatin1String("300") ? reading.PartnersDebit : reading.PartnersCredit;
}

void TFOV_CH14::FreezeShownAmount(CellModel &aCell) {
    TTblAccCmpnt *table = aCell.Context().TblAccCmpnt();
    if (!table || aCell.Location().isEmpty()) return;
    CellStore store(*table);
    if (!store.Find(CellKey::ForYear(aCell.Location(), aCell.Context().WorkingYear()))) return;
    // A total past the largest amount is no amount to keep.
    if (IsPastLargestText(aCell.Text())) return;
    // The amount the cell shows, cents kept: a computed line is stored exactly, not overridden for
    // having cents.
    const TAmount shown = aCell.AmountValue();
    if (store.Amount() == shown) return;
    CellChanges changes;
    changes.Overridden = true;
    changes.Amount = shown;
    store.Write(changes);
}

void TFOV_CH14::Calculations(ScreenCells &c) {
    const auto v = [&c](const char *aLine, int aColumn) { return c.v(Code(aLine, aColumn)); };
    const auto set = [&c](const char *aLine, int aColumn, ScreenAmount aValue) { c.SetWhole(Code(aLine, aColumn), aValue); };
    const auto total = [&](const char *aTotal, std::initializer_list<const char *> aLines) {
        for (int column : {1, 2}) {
            ScreenAmount sum;
            for (const char *line : aLines) sum += v(line, column);
            set(aTotal, column, sum);
        }
    };
    // The net on the side of the larger total.
    const auto net = [&](const char *aNet, const char *aTotal) {
        const ScreenAmount a = v(aTotal, 1), b = v(aTotal, 2);
        if (a > b) {
            set(aNet, 1, a - b);
            set(aNet, 2, 0);
        } else {
            set(aNet, 2, b - a);
            set(aNet, 1, 0);
        }
    };

    // The equity's lines read what is left of the group's cash beside line 390 as it stands: read
    // again at every calculation, so that a typed 390 moves them at once.
    // A cell that already holds its amount is left as it is, its record untouched.
    const EquityReading equity = EquityMovedWithoutCash(c.Context());
    for (const Line &line : kLines) {
        if (!line.Number[0] || !IsEquityLine(line.Number)) continue;
        const ScreenAmount v = EquityLineAmount(c.Context(), line, equity);
        for (const int column : {1, 2}) {
            const QString code = Code(line.Number, column);
            const Column how = column == 1 ? line.Uses : line.Resources;
            const bool gets = (how == Column::Positive && v > 0) || (how == Column::Negative && v < 0);
            if (!c.Has(code) || c.v(code) == (gets ? (how == Column::Negative ? -v : v) : ScreenAmount())) continue;
            LineHandler(line, how, c[code], &equity);
        }
    }
    for (const char *code : {"CH14_155_2", "CH14_150_2", "CH14_130_1", "CH14_140_1"}) c.Store(QLatin1String(code), 0);
    total("160", {"120", "130", "140", "150", "155", "156"});
    net("165", "160");
    total("240", {"170", "180", "190", "200", "210", "220", "230"});
    net("250", "240");
    set("260", 1, 0);
    set("260", 2, 0);
    const ScreenAmount x = (v("165", 1) + v("250", 1)) - (v("165", 2) + v("250", 2));
    if (x > 0) set("260", 1, x);
    else set("260", 2, Abs(x));
    total("320", {"270", "280", "285", "300", "310"});
    net("330", "320");
    total("420", {"350", "360", "370", "380", "390", "400", "410"});
    net("430", "420");
    total("500", {"260", "330", "430"});
    set("510", 1, 0);
    set("510", 2, 0);
    const ScreenAmount t1 = v("260", 1) + v("330", 1) + v("430", 1), t2 = v("260", 2) + v("330", 2) + v("430", 2);
    // The balance goes on the side of the smaller total.
    if (t2 > t1) set("510", 1, t2 - t1);
    else set("510", 2, t1 - t2);
}

std::vector<std::pair<QString, QStringList>> TFOV_CH14::LineLists() {
    std::vector<std::pair<QString, QStringList>> lists;
    for (const Line &line : kLines)
        if (line.List[0]) lists.emplace_back(S(line.Number), ListOf(line.List));
    return lists;
}

void EnsureFOV_CH14(const CellContext &aContext, QWidget *aParent) {
    if (!FOV_CH14) FOV_CH14 = new TFOV_CH14(aContext, aParent);
}

}  // namespace zel
