// The company tables: creation and seed rows, orders and ranges, and the trial-balance writer and
// its editing buffer.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <memory>

#include "core/tables/company_tables.h"
#include "core/tables/seed_data.h"
#include "support/scripted_prompts.h"
#include "zel_table_fixture.h"

using namespace zel;
using namespace zel::test;

namespace {

using B = TTableBalance;
using F = TTblBufBalance;

// Counts with plain SQL, so neither the order nor the range set on an open table object affects
// the result.
int Count(CompanyFixture &fx, const QString &table) {
    return fx.raw(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
}

// Walks whatever order and range the caller has set, so the result shows both which lines are in
// the range and their sequence. The cursor is left at the end, and a caller that reads fields
// afterwards has to reposition it first.
template <class T>
QList<int> Lines(T &t) {
    QList<int> out;
    for (t.first(); !t.eof(); t.next()) out << t.FldRdInteger(T::LINE);
    return out;
}

// A trial-balance line with only the amounts a test cares about.
struct Line {
    // Tests fill this by position: line, year, account, template account, then debit, credit,
    // debit balance and credit balance. Trailing amounts left out are zero.
    int line;
    int year;
    const char *acc;
    const char *equiv;
    double debit = 0, credit = 0, soldeDb = 0, soldeCr = 0;
};

// AddRecord takes the credit before the debit, the reverse of Line, so the two are swapped in this
// call. The four zeros after the year are the previous-year amounts.
void Add(TTableBalance &t, const Line &l) {
    t.AddRecord(QLatin1String(l.acc), l.credit, l.debit, l.soldeDb, l.soldeCr, l.line, l.year, 0, 0, 0, 0,
                QStringLiteral("حساب ") + QLatin1String(l.acc), false, QLatin1String(l.equiv));
}

// Writes the fields one at a time, as an edit in the grid would. The chart code and the
// previous-year amounts are not set here, so any previous-year figure seen after a save was worked
// out by the save.
void AddToBuffer(TTblBufBalance &t, const Line &l) {
    t.append();
    t.FldWrInteger(F::LINE, l.line);
    t.FldWrInteger(F::YEAR, l.year);
    t.FldWrString(F::ACCCODE, QLatin1String(l.acc));
    t.FldWrString(F::EQUIVACCOUNT, QLatin1String(l.equiv));
    t.FldWrString(F::TEMPLATEACCOUNT, QLatin1String(l.equiv));
    t.FldWrString(F::ACCNAME, QStringLiteral("حساب ") + QLatin1String(l.acc));
    t.FldWrAmount(F::DEBIT, TAmount::fromDouble(l.debit));
    t.FldWrAmount(F::CREDIT, TAmount::fromDouble(l.credit));
    t.FldWrAmount(F::SOLDEDB, TAmount::fromDouble(l.soldeDb));
    t.FldWrAmount(F::SOLDECR, TAmount::fromDouble(l.soldeCr));
    t.post();
}

// The amounts of the Balance line (aLine, aYear), in field order from DEBIT to SOLDECRPREVYEAR.
QList<double> Amounts(TTableBalance &t, int aLine, int aYear) {
    // The table stays on this one-line range, and tests rely on it: the FldRdString calls that
    // follow Amounts read the same line. A test that needs the whole year again must set another
    // order.
    t.SetOrderPrimaryKeys({aLine, aYear});
    QList<double> out;
    // An empty list means the line does not exist, which keeps it distinct from a line whose eight
    // amounts are all zero.
    if (!t.HasRecords()) return out;
    // Relies on the eight amount fields having consecutive indexes. A field inserted between them
    // would shift every expected list.
    for (int f = B::DEBIT; f <= B::SOLDECRPREVYEAR; ++f) out << t.FldRdAmount(f).toDouble();
    return out;
}

}  // namespace

TEST(CompanyTables, FirstOpeningCreatesTheTenTablesAndSeedsTwoOfThemOnce) {
    CompanyFixture fx;
    for (const TZelTableClassEntry &entry : ZelTableClasses()) {
        // The caller owns the table that PublicTableOf returns, so each one is released before the
        // next is opened.
        std::unique_ptr<TZelCustomTable> t(TZelCustomTable::PublicTableOf(*entry.tableClass));
        ASSERT_TRUE(t && t->active()) << qPrintable(entry.tableClass->ClassName());
    }
    EXPECT_EQ(ZelTableClasses().size(), 10);
    EXPECT_EQ(Count(fx, "ChartTemplate"), 163);
    EXPECT_EQ(Count(fx, "IncomeTax"), IncomeTaxRows().size());
    EXPECT_EQ(Count(fx, "AccComponents"), 0);
    EXPECT_EQ(fx.raw("SELECT NAME FROM ChartTemplate WHERE CODE='451CR'"), QStringLiteral("حسابات الشركاء الجارية الدائنة "));
    EXPECT_EQ(fx.raw("SELECT NAME FROM ChartTemplate WHERE CODE='741'"), QStringLiteral("اعانات  للإستثمار للبضائع"));
    // Creating and seeding the tables must not ask the user anything.
    EXPECT_TRUE(scriptedPrompts().all().empty());

    // A later run opens the same folder: its tables are there, so nothing is added.
    TableCompany again(QStringLiteral("ACME"), fx.folder());
    // PublicTable takes its company from the current one, so the switch has to come before the two
    // tables are opened.
    SetCurrentCompany(&again);
    std::unique_ptr<TTableTemplateChart> chart(TTableTemplateChart::PublicTable());
    std::unique_ptr<TTblIncomeTax> tax(TTblIncomeTax::PublicTable());
    EXPECT_EQ(chart->GetCompany(), &again);
    EXPECT_EQ(chart->recordCount(), 163);
    EXPECT_EQ(tax->recordCount(), IncomeTaxRows().size());
    // Both tables belong to the second company object, so they are released while it is still
    // current. The fixture's company is then made current again before the second object goes out
    // of scope.
    chart.reset();
    tax.reset();
    SetCurrentCompany(&fx.company());
}

TEST(CompanyTables, IncomeTaxLookupAndRoundingUnit) {
    CompanyFixture fx;
    std::unique_ptr<TTblIncomeTax> found(TTblIncomeTax::PublicFind(QStringLiteral("741004")));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->FldRdAmount(TTblIncomeTax::PERCENTAGE), TAmount::fromInt(60));
    // A code that is not in the table gives a null pointer, not a table standing on some other
    // row.
    EXPECT_EQ(TTblIncomeTax::PublicFind(QStringLiteral("741005")), nullptr);

