#include "printing/print_preview_queue.h"

namespace zel {

std::shared_ptr<report::ReportDocument> PreviewQueue::add(const QString &aClassName) {
    auto document = std::make_shared<report::ReportDocument>();
    m_entries.push_back(PreviewEntry{aClassName, document});
    return document;
}

}  // namespace zel
