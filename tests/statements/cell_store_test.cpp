// The cell records: the four key forms, what a record is created with by kind of cell, reading and
// writing a cell's value, and records seen across cursors.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "cell_fixture.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "platform/dataset/query.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/value_engine.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The cell comes back without tables, so BindDefaultTables has to run on it before GotoLocation
// can reach a record. The flags are positional: account, yearless, partner. IsValueToBeStored is
// the one that makes the key yearless.
CellBinding Binding(const QString &aLocation, bool aAccount = false, bool aYearless = false, bool aPartner = false,
                 const QStringList &aLines = {}) {
    CellBinding cell;
    cell.Location = aLocation;
    cell.IsAccountType = aAccount;
    cell.IsValueToBeStored = aYearless;
    cell.ForPartnters = aPartner;
    cell.AccountCode = aLines;
    return cell;
}

// Overridden is left at its default: GetSetFieldValue takes the override as an argument of its own
// when it stores, and fills this field when it reads.
CellValue Value(TAmount aAmount, const QString &aIdentif = QString()) {
    CellValue value;
    value.Amount = aAmount;
    value.Identif = aIdentif;
    return value;
}

class CellStoreTest : public ::testing::Test {
protected:
    CellCompany c;
    // The key fields and values of the company records of a code, one line per record in key order.
    QString Records(const QString &aCode) {
        // Gives texts such as "2023|12.5|1||x" for year, amount, flag, design list and text. A
        // null amount reads "null", which keeps it apart from a stored 0.0.
        return c.Raw(QStringLiteral("SELECT group_concat(YEAR || '|' || IFNULL(AMOUNT / 10000.0, 'null') || '|' || ISOVERRIDEN || '|' || "
                                    "IFNULL(OLDACCOUNT, '') || '|' || IFNULL(IDENTIF, ''), ';') FROM "
                                    "(SELECT * FROM AccComponents WHERE CODE = :p0 ORDER BY YEAR)"),
                     {aCode});
    }
    QString PartnerRecords(const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT group_concat(PARTNERCODE || '|' || YEAR || '|' || IFNULL(IDENTIF, ''), ';') FROM "
                                    "(SELECT * FROM PartnersAccCompnts WHERE CODE = :p0 ORDER BY PARTNERCODE, YEAR)"),
                     {aCode});
    }
};

TEST(CellKeyTest, CodeIsUpperCasedInEveryForm) {
    for (const CellKey &key : {CellKey::ForYear(QStringLiteral("ch12_601_1"), 2023),
                               CellKey::Yearless(QStringLiteral("ch12_601_1"), 2023),
                               CellKey::ForPartnerYear(QStringLiteral("ch12_601_1"), QStringLiteral("p1"), 2023),
                               CellKey::ForPartnerYearless(QStringLiteral("ch12_601_1"), QStringLiteral("p1"), 2023)}) {
        EXPECT_EQ(key.Code(), QStringLiteral("CH12_601_1"));
        if (key.ForPartner()) {
            EXPECT_EQ(key.PartnerCode(), QStringLiteral("p1"));  // partner codes as they stand
        }
    }
}

TEST(CellKeyTest, AccountListsSplitAtCrLfOrLf) {
    // A line break at the end adds no entry, whereas a blank line in the middle stays as an empty
    // one and spaces around a code are kept. An empty text gives an empty list, not a list with
    // one empty code.
    EXPECT_EQ(SplitAccountList(QStringLiteral("22\r\n282")), QStringList({"22", "282"}));
    EXPECT_EQ(SplitAccountList(QStringLiteral("22\n282\r\n")), QStringList({"22", "282"}));
    EXPECT_EQ(SplitAccountList(QStringLiteral(" 22 \r\n\r\n4")), QStringList({" 22 ", "", "4"}));
    EXPECT_EQ(SplitAccountList(QString()), QStringList());
    EXPECT_EQ(JoinAccountList({"22", "282"}), QStringLiteral("22\r\n282"));
}