    const std::pair<int, int> units[] = {{2023, 1000}, {2024, 10000}, {2030, 10000}};
    for (auto [year, unit] : units) EXPECT_EQ(TTblIncomeTax::GetIncomeTaxRoundingAmount(year), unit) << year;
}

TEST(CompanyTables, BalanceOrdersSelectTheirIndexAndRange) {
    CompanyFixture fx;
    auto *t = new TTableBalance(fx.owner());
    for (const Line &l : {Line{1, 2023, "512001", "512"}, Line{2, 2023, "411001", "411"}, Line{3, 2023, "411002", "400"},
                          Line{4, 2022, "512001", "512"}, Line{5, 2022, "411001", "411"}})
        Add(*t, l);

    const struct {
        const char *what;
        std::function<void()> order;
        QList<int> lines;
    } cases[] = {
        {"account code", [&] { t->SetOrderByAccountCode("512001"); }, {1, 4}},
        {"year and code", [&] { t->SetOrderByYearAccountCode(); }, {5, 4, 2, 3, 1}},
        {"one year", [&] { t->SetOrderBySpecificYear(2023); }, {2, 3, 1}},
        {"year, code", [&] { t->SetOrderByYearAcc(2023, "411002"); }, {3}},
        {"year, code, template", [&] { t->SetOrderByYearAcc(2022, "512001", "512"); }, {4}},
        {"year, code, other template", [&] { t->SetOrderByYearAcc(2022, "512001", "411"); }, {}},
        {"year, template", [&] { t->SetOrderByYearTemplateAcc(2023, "411"); }, {2}},
        {"year's templates", [&] { t->SetOrderByYearTemplates(2023); }, {3, 2, 1}},
        {"templates", [&] { t->SetOrderByTemplateAccount(); }, {5, 4, 3, 2, 1}},
    };
    for (const auto &c : cases) {
        c.order();
        EXPECT_EQ(Lines(*t), c.lines) << c.what;
    }
}

