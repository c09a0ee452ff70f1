// The two pages of statement 18 over small companies: each statement 18 cell with an account list of
// its own, BalPrt built by the real roll-up, read through the value engine; the statement 16 values
// set by each case as its pages would leave them. Each case checks lines, the error rows in walk
// order, the running values and the flag of statement 23.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "accounts/balance_rollups.h"
#include "core/tables/company_tables.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"

using namespace zel;
using zel::test::DeclarationCompany;
using zel::test::ExpectErrorRows;
using zel::test::PageDocument;
using zel::test::PageOf;
using zel::test::PageRun;

namespace {

// Exports statement 18 from cells whose values are given directly, building for each one an
// account that produces that value. Company's constructor stores the cells and accounts and rolls
// the balances up; Export then sets the statement 16 values and the flag before it writes the
// pages in the order given. The checks read the document and the run left by that Export, so they
// must follow it. Page 1 passes its boxes 300 and 600 to page 2 through the running values, which
// is why a case says which pages it exports. Two tests outside the table cover the unticked item
// and a template with its lines out of order.
constexpr int kYear = DeclarationCompany::kYear;
// Index of statement 18 in the ticks. Export sets all the ticks and then overwrites this one, so
// the item under test is the only one that can be off.
constexpr int kItem18 = 7;

const QString kP1 = QStringLiteral("ش18 ص1");
const QString kP2 = QStringLiteral("ش18 ص2");
const QString kS13 = QStringLiteral("ش13");
const QString kWrong = QStringLiteral("قيمة خاطئة");

// Applies only while statement 16's box 940 (3) is not 0. Turnover of 2,000 against 2,100 is
// listed when that box holds 10 and passes over in silence when it holds 0.
const QString kR1 = QStringLiteral("الخانة 240(4) = 240 (3)ش 16 شرط أن تكون الخانة 940 (5) لا تساوي صفر");
const QString kR2 = QStringLiteral("الخانة 300(4) = الخانة 300 (3) من ش16");
const QString kQ1 = QStringLiteral("الخانة 650 (4) = الخانة 650 (3) من ش16");
// Like kQ5, this rule is skipped while statement 16's box 940 (3) is 0. With that box at 0, totals
// of 50 against 1 list only kQ1 and kQ4; with it at 49.5, kQ2 and kQ5 are listed as well.
const QString kQ2 = QStringLiteral("الخانة 830 (4) = الخانة 830 (3) من ش16");
// Box 293 is compared when box 940 (3) is 0 or less. At -500 it must hold 500, and at 0 a value of
// 1 is listed, but at 700 a stray 123 is left alone.
const QString kQ293 = QStringLiteral(
    "الخانة 293 = القيمة المطلقة للخانة 940 ( 3 ) من ش 18 في حال كانت الخانة 940 ( 3 ) من ش 18 أصغر من صفر");
// Box 495 must equal a positive box 940 (3) and be 0 otherwise: 700 needs 700, while 500 beside a
// result of -500, or 1 beside 0, is listed.
const QString kQ495 =
    QStringLiteral("الخانة 495 =الخانة 940 ( 3 ) من ش 18 في حال كانت الخانة 940 ( 3 ) من ش 18 أكبر من صفر");
const QString kQ4 = QStringLiteral("الخانة 940 (4) = الخانة 940 (3) من ش16");
const QString kQ5 = QStringLiteral("الخانة 960 (4) = الخانة 960 (3) من ش16");

// The running values statement 18 writes. The table test expects 0 for those a case does not name,
// and the unticked test expects each to keep its preset.
const char *const kStatement18Values[] = {"FSumAmountRpt18p1_300_2", "FSumAmountRpt18p1_300_3",
                                          "FSumAmountRpt18p1_600_2", "FSumAmountRpt18p1_600_3",
                                          "FSumAmountRpt18p2_880_3"};

// A statement 18 cell and the value the engine should read for it, or a stored cell of statement 13.
struct CellValue {
    const char *code;
    double value;
};

using Error = zel::test::PageError;

struct Line {
    const char *page;
    int line;
    std::string text;
};

// Used for presets and for results alike. An unknown name fails the test but still yields a valid
// member, because the callers dereference the result straight away.
TAmount RunningValues::*FieldOf(const std::string &aName) {
    for (const RunningValueField &f : RunningValueFields())
        if (aName == f.Name) return f.Field;
    ADD_FAILURE() << "no running value " << aName;
    return &RunningValues::FSumAmount13_6;
}

// The revenue boxes, read credit less debit.
bool IsCredit(const QString &aCode) {
    // Takes the three digits after the prefix: CH18_250_1 gives 250, which falls outside the
    // ranges below and so reads debit less credit. The ranges have to agree with how the value
    // engine signs each box, or the expected amounts come out with the opposite sign.
    const int box = aCode.mid(5, 3).toInt();
    return box <= 230 || (box >= 610 && box <= 630) || (box >= 660 && box <= 730) || box == 880 || box == 890 ||
           (box >= 910 && box <= 930);
}

class Company {
public:
    // Each statement 18 cell gets one account of its own whose balance reads as the given value; the
    // statement 13 cells are stored amounts.
    explicit Company(const std::vector<CellValue> &aCells) {
        int n = 0;
        for (const CellValue &c : aCells) {
            const QString code = QString::fromLatin1(c.code);
            // Statement 13 cells are only compared with, so they get their amount directly and
            // need no account or roll-up.
            if (code.startsWith("CH13")) {
                m_c.AddCell(code, kYear, c.value);
                continue;
            }
            // The counter is padded to four digits, giving 80001, 80002 and so on. Each cell has
            // an account to itself, so no balance can reach two boxes through the account lists.
            const QString account = QStringLiteral("8%1").arg(++n, 4, 10, QLatin1Char('0'));
            const double signedValue = IsCredit(code) ? c.value : -c.value;  // credit less debit
            // Puts the amount on the side that makes the box read as asked. For box 250 a value of
            // 300 becomes a debit of 300; for box 880 a value of -10 becomes a debit of 10. Zero
            // leaves both sides at 0.
            const double credit = signedValue > 0 ? signedValue : 0, debit = signedValue < 0 ? -signedValue : 0;
            // The sides go in as credit, debit, debit, credit, so the two pairs run in opposite
            // orders.
            m_c.ws().TableBalance->AddRecord(account, credit, debit, debit, credit, n, kYear, 0, 0, 0, 0, QString(),
                                             false, QStringLiteral("999"));
            m_c.AddCell(code, kYear, 0, QString(), account);
        }
        if (n > 0) {
            // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot
            // be used in a constructor.
            EXPECT_TRUE(PrepareBalanceToBePrinted(m_c.ws(), kYear));
        }
    }

