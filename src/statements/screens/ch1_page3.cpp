#include "statements/screens/ch1_page3.h"

#include <cstdlib>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "statements/cells/tasarih_edit.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

QString Code(int aLine) { return QStringLiteral("CH1_%1").arg(aLine); }

CellDeclaration C1(int aLine, K aKind) { return Cell(Code(aLine)).Kind(aKind).Recalc(); }

// A tax the user enters in 2017, where the computed one is only a floor; a total in other years.
// The cell loads as that kind, so an entered tax shows, and stays, from the first calculation.
CellDeclaration TaxOf2017(int aLine) {
    return C1(aLine, K::tshSum).KindByYear([](int aYear) { return aYear == 2017 ? K::tshAmount : K::tshSum; });
}

// ---- amounts on the scaled integer ----

using Int128 = __int128;

// aValue / aDivisor rounded toward +infinity, as an amount.
TAmount CeilDiv(Int128 aValue, Int128 aDivisor) {
    // Integer division drops the fraction toward zero, so the quotient needs one more only when
    // the exact result is positive: 7 / 2 gives 3 and becomes 4, while -7 / 2 gives -3, which is
    // already the ceiling. The remainder test keeps exact divisions as they are.
    Int128 q = aValue / aDivisor;
    if (aValue % aDivisor != 0 && (aValue > 0) == (aDivisor > 0)) ++q;
    return TAmount::fromWide(q);
}


// Forms 3 to 6 take the branch that works out the taxes; 7, the offshore value, lies outside the
// range.
bool CapitalForm(int aForm) { return aForm >= 3 && aForm <= 6; }

// Compared with CompanyChakl, both to choose the cells locked after loading and to choose the
// offshore steps.
constexpr int kOffshore = 7;

// The page's cells as the steps read and write them: every amount read back from its cell.
struct Page3 {
    // Both references are borrowed: a Page3 is built for one calculation and must not outlive the
    // cells or the inputs it was given.
    ScreenCells &c;
    const Page3ScreenInputs &in;
    // The multiple that Up rounds to, looked up for the working year.
    TAmount unit;

    // Reads the cell at the moment of the call, so a step sees what earlier steps of the same run
    // wrote. Moving a step above the one that fills its line makes it use the figure left from
    // before.
    TAmount A(int aLine) const { return c.v(Code(aLine)).Amount(); }
    TAmount Sum(std::initializer_list<int> aLines) const {
        TAmount sum;
        for (int line : aLines) sum += A(line);
        return sum;
    }
    TAmount Up(TAmount aAmount) const { return RoundUpToMultiple(aAmount, unit); }
    // Show writes the amount as the cell's text, while Set goes through Store, which also keeps it
    // in the cell's record. Taxes and penalties mostly use Set; subtotals that can be rebuilt from
    // other lines mostly use Show.
    void Show(int aLine, TAmount aAmount) const { c.SetAmountText(Code(aLine), aAmount); }
    void Set(int aLine, TAmount aAmount) const { c.Store(Code(aLine), aAmount); }
    void Clear(int aLine) const { c.Clear(Code(aLine)); }
    // Puts a visible 0 in the cell, where Clear empties it; the branches differ in which of the
    // two they use for the side that does not apply.
    void Zero(int aLine) const { c[Code(aLine)].SetText(QStringLiteral("0")); }
    void Lock(int aLine) const { c.Lock(Code(aLine)); }
    void Unlock(int aLine) const { c.Unlock(Code(aLine)); }
    bool Late() const { return in.MonthsLate >= 1; }
    TAmount Penalty(TAmount aBase) const { return page3::Penalty(aBase, in.Year, in.MonthsLate); }

    // The income-tax rate on a base by year: 15 % up to 2016, the floor of 2017, 17 % from 2018.
    // Sets the line from its base, keeping a larger entered amount in 2017.
    void TaxLine(int aLine, int aBaseLine, std::int64_t a2017Numerator, std::int64_t a2017Denominator) const {
        const TAmount base = A(aBaseLine);
        // A zero base gives a zero tax in every year. This comes before the 2017 case, so an
        // amount entered there does not survive without a base.
        if (base.isZero()) return Set(aLine, TAmount());
        if (in.Year <= 2016) return Set(aLine, Up(page3::Portion(base, 15, 100)));
        if (in.Year == 2017) {
            const TAmount t = Up(page3::Portion(base, a2017Numerator, a2017Denominator));
            if (t > A(aLine)) Set(aLine, t);
            return;
        }
        Set(aLine, Up(page3::Portion(base, 17, 100)));
    }