TEST(CompanyTables, BufferAndPrintedBalanceOrders) {
    CompanyFixture fx;
    auto *buf = new TTblBufBalance(fx.owner());
    for (const Line &l : {Line{1, 2023, "512001", "512"}, Line{2, 2023, "411001", "411"}, Line{3, 2022, "411001", "400"}})
        AddToBuffer(*buf, l);
    const struct {
        const char *what;
        std::function<void()> order;
        QList<int> lines;
    } cases[] = {
        {"account code", [&] { buf->SetOrderByAccountCode("411001"); }, {2, 3}},
        {"account, template", [&] { buf->SetOrderByAccTemplateCode("512001", "512"); }, {1}},
        {"template", [&] { buf->SetOrderByTemplateCode("411"); }, {2}},
        {"year and code", [&] { buf->SetOrderByYearAccountCode(); }, {3, 2, 1}},
        {"one year", [&] { buf->SetOrderBySpecificYear(2023); }, {2, 1}},
        {"year, code", [&] { buf->SetOrderByYearAcc(2022, "411001"); }, {3}},
        {"year, template", [&] { buf->SetOrderByYearTemplateAccount(2023, "512"); }, {1}},
        {"year's templates", [&] { buf->SetOrderByYearTempAcc(2023); }, {2, 1}},
        {"templates", [&] { buf->SetOrderByTemplateAccount(); }, {3, 2, 1}},
    };
    for (const auto &c : cases) {
        c.order();
        EXPECT_EQ(Lines(*buf), c.lines) << c.what;
    }

    // Only the terminal lines of a template account.
    using P = TTableBalanceToBePrinted;
    auto *prt = new P(fx.owner());
    // The three rows share year and template, so only the terminal flag can separate them.
    const struct { int line; const char *acc; bool terminal; } rows[] = {{1, "51", false}, {2, "512", true}, {3, "5120", true}};
    for (const auto &r : rows) {
        prt->append();
        prt->FldWrInteger(P::LINE, r.line);
        prt->FldWrInteger(P::YEAR, 2023);
        prt->FldWrString(P::ACCCODE, r.acc);
        prt->FldWrString(P::TEMPLATEACCOUNT, "512");
        prt->FldWrBoolean(P::ISTERMINAL, r.terminal);
        prt->post();
    }
    prt->SetOrderByYearTerminalTempAccount(2023, "512");
    EXPECT_EQ(Lines(*prt), (QList<int>{2, 3}));
    prt->SetOrderByYearTemplateAccount(2023, "512");
    EXPECT_EQ(Lines(*prt), (QList<int>{1, 2, 3}));
}

TEST(CompanyTables, AddRecordReplacesCodesAndAddsBalancesOnTheSameLine) {
    CompanyFixture fx;
    auto *t = new TTableBalance(fx.owner());
    t->AddRecord("512001", 40, 100, 60, 0, 7, 2023, 1, 2, 3, 4, "بنك", false, "512");
    // Same line and year as the first call, so it updates that record: debit and credit become 8
    // and 5, while the balances add up to 60 + 10.5 = 70.5 and 0 + 2.25 = 2.25. The previous-year
    // amounts add up too, 1 + 10 = 11 and so on.
    t->AddRecord("530001", 5, 8, 10.5, 2.25, 7, 2023, 10, 20, 30, 40, "صندوق", true, "530");
    t->AddRecord("512001", 1, 1, 1, 1, 7, 2024, 0, 0, 0, 0, "بنك", false, "512");
    EXPECT_EQ(t->indexName(), "PRIMARY");
    EXPECT_EQ(t->recordCount(), 1) << "left on the range of the line written";
    EXPECT_EQ(t->FldRdInteger(B::YEAR), 2024);

    EXPECT_EQ(Count(fx, "Balance"), 2) << "the account code plays no part in finding the line";
    // This call also moves the table from the 2024 line back to the 2023 one, which the field
    // checks below read.
    EXPECT_EQ(Amounts(*t, 7, 2023), (QList<double>{8, 5, 70.5, 2.25, 11, 22, 33, 44}));
    EXPECT_EQ(t->FldRdString(B::ACCCODE), "530001");
    // AddRecord has no argument for the chart code; it is filled from the account code. Its last
    // argument likewise fills both EQUIVACCOUNT and TEMPLATEACCOUNT.
    EXPECT_EQ(t->FldRdString(B::CHARTCODE), "530001");
    EXPECT_EQ(t->FldRdString(B::ACCNAME), "صندوق");
    EXPECT_TRUE(t->FldRdBoolean(B::NOTINTEMPLATE));
    EXPECT_EQ(t->FldRdString(B::EQUIVACCOUNT), "530");
    EXPECT_EQ(t->FldRdString(B::TEMPLATEACCOUNT), "530");
}

