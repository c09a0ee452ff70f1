/*
 * Drives a PreviewNavigator with scripted button presses and compares the report and page it
 * stands on after each press with a table. Each case builds its own navigator from the page counts
 * of its reports, opens it and replays one letter per press, so a press starts from where the one
 * before it ended. Reports and pages count from 1; 0 for both stands for nothing on show, which
 * the second test expects of an empty queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "printing/preview_navigator.h"

namespace zel {
namespace {

using Spot = std::pair<int, int>;  // report, page

// buttons and after run in parallel: after[i] is the place expected once buttons[i] has been
// pressed.
struct NavigationCase {
    const char *name;
    std::vector<int> pageCounts;
    std::string buttons;  // F first, L last, N next, P previous
    std::vector<Spot> after;
};

TEST(PreviewNavigator, ButtonSequences) {
    const NavigationCase cases[] = {
        {"one single-page report stays on its page", {1}, "NPFL", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"three pages then the next report", {3, 1}, "NNN", {{1, 2}, {1, 3}, {2, 1}}},
        {"previous from the second report opens the first on page 1", {3, 1}, "NNNP", {{1, 2}, {1, 3}, {2, 1}, {1, 1}}},
        {"first and last", {3, 1}, "LFNL", {{2, 1}, {1, 1}, {1, 2}, {2, 1}}},
        {"next past the end shows the last report's page 1 again", {3, 2}, "LNN", {{2, 1}, {2, 2}, {2, 1}}},
        {"next past the end of a single-page last report", {3, 1}, "LN", {{2, 1}, {2, 1}}},
        {"previous within a report, then into the previous one", {2, 3}, "LNNPPP", {{2, 1}, {2, 2}, {2, 3}, {2, 2}, {2, 1}, {1, 1}}},
        {"previous on the first page of the first report", {3}, "P", {{1, 1}}},
        {"last of three reports", {1, 1, 4}, "LNP", {{3, 1}, {3, 2}, {3, 1}}},
    };
    for (const NavigationCase &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewNavigator nav(c.pageCounts);
        nav.Open();
        EXPECT_EQ(Spot(nav.PreviewReportIndex, nav.PreviewPageNumber), Spot(1, 1));
        EXPECT_EQ(nav.PreviewPageCount, c.pageCounts[0]);
        // The loop below indexes after by the button's position, so a case with unequal lengths
        // must stop here.
        ASSERT_EQ(c.buttons.size(), c.after.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            const int reportBefore = nav.PreviewReportIndex;
            const int pageBefore = nav.PreviewPageNumber;
            PreviewNavigator::Move move{};
            switch (c.buttons[i]) {
            case 'F': move = nav.First(); break;
            case 'L': move = nav.Last(); break;
            case 'N': move = nav.Next(); break;
            case 'P': move = nav.Previous(); break;
            }
            SCOPED_TRACE(i);
            EXPECT_EQ(Spot(nav.PreviewReportIndex, nav.PreviewPageNumber), c.after[i]);
            // Report numbers start at 1 and the vector at 0: for {3, 1}, report 2 has
            // pageCounts[1], one page.
            EXPECT_EQ(nav.PreviewPageCount, c.pageCounts[nav.PreviewReportIndex - 1]);
            // A page move stays within the report; anything else puts a report on show at page 1.
            if (move == PreviewNavigator::Move::PageShown) {
                EXPECT_EQ(nav.PreviewReportIndex, reportBefore);
                EXPECT_NE(nav.PreviewPageNumber, pageBefore);
            } else {
                EXPECT_EQ(nav.PreviewPageNumber, 1);
            }
        }
    }
}

// With no report to go to, a move must leave both numbers at 0.
TEST(PreviewNavigator, AnEmptyQueueShowsNothing) {
    PreviewNavigator nav({});
    nav.Open();
    nav.Next();
    nav.Last();
    nav.Previous();
    EXPECT_EQ(nav.PreviewReportIndex, 0);
    EXPECT_EQ(nav.PreviewPageNumber, 0);
}

}  // namespace
}  // namespace zel
