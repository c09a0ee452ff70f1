// Governorates, districts and legal forms: the combo lists and the three name-to-code lookups.
#include <gtest/gtest.h>

#include "reference/data_file.h"
#include "reference/districts.h"

using namespace zel;

namespace {

// The first digit of a code is not the governorate's own code. Akkar, at governorate 6, has 305,
// which fills the gap between 304 and 306 in the North, and the two districts of governorate 7
// have 503 and 504, which fill the gap between 502 and 505. The table therefore spells out every
// code instead of computing it.
struct District { int governorate, index; const char *name; int code; };
// The districts in table order, with the index each has in its governorate's combo list.
const District kDistricts[] = {
    {0, 0, "بيروت", 101},
    {1, 0, "بعبدا", 201}, {1, 1, "المتن", 202}, {1, 2, "الشوف", 203}, {1, 3, "عاليه", 204},
    {1, 4, "كسروان", 205}, {1, 5, "جبيل", 206}, {1, 6, "غير معرف (جبل لبنان)", 207},
    {2, 0, "طرابلس", 301}, {2, 1, "الكورة", 302}, {2, 2, "زغرتا", 303}, {2, 3, "البترون", 304},
    {2, 4, "بشري", 306}, {2, 5, "غير معرف (الشمال)", 307},
    {3, 0, "صيدا", 401}, {3, 1, "صور", 402}, {3, 2, "جزين", 403}, {3, 3, "غير  معرف (الجنوب)", 404},
    {4, 0, "زحلة", 501}, {4, 1, "البقاع الغربي", 502}, {4, 2, "راشيا", 505}, {4, 3, "غير معرف (البقاع)", 506},
    {5, 0, "النبطية", 601}, {5, 1, "بنت جبيل", 602}, {5, 2, "حاصبيا", 603}, {5, 3, "مرجعيون", 604},
    {5, 4, "غير معرف (النبطية)", 605},
    {6, 0, "عكار", 305},
    {7, 0, "بعلبك", 503}, {7, 1, "الهرمل", 504},
};

}  // namespace

// Combo order and codes are tied together: the code is the zero-based combo position plus one, so
// the first name gives 1 and the eighth gives 8. Reordering the combo would change which code a
// name has to return.
TEST(Governorates, ComboOrderAndCodes) {
    const QStringList expected{QStringLiteral("بيروت"), QStringLiteral("جبل لبنان"), QStringLiteral("الشمال"),
                               QStringLiteral("الجنوب"), QStringLiteral("البقاع"), QStringLiteral("النبطية"),
                               QStringLiteral("عكار"), QStringLiteral("بعلبك الهرمل")};
    EXPECT_EQ(GovernorateNames(), expected);
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(GovernorateCode(expected[i]), i + 1);
}

// Rebuilds each governorate's list from kDistricts, then compares it with what DistrictNames
// returns. The name-to-code direction is checked in the same pass over the table.
TEST(Districts, ListsByGovernorateAndCodes) {
    // Starts as one empty list per governorate, so the appends below can index it directly.
    QList<QStringList> expected(kGovernorateCount);
    for (const District &d : kDistricts) {
        // The list's length before the append is the next free index, so a table row out of place
        // stops the test here. The row {2, 4, ..., 306}, for example, needs four names already in
        // list 2.
        ASSERT_EQ(expected[d.governorate].size(), d.index);
        expected[d.governorate].append(QString::fromUtf8(d.name));
        EXPECT_EQ(DistrictCode(QString::fromUtf8(d.name)), d.code) << d.name;
    }
    // Sizes written out separately from kDistricts, 30 names in all, so a row lost from both the
    // table and the product's list still shows up.
    const int sizes[kGovernorateCount] = {1, 7, 6, 4, 4, 5, 1, 2};
    for (int g = 0; g < kGovernorateCount; ++g) {
        EXPECT_EQ(DistrictNames(g), expected[g]) << g;
        EXPECT_EQ(DistrictNames(g).size(), sizes[g]) << g;
    }
    // A fill for another governorate replaces the list; the same governorate always gives the same one.
    EXPECT_EQ(DistrictNames(2), DistrictNames(2));
    // Both neighbours of the valid range 0 to kGovernorateCount - 1 give an empty list rather than
    // a failure.
    EXPECT_TRUE(DistrictNames(-1).isEmpty());
    EXPECT_TRUE(DistrictNames(kGovernorateCount).isEmpty());
}

