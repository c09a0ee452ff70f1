// The cursor layer over SQLite: storage forms, keyset navigation in index order, ranges,
// searches, editing and what one cursor sees of another's writes.
#include <gtest/gtest.h>

#include <QDate>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>

#include "platform/dataset/cursor.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/query.h"
#include "platform/dataset/schema.h"
#include "query_text.h"

using namespace zel::dataset;

namespace {

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = Connection::open(dir.filePath(QStringLiteral("company.db")));
        schema::CreateTable(*db, QStringLiteral("Lines"),
                            {{"LINE", FieldType::Integer, 0}, {"YEAR", FieldType::Integer, 0},
                             {"CODE", FieldType::String, 9}, {"NAME", FieldType::String, 20},
                             {"AMT", FieldType::Float, 0}, {"FLAG", FieldType::Boolean, 0},
                             {"DAY", FieldType::Date, 0}, {"NOTE", FieldType::Memo, 0}});
        schema::CreateIndex(*db, QStringLiteral("Lines"),
                            {"PRIMARY", {"LINE", "YEAR", "CODE"}, IndexOption::Primary | IndexOption::Unique});
        schema::CreateIndex(*db, QStringLiteral("Lines"), {"ByYearCode", {"YEAR", "CODE"}, {}});
    }

    std::unique_ptr<Cursor> cursor(const QString &index = QStringLiteral("PRIMARY")) {
        auto c = std::make_unique<Cursor>();
        c->setConnection(db);
        c->setTableName(QStringLiteral("Lines"));
        c->setIndexName(index);
        c->open();
        return c;
    }

    void add(Cursor &c, int line, int year, const QVariant &code, double amt = 0) {
        c.append();
        c.setValue("LINE", line);
        c.setValue("YEAR", year);
        c.setValue("CODE", code);
        c.setValue("AMT", amt);
        c.post();
    }

    // (YEAR, CODE) of every row the cursor walks from first to end.
    static QStringList walk(Cursor &c) {
        QStringList out;
        for (c.first(); !c.eof(); c.next()) out << c.asString(1) + "/" + c.asString(2);
        return out;
    }

    QString rawText(const QString &sql) { return zel::test::QueryText(db, sql); }

    QTemporaryDir dir;
    std::shared_ptr<Connection> db;
};

