// Cadastral-area lists of both addresses and the cadastral-area number lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "reference/cadastral_areas.h"
#include "reference/data_file.h"
#include "reference/districts.h"

using namespace zel;

namespace {

// Checks the cadastral-area names listed for each governorate and district, and the lookup that
// gives a name its number. The lists are compared with a fixed table of blocks and sizes, the
// lookup with the rows of the number file, which the tests read directly so that they can work out
// the expected answers themselves. A later test sets the two sources against each other, naming
// the listed areas without a number and the numbered ones that are not listed. Many expectations
// are exact counts over the whole data, so adding, removing or respelling one name can fail
// several tests at once.
struct BlockSize { int governorate, district, names; };
// The sizes are those of the head-office lists and add up to 1,688. The order matters too:
// Concatenated() joins the blocks in this order, and the check of the names with doubled blanks
// expects them in it.
const BlockSize kCadastralBlocks[] = {
    {0, 0, 41}, {1, 0, 61}, {1, 1, 110}, {1, 2, 101}, {1, 3, 89}, {1, 4, 75}, {1, 5, 104},
    {2, 0, 89}, {2, 1, 45}, {2, 2, 53}, {2, 3, 78}, {2, 4, 24}, {3, 0, 77}, {3, 1, 77}, {3, 2, 78},
    {4, 0, 63}, {4, 1, 42}, {4, 2, 28}, {5, 0, 53}, {5, 1, 43}, {5, 2, 25}, {5, 3, 50},
    {6, 0, 177}, {7, 0, 91}, {7, 1, 14},
};

// The first field of a row is the number and the remaining fields are names sharing it, hence the
// fields.mid(1) in the tests below.
QList<DataRow> NumberRows() { return ReadDataFile(QStringLiteral(":/reference/cadastral_area_numbers.tsv")); }

// Keeps repeated names, both within a block and across blocks; callers that want each name once
// put the result in a set.
QStringList Concatenated(Address address) {
    QStringList all;
    for (const BlockSize &b : kCadastralBlocks) all += CadastralAreaNames(address, b.governorate, b.district);
    return all;
}

// Names are compared exactly, so two spellings that differ by one blank count as two.
int Distinct(const QStringList &names) { return QSet<QString>(names.begin(), names.end()).size(); }

// Positions count from 1, and a name that is absent gives an empty list.
QList<int> Positions(const QStringList &names, const QString &name) {
    QList<int> at;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i] == name) at.append(int(i) + 1);
    return at;
}

}  // namespace

TEST(CadastralAreaLists, BlocksAndTheirSizes) {
    for (const BlockSize &b : kCadastralBlocks) {
        const QStringList head = CadastralAreaNames(Address::HeadOffice, b.governorate, b.district);
        const QStringList notification = CadastralAreaNames(Address::Notification, b.governorate, b.district);
        EXPECT_EQ(head.size(), b.names) << b.governorate << "," << b.district;
        // Block 0,0 is the one place where the two addresses differ: the head-office list has one
        // more name in front, so 41 names become 40 for the notification address.
        if (b.governorate == 0 && b.district == 0)
            EXPECT_EQ(notification, head.mid(1));
        else
            EXPECT_EQ(notification, head) << b.governorate << "," << b.district;
    }
    const QStringList head = Concatenated(Address::HeadOffice);
    const QStringList notification = Concatenated(Address::Notification);
    EXPECT_EQ(head.size(), 1688);
    // 62 of the 1,688 entries repeat a name met earlier. The notification figures are both lower
    // by exactly one, since the name dropped from block 0,0 occurs nowhere else.
    EXPECT_EQ(Distinct(head), 1626);
    EXPECT_EQ(notification.size(), 1687);
    EXPECT_EQ(Distinct(notification), 1625);
    for (const QString &name : head) EXPECT_EQ(name, name.trimmed());
}

TEST(CadastralAreaLists, SameBlocksAsTheRegionLists) {
    QSet<QPair<int, int>> blocks;
    for (const BlockSize &b : kCadastralBlocks) blocks.insert({b.governorate, b.district});
    // The ranges run past the valid indexes on both sides, from -1 upwards, so that a pair outside
    // the table must give an empty list rather than a neighbouring block or a failure.
    for (int g = -1; g <= kGovernorateCount; ++g)
        for (int d = -1; d <= 8; ++d)
            for (const Address address : {Address::HeadOffice, Address::Notification})
                EXPECT_EQ(!CadastralAreaNames(address, g, d).isEmpty(), blocks.contains({g, d})) << g << "," << d;
}

