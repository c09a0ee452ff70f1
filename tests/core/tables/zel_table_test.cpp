// The table framework: create, check and repair on the first opening, seed rows, typed access by
// position with its neutral values and NULL repair, orderings and ranges.
#include <gtest/gtest.h>

#include <QDate>
#include <QSignalSpy>
#include <bit>

#include "core/tables/zel_query.h"
#include "platform/dataset/schema.h"
#include "support/scripted_prompts.h"
#include "zel_table_fixture.h"

using namespace zel;
using namespace zel::test;
using dataset::DataSetState;
using dataset::FieldDef;
using dataset::FieldType;
namespace schema = zel::dataset::schema;

namespace {

using L = TTestLines;

// Posts one row and leaves the table in browse state. ACCNAME, NOTINTEMPLATE, DAY and NOTE are not
// written, so they keep what a new record gives them.
void AddLine(TZelCustomTable &t, int line, int year, const QString &code, double debit = 0) {
    t.append();
    t.FldWrInteger(L::LINE, line);
    t.FldWrInteger(L::YEAR, year);
    t.FldWrString(L::ACCCODE, code);
    t.FldWrAmount(L::DEBIT, TAmount::fromDouble(debit));
    t.post();
}

// Gives each index as name and ordered fields, such as "ByYearCode(YEAR,ACCCODE)". The list is
// sorted, so expectations do not depend on the order in which the database reports indexes, while
// the field order inside an index still counts.
QStringList IndexSummary(dataset::Connection &db, const QString &table) {
    QStringList out;
    for (const auto &idx : schema::Indexes(db, table)) out << idx.name + "(" + idx.fields.join(",") + ")";
    out.sort();
    return out;
}

TEST(TableLifeCycle, MissingTableIsCreatedIndexedAndSeededOnce) {
    CompanyFixture fx;
    // The counter is static and outlives a test, so it starts from zero here.
    TTestSeeded::seedRuns = 0;
    auto *first = new TTestSeeded(fx.owner());
    EXPECT_TRUE(schema::TableExists(fx.db(), "Seeded")) << "the file is created with the first instance";
    // Construction creates the file but does not seed it. The stage records that the initial
    // values are still due, and the opening below supplies them.
    EXPECT_EQ(first->TableRegister()->FTableCreateStage, tcsCreatedNeedInitVal);

    first->SetActive(true);
    EXPECT_EQ(IndexSummary(fx.db(), "Seeded"), QStringList({"PRIMARY(CODE)"}));
    EXPECT_EQ(first->recordCount(), 3);
    EXPECT_EQ(TTestSeeded::seedRuns, 1);

    // Each PublicTable call returns a new, already open instance that the caller owns, while the
    // register remembers just the latest one. The pointers are declared after fx, so they are
    // released before the company they use.
    std::unique_ptr<TTestSeeded> again(TTestSeeded::PublicTable());
    std::unique_ptr<TTestSeeded> third(TTestSeeded::PublicTable());
    EXPECT_NE(again.get(), third.get());
    EXPECT_TRUE(again->active() && third->active());
    EXPECT_EQ(TTestSeeded::FindRegister()->FPublicTable, third.get());
    EXPECT_EQ(TTestSeeded::seedRuns, 1);
    EXPECT_EQ(fx.raw("SELECT NAME FROM Seeded WHERE CODE='451CR'"), QStringLiteral("حساب 451CR"));
    EXPECT_TRUE(scriptedPrompts().all().empty());
}

// Each case starts from a table left by an older declaration.
struct RepairCase {
    const char *name;
    QList<FieldDef> physical;
    QStringList primaryFields;
    QStringList byYearCodeFields;
    const char *insertSql;
    const char *checkSql;
    const char *expected;
};

TEST(TableLifeCycle, FirstOpeningRepairsColumnsAndIndexes) {
    // Must match TTestLines::DefineField in names, types, sizes and order, since the repaired
    // table is compared with this list as a whole. The variants below also rely on position: 2 is
    // ACCCODE and 4 is DEBIT.
    const QList<FieldDef> declared = {{"LINE", FieldType::Integer, 0},  {"YEAR", FieldType::Integer, 0},
                                      {"ACCCODE", FieldType::String, 9}, {"ACCNAME", FieldType::String, 80},
                                      {"DEBIT", FieldType::Amount, 0},   {"NOTINTEMPLATE", FieldType::Boolean, 0},
                                      {"DAY", FieldType::Date, 0},       {"NOTE", FieldType::Memo, 0}};
    auto without = [&](const QString &col) {
        QList<FieldDef> out = declared;
        out.removeIf([&](const FieldDef &f) { return f.name == col; });
        return out;
    };
    auto resized = declared;
    // The old column is wider than the declared 9 characters, so the repair has to shorten stored
    // text: the 13 digits "1234567890123" become "123456789".
    resized[2].size = 20;
    auto floating = declared;
    // Exact amounts are stored as integers in ten-thousandths, so the floating 10.25 must come out
    // as 102500.
    floating[4].type = FieldType::Float;
    auto extra = declared;
    extra << FieldDef{"OLDCOL", FieldType::String, 5};
    const QStringList pk = {"LINE", "YEAR", "ACCCODE"}, byYearCode = {"YEAR", "ACCCODE"};
    // Each case departs from the declaration in one respect only, so a failure points at one kind
    // of repair.
    const RepairCase cases[] = {
        {"extra column dropped", extra, pk, byYearCode, "INSERT INTO Lines(LINE,YEAR,ACCCODE,OLDCOL) VALUES(1,2024,'A','x')",
         "SELECT group_concat(name) FROM pragma_table_info('Lines') WHERE name='OLDCOL'", ""},
        {"missing amount added holding 0", without("DEBIT"), pk, byYearCode, "INSERT INTO Lines(LINE,YEAR,ACCCODE) VALUES(1,2024,'A')",
         "SELECT typeof(DEBIT) || ':' || DEBIT FROM Lines", "integer:0"},
        {"floating amount made exact", floating, pk, byYearCode, "INSERT INTO Lines(LINE,YEAR,ACCCODE,DEBIT) VALUES(1,2024,'A',10.25)",
         "SELECT typeof(DEBIT) || ':' || DEBIT FROM Lines", "integer:102500"},
        {"string size applied", resized, pk, byYearCode, "INSERT INTO Lines(LINE,YEAR,ACCCODE) VALUES(1,2024,'1234567890123')",
         "SELECT ACCCODE || '/' || (SELECT type FROM pragma_table_info('Lines') WHERE name='ACCCODE') FROM Lines",
         "123456789/VARCHAR(9)"},
        {"primary arity mended", declared, {"LINE", "YEAR"}, byYearCode, "INSERT INTO Lines(LINE,YEAR,ACCCODE) VALUES(1,2024,'A')",
         "SELECT group_concat(name) FROM pragma_index_info('Lines.PRIMARY')", "LINE,YEAR,ACCCODE"},
        // As many indexes as declared, one over fewer fields: written before the index was widened.
        {"an index over other fields built again", declared, pk, {"YEAR"}, "INSERT INTO Lines(LINE,YEAR,ACCCODE) VALUES(1,2024,'A')",
         "SELECT group_concat(name) FROM pragma_index_info('Lines.ByYearCode')", "YEAR,ACCCODE"},
    };
    for (const RepairCase &c : cases) {
        SCOPED_TRACE(c.name);
        CompanyFixture fx;
        // The old table, its indexes and a row are put in place before the first instance exists,
        // so the framework meets a file it did not create.
        schema::CreateTable(fx.db(), "Lines", c.physical);
        schema::CreateIndex(fx.db(), "Lines", {"PRIMARY", c.primaryFields, dataset::IndexOption::Primary});
        schema::CreateIndex(fx.db(), "Lines", {"ByYearCode", c.byYearCodeFields, {}});
        fx.db().exec(c.insertSql);

        auto *t = new L(fx.owner());
        // Opens the table in PRIMARY order; the repair has to be finished when this returns,
        // because the raw SQL below looks straight at the file.
        t->SetOrderPrimary();
        // For the dropped column, group_concat runs over no rows and gives NULL, which is expected
        // to read as an empty text.
        EXPECT_EQ(fx.raw(c.checkSql), c.expected);
        EXPECT_EQ(schema::Fields(fx.db(), "Lines"), declared);
        EXPECT_EQ(IndexSummary(fx.db(), "Lines"), QStringList({"ByYearCode(YEAR,ACCCODE)", "PRIMARY(LINE,YEAR,ACCCODE)"}));
        EXPECT_EQ(t->FldRdInteger(L::YEAR), 2024) << "rows survive the repair";
        // The flag has to be down after a successful repair, so the register no longer asks for a
        // reindex.
        EXPECT_FALSE(t->TableRegister()->FMustReindexFile);
        EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join("|").toStdString();
    }
}

TEST(TableLifeCycle, AFailedRestructureIsShownAndTheTableStillOpens) {
    CompanyFixture fx;
    QList<FieldDef> physical = {{"LINE", FieldType::Integer, 0}, {"YEAR", FieldType::Integer, 0},
                                {"ACCCODE", FieldType::String, 9}, {"OLDCOL", FieldType::String, 5}};
    // This table has one column too many, lacks four declared ones and has no index at all, so
    // both a rebuild and index creation are due.
    schema::CreateTable(fx.db(), "Lines", physical);
    fx.db().exec("INSERT INTO Lines(LINE,YEAR,ACCCODE,OLDCOL) VALUES(1,2024,'A','x')");
    // A view on the table makes SQLite refuse the rebuild.
    fx.db().exec("CREATE VIEW LinesView AS SELECT OLDCOL FROM Lines");

    auto *t = new L(fx.owner());
    t->SetOrderPrimary();
    const QStringList texts = scriptedPrompts().texts();
    // Stops the test here if the count is wrong, since first() on an empty list would be invalid.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("خطأ في قاعدة بيانات الشركة ("))) << texts.first().toStdString();
    EXPECT_TRUE(texts.first().contains("LinesView")) << "SQLite's own text follows";
    EXPECT_EQ(schema::Fields(fx.db(), "Lines"), physical) << "the rebuild rolled back whole";
    // The indexes are built although the column rebuild failed: they need only LINE, YEAR and
    // ACCCODE, which the old table has.
    EXPECT_EQ(IndexSummary(fx.db(), "Lines"), QStringList({"ByYearCode(YEAR,ACCCODE)", "PRIMARY(LINE,YEAR,ACCCODE)"}));
    EXPECT_TRUE(t->active());
    EXPECT_EQ(t->FldRdString(L::ACCCODE), "A");
    EXPECT_EQ(t->FldRdAmount(L::DEBIT), TAmount()) << "a column still missing reads neutral";
}

TEST(TableLifeCycle, CreateExclusiveOpensOrShowsTheTableInUse) {
    {
        // The inner block ends the fixture, whose destructor clears the current company; the
        // second half depends on that.
        CompanyFixture fx;
        auto *t = L::CreateExclusive(fx.owner());
        EXPECT_TRUE(t->active());
        EXPECT_EQ(t->parent(), fx.owner());
    }
    QObject owner;  // no company is open: there is no database to open the table in
    EXPECT_THROW(L::CreateExclusive(&owner), dataset::DbError);
    EXPECT_TRUE(owner.children().isEmpty()) << "the instance that failed to open is gone";
    ASSERT_FALSE(scriptedPrompts().texts().isEmpty());
    // The message names the table by its Description, "Lines Table", and not by its BaseName.
    EXPECT_EQ(scriptedPrompts().texts().last(), "This table [Lines Table] is in use by another\r\ntry this operation later");
}

TEST(TableLifeCycle, RepairRunsOncePerClassAndCompany) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    t->SetActive(true);
    // A column added behind the framework's back is left alone for the rest of the process.
    t->SetActive(false);
    // The table has already been checked through t, and u shares its register, so opening u does
    // not check again and the undeclared column LATE stays.
    fx.db().exec("ALTER TABLE Lines ADD COLUMN LATE INTEGER");
    auto *u = new L(fx.owner());
    u->SetActive(true);
    EXPECT_EQ(fx.raw("SELECT count(*) FROM pragma_table_info('Lines') WHERE name='LATE'"), "1");