TEST_F(CursorTest, ValuesAreStoredInTheirDiskForms) {
    auto c = cursor();
    c->append();
    c->setValue("LINE", 1);
    c->setValue("YEAR", "2024");  // a year given as text
    c->setValue("CODE", QStringLiteral("1234567890AB"));
    c->setValue("NAME", QString());
    c->setValue("FLAG", true);
    c->setValue("DAY", QDate(2024, 3, 5));
    c->setValue("NOTE", QStringLiteral("رأس المال"));
    c->setValue("AMT", 1234.5);
    c->post();

    EXPECT_EQ(rawText("SELECT CODE FROM Lines"), "123456789");
    EXPECT_EQ(rawText("SELECT typeof(NAME) FROM Lines"), "null");
    EXPECT_EQ(rawText("SELECT typeof(YEAR) || FLAG FROM Lines"), "integer1");
    EXPECT_EQ(rawText("SELECT typeof(AMT) FROM Lines"), "real");
    EXPECT_EQ(rawText("SELECT DAY FROM Lines"), "2024-03-05");
    EXPECT_EQ(rawText("SELECT hex(NOTE) FROM Lines"), QString(QStringLiteral("رأس المال").toUtf8().toHex().toUpper()));

    auto again = cursor();
    EXPECT_EQ(again->asString(again->fieldIndex("name")), "");
    EXPECT_EQ(again->value("DAY").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(again->value("NOTE").toString(), QStringLiteral("رأس المال"));
}

TEST_F(CursorTest, WalksInIndexOrderBothWaysWithNullKeysFirst) {
    auto w = cursor();
    const QList<std::pair<int, QVariant>> rows = {{2024, "B"}, {2023, "Z"}, {2024, QString()}, {2024, "A"},
                                                  {2025, "A"}, {2024, "B"}, {2023, QString()}};
    int line = 0;
    for (const auto &[year, code] : rows) add(*w, ++line, year, code);

    auto c = cursor("ByYearCode");
    const QStringList expected = {"2023/", "2023/Z", "2024/", "2024/A", "2024/B", "2024/B", "2025/A"};
    EXPECT_EQ(walk(*c), expected);
    EXPECT_TRUE(c->eof());
    EXPECT_EQ(c->asString(2), "A") << "past the end the last row stays current";

    QStringList backward;
    for (c->last(); !c->bof(); c->prior()) backward << c->asString(1) + "/" + c->asString(2);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
    EXPECT_EQ(c->recordCount(), 7);
}

TEST_F(CursorTest, RangeOnLeadingFieldsLimitsCountAndPositions) {
    auto w = cursor();
    add(*w, 1, 2023, "X");
    add(*w, 2, 2024, "B");
    add(*w, 3, 2024, "A");
    add(*w, 4, 2024, "C");
    add(*w, 5, 2025, "A");

    auto c = cursor("ByYearCode");
    c->setRange({2024});
    EXPECT_EQ(walk(*c), QStringList({"2024/A", "2024/B", "2024/C"}));
    EXPECT_EQ(c->recordCount(), 3);
    c->first();
    c->next();
    EXPECT_EQ(c->recNo(), 2);
    c->last();
    EXPECT_EQ(c->recNo(), 3);

    c->setRange({"2024", "B"});  // a year as text matches the integer field
    EXPECT_EQ(walk(*c), QStringList({"2024/B"}));
    c->setRange({2030});
    EXPECT_TRUE(c->isEmpty());
    EXPECT_TRUE(c->eof() && c->bof());
    c->cancelRange();
    EXPECT_EQ(c->recordCount(), 5);
}

// A range is taken into the cursor's kept room; a copy of it held elsewhere (a grid's model keeps
// one to see the range change) stays as it was, whatever ranges, longer or shorter, follow.
TEST_F(CursorTest, ARangeCopiedOutStaysAsItWasWhileTheCursorTakesOthers) {
    auto w = cursor();
    add(*w, 1, 2024, "A");
    add(*w, 2, 2024, "B");
    add(*w, 3, 2025, "A");

    auto c = cursor("ByYearCode");
    c->setRange({2024, "A"});
    const QVariantList kept = c->rangeValues();
    const struct {
        QVariantList range;
        QStringList rows;
    } cases[] = {
        {{2025}, {"2025/A"}},
        {{2024, "B"}, {"2024/B"}},
        {{"2024"}, {"2024/A", "2024/B"}},
        {{"2025", "A"}, {"2025/A"}},
        {{2024, "C"}, {}},
    };
    for (const auto &tc : cases) {
        c->setRange(tc.range);
        EXPECT_EQ(walk(*c), tc.rows) << tc.range.size();
        EXPECT_EQ(c->rangeCount(), tc.range.size());
    }
    EXPECT_EQ(kept, (QVariantList{2024LL, QStringLiteral("A")}));
}

TEST_F(CursorTest, CursorSeesRowsAnotherCursorPostedOrDeleted) {
    auto a = cursor("ByYearCode");
    auto b = cursor("ByYearCode");
    add(*b, 1, 2024, "A");
    add(*b, 2, 2024, "C");
    add(*b, 3, 2024, "E");

    a->setRange({2024});
    ASSERT_EQ(a->asString(2), "A");
    add(*b, 4, 2024, "B");  // lands right after a's current row
    ASSERT_TRUE(b->findKey({2024, "C"}));
    b->deleteRecord();

    QStringList seen;
    for (; !a->eof(); a->next()) seen << a->asString(2);
    EXPECT_EQ(seen, QStringList({"A", "B", "E"}));

    // An empty range fills from elsewhere: the next look finds the row.
    a->setRange({2030});
    ASSERT_TRUE(a->isEmpty());
    add(*b, 9, 2030, "Q");
    a->first();
    EXPECT_EQ(a->asString(2), "Q");
}

// Setting the range the cursor already stands on keeps its row only while nothing was written
// and the cursor did not move.
TEST_F(CursorTest, SettingTheSameRangeAgainSeesWritesAndReturnsToItsFirstRow) {
    auto a = cursor("ByYearCode");
    auto b = cursor("ByYearCode");
    add(*b, 1, 2024, "A", 1);
    add(*b, 2, 2024, "A", 2);

    a->setRange({2024, "A"});
    ASSERT_EQ(a->asFloat(4), 1.0);
    ASSERT_TRUE(b->findKey({2024, "A"}));
    b->edit();
    b->setValue("AMT", 10.0);
    b->post();
    a->setRange({2024, "A"});
    EXPECT_EQ(a->asFloat(4), 10.0);

    a->next();
    ASSERT_EQ(a->asFloat(4), 2.0);
    a->setRange({2024, "A"});
    EXPECT_EQ(a->asFloat(4), 10.0);
    EXPECT_TRUE(a->bof());
    EXPECT_FALSE(a->eof());

    // An empty range fills from another cursor.
    a->setRange({2024, "B"});
    ASSERT_TRUE(a->isEmpty());
    add(*b, 3, 2024, "B", 3);
    a->setRange({2024, "B"});
    EXPECT_EQ(a->asFloat(4), 3.0);

    // Walking off the end of a one-row range and setting it again stands on the row, not at the end.
    a->next();
    ASSERT_TRUE(a->eof());
    a->setRange({2024, "B"});
    EXPECT_FALSE(a->eof());
    EXPECT_EQ(a->asFloat(4), 3.0);

    // A row deleted by the other cursor is gone from the range.
    ASSERT_TRUE(b->findKey({2024, "B"}));
    b->deleteRecord();
    a->setRange({2024, "B"});
    EXPECT_TRUE(a->isEmpty());

    // A row the cursor posts into its empty range is the range's row; one posted outside is not.
    a->setRange({2024, "C"});
    ASSERT_TRUE(a->isEmpty());
    add(*a, 4, 2024, "D", 4);
    a->setRange({2024, "C"});
    EXPECT_TRUE(a->isEmpty());
    add(*a, 5, 2024, "C", 5);
    a->setRange({2024, "C"});
    ASSERT_FALSE(a->isEmpty());
    EXPECT_EQ(a->asFloat(4), 5.0);
    EXPECT_EQ(a->recordCount(), 1);
    a->next();
    EXPECT_TRUE(a->eof());
}

// Ranges set by turns with nothing written in between come back as they were read (the row, its
// place, the walk on from it), through the narrow select list too; any write reads them anew.
TEST_F(CursorTest, RangesSetByTurnsReadAsBeforeUntilAWrite) {
    auto w = cursor();
    for (int line = 1; line <= 3; ++line) {
        w->append();
        w->setValue("LINE", line);
        w->setValue("YEAR", 2024);
        w->setValue("CODE", line == 3 ? "B" : "A");
        w->setValue("NAME", QStringLiteral("name %1").arg(line));
        w->setValue("AMT", line * 1.5);
        w->setValue("NOTE", QStringLiteral("note %1").arg(line));
        w->post();
    }
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrow" : "whole");
        auto c = cursor("ByYearCode");
        const int amt = c->fieldIndex("AMT"), name = c->fieldIndex("NAME"), note = c->fieldIndex("NOTE");
        // The second pass reads what the first wrote.
        const double amountB = narrow ? 6.0 : 4.5;
        const QString name1 = narrow ? "first" : "name 1";
        for (int turn = 0; turn < 2; ++turn) {
            if (narrow) c->setReadFields({amt});
            c->setRange({2024, "A"});
            EXPECT_TRUE(c->bof());
            EXPECT_FALSE(c->eof());
            EXPECT_EQ(c->asFloat(amt), 1.5);
            c->setRange({2024, "Z"});
            EXPECT_TRUE(c->isEmpty());
            c->setRange({2024, "B"});
            EXPECT_EQ(c->asFloat(amt), amountB);
            EXPECT_EQ(c->asString(note), "note 3");
            c->setRange({2024, "A"});
            EXPECT_EQ(c->asString(name), name1);
            c->next();
            EXPECT_EQ(c->asFloat(amt), 3.0);
            c->next();
            EXPECT_TRUE(c->eof());
        }
        // An edit through a row read before writes its other columns back as they were.
        if (narrow) c->setReadFields({amt});
        c->setRange({2024, "Z"});
        c->setRange({2024, "B"});
        c->edit();
        c->setValue(amt, narrow ? 7.0 : 6.0);
        c->post();
        EXPECT_EQ(rawText("SELECT NAME || '/' || NOTE || '/' || AMT FROM Lines WHERE LINE = 3"),
                  narrow ? "name 3/note 3/7.0" : "name 3/note 3/6.0");
        // Another cursor's write is seen at the next setting of a range read before.
        c->setRange({2024, "A"});
        ASSERT_TRUE(w->findKey({1, 2024, "A"}));
        w->edit();
        w->setValue("NAME", narrow ? "second" : "first");
        w->post();
        c->setRange({2024, "B"});
        c->setRange({2024, "A"});
        EXPECT_EQ(c->asString(name), narrow ? "second" : "first");
        add(*w, 4, 2024, "Z", 9);
        c->setRange({2024, "Z"});
        EXPECT_EQ(c->asFloat(amt), 9.0);
        ASSERT_TRUE(w->findKey({4, 2024, "Z"}));
        w->deleteRecord();
    }
}