    // The document comes before the flag, so a caller that sets aFlag23 has to pass the template
    // as well. The default template is loaded anew for each call, as a default argument is
    // evaluated each time.
    void Export(bool aTicked, const std::map<std::string, double> &aPreset, std::vector<const char *> aPages,
                std::unique_ptr<pugi::xml_document> aDoc = LoadDeclarationTemplate(), bool aFlag23 = false) {
        m_doc = std::move(aDoc);
        DeclarationTicks ticks;
        ticks.fill(true);
        ticks[kItem18] = aTicked;
        m_run = std::make_unique<PageRun>(m_c, *m_doc, m_c.Export(&ticks));
        // Values() and Flags() go through m_run, so the presets can be set only once the run
        // exists, and they must be in place before the first page is written.
        for (const auto &[name, value] : aPreset) Values().*FieldOf(name) = TAmount::fromDouble(value);
        Flags().FExportSh23 = aFlag23;
        for (const char *code : aPages) {
            const PageWriter *w = FindPageWriter(QString::fromLatin1(code));
            // A failed ASSERT leaves only Export; the calling test goes on to its own checks.
            ASSERT_TRUE(w) << code;
            const Attached_Form page = PageOf(*m_doc, QString::fromLatin1(code));
            ASSERT_TRUE(page) << code;
            w->Write(m_run->ctx(), page);
        }
    }