    // Constructing this fixture makes OTHER the current company, so v binds to it and gets a
    // register of its own. It is also destroyed before fx.
    CompanyFixture other("OTHER");
    auto *v = new L(other.owner());
    v->SetActive(true);
    EXPECT_NE(v->TableRegister(), u->TableRegister());
}

TEST(FieldAccess, EmptyTableGivesNeutralValues) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());  // closed: the accessors open it
    EXPECT_EQ(t->FldRdString(L::ACCCODE), "");
    EXPECT_EQ(t->FldRdAmount(L::DEBIT), TAmount());
    EXPECT_FALSE(t->FldRdBoolean(L::NOTINTEMPLATE));
    EXPECT_EQ(t->FldRdInteger(L::LINE), 0);
    // With no record at all, a date reads as today. This differs from a record whose date is NULL,
    // which reads as the void date.
    EXPECT_EQ(t->FldRdDate(L::DAY), DateTimeFromQDate(QDate::currentDate()));
    EXPECT_FALSE(t->HasRecords());
    // The write is dropped without an exception and does not append a record for the value.
    t->FldWrString(L::ACCCODE, "X");
    EXPECT_EQ(t->state(), DataSetState::Browse) << "nothing is written without a record";
    EXPECT_TRUE(t->active());
}

TEST(FieldAccess, NewRecordDefaultsAndStoredValues) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    // The table is still closed here; append opens it first.
    t->append();
    EXPECT_EQ(t->FldRdDate(L::DAY), DateTimeFromQDate(QDate::currentDate()));
    EXPECT_EQ(t->FldRdAmount(L::DEBIT), TAmount());
    EXPECT_FALSE(t->FldRdBoolean(L::NOTINTEMPLATE));
    t->FldWrInteger(L::LINE, 7);
    // 12345678 ten-thousandths is 1234.5678. The same integer must appear in the raw column and
    // come back from scaled(), with no floating-point step in between.
    t->FldWrAmount(L::DEBIT, TAmount::fromScaled(12345678));
    t->FldWrBoolean(L::NOTINTEMPLATE, true);
    t->FldWrDate(L::DAY, EncodeDate(2024, 2, 29));
    t->post();
    EXPECT_EQ(fx.raw("SELECT LINE || '|' || DEBIT || '|' || NOTINTEMPLATE || '|' || DAY FROM Lines"), "7|12345678|1|2024-02-29");
    EXPECT_EQ(t->FldRdAmount(L::DEBIT).scaled(), 12345678);
    EXPECT_EQ(t->FldRdDate(L::DAY), EncodeDate(2024, 2, 29));
    // Reading a date field as text gives day/month/year, while the database holds year-month-day.
    EXPECT_EQ(t->FldRdString(L::DAY), "29/02/2024");
}