TEST(CadastralAreaLists, NamesAsListed) {
    const QStringList beirut = CadastralAreaNames(Address::HeadOffice, 0, 0);
    EXPECT_EQ(beirut.mid(0, 2), (QStringList{QStringLiteral("بيروت"), QStringLiteral("الأشرفية")}));
    // The two blanks are part of the name: the same words with one blank are another name to the
    // lookup, which gives 8011 for that one and 0 for this.
    EXPECT_TRUE(beirut.contains(QStringLiteral("مار  الياس")));
    const QStringList beirutNotification = CadastralAreaNames(Address::Notification, 0, 0);
    EXPECT_EQ(beirutNotification.first(), QStringLiteral("الأشرفية"));
    EXPECT_EQ(beirutNotification.last(), QStringLiteral("السراي"));
    EXPECT_FALSE(beirutNotification.contains(QStringLiteral("بيروت")));

    // Repeats within a block stay, each an item of its own.
    const QStringList akkar = CadastralAreaNames(Address::Notification, 6, 0);
    // The block has 177 names, so this one stands both first and last. Removing repeats or sorting
    // the list would shift these positions.
    EXPECT_EQ(Positions(akkar, QStringLiteral("حميص")), (QList<int>{1, 173, 177}));
    EXPECT_EQ(Positions(akkar, QStringLiteral("العوينات")), (QList<int>{144, 166}));
    EXPECT_EQ(Positions(CadastralAreaNames(Address::HeadOffice, 3, 1), QStringLiteral("مروحين")), (QList<int>{67, 76}));

    const QStringList head = Concatenated(Address::HeadOffice);
    for (const char *name : {"برمانا  وايضا من 6014---> 6028", "مار بطرس  كرم التين", "رأس  نحاش",
                             "لالا  (ناقص اول 66 عقار)", "القاع -  بعيون", "الحمّارة", "زبّود",
                             "لاسا?(غير ممسوحة)", "كفر عبيدا (ناقص اول 500 عقار)", "مشان"})
        EXPECT_TRUE(head.contains(QString::fromUtf8(name))) << name;
    // Doubled inner blanks stand only in these names; a stray one would match no stored text.
    QStringList doubled;
    // Collects each such name once, in order of first appearance, so the comparison below also
    // depends on the order of the blocks.
    for (const QString &name : head)
        if (name.contains(QStringLiteral("  ")) && !doubled.contains(name)) doubled.append(name);
    EXPECT_EQ(doubled, (QStringList{QStringLiteral("مار  الياس"), QStringLiteral("برمانا  وايضا من 6014---> 6028"),
                                    QStringLiteral("مار بطرس  كرم التين"), QStringLiteral("رأس  نحاش"),
                                    QStringLiteral("لالا  (ناقص اول 66 عقار)"), QStringLiteral("القاع -  بعيون")}));
    int unsurveyed = 0, burnt = 0;
    for (const QString &name : head) {
        // Adds 1 when the name ends with the remark, 0 otherwise. The number table is expected to
        // hold the same totals, 208 and 9.
        unsurveyed += name.endsWith(QStringLiteral("(غير ممسوحة)"));
        burnt += name.endsWith(QStringLiteral("(محروقة)"));
    }
    EXPECT_EQ(unsurveyed, 208);
    EXPECT_EQ(burnt, 9);

    QHash<QString, int> blocksOf;
    for (const BlockSize &b : kCadastralBlocks) {
        const QStringList names = CadastralAreaNames(Address::HeadOffice, b.governorate, b.district);
        // The set makes a name count once per block however often the block repeats it, so the
        // result is the number of blocks and not of entries.
        for (const QString &name : QSet<QString>(names.begin(), names.end())) ++blocksOf[name];
    }
    EXPECT_EQ(std::count_if(blocksOf.cbegin(), blocksOf.cend(), [](int n) { return n > 1; }), 48);
    EXPECT_EQ(blocksOf.value(QStringLiteral("الكنيسة")), 4);
}

