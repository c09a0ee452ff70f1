// Statement 34: the tax exemptions granted for self-investment. Box 350, the particulars of the
// exemption (approval, start year, period, percentage, self-investment), the four yearly lines with
// the deducted amounts checked against the percentage of the profit and the balance run down, the
// declaration year's profit against box 700 of statement 13, and the column totals.
#include <cmath>

#include "declaration/pages/exemption_years.h"
#include "declaration/pages/field_validators.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش34";
const char *const kNotRight = "قيمة غير صحيحة";
const char *const kIncomplete = "سطر غير كامل";
constexpr int kYearlyLines = 4;

// Yearly line k is statement line k + 6.
QString Code(int aLine, int aColumn) { return QStringLiteral("CH34_%1_%2").arg(aLine + 6).arg(aColumn); }
QString YearCode(int aLine) { return Code(aLine, 1); }
QString ProfitCode(int aLine) { return Code(aLine, 2); }

const ExemptionYearLabels kLabels[kYearlyLines] = {
    {"سنة سطر 1", "سطر 1", "على الخانة 100 (1) = سنة بدء الاقتطاع"},
    {"سنة سطر 2", "سطر 2", "على الخانة 110 (1) = سنة بدء الاقتطاع +1"},
    {"سنة سطر 3", "سطر 3", "على الخانة 120 (1) = سنة بدء الاقتطاع +2"},
    {"سنة سطر 4", "سطر 4", "على الخانة 130 (1) = سنة بدء الاقتطاع +3"},
};

struct AmountLabels {
    const char *Column3;       // the XML cell of the deducted-amount rows
    const char *Incomplete;    // the rule text of a line without a profit (lines 2 to 4)
    const char *Percentage;    // the rule text of a deduction above the percentage
};
const AmountLabels kAmountLabels[kYearlyLines] = {
    {"أول سطر", nullptr,
     "على الخانة 100 (3) أصغر أو تساوي الخانة 100 ( 2 ) × النسبة المئوية للإقتطاع من الأرباح الصافية"},
    {"2 سطر", "سطر رقم 2 غير كامل الرجاء إدخال أرباح او خسائر الدورة المالية",
     "على الخانة 110 (3) أصغر أو تساوي الخانة 110 ( 2 ) × النسبة المئوية للإقتطاع من الأرباح الصافية"},
    {"3 سطر", "سطر رقم 3 غير كامل الرجاء إدخال أرباح او خسائر الدورة المالية",
     "على الخانة 120 (3) أصغر أو تساوي الخانة 120 ( 2 ) × النسبة المئوية للإقتطاع من الأرباح الصافية"},
    {"4 سطر", "سطر رقم 4 غير كامل الرجاء إدخال أرباح او خسائر الدورة المالية",
     "على الخانة 130 (3) أصغر أو تساوي الخانة 130 ( 2 ) × النسبة المئوية للإقتطاع من الأرباح الصافية"},
};

const ExemptionYearSpec kYears = {kStatement, kYearlyLines, 1509, &YearCode, &ProfitCode, false, false, true, kLabels};

struct Sh34Page {
    PageContext &c;
    qint64 StartYear = 0;
    // The profit of the yearly line whose profit line was written last.
    TAmount Profit = {};
    TAmount Balance = {};

    TAmount L(const QString &aCode) const { return c.GetLocationAmount(aCode); }
    QString T(const QString &aCode) const { return c.GetLocationIdentif(aCode); }
    QString ColumnTotal(int aColumn) const {
        TAmount sum;
        for (int k = 1; k <= kYearlyLines; ++k) sum += L(Code(k, aColumn));
        return NumberText(sum);
    }
};

void Text(FCG &aCell, const QString &aText) { SetCell(aCell, kTextCell, aText); }

void Particulars(Sh34Page &p, FCG &aCell, int aNo) {
    switch (aNo) {
    case 1501: Text(aCell, p.T("CH34_1_1") + QLatin1Char(' ') + p.T("CH34_2_1")); break;
    case 1502: Text(aCell, p.T("CH34_3_1")); break;
    case 1503: {
        const QString date = p.T("CH34_3_2");
        const bool invalid = IsInvalidDate(date);
        if (invalid) p.c.AddDeclarationError(kStatement, "تاريح مرسوم الاعفاء غير صالح", "تاريح مرسوم الاعفاء ", "1503");
        Text(aCell, invalid ? QString() : date);
        break;
    }
    case 1504: {
        // The year of the start date, written whatever the check finds; "2000" passes.
        const QString start = p.T("CH34_4_1").mid(6, 4);
        const std::optional<qint64> year = ExemptionNumber(start);
        const bool invalid = start < QLatin1String("2000") || !year;
        if (invalid) p.c.AddDeclarationError(kStatement, "سنة بدء الاقتطاع غير صالحة", "سنة بدء الاقتطاع", "1504");
        p.StartYear = invalid ? 0 : *year;
        Text(aCell, start);
        break;
    }
    case 1505: {
        const QString period = p.T("CH34_5_1");
        const std::optional<qint64> years = ExemptionNumber(period);
        if (!period.isEmpty() && (!years || *years != 4))
            p.c.AddDeclarationError(kStatement, "مدة الإعفاء الضريبي إمّا ان تكون 4 سنوات أو تكون خالية",
                                    "مدة الإعفاء الضريبي", "1505");
        Text(aCell, period);
        break;
    }
    case 1506: {
        const TAmount percentage = p.L("CH34_6_1");
        if (percentage > 75)
            p.c.AddDeclarationError(kStatement, "النسبة المئوية للإقتطاع من الأرباح الصافية تساوي 75 % كحد أقصى",
                                    "النسبة المئوية للإقتطاع", "1506");
        Text(aCell, NumberText(percentage));
        break;
    }
    case 1507: Text(aCell, NumberText(p.L("CH34_6_2"))); break;
    case 1508: Text(aCell, p.T("CH34_19_1") + QLatin1Char(' ') + p.T("CH34_20_1")); break;
    }
}