    // A penalty line of branch 1 beside line 152: 0 without a penalty or months late, else rounded up.
    void PenaltyLine(int aLine, TAmount aBase) const {
        // The minimum applies only to a penalty above zero, so a line without tax is not charged
        // one. Rounding comes last, after the cap, and the stored figure may therefore pass the
        // cap by less than one unit.
        TAmount s = Penalty(aBase);
        if (s > TAmount()) s = page3::MinimumAndCap(s, page3::MinimumPenalty(aLine, in.LegalForm, in.Year), aBase);
        Set(aLine, s.isZero() || !Late() ? TAmount() : Up(s));
    }

    // Lines 160 to 168 from 160 and 157 + 132 as they stand; 162 rounded up when aRoundBalance.
    void Balances(bool aRoundBalance, bool aClearTheOther) const {
        TAmount d = A(160) - Abs(A(161));
        if (aRoundBalance) d = Up(d);
        if (d > TAmount()) {
            Show(162, d);
            aClearTheOther ? Clear(168) : Zero(168);
        } else {
            aClearTheOther ? Clear(162) : Zero(162);
            Show(168, Abs(d));
        }
        Show(165, Sum({157, 132}));
        const TAmount e = A(165) - Abs(A(166));
        if (e > TAmount()) Show(167, Up(e));
        else Zero(167);
        Set(163, Sum({162, 167}));
    }

    void CapitalCompany() const {
        // 1. Taxable profit or remaining deficit.
        const TAmount d = A(101) - A(102) - A(103) - A(104);
        if (d >= TAmount()) {
            Show(105, d);
            Clear(106);
        } else {
            Show(106, Abs(d));
            Clear(105);
        }
        // A zero result leaves nothing to set against these lines, so they are closed to entry;
        // any other result, profit or deficit, opens them again.
        for (int line : {105, 107, 108, 109}) d.isZero() ? Lock(line) : Unlock(line);
        if (d.isZero()) Clear(109);
        // 2-4. Deficits carried, improvement profits.
        if (A(110) > A(111)) Show(112, A(110) - A(111));
        else Clear(112);
        Show(114, Sum({112, 113}));
        if (!A(113).isZero()) {
            Unlock(115);
            Unlock(116);
        } else {
            for (int line : {115, 116}) {
                Lock(line);
                Clear(line);
            }
        }
        Show(119, Sum({117, 118}));
        Show(157, A(151));
        // 5-9. The taxes.
        TaxLine(121, 105, 1536164, 10000000);
        const TAmount net = A(121) - A(122);
        Set(123, net < TAmount() ? TAmount() : Up(net));
        ImprovementTax();
        TaxLine(126, 120, 15, 100);
        Show(128, Sum({123, 124, 125, 126, 127}));
        Set(127, Up(A(127)));
        // 10. The penalty on the income tax.
        TAmount s = Penalty(A(123));
        if (!s.isZero()) s = page3::MinimumAndCap(s, page3::MinimumPenalty(152, in.LegalForm, in.Year), A(123));
        if (!Late()) {
            // Stored 0, so that no earlier penalty is printed for a declaration that is not late.
            Set(152, TAmount());
            Clear(152);
        } else if (A(101) > TAmount() && A(101) - A(102) - A(103) - A(104) >= TAmount()) {
            Set(152, Up(s));
        }
        // 11-14. The other penalties.
        if (A(126) > TAmount()) PenaltyLine(155, A(123) + A(126));
        PenaltyLine(153, A(124));
        PenaltyLine(154, A(125));
        if (A(126) > TAmount()) PenaltyLine(156, A(127));
        // 15-18.
        if (!Late()) Set(157, TAmount());
        else Show(157, Sum({152, 153, 154, 155, 156}));
        Show(160, Sum({128, 130}));
        Clear(162);
        Balances(true, true);
    }

