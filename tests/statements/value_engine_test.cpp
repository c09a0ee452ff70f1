// The value engine over a small BalPrt: the eight kinds by value and text, the design-list forms,
// single accounts, template-account sums, stored values and the number helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/value_engine.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

using K = CellDefaultKind;
constexpr K kKinds[] = {K::DB, K::CR, K::DBOnly, K::CROnly, K::PreviousYearDB, K::PreviousYearCR, K::PreviousYearDBOnly,
                        K::PreviousYearCROnly};

class ValueEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // DEBIT, CREDIT, SOLDEDB, SOLDECR, then the same of the year before.
        c.AddBalPrt(2023, QStringLiteral("22"), {1000.1, 300.2, 699.9, 0, 400, 150.5, 249.5, 0});
        c.AddBalPrt(2023, QStringLiteral("282"), {50, 250, 0, 200, 0, 0, 0, 0});
        c.AddBalPrt(2023, QStringLiteral("2821"), {10, 40, 0, 30, 5, 25, 0, 20});
        c.AddBalPrt(2022, QStringLiteral("282"), {80, 30, 50, 0, 0, 0, 0, 0});
        c.AddBalPrt(2022, QStringLiteral("45"), {10, 90, 0, 80, 0, 0, 0, 0});
        c.AddBalPrt(2022, QStringLiteral("46"), {70, 20, 50, 0, 0, 0, 0, 0});

        c.AddCell(QStringLiteral("CH12_1_1"), 2023, QStringLiteral("22\r\n282"));
        c.AddCell(QStringLiteral("CH12_2_1"), 2023, QStringLiteral("282\r\n2821"));
        c.AddCell(QStringLiteral("CH12_3_1"), 2023, QStringLiteral("22"), true, QString());
        c.AddCell(QStringLiteral("CH12_4_1"), 2023, QStringLiteral("22"), true, QStringLiteral("45\n46\n99"));
        c.AddCell(QStringLiteral("CH12_5_1"), 2022, QStringLiteral("282"));
    }
    CellCompany c;
};

