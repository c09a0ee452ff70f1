// Statement 32: the tax exemptions granted to encourage investment. Boxes 350 and 360, the
// particulars of the exemption (decree, decision, start year, period), the ten yearly lines with
// their exempted profit checked against the profit, and the column totals.
#include "declaration/pages/exemption_years.h"
#include "declaration/pages/field_validators.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

// Writes the two boxes as amounts, then cells 1501 to 1551 as text: the particulars, ten yearly
// lines of four columns, and three totals. The page object lives for one export and carries one
// value between cells, the start year, which cell 1506 sets and the year column of the yearly
// lines reads. Cell 1506 therefore has to be visited before cell 1509. Failed checks are reported
// through the context and do not stop the walk.
const char *const kStatement = "ش32";
const char *const kNotRight = "قيمة غير صحيحة";
constexpr int kYearlyLines = 10;

QString Code(int aLine, int aColumn) { return QStringLiteral("CH32_%1_%2").arg(aLine).arg(aColumn); }
QString YearCode(int aLine) { return Code(aLine, 1); }
QString ProfitCode(int aLine) { return Code(aLine, 2); }

// The XML cell of the exempted-profit rows of each line.
const char *const kColumn3Labels[kYearlyLines] = {"أول سطر", "2 سطر", "3 سطر", "4 سطر", "5 سطر",
                                                  "6 سطر",   "7 سطر", "8 سطر", "9 سطر", "سطر 10"};

const ExemptionYearSpec kYears = {kStatement, kYearlyLines, 1509, &YearCode, &ProfitCode, true, true, false, kStartYearLabels};

struct Sh32Page {
    PageContext &c;
    // Stays 0 until cell 1506 is visited, and returns to 0 when the year typed there is invalid.
    qint64 StartYear = 0;

    TAmount L(const QString &aCode) const { return c.GetLocationAmount(aCode); }
    QString T(const QString &aCode) const { return c.GetLocationIdentif(aCode); }
    // A stored amount read by its key: "0" without a record.
    QString StoredText(const QString &aCode) {
        const StoredCell cell = c.Stored(aCode);
        return cell.Present ? NumberText(cell.Amount) : QStringLiteral("0");
    }
    QString ColumnTotal(int aColumn) const {
        TAmount sum;
        for (int n = 1; n <= kYearlyLines; ++n) sum += L(Code(n, aColumn));
        return NumberText(sum);
    }
};

void Text(FCG &aCell, const QString &aText) { SetCell(aCell, kTextCell, aText); }

// A date as stored, or '' with its row when it is not a date.
void Date(Sh32Page &p, FCG &aCell, const char *aCode, const char *aRule, const char *aProblem, const char *aXml) {
    // The test comes before the cell is written, so an invalid date is reported and leaves an
    // empty text.
    const QString date = p.T(aCode);
    const bool invalid = IsInvalidDate(date);
    if (invalid) p.c.AddDeclarationError(kStatement, aRule, aProblem, aXml);
    Text(aCell, invalid ? QString() : date);
}

void Particulars(Sh32Page &p, FCG &aCell, int aNo) {
    switch (aNo) {
    // The space is added even when one of the two parts is empty.
    case 1501: Text(aCell, p.T("CH32_1") + QLatin1Char(' ') + p.T("CH32_2")); break;
    case 1502: Text(aCell, p.T("CH32_3")); break;
    case 1503:
        Date(p, aCell, "CH32_4", "تاريح مرسوم الاعفاء غير صالح", "تاريح مرسوم الاعفاء ", "1503");
        break;
    case 1504: Text(aCell, p.T("CH32_5")); break;
    case 1505:
        Date(p, aCell, "CH32_8", "تاريح رقم قرار الإعفاء غير صالح", "تاريح رقم قرار الإعفاء", "1505");
        break;
    case 1506: {
        // Compared with "2000" as a text; "2000" passes.
        const QString start = p.T("CH32_6");
        const std::optional<qint64> year = ExemptionNumber(start);
        // An empty text, one that sorts before "2000" and one that gives no number all fail. Since
        // a missing number makes the year invalid, the optional is read below only when it holds a
        // value.
        const bool invalid = start.isEmpty() || start < QLatin1String("2000") || !year;
        if (invalid) p.c.AddDeclarationError(kStatement, "سنة بدء الاقتطاع غير صالحة", "سنة بدء الاقتطاع", "1506");
        p.StartYear = invalid ? 0 : *year;
        Text(aCell, invalid ? QString() : start);
        break;
    }
    case 1507: {
        const QString period = NumberText(p.L("CH32_7"));
        const std::optional<qint64> years = ExemptionNumber(period);
        // 10 passes and 11 is reported. Unlike an invalid start year, a reported period is still
        // written.
        if (!years || *years > 10)
            p.c.AddDeclarationError(kStatement, "مدة الإعفاء الضريبي لغاية 10 سنوات", "مدة الإعفاء الضريبي", "1507");
        Text(aCell, period);
        break;
    }
    // The second line of the notes is the one the screen stores.
    case 1508: Text(aCell, p.T("CH32_13_1") + QLatin1Char(' ') + p.T("CH32_14_1")); break;
    }
}

