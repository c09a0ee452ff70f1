// Statements 21 (the losses carried forward) and 22 (the allocation of results) over small
// companies: lines, cell lines, error rows in walk order, and the flags and box 190 statement 21
// leaves; then both read back what their entry screens store.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "declaration/pages/page_values.h"
#include "page_probe.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch21.h"
#include "statements/screens/ch22.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

// Each test fills an in-memory company with cell records, wraps it in a PageProbe for SH21 or
// SH22, calls Build, and compares the probe's error rows, lines and cell lines with expected
// values. Statement 21 cases mostly go through the Run21 table, while statement 22 keeps its own
// table inside the test. Context values such as box 700 live in the probe, so they are set after
// it is constructed and before Build. Error lists are compared whole and in order, so an extra or
// misplaced row fails a test. The last test of each statement types into a headless screen instead
// of adding records, tying the cell codes the screen writes to those the page reads.
TAmount A(double aUnits) { return ToAmount(aUnits); }

// A company whose declaration year is aYear.
void DeclareYear(DeclarationCompany &aCompany, int aYear) {
    // The four year rows are judged against this declaration year: with 2022, the accepted years
    // are 2019, 2020, 2021 and 2022 for rows 20 to 50.
    aCompany.ws().DeclarationDates.Fiscal_Year_from = QDate(aYear, 1, 1);
    aCompany.ws().DeclarationDates.Fiscal_Year_To = QDate(aYear, 12, 31);
}

// The user types into a cell of a headless screen and leaves it.
// ---- statement 21 ------------------------------------------------------------------------------

constexpr int Y21 = 2022;

std::string Row21(const std::string &aRule, const std::string &aXml) {
    return Row("ش21", aRule, "قيمة غير صحيحة", aXml);
}
// The box name appears twice, at the end of the rule text and alone as the message; the last field
// stays empty for sign rows.
std::string Negative21(const std::string &aBox) { return Row("ش21", "cannot be negative " + aBox, aBox, ""); }

// Carries the same last field, 20(1), as kYear20, so only the rule text tells the two apart when
// both are expected.
const std::string kPreCheck =
    Row21("تتم تعبئة تصريح رقم 20 في حال وجود خسائر، الرجاء عدم تصديره أو إعادة النظر", "20(1)");
const std::string kYear20 = Row21("الخانة 20 (1) = السنة الجارية - 3 أو لا شيء", "20(1)");
const std::string kYear30 = Row21("الخانة 30 (1) = السنة الجارية - 2 أو لا شيء", "30(1)");
const std::string kYear40 = Row21("الخانة 40 (1) = السنة الجارية - 1 أو لا شيء", "40(1)");
const std::string kYear50 = Row21("الخانة 50 (1) = السنة المالية الجارية أو لا شيء", "50(1)");
// Raised while SH21 is built but labelled with page 3 of statement 1, which is why it calls Row
// directly instead of Row21.
const std::string kBox103 = Row(
    "ش1 ص3", "الخانة ( 103 ) = الخانة( 100 ) من ش 21 , شرط أن تكون الخانة ( 700 ) من ش 13 أكبر أو تساوي صفر/ربح",
    "قيمة غير صحيحة", "103(3)");
const std::string kBox110 = Row21(
    "الخانة 110 (3) = الخانة 50 (3) = القيمة المطلقة  للخانة 700 من ش 13 في حال كان مبلغ الخانة 700 من ش 13 أصغر من صفر",
    "110(3)");
const std::string kBox140 = Row21(
    "الخانة 140 (6)  = الخانة 20 ( + الخانة 30 ( + الخانة 40 ( + الخانة 50 (6)  = الخانة 310 (8)  من ش 25", "140(6)");
const std::string kBox160 = Row21(
    "(الخانة 160 (8)  = الخانة 100 (2)  + الخانة 110 ( 3 ) - [ الخانة 120 (4) + الخانة 130 (5)  + الخانة 140 (6) +  الخانة 150(7)] = الخانة 30 ( 8 )+ الخانة 40 (8)  + الخانة 50 ( 8",
    "160(3)");
const std::string kBox10 =
    Row21("الخانة 10 (4) = الخانة 700 من ش 13 في حال كان مبلغ الخانة 700 من ش 13 أكبر من صفر", "10(4)");

