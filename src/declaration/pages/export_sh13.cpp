// Statement 13: the result of the year from the trial balance (box 210), its additions and
// deductions and the taxable result, box 700. Six cells take their defaults from the trial balance
// and are stored as the entry screen stores them; box 700 then decides which boxes of statement 1
// page 3 a capital company may fill.
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "platform/dataset/connection.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch13.h"

namespace zel {

namespace {

// Findings on boxes 210, 230 and 273 are filed under this label. Those on the boxes of statement 1
// page 3 go under the next one, although this page is where they are found.
const char *const kStatement = "ش13";
const char *const kStatement1P3 = "ش1 ص3";
const char *const kWrongValue = "قيمة خاطئة";

// Chooses the branch of Sh13Page::Value that yields the line's amount. A new enumerator needs its
// own case there, because a value without one falls through to the zero return.
enum class Sh13Value {
    Result,      // P, from the trial balance
    Default,     // a cell stored from the balance of its accounts unless overridden
    Stored,      // the cell's stored amount
    Additions,   // line 31
    Deductions,  // line 53
    Box700,      // line 55
};

// The comparison that runs once the line is written. Box 700 is not listed here: its checks depend
// on the legal form and are started from Visit.
enum class Sh13Check { None, Box210, Box230, Box273 };

struct Sh13Line {
    // The number under which the walk presents the line. The totals also look up kept amounts by
    // it, so renumbering a line means changing kAdditions or kDeductions too.
    int Line;
    Sh13Value Value;
    // Null for the lines computed from other amounts; the Default and Stored branches need a cell
    // code here.
    const char *Cell = nullptr;
    // The line's value is kept for the totals after it.
    bool Kept = true;
    // The field of the context's running values that receives the amount, or null for none. Unlike
    // the kept map, it outlives this page, so other pages can read it.
    TAmount RunningValues::*Running = nullptr;
    Sh13Check Check = Sh13Check::None;
};

using V = Sh13Value;

// In the order of the page in the template.
const std::vector<Sh13Line> kLines = {
    {1, V::Result, nullptr, false, nullptr, Sh13Check::Box210},
    {2, V::Default, "CH13_2", true, &RunningValues::FSumAmount13_2},
    {3, V::Default, "CH13_3", true, nullptr, Sh13Check::Box230},
    {6, V::Default, "CH13_4", true, &RunningValues::FSumAmount13_6},
    {7, V::Stored, "CH13_5"},
    {8, V::Stored, "CH13_6"},
    {59, V::Stored, "CH13_273", true, nullptr, Sh13Check::Box273},
    {9, V::Stored, "CH13_7"},
    {10, V::Stored, "CH13_8"},
    {12, V::Stored, "CH13_293"},
    {13, V::Stored, "CH13_9"},
    {14, V::Stored, "CH13_10"},
    {15, V::Stored, "CH13_11"},
    {16, V::Stored, "CH13_12"},
    {17, V::Stored, "CH13_14"},
    {18, V::Stored, "CH13_15"},
    {31, V::Additions},
    {32, V::Default, "CH13_16"},
    {58, V::Default, "CH13_17"},
    {37, V::Default, "CH13_18"},
    {38, V::Stored, "CH13_19"},
    {39, V::Stored, "CH13_20"},
    {40, V::Stored, "CH13_21"},
    {61, V::Stored, "CH13_471"},
    {41, V::Stored, "CH13_22"},
    {42, V::Stored, "CH13_23"},
    {43, V::Stored, "CH13_495"},
    {44, V::Stored, "CH13_24"},
    {53, V::Deductions},
    {55, V::Box700, nullptr, true, &RunningValues::FRpt13_700},
};

// FSumAmount13_2 stands for line 2 in the additions.
const int kAdditions[] = {3, 6, 7, 8, 59, 9, 10, 12, 13, 14, 15, 16, 17, 18};
const int kDeductions[] = {32, 58, 37, 38, 39, 40, 61, 41, 42, 43, 44};

// Returns null for a number the table does not hold, and the export then leaves that line
// untouched. The pointer stays valid because kLines is never changed after it is built.
const Sh13Line *FindLine(int aNo) {
    for (const Sh13Line &l : kLines)
        if (l.Line == aNo) return &l;
    return nullptr;
}

// Derived from kLines, so the lines announced to the writer are the same ones FindLine can answer.
std::vector<int> LineNumbers() {
    std::vector<int> lines;
    for (const Sh13Line &l : kLines) lines.push_back(l.Line);
    return lines;
}


// State of one export call. The kept map starts empty each time, so totals cannot pick up amounts
// of an earlier run; the context is held by reference and must outlive the page.
struct Sh13Page {
    explicit Sh13Page(PageContext &aContext) : c(aContext), year(aContext.DeclarationYear()) {}