// Each cell's amount by kind, working year 2023.
TEST_F(ValueEngineTest, EachKindSumsItsTermsOverTheStoredList) {
    struct Case {
        const char *cell;
        double values[8];  // in the order of kKinds
    };
    const Case cases[] = {
        // A prefix "22" and a code "282"; the 2023 row of 282 has zero previous-year columns, so
        // its 2022 row is never read.
        {"ch12_1_1", {499.9, -499.9, 699.9, 200, 249.5, -249.5, 249.5, 0}},
        // "2821" lies under the prefix "282" of the same list: a list reads an account once, by 282's row.
        {"CH12_2_1", {-200, 200, 0, 200, 0, 0, 0, 0}},
        // Overridden with an empty NEWACCOUNT: nothing, although OLDACCOUNT lists 22.
        {"CH12_3_1", {0, 0, 0, 0, 0, 0, 0, 0}},
        // Overridden with 45, 46 and 99, none in 2023: the previous-year kinds take 2022's current columns.
        {"CH12_4_1", {0, 0, 0, 0, -30, 30, 50, 80}},
        // No record for 2023.
        {"CH12_5_1", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"CH99_9_9", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    CellContext ctx = c.context();
    for (const Case &k : cases) {
        for (size_t i = 0; i < std::size(kKinds); ++i) {
            SCOPED_TRACE(QStringLiteral("%1 kind %2").arg(QLatin1String(k.cell)).arg(i).toStdString());
            EXPECT_EQ(CalcDefaultValue(ctx, kKinds[i], QString::fromUtf8(k.cell)), k.values[i]);
        }
    }
    // The named routines are the same sums.
    const QString cell = QStringLiteral("CH12_1_1");
    EXPECT_EQ(CalcDefaultValueDB(ctx, cell), 499.9);
    EXPECT_EQ(CalcDefaultValueCR(ctx, cell), -499.9);
    EXPECT_EQ(CalcDefaultValueDBOnly(ctx, cell), 699.9);
    EXPECT_EQ(CalcDefaultValueCROnly(ctx, cell), 200);
    EXPECT_EQ(CalcDefaultValuePreviousYearDB(ctx, cell), 249.5);
    EXPECT_EQ(CalcDefaultValuePreviousYearCR(ctx, cell), -249.5);
    EXPECT_EQ(CalcDefaultValuePreviousYearDBOnly(ctx, cell), 249.5);
    EXPECT_EQ(CalcDefaultValuePreviousYearCROnly(ctx, cell), 0);
    EXPECT_EQ(CalcDefaultValueDebit(ctx, cell), 1050.1);
    EXPECT_EQ(CalcDefaultValueDebit(ctx, QStringLiteral("CH12_5_1")), 0);
}

TEST_F(ValueEngineTest, YearArgumentChoosesTheRecordAndTheRows) {
    CellContext ctx = c.context();
    EXPECT_EQ(CalcDefaultValueDB(ctx, QStringLiteral("CH12_5_1"), 2022), 50);
    // 2022's row of 282 exists, so its (zero) previous-year columns count; 2021 is not read.
    EXPECT_EQ(CalcDefaultValuePreviousYearDB(ctx, QStringLiteral("CH12_5_1"), 2022), 0);
    // A context with its own working year reads that year when given 0.
    EXPECT_EQ(CalcDefaultValueDB(ctx.WithWorkingYear(2022), QStringLiteral("CH12_5_1")), 50);
    EXPECT_EQ(CalcDefaultValueDB(ctx.WithWorkingYear(2022), QStringLiteral("CH12_1_1")), 0);
}

TEST_F(ValueEngineTest, TextOfEachKindForAnAmountForZeroAndForNoRecord) {
    struct Case {
        K kind;
        QString (*routine)(const CellContext &, const QString &, int);
        const char *amount;  // cell CH12_1_1
        const char *zero;    // cell CH12_3_1
        const char *missing;
    };
    const Case cases[] = {
        {K::DB, CalcDefaultValueDBText, "500", "0", "0"},
        {K::CR, CalcDefaultValueCRText, "(500)", "0", "0"},
        {K::DBOnly, CalcDefaultValueDBOnlyText, "700", "", ""},
        {K::CROnly, CalcDefaultValueCROnlyText, "200", "0", "0"},
        {K::PreviousYearDB, CalcDefaultValuePreviousYearDBText, "250", "", ""},
        {K::PreviousYearCR, CalcDefaultValuePreviousYearCRText, "(250)", "0", "0"},
        {K::PreviousYearDBOnly, CalcDefaultValuePreviousYearDBOnlyText, "250", "0", "0"},
    };
    CellContext ctx = c.context();
    for (const Case &k : cases) {
        SCOPED_TRACE(int(k.kind));
        EXPECT_EQ(k.routine(ctx, QStringLiteral("CH12_1_1"), 0), QString::fromUtf8(k.amount));
        EXPECT_EQ(k.routine(ctx, QStringLiteral("CH12_3_1"), 0), QString::fromUtf8(k.zero));
        EXPECT_EQ(k.routine(ctx, QStringLiteral("CH99_9_9"), 0), QString::fromUtf8(k.missing));
        EXPECT_EQ(CalcDefaultValueText(ctx, k.kind, QStringLiteral("CH12_1_1")), QString::fromUtf8(k.amount));
    }
    // PreviousYearCROnly: empty for zero and for no record, always the working year.
    EXPECT_EQ(CalcDefaultValuePreviousYearCROnlyText(ctx, QStringLiteral("CH12_4_1")), QStringLiteral("80"));
    EXPECT_EQ(CalcDefaultValuePreviousYearCROnlyText(ctx, QStringLiteral("CH12_1_1")), QString());
    EXPECT_EQ(CalcDefaultValuePreviousYearCROnlyText(ctx, QStringLiteral("CH99_9_9")), QString());
    EXPECT_EQ(CalcDefaultValueDBText(ctx, QStringLiteral("CH12_5_1"), 2022), QStringLiteral("50"));
}

// The design-list forms need no record; the current-year kinds then save the list for the working year.
TEST_F(ValueEngineTest, DesignListFormsSumTheLinesAndSaveTheCurrentYearList) {
    using Routine = TAmount (*)(const CellContext &, const QString &, const QStringList &, int);
    struct Case {
        Routine routine;
        double value;
        bool saves;
    };
    const Case cases[] = {
        {CalcCellDefaultValueDB, 499.9, true},
        {CalcCellDefaultValueCR, -499.9, true},
        {CalcCellDefaultValueDBOnly, 699.9, true},
        {CalcCellDefaultValueCROnly, 200, true},
        {CalcCellDefaultValuePreviousYearDB, 249.5, false},
        {CalcCellDefaultValuePreviousYearCR, -249.5, false},
        {CalcCellDefaultValuePreviousYearDBOnly, 249.5, false},
        {CalcCellDefaultValuePreviousYearCROnly, 0, false},
    };
    CellContext ctx = c.context();
    CellStore store(*c.ws().TblAccCmpnt);
    int n = 0;
    for (const Case &k : cases) {
        const QString code = QStringLiteral("ch14_%1_1").arg(++n);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(k.routine(ctx, code, {"22", "282"}, 0), k.value);
        ASSERT_EQ(store.Find(CellKey::ForYear(code, 2023)), k.saves);
        if (!k.saves) continue;
        EXPECT_EQ(store.Code(), code.toUpper());
        EXPECT_EQ(store.OldAccount(), QStringLiteral("22\r\n282"));
        EXPECT_EQ(store.NewAccount(), QStringLiteral("22\r\n282"));
        EXPECT_FALSE(store.IsOverridden());
    }
    // Saving over an overridden record replaces both lists and leaves the override.
    EXPECT_EQ(CalcCellDefaultValueDB(ctx, QStringLiteral("CH12_4_1"), {"282"}, 0), -200);
    ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("CH12_4_1"), 2023)));
    EXPECT_TRUE(store.IsOverridden());
    EXPECT_EQ(store.NewAccount(), QStringLiteral("282"));
    EXPECT_EQ(CalcDefaultValueDB(ctx, QStringLiteral("CH12_4_1")), -200);
}