// Cells of other statements, such as CH1_103 and CH25_15_1, are also added through this helper,
// because the page compares them with its own boxes for the same year.
void Cell21(DeclarationCompany &c, const char *aCode, double aAmount) { c.AddCell(aCode, Y21, aAmount); }
// A null year adds no record for that row, which differs from a record whose text is unusable. The
// year is carried in the record's text and the amount stays 0, so a year on the page proves the
// text was read.
void Years(DeclarationCompany &c, const char *a20, const char *a30, const char *a40, const char *a50) {
    const char *years[] = {a20, a30, a40, a50};
    // Rows 2 to 5 of the cell codes are boxes 20 to 50 of the form, so years[0] goes to CH21_2_1
    // and years[3] to CH21_5_1.
    for (int row = 2; row <= 5; ++row)
        if (years[row - 2]) c.AddCell(QStringLiteral("CH21_%1_1").arg(row), Y21, 0, QString::fromUtf8(years[row - 2]));
}
// The four right years and a loss of 100 in the oldest one, not yet used: no row at all.
void Clean(DeclarationCompany &c) {
    Years(c, "2019", "2020", "2021", "2022");
    Cell21(c, "CH21_2_2", 100);
}

// Trailing members can be left out of a case. An omitted errors list is empty and therefore
// asserts that no row is reported, whereas omitted lines or cells simply go unchecked.
struct Case21 {
    const char *name;
    std::function<void(DeclarationCompany &)> fill;
    // The sign selects the rules: above 0 checks boxes 103 and 10 against their sources, below 0
    // requires box 10 to be 0 and box 110 to be the rounded loss or 0, and exactly 0 requires box
    // 110 to be 0.
    double box700 = 0;
    Strings errors;
    std::map<int, double> lines = {};
    std::map<int, std::string> cells = {};
    // Turns off the comparison of box 103 with box 100: the same 99 against 100 that is reported
    // for another company gives no row here.
    bool offshore = false;
    // Replaces the page template, which lets a case change the order in which lines are walked;
    // null keeps the probe's default.
    const char *fragment = nullptr;
};

// Builds a new company and probe for each case, so no record, flag or context value carries over
// from one case to the next.
void Run21(const std::vector<Case21> &aCases) {
    for (const Case21 &k : aCases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        DeclareYear(company, Y21);
        k.fill(company);
        ExportContext e = company.Export();
        e.OffshoreForm = k.offshore;
        PageProbe p(company, "SH21", k.fragment, e);
        // Statement 13 is not built here, so its result is planted directly in the context; Build
        // reads it for the rules on boxes 10, 103 and 110.
        p.ctx().Values().FRpt13_700 = A(k.box700);
        p.Build();
        EXPECT_EQ(p.Errors(), k.errors);
        // The comparison is exact, so an amount such as 100.0002 has to come through without
        // losing its fourth decimal.
        for (const auto &[line, value] : k.lines) EXPECT_EQ(p.Line(line), value) << "line " << line;
        for (const auto &[line, text] : k.cells) EXPECT_EQ(p.Cell(line), text) << "cell " << line;
    }
}

TEST(PageSh21, YearsOfTheFourRows) {
    Run21({
        {"the right years", &Clean, 0, {}, {{1, 2019}, {3, 2020}, {5, 2021}, {7, 2022}, {2, 100}, {11, 100}, {17, 100}}},
        {"four years without a loss: the pre-check row once, besides the others",
         [](DeclarationCompany &c) { Years(c, "2018", "2020", "2021", "2022"); },
         0,
         {kPreCheck, kYear20}},
        {"nothing filled: each year row reported, the lines keep 0", [](DeclarationCompany &) {}, 0,
         {kYear20, kYear30, kYear40, kYear50}, {{1, 0}, {3, 0}, {5, 0}, {7, 0}}},
        {"row 30 without its year",
         [](DeclarationCompany &c) {
             Years(c, "2019", nullptr, "2021", "2022");
             Cell21(c, "CH21_2_2", 100);
         },
         0, {kYear30}, {{3, 0}}},
        {"2018 on line 1 and 2021 on line 7",
         [](DeclarationCompany &c) {
             Years(c, "2018", "2020", "2021", "2021");
             // Without this loss the pre-check row would join the expected list, as in the case of
             // four years without a loss.
             Cell21(c, "CH21_2_2", 100);
         },
         0, {kYear20, kYear50}, {{1, 2018}, {7, 2021}}},
        {"texts that are no whole number or no number are reported and written 0",
         [](DeclarationCompany &c) {
             // The year text must be a plain whole number. Even "2019.0" is refused and written as
             // 0, unlike a wrong but readable year, which is kept.
             Years(c, "20a9", "2019.0", "2021", "سنة");
             Cell21(c, "CH21_2_2", 100);
         },
         0, {kYear20, kYear30, kYear50}, {{1, 0}, {3, 0}, {5, 2021}, {7, 0}}},
    });
}

