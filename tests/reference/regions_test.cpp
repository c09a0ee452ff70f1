// Region lists of both addresses and the region-code lookup.
#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QSet>

#include "reference/data_file.h"
#include "reference/districts.h"
#include "reference/regions.h"

using namespace zel;

namespace {

// One non-empty region list: the zero-based combo positions of its governorate and district, and
// how many names it holds.
struct RegionBlockSize { int governorate, district, names; };
// The 25 blocks in governorate and district order. AllLists returns its lists in this order, and
// the address comparison uses the same index for both.
const RegionBlockSize kRegionBlocks[] = {
    {0, 0, 41}, {1, 0, 67}, {1, 1, 141}, {1, 2, 145}, {1, 3, 90}, {1, 4, 81}, {1, 5, 126},
    {2, 0, 58}, {2, 1, 38}, {2, 2, 21}, {2, 3, 71}, {2, 4, 19}, {3, 0, 127}, {3, 1, 122}, {3, 2, 109},
    {4, 0, 79}, {4, 1, 47}, {4, 2, 28}, {5, 0, 50}, {5, 1, 50}, {5, 2, 25}, {5, 3, 41},
    {6, 0, 122}, {7, 0, 103}, {7, 1, 22},
};

// Field 0 of a row is the region code as text and field 1 the name. A third field, where present,
// holds a code that applies for one district.
QList<DataRow> CodeRows() { return ReadDataFile(QStringLiteral(":/reference/region_codes.tsv")); }

// List i of the result belongs to kRegionBlocks[i], whichever address is asked for.
QList<QStringList> AllLists(Address address) {
    QList<QStringList> lists;
    for (const RegionBlockSize &b : kRegionBlocks) lists.append(RegionNames(address, b.governorate, b.district));
    return lists;
}

}  // namespace

// Checks both addresses against the same sizes, so the two always have lists of equal length.
// AddressesDifferOnlyInTheChoufItem relies on that when it indexes both with one position.
TEST(RegionLists, BlocksAndTheirSizes) {
    for (const Address address : {Address::HeadOffice, Address::Notification}) {
        int total = 0;
        QSet<QString> distinct;
        for (const RegionBlockSize &b : kRegionBlocks) {
            const QStringList names = RegionNames(address, b.governorate, b.district);
            EXPECT_EQ(names.size(), b.names) << b.governorate << "," << b.district;
            // A set drops repeats, so equal sizes mean that no name occurs twice in the list.
            EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "repeat within a list";
            for (const QString &name : names) EXPECT_EQ(name, name.trimmed());
            total += names.size();
            distinct.unite(QSet<QString>(names.begin(), names.end()));
        }
        EXPECT_EQ(total, 1823);
        // 157 fewer than the total, because some names stand in more than one list.
        // NamesSharedBetweenLists breaks that difference down.
        EXPECT_EQ(distinct.size(), 1666);
    }
}

// Sweeps a grid one step outside the valid governorates on both sides. The district index runs
// past 6, the highest one in use, so unlisted pairs inside and outside the range must both come
// back empty.
TEST(RegionLists, OnlyTheListBlocksHaveNames) {
    QSet<QPair<int, int>> blocks;
    for (const RegionBlockSize &b : kRegionBlocks) blocks.insert({b.governorate, b.district});
    for (int g = -1; g <= kGovernorateCount; ++g)
        for (int d = -1; d <= 8; ++d) {
            const bool listed = blocks.contains({g, d});
            // Comparing two truth values checks both directions at once: a listed block must have
            // names and any other pair must have none.
            EXPECT_EQ(!RegionNames(Address::HeadOffice, g, d).isEmpty(), listed) << g << "," << d;
            EXPECT_EQ(!RegionNames(Address::Notification, g, d).isEmpty(), listed) << g << "," << d;
        }
    // The unspecified-district entries close their governorates' district lists and have no list.
    for (const auto &[g, d] : {std::pair{1, 6}, {2, 5}, {3, 3}, {4, 3}, {5, 4}}) {
        // Only the shared word is looked for, since the entries differ in the governorate they
        // name and the South's has a doubled blank.
        EXPECT_TRUE(DistrictNames(g)[d].contains(QStringLiteral("معرف")));
        EXPECT_TRUE(RegionNames(Address::HeadOffice, g, d).isEmpty());
    }
}