TEST_F(ValueEngineTest, SingleAccounts) {
    CellContext ctx = c.context();
    EXPECT_EQ(GetAccountDebit(ctx, QStringLiteral("22"), 2023), 1000.1);
    EXPECT_EQ(GetAccountCredit(ctx, QStringLiteral("22"), 0), 300.2);
    EXPECT_EQ(GetAccountDebit(ctx, QStringLiteral("45"), 2023), 0);
    EXPECT_EQ(GetAccountCredit(ctx, QStringLiteral("45"), 2022), 90);
    EXPECT_EQ(GetAccountPreviousYearCROnly(ctx, QStringLiteral("2821")), 20);  // the year's row
    EXPECT_EQ(GetAccountPreviousYearCROnly(ctx, QStringLiteral("282")), 0);    // its zero column, not 2022's row
    EXPECT_EQ(GetAccountPreviousYearCROnly(ctx, QStringLiteral("45")), 80);    // no 2023 row: 2022's SOLDECR
    EXPECT_EQ(GetAccountPreviousYearCROnly(ctx, QStringLiteral("99")), 0);
}

TEST_F(ValueEngineTest, TemplateAccountSumsOverTheWorkingYearAndTheYearBefore) {
    c.AddBalance(2023, QStringLiteral("401001"), QStringLiteral("401"), 0, 10.1);
    c.AddBalance(2023, QStringLiteral("401002"), QStringLiteral("401"), 5.05, 20.2);
    c.AddBalance(2023, QStringLiteral("411001"), QStringLiteral("411"), 7, 1000);
    c.AddBalance(2022, QStringLiteral("401001"), QStringLiteral("401"), 3, 4);
    CellContext ctx = c.context();
    EXPECT_EQ(SumTemplateAccountCROnly(ctx, QStringLiteral("401")), 30.3);
    EXPECT_EQ(SumTemplateAccountDBOnly(ctx, QStringLiteral("401")), 5.05);
    EXPECT_EQ(SumTemplateAccountPreviousYearCROnly(ctx, QStringLiteral("401")), 4);
    EXPECT_EQ(SumTemplateAccountPreviousYearDBOnly(ctx, QStringLiteral("401")), 3);
    EXPECT_EQ(SumTemplateAccountDBOnly(ctx, QStringLiteral("499")), 0);
    EXPECT_EQ(SumTemplateAccountCROnly(ctx.WithWorkingYear(2022), QStringLiteral("401")), 4);
    // The range of the year and template account stays set.
    SumTemplateAccountCROnly(ctx, QStringLiteral("401"));
    EXPECT_EQ(c.ws().TableBalance->recordCount(), 2);
}