TEST(PageSh21, BoxesAgainstStatement13AndStatement1Page3) {
    Run21({
        {"box 700 of 0: boxes 103 and 10 not checked, box 110 must be 0",
         [](DeclarationCompany &c) {
             Clean(c);
             Cell21(c, "CH1_103", 7);
             Cell21(c, "CH21_1_1", 9);
             Cell21(c, "CH21_5_2", 5);
         },
         0, {kBox110}, {{13, 5}, {22, 5}}, {{1501, "9"}}},
        {"a loss of 12,345.5: box 110 of 12,346 passes, box 10 must be 0",
         [](DeclarationCompany &c) {
             Clean(c);
             // The absolute loss of 12,345.5 is rounded to a whole number before the comparison,
             // giving 12,346. The next case uses 12,345 to show that the half is not dropped.
             Cell21(c, "CH21_5_2", 12346);
             Cell21(c, "CH21_1_1", 1);
         },
         -12345.5, {kBox10}},
        {"a loss of 12,345.5: box 110 of 12,345 fails",
         [](DeclarationCompany &c) {
             Clean(c);
             Cell21(c, "CH21_5_2", 12345);
             Cell21(c, "CH21_1_1", 0);
         },
         -12345.5, {kBox110}},
        {"a loss: box 110 of 0 passes", [](DeclarationCompany &c) { Clean(c), Cell21(c, "CH21_5_2", 0); }, -12345.5, {}},
        {"a profit: box 103 equal to box 100 to the fourth decimal, box 10 equal to box 700",
         [](DeclarationCompany &c) {
             Years(c, "2019", "2020", "2021", "2022");
             Cell21(c, "CH21_2_2", 100.0002);
             Cell21(c, "CH1_103", 100.0002);
             Cell21(c, "CH21_1_1", 500);
             Cell21(c, "CH21_2_3", 100.0002);
         },
         500, {}, {{11, 100.0002}, {14, 100.0002}}},
        {"a profit: box 103 and box 10 differ",
         [](DeclarationCompany &c) {
             // Both comparisons fail at once, 99 against 100 and 400 against 500, which fixes
             // their order: box 103 is reported before box 10.
             Clean(c);
             Cell21(c, "CH1_103", 99);
             Cell21(c, "CH21_1_1", 400);
         },
         500, {kBox103, kBox10}},
        {"an offshore company: box 103 not checked",
         [](DeclarationCompany &c) { Clean(c), Cell21(c, "CH1_103", 99); }, 500, {}, {}, {}, true},
    });
}

