// Statements 25, 26, 29 and 30 over a fixture company year, checked on the field map.
#include <gtest/gtest.h>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/layouts/rep_ch25.h"
#include "printing/layouts/rep_ch26.h"
#include "printing/layouts/rep_ch29.h"
#include "printing/layouts/rep_ch30.h"

using namespace zel;
using namespace zel::test;

namespace {

// One stored amount: the cell code and its value. The year is left out because Store gives a
// single year to the whole list.
struct Stored {
    const char *code;
    double amount;
};

// One expected print: the label's name and its exact text, with thousands separators and with
// parentheses around a negative. An empty text asserts that the label prints nothing, which is a
// different result from "0".
struct Expect {
    const char *label;
    const char *text;
};

// Puts each amount into the fixture under one year. The callers leave PrintYear as the fixture
// sets it and still expect these amounts on paper, so the default of 2023 must stay equal to the
// year PrintFixture prints by itself.
void Store(PrintFixture &fx, const std::vector<Stored> &aCells, int aYear = 2023) {
    for (const Stored &cell : aCells) fx.Cell(QString::fromLatin1(cell.code), aYear, cell.amount);
}

// Every value and computed label prints nothing.
void ExpectAllValuesBlank(const report::FieldMap &aFields, const QString &aExceptPrefix = QString()) {
    // Counts the labels looked at, so that a layout without value labels, or a changed element
    // kind, fails the check at the end instead of passing with nothing compared.
    int labels = 0;
    for (const report::Field &field : aFields.fields()) {
        // Plain labels, captions and other kinds keep their text on an empty form, so they are
        // left out of the check.
        if (field.kind != report::ElementKind::ValueLabel && field.kind != report::ElementKind::ComputedLabel) continue;
        ++labels;
        // An excepted label has already been counted above, so the final count does not depend on
        // labels outside the prefix. Statement 30 uses this for names whose empty registrations
        // print as boxes.
        if (!aExceptPrefix.isEmpty() && field.name.startsWith(aExceptPrefix)) continue;
        // Qt compares a null and an empty QString as equal, so either one counts as blank.
        EXPECT_EQ(field.text, QString()) << field.name.toStdString();
    }
    EXPECT_GT(labels, 0);
}

// Does nothing unless ZEL_LAYOUT_PDF_DIR is set, so a normal run writes no file. The document is
// generated at the moment of the call, from the cells and settings the fixture holds then; call it
// after the last cell is stored and before a switch to the blank form.
void KeepPdf(PrintLayout &aLayout, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(aLayout.generate(), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

}  // namespace

// ---- statement 25 ----

TEST(Statement25, PrintsNetBookValuesSignedDifferencesAndTheBalance) {
    struct Case {
        const char *name;
        std::vector<Stored> cells;
        std::vector<Expect> expected;
    };
    const std::vector<Case> cases = {
        {"no stored cells", {}, {{"col5_1", ""}, {"col7_1", ""}, {"ch25_13_1", ""}, {"col7_13", ""}, {"ch25_16_2", ""}}},
        {"a write-down on row 1",
         {{"CH25_1_3", 100}, {"CH25_1_4", 30}, {"CH25_1_6", 50}},
         {{"ch25_1_3", "100"},
          {"col5_1", "70"},
          {"col7_1", "(20)"},
          {"col7_6", "(20)"},
          {"col7_13", "(20)"},
          {"ch25_16_2", "(20)"}}},
        {"a write-down on row 2 keeps its sign",
         {{"CH25_2_3", 100}, {"CH25_2_4", 30}, {"CH25_2_6", 50}},
         {{"col5_2", "70"}, {"col7_2", "(20)"}, {"col7_6", "(20)"}, {"col7_12", ""}, {"col7_13", "(20)"}}},
        {"a gain on row 2", {{"CH25_2_3", 100}, {"CH25_2_4", 30}, {"CH25_2_6", 90}}, {{"col7_2", "20"}, {"ch25_16_2", "20"}}},
        {"a write-down among the assets not depreciated",
         {{"CH25_8_3", 500}, {"CH25_8_6", 420}, {"CH25_1_3", 100}, {"CH25_1_6", 250}},
         {{"col5_8", "500"}, {"col7_8", "(80)"}, {"col7_12", "(80)"}, {"col7_6", "150"}, {"col7_13", "70"}}},
        {"an amount used above the grand total of column 7",
         {{"CH25_1_3", 100}, {"CH25_1_6", 130}, {"CH25_15_1", 50}, {"CH25_15_2", 3}},
         {{"col7_13", "30"}, {"ch25_15_1", "50"}, {"ch25_15_2", "3"}, {"ch25_16_2", "(20)"}}},
        {"a result that rounds to no unit prints 0",
         {{"CH25_1_3", 100}, {"CH25_1_4", 99.7}},
         {{"col5_1", "0"}, {"col7_1", "(0)"}, {"col5_6", "0"}, {"ch25_13_2", "100"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so cells of one case cannot add to the totals of the next.
        PrintFixture fx;
        Store(fx, c.cells);
        // These three decoys are stored for the case without cells too. That case expects blanks
        // throughout, so reading any of them would show up there as well as in the computed
        // amounts.
        fx.Cell(QStringLiteral("CH25_1_6"), 2022, 1000);  // another year is not read
        fx.Cell(QStringLiteral("COL7_1"), 2023, 555);     // nor a stored cell under a computed label's code
        fx.Cell(QStringLiteral("CH25_6_1"), 2023, 555);
        auto layout = CreateLayout<TRepCH25>(fx.context);
        const report::FieldMap f = layout->evaluate();
        // Label names are plain ASCII, but the expected text is decoded as UTF-8 so that a case
        // may also hold Arabic.
        for (const Expect &e : c.expected) EXPECT_EQ(f.text(QString::fromLatin1(e.label)), QString::fromUtf8(e.text)) << e.label;
        if (c.cells.empty()) ExpectAllValuesBlank(f);
    }
}

// Checks the total lines against sums the test adds up itself, then stores texts and evaluates the
// same layout again. The first half compares Values, which are not rounded, and the second half
// compares printed text.
TEST(Statement25, TotalLinesMatchTheDeclarationTotals) {
    // Five rows in both tables, gains and write-downs mixed; the declaration adds each column over
    // the rows and takes line 7 as column 6 less column 5 of the same line.
    PrintFixture fx;
    const double cost[11] = {1000, 800, 120, 0, 50, 0, 9000, 300, 40, 700, 10};
    const double depreciation[11] = {400, 900, 20, 0, 10, 0, 0, 0, 0, 0, 0};
    const double after[11] = {900, 100, 150, 30, 0, 0, 9500, 250, 40, 0, 25};
    double col3[2] = {}, col4[2] = {}, col6[2] = {};
    for (int row = 1; row <= 11; ++row) {
        if (row == 6) continue;
        const int part = row < 6 ? 0 : 1;
        // Zeros are stored here as records, unlike in the statement 26 cases, where 0 means that
        // no record is written.
        fx.Cell(QStringLiteral("CH25_%1_3").arg(row), 2023, cost[row - 1]);
        fx.Cell(QStringLiteral("CH25_%1_4").arg(row), 2023, depreciation[row - 1]);
        fx.Cell(QStringLiteral("CH25_%1_6").arg(row), 2023, after[row - 1]);
        col3[part] += cost[row - 1];
        col4[part] += depreciation[row - 1];
        col6[part] += after[row - 1];
    }
    fx.Cell(QStringLiteral("CH25_15_1"), 2023, 400);
    auto layout = CreateLayout<TRepCH25>(fx.context);
    const report::FieldMap f = layout->evaluate();
    // Checks one total line. On these lines the suffixes _1, _2 and _6 hold the totals of columns
    // 3, 4 and 6, so ch25_6_1 is the sum of column 3 and not a first column. Columns 5 and 7 are
    // derived again from the three totals.
    const auto check = [&f](int aLine, double a3, double a4, double a6) {
        SCOPED_TRACE(aLine);
        EXPECT_DOUBLE_EQ(f.value(QStringLiteral("ch25_%1_1").arg(aLine)), a3);
        EXPECT_DOUBLE_EQ(f.value(QStringLiteral("ch25_%1_2").arg(aLine)), a4);
        EXPECT_DOUBLE_EQ(f.value(QStringLiteral("col5_%1").arg(aLine)), a3 - a4);
        EXPECT_DOUBLE_EQ(f.value(QStringLiteral("ch25_%1_6").arg(aLine)), a6);
        EXPECT_DOUBLE_EQ(f.value(QStringLiteral("col7_%1").arg(aLine)), a6 - (a3 - a4));
    };
    check(6, col3[0], col4[0], col6[0]);
    check(12, col3[1], col4[1], col6[1]);
    check(13, col3[0] + col3[1], col4[0] + col4[1], col6[0] + col6[1]);
    const double grand = col6[0] + col6[1] - (col3[0] + col3[1] - col4[0] - col4[1]);
    // The 400 stored under CH25_15_1 is taken off the grand total: 305 - 400 = -95.
    EXPECT_DOUBLE_EQ(f.value(QStringLiteral("ch25_16_2")), grand - 400);
    // The differences of rows 1 to 5 are 300, 200, 50, 30 and -40. Adding them with their signs
    // gives 540, adding their sizes gives 620.
    EXPECT_EQ(f.text(QStringLiteral("col7_6")), QStringLiteral("540"));  // 1180 - 640; 620 if write-downs lost their sign
    EXPECT_EQ(f.text(QStringLiteral("QRLa54")), QString());
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 25"));

    // Stored after the first evaluate(), so the second pass also shows that the layout reads the
    // cells again each time and does not keep those of its first pass.
    fx.Text(QStringLiteral("CH25_1_1"), 2023, QStringLiteral("3-2"));
    fx.Text(QStringLiteral("CH25_1_2"), 2023, QStringLiteral("مبنى المستودع"));
    fx.Text(QStringLiteral("CH25_14_1"), 2023, QStringLiteral("15/06/2023"));
    fx.Text(QStringLiteral("CH25_16_1"), 2023, QStringLiteral("زيادة رأس المال"));
    fx.Text(QStringLiteral("CH25_17_1"), 2023, QStringLiteral("بموجب قرار الجمعية العمومية"));
    const report::FieldMap texts = layout->evaluate();
    EXPECT_EQ(texts.text(QStringLiteral("ch25_1_1")), QStringLiteral("3-2"));
    EXPECT_EQ(texts.text(QStringLiteral("ch25_1_2")), QStringLiteral("مبنى المستودع"));
    // Over its day-month-year caption the year stands at the left.
    EXPECT_EQ(texts.text(QStringLiteral("ch25_14_1")), QStringLiteral("2023/06/15"));
    EXPECT_EQ(texts.text(QStringLiteral("ch25_16_1")), QStringLiteral("زيادة رأس المال"));
    EXPECT_EQ(texts.text(QStringLiteral("ch25_17_1")), QStringLiteral("بموجب قرار الجمعية العمومية"));
    KeepPdf(*layout, QStringLiteral("TRepCH25-filled"));
}

// ---- statement 26 ----

TEST(Statement26, TaxesFollowThePrintYearsRates) {
    // Both amounts are stored under the year printed. The expected labels need not cover the whole
    // form; each case names the ones it is about.
    struct Case {
        int year;
        double service;  // CH26_1_1, 0: no record
        double other;    // CH26_1_2
        std::vector<Expect> expected;
    };
    // Each step rounds before the next one starts. For 1,001 in 2023: 50 % is 500.5, so 501; 15 %
    // of that is 75.15, so 75; the sum of the taxes goes up to the next 1,000. For 2024 the rates
    // are 17 % and, for the other base, 20 %, and the sum goes up to the next 10,000, so 85,000 +
    // 34,000 = 119,000 prints 120,000. The case 46.67 proves that the tax uses the rounded base:
    // 15 % of 23 is 3.45, so 3, while 15 % of 23.335 would round to 4.
    const std::vector<Case> cases = {
        {2023,
         1001,
         0,
         {{"ch26_1_1", "1,001"}, {"ch26_2_1", "501"}, {"ch26_3_1", "75"}, {"ch26_2_2", ""}, {"ch26_4_1", "1,000"}}},
        {2024, 1001, 0, {{"ch26_2_1", "501"}, {"ch26_3_1", "85"}, {"ch26_3_2", ""}, {"ch26_4_1", "10,000"}}},
        {2023, 0, 10000, {{"ch26_1_2", "10,000"}, {"ch26_2_2", "1,500"}, {"ch26_3_2", "225"}, {"ch26_2_1", ""}}},
        {2024, 0, 10000, {{"ch26_2_2", "2,000"}, {"ch26_3_2", "340"}}},
        {2023, 1001, 10000, {{"ch26_3_1", "75"}, {"ch26_3_2", "225"}, {"ch26_4_1", "1,000"}}},
        {2024, 1001, 10000, {{"ch26_4_1", "10,000"}}},
        // 1,500 + 499.95 rounded to 500: exactly 2,000 stays.
        {2023, 20000, 22222, {{"ch26_3_1", "1,500"}, {"ch26_2_2", "3,333"}, {"ch26_3_2", "500"}, {"ch26_4_1", "2,000"}}},
        {2024,
         1000000,
         1000000,
         {{"ch26_2_1", "500,000"},
          {"ch26_3_1", "85,000"},
          {"ch26_2_2", "200,000"},
          {"ch26_3_2", "34,000"},
          {"ch26_4_1", "120,000"}}},
        // Halves go away from zero on the bases and on the taxes.
        {2023, 3, 0, {{"ch26_2_1", "2"}, {"ch26_3_1", ""}, {"ch26_4_1", ""}}},
        {2023, 0, 10, {{"ch26_2_2", "2"}, {"ch26_3_2", ""}}},
        {2023, 46.67, 0, {{"ch26_2_1", "23"}, {"ch26_3_1", "3"}, {"ch26_4_1", "1,000"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.service << " " << c.other);
        PrintFixture fx;
        fx.settings.PrintYear = QString::number(c.year);
        // A zero writes no record, so the layout meets a missing cell here and not a stored 0.
        if (c.service != 0) fx.Cell(QStringLiteral("CH26_1_1"), c.year, c.service);
        if (c.other != 0) fx.Cell(QStringLiteral("CH26_1_2"), c.year, c.other);
        // The cases without a service amount expect ch26_2_1 blank, so falling back to the year
        // before would be noticed there.
        fx.Cell(QStringLiteral("CH26_1_1"), c.year - 1, 777777);  // another year is not read
        fx.Cell(QStringLiteral("CH26_2_1"), c.year, 555);         // nor a stored cell of a computed code
        auto layout = CreateLayout<TRepCH26>(fx.context);
        const report::FieldMap f = layout->evaluate();
        for (const Expect &e : c.expected) EXPECT_EQ(f.text(QString::fromLatin1(e.label)), QString::fromUtf8(e.text)) << e.label;
    }
}

TEST(Statement26, CaptionsMarkerAndAnEmptyYear) {
    struct Case {
        char type;
        const char *year;
        const char *rates[4];  // Rate2_1, Rate2_2, Rate3_1, Rate3_2
        const char *marker;
    };
    // The rates change between 2023 and 2024 and stay the same in 2025. The marker depends on the
    // company type alone: "(3)" for J in both years, "-" for the other types.
    const Case cases[] = {
        {'C', "2023", {"%50", "%15", "%15", "%15"}, "-"},   {'J', "2023", {"%50", "%15", "%15", "%15"}, "(3)"},
        {'J', "2024", {"%50", "%20", "%17", "%17"}, "(3)"}, {'A', "2025", {"%50", "%20", "%17", "%17"}, "-"},
        {'B', "2024", {"%50", "%20", "%17", "%17"}, "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.year);
        PrintFixture fx{QLatin1Char(c.type)};
        // The company has an amount, but not in a year that is printed. The rates and the marker
        // must therefore come from the year and the type, not from finding a cell.
        fx.Cell(QStringLiteral("CH26_1_1"), 2019, 5000);
        fx.settings.PrintYear = QString::fromLatin1(c.year);
        auto layout = CreateLayout<TRepCH26>(fx.context);
        const report::FieldMap f = layout->evaluate();
        // Same order as the rates array of Case; the loop pairs the two by index.
        const char *names[4] = {"Rate2_1", "Rate2_2", "Rate3_1", "Rate3_2"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.text(QString::fromLatin1(names[i])), QString::fromLatin1(c.rates[i])) << names[i];
        EXPECT_EQ(f.text(QStringLiteral("QRLabel1")), QString::fromLatin1(c.marker));
        // Passes although the rate captions are filled, so those must remain plain labels. Turned
        // into value or computed labels, they would fail here.
        ExpectAllValuesBlank(f);
        EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 26/ت"));
    }
}

// The two years hold different cells on purpose: the service amount in 2023 and the other amount
// in 2024. Anything left over from the first pass would show in ch26_2_1 or in the total.
TEST(Statement26, ChangingThePrintYearRecomputesTheSameLayout) {
    PrintFixture fx;
    fx.Cell(QStringLiteral("CH26_1_1"), 2023, 1000000);
    fx.Cell(QStringLiteral("CH26_1_2"), 2024, 1000000);
    auto layout = CreateLayout<TRepCH26>(fx.context);
    // 50 % of 1,000,000 is 500,000 and 15 % of that is 75,000, already a whole thousand, so
    // rounding up leaves it alone.
    EXPECT_EQ(layout->evaluate().text(QStringLiteral("ch26_4_1")), QStringLiteral("75,000"));
    // The layout is not created again; it has to take the print year from the fixture's settings
    // at each evaluate().
    fx.settings.PrintYear = QStringLiteral("2024");
    const report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("ch26_2_1")), QString());
    EXPECT_EQ(f.text(QStringLiteral("ch26_4_1")), QStringLiteral("40,000"));  // 34,000 up to 10,000s
    EXPECT_EQ(f.text(QStringLiteral("Rate3_2")), QStringLiteral("%17"));
    KeepPdf(*layout, QStringLiteral("TRepCH26-filled"));
    // The cells of both years are still stored, so the blanks come from the setting and not from
    // missing data.
    fx.settings.PrintBlankForm = true;
    ExpectAllValuesBlank(layout->evaluate());
}

// ---- statement 29 ----

TEST(Statement29, ClosingValuesAndTotalsCarryNegativeResults) {
    PrintFixture fx;
    // The amounts of rows 2 and 5 are numbered 1 to 3, but those of rows 7 and 15 are numbered 2
    // to 4, because column 1 there holds the row's name. The closing value is the first amount
    // plus the second less the third: row 7 gives 50 + 10 - 5 = 55 and row 15 gives 300 - 320 =
    // -20.
    Store(fx, {{"CH29_2_1", 1000},
               {"CH29_2_2", 200},
               {"CH29_2_3", 1500},  // line 200: 1000 + 200 - 1500
               {"CH29_5_1", 400},
               {"CH29_5_2", 100},
               {"CH29_7_2", 50},
               {"CH29_7_3", 10},
               {"CH29_7_4", 5},
               {"CH29_15_2", 300},
               {"CH29_15_4", 320}});
    fx.Text(QStringLiteral("CH29_7_1"), 2023, QStringLiteral("مؤونة ديون مشكوك بتحصيلها"));
    fx.Cell(QStringLiteral("CH29_15_5"), 2023, 999);  // the screen's closing cell is not read
    auto layout = CreateLayout<TRepCH29>(fx.context);
    const report::FieldMap f = layout->evaluate();
    for (auto [label, text] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CH29_2_1", "1,000"}, {"Ch29_2_3", "1,500"},
             {"Col5_1", "(300)"},   {"Col5_4", "500"},
             {"Col5_2", ""},        {"row6_1", "1,400"},
             {"row6_2", "300"},     {"row6_3", "1,500"},
             {"row6_4", "200"},     {"Ch29_7_1", "مؤونة ديون مشكوك بتحصيلها"},
             {"Col5_6", "55"},      {"Col5_14", "(20)"},
             {"row16_1", "350"},    {"row16_2", "10"},
             {"row16_3", "325"},    {"row16_4", "35"},
             {"row17_1", "1,750"},  {"row17_2", "310"},
             {"row17_3", "1,825"},  {"row17_4", "235"}})
        EXPECT_EQ(f.text(QString::fromLatin1(label)), QString::fromUtf8(text)) << label;
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 29"));
    EXPECT_EQ(layout->paper().orientation, report::Orientation::Landscape);
    KeepPdf(*layout, QStringLiteral("TRepCH29-filled"));
}

TEST(Statement29, DeductibleAndFreeRowsReadTheirOwnNumbering) {
    PrintFixture fx;
    // One amount per row and a different number in each, so a label that reads the neighbouring
    // column or row shows the wrong number or a blank.
    Store(fx, {{"CH29_2_1", 11}, {"CH29_7_2", 22}, {"CH29_14_3", 33}});
    auto layout = CreateLayout<TRepCH29>(fx.context);
    const report::FieldMap f = layout->evaluate();
    EXPECT_EQ(f.text(QStringLiteral("CH29_2_1")), QStringLiteral("11"));
    EXPECT_EQ(f.text(QStringLiteral("Ch29_7_2")), QStringLiteral("22"));
    EXPECT_EQ(f.text(QStringLiteral("Ch29_14_3")), QStringLiteral("33"));
    // A null result means that the label does not exist at all, which is stricter than finding it
    // blank.
    EXPECT_EQ(f.find(QStringLiteral("Ch29_2_4")), nullptr);  // the deductible lines stop at their column 4
    EXPECT_EQ(f.text(QStringLiteral("Col5_13")), QStringLiteral("33"));
    EXPECT_EQ(f.text(QStringLiteral("row16_4")), QStringLiteral("55"));
    // Both amounts print under column (2), line 200's closing value under column (5).
    const auto column = [&layout](const char *aName) {
        const QRectF r = layout->element(QString::fromLatin1(aName)).rect();
        return r.center().x();
    };
    const QRectF column2 = layout->element(QStringLiteral("T29_Num1")).rect();
    const QRectF column3 = layout->element(QStringLiteral("T29_Num2")).rect();
    const QRectF column5 = layout->element(QStringLiteral("T29_Num4")).rect();
    EXPECT_EQ(layout->element(QStringLiteral("T29_Num1")).caption(), QStringLiteral("(2)"));
    // Compares the middle of each label with the edges of the numbered heading cell, so a label
    // may differ from the heading in width but must stay in its column.
    for (const char *name : {"CH29_2_1", "Ch29_7_2", "row6_1", "row17_1"}) {
        EXPECT_GT(column(name), column2.left()) << name;
        EXPECT_LT(column(name), column2.right()) << name;
    }
    EXPECT_GT(column("Ch29_14_3"), column3.left());
    EXPECT_LT(column("Ch29_14_3"), column3.right());
    EXPECT_GT(column("Col5_1"), column5.left());
    EXPECT_LT(column("Col5_1"), column5.right());
    // The free rows' names sit in the caption column, under "(1)".
    const QRectF column1 = layout->element(QStringLiteral("T29_CaptionNum")).rect();
    EXPECT_EQ(layout->element(QStringLiteral("T29_CaptionNum")).caption(), QStringLiteral("(1)"));
    // Both edges are compared here, not the middle, since a name wider than its column would run
    // into the amounts.
    for (const char *name : {"Ch29_7_1", "Ch29_15_1"}) {
        EXPECT_GE(layout->element(QString::fromLatin1(name)).rect().left(), column1.left()) << name;
        EXPECT_LE(layout->element(QString::fromLatin1(name)).rect().right(), column1.right()) << name;
    }
}

// ---- statement 30 ----

TEST(Statement30, AnEmptyYearPrintsEmptyBoxesAndBlankTotals) {
    PrintFixture fx;
    // Records of 2022 for a registration and for a stored sum, neither of which may appear in the
    // year printed.
    fx.Text(QStringLiteral("CH30_7_2"), 2022, QStringLiteral("777"));
    fx.Cell(QStringLiteral("CH30_SUM5"), 2022, 10);
    auto layout = CreateLayout<TRepCH30>(fx.context);
    const report::FieldMap f = layout->evaluate();
    int registrations = 0;
    // Rows 7 to 28 carry a registration number in column 2. Without a record they still print the
    // nine empty boxes, so they are checked against that text and not as blanks.
    for (int row = 7; row <= 28; ++row, ++registrations)
        EXPECT_EQ(f.text(QStringLiteral("Ch30_%1_2").arg(row)), QStringLiteral("|_|_|_|_|_|_|_|_|_|")) << row;
    EXPECT_EQ(registrations, 22);
    // Listed by name because the call below excepts the whole prefix Ch30_, and these sums with
    // it.
    for (const char *sum : {"Ch30_Sum1", "Ch30_Sum2", "Ch30_Sum3", "Ch30_Sum4", "Ch30_Sum5", "Ch30_Sum6", "Ch30_Sum7"})
        EXPECT_EQ(f.text(QString::fromLatin1(sum)), QString()) << sum;
    ExpectAllValuesBlank(f, QStringLiteral("Ch30_"));
    for (int row = 1; row <= 28; ++row) EXPECT_EQ(f.text(QStringLiteral("Ch30_%1_1").arg(row)), QString()) << row;
    EXPECT_EQ(f.find(QStringLiteral("Ch30_1_3")), nullptr);  // the state's section has no registrations
    EXPECT_EQ(f.text(QStringLiteral("QRLabel24")), QString());
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 30"));
}

TEST(Statement30, SectionTotalsPresentsInKindAndRegistrations) {
    PrintFixture fx;
    // The rows sit at the edges of the sections: 1 and 6, 7 and 12, 13 and 28. A total that ran
    // one row too far or stopped one short would change. The amounts are in column 2 up to row 6
    // and in column 3 from row 7, where column 2 is the registration.
    Store(fx, {{"CH30_1_2", 1000},
               {"CH30_6_2", 500},
               {"CH30_7_3", 2000},
               {"CH30_12_3", 250},
               {"CH30_13_3", 40},
               {"CH30_28_3", 60},
               {"CH30_SUM4", 300},
               {"CH30_SUM5", 700}});
    fx.Text(QStringLiteral("CH30_1_1"), 2023, QStringLiteral("وزارة الصحة العامة"));
    fx.Text(QStringLiteral("CH30_7_1"), 2023, QStringLiteral("جمعية المقاصد"));
    fx.Text(QStringLiteral("CH30_7_2"), 2023, QStringLiteral("12345"));
    fx.Text(QStringLiteral("CH30_28_2"), 2023, QStringLiteral("98765432101"));
    auto layout = CreateLayout<TRepCH30>(fx.context);
    const report::FieldMap f = layout->evaluate();
    // The digits of 12345 fill the boxes from the last to the first. Sum6 adds the two stored
    // sums, 300 + 700, and Sum7 adds the three sections to it: 1,500 + 2,250 + 100 + 1,000 =
    // 4,850.
    for (auto [label, text] : std::initializer_list<std::pair<const char *, const char *>>{{"Ch30_1_1", "وزارة الصحة العامة"},
                                                                                           {"Ch30_7_1", "جمعية المقاصد"},
                                                                                           {"Ch30_7_2", "|5|4|3|2|1|_|_|_|_|"},
                                                                                           {"Ch30_28_2", "98765432101"},  // too long for the boxes: whole
                                                                                           {"Ch30_Sum1", "1,500"},
                                                                                           {"Ch30_Sum2", "2,250"},
                                                                                           {"Ch30_Sum3", "100"},
                                                                                           {"Ch30_Sum4", "300"},
                                                                                           {"Ch30_Sum5", "700"},
                                                                                           {"Ch30_Sum6", "1,000"},
                                                                                           {"Ch30_Sum7", "4,850"}})
        EXPECT_EQ(f.text(QString::fromLatin1(label)), QString::fromUtf8(text)) << label;
    KeepPdf(*layout, QStringLiteral("TRepCH30-filled"));

    // Presents not accepted for tax count in the page total.
    PrintFixture only;
    only.Cell(QStringLiteral("CH30_SUM5"), 2023, 700);
    // The layout is a temporary that ends with this statement, so the field map is kept by value
    // for the checks below.
    const report::FieldMap g = CreateLayout<TRepCH30>(only.context)->evaluate();
    EXPECT_EQ(g.text(QStringLiteral("Ch30_Sum6")), QStringLiteral("700"));
    EXPECT_EQ(g.text(QStringLiteral("Ch30_Sum7")), QStringLiteral("700"));
}