TEST_F(CellStoreTest, FindNeverCreatesAndYearlessFindsTheEarliestYear) {
    // The later year is added first, so finding 2021 below shows that a yearless key goes by year
    // and not by order of insertion.
    c.AddCell(QStringLiteral("CH35_1_1"), 2022, {}, false, {}, 5);
    c.AddCell(QStringLiteral("CH35_1_1"), 2021, {}, false, {}, 7);
    CellStore store(*c.ws().TblAccCmpnt);

    EXPECT_FALSE(store.Find(CellKey::ForYear(QStringLiteral("ch35_1_1"), 2023)));
    ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("ch35_1_1"), 2022)));
    EXPECT_EQ(store.Amount(), TAmount::fromInt(5));
    // The 2023 in a yearless key plays no part in this search; it is the year a record would get
    // if one had to be created.
    ASSERT_TRUE(store.Find(CellKey::Yearless(QStringLiteral("ch35_1_1"), 2023)));
    EXPECT_EQ(store.Year(), 2021);
    EXPECT_FALSE(store.Find(CellKey::Yearless(QStringLiteral("CH35_2_1"), 2023)));
    // A partner key is not looked up in the company table.
    EXPECT_FALSE(store.Find(CellKey::ForPartnerYear(QStringLiteral("CH35_1_1"), QStringLiteral("P1"), 2022)));
    // Three lookups have failed by now, and the count of two shows that none of them left a record
    // behind.
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 2);
}

TEST_F(CellStoreTest, YearZeroFindsAndCreatesNothing) {
    c.AddCell(QStringLiteral("CH12_1_1"), 2023, {});
    CellStore store(*c.ws().TblAccCmpnt);
    // Year 0 means there is no year. It must not fall back on the 2023 record of the same code,
    // and the yearless Create is refused too, because a new record has to carry a year.
    EXPECT_FALSE(store.FindOrCreate(CellKey::ForYear(QStringLiteral("CH12_1_1"), 0)));
    EXPECT_FALSE(store.Create(CellKey::Yearless(QStringLiteral("CH12_9_1"), 0)));
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 1);

    // An empty working year: the cell has no record to read or write.
    c.ws().ComboInfo = QString();
    CellBinding cell = Binding(QStringLiteral("CH12_1_1"));
    BindDefaultTables(c.context(), cell);
    EXPECT_FALSE(GotoLocation(c.context(), cell));
    // Without a record the amount reads as 0, which the caller cannot tell from a stored 0.
    EXPECT_EQ(GetLocationAmount(c.context(), QStringLiteral("CH12_1_1")), 0);
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 1);
}

