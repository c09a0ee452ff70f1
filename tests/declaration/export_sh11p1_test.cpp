// Page SH11P1 over small companies, read through the real value engine: every line of the page (its
// value and type), the signature block, the error rows in walk order and the two running values.
// Each statement-11 cell of a case reads one printed-balance row of its own, so a case sets exactly
// what DB, CR, DBOnly and their previous-year forms see.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/values/amounts.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/export_sh11p1.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "core/values/amounts.h"
#include "page_fixture.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/provisions.h"
#include "statements/cells/year_before.h"

using namespace zel;
using zel::test::BalPrtAmounts;
using zel::test::DeclarationCompany;
using zel::test::PageRun;

namespace {

// The year that cells and rows get by default; one case uses kY + 1 as a working year that differs
// from it.
constexpr int kY = DeclarationCompany::kYear;

// Feeds a company cell by cell. One counter numbers the accounts of both cells and trial-balance
// rows, so no two calls share an account and an amount can reach the page only through the code or
// template account it was given for.
class Sh11p1Company : public DeclarationCompany {
public:
    // A cell of the declaration year over an account of its own, with that account's row; on a
    // year-before cell, the user's own list.
    void Cell(const QString &aCode, const BalPrtAmounts &aRow) {
        // Accounts run 9001, 9002 and so on, well away from the three-digit accounts the cases
        // name themselves.
        const QString account = QString::number(9000 + ++m_accounts);
        // A code with a year-before rule also gets the account as its own list. Cases that want
        // the design lists leave this helper out and add balance rows directly.
        const bool yearBefore = YearBeforeRuleOf(ws().FCompanyType, CellCode(aCode)) != nullptr;
        AddCell(aCode, kY, 0, QString(), account, yearBefore, yearBefore ? account : QString());
        AddBalPrt(kY, account, aRow);
    }
    // A balance row holds no negative amounts here: a negative value goes to the credit column
    // with its sign turned, so -30 becomes {0, 30} and DB, debit less credit, reads -30 again.
    void Db(const QString &aCode, double aValue) {
        Cell(aCode, aValue >= 0 ? BalPrtAmounts{aValue, 0, 0, 0, 0, 0, 0, 0} : BalPrtAmounts{0, -aValue, 0, 0, 0, 0, 0, 0});
    }
    void Cr(const QString &aCode, double aValue) { Cell(aCode, {0, aValue, 0, 0, 0, 0, 0, 0}); }
    // The third column is separate from the first two: DBOnly reads it as it stands, and DB does
    // not see it.
    void DbOnly(const QString &aCode, double aValue) { Cell(aCode, {0, 0, aValue, 0, 0, 0, 0, 0}); }
    // The same split as Db, in the fifth and sixth columns, which hold the previous year's pair.
    void PyDb(const QString &aCode, double aValue) {
        Cell(aCode, aValue >= 0 ? BalPrtAmounts{0, 0, 0, 0, aValue, 0, 0, 0} : BalPrtAmounts{0, 0, 0, 0, 0, -aValue, 0, 0});
    }
    void PyDbOnly(const QString &aCode, double aValue) { Cell(aCode, {0, 0, 0, 0, 0, 0, aValue, 0}); }
    // A trial-balance row of the declaration year under a template account.
    void Tb(const QString &aTemplate, double aSoldeDb, double aSoldeCr, int aYear = kY) {
        // The account name is a mere label (T1, T2 and so on); the template account is what an
        // equality rule matches.
        AddBalance(aYear, QStringLiteral("T%1").arg(++m_accounts), aTemplate, aSoldeDb, aSoldeCr);
    }

private:
    // Grows over the life of one company, so each case needs a fresh company to start with no
    // rows.
    int m_accounts = 0;
};

// Expected error with the page caption filled in. The last argument is the box the error points
// at, and all four fields take part in the comparison.
TDeclarationError Row(const char *aRule, const char *aProblem, const char *aXmlCell) {
    return {QStringLiteral("ش11 ص1"), QString::fromUtf8(aRule), QString::fromUtf8(aProblem), QString::fromUtf8(aXmlCell)};
}
// The other shape of error: the box is named inside the rule text and the fourth field stays
// empty. A negative value may be reported in this shape or in that of Row, so a case has to pick
// the one its line uses.
TDeclarationError Negative(const char *aBox) {
    return {QStringLiteral("ش11 ص1"), QStringLiteral("على الخانة %1 أن تكون إيجابية").arg(QString::fromLatin1(aBox)),
            QStringLiteral("cannot be negative"), QString()};
}

// The equality rules: the line as the page dump names it, the box, the cell the line reads and how,
// the trial-balance side ("D211": debit balances of 211, "-C530": less the credit balances of 530)
// and the rule text.
struct EqualityRule {
    // Written as Result writes its lines: "FC 1" for an amount line, a bare "1525" for a cell
    // line. That lets a rule be looked up by it and found in a result without conversion.
    const char *line;
    const char *box;
    const char *cell;
    char read;  // 'D' DB, 'O' DBOnly, 'C' CR
    // Terms are parted by one space, and an optional minus comes before the letter.
    const char *side;
    const char *text;
};

// The texts are compared whole, so their uneven brackets and spacing have to stay as the page
// writer gives them. Each line occurs once, because the lookup stops at the first match.
const EqualityRule kRules[] = {
    {"FC 1", "190(3)", "CH11_210_1", 'D', "D211 D212 D213 D214 D219",
     "الخانة 190(3)= [الخانة 211 (3) + الخانة 212 ( + الخانة 213 ( + الخانة 214 ( + الخانة 219 ( 3 ) ] من ش15"},
    {"FC 2", "190(4)", "CH11_210_2", 'C', "C280 C281 C290 C291",
     "الخانة 190 ( 4 = ) ]الخانة 280 (4) + الخانة 281 ( + الخانة 290 ( + الخانة 291 ( 4 ) ] من ش15"},
    {"FC 4", "290(3)", "CH11_220_1", 'D', "D221 D223 D224 D225 D226 D227 D228",
     "الخانة 290(3)= [الخانة 221 (3) + الخانة 223 ( + الخانة 224 ( + الخانة 225 ( + الخانة 226 ( + الخانة 227 ( 3 )الخانة 228 ( 3 ) ] من ش15"},
    {"FC 5", "290(4)", "CH11_220_2", 'C', "C282 C292",
     "الخانة 290 ( 4 = ) ]الخانة 282 (4) + الخانة 292 ( 4 ) ] من ش15"},
    {"FC 7", "390(3)", "CH11_250_1", 'D', "D251 D252 D253 D255 D259",
     "الخانة 390(3)= [الخانة 251 (3) + الخانة 252 ( + الخانة 253 ( + الخانة 255 ( + الخانة 259 ( 3 ) ] من ش15"},
    {"FC 8", "390(4)", "CH11_250_2", 'C', "C295", "الخانة 390 (4) = الخانة 295 (4) من ش 15"},
    {"FC 10", "400(3)", "CH11_270_1", 'D', "D270", "الخانة 400 (3) = الخانة 270 (3) من ش15"},
    {"FC 21", "500(4)", "CH11_290_2", 'C', "C495", "الخانة 500 (4) = الخانة 495 (4) من ش15"},
    {"1525", "501(3)", "CH11_310_1", 'D', "D311 D315",
     "الخانة 501(3)= [الخانة 311 (3) + الخانة 315 ( 3 ) ] من ش15"},
    {"1526", "501(4)", "CH11_310_2", 'C', "C391", "الخانة 501 (4) = الخانة 391 (4) من ش15"},
    {"1529", "502(3)", "CH11_330_1", 'D', "D331 D332 D335 D336",
     "الخانة 502(3)= [الخانة 331 (3) + الخانة 332 ( + الخانة 335 ( + الخانة 336 ( 3 ) ] من ش15"},
    {"1530", "502(4)", "CH11_330_2", 'C', "C393", "الخانة 502 (4) = الخانة 393 (4) من ش 15"},
    {"1533", "503(3)", "CH11_350_1", 'D', "D351 D355 D358",
     "الخانة 503(3)= [الخانة 351 (3) + الخانة 355 ( + الخانة 358 ( 3 ) ] من ش15"},
    {"1534", "503(4)", "CH11_350_2", 'C', "C395", "الخانة 503 (4) = الخانة 395 (4) من ش15"},
    {"1537", "504(3)", "CH11_370_1", 'D', "D370", "الخانة 504 (3) = الخانة 370 (3) من ش15"},
    {"1538", "504(4)", "CH11_370_2", 'C', "C397", "الخانة 504 (4) = الخانة 397 (4) من ش15"},
    {"1545", "511(3)", "CH11_409_1", 'O', "D409 D419", "الخانة 511 (3) = [الخانة 409 (3) + الخانة 419 ( 3 ) ] من ش15"},
    {"1549", "512(3)", "CH11_411_1", 'O', "D411 D413 D415 D418",
     "الخانة 512(3)= [الخانة 411 (3) + الخانة 413 ( + الخانة 415 ( + الخانة 418 ( 3 ) ] من ش15"},
    {"1550", "512(4)", "CH11_411_2", 'C', "C491", "الخانة 512 (4) = الخانة 491 (4) من ش 15"},
    {"1553", "513(3)", "CH11_428_1", 'O', "D421 D428",
     "الخانة 513(3)= [الخانة 421 (3) + الخانة 428 ( 3 ) ] من ش15"},
    {"1557", "514(3)", "CH11_438_1", 'O', "D438 D431", "الخانة 514 (3) = [الخانة 438 (3) + الخانة 431 ( 3 ) ] من ش 15"},
    {"1561", "515(3)", "CH11_441_1", 'O', "D441", "الخانة 515 (3) = الخانة 441 (3) من ش15"},
    {"1565", "516(3)", "CH111_442_1", 'O', "D442", "الخانة 516 (3) = الخانة 442 (3) من ش 15"},
    {"1569", "518(3)", "CH11_449_1", 'O', "D449 D445", "الخانة 518 (3) = [الخانة 449 (3) + الخانة 445 ( 3 ) ] من ش 15"},
    {"1573", "519(3)", "CH11_468_1", 'O', "D468 D401 D403 D461 D463",
     "الخانة 519 (3) = الخانة 468 [ + ( الخانة 401 ( + الخانة 403 ( + الخانة 461 ( + الخانة 463 (3)] من ش15"},
    {"1574", "519(4)", "CH11_468_2", 'C', "C496", "الخانة 519 (4) = الخانة 496 (4) من ش15"},
    {"1577", "520(3)", "CH11_469_1", 'O', "D469 D443 D465", "الخانة 520 (3) = الخانة 469 ( + ]الخانة 443 ( + الخانة 465 (3)] من ش15"},
    {"1581", "521(3)", "CH11_471_1", 'O', "D471 D472 D473 D474 D475 D476 D481 D482",
     "الخانة 521(3)= [الخانة 47 (3) + الخانة 48 ( 3 ) ] من ش15"},
    {"1589", "526(3)", "CH11_500_1", 'D', "D501 D502 D505 D506",
     "الخانة 526(3)= [الخانة 501 (3) + الخانة 502 ( + الخانة 505 ( + الخانة 506 ( 3 ) ] من ش15"},
    {"1590", "526(4)", "CH11_500_2", 'C', "C590", "الخانة 526 (4) = الخانة 590 (4) من ش15"},
    {"1593", "527(3)", "CH11_519_1", 'O', "D511 D512 D519",
     "الخانة 527 (3) = الخانة 511 + الخانة 512  + الخانة 519 (3) من ش15"},
    {"1597", "528(3)", "CH11_530_1", 'D', "D530 -C530 D580",
     "الخانة 528( 3 ) = [الخانة 530 ( 3 ) - 530 ( 4 ) ] من ش 15 + الخانة 580 ( 3 ) من ش15"},
};

// Lets a case name an expected inequality by its line alone. A line without a rule records a
// failure here, so a mistyped name is reported as such.
TDeclarationError Unequal(const char *aLine) {
    for (const EqualityRule &r : kRules)
        if (QLatin1String(r.line) == QLatin1String(aLine)) return Row(r.text, "قيمة غير صحيحة", r.box);
    ADD_FAILURE() << aLine;
    return {};
}

// What one build of the page left.
struct Result {
    // Every amount line and every cell line 1501 to 1612 that is not "0" with type 1, in document
    // order: "FC 3 -50", "1527 -70", "1544 9 type 3".
    QStringList lines;
    // Lines 1613 to 1617 as "type|value".
    QStringList signature;
    // Kept in the order the page writer added them, because the cases compare the walk order too.
    QVector<TDeclarationError> errors;
    RunningValues values;
};

// Put into the running values before each build: a total that was written shows its sum, even 0,
// while an untouched one still shows 999.
const TAmount kEarlier = TAmount::fromInt(999);

// Spoils every line of the page, runs the real page writer over it and dumps what stands there
// afterwards. The order matters: a line the writer skips keeps its 77 or "junk" and turns up in
// the dump.
Result Build(Sh11p1Company &aCompany, pugi::xml_document &aDoc) {
    Attached_Form page = test::PageOf(aDoc, "SH11P1");
    // What an earlier export or the template left: every item is written again.
    for (int i = 0; i < page.Get_FC().Count(); ++i) page.Get_FC().Get_Item(i).Set_Submitted_AMT(TAmount::fromInt(77));
    // Both type and value are spoilt, so a writer that sets just one of them is noticed.
    for (int i = 0; i < page.Get_FCG().Count(); ++i) SetCell(page.Get_FCG().Get_Item(i), kMarkCell, "junk");

    ExportContext e = aCompany.Export();
    // The blanks around the three names are deliberate: the signature block has to carry them
    // through untrimmed.
    e.Company.DBMnName = QStringLiteral(" المدير العام ");
    e.Company.DbMnTasjil = QStringLiteral("  1234 ");
    e.Company.DBMnRef = QStringLiteral("سامي  ");
    PageRun run(aCompany, aDoc, e);
    // Seeded after the run is set up and before the page is written, so what is read back
    // afterwards is the writer's doing.
    run.ctx().Values().FSumAmountCh11p1_41 = kEarlier;
    run.ctx().Values().FSumAmountCh11p1_1612 = kEarlier;
    run.ctx().Values().FSumAmountCh11p1_42 = kEarlier;
    // The writer is found by page code, as registered; the last test checks that registration.
    FindPageWriter("SH11P1")->Write(run.ctx(), page);

    Result r;
    for (int i = 0; i < page.Get_FC().Count(); ++i) {
        const FC line = page.Get_FC().Get_Item(i);
        // Takes the text as written, so digits are compared without passing through a number
        // again.
        const QString text = QString::fromUtf8(line.node().child("Submitted_AMT").text().get());
        // Zero lines are left out, so a line absent from a case's list is thereby expected to be
        // exactly "0".
        if (text != "0") r.lines << QStringLiteral("FC %1 %2").arg(line.Get_Int_Line_No()).arg(text);
    }
    for (int i = 0; i < page.Get_FCG().Count(); ++i) {
        const FCG cell = page.Get_FCG().Get_Item(i);
        const int no = cell.Get_Int_Line_No();
        // The signature lines hold text and a date, so they are kept apart from the figures and
        // are listed even when empty.
        if (no >= 1613) {
            r.signature << QStringLiteral("%1|%2").arg(cell.Get_Cell_Type()).arg(cell.Get_Cell_Value());
            continue;
        }
        // The type is tested first, so a cell of the wrong type is listed even if its value is 0.
        if (cell.Get_Cell_Type() != kNumberCell)
            r.lines << QStringLiteral("%1 %2 type %3").arg(no).arg(cell.Get_Cell_Value()).arg(cell.Get_Cell_Type());
        else if (cell.Get_Cell_Value() != "0")
            r.lines << QStringLiteral("%1 %2").arg(no).arg(cell.Get_Cell_Value());
    }
    r.errors = run.errors().Errors();
    r.values = run.ctx().Values();
    return r;
}

// Loads a new template for every build, since the other overload overwrites the document. The
// result holds only copies, so the document may go when this returns.
Result Build(Sh11p1Company &aCompany) {
    auto doc = LoadDeclarationTemplate();
    return Build(aCompany, *doc);
}

// "-70", "953761039612.5783": exactly.
TAmount Amount(const char *aText) {
    // Starts from text so that expected totals with four decimals need no double literal. The sign
    // is taken off first and applied to the parsed amount.
    const QString text = QString::fromLatin1(aText);
    return text.startsWith('-') ? -StrToAmount(text.mid(1)) : StrToAmount(text);
}

struct Case {
    const char *what;
    std::function<void(Sh11p1Company &)> setup;
    QStringList lines;
    QVector<TDeclarationError> errors;
    // The default expects a written zero and not the seeded 999, so a case without a total still
    // proves that the writer set it.
    const char *total41 = "0";
    const char *total1612 = "0";
};

// Runs each case in a company of its own and compares lines, signature, errors and totals. Cases
// for the year before need no trial-balance rows, since the equality rules concern the declaration
// year's columns.
TEST(ExportSh11P1, WritesEveryLineChecksInWalkOrderAndLeavesBothTotals) {
    // Builds the setup for a gross of 501 alone. The same amount goes to account 311, so the
    // equality of 501(3) holds and no error is expected. The amount is captured by value because
    // the inner function outlives this call.
    const auto gross501 = [](double aAmount) {
        return [aAmount](Sh11p1Company &c) {
            c.Db("CH11_310_1", aAmount);
            c.Tb("311", aAmount, 0);
        };
    };
    const Case cases[] = {
        {"no statement-11 cell, empty trial balance", [](Sh11p1Company &) {}, {}, {}},
        {"a trial-balance row under 211", [](Sh11p1Company &c) { c.Tb("211", 500, 0); }, {}, {Unequal("FC 1")}},
        {"the working year's trial balance differs: the declaration year's is read",
         [](Sh11p1Company &c) {
             // Makes the working year differ from the declaration year. If the working year's
             // trial balance were read, 190(3) would face 800 instead of 500 and an inequality
             // would appear.
             c.ws().ComboInfo = QString::number(kY + 1);
             c.Db("CH11_210_1", 500);
             c.Tb("211", 500, 0);
             c.Tb("211", 800, 0, kY + 1);
         },
         {"FC 1 500", "FC 3 500", "FC 15 500", "FC 19 500", "FC 39 500", "FC 41 500"},
         {},
         "500"},
        {"190(4) above 190(3)",
         [](Sh11p1Company &c) {
             // 100 - 150 leaves -50 in FC 3. Both sides of the trial balance match their cells, so
             // the sign of the net value is the one error left.
             c.Db("CH11_210_1", 100);
             c.Cr("CH11_210_2", 150);
             c.Tb("211", 100, 0);
             c.Tb("280", 0, 150);
         },
         {"FC 1 100", "FC 2 150", "FC 3 -50", "FC 15 100", "FC 18 150", "FC 19 -50", "FC 39 100", "FC 40 150",
          "FC 41 -50"},
         {Row("على الخانة 190(3) أن تكون إيجابية", "قيمة غير صحيحة", "210(3)")},
         "-50"},
        {"190(3) negative and unequal to its side: not negative first, then unequal; 190(5) follows",
         [](Sh11p1Company &c) { c.Db("CH11_210_1", -30); },
         {"FC 1 -30", "FC 3 -30", "FC 15 -30", "FC 19 -30", "FC 39 -30", "FC 41 -30"},
         {Negative("190(3)"), Unequal("FC 1"), Row("على الخانة 190(3) أن تكون إيجابية", "قيمة غير صحيحة", "210(3)")},
         "-30"},
        {"a credit balance in the list of CH11_270_2: 400(4) stays 0, the totals take it",
         [](Sh11p1Company &c) {
             // FC 12 stays at 1000 because the line takes no provision, while FC 18 sums the 40
             // all the same: 1000 - 40 gives 960 in FC 19 and FC 41.
             c.Db("CH11_270_1", 1000);
             c.Cr("CH11_270_2", 40);
             c.Tb("270", 1000, 0);
         },
         {"FC 10 1000", "FC 12 1000", "FC 15 1000", "FC 18 40", "FC 19 960", "FC 39 1000", "FC 40 40", "FC 41 960"},
         {},
         "960"},
        {"511(5) less the CR of its _2 cell while its (4) line is 0",
         [](Sh11p1Company &c) {
             c.DbOnly("CH11_409_1", 100);
             c.Cr("CH11_409_2", 30);
             c.Tb("409", 100, 0);
         },
         {"FC 26 100", "FC 27 30", "FC 28 70", "FC 34 100", "FC 37 30", "FC 38 70", "FC 39 100", "FC 40 30",
          "FC 41 70", "1545 100", "1547 70"},
         {},
         "70"},
        {"totals read each row as the row does: DB for 526, DBOnly for 527",
         [](Sh11p1Company &c) {
             // The third column is filled with 999 to catch a wrong read: 526 takes 100 - 30 = 70,
             // and 527 takes the 40 and not the 5. Their sum, 110, has to agree with FC 29.
             c.Cell("CH11_500_1", {100, 30, 999, 0, 0, 0, 0, 0});
             c.Cell("CH11_519_1", {5, 0, 40, 0, 0, 0, 0, 0});
             c.Tb("501", 70, 0);
             c.Tb("511", 40, 0);
         },
         {"FC 29 110", "FC 31 110", "FC 34 110", "FC 38 110", "FC 39 110", "FC 41 110", "1589 70", "1591 70",
          "1593 40", "1595 40"},
         {},
         "110"},
        {"row 190 at a size where doubles lose the fourth decimal: every line exact",
         [](Sh11p1Company &c) {
             // Near 10^12 neighbouring doubles lie about 0.00012 apart. The inputs survive that
             // with three decimals, but the difference 953761039612.5783 needs four and has to be
             // worked out in amounts.
             c.Db("CH11_210_1", 953761039628.396);
             c.Cr("CH11_210_2", 15.8177);
             c.Tb("211", 953761039628.396, 0);
             c.Tb("280", 0, 15.8177);
         },
         {"FC 1 953761039628.396", "FC 2 15.8177", "FC 3 953761039612.5783", "FC 15 953761039628.396",
          "FC 18 15.8177", "FC 19 953761039612.5783", "FC 39 953761039628.396", "FC 40 15.8177",
          "FC 41 953761039612.5783"},
         {},
         "953761039612.5783"},
        // The year before's lines as the working year's, over their design lists.
        {"512(6) is the customers net of their own provisions 491",
         [](Sh11p1Company &c) {
             // No cell is added, so the line is read over its design list: 1000 less the provision
             // of 300 gives 700.
             c.AddBalPrt(kY, "411", {0, 0, 0, 0, 0, 0, 1000, 0});
             c.AddBalPrt(kY, "491", {0, 0, 0, 0, 0, 300, 0, 300});
         },
         {"1552 700", "1588 700", "1608 700", "1612 700"},
         {},
         "0",
         "700"},
        // Each line of the year before nets its own provisions as the working year does: 495 off the
        // partners (500), 496 off the other receivables (519), 491 off the customers (512).
        {"the year before's provisions 491, 495 and 496 each on its own line",
         [](Sh11p1Company &c) {
             // The partners' line reads the roll-up's row of 45.
             c.AddBalPrt(kY, "45", {0, 0, 0, 0, 500, 0, 500, 0});
             c.AddBalPrt(kY, "459", {0, 0, 0, 0, 500, 0, 500, 0});
             c.AddBalPrt(kY, "495", {0, 0, 0, 0, 0, 70, 0, 70});
             c.AddBalPrt(kY, "411", {0, 0, 0, 0, 1000, 0, 1000, 0});
             c.AddBalPrt(kY, "491", {0, 0, 0, 0, 0, 100, 0, 100});
             c.AddBalPrt(kY, "468", {0, 0, 0, 0, 400, 0, 400, 0});
             c.AddBalPrt(kY, "496", {0, 0, 0, 0, 0, 30, 0, 30});
         },
         {"1524 430", "1552 900", "1576 370", "1588 1270", "1608 1700", "1612 1700"},
         {},
         "0",
         "1700"},
        {"510(6) goes to FC 42 and into 1608; 1544 stays 0",
         [](Sh11p1Company &c) {
             // 100 + 25.5 gives 125.5, written to amount line FC 42 instead of a cell line, and
             // carried on into 1608 and 1612.
             c.PyDb("CH11_310_4", 100);
             c.PyDb("CH11_370_4", 25.5);
         },
         {"FC 42 125.5", "1528 100", "1540 25.5", "1608 125.5", "1612 125.5"},
         {},
         "0",
         "125.5"},
        {"501(5) 1234.5", gross501(1234.5),
         {"FC 23 1234.5", "FC 25 1234.5", "FC 34 1234.5", "FC 38 1234.5", "FC 39 1234.5", "FC 41 1234.5",
          "1525 1234.5", "1527 1234.5"},
         {},
         "1234.5"},
        {"501(5) 1000", gross501(1000),
         {"FC 23 1000", "FC 25 1000", "FC 34 1000", "FC 38 1000", "FC 39 1000", "FC 41 1000", "1525 1000",
          "1527 1000"},
         {},
         "1000"},
        {"501(5) -70",
         [](Sh11p1Company &c) {
             // A provision without a gross: 0 - 70 makes the net value negative. Account 391 has
             // the same credit, so the equality holds and just the sign is reported.
             c.Cr("CH11_310_2", 70);
             c.Tb("391", 0, 70);
         },
         {"FC 24 70", "FC 25 -70", "FC 37 70", "FC 38 -70", "FC 40 70", "FC 41 -70", "1526 70", "1527 -70"},
         {Negative("501(5)")},
         "-70"},
        {"528(6) negative, 540(6) still positive",
         [](Sh11p1Company &c) {
             // -50 + 80 leaves 30 in 1604, so the negative row is reported and its subtotal is
             // not.
             c.PyDb("CH11_530_4", -50);
             c.PyDb("CH11_500_4", 80);
         },
         {"1592 80", "1600 -50", "1604 30", "1608 30", "1612 30"},
         {Row("على الخانة 528(3) أن تكون إيجابية", "قيمة غير صحيحة", "528(3)")},
         "0",
         "30"},
        {"526(6) negative enough to make 540(6) negative",
         [](Sh11p1Company &c) {
             // -80 + 10 leaves -70, so row and subtotal are both reported, each in its own shape
             // of error.
             c.PyDb("CH11_500_4", -80);
             c.PyDb("CH11_530_4", 10);
         },
         {"1592 -80", "1600 10", "1604 -70", "1608 -70", "1612 -70"},
         {Negative("526(6)"), Row("على الخانة 540(3) أن تكون إيجابية", "قيمة غير صحيحة", "540(3)")},
         "0",
         "-70"},
        {"528(5) negative is reported as 530(5)",
         [](Sh11p1Company &c) {
             // The credit of 20 under 530 counts negatively on the side of this rule, so the side
             // is -20 as well and the equality holds.
             c.Db("CH11_530_1", -20);
             c.Tb("530", 0, 20);
         },
         {"FC 29 -20", "FC 31 -20", "FC 34 -20", "FC 38 -20", "FC 39 -20", "FC 41 -20", "1597 -20", "1599 -20"},
         {Negative("530(5)")},
         "-20"},
        {"516 reads the three-ones cells only",
         [](Sh11p1Company &c) {
             // The 999, 5 and 7 sit on codes spelt CH11 and must not show anywhere; 60 and 3 on
             // CH111 are what the lines and totals pick up.
             c.DbOnly("CH11_442_1", 999);
             c.Cr("CH11_442_2", 5);
             c.PyDbOnly("CH11_442_4", 7);
             c.DbOnly("CH111_442_1", 60);
             c.PyDbOnly("CH111_442_4", 3);
             c.Tb("442", 60, 0);
         },
         {"FC 26 60", "FC 28 60", "FC 34 60", "FC 38 60", "FC 39 60", "FC 41 60", "1565 60", "1567 60", "1568 3",
          "1588 3", "1608 3", "1612 3"},
         {},
         "60",
         "3"},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new company per case, since rows and cells pile up in it and would leak into the next
        // one.
        Sh11p1Company company;
        c.setup(company);
        const Result r = Build(company);
        // Unnamed lines (FC 13, 1501, 1544 ...) are written over like every other: none shows unless
        // the case names it.
        EXPECT_EQ(r.lines, c.lines);
        // The same in every case, whatever the figures. The fifth value is empty and still has to
        // replace the "junk" put there before.
        EXPECT_EQ(r.signature, (QStringList{"3| المدير العام ", "3|  1234 ", "3|سامي  ", "2|31/03/2024", "3|"}));
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(r.values.FSumAmountCh11p1_41, Amount(c.total41));
        EXPECT_EQ(r.values.FSumAmountCh11p1_1612, Amount(c.total1612));
        EXPECT_EQ(r.values.FSumAmountCh11p1_42, kEarlier);  // read by no page: not written
    }
}

// Builds each rule twice: with the trial-balance side alone, where just this rule may fail, and
// with the cell set to the side's value, where it has to hold.
TEST(ExportSh11P1, EachEqualityRuleFailsAloneAndHoldsWhenTheCellMatchesItsSide) {
    for (const EqualityRule &rule : kRules) {
        SCOPED_TRACE(rule.line);
        // Every account of the side with a weight of its own, so a side missing one cannot match.
        double side = 0;
        // Run once per company, so it sets the sum back to 0 before adding up again. The sum is
        // kept outside because the second block feeds it to the cell.
        const auto addSide = [&](Sh11p1Company &c) {
            double weight = 1;
            side = 0;
            for (QString term : QString::fromLatin1(rule.side).split(' ')) {
                // A minus turns only the term's share of the expected sum; the row itself is still
                // entered as a positive debit or credit. "D530 -C530 D580" gives 1 - 2 + 4 = 3.
                const int sign = term.startsWith('-') ? -1 : 1;
                if (sign < 0) term.remove(0, 1);
                const bool credit = term.startsWith('C');
                c.Tb(term.mid(1), credit ? 0 : weight, credit ? weight : 0);
                side += sign * weight;
                // Doubling keeps the weights distinct from any sum of the others: the five
                // accounts of FC 1 make 31, and leaving out 213 would give 27.
                weight *= 2;
            }
        };
        {
            Sh11p1Company company;
            addSide(company);
            // No cell is set, so the line is 0 against a side that is not, and the list has to
            // hold this one error and no other.
            EXPECT_EQ(Build(company).errors, QVector<TDeclarationError>{Unequal(rule.line)});
        }
        {
            Sh11p1Company company;
            addSide(company);
            // The value has to go into the column this line reads, or the line would stay 0 and
            // the rule would fail again.
            switch (rule.read) {
            case 'D': company.Db(rule.cell, side); break;
            case 'C': company.Cr(rule.cell, side); break;
            default: company.DbOnly(rule.cell, side); break;
            }
            // A provision stands only against a gross that holds it.
            if (const ProvisionRule *provision = ProvisionRuleOf(QString::fromLatin1(rule.cell)))
                company.DbOnly(provision->Gross, side);
            // Just this rule's error is ruled out below. A gross added for a provision has no
            // trial-balance side here, so other rows may report differences of their own.
            const Result r = Build(company);
            EXPECT_FALSE(r.errors.contains(Unequal(rule.line)));
            // Also proves that the line was really written, since the absence of an error alone
            // does not. The sums are whole numbers up to 255, for eight accounts, so they print as
            // the page writes them.
            EXPECT_TRUE(r.lines.contains(QStringLiteral("%1 %2").arg(rule.line).arg(side))) << r.lines.join(", ").toStdString();
        }
    }
}

TEST(ExportSh11P1, APageWithoutCellLinesGetsTheAmountPassOnly) {
    Sh11p1Company company;
    company.Db("CH11_210_1", 10);
    // An amount of the year before that must leave no trace, as this page has no cell line to take
    // it.
    company.PyDb("CH11_210_4", 4);
    company.Tb("211", 10, 0);
    // A page of amount lines alone: the totals of the declaration year are still formed, while
    // everything that belongs to cell lines is passed over.
    auto doc = test::PageDocument({{"SH11P1.page", "page SH11P1 ver 1\nfc 1-42\n"}});
    const Result r = Build(company, *doc);
    EXPECT_EQ(r.lines, (QStringList{"FC 1 10", "FC 3 10", "FC 15 10", "FC 19 10", "FC 39 10", "FC 41 10"}));
    EXPECT_TRUE(r.signature.isEmpty());
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(r.values.FSumAmountCh11p1_41, TAmount::fromInt(10));
    // Still the seeded 999: without cell lines this total is not even set to 0.
    EXPECT_EQ(r.values.FSumAmountCh11p1_1612, kEarlier);
}

// Compares three accounts of the same lines: the rows table, a list written out by hand and the
// lines the writer is registered for. A row added to or moved in the table has to be followed in
// the others.
TEST(ExportSh11P1, TheRowsTableNamesEachLineOnceAndTheWriterRegistersThem) {
    const std::vector<Sh11p1Row> &rows = Sh11p1Rows();
    // Asserted because the first and last row are read next.
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows.front().Row, 190);
    EXPECT_EQ(rows.back().Row, 600);
    std::vector<int> amounts, cells;
    for (int i = 0; i < int(rows.size()); ++i)
        for (int c = 0; c < kSh11p1ColumnCount; ++c) {
            // A line is a number together with the kind it belongs to, amount or cell, and each
            // kind is collected on its own.
            const Sh11p1Line line = Sh11p1LineOf(i, c);
            (line.Amount ? amounts : cells).push_back(line.Line);
        }
    // FC 13, 14, 16, 17, 32, 33, 35 and 36 are named by no row.
    std::sort(amounts.begin(), amounts.end());
    std::vector<int> expected;
    for (int n = 1; n <= 42; ++n)
        if (n != 13 && n != 14 && n != 16 && n != 17 && n != 32 && n != 33 && n != 35 && n != 36) expected.push_back(n);
    // Both lists are sorted, so an amount line named twice fails here just as a missing one does.
    EXPECT_EQ(amounts, expected);
    EXPECT_EQ(Sh11p1LineOf(6, kSh11p1Gross), (Sh11p1Line{false, 1525}));
    // This row's previous-year column goes to an amount line, where the row below has a cell line
    // in that column; 1544 is therefore absent from the cells.
    EXPECT_EQ(Sh11p1LineOf(10, kSh11p1Previous), (Sh11p1Line{true, 42}));
    EXPECT_EQ(Sh11p1LineOf(27, kSh11p1Previous), (Sh11p1Line{false, 1612}));
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 1544), 0);

    const PageWriter *w = FindPageWriter("SH11P1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Name, "ExportSh11P1");
    std::vector<int> registered = w->AmountLines;
    // Sorted in a copy, since the registered writer is shared and const.
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, expected);
    // The signature lines are written by the page but belong to no row, so they are added before
    // comparing with the registered cells.
    for (int n = 1613; n <= 1617; ++n) cells.push_back(n);
    std::vector<int> registeredCells = w->CellLines;
    std::sort(registeredCells.begin(), registeredCells.end());
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(registeredCells, cells);
}

}  // namespace
