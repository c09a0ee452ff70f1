// The printed balance by account-code prefix and the buffer by template account.
#include <gtest/gtest.h>

#include <QMap>
#include <algorithm>

#include "accounts/balance_rollups.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"
#include "core/company/print_run_settings.h"
#include "core/tables/seed_data.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

using P = TTableBalanceToBePrinted;
using F = TTblBufBalance;

// One rolled-up row: its line, year, texts, flag and the eight amounts.
struct Row {
    // The defaults matter for lookups: `rows.value(code)` on a code that is not there returns a
    // Row with `amounts` empty, so comparing it with a list of numbers fails instead of crashing.
    int line = 0, year = 0;
    QString name, chartCode, equiv, templ;
    bool terminal = false;
    QList<double> amounts;  // debit, credit, balances, then the same of the year before
    // Memberwise equality, amounts included, lets whole maps of rows be compared in one assertion.
    // Doubles are compared exactly, without a tolerance.
    bool operator==(const Row &) const = default;
};

// Takes a snapshot of the printed table keyed by account code, so it can be compared after later
// runs have rewritten the table. A code that occurred twice would collapse into one entry, the
// last one read, so `size()` counts distinct codes. The walk sets the primary order and leaves the
// table at its end.
QMap<QString, Row> PrintedRows(TZelWorkspace &ws) {
    QMap<QString, Row> rows;
    P &t = *ws.TableBalanceToBePrinted;
    t.SetOrderPrimary();
    for (t.first(); !t.eof(); t.next()) {
        Row r{t.FldRdInteger(P::LINE), t.FldRdInteger(P::YEAR), t.FldRdString(P::ACCNAME), t.FldRdString(P::CHARTCODE),
              t.FldRdString(P::EQUIVACCOUNT), t.FldRdString(P::TEMPLATEACCOUNT), t.FldRdBoolean(P::ISTERMINAL), {}};
        // Relies on the eight amount fields being numbered consecutively from DEBIT to
        // SOLDECRPREVYEAR; a field inserted between them would lengthen the list and shift the
        // positions the tests compare.
        for (int f = P::DEBIT; f <= P::SOLDECRPREVYEAR; ++f) r.amounts << t.FldRdAmount(f).toDouble();
        rows.insert(t.FldRdString(P::ACCCODE), r);
    }
    return rows;
}

// A buffer row without its template account, which keys it.
struct BufRow {
    int line = 0, year = 0;
    QString accCode, accName;
    QList<double> amounts;
    bool operator==(const BufRow &) const = default;
};

// Same snapshot for the buffer, keyed by template account. It also moves the buffer's cursor, so a
// test that checks where a run left the buffer has to read that before calling this.
QMap<QString, BufRow> BufferRows(TZelWorkspace &ws) {
    QMap<QString, BufRow> rows;
    F &t = *ws.TblBufBalance;
    t.SetOrderPrimary();
    for (t.first(); !t.eof(); t.next()) {
        BufRow r{t.FldRdInteger(F::LINE), t.FldRdInteger(F::YEAR), t.FldRdString(F::ACCCODE), t.FldRdString(F::ACCNAME), {}};
        for (int f = F::DEBIT; f <= F::SOLDECRPREVYEAR; ++f) r.amounts << t.FldRdAmount(f).toDouble();
        rows.insert(t.FldRdString(F::TEMPLATEACCOUNT), r);
    }
    return rows;
}

// The workspace's running totals in the order debit, credit, debit balance, credit balance. They
// live outside the table, so tests about unchanged state have to check them separately.
QList<double> Sums(TZelWorkspace &ws) {
    return {ws.FSumDB.toDouble(), ws.FSumCR.toDouble(), ws.FSumSoldeDb.toDouble(), ws.FSumSoldeCR.toDouble()};
}

// Sets the print-run flag for one test and puts it back.
class MissingAccountsOption {
public:
    // The initialiser reads the old flag before the body overwrites it. The flag is shared through
    // `PrintRun()`, so without the restore one test's choice would reach the next.
    explicit MissingAccountsOption(bool aOn) : m_was(PrintRun().PrintAddAccNotXacted) { PrintRun().PrintAddAccNotXacted = aOn; }
    // Runs also when a failed ASSERT returns early from the test body.
    ~MissingAccountsOption() { PrintRun().PrintAddAccNotXacted = m_was; }

private:
    bool m_was;
};