TEST_F(CursorTest, DeletingTheFirstRowUntilNoneIsLeftEmptiesExactlyTheRange) {
    auto c = cursor("ByYearCode");
    for (int i = 0; i < 30; ++i) add(*c, i, 2023 + i % 3, QString::number(i));
    c->setRange({2024});
    while (c->hasCurrentRecord()) {
        c->first();
        c->deleteRecord();
    }
    c->cancelRange();
    EXPECT_EQ(c->recordCount(), 20);
    EXPECT_EQ(rawText("SELECT COUNT(*) FROM Lines WHERE YEAR = 2024"), "0");
}

TEST_F(CursorTest, DeleteMovesToTheNextRowOrBackToThePriorAtTheEnd) {
    auto c = cursor();
    for (int i = 1; i <= 3; ++i) add(*c, i, 2024, "A");
    c->first();
    c->deleteRecord();
    EXPECT_EQ(c->asInteger(0), 2);
    EXPECT_FALSE(c->eof());
    c->last();
    c->deleteRecord();
    EXPECT_EQ(c->asInteger(0), 2);
    EXPECT_TRUE(c->eof());
    c->deleteRecord();
    EXPECT_FALSE(c->hasCurrentRecord());
    EXPECT_THROW(c->deleteRecord(), DbError);
}

