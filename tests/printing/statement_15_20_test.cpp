// Statement 15 (the trial balance, per design account and as entered) and the three statement-20
// layouts over fixture companies, checked on the field map and the composed pages.
#include <gtest/gtest.h>

#include "core/values/amounts.h"
#include "core/tables/company_tables.h"
#include "platform/report/report_output.h"
#include "print_fixture.h"
#include "printing/layouts/fch15.h"
#include "printing/layouts/rep_ch20.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Rows filed under this year are the ones the layouts should print. Rows under kYear - 1 are there
// to be left out or, in the as-entered form, merged in as previous-year figures.
constexpr int kYear = 2023;

// The company's tables through cursors of the test's own.
struct Tables {
    // Each cursor opens on the company of the fixture's context, the same context the layouts are
    // built from, so a row posted here is one the layout can read.
    explicit Tables(PrintFixture &fx)
        : balance(nullptr, fx.context.company), buffer(nullptr, fx.context.company), chart(nullptr, fx.context.company),
          balPrt(nullptr, fx.context.company), cells(nullptr, fx.context.company) {}

    // Amounts come as debit, credit, debit balance, credit balance, the same order as the first
    // four of Buffer and BalPrt.
    void Balance(int aYear, const char *aAccount, const char *aTemplate, std::array<double, 4> aAmounts,
                 const char *aName = "") {
        // Index 1 goes before index 0 because AddRecord takes the credit ahead of the debit: {90,
        // 20, 70, 0} is stored as debit 90, credit 20, debit balance 70. Swapping the two back
        // would exchange the columns without any compile error.
        balance.AddRecord(QLatin1String(aAccount), aAmounts[1], aAmounts[0], aAmounts[2], aAmounts[3], ++line, aYear, 0, 0, 0, 0,
                          QString::fromUtf8(aName), false, QString());
        // AddRecord leaves the template account to the caller.
        balance.edit();
        // This relies on the cursor still standing on the row just added; moving it between
        // AddRecord and edit() would put the template account on another row.
        balance.FldWrString(TTableBalance::TEMPLATEACCOUNT, QLatin1String(aTemplate));
        balance.post();
    }
    // A buffer row as the per-design-account roll-up leaves it: DEBIT, CREDIT, SOLDEDB, SOLDECR and
    // the two previous-year balances.
    void Buffer(int aYear, const char *aTemplate, const char *aAccount, std::array<double, 6> aAmounts) {
        using B = TTblBufBalance;
        buffer.append();
        // The counter is shared by balance, buffer and print rows, so line numbers are unique
        // within one Tables object but can have gaps within one table.
        buffer.FldWrInteger(B::LINE, ++line);
        buffer.FldWrInteger(B::YEAR, aYear);
        buffer.FldWrString(B::ACCCODE, QLatin1String(aAccount));
        buffer.FldWrString(B::TEMPLATEACCOUNT, QLatin1String(aTemplate));
        // The order must follow the caller's six amounts position by position, as the loop below
        // pairs them by index.
        const int fields[] = {B::DEBIT, B::CREDIT, B::SOLDEDB, B::SOLDECR, B::SOLDEDBPREVYEAR, B::SOLDECRPREVYEAR};
        for (int i = 0; i < 6; ++i) buffer.FldWrAmount(fields[i], TAmount::fromDouble(aAmounts[size_t(i)]));
        buffer.post();
    }
    void Chart(const char *aCode, const char *aName) {
        chart.append();
        // Codes are plain Latin-1 text while names are Arabic literals, hence the two different
        // conversions.
        chart.FldWrString(TTableChart::CODE, QLatin1String(aCode));
        chart.FldWrString(TTableChart::NAME, QString::fromUtf8(aName));
        chart.post();
    }
    // A BalPrt row of the print year: DEBIT, CREDIT, SOLDEDB, SOLDECR, then SOLDEDBPREVYEAR and SOLDECRPREVYEAR.
    void BalPrt(const char *aAccount, std::array<double, 6> aAmounts, const char *aName = "") {
        using P = TTableBalanceToBePrinted;
        balPrt.append();
        balPrt.FldWrInteger(P::LINE, ++line);
        // The year is fixed, so this helper cannot write a row of another year; previous-year
        // figures go into the last two amounts instead.
        balPrt.FldWrInteger(P::YEAR, kYear);
        balPrt.FldWrString(P::ACCCODE, QLatin1String(aAccount));
        balPrt.FldWrString(P::ACCNAME, QString::fromUtf8(aName));
        const int fields[] = {P::DEBIT, P::CREDIT, P::SOLDEDB, P::SOLDECR, P::SOLDEDBPREVYEAR, P::SOLDECRPREVYEAR};
        for (int i = 0; i < 6; ++i) balPrt.FldWrAmount(fields[i], TAmount::fromDouble(aAmounts[size_t(i)]));
        balPrt.post();
    }
    // Codes are stored in upper case, CH20_1_4 for the field Ch20_1_4. Both an amount and a text
    // are written whatever the column holds: text cells carry their content in aIdentif, figures
    // in aAmount. Page 1 of statement 20 ignores a cell whose aOverridden is false, whereas page 2
    // and the input layout print it all the same.
    void Cell(const QString &aCode, double aAmount, const QString &aIdentif, bool aOverridden, int aYear = kYear) {
        cells.append();
        cells.FldWrString(TTblAccCmpnt::CODE, aCode);
        cells.FldWrInteger(TTblAccCmpnt::YEAR, aYear);
        cells.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromDouble(aAmount));
        cells.FldWrString(TTblAccCmpnt::IDENTIF, aIdentif);
        cells.FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, aOverridden);
        cells.post();
    }

    TTableBalance balance;
    TTblBufBalance buffer;
    TTableChart chart;
    TTableBalanceToBePrinted balPrt;
    TTblAccCmpnt cells;
    int line = 0;
};

