// Amount columns of the grids: shown through FormatAmount, typed text read as amounts or refused,
// footer sums read back exactly.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/values/amounts.h"
#include "core/values/grid_amounts.h"
#include "platform/dataset/cursor.h"
#include "platform/dataset/schema.h"
#include "platform/ui/dataset_table_model.h"

namespace zel {
namespace {

// The parser answers with a QVariant, and an invalid one means the text is refused. Empty text is
// not refused: it is a valid zero. Thousands separators and outer blanks are dropped, while a sign
// is accepted only once and in front.
TEST(GridAmounts, TypedTextIsAnAmountOrRefused) {
    const auto parse = AmountCellParse();
    const struct {
        const char *typed;
        bool valid;
        double value;
    } cases[] = {
        {"1,234.5", true, 1234.5}, {" 12 ", true, 12},  {"-40", true, -40},  {"", true, 0},
        {"12a", false, 0},         {"1-2", false, 0},   {"1.2.3", false, 0}, {"--1", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QVariant v = parse(QString::fromLatin1(c.typed));
        EXPECT_EQ(v.isValid(), c.valid);
        // A refused text has no value to compare.
        if (c.valid) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.value);
        }
    }
    const auto format = AmountCellFormat(2);
    EXPECT_EQ(format(QVariant(-1234.5)), FormatAmount(2, false, TAmount::fromDouble(-1234.5)));
    // A null cell prints as a zero amount does.
    EXPECT_EQ(format(QVariant()), FormatAmount(2, false, TAmount()));
    // With the second argument true, zero shows as an empty cell.
    EXPECT_EQ(AmountCellFormat(0, true)(QVariant(0.0)), "");
}

TEST(GridAmounts, FooterSumsAreExactAmounts) {
    // Declared first, so the folder is removed last, after the connection to the database in it
    // has gone.
    QTemporaryDir dir;
    auto db = dataset::Connection::open(dir.filePath(QStringLiteral("company.db")));
    dataset::schema::CreateTable(*db, QStringLiteral("T"), {{"N", dataset::FieldType::Integer, 0}, {"A", dataset::FieldType::Float, 0}});
    dataset::Cursor cursor;
    // The cursor needs its connection and table name before it is opened.
    cursor.setConnection(db);
    cursor.setTableName(QStringLiteral("T"));
    cursor.open();
    // Ten times 0.1 is not 1 in binary floating point; the footer is.
    for (int i = 0; i < 10; ++i) {
        cursor.append();
        cursor.setValue(0, i);
        cursor.setValue(1, 0.1);
        cursor.post();
    }
    // The model is given a pointer to the cursor. Being declared later it is destroyed first, so
    // the pointer stays valid throughout.
    DatasetTableModel model;
    GridColumn a;
    a.field = QStringLiteral("A");
    a.footer = FooterKind::Sum;
    a.format = AmountCellFormat(2);
    model.setColumns({a});
    model.setCursor(&cursor);
    // Compared for equality, not nearness: adding the ten doubles one by one gives
    // 0.9999999999999999.
    EXPECT_EQ(FooterAmount(model, 0), TAmount::fromInt(1));
    EXPECT_EQ(model.footerText(0), FormatAmount(2, false, TAmount::fromInt(1)));
}

}  // namespace
}  // namespace zel