// The partners' halves of 451 read the accounts of their template account, rolled up, in the year and
// the year before; an account coded as the half itself counts once, the other half not at all.
TEST(ValueEnginePartners, HalvesOf451ReadTheAccountsOfTheirTemplateAccount) {
    CellCompany c;
    // DEBIT, CREDIT, SOLDEDB, SOLDECR, then the year before.
    c.AddAccount(QStringLiteral("4511"), QStringLiteral("451DB"), {800, 100, 700, 0, 400, 0, 400, 0});
    c.AddAccount(QStringLiteral("451DB"), QStringLiteral("451DB"), {50, 0, 50, 0, 0, 0, 0, 0});
    c.AddAccount(QStringLiteral("4512"), QStringLiteral("451CR"), {0, 500, 0, 500, 0, 300, 0, 300});
    c.RollUp();
    const struct {
        const char *list;
        K kind;
        double value;
    } cases[] = {
        {"451DB", K::DBOnly, 750},           {"451DB", K::DB, 750},
        {"451DB", K::PreviousYearDBOnly, 400}, {"451DB", K::CROnly, 0},
        {"451CR", K::CROnly, 500},           {"451CR", K::PreviousYearCROnly, 300},
        {"451CR", K::CR, 500},               {"451CR\n459", K::CROnly, 500},
    };
    for (const auto &k : cases) {
        const QStringList lines = QString::fromLatin1(k.list).split(QLatin1Char('\n'));
        EXPECT_EQ(SumAccountList(c.context(), k.kind, lines).toDouble(), k.value) << k.list << " " << int(k.kind);
    }
    // The debit alone of a stored list.
    c.AddCell(QStringLiteral("CH11_290_1"), CellCompany::kYear, QStringLiteral("451DB"));
    EXPECT_EQ(CalcDefaultValueDebit(c.context(), QStringLiteral("CH11_290_1")), 850);
}

// A list is a set of accounts: however its lines repeat or overlap, each account counts once, an
// exclusion takes out whatever it covers, and what the figure sums is exactly what the listing reads.
TEST(ValueEngineLists, EachAccountOnceAndTheFigureIsWhatTheListReads) {
    CellCompany c;
    const std::pair<const char *, double> accounts[] = {{"62641", 3000.5}, {"62644", 47.43}, {"62651", 100}, {"6211", 7}};
    for (const auto &[code, debit] : accounts) c.AddAccount(QLatin1String(code), QLatin1String(code).left(3), {debit, 0, debit, 0});
    c.RollUp();
    const struct {
        const char *lines;
        double figure;
    } cases[] = {
        {"6264\n-62644\n-62644", 3000.5},  // an exclusion repeated takes out once
        {"6264\n-6264\n-6264", 0},         // an exclusion of the entry itself leaves nothing
        {"6264\n6264", 3047.93},           // an entry repeated reads once
        {"6264\n-62", 0},                  // an exclusion above the entry covers it whole
        {"62\n6264\n62644", 3154.93},      // entries under another read once
        {"626\n-6264\n62644", 100},       // an entry under an exclusion is out
        {"-62644\n6264", 3000.5},          // the order of the lines does not matter
        {"٦٢٦٤\n−62644", 3000.5},           // Arabic-Indic digits and the sign "−" of an older file
        {" 6264 \n- 62644", 3000.5},        // blanks
        {"-\n--62\n6x\n6211", 7},          // lines that read nothing beside one that does
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.lines);
        const QStringList lines = QString::fromUtf8(k.lines).split(QLatin1Char('\n'));
        EXPECT_EQ(SumAccountList(c.context(), K::DB, lines).toDouble(), k.figure);
        double listed = 0;
        for (const auto &[code, debit] : accounts)
            if (AccountListReads(lines, QLatin1String(code), QLatin1String(code).left(3))) listed += debit;
        EXPECT_DOUBLE_EQ(listed, k.figure);
    }
}