TEST(PageSh21, TotalsAndSigns) {
    Run21({
        {"box 110 without a record: line 13 keeps 0 and box 160 counts it 0", &Clean, -50, {}, {{13, 0}, {22, 0}}},
        {"300 used from the revaluation profit of 100 over rows 20 to 50",
         [](DeclarationCompany &c) {
             Years(c, "2019", "2020", "2021", "2022");
             Cell21(c, "CH21_1_3", 100);
             Cell21(c, "CH25_15_1", 300);
             const double loss[] = {400, 50, 50, 50}, used[] = {150, 50, 50, 50};
             for (int row = 2; row <= 5; ++row) {
                 c.AddCell(QStringLiteral("CH21_%1_2").arg(row), Y21, loss[row - 2]);
                 c.AddCell(QStringLiteral("CH21_%1_5").arg(row), Y21, used[row - 2]);
             }
         },
         -50, {Row("ش21", "Total column 6 cannot be negative", "column 6", "")},
         {{11, 500}, {13, 50}, {16, 300}, {17, 250}, {22, 0}},
         {{1503, "100"}, {1506, "150"}, {1507, "250"}, {1511, "50"}, {1513, "0"}, {1519, "50"}, {1524, "0"},
          {1525, "0"}, {1527, "-200"}, {1508, "0"}}},
        {"negative columns and remainders, each with its row in walk order",
         [](DeclarationCompany &c) {
             Clean(c);
             // A negative use raises what is left: column 4 ends at 0 - (-10) = 10, so it gets no
             // total row, unlike columns 5 and 6.
             Cell21(c, "CH21_2_3", -10);
             Cell21(c, "CH21_3_4", 20);
             Cell21(c, "CH21_4_5", 5);
             Cell21(c, "CH21_2_4", 200);
             // One less than the 5 used in column 6, which is enough to raise the box 140 row.
             Cell21(c, "CH25_15_1", 4);
         },
         0,
         {Negative21("خانة 120"), kBox140, Negative21("خانة 150"), Negative21("خانة 160"), Row("ش21", "cannot be negative (خانة 20 (7", "(خانة 20 (7", ""),
          Row("ش21", "cannot be negative (خانة 30 (8", "(خانة 30 (8", ""),
          Row("ش21", "cannot be negative (خانة 40 (8", "(خانة 40 (8", ""),
          Row("ش21", "Total column 5 cannot be negative", "column 5", ""),
          Row("ش21", "Total column 6 cannot be negative", "column 6", "")},
         {{14, -10}, {15, 220}, {16, 5}, {17, -90}, {22, -25}},
         {{1504, "-10"}, {1507, "-90"}, {1513, "-20"}, {1518, "-5"}, {1525, "10"}, {1526, "-220"}, {1527, "-5"}}},
        {"box 160 before the lines it checks: it disagrees and its sign rule is skipped",
         [](DeclarationCompany &c) {
             Clean(c);
             Cell21(c, "CH21_3_2", -30);
         },
         0, {kBox160, Row("ش21", "cannot be negative (خانة 30 (8", "(خانة 30 (8", "")}, {{22, -30}}, {}, false,
         "page SH21 ver 1\nfc 22\nfc 1-8\nfc 11\nfcg 1513 type 1\n"},
    });
}

// A profit above 0 in column 2 sets FExportSh23 and one in column 3 sets FExportSh25; zero and
// negative amounts set neither.
TEST(PageSh21, FlagsAndBox190) {
    struct Case {
        double profit2, profit3;
        bool before;
        bool sh23, sh25;
    } cases[] = {
        {5, 0, false, true, false}, {0, 7, false, false, true}, {-5, -7, false, false, false}, {0, -7, true, true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.profit2 << " " << k.profit3 << " " << k.before);
        DeclarationCompany company;
        DeclareYear(company, Y21);
        Clean(company);
        Cell21(company, "CH21_1_2", k.profit2);
        Cell21(company, "CH21_1_3", k.profit3);
        PageProbe p(company, "SH21", nullptr, company.Export());
        // Starting from a set flag shows that the page only raises it: in the last case the column
        // 2 profit is 0 and the flag is still true afterwards.
        p.ctx().Flags().FExportSh23 = k.before;
        // A leftover 99 shows that Build overwrites box 190 with the column 3 profit, even when
        // that profit is 0 or negative.
        p.ctx().Values().FSumAmount21_190 = A(99);
        p.Build();
        EXPECT_EQ(p.ctx().Flags().FExportSh23, k.sh23);
        EXPECT_EQ(p.ctx().Flags().FExportSh25, k.sh25);
        EXPECT_EQ(p.ctx().Values().FSumAmount21_190, A(k.profit3));
    }
}

TEST(PageSh21, LinesWithoutARuleKeepTheTemplateValueAndCellLinesTakeZero) {
    DeclarationCompany company;
    DeclareYear(company, Y21);
    Clean(company);
    // The fragment gives the cell lines type 3, so finding type 1 after Build shows that the page
    // changed the type as well as the text.
    PageProbe p(company, "SH21", "page SH21 ver 1\nfc 1-2\nfc 9\nfc 13\nfcg 1500-1502 type 3\nfcg 1508 type 3\n",
                company.Export());
    p.SetLine(9, 7);
    p.SetLine(13, 8);
    p.SetCellLine(1500, 3, "x");
    p.Build();
    EXPECT_EQ(p.Line(9), 7);
    EXPECT_EQ(p.Line(13), 8);
    EXPECT_EQ(p.Line(2), 100);
    for (const int n : {1500, 1501, 1502, 1508}) {
        EXPECT_EQ(p.Cell(n), "0") << n;
        EXPECT_EQ(p.CellType(n), 1) << n;
    }
    // The template gives 0 to a line the page does not write.
    PageProbe fresh(company, "SH21", nullptr, company.Export());
    fresh.Build();
    EXPECT_EQ(fresh.Line(8), 0);
    EXPECT_EQ(fresh.Line(13), 0);
}