    PageContext &c;
    int year;
    std::map<int, TAmount> kept;

    TAmount D(const char *aAccount) const { return GetAccountDebit(c.Cells(), aAccount, year); }
    TAmount C(const char *aAccount) const { return GetAccountCredit(c.Cells(), aAccount, year); }
    // Class 7 less class 6, account 69 added back.
    TAmount Result() const { return (C("7") - D("7")) - (D("6") - C("6")) + (D("69") - C("69")); }
    TAmount L(const char *aCell) const { return c.GetLocationAmount(aCell); }
    // A line not visited yet, or not on the form, counts as 0, so the form has to present the
    // detail lines before their totals.
    TAmount Kept(int aLine) const {
        const auto it = kept.find(aLine);
        return it == kept.end() ? TAmount() : it->second;
    }

    TAmount Value(const Sh13Line &aLine) {
        switch (aLine.Value) {
        case V::Result: return Result();
        case V::Default:
            // This writes as well as reads: the default goes through the storing call, and the
            // line shows what that call returns rather than the default itself, which lets an
            // override win.
            return StoreDefaultUnlessOverridden(c.Cells(), aLine.Cell, year,
                                                Statement13DefaultAmount(c.Cells(), QLatin1String(aLine.Cell), year));
        case V::Stored: return L(aLine.Cell);
        case V::Additions: {
            TAmount sum = c.Values().FSumAmount13_2;
            for (const int n : kAdditions) sum += Kept(n);
            return sum;
        }
        case V::Deductions: {
            TAmount sum;
            for (const int n : kDeductions) sum += Kept(n);
            return sum;
        }
        case V::Box700: return Result() + Kept(31) - Kept(53);
        }
        return TAmount();
    }

    void Error(const char *aRule, const char *aXmlCell) {
        c.AddDeclarationError(kStatement, aRule, kWrongValue, aXmlCell);
    }
    void Error1P3(const char *aRule, const char *aXmlCell) {
        c.AddDeclarationError(kStatement1P3, aRule, kWrongValue, aXmlCell);
    }

    void Check(Sh13Check aCheck, TAmount v) {
        const RunningValues &r = c.Values();
        switch (aCheck) {
        case Sh13Check::None: break;
        case Sh13Check::Box210:
            if (v != r.FSumAmount9p1 + r.FSumAmount1609 - Abs(r.FSumAmount390p2))
                Error("الخانة 210 = الخانة 400 (3) من ش 12 ص 1 + الخانة 450 (3) من ش 12 ص 1 - الخانة 390 (3) من ش 12 ص2",
                      "210");
            break;
        case Sh13Check::Box230:
            // Both in whole units, as the screens show them: donations with cents pass.
            if (RoundAmount(0, v) != RoundAmount(0, c.CalcDefaultValue(CellDefaultKind::DB, "CH16_850_1")))
                Error("الخانة 230 = الخانة 850 ( 2 ) من ش16", "230");
            break;
        case Sh13Check::Box273:
            if (v != c.CalcDefaultValue(CellDefaultKind::DB, "CH16_533_1"))
                Error("الخانة 273 = الخانة 533 ( 2 ) من ش16", "273");
            break;
        }
    }