    FCList Lines(const char *aPage) { return PageOf(*m_doc, QString::fromLatin1(aPage)).Get_FC(); }
    QString Text(const char *aPage, int aLine) {
        const FCList lines = Lines(aPage);
        for (int i = 0; i < lines.Count(); ++i)
            if (lines.Get_Item(i).Get_Int_Line_No() == aLine)
                return QString::number(lines.Get_Item(i).Get_Submitted_AMT(), 'g', 15);
        ADD_FAILURE() << aPage << " has no line " << aLine;
        return QString();
    }
    // Every line of the page not named in aExpected reads 0.
    void ExpectLines(const char *aPage, const std::vector<Line> &aExpected) {
        const FCList lines = Lines(aPage);
        for (int i = 0; i < lines.Count(); ++i) {
            const int no = lines.Get_Item(i).Get_Int_Line_No();
            QString expected = QStringLiteral("0");
            // The cases keep lines of both pages in one list, so the page name is matched as well
            // as the number. Walking the page's own lines is what catches an amount on a line the
            // case did not foresee.
            for (const Line &l : aExpected)
                if (QLatin1String(l.page) == QLatin1String(aPage) && l.line == no) expected = QString::fromStdString(l.text);
            EXPECT_EQ(QString::number(lines.Get_Item(i).Get_Submitted_AMT(), 'g', 15), expected) << aPage << " " << no;
        }
    }
    void ExpectErrors(const std::vector<Error> &aErrors) { ExpectErrorRows(m_run->errors(), aErrors); }
    RunningValues &Values() { return m_run->ctx().Values(); }
    ExportFlags &Flags() { return m_run->ctx().Flags(); }

private:
    DeclarationCompany m_c;
    std::unique_ptr<pugi::xml_document> m_doc;
    // Declared last so that it is destroyed first: the run is built on m_c and *m_doc. It is null
    // until Export, so Values(), Flags() and ExpectErrors() cannot be used before that.
    std::unique_ptr<PageRun> m_run;
};

struct Case {
    const char *name;
    std::vector<CellValue> cells;
    std::map<std::string, double> preset;  // statement 16 values
    std::vector<const char *> pages;
    // Unlike a partial list, this one is complete: leaving out a total that a cell feeds makes the
    // case fail.
    std::vector<Line> lines = {};  // every other line of the pages 0
    std::vector<Error> errors = {};
    std::map<std::string, double> values = {};  // statement 18 values, the others 0
    // Set before the pages run, so a case can tell a flag left alone from one that was raised or
    // cleared.
    bool flagBefore = false;
    bool flagAfter = false;
};

const std::vector<const char *> kBoth = {"SH18P1", "SH18P2"};
// With page 1 left out, its boxes 300 and 600 count 0, and box 940 holds just what the case puts
// on page 2.
const std::vector<const char *> kPage2Only = {"SH18P2"};

std::string Text(double aValue) { return QByteArray::number(aValue, 'g', 15).toStdString(); }

// Box 940 (3) of aV through box 910 (3), statement 16 agreeing, with the two statement 13 cells.
Case Box940Case(const char *aName, double aV, double a293, double a495, std::vector<Error> aErrors) {
    // Both statement 16 totals equal aV, which keeps kQ4 and kQ5 quiet and leaves only the two
    // statement 13 rules to fail.
    Case c{aName, {{"CH13_293", a293}, {"CH13_495", a495}},
           {{"FSumAmountRpt16_940_3", aV}, {"FSumAmountRpt16_960_3", aV}}, kPage2Only, {}, std::move(aErrors)};
    if (aV != 0) {
        c.cells.push_back({"CH18_910_2", aV});
        // The amount shows in column (3) and in the total of boxes 910, 940 and 960. With aV of 0
        // no cell is added and the whole page must read 0.
        for (int l : {300, 301, 319, 320, 325, 326}) c.lines.push_back({"SH18P2", l, Text(aV)});
    }
    return c;
}

// Box 880 of aCol2 and aCol3, statements 13 and 16 agreeing with the result it makes.
Case Box880Case(const char *aName, double aCol2, double aCol3, bool aFlagBefore, bool aFlagAfter) {
    // Columns of 0 and 1 raise the flag, 5 and -10 with a total of -5 do not, and 0 and 0 leave a
    // flag that was already set as it is.
    const double total = aCol2 + aCol3;
    Case c{aName, {}, {{"FSumAmountRpt16_940_3", total}, {"FSumAmountRpt16_960_3", total}}, kPage2Only, {}, {},
           {{"FSumAmountRpt18p2_880_3", total}}, aFlagBefore, aFlagAfter};
    // The statement 13 boxes follow column (3), not the total: with 5 and -10, box 293 needs 10
    // although statement 16 is given -5.
    if (aCol3 > 0) c.cells.push_back({"CH13_495", aCol3});
    if (aCol3 < 0) c.cells.push_back({"CH13_293", -aCol3});
    // Box 880 enters boxes 900, 940 and 960 of its columns.
    if (aCol2 != 0) {
        c.cells.push_back({"CH18_880_1", aCol2});
        for (int l : {290, 296, 313, 324}) c.lines.push_back({"SH18P2", l, Text(aCol2)});
    }
    if (aCol3 != 0) {
        c.cells.push_back({"CH18_880_2", aCol3});
        for (int l : {291, 297, 319, 325}) c.lines.push_back({"SH18P2", l, Text(aCol3)});
    }
    for (int l : {292, 298, 320, 326}) c.lines.push_back({"SH18P2", l, Text(total)});
    return c;
}

// Page 1 turnover of 1,500 and 500 (column (2) and (3)) against statement 16's box 240 (3).
Case TurnoverCase(const char *aName, double a240, double a940, std::vector<Error> aErrors) {
    // Box 300 (3) is preset to 2,000, which is 1,500 + 500, so kR2 stays quiet and only kR1
    // depends on the arguments.
    return {aName,
            {{"CH18_200_1", 1500}, {"CH18_220_2", 500}},
            {{"FSumAmountRpt16_240_3", a240}, {"FSumAmountRpt16_940_3", a940}, {"FSumAmount300_3", 2000}},
            {"SH18P1"},
            {{"SH18P1", 1, "1500"}, {"SH18P1", 3, "1500"}, {"SH18P1", 8, "500"}, {"SH18P1", 9, "500"},
             {"SH18P1", 15, "1500"}, {"SH18P1", 18, "500"}, {"SH18P1", 19, "2000"}, {"SH18P1", 39, "1500"},
             {"SH18P1", 40, "500"}, {"SH18P1", 41, "2000"}},
            aErrors,
            {{"FSumAmountRpt18p1_300_2", 1500}, {"FSumAmountRpt18p1_300_3", 500}}};
}

// A result on line 41 of 1,000 against statement 16's box 300 (3) off by aOff.
Case ResultCase(const char *aName, double aOff, std::vector<Error> aErrors) {
    // Statement 16's boxes 240 (3) and 940 (3) are left at 0. That switches kR1 off, so the
    // turnover of 1,000 lists nothing and only kR2 sees aOff.
    return {aName,
            {{"CH18_200_1", 1000}},
            {{"FSumAmount300_3", 1000 + aOff}},
            {"SH18P1"},
            {{"SH18P1", 1, "1000"}, {"SH18P1", 3, "1000"}, {"SH18P1", 15, "1000"}, {"SH18P1", 19, "1000"},
             {"SH18P1", 39, "1000"}, {"SH18P1", 41, "1000"}},
            aErrors,
            {{"FSumAmountRpt18p1_300_2", 1000}}};
}

const std::vector<Case> &Cases() {
    static const std::vector<Case> cases = {
        {"item 7 ticked, no cells; boxes 240 (3), 300 (3) and 940 (3) of statement 16 not 0",
         {},
         {{"FSumAmountRpt16_240_3", 10}, {"FSumAmountRpt16_940_3", 10}, {"FSumAmount300_3", 0.0011}},
         kBoth,
         {},
         {{kP1, kR1, kWrong, "19"}, {kP1, kR2, kWrong, "41"}, {kP2, kQ4, kWrong, "320"}}},
        {"item 7 ticked, no cells; box 300 (3) 0.0009 from 0",
         {},
         {{"FSumAmountRpt16_240_3", 10}, {"FSumAmountRpt16_940_3", 10}, {"FSumAmount300_3", 0.0009}},
         {"SH18P1"},
         {},
         {{kP1, kR1, kWrong, "19"}}},
        TurnoverCase("turnover of 2,000 against box 240 (3) of 2,000", 2000, 10, {}),
        TurnoverCase("turnover of 2,000 against 2,100, box 940 (3) of 0", 2100, 0, {}),
        TurnoverCase("turnover of 2,000 against 2,100, box 940 (3) of 10", 2100, 10, {{kP1, kR1, kWrong, "19"}}),
        ResultCase("line 41 off box 300 (3) by 0.0005", 0.0005, {}),
        ResultCase("line 41 off box 300 (3) by 0.01", 0.01, {{kP1, kR2, kWrong, "41"}}),
        {"every kind of page 1 value",
         {{"CH18_200_1", 1000}, {"CH18_220_1", 100}, {"CH18_220_2", 50.5}, {"CH18_250_1", 300},
          {"CH18_270_2", 20}, {"CH18_280_2", 10}, {"CH18_310_1", 5}, {"CH18_320_2", 7}, {"CH18_420_1", 3},
          {"CH18_440_1", 2}, {"CH18_550_2", 1}, {"CH18_570_1", 4}, {"CH18_580_2", 6}},
         {{"FSumAmountRpt16_240_3", 1150.5}, {"FSumAmountRpt16_940_3", 1}, {"FSumAmount300_3", 820.5}},
         {"SH18P1"},
         {{"SH18P1", 1, "1000"}, {"SH18P1", 3, "1000"}, {"SH18P1", 7, "100"}, {"SH18P1", 8, "50.5"},
          {"SH18P1", 9, "150.5"}, {"SH18P1", 15, "1100"}, {"SH18P1", 18, "50.5"}, {"SH18P1", 19, "1150.5"},
          {"SH18P1", 20, "300"}, {"SH18P1", 22, "300"}, {"SH18P1", 27, "20"}, {"SH18P1", 28, "20"},
          {"SH18P1", 30, "10"}, {"SH18P1", 31, "10"}, {"SH18P1", 34, "300"}, {"SH18P1", 37, "30"},
          {"SH18P1", 38, "330"}, {"SH18P1", 39, "800"}, {"SH18P1", 40, "20.5"}, {"SH18P1", 41, "820.5"},
          {"SH18P1", 42, "5"}, {"SH18P1", 44, "5"}, {"SH18P1", 46, "7"}, {"SH18P1", 47, "7"},
          {"SH18P1", 78, "3"}, {"SH18P1", 80, "3"}, {"SH18P1", 91, "3"}, {"SH18P1", 102, "7"},
          {"SH18P1", 103, "10"}, {"SH18P1", 104, "2"}, {"SH18P1", 106, "2"}, {"SH18P1", 134, "2"},
          {"SH18P1", 142, "2"}, {"SH18P1", 153, "1"}, {"SH18P1", 154, "1"}, {"SH18P1", 160, "1"},
          {"SH18P1", 161, "1"}, {"SH18P1", 162, "4"}, {"SH18P1", 164, "4"}, {"SH18P1", 166, "6"},
          {"SH18P1", 167, "6"}, {"SH18P1", 168, "4"}, {"SH18P1", 169, "6"}, {"SH18P1", 170, "10"},
          {"SH18P1", 174, "14"}, {"SH18P1", 178, "14"}, {"SH18P1", 179, "28"}},
         {},
         {{"FSumAmountRpt18p1_300_2", 800}, {"FSumAmountRpt18p1_300_3", 20.5}, {"FSumAmountRpt18p1_600_2", 14},
          {"FSumAmountRpt18p1_600_3", 14}}},
        {"page 1 leaves 300 (2) of 1,000 and 600 (2) of 400; box 640 (2) of 100",
         {{"CH18_200_1", 1000}, {"CH18_310_1", 400}, {"CH18_610_1", 100}},
         {{"FSumAmountRpt16_240_3", 1000}, {"FSumAmount300_3", 1000}, {"FSumAmountRpt16_650_3", 700},
          {"FSumAmountRpt16_940_3", 700}, {"FSumAmountRpt16_960_3", 700}},
         kBoth,
         {{"SH18P1", 1, "1000"}, {"SH18P1", 3, "1000"}, {"SH18P1", 15, "1000"}, {"SH18P1", 19, "1000"},
          {"SH18P1", 39, "1000"}, {"SH18P1", 41, "1000"}, {"SH18P1", 42, "400"}, {"SH18P1", 44, "400"},
          {"SH18P1", 174, "400"}, {"SH18P1", 179, "400"}, {"SH18P2", 180, "100"}, {"SH18P2", 182, "100"},
          {"SH18P2", 190, "100"}, {"SH18P2", 193, "100"}, {"SH18P2", 195, "700"}, {"SH18P2", 199, "700"},
          {"SH18P2", 313, "700"}, {"SH18P2", 320, "700"}, {"SH18P2", 324, "700"}, {"SH18P2", 326, "700"}},
         {},
         {{"FSumAmountRpt18p1_300_2", 1000}, {"FSumAmountRpt18p1_600_2", 400}}},
        Box880Case("box 880 of 0 and 1", 0, 1, false, true),
        Box880Case("box 880 of 0 and 0", 0, 0, true, true),
        Box880Case("box 880 of 5 and -10", 5, -10, false, false),
        Box940Case("V of -500, 293 of 500, 495 of 0", -500, 500, 0, {}),
        Box940Case("V of -500, 293 of 400", -500, 400, 0, {{kS13, kQ293, kWrong, "293"}}),
        Box940Case("V of -500, 293 of 500, 495 of 500", -500, 500, 500, {{kS13, kQ495, kWrong, "495"}}),
        Box940Case("V of 700, 495 of 700, 293 of 123", 700, 123, 700, {}),
        Box940Case("V of 0 with 293 of 1", 0, 1, 0, {{kS13, kQ293, kWrong, "293"}}),
        Box940Case("V of 0 with 495 of 1", 0, 0, 1, {{kS13, kQ495, kWrong, "495"}}),
        {"an exceptional loss of 300 in box 920 (2), the rest of box 940 (2) 1,000",
         {{"CH18_910_1", 1000}, {"CH18_920_1", -300}},
         {{"FSumAmountRpt16_940_3", 700}, {"FSumAmountRpt16_960_3", 700}},
         kPage2Only,
         {{"SH18P2", 299, "1000"}, {"SH18P2", 301, "1000"}, {"SH18P2", 302, "-300"}, {"SH18P2", 304, "-300"},
          {"SH18P2", 313, "700"}, {"SH18P2", 320, "700"}, {"SH18P2", 324, "700"}, {"SH18P2", 326, "700"}}},
        {"box 940 (3) of statement 16 at 0, totals off: Q1 and Q4 only",
         {{"CH18_660_1", 50}},
         {{"FSumAmountRpt16_650_3", 5}, {"FSumAmountRpt16p2_800_2", 1}, {"FSumAmountRpt16_960_3", 1}},
         kPage2Only,
         {{"SH18P2", 200, "50"}, {"SH18P2", 202, "50"}, {"SH18P2", 230, "50"}, {"SH18P2", 238, "50"},
          {"SH18P2", 273, "50"}, {"SH18P2", 275, "50"}, {"SH18P2", 313, "50"}, {"SH18P2", 320, "50"},
          {"SH18P2", 324, "50"}, {"SH18P2", 326, "50"}},
         {{kP2, kQ1, kWrong, "199"}, {kP2, kQ4, kWrong, "320"}}},
        {"box 940 (3) of statement 16 at 50, totals off: Q1, Q2 and Q5",
         {{"CH18_660_1", 50}, {"CH18_750_2", 0.5}},
         {{"FSumAmountRpt16_650_3", 5}, {"FSumAmountRpt16p2_800_2", 1}, {"FSumAmountRpt16_940_3", 49.5},
          {"FSumAmountRpt16_960_3", 1}},
         kPage2Only,
         {{"SH18P2", 200, "50"}, {"SH18P2", 202, "50"}, {"SH18P2", 230, "50"}, {"SH18P2", 238, "50"},
          {"SH18P2", 240, "0.5"}, {"SH18P2", 241, "0.5"}, {"SH18P2", 271, "0.5"}, {"SH18P2", 272, "0.5"},
          {"SH18P2", 273, "50"}, {"SH18P2", 274, "-0.5"}, {"SH18P2", 275, "49.5"}, {"SH18P2", 313, "50"},
          {"SH18P2", 319, "-0.5"}, {"SH18P2", 320, "49.5"}, {"SH18P2", 324, "50"}, {"SH18P2", 325, "-0.5"},
          {"SH18P2", 326, "49.5"}},
         {{kP2, kQ1, kWrong, "199"}, {kP2, kQ2, kWrong, "275"}, {kS13, kQ293, kWrong, "293"},
          {kP2, kQ5, kWrong, "326"}}},
    };
    return cases;
}

TEST(Statement18Pages, CasesOverSmallCompanies) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        Company company(c.cells);
        // The template is passed by hand only to reach the last argument, the flag.
        company.Export(true, c.preset, c.pages, LoadDeclarationTemplate(), c.flagBefore);
        for (const char *page : c.pages) company.ExpectLines(page, c.lines);
        company.ExpectErrors(c.errors);
        for (const char *name : kStatement18Values) {
            const auto it = c.values.find(name);
            EXPECT_EQ((company.Values().*FieldOf(name)).scaled(),
                      TAmount::fromDouble(it == c.values.end() ? 0.0 : it->second).scaled())
                << name;
        }
        EXPECT_EQ(company.Flags().FExportSh23, c.flagAfter);
    }
}