// build() runs before the layout is handed out, so a test can go straight to evaluate() or
// generate(). The tests post their rows before calling this.
template <class T>
std::unique_ptr<T> Make(PrintContext &aContext) {
    auto layout = std::make_unique<T>(aContext);
    layout->build();
    return layout;
}

// The index ties three lists together: label i, total i in kSums and Printed::amounts[i] belong to
// the same column, so a change of order has to be made in all of them.
const char *const kAmountLabels[] = {"QRDBDebit", "QRDBCredit", "QRDBSoldeDB", "QRDBSoldeCR", "QRDBSolde1DB", "QRDBSolde1CR"};
const char *const kSums[] = {"SumDB", "SumCR", "SumSOLDEDB", "SumSoldeCR", "SumSolde1DB", "SumSolde1CR"};

// A printed row: design account, account, name and the six amounts as printed.
struct Printed {
    // All members are printed text, not values, so an empty string expects a blank and "1,000"
    // expects the rounded, grouped form.
    QString code, account, name;
    std::array<QString, 6> amounts;
};
// Detail fields share one name per column and are told apart by the row, counted from 0.
Printed RowOf(const report::FieldMap &f, int aRow) {
    Printed p{f.text(QStringLiteral("QRDBCode"), aRow), f.text(QStringLiteral("QRDBText1"), aRow), f.text(QStringLiteral("QRDBNom"), aRow), {}};
    for (size_t i = 0; i < 6; ++i) p.amounts[i] = f.text(QLatin1String(kAmountLabels[i]), int(aRow));
    return p;
}
// EXPECT is used throughout so that one wrong row still lets the others be compared; the row
// number in the message says which one failed.
void ExpectRow(const Printed &aActual, const Printed &aExpected, int aRow) {
    EXPECT_EQ(aActual.code, aExpected.code) << aRow;
    EXPECT_EQ(aActual.account, aExpected.account) << aRow;
    EXPECT_EQ(aActual.name, aExpected.name) << aRow;
    EXPECT_EQ(aActual.amounts, aExpected.amounts) << aRow;
}
// The band is found through the code label of row 0, so at least one row must have printed. The
// test without rows looks that label up with find() instead.
int DetailBand(const report::FieldMap &f) { return f.at(QStringLiteral("QRDBCode"), 0).band; }