// Text bound again to a position of the same statement is written over the bytes bound there
// before: each value must still reach SQLite as its own UTF-8, whatever its length and letters.
TEST_F(CursorTest, TextReachesTheDatabaseAsItsUtf8WhateverWasBoundBefore) {
    const QStringList texts = {QStringLiteral("b"), QStringLiteral("a much longer text"), QStringLiteral("رأس المال"),
                               QStringLiteral("€ 5"), QStringLiteral("clef 𝄞 x"), QString(QChar(0xD800)) + "lone",
                               QStringLiteral("after a lone surrogate"), QStringLiteral("ح")};
    auto st = db->prepare(QStringLiteral("SELECT hex(?)"));
    QByteArray kept("bytes the caller keeps");
    st->bindText(1, kept);  // shared with the caller: never written over
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        st->reset();
        st->bindText(1, text);
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->columnText(0), QString::fromLatin1(text.toUtf8().toHex().toUpper()));
    }
    EXPECT_EQ(kept, "bytes the caller keeps");

    // The same through the cursor's insert and search statements.
    auto c = cursor();
    int line = 0;
    for (const QString &text : texts) {
        c->append();
        c->setValue("LINE", ++line);
        c->setValue("YEAR", 2024);
        c->setValue("CODE", text.left(9));
        c->setValue("NOTE", text);
        c->post();
    }
    line = 0;
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(c->findKey({++line, 2024, text.left(9)}));
        EXPECT_EQ(c->asInteger(0), line);
        EXPECT_EQ(rawText(QStringLiteral("SELECT hex(NOTE) FROM Lines WHERE LINE = %1").arg(line)),
                  QString::fromLatin1(text.toUtf8().toHex().toUpper()));
    }
    // A value flagged null is NULL whatever its type.
    c->append();
    c->setValue("LINE", ++line);
    c->setValue("AMT", QVariant(QMetaType::fromType<double>()));
    c->setValue("CODE", QVariant(QMetaType::fromType<QString>()));
    c->post();
    EXPECT_EQ(rawText(QStringLiteral("SELECT typeof(AMT) || typeof(CODE) FROM Lines WHERE LINE = %1").arg(line)), "nullnull");
}

