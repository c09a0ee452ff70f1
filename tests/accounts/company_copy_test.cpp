// Filling the open company from another company: the whole chart, or the cell account lists of
// statements 11, 12, 14 and 16.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "accounts/company_copy.h"
#include "company_fixture.h"
#include "core/company/company.h"
#include "core/tables/company_tables.h"
#include "platform/dataset/connection.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The messages are compared whole, so a change of wording has to be made here as well. kChartEmpty
// belongs to the chart copy and kCellsEmpty to the cell list copy; the refusals for a wrong folder
// are shared by both.
const QString kBalanceEntered = "لا يمكن النسح لانه قد تمّ إدخال ميازين";
const QString kNotACompany = "الشركة التي سيتمّ نسخ المعلومات منها ليست شركة زلفانا";
const QString kSameCompany = "الشركة التي سيتمّ نسخ المعلومات منها هي نفسها التي يُعمل عليها الرجاء اختيار شركة أخرى";
const QString kOtherType = "نوع الشركة المختارة غير مطابق، الرجاء إختيار شركة أخرى من نغس النوع";
const QString kChartEmpty = "لا يمكن النسخ فالملف الخاص بالحسابات العامة فارغ";
const QString kCellsEmpty = "لا يمكن النسخ فالملف الخاص بالحسابات فارغ";

// A cell record as the copy writes it.
struct Cell {
    // Code and year are required; the rest may be left off a list entry and then means empty
    // lists, no flag, no amount and no text. The amount is given in whole units, and AppendCell
    // scales it.
    const char *code;
    int year;
    const char *newAccount = "";
    const char *oldAccount = "";
    bool overridden = false;
    double amount = 0;
    const char *identif = "";
};