TEST(Districts, NamesAreGivenAsHeld) {
    // No district name carries an outer blank, so the filler's "as held" and a trimmed name agree,
    // and the South's unspecified entry keeps its two inner blanks.
    for (int g = 0; g < kGovernorateCount; ++g)
        for (const QString &name : DistrictNames(g)) EXPECT_EQ(name, name.trimmed());
    EXPECT_EQ(DistrictNames(3).last(), QStringLiteral("غير  معرف (الجنوب)"));
}

// Pins the matching rule of both lookups: blanks, tabs and line ends are dropped at the ends, the
// rest must match exactly, and 0 means no match. A no-break space (0xa0) is not trimmed, so a name
// starting with one gives 0.
TEST(ReferenceLookups, EdgeCases) {
    // Inside this test the enumerator District hides the struct District declared above.
    enum Lookup { Governorate, District };
    struct Case { Lookup lookup; QString name; int code; };
    const Case cases[] = {
        {District, QStringLiteral("عكار"), 305},
        {Governorate, QStringLiteral("عكار"), 7},
        {Governorate, QStringLiteral("بعلبك الهرمل"), 8},
        {District, QStringLiteral("بعلبك الهرمل"), 0},
        {District, QStringLiteral("بعلبك"), 503},
        {Governorate, QStringLiteral("بعلبك"), 0},
        {District, QStringLiteral("بشري"), 306},
        {District, QStringLiteral("غير معرف (الجنوب)"), 0},  // one blank where the table has two
        {District, QStringLiteral("غير معرف  (البقاع)"), 0},
        {District, QStringLiteral("صور\t"), 402},
        {District, QStringLiteral("  صور \r\n"), 402},
        {Governorate, QStringLiteral("بيروت\t"), 1},
        {District, QString(QChar(0xa0)) + QStringLiteral("صور"), 0},
        {Governorate, QStringLiteral("جبل  لبنان"), 0},
        {Governorate, QString(), 0},
        {District, QString(), 0},
        {District, QStringLiteral(" \t "), 0},
        {Governorate, QStringLiteral("1"), 0},
    };
    for (const Case &c : cases) {
        // The lookup is part of the case because one name can exist in both tables with different
        // codes: Akkar is 7 as a governorate and 305 as a district.
        const int code = c.lookup == Governorate ? GovernorateCode(c.name) : DistrictCode(c.name);
        EXPECT_EQ(code, c.code) << (c.lookup == Governorate ? "governorate " : "district ") << qPrintable(c.name);
    }
}

// Legal form codes are text, and a failed lookup gives "0" rather than an empty string.
TEST(LegalForms, CodesAsTextAndNoMatch) {
    struct Case { QString name; const char *code; };
    const Case cases[] = {
        {QStringLiteral("مهن"), "1"},
        {QStringLiteral("مؤسسة فردية"), "2"},
        {QStringLiteral("تضامن"), "3"},
        {QStringLiteral("توصية بسيطة"), "4"},
        {QStringLiteral("محدودة المسؤولية"), "5"},
        {QStringLiteral("توصية بالأسهم"), "6"},
        {QStringLiteral("شركة مساهمة"), "7"},
        {QStringLiteral("هولدنغ"), "8"},
        {QStringLiteral("أوف شور"), "9"},
        {QStringLiteral("غير"), "10"},
        {QStringLiteral(" غير\t"), "10"},
        {QStringLiteral("اوف شور"), "0"},  // plain alef is another letter
        {QStringLiteral("توصية بالاسهم"), "0"},
        {QString(), "0"},
    };
    for (const Case &c : cases) EXPECT_EQ(LegalFormCode(c.name), QString::fromLatin1(c.code)) << qPrintable(c.name);
    // The first ten cases cover codes 1 to 10, so this count catches a form added to the data file
    // without a case here.
    EXPECT_EQ(ReadDataFile(QStringLiteral(":/reference/legal_forms.tsv")).size(), 10);
}