// What GotoLocation creates, by kind of cell, for a missing record.
TEST_F(CellStoreTest, GotoLocationCreatesTheRecordOfEachKind) {
    struct Case {
        const char *name;
        CellBinding cell;
        const char *records;  // Records() of the code afterwards
    };
    const Case cases[] = {
        {"value cell", Binding(QStringLiteral("ch12_1_1")), "2023|0.0|0||"},
        {"account cell keeps its design lines", Binding(QStringLiteral("ch12_2_1"), true, false, false, {"22", "282"}),
         "2023|0.0|0|22\r\n282|"},
        {"yearless cell takes the working year", Binding(QStringLiteral("ch35_3_1"), false, true), "2023|0.0|0||"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A copy, because the table is const and BindDefaultTables writes the cursors into the
        // cell.
        CellBinding cell = k.cell;
        BindDefaultTables(c.context(), cell);
        bool created = false;
        ASSERT_TRUE(GotoLocation(c.context(), cell, &created));
        EXPECT_TRUE(created);
        EXPECT_EQ(Records(CellCode(cell.Location)), QString::fromUtf8(k.records));
        // created still holds true from the first call, so the check below also shows that
        // GotoLocation sets it back when it finds the record.
        ASSERT_TRUE(GotoLocation(c.context(), cell, &created));
        EXPECT_FALSE(created);
    }
}

// A record reads the design list of the day: one written with an earlier list (an older file, a year
// carried over) takes the current one when its cell loads; a list the user set is left alone.
TEST_F(CellStoreTest, AccountRecordTakesTheDesignListOfTheDay) {
    CellBinding cell = Binding(QStringLiteral("CH12_2_1"), true, false, false, {"22"});
    BindDefaultTables(c.context(), cell);
    ASSERT_TRUE(GotoLocation(c.context(), cell));
    EXPECT_EQ(Records(QStringLiteral("CH12_2_1")), QStringLiteral("2023|0.0|0|22|"));
    cell.AccountCode = {"23", "24"};
    // Starts as true, so that the false below must have been written by GotoLocation.
    bool created = true;
    ASSERT_TRUE(GotoLocation(c.context(), cell, &created));
    EXPECT_FALSE(created);
    EXPECT_EQ(Records(QStringLiteral("CH12_2_1")), QStringLiteral("2023|0.0|0|23\r\n24|"));
    // A new year's record takes the design list of the day too.
    c.ws().ComboInfo = QStringLiteral("2024");
    ASSERT_TRUE(GotoLocation(c.context(), cell));
    EXPECT_EQ(Records(QStringLiteral("CH12_2_1")), QStringLiteral("2023|0.0|0|23\r\n24|;2024|0.0|0|23\r\n24|"));

    // The user's own list (overridden, in NEWACCOUNT) stays as the user set it.
    c.AddCell(QStringLiteral("CH12_3_1"), 2024, QStringLiteral("22"), true, QStringLiteral("25"));
    CellBinding own = Binding(QStringLiteral("CH12_3_1"), true, false, false, {"23"});
    BindDefaultTables(c.context(), own);
    ASSERT_TRUE(GotoLocation(c.context(), own));
    CellStore store(*c.ws().TblAccCmpnt);
    ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("CH12_3_1"), 2024)));
    EXPECT_TRUE(store.IsOverridden());
    // With the flag up AccountList reads NEWACCOUNT, so neither the 22 in OLDACCOUNT nor the
    // design list 23 shows.
    EXPECT_EQ(store.AccountList(), QStringLiteral("25"));
}

TEST_F(CellStoreTest, YearlessCellServesEveryYearFromItsFirstRecord) {
    CellBinding cell = Binding(QStringLiteral("CH35_4_1"), false, true);
    BindDefaultTables(c.context(), cell);
    CellValue value = Value(TAmount::fromDouble(12.5), QStringLiteral("x"));
    ASSERT_TRUE(GotoLocation(c.context(), cell));
    // The two flags mean store and override. The call works on the record where GotoLocation left
    // the cursor, so it has to come after it.
    GetSetFieldValue(c.context(), cell, true, true, value);

    c.ws().ComboInfo = QStringLiteral("2025");
    CellValue read;
    ASSERT_TRUE(GotoLocation(c.context(), cell));
    GetSetFieldValue(c.context(), cell, false, false, read);
    EXPECT_EQ(read.Amount, TAmount::fromDouble(12.5));
    EXPECT_EQ(read.Identif, QStringLiteral("x"));
    EXPECT_TRUE(read.Overridden);
    EXPECT_EQ(Records(QStringLiteral("CH35_4_1")), QStringLiteral("2023|12.5|1||x"));
}