// Rebuilds from the raw rows what the lookup should return, then asks the lookup for every
// distinct name.
TEST(CadastralAreaNumberTable, CountsAndNumbering) {
    const QList<DataRow> rows = NumberRows();
    ASSERT_EQ(rows.size(), 1663);
    QList<int> numbers;
    QStringList names;
    QSet<int> returned;
    QHash<QString, int> first;
    for (const DataRow &row : rows) {
        const int number = row.fields[0].toInt();
        numbers.append(number);
        for (const QString &name : row.fields.mid(1)) {
            names.append(name);
            // The check for an earlier entry is needed because QHash::insert replaces an existing
            // value; without it the last row would win instead of the first.
            if (!first.contains(name)) first.insert(name, number);
        }
    }
    EXPECT_EQ(names.size(), 1664);
    EXPECT_EQ(first.size(), 1605);
    // Fourteen separate numbers and the unbroken run from 6750 to 8398, which has 1,649, make up
    // the 1,663 rows. The comparison fixes the order of the rows as well.
    QList<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 140, 942};
    for (int n = 6750; n <= 8398; ++n) expected.append(n);
    EXPECT_EQ(numbers, expected);

    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        EXPECT_EQ(CadastralAreaNumber(it.key()), it.value()) << qPrintable(it.key());
        returned.insert(it.value());
    }
    // These rows can never be reached by name, because their names already stand in an earlier
    // row. The last two, 8397 and 8398, are among them, which is why the highest number returned
    // is 8396.
    EXPECT_EQ(rows.size() - returned.size(), 59);
    EXPECT_EQ(*std::max_element(returned.cbegin(), returned.cend()), 8396);

    int shortest = 1000, longest = 0;
    QHash<QString, int> remarks;
    // Matches only a remark in parentheses at the very end of a name, and the captured text
    // includes the parentheses.
    static const QRegularExpression remark(QStringLiteral("\\([^()]*\\)$"));
    for (const QString &name : names) {
        shortest = std::min<int>(shortest, name.size());
        longest = std::max<int>(longest, name.size());
        EXPECT_EQ(name, name.trimmed());
        const QRegularExpressionMatch m = remark.match(name);
        if (m.hasMatch()) ++remarks[m.captured()];
    }
    EXPECT_EQ(shortest, 3);
    EXPECT_EQ(longest, 30);
    EXPECT_EQ(remarks.value(QStringLiteral("(غير ممسوحة)")), 208);
    EXPECT_EQ(remarks.value(QStringLiteral("(محروقة)")), 9);
    EXPECT_EQ(remarks.value(QStringLiteral("(في المساحة)")), 2);
    EXPECT_EQ(std::count_if(remarks.cbegin(), remarks.cend(), [](int n) { return n == 1; }), 12);
    // Closes the count: 208 + 9 + 2 and the twelve remarks found once make 231, so no other remark
    // can exist unnoticed.
    EXPECT_EQ(std::accumulate(remarks.cbegin(), remarks.cend(), 0), 231);
}

TEST(CadastralAreaNumberTable, RepeatedNamesGiveTheirFirstEntry) {
    // The numbers stand in the order of the rows, so the first is the one the lookup must return.
    struct Repeat { const char *name; QList<int> numbers; };
    const Repeat repeats[] = {
        {"حميص", {140, 7723, 8397}}, {"الحدث", {6751, 8090}}, {"عاريا", {6765, 7916}},
        {"الخريبة", {6804, 7585, 8114, 8398}}, {"عين الرمانة", {6809, 7040}}, {"العيون", {6857, 7686}},
        {"شويا", {6872, 8371}}, {"زغرين", {6875, 7918}}, {"كفرتيه", {6899, 7182}}, {"عينطورة", {6900, 7128}},
        {"القبة", {7026, 7298}}, {"عرمون", {7052, 7154}}, {"بيصور", {7093, 7957}},
        {"المعيصرة", {7101, 7147, 8164, 8182}}, {"الشرقية", {7103, 8262}}, {"عين الجوزة", {7107, 8135}},
        {"صربا", {7115, 8257}}, {"داريا", {7134, 7373, 7452}}, {"القليعات", {7135, 7563}},
        {"الكفور", {7156, 8241}}, {"زبدين", {7191, 8247}}, {"يانوح", {7227, 7847}}, {"بلاط", {7230, 8320}},
        {"اده", {7232, 7493}}, {"مشمش (غير ممسوحة)", {7274, 7636}}, {"الريحانية", {7311, 7653}},
        {"تربل", {7315, 7986}}, {"عين التينة", {7342, 8068}}, {"الكنيسة", {7376, 7567, 7840, 8100}},
        {"المجدل", {7412, 7709}}, {"كفرحاتا", {7416, 7441}}, {"بدنايل", {7417, 8146}},
        {"كفريا", {7418, 7808, 8047}}, {"طورزا", {7420, 7748}}, {"زغرتا المتاولة", {7421, 7739}},
        {"الجديدة", {7439, 7580}}, {"تولا", {7466, 7521}}, {"نيحا", {7532, 7996}}, {"القصير", {7693, 8349}},
        {"العوينات", {7694, 7716}}, {"الجزيرة", {7772, 7888, 8039}}, {"الخرايب", {7775, 8178}},
        {"فرون", {7874, 8308}}, {"مروحين", {7892, 8392}}, {"يحمر", {8078, 8251}}, {"حربتا", {8160, 8177}},
        {"كوكبا", {8210, 8379}}, {"برغز", {8332, 8369}}, {"حاصبيا", {8344, 8381}},
    };
    QHash<QString, QList<int>> entries;
    for (const DataRow &row : NumberRows())
        for (const QString &name : row.fields.mid(1)) entries[name].append(row.fields[0].toInt());
    QSet<QString> expectedRepeated;
    for (const Repeat &r : repeats) {
        const QString name = QString::fromUtf8(r.name);
        expectedRepeated.insert(name);
        EXPECT_EQ(entries.value(name), r.numbers) << r.name;
        EXPECT_EQ(CadastralAreaNumber(name), r.numbers.first()) << r.name;
    }
    QSet<QString> repeated;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.value().size() > 1) repeated.insert(it.key());
    // Comparing whole sets works both ways: a name that becomes repeated in the file without being
    // entered above fails here, although the loop over the table would not notice it.
    EXPECT_EQ(repeated, expectedRepeated);
}