    // Line 124 from 119 at 15 %, a larger amount kept (rounded up in branch 1).
    void ImprovementTax(bool aRoundKept = true) const {
        if (A(119) <= TAmount()) return Set(124, TAmount());
        const TAmount t = Up(page3::Portion(A(119), 15, 100));
        if (t > A(124)) Set(124, t);
        else if (aRoundKept) Set(124, Up(A(124)));
    }

    // The offshore steps take the year's minimum directly, because MinimumPenalty has none for
    // form 7. Profit and deficit lines are not touched: PrepareCells has stored them as 0 and
    // locked them.
    void Offshore() const {
        const TAmount yearMinimum = page3::YearMinimumPenalty(in.Year);
        // 1. Penalties on the improvement tax (read before step 4 updates it) and on non-residents.
        for (const auto &[line, base] : {std::pair{153, 124}, std::pair{154, 125}}) {
            TAmount s = Penalty(A(base));
            if (s > TAmount()) s = page3::MinimumAndCap(s, yearMinimum, A(base));
            Set(line, s.isZero() || !Late() ? TAmount() : Up(s));
        }
        // 2. The penalty of the annual lump-sum tax, rounded before the rule.
        TAmount s = Up(Penalty(A(130)));
        if (s > TAmount()) s = page3::MinimumAndCap(s, yearMinimum, A(130));
        // 3.
        if (!Late()) Set(157, TAmount());
        else Show(157, Sum({152, 153, 154, 155, 156}));
        Set(132, Late() ? s : TAmount());
        // 4-5.
        Show(119, Sum({117, 118}));
        ImprovementTax(false);
        Show(128, Sum({123, 124, 125, 126, 127}));
        Show(160, Sum({128, 130}));
        // 6-7.
        Balances(false, false);
    }

    void OtherForm() const {
        const TAmount d = Sum({101, 102, 103, 104});
        if (d >= TAmount()) {
            Show(105, d);
            Zero(106);
        } else {
            Show(106, d);
            Zero(105);
        }
        Show(109, Sum({106, 107, 108}));
        Show(112, A(110) - A(111));
        Show(114, Sum({112, 113}));
        Show(116, A(114) - A(115));
        Show(119, Sum({117, 118}));
        Show(128, Sum({123, 124, 125, 126, 127}));
        Show(157, A(151));
        Clear(132);
        Lock(132);
        Clear(162);
        Balances(false, false);
    }
};

// The cells an offshore company does not fill, and those only it fills.
const int kOffshoreLocked[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                               121, 122, 123, 126, 127, 152, 155, 156};
const int kOffshoreOnly[] = {130, 132};

const QString kTaxCaption = QStringLiteral("تصريح ضريبـــة الدخل");

}  // namespace

namespace page3 {

// Parts per million for each month late: 50000 is 5 % a month before 2024, and 100000 is 10 % from
// 2024.
std::int64_t PenaltyFactor(int aYear) { return aYear < 2024 ? 50000 : 100000; }

// Simple, not compound: a base of 1,000,000 three months late gives 150,000 for 2023 and 300,000
// for 2024. The product is formed in 128 bits because the scaled base times the factor could
// overflow 64. Zero months give zero.
TAmount Penalty(TAmount aBase, int aYear, int aMonthsLate) {
    return CeilDiv(Int128(aBase.scaled()) * PenaltyFactor(aYear) * aMonthsLate, Int128(1000000));
}

// Multiplies before dividing, so that the only rounding is the final one, upward in the last digit
// of the scaled amount; rounding to the year's unit is left to the caller.
TAmount Portion(TAmount aBase, std::int64_t aNumerator, std::int64_t aDenominator) {
    return CeilDiv(Int128(aBase.scaled()) * aNumerator, Int128(aDenominator));
}

TAmount YearMinimumPenalty(int aYear) { return TAmount::fromInt(aYear < 2024 ? 750000 : 6750000); }

std::optional<TAmount> MinimumPenalty(int aLine, int aLegalForm, int aYear) {
    if (aLegalForm == 4) return TAmount::fromInt(500000);
    const bool joint = aLegalForm == 6, limitedByShares = aLegalForm == 5;
    if (!joint && !limitedByShares) return std::nullopt;
    switch (aLine) {
    case 152: case 153: return YearMinimumPenalty(aYear);
    case 154: case 155: return TAmount::fromInt(750000);
    case 156: return joint ? std::optional<TAmount>(TAmount::fromInt(750000)) : std::nullopt;
    default: return std::nullopt;
    }
}

// The minimum is tested first and returned without looking at the cap: 100,000 with a minimum of
// 750,000 gives 750,000 even if the cap is 400,000. The cap matters for long delays; at 5 % a
// month the penalty passes its base from the 21st month.
TAmount MinimumAndCap(TAmount aPenalty, std::optional<TAmount> aMinimum, TAmount aCap) {
    if (aMinimum && aPenalty < *aMinimum) return *aMinimum;
    return aPenalty > aCap ? aCap : aPenalty;
}

TAmount RoundingUnit(int aYear) { return TAmount::fromInt(TTblIncomeTax::GetIncomeTaxRoundingAmount(aYear)); }

}  // namespace page3