    // The boxes of statement 1 page 3 that follow the sign of box 700; every check of the branch runs.
    void CheckStatement1Page3(TAmount a700) {
        const TAmount abs700 = Abs(a700);
        // Zero belongs to this branch, so a result of exactly 0 is held to the rules for a profit.
        if (AmountSign(a700) >= 0) {
            if (L("CH1_101") != abs700)
                Error1P3("على الخانة 101 في ش1ص3  أن تساوي الخانة 700 من ش13 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر",
                         "101");
            if (L("CH1_103") != L("Ch21_2_2") + L("Ch21_3_2") + L("Ch21_4_2"))
                Error1P3("على الخانة 103 في ش1ص3 أن تساوي الخانة 100 من ش21 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر",
                         "103");
            // From here on the loss boxes have to be empty; an amount in any of them is reported
            // separately.
            if (!L("CH1_110").isZero())
                Error1P3("تتم تعبئة الخانة 110 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر", "110");
            if (!L("CH1_111").isZero())
                Error1P3("تتم تعبئة الخانة 111 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر", "111");
            if (!L("CH1_113").isZero())
                Error1P3("الخانة ( 113 ) = القيمة المطلقة absolute value للخانة ( 700 ) من ش 13 في حال كانت الخانة ( 700 ) من ش 13 أصغر من صفر",
                         "113");
            return;
        }
        const TAmount s101 = L("CH1_101");
        // On a loss box 101 passes when it is 0 or equals the magnitude of box 700; any other
        // amount is reported.
        if (s101 != abs700 && !s101.isZero())
            Error1P3("على الخانة 101 في ش1ص3  أن تساوي الخانة 700 من ش13 حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر",
                     "101");
        if (!c.Stored("CH1_102").Amount.isZero())
            Error1P3("تتم تعبئة الخانة 102 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر", "102");
        if (!c.Stored("CH1_103").Amount.isZero())
            Error1P3("تتم تعبئة الخانة 103 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر", "103");
        if (!c.Stored("CH1_104").Amount.isZero())
            Error1P3("تتم تعبئة الخانة 104 في حال كانت الخانة  700  من ش 13 أكبر أو تساوي صفر", "104");
        if (L("CH1_110") != L("Ch21_2_2") + L("Ch21_3_2") + L("Ch21_4_2"))
            Error1P3("على الخانة 110 في ش1ص3  أن تساوي الخانة 100 من ش21 في حال كانت الخانة  700  من ش 13 أصغر أو تساوي صفر",
                     "110");
        if (L("CH1_111") != L("Ch21_2_5") + L("Ch21_3_5") + L("Ch21_4_5") + L("Ch21_5_5"))
            Error1P3("على الخانة 111 في ش1ص3  أن تساوي الخانة 140 من ش21 في حال كانت الخانة  700  من ش 13 أصغر أو تساوي صفر",
                     "111");
        // Only box 700 is rounded: at -1234.60 the stored box must be 1235 or -1235.
        if (Abs(L("CH1_113")) != RoundAmount(0, abs700))
            Error1P3("على الخانة 113 في ش1ص3  أن تساوي القيمة المطلقة للخانة 700 من ش13 في حال كانت الخانة  700  من ش 13 أصغر أو تساوي صفر",
                     "113");
    }

    // The amount is kept and put in the running values before any check runs, because later totals
    // and pages read it from there, whatever the checks report.
    void Visit(FC &aFc, const Sh13Line &aLine) {
        const TAmount v = Value(aLine);
        SetAmount(aFc, v);
        if (aLine.Kept) kept[aLine.Line] = v;
        if (aLine.Running) c.Values().*aLine.Running = v;
        if (aLine.Line == 38 && !v.isZero()) c.Flags().FExportSh29 = true;
        Check(aLine.Check, v);
        if (aLine.Value == V::Box700 && c.Export().CapitalForm) CheckStatement1Page3(v);
    }
};

void ExportSh13(PageContext &aContext, Attached_Form AForm) {
    Sh13Page page(aContext);
    // The six stored defaults land together or not at all.
    std::optional<dataset::Transaction> defaults;
    // Without the table no transaction is opened, and the walk still runs.
    if (aContext.TblAccCmpnt()) defaults.emplace(*aContext.TblAccCmpnt()->connection());
    WalkAmountLines(AForm, [&](FC &aLine, int aNo) {
        if (const Sh13Line *line = FindLine(aNo)) page.Visit(aLine, *line);
    });
    // Reached only after the whole walk has returned; an exception from any line skips the commit.
    if (defaults) defaults->commit();
}

}  // namespace

const PageWriter &ExportSh13Writer() {
    // Built once, on the first call, from kLines, so that call must come after the file's
    // namespace-scope tables are initialised.
    static const PageWriter w = PageWriter("SH13", &ExportSh13).WithAmountLines(LineNumbers());
    return w;
}

}  // namespace zel