TEST(FieldAccess, NullIsRepairedOnceOnRead) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    t->SetActive(true);
    // Raw SQL bypasses the defaults of a new record, so DEBIT, NOTINTEMPLATE and DAY are left
    // NULL.
    fx.db().exec("INSERT INTO Lines(LINE,YEAR,ACCCODE) VALUES(1,2024,'A')");
    // The row was inserted behind the open cursor; setting the order again brings the cursor onto
    // it for the reads below.
    t->SetOrderPrimary();

    EXPECT_EQ(t->FldRdAmount(L::DEBIT), TAmount());
    EXPECT_FALSE(t->FldRdBoolean(L::NOTINTEMPLATE));
    EXPECT_EQ(t->state(), DataSetState::Browse) << "a repair in browse state is posted at once";
    // typeof shows the stored type, which proves that the zero and the false reached the file and
    // were not just substituted on reading.
    EXPECT_EQ(fx.raw("SELECT typeof(DEBIT) || typeof(NOTINTEMPLATE) FROM Lines"), "integerinteger");

    // An unchanged serial shows that reading the repaired fields again causes no write.
    const quint64 serial = fx.db().writeSerial();
    EXPECT_EQ(t->FldRdAmount(L::DEBIT), TAmount());
    EXPECT_FALSE(t->FldRdBoolean(L::NOTINTEMPLATE));
    EXPECT_EQ(fx.db().writeSerial(), serial) << "the second read writes nothing";

    EXPECT_TRUE(IsVoidDate(t->FldRdDate(L::DAY))) << "a NULL date reads as the void date";
}