// Without a workspace only the year is filled in and the other inputs keep their defaults. The
// legal form and CompanyChakl are read from the same field but tested separately by the
// calculation.
Page3ScreenInputs Page3InputsOf(const CellContext &aContext) {
    Page3ScreenInputs in;
    in.Year = aContext.WorkingYear();
    if (const TZelWorkspace *ws = aContext.Workspace()) {
        in.MonthsLate = ws->DeclarationDates.MonthsLate;
        // The legal-form combo of the open company holds the index FCompanyChakl keeps.
        in.LegalForm = ws->FCompanyChakl;
        in.CompanyChakl = ws->FCompanyChakl;
    }
    return in;
}

// ---- TFPage3 ----

TFPage3::TFPage3(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFPage3::Declaration() {
    ScreenDeclaration d(QStringLiteral("FPage3"), kTaxCaption);
    d.Header(QStringLiteral("QRHeader"), 1, HeaderCopy::OnShow);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Label(QStringLiteral("PageLabel"), QStringLiteral("صفحة 3/3"));
    d.CalculateOnActivate = false;
    // One line, one cell; the two-column tax lines further down use taxRow instead.
    const auto row = [&d](int aLine, const QString &aCaption, K aKind) { d.Row(QString::number(aLine), aCaption).Add(C1(aLine, aKind)); };
    const K pos = K::tshPostiveAmount, sum = K::tshSum, sgn = K::tshAmount;

    d.Heading(QStringLiteral("أ- في حال كانت نتيجة الدورة المالية الحالية ربحاً"));
    row(101, QStringLiteral("ربح الدورة الحالية (ش13)"), pos);
    d.Heading(QStringLiteral("ينزل"));
    row(102, QStringLiteral("خسارة ناتجة عن التفرغ عن أصول رأسمالية قابلة للأستهلاك (ش23)"), pos);
    row(103, QStringLiteral("عجز مدور (ش 21)"), pos);
    row(104, QStringLiteral("اعفاءات مؤقتة (ش 33و34 )"), pos);
    row(105, QStringLiteral("الربح الخاضع للضريبة"), sum);
    row(106, QStringLiteral("أو عجز باق"), sum);
    d.Heading(QStringLiteral("ينزل"));
    row(107, QStringLiteral("أرباح اعادة التخمين المستخدمة في اطفاءعجز مدور (ش 21 و 25)"), pos);
    row(108, QStringLiteral("صافي أرباح التفرغ عن أصول رأسمالية مستخدمة في اطفاء خسائر (ش 21 و 23)"), pos);
    row(109, QStringLiteral("رصيد العجز المدور للسنة القادمة  بعد تنزيل العجز الساقط بمرور الزمن"), pos);

    d.Heading(QStringLiteral("ب- في حال كانت نتيجة الدورة المالية الحالية خسارة"));
    row(110, QStringLiteral("عجز مدور (ش 21)"), pos);
    d.Heading(QStringLiteral("ينزل:"));
    row(111, QStringLiteral("أرباح اعادة التخمين المستخدمة في اطفاء عجز مدور (ش 21 و 25)"), pos);
    row(112, QStringLiteral("رصيد العجز المدور"), sum);
    d.Heading(QStringLiteral("يضاف:"));
    row(113, QStringLiteral("خسائر الدورة المالية الحالية"), pos);
    row(114, QStringLiteral("مجموع العجز والخسائر"), sum);
    d.Heading(QStringLiteral("ينزل:"));
    row(115, QStringLiteral("صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في اطفاء خسائر (ش 21 و 23)"), pos);
    row(116, QStringLiteral("رصيد العجز المدور للسنة القادمة  بعد تنزيل العجز الساقط بمرور الزمن"), sgn);

    d.Heading(QStringLiteral("ج- أرباح التحسين الخاضعة للضريبة - المادة 45 (بما فيها شركات الاوف شور)"));
    row(117, QStringLiteral("أرباح اعادة التخمين المستخدمة لاغراض غير اطفاء الخسائر (ش 25)"), pos);
    row(118, QStringLiteral("رصيد أرباح التفرغ عن أصول رأسمالية"), pos);
    row(119, QStringLiteral("مجموع أرباح التحسين الخاضعة للضريبة (مادة 45)"), sum);

    d.Heading(QStringLiteral("د- احتساب الضريبة"));
    d.Heading(QStringLiteral("الضريبة (2) | غرامة التحقق(3)"));
    const auto taxRow = [&d](int aTax, int aPenalty, const QString &aCaption, K aTaxKind, K aPenaltyKind) {
        d.Row(QStringLiteral("%1 / %2").arg(aTax).arg(aPenalty), aCaption).Add(C1(aTax, aTaxKind)).Add(C1(aPenalty, aPenaltyKind));
    };
    d.Row(QStringLiteral("121 / 150"), QStringLiteral("الضريبة المتوجبة على الأرباح التجارية والصناعية وغير التجارية"))
        .Add(TaxOf2017(121))
        .Add(C1(150, sum));
    taxRow(122, 151, QStringLiteral("ينزل: إعفاءات خاصة وأو ضريبة المادة 51 من القانون رقم 2003/497"), pos, sum);
    taxRow(123, 152, QStringLiteral("رصيد الضريبة المتوجبة على الأرباح التجارية والصناعية وغير التجارية"), sum, sgn);
    taxRow(124, 153, QStringLiteral("الضريبة المتوجبة على أرباح التحسين"), pos, sum);
    taxRow(125, 154, QStringLiteral("الضريبة المتوجبة عن مبالغ مدفوعة لغير المقيمين (بيان رقم ش 26"), pos, sum);
    d.Row(QStringLiteral("126 / 155"), QStringLiteral("الضرينة على ربح الايرادات الخاضعة للربح المقطوع (بيان رقم ش 31"))
        // The tax and the penalty under their columns; the taxable amount, with its caption, after them.
        .Add(TaxOf2017(126))
        .Add(C1(155, sum))
        .Add(C1(120, pos).Captioned(QStringLiteral("Label120"), QStringLiteral("-المبلغ الخاضع للضريبة - 120")));
    taxRow(127, 156, QStringLiteral("مختلف"), pos, sum);
    taxRow(128, 157, QStringLiteral("مجموع الضرائب وغرامات التحقق المتوجبة"), sum, sum);

    d.Heading(QStringLiteral("2- شركات الاوف شور"));
    taxRow(130, 132, QStringLiteral("الضريبة السنوية المقطوعة"), pos, sum);

    d.Heading(QStringLiteral("3-"));
    taxRow(160, 165, QStringLiteral("مجموع ضرائب الدخل المتوجبة عن السنة المالية الحالية / غرامة التحقق المتوجبة"), sum, sum);
    taxRow(161, 166,
           QStringLiteral("مجموع الضريبة المدفوعة من أصل الضرائب أعلاه (باستثناء ضريبة المادة 51) / المدفوعة من أصل الغرامات أعلاه"),
           pos, pos);
    taxRow(162, 167, QStringLiteral("رصيد الضريبة المتوجب دفعها / رصيد غرامة التحقق المتوجب دفعها"), sum, sum);
    taxRow(163, 168, QStringLiteral("اجمالي المتوجب دفعه / اجمالي المتوجب استرداده"), sum, pos);

    d.AfterLoad = [](ScreenCells &aCells) {
        PrepareCells(aCells, Page3InputsOf(aCells.Context()));
        CellModel &first = aCells[Code(101)];
        ScreenCells *cells = &aCells;
        first.OnChange = [cells](CellModel &aCell) { CH1_101Change(*cells, aCell); };
    };
    // The inputs are read again for each calculation, so a changed year, legal form or number of
    // months late takes effect without rebuilding the screen.
    d.Calculation = [](ScreenCells &aCells) { SumUpdate(aCells, Page3InputsOf(aCells.Context())); };
    d.ScrollOnActivate = false;
    return d;
}

// Decides by CompanyChakl alone which lines are closed. The stores share one transaction.
void TFPage3::PrepareCells(ScreenCells &c, const Page3ScreenInputs &aInputs) {
    // Locked cells hold 0 in their records too, so that the layout and the declaration agree with
    // the screen.
    InCellTransaction(c.Context(), [&] {
        const auto lockAndZero = [&c](int aLine) {
            c.Store(Code(aLine), 0);
            c.Lock(Code(aLine));
        };
        if (aInputs.CompanyChakl == kOffshore) {
            for (int line : kOffshoreLocked) lockAndZero(line);
        } else {
            for (int line : kOffshoreOnly) lockAndZero(line);
        }
        lockAndZero(150);
        lockAndZero(151);
    });
}

// The legal form is tested before the offshore value, so a form from 3 to 6 wins if the inputs
// carry both. Everything else, including forms below 3, goes to OtherForm.
void TFPage3::SumUpdate(ScreenCells &aCells, const Page3ScreenInputs &aInputs) {
    const Page3 page{aCells, aInputs, page3::RoundingUnit(aInputs.Year)};
    if (CapitalForm(aInputs.LegalForm)) page.CapitalCompany();
    else if (aInputs.CompanyChakl == kOffshore) page.Offshore();
    else page.OtherForm();
}

void TFPage3::CH1_101Change(ScreenCells &aCells, CellModel &aCell) {
    if (aCell.AmountValue().isZero()) SumUpdate(aCells, Page3InputsOf(aCells.Context()));
}

void EnsureFPage3(const CellContext &aContext, QWidget *aParent) {
    // Once the screen exists, later calls keep it and ignore both arguments.
    if (!FPage3) FPage3 = new TFPage3(aContext, aParent);
}

// ---- TFormA1p3 ----

namespace {

QString A13(int aLine) { return QStringLiteral("A13_%1").arg(aLine); }

const int kPartA[] = {110, 120, 130, 140, 150, 160, 170, 180};
const int kPartB[] = {190, 200, 210, 220, 230, 240};

}  // namespace

TFormA1p3::TFormA1p3(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFormA1p3::Declaration() {
    ScreenDeclaration d(QStringLiteral("FormA1p3"), QStringLiteral("تصريح ضريبة الدخل"));
    d.Label(QStringLiteral("HeaderLabel"), QStringLiteral("أ 1"));
    d.Label(QStringLiteral("FamilyLabel"), QStringLiteral("شركات الأشخاص"));
    d.Label(QStringLiteral("PageLabel"), QStringLiteral("صفحة 3/3"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.FirstFocus = A13(100);
    d.CalculateOnActivate = false;
    const K sgn = K::tshAmount, sum = K::tshSum;
    const auto row = [&d](int aLine, const QString &aCaption, K aKind) {
        d.Row(QString::number(aLine), aCaption).Add(Cell(A13(aLine)).Kind(aKind).Recalc());
    };
    row(100, QStringLiteral("مجموع الأرباح (الخسائر) من شركات الأشخاص للشركاء الموصين القاصرين"), sgn);
    d.Heading(QStringLiteral("أ - في حال كانت نتيجة السطر 100 أعلاه ربحاً"));
    row(110, QStringLiteral("ربح الدورة المالية الحالية (ينقل من السطر 100)"), sum);
    row(120, QStringLiteral("ينزل : خسارة ناتجة عن التفرغ عن أصول رأسمالية قابلة للاستهلاك"), sgn);
    row(130, QStringLiteral("عجز ايرادي مدور  كما في أول السنة المالية"), sgn);
    row(140, QStringLiteral("النتيجة ربح"), sum);
    row(150, QStringLiteral("أو عجز باق"), sum);
    row(160, QStringLiteral("ينزل من العجز الباقي : أرباح اعادة التخمين المستخدمة في اطفاء عجز مدور"), sgn);
    row(170, QStringLiteral("صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في اطفاء عجز مدور"), sgn);
    row(180, QStringLiteral("رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن )"), sum);
    d.Heading(QStringLiteral("ب - في حال كانت نتيجة السطر 100 أعلاه خسارة"));
    row(190, QStringLiteral("عجز ايرادي مدور  كما في أول السنة المالية"), sgn);
    row(200, QStringLiteral("ينزل : أرباح اعادة التخمين المستخدمة في اطفاء عجز مدور"), sgn);
    row(210, QStringLiteral("يضاف : خسارة الدورة المالية الحالية (نقل من السطر 190"), sgn);
    row(220, QStringLiteral("مجموع العجز والخسائر"), sum);
    row(230, QStringLiteral("ينزل : صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في اطفاء عجز مدور"), sgn);
    row(240, QStringLiteral("رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن )"), sum);
    d.Heading(QStringLiteral("ج - أرباح التحسين الخاضعة لضريبة المادة 45 (البيان أ48)"));
    row(250, QStringLiteral("أرباح اعادة التخمين المستخدمة لأغراض غير اطفاء عجز مدور"), sgn);
    row(260, QStringLiteral("رصيد ارباح التفرغ عن أصول رأسمالية"), sgn);
    row(270, QStringLiteral("مجموع أرباح التحسين الخاضعة للضريبة"), sum);
    d.Heading(QStringLiteral("3- مجموع الضرائب المتوجبة"));
    row(280, QStringLiteral("الضريبة المتوجبة على الأرباح التجارية  والصناعية وغير التجارية عن حصص الشركاء الموصين القاصرين"), sgn);
    row(290, QStringLiteral("ينزل: إعفاءات خاصة وضربية المادة 51 من القانون رقم 2003/497"), sgn);
    row(300, QStringLiteral("رصيد الضريبة المتوجبة على الأرباح"), sum);
    row(310, QStringLiteral("الضريبة المتوجبة على أرباح التحسين"), sgn);
    row(320, QStringLiteral("الضريبة المتوجبة على غير المقيمين م. 41،42،43"), sgn);
    row(330, QStringLiteral("اجمالي الضرائب المتوجبة"), sum);
    row(340, QStringLiteral("مجموع الضرائب المدفوعة"), sgn);
    row(350, QStringLiteral("رصيد الضرائب المتوجب دفعها أو إستردادها"), sum);
    row(360, QStringLiteral("غرامة تحقق على ضريبة الارباح التجارية وغير التجارية"), sgn);
    row(370, QStringLiteral("غرامة تحقق على ضريبة ربح التحسين"), sgn);
    row(380, QStringLiteral("غرامة تحقق على ضريبة غير المقيمين"), sgn);
    row(390, QStringLiteral("إجمالي غرامات التحقق"), sum);
    row(400, QStringLiteral("إجمالي غرامات التحقق المدفوعة"), sgn);
    row(410, QStringLiteral("رصيد الغرامة المتوجب دفعه / إسترداده"), sum);
    d.Calculation = &TFormA1p3::SumUpdate;
    d.ScrollOnActivate = false;
    return d;
}

void TFormA1p3::SumUpdate(ScreenCells &c) {
    const auto v = [&c](int aLine) { return c.v(A13(aLine)).Amount(); };
    const auto show = [&c](int aLine, TAmount aAmount) { c.SetAmountText(A13(aLine), aAmount); };
    // Fixed before anything is written; zero counts as profit.
    const bool loss = v(100) < TAmount();
    InCellTransaction(c.Context(), [&] {
        if (loss)
            for (int line : kPartA) c.Store(A13(line), 0);
        else
            for (int line : kPartB) c.Store(A13(line), 0);
    });
    show(loss ? 210 : 110, v(100));
    const TAmount a = v(110) + v(120) + v(130);
    if (a >= TAmount()) {
        show(140, a);
        c.Clear(A13(150));
        c.Clear(A13(180));
    } else {
        show(150, a);
        c.Clear(A13(140));
        show(180, a + v(170) + v(160));
    }
    show(220, v(190) + v(200) + v(210));
    show(240, v(220) + v(230));
    show(270, v(250) + v(260));
    show(300, v(280) - v(290));
    show(330, v(300) + v(310) + v(320));
    show(350, v(330) - v(340));
    show(390, v(360) + v(370) + v(380));
    show(410, v(390) - v(400));
}

void EnsureFormA1p3(const CellContext &aContext, QWidget *aParent) {
    if (!FormA1p3) FormA1p3 = new TFormA1p3(aContext, aParent);
}

}  // namespace zel
