// Statement 18, the supplementary result statement of firms doing public and private works, on two
// pages: each box in the columns of private works (cells "_1"), public works (cells "_2") and their
// total. Both pages are always in the file; only check item "ش 18" decides whether they are filled.
// Page 1 leaves boxes 300 and 600 for page 2; page 2 checks boxes 650, 830, 940 and 960 against
// statement 16 and box 940 (3) against two cells of statement 13, and leaves box 880 for statement 23.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/screens/ch18.h"

namespace zel {

namespace {

// The index of "ش 18" in the page check list.
constexpr int kItem18 = 7;

const char *const kPage1 = "ش18 ص1";
const char *const kPage2 = "ش18 ص2";
const char *const kWrongValue = "قيمة خاطئة";

// The Arabic literals must go through fromUtf8 to become proper QStrings; the plain ASCII cell
// names elsewhere use fromLatin1.
QString Text(const char *aText) { return QString::fromUtf8(aText); }

// One call of a statement 18 page: its context and the totals kept so far.
class Sh18Page {
public:
    explicit Sh18Page(PageContext &aContext) : c(aContext) {}

    // The engine value of a cell of the declaration year, with the kind of the screen's cell.
    TAmount V(const QString &aCell) const {
        // The cell name is cut by position: in "CH18_220_2", mid(5, 3) gives box 220 and mid(9)
        // gives column 2. A box number must therefore have exactly three digits, or the kind is
        // looked up for the wrong box or column.
        return c.CalcDefaultValue(Statement18Kind(aCell.mid(5, 3).toInt(), aCell.mid(9).toInt()), aCell);
    }
    // Reads each cell from the engine again, so the result does not depend on which lines have
    // already been written or kept.
    TAmount Sum(std::initializer_list<const char *> aCells) const {
        TAmount sum;
        for (const char *cell : aCells) sum += V(QString::fromLatin1(cell));
        return sum;
    }
    // A kept total as it enters a formula: 0 before its line ran.
    TAmount K(int aLine) const {
        // find is used instead of operator[] because the method is const and a lookup must not add
        // an entry. A formula naming a line that is not yet walked, or one written as Real,
        // silently gets 0, so every line passed to K must be a Total line the walk meets earlier.
        const auto it = m_kept.find(aLine);
        return it == m_kept.end() ? TAmount() : it->second;
    }
    void Keep(int aLine, TAmount aValue) { m_kept[aLine] = aValue; }
    // Reads a running total that outlives this call, chosen by member pointer, for example a page
    // 1 result needed on page 2.
    TAmount R(TAmount RunningValues::*aField) const { return (c.Values().*aField); }
    // The last argument is the cell reported with the error: a line number of this statement, or a
    // box number when the error is filed under statement 13.
    void Error(const char *aStatement, const char *aRule, const char *aXmlCell) {
        c.AddDeclarationError(Text(aStatement), Text(aRule), Text(kWrongValue), Text(aXmlCell));
    }