// Opening with WriteOnly empties an existing file, so a test can call this again to replace a
// definition. The file closes on return and can be read at once.
void WriteFile(const QString &aPath, const QByteArray &aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

// The definition file of a company of type aType; without a type no "<COMPTYPE>" tag at all.
QByteArray Definition(const char *aType) {
    QByteArray bytes = "<?xml version=\"1.0\" standalone='yes' ?>\r\n<ZELVANAEXPORT>\r\n<ZELVANACOMPANYDEFINITION>\r\n";
    // The type stands on the line after the tag, as in "<COMPTYPE>", then "C</COMPTYPE>". A null
    // aType leaves the tag out altogether, which differs from a tag with another type.
    if (aType) bytes += QByteArray("<COMPTYPE>\r\n") + aType + "</COMPTYPE>\r\n";
    return bytes + "</ZELVANACOMPANYDEFINITION>\r\n";
}

// Appends one record through the table class and posts it. The table must be open on the right
// company: fill() uses it for a source, the tests for the open company's own table.
void AppendCell(TTblAccCmpnt &t, const Cell &c) {
    t.append();
    t.FldWrString(TTblAccCmpnt::CODE, c.code);
    t.FldWrInteger(TTblAccCmpnt::YEAR, c.year);
    t.FldWrMemo(TTblAccCmpnt::NEWACCOUNT, c.newAccount);
    t.FldWrMemo(TTblAccCmpnt::OLDACCOUNT, c.oldAccount);
    t.FldWrBoolean(TTblAccCmpnt::ISOVERRIDEN, c.overridden);
    // Amounts are stored as integers of ten-thousandths: 1234.5 becomes 12345000. cells() divides
    // by 10000.0 to get the same figure back.
    t.FldWrAmount(TTblAccCmpnt::AMOUNT, TAmount::fromScaled(qint64(c.amount * 10000)));
    t.FldWrString(TTblAccCmpnt::IDENTIF, c.identif);
    t.post();
}

// Another company kept in the program, built through the table classes in a folder of its own; the
// open company stays current outside the building.
struct SourceCompany {
    // Creates just the folder and its definition file, named after the folder, such as
    // SRC/SRC.XML. The database comes with fill(), so a source on which fill() is not called
    // serves as one without a database.
    SourceCompany(const QString &aParent, const QString &aCode, const char *aType) : folder(aParent + '/' + aCode) {
        QDir().mkpath(folder);
        WriteFile(folder + '/' + aCode + ".XML", Definition(aType));
    }

    // Opens the source's chart and cell tables and writes the given records. Empty lists are
    // allowed and leave a database without records, as the case of the empty chart needs.
    void fill(std::initializer_list<std::pair<const char *, const char *>> aChart, std::initializer_list<Cell> aCells) {
        // The current company is remembered because PublicTable() takes no company and the tables
        // have to open on the source, made current for the time of the writing.
        TableCompany *open = CurrentCompany();
        {
            TableCompany source(QDir(folder).dirName(), folder);
            SetCurrentCompany(&source);
            std::unique_ptr<TTableChart> chart(TTableChart::PublicTable());
            for (const auto &[code, name] : aChart) {
                chart->append();
                chart->FldWrString(TTableChart::CODE, code);
                chart->FldWrString(TTableChart::NAME, name);
                chart->post();
            }
            std::unique_ptr<TTblAccCmpnt> cells(TTblAccCmpnt::PublicTable());
            for (const Cell &c : aCells) AppendCell(*cells, c);
            // The order matters: the tables go before the company they were opened on, and the
            // open company is current again before source leaves its scope, so the current company
            // never points to a destroyed object.
            chart.reset();
            cells.reset();
            SetCurrentCompany(open);
        }
    }

    // Lets a test prove that copying left the source's database file as it was, byte for byte. A
    // file that cannot be opened gives "none", so its absence can be compared as well.
    QByteArray databaseHash() const {
        QFile file(QDir(folder).filePath("company.db"));
        if (!file.open(QIODevice::ReadOnly)) return "none";
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    QString folder;
};

class CompanyCopy : public ::testing::Test {
protected:
    // Makes the open company a valid target of type C: its cell table is opened, and the type is
    // set both in the workspace and in the definition file. The two accounts are what a refused
    // chart copy must leave behind.
    void SetUp() override {
        ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        ws().FCompanyType = u'C';
        // The open company is a company folder of its own.
        WriteFile(own() + "/ACME.XML", Definition("C"));
        open.AddChart("401", "Suppliers");
        open.AddChart("512", "Bank");
    }

    TZelWorkspace &ws() { return open.ws(); }
    QString own() { return open.company().Directory(); }
    // Gives the stored chart as one string, such as "401=Suppliers;512=Bank". The inner query
    // sorts first so that the string can be compared, and the text order puts 4011 before 60.
    QString chart() {
        return open.Raw("SELECT group_concat(CODE || '=' || NAME, ';') FROM (SELECT CODE, NAME FROM Chart ORDER BY CODE)");
    }
    // Writes each record as code/year:new list|old list|flag|amount|text, for example
    // "CH11_101_1/2023:999|99|0|1234.5|kept". The ifnull calls are needed because joining with
    // NULL gives NULL, and group_concat would then drop the whole record without a trace.
    QString cells() {
        return open.Raw(
            "SELECT group_concat(r, ';') FROM (SELECT CODE || '/' || YEAR || ':' || ifnull(NEWACCOUNT, '') || '|' || "
            "ifnull(OLDACCOUNT, '') || '|' || ISOVERRIDEN || '|' || (ifnull(AMOUNT, 0) / 10000.0) || '|' || ifnull(IDENTIF, '') AS r "
            "FROM AccComponents ORDER BY CODE, YEAR)");
    }

    CompanyWithTables open;
    QTemporaryDir others;
};

// Runs the refusals, one failure and one success against the same open company. The success comes
// last, since it alone changes the chart and the others expect the starting one.
TEST_F(CompanyCopy, ChartCopyCases) {
    // This source is of type A while the open company is of type C, and its chart is still copied:
    // unlike the cell lists, a chart may come from a company of another type.
    SourceCompany proper(others.path(), "SRC", "A");
    proper.fill({{"4011", "Local suppliers"}, {"401", "Suppliers"}, {"60", "Purchases"}}, {});
    SourceCompany emptyChart(others.path(), "EMPTY", "C");
    emptyChart.fill({}, {});
    SourceCompany noDatabase(others.path(), "NODB", "C");
    SourceCompany noChartTable(others.path(), "NOTABLE", "C");
    // Gives the source a database file whose one table is not a chart. It must be refused like an
    // empty chart and not end as a failure.
    dataset::Connection::open(noChartTable.folder + "/company.db")->exec("CREATE TABLE Other (CODE TEXT)");
    const QString plainFolder = others.filePath("PLAIN");
    QDir().mkpath(plainFolder);
    const QString link = others.filePath("LINK");
    // The link has another path but leads to the open company's folder, so comparing paths as text
    // would take it for a different company.
    ASSERT_TRUE(QFile::link(own(), link));

    const QString before = "401=Suppliers;512=Bank";
    // The copy replaces the chart and does not merge into it: 512 is gone because the source lacks
    // it.
    const QString copied = "401=Suppliers;4011=Local suppliers;60=Purchases";
    struct Case {
        const char *name;
        QString folder;
        std::function<void()> arrange, undo;
        CopyOutcome::Result result;
        QString message;
        QString chartAfter;
    } cases[] = {
        {"a balance of a year other than the one shown", proper.folder,
         [&] {
             // The balance is of 2019 while the table is set to show 2024. The refusal must
             // therefore come from looking at all years, not at the records in view.
             open.AddBalance({{2019, "401", "401", 0, 10}});
             ws().TableBalance->SetOrderBySpecificYear(2024);
         },
         [&] { open.Exec("DELETE FROM Balance"); }, CopyOutcome::Refused, kBalanceEntered, before},
        {"a folder without a definition file", plainFolder, {}, {}, CopyOutcome::Refused, kNotACompany, before},
        {"a folder that does not exist", others.filePath("GONE"), {}, {}, CopyOutcome::Refused, kNotACompany, before},
        {"the open company's own folder", own(), {}, {}, CopyOutcome::Refused, kSameCompany, before},
        {"the own folder with a trailing separator", own() + '/', {}, {}, CopyOutcome::Refused, kSameCompany, before},
        {"the own folder through a link", link, {}, {}, CopyOutcome::Refused, kSameCompany, before},
        {"a source with an empty chart", emptyChart.folder, {}, {}, CopyOutcome::Refused, kChartEmpty, before},
        {"a source without a database", noDatabase.folder, {}, {}, CopyOutcome::Refused, kChartEmpty, before},
        {"a source without a chart table", noChartTable.folder, {}, {}, CopyOutcome::Refused, kChartEmpty, before},
        {"a failure halfway through the appends", proper.folder,
         [&] {
             // The trigger stops the insert of 60, the last of the three codes in the source's
             // order and in text order alike. By then the copy is under way, and the chart must
             // come back whole with 401 and 512.
             open.Exec("CREATE TRIGGER Halfway BEFORE INSERT ON Chart WHEN NEW.CODE = '60' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
         },
         [&] { open.Exec("DROP TRIGGER Halfway"); }, CopyOutcome::Failed, QString(), before},
        {"a proper source", proper.folder, {}, {}, CopyOutcome::Done, QString(), copied},
    };
    const QByteArray sourceBytes = proper.databaseHash();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange) c.arrange();
        const CopyOutcome outcome = CopyChartFromCompany(ws(), c.folder);
        if (c.undo) c.undo();
        EXPECT_EQ(outcome.result, c.result);
        // A failure carries the database's own error, so the test looks for the trigger's text
        // within the message; refusals and successes are compared exactly.
        if (c.result == CopyOutcome::Failed)
            EXPECT_TRUE(outcome.message.contains("disk full")) << outcome.message.toStdString();
        else
            EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(chart(), c.chartAfter);
        // Checked after the failure too: the table must not stay in the middle of an append.
        EXPECT_EQ(ws().TableChart->state(), dataset::DataSetState::Browse);
        // The list names the databases attached to the connection. Anything besides main would be
        // a source still attached; temp is left out because SQLite may list it for its own
        // temporary objects.
        EXPECT_EQ(open.Raw("SELECT group_concat(name) FROM pragma_database_list WHERE name <> 'temp'"), "main") << "the source is detached";
        EXPECT_EQ(proper.databaseHash(), sourceBytes);
    }
    // Count asks the database and recordCount the table that was open all along. Both must give 3,
    // so the copy may not leave the cursor on the old chart.
    EXPECT_EQ(open.Count("Chart"), 3);
    EXPECT_EQ(ws().TableChart->recordCount(), 3) << "the open cursor sees the copied chart";
}

// A list keeps the year it was set for: carried over into the next year, it stays carried in the copy,
// and a year's own stays its own. A source written before the year of a list was kept has it told as
// opening such a file tells it, an empty list carried over included.
TEST_F(CompanyCopy, CellListCopyKeepsEachListsYear) {
    // CH16_200_3 and CH12_700_2 have the same lists in 2023 and 2024, so their 2024 records count
    // as carried over. CH11_210_2 goes from 28 to 281 and keeps its own list in both years.
    const std::initializer_list<Cell> sourceCells = {
        {"CH16_200_3", 2023, "", "70", true},  {"CH16_200_3", 2024, "", "70", true},
        {"CH12_700_2", 2023, "701", "70", true}, {"CH12_700_2", 2024, "701", "70", true},
        {"CH11_210_2", 2023, "28", "28", true},  {"CH11_210_2", 2024, "281", "28", true},
    };
    SourceCompany kept(others.path(), "KEPT", "C");
    kept.fill({}, sourceCells);
    // Writes those years into the source: CH11_210_2 gets the record's own year and the others
    // 2023, which makes their 2024 records carried ones.
    dataset::Connection::open(kept.folder + "/company.db")
        ->exec("UPDATE AccComponents SET LISTYEAR = CASE WHEN CODE = 'CH11_210_2' THEN YEAR ELSE 2023 END");
    SourceCompany older(others.path(), "OLDER", "C");
    older.fill({}, sourceCells);
    // Dropping the column gives a source that says nothing about the years. One expected string
    // serves both sources, so the years worked out must equal the years kept.
    dataset::Connection::open(older.folder + "/company.db")->exec("ALTER TABLE AccComponents DROP COLUMN LISTYEAR");

    for (const SourceCompany *source : {&kept, &older}) {
        SCOPED_TRACE(source->folder.toStdString());
        // Removes what the first source brought, so the second result cannot lean on records
        // already there.
        open.Exec("DELETE FROM AccComponents");
        ASSERT_EQ(CopyCellAccountListsFromCompany(ws(), source->folder).result, CopyOutcome::Done);
        // A list year that is NULL, zero or the record's own year reads as 'own'; any other reads
        // as 'carried'. A 2024 record with list year 2023 is thus carried.
        EXPECT_EQ(open.Raw("SELECT group_concat(r, ';') FROM (SELECT CODE || '/' || YEAR || ':' || "
                           "CASE WHEN IFNULL(LISTYEAR, 0) IN (0, YEAR) THEN 'own' ELSE 'carried' END AS r "
                           "FROM AccComponents ORDER BY CODE, YEAR)"),
                  "CH11_210_2/2023:own;CH11_210_2/2024:own;CH12_700_2/2023:own;CH12_700_2/2024:carried;"
                  "CH16_200_3/2023:own;CH16_200_3/2024:carried");
    }
}

// The open company's typed amounts and texts stay, with the flag that marks them, whatever the other
// company typed; the flag comes over only with a list of the user's; a record the open company lacks
// comes without an amount.
TEST_F(CompanyCopy, CellListCopyKeepsTheOpenCompanysAmountsAndTexts) {
    // CH14_270_1 and CH11_5_1 are missing from the open company. The first arrives without its
    // 290000.25 and without its flag, since its list equals the design list; the second keeps its
    // flag, because an empty list in place of 10 is the user's own.
    SourceCompany source(others.path(), "TYPED", "C");
    source.fill({}, {{"CH14_130_2", 2024, "", "", true, 777.77, ""},
                     {"CH14_520_1", 2024, "51", "51", true, 0, ""},
                     {"CH14_270_1", 2024, "51", "51", true, 290000.25, ""},
                     {"CH16_9_1", 2023, "70", "70", true, 0, "x"},
                     {"CH12_700_2", 2023, "701", "70", true, 12},
                     {"CH11_5_1", 2023, "", "10", true},
                     {"CH11_210_1", 2024, "", "21"}});
    AppendCell(*ws().TblAccCmpnt, {"CH14_130_2", 2024, "", "", true, 555, ""});
    // A design list the open company's user confirmed as his own, where the other company set none: the
    // line reads its design list, not the other's unread one.
    AppendCell(*ws().TblAccCmpnt, {"CH11_210_1", 2024, "21", "21", true});
    // The source has the same list with no amount. Both the 5000 and the flag that marks it as
    // typed must stay.
    AppendCell(*ws().TblAccCmpnt, {"CH14_520_1", 2024, "51", "51", true, 5000, ""});
    // Here the source has the flag and a text of its own, but its list equals the design list. The
    // record therefore stays unflagged, with its 3 and "mine".
    AppendCell(*ws().TblAccCmpnt, {"CH16_9_1", 2023, "70", "70", false, 3, "mine"});
    // The list comes from the source and the amount does not: 701 arrives with its flag, while the
    // 40 stays and the source's 12 is ignored.
    AppendCell(*ws().TblAccCmpnt, {"CH12_700_2", 2023, "", "70", false, 40, ""});
    ASSERT_EQ(CopyCellAccountListsFromCompany(ws(), source.folder).result, CopyOutcome::Done);
    EXPECT_EQ(cells().toStdString(), "CH11_210_1/2024:21|21|1|0.0|;CH11_5_1/2023:|10|1|0.0|;CH12_700_2/2023:701|70|1|40.0|;CH14_130_2/2024:||1|555.0|;"
                                     "CH14_270_1/2024:51|51|0|0.0|;CH14_520_1/2024:51|51|1|5000.0|;CH16_9_1/2023:70|70|0|3.0|mine");
}

// Copies between companies of the same type and refuses the rest. The refused cases come first and
// expect the starting records; the last case repeats the copy and must give the same result again.
TEST_F(CompanyCopy, CellListCopyCases) {
    // A company of type C takes the lists of statements 11, 12, 14 and 16. CH13_4_1 and J11_1_1
    // are there to be left behind, while CH112_5_1 and CH122_7 come along with 11 and 12.
    const std::initializer_list<Cell> sourceCells = {
        {"CH11_101_1", 2023, "101;102", "10", true, 900, "src"},
        {"CH112_5_1", 2024, "201", "20"},
        {"CH122_7", 2023, "601", "60", true},
        {"CH14_3_2", 2022, "512", "51"},
        // Amounts typed over computed lines of 14, a zero among them.
        {"CH14_270_1", 2024, "51", "51", true, 290000},
        {"CH14_130_2", 2024, "", "", true, 0},
        {"CH16_9", 2024, "70", "70"},
        {"CH13_4_1", 2023, "401", "40"},
        {"J11_1_1", 2023, "401", "40"},
    };
    SourceCompany sameType(others.path(), "SAME", "C");
    sameType.fill({}, sourceCells);
    SourceCompany otherType(others.path(), "OTHER", "A");
    otherType.fill({}, sourceCells);
    SourceCompany untyped(others.path(), "UNTYPED", nullptr);
    untyped.fill({}, sourceCells);
    // Has cells, but none of the four statements, and counts as empty for this copy.
    SourceCompany onlyStatement13(others.path(), "ONLY13", "C");
    onlyStatement13.fill({}, {{"CH13_4_1", 2023, "401", "40"}});
    SourceCompany noDatabase(others.path(), "NODB", "C");

    // The source has this code and year too, so the lists become 101;102 and 10, while 1234.5 and
    // "kept" stay in place of its 900 and "src".
    AppendCell(*ws().TblAccCmpnt, {"CH11_101_1", 2023, "999", "99", false, 1234.5, "kept"});
    // Same code, but a year the source lacks: the record must come through unchanged, so the copy
    // works by code and year together.
    AppendCell(*ws().TblAccCmpnt, {"CH11_101_1", 2022, "888", "88", false, 7, ""});
    const QString before = "CH11_101_1/2022:888|88|0|7.0|;CH11_101_1/2023:999|99|0|1234.5|kept";
    // Flags come over for CH11_101_1 and CH122_7, whose lists differ from the design lists.
    // CH14_270_1 and CH14_130_2 were flagged for typed amounts alone and arrive with neither flag
    // nor amount.
    const QString copied =
        "CH112_5_1/2024:201|20|0|0.0|;"
        "CH11_101_1/2022:888|88|0|7.0|;"
        "CH11_101_1/2023:101;102|10|1|1234.5|kept;"
        "CH122_7/2023:601|60|1|0.0|;"
        "CH14_130_2/2024:||0|0.0|;"
        "CH14_270_1/2024:51|51|0|0.0|;"
        "CH14_3_2/2022:512|51|0|0.0|;"
        "CH16_9/2024:70|70|0|0.0|";

    struct Case {
        const char *name;
        QString folder;
        CopyOutcome::Result result;
        QString message;
        QString cellsAfter;
    } cases[] = {
        {"a folder without a definition file", others.path(), CopyOutcome::Refused, kNotACompany, before},
        {"the open company's own folder", own() + '/', CopyOutcome::Refused, kSameCompany, before},
        {"a source of another type", otherType.folder, CopyOutcome::Refused, kOtherType, before},
        {"a definition without its type", untyped.folder, CopyOutcome::Refused, kOtherType, before},
        {"no row of the four statements", onlyStatement13.folder, CopyOutcome::Refused, kCellsEmpty, before},
        {"a source without a database", noDatabase.folder, CopyOutcome::Refused, kCellsEmpty, before},
        {"a source of the same type", sameType.folder, CopyOutcome::Done, QString(), copied},
        {"the same source again", sameType.folder, CopyOutcome::Done, QString(), copied},
    };
    const QByteArray sourceBytes = sameType.databaseHash();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CopyOutcome outcome = CopyCellAccountListsFromCompany(ws(), c.folder);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(cells().toStdString(), c.cellsAfter.toStdString());
        EXPECT_EQ(open.Raw("SELECT group_concat(name) FROM pragma_database_list WHERE name <> 'temp'"), "main") << "the source is detached";
        EXPECT_EQ(sameType.databaseHash(), sourceBytes);
    }
}

