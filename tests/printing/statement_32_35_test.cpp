// The three exemption statements (32, 33, 34) and the distribution of the capital (35) over a
// fixture company year, checked on the field map.
#include <gtest/gtest.h>

#include <map>

#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/layouts/exemption_statement.h"
#include "printing/layouts/rep_ch32.h"
#include "printing/layouts/rep_ch33.h"
#include "printing/layouts/rep_ch34.h"
#include "printing/layouts/rept_ch35.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Composes the PDF from the map passed in and does not evaluate again, so the kept file shows the
// very values the test compares. Nothing is composed or written unless ZEL_LAYOUT_PDF_DIR is set.
void KeepPdf(PrintLayout &aLayout, const report::FieldMap &aFields, const QString &aName) {
    if (const QString keep = qEnvironmentVariable("ZEL_LAYOUT_PDF_DIR"); !keep.isEmpty())
        report::writePdf(report::compose(aLayout.report(), aFields), keep + QLatin1Char('/') + aName + QStringLiteral(".pdf"));
}

// Every value and computed label of a pass prints blank.
void ExpectAllValuesBlank(const report::FieldMap &aFields, const QString &aLayout) {
    // Counts the labels checked; without the count a layout that lost its value labels would pass.
    // The layout's name goes into each message because one test runs several layouts through here.
    int labels = 0;
    for (const report::Field &field : aFields.fields())
        if (field.kind == report::ElementKind::ValueLabel || field.kind == report::ElementKind::ComputedLabel) {
            ++labels;
            EXPECT_EQ(field.text, QString()) << aLayout.toStdString() << " " << field.name.toStdString();
        }
    EXPECT_GT(labels, 0) << aLayout.toStdString();
}

// Row and column stand together without a separator: row 1 is Col41 and row 10 is Col410.
QString Col4(int aRow) { return QStringLiteral("Col4%1").arg(aRow); }
// Serves both as the code of a stored cell and, for the balances in column 4, as the name of the
// printed label.
QString Ch34(int aRow, int aColumn) { return QStringLiteral("CH34_%1_%2").arg(aRow).arg(aColumn); }
QString Ch33(int aRow, int aColumn) { return QStringLiteral("CH33_%1_%2").arg(aRow).arg(aColumn); }

}  // namespace