// Makes every insert of the account into the table fail, as a full disk or a lock would.
void FailInsertsOf(CompanyWithTables &fx, const char *aTable, const char *aAccount) {
    // RAISE(ABORT) undoes only the failing statement and leaves an open transaction with its
    // earlier changes, so undoing the rest of the run falls to the code under test. The trigger
    // name is fixed: drop it before installing another in the same database.
    fx.Exec(QStringLiteral("CREATE TRIGGER fail_insert BEFORE INSERT ON \"%1\" WHEN NEW.ACCCODE = '%2' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
               .arg(QLatin1String(aTable), QLatin1String(aAccount)));
}

const QString kNothingToPrint = QStringLiteral("لا يوجد شيء للطباعة");

}  // namespace

// Two accounts, 4011 and 4012, give five rows: the shared prefixes 4, 40 and 401 carry 100 + 50 =
// 150, and the accounts keep their own amounts and are the only terminal rows.
TEST(PrintedBalance, EveryLeadingPartOfAnAccountGetsARow) {
    MissingAccountsOption off(false);
    CompanyWithTables fx;
    // Only 40 has a chart entry here, so only that grouping row is named from the chart; 4 and 401
    // end up with the name of the last account below them.
    fx.AddChart(QStringLiteral("40"), QStringLiteral("الموردون"));
    fx.AddBalance({{2023, "4011", "401", 100, 0, 100, 0, "مورد أ"}, {2023, "4012", "401", 50, 0, 50, 0, "مورد ب"}});

    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
    const QMap<QString, Row> rows = PrintedRows(fx.ws());
    const struct {
        const char *code;
        int line;
        const char *name;
        double debit;
        bool terminal;
    } expected[] = {
        {"4", 1, "مورد ب", 150, false},    {"40", 2, "الموردون", 150, false}, {"401", 3, "مورد ب", 150, false},
        {"4011", 4, "مورد أ", 100, true}, {"4012", 5, "مورد ب", 50, true},
    };
    ASSERT_EQ(rows.size(), int(std::size(expected)));
    for (const auto &e : expected) {
        const QString code = QString::fromUtf8(e.code);
        SCOPED_TRACE(e.code);
        ASSERT_TRUE(rows.contains(code));
        const Row &r = rows[code];
        EXPECT_EQ(r.line, e.line);
        EXPECT_EQ(r.year, 2023);
        EXPECT_EQ(r.name, QString::fromUtf8(e.name));
        EXPECT_EQ(r.chartCode, code);
        EXPECT_EQ(r.terminal, e.terminal);
        EXPECT_EQ(r.templ, QStringLiteral("401"));
        EXPECT_EQ(r.amounts, (QList<double>{e.debit, 0, e.debit, 0, 0, 0, 0, 0}));
    }
    // The totals count each account once. Adding up the debit of the five printed rows would give
    // 600 instead of 150.
    EXPECT_EQ(Sums(fx.ws()), (QList<double>{150, 0, 150, 0}));
    EXPECT_TRUE(scriptedPrompts().all().empty());
}

// Netting puts the difference of debit and credit on one side. For 6 it is 300 - 100 = 200 debit,
// for 7 it is 200 - 500, so 300 credit. Prefix 4 keeps 100 and 40 side by side, and the terminal
// rows 6011 and 7012 keep their entered balances.
TEST(PrintedBalance, GroupingRowsUnderSixAndSevenShowNetBalances) {
    MissingAccountsOption off(false);
    CompanyWithTables fx;
    fx.AddBalance({{2023, "6011", "601", 300, 0, 250, 0},
                   {2023, "6012", "601", 0, 100, 0, 50},
                   {2023, "7011", "701", 0, 500, 0, 500},
                   {2023, "7012", "701", 200, 0, 200, 0},
                   {2023, "4011", "401", 100, 0, 100, 0},
                   {2023, "4012", "401", 0, 40, 0, 40}});

    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
    const QMap<QString, Row> rows = PrintedRows(fx.ws());
    const struct {
        const char *code;
        double debit, credit, soldeDb, soldeCr;
    } expected[] = {
        {"6", 300, 100, 200, 0},  {"601", 300, 100, 200, 0}, {"6011", 300, 0, 250, 0},  // terminal: as entered
        {"7", 200, 500, 0, 300},  {"70", 200, 500, 0, 300},  {"7012", 200, 0, 200, 0},
        {"4", 100, 40, 100, 40},  {"401", 100, 40, 100, 40},  // other classes keep the summed balances
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.code);
        // Only the first four amounts are of interest, since no row of the year before was added.
        EXPECT_EQ(rows.value(QString::fromUtf8(e.code)).amounts.mid(0, 4),
                  (QList<double>{e.debit, e.credit, e.soldeDb, e.soldeCr}));
    }
    // Totals use the balances as entered, not the netted ones: debit balances are 250 + 200 + 100
    // = 550, credit balances 50 + 500 + 40 = 590.
    EXPECT_EQ(Sums(fx.ws()), (QList<double>{600, 640, 550, 590}));
}