// Item 7 unticked: both pages go out with zeros, no rule runs, the statement 18 values and the flag
// stay as they were.
TEST(Statement18Pages, UntickedItemLeavesZerosAndNoValues) {
    Company company({{"CH18_200_1", 1500}, {"CH18_270_2", 20}, {"CH18_310_1", 5}, {"CH18_610_1", 100},
                     {"CH18_880_2", 9}, {"CH18_950_1", 3}, {"CH13_495", 4}});
    std::map<std::string, double> preset = {{"FSumAmountRpt16_240_3", 7}, {"FSumAmountRpt16_940_3", 7},
                                            {"FSumAmount300_3", 7}, {"FSumAmountRpt16_650_3", 7}};
    // A preset of 7, not 0, shows the difference between a value left alone and one overwritten
    // with 0. The statement 16 presets would also break kR1, kR2 and kQ1 if the rules ran.
    for (const char *name : kStatement18Values) preset[name] = 7;
    company.Export(false, preset, kBoth);
    for (const char *page : kBoth) company.ExpectLines(page, {});
    company.ExpectErrors({});
    for (const char *name : kStatement18Values) EXPECT_EQ((company.Values().*FieldOf(name)).toDouble(), 7) << name;
    // Box 880 has 9 in column (3), so the flag stays clear because of the tick and not for want of
    // an amount.
    EXPECT_FALSE(company.Flags().FExportSh23);
}

// A template listing line 39 before lines 15 and 34: box 300 (2) is written from totals still 0.
TEST(Statement18Pages, TotalNotYetReachedCountsZero) {
    Company company({{"CH18_200_1", 1000}, {"CH18_250_1", 300}});
    company.Export(true, {{"FSumAmount300_3", 700}, {"FSumAmountRpt16_240_3", 1000}}, {"SH18P1"},
                   PageDocument({{"SH18P1.page", "page SH18P1 ver 1\nfc 39,1-38,40-179\n"}}));
    EXPECT_EQ(company.Text("SH18P1", 39), "0");
    EXPECT_EQ(company.Text("SH18P1", 15), "1000");
    EXPECT_EQ(company.Text("SH18P1", 41), "700");
    EXPECT_EQ(company.Values().FSumAmountRpt18p1_300_2.toDouble(), 0);
}

}  // namespace