// What the statement 21 screen stores is what the page reads: the year texts, the losses and
// the amounts used, of the working year.
TEST(PageSh21, ReadsWhatTheScreenStores) {
    DeclarationCompany company;
    DeclareYear(company, Y21);
    {
        // The working year must match the one the page exports. The screen is destroyed at the end
        // of this block, before the page is built, so the values checked below come from the
        // company's records.
        auto cells = ScreenCells::Headless(TFCh21::Declaration(), CellContext(company.ws()).WithWorkingYear(Y21));
        const std::pair<const char *, const char *> typed[] = {
            {"CH21_2_1", "2019"}, {"CH21_3_1", "2020"}, {"CH21_4_1", "2021"}, {"CH21_5_1", "2022"},
            {"CH21_1_1", "500"},  {"CH21_1_2", "40"},   {"CH21_1_3", "30"},   {"CH21_2_2", "1000"},
            {"CH21_2_3", "500"},  {"CH21_3_2", "200"},  {"CH21_3_4", "40"},   {"CH21_4_5", "30"},
            {"CH21_4_2", "60"}};
        for (const auto &[code, text] : typed) Type(*cells, code, text);
    }
    // Matches the 30 typed into CH21_4_5, which is all of column 6, so box 140 agrees with
    // statement 25.
    company.AddCell("CH25_15_1", Y21, 30);
    PageProbe p(company, "SH21", nullptr, company.Export());
    p.ctx().Values().FRpt13_700 = A(500);
    // Box 700 is a profit, so box 103 is compared with box 100: 1000 + 200 + 60 = 1260.
    company.AddCell("CH1_103", Y21, 1260);
    p.Build();
    EXPECT_EQ(p.Errors(), Strings{});
    const std::map<int, double> lines = {{1, 2019}, {2, 1000}, {3, 2020}, {4, 200}, {5, 2021}, {6, 60}, {7, 2022},
                                         {11, 1260}, {14, 500}, {15, 40}, {16, 30}, {17, 500}, {22, 190}};
    for (const auto &[line, value] : lines) EXPECT_EQ(p.Line(line), value) << line;
    const std::map<int, std::string> cells = {{1501, "500"}, {1502, "40"}, {1503, "30"}, {1504, "500"},
                                              {1507, "500"}, {1510, "40"}, {1513, "160"}, {1516, "30"},
                                              {1518, "30"},  {1525, "0"},  {1526, "0"},   {1527, "0"}};
    for (const auto &[line, text] : cells) EXPECT_EQ(p.Cell(line), text) << line;
    EXPECT_TRUE(p.ctx().Flags().FExportSh23);
    EXPECT_TRUE(p.ctx().Flags().FExportSh25);
}

// ---- statement 22 ------------------------------------------------------------------------------

constexpr int Y22 = DeclarationCompany::kYear;

QString Code22(int aRow, int aColumn) { return QStringLiteral("CH22_%1_%2").arg(aRow).arg(aColumn); }
void Cell22(DeclarationCompany &c, int aRow, int aColumn, double aAmount) { c.AddCell(Code22(aRow, aColumn), Y22, aAmount); }
// Period dates sit in row 1 and are kept as text with an amount of 0.
void Date22(DeclarationCompany &c, int aColumn, const char *aText) {
    c.AddCell(Code22(1, aColumn), Y22, 0, QString::fromUtf8(aText));
}
// Four valid period dates.
void Dates(DeclarationCompany &c) {
    // Gives 31/12/2020 to 31/12/2023 for columns 1 to 4. The temporary byte array lives until the
    // end of the full expression, so the pointer stays valid during the call.
    for (int k = 1; k <= 4; ++k) Date22(c, k, QStringLiteral("31/12/%1").arg(2019 + k).toUtf8().constData());
}
// Cell lines run four to a row from row 2, column 1 at 1505: row 14, column 1 is 1505 + 4 * 12 =
// 1553, and row 27, column 1 is 1605.
int GridLine(int aRow, int aColumn) { return 1505 + 4 * (aRow - 2) + (aColumn - 1); }