// Rows are posted out of order and include one of the year before, so the checks cover sorting,
// the year filter, names, blanks and totals at once.
TEST(Statement15, PerDesignAccountPrintsTheBufferOfThePrintYear) {
    PrintFixture fx;
    Tables t(fx);
    t.Chart("601", "مشتريات");
    // The chart name is a decoy: the row is expected to carry the layout's own Name451CR()
    // instead.
    t.Chart("451CR", "اسم في الدليل");
    // 1000.4 prints as 1,000 but is summed unrounded. The -50 and the -1 print blank and are also
    // kept out of the totals, which stay at 500 and 0.
    t.Buffer(kYear, "601", "601", {1000.4, -50, 0, 300, 20, -1});
    t.Buffer(kYear, "451CR", "451CR", {0, 500, 0, 500, 0, 0});
    t.Buffer(kYear, "451DB", "451DB", {200, 0, 200, 0, 0, 0});
    // Six zeros still give a printed row, with every amount blank.
    t.Buffer(kYear, "700", "7001", {0, 0, 0, 0, 0, 0});
    // A row of the year before; if the year filter failed, its 99s would show up in all six
    // totals.
    t.Buffer(kYear - 1, "602", "602", {99, 99, 99, 99, 99, 99});
    auto layout = Make<TFCH15>(fx.context);
    const report::FieldMap f = layout->evaluate();
    ASSERT_EQ(f.rowCount(DetailBand(f)), 4);
    // Design-account order; negative and zero figures print nothing.
    ExpectRow(RowOf(f, 0), {"451", "451CR", TFCH15::Name451CR(), {"", "500", "", "500", "", ""}}, 0);
    // The code column drops the suffix, so 451CR and 451DB both show 451 there, while the account
    // column keeps them apart.
    ExpectRow(RowOf(f, 1), {"451", "451DB", TFCH15::Name451DB(), {"200", "", "200", "", "", ""}}, 1);
    ExpectRow(RowOf(f, 2), {"601", "601", QStringLiteral("مشتريات"), {"1,000", "", "", "300", "20", ""}}, 2);
    ExpectRow(RowOf(f, 3), {"700", "7001", "", {"", "", "", "", "", ""}}, 3);
    // Debit is 1000.4 + 200 = 1200.4, printed 1,200; the credit balances give 500 + 300 = 800. An
    // empty total prints "0", unlike an empty amount in a row.
    const char *const totals[] = {"1,200", "500", "200", "800", "20", "0"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.text(QLatin1String(kSums[i])), QLatin1String(totals[i])) << kSums[i];
    // The total itself keeps its fraction; rounding happens in the printed text.
    EXPECT_EQ(layout->vDebit, 1200.4);
    // The run sets the totals back before printing again.
    layout->ResetRunningTotals();
    EXPECT_EQ(layout->evaluate().text(QStringLiteral("SumDB")), QStringLiteral("1,200"));
}

TEST(Statement15, NoRowForThePrintYearPrintsHeaderAndZeroTotals) {
    PrintFixture fx;
    Tables t(fx);
    t.Buffer(kYear - 1, "601", "601", {10, 0, 10, 0, 0, 0});
    auto layout = Make<TFCH15>(fx.context);
    // generate() composes pages, and lastFields() then gives the field map behind them, so pages
    // and fields come from the same pass.
    const report::ReportDocument doc = layout->generate();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::FieldMap &f = layout->lastFields();
    // find() returns null here because no detail row was printed, although the year before has
    // one.
    EXPECT_EQ(f.find(QStringLiteral("QRDBCode"), 0), nullptr);
    for (const char *sum : kSums) EXPECT_EQ(f.text(QLatin1String(sum)), QStringLiteral("0")) << sum;
    EXPECT_EQ(f.text(QStringLiteral("Title")), QStringLiteral("ميزان المراجعة العام"));
    EXPECT_EQ(f.text(QStringLiteral("QRLabel19")), QString());
    EXPECT_EQ(f.text(QStringLiteral("QRLabel20")), QString());
}

