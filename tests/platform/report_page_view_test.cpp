/*
 * Drives a ReportPageView over a fake page source and checks how it sizes, paints and scrolls the
 * page. Each test builds the same chain: a source, a view of fixed size, setSource, then show, so
 * fits and scroll bars have real dimensions to work from. The source is declared before the view
 * that points to it and so outlives it.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <cmath>

#include "platform/report/report_page_view.h"
#include "support/fake_page_source.h"

namespace zel {
namespace {

using test::FakePageSource;

TEST(ReportPageView, ShowsTheChosenPageAtItsZoom) {
    FakePageSource doc(3, QSizeF(210, 297));
    ReportPageView view;
    view.resize(400, 300);
    view.setSource(&doc);
    view.show();
    const double dpi = view.logicalDpiX();
    EXPECT_EQ(view.pageSizePixels().width(), std::lround(210 * dpi / 25.4));
    view.setZoom(200);
    // Scaling comes before a single rounding: at 96 dpi, 210 mm gives 794 pixels, and 200 % gives
    // 1587, not twice 794.
    EXPECT_EQ(view.pageSizePixels().width(), std::lround(420 * dpi / 25.4));

    view.setPageNumber(2);
    // Earlier steps may already have painted, so the record is emptied; grab() then renders at
    // once, without waiting for the event loop.
    doc.painted.clear();
    view.widget()->grab();
    EXPECT_EQ(doc.pagesPainted(false), std::vector<int>{2});
    // A page beyond the report paints nothing; a new source starts on its page 1.
    view.setPageNumber(4);
    doc.painted.clear();
    view.widget()->grab();
    EXPECT_TRUE(doc.painted.empty());
    view.setSource(&doc);
    EXPECT_EQ(view.pageNumber(), 1);
}

TEST(ReportPageView, ZoomIsBoundedAndScrollsBackToTheTopLeft) {
    FakePageSource doc(1);
    ReportPageView view;
    view.resize(300, 200);
    view.setSource(&doc);
    view.show();
    view.setZoom(0);
    EXPECT_EQ(view.zoom(), ReportPageView::kMinZoom);
    view.setZoom(5000);
    EXPECT_EQ(view.zoom(), ReportPageView::kMaxZoom);
    view.setZoom(300);
    // Both bars go to their far ends first; from zero, a scrollToTopLeft that did nothing would
    // pass.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.scrollToTopLeft();
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST(ReportPageView, FitsALandscapePageByWidthAndWhole) {
    FakePageSource doc(1, QSizeF(297, 210));
    ReportPageView view;
    view.resize(300, 500);  // a tall view: the width limits both fits
    view.setSource(&doc);
    view.show();
    view.zoomToFit();
    const int fit = view.zoom();
    EXPECT_LE(view.pageSizePixels().width(), view.maximumViewportSize().width());
    view.zoomToWidth();
    EXPECT_EQ(view.zoom(), fit);
    // Without a page there is nothing to fit.
    view.setSource(nullptr);
    view.zoomToFit();
    EXPECT_EQ(view.zoom(), fit);
}

}  // namespace
}  // namespace zel