// One table of balance cases: the function, then statement 33 (ten rows, positive balances only)
// and statement 34 (its four rows 7 to 10, any balance but 0, negatives in parentheses).
TEST(ExemptionBalances, RunDownFromTheCeilingWhateverTheYearsProfit) {
    const QString b;  // blank
    // One case drives three checks: the function alone, statement 33 and statement 34. The
    // balances have one entry per deduction given, while the printed lists cover all rows of their
    // form; the rows after the last deduction repeat its balance.
    struct Case {
        const char *what;
        double ceiling;
        QList<double> deductions;  // rows 1, 2, ... (34: rows 7, 8, ...); a row left out has no record
        QList<double> profits;     // the same rows
        QList<double> balances;
        QStringList printed33;     // rows 1 to 10
        QStringList printed34;     // rows 7 to 10
    } cases[] = {
        {"a row without deduction carries the balance", 1000, {300, 200, 0, 100}, {500, 500, 500, 500}, {700, 500, 500, 400},
         {"700", "500", "500", "400", "400", "400", "400", "400", "400", "400"}, {"700", "500", "500", "400"}},
        {"a deduction larger than what remains", 1000, {600, 500, 100}, {}, {400, -100, -200},
         {"400", b, b, b, b, b, b, b, b, b}, {"400", "(100)", "(200)", "(200)"}},
        {"all deductions 0", 1000, {0, 0, 0, 0}, {}, {1000, 1000, 1000, 1000},
         {"1,000", "1,000", "1,000", "1,000", "1,000", "1,000", "1,000", "1,000", "1,000", "1,000"},
         {"1,000", "1,000", "1,000", "1,000"}},
        {"ten rows of 100, the tenth with a large profit", 2000, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 5000}, {1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 1000},
         {"1,900", "1,800", "1,700", "1,600", "1,500", "1,400", "1,300", "1,200", "1,100", "1,000"},
         {"1,900", "1,800", "1,700", "1,600"}},
        {"a loss year without deduction", 1000, {400, 0, 50}, {500, -200, 100}, {600, 600, 550},
         {"600", "600", "550", "550", "550", "550", "550", "550", "550", "550"}, {"600", "600", "550", "550"}},
        {"no ceiling", 0, {100}, {300}, {-100}, {b, b, b, b, b, b, b, b, b, b}, {"(100)", "(100)", "(100)", "(100)"}},
    };
    // Each balance is the one before it less the row's deduction, starting from the ceiling: 1,000
    // less 300, 200, 0 and 100 gives 700, 500, 500 and 400. Profits are stored but must not
    // matter, so a loss or a profit of 5,000 changes nothing. Going below zero does not stop the
    // count: 1,000 - 600 - 500 is -100, and the next 100 makes it -200. Statement 33 prints such
    // rows blank, statement 34 in parentheses.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<TAmount> deductions, balances;
        for (const double d : c.deductions) deductions << Amt(d);
        // Within this loop b is a balance and hides the blank text declared above.
        for (const double b : c.balances) balances << Amt(b);
        EXPECT_EQ(ExemptionBalances(Amt(c.ceiling), deductions), balances);

        PrintFixture fx;
        // The ceiling has a different code in each statement, so it is stored twice.
        fx.Cell(QStringLiteral("CH33_7"), 2023, c.ceiling);
        fx.Cell(QStringLiteral("CH34_6_2"), 2023, c.ceiling);
        for (int i = 0; i < c.deductions.size(); ++i) {
            fx.Cell(Ch33(i + 1, 3), 2023, c.deductions[i]);
            // Statement 34 has four rows, stored as rows 7 to 10. A fifth deduction would land on
            // row 11, outside them.
            if (i < 4) fx.Cell(Ch34(i + 7, 3), 2023, c.deductions[i]);
        }
        // A loop of its own, because the profits may be fewer than the deductions or missing
        // altogether.
        for (int i = 0; i < c.profits.size(); ++i) {
            fx.Cell(Ch33(i + 1, 2), 2023, c.profits[i]);
            if (i < 4) fx.Cell(Ch34(i + 7, 2), 2023, c.profits[i]);
        }
        auto layout33 = CreateLayout<TRepCH33>(fx.context);
        const report::FieldMap f33 = layout33->evaluate();
        for (int row = 1; row <= 10; ++row) EXPECT_EQ(f33.text(Col4(row)), c.printed33[row - 1]) << "statement 33 row " << row;
        // The case without a ceiling lists a single balance, so index 1 would be out of range
        // there.
        if (c.balances.size() > 1) {
            EXPECT_EQ(f33.value(Col4(2)), c.balances[1]);  // the Value, printed or not
        }

        // Uses the same fixture as statement 33; the two read cells of different codes and do not
        // disturb each other.
        auto layout34 = CreateLayout<TRepCH34>(fx.context);
        const report::FieldMap f34 = layout34->evaluate();
        for (int row = 7; row <= 10; ++row) EXPECT_EQ(f34.text(Ch34(row, 4)), c.printed34[row - 7]) << "statement 34 row " << row;
    }
}