// Exempt establishments keep statements 11 and 16 under codes of their own; the other families' cells
// of a source are not theirs to copy.
TEST_F(CompanyCopy, ExemptEstablishmentsCopyTheirOwnStatementCodes) {
    // SetUp made the company type C, so the type is changed in both places where it is kept: the
    // workspace and the definition file.
    ws().FCompanyType = u'J';
    WriteFile(own() + "/ACME.XML", Definition("J"));
    SourceCompany exempt(others.path(), "EXEMPT", "J");
    exempt.fill({}, {
                        {"J11_510_1", 2024, "511;512", "511;512", true},
                        {"J11_510_2", 2023, "", "511;512"},
                        {"J16_700_1", 2024, "70", "70"},
                        {"CH11_101_1", 2024, "101", "101"},
                        {"CH12_601_1", 2024, "601", "601"},
                        {"J2P3_5", 2024, "1", "1"},
                    });
    const CopyOutcome outcome = CopyCellAccountListsFromCompany(ws(), exempt.folder);
    EXPECT_EQ(outcome.result, CopyOutcome::Done);
    // The three are the J11 and J16 records. J11_510_1 also loses its flag, since its list equals
    // the design list, and J11_510_2 arrives with its empty new list.
    EXPECT_EQ(outcome.rows, 3);
    EXPECT_EQ(cells(), "J11_510_1/2024:511;512|511;512|0|0.0|;J11_510_2/2023:|511;512|0|0.0|;J16_700_1/2024:70|70|0|0.0|");

    // The type matches, but the one record has a CH11 code, which this kind of company does not
    // copy. Nothing is left to take, so the source is refused as empty.
    SourceCompany withoutOwnCodes(others.path(), "ONLYCH", "J");
    withoutOwnCodes.fill({}, {{"CH11_101_1", 2024, "101", "101"}});
    const CopyOutcome refused = CopyCellAccountListsFromCompany(ws(), withoutOwnCodes.folder);
    EXPECT_EQ(refused.result, CopyOutcome::Refused);
    EXPECT_EQ(refused.message, kCellsEmpty);
}