TEST_F(CellStoreTest, PartnerCellsKeyOnTheProvidersPartnerAndYear) {
    CellContext ctx = c.partnerContext();
    CellBinding cell = Binding(QStringLiteral("f1_2_1"), false, false, true);
    CellBinding yearless = Binding(QStringLiteral("f1_3_1"), false, true, true);
    BindDefaultTables(ctx, cell);
    BindDefaultTables(ctx, yearless);
    ASSERT_EQ(cell.PartnerTable, c.partners.table);

    for (const char *partner : {"P1", "P2"}) {
        c.partners.code = QString::fromUtf8(partner);
        for (const char *year : {"2022", "2023"}) {
            c.partners.year = QString::fromUtf8(year);
            // The text joins partner and year, as in "P12022", so a record reached under a wrong
            // key gives itself away.
            CellValue value = Value(TAmount::fromInt(c.partners.year.toInt()), c.partners.code + c.partners.year);
            // GotoLocation runs before each store because the cells share the provider's table.
            // Without the second call the yearless value would go into the record the first cell
            // left the cursor on.
            ASSERT_TRUE(GotoLocation(ctx, cell));
            GetSetFieldValue(ctx, cell, true, true, value);
            ASSERT_TRUE(GotoLocation(ctx, yearless));
            GetSetFieldValue(ctx, yearless, true, true, value);
        }
    }
    EXPECT_EQ(PartnerRecords(QStringLiteral("F1_2_1")), QStringLiteral("P1|2022|P12022;P1|2023|P12023;P2|2022|P22022;P2|2023|P22023"));
    // One record per partner, carrying the year it was created in and the last value stored.
    EXPECT_EQ(PartnerRecords(QStringLiteral("F1_3_1")), QStringLiteral("P1|2022|P12023;P2|2022|P22023"));

    // The loop left the provider at P2 and 2023. Changing it back is enough, because GotoLocation
    // takes the partner and year from the provider at the time of the call; the cell needs no new
    // binding.
    c.partners.code = QStringLiteral("P1");
    c.partners.year = QStringLiteral("2022");
    CellValue read;
    ASSERT_TRUE(GotoLocation(ctx, cell));
    GetSetFieldValue(ctx, cell, false, false, read);
    EXPECT_EQ(read.Identif, QStringLiteral("P12022"));
}

TEST_F(CellStoreTest, CellsWithoutTableOrCodeReadAndWriteNothing) {
    // A partner cell without a partner provider has no table.
    CellBinding partnerCell = Binding(QStringLiteral("F1_2_1"), false, false, true);
    BindDefaultTables(c.context(), partnerCell);
    EXPECT_EQ(partnerCell.PartnerTable, nullptr);
    EXPECT_FALSE(GotoLocation(c.context(), partnerCell));
    CellValue value = Value(TAmount::fromInt(3));
    // GotoLocation has failed, and nothing guards this call: GetSetFieldValue has to put up with
    // the null table and write nothing.
    GetSetFieldValue(c.context(), partnerCell, true, true, value);

    CellBinding noCode = Binding(QString());
    BindDefaultTables(c.context(), noCode);
    EXPECT_FALSE(GotoLocation(c.context(), noCode));

    CellBinding unbound = Binding(QStringLiteral("CH12_1_1"));
    // BindDefaultTables was left out for this cell, so a valid code alone does not reach a record.
    EXPECT_FALSE(GotoLocation(c.context(), unbound));
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")) + c.Count(QStringLiteral("PartnersAccCompnts")), 0);
}

TEST_F(CellStoreTest, StoringSetsButNeverClearsTheOverride) {
    CellBinding cell = Binding(QStringLiteral("CH12_5_1"));
    BindDefaultTables(c.context(), cell);
    ASSERT_TRUE(GotoLocation(c.context(), cell));
    // Amounts keep four decimals, so 1.23456 is stored as 1.2346.
    CellValue value = Value(TAmount::fromDouble(1.23456), QStringLiteral("t"));
    GetSetFieldValue(c.context(), cell, true, false, value);
    EXPECT_EQ(Records(QStringLiteral("CH12_5_1")), QStringLiteral("2023|1.2346|0||t"));
    GetSetFieldValue(c.context(), cell, true, true, value);
    EXPECT_EQ(Records(QStringLiteral("CH12_5_1")), QStringLiteral("2023|1.2346|1||t"));
    value.Amount = TAmount::fromInt(-4);
    // A false override leaves the flag as it is and does not lower it: the -4 is stored and the 1
    // of the store before stays.
    GetSetFieldValue(c.context(), cell, true, false, value);
    EXPECT_EQ(Records(QStringLiteral("CH12_5_1")), QStringLiteral("2023|-4.0|1||t"));
    // An account cell's record is never given an amount or a text.
    CellBinding account = Binding(QStringLiteral("CH12_5_1"), true);
    BindDefaultTables(c.context(), account);
    value.Amount = TAmount::fromInt(99);
    // The account cell has the same code and table as the value cell, so the record within reach
    // is the one holding -4. The account flag is what keeps the 99 out of it.
    GetSetFieldValue(c.context(), account, true, true, value);
    EXPECT_EQ(Records(QStringLiteral("CH12_5_1")), QStringLiteral("2023|-4.0|1||t"));
}