void Profit(Sh34Page &p, FCG &aCell, int k, int aNo) {
    p.Profit = p.L(Code(k, 2));
    Text(aCell, NumberText(p.Profit));
    const QString year = p.T(Code(k, 1));
    if (k > 1 && p.Profit.isZero() && (!year.isEmpty() || p.L(Code(k, 3)) != 0)) {
        p.c.AddDeclarationError(kStatement, kAmountLabels[k - 1].Incomplete, kIncomplete, QString::number(aNo));
        return;
    }
    // The declaration year's profit is box 700 of statement 13, up to the sign.
    if (year == QString::number(p.c.DeclarationYear()) &&
        Abs(p.Profit) != Abs(p.c.Values().FRpt13_700))
        p.c.AddDeclarationError(kStatement, "أرباح (خسائر) الدورة المالية العائدة لسنة التصريح = الخانة 700 من ش13",
                                kNotRight, QString::number(aNo));
}

void Deducted(Sh34Page &p, FCG &aCell, int k) {
    const TAmount amount = p.L(Code(k, 3));
    const TAmount deducted = amount;
    const AmountLabels &labels = kAmountLabels[k - 1];
    if (k == 1 && p.Profit.isZero() && (!p.T(Code(1, 1)).isEmpty() || amount != 0))
        p.c.AddDeclarationError(kStatement, "سطر رقم 1 غير كامل الرجاء إدخال المبلغ المقتطع ", kIncomplete, "1511");
    else if (p.Profit > TAmount() && deducted > TAmount::fromQuotient(__int128(p.L("CH34_6_1").scaled()) * p.Profit.scaled(), __int128(100) * TAmount::kScale))
        p.c.AddDeclarationError(kStatement, labels.Percentage, kNotRight, labels.Column3);
    else if (amount < 0)
        p.c.AddDeclarationError(kStatement, "على المبلغ المقتطع أن تكون إيجابي", "cannot be negative", labels.Column3);
    Text(aCell, NumberText(deducted));
}

void YearlyLine(Sh34Page &p, FCG &aCell, int aNo) {
    const std::optional<ExemptionCell> at = LocateExemptionCell(kYears, aNo);
    if (!at) return;
    const int k = at->Line;
    switch (at->Column) {
    case 1: Text(aCell, CheckExemptionYear(p.c, kYears, k, p.StartYear)); break;
    case 2: Profit(p, aCell, k, aNo); break;
    case 3: Deducted(p, aCell, k); break;
    case 4:
        // The self-investment less the deductions, line by line.
        p.Balance = k == 1 ? p.L("CH34_6_2") - p.L(Code(1, 3)) : p.Balance - p.L(Code(k, 3));
        Text(aCell, NumberText(p.Balance));
        break;
    }
}

void Totals(Sh34Page &p, FCG &aCell, int aNo) {
    if (aNo == 1525) Text(aCell, p.ColumnTotal(2));
    if (aNo == 1526) Text(aCell, p.ColumnTotal(3));
    if (aNo == 1527) Text(aCell, NumberText(p.L("CH34_17_3")));
}

const CellLines<Sh34Page> kCellLines = {
    {{1501, 1508}, &Particulars},
    {{1509, 1524}, &YearlyLine},
    {{1525, 1527}, &Totals},
};

}  // namespace

void ExportSh34(PageContext &aContext, Attached_Form AForm) {
    Sh34Page page{aContext};
    WalkAmountLines(AForm, [&](FC &aLine, int aNo) {
        if (aNo == 1) SetAmount(aLine, page.L("CH34_18_1"));
    });
    WalkCellLines(AForm, CellReset::Empty, kCellLines, page);
}

const PageWriter &ExportSh34Writer() {
    static const PageWriter w =
        PageWriter("SH34", &ExportSh34).WithAmountLines(std::vector<int>{1}).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
