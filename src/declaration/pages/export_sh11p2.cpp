// Statement 11 page 2: the liabilities of the balance sheet, for the year (column 7) and the year
// before (column 8), with the signatory. Each current-year box is checked against the trial balance
// by template account, each previous-year box for its sign, and the two totals against page 1.
#include <cmath>
#include <initializer_list>
#include <functional>
#include <vector>

#include "declaration/pages/page_context.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch11.h"

namespace zel {

namespace {

// Statement name handed to every error this page records, so its errors are filed under page 2
// even when the check compares with a page 1 value.
const char *const kStatement = "ش11 ص2";
// Problem text for a box that differs from its template accounts, and for the two sign checks on
// box 443.
const char *const kNotCorrect = "قيمة غير صحيحة";
// Problem text used by Sign alone. The two checks on box 443 test the sign themselves and use
// kNotCorrect.
const char *const kNotNegative = "cannot be negative";

using K = CellDefaultKind;

// One engine read of a cell of the declaration year.
struct Term {
    // Selects the balance and year the engine reads. A total has to read a cell with the same kind
    // as the line that prints it, otherwise the total could differ from the boxes above it.
    K Kind;
    // Cell code, compared as Latin-1 text with the hidden cells of the company type before the
    // engine is asked.
    const char *Code;
};

// A current-year box against the credit balances of template accounts, less the debit balances of
// others (125 in T5, the uncalled capital 109 in T1).
struct TemplateRule {
    // Text of the error row. It only describes the check: the accounts summed come from the two
    // lists below, so a change to one needs the matching change to the other.
    const char *Text;
    // Box named in the error row, with its column in brackets.
    const char *XmlCell;
    // Accounts whose credit balances are added.
    std::vector<const char *> Accounts;
    // Accounts whose debit balances are subtracted. Left out by most rules, and the empty list
    // then subtracts nothing.
    std::vector<const char *> LessDebit = {};
};

// Account 109 stands in both lists, so its credit is added and its debit taken off. With 101 at
// 1000 credit, and 109 at 50 credit and 200 debit, the box must be 1000 + 50 - 200 = 850. These
// rules are template arguments of Box7 and Cell7 by reference, so they must stay objects with
// static storage and cannot become locals.
const TemplateRule kT1 = {"الخانة 610 (7)  = [الخانة 101 (4) + الخانة 109 ( 4 ) - الخانة 109 ( 3 )] من ش15", "610(7)",
                          {"101", "109"}, {"109"}};
const TemplateRule kT2 = {"الخانة 620 (7)  = الخانة 102 (4) من ش 15", "620(7)", {"102"}};
const TemplateRule kT3 = {"الخانة 630 (7)  = الخانة 103 (4) من ش15", "630(7)", {"103"}};
const TemplateRule kT4 = {"الخانة 640 ( 7 = ) ]الخانة 111 (4) + الخانة 112 ( 4 + ) الخانة 119 ( 4 ) ] من ش15", "640(7)",
                          {"111", "112", "119"}};
// Only the debit of 125 is read here, not its credit: 121 at 900 credit and 125 at 200 debit ask
// for a box of 700.
const TemplateRule kT5 = {"الخانة 650 ( 7 = ) ]الخانة 121 (4) - الخانة 125 ( 3 ) ] من ش15", "650(7)", {"121"}, {"125"}};
const TemplateRule kT6 = {"الخانة 670 ( 7 = ) ]الخانة 141 (4) + الخانة 145 ( 4 ) [من ش15", "670(7)", {"141", "145"}};
const TemplateRule kT7 = {"الخانة 690 ( 7 ) = ]الخانة 151 (4) + الخانة 155 ( 4 ) ]  من ش15", "690(7)", {"151", "155"}};
const TemplateRule kT8 = {"الخانة 700 ( 7 ) = ]الخانة 161 (4) + الخانة 162 ( 4 + ) الخانة 168 ( 4 ) ] من ش15", "700(7)",
                          {"161", "162", "168"}};
const TemplateRule kT9 = {"الخانة 727 ( 7 ) = ]الخانة 511 (4) + الخانة 512 ( 4  )الخانة 519 ( 4 ) +الخانة 580 ( 4)] من ش15",
                          "727(7)", {"511", "512", "519", "580"}};
const TemplateRule kT10 = {"الخانة 711 (7)  = [الخانة 419 (4) + الخانة 409 ( 4 )] من ش15", "711(7)", {"419", "409"}};
const TemplateRule kT11 = {"الخانة 712 ( 7 ) = ]الخانة 401 (4) + الخانة 403 ( 4 + )الخانة 463 ( 4 ) ] من ش15", "712(7)",
                           {"401", "403", "463"}};
const TemplateRule kT12 = {"الخانة 713 (7)  = [الخانة 421 (4) + الخانة 428 ( 4 )] من ش15", "713(7)", {"421", "428"}};
const TemplateRule kT13 = {"الخانة 714 (7)  = [الخانة 431 (4) + الخانة 438 ( 4 )] من ش 15", "714(7)", {"431", "438"}};
const TemplateRule kT14 = {"الخانة 715 (7)  = الخانة 441 (4) من ش15", "715(7)", {"441"}};
const TemplateRule kT15 = {"الخانة 716 (7)  = الخانة 442 (4) من ش 15", "716(7)", {"442"}};
const TemplateRule kT16 = {"الخانة 717 (7)  = الخانة 443 (4) من ش 15", "717(7)", {"443"}};
const TemplateRule kT17 = {"الخانة 718 (7)  = [الخانة 445 (4) + الخانة 449 ( 4 )] من ش 15", "718(7)", {"445", "449"}};
// The credit balances of 411, 413, 415 and 418 count in this box together with those of 461 and
// 468. Their debit balances play no part in the rule.
const TemplateRule kT18 = {"الخانة 719 (7) = [الخانة 461 (4) + الخانة 468 ( 4 + ) الخانة 411 ( 4 + ) الخانة 413 ( 4 + ) الخانة 415 ( 4 + ) الخانة 418 ( 4 ])من ش15",
                           "719(7)", {"461", "468", "411", "413", "415", "418"}};
const TemplateRule kT19 = {"الخانة 720 (7)  = [الخانة 465 (4) + الخانة 469 ( 4 )] من ش15", "720(7)", {"465", "469"}};
// The text speaks of accounts 47 and 48, while the check adds the eight three-digit accounts
// listed. A further account counts only once it is added to this list.
const TemplateRule kT20 = {"الخانة 721 ( 7 ) = ]الخانة 47 (4) + الخانة 48 ( 4 ) ] من ش15", "721(7)",
                           {"471", "472", "473", "474", "475", "476", "481", "482"}};

// The boxes of column 7 that make up total A (line 54) and, with 150 and 160, line 64; the same in
// column 8 for line 1552.
const std::vector<Term> kAssets7 = {{K::CR, "CH11_101_1"}, {K::CR, "CH11_102_1"}, {K::CR, "CH11_103_1"},
                                              {K::CR, "CH11_110_1"}, {K::CR, "CH11_120_1"}, {K::CR, "CH11_130_1"},
                                              {K::CR, "CH11_140_1"}};
const std::vector<Term> kTotalB = {
    {K::CROnly, "CH11_419_1"}, {K::CROnly, "CH11_401_1"}, {K::CROnly, "CH11_421_1"}, {K::CROnly, "CH11_4411"},
    {K::CROnly, "CH11_442_1"}, {K::CROnly, "CH11_445_1"}, {K::CROnly, "CH11_461_1"}, {K::CROnly, "CH11_465_1"},
    {K::CROnly, "CH11_473_1"}, {K::CROnly, "CH11_431_1"},     {K::CR, "CH11_443_1"}};
const std::vector<Term> kAssets8 = {
    {K::PreviousYearCR, "CH11_101_2"}, {K::PreviousYearCR, "CH11_102_2"}, {K::PreviousYearCR, "CH11_103_2"},
    {K::PreviousYearCR, "CH11_110_2"}, {K::PreviousYearCR, "CH11_120_2"}, {K::PreviousYearCR, "CH11_130_2"},
    {K::PreviousYearCR, "CH11_140_2"}};
const std::vector<Term> kDebts8 = {
    {K::PreviousYearCROnly, "CH11_419_2"}, {K::PreviousYearCROnly, "CH11_401_2"}, {K::PreviousYearCROnly, "CH11_421_2"},
    {K::PreviousYearCROnly, "CH11_431_2"}, {K::PreviousYearCROnly, "CH11_4412"},  {K::PreviousYearCROnly, "CH11_442_2"},
    {K::PreviousYearCR, "CH11_443_2"},     {K::PreviousYearCROnly, "CH11_445_2"}, {K::PreviousYearCROnly, "CH11_461_2"},
    {K::PreviousYearCROnly, "CH11_465_2"}, {K::PreviousYearCROnly, "CH11_473_2"}};
const std::vector<Term> kOther8 = {{K::PreviousYearCROnly, "CH112_519_2"},
                                             {K::PreviousYearCROnly, "CH11_450_2"}};
const std::vector<Term> kLast8 = {{K::PreviousYearCR, "CH11_150_2"}, {K::PreviousYearCR, "CH11_160_2"}};

// State of one export call, shared by both walks. It holds the context by reference, so the
// context must outlive it.
struct Sh11P2Page {
    // Source of the cells, the page 1 values and the company data, and the place where errors are
    // collected.
    PageContext &c;
    // Lines 54, 58 and 63, for the lines after them.
    TAmount A, B, C;

