// Statement 16, the statement of results, on two pages: the declaration year in amount lines and the
// year before in cell lines, every amount recomputed from the trial balance through the value engine
// (credit less debit for the revenue rows, debit less credit for the charge rows), checked against
// the trial balance by template account and against statements 12, 13 and 14. Page 1 leaves rows
// 240, 300, 570 and 600 for page 2 and the pages after; rows 570, 840 and 880 force the pages of
// statements 20 and 23 into the export.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "core/values/amounts.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch16.h"

namespace zel {

namespace {

// The page label under which Sh16Page files a finding unless a check names another statement.
const char *const kPage1 = "ش16 ص1";
const char *const kPage2 = "ش16 ص2";
const char *const kWrong = "قيمة غير صحيحة";
const char *const kNegative = "cannot be negative";

// Rule texts and labels are Arabic literals, so they are decoded as UTF-8. Cell and account codes
// are plain ASCII and go through fromLatin1 instead.
QString Text(const char *aText) { return QString::fromUtf8(aText); }

// One call of a statement-16 page: its context, its label and the amount lines kept so far.
class Sh16Page {
public:
    // Only the pointer to the label is kept, so the text must outlive the page; both callers pass
    // a constant.
    Sh16Page(PageContext &aContext, const char *aStatement) : c(aContext), m_statement(aStatement) {}

    // These four calls choose the year and the side. The tables pair DB and CR with the
    // working-year cells and PDB and PCR with the cells ending in _3, and a code passed to the
    // wrong one would mix the two years.
    TAmount DB(const char *aCell) const { return Engine(CellDefaultKind::DB, aCell); }
    TAmount CR(const char *aCell) const { return Engine(CellDefaultKind::CR, aCell); }
    TAmount PDB(const char *aCell) const { return Engine(CellDefaultKind::PreviousYearDB, aCell); }
    TAmount PCR(const char *aCell) const { return Engine(CellDefaultKind::PreviousYearCR, aCell); }
    // A working-year detail line as its screen computes it (840 and 880 each on their own side).
    TAmount Line(int aLine) const {
        // Both the side and the cell code come from the screen's own helpers, so rows 840 and 880
        // follow the screen if it changes. The true argument asks for the working year.
        return c.CalcDefaultValue(Statement16Kind(aLine, true), TFOV_CH16::CurrentCode(aLine));
    }
    // The grouped sums go back to the value engine for each cell instead of adding kept lines, so
    // they do not depend on which lines have already run.
    TAmount SumDB(std::initializer_list<const char *> aCells) const { return Sum(CellDefaultKind::DB, aCells); }
    TAmount SumCR(std::initializer_list<const char *> aCells) const { return Sum(CellDefaultKind::CR, aCells); }
    TAmount SumPDB(std::initializer_list<const char *> aCells) const {
        return Sum(CellDefaultKind::PreviousYearDB, aCells);
    }
    TAmount SumPCR(std::initializer_list<const char *> aCells) const {
        return Sum(CellDefaultKind::PreviousYearCR, aCells);
    }
    // Trial-balance sums by template account, working year: debit balances (3), credit balances (4).
    TAmount TDB(const char *aAccount) const { return SumTemplateAccountDBOnly(c.Cells(), QString::fromLatin1(aAccount)); }
    TAmount TCR(const char *aAccount) const { return SumTemplateAccountCROnly(c.Cells(), QString::fromLatin1(aAccount)); }
    TAmount Debit(std::initializer_list<const char *> aAccounts) const {
        TAmount sum;
        // An account with a credit balance lowers the sum: 900 debit on 601 and 50 credit on 605
        // give 850.
        for (const char *a : aAccounts) sum += TDB(a) - TCR(a);
        return sum;
    }
    // Debit less credit of accounts by their code, working year: the sub-accounts a template account
    // spreads over several lines (6851 fines, 6852 other administrative charges).
    TAmount Accounts(std::initializer_list<const char *> aAccounts) const {
        QStringList lines;
        for (const char *a : aAccounts) lines << QString::fromLatin1(a);
        // Accounts are matched here by their own code and not by template account, and the DB kind
        // makes the outcome debit less credit, the same sign as Debit, so the two can be added.
        return SumAccountList(c.Cells(), CellDefaultKind::DB, lines);
    }
    TAmount Credit(std::initializer_list<const char *> aAccounts) const {
        TAmount sum;
        for (const char *a : aAccounts) sum += TCR(a) - TDB(a);
        return sum;
    }

    // A kept line as it enters a formula: 0 before its line ran.
    TAmount K(int aLine) const {
        // Only amount lines are found here, as RunPage does not keep cell lines. A total must
        // therefore come after the lines it names.
        const auto it = m_kept.find(aLine);
        return it == m_kept.end() ? TAmount() : it->second;
    }
    // A number presented twice keeps its latest amount.
    void Keep(int aLine, TAmount aValue) { m_kept[aLine] = aValue; }
    // Reads what an earlier line or page left in the context. This is how rows 300 and 600 reach
    // page 2: page 1 stores them, and page 2, which has its own empty map of kept lines, picks
    // them up here.
    TAmount Sum(TAmount RunningValues::*aField) const { return (c.Values().*aField); }