TEST_F(CursorTest, FindKeyAndFindNearest) {
    auto c = cursor();
    add(*c, 1, 2024, "A");
    add(*c, 2, 2024, "B");
    add(*c, 2, 2025, QString());
    add(*c, 4, 2024, "A");

    EXPECT_TRUE(c->findKey({2, 2025, ""}));  // an empty key finds the NULL stored for it
    EXPECT_EQ(c->asInteger(1), 2025);
    EXPECT_FALSE(c->findKey({3}));
    EXPECT_EQ(c->asInteger(1), 2025) << "a failed search leaves the position";
    EXPECT_TRUE(c->findKey({2}));
    EXPECT_EQ(c->asString(2), "B");

    EXPECT_TRUE(c->findNearest({3}));
    EXPECT_EQ(c->asInteger(0), 4);
    EXPECT_TRUE(c->findNearest({2, 2024, "AA"}));
    EXPECT_EQ(c->asString(2), "B");
    EXPECT_FALSE(c->findNearest({5}));
    EXPECT_TRUE(c->eof());

    // Searches keep working while the found row is read lazily.
    for (int line : {1, 4, 1, 2}) {
        ASSERT_TRUE(c->findKey({line}));
        EXPECT_EQ(c->asInteger(0), line);
    }
}

TEST_F(CursorTest, EditingStatesPostCancelAndTheUniquePrimary) {
    auto c = cursor();
    add(*c, 1, 2024, "A", 10);
    c->edit();
    c->setValue("AMT", 20.0);
    c->cancel();
    EXPECT_DOUBLE_EQ(c->asFloat(4), 10);
    EXPECT_EQ(c->state(), DataSetState::Browse);

    EXPECT_THROW(c->setValue("AMT", 1.0), DbError);

    c->append();
    c->setValue("LINE", 1);
    c->setValue("YEAR", 2024);
    c->setValue("CODE", "A");
    try {
        c->post();
        FAIL() << "duplicate primary key posted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isConstraint()) << e.code();
    }
    EXPECT_EQ(c->state(), DataSetState::Insert) << "the pending record stays";
    c->cancel();

    // Moving posts a modified record and drops an untouched new one.
    c->edit();
    c->setValue("AMT", 30.0);
    c->next();
    c->append();
    c->first();
    EXPECT_EQ(c->recordCount(), 1);
    EXPECT_DOUBLE_EQ(c->asFloat(4), 30);
}

TEST_F(CursorTest, NotificationsAreHeldWhileControlsAreDisabled) {
    auto c = cursor();
    QSignalSpy spy(c.get(), &Cursor::dataChanged);
    c->disableControls();
    for (int i = 0; i < 5; ++i) add(*c, i, 2024, "A");
    EXPECT_EQ(spy.count(), 0);
    c->enableControls();
    EXPECT_EQ(spy.count(), 1);
    c->first();
    EXPECT_EQ(spy.count(), 2);
}