// Last year's trial balance and this year's, with a prior-year amount AddRecord gave it.
class BufferRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        balance = new TTableBalance(fx.owner());
        buffer = new TTblBufBalance(fx.owner());
        Add(*balance, {1, 2023, "512001", "512", 100, 40, 60, 0});
        Add(*balance, {2, 2023, "411001", "411", 10, 30, 0, 20});
        // The sevens would show up in the sums if a save matched last year's lines by account
        // alone: the previous debit of 512001 would be 107 instead of 100.
        Add(*balance, {3, 2023, "512001", "513", 7, 7, 7, 7});  // same account, another template account
        balance->AddRecord("512001", 50, 200, 150, 0, 1, 2024, 100, 40, 60, 0, "بنك", false, "512");
        Add(*balance, {7, 2024, "601001", "601", 1, 1, 1, 1});
    }
    CompanyFixture fx;
    TTableBalance *balance = nullptr;
    TTblBufBalance *buffer = nullptr;
};

TEST_F(BufferRoundTrip, LoadCopiesTheYearButNotLastYearsMovements) {
    buffer->LoadDataFormBalTable(2024);
    buffer->SetOrderPrimary();
    EXPECT_EQ(Lines(*buffer), (QList<int>{1, 7}));
    buffer->first();
    EXPECT_EQ(buffer->FldRdInteger(F::YEAR), 2024);
    EXPECT_EQ(buffer->FldRdString(F::ChartCODE), "512001");
    EXPECT_EQ(buffer->FldRdString(F::TEMPLATEACCOUNT), "512");
    EXPECT_EQ(buffer->FldRdString(F::ACCNAME), "بنك");
    EXPECT_EQ(buffer->FldRdAmount(F::DEBIT), TAmount::fromInt(200));
    EXPECT_EQ(buffer->FldRdAmount(F::SOLDEDB), TAmount::fromInt(150));
    // Balance holds 100 and 40 as the previous debit and credit of this line, yet the load leaves
    // both at zero. The previous balance of 60 is carried over.
    EXPECT_EQ(buffer->FldRdAmount(F::DEBITPREVYEAR), TAmount());
    EXPECT_EQ(buffer->FldRdAmount(F::CREDITPREVYEAR), TAmount());
    EXPECT_EQ(buffer->FldRdAmount(F::SOLDEDBPREVYEAR), TAmount::fromInt(60));

    // Loading replaces the buffer's content instead of adding to it, so the two lines of 2024 must
    // be gone.
    buffer->LoadDataFormBalTable(2019);
    EXPECT_EQ(buffer->recordCount(), 0) << "a year without lines leaves the buffer empty";
}

TEST_F(BufferRoundTrip, SaveReplacesTheYearWithPreviousYearSumsOfTheSameAccountAndTemplate) {
    buffer->LoadDataFormBalTable(2024);
    // The range holds the single line of 601001, which makes it the current record for the delete.
    buffer->SetOrderByAccountCode("601001");
    buffer->deleteRecord();  // dropped from the year
    AddToBuffer(*buffer, {2, 2024, "411001", "411", 5, 0, 5, 0});
    AddToBuffer(*buffer, {9, 1999, "600001", "601", 3, 0, 3, 0});  // no line last year; its YEAR is ignored
    AddToBuffer(*buffer, {5, 2024, "700001", "701", 1, 2, 3, 4});
    AddToBuffer(*buffer, {5, 2024, "700002", "702", 10, 20, 30, 40});  // same LINE: merged into one line
    // Lifts the one-account range set for the delete, so that the whole buffer is in view when the
    // save begins.
    buffer->SetOrderPrimary();

    buffer->SaveBufferToBalanceTable(2024);

    balance->SetOrderBySpecificYear(2024);
    EXPECT_EQ(balance->recordCount(), 4);
    EXPECT_EQ(Amounts(*balance, 1, 2024), (QList<double>{200, 50, 150, 0, 100, 40, 60, 0}));
    // The buffer row had no previous-year amounts. 10, 30, 0 and 20 come from the 2023 line with
    // the same account and template.
    EXPECT_EQ(Amounts(*balance, 2, 2024), (QList<double>{5, 0, 5, 0, 10, 30, 0, 20}));
    EXPECT_EQ(Amounts(*balance, 9, 2024), (QList<double>{3, 0, 3, 0, 0, 0, 0, 0}));
    // The merge follows AddRecord's rule: the later row's debit and credit replace the earlier
    // ones, while the balances add up to 3 + 30 = 33 and 4 + 40 = 44.
    EXPECT_EQ(Amounts(*balance, 5, 2024), (QList<double>{10, 20, 33, 44, 0, 0, 0, 0}));
    EXPECT_EQ(balance->FldRdString(B::ACCCODE), "700002");
    EXPECT_EQ(balance->FldRdString(B::TEMPLATEACCOUNT), "702");
    EXPECT_TRUE(Amounts(*balance, 7, 2024).isEmpty());
    balance->SetOrderBySpecificYear(2023);
    EXPECT_EQ(balance->recordCount(), 3) << "other years stay";
    EXPECT_FALSE(buffer->controlsDisabled());

    // The saved year loads back line for line.
    buffer->LoadDataFormBalTable(2024);
    buffer->SetOrderPrimary();
    EXPECT_EQ(Lines(*buffer), (QList<int>{1, 2, 5, 9}));
}

