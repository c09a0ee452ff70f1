// Statement 14, the cash flows: the stored cells of its rows in two columns (uses, resources), the
// totals and nets of its four sections, the net change of cash (row 510), and the checks against
// statement 12 and of rows filled in one column only.
#include <array>
#include <vector>

#include "core/values/amounts.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"

namespace zel {

namespace {

// Every finding of this page is filed under this label, including those that compare with
// statement 12.
const char *const kStatement = "ش14";
const char *const kWrongValue = "قيمة خاطئة";

// One column of a stored row: its line, its cell (none: the line writes 0) and whether the line
// writes the magnitude.
struct Sh14Column {
    int Line;
    // A null cell marks the column a row does not use; the line is still written, as 0, and is
    // kept as 0 for the totals.
    const char *Cell;
    // Affects only what is written. The kept amount retains its sign, so a stored -300 is shown as
    // 300 but enters the section total as -300.
    bool Absolute;
};

// Pairs the two lines of a printed row. Row is the number quoted in error texts, while the Line of
// each column is what the walk matches.
struct Sh14Row {
    int Row;
    Sh14Column Uses;       // column (1)
    Sh14Column Resources;  // column (2)
    // Only one of the two columns may hold an amount.
    bool OneColumn;
};

// Names the flag in the table, so that the few columns written by magnitude stand out from the
// false entries.
constexpr bool kAbs = true;

// The uses line comes before the resources line in each row, and the one-column check relies on
// that order. Rows with a null column carry false in the last field, since that column can never
// hold an amount.
const std::vector<Sh14Row> kRows = {
    {120, {1, "CH14_120_1", kAbs}, {2, "CH14_120_2", false}, true},
    {130, {3, nullptr, false}, {4, "CH14_130_2", false}, false},
    {140, {5, nullptr, false}, {6, "CH14_140_2", false}, false},
    {150, {7, "CH14_150_1", false}, {8, nullptr, false}, false},
    {155, {9, "CH14_155_1", false}, {10, nullptr, false}, false},
    {156, {11, nullptr, false}, {12, "CH14_156_2", false}, false},
    {170, {27, "CH14_170_1", false}, {28, "CH14_170_2", false}, true},
    {180, {29, "CH14_180_1", false}, {30, "CH14_180_2", false}, true},
    {190, {31, "CH14_190_1", false}, {32, "CH14_190_2", false}, true},
    {200, {33, "CH14_200_1", false}, {34, "CH14_200_2", false}, true},
    {210, {35, "CH14_210_1", false}, {36, "CH14_210_2", kAbs}, true},
    {220, {37, "CH14_220_1", kAbs}, {38, "CH14_220_2", kAbs}, true},
    {230, {39, "CH14_230_1", false}, {40, "CH14_230_2", false}, true},
    {270, {57, "CH14_270_1", false}, {58, "CH14_270_2", false}, true},
    {280, {59, "CH14_280_1", false}, {60, "CH14_280_2", kAbs}, true},
    {285, {61, "CH14_285_1", kAbs}, {62, "CH14_285_2", false}, true},
    {300, {63, "CH14_300_1", false}, {64, "CH14_300_2", false}, true},
    {310, {65, "CH14_310_1", false}, {66, "CH14_310_2", false}, false},
    {350, {77, "CH14_350_1", false}, {78, "CH14_350_2", false}, true},
    {360, {79, "CH14_360_1", kAbs}, {80, "CH14_360_2", false}, true},
    {370, {81, "CH14_370_1", false}, {82, "CH14_370_2", false}, true},
    {380, {83, "CH14_380_1", false}, {84, "CH14_380_2", false}, true},
    {390, {85, "CH14_390_1", false}, {86, "CH14_390_2", false}, true},
    {400, {87, "CH14_400_1", kAbs}, {88, "CH14_400_2", false}, true},
    {410, {89, "CH14_410_1", false}, {90, "CH14_410_2", false}, true},
    {520, {111, "CH14_520_1", false}, {112, "CH14_520_2", false}, true},
    {530, {113, "CH14_530_1", false}, {114, "CH14_530_2", kAbs}, true},
};

// Sizes the array of kept amounts and bounds Visit. A line numbered above it would be skipped, so
// it has to grow with the tables.
constexpr int kLastLine = 114;
using Kept = std::array<TAmount, kLastLine + 1>;

// Turns a negative amount into 0; used where a net belongs in one column only.
TAmount NotNegative(TAmount a) { return AmountSign(a) >= 0 ? a : TAmount(); }
// Indexes the array directly, so each number must lie between 0 and kLastLine. Lines not visited
// yet add 0, which is why a total must follow its details on the form.
TAmount Sum(const Kept &L, std::initializer_list<int> aLines) {
    TAmount s;
    for (const int n : aLines) s += L[size_t(n)];
    return s;
}
// The net of a section in the column of the larger total.
TAmount NetUses(const Kept &L, int aUses, int aResources) { return NotNegative(L[size_t(aUses)] - L[size_t(aResources)]); }
// The counterpart of NetUses. Uses of 500 against resources of 320 give 180 there and 0 here; uses
// of 320 against 500 give 0 and 180. Equal totals give 0 in both columns.
TAmount NetResources(const Kept &L, int aUses, int aResources) {
    return AmountSign(L[size_t(aUses)] - L[size_t(aResources)]) <= 0 ? L[size_t(aResources)] - L[size_t(aUses)] : TAmount();
}
TAmount CashNet(const Kept &L) { return L[25] + L[53] - L[26] - L[54]; }

using ComputedRule = TAmount (*)(const Kept &);

// The totals and nets, from the kept values of the lines before them.
const LineTable<ComputedRule> kComputed = {
    {17, [](const Kept &L) { return Sum(L, {1, 7, 9}); }},
    {23, [](const Kept &L) { return Sum(L, {2, 4, 6, 12}); }},
    {25, [](const Kept &L) { return NetUses(L, 17, 23); }},
    {26, [](const Kept &L) { return NetResources(L, 17, 23); }},
    {46, [](const Kept &L) { return Abs(Sum(L, {27, 29, 31, 33, 35, 37, 39})); }},
    {52, [](const Kept &L) { return Abs(Sum(L, {28, 30, 32, 34, 36, 38, 40})); }},
    {53, [](const Kept &L) { return NetUses(L, 46, 52); }},
    {54, [](const Kept &L) { return NetResources(L, 46, 52); }},
    {55, [](const Kept &L) { return NotNegative(CashNet(L)); }},
    {56, [](const Kept &L) { return AmountSign(CashNet(L)) <= 0 ? -CashNet(L) : TAmount(); }},
    {70, [](const Kept &L) { return Abs(Sum(L, {57, 59, 61, 63, 65})); }},
    {74, [](const Kept &L) { return Abs(Sum(L, {58, 60, 62, 64, 66})); }},
    {75, [](const Kept &L) { return NetUses(L, 70, 74); }},
    {76, [](const Kept &L) { return NetResources(L, 70, 74); }},
    {96, [](const Kept &L) { return Abs(Sum(L, {77, 79, 81, 83, 85, 87, 89})); }},
    {102, [](const Kept &L) { return Abs(Sum(L, {78, 80, 82, 84, 86, 88, 90})); }},
    {103, [](const Kept &L) { return NetUses(L, 96, 102); }},
    {104, [](const Kept &L) { return NetResources(L, 96, 102); }},
    {106, [](const Kept &L) { return NotNegative(Sum(L, {55, 75, 103})); }},
    {108, [](const Kept &L) { return NotNegative(Sum(L, {56, 76, 104})); }},
    {109, [](const Kept &L) { return L[106] <= L[108] ? L[108] - L[106] : TAmount(); }},
    {110, [](const Kept &L) { return NotNegative(L[106] - L[108]); }},
};

// Links a line number back to its row and column, so that the check on a resources line can find
// the uses line beside it.
struct StoredLine {
    const Sh14Row *Row;
    const Sh14Column *Column;
    bool ResourcesColumn;
};

const StoredLine *FindStored(int aLine) {
    // Flattened once, on the first call. The entries point into kRows, which is constant, so they
    // stay valid for the life of the program.
    static const std::vector<StoredLine> lines = [] {
        std::vector<StoredLine> all;
        for (const Sh14Row &r : kRows) {
            all.push_back({&r, &r.Uses, false});
            all.push_back({&r, &r.Resources, true});
        }
        return all;
    }();
    for (const StoredLine &l : lines)
        if (l.Column->Line == aLine) return &l;
    return nullptr;
}

// Joins the stored and the computed lines, so each line Visit can fill is announced to the writer.
std::vector<int> LineNumbers() {
    std::vector<int> lines;
    for (const Sh14Row &r : kRows) lines.insert(lines.end(), {r.Uses.Line, r.Resources.Line});
    for (const int n : kComputed.Lines()) lines.push_back(n);
    return lines;
}

struct Sh14Page {
    explicit Sh14Page(PageContext &aContext) : c(aContext) {}
    PageContext &c;
    // Starts at zero for every export. Formulas read it by line number, so a line that has not run
    // yet weighs nothing.
    Kept L{};