// Statement 12's year-before lines over a trial balance: purchases on 601 and 602, a change in stock
// on 605, sales on 701 (the year before's amounts last).
class YearBeforeInASession : public ::testing::Test {
protected:
    void SetUp() override {
        c.AddAccount(QStringLiteral("601100"), QStringLiteral("601"), {1, 0, 1, 0, 500, 0, 500, 0});
        c.AddAccount(QStringLiteral("602100"), QStringLiteral("602"), {1, 0, 1, 0, 120, 0, 120, 0});
        c.AddAccount(QStringLiteral("605100"), QStringLiteral("605"), {1, 0, 1, 0, 300, 0, 300, 0});
        c.AddAccount(QStringLiteral("701100"), QStringLiteral("701"), {0, 1, 0, 1, 0, 2000, 0, 2000});
        c.RollUp();
    }
    std::vector<double> Figures() {
        const CellContext ctx = c.context();
        std::vector<double> f;
        for (const char *cell : {"CH12_601_3", "CH12_605_3", "CH12_700_3", "CH12_135_3"})
            f.push_back(CalcDefaultTotal(ctx, K::PreviousYearCR, QLatin1String(cell)).Amount().toDouble());
        return f;
    }
    // As the account-list dialog and a screen's loading write a record's list.
    void Write(const char *aCell, int aYear, const CellChanges &aChanges) {
        CellStore store(*c.context().TblAccCmpnt());
        const CellKey key = CellKey::ForYear(QLatin1String(aCell), aYear);
        if (!store.Find(key)) store.Create(key, {TAmount(), QString(), aChanges.OldAccount.value_or(QString()), QString()});
        store.Write(aChanges);
    }
    static CellChanges UsersList(const char *aList) {
        CellChanges changes;
        changes.NewAccount = QLatin1String(aList);
        changes.Overridden = true;
        return changes;
    }
    static CellChanges DesignList(const char *aList) {
        CellChanges changes;
        changes.OldAccount = QString::fromLatin1(aList).replace(QLatin1Char(','), QStringLiteral("\r\n"));
        return changes;
    }
    CellCompany c;
};