    // A cell the company type's form does not show declares 0, as its screen and page count it.
    bool Hidden(const char *aCode) const {
        // Looked up anew for each cell, so the answer follows the company type of the cells in
        // this context.
        return Statement11HiddenCells(c.Cells().CompanyType()).contains(QLatin1String(aCode));
    }
    // Goes through Of, so a hidden cell adds 0 to a total just as it prints 0 on its own line.
    TAmount Value(Term aTerm) const { return Of(aTerm.Kind, aTerm.Code); }
    // The exact sum of the terms.
    TAmount Sum(std::initializer_list<std::reference_wrapper<const std::vector<Term>>> aGroups) const {
        // The groups are passed as references, so the term lists are not copied. The order of
        // groups and terms is free, but a cell present in two groups would be counted twice.
        TAmount sum;
        for (const auto &group : aGroups)
            for (const Term &t : group.get()) sum += Value(t);
        return sum;
    }
    // Reads on this page go through here. The hidden test comes first, so the engine is not asked
    // for a cell the form does not show.
    TAmount Of(K aKind, const char *aCode) const { return Hidden(aCode) ? TAmount() : c.CalcDefaultValue(aKind, aCode); }
    // Cell values added to kept totals.
    TAmount ScaledSum(std::initializer_list<Term> aTerms, std::initializer_list<TAmount> aTotals) const {
        // Takes the kept totals by value, so each must be set before the call. With cells of 10
        // and 20 and a kept total of 100, the result is 130.
        TAmount sum;
        for (const Term &t : aTerms) sum += Value(t);
        for (const TAmount total : aTotals) sum += total;
        return sum;
    }

