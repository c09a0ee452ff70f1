// Statement 33: the tax exemptions granted for industrial development. Box 350, the particulars of
// the exemption (decree, start year, period, investment), the ten yearly lines with the investment's
// balance run down line by line, and the column totals.
#include "declaration/pages/exemption_years.h"
#include "declaration/pages/field_validators.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

const char *const kStatement = "ش33";
constexpr int kYearlyLines = 10;
// The smallest investment that qualifies, in units.
constexpr std::int64_t kMinimumInvestment = 500000000;

QString Code(int aLine, int aColumn) { return QStringLiteral("CH33_%1_%2").arg(aLine).arg(aColumn); }
QString YearCode(int aLine) { return Code(aLine, 1); }
QString ProfitCode(int aLine) { return Code(aLine, 2); }

// The rule text of the deducted-amount row of each line (boxes 100 to 190).
const char *const kColumn3Rules[kYearlyLines] = {
    "الخانة 100 ( 3 ) أصغر أو تساوي اخانة 100 ( 2 )", "الخانة 110 ( 3 ) أصغر أو تساوي اخانة 110 ( 2 )",
    "الخانة 120 ( 3 ) أصغر أو تساوي اخانة 120 ( 2 )", "الخانة 130 ( 3 ) أصغر أو تساوي اخانة 130 ( 2 )",
    "الخانة 140 ( 3 ) أصغر أو تساوي اخانة 140 ( 2 )", "الخانة 150 ( 3 ) أصغر أو تساوي اخانة 150 ( 2 )",
    "الخانة 160 ( 3 ) أصغر أو تساوي اخانة 160 ( 2 )", "الخانة 170 ( 3 ) أصغر أو تساوي اخانة 170 ( 2 )",
    "الخانة 180 ( 3 ) أصغر أو تساوي اخانة 180 ( 2 )", "الخانة 190 ( 3 ) أصغر أو تساوي اخانة 190 ( 2 )",
};

const ExemptionYearSpec kYears = {kStatement, kYearlyLines, 1508, &YearCode, &ProfitCode, true, true, false, kStartYearLabels};

struct Sh33Page {
    PageContext &c;
    qint64 StartYear = 0;
    // The balance of the investment after the last balance line written.
    TAmount Balance = {};

    TAmount L(const QString &aCode) const { return c.GetLocationAmount(aCode); }
    QString T(const QString &aCode) const { return c.GetLocationIdentif(aCode); }
    QString ColumnTotal(int aColumn) const {
        TAmount sum;
        for (int n = 1; n <= kYearlyLines; ++n) sum += L(Code(n, aColumn));
        return NumberText(sum);
    }
};

void Text(FCG &aCell, const QString &aText) { SetCell(aCell, kTextCell, aText); }

void Particulars(Sh33Page &p, FCG &aCell, int aNo) {
    switch (aNo) {
    case 1501: Text(aCell, p.T("CH33_1") + QLatin1Char(' ') + p.T("CH33_2")); break;
    case 1502: Text(aCell, p.T("CH33_3")); break;
    case 1503: {
        const QString date = p.T("CH33_4");
        const bool invalid = IsInvalidDate(date);
        if (invalid)
            p.c.AddDeclarationError(kStatement, "تاريح رقم قرار الإعفاء غير صالح", "تاريح رقم قرار الإعفاء", "1503");
        Text(aCell, invalid ? QStringLiteral("0") : date);
        break;
    }
    case 1504: {
        // Compared with "2000" as a text; "2000" fails.
        const QString start = p.T("CH33_5");
        const std::optional<qint64> year = ExemptionNumber(start);
        const bool invalid = start.isEmpty() || start <= QLatin1String("2000") || !year;
        if (invalid) p.c.AddDeclarationError(kStatement, "سنة بدء الاقتطاع غير صالحة", "سنة بدء الاقتطاع", "1504");
        p.StartYear = invalid ? 0 : *year;
        Text(aCell, invalid ? QStringLiteral("0") : start);
        break;
    }
    case 1505: {
        const QString period = p.T("CH33_6");
        const std::optional<qint64> years = ExemptionNumber(period);
        if (!years || *years > 10)
            p.c.AddDeclarationError(kStatement, "مدة الإعفاء الضريبي لغاية 10 سنوات", "مدة الإعفاء الضريبي", "1505");
        Text(aCell, period);
        break;
    }
    case 1506: {
        const TAmount investment = p.L("CH33_7");
        if (investment < TAmount::fromInt(kMinimumInvestment))
            p.c.AddDeclarationError(
                kStatement,
                "يجب أن يكون مجموع التوظيفات في الأصول الثابتة بتاريخ مباشرة الإنتاج يجب أن يكون أكبر أو يساوي 500 مليون ل.ل",
                "مجموع التوظيفات في الأصول الثابتة", "1506");
        Text(aCell, NumberText(investment));
        break;
    }
    // The second line of the notes is the one the screen stores.
    case 1507: Text(aCell, p.T("CH33_13_1") + QLatin1Char(' ') + p.T("CH33_14_1")); break;
    }
}

void YearlyLine(Sh33Page &p, FCG &aCell, int aNo) {
    const std::optional<ExemptionCell> at = LocateExemptionCell(kYears, aNo);
    if (!at) return;
    const int n = at->Line;
    switch (at->Column) {
    case 1: Text(aCell, CheckExemptionYear(p.c, kYears, n, p.StartYear)); break;
    case 2: {
        const StoredCell profit = p.c.Stored(Code(n, 2));
        Text(aCell, profit.Present ? NumberText(profit.Amount) : QStringLiteral("0"));
        break;
    }
    case 3: {
        const TAmount deducted = p.L(Code(n, 3));
        Text(aCell, NumberText(deducted));
        const TAmount profit = p.L(Code(n, 2));
        if (profit > 0 && deducted > profit)
            p.c.AddDeclarationError(kStatement, kColumn3Rules[n - 1], QString(), QString());
        break;
    }
    case 4:
        // The first balance is the investment less line 1's deduction, only for a line 1 with a
        // year; every later one runs on from the balance before it, whatever its year.
        if (n == 1) {
            if (p.T(Code(1, 1)).isEmpty()) return;
            p.Balance = p.L("CH33_7") - p.L(Code(1, 3));
        } else {
            p.Balance = p.Balance - p.L(Code(n, 3));
        }
        Text(aCell, NumberText(p.Balance));
        break;
    }
}

void Totals(Sh33Page &p, FCG &aCell, int aNo) {
    if (aNo == 1548) Text(aCell, p.ColumnTotal(2));
    if (aNo == 1549) Text(aCell, p.ColumnTotal(3));
    if (aNo == 1550) Text(aCell, NumberText(p.L("CH33_11_3")));
}

const CellLines<Sh33Page> kCellLines = {
    {{1501, 1507}, &Particulars},
    {{1508, 1547}, &YearlyLine},
    {{1548, 1550}, &Totals},
};

}  // namespace

void ExportSh33(PageContext &aContext, Attached_Form AForm) {
    Sh33Page page{aContext};
    WalkAmountLines(AForm, [&](FC &aLine, int aNo) {
        if (aNo == 1) SetAmount(aLine, page.L("CH33_12_1"));
    });
    WalkCellLines(AForm, CellReset::Empty, kCellLines, page);
}

const PageWriter &ExportSh33Writer() {
    static const PageWriter w =
        PageWriter("SH33", &ExportSh33).WithAmountLines(std::vector<int>{1}).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