TEST(PrintedBalance, YearBeforeFillsThePreviousYearColumns) {
    MissingAccountsOption off(false);
    CompanyWithTables fx;
    fx.AddBalance({{2022, "4011", "401", 70, 0, 70, 0}, {2022, "5121", "512", 30, 5, 25, 0},
                   {2023, "4011", "401", 100, 0, 100, 0}});

    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
    const QMap<QString, Row> rows = PrintedRows(fx.ws());
    // Four prefixes of 4011 plus four of 5121, which has a row only in 2022.
    EXPECT_EQ(rows.size(), 8);
    for (const char *code : {"4", "40", "401", "4011"})
        EXPECT_EQ(rows.value(QLatin1String(code)).amounts, (QList<double>{100, 0, 100, 0, 70, 0, 70, 0})) << code;
    // Prefixes only the year before has: rows of the year, numbered from 1 again, without a name.
    const struct {
        const char *code;
        int line;
        bool terminal;
    } previousOnly[] = {{"5", 1, false}, {"51", 2, false}, {"512", 3, false}, {"5121", 4, true}};
    for (const auto &e : previousOnly) {
        SCOPED_TRACE(e.code);
        const Row r = rows.value(QLatin1String(e.code));
        EXPECT_EQ(r.line, e.line);
        EXPECT_EQ(r.year, 2023);
        EXPECT_EQ(r.terminal, e.terminal);
        EXPECT_EQ(r.chartCode, QLatin1String(e.code));
        // Qt treats a null and an empty string as equal, so either passes.
        EXPECT_EQ(r.name, QString());
        EXPECT_EQ(r.amounts, (QList<double>{0, 0, 0, 0, 30, 5, 25, 0}));
    }
    // The running sums are those of the year itself.
    EXPECT_EQ(Sums(fx.ws()), (QList<double>{100, 0, 100, 0}));
    // The editing buffer is left as the walk over the year before leaves it: its two rows, on the last.
    TTblBufBalance &buffer = *fx.ws().TblBufBalance;
    EXPECT_EQ(buffer.recordCount(), 2);
    EXPECT_EQ(buffer.FldRdInteger(TTblBufBalance::YEAR), 2022);
    EXPECT_EQ(buffer.FldRdString(TTblBufBalance::ACCCODE), QStringLiteral("5121"));
}

// Building the year and then adding the year before must match the combined preparation in each
// compared field, line numbers and flags included. The data has an account in both years, one only
// in 2022 and one only in 2023.
TEST(PrintedBalance, TwoPassesOnTheirOwnGiveWhatThePreparationGives) {
    MissingAccountsOption on(true);
    CompanyWithTables fx;
    fx.AddBalance({{2022, "4011", "401", 70, 0, 70, 0}, {2022, "6061", "606", 30, 0, 30, 0},
                   {2023, "4011", "401", 100, 0, 100, 0}, {2023, "6011", "601", 10, 20, 0, 10}});
    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
    const QMap<QString, Row> prepared = PrintedRows(fx.ws());

    BuildBalanceToBePrinted(fx.ws(), 2024);  // a year without rows empties the table
    // With the option on, the build itself lists the template accounts, and for a year without
    // rows that means the full list. The count also shows that no row of the earlier preparation
    // survived.
    EXPECT_EQ(fx.Count("BalPrt"), ChartTemplateRows().size());
    BuildBalanceToBePrinted(fx.ws(), 2023);
    AddPreviousYearToBalanceToBePrinted(fx.ws(), 2022);
    EXPECT_EQ(PrintedRows(fx.ws()), prepared);
}

