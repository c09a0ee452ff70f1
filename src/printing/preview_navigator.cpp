/*
 * Moves through the queued reports by changing the page number first and, when that leaves the
 * report, handing a neighbouring index to FillReport(), which clamps it.
 */
#include "printing/preview_navigator.h"

#include <algorithm>

namespace zel {

PreviewNavigator::PreviewNavigator(std::vector<int> aPageCounts) : m_pageCounts(std::move(aPageCounts)) {}

PreviewNavigator::Move PreviewNavigator::FillReport(int aIndex) {
    // Must come before the clamp, whose upper bound of 0 would lie below its lower bound of 1.
    if (m_pageCounts.empty()) {
        PreviewReportIndex = PreviewPageNumber = PreviewPageCount = 0;
        return Move::ReportShown;
    }
    // With 3 reports, Next past the last asks for 4 and gets 3; Previous before the first asks for
    // 0 and gets 1.
    PreviewReportIndex = std::clamp(aIndex, 1, ReportCount());
    PreviewPageNumber = 1;
    PreviewPageCount = m_pageCounts[PreviewReportIndex - 1];
    return Move::ReportShown;
}

void PreviewNavigator::Open() { FillReport(1); }

PreviewNavigator::Move PreviewNavigator::First() { return FillReport(1); }

PreviewNavigator::Move PreviewNavigator::Last() { return FillReport(ReportCount()); }

PreviewNavigator::Move PreviewNavigator::Next() {
    ++PreviewPageNumber;
    // On page 3 of 3 the number becomes 4 and the next report is filled. A report of 0 or 1 pages
    // is left at once.
    if (PreviewPageCount > 1 && PreviewPageNumber <= PreviewPageCount) return Move::PageShown;
    return FillReport(PreviewReportIndex + 1);
}

PreviewNavigator::Move PreviewNavigator::Previous() {
    --PreviewPageNumber;
    if (PreviewPageCount > 1 && PreviewPageNumber > 0) return Move::PageShown;
    return FillReport(PreviewReportIndex - 1);
}

}  // namespace zel