// A list reading session (a screen's loading, a print run, an export) reads each year-before line
// once for all the figures that take it; a list written meanwhile is read again: the figures in the
// session are those read afresh after it.
TEST_F(YearBeforeInASession, FiguresFollowTheListsWrittenMeanwhile) {
    CellChanges reset;
    reset.Overridden = false;
    const struct {
        const char *what;
        std::function<void()> change;
    } steps[] = {
        {"a user's list set on a line of the year before", [&] { Write("CH12_601_3", 2023, UsersList("602")); }},
        {"a design list of the year before written", [&] { Write("CH12_605_1", 2022, DesignList("605,602")); }},
        {"the user's list reset", [&] { Write("CH12_601_3", 2023, reset); }},
        {"the design list of the year before changed", [&] { Write("CH12_605_1", 2022, DesignList("605")); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<double> before, inSession;
        {
            const ListReadingSession session;
            before = Figures();
            step.change();
            inSession = Figures();
        }
        const std::vector<double> afresh = Figures();
        EXPECT_NE(afresh, before);
        EXPECT_EQ(inSession, afresh);
    }
}

// A session reads each line of the working year once for its figure and the listing; the line's
// own record written meanwhile (created with its design list, its design list changed, a user's list
// set) is read again, and another line's design list leaves it alone.
TEST_F(YearBeforeInASession, WorkingYearLinesFollowTheirRecordWrittenMeanwhile) {
    const auto figure = [this] { return CalcDefaultTotal(c.context(), K::DB, QStringLiteral("CH12_605_1")).Amount().toDouble(); };
    const struct {
        const char *what;
        std::function<void()> change;
        bool changes;
    } steps[] = {
        {"the record created with its design list", [&] { Write("CH12_605_1", 2023, DesignList("605,602")); }, true},
        {"its design list changed", [&] { Write("CH12_605_1", 2023, DesignList("605")); }, true},
        {"another line's design list changed", [&] { Write("CH12_601_1", 2023, DesignList("601,602")); }, false},
        {"a user's list set on it", [&] { Write("CH12_605_1", 2023, UsersList("601,602")); }, true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        double before = 0, inSession = 0;
        {
            const ListReadingSession session;
            before = figure();
            step.change();
            inSession = figure();
        }
        const double afresh = figure();
        EXPECT_EQ(afresh != before, step.changes);
        EXPECT_EQ(inSession, afresh);
    }
}

// A session keeps the rows of the roll-up its lines looked up; the roll-up done again, or one of its
// rows written, meanwhile is read again.
TEST_F(YearBeforeInASession, WorkingYearLinesFollowTheRollUpWrittenMeanwhile) {
    Write("CH12_601_1", 2023, DesignList("601"));
    Write("CH12_605_1", 2023, DesignList("605,601"));
    const auto figures = [this] {
        std::vector<double> f;
        for (const char *cell : {"CH12_601_1", "CH12_605_1"})
            f.push_back(CalcDefaultTotal(c.context(), K::DB, QLatin1String(cell)).Amount().toDouble());
        return f;
    };
    const struct {
        const char *what;
        std::function<void()> change;
    } steps[] = {
        {"the trial balance rolled up again with one more account",
         [&] {
             c.AddAccount(QStringLiteral("601200"), QStringLiteral("601"), {1000, 0, 1000, 0, 700, 0, 700, 0});
             c.RollUp();
         }},
        {"a row of the roll-up written through its table",
         [&] {
             TTableBalanceToBePrinted &rows = *c.context().TableBalanceToBePrinted();
             rows.ReadFieldsOnly({});
             rows.SetOrderByYearAcc(2023, QStringLiteral("601"));
             ASSERT_TRUE(rows.hasCurrentRecord());
             rows.edit();
             rows.FldWrAmount(TTableBalanceToBePrinted::DEBIT, TAmount::fromInt(5000));
             rows.FldWrAmount(TTableBalanceToBePrinted::DEBITPREVYEAR, TAmount::fromInt(4000));
             rows.post();
         }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<double> before, inSession;
        {
            const ListReadingSession session;
            before = figures();
            step.change();
            inSession = figures();
        }
        const std::vector<double> afresh = figures();
        EXPECT_NE(afresh, before);
        EXPECT_EQ(inSession, afresh);
    }
}

// A screen keeps what its loading read for the listing of its first showing: a list written between
// the two, with no session open, is read again.
TEST_F(YearBeforeInASession, AKeptReadingFollowsAListWrittenBetweenItsSessions) {
    ListReadingKeep keep;
    std::vector<double> loaded, shown;
    {
        const ListReadingSession loading(keep);
        loaded = Figures();
    }
    Write("CH12_601_3", 2023, UsersList("602"));
    {
        const ListReadingSession showing(keep);
        shown = Figures();
    }
    const std::vector<double> afresh = Figures();
    EXPECT_NE(afresh, loaded);
    EXPECT_EQ(shown, afresh);
}

TEST_F(ValueEngineTest, StoredValues) {
    c.AddCell(QStringLiteral("CH13_1_1"), 2023, {}, false, {}, 12.3456, QStringLiteral("نص"));
    c.AddCell(QStringLiteral("CH13_2_1"), 2023, {}, true, {}, 7);
    c.AddCell(QStringLiteral("CH13_2_1"), 2022, {}, false, {}, 8);
    CellContext ctx = c.context();
    EXPECT_EQ(GetLocationAmount(ctx, QStringLiteral("ch13_1_1")), 12.3456);
    EXPECT_EQ(GetLocationIdentif(ctx, QStringLiteral("ch13_1_1")), QStringLiteral("نص"));
    EXPECT_EQ(GetLocationAmount(ctx, QStringLiteral("CH13_2_1"), 2022), 8);
    EXPECT_EQ(GetLocationAmount(ctx, QStringLiteral("CH13_9_1")), 0);
    EXPECT_EQ(GetLocationIdentif(ctx, QStringLiteral("CH13_9_1")), QString());
    EXPECT_TRUE(IsLocationOverridden(ctx, QStringLiteral("ch13_2_1")));
    EXPECT_FALSE(IsLocationOverridden(ctx, QStringLiteral("CH13_1_1")));
    EXPECT_FALSE(IsLocationOverridden(ctx, QStringLiteral("CH13_9_1")));
    EXPECT_FALSE(IsLocationOverridden(ctx.WithWorkingYear(2022), QStringLiteral("CH13_2_1")));
}

TEST_F(ValueEngineTest, StoreDefaultUnlessOverridden) {
    c.AddCell(QStringLiteral("CH13_2_1"), 2023, {}, true, {}, 7);
    c.AddCell(QStringLiteral("CH13_3_1"), 2023, {}, false, {}, 7);
    struct Case {
        const char *code;
        double stored;  // the result and the AMOUNT afterwards
    };
    const Case cases[] = {
        {"CH13_2_1", 7},        // overridden: left alone
        {"ch13_3_1", 1.23457},  // present: the value, to four decimals
        {"ch13_4_1", 1.23457},  // missing: appended under the upper-cased code
    };
    CellContext ctx = c.context();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.code);
        const TAmount expected = Amt(k.stored);
        EXPECT_EQ(StoreDefaultUnlessOverridden(ctx, QString::fromUtf8(k.code), 0, Amt(1.23456789)), expected);
        EXPECT_EQ(GetLocationAmount(ctx, QString::fromUtf8(k.code)), expected);
    }
    EXPECT_FALSE(IsLocationOverridden(ctx, QStringLiteral("CH13_4_1")));
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CODE || YEAR FROM AccComponents WHERE CODE LIKE 'CH13_4%'")),
              QStringLiteral("CH13_4_12023"));
    EXPECT_EQ(StoreDefaultUnlessOverridden(ctx, QStringLiteral("CH13_5_1"), 2021, Amt(5)), Amt(5));
    EXPECT_EQ(GetLocationAmount(ctx, QStringLiteral("CH13_5_1"), 2021), Amt(5));
}

TEST(AmountTextTest, UnformatAmountText) {
    EXPECT_EQ(UnformatAmountText(QStringLiteral("(1,250)")), QStringLiteral("-1250"));
    EXPECT_EQ(UnformatAmountText(QStringLiteral("1,234,567.5")), QStringLiteral("1234567.5"));
    EXPECT_EQ(UnformatAmountText(QString()), QString());
}

TEST(AmountTextTest, StrToAmountOrDefault) {
    struct Case {
        const char *text;
        std::int64_t scaled;
    };
    const Case cases[] = {
        {"", 0},
        {"12.5", 125000},
        {" -3 ", -30000},
        {"1e3", 10000000},
        {".5", 5000},
        {"7.", 70000},
        {"abc", -10000},
        {"1,250", -10000},
        {"1.2.3", -10000},
        {"inf", -10000},
        {"1e999", -10000},
        {"-", -10000},
        // Read as the decimal it is, to the last ten-thousandth, ties to even past it.
        {"35000000000000.01", 350000000000000100},
        {"900000000000000.55", 9000000000000005500},
        {"-922337203685477", -9223372036854770000},
        {"0.00005", 0},
        {"0.00015", 2},
    };
    for (const Case &k : cases)
        EXPECT_EQ(StrToAmountOrDefault(QString::fromUtf8(k.text), Amt(-1)), TAmount::fromScaled(k.scaled)) << k.text;
    for (const char *past : {"922337203685477.0001", "-922337203685478", "1e300"})
        EXPECT_THROW(StrToAmountOrDefault(QString::fromUtf8(past), TAmount()), AmountOverflow) << past;
}

TEST(AmountTextTest, NoOperation) {
    NoOperation();
}

}  // namespace