TEST(FieldAccess, WritesOnlyWhatDiffersAndTrimsMemos) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    t->append();
    t->FldWrString(L::ACCCODE, "ABCDEFGHIJKL");  // cut to the declared 9 characters
    t->FldWrMemo(L::NOTE, "  note text \t");
    t->FldWrString(L::ACCNAME, "");
    t->post();
    // The empty ACCNAME is stored as NULL and not as a zero-length text; the memo loses its blanks
    // at both ends but keeps the one inside.
    EXPECT_EQ(fx.raw("SELECT ACCCODE || '|' || NOTE || '|' || typeof(ACCNAME) FROM Lines"), "ABCDEFGHI|note text|null");

    // Attached after the post, so it counts only the writes that follow.
    QSignalSpy changes(t, &dataset::Cursor::dataChanged);
    t->FldWrString(L::ACCCODE, "ABCDEFGHI");
    // The value is cut to 9 characters before it is compared, so this equals the stored
    // "ABCDEFGHI" and changes nothing.
    t->FldWrString(L::ACCCODE, "ABCDEFGHIXYZ");
    t->FldWrMemo(L::NOTE, " note text");
    t->FldWrString(L::ACCNAME, "");
    // LINE was not set in this record, so it reads as 0, and writing 0 is no change. The same
    // holds for the zero amount and the false flag below.
    t->FldWrInteger(L::LINE, 0);
    t->FldWrAmount(L::DEBIT, TAmount());
    t->FldWrBoolean(L::NOTINTEMPLATE, false);
    EXPECT_EQ(t->state(), DataSetState::Browse);
    EXPECT_EQ(changes.count(), 0);

    // The first value that differs puts the record into edit state by itself, with no edit() call.
    t->FldWrString(L::ACCNAME, "new");
    EXPECT_EQ(t->state(), DataSetState::Edit);
    EXPECT_FALSE(t->ProgrammaticChange());
}