TEST_F(BufferRoundTrip, AFailedSaveLeavesTheYearAsItWas) {
    // Makes SQLite reject one particular account, so the save fails on a chosen row while the
    // others are acceptable.
    fx.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON Balance WHEN NEW.ACCCODE = 'BAD' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    buffer->LoadDataFormBalTable(2024);
    AddToBuffer(*buffer, {8, 2024, "BAD", "999", 1, 1, 1, 1});
    buffer->SetOrderPrimary();
    EXPECT_THROW(buffer->SaveBufferToBalanceTable(2024), dataset::DbError);

    // No insert or edit may be left pending on the table after the failure.
    EXPECT_EQ(balance->state(), dataset::DataSetState::Browse);
    EXPECT_EQ(Amounts(*balance, 1, 2024), (QList<double>{200, 50, 150, 0, 100, 40, 60, 0}));
    EXPECT_EQ(Amounts(*balance, 7, 2024), (QList<double>{1, 1, 1, 1, 0, 0, 0, 0}));
    balance->SetOrderBySpecificYear(2024);
    EXPECT_EQ(balance->recordCount(), 2);
    EXPECT_FALSE(buffer->controlsDisabled()) << "the grid is not left frozen";
}

// Values written around the accessors: the copy converts them as reading and writing each
// record through the accessors would, and leaves the years outside the range alone.
TEST(CompanyTables, LoadingTheBufferConvertsTheYearAsTheAccessorsWould) {
    CompanyFixture fx;
    auto *buffer = new TTblBufBalance(fx.owner());
    buffer->TblBalance().SetOrderPrimary();  // creates the table
    // Raw SQL can store what the accessors would not: NULL amounts and flags, a NULL line number,
    // and an account code of twelve characters. The 2023 row has similar gaps, to show that it is
    // not touched.
    fx.db().exec("INSERT INTO Balance (LINE, YEAR, ACCCODE, ACCNAME, DEBIT, CREDIT, SOLDEDB, SOLDECR, SOLDEDBPREVYEAR, "
                 "SOLDECRPREVYEAR, CHARTCODE, NOTINTEMPLATE, EQUIVACCOUNT, TEMPLATEACCOUNT) VALUES "
                 "(1, 2024, '512001', 'بنك', NULL, 1, 1, 25000, 12346, NULL, 'x', NULL, '', '512'), "
                 "(NULL, 2024, '1234567890AB', NULL, 70000, 80000, 90000, 100000, 110000, 120000, 'y', 1, '411', NULL), "
                 "(3, 2023, '601001', 'مشتريات', NULL, 10000, 10000, 10000, 10000, 10000, 'z', NULL, '601', '601')");
    buffer->LoadDataFormBalTable(2024);

    // In the order of the year's index: the longer code first.
    EXPECT_EQ(fx.raw("SELECT group_concat(r, ' | ') FROM (SELECT LINE || ',' || YEAR || ',' || quote(ACCCODE) || ',' || "
                     "quote(ChartCODE) || ',' || quote(ACCNAME) || ',' || NOTINTEMPLATE || ',' || quote(EQUIVACCOUNT) || "
                     "',' || quote(TEMPLATEACCOUNT) AS r FROM BufBalance ORDER BY rowid)"),
              QStringLiteral("0,2024,'123456789','123456789',NULL,1,'411',NULL | 1,2024,'512001','512001','بنك',0,NULL,'512'"));
    // Amounts in ten-thousandths, as FldRdAmount reads them; the previous-year movements are not
    // carried over.
    EXPECT_EQ(fx.raw("SELECT DEBIT = 0 AND CREDIT = 1 AND SOLDEDB = 1 AND SOLDECR = 25000 AND DEBITPREVYEAR = 0 "
                     "AND CREDITPREVYEAR = 0 AND SOLDEDBPREVYEAR = 12346 AND SOLDECRPREVYEAR = 0 AND typeof(DEBIT) = 'integer' "
                     "FROM BufBalance WHERE LINE = 1"),
              "1");
    // Reading a NULL amount or Boolean through the accessors writes its zero back: the year's rows
    // are repaired, the other year's are not.
    EXPECT_EQ(fx.raw("SELECT quote(DEBIT) || ',' || quote(NOTINTEMPLATE) || ',' || quote(SOLDECRPREVYEAR) FROM Balance "
                     "WHERE LINE = 1"),
              "0,0,0");
    EXPECT_EQ(fx.raw("SELECT quote(DEBIT) || ',' || quote(NOTINTEMPLATE) FROM Balance WHERE YEAR = 2023"), "NULL,NULL");
    // Both cursors stand where a walk copying the rows leaves them.
    EXPECT_EQ(buffer->FldRdString(F::ACCCODE), "512001");
    EXPECT_TRUE(buffer->TblBalance().eof());
    // At the end of the walk the last record copied can still be read.
    EXPECT_EQ(buffer->TblBalance().FldRdString(B::ACCCODE), "512001");
}