TEST(RegionLists, NamesSharedBetweenLists) {
    // Counts lists rather than occurrences, which holds because no list repeats a name.
    QHash<QString, int> listsOf;
    for (const QStringList &names : AllLists(Address::HeadOffice))
        for (const QString &name : names) ++listsOf[name];
    QMap<int, int> histogram;  // number of lists -> names in that many lists
    for (auto it = listsOf.cbegin(); it != listsOf.cend(); ++it)
        if (it.value() > 1) ++histogram[it.value()];
    // The extra occurrences add up to the gap between total and distinct names: 118*1 + 12*2 + 2*3
    // + 1*4 + 1*5 = 157, and 1823 - 157 = 1666.
    EXPECT_EQ(histogram, (QMap<int, int>{{2, 118}, {3, 12}, {4, 2}, {5, 1}, {6, 1}}));
    EXPECT_EQ(listsOf.value(QStringLiteral("نيحا")), 5);
    EXPECT_EQ(listsOf.value(QStringLiteral("الجديدة")), 6);
    // The same name stands at index 30 in Beirut's list and first in Saida's, so a position means
    // nothing without its block.
    EXPECT_EQ(RegionNames(Address::HeadOffice, 0, 0).indexOf(QStringLiteral("صيدا")), 30);
    EXPECT_EQ(RegionNames(Address::HeadOffice, 3, 0).indexOf(QStringLiteral("صيدا")), 0);
}

// Walks both addresses in parallel and allows exactly one differing position, then pins the
// spelling found there.
TEST(RegionLists, AddressesDifferOnlyInTheChoufItem) {
    const QList<QStringList> head = AllLists(Address::HeadOffice);
    const QList<QStringList> notification = AllLists(Address::Notification);
    for (qsizetype i = 0; i < head.size(); ++i) {
        const RegionBlockSize &b = kRegionBlocks[i];
        for (qsizetype k = 0; k < head[i].size(); ++k) {
            // k is zero-based, so 138 is the 139th item of the Chouf list. The failure message
            // prints k + 1.
            const bool chouf = b.governorate == 1 && b.district == 2 && k == 138;
            // Demands equality everywhere else and a difference at this item, so making the two
            // spellings alike also fails.
            EXPECT_EQ(head[i][k] == notification[i][k], !chouf) << b.governorate << "," << b.district << " #" << k + 1;
        }
    }
    const QStringList chouf = RegionNames(Address::HeadOffice, 1, 2);
    // The neighbours on either side fix the position, so an item inserted or removed earlier in
    // the list is noticed.
    EXPECT_EQ(chouf[137], QStringLiteral("المعنيه"));
    EXPECT_EQ(chouf[138], QStringLiteral("عين الأسد"));
    EXPECT_EQ(chouf[139], QStringLiteral("الشميس"));
    // The plain alef matters to the lookup: this spelling has code 203140, while the head office
    // spelling gives 0.
    EXPECT_EQ(RegionNames(Address::Notification, 1, 2)[138], QStringLiteral("عين الاسد"));
}