// With PrintDepthGret3Digit on, the layout rebuilds the buffer from the trial balance instead of
// printing what is there. Both cases use the same data and differ in whether untouched chart
// accounts are added.
TEST(Statement15, AsEnteredMergesThePreviousYearAndAddsChartAccounts) {
    struct Case {
        const char *what;
        bool addChart;
        std::vector<Printed> rows;
    };
    // Account 612 is expected between 602 and 701, so added accounts are sorted in with the
    // others; its design-account column is blank because it comes from the chart alone.
    const std::vector<Case> cases = {
        {"previous year merged", false,
         {{"601", "601", "مشتريات", {"100", "", "100", "", "70", ""}},
          {"602", "602", "", {"", "", "", "", "40", ""}},
          {"701", "701", "", {"", "300", "", "300", "", ""}}}},
        {"three-character chart accounts added", true,
         {{"601", "601", "مشتريات", {"100", "", "100", "", "70", ""}},
          {"602", "602", "", {"", "", "", "", "40", ""}},
          {"", "612", "مواد", {"", "", "", "", "", ""}},
          {"701", "701", "", {"", "300", "", "300", "", ""}}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        PrintFixture fx;
        fx.settings.PrintDepthGret3Digit = true;
        fx.settings.PrintAddAccNotXacted = k.addChart;
        Tables t(fx);
        t.Chart("601", "مشتريات");
        // The chart codes have two, three and four characters, and only 612 has the length that is
        // added. 601 has three as well but is already in the balance, so it must not appear twice.
        t.Chart("61", "مواد ولوازم");
        t.Chart("612", "مواد");
        t.Chart("6121", "مواد أولية");
        t.Balance(kYear, "601", "601", {100, 0, 100, 0});
        t.Balance(kYear, "701", "701", {0, 300, 0, 300});
        // Both years: the previous-year columns come from the year before; an account of the year
        // before only; a row of four zeros is ignored.
        t.Balance(kYear - 1, "601", "601", {90, 20, 70, 0});
        // Present in the year before only: it still gets a row, with the 40 in the previous-year
        // debit balance and nothing in the current columns.
        t.Balance(kYear - 1, "602", "602", {40, 0, 40, 0}, "قديم");
        t.Balance(kYear - 1, "603", "603", {0, 0, 0, 0});
        // What the buffer held before is gone.
        t.Buffer(kYear, "999", "999", {1, 1, 1, 1, 1, 1});
        auto layout = Make<TFCH15>(fx.context);
        const report::FieldMap f = layout->evaluate();
        ASSERT_EQ(f.rowCount(DetailBand(f)), int(k.rows.size()));
        for (size_t i = 0; i < k.rows.size(); ++i) ExpectRow(RowOf(f, int(i)), k.rows[i], int(i));
        // The buffer keeps the rebuilt rows: the merged previous year in all four columns.
        TTblBufBalance &b = t.buffer;
        // The test's own cursor is moved to the rebuilt row by year and account; the rows are
        // filed under the print year even when their figures come from the year before.
        b.SetOrderByYearAcc(kYear, QStringLiteral("601"));
        ASSERT_TRUE(b.hasCurrentRecord());
        // 90 and 20 are not printed, as the page shows just the previous balance of 70, so they
        // have to be read from the buffer.
        EXPECT_EQ(b.FldRdAmount(TTblBufBalance::DEBITPREVYEAR), TAmount::fromDouble(90));
        EXPECT_EQ(b.FldRdAmount(TTblBufBalance::CREDITPREVYEAR), TAmount::fromDouble(20));
        b.SetOrderByYearAcc(kYear, QStringLiteral("602"));
        ASSERT_TRUE(b.hasCurrentRecord());
        // The entered name is kept in the buffer, yet the printed name above is blank since the
        // chart has no 602.
        EXPECT_EQ(b.FldRdString(TTblBufBalance::ACCNAME), QStringLiteral("قديم"));
        EXPECT_EQ(b.FldRdAmount(TTblBufBalance::DEBIT), TAmount());
    }
}

// 200 rows break over several pages: the header on each with its page number, the totals once
// after the last row, equal to the sums of the printed amounts.
TEST(Statement15, RowsOverSeveralPages) {
    PrintFixture fx;
    Tables t(fx);
    double debit = 0;
    for (int i = 0; i < 200; ++i) {
        // Five digits for every code, 60000 to 60199, keep text order and number order the same.
        // The byte array must outlive the call that reads its constData().
        const QByteArray code = QByteArray::number(60000 + i);
        t.Buffer(kYear, "601", code.constData(), {double(i), 1, 0, 0, 0, 0});
        debit += i;
    }
    auto layout = Make<TFCH15>(fx.context);
    const report::ReportDocument doc = layout->generate();
    // Stops here if the rows fit on fewer pages, since the checks below would then say little
    // about page breaks.
    ASSERT_GE(doc.pageCount(), 3);
    int totals = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        int titles = 0;
        QString number;
        for (const report::DisplayItem &item : doc.pages[size_t(p)].items) {
            if (item.element == QLatin1String("Title")) ++titles;
            if (item.element == QLatin1String("PageNumber")) number = item.text;
            if (item.element == QLatin1String("SumDB")) {
                ++totals;
                EXPECT_EQ(p, doc.pageCount() - 1);
            }
        }
        EXPECT_EQ(titles, 1) << p;
        EXPECT_EQ(number, QString::number(p + 1));
    }
    EXPECT_EQ(totals, 1);
    // The debits run from 0 to 199 and add up to 19,900; the 200 credits of 1 give the 200 below.
    EXPECT_EQ(layout->lastFields().text(QStringLiteral("SumDB")), FormatAmount(0, false, TAmount::fromDouble(debit)));
    EXPECT_EQ(layout->lastFields().text(QStringLiteral("SumCR")), QStringLiteral("200"));
}

// ---- statement 20 ----

QString L1(int aRow, int aColumn) { return QStringLiteral("Ch20_%1_%2").arg(aRow).arg(aColumn); }
// Rows and columns count from 1. L1 names serve both page 1 and the input layout, and toUpper()
// turns either form into the stored cell code.
QString L2(int aRow, int aColumn) { return QStringLiteral("Ch202_%1_%2").arg(aRow).arg(aColumn); }

// A printed page-1 line: code, rate, name, columns 4 to 10.
struct Line20 {
    QString code, rate, name;
    std::array<QString, 7> amounts;
};
// Column c lands at index c - 4, so amounts[4] is column 8.
Line20 Page1Line(const report::FieldMap &f, int aRow) {
    Line20 l{f.text(L1(aRow, 1)), f.text(L1(aRow, 2)), f.text(L1(aRow, 3)), {}};
    for (int c = 4; c <= 10; ++c) l.amounts[size_t(c - 4)] = f.text(L1(aRow, c));
    return l;
}
void ExpectLine(const Line20 &aActual, const Line20 &aExpected, int aRow) {
    EXPECT_EQ(aActual.code, aExpected.code) << aRow;
    EXPECT_EQ(aActual.rate, aExpected.rate) << aRow;
    EXPECT_EQ(aActual.name, aExpected.name) << aRow;
    EXPECT_EQ(aActual.amounts, aExpected.amounts) << aRow;
}
// Null strings compare equal to empty ones, so this matches a line whose fields print nothing.
const Line20 kEmpty{};

TEST(Statement20Layouts, Page1WorksTheLinesOutOfTheTrialBalance) {
    struct Case {
        const char *what;
        std::function<void(Tables &)> fill;
        std::vector<Line20> lines;
    };
    const auto twoCategories = [](Tables &t) {
        t.Chart("212", "مباني");
        t.Chart("224", "معدات");
        t.BalPrt("212", {1500, 0, 1500, 0, 1000, 0});
        t.BalPrt("2811", {0, 500, 0, 500, 0, 300});
        // The debit of 4600 less the 4000 brought forward gives 600 in column 5, the credit gives
        // 600 in column 7, and column 8 stays at 4,000.
        t.BalPrt("224", {4600, 600, 4000, 0, 4000, 0});
        t.BalPrt("2824", {0, 1800, 0, 1800, 0, 1000});
    };
    const std::vector<Case> cases = {
        {"two categories", twoCategories,
         {{"212", "", "مباني", {"1,000", "500", "", "", "1,500", "200", "500"}},
          {"224", "", "معدات", {"4,000", "600", "", "600", "4,000", "800", "1,800"}}}},
        {"a reduction-only category, then depreciation without an asset row, then a last pair without figures",
         [](Tables &t) {
             t.BalPrt("213", {0, 700, 0, 0, 0, 0}, "سيارات");
             t.BalPrt("2814", {0, 900, 0, 900, 0, 0});
             t.BalPrt("219", {50, 0, 50, 0, 0, 0}, "أخرى");
             t.BalPrt("25", {0, 0, 0, 0, 0, 0}, "حسابات");
         },
         {{"219", "", "أخرى", {"", "50", "", "", "50", "", ""}}}},
        {"depreciation falling, a negative balance signed", [](Tables &t) {
             t.BalPrt("212", {900, 0, 900, 0, 0, 0});
             // Depreciation goes from 300 to 200: column 9 prints the change as 100 without a
             // sign, column 10 the remaining 200.
             t.BalPrt("2811", {0, 200, 0, 200, 0, 300});
             t.BalPrt("214", {50, 0, 50, 0, 0, 0});
             // Here column 9 again drops the sign and prints 400, while column 10 keeps it as
             // (400).
             t.BalPrt("2814", {0, 0, 0, -400, 0, 0});
         },
         {{"212", "", "", {"", "900", "", "", "900", "100", "200"}}, {"214", "", "", {"", "50", "", "", "50", "400", "(400)"}}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        PrintFixture fx;
        Tables t(fx);
        k.fill(t);
        auto layout = Make<TRepCH20p1>(fx.context);
        const report::FieldMap f = layout->evaluate();
        for (size_t i = 0; i < k.lines.size(); ++i) ExpectLine(Page1Line(f, int(i) + 1), k.lines[i], int(i) + 1);
        // Lines after the expected ones must be blank down to row 15, which catches accounts that
        // should have been skipped.
        for (int row = int(k.lines.size()) + 1; row <= 15; ++row) ExpectLine(Page1Line(f, row), kEmpty, row);
        // The totals add the printed rows; 0 prints "0".
        double column8 = 0;
        // The expected total is parsed back from the printed texts: 1,500 and 4,000 give 5,500 in
        // the first case.
        for (const Line20 &l : k.lines) column8 += UnformatAmountText(l.amounts[4]).toDouble();
        EXPECT_EQ(f.text(QStringLiteral("Sum1_8")), FormatAmount(0, false, TAmount::fromDouble(column8)));
        EXPECT_EQ(f.text(QStringLiteral("Sum1_6")), QStringLiteral("0"));
    }
}

TEST(Statement20Layouts, Page1OverriddenCellsPrintTheirStoredValues) {
    PrintFixture fx;
    Tables t(fx);
    t.Chart("212", "مباني");
    t.BalPrt("212", {1500, 0, 1500, 0, 1000, 0});
    t.Cell(QStringLiteral("CH20_1_1"), 0, QStringLiteral("212أ"), true);
    t.Cell(QStringLiteral("CH20_1_3"), 0, QStringLiteral("ignored"), false);  // not overridden: the computed name
    t.Cell(QStringLiteral("CH20_1_2"), 10, QString(), true);
    // Replaces the computed 1,000, but column 8 still prints 1,500: it is not worked out again
    // from the stored 999.
    t.Cell(QStringLiteral("CH20_1_4"), 999, QString(), true);
    // Row 2 has no account behind it, yet its stored figure prints and counts: 999 + 5 = 1,004.
    // The 7 in row 14 prints but stays out of that total.
    t.Cell(QStringLiteral("CH20_2_4"), 5, QString(), true);
    t.Cell(QStringLiteral("CH20_14_4"), 7, QString(), true);
    t.Cell(QStringLiteral("CH20_14_1"), 0, QStringLiteral("Ch20_14_1"), true);  // its own name prints nothing
    // An override of another year must not apply, so column 5 keeps its computed 500.
    t.Cell(QStringLiteral("CH20_1_5"), 77, QString(), true, kYear - 1);
    auto layout = Make<TRepCH20p1>(fx.context);
    const report::FieldMap f = layout->evaluate();
    ExpectLine(Page1Line(f, 1), {"212أ", "10", "مباني", {"999", "500", "", "", "1,500", "", ""}}, 1);
    EXPECT_EQ(f.text(L1(2, 4)), QStringLiteral("5"));
    EXPECT_EQ(f.text(L1(14, 4)), QStringLiteral("7"));
    EXPECT_EQ(f.text(L1(14, 1)), QString());
    // Rows 1 to 13 only.
    EXPECT_EQ(f.text(QStringLiteral("Sum1_4")), QStringLiteral("1,004"));
    // A second pass starts again from the trial balance.
    EXPECT_EQ(layout->evaluate().text(QStringLiteral("Sum1_5")), QStringLiteral("500"));
}

TEST(Statement20Layouts, Page2AndTheInputLayoutPrintStoredCells) {
    for (const QChar type : {QLatin1Char('A'), QLatin1Char('C')}) {
        PrintFixture fx(type);
        Tables t(fx);
        for (int row = 1; row <= 15; ++row) {
            // Page 2 gets hundreds and the input layout tens, so a layout reading the other one's
            // cells would show the wrong figure.
            t.Cell(L2(row, 4).toUpper(), 100 * row, QString(), false);
            t.Cell(L1(row, 4).toUpper(), 10 * row, QString(), false);
        }
        t.Cell(L2(1, 1).toUpper(), 0, QStringLiteral("212"), true);
        t.Cell(L2(1, 2).toUpper(), 0, QStringLiteral("5"), true);
        // The rate is stored as an amount here and as text for page 2 just above; each layout is
        // expected to print its own form.
        t.Cell(L1(1, 2).toUpper(), 8, QString(), false);
        t.Cell(L1(1, 3).toUpper(), 0, QStringLiteral("مباني"), true);

        auto page2 = CreateLayout<TRepCh20p2>(fx.context);
        const report::FieldMap f2 = page2->evaluate();
        EXPECT_EQ(f2.text(L2(1, 1)), QStringLiteral("212"));
        EXPECT_EQ(f2.text(L2(1, 2)), QStringLiteral("5"));
        EXPECT_EQ(f2.text(L2(3, 4)), QStringLiteral("300"));
        EXPECT_EQ(f2.text(L2(15, 4)), QStringLiteral("1,500"));
        EXPECT_EQ(f2.text(QStringLiteral("Sum1_4")), QStringLiteral("9,100"));  // rows 1 to 13
        // A column without figures has a blank total on these two layouts, where page 1 prints
        // "0".
        EXPECT_EQ(f2.text(QStringLiteral("Sum1_5")), QString());
        EXPECT_EQ(f2.text(QStringLiteral("QRLabel27")),
                  type == QLatin1Char('A') ? QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات المعتمدة من قبل المؤسسة")
                                           : QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات المعتمدة من قبل الشركة"));

        auto input = CreateLayout<TRepCH20Input>(fx.context);
        const report::FieldMap fi = input->evaluate();
        EXPECT_EQ(fi.text(L1(1, 2)), QStringLiteral("8"));
        EXPECT_EQ(fi.text(L1(1, 3)), QStringLiteral("مباني"));
        EXPECT_EQ(fi.text(L1(15, 4)), QStringLiteral("150"));
        // 10 times the sum of 1 to 15 is 1,200; page 2 stops at row 13, so its total is 100 times
        // 91.
        EXPECT_EQ(fi.text(QStringLiteral("Sum4")), QStringLiteral("1,200"));  // rows 1 to 15
        EXPECT_EQ(fi.text(QStringLiteral("Sum5")), QString());
    }
}

}  // namespace