// Rows of YEAR 2023..2025 with codes A/B and two with no YEAR; each case deletes one range.
TEST_F(CursorTest, DeleteRangeRemovesExactlyThePartialKeyRange) {
    const struct {
        const char *index;
        QVariantList range;
        const char *left;  // LINE of the rows left, in line order
    } cases[] = {
        {"ByYearCode", {2024}, "1,2,5,6,7,8"},
        {"ByYearCode", {2024, "B"}, "1,2,3,5,6,7,8"},
        {"ByYearCode", {QVariant()}, "1,2,3,4,5,6"},  // NULL is a key value like any other
        {"PRIMARY", {3}, "1,2,4,5,6,7,8"},
        {"ByYearCode", {}, ""},  // no range: the whole table
        {"ByYearCode", {2030}, "1,2,3,4,5,6,7,8"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(std::string(tc.index) + " " + QVariant(tc.range).toStringList().join(",").toStdString());
        db->exec("DELETE FROM Lines");
        auto c = cursor(tc.index);
        int line = 0;
        for (int year : {2023, 2024, 2025})
            for (const char *code : {"A", "B"}) add(*c, ++line, year, code);
        c->append();  // two rows without a year
        c->setValue("LINE", ++line);
        c->setValue("CODE", "A");
        c->post();
        c->append();
        c->setValue("LINE", ++line);
        c->setValue("CODE", "B");
        c->post();
        auto outside = cursor();
        outside->first();

        if (tc.range.isEmpty()) c->cancelRange();
        else c->setRange(tc.range);
        const int inRange = c->recordCount();
        EXPECT_EQ(c->deleteRange(), inRange);
        EXPECT_TRUE(c->isEmpty());
        EXPECT_TRUE(c->eof() && c->bof());
        EXPECT_EQ(c->recordCount(), 0);
        EXPECT_EQ(rawText("SELECT COALESCE(group_concat(LINE), '') FROM (SELECT LINE FROM Lines ORDER BY LINE)"), tc.left);
        // Another cursor walks what is left.
        QStringList walked;
        for (outside->first(); !outside->eof(); outside->next()) walked << outside->asString(0);
        EXPECT_EQ(walked.join(","), tc.left);
    }
}

TEST_F(CursorTest, DeleteRangePostsAPendingRecordFirstAsAMoveWould) {
    auto c = cursor("ByYearCode");
    add(*c, 1, 2024, "A");
    add(*c, 2, 2025, "A");
    c->setRange({2024});
    c->append();
    c->setValue("LINE", 3);
    c->setValue("YEAR", 2025);  // lands outside the range: it stays
    c->setValue("CODE", "B");
    EXPECT_EQ(c->deleteRange(), 1);
    EXPECT_EQ(c->state(), DataSetState::Browse);
    EXPECT_EQ(rawText("SELECT group_concat(LINE) FROM (SELECT LINE FROM Lines ORDER BY LINE)"), "2,3");
}

TEST_F(CursorTest, InsertRangeIntoCopiesTheRangeInTheCursorsOrder) {
    schema::CreateTable(*db, QStringLiteral("Copy"),
                        {{"LINE", FieldType::Integer, 0}, {"CODE", FieldType::String, 9}, {"AMT", FieldType::Float, 0},
                         {"TAG", FieldType::String, 9}});
    auto c = cursor("ByYearCode");
    add(*c, 1, 2024, "C", 1.5);
    add(*c, 2, 2023, "A", 2);
    add(*c, 3, 2024, "A", 3);
    add(*c, 4, 2024, "B", 4);
    add(*c, 5, 2024, QVariant(), 5);  // NULL code sorts first
    add(*c, 6, 2025, "A", 6);

    c->setRange({2024});
    EXPECT_EQ(c->insertRangeInto("Copy", {"LINE", "CODE", "AMT", "TAG"},
                                 {"\"LINE\"", "\"CODE\"", "\"AMT\" * 2", "'y' || \"YEAR\""}),
              4);
    EXPECT_EQ(rawText("SELECT group_concat(LINE || ':' || COALESCE(CODE, '-') || ':' || AMT || ':' || TAG, ' ') "
                      "FROM (SELECT * FROM Copy ORDER BY rowid)"),
              "5:-:10.0:y2024 3:A:6.0:y2024 4:B:8.0:y2024 1:C:3.0:y2024");
    EXPECT_EQ(rawText("SELECT COUNT(*) FROM Lines"), "6") << "the source stays as it was";

    c->setRange({2024, "A"});
    EXPECT_EQ(c->insertRangeInto("Copy", {"LINE"}, {"\"LINE\""}), 1);
    c->cancelRange();
    EXPECT_EQ(c->insertRangeInto("Copy", {"LINE"}, {"\"LINE\""}), 6);
    EXPECT_EQ(rawText("SELECT COUNT(*) FROM Copy"), "11");
    EXPECT_THROW(c->insertRangeInto("Copy", {"LINE", "CODE"}, {"\"LINE\""}), DbError);

    // Empty values of the copy made 0 in the inserted rows only, the rows already there kept.
    add(*c, 7, 2026, "D");
    db->exec(QStringLiteral("UPDATE Copy SET AMT = NULL WHERE LINE = 2"));
    db->exec(QStringLiteral("UPDATE Lines SET AMT = NULL WHERE LINE = 7"));
    c->setRange({2026});
    int zeroed = -1;
    EXPECT_EQ(c->insertRangeInto("Copy", {"LINE", "AMT"}, {"\"LINE\"", "\"AMT\""}, {"AMT"}, &zeroed), 1);
    EXPECT_EQ(zeroed, 1);
    EXPECT_EQ(rawText("SELECT group_concat(LINE || ':' || quote(AMT), ' ') FROM (SELECT * FROM Copy WHERE LINE IN (2, 7) "
                      "ORDER BY rowid)"),
              "2:NULL 7:0.0");
    c->setRange({2024, "A"});
    EXPECT_EQ(c->insertRangeInto("Copy", {"LINE", "AMT"}, {"\"LINE\"", "\"AMT\""}, {"AMT"}, &zeroed), 1);
    EXPECT_EQ(zeroed, 0) << "nothing empty was copied";
}

TEST_F(CursorTest, AWalkOverOneTableGoesOnWhileAnotherTableIsWritten) {
    schema::CreateTable(*db, QStringLiteral("Other"), {{"N", FieldType::Integer, 0}});
    auto c = cursor("ByYearCode");
    for (int i = 0; i < 40; ++i) add(*c, i, 2024, QString::number(100 + i));
    Cursor other;
    other.setConnection(db);
    other.setTableName(QStringLiteral("Other"));
    other.open();
    auto writer = cursor();

    QStringList seen;
    int n = 0;
    for (c->setRange({2024}); !c->eof(); c->next()) {
        seen << c->asString(2);
        other.append();
        other.setValue(0, ++n);
        other.post();
        if (n == 10) add(*writer, 99, 2024, "999");  // a row of the walked table: seen when reached
    }
    EXPECT_EQ(seen.size(), 41);
    EXPECT_EQ(seen.first(), "100");
    EXPECT_EQ(seen.last(), "999");
    EXPECT_EQ(rawText("SELECT COUNT(*) FROM Other"), "41");
}

TEST_F(CursorTest, UnknownNamesRaiseTheOneErrorType) {
    auto c = cursor();
    EXPECT_THROW(c->setIndexName("NoSuchIndex"), DbError);
    EXPECT_THROW(c->value("NOSUCH"), DbError);
    Cursor closed;
    closed.setConnection(db);
    closed.setTableName("Missing");
    EXPECT_THROW(closed.open(), DbError);
    EXPECT_THROW(closed.first(), DbError);
}

}  // namespace