TEST(FieldAccess, MemoTrimmingCutsBlanksAndControlCharactersOnly) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    AddLine(*t, 1, 2024, "A");
    const QString nbsp(QChar(0x00A0));
    // Trimming removes the control characters, line break and blank in front, and the blank and
    // \x1f behind. It stops at the no-break space, so that character survives at the end.
    t->FldWrMemo(L::NOTE, QStringLiteral("\x01\r\n ملاحظة") + nbsp + QStringLiteral("\x1f "));
    t->post();
    EXPECT_EQ(t->FldRdMemo(L::NOTE), QStringLiteral("ملاحظة") + nbsp) << "a Unicode space is text, not a blank";
}

TEST(FieldAccess, VoidDateAndDateWritesNeedEditing) {
    // Compares the bit pattern and not the number, so even a change in the last binary digit of
    // the constant is caught.
    EXPECT_EQ(std::bit_cast<quint64>(kVoidDate), 0x3F55479ABFF2456BULL);
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    AddLine(*t, 1, 2024, "A");
    // Unlike the text, integer, amount and flag writes, a date write does not start editing; in
    // browse state it raises, so edit() or append() must come first.
    EXPECT_THROW(t->FldWrDate(L::DAY, EncodeDate(2024, 1, 1)), dataset::DbError);
    t->edit();
    // Writing the void date is how a date is cleared: it is stored as NULL and reads back as void.
    t->FldWrDate(L::DAY, kVoidDate);
    t->post();
    EXPECT_EQ(fx.raw("SELECT typeof(DAY) FROM Lines"), "null");
    EXPECT_TRUE(IsVoidDate(t->FldRdDate(L::DAY)));
    EXPECT_EQ(t->RecordPrimaryCodes(), "1.2024.A");
    EXPECT_EQ(t->RecordFriendlyDescription(), "1.2024.A");
}