// The message is a single space for column 1 and empty for the others; the last field is the cell
// line of the date, 1501 to 1504.
std::string DateRow(int aColumn) {
    return Row("ش22", "تاريخ الدورة المالية (" + std::to_string(aColumn) + ") غير صالح", aColumn == 1 ? " " : "",
               std::to_string(1500 + aColumn));
}
std::string Positive490(int aColumn) {
    return Row("ش22", "على الخانة 490(" + std::to_string(aColumn) + ") أن تكون إيجابية", "cannot be negative", "");
}

TEST(PageSh22, PeriodDates) {
    DeclarationCompany company;
    Date22(company, 1, "  /  /    ");
    Date22(company, 3, "31/12/2081");
    // The part after the last slash is written even when the date is refused, hence "22" here and
    // "2081" for column 3.
    Date22(company, 4, "01/01/22");
    PageProbe p(company, "SH22");
    p.Build();
    EXPECT_EQ(p.Errors(), (Strings{DateRow(2), DateRow(3), DateRow(4)}));
    EXPECT_EQ(p.Cell(1501), "    ");
    EXPECT_EQ(p.Cell(1502), "");
    EXPECT_EQ(p.Cell(1503), "2081");
    EXPECT_EQ(p.Cell(1504), "22");
    for (const int n : {1501, 1502, 1508}) EXPECT_EQ(p.CellType(n), 1) << n;
}