TEST(CadastralAreaNumberTable, ListedNamesWithoutNumberAndTableNamesNotListed) {
    const QStringList head = Concatenated(Address::HeadOffice);
    const QSet<QString> listed(head.begin(), head.end());
    QStringList withoutNumber;
    // The lookup reports an unknown name as 0, a number no row uses.
    for (const QString &name : listed)
        if (CadastralAreaNumber(name) == 0) withoutNumber.append(name);
    QStringList expected;
    for (const char *name : {"بيروت", "دار المريسة", "الجناح", "البسطة", "الكولا", "رأس النبع", "حي السلم",
                             "برج ابو حيدر", "الصنائع", "القنطاري", "الخندق الغميق", "تلة الخياط",
                             "وطى المصيطبة", "برج ابي حيدر", "ساقية الجنزير", "بربور", "صيدا", "شاتيلا",
                             "بدارو", "فردان", "النويري", "الملا", "قريطم", "السادات", "البسطا التحتا",
                             "مار  الياس", "السراي", "رأس مسقاالشمالية والجنوبية"})
        expected.append(QString::fromUtf8(name));
    // The names come out of a QSet, whose order is not fixed, so both lists are sorted before they
    // are compared. The 28 expected here leave 1,598 of the 1,626 distinct listed names with a
    // number, which matches the 1,605 distinct names of the table less the seven not listed.
    withoutNumber.sort();
    expected.sort();
    EXPECT_EQ(withoutNumber, expected);

    // Follows the order of the rows and so needs no sorting; the number in front shows which row a
    // name comes from.
    QStringList notListed;
    for (const DataRow &row : NumberRows())
        for (const QString &name : row.fields.mid(1))
            if (!listed.contains(name)) notListed.append(row.fields[0] + QLatin1Char(' ') + name);
    EXPECT_EQ(notListed, (QStringList{QStringLiteral("12 عين المريسة"), QStringLiteral("7022 مار بعبدا"),
                                      QStringLiteral("7023 الصفا"), QStringLiteral("7024 القريعة"),
                                      QStringLiteral("7042 الكحالة"),
                                      QStringLiteral("7378 رأس مسقاالشماليةوالجنوبية"),
                                      QStringLiteral("8390 الكليلية")}));

    // In Beirut's block only the first eleven areas after "بيروت" have a number.
    const QStringList beirut = CadastralAreaNames(Address::HeadOffice, 0, 0);
    // Index 0 is the city's own name, which has no number, so from there on the index and the
    // number coincide.
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(CadastralAreaNumber(beirut[i]), i);
}

TEST(CadastralAreaNumber, EdgeCases) {
    struct Case { QString name; int number; };
    // Blanks, tabs and line ends around a name are ignored, while those inside it count: one blank
    // more or less leads to another number, as with 942 and 8396, or to 0. A null or blank name
    // gives 0 as well.
    const Case cases[] = {
        {QStringLiteral("الأشرفية"), 1},
        {QStringLiteral("  الأشرفية "), 1},
        {QStringLiteral("\tالأشرفية\n"), 1},
        {QStringLiteral("مار الياس"), 8011},
        {QStringLiteral("مار  الياس"), 0},
        {QStringLiteral("رأس مسقاالشماليةوالجنوبية"), 7378},
        {QStringLiteral("رأس مسقاالشمالية والجنوبية"), 0},
        {QStringLiteral("النهرية و بستان الحرش"), 942},
        {QStringLiteral("النهرية وبستان الحرش"), 8396},
        {QStringLiteral("الكحالة"), 7042},
        {QStringLiteral("الكحاله"), 7042},
        {QStringLiteral("لاسا?(غير ممسوحة)"), 7223},
        {QStringLiteral("لاسا? (غير ممسوحة)"), 0},
        {QStringLiteral("برج البراجنة"), 6753},
        {QStringLiteral("عين التينة"), 7342},
        {QStringLiteral("الحمرا"), 8250},
        {QStringLiteral("الحدث"), 6751},
        {QStringLiteral("حميص"), 140},
        {QStringLiteral("عين المريسة"), 12},
        {QStringLiteral("دار المريسة"), 0},
        {QString(), 0},
        {QStringLiteral(" \r\n"), 0},
    };
    for (const Case &c : cases) EXPECT_EQ(CadastralAreaNumber(c.name), c.number) << qPrintable(c.name);
}