// The same year is prepared twice, first without and then with the option. The inner block ends
// the first override before the second begins, so each restores the value it found.
TEST(PrintedBalance, OptionListsTheTemplateAccountsMissingFromTheYear) {
    CompanyWithTables fx;
    fx.AddBalance({{2023, "4011", "401", 100, 0, 100, 0}, {2023, "1011", "101", 0, 100, 0, 100}});
    {
        MissingAccountsOption off(false);
        ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
        // Four prefixes for each of 4011 and 1011.
        EXPECT_EQ(fx.Count("BalPrt"), 8);
    }
    MissingAccountsOption on(true);
    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
    const QMap<QString, Row> rows = PrintedRows(fx.ws());
    // 101 and 401 are template accounts the year has; every other one is listed once.
    EXPECT_EQ(rows.size(), 8 + ChartTemplateRows().size() - 2);
    EXPECT_EQ(rows.value("101").amounts.mid(0, 4), (QList<double>{0, 100, 0, 100}));
    // Numbered on from the line of the highest account code (4011), in template-code order.
    int line = rows.value("4011").line;
    // A local copy, because the sort works in place and the expected line numbers must follow code
    // order whatever order the template list comes in.
    QList<ChartTemplateRow> templateRows = ChartTemplateRows();
    std::sort(templateRows.begin(), templateRows.end(), [](const auto &a, const auto &b) { return a.code < b.code; });
    for (const ChartTemplateRow &t : templateRows) {
        if (t.code == QLatin1String("101") || t.code == QLatin1String("401")) continue;
        SCOPED_TRACE(qPrintable(t.code));
        const Row r = rows.value(t.code);
        // The increment comes first, so the first listed account gets the line right after that of
        // 4011, and the numbers continue without gaps.
        EXPECT_EQ(r.line, ++line);
        EXPECT_EQ(r.name, t.name);
        EXPECT_EQ(r.equiv, t.code);
        EXPECT_EQ(r.templ, t.code);
        EXPECT_FALSE(r.terminal);
        // Parentheses matter: this is eight zeros, whereas braces would make a list of the two
        // numbers 8 and 0.
        EXPECT_EQ(r.amounts, QList<double>(8, 0.0));
    }
}

// 2022 is prepared first so that the table and the totals hold something that a refused run could
// damage. The refusal is a false result with one message, not an exception.
TEST(PrintedBalance, YearWithoutRowsSaysSoAndChangesNothing) {
    MissingAccountsOption off(false);
    CompanyWithTables fx;
    fx.AddBalance({{2022, "4011", "401", 70, 0, 70, 0}});
    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2022));
    const QMap<QString, Row> before = PrintedRows(fx.ws());

    EXPECT_FALSE(PrepareBalanceToBePrinted(fx.ws(), 2023));
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{kNothingToPrint});
    EXPECT_EQ(PrintedRows(fx.ws()), before);
    EXPECT_EQ(Sums(fx.ws()), (QList<double>{70, 0, 70, 0}));
}

// Account 4012 lies between 4011 and 5121, so the run for 2023 breaks off with accounts on both
// sides of it. Old rows, new rows and totals must be restored together; a total left at a partial
// sum would no longer match the 2022 table.
TEST(PrintedBalance, FailureInTheMiddleLeavesTableAndSumsAsTheyWere) {
    MissingAccountsOption off(false);
    CompanyWithTables fx;
    fx.AddBalance({{2022, "4011", "401", 70, 0, 70, 0}, {2023, "4011", "401", 100, 0, 100, 0},
                   {2023, "4012", "401", 50, 0, 50, 0}, {2023, "5121", "512", 5, 0, 5, 0}});
    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2022));
    const QMap<QString, Row> before = PrintedRows(fx.ws());

    FailInsertsOf(fx, "BalPrt", "4012");
    EXPECT_THROW(PrepareBalanceToBePrinted(fx.ws(), 2023), dataset::DbError);
    // The single-pass build is called directly as well, since it must undo its own work without
    // relying on the preparation around it.
    EXPECT_THROW(BuildBalanceToBePrinted(fx.ws(), 2023), dataset::DbError);
    EXPECT_EQ(PrintedRows(fx.ws()), before);
    EXPECT_EQ(Sums(fx.ws()), (QList<double>{70, 0, 70, 0}));

    // Nothing of the failed run is left pending: the next run writes the year whole.
    fx.Exec(QStringLiteral("DROP TRIGGER fail_insert"));
    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
    // Five rows for 4, 40, 401, 4011 and 4012, four for 5, 51, 512 and 5121; the debit total is
    // 100 + 50 + 5 = 155.
    EXPECT_EQ(PrintedRows(fx.ws()).size(), 9);
    EXPECT_EQ(Sums(fx.ws()), (QList<double>{155, 0, 155, 0}));
}