TEST(PageSh22, ComputedRowsAndSignRules) {
    struct Case {
        const char *name;
        std::function<void(DeclarationCompany &)> fill;
        Strings errors;
        std::map<int, double> lines = {};
        std::map<int, std::string> cells = {};
    } cases[] = {
        {"the computed rows of every column from the entered ones",
         [](DeclarationCompany &c) {
             // Column 4 is printed on plain lines and columns 1 to 3 on cell lines, so 1508 and
             // 1608 stay empty. In column 4, row 6 is 4000 - 100 - 0.5 = 3899.5, row 9 is 3849.5
             // after the -50, and row 14 is 3649.5 after the 200. Row 27 adds rows 14, 21 and 26:
             // 3649.5 + 4000 + 200 = 7849.5.
             for (int k = 1; k <= 4; ++k) {
                 Cell22(c, 2, k, 1000 * k);
                 Cell22(c, 3, k, 100);
                 Cell22(c, 5, k, 0.5);
                 Cell22(c, 7, k, -50);
                 Cell22(c, 12, k, 200);
                 Cell22(c, 15, k, 5000);
                 Cell22(c, 17, k, 1000);
                 Cell22(c, 22, k, 300);
                 Cell22(c, 25, k, 100);
             }
         },
         {},
         {{1, 4000}, {2, 100}, {4, 0.5}, {6, 3899.5}, {7, -50}, {9, 3849.5}, {12, 200}, {19, 3649.5}, {20, 5000},
          {30, 4000}, {34, 100}, {37, 200}, {39, 7849.5}, {5, 0}, {14, 0}},
         {{GridLine(2, 1), "1000"}, {GridLine(6, 1), "899.5"}, {GridLine(14, 2), "1649.5"}, {GridLine(21, 3), "4000"},
          {GridLine(26, 1), "200"}, {GridLine(27, 2), "5849.5"}, {GridLine(25, 3), "100"}, {1508, ""}, {1608, ""}}},
        {"row 21 of -1 in column 2", [](DeclarationCompany &c) { Cell22(c, 17, 2, 1); }, {Positive490(2)},
         {{30, 0}}, {{GridLine(21, 2), "-1"}, {GridLine(27, 2), "-1"}}},
        {"row 21 of -1 in column 4", [](DeclarationCompany &c) { Cell22(c, 20, 4, 1); },
         {Row("ش22", "على الخانة 490(4) أن تكون إيجابية", "خانة 110", "")}, {{30, -1}, {39, -1}}},
        {"row 25 negative in columns 1 and 4, row 26 then negative too",
         [](DeclarationCompany &c) {
             // Row 26 subtracts row 25, so -2 here turns into 2 and only row 25 is reported. In
             // column 4 the -3 of row 22 carries straight into row 26, and that row comes first in
             // the list.
             Cell22(c, 25, 1, -2);
             Cell22(c, 22, 4, -3);
         },
         {Row("ش22", "على الخانة 590 عامود رقم 4 أن تكون أكبر من صفر", "قيمة خاطئة", ""),
          Row("ش22", "على الخانة 540(1) أن تكون إيجابية", "cannot be negative", "")},
         {{34, 0}, {37, -3}}, {{GridLine(26, 1), "2"}}},
        {"row 26 negative in column 3", [](DeclarationCompany &c) { Cell22(c, 24, 3, 7); },
         {Row("ش22", "على الخانة 590 عامود رقم 3 أن تكون أكبر من صفر", "قيمة خاطئة", "")}, {}, {{GridLine(26, 3), "-7"}}},
        {"rows 21, 25 and 26 of exactly 0", [](DeclarationCompany &c) { Cell22(c, 15, 1, 5), Cell22(c, 17, 1, 5); },
         {}, {}, {{GridLine(21, 1), "0"}, {GridLine(25, 1), "0"}, {GridLine(26, 1), "0"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        DeclarationCompany company;
        // Valid dates keep the date rows out of the expected lists, leaving only the sign rules.
        Dates(company);
        k.fill(company);
        PageProbe p(company, "SH22");
        p.SetLine(5, 9);  // a line without a rule is reset
        p.Build();
        EXPECT_EQ(p.Errors(), k.errors);
        // Statement 21 leaves a line without a rule at its earlier value; statement 22 writes 0
        // over it.
        EXPECT_EQ(p.Line(5), 0);
        for (const auto &[line, value] : k.lines) EXPECT_EQ(p.Line(line), value) << "line " << line;
        for (const auto &[line, text] : k.cells) EXPECT_EQ(p.Cell(line), text) << "cell " << line;
        EXPECT_EQ(p.Cell(1501), "2020");
    }
}

TEST(PageSh22, RowTwentySevenBeforeTheRowsItAddsCountsThemZero) {
    DeclarationCompany company;
    // Columns 1 and 4 cover both kinds of output, cell lines and plain lines.
    for (const int k : {1, 4}) {
        Cell22(company, 10, k, -5);  // row 14: 5, rows 6 and 9 not in these pages
        Cell22(company, 15, k, 10);  // row 21
        Cell22(company, 22, k, 1);   // row 26
    }
    const char *const first = "page SH22 ver 1\nfc 39\nfc 19\nfc 30\nfc 37\n"
                              "fcg 1605 type 1\nfcg 1553 type 1\nfcg 1581 type 1\nfcg 1601 type 1\n";
    const char *const last = "page SH22 ver 1\nfc 19\nfc 30\nfc 37\nfc 39\n"
                             "fcg 1553 type 1\nfcg 1581 type 1\nfcg 1601 type 1\nfcg 1605 type 1\n";
    for (const char *fragment : {first, last}) {
        SCOPED_TRACE(fragment == first ? "row 27 first" : "row 27 last");
        PageProbe p(company, "SH22", fragment, company.Export());
        p.Build();
        // With its parts already written, row 27 is 5 + 10 + 1 = 16; walked first, it finds
        // nothing and gives 0. Comparing pointers is enough, since the loop runs over these same
        // two.
        const double row27 = fragment == first ? 0 : 16;
        EXPECT_EQ(p.Line(39), row27);
        EXPECT_EQ(p.Cell(1605), fragment == first ? "0" : "16");
        EXPECT_EQ(p.Line(19), 5);
        EXPECT_EQ(p.Cell(1553), "5");
        EXPECT_EQ(p.Cell(1581), "10");
    }
}

// The dates and amounts the statement 22 screen stores are what the page reads.
TEST(PageSh22, ReadsWhatTheScreenStores) {
    DeclarationCompany company;
    {
        auto cells = ScreenCells::Headless(TFCH22::Declaration(), CellContext(company.ws()).WithWorkingYear(Y22));
        Type(*cells, "CH22_1_1", "31/12/2023");
        Type(*cells, "CH22_2_1", "1000");
        Type(*cells, "CH22_3_1", "100");
        Type(*cells, "CH22_2_4", "700");
        Type(*cells, "CH22_15_4", "50");
    }
    PageProbe p(company, "SH22");
    p.Build();
    EXPECT_EQ(p.Errors(), (Strings{DateRow(2), DateRow(3), DateRow(4)}));
    EXPECT_EQ(p.Cell(1501), "2023");
    // A date never typed has an empty record: reported, and no year.
    EXPECT_EQ(p.Cell(1502), "");
    // Row 6 of column 1 is 1000 - 100, computed by the page from the two typed amounts.
    EXPECT_EQ(p.Cell(GridLine(6, 1)), "900");
    EXPECT_EQ(p.Line(1), 700);
    EXPECT_EQ(p.Line(39), 750);
}

}  // namespace