void YearlyLine(Sh32Page &p, FCG &aCell, int aNo) {
    const std::optional<ExemptionCell> at = LocateExemptionCell(kYears, aNo);
    // A number that belongs to no yearly cell leaves the cell as the walk gave it.
    if (!at) return;
    const int n = at->Line;
    switch (at->Column) {
    case 1: Text(aCell, CheckExemptionYear(p.c, kYears, n, p.StartYear)); break;
    case 2: Text(aCell, p.StoredText(Code(n, 2))); break;
    case 3: {
        const TAmount exempted = p.L(Code(n, 3));
        const TAmount profit = p.L(Code(n, 2));
        // With a profit of 100, an exemption of 100 passes and 120 is reported. With a profit of 0
        // or a loss, an exemption other than 0 is reported. The branches exclude each other, so a
        // line gets at most one of these errors.
        if (profit > 0 && exempted > profit)
            p.c.AddDeclarationError(
                kStatement,
                "يجب أن تكون خانة العامود ) 3 ( أصغر أو تساوي خانة العامود ( 2 ) إذا كانت خانة العامود ( 2 ) أكبر من صفر",
                kNotRight, kColumn3Labels[n - 1]);
        else if (profit <= 0 && !exempted.isZero())
            p.c.AddDeclarationError(
                kStatement, "يجب أن تكون خانة العامود ( 3 ) تساوي صفر إذا كانت خانة العامود ( 2 ) أصغر أو تساوي صفر",
                kNotRight, kColumn3Labels[n - 1]);
        // Written as stored, even when one of the checks above failed.
        Text(aCell, NumberText(exempted));
        break;
    }
    case 4: Text(aCell, p.StoredText(Code(n, 4))); break;
    }
}

// Cells 1549, 1550 and 1551 give columns 2, 3 and 4; the year column has no total.
void Totals(Sh32Page &p, FCG &aCell, int aNo) { Text(aCell, p.ColumnTotal(aNo - 1547)); }

const CellLines<Sh32Page> kCellLines = {
    {{1501, 1508}, &Particulars},
    {{1509, 1548}, &YearlyLine},
    {{1549, 1551}, &Totals},
};

// Boxes 350 and 360; box 350 is checked after every amount line of the page.
void Boxes(Sh32Page &p, FC &aLine, int aNo) {
    if (aNo == 1) SetAmount(aLine, p.L("CH32_12_1"));
    if (aNo == 2) SetAmount(aLine, p.L("CH32_12_2"));
    // Compares the stored boxes, not the lines written, so it does not matter which line is
    // visited first. Equal boxes pass.
    if (p.L("CH32_12_1") < p.L("CH32_12_2"))
        p.c.AddDeclarationError(kStatement, "يجب أن تكون الخانة 350 أكبر من الخانة 360", kNotRight, "350");
}

}  // namespace

void ExportSh32(PageContext &aContext, Attached_Form AForm) {
    Sh32Page page{aContext};
    WalkAmountLines(AForm, [&](FC &aLine, int aNo) { Boxes(page, aLine, aNo); });
    WalkCellLines(AForm, CellReset::Empty, kCellLines, page);
}

const PageWriter &ExportSh32Writer() {
    static const PageWriter w =
        PageWriter("SH32", &ExportSh32).WithAmountLines(std::vector<int>{1, 2}).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