    // Held by reference, so the page must not outlive its context. It is public because the check
    // functions read running values, flags and other statements' cells through it.
    PageContext &c;

private:
    // Keyed by line number of the form, not by box number: box 430 of private works is found under
    // 91.
    std::unordered_map<int, TAmount> m_kept;
};

using P = Sh18Page &;
using Formula = std::function<TAmount(P)>;

// How a line's value is written: as the engine gives it (cells and sums of page 1), or taken to four
// decimals, written as that amount and kept for the later lines of the call.
enum class Written { Real, Total };

using AfterLine = std::function<void(P, const FC &, TAmount)>;

// The defaults let a table entry consist of a formula alone, which gives a Total line with no
// store and no check; most of the page 2 entries rely on this.
struct AmountLine {
    AmountLine(Formula aValue, Written aHow = Written::Total, TAmount RunningValues::*aStore = nullptr,
               AfterLine aAfter = {})
        : Value(std::move(aValue)), How(aHow), Store(aStore), After(std::move(aAfter)) {}
    Formula Value;
    Written How;
    // Null when the value is not needed outside the page; otherwise the running value that
    // receives it.
    TAmount RunningValues::*Store;
    // Empty when nothing follows the write; otherwise a check against another statement, or the
    // step that raises a flag.
    AfterLine After;
};

using AmountTable = LineTable<AmountLine>;

// A fresh Sh18Page is made for each call, so kept totals never pass from page 1 to page 2;
// whatever page 2 needs from page 1 has to go through RunningValues. The walk over the form, not
// the order of the table entries, decides the order in which formulas run.
void RunPage(PageContext &aContext, const Attached_Form &aForm, const AmountTable &aLines) {
    Sh18Page page(aContext);
    const bool ticked = aContext.Export().Ticked(kItem18);
    WalkAmountLines(aForm, [&](FC &aLine, int aNo) {
        // With the item unticked no value is written, no running value is changed and no check is
        // run, so the running values keep whatever they held before.
        if (!ticked) return;
        const AmountLine *line = aLines.Find(aNo);
        // A form line with no table entry is left as it is.
        if (!line) return;
        const TAmount real = line->Value(page);
        const TAmount v = real;
        if (line->How == Written::Real) {
            SetAmount(aLine, real);
        } else {
            SetAmount(aLine, v);
            page.Keep(aNo, v);
        }
        // The running value is stored before After is called, and After comes last because several
        // checks read the submitted amount back from the line that was just written.
        if (line->Store) aContext.Values().*line->Store = v;
        if (line->After) line->After(page, aLine, v);
    });
}

// Builds the name that V later cuts apart, so the two must agree on its layout: Cell(220, 2) gives
// "CH18_220_2".
QString Cell(int aBox, int aColumn) { return QStringLiteral("CH18_%1_%2").arg(aBox).arg(aColumn); }

// Only the numbers are captured; the cell is read when the line is walked, so one table can serve
// any context.
Formula CellOf(int aBox, int aColumn) {
    return [aBox, aColumn](P p) { return p.V(Cell(aBox, aColumn)); };
}
Formula BothColumns(int aBox) {
    return [aBox](P p) { return p.V(Cell(aBox, 1)) + p.V(Cell(aBox, 2)); };
}
Formula SumOf(std::initializer_list<const char *> aCells) {
    // The list is copied into a vector because the array behind an initializer_list is gone once
    // the table entry is built, while the formula lives on. The pointers themselves stay valid, as
    // they point to string literals.
    return [cells = std::vector<const char *>(aCells)](P p) {
        TAmount sum;
        for (const char *cell : cells) sum += p.V(QString::fromLatin1(cell));
        return sum;
    };
}
Formula ColumnOf(std::vector<int> aBoxes, int aColumn) {
    // The vector is moved into the formula, which then owns its boxes and can be run again on each
    // export.
    return [boxes = std::move(aBoxes), aColumn](P p) {
        TAmount sum;
        for (const int box : boxes) sum += p.V(Cell(box, aColumn));
        return sum;
    };
}
// The line is still written, with 0, rather than skipped as a line missing from the table would
// be.
Formula Zero() {
    return [](P) { return TAmount(); };
}

// Three lines per box from aFirstLine: its column (2) cell, its column (3) cell, their sum.
void AddTriples(std::vector<AmountTable::Entry> &aTo, int aFirstLine, std::initializer_list<int> aBoxes,
                Written aHow) {
    // The line number runs on across the boxes: starting at 42, box 310 takes 42 to 44 and box 320
    // takes 45 to 47. Adding a box in the middle of a list moves the lines of all boxes after it.
    int line = aFirstLine;
    for (const int box : aBoxes) {
        aTo.push_back({line++, {CellOf(box, 1), aHow}});
        aTo.push_back({line++, {CellOf(box, 2), aHow}});
        aTo.push_back({line++, {BothColumns(box), aHow}});
    }
}

// ---- page 1 ------------------------------------------------------------------------------------

const std::initializer_list<int> k430Boxes = {320, 330, 340, 350, 360, 370, 380, 390, 400, 410, 415, 420};
const std::initializer_list<int> k520Boxes = {440, 450, 460, 470, 480, 490, 500, 510};
const std::initializer_list<int> k560Boxes = {530, 533, 540, 550};

// Box 600 of one column: box 310, boxes 430, 520 and 560 as kept, boxes 570 and 580.
Formula Box600(int aColumn, int a430, int a520, int a560) {
    // The three K arguments are line numbers, not amounts. For private works they are 91, 134 and
    // 157; with box 310 at 100, kept totals of 40, 30 and 20, and 5 in each of boxes 570 and 580,
    // the result is 200.
    return [=](P p) {
        return p.V(Cell(310, aColumn)) + p.K(a430) + p.K(a520) + p.K(a560) + p.V(Cell(570, aColumn)) +
               p.V(Cell(580, aColumn));
    };
}

void CheckR1(P p, const FC &, TAmount aTotal) {
    if (aTotal != p.c.Values().FSumAmountRpt16_240_3 && !p.c.Values().FSumAmountRpt16_940_3.isZero())
        p.Error(kPage1, "الخانة 240(4) = 240 (3)ش 16 شرط أن تكون الخانة 940 (5) لا تساوي صفر", "19");
}

// Unlike CheckR1 this one reads the amount back from the line, allows a small difference and has
// no condition on box 940.
void CheckR2(P p, const FC &aLine, TAmount) {
    if (!SameWithinThousandth(aLine.Get_Submitted_Amount(), p.R(&RunningValues::FSumAmount300_3)))
        p.Error(kPage1, "الخانة 300(4) = الخانة 300 (3) من ش16", "41");
}

const AmountTable &Page1Lines() {
    static const AmountTable t = [] {
        const Written R = Written::Real, T = Written::Total;
        std::vector<AmountTable::Entry> e = {
            {1, {CellOf(200, 1), R}},
            {2, {Zero(), R}},
            {3, {CellOf(200, 1), R}},
            {4, {CellOf(210, 1), R}},
            {5, {Zero(), R}},
            {6, {CellOf(210, 1), R}},
            {7, {CellOf(220, 1), R}},
            {8, {CellOf(220, 2), R}},
            {9, {BothColumns(220), R}},
            {10, {CellOf(230, 1), R}},
            {11, {CellOf(230, 2), R}},
            {12, {BothColumns(230), R}},
            {15, {ColumnOf({200, 210, 220, 230}, 1), T}},
            {18, {ColumnOf({200, 210, 220, 230}, 2), T}},
            {19, {[](P p) { return p.Sum({"CH18_200_1", "CH18_210_1", "CH18_220_1", "CH18_230_1", "CH18_200_2",
                                          "CH18_210_2", "CH18_220_2", "CH18_230_2"}); },
                  T, nullptr, &CheckR1}},
            {20, {CellOf(250, 1), R}},
            {21, {Zero(), R}},
            {22, {CellOf(250, 1), R}},
            {23, {CellOf(260, 1), R}},
            {24, {CellOf(260, 2), R}},
            {25, {CellOf(260, 1), R}},
            {26, {CellOf(270, 1), R}},
            {27, {CellOf(270, 2), R}},
            {28, {BothColumns(270), R}},
            {29, {CellOf(280, 1), R}},
            {30, {CellOf(280, 2), R}},
            {31, {BothColumns(280), R}},
            {34, {ColumnOf({250, 260, 270, 280}, 1), T}},
            {37, {SumOf({"CH18_270_2", "CH18_280_2"}), R}},
            {38, {SumOf({"CH18_250_1", "CH18_260_1", "CH18_270_1", "CH18_280_1", "CH18_270_2", "CH18_280_2"}), T}},
            {39, {[](P p) { return p.K(15) - p.K(34); }, T, &RunningValues::FSumAmountRpt18p1_300_2}},
            // Box 300 (3): written to four decimals.
            {40, {[](P p) { return p.K(18) - p.Sum({"CH18_270_2", "CH18_280_2"}); }, T,
                  &RunningValues::FSumAmountRpt18p1_300_3}},
            {41, {[](P p) { return p.K(19) - p.K(38); }, T, nullptr, &CheckR2}},
            {91, {ColumnOf(k430Boxes, 1), T}},
            {102, {ColumnOf(k430Boxes, 2), T}},
            {103, {[](P p) { return p.K(91) + p.K(102); }, T}},
            {134, {ColumnOf(k520Boxes, 1), T}},
            {141, {ColumnOf(k520Boxes, 2), T}},
            {142, {[](P p) { return p.K(134) + p.K(141); }, T}},
            {157, {ColumnOf(k560Boxes, 1), T}},
            {160, {ColumnOf(k560Boxes, 2), T}},
            {161, {[](P p) { return p.K(157) + p.K(160); }, T}},
            {162, {CellOf(570, 1), R}},
            {163, {CellOf(570, 2), R}},
            {164, {BothColumns(570), R}},
            {165, {CellOf(580, 1), R}},
            {166, {CellOf(580, 2), R}},
            {167, {BothColumns(580), R}},
            {168, {SumOf({"CH18_570_1", "CH18_580_1"}), R}},
            {169, {SumOf({"CH18_570_2", "CH18_580_2"}), R}},
            {170, {SumOf({"CH18_570_1", "CH18_580_1", "CH18_570_2", "CH18_580_2"}), R}},
            {174, {Box600(1, 91, 134, 157), T, &RunningValues::FSumAmountRpt18p1_600_2}},
            {178, {Box600(2, 102, 141, 160), T, &RunningValues::FSumAmountRpt18p1_600_3}},
            {179, {[](P p) { return p.K(174) + p.K(178); }, T}},
        };
        AddTriples(e, 42, {310, 320, 330, 340, 350, 360, 370, 380, 390, 400, 410, 415, 420}, R);
        AddTriples(e, 104, k520Boxes, R);
        AddTriples(e, 143, k560Boxes, R);
        return AmountTable(std::move(e));
    }();
    return t;
}

// ---- page 2 ------------------------------------------------------------------------------------

// Box 940 of one column: box 910, box 650 and box 830 as kept, less box 870, plus box 900, boxes 920
// (with its sign) and 930.
Formula Box940(int aColumn, int a650, int a830, int a870, int a900) {
    // Again line numbers, not amounts. With box 910 at 10, kept totals of 100, -20, 5 and 15, box
    // 920 at -4 and box 930 at 6, the result is 10 + 100 - 20 - 5 + 15 - 4 + 6 = 102.
    return [=](P p) {
        return p.V(Cell(910, aColumn)) + p.K(a650) + p.K(a830) - p.K(a870) + p.K(a900) + p.V(Cell(920, aColumn)) +
               p.V(Cell(930, aColumn));
    };
}

// Box 940 (3) against statement 13: its absolute value in box 293 when it is a loss, itself in box
// 495 when it is a profit; a result of 0 needs both at 0.
void CheckQ3(P p, const FC &aLine, TAmount) {
    // A value of -500 needs 500 in box 293 and 0 in box 495; a value of 300 needs 300 in box 495.
    // The two tests are independent, so a single value can raise both errors, each filed under
    // statement 13.
    const TAmount v = aLine.Get_Submitted_Amount();
    const TAmount s293 = p.c.GetLocationAmount(QStringLiteral("CH13_293"));
    const TAmount s495 = p.c.GetLocationAmount(QStringLiteral("CH13_495"));
    if (v <= 0 && Abs(v) != s293)
        p.Error("ش13",
                "الخانة 293 = القيمة المطلقة للخانة 940 ( 3 ) من ش 18 في حال كانت الخانة 940 ( 3 ) من ش 18 أصغر من صفر",
                "293");
    if ((v >= 0 && v != s495) || (v < 0 && s495 != 0))
        p.Error("ش13", "الخانة 495 =الخانة 940 ( 3 ) من ش 18 في حال كانت الخانة 940 ( 3 ) من ش 18 أكبر من صفر",
                "495");
}

const AmountTable &Page2Lines() {
    static const AmountTable t = [] {
        const Written T = Written::Total;
        std::vector<AmountTable::Entry> e = {
            {190, {ColumnOf({610, 620, 630}, 1)}},
            {192, {ColumnOf({610, 620, 630}, 2)}},
            {193, {[](P p) { return p.K(190) + p.K(192); }}},
            {195, {[](P p) {
                       return p.R(&RunningValues::FSumAmountRpt18p1_300_2) - p.R(&RunningValues::FSumAmountRpt18p1_600_2) +
                              p.K(190);
                   }}},
            {197, {[](P p) {
                       return p.R(&RunningValues::FSumAmountRpt18p1_300_3) - p.R(&RunningValues::FSumAmountRpt18p1_600_3) +
                              p.K(192);
                   }}},
            {199, {[](P p) { return p.K(195) + p.K(197); }, T, nullptr,
                   [](P p, const FC &aLine, TAmount) {
                       // Exact comparison on the amount read back from the line; it applies even
                       // when box 940 of statement 16 is zero.
                       if (aLine.Get_Submitted_Amount() != p.R(&RunningValues::FSumAmountRpt16_650_3))
                           p.Error(kPage2, "الخانة 650 (4) = الخانة 650 (3) من ش16", "199");
                   }}},
            {230, {ColumnOf({660, 670, 680, 690, 700, 710, 720, 730}, 1)}},
            {237, {ColumnOf({660, 670, 680, 690, 700, 710, 720, 730}, 2)}},
            {238, {[](P p) { return p.K(230) + p.K(237); }}},
            {265, {ColumnOf({750, 760, 770, 780, 790, 800, 810}, 1)}},
            {271, {ColumnOf({750, 760, 770, 780, 790, 800, 810}, 2)}},
            {272, {[](P p) { return p.K(265) + p.K(271); }}},
            {273, {[](P p) { return p.K(230) - p.K(265); }}},
            {274, {[](P p) { return p.K(237) - p.K(271); }}},
            {275, {[](P p) { return p.K(273) + p.K(274); }, T, nullptr,
                   [](P p, const FC &, TAmount aTotal) {
                       // This check and the one for box 960 are skipped when box 940 of statement
                       // 16 is zero; those for boxes 650 and 940 are not.
                       const RunningValues &r = p.c.Values();
                       if (aTotal != r.FSumAmountRpt16p2_800_2 && !r.FSumAmountRpt16_940_3.isZero())
                           p.Error(kPage2, "الخانة 830 (4) = الخانة 830 (3) من ش16", "275");
                   }}},
            {286, {ColumnOf({840, 850, 860}, 1)}},
            {288, {ColumnOf({840, 850, 860}, 2)}},
            {289, {[](P p) { return p.K(286) + p.K(288); }}},
            {290, {CellOf(880, 1)}},
            {291, {CellOf(880, 2)}},
            {292, {BothColumns(880), T, &RunningValues::FSumAmountRpt18p2_880_3,
                   [](P p, const FC &, TAmount aTotal) {
                       // The flag is only ever raised here. A zero or negative total leaves it as
                       // it was, so a value set elsewhere is not cleared.
                       if (aTotal > TAmount()) p.c.Flags().FExportSh23 = true;
                   }}},
            {293, {CellOf(890, 1)}},
            {294, {CellOf(890, 2)}},
            {295, {BothColumns(890)}},
            {296, {ColumnOf({880, 890}, 1)}},
            {297, {ColumnOf({880, 890}, 2)}},
            {298, {[](P p) { return p.K(296) + p.K(297); }}},
            {313, {Box940(1, 195, 273, 286, 296)}},
            {319, {Box940(2, 197, 274, 288, 297), T, nullptr, &CheckQ3}},
            {320, {[](P p) { return p.K(313) + p.K(319); }, T, nullptr,
                   [](P p, const FC &aLine, TAmount) {
                       if (aLine.Get_Submitted_Amount() != p.R(&RunningValues::FSumAmountRpt16_940_3))
                           p.Error(kPage2, "الخانة 940 (4) = الخانة 940 (3) من ش16", "320");
                   }}},
            {321, {CellOf(950, 1)}},
            {322, {CellOf(950, 2)}},
            {323, {BothColumns(950)}},
            {324, {[](P p) { return p.K(313) - p.V(Cell(950, 1)); }}},
            {325, {[](P p) { return p.K(319) - p.V(Cell(950, 2)); }}},
            {326, {[](P p) { return p.K(313) + p.K(319) - p.V(Cell(950, 1)) - p.V(Cell(950, 2)); }, T, nullptr,
                   [](P p, const FC &, TAmount aTotal) {
                       const RunningValues &r = p.c.Values();
                       if (aTotal != r.FSumAmountRpt16_960_3 && !r.FSumAmountRpt16_940_3.isZero())
                           p.Error(kPage2, "الخانة 960 (4) = الخانة 960 (3) من ش16", "326");
                   }}},
        };
        // Each block of triples ends before the total line that sums it: 180 to 188 before 190,
        // 200 to 223 before 230, 239 to 259 before 265, 276 to 284 before 286, and 299 to 307
        // before 313. A longer list must not run into those numbers.
        AddTriples(e, 180, {610, 620, 630}, T);
        AddTriples(e, 200, {660, 670, 680, 690, 700, 710, 720, 730}, T);
        AddTriples(e, 239, {750, 760, 770, 780, 790, 800, 810}, T);
        AddTriples(e, 276, {840, 850, 860}, T);
        AddTriples(e, 299, {910, 920, 930}, T);
        return AmountTable(std::move(e));
    }();
    return t;
}

}  // namespace

void ExportSh18P1(PageContext &aContext, Attached_Form AForm) { RunPage(aContext, AForm, Page1Lines()); }

void ExportSh18P2(PageContext &aContext, Attached_Form AForm) { RunPage(aContext, AForm, Page2Lines()); }

// The writer is given the same table that the export walks, so the lines it knows of and the lines
// that get filled cannot drift apart. It is a function-local static, so the returned reference
// stays valid after the call.
const PageWriter &ExportSh18P1Writer() {
    static const PageWriter w = PageWriter("SH18P1", &ExportSh18P1).WithAmountLines(Page1Lines());
    return w;
}

const PageWriter &ExportSh18P2Writer() {
    static const PageWriter w = PageWriter("SH18P2", &ExportSh18P2).WithAmountLines(Page2Lines());
    return w;
}

}  // namespace zel