TEST(Orderings, PartialKeyRangesAndHasRecordsAfterTheEnd) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    // Entered out of key order, so the sequences expected below can come only from the index in
    // use.
    const struct { int line, year; const char *code; } rows[] = {
        {1, 2024, "B"}, {1, 2024, "A"}, {1, 2023, "C"}, {2, 2024, "A"}, {1, 2025, "D"}};
    for (const auto &r : rows) AddLine(*t, r.line, r.year, r.code);

    auto codes = [&] {
        QStringList out;
        for (t->first(); !t->eof(); t->next()) out << t->FldRdString(L::ACCCODE);
        return out;
    };
    t->SetOrderPrimaryKeys({1, "2024"});
    EXPECT_EQ(codes(), QStringList({"A", "B"}));
    EXPECT_EQ(t->CurrentRangeKeysCount(), 2);
    // codes() has left the cursor at the end, and HasRecords moves it back onto a record, so the
    // two checks after it depend on this call.
    EXPECT_TRUE(t->HasRecords()) << "past the end it goes back to the last record";
    EXPECT_EQ(t->FldRdString(L::ACCCODE), "B");
    EXPECT_TRUE(t->IsLastRecord());

    t->SetOrderPrimaryKeys({});
    EXPECT_EQ(codes(), QStringList({"C", "A", "B", "D", "A"}));
    t->SetOrderIndexKeys("ByYearCode", {2024});
    EXPECT_EQ(codes(), QStringList({"A", "A", "B"}));
    t->SetOrderPrimaryKey("3");
    EXPECT_FALSE(t->HasRecords());
    t->first();
    EXPECT_FALSE(t->IsLastRecord() && t->hasCurrentRecord());
}

TEST(Orderings, DeleteAllRecordsInScopeEmptiesExactlyTheRange) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    for (int i = 0; i < 12; ++i) AddLine(*t, i, 2022 + i % 3, QString::number(i));
    auto *other = new L(fx.owner());
    other->SetOrderIndexKeys("ByYearCode", {2023});
    // Makes sure the second cursor has seen the rows before they are deleted, otherwise the last
    // check would prove nothing.
    ASSERT_TRUE(other->HasRecords());

    t->SetOrderIndexKeys("ByYearCode", {2023});
    t->DeleteAllRecordsInScope();
    EXPECT_FALSE(t->HasRecords());
    EXPECT_EQ(fx.raw("SELECT group_concat(DISTINCT YEAR) FROM Lines"), "2022,2024");
    // The second cursor was positioned before the deletion, so it is moved to the start again
    // before it is asked.
    other->first();
    EXPECT_FALSE(other->HasRecords()) << "another cursor sees the range emptied";
}

