// The block-list reader and the trimming rule shared by the lookups and fillers.
#include <gtest/gtest.h>

#include "reference/block_lists.h"
#include "reference/trim.h"
#include "support/scripted_prompts.h"

using namespace zel;

TEST(TrimName, RemovesOnlyCodeUnitsUpToBlankAtTheEnds) {
    struct Case { QString in, out; };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral(" \t\r\n"), QString()},
        {QStringLiteral("\tصور\t"), QStringLiteral("صور")},
        {QStringLiteral("  مار  الياس \n"), QStringLiteral("مار  الياس")},
        {QString(QChar(0x01)) + QStringLiteral("بيروت") + QChar(0x1f), QStringLiteral("بيروت")},
        // Unicode spaces above U+0020 are part of the text.
        {QString(QChar(0xa0)) + QStringLiteral("بيروت"), QString(QChar(0xa0)) + QStringLiteral("بيروت")},
        {QStringLiteral("بيروت") + QChar(0x200f), QStringLiteral("بيروت") + QChar(0x200f)},
    };
    for (const Case &c : cases) EXPECT_EQ(TrimName(c.in), c.out) << qPrintable(c.in);
}

TEST(BlockLists, TrimsNamesAndKeepsEachAddressForm) {
    const BlockLists lists(zel::test::fixturePath(QStringLiteral("reference/blocks.tsv")));
    EXPECT_EQ(lists.names(Address::HeadOffice, 0, 0),
              (QStringList{QStringLiteral("أول"), QStringLiteral("ثان"), QStringLiteral("ثالث")}));
    // An empty notification field leaves the name out; a filled one replaces it.
    EXPECT_EQ(lists.names(Address::Notification, 0, 0), (QStringList{QStringLiteral("ثان"), QStringLiteral("ثالثة")}));
    // Windows line ends do not reach the names; inner double blanks stay.
    EXPECT_EQ(lists.names(Address::HeadOffice, 1, 2), QStringList{QStringLiteral("مار  الياس")});
    EXPECT_EQ(lists.names(Address::Notification, 1, 2), QStringList{QStringLiteral("مار  الياس")});
    for (const auto &[g, d] : {std::pair{-1, 0}, {0, -1}, {-1, -1}, {1, 0}, {0, 1}})
        EXPECT_TRUE(lists.names(Address::HeadOffice, g, d).isEmpty()) << g << "," << d;
}