TEST(RegionLists, SpellingsKeptAsListed) {
    const QStringList beirut = RegionNames(Address::HeadOffice, 0, 0);
    EXPECT_EQ(beirut.mid(0, 2), (QStringList{QStringLiteral("بيروت"), QStringLiteral("الأشرفية")}));
    // Everything from index 39 on. With 41 names in the block that is exactly the last two, so an
    // added name fails here as well.
    EXPECT_EQ(beirut.mid(39), (QStringList{QStringLiteral("مار  الياس"), QStringLiteral("السراي")}));
    const QStringList akkar = RegionNames(Address::Notification, 6, 0);
    for (const char *name : {"خريبة  الجندي", "عيون  الغزلان", "الكواشرة."})
        EXPECT_TRUE(akkar.contains(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(RegionNames(Address::Notification, 1, 5).contains(QStringLiteral("فتري / بير الهيت")));
    EXPECT_EQ(RegionNames(Address::Notification, 2, 1).size(), 38);
    EXPECT_EQ(RegionNames(Address::Notification, 3, 1).size(), 122);
}

// Checks the shape of the code table itself: strict order, the number of repeated names, and the
// run of codes under each leading three digits.
TEST(RegionCodeTable, CountsAndRuns) {
    const QList<DataRow> rows = CodeRows();
    // Stops the test on a wrong row count, since first(), last() and rows[1010] below need the
    // rows to be there.
    ASSERT_EQ(rows.size(), 1941);
    QHash<QString, int> entriesOf;
    QMap<int, QList<int>> byDistrict;  // leading three digits -> codes
    int previous = 0;
    for (const DataRow &row : rows) {
        const int code = row.fields[0].toInt();
        // Strictly ascending codes make each one unique, and make the first entry of a name the
        // one with its lowest code.
        EXPECT_GT(code, previous) << "codes ascend and never repeat";
        previous = code;
        ++entriesOf[row.fields[1]];
        // Dropping the last three digits leaves the district part: 403033 / 1000 is 403.
        byDistrict[code / 1000].append(code);
    }
    EXPECT_EQ(rows.first().fields[0].toInt(), 101001);
    EXPECT_EQ(rows.last().fields[0].toInt(), 604632);
    EXPECT_EQ(entriesOf.size(), 1800);
    int repeated = 0, later = 0;
    for (const int n : entriesOf)
        if (n > 1) ++repeated, later += n - 1;
    EXPECT_EQ(repeated, 118);
    // Entries after the first one of a repeated name. The 1800 distinct names plus these 141 make
    // up the 1941 rows.
    EXPECT_EQ(later, 141);

    // A run may have gaps, so entries can be fewer than last - first + 1. District 205 spans 81
    // codes with 80 entries, and 604 spans 608 codes with 590.
    struct Run { int district, first, last, entries; };
    const Run runs[] = {
        {101, 101001, 101001, 1}, {201, 201001, 201067, 67}, {202, 202001, 202141, 141},
        {203, 203001, 203146, 145}, {204, 204001, 204090, 90}, {205, 205001, 205081, 80},
        {206, 206001, 206126, 126}, {301, 301001, 301020, 20}, {302, 302001, 302038, 38},
        {303, 303001, 303021, 20}, {304, 304001, 304024, 24}, {305, 305001, 305022, 22},
        {306, 306001, 306001, 1}, {401, 401001, 401102, 101}, {402, 402001, 402103, 102},
        {403, 403001, 403108, 107}, {501, 501001, 501063, 63}, {502, 502001, 502039, 39},
        {503, 503001, 503040, 40}, {504, 504001, 504004, 4}, {505, 505001, 505011, 11},
        {601, 601001, 601042, 41}, {602, 602001, 602043, 43}, {603, 603001, 603925, 25},
        {604, 604025, 604632, 590},
    };
    EXPECT_EQ(byDistrict.size(), std::size(runs));
    for (const Run &r : runs) {
        const QList<int> codes = byDistrict.value(r.district);
        // A missing district gives an empty list from value(), and first() on an empty list is not
        // allowed, so a wrong count has to stop the test.
        ASSERT_EQ(codes.size(), r.entries) << r.district;
        EXPECT_EQ(codes.first(), r.first);
        EXPECT_EQ(codes.last(), r.last);
    }
    // 603925 is the only code between 603024 and 604025.
    EXPECT_EQ(byDistrict.value(603).mid(23), (QList<int>{603024, 603925}));

    // The one entry whose code follows the district: the 1,011th, in the place of 403033.
    const DataRow &mazraa = rows[1010];
    // The third field reads as district code, colon, region code: with Beirut (101) as the
    // district the name gives 604037, otherwise 403033.
    EXPECT_EQ(mazraa.fields, (QStringList{QStringLiteral("403033"), QStringLiteral("المزرعة"), QStringLiteral("101:604037")}));
}

// When a name has several rows, the lookup has to return the first one in file order.
TEST(RegionCodeTable, EveryNameGivesItsFirstEntry) {
    QHash<QString, int> first;
    // insert() would overwrite an earlier value, so the contains() check is what keeps the first
    // row's code.
    for (const DataRow &row : CodeRows())
        if (!first.contains(row.fields[1])) first.insert(row.fields[1], row.fields[0].toInt());
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        EXPECT_EQ(RegionCode(it.key(), QString()), it.value()) << qPrintable(it.key());
        // Repeats the lookup with outer blanks and a district. Jezzine has code 403, not 101, so
        // even the one name that depends on the district keeps its first code.
        EXPECT_EQ(RegionCode(QLatin1Char(' ') + it.key() + QLatin1Char('\t'), QStringLiteral("جزين")), it.value());
    }
}

// Compares the lists with the code table in both directions: listed names that have no code, and
// coded names that no list offers.
TEST(RegionCodeTable, ListedNamesAndCodes) {
    QSet<QString> listed;
    for (const Address address : {Address::HeadOffice, Address::Notification})
        for (const QStringList &names : AllLists(address)) listed.unite(QSet<QString>(names.begin(), names.end()));
    QStringList withoutCode;
    for (const QString &name : listed)
        if (RegionCode(name, QString()) == 0) withoutCode.append(name);
    // Iteration order of a QSet is unspecified, so the names are sorted before the comparison.
    withoutCode.sort();
    EXPECT_EQ(withoutCode, (QStringList{QStringLiteral("الأسطبل"), QStringLiteral("عين الأسد")}));

    int unlistedEntries = 0;
    QSet<QString> unlistedNames;
    for (const DataRow &row : CodeRows())
        if (!listed.contains(row.fields[1])) {
            ++unlistedEntries;
            unlistedNames.insert(row.fields[1]);
            // Names missing from the lists occur only in the last run, which starts at 604025.
            EXPECT_GE(row.fields[0].toInt(), 604025) << qPrintable(row.fields[1]);
        }
    EXPECT_EQ(unlistedEntries, 137);
    // The table's 1800 names less these 135 leave 1665 listed ones. With the two that have no
    // code, both addresses together offer 1667 different names.
    EXPECT_EQ(unlistedNames.size(), 135);
}

// Up to 603925 the leading three digits of a code name the district whose list holds the region,
// and this test ties the table to the lists through them.
TEST(RegionCodeTable, CodesUpToTheUnspecifiedEntryFollowTheListOfTheirDistrict) {
    QHash<int, QPair<int, int>> blockOf;  // district code -> list block
    // Inverts DistrictCode over all combo entries, because a district code does not tell its
    // governorate: 305 belongs to block {6, 0}.
    for (int g = 0; g < kGovernorateCount; ++g)
        for (int d = 0; d < DistrictNames(g).size(); ++d) blockOf.insert(DistrictCode(DistrictNames(g)[d]), {g, d});
    for (const DataRow &row : CodeRows()) {
        const int code = row.fields[0].toInt();
        // Ending the loop is enough because codes ascend. The entries from 604025 on also start
        // with a district's code, but they include names that are in no list.
        if (code > 603925) break;
        ASSERT_TRUE(blockOf.contains(code / 1000)) << code;
        const auto [g, d] = blockOf.value(code / 1000);
        // Either address will do, because code 203140 has the plain alef spelling, which only the
        // notification list holds.
        EXPECT_TRUE(RegionNames(Address::HeadOffice, g, d).contains(row.fields[1]) ||
                    RegionNames(Address::Notification, g, d).contains(row.fields[1]))
            << code << " " << qPrintable(row.fields[1]);
    }
}

TEST(RegionNames, DoubledBlanksAndPunctuationOnlyWhereListed) {
    // A stray doubled blank or full stop makes a name that no combo item or stored text matches.
    const auto marked = [](const QStringList &names) {
        QStringList found;
        for (const QString &name : names)
            if (name.contains(QStringLiteral("  ")) || name.contains(u'.') || name.contains(u'/')) found.append(name);
        // The names of both addresses are joined below, so a name found in both would otherwise be
        // reported twice.
        found.removeDuplicates();
        found.sort();
        return found;
    };
    QStringList listed;
    for (const Address address : {Address::HeadOffice, Address::Notification})
        for (const QStringList &names : AllLists(address)) listed += names;
    QStringList inTable;
    for (const DataRow &row : CodeRows()) inTable.append(row.fields[1]);
    QStringList expected{QStringLiteral("مار  الياس"), QStringLiteral("خريبة  الجندي"),
                         QStringLiteral("عيون  الغزلان"), QStringLiteral("الكواشرة."),
                         QStringLiteral("فتري / بير الهيت")};
    expected.sort();
    EXPECT_EQ(marked(listed), expected);
    // This name is in the code table but in neither address's lists, so it is expected only in the
    // second comparison.
    expected.append(QStringLiteral("حوش تابت."));
    expected.sort();
    EXPECT_EQ(marked(inTable), expected);
}

// Shows which inputs change the result. Outer blanks do not, while an inner blank, a full stop or
// a different alef does: the doubled blank in one name gives 604340 and the single blank 501051. A
// district matters for one name only, so الجديدة with مرجعيون still gives its first code, 202122.
TEST(RegionCode, EdgeCases) {
    struct Case { QString region, district; int code; };
    // A null string stands for an address without a district.
    const QString none;
    const Case cases[] = {
        {QStringLiteral("بيروت"), none, 101001},
        {QStringLiteral(" بيروت\t"), none, 101001},
        {QStringLiteral(" ريحا"), none, 604574},
        {QStringLiteral("ريحا "), none, 604574},
        {QStringLiteral("فرن الشباك"), none, 201001},
        {QStringLiteral("المشرفية"), none, 201067},
        {QStringLiteral("كمب مرعش"), none, 202001},
        {QStringLiteral("الرمتانية"), none, 604632},
        {QStringLiteral("الكنيسة"), none, 201051},
        {QStringLiteral("الجديدة"), QStringLiteral("مرجعيون"), 202122},
        {QStringLiteral("شويت"), QStringLiteral("الشوف"), 201003},
        {QStringLiteral("الخريبة"), QStringLiteral("حاصبيا"), 201030},
        {QStringLiteral("تنورين"), none, 304009},
        {QStringLiteral("بيت لهيا"), none, 604525},
        {QStringLiteral("جبيل"), none, 206001},
        {QStringLiteral("بشري"), none, 306001},
        {QStringLiteral("غير معرف"), none, 603925},
        {QStringLiteral("عين الاسد"), none, 203140},
        {QStringLiteral("عين الأسد"), none, 0},
        {QStringLiteral("الأسطبل"), none, 0},
        {QStringLiteral("الاسطبل"), none, 604258},
        {QStringLiteral("مار  الياس"), none, 604340},
        {QStringLiteral("مار الياس"), none, 501051},
        {QStringLiteral("خريبة  الجندي"), none, 604438},
        {QStringLiteral("خريبة الجندي"), none, 0},
        {QStringLiteral("عيون  الغزلان"), none, 604476},
        {QStringLiteral("عيون الغزلان"), none, 0},
        {QStringLiteral("حوش تابت."), none, 604349},
        {QStringLiteral("حوش تابت"), none, 0},
        {QStringLiteral("الكواشرة."), none, 604470},
        {QStringLiteral("الكواشرة"), none, 0},
        {QStringLiteral("فتري / بير الهيت"), none, 206079},
        {QStringLiteral("سد البوشرية"), none, 604027},
        {QStringLiteral("جسر الباشا"), none, 604057},
        {QStringLiteral("عوكر"), none, 604061},
        {QString(), none, 0},
        {QStringLiteral("   "), QStringLiteral("بيروت"), 0},
        // The one name whose code follows the district of the same address.
        {QStringLiteral("المزرعة"), QStringLiteral("بيروت"), 604037},
        {QStringLiteral("المزرعة"), QStringLiteral(" بيروت\t"), 604037},
        {QStringLiteral(" المزرعة "), QStringLiteral("بيروت"), 604037},
        {QStringLiteral("المزرعة"), QStringLiteral("جزين"), 403033},
        {QStringLiteral("المزرعة"), QStringLiteral("بعبدا"), 403033},
        {QStringLiteral("المزرعة"), QStringLiteral("غير معرف (جبل لبنان)"), 403033},
        {QStringLiteral("المزرعة"), QStringLiteral("لا قضاء"), 403033},
        {QStringLiteral("المزرعة"), none, 403033},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegionCode(c.region, c.district), c.code) << qPrintable(c.region) << " / " << qPrintable(c.district);
}