// The same records appended through the accessors and through one prepared insert are stored alike.
TEST(Appending, TheAppenderStoresWhatTheAccessorsStore) {
    // Marks each field as left unset or given, because a field never set and a field set to an
    // empty or zero value take different paths.
    struct Record {
        const char *code;  // nullptr: left unset
        const char *name;
        double debit;      // < 0: left unset
        int flag;          // -1: left unset
        const char *note;
    };
    const Record records[] = {
        {"ABCDEFGHIJKL", "اسم", 1.23456, 1, "  note \t"},  // cut, rounded, trimmed
        {"", nullptr, -1, -1, nullptr},                    // empty code: NULL; the rest as a new record
        {"A", "", 0, 0, ""},
        {nullptr, "B", 2.5, -1, "x"},
    };
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    t->SetOrderPrimary();
    // The appender is built from the same table, so both routes share one declaration and write
    // into one file.
    TZelTableAppender out(*t);
    int line = 0;
    for (const Record &r : records) {
        ++line;
        t->append();
        t->FldWrInteger(L::LINE, line);
        // YEAR tells the two routes apart: 1 for rows written by the accessors, 2 for rows from
        // the appender.
        t->FldWrInteger(L::YEAR, 1);
        out.SetInteger(L::LINE, line);
        out.SetInteger(L::YEAR, 2);
        if (r.code) t->FldWrString(L::ACCCODE, QString::fromUtf8(r.code)), out.SetString(L::ACCCODE, QString::fromUtf8(r.code));
        if (r.name) t->FldWrString(L::ACCNAME, QString::fromUtf8(r.name)), out.SetString(L::ACCNAME, QString::fromUtf8(r.name));
        if (r.debit >= 0) {
            t->FldWrAmount(L::DEBIT, TAmount::fromDouble(r.debit));
            out.SetAmount(L::DEBIT, TAmount::fromDouble(r.debit));
        }
        if (r.flag >= 0) t->FldWrBoolean(L::NOTINTEMPLATE, r.flag), out.SetBoolean(L::NOTINTEMPLATE, r.flag);
        if (r.note) t->FldWrMemo(L::NOTE, QString::fromUtf8(r.note)), out.SetString(L::NOTE, QString::fromUtf8(r.note));
        t->post();
        // Append must also reset the values for the next row. Record 2 sets little, and it would
        // otherwise repeat the name, amount, flag and note of record 1.
        out.Append();
    }
    // quote() keeps NULL apart from an empty text and a number apart from a digit string. DAY is
    // reduced to whether it is set, so the result does not change with the day of the run, and
    // rowid gives the order of insertion.
    const QString row = QStringLiteral("SELECT group_concat(r, ' | ') FROM (SELECT LINE || ',' || quote(ACCCODE) || ',' || "
                                       "quote(ACCNAME) || ',' || quote(DEBIT) || ',' || quote(NOTINTEMPLATE) || ',' || "
                                       "(DAY IS NOT NULL) || ',' || quote(NOTE) AS r FROM Lines WHERE YEAR = %1 ORDER BY rowid)");
    const QString byAccessors = fx.raw(row.arg(1));
    EXPECT_EQ(fx.raw(row.arg(2)), byAccessors);
    // The date field takes today's date on every new record.
    EXPECT_EQ(byAccessors, "1,'ABCDEFGHI','اسم',12346,1,1,'note' | 2,NULL,NULL,0,0,1,NULL | "
                           "3,'A',NULL,0,0,1,NULL | 4,NULL,'B',25000,0,1,'x'");
    EXPECT_THROW(out.SetInteger(99, 1), dataset::DbError);
}

TEST(Posting, EngineErrorsAreShownAndRaisedWithThePendingRecordKept) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    AddLine(*t, 1, 2024, "A");
    t->append();
    // Repeats the whole PRIMARY key of the first row, so the engine refuses the post.
    t->FldWrInteger(L::LINE, 1);
    t->FldWrInteger(L::YEAR, 2024);
    t->FldWrString(L::ACCCODE, "A");
    EXPECT_THROW(t->post(), dataset::DbError);
    // The refused record stays pending in insert state, so its values could be corrected and
    // posted again.
    EXPECT_EQ(t->state(), DataSetState::Insert);
    ASSERT_EQ(scriptedPrompts().texts().size(), 1);
    // 2067 is SQLite's extended result code for a broken UNIQUE constraint.
    EXPECT_TRUE(scriptedPrompts().texts().first().startsWith(QStringLiteral("خطأ في قاعدة بيانات الشركة (2067): "))) << scriptedPrompts().texts().first().toStdString();
    // Drops the refused record, so the table is not left with a pending insert when the fixture
    // deletes it.
    t->cancel();
}

TEST(Declaration, FaultsAreReportedAndTheDeclarationGoesOn) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    // Field lists are split at semicolons, so "YEAR,ACCCODE" counts as one field name. That gives
    // two reports: the comma, then the unknown field.
    t->DefineIndex("YEAR,ACCCODE", "Bad", {});
    // The secondary form reports its own naming rule and then still calls DefineIndex, which
    // reports the missing field.
    t->DefineIndexSecondary("Other", "NOSUCH");
    const QStringList texts = scriptedPrompts().texts();
    EXPECT_EQ(texts, QStringList({
                         "DefineIndex 'Bad', fields [YEAR,ACCCODE]: comma separator in field names: use semicolon",
                         "DefineIndex 'Bad', fields [YEAR,ACCCODE]: field YEAR,ACCCODE do not exist",
                         "DefineIndexSecondary: index 'Other', fields [NOSUCH]: single-field index must have same Name as field",
                         "DefineIndex 'Other', fields [NOSUCH]: field NOSUCH do not exist",
                     }));
    EXPECT_EQ(t->FieldPropsPtr(99), nullptr);
    EXPECT_EQ(scriptedPrompts().texts().last(), "FieldPropsPtr: field-index 99, out of bounds)");

    const TZelTableRegister *reg = t->TableRegister();
    ASSERT_EQ(reg->FFieldRegs.size(), 8u);
    // A sized field carries its size as ",9", ready to append to a list; the amount in position 4
    // has none and gives an empty text.
    EXPECT_EQ(reg->FFieldRegs[2].FFieldSizeforRest, ",9");
    EXPECT_EQ(reg->FFieldRegs[4].FFieldSizeforRest, "");
}