    // Short form for findings on this page itself. The long form below also takes the statement
    // and the problem text, for checks that blame another statement or a negative amount.
    void Error(const char *aRule, const char *aXmlCell) { Error(m_statement, aRule, kWrong, aXmlCell); }
    void Error(const char *aStatement, const char *aRule, const char *aProblem, const char *aXmlCell) {
        c.AddDeclarationError(Text(aStatement), Text(aRule), Text(aProblem), Text(aXmlCell));
    }
    void NonNegative(TAmount aValue, const char *aRule) {
        // Zero passes. The finding carries no cell code, only the text of the rule.
        if (aValue < TAmount()) Error(m_statement, aRule, kNegative, "");
    }

    PageContext &c;

private:
    TAmount Engine(CellDefaultKind aKind, const char *aCell) const {
        // Every amount of the page that comes from a cell definition passes through this call, for
        // both years.
        return c.CalcDefaultValue(aKind, QString::fromLatin1(aCell));
    }
    // Private overload behind the four grouped sums; the public Sum with a single argument reads a
    // running value instead.
    TAmount Sum(CellDefaultKind aKind, std::initializer_list<const char *> aCells) const {
        TAmount sum;
        for (const char *cell : aCells) sum += Engine(aKind, cell);
        return sum;
    }

    const char *m_statement;
    // Belongs to one page of one export. Line numbers are looked up in it without any page prefix,
    // which works because every page has its own object.
    std::unordered_map<int, TAmount> m_kept;
};

using P = Sh16Page &;
using Formula = std::function<TAmount(P)>;
using AfterLine = std::function<void(P, TAmount)>;

// An amount line: its formula in real numbers (converted once), the running value it stores, and
// what runs once it is written (checks, flags).
struct AmountLine {
    // The defaults let a table row give only its formula. Not being explicit, the constructor
    // accepts the braced rows of the tables as they stand.
    AmountLine(Formula aValue, TAmount RunningValues::*aStore = nullptr, AfterLine aAfter = {})
        : Value(std::move(aValue)), Store(aStore), After(std::move(aAfter)) {}
    // Called once per visit with the current page; it may read kept lines and running values that
    // earlier lines have set.
    Formula Value;
    // Null when no other line or page needs the amount.
    TAmount RunningValues::*Store = nullptr;
    // May be empty, so RunPage tests it before the call.
    AfterLine After;
};

// A cell line: its formula, whether it is rounded to four decimals before its text, the running
// value it stores and its check on the computed value.
struct CellLine {
    // Same shape as AmountLine with the rounding flag added as second argument, so a row that
    // stores a running value has to state the flag first.
    CellLine(Formula aValue, bool aRounded = false, TAmount RunningValues::*aStore = nullptr,
             std::function<void(P, TAmount)> aAfter = {})
        : Value(std::move(aValue)), Rounded(aRounded), Store(aStore), After(std::move(aAfter)) {}
    Formula Value;
    bool Rounded = false;
    TAmount RunningValues::*Store = nullptr;
    // Receives the computed amount and not the text written to the cell.
    std::function<void(P, TAmount)> After;
};

using AmountTable = LineTable<AmountLine>;
using CellTable = LineTable<CellLine>;

// Drives both pages. All amount lines run before the first cell line, each taking its formula from
// the table of its page. Amounts pass between lines through the kept map and between pages through
// the running values, so the order in which the form presents its lines matters.
void RunPage(Sh16Page &aPage, const Attached_Form &aForm, const AmountTable &aAmounts, const CellTable &aCells) {
    WalkAmountLines(aForm, [&](FC &aLine, int aNo) {
        const AmountLine *line = aAmounts.Find(aNo);
        // A line the table does not know is left as it is, and nothing is kept for it.
        if (!line) return;
        const TAmount v = line->Value(aPage);
        SetAmount(aLine, v);
        aPage.Keep(aNo, v);
        if (line->Store) aPage.c.Values().*line->Store = v;
        if (line->After) line->After(aPage, v);
    });
    WalkCellLines(aForm, CellReset::NumberZero, [&](FCG &aCell, int aNo) {
        const CellLine *line = aCells.Find(aNo);
        if (!line) return;
        // A cell amount is not kept, so the totals of the year before recompute their parts. Cell
        // numbers also repeat between pages: 1502 is row 210 on page 1 and row 610 on page 2.
        const TAmount v = line->Value(aPage);
        SetCell(aCell, kNumberCell, NumberText(v));
        if (line->Store) aPage.c.Values().*line->Store = v;
        if (line->After) line->After(aPage, v);
    });
}

// The closure holds the pointer and not a copy of the text, so the argument must be a string
// literal or live as long as the table.
Formula Db(const char *aCell) { return [aCell](P p) { return p.DB(aCell); }; }
Formula Cr(const char *aCell) { return [aCell](P p) { return p.CR(aCell); }; }
Formula PDb(const char *aCell) { return [aCell](P p) { return p.PDB(aCell); }; }
Formula PCr(const char *aCell) { return [aCell](P p) { return p.PCR(aCell); }; }

// The check of a line against a template sum, exact at the amount scale.
AfterLine Rule(Formula aTemplateSum, const char *aText, const char *aXmlCell) {
    // The template sum is evaluated when the line runs, not when the table is built, so one static
    // table serves every export with the figures of its own context.
    return [f = std::move(aTemplateSum), aText, aXmlCell](P p, TAmount aL) {
        if (aL != f(p)) p.Error(aText, aXmlCell);
    };
}
AfterLine DebitRule(std::initializer_list<const char *> aAccounts, const char *aText, const char *aXmlCell) {
    // The accounts are copied into a vector because the array behind an initializer list is gone
    // once the call that made the rule ends, while the rule stays in the static table. Only the
    // pointers are copied, so the codes must be literals.
    return Rule([a = std::vector<const char *>(aAccounts)](P p) {
        TAmount sum;
        for (const char *t : a) sum += p.TDB(t) - p.TCR(t);
        return sum;
    }, aText, aXmlCell);
}
AfterLine CreditRule(std::initializer_list<const char *> aAccounts, const char *aText, const char *aXmlCell) {
    // Copied for the same reason as in DebitRule, with the signs reversed: 200 credit and 30 debit
    // on an account expect 170 on a revenue line.
    return Rule([a = std::vector<const char *>(aAccounts)](P p) {
        TAmount sum;
        for (const char *t : a) sum += p.TCR(t) - p.TDB(t);
        return sum;
    }, aText, aXmlCell);
}
AfterLine NonNegative(const char *aText) {
    // Adapts the page's method to the follow-up signature, so a table row can name the rule by its
    // text alone.
    return [aText](P p, TAmount aL) { p.NonNegative(aL, aText); };
}

// ---- page 1 ------------------------------------------------------------------------------------

#define CELLS_240 "CH16_200_1", "CH16_210_1", "CH16_220_1", "CH16_230_1"
#define CELLS_290 "CH16_250_1", "CH16_260_1", "CH16_270_1", "CH16_280_1"
#define CELLS_430 "CH16_320_1", "CH16_330_1", "CH16_340_1", "CH16_350_1", "CH16_360_1", "CH16_370_1", \
                  "CH16_380_1", "CH16_390_1", "CH16_400_1", "CH16_410_1", "CH16_415_1", "CH16_420_1"
#define CELLS_520 "CH16_440_1", "CH16_450_1", "CH16_460_1", "CH16_470_1", "CH16_480_1", "CH16_490_1", \
                  "CH16_500_1", "CH16_510_1"
#define CELLS_560 "CH16_530_1", "CH16_533_1", "CH16_540_1", "CH16_550_1"
#define PCELLS_240 "CH16_200_3", "CH16_210_3", "CH16_220_3", "CH16_230_3"
// The lists with the P prefix name the same rows for the year before. A row added to one list
// belongs in the other, or the two years stop being comparable.
#define PCELLS_290 "CH16_250_3", "CH16_260_3", "CH16_270_3", "CH16_280_3"
#define PCELLS_430 "CH16_320_3", "CH16_330_3", "CH16_340_3", "CH16_350_3", "CH16_360_3", "CH16_370_3", \
                   "CH16_380_3", "CH16_390_3", "CH16_400_3", "CH16_410_3", "CH16_415_3", "CH16_420_3"
// Used by cell 1544 for its own total and again by cell 1555 for the grand total.
#define PCELLS_520 "CH16_440_3", "CH16_450_3", "CH16_460_3", "CH16_470_3", "CH16_480_3", "CH16_490_3", \
                   "CH16_500_3", "CH16_510_3"
#define PCELLS_560 "CH16_530_3", "CH16_533_3", "CH16_540_3", "CH16_550_3"

// Line 56: 530 + 533 against accounts 641 to 646 (533 is the article 51 tax, 646) within 0.001, the
// trial-balance side rounded.
void CheckLine56(P p, TAmount) {
    // The line's own amount is ignored because the rule covers two rows: both cells are read again
    // and set against one sum over the six accounts.
    const TAmount t = p.Debit({"641", "642", "643", "644", "645", "646"});
    const TAmount s = p.DB("CH16_533_1") + p.DB("CH16_530_1");
    // A gap of 0.01 is reported; only differences within a thousandth pass.
    if (!SameWithinThousandth(t, s))
        p.Error("الخانة 530 ( 2 ) + الخانة 533(2) = [الخانة 641 ( 3 ) -الخانة 641 ( 4 ) + الخانة 642 ( 3  ) - الخانة "
                "642 ( 4 ) + الخانة 643 ( 3 ) -الخانة 643  ( 4  ) + الخانة 644 ( 3 ) - الخانة 644 ( 4  ) + الخانة 645 "
                "( 3 )- الخانة 645 ( 4 ) + الخانة 646 ( 3 ) - الخانة 646 ( 4 ) [ من ش15",
                "530(2)");
}

// Line 62: row 570 forces both pages of statement 20, whatever its check says.
void AfterLine62(P p, TAmount aL) {
    // A zero row leaves the flags alone, so pages requested elsewhere stay requested.
    if (!aL.isZero()) {
        p.c.Flags().FExportSh20P1 = true;
        p.c.Flags().FExportSh20P2 = true;
    }
    // RunPage stored this line just before the call, so the running value is the amount of the
    // line itself.
    if (p.c.Values().FSumAmountRpt16_570 != p.Debit({"651"}))
        p.Error("الخانة 570 (2)  = الخانة 300 (9) من ش 20 ص 2= [ الخانة 651 (3) – الخانة 651 (4) ] من ش15", "570(2)");
}

const AmountTable &Page1Amounts() {
    static const AmountTable t = {
        {1, {Cr("CH16_200_1"), nullptr,
             Rule([](P p) { return p.TCR("701") - p.TDB("709") - p.TDB("701") + p.TCR("709"); },
                  "الخانة 200 (2) = [ الخانة 701 ( 4 ) - الخانة 709 ( 3 ) - 701 (3) +الخانة709 (4)] من ش15",
                  "200(2)")}},
        {2, {Cr("CH16_210_1")}},
        {3, {Cr("CH16_220_1")}},
        {4, {Cr("CH16_230_1")}},
        {7, {[](P p) { return p.SumCR({CELLS_240}); }, &RunningValues::FSumAmountRpt16_240_3,
             [](P p, TAmount) {
                 // Reads the running value that RunPage has just set for this line; the
                 // follow-up's own argument, which holds the same amount, is left unnamed.
                 p.NonNegative(p.c.Values().FSumAmountRpt16_240_3, "على الخانة 240(3) أن تكون إيجابية ");
             }}},
        {8, {Db("CH16_250_1"), nullptr,
             DebitRule({"601", "605"},
                       "الخانة 250 (2) = [الخانة 601 ( 3 ) -الخانة 601 (4) + الخانة 605 ( 3 ) - الخانة 605 (4) ] من ش15",
                       "250(2)")}},
        {9, {Db("CH16_260_1")}},
        {10, {Db("CH16_270_1")}},
        {11, {Db("CH16_280_1")}},
        {14, {[](P p) { return p.SumDB({CELLS_290}); }, nullptr, NonNegative("على الخانة 290(4) أن تكون إيجابية ")}},
        {15, {[](P p) { return p.SumCR({CELLS_240}) - p.SumDB({CELLS_290}); }, &RunningValues::FSumAmount300_3}},
        {16, {Db("CH16_310_2")}},
        {17, {Db("CH16_320_1"), nullptr,
              DebitRule({"625"}, "الخانة 320 (2) = [الخانة 625 ( 3 ) - الخانة 625 (4) ] من ش15", "320(2)")}},
        {18, {Db("CH16_330_1")}},
        {19, {Db("CH16_340_1")}},
        {20, {Db("CH16_350_1")}},
        {21, {Db("CH16_360_1")}},
        {22, {Db("CH16_370_1")}},
        {23, {Db("CH16_380_1")}},
        {24, {Db("CH16_390_1")}},
        {25, {Db("CH16_400_1")}},
        {26, {Db("CH16_410_1")}},
        {27, {Db("CH16_415_1")}},
        {28, {Db("CH16_420_1")}},
        {39, {[](P p) { return p.SumDB({CELLS_430}); }}},
        {40, {Db("CH16_440_1")}},
        {41, {Db("CH16_450_1")}},
        {42, {Db("CH16_460_1"), nullptr,
              DebitRule({"635"}, "الخانة 460 (2) = [الخانة 635 ( 3 ) - الخانة 635 (4) ] من ش15", "460(2)")}},
        {43, {Db("CH16_470_1")}},
        {44, {Db("CH16_480_1")}},
        {45, {Db("CH16_490_1")}},
        {46, {Db("CH16_500_1")}},
        {47, {Db("CH16_510_1")}},
        {54, {[](P p) { return p.SumDB({CELLS_520}); }}},
        {55, {Db("CH16_530_1")}},
        {56, {Db("CH16_533_1"), nullptr, CheckLine56}},
        {57, {Db("CH16_540_1")}},
        {58, {Db("CH16_550_1")}},
        // Line 560 totals 530, 533, 540 and 550: the taxes 641 to 649, the fines 6851, the other
        // administrative charges 6852 and 661.
        {61, {[](P p) { return p.SumDB({CELLS_560}); }, nullptr,
              Rule([](P p) {
                       // Two different lookups are added, one by template account and one by
                       // account code. An account must appear in only one of the lists, otherwise
                       // it counts twice.
                       return p.Debit({"641", "642", "643", "644", "645", "646", "661"}) +
                              p.Accounts({"647", "648", "649", "6851", "6852"});
                   },
                   "الخانة 560 (3) =[الخانة 641 (3) - الخانة 641 ( 4 )+ الخانة 642 (3) - الخانة642 (4) + الخانة "
                   "643 ( 3 ) -الخانة 643 (4) + الخانة 644 ( 3 )- الخانة 644 (4) + الخانة645 (3) - الخانة 645 ( "
                   "4 + )الخانة 646 (3) - الخانة 646 ( 4 ) + الحسابات 647 و 648 و 649 و 6851 و 6852 + الخانة 661 "
                   "(3) - الخانة 661 ( 4 ) ]من ش15",
                   "560(2)")}},
        {62, {Db("CH16_570_1"), &RunningValues::FSumAmountRpt16_570, AfterLine62}},
        {63, {Db("CH16_580_1"), nullptr,
              DebitRule({"655"}, "الخانة 580 (2) = [الخانة 655 ( 3 ) - الخانة 655 (4)] من ش15", "580(2)")}},
        {64, {[](P p) { return p.SumDB({"CH16_570_1", "CH16_580_1"}); }}},
        {68, {[](P p) { return p.DB("CH16_310_2") + p.K(64) + p.K(39) + p.K(54) + p.K(61); },
              &RunningValues::FSumAmount600_3}},
    };
    return t;
}

// The year before, in cell lines. Cells 1514 and 1555 leave rows 300 and 600 in the running
// values, where P1508 on page 2 reads them, so page 1 has to run first.
const CellTable &Page1Cells() {
    static const CellTable t = {
        {1501, {PCr("CH16_200_3")}},
        {1502, {PCr("CH16_210_3")}},
        {1503, {PCr("CH16_220_3")}},
        {1504, {PCr("CH16_230_3")}},
        {1506, {[](P p) { return p.SumPCR({PCELLS_240}); }}},
        {1507, {PDb("CH16_250_3")}},
        {1508, {PDb("CH16_260_3")}},
        {1509, {PDb("CH16_270_3")}},
        {1510, {PDb("CH16_280_3")}},
        {1512, {[](P p) { return p.SumPDB({PCELLS_290}); }}},
        {1514, {[](P p) { return p.SumPCR({PCELLS_240}) - p.SumPDB({PCELLS_290}); }, true,
                &RunningValues::FSumAmount300_4}},
        {1516, {PDb("CH16_310_3")}},
        {1517, {PDb("CH16_320_3")}},
        {1518, {PDb("CH16_330_3")}},
        {1519, {PDb("CH16_340_3")}},
        {1520, {PDb("CH16_350_3")}},
        {1521, {PDb("CH16_360_3")}},
        {1522, {PDb("CH16_370_3")}},
        {1523, {PDb("CH16_380_3")}},
        {1524, {PDb("CH16_390_3")}},
        {1525, {PDb("CH16_400_3")}},
        {1526, {PDb("CH16_410_3")}},
        {1527, {PDb("CH16_415_3")}},
        {1529, {PDb("CH16_420_3")}},
        {1531, {[](P p) { return p.SumPDB({PCELLS_430}); }, true}},
        {1535, {PDb("CH16_440_3")}},
        {1536, {PDb("CH16_450_3")}},
        {1537, {PDb("CH16_460_3")}},
        {1538, {PDb("CH16_470_3")}},
        {1539, {PDb("CH16_480_3")}},
        {1540, {PDb("CH16_490_3")}},
        {1541, {PDb("CH16_500_3")}},
        {1542, {PDb("CH16_510_3")}},
        {1544, {[](P p) { return p.SumPDB({PCELLS_520}); }}},
        {1545, {PDb("CH16_530_3")}},
        {1546, {PDb("CH16_533_3")}},
        {1547, {PDb("CH16_540_3")}},
        {1548, {PDb("CH16_550_3")}},
        {1549, {[](P p) { return p.SumPDB({PCELLS_560}); }}},
        {1550, {PDb("CH16_570_3")}},
        {1551, {PDb("CH16_580_3")}},
        {1553, {[](P p) { return p.PDB("CH16_580_3") + p.PDB("CH16_570_3"); }}},
        {1555, {[](P p) {
                    // Every part is computed again from its cells because cell lines are not kept.
                    // Row 600 is thus the sum of 310, the three grouped lists, 580 and 570,
                    // whatever order the cells come in.
                    return p.PDB("CH16_310_3") + p.SumPDB({PCELLS_430}) + p.SumPDB({PCELLS_520}) +
                           p.SumPDB({PCELLS_560}) + p.PDB("CH16_580_3") + p.PDB("CH16_570_3");
                }, true, &RunningValues::FSumAmount600_4}},
    };
    return t;
}

// ---- page 2 ------------------------------------------------------------------------------------

#define CELLS_640 "CH16_610_1", "CH16_620_1", "CH16_630_1"
#define CELLS_740 "CH16_660_1", "CH16_670_1", "CH16_680_1", "CH16_690_1", "CH16_700_1", "CH16_710_1", \
                  "CH16_720_1", "CH16_730_1"
#define CELLS_820 "CH16_750_1", "CH16_760_1", "CH16_770_1", "CH16_780_1", "CH16_790_1", "CH16_800_1", "CH16_810_1"
#define PCELLS_640 "CH16_610_3", "CH16_620_3", "CH16_630_3"
#define PCELLS_740 "CH16_660_3", "CH16_670_3", "CH16_680_3", "CH16_690_3", "CH16_700_3", "CH16_710_3", \
                   "CH16_720_3", "CH16_730_3"
#define PCELLS_820 "CH16_750_3", "CH16_760_3", "CH16_770_3", "CH16_780_3", "CH16_790_3", "CH16_800_3", \
                   "CH16_810_3"
#define PCELLS_870 "CH16_840_3", "CH16_850_3", "CH16_860_3"

// Line 94: its account rule, then statement 13's box 240 against rows 580 and 780.
void AfterLine94(P p, TAmount aL) {
    // The rule is built and called on the spot, since a table row holds a single follow-up and
    // this line needs two checks.
    DebitRule({"679"}, "الخانة 780 (2) = [ الخانة 679 ( 3 )– الخانة 679 (4)] من ش15", "780(2)")(p, aL);
    if (p.c.Values().FSumAmount13_6 != (p.DB("CH16_580_1") + aL))
        p.Error("ش 13", "الخانة 240 = الخانة 580 ( 2 ) من ش 16 + الخانة 780 ( 2 ) من ش16", kWrong, "240");
}

void AfterLine105(P p, TAmount aL) {
    // Any nonzero amount, negative ones included, raises the flag.
    if (!aL.isZero()) p.c.Flags().FExportSh23 = true;
    // The statement 14 side is read from its cell and not from a page already exported, so this
    // check does not depend on statement 14 having run.
    if (p.c.GetLocationAmount(QStringLiteral("CH14_156_2")) != p.c.Values().FSumAmountRpt16_840)
        p.Error("ش14", "الخانة 156 ( 2 ) = الخانة 840 ( 2 ) من ش16", kWrong, "156");
}

void AfterLine110(P p, TAmount aL) {
    if (!aL.isZero()) p.c.Flags().FExportSh23 = true;
    if (p.c.GetLocationAmount(QStringLiteral("CH14_155_1")) != aL)
        p.Error("ش14", "الخانة 155 ( 1 ) = الخانة 880 ( 2 ) من ش16", kWrong, "155");
}

void AfterLine113(P p, TAmount aL) {
    // Rows 890 and 910 are credit less debit and the account sum is debit less credit, so the same
    // balance has opposite signs on the two sides: a credit of 80 reads 80 on the left and -80 on
    // the right. Magnitudes make them comparable.
    if (Abs((p.CR("CH16_890_1") + aL)) != Abs(p.Debit({"788", "789"})))
        p.Error("الخانة 890 ( 2 ) + الخانة 910 ( 2)= [الخانة 788 ( 3 ) – الخانة 788 ( 4 ) + الخانة 789 ( 3 ) – "
                "الخانة 789 ( 4 ) ] من ش15",
                "890(2) + 910(2)");
}

// Lines 860 and 920 carry what 685 and 689 leave to them: not the donations (850), nor the fines
// (6851) and other administrative charges (6852) that lines 540 and 550 read. Line 920 is a credit
// line: a loss there is negative, and counts as the charge it is.
void AfterLine114(P p, TAmount aL) {
    // Example: 685 and 689 at 1000, donations of 100 and 150 on 6851 and 6852 leave 750. Row 860
    // at 700 with row 920 at -50 gives 700 + 50 = 750 and passes.
    if ((p.DB("CH16_860_1") - aL) != (p.Debit({"685", "689"}) - p.DB("CH16_850_1") - p.Accounts({"6851", "6852"})))
        p.Error("الخانة 860 ( 2 ) + الخانة 920 ( 2 ) = [الخانة 685( 3  ) - الخانة 685 ( 4 ) + الخانة 689( 3  ) - "
                "الخانة 689 ( 4 ) - الحسابين 6851 و 6852] من ش 15 – الخانة 850 ( 2",
                "860(2) + 920(2)");
}

void AfterLine123(P p, TAmount) {
    const RunningValues &v = p.c.Values();
    if (Abs(v.FSumAmountRpt16_960_3) != Abs(v.FSumAmount470p1 + v.FSumAmountCh12_400p2))
        p.Error("القيمة المطلقة للخانة 960 ( 3 ) ش 16 = الخانة 470 ( 3 ) من ش 12 ص 1 +الخانة 400 ( 3 ) من ش 12 ص2",
                "890(2)");
}

// Rows 610 to 730 against one account each: "الخانة 660 (2) = [ الخانة 765 ( 4 )– الخانة 765 (3) ] من ش15".
#define REVENUE_RULE(row, account) \
    CreditRule({account}, "الخانة " row " (2) = [ الخانة " account " ( 4 )– الخانة " account " (3) ] من ش15", row "(2)")

// The subtotals of the year before are functions because cell lines are not kept and later totals
// need them again. With 20 on row 640, 500 on row 300 and 430 on row 600 this gives 90; the last
// two come from page 1.
TAmount P1508(P p) { return (p.SumPCR({PCELLS_640}) + p.Sum(&RunningValues::FSumAmount300_4) -
                                  p.Sum(&RunningValues::FSumAmount600_4)); }
TAmount P1518(P p) { return p.SumPCR({PCELLS_740}); }
// Debit less credit, so charges come out positive and P1527 can subtract them.
TAmount P1526(P p) { return p.SumPDB({PCELLS_820}); }
// Negative when the charges exceed the revenues, and carried into P1540 with that sign.
TAmount P1527(P p) { return (P1518(p) - P1526(p)); }
// Positive for a charge, hence the one term that P1540 subtracts.
TAmount P1532(P p) { return p.SumPDB({PCELLS_870}); }
// Both cells are read as credit less debit, so the subtotal is added as it stands.
TAmount P1536(P p) { return (p.PCR("CH16_880_3") + p.PCR("CH16_890_3")); }
// Row 940 of the year before: row 920 is a credit-less-debit cell, so a loss enters as a negative
// amount, added as on line 121.
TAmount P1540(P p) {
    // With 90 from P1508, 10 from P1527, 25 from P1532, 5 from P1536, -8 on row 920 and nothing on
    // 910 and 930, the total is 90 + 10 - 25 + 5 - 8 = 72.
    return (p.PCR("CH16_910_3") + P1508(p) + P1527(p) - P1532(p) + P1536(p) + p.PCR("CH16_920_3") +
                  p.PCR("CH16_930_3"));
}

// The results build on one another through kept lines: 104 needs 90 and 103, 121 needs 75, 104,
// 109 and 112, and 123 needs 121. Moving a total ahead of its parts on the form would make it read
// them as 0.
const AmountTable &Page2Amounts() {
    static const AmountTable t = {
        {69, {Cr("CH16_610_1"), nullptr,
              CreditRule({"752", "753"},
                         "الخانة 610 (2) = [ الخانة 752 ( 4 )– الخانة 752 (3) + الخانة 753 ( 4 )– الخانة 753 (3)] من ش15",
                         "610(2)")}},
        // Rows 620 and 630 hold the changes in stock (725; 721 and 722) as the screen places them.
        {70, {Cr("CH16_620_1"), nullptr,
              CreditRule({"731", "732", "725"},
                         "الخانة 620 (2) = [ الخانة 731 ( 4 )– الخانة 731 (3) + الخانة 732 ( 4 )– الخانة 732 (3) + "
                         "الخانة 725 ( 4 )– الخانة 725 (3)] من ش15",
                         "620(2)")}},
        {71, {Cr("CH16_630_1"), nullptr,
              CreditRule({"741", "742", "761", "782", "721", "722"},
                         "الخانة 630 ( 2 ) =[الخانة 741 ( 4 ) - الخانة 741 (3) + الخانة 742 ( 4 ) - الخانة 742 (3) + "
                         "الخانة 761 ( 4 ) - الخانة 761 (3) + الخانة 782 ( 4 ) - الخانة 782 ( 3 ) + الخانة 721 ( 4 ) - "
                         "الخانة 721 ( 3 ) + الخانة 722 ( 4 ) - الخانة 722 ( 3 ) ] من ش15",
                         "630(2)")}},
        {73, {[](P p) { return p.SumCR({CELLS_640}); }, nullptr, NonNegative("على الخانة 640(3) أن تكون إيجابية ")}},
        {75, {[](P p) {
                  // Rows 300 and 600 were stored by page 1 and cannot come from the kept map,
                  // which holds only the lines of this page.
                  return p.SumCR({CELLS_640}) + p.Sum(&RunningValues::FSumAmount300_3) -
                         p.Sum(&RunningValues::FSumAmount600_3);
              }, &RunningValues::FSumAmountRpt16_650_3}},
        {76, {Cr("CH16_660_1"), nullptr, REVENUE_RULE("660", "765")}},
        {77, {Cr("CH16_670_1"), nullptr, REVENUE_RULE("670", "771")}},
        {78, {Cr("CH16_680_1")}},
        {79, {Cr("CH16_690_1"), nullptr, REVENUE_RULE("690", "772")}},
        {80, {Cr("CH16_700_1"), nullptr, REVENUE_RULE("700", "773")}},
        {81, {Cr("CH16_710_1"), nullptr, REVENUE_RULE("710", "775")}},
        {82, {Cr("CH16_720_1"), nullptr, REVENUE_RULE("720", "779")}},
        {83, {Cr("CH16_730_1"), nullptr, REVENUE_RULE("730", "778")}},
        {90, {[](P p) { return p.SumCR({CELLS_740}); }, nullptr, NonNegative("على الخانة 740(3) أن تكون إيجابية ")}},
        {91, {Db("CH16_750_1"), nullptr,
              DebitRule({"665"}, "الخانة 750 (2) = [ الخانة 665 ( 3 )– الخانة 665 (4) ] من ش15", "750(2)")}},
        {92, {Db("CH16_760_1"), nullptr,
              DebitRule({"675"}, "الخانة 760 (2) = [ الخانة 675 ( 3 )– الخانة 675 (4) ] من ش15", "760(2)")}},
        {93, {Db("CH16_770_1"), nullptr,
              DebitRule({"676"}, "الخانة 770 (2) = [ الخانة 676 ( 3 )– الخانة 676 (4) ] من ش15", "770(2)")}},
        {94, {Db("CH16_780_1"), nullptr, AfterLine94}},
        {95, {Db("CH16_790_1")}},
        {96, {Db("CH16_800_1")}},
        {97, {Db("CH16_810_1")}},
        {103, {[](P p) { return p.SumDB({CELLS_820}); }}},
        {104, {[](P p) { return p.K(90) - p.K(103); }, &RunningValues::FSumAmountRpt16p2_800_2}},
        {105, {[](P p) { return p.Line(840); }, &RunningValues::FSumAmountRpt16_840, AfterLine105}},
        {106, {Db("CH16_850_1")}},
        {107, {Db("CH16_860_1")}},
        {109, {[](P p) { return p.Line(840) + p.SumDB({"CH16_850_1", "CH16_860_1"}); }}},
        {110, {[](P p) { return p.Line(880); }, nullptr, AfterLine110}},
        {111, {Cr("CH16_890_1")}},
        {112, {[](P p) { return p.CR("CH16_890_1") + p.Line(880); }, nullptr,
               NonNegative("على الخانة 900(3) أن تكون إيجابية ")}},
        {113, {Cr("CH16_910_1"), nullptr, AfterLine113}},
        {114, {Cr("CH16_920_1"), nullptr, AfterLine114}},
        {115, {Cr("CH16_930_1")}},
        {121, {[](P p) {
                   return p.CR("CH16_910_1") + p.K(75) + p.K(104) - p.K(109) + p.K(112) + p.CR("CH16_920_1") +
                          p.CR("CH16_930_1");
               }, &RunningValues::FSumAmountRpt16_940_3}},
        {122, {Db("CH16_950_2")}},
        {123, {[](P p) { return p.K(121) - p.DB("CH16_950_2"); }, &RunningValues::FSumAmountRpt16_960_3,
               AfterLine123}},
    };
    return t;
}

// Subtotals name the functions above instead of kept lines. Cell 1542 calls P1540 again and
// subtracts row 950, so a change to P1540 reaches both 1540 and 1542.
const CellTable &Page2Cells() {
    static const CellTable t = {
        {1502, {PCr("CH16_610_3")}},
        {1504, {PCr("CH16_620_3")}},
        {1506, {PCr("CH16_630_3")}},
        {1507, {[](P p) { return p.SumPCR({PCELLS_640}); }}},
        {1508, {P1508}},
        {1509, {PCr("CH16_660_3")}},
        {1510, {PCr("CH16_670_3")}},
        {1511, {PCr("CH16_680_3")}},
        {1512, {PCr("CH16_690_3")}},
        {1513, {PCr("CH16_700_3")}},
        {1514, {PCr("CH16_710_3")}},
        {1515, {PCr("CH16_720_3")}},
        {1516, {PCr("CH16_730_3")}},
        {1518, {P1518}},
        {1519, {PDb("CH16_750_3")}},
        {1520, {PDb("CH16_760_3")}},
        {1521, {PDb("CH16_770_3")}},
        {1522, {PDb("CH16_780_3")}},
        {1523, {PDb("CH16_790_3")}},
        {1524, {PDb("CH16_800_3")}},
        {1525, {PDb("CH16_810_3")}},
        {1526, {P1526}},
        {1527, {P1527}},
        {1528, {PDb("CH16_840_3")}},
        {1529, {PDb("CH16_850_3")}},
        {1530, {PDb("CH16_860_3")}},
        {1532, {P1532}},
        {1533, {PCr("CH16_880_3")}},
        {1534, {PCr("CH16_890_3")}},
        {1536, {P1536}},
        {1537, {PCr("CH16_910_3")}},
        {1538, {PCr("CH16_920_3")}},
        {1539, {PCr("CH16_930_3")}},
        {1540, {P1540}},
        {1541, {PDb("CH16_950_3"), false, nullptr,
                [](P p, TAmount v) {
                    // Reported under a label written out here, not the page's own constant. Zero
                    // passes.
                    if (v < TAmount()) p.Error("ش16ص2", "على الخانة 950(4) أن تكون إيجابية", kNegative, "");
                }}},
        {1542, {[](P p) { return P1540(p) - p.PDB("CH16_950_3"); }}},
    };
    return t;
}

void ExportSh16P1(PageContext &aContext, Attached_Form AForm) {
    // Each page gets its own object, so line numbers kept on page 1 can never be mistaken for
    // lines of page 2.
    Sh16Page page(aContext, kPage1);
    RunPage(page, AForm, Page1Amounts(), Page1Cells());
}

void ExportSh16P2(PageContext &aContext, Attached_Form AForm) {
    // Expects the running values of page 1 and of statements 12 and 13 to be in the context
    // already; this page recomputes none of them.
    Sh16Page page(aContext, kPage2);
    RunPage(page, AForm, Page2Amounts(), Page2Cells());
}

}  // namespace

const PageWriter &ExportSh16P1Writer() {
    // The tables are function-local statics like this one, so they are built on demand whichever
    // function is called first. A line added to a table is announced to the writer with no further
    // change.
    static const PageWriter w =
        PageWriter("SH16P1", &ExportSh16P1).WithAmountLines(Page1Amounts()).WithCellLines(Page1Cells());
    return w;
}

const PageWriter &ExportSh16P2Writer() {
    // Takes the same two tables RunPage uses for page 2, amount lines and cell lines apart,
    // because their numbers are looked up in separate walks.
    static const PageWriter w =
        PageWriter("SH16P2", &ExportSh16P2).WithAmountLines(Page2Amounts()).WithCellLines(Page2Cells());
    return w;
}

}  // namespace zel