TEST(CompanyTables, BufferBalanceFollowsTheCurrentCompany) {
    CompanyFixture first(QStringLiteral("FIRST"));
    auto *buffer = new TTblBufBalance(first.owner());
    Add(buffer->TblBalance(), {1, 2023, "512001", "512", 1});
    {
        // Constructing the second fixture makes its company current, and the next TblBalance call
        // must return a table of that company.
        CompanyFixture second(QStringLiteral("SECOND"));
        EXPECT_EQ(buffer->TblBalance().GetCompany(), &second.company());
        buffer->TblBalance().SetOrderPrimary();
        EXPECT_EQ(buffer->TblBalance().recordCount(), 0);
    }
    // The second company has gone with its block, so the first is made current again before the
    // buffer asks for its table.
    SetCurrentCompany(&first.company());
    EXPECT_EQ(buffer->TblBalance().GetCompany(), &first.company());
    buffer->TblBalance().SetOrderPrimary();
    EXPECT_EQ(buffer->TblBalance().recordCount(), 1);
}

TEST(CompanyTables, BufferSavesIntoTheCurrentCompanyWholeOrNotAtAll) {
    CompanyFixture first(QStringLiteral("FIRST"));
    auto *buffer = new TTblBufBalance(first.owner());
    AddToBuffer(*buffer, {1, 2024, "512001", "512", 5, 0, 5, 0});
    AddToBuffer(*buffer, {2, 2024, "BAD", "999", 1, 1, 1, 1});
    buffer->SetOrderPrimary();
    {
        CompanyFixture second(QStringLiteral("SECOND"));
        EXPECT_EQ(buffer->TblBalance().GetCompany(), &second.company()) << "the year goes to the current company";
        auto *balance = new TTableBalance(second.owner());
        Add(*balance, {7, 2024, "601001", "601", 1, 1, 1, 1});
        second.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON Balance WHEN NEW.ACCCODE = 'BAD' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");

        EXPECT_THROW(buffer->SaveBufferToBalanceTable(2024), dataset::DbError);
        balance->SetOrderBySpecificYear(2024);
        EXPECT_EQ(Lines(*balance), QList<int>{7}) << "the failed save took nothing away";

        second.db().exec("DROP TRIGGER refuse");
        // The same buffer is saved again without being refilled, so the failed attempt must have
        // left its rows in place.
        buffer->SaveBufferToBalanceTable(2024);
        balance->SetOrderBySpecificYear(2024);
        EXPECT_EQ(Lines(*balance), (QList<int>{1, 2}));

        SetCurrentCompany(&first.company());
        // The buffer outlives the second company. Calling TblBalance now moves its inner table
        // back to the first company while the second still exists.
        buffer->TblBalance();
    }
}