// Both roll-ups of the next year carry in their year-before columns what the year's own roll-up
// holds: income-statement rows netted where that year nets them (a row the year holds as an account,
// 606, is not), other rows as summed.
TEST(PrintedBalance, YearBeforeColumnsHoldWhatThatYearsOwnRollUpHolds) {
    MissingAccountsOption off(false);
    CompanyWithTables fx;
    fx.AddBalance({{2022, "6011", "601", 300, 0, 250, 0},
                   {2022, "6012", "601", 0, 100, 0, 50},
                   {2022, "7011", "701", 0, 500.25, 0, 500.25},
                   {2022, "7012", "701", 200.10, 0, 200.10, 0},
                   {2022, "4011", "401", 100, 0, 100, 0},
                   {2022, "4012", "401", 0, 40, 0, 40},
                   {2022, "606", "606", 70, 0, 70, 0},
                   {2022, "6061", "606", 0, 20, 0, 20},
                   {2023, "4011", "401", 10, 0, 10, 0},
                   {2023, "6062", "606", 5, 0, 5, 0}});
    // Positions 0 to 3 hold the year, 4 to 7 the year before, in the same order, so the two slices
    // can be compared directly.
    const auto current = [](const QList<double> &aAmounts) { return aAmounts.mid(0, 4); };
    const auto previous = [](const QList<double> &aAmounts) { return aAmounts.mid(4, 4); };

    ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2022));
    const QMap<QString, Row> first = PrintedRows(fx.ws());
    // 200.10 - 500.25 leaves 300.15 on the credit side. The fractions are compared exactly, so a
    // rounding residue from the subtraction would show.
    EXPECT_EQ(current(first.value("70").amounts), (QList<double>{200.10, 500.25, 0, 300.15}));
    // Netting would give 50 on the debit side. In 2023 only 6062 exists and 606 is a mere grouping
    // row, yet its year-before columns must still read 70 and 20: what counts is how 2022 holds
    // 606, not how 2023 does.
    EXPECT_EQ(current(first.value("606").amounts), (QList<double>{70, 20, 70, 20}));
    // Prepared at once, or built and then given the year before.
    for (const bool inTwoPasses : {false, true}) {
        SCOPED_TRACE(inTwoPasses);
        if (inTwoPasses) {
            // Order matters: the build replaces the table's rows with those of 2023, and only then
            // are the 2022 amounts put in beside them.
            BuildBalanceToBePrinted(fx.ws(), 2023);
            AddPreviousYearToBalanceToBePrinted(fx.ws(), 2022);
        } else {
            ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), 2023));
        }
        const QMap<QString, Row> second = PrintedRows(fx.ws());
        // Walks the codes of 2022, so it also proves that each has a row in 2023: a missing one
        // yields an empty slice, which does not equal four amounts.
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            EXPECT_EQ(previous(second.value(it.key()).amounts), current(it.value().amounts)) << it.key().toStdString();
    }

    // This form takes the year as an argument and needs no fiscal-year date. The snapshot has to
    // be taken before the next call, which refills the same buffer.
    FillBufBalanceByTemplate(fx.ws(), 2022);
    const QMap<QString, BufRow> firstBuffer = BufferRows(fx.ws());
    EXPECT_EQ(current(firstBuffer.value("701").amounts), (QList<double>{200.10, 500.25, 0, 300.15}));
    FillBufBalanceByTemplate(fx.ws(), 2023);
    const QMap<QString, BufRow> secondBuffer = BufferRows(fx.ws());
    for (auto it = firstBuffer.cbegin(); it != firstBuffer.cend(); ++it)
        EXPECT_EQ(previous(secondBuffer.value(it.key()).amounts), current(it.value().amounts)) << it.key().toStdString();
}

