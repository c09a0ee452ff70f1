/*
 * Checks the rows that fill the chart template and income tax tables, and the reader that turns
 * tab-separated text into such rows. The seed tests call the built-in lists and compare counts,
 * order and exact spelling, since a changed character would end up in the data of a new company.
 * The file tests write small files into a temporary directory and read them back, first with
 * blanks and line endings that must be handled exactly, then with malformed content that must
 * raise SeedDataError.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "core/tables/seed_data.h"

using namespace zel;

namespace {

// Opens without text mode, so line endings and invalid bytes reach the disk unchanged. A name used
// twice overwrites the earlier file. ADD_FAILURE is used because the ASSERT macros cannot return
// from a function that has a result.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &content) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) ADD_FAILURE() << "cannot write " << name;
    return path;
}

// The pointer refers into the caller's list and is valid only while that list lives unchanged. An
// unknown code gives null.
const ChartTemplateRow *findTemplate(const QList<ChartTemplateRow> &rows, const char *code) {
    for (const auto &r : rows)
        if (r.code == QLatin1String(code)) return &r;
    return nullptr;
}

}  // namespace

TEST(ChartTemplateSeed, HoldsEveryRowOnceInTableOrder) {
    const auto rows = ChartTemplateRows();
    // Stops the test on a wrong count, because first(), last() and the indexing below need rows to
    // be there.
    ASSERT_EQ(rows.size(), 163);
    EXPECT_EQ(rows.first().code, QStringLiteral("101"));
    EXPECT_EQ(rows.last().code, QStringLiteral("789"));

    QSet<QString> seen;
    const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
    for (int i = 0; i < rows.size(); ++i) {
        const auto &r = rows[i];
        EXPECT_FALSE(seen.contains(r.code)) << r.code.toStdString();
        seen.insert(r.code);
        EXPECT_LE(r.code.size(), 9);
        // size() counts UTF-16 units, not UTF-8 bytes, so an Arabic letter counts as one.
        EXPECT_LE(r.name.size(), 80) << r.code.toStdString();
        EXPECT_FALSE(r.name.isEmpty()) << r.code.toStdString();
        // The two 451 rows carry a suffix and would fail the three-digit pattern; their place is
        // checked after the loop.
        if (r.code.startsWith(QLatin1String("451"))) continue;
        EXPECT_TRUE(threeDigits.match(r.code).hasMatch()) << r.code.toStdString();
        // Ascending by account number; the partners' account is the one split by side.
        if (i > 0) {
            // Cutting the previous code to three characters lets 453 be compared with the 451 of
            // 451CR. With equal lengths, text order is also numeric order.
            EXPECT_LT(rows[i - 1].code.left(3), r.code) << r.code.toStdString();
        }
    }
    // The partners' current account comes split, debit side first.
    int db = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].code == QLatin1String("451DB")) db = i;
    // The neighbours are read at db - 1 to db + 2, so a missing row has to stop the test here.
    ASSERT_GE(db, 0);
    EXPECT_EQ(rows[db + 1].code, QStringLiteral("451CR"));
    EXPECT_EQ(rows[db - 1].code, QStringLiteral("449"));
    EXPECT_EQ(rows[db + 2].code, QStringLiteral("453"));
}

TEST(ChartTemplateSeed, NamesKeepTheirExactSpelling) {
    const auto rows = ChartTemplateRows();
    struct Case { const char *code; const char *name; };
    const Case cases[] = {
        {"101", "رأس المال (للشركة أو للشخص)"},
        {"211", "المؤسسة التجارية (الخلو, الشهرة ،الزبائن)"},
        {"451DB", "حسابات الشركاء الجارية المدينة"},
        {"451CR", "حسابات الشركاء الجارية الدائنة "},    // trailing blank
        {"642", "ضرائب ورسوم للبلديلت"},                 // spelt so
        {"741", "اعانات  للإستثمار للبضائع"},            // two blanks after the first word
        {"789", "استردادات من مؤونات خارج الاستثمار"},
    };
    for (const auto &c : cases) {
        const auto *row = findTemplate(rows, c.code);
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(row->name, QString::fromUtf8(c.name)) << c.code;
    }
}

TEST(IncomeTaxSeed, HoldsTheKnownRowsInCodeOrder) {
    const auto rows = IncomeTaxRows();
    struct Case { const char *code; int percentage; };
    const Case known[] = {
        {"011101", 16}, {"011201", 16}, {"011202", 16}, {"011301", 16}, {"011302", 16},
        {"012101", 15}, {"012202", 13}, {"012204", 13}, {"512107", 2},  {"512205", 1},
        {"514204", 2},  {"671202", 1},  {"741004", 60}, {"749904", 60}, {"950001", 30},
        {"960001", 15}, {"970001", 20}, {"990001", 15},
    };
    // The loop indexes both lists with the same position, so their lengths must agree first.
    ASSERT_EQ(rows.size(), int(std::size(known)));
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, QString::fromLatin1(known[i].code));
        EXPECT_EQ(rows[i].percentage, TAmount::fromInt(known[i].percentage)) << known[i].code;
    }
}

TEST(IncomeTaxRounding, UnitChangesIn2024) {
    const std::pair<int, int> cases[] = {{1990, 1000}, {2023, 1000}, {2024, 10000}, {2030, 10000}};
    for (const auto &[year, unit] : cases) EXPECT_EQ(GetIncomeTaxRoundingAmount(year), unit) << year;
}

TEST(SeedFiles, ReadFieldsAsTheyStand) {
    QTemporaryDir dir;
    // Windows line endings, blanks at both ends of a field, no final line ending.
    const QString path = writeFile(dir, "rows.txt", "A1\t x \r\nB2\ty  \r\nC3\t\xd8\xb9");
    const auto rows = ReadSeedRows(path, 2);
    // The last line has no line ending and must still count as a row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("A1"), QStringLiteral(" x ")}));
    // The carriage return goes with the line ending, but the two blanks before it belong to the
    // field.
    EXPECT_EQ(rows[1][1], QStringLiteral("y  "));
    EXPECT_EQ(rows[2][1], QStringLiteral("ع"));

    EXPECT_EQ(ReadIncomeTaxRows(writeFile(dir, "tax.txt", "123456\t17\n"))[0].percentage, TAmount::fromInt(17));
}

TEST(SeedFiles, MalformedFilesAreRefused) {
    QTemporaryDir dir;
    const std::pair<const char *, QByteArray> bad[] = {
        {"three fields", "101\tname\textra\n"},
        {"one field", "101\n"},
        {"blank line inside", "101\ta\n\n102\tb\n"},
        {"empty code", "\tname\n"},
        {"not UTF-8", "101\t\xff\xfe\n"},
    };
    // Each case rewrites the same file, and the 2 is the number of fields a row must have.
    for (const auto &[what, content] : bad)
        EXPECT_THROW(ReadSeedRows(writeFile(dir, "bad.txt", content), 2), SeedDataError) << what;
    EXPECT_THROW(ReadSeedRows(dir.filePath(QStringLiteral("missing.txt")), 2), SeedDataError);
    // A percentage has to be a whole number: 17.5 is refused, not rounded, and an empty one is not
    // read as zero.
    EXPECT_THROW(ReadIncomeTaxRows(writeFile(dir, "pct.txt", "123456\t17.5\n")), SeedDataError);
    EXPECT_THROW(ReadIncomeTaxRows(writeFile(dir, "pct.txt", "123456\t\n")), SeedDataError);
}