// The type is the text of the line that follows the tag, up to the closing tag. The tag is matched
// without regard to case, and either line ending will do: "<comptype>\nH</COMPTYPE>" gives H.
TEST_F(CompanyCopy, SourceTypeIsTheLineAfterTheTag) {
    struct Case {
        QByteArray file;
        QString type;
    } cases[] = {
        {"<COMPTYPE>\r\nC</COMPTYPE>\r\n", "C"},
        {"<comptype>\nH</COMPTYPE>", "H"},
        {"\xEF\xBB\xBF<COMPTYPE>\r\nB</COMPTYPE>\r\n", "B"},  // UTF-8 with its mark
        {"<COMPTYPE>\r\n", ""},                                 // no line after the tag
        {"<NAME>C</NAME>\r\n", ""},                             // no tag
        {"<COMPTYPE>C</COMPTYPE>\r\n", ""},                     // the tag is a line of its own
    };
    const QString folder = others.filePath("TYPED");
    QDir().mkpath(folder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Overwrites the same file for each case. It bears the folder's name, which is how the
        // definition of a company folder is named throughout these tests.
        WriteFile(folder + "/TYPED.XML", c.file);
        EXPECT_EQ(SourceCompanyType(folder), c.type);
    }
    // A folder that does not exist gives an empty type, just like a file without the tag.
    EXPECT_EQ(SourceCompanyType(others.filePath("NONE")), "");
}

}  // namespace
