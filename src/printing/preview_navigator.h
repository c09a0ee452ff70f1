#pragma once
// Paging through the reports queued for one preview: which report and which of its pages is on
// show, and what the First, Last, Next and Previous buttons make of them.

#include <vector>

namespace zel {

class PreviewNavigator {
public:
    // What a move changed: another report (or the same one again) went on show on its page 1, or
    // only the page of the report on show changed.
    enum class Move { ReportShown, PageShown };

    // The page counts of the queued reports, in queue order.
    explicit PreviewNavigator(std::vector<int> aPageCounts);

    // Report 1 on show.
    void Open();
    Move First();
    Move Last();
    // The next page; past a report's last page the next report, and past the last report's last page
    // that report's page 1 again.
    Move Next();
    // The previous page; before a report's page 1 the previous report, on its page 1.
    Move Previous();

    int ReportCount() const { return int(m_pageCounts.size()); }
    // From 1; 0 while nothing is queued.
    int PreviewReportIndex = 0;
    int PreviewPageNumber = 0;
    int PreviewPageCount = 0;

private:
    // Puts report aIndex on show at its page 1.
    Move FillReport(int aIndex);

    std::vector<int> m_pageCounts;
};

}  // namespace zel
