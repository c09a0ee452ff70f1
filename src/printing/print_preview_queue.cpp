#include "printing/print_preview_queue.h"

#include "platform/report/report_output.h"

namespace zel {

std::shared_ptr<report::ReportDocument> PreviewQueue::add(const QString &aClassName) {
    auto document = std::make_shared<report::ReportDocument>();
    m_entries.push_back(PreviewEntry{aClassName, document});
    return document;
}

void PreviewQueue::launch(const std::function<void(const std::vector<const PageSource *> &)> &aLaunch) const {
    if (m_entries.empty() || !aLaunch) return;
    std::vector<std::unique_ptr<report::ReportDocumentPages>> pages;
    std::vector<const PageSource *> sources;
    for (const PreviewEntry &entry : m_entries) {
        pages.push_back(std::make_unique<report::ReportDocumentPages>(entry.document));
        sources.push_back(pages.back().get());
    }
    aLaunch(sources);
}

}  // namespace zel