    void Error(const QString &aRule, const QString &aXmlCell) {
        c.AddDeclarationError(kStatement, aRule, kWrongValue, aXmlCell);
    }

    void Visit(FC &aFc, int aNo) {
        // Protects the array accesses below, which do not check their index.
        if (aNo < 0 || aNo > kLastLine) return;
        // Stored lines are looked up before computed ones; a number present in both tables would
        // never reach its formula.
        if (const StoredLine *s = FindStored(aNo)) {
            const TAmount v = s->Column->Cell ? c.GetLocationAmount(s->Column->Cell) : TAmount();
            // Kept before Check runs, because the checks read the line's own amount from the array
            // and not from the form.
            L[size_t(aNo)] = v;
            SetAmount(aFc, s->Column->Absolute ? Abs(v) : v);
            Check(aNo, *s);
        } else if (const ComputedRule *rule = kComputed.Find(aNo)) {
            L[size_t(aNo)] = (*rule)(L);
            SetAmount(aFc, L[size_t(aNo)]);
        }
    }

    void Check(int aNo, const StoredLine &s) {
        const RunningValues &r = c.Values();
        if (aNo == 1 && !SameWholeUnits(Abs(L[1]), Abs(r.FSumAmountCh12_400p2)))
            Error("الخانة 120 (1) = الخانة 400 (3) ش 12 ص2", "120");
        if (aNo == 2 && L[2] != r.FSumAmount470p1) Error("الخانة 120 (2)  = الخانة 470 (3) ش 12 ص1", "120");
        // Runs on the resources line only, when the uses amount is already kept, so a row filled
        // twice is reported once.
        if (s.ResourcesColumn && s.Row->OneColumn && !L[size_t(aNo)].isZero() &&
            !L[size_t(s.Row->Uses.Line)].isZero())
            Error(QStringLiteral("الخانة %1 (2)  يتوجب إدخال المبلغ لكل سطر في أحد العامودين فقط").arg(s.Row->Row),
                  QString::number(s.Row->Row));
        if (aNo != 114) return;
        // One of the two forms of the same check runs on every page, a balance of 0 included: flows
        // netting to nothing beside cash that moved are a contradiction too.
        if (L[110].isZero() && L[109] != L[113] - Abs(L[114]) - L[111] + Abs(L[112]) + Abs(L[110]))
            Error("الخانة 510 ( 1) = الخانة 530  ( 1) - الخانة 530 ( 2  ) -الخانة 520  ( 1) + الخانة 520  ( 2  )+ الخانة 510 ( 2 )",
                  "109");
        if (!L[110].isZero() && L[110] != L[109] - L[113] + Abs(L[114]) + L[111] - Abs(L[112]))
            Error("الخانة 510 ( 2 ) = الخانة 510 ( 1  ) - الخانة 530 ( 1 ) + الخانة 530 ( 2) + الخانة 520  ( 1) + الخانة 520 ( 2 )",
                  "110");
    }
};

void ExportSh14(PageContext &aContext, Attached_Form AForm) {
    // A fresh page for each call, so no amount from an earlier export enters the totals.
    Sh14Page page(aContext);
    WalkAmountLines(AForm, [&](FC &aLine, int aNo) { page.Visit(aLine, aNo); });
}

}  // namespace

const PageWriter &ExportSh14Writer() {
    // Built once on the first call, which must come after kRows and kComputed are initialised.
    static const PageWriter w = PageWriter("SH14", &ExportSh14).WithAmountLines(LineNumbers());
    return w;
}

}  // namespace zel