namespace {

// The result columns of every prepared statement of the connection that walks in descending order.
QList<QStringList> DescendingColumns(Connection &aDb) {
    QList<QStringList> out;
    for (sqlite3_stmt *st = sqlite3_next_stmt(aDb.handle(), nullptr); st; st = sqlite3_next_stmt(aDb.handle(), st)) {
        if (!QString::fromUtf8(sqlite3_sql(st)).contains(QStringLiteral(" DESC"))) continue;
        QStringList names;
        for (int i = 0; i < sqlite3_column_count(st); ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
        out << names;
    }
    return out;
}

TEST_F(CursorTest, TheWalkFromTheLastRowReadsTheFieldsInDescendingIndexOrder) {
    auto w = cursor();
    int line = 0;
    for (const auto &[year, code] : QList<std::pair<int, QString>>{{2024, "B"}, {2023, "Z"}, {2024, "A"}}) add(*w, ++line, year, code);
    const QStringList fields = {"LINE", "YEAR", "CODE", "NAME", "AMT", "FLAG", "DAY", "NOTE", "rowid"};
    const struct {
        const char *index;
        QVariantList range;
        const char *last;  // YEAR/CODE of the last row
    } cases[] = {{"PRIMARY", {}, "2024/A"}, {"ByYearCode", {}, "2024/B"}, {"ByYearCode", {2023}, "2023/Z"}, {"", {}, "2024/A"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + std::to_string(c.range.size()));
        auto r = cursor(QString::fromLatin1(c.index));
        if (!c.range.isEmpty()) r->setRange(c.range);
        r->last();
        EXPECT_EQ(r->asString(1) + "/" + r->asString(2), QString::fromLatin1(c.last));
        // The select list names the fields; only the ORDER BY runs descending.
        const QList<QStringList> columns = DescendingColumns(*db);
        ASSERT_FALSE(columns.isEmpty());
        for (const QStringList &names : columns) EXPECT_EQ(names.join(",").toStdString(), fields.join(",").toStdString());
    }
}

// The result columns of the walks the connection holds open (stepped, in an order, without a LIMIT).
QStringList OpenWalkColumns(Connection &aDb) {
    QStringList out;
    for (sqlite3_stmt *st = sqlite3_next_stmt(aDb.handle(), nullptr); st; st = sqlite3_next_stmt(aDb.handle(), st)) {
        const QString sql = QString::fromUtf8(sqlite3_sql(st));
        if (!sqlite3_stmt_busy(st) || !sql.contains(QStringLiteral("ORDER BY")) || sql.contains(QStringLiteral("LIMIT")))
            continue;
        QStringList names;
        for (int i = 0; i < sqlite3_column_count(st); ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
        out << names.join(",");
    }
    return out;
}

// A cursor told which fields its caller reads walks without the other columns; every field still
// reads right, a row edited through it keeps its other columns, and the row it stands on keeps
// the values it had when another cursor writes.
TEST_F(CursorTest, ACursorReadingSomeFieldsStillSeesAndKeepsEveryField) {
    auto w = cursor();
    for (int line = 1; line <= 4; ++line) {
        w->append();
        w->setValue("LINE", line);
        w->setValue("YEAR", 2024);
        w->setValue("CODE", QStringLiteral("C%1").arg(line));
        w->setValue("NAME", QStringLiteral("name %1").arg(line));
        w->setValue("AMT", line * 1.5);
        w->setValue("FLAG", line % 2 == 0);
        w->setValue("NOTE", QStringLiteral("note %1").arg(line));
        w->post();
    }
    auto c = cursor("ByYearCode");
    const int amt = c->fieldIndex("AMT"), name = c->fieldIndex("NAME"), flag = c->fieldIndex("FLAG"),
              note = c->fieldIndex("NOTE");
    const QString narrow = "YEAR,CODE,AMT,rowid", whole = "LINE,YEAR,CODE,NAME,AMT,FLAG,DAY,NOTE,rowid";
    c->setReadFields({amt});
    c->setRange({2024});
    EXPECT_EQ(OpenWalkColumns(*db), QStringList{narrow});
    double sum = 0;
    QStringList codes;
    for (; !c->eof(); c->next()) {
        sum += c->asFloat(amt);
        codes << c->asString(2);
    }
    EXPECT_DOUBLE_EQ(sum, 15);
    EXPECT_EQ(codes, QStringList({"C1", "C2", "C3", "C4"}));

    // A field left out is read from its row; the cursor then walks with every column.
    c->first();
    EXPECT_EQ(c->asString(name), "name 1");
    c->next();
    EXPECT_EQ(c->asString(note), "note 2");
    EXPECT_TRUE(c->asBoolean(flag));
    EXPECT_EQ(OpenWalkColumns(*db), QStringList{whole});
    c->setReadFields({amt});  // asked again: narrow again
    c->first();
    EXPECT_EQ(OpenWalkColumns(*db), QStringList{narrow});

    // An edit through the narrow cursor writes the row's other columns back as they were.
    c->edit();
    c->setValue(amt, 100.0);
    c->post();
    EXPECT_EQ(rawText("SELECT NAME || '/' || NOTE || '/' || FLAG || '/' || AMT FROM Lines WHERE LINE = 1"),
              "name 1/note 1/0/100.0");

    // Another cursor's write: the row in view keeps what it held, left-out fields included.
    c->first();
    c->next();
    ASSERT_TRUE(w->findKey({2, 2024, "C2"}));
    w->edit();
    w->setValue("NAME", "renamed");
    w->post();
    EXPECT_EQ(c->asString(name), "name 2");
    c->next();
    EXPECT_EQ(c->asString(2), "C3");

    // Another order: its key fields come with the rows.
    c->setReadFields({amt});
    c->setIndexName("PRIMARY");
    QStringList lines;
    for (c->first(); !c->eof(); c->next()) lines << c->asString(0) + "=" + c->asString(amt);
    EXPECT_EQ(lines, QStringList({"1=100", "2=3", "3=4.5", "4=6"}));
    c->findKey({2, 2024, "C2"});
    EXPECT_EQ(c->asString(name), "renamed");
    c->setReadFields({});
    c->first();
    EXPECT_EQ(OpenWalkColumns(*db), QStringList{whole});
}

}  // namespace