TEST(Finding, PublicFindAndThePhysicalNameInSql) {
    CompanyFixture fx("CO\"X");  // a folder name with a double quote goes nowhere near the SQL
    auto *t = new L(fx.owner());
    AddLine(*t, 1, 2024, "A", 10.5);
    AddLine(*t, 2, 2024, "B", 4);

    // The caller owns the instance found, which stands on the matching record.
    std::unique_ptr<L> found(L::PublicFindA({2, 2024, "B"}));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->FldRdString(L::ACCCODE), "B");
    EXPECT_EQ(L::PublicFindA({3}), nullptr);

    EXPECT_EQ(L::TablePhysicalName(), "\"Lines\"");
    TZelQuery q(fx.owner());
    // Amounts are stored in ten-thousandths: 105000 + 40000 = 145000, which gives 14.5. Dividing
    // by 10000.0 keeps the fraction that an integer division would cut to 14.
    q.SQL() << "SELECT SUM(debit) / 10000.0 AS Total, COUNT(*) AS n FROM " + L::TablePhysicalName() << "WHERE YEAR = :year";
    q.ParamByName("year", "2024");
    q.Open();
    // The alias is Total, so fields are found without regard to case.
    EXPECT_EQ(q.FieldAsString("TOTAL"), "14.5");
    EXPECT_EQ(q.FieldAsString("N"), "2");
}

}  // namespace

namespace {

TEST(CompanyBinding, TablesFollowTheCurrentCompany) {
    CompanyFixture first("FIRST");
    auto *t = new L(first.owner());
    AddLine(*t, 1, 2024, "A");

    TableCompany second("SECOND", first.folder() + "/../SECOND");
    // The current company is switched before the table, so both agree when the table reopens.
    SetCurrentCompany(&second);
    t->SetCompany(&second);
    EXPECT_TRUE(t->active()) << "an open table reopens in the new company";
    EXPECT_EQ(t->GetCompanyCode(), "SECOND");
    EXPECT_FALSE(t->HasRecords());
    AddLine(*t, 2, 2025, "B");
    EXPECT_EQ(first.raw("SELECT group_concat(LINE) FROM Lines"), "1");
    // second is destroyed before first, whose owner holds t, so t has to be closed and bound back
    // before this test ends.
    t->SetActive(false);
    SetCurrentCompany(&first.company());
    t->SetCompany(&first.company());
    // The table is closed at this point, and the read opens it in the first company again.
    EXPECT_EQ(t->FldRdInteger(L::LINE), 1);
}

TEST(CompanyBinding, AssigningTheCompanyItHasLeavesTheTableAsItIs) {
    CompanyFixture fx;
    auto *t = new L(fx.owner());
    AddLine(*t, 1, 2024, "A");
    AddLine(*t, 2, 2024, "B");
    t->SetOrderPrimaryKey("2");
    t->edit();
    t->FldWrString(L::ACCNAME, "pending");
    // Attached after edit(), so any state change it counts comes from SetCompany.
    QSignalSpy states(t, &dataset::Cursor::stateChanged);

    t->SetCompany(&fx.company());
    EXPECT_EQ(states.count(), 0) << "neither closed nor reopened";
    EXPECT_EQ(t->state(), DataSetState::Edit);
    EXPECT_EQ(t->FldRdString(L::ACCNAME), "pending");
    t->cancel();
    EXPECT_EQ(t->recordCount(), 1) << "the range stays";
    EXPECT_EQ(t->FldRdString(L::ACCCODE), "B");
}

}  // namespace