TEST_F(CellStoreTest, RecordStoredThroughOneCursorIsReadThroughAnotherAtTheNextCall) {
    // A second cursor on the same table, owned by the test, while the context reads through the
    // workspace's cursor. Values kept in either cursor from an earlier read would make the checks
    // below fail.
    std::unique_ptr<TTblAccCmpnt> other(TTblAccCmpnt::PublicTable());
    CellContext ctx = c.context();
    EXPECT_EQ(GetLocationAmount(ctx, QStringLiteral("CH12_6_1")), 0);

    CellStore store(*other);
    NewCellValues values;
    values.Amount = TAmount::fromInt(10);
    // Create leaves the store on the new record, so the Write below needs no Find.
    ASSERT_TRUE(store.Create(CellKey::ForYear(QStringLiteral("CH12_6_1"), 2023), values));
    EXPECT_EQ(GetLocationAmount(ctx, QStringLiteral("CH12_6_1")), 10);

    CellChanges changes;
    changes.Amount = TAmount::fromInt(11);
    changes.Identif = QStringLiteral("seen");
    store.Write(changes);
    EXPECT_EQ(GetLocationAmount(ctx, QStringLiteral("CH12_6_1")), 11);
    EXPECT_EQ(GetLocationIdentif(ctx, QStringLiteral("CH12_6_1")), QStringLiteral("seen"));

    // And the other way: a list saved by the engine is the one the other cursor reads.
    SaveLocationAccountList(ctx, QStringLiteral("CH12_6_1"), QStringLiteral("22\r\n282"));
    // Found again before reading, so that the store picks up what was saved through the other
    // cursor. The engine's save fills the design list and the user's list alike.
    ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("CH12_6_1"), 2023)));
    EXPECT_EQ(store.OldAccount(), QStringLiteral("22\r\n282"));
    EXPECT_EQ(store.NewAccount(), QStringLiteral("22\r\n282"));
}

TEST_F(CellStoreTest, ContextFollowsTheWorkspaceOrCarriesItsOwnYear) {
    CellContext live = c.context();
    // A copy with a year of its own: moving ComboInfo to 2024 takes live along and leaves print at
    // 2021, although both use the same cursor.
    CellContext print = live.WithWorkingYear(2021);
    EXPECT_EQ(live.WorkingYear(), 2023);
    c.ws().ComboInfo = QStringLiteral("2024");
    EXPECT_EQ(live.WorkingYear(), 2024);
    EXPECT_EQ(print.WorkingYear(), 2021);
    EXPECT_EQ(print.TblAccCmpnt(), c.ws().TblAccCmpnt.get());
    // A text that gives no year yields 0, the year under which no record is found or created.
    for (const char *text : {"", "abc", "0"}) EXPECT_EQ(live.WithWorkingYear(QString::fromUtf8(text)).WorkingYear(), 0);
    EXPECT_EQ(live.YearOrWorking(0), 2024);
    EXPECT_EQ(live.YearOrWorking(2019), 2019);
}

