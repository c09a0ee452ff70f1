#pragma once
// The reports queued for preview by one print run, in the order they were previewed; the preview
// window pages through them. An entry is queued before its pages are generated, so it holds a
// document that its layout fills afterwards.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/page_source.h"
#include "platform/report/report_document.h"

namespace zel {

struct PreviewEntry {
    QString className;  // the layout that queued it
    std::shared_ptr<report::ReportDocument> document;
};

class PreviewQueue {
public:
    // Queues an empty document and returns it for the layout to fill.
    std::shared_ptr<report::ReportDocument> add(const QString &aClassName);
    const std::vector<PreviewEntry> &entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    // Hands the queued documents, in order, to the preview window aLaunch opens; nothing when the
    // queue is empty or there is no window.
    void launch(const std::function<void(const std::vector<const PageSource *> &)> &aLaunch) const;

private:
    std::vector<PreviewEntry> m_entries;
};

}  // namespace zel