// Covers how a buffer row gets its account code, name, line and balances, depending on how many
// balance rows stand behind the template account and in which years.
TEST(TemplateBuffer, OneRowPerTemplateAccountOfTheFiscalYearAndTheYearBefore) {
    CompanyWithTables fx;
    fx.AddBalance({
        {2023, "4012", "401", 50, 0, 50, 0, "مورد ب"},
        {2023, "4011", "401", 100, 0, 100, 0, "مورد أ"},
        {2023, "5121", "512", 30, 0, 30, 0, "مصرف"},
        {2023, "5311", "531", 8, 0, 8, 0, "صندوق"},
        {2022, "5311", "531", 6, 0, 6, 0, "صندوق"},
        {2023, "6011", "601", 300, 100, 999, 999, "مشتريات"},
        {2022, "4111", "411", 40, 0, 40, 0, "زبون"},
        {2021, "4111", "411", 1, 0, 1, 0, "زبون"},
    });
    fx.ws().ComboInfo = QStringLiteral("2020");  // the fiscal-year date decides, not the working year
    fx.ws().DeclarationDates.Fiscal_Year_from = QDate(2023, 1, 1);

    ASSERT_TRUE(FillBufBalanceByTemplate(fx.ws()));
    const QMap<QString, BufRow> rows = BufferRows(fx.ws());
    // The input separates the possible sources. 4012 was added before 4011, so the name of 401
    // follows entry order, not code order. The balances of 999 on 6011 must give way to 300 - 100
    // = 200. The 2021 row must stay out, leaving 411 at 40 rather than 41. 411 comes last although
    // its code sorts before 512, because accounts found only in the year before are numbered after
    // those of the year.
    const QMap<QString, BufRow> expected = {
        // Two rows of the year: the template account's own number; the first row's name.
        {"401", {1, 2023, "401", "مورد ب", {150, 0, 150, 0, 0, 0, 0, 0}}},
        // One row: that row's account.
        {"512", {2, 2023, "5121", "مصرف", {30, 0, 30, 0, 0, 0, 0, 0}}},
        // One row in each year: two rows, so the template account.
        {"531", {3, 2023, "531", "صندوق", {8, 0, 8, 0, 6, 0, 6, 0}}},
        // Class 6: balances from the movements.
        {"601", {4, 2023, "6011", "مشتريات", {300, 100, 200, 0, 0, 0, 0, 0}}},
        // Only the year before: a row of the fiscal year with the previous-year amounts.
        {"411", {5, 2023, "4111", "زبون", {0, 0, 0, 0, 40, 0, 40, 0}}},
    };
    // Comparing whole maps also catches surplus rows, not just wrong ones.
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(scriptedPrompts().all().empty());
}

// A null date gives no year to fill from, so the call returns false with one message. The message
// text is left open here; only its number is checked.
TEST(TemplateBuffer, WithoutAFiscalYearStartTheBufferStaysAsItWas) {
    CompanyWithTables fx;
    fx.AddBalance({{2023, "4011", "401", 100, 0, 100, 0}});
    fx.ws().DeclarationDates.Fiscal_Year_from = QDate(2023, 1, 1);
    ASSERT_TRUE(FillBufBalanceByTemplate(fx.ws()));
    const QMap<QString, BufRow> before = BufferRows(fx.ws());
    // Without this, an empty buffer before and after would let the final comparison pass without
    // proving anything.
    ASSERT_EQ(before.size(), 1);

    fx.ws().DeclarationDates.Fiscal_Year_from = QDate();
    EXPECT_FALSE(FillBufBalanceByTemplate(fx.ws()));
    EXPECT_EQ(scriptedPrompts().texts().size(), 1);
    EXPECT_EQ(BufferRows(fx.ws()), before);
}

// The buffer is first filled for 2022, where 401 stands at 70. A half-written or unrestored run
// for 2023 would show up as 100 in its place.
TEST(TemplateBuffer, FailureInTheMiddleLeavesTheBufferAsItWas) {
    CompanyWithTables fx;
    fx.AddBalance({{2022, "4011", "401", 70, 0, 70, 0}, {2023, "4011", "401", 100, 0, 100, 0},
                   {2023, "5121", "512", 5, 0, 5, 0}});
    fx.ws().DeclarationDates.Fiscal_Year_from = QDate(2022, 1, 1);
    ASSERT_TRUE(FillBufBalanceByTemplate(fx.ws()));
    const QMap<QString, BufRow> before = BufferRows(fx.ws());

    // The trigger compares ACCCODE, and a template account with a single balance row stores that
    // row's account. The value to match is therefore 5121, not the template code 512.
    FailInsertsOf(fx, "BufBalance", "5121");
    fx.ws().DeclarationDates.Fiscal_Year_from = QDate(2023, 1, 1);
    EXPECT_THROW(FillBufBalanceByTemplate(fx.ws()), dataset::DbError);
    EXPECT_EQ(BufferRows(fx.ws()), before);

    fx.Exec(QStringLiteral("DROP TRIGGER fail_insert"));
    ASSERT_TRUE(FillBufBalanceByTemplate(fx.ws()));
    // QMap returns its keys sorted, so the expected list has to be in ascending order. Both rows
    // being there shows that the failed run does not block a later one.
    EXPECT_EQ(BufferRows(fx.ws()).keys(), (QStringList{"401", "512"}));
}