// A file written before the year of a user's list was kept: opening it adds the year, so that each list
// keeps the meaning it had when read by comparing years (one equal to the user's list on the same cell
// the year before was carried over from it); a list the user then sets again is his for its year.
TEST(CellStoreEarlierFile, UsersListsKeepTheirMeaningAndTakeTheirYearWhenSet) {
    // Declared first so that the folder is removed after the companies opened in it are gone.
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("ACME"));
    struct Record {
        const char *code;
        int year;
        const char *list;
        bool overridden;
        // The answer expected from HoldsUsersListOfItsYear once the file has been opened again.
        bool usersOfItsYear;
    };
    // The 701 of CH16_200_3 is the user's in 2021 and counts as carried over in the next two
    // years. In CH12_700_3 the 7011 of 2023 differs from the 701 before it, so it is the user's.
    // The 601 of CH16_250_3 in 2023 is his too: 2022 holds the same list, but that record is not
    // overridden.
    const Record records[] = {
        {"CH16_200_3", 2021, "701", true, true},  {"CH16_200_3", 2022, "701", true, false},
        {"CH16_200_3", 2023, "701", true, false}, {"CH12_700_3", 2022, "701", true, true},
        {"CH12_700_3", 2023, "7011", true, true}, {"CH16_250_3", 2022, "601", false, false},
        {"CH16_250_3", 2023, "601", true, true},
    };
    {
        TableCompany company(QStringLiteral("ACME"), folder);
        SetCurrentCompany(&company);
        std::unique_ptr<TTblAccCmpnt>(TTblAccCmpnt::PublicTable()).reset();
        dataset::Query q(company.Connection());
        // Without LISTYEAR the table has the shape of an earlier file. The next opening has to add
        // the column and work out its values from the lists.
        q.setSql(QStringLiteral("ALTER TABLE AccComponents DROP COLUMN LISTYEAR"));
        q.exec();
        for (const Record &r : records) {
            q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN) "
                                    "VALUES (:code, :year, :list, '', :over)"));
            q.setParam(QStringLiteral("code"), QLatin1String(r.code));
            q.setParam(QStringLiteral("year"), r.year);
            q.setParam(QStringLiteral("list"), QLatin1String(r.list));
            q.setParam(QStringLiteral("over"), r.overridden);
            q.exec();
        }
        // Cleared while the company still exists; otherwise the current company would be a
        // destroyed object once this block ends.
        SetCurrentCompany(nullptr);
    }
    TableCompany company(QStringLiteral("ACME"), folder);
    SetCurrentCompany(&company);
    {
        // The inner block ends the cursor and the store before the company is unset below.
        std::unique_ptr<TTblAccCmpnt> cells(TTblAccCmpnt::PublicTable());
        CellStore store(*cells);
        for (const Record &r : records) {
            ASSERT_TRUE(store.Find(CellKey::ForYear(QLatin1String(r.code), r.year))) << r.code << " " << r.year;
            EXPECT_EQ(store.HoldsUsersListOfItsYear(), r.usersOfItsYear) << r.code << " " << r.year;
            // With the flag down AccountList reads OLDACCOUNT, which was inserted empty, so the
            // 601 that CH16_250_3 has in NEWACCOUNT for 2022 does not show.
            EXPECT_EQ(store.AccountList(), QLatin1String(r.overridden ? r.list : "")) << r.code << " " << r.year;
        }
        // The user sets the list the year before holds: it is his for the year.
        ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("CH16_200_3"), 2022)));
        CellChanges changes;
        changes.NewAccount = QStringLiteral("701");
        changes.Overridden = true;
        store.Write(changes);
        ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("CH16_200_3"), 2022)));
        EXPECT_TRUE(store.HoldsUsersListOfItsYear());
        // 2023 holds the same 701, yet setting the list of 2022 must not make this one the user's
        // as well: the ownership is kept per record.
        ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("CH16_200_3"), 2023)));
        EXPECT_FALSE(store.HoldsUsersListOfItsYear());
    }
    SetCurrentCompany(nullptr);
}

}  // namespace