    void Template(TAmount aBox, const TemplateRule &aRule) {
        // Credits are added, then debits subtracted, and the comparison is exact: a box of 700
        // against balances of 700.01 is reported. At most one error is added per call, and the box
        // itself is not changed.
        TAmount balances;
        for (const char *account : aRule.Accounts) balances += SumTemplateAccountCROnly(c.Cells(), account);
        for (const char *account : aRule.LessDebit) balances -= SumTemplateAccountDBOnly(c.Cells(), account);
        if (aBox != balances) c.AddDeclarationError(kStatement, aRule.Text, kNotCorrect, aRule.XmlCell);
    }
    void Sign(TAmount aBox, const char *aText) {
        // Zero passes; only a value below zero is reported. The error row names no cell.
        if (AmountSign(aBox) < 0) c.AddDeclarationError(kStatement, aText, kNotNegative, QString());
    }
};

// An amount line of one cell with its template rule.
template <const TemplateRule &Rule>
void Box7(Sh11P2Page &p, FC &aLine, K aKind, const char *aCode) {
    // The value is read once and written before the check, so the rule judges the very amount
    // declared, and a mismatch adds an error without holding the line back.
    const TAmount v = p.Of(aKind, aCode);
    SetAmount(aLine, v);
    // A box the form does not show has no rule: its accounts show in 600 against 790.
    if (!p.Hidden(aCode)) p.Template(v, Rule);
}

const AmountLines<Sh11P2Page> kAmountLines = {
    {42, [](Sh11P2Page &p, FC &l, int) { Box7<kT1>(p, l, K::CR, "CH11_101_1"); }},
    {43, [](Sh11P2Page &p, FC &l, int) { Box7<kT2>(p, l, K::CR, "CH11_102_1"); }},
    {44, [](Sh11P2Page &p, FC &l, int) { Box7<kT3>(p, l, K::CR, "CH11_103_1"); }},
    {45, [](Sh11P2Page &p, FC &l, int) { Box7<kT4>(p, l, K::CR, "CH11_110_1"); }},
    {46, [](Sh11P2Page &p, FC &l, int) { Box7<kT5>(p, l, K::CR, "CH11_120_1"); }},
    {47, [](Sh11P2Page &p, FC &l, int) { SetAmount(l, p.Of(K::CR, "CH11_130_1")); }},
    {48, [](Sh11P2Page &p, FC &l, int) { Box7<kT6>(p, l, K::CR, "CH11_140_1"); }},
    {54, [](Sh11P2Page &p, FC &l, int) {
         p.A = p.Sum({kAssets7});
         SetAmount(l, p.A);
     }},
    {55, [](Sh11P2Page &p, FC &l, int) { Box7<kT7>(p, l, K::CR, "CH11_150_1"); }},
    {56, [](Sh11P2Page &p, FC &l, int) { Box7<kT8>(p, l, K::CR, "CH11_160_1"); }},
    {57, [](Sh11P2Page &p, FC &l, int) { SetAmount(l, p.Of(K::CROnly, "CH11_450_1")); }},
    {58, [](Sh11P2Page &p, FC &l, int) {
         p.B = p.Sum({kTotalB});
         SetAmount(l, p.B);
     }},
    {59, [](Sh11P2Page &p, FC &l, int) { Box7<kT9>(p, l, K::CROnly, "CH112_519_1"); }},
    {63, [](Sh11P2Page &p, FC &l, int) {
         p.C = p.ScaledSum({{K::CROnly, "CH11_450_1"}, {K::CROnly, "CH112_519_1"}}, {p.B});
         SetAmount(l, p.C);
     }},
    // Box 790 (7) against box 600 (5) of page 1, within a thousandth.
    {64, [](Sh11P2Page &p, FC &l, int) {
         // With A at 700, C at 130 and the two cells at 20 and 50, the total is 900; a page 1
         // value of 900.01 is reported. That value comes from the shared running values, so page 1
         // must have stored it before this line runs.
         const TAmount v = p.ScaledSum({{K::CR, "CH11_150_1"}, {K::CR, "CH11_160_1"}}, {p.A, p.C});
         SetAmount(l, v);
         if (!SameWithinThousandth(v, p.c.Values().FSumAmountCh11p1_41))
             p.c.AddDeclarationError(
                 kStatement, "الخانة 600(5) = الخانة 600(3) – الخانة 600(4) والخانة 600(5) = الخانة 790(7) من ش11ص2",
                 QString(), QString());
     }},
    {66, [](Sh11P2Page &p, FC &l, int) {
         // Handled like Cell8, but written out here because this column 8 box is carried by an
         // amount line, not a cell line.
         const TAmount v = p.Of(K::PreviousYearCR, "CH11_103_2");
         SetAmount(l, v);
         p.Sign(v, "على الخانة 630(8) أن تكون إيجابية");
     }},
    {67, [](Sh11P2Page &p, FC &l, int) { SetAmount(l, p.Of(K::PreviousYearCR, "CH11_120_2")); }},
    {68, [](Sh11P2Page &p, FC &l, int) { SetAmount(l, p.Of(K::PreviousYearCR, "CH11_130_2")); }},
};

// Cell lines take a number as formatted text with its cell type, whereas amount lines take the
// amount through SetAmount.
void Number(FCG &aCell, TAmount aAmount) { SetCell(aCell, kNumberCell, NumberText(aAmount)); }

// A cell line of one cell, its template rule (column 7) or sign rule (column 8).
template <const TemplateRule &Rule>
void Cell7(Sh11P2Page &p, FCG &aCell, K aKind, const char *aCode) {
    // Counterpart of Box7 for a column 7 box carried by a cell line; the value written is the one
    // compared.
    const TAmount v = p.Of(aKind, aCode);
    Number(aCell, v);
    p.Template(v, Rule);
}
TAmount Cell8(Sh11P2Page &p, FCG &aCell, K aKind, const char *aCode, const char *aSignRule) {
    // The caller passes the whole rule text, since the sign check has no other way to tell which
    // box failed: its error row carries no cell.
    const TAmount v = p.Of(aKind, aCode);
    Number(aCell, v);
    p.Sign(v, aSignRule);
    return v;
}

// Up to 1522 the lines are column 8 boxes whose column 7 is an amount line. From 1523 to 1544 they
// go in pairs, odd for column 7 and the next even one for column 8 of the same box: 1523 is 711(7)
// and 1524 is 711(8). Column 8 totals follow, then the signatory from 1553. No line here reads A,
// B or C.
const CellLines<Sh11P2Page> kCellLines = {
    {1502, [](Sh11P2Page &p, FCG &c, int) { Cell8(p, c, K::PreviousYearCR, "CH11_101_2", "على الخانة 610(8) أن تكون إيجابية"); }},
    {1504, [](Sh11P2Page &p, FCG &c, int) { Cell8(p, c, K::PreviousYearCR, "CH11_102_2", "على الخانة 620(8) أن تكون إيجابية"); }},
    {1508, [](Sh11P2Page &p, FCG &c, int) { Cell8(p, c, K::PreviousYearCR, "CH11_110_2", "على الخانة 640(8) أن تكون إيجابية"); }},
    {1514, [](Sh11P2Page &p, FCG &c, int) { Cell8(p, c, K::PreviousYearCR, "CH11_140_2", "على الخانة 670(8) أن تكون إيجابية"); }},
    {1516, [](Sh11P2Page &p, FCG &c, int) { Number(c, p.Sum({kAssets8})); }},
    {1518, [](Sh11P2Page &p, FCG &c, int) { Cell8(p, c, K::PreviousYearCR, "CH11_150_2", "على الخانة 690(8) أن تكون إيجابية"); }},
    {1520, [](Sh11P2Page &p, FCG &c, int) { Cell8(p, c, K::PreviousYearCR, "CH11_160_2", "على الخانة 700(8) أن تكون إيجابية"); }},
    {1522, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_450_2", "على الخانة 710(8) أن تكون إيجابية");
     }},
    {1523, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT10>(p, c, K::CROnly, "CH11_419_1"); }},
    {1524, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_419_2", "على الخانة 711(8) أن تكون إيجابية");
     }},
    {1525, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT11>(p, c, K::CROnly, "CH11_401_1"); }},
    {1526, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_401_2", "على الخانة 712(8) أن تكون إيجابية");
     }},
    {1527, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT12>(p, c, K::CROnly, "CH11_421_1"); }},
    {1528, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_421_2", "على الخانة 713(8) أن تكون إيجابية");
     }},
    {1529, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT13>(p, c, K::CROnly, "CH11_431_1"); }},
    {1530, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_431_2", "على الخانة 714(8) أن تكون إيجابية");
     }},
    {1531, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT14>(p, c, K::CROnly, "CH11_4411"); }},
    {1532, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_4412", "على الخانة 715(8) أن تكون إيجابية");
     }},
    {1533, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT15>(p, c, K::CROnly, "CH11_442_1"); }},
    {1534, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_442_2", "على الخانة 716(8) أن تكون إيجابية");
     }},
    // Box 443 is also checked for its sign, under its own problem and cell.
    {1535, [](Sh11P2Page &p, FCG &c, int) {
         // The two checks are independent, so one value can add two errors: -5 against a balance
         // of 5 fails both the template rule and the sign.
         const TAmount v = p.Of(K::CR, "CH11_443_1");
         Number(c, v);
         p.Template(v, kT16);
         if (AmountSign(v) < 0)
             p.c.AddDeclarationError(kStatement, "على الخانة 443(7) أن تكون إيجابية", kNotCorrect, "210(3)");
     }},
    {1536, [](Sh11P2Page &p, FCG &c, int) {
         // Not done through Cell8, because Sign would report kNotNegative and leave the cell
         // empty.
         const TAmount v = p.Of(K::PreviousYearCR, "CH11_443_2");
         Number(c, v);
         if (AmountSign(v) < 0)
             p.c.AddDeclarationError(kStatement, "على الخانة 443(8) أن تكون إيجابية", kNotCorrect, "210(3)");
     }},
    {1537, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT17>(p, c, K::CROnly, "CH11_445_1"); }},
    {1538, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_445_2", "على الخانة 718(8) أن تكون إيجابية");
     }},
    {1539, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT18>(p, c, K::CROnly, "CH11_461_1"); }},
    {1540, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_461_2", "على الخانة 719(8) أن تكون إيجابية");
     }},
    {1541, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT19>(p, c, K::CROnly, "CH11_465_1"); }},
    {1542, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_465_2", "على الخانة 720(8) أن تكون إيجابية");
     }},
    {1543, [](Sh11P2Page &p, FCG &c, int) { Cell7<kT20>(p, c, K::CROnly, "CH11_473_1"); }},
    {1544, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH11_473_2", "على الخانة 721(8) أن تكون إيجابية");
     }},
    {1546, [](Sh11P2Page &p, FCG &c, int) { Number(c, p.Sum({kDebts8})); }},
    {1548, [](Sh11P2Page &p, FCG &c, int) {
         Cell8(p, c, K::PreviousYearCROnly, "CH112_519_2", "على الخانة 727(8) أن تكون إيجابية");
     }},
    {1550, [](Sh11P2Page &p, FCG &c, int) { Number(c, p.Sum({kDebts8, kOther8})); }},
    // Box 790 (8) against box 600 (6) of page 1, exactly.
    {1552, [](Sh11P2Page &p, FCG &c, int) {
         const TAmount v = p.Sum({kDebts8, kOther8, kAssets8, kLast8});
         Number(c, v);
         if (v != p.c.Values().FSumAmountCh11p1_1612)
             p.c.AddDeclarationError(
                 kStatement, "الخانة 600(6) = الخانة 490(6) + الخانة 550(6) ولخانة 600(6)= الخانة 790(8) من ش11 ص2",
                 QString(), QString());
     }},
    {1553, [](Sh11P2Page &p, FCG &c, int) { SetCell(c, kTextCell, p.c.Export().Company.DBMnName); }},
    {1554, [](Sh11P2Page &p, FCG &c, int) { SetCell(c, kTextCell, p.c.Export().Company.DbMnTasjil); }},
    // The capacity is the company's, as the name and the registration number are, not the last
    // print's: an export after a restart carries it too, and one without it says so.
    {1555, [](Sh11P2Page &p, FCG &c, int) {
         // Written as entered, even when blank. Trimming serves the test only, so a capacity made
         // of spaces counts as missing and adds an error while the line is still filled.
         const QString capacity = p.c.Export().Company.DBMnRef;
         SetCell(c, kTextCell, capacity);
         if (capacity.trimmed().isEmpty())
             p.c.AddDeclarationError(kStatement, "الصفة", "الرجاء إدخال الصفة", "1555");
     }},
    {1556, [](Sh11P2Page &p, FCG &c, int) { SetCell(c, kDateCell, p.c.Export().PrintCompSignDate); }},
    {1557, [](Sh11P2Page &, FCG &c, int) { SetCell(c, kTextCell, QString()); }},
};

}  // namespace

// Fills the form in two walks over one page state, amount lines first. Errors are therefore
// collected in that order, with the check on 790(7) ahead of the one on 790(8).
void ExportSh11P2(PageContext &aContext, Attached_Form AForm) {
    // The kept totals start empty on each call, so nothing carries over from one export to the
    // next.
    Sh11P2Page page{aContext, {}, {}, {}};
    WalkAmountLines(AForm, kAmountLines, page);
    WalkCellLines(AForm, CellReset::NumberZero, kCellLines, page);
}

const PageWriter &ExportSh11P2Writer() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. It is given the same two tables that ExportSh11P2 walks, so a new line needs
    // one table entry to be both declared and written.
    static const PageWriter w =
        PageWriter("SH11P2", &ExportSh11P2).WithAmountLines(kAmountLines).WithCellLines(kCellLines);
    return w;
}

}  // namespace zel