TEST(ExemptionStatements, AYearWithoutCellsPrintsEveryValueBlank) {
    PrintFixture fx;
    // A full year 2023, printed for 2024.
    fx.Cell(QStringLiteral("CH32_1_2"), 2023, 500);
    fx.Cell(QStringLiteral("CH33_7"), 2023, 1000);
    fx.Cell(QStringLiteral("CH33_1_3"), 2023, 100);
    fx.Cell(QStringLiteral("CH34_6_2"), 2023, 1000);
    fx.Cell(QStringLiteral("CH34_7_3"), 2023, 100);
    fx.Text(QStringLiteral("CH34_1_1"), 2023, QStringLiteral("سبب"));
    // The layouts are created after the year is set, and the records above belong to the year
    // before. The blanks therefore show that none of the three statements falls back to an earlier
    // year.
    fx.settings.PrintYear = QStringLiteral("2024");
    std::vector<std::unique_ptr<PrintLayout>> layouts;
    layouts.push_back(CreateLayout<TRepCH32>(fx.context));
    layouts.push_back(CreateLayout<TRepCH33>(fx.context));
    layouts.push_back(CreateLayout<TRepCH34>(fx.context));
    for (const auto &layout : layouts) ExpectAllValuesBlank(layout->evaluate(), layout->className());
}

TEST(Statement32, PrintsTheParticularsTheYearsAndTheirTotals) {
    PrintFixture fx;
    fx.Text(QStringLiteral("CH32_1"), 2023, QStringLiteral("مؤسسة في منطقة نائية"));
    fx.Text(QStringLiteral("CH32_2"), 2023, QStringLiteral("وفق قانون تشجيع الاستثمارات"));
    fx.Text(QStringLiteral("CH32_3"), 2023, QStringLiteral("3412"));
    fx.Text(QStringLiteral("CH32_4"), 2023, QStringLiteral("2019/04/01"));
    fx.Text(QStringLiteral("CH32_5"), 2023, QStringLiteral("77/ق"));
    fx.Text(QStringLiteral("CH32_8"), 2023, QStringLiteral("2019/06/15"));
    fx.Text(QStringLiteral("CH32_6"), 2023, QStringLiteral("2020"));
    fx.Cell(QStringLiteral("CH32_7"), 2023, 10);
    fx.Text(QStringLiteral("CH32_1_1"), 2023, QStringLiteral("2020"));
    fx.Cell(QStringLiteral("CH32_1_2"), 2023, 1000);
    fx.Cell(QStringLiteral("CH32_1_3"), 2023, 800);
    fx.Cell(QStringLiteral("CH32_1_4"), 2023, 20);
    fx.Text(QStringLiteral("CH32_2_1"), 2023, QStringLiteral("2021"));
    fx.Cell(QStringLiteral("CH32_2_2"), 2023, -3000);
    // Prints as 500, but enters the total with its fraction.
    fx.Cell(QStringLiteral("CH32_10_2"), 2023, 499.6);
    // Cancels the 800 of row 1, so Tot3 is exactly 0 although its column has records.
    fx.Cell(QStringLiteral("CH32_10_3"), 2023, -800);
    fx.Cell(QStringLiteral("CH32_10_4"), 2023, 5);
    fx.Cell(QStringLiteral("CH32_12_1"), 2023, 1200);
    fx.Cell(QStringLiteral("CH32_12_2"), 2023, 300);
    fx.Text(QStringLiteral("CH32_13_1"), 2023, QStringLiteral("ملاحظة أولى"));
    auto layout = CreateLayout<TRepCH32>(fx.context);
    const report::FieldMap f = layout->evaluate();
    KeepPdf(*layout, f, QStringLiteral("TRepCH32-filled"));

    // Tot1, Tot3 and Tot4 add columns 2, 3 and 4. Tot1 is 1,000 - 3,000 + 499.6 = -1,500.4,
    // printed "(1,500)", and Tot4 is 20 + 5 = 25. Ch32_3_2 and Ch32_14_1 have no record and must
    // be blank. The texts of the map are UTF-8 literals, which QString decodes by itself.
    const std::map<QString, QString> expected = {
        {"Ch32_1", "مؤسسة في منطقة نائية"}, {"Ch32_2", "وفق قانون تشجيع الاستثمارات"},
        {"Ch32_3", "3412"}, {"Ch32_4", "2019/04/01"}, {"Ch32_5", "77/ق"}, {"Ch32_8", "2019/06/15"}, {"Ch32_6", "2020"},
        {"Ch32_7", "10"}, {"Ch32_1_1", "2020"}, {"Ch32_1_2", "1,000"}, {"Ch32_1_3", "800"}, {"Ch32_1_4", "20"},
        {"Ch32_2_2", "(3,000)"}, {"Ch32_10_2", "500"}, {"Ch32_3_2", ""},
        // Totals of the printed Values; a loss total in parentheses, an exact zero blank.
        {"Tot1", "(1,500)"}, {"Tot3", ""}, {"Tot4", "25"},
        {"Ch32_12_1", "1,200"}, {"Ch32_12_2", "300"}, {"Ch32_13_1", "ملاحظة أولى"}, {"Ch32_14_1", ""},
        {"QRHeader", "ش 32"}, {"Title", "بيان بالاعفاءات الضريبية لغايات تشجيع الإستثمارات"},
        {"P32_ItemNo1", "1 ."}, {"P32_Item1", " *رقم مرسوم الاعفاء"}, {"P32_Note1", ".يرفق صورة عن نص الإعفاء مع هذا البيان"},
        {"P32_T_Caption11", "المجموع"}, {"P32_T_Line12", "350"}, {"P32_Line360", "360"},
    };
    for (const auto &[name, text] : expected) EXPECT_EQ(f.text(name), text) << name.toStdString();
    // Checks the Value before rounding. The comparison is exact, so the expected sum is written in
    // the order of the rows.
    EXPECT_EQ(f.value(QStringLiteral("Tot1")), 1000 - 3000 + 499.6);
    EXPECT_EQ(f.text(QStringLiteral("P32_T_Line1")), QStringLiteral("السنة"));
    EXPECT_EQ(f.find(QStringLiteral("P32_T_Line11")), nullptr);  // the total line has no number
}

