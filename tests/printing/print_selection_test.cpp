/*
 * Checks how a selection of pages to print decides which tick list is on show and what follows
 * from that choice. A type letter and an amended flag pick the list. The button state, the
 * select/deselect caption and the count of pages are then read back from the ticks of that list
 * alone. Ticks are set by list name, so a test can mark a hidden list and prove it has no effect.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "printing/print_selection.h"

namespace zel {
namespace {

using L = PagesToPrintList;

TEST(PrintSelection, TheListOnShowFollowsTypeAndAmendedFlag) {
    struct Case {
        char type;
        const char *ordinary;
        const char *amended;
    } cases[] = {
        {'C', "CHPagesToPrint", "CHMODPagesToPrint"}, {'A', "FpagesToPrint", "FMODpagesToPrint"},
        {'B', "APagesToPrint", "AMODPagesToPrint"},   {'J', "JPagesToPrint", "JMODPagesToPrint"},
        {'H', "HPagesToPrint", "HPagesToPrint"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        PrintSelection s;
        s.ShowPagesToPrintList(QChar(c.type), false);
        // Stops the test before the next line dereferences an empty result.
        ASSERT_TRUE(s.ListOnShow());
        EXPECT_STREQ(PagesToPrintListName(*s.ListOnShow()), c.ordinary);
        // Same object again, so the amended list has to replace the ordinary one; for 'H' both
        // flags give the same list.
        s.ShowPagesToPrintList(QChar(c.type), true);
        ASSERT_TRUE(s.ListOnShow());
        EXPECT_STREQ(PagesToPrintListName(*s.ListOnShow()), c.amended);
    }
    PrintSelection s;
    // A list is put on show first, so the empty result after 'M' proves it was taken off, not
    // merely never set.
    s.ShowPagesToPrintList(u'C', false);
    s.ShowPagesToPrintList(u'M', false);
    EXPECT_FALSE(s.ListOnShow());
}

TEST(PrintSelection, OnlyTheListOnShowEnablesPrinting) {
    PrintSelection s;
    s.ShowPagesToPrintList(u'C', true);
    s.SetChecked(L::CHPagesToPrint, 3, true);  // the ordinary list is not on show
    s.CHPagesToPrintClickCheck();
    EXPECT_FALSE(s.PrintButtonsEnabled());
    EXPECT_EQ(s.SelectDeselectAllCaption(), kSelectAllCaption);
    EXPECT_TRUE(s.FShouldSelect);

    // Item 3 of the ordinary list is still ticked, so the change below comes from this tick in the
    // amended list.
    s.SetChecked(L::CHMODPagesToPrint, 30, true);
    s.CHPagesToPrintClickCheck();
    EXPECT_TRUE(s.PrintButtonsEnabled());
    EXPECT_EQ(s.SelectDeselectAllCaption(), kDeselectAllCaption);
    EXPECT_FALSE(s.FShouldSelect) << "the next press clears";
}

TEST(PrintSelection, SetPrintButtonsEnabledTouchesTheCaptionOnlyWhenAsked) {
    PrintSelection s;
    s.SetPrintButtonsEnabled(true, false);
    EXPECT_TRUE(s.PrintButtonsEnabled());
    EXPECT_EQ(s.SelectDeselectAllCaption(), kSelectAllCaption);
    EXPECT_TRUE(s.FShouldSelect);
    // The button is already enabled; only the second argument differs, and the caption and
    // FShouldSelect turn together.
    s.SetPrintButtonsEnabled(true, true);
    EXPECT_EQ(s.SelectDeselectAllCaption(), kDeselectAllCaption);
    EXPECT_FALSE(s.FShouldSelect);
    s.SetPrintButtonsEnabled(false, true);
    EXPECT_FALSE(s.PrintButtonsEnabled());
    EXPECT_EQ(s.SelectDeselectAllCaption(), kSelectAllCaption);
    EXPECT_TRUE(s.FShouldSelect);
}

TEST(PrintSelection, SelectAllOfAHoldingLeavesTheOtherListsAlone) {
    PrintSelection s;
    s.ShowPagesToPrintList(u'H', true);
    s.BtnSelectDeselectAllClick();
    // With a count of zero this loop would pass without checking anything; the 27 expected below
    // rules that out.
    for (int i = 0; i < s.Count(L::HPagesToPrint); ++i) EXPECT_TRUE(s.Checked(L::HPagesToPrint, i));
    for (L other : {L::CHPagesToPrint, L::CHMODPagesToPrint, L::JPagesToPrint})
        EXPECT_FALSE(s.AnyChecked(other)) << PagesToPrintListName(other);
    EXPECT_EQ(s.CountPagesToPrint(), 27);
}

TEST(PrintSelection, OutOfRangeChecksAreIgnored) {
    PrintSelection s;
    s.ShowPagesToPrintList(u'J', false);
    // Valid items run from 0 to 4, so 5 is the first index past the end.
    s.SetChecked(L::JPagesToPrint, 5, true);
    s.SetChecked(L::JPagesToPrint, -1, true);
    EXPECT_FALSE(s.AnyChecked(L::JPagesToPrint));
    EXPECT_FALSE(s.Checked(L::JPagesToPrint, 5));
}

// The items are not owned: a Ticks is good only while the case table that built it lives.
struct Ticks {
    L list;
    std::initializer_list<int> items;
};

// Most cases tick a second list as a decoy: with 0, 5 and 30 in the ordinary 'C' list and 1 in the
// amended one, the count is 3 or 1 by the flag.
TEST(PrintSelection, CountPagesToPrintCountsTheTicksOfTheListOnShow) {
    struct Case {
        char type;
        bool amended;
        std::initializer_list<Ticks> ticks;
        int count;
    } cases[] = {
        {'C', false, {{L::CHPagesToPrint, {0, 5, 30}}, {L::CHMODPagesToPrint, {1}}}, 3},
        {'C', true, {{L::CHPagesToPrint, {0, 5, 30}}, {L::CHMODPagesToPrint, {1}}}, 1},
        {'C', true, {}, 0},
        {'A', false, {{L::FpagesToPrint, {0, 27}}, {L::FMODpagesToPrint, {2, 3, 4}}}, 2},
        {'A', true, {{L::FpagesToPrint, {0, 27}}, {L::FMODpagesToPrint, {2, 3, 4}}}, 3},
        {'B', false, {{L::APagesToPrint, {24, 25}}, {L::CHPagesToPrint, {1, 2, 3}}}, 2},
        {'B', true, {{L::AMODPagesToPrint, {0, 29}}}, 2},
        {'J', false, {{L::JPagesToPrint, {0, 1, 2, 3, 4}}, {L::JMODPagesToPrint, {4}}}, 5},
        {'J', true, {{L::JPagesToPrint, {0, 1, 2, 3, 4}}, {L::JMODPagesToPrint, {4}}}, 1},
        {'H', false, {{L::HPagesToPrint, {22, 26}}}, 2},
        {'H', true, {{L::HPagesToPrint, {22, 26}}}, 2},
        {'M', false, {{L::CHPagesToPrint, {0}}, {L::HPagesToPrint, {0}}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + (c.amended ? " amended" : "") + " expecting " + std::to_string(c.count));
        PrintSelection s;
        s.ShowPagesToPrintList(QChar(c.type), c.amended);
        for (const Ticks &t : c.ticks)
            for (int item : t.items) s.SetChecked(t.list, item, true);
        // 'M' shows no list, so its two ticks count as 0.
        EXPECT_EQ(s.CountPagesToPrint(), c.count);
    }
}

}  // namespace
}  // namespace zel
