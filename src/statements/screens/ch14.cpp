#include "statements/screens/ch14.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>

#include <QLabel>

#include "core/tables/company_tables.h"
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

// The lines whose accounts the equity's reading moves; the notes stand beside them and beside 390.
constexpr const char *kEquityLines[] = {"300", "350", "400"};
constexpr const char *kNotedLines[] = {"300", "350", "390", "400"};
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
        if (std::any_of(std::begin(kNotedLines), std::end(kNotedLines), [&line](const char *l) { return qstrcmp(l, line.Number) == 0; }))
            d.Label(NoteName(line.Number), QString());
    }
    // The notes follow the reading at every calculation: a typed 390 changes it at once.
    d.OnCalculated = [](StatementScreen &aScreen) {
        std::map<QString, QStringList> notes;
        for (const Note &note : EquityMovedWithoutCash(aScreen.Context()).Notes)
            for (const QString &line : note.Lines) notes[line] << note.Text;
        for (const char *line : kNotedLines)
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

// The equity group's lines as the reading solves them: the capital (350), the partners' accounts of
// debit balance (300) and of credit balance (400). Each line's movement (uses positive) and its own
// accounts' entries of the year; what moved it without cash (Taken, uses positive) comes from the
// reserves and results or the year before's result (the source), within those entries, so that the
// cash it shows, its movement less Taken, is within them too.
// Wide: the bounds of three lines added together may pass the largest amount where each line does not.
using Wide = __int128;
struct EquityLine {
    const char *Number;
    bool Partners;
    Wide Moved = 0, Debits = 0, Credits = 0;
    Wide OpeningDebit = 0, OpeningCredit = 0;  // the balances of the year before on each side
    Wide Taken = 0;
};
enum { kCapital, kPartnersDebit, kPartnersCredit };
using EquityLines = std::array<EquityLine, 3>;

// What the source may give the lines without cash: credits to any line (Out), debits to any line (Loss:
// the year before's loss closed into them) and debits to the capital alone (IntoCapital: a capital
// reduced against the losses carried forward).
struct Source {
    Wide Out = 0, Loss = 0, IntoCapital = 0;
};

// The most the lines of aLines other than aBut may have moved by debits without cash, the capital's
// taking the reserves' share first, with aLoss of the loss left.
Wide MostDebited(const EquityLines &aLines, const Source &aSource, int aBut, Wide aLoss) {
    Wide debits = 0, capital = 0;
    for (size_t i = 0; i < aLines.size(); ++i)
        if (int(i) != aBut) {
            debits += aLines[i].Debits;
            if (!aLines[i].Partners) capital = std::min(aSource.IntoCapital, aLines[i].Debits);
        }
    return std::min(debits, aLoss + capital);
}

Wide W(TAmount aAmount) { return aAmount.scaled(); }
Wide Positive(Wide a) { return a > 0 ? a : Wide(0); }

// The year's entries on one side of the accounts: the year's column less the opening balance it
// holds, at least what the balances moved by on that side.
Wide Entered(const CellContext &aContext, const QStringList &aFunds, bool aCredit, Wide aMovedOnSide) {
    Wide sum = 0;
    for (const QString &account : aFunds) sum += W(aCredit ? GetAccountCredit(aContext, account) : GetAccountDebit(aContext, account));
    sum -= W(SumAccountList(aContext, aCredit ? CellDefaultKind::PreviousYearCROnly : CellDefaultKind::PreviousYearDBOnly, aFunds));
    return std::max({sum, aMovedOnSide, Wide(0)});
}

// The partners' accounts one by one (the rows under 45 no other row is under), each on the line of its
// balance's side: a partner's loan and a loan to a partner are each the line's own. An account that
// changed sides moves both lines, each by its balance there; its other entries stay with its
// opening's side, an account with no balance in either year with the credit balances.
void ReadPartners(const CellContext &aContext, EquityLine &aDebit, EquityLine &aCredit) {
    using P = TTableBalanceToBePrinted;
    P *table = aContext.TableBalanceToBePrinted();
    if (!table) return;
    const int year = aContext.WorkingYear();
    table->SetOrderBySpecificYear(year);
    const QString partners = QStringLiteral("45");
    struct Account {
        QString Code;
        Wide Before, Now, Debits, Credits;  // balances debit positive; the year's entries
    };
    std::vector<Account> accounts;
    for (bool found = table->findNearest({year, partners}); found && !table->eof() && table->hasCurrentRecord(); table->next()) {
        const QString code = table->FldRdString(P::ACCCODE);
        if (!code.startsWith(partners)) break;
        if (code.size() < 3) continue;
        // A row with rows under it sums them.
        if (!accounts.empty() && code.startsWith(accounts.back().Code)) accounts.pop_back();
        const Wide before = W(table->FldRdAmount(P::SOLDEDBPREVYEAR)) - W(table->FldRdAmount(P::SOLDECRPREVYEAR));
        const Wide now = W(table->FldRdAmount(P::SOLDEDB)) - W(table->FldRdAmount(P::SOLDECR));
        accounts.push_back({code, before, now, Positive(W(table->FldRdAmount(P::DEBIT)) - Positive(before)),
                            Positive(W(table->FldRdAmount(P::CREDIT)) - Positive(-before))});
    }
    for (Account &a : accounts) {
        // Entries at least what the balance moved by on each side.
        a.Debits = std::max(a.Debits, Positive(a.Now - a.Before));
        a.Credits = std::max(a.Credits, Positive(a.Before - a.Now));
        const Wide debitBefore = Positive(a.Before), debitNow = Positive(a.Now), creditBefore = Positive(-a.Before),
                   creditNow = Positive(-a.Now);
        aDebit.Moved += debitNow - debitBefore;
        aDebit.OpeningDebit += debitBefore, aCredit.OpeningCredit += creditBefore;
        aCredit.Moved += creditBefore - creditNow;
        // What brought each side's balance to or from nought is that side's; the rest of the turnover
        // goes with the opening's side.
        Wide debits = a.Debits, credits = a.Credits;
        const Wide creditGone = std::min(creditBefore, debits), debitGone = std::min(debitBefore, credits);
        if (creditBefore > 0 && debitNow > 0) {
            aCredit.Debits += creditGone, debits -= creditGone;
            aDebit.Debits += debitNow, debits -= debitNow;
            aCredit.Debits += Positive(debits), aCredit.Credits += credits;
        } else if (debitBefore > 0 && creditNow > 0) {
            aDebit.Credits += debitGone, credits -= debitGone;
            aCredit.Credits += creditNow, credits -= creditNow;
            aDebit.Debits += debits, aDebit.Credits += Positive(credits);
        } else {
            EquityLine &line = debitBefore > 0 || debitNow > 0 ? aDebit : aCredit;
            line.Debits += debits, line.Credits += credits;
        }
    }
}

// Whether the line aAt may have moved by aTaken without cash, the other two lines taking the rest of
// aTotal within their entries and what the source has left.
bool Fits(const EquityLines &aLines, const Source &aSource, Wide aTotal, int aAt, Wide aTaken) {
    const EquityLine &own = aLines[size_t(aAt)];
    if (aTaken < -own.Credits || aTaken > own.Debits) return false;
    const Wide out = Positive(-aTaken), in = Positive(aTaken);
    if (out > aSource.Out) return false;
    const Wide lossLeft = aSource.Loss - (own.Partners ? in : Positive(in - aSource.IntoCapital));
    if (lossLeft < 0) return false;
    Wide credits = 0;
    for (size_t i = 0; i < aLines.size(); ++i)
        if (int(i) != aAt) credits += aLines[i].Credits;
    const Wide rest = aTotal - aTaken;
    return rest >= -std::min(aSource.Out - out, credits) && rest <= MostDebited(aLines, aSource, aAt, lossLeft);
}

// The least and the most the line aAt may have moved without cash, from a reading that fits.
std::pair<Wide, Wide> Range(const EquityLines &aLines, const Source &aSource, Wide aTotal, int aAt) {
    const Wide fits = aLines[size_t(aAt)].Taken;
    Wide low = -aLines[size_t(aAt)].Credits, high = fits;
    while (low < high) {
        const Wide mid = low + (high - low) / 2;
        if (Fits(aLines, aSource, aTotal, aAt, mid)) high = mid;
        else low = mid + 1;
    }
    const Wide least = low;
    low = fits, high = aLines[size_t(aAt)].Debits;
    while (low < high) {
        const Wide mid = low + (high - low + 1) / 2;
        if (Fits(aLines, aSource, aTotal, aAt, mid)) low = mid;
        else high = mid - 1;
    }
    return {least, low};
}

// The reading of aTotal over the lines: every line moved without cash the same way, the least the books
// allow, so that as few lines as can be show a movement that is not their cash; each line first as far
// as its own movement, in the order that leaves the most lines at their own movement, the capital's
// first where orders tie. The total is within what the lines and the source can take.
EquityLines Read(const EquityLines &aLines, const Source &aSource, Wide aTotal) {
    static constexpr std::array<std::array<int, 3>, 6> kOrders = {
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    const bool in = aTotal > 0;
    EquityLines best = aLines;
    int most = -1;
    for (const std::array<int, 3> &order : kOrders) {
        EquityLines tried = aLines;
        Wide left = in ? aTotal : -aTotal, out = aSource.Out, loss = aSource.Loss, intoCapital = aSource.IntoCapital;
        for (const bool ownMovement : {true, false})
            for (const int i : order) {
                EquityLine &l = tried[size_t(i)];
                const Wide taken = in ? l.Taken : -l.Taken;
                Wide room = std::min((in ? l.Debits : l.Credits) - taken, !in ? out : l.Partners ? loss : intoCapital + loss);
                if (ownMovement) room = std::min(room, Positive((in ? l.Moved : -l.Moved) - taken));
                const Wide take = std::min(Positive(room), left);
                l.Taken += in ? take : -take;
                left -= take;
                if (!in) out -= take;
                else if (l.Partners) loss -= take;
                else {
                    const Wide reserves = std::min(take, intoCapital);
                    intoCapital -= reserves, loss -= take - reserves;
                }
            }
        if (left != 0) continue;
        const int atOwnMovement = int(std::count_if(tried.begin(), tried.end(), [](const EquityLine &l) { return l.Moved == l.Taken; }));
        if (atOwnMovement > most) most = atOwnMovement, best = tried;
    }
    return best;
}

QString Sided(TAmount aAmount) {
    if (aAmount.isZero()) return Named(aAmount);
    return QStringLiteral("%1 %2").arg(Named(Abs(aAmount)), aAmount < TAmount() ? QStringLiteral("دائن") : QStringLiteral("مدين"));
}

// What a line's accounts are, as the notes name them.
QString AccountsOf(int aLine) {
    switch (aLine) {
    case kCapital: return QStringLiteral("رأس المال (101، 102، 109)");
    case kPartnersDebit: return QStringLiteral("حسابات الشركاء المدينة (450 إلى 459)");
    default: return QStringLiteral("حسابات الشركاء الدائنة (450 إلى 459)");
    }
}

}  // namespace

TFOV_CH14::EquityReading TFOV_CH14::EquityMovedWithoutCash(const CellContext &aContext) {
    static const QStringList result = ListOf("7,6"), capital = ListOf(kCapitalFunds), reserves = ListOf(kReservesAndResults);
    using Kind = CellDefaultKind;
    const auto sum = [&aContext](Kind aKind, const QStringList &aLines) { return W(SumAccountList(aContext, aKind, aLines)); };

    // Every entry between two accounts of the group moves no cash. The reserves and results, with the
    // year before's result closed into the group, are the source of what the other three lines moved
    // without cash; what they paid out or took in for cash is 370 and 390 as the user typed them.
    const Wide closed = sum(Kind::PreviousYearCR, result);
    const Wide reservesMoved = sum(Kind::DB, reserves) - sum(Kind::PreviousYearDB, reserves);
    Wide paid = 0;
    bool paidTyped = false;
    for (const char *line : {"370", "390"}) {
        const QString uses = Code(line, 1), resources = Code(line, 2);
        paid += W(GetLocationAmount(aContext, uses)) - W(GetLocationAmount(aContext, resources));
        paidTyped = paidTyped || IsLocationOverridden(aContext, uses) || IsLocationOverridden(aContext, resources);
    }
    paidTyped = paidTyped || paid != 0;
    // What the three lines' movements hold beyond their cash, uses positive.
    const Wide total = paid - closed - reservesMoved;

    EquityLines lines = {EquityLine{"350", false}, EquityLine{"300", true}, EquityLine{"400", true}};
    EquityLine &funds = lines[kCapital];
    funds.Moved = sum(Kind::DB, capital) - sum(Kind::PreviousYearDB, capital);
    funds.Debits = Entered(aContext, capital, false, Positive(funds.Moved));
    funds.Credits = Entered(aContext, capital, true, Positive(-funds.Moved));
    const Wide capitalBefore = sum(Kind::PreviousYearDB, capital);
    funds.OpeningDebit = Positive(capitalBefore), funds.OpeningCredit = Positive(-capitalBefore);
    ReadPartners(aContext, lines[kPartnersDebit], lines[kPartnersCredit]);

    // The source: the reserves' and results' entries less what was paid from them for cash, and the
    // year before's result. A company that carries its results forward closes it into them, as far as
    // their entries hold it; the others into their capital or partners' accounts.
    const Wide reservesDebits = Entered(aContext, reserves, false, Positive(reservesMoved));
    const Wide reservesCredits = Entered(aContext, reserves, true, Positive(-reservesMoved));
    const QChar type = aContext.CompanyType();
    const bool carriesResults = type != QLatin1Char('A') && type != QLatin1Char('B') && type != QLatin1Char('M');
    const Wide profit = Positive(closed), loss = Positive(-closed);
    const Wide profitKept = carriesResults ? std::min(profit, reservesCredits) : 0;
    const Wide lossKept = carriesResults ? std::min(loss, reservesDebits) : 0;
    const Wide reservesGave = Positive(reservesDebits - lossKept - Positive(paid));
    Source source;
    source.Out = reservesGave + profit - profitKept;
    source.Loss = loss - lossKept;
    source.IntoCapital = Positive(reservesCredits - profitKept - Positive(-paid));

    // What no line can hold stays out of them: 510 then differs from the change in cash by it.
    const auto hold = [&source](const EquityLines &aLines, Wide aTotal) {
        Wide credits = 0;
        for (const EquityLine &l : aLines) credits += l.Credits;
        return std::clamp(aTotal, -std::min(source.Out, credits), MostDebited(aLines, source, -1, source.Loss));
    };
    // The year before's result closed into an opening balance it runs against (a loss into the
    // capital's credit balance) may stand netted with that opening in the account's columns. Where the
    // entries seen cannot hold it, it was closed so, whole as far as the opening allows, the capital's
    // first; any line that could hold it otherwise is then open to another reading.
    std::array<Wide, 3> netted{};
    QStringList nettedInto;
    {
        const Wide seen = hold(lines, total);
        const bool lossUnseen = total > seen && source.Loss > 0, profitUnseen = total < seen && profit > profitKept;
        Wide lossLeft = lossUnseen ? source.Loss : 0, profitLeft = profitUnseen ? std::min(source.Out, profit - profitKept) : 0;
        for (const int i : {kCapital, kPartnersCredit, kPartnersDebit}) {
            EquityLine &l = lines[size_t(i)];
            if ((lossUnseen && (l.OpeningCredit > 0 || l.Debits > 0)) || (profitUnseen && (l.OpeningDebit > 0 || l.Credits > 0)))
                nettedInto << QLatin1String(l.Number);
            const Wide debit = std::min(lossLeft, l.OpeningCredit), credit = std::min(profitLeft, l.OpeningDebit);
            lossLeft -= debit, profitLeft -= credit;
            netted[size_t(i)] = debit - credit;
            l.Moved -= netted[size_t(i)];
            source.Loss -= debit, source.Out -= credit;
        }
    }
    Wide nettedTotal = 0;
    for (const Wide n : netted) nettedTotal += n;
    const Wide held = hold(lines, total - nettedTotal) + nettedTotal;
    EquityLines read = Read(lines, source, held - nettedTotal);
    // A partner's credit account turned into capital moves no cash: read so as far as the capital's
    // credits and the partners' debits the source left allow.
    const Wide turned = std::min(read[kCapital].Credits - Positive(-read[kCapital].Taken),
                                 read[kPartnersCredit].Debits - Positive(read[kPartnersCredit].Taken));

    // Whether another reading fits, from the reading of what the entries seen hold.
    std::array<std::pair<Wide, Wide>, 3> ranges;
    for (int i = 0; i < int(read.size()); ++i) ranges[size_t(i)] = Range(read, source, held - nettedTotal, i);
    for (size_t i = 0; i < read.size(); ++i) read[i].Taken += netted[i];

    EquityReading reading;
    reading.Capital = TAmount::fromWide(turned - read[kCapital].Taken);
    reading.PartnersDebit = TAmount::fromWide(-read[kPartnersDebit].Taken);
    reading.PartnersCredit = TAmount::fromWide(read[kPartnersCredit].Taken + turned);
    reading.Unread = TAmount::fromWide(total - held);

    // Where another reading fits the entries line by line: a line that may have moved otherwise
    // without cash, or the capital's credits and the partners' debits brought in and paid out for cash.
    QStringList open;
    QStringList taken;
    for (int i = 0; i < int(read.size()); ++i) {
        const bool otherwiseNetted = nettedInto.size() > 1 && nettedInto.contains(QLatin1String(read[size_t(i)].Number));
        if (ranges[size_t(i)].first == ranges[size_t(i)].second && !otherwiseNetted) continue;
        open << QLatin1String(read[size_t(i)].Number);
        taken << QStringLiteral("%1 في %2").arg(Sided(TAmount::fromWide(read[size_t(i)].Taken)), AccountsOf(i));
    }
    if (!open.isEmpty() || turned > 0) {
        QString text = QStringLiteral("قيود السنة في حسابات الأموال الخاصة والشركاء تحتمل أكثر من قراءة.");
        if (!taken.isEmpty()) text += QStringLiteral(" اعتُبر دون حركة نقدية %1.").arg(taken.join(QStringLiteral(" و")));
        if (turned > 0) {
            text += QStringLiteral(" اعتُبر %1 من حسابات الشركاء الدائنة (450 إلى 459) محوَّلاً إلى رأس المال (101، 102، 109) دون "
                                   "حركة نقدية، وقد يكون نقداً دخل رأس المال وخرج من حسابات الشركاء.")
                        .arg(Named(TAmount::fromWide(turned)));
            for (const char *line : {"350", "400"})
                if (!open.contains(QLatin1String(line))) open << QLatin1String(line);
        }
        std::sort(open.begin(), open.end());
        reading.Notes.push_back({open, text + QLatin1Char(' ') + (open.size() > 1 ? kTypeOverThem : kTypeOver)});
    }
    // Until the user says on line 390 (or 370) what was paid out of them, what the reserves and results
    // gave the lines could have been paid out for cash, and the lines' credits brought in for cash.
    if (!paidTyped) {
        Wide transfer = std::min(reservesGave, Positive(-read[kCapital].Taken) + Positive(-read[kPartnersDebit].Taken) +
                                                   Positive(-read[kPartnersCredit].Taken));
        QStringList into, parts;
        for (const int i : {kCapital, kPartnersCredit, kPartnersDebit}) {
            const Wide part = std::min(transfer, Positive(-read[size_t(i)].Taken));
            if (part <= 0) continue;
            transfer -= part;
            into << QLatin1String(read[size_t(i)].Number);
            parts << QStringLiteral("%1 من %2").arg(Named(TAmount::fromWide(part)), AccountsOf(i));
        }
        std::sort(into.begin(), into.end());
        if (into == QStringList{QStringLiteral("350")})
            reading.Notes.push_back({into, QStringLiteral("اعتُبر %1 محوَّلاً إليه من الاحتياطات والنتائج المدورة (106، 11، 12) دون حركة نقدية، "
                                                          "إذ لم يُدخل في الخانة 390 ما دُفع منها. %2")
                                               .arg(parts.front(), kTypeOver)});
        else if (!into.isEmpty())
            reading.Notes.push_back({into, QStringLiteral("اعتُبر %1 محوَّلاً من الاحتياطات والنتائج المدورة (106، 11، 12) دون حركة نقدية، "
                                                          "إذ لم يُدخل في الخانة 390 ما دُفع منها. %2")
                                               .arg(parts.join(QStringLiteral(" و")), kTypeOverThem)});
    }
    // What no line holds: how much, and where the user says it.
    if (total != held) {
        const QString typed = paidTyped ? QStringLiteral("، بعد ما أُدخل في الخانتين 370 و390،") : QString();
        const QString text =
            total < held ? QStringLiteral("لا تقابل قيود رأس المال وحسابات الشركاء %1 نقصت به الاحتياطات والنتائج المدورة (106، 11، 12، 13) "
                                          "ونتيجة السنة السابقة%2 فيختلف صافي الخانة 510 عن تغيّر الأموال الجاهزة بهذا المبلغ. ما دُفع "
                                          "منها نقداً يُدخل في الخانة 390 (1)، وما دُفع من الاحتياطات في الخانة 370 (1).")
                         : QStringLiteral("لا تقابل قيود رأس المال وحسابات الشركاء %1 زادت به الاحتياطات والنتائج المدورة (106، 11، 12، 13) "
                                          "ونتيجة السنة السابقة%2 فيختلف صافي الخانة 510 عن تغيّر الأموال الجاهزة بهذا المبلغ. ما دخلها "
                                          "نقداً يُدخل في الخانة 370 (2) أو 390 (2)، وما أُدخل في الخانتين ولم يُدفع يُحذف منهما.");
        reading.Notes.push_back({{QStringLiteral("390")}, text.arg(Named(TAmount::fromWide(total < held ? held - total : total - held)),
                                                                  typed.isEmpty() ? QStringLiteral("،") : typed)});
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