// Works through one form with a gap and a loss. Row 2 has a loss of 4,000 and no deduction, and
// row 3 has a deduction and no profit: the balance runs 5,000 - 1,500 = 3,500, stays there on row
// 2, then falls by 700 to 2,800 and keeps that to row 10.
TEST(Statement33, TotalsAndTheStoredAmountsOfTheTotalAndAmountLines) {
    PrintFixture fx;
    fx.Cell(QStringLiteral("CH33_7"), 2023, 5000);
    fx.Cell(Ch33(1, 2), 2023, 2000);
    fx.Cell(Ch33(1, 3), 2023, 1500);
    fx.Cell(Ch33(2, 2), 2023, -4000);
    fx.Cell(Ch33(3, 3), 2023, 700);
    // Deliberately unlike anything the form could compute. The last balance is 2,800, so printing
    // "(123)" proves that this line is read from its cell.
    fx.Cell(QStringLiteral("CH33_11_3"), 2023, -123.4);
    fx.Cell(QStringLiteral("CH33_12_1"), 2023, 2800);
    fx.Text(QStringLiteral("CH33_6"), 2023, QStringLiteral("عشر سنوات"));
    auto layout = CreateLayout<TRepCH33>(fx.context);
    const report::FieldMap f = layout->evaluate();
    KeepPdf(*layout, f, QStringLiteral("TRepCH33-filled"));
    EXPECT_EQ(f.text(QStringLiteral("CH33_7")), QStringLiteral("5,000"));
    EXPECT_EQ(f.text(QStringLiteral("CH33_6")), QStringLiteral("عشر سنوات"));
    // 2,000 - 4,000 = -2,000: the loss reduces the total of the profits even though it leaves the
    // balances alone.
    EXPECT_EQ(f.text(QStringLiteral("Tot1")), QStringLiteral("(2,000)"));
    EXPECT_EQ(f.text(QStringLiteral("Tot3")), QStringLiteral("2,200"));
    EXPECT_EQ(f.text(QStringLiteral("CH33_11_3")), QStringLiteral("(123)"));  // as stored, not the balances
    EXPECT_EQ(f.text(QStringLiteral("CH33_12_1")), QStringLiteral("2,800"));
    EXPECT_EQ(f.text(Col4(1)), QStringLiteral("3,500"));
    EXPECT_EQ(f.text(Col4(3)), QStringLiteral("2,800"));
    EXPECT_EQ(f.text(Col4(10)), QStringLiteral("2,800"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 33"));
    EXPECT_EQ(f.text(QStringLiteral("P33_Note2")), QStringLiteral("يرفق صورة عن مرسوم الاعفاء مع هذا البيان"));
}

// Evaluates the same layout twice, once through the preview and once directly. A total that was
// added to on each pass instead of started afresh would double in the second map.
TEST(Statement34, TotalsAddThePrintedValuesAndStayTheSameFromPreviewToPrint) {
    PrintFixture fx;
    fx.Cell(QStringLiteral("CH34_6_1"), 2023, 33.3);
    fx.Cell(QStringLiteral("CH34_6_2"), 2023, 1000);
    fx.Cell(Ch34(7, 2), 2023, 500);
    fx.Cell(Ch34(7, 3), 2023, 400);
    fx.Cell(Ch34(8, 2), 2023, -900);
    fx.Cell(Ch34(9, 2), 2023, 100);
    fx.Cell(Ch34(9, 3), 2023, 650);
    fx.Cell(Ch34(10, 3), 2023, 25);
    fx.Cell(QStringLiteral("CH34_18_1"), 2023, 40);
    auto layout = CreateLayout<TRepCH34>(fx.context);

    layout->preview();
    // Kept as a separate copy, since the next evaluate() may replace what the layout holds as its
    // last fields.
    const report::FieldMap previewed = layout->lastFields();
    const report::FieldMap printed = layout->evaluate();  // printing from the preview
    KeepPdf(*layout, printed, QStringLiteral("TRepCH34-filled"));
    // The same expectations for both maps. The balances run 1,000 - 400 = 600, 600, 600 - 650 =
    // -50 and -75. CH34_17_1 adds the profits, 500 - 900 + 100 = -300, and CH34_17_2 the
    // deductions, 400 + 650 + 25 = 1,075. That the balances also add up to 1,075 is a coincidence
    // of these numbers.
    for (const report::FieldMap *f : {&previewed, &printed}) {
        EXPECT_EQ(f->text(QStringLiteral("Ch34_6_1")), QStringLiteral("33"));
        EXPECT_EQ(f->text(Ch34(7, 4)), QStringLiteral("600"));
        EXPECT_EQ(f->text(Ch34(8, 4)), QStringLiteral("600"));
        EXPECT_EQ(f->text(Ch34(9, 4)), QStringLiteral("(50)"));
        EXPECT_EQ(f->text(Ch34(10, 4)), QStringLiteral("(75)"));
        EXPECT_EQ(f->text(QStringLiteral("CH34_17_1")), QStringLiteral("(300)"));
        EXPECT_EQ(f->text(QStringLiteral("CH34_17_2")), QStringLiteral("1,075"));
        EXPECT_EQ(f->text(QStringLiteral("CH34_17_3")), QStringLiteral("1,075"));  // 600 + 600 - 50 - 75
        EXPECT_EQ(f->text(QStringLiteral("Ch34_18_1")), QStringLiteral("40"));
        EXPECT_EQ(f->text(QStringLiteral("P34_ItemNo5")), QStringLiteral("5 -"));
    }
    // One entry after both passes: the preview queued it, and evaluating again added none.
    EXPECT_EQ(fx.queue.count(), 1);
}

// One table of cases for statement 35: the records stored, the year printed, what prints.
TEST(Statement35, SharesPercentagesAndBoxes) {
    // A record carries an amount and a text together, as the fixture's four-argument Cell takes
    // them. The cases fill one of the two and leave the other at 0 or empty.
    struct Record {
        const char *code;
        int year;
        double amount;
        const char *identif;
    };
    struct Case {
        const char *what;
        std::vector<Record> records;
        const char *printYear;
        std::map<QString, QString> printed;
    };
    const QString boxes = QStringLiteral("|_|_|_|_|_|_|_|_|_|");
    // Codes run one ahead of the rows, since CH35_1 holds the two boxes: row 1 is CH35_2. A
    // percentage is the share over the sum of shares, so 250 of 1,000 gives 25.0000. Sum2 prints
    // 100.0000 for three thirds, although the printed 33.3333 would add up to 99.9999. Holders
    // print whatever year they were stored in, and of two records the earlier year wins; the 2022
    // record is stored first to rule out insertion order. The boxes do follow the print year, so a
    // TRUE of 2021 or 2023 leaves them empty in 2022.
    const std::vector<Case> cases = {
        {"no shares", {}, "2023",
         {{"Ch35_2_3", ""}, {"Ch35_2_4", ""}, {"Ch35_10_4", ""}, {"Ch35_20_3", ""}, {"Ch35_20_4", ""}, {"Ch35_Sum1", ""},
          {"Ch35_Sum2", ""}, {"Ch35_2_1", ""}, {"Ch35_2_2", boxes}, {"CH35_1_1", ""}, {"CH35_1_2", ""}}},
        {"three holders of one share, on rows 1, 5 and 9",
         {{"CH35_2_3", 2023, 1, ""}, {"CH35_6_3", 2023, 1, ""}, {"CH35_10_3", 2023, 1, ""}}, "2023",
         {{"Ch35_2_4", "33.3333"}, {"Ch35_6_4", "33.3333"}, {"Ch35_10_4", "33.3333"}, {"Ch35_3_4", ""},
          {"Ch35_Sum1", "3"}, {"Ch35_Sum2", "100.0000"}}},
        {"600 and 400, the second among the various shareholders",
         {{"CH35_2_3", 2023, 600, ""}, {"CH35_20_3", 2023, 400, ""}}, "2023",
         {{"Ch35_2_3", "600"}, {"Ch35_2_4", "60.0000"}, {"Ch35_20_3", "400"}, {"Ch35_20_4", "40.0000"},
          {"Ch35_Sum1", "1,000"}, {"Ch35_Sum2", "100.0000"}}},
        {"holders stored in 2021 print in 2023; of two records the earlier prints",
         {{"CH35_2_1", 2021, 0, "سامي خوري"}, {"CH35_2_2", 2021, 0, "12345"}, {"CH35_2_3", 2021, 250, ""},
          {"CH35_3_1", 2022, 0, "ليلى حداد"}, {"CH35_3_1", 2021, 0, "ليلى عون"}, {"CH35_3_3", 2022, 900, ""},
          {"CH35_3_3", 2021, 750, ""}},
         "2023",
         {{"Ch35_2_1", "سامي خوري"}, {"Ch35_2_2", "|5|4|3|2|1|_|_|_|_|"}, {"Ch35_2_3", "250"}, {"Ch35_3_1", "ليلى عون"},
          {"Ch35_3_2", boxes}, {"Ch35_3_3", "750"}, {"Ch35_2_4", "25.0000"}, {"Ch35_3_4", "75.0000"}, {"Ch35_Sum1", "1,000"}}},
        {"a box follows the year: TRUE in 2023, printed for 2023",
         {{"CH35_1_1", 2023, 0, "TRUE"}, {"CH35_1_2", 2023, 0, "FALSE"}}, "2023", {{"CH35_1_1", "X"}, {"CH35_1_2", ""}}},
        {"a box follows the year: TRUE in 2023, printed for 2022",
         {{"CH35_1_1", 2023, 0, "TRUE"}, {"CH35_1_2", 2021, 0, "TRUE"}}, "2022", {{"CH35_1_1", ""}, {"CH35_1_2", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrintFixture fx;
        for (const Record &r : c.records) fx.Cell(QString::fromLatin1(r.code), r.year, r.amount, QString::fromUtf8(r.identif));
        fx.settings.PrintYear = QString::fromLatin1(c.printYear);
        auto layout = CreateLayout<TReptCH35>(fx.context);
        const report::FieldMap f = layout->evaluate();
        for (const auto &[name, text] : c.printed) EXPECT_EQ(f.text(name), text) << name.toStdString();
    }
}

TEST(Statement35, PrintsItsCaptionsAndEveryLineOnTheSamePage) {
    PrintFixture fx;
    // Shares of 10 to 190 on rows 1 to 19, 1,900 together, so the last row holds 190 / 1,900 = 10
    // %. They are stored in 2020 and must still print, because holders are not tied to the print
    // year.
    for (int row = 1; row <= 19; ++row) fx.Cell(QStringLiteral("CH35_%1_3").arg(row + 1), 2020, row * 10);
    // Stops at row 17: rows 18 and 19 are the various shareholders, whose names are fixed captions
    // of the form.
    for (int row = 1; row <= 17; ++row) {
        fx.Text(QStringLiteral("CH35_%1_1").arg(row + 1), 2020, QStringLiteral("الشريك رقم %1").arg(row));
        fx.Text(QStringLiteral("CH35_%1_2").arg(row + 1), 2020, QString::number(100000 + row));
    }
    // Stored in 2023 and not in 2020 like the holders, because a box counts in its own year alone.
    fx.Text(QStringLiteral("CH35_1_2"), 2023, QStringLiteral("TRUE"));
    auto layout = CreateLayout<TReptCH35>(fx.context);
    const report::FieldMap f = layout->evaluate();
    KeepPdf(*layout, f, QStringLiteral("TReptCH35-filled"));
    EXPECT_EQ(f.text(QStringLiteral("Ch35_Sum1")), QStringLiteral("1,900"));  // 10 + 20 + ... + 190
    EXPECT_EQ(f.text(QStringLiteral("Ch35_20_4")), QStringLiteral("10.0000"));
    EXPECT_EQ(f.text(QStringLiteral("Ch35_Sum2")), QStringLiteral("100.0000"));
    // Row 17 has the number 100017. Its digits stand last to first, and the three boxes left over
    // stay empty.
    EXPECT_EQ(f.text(QStringLiteral("Ch35_18_2")), QStringLiteral("|7|1|0|0|0|1|_|_|_|"));
    EXPECT_EQ(f.text(QStringLiteral("CH35_1_2")), QStringLiteral("X"));
    EXPECT_EQ(f.text(QStringLiteral("QRHeader")), QStringLiteral("ش 35"));
    EXPECT_EQ(f.text(QStringLiteral("T35_Caption18")), QStringLiteral("مساهمون مختلفون: أسهم اسمية"));
    EXPECT_EQ(f.text(QStringLiteral("T35_Caption19")), QStringLiteral("مساهمون مختلفون: أسهم  لحامله"));
    EXPECT_EQ(f.text(QStringLiteral("T35_Caption20")), QStringLiteral("المجموع العام"));
    EXPECT_EQ(f.text(QStringLiteral("T35_Line19")), QStringLiteral("19"));

    // Set after the PDF is kept, which is composed from the filled map. The cells remain stored,
    // so the setting alone has to empty the labels.
    fx.settings.PrintBlankForm = true;
    ExpectAllValuesBlank(layout->evaluate(), layout->className());
    // Generated with the blank form still on: the empty form must fit on a single page too.
    EXPECT_EQ(layout->generate().pageCount(), 1);
}
