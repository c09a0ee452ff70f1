#include "declaration/pages/page_writer.h"

#include <algorithm>

namespace zel {

PageWriter::PageWriter(const QString &aPageCode, PageWriteFn aWrite)
    : PageCode(aPageCode),
      Name(QStringLiteral("ExportSh") + (aPageCode.startsWith(QLatin1String("SH")) ? aPageCode.mid(2) : aPageCode)),
      Write(aWrite) {}

PageWriter &PageWriter::Add(std::vector<int> &aTo, const std::vector<int> &aNumbers) {
    for (const int n : aNumbers)
        if (std::find(aTo.begin(), aTo.end(), n) == aTo.end()) aTo.push_back(n);
    return *this;
}

// The registrations of the page units: a static library keeps a unit only when something refers to
// it, so the list names each one.
#define ZEL_PAGE_WRITER(suffix) const PageWriter &ExportSh##suffix##Writer();
#include "declaration/pages/page_writer_list.h"
#undef ZEL_PAGE_WRITER

const std::vector<const PageWriter *> &DeclarationPageWriters() {
    static const std::vector<const PageWriter *> writers = {
#define ZEL_PAGE_WRITER(suffix) &ExportSh##suffix##Writer(),
#include "declaration/pages/page_writer_list.h"
#undef ZEL_PAGE_WRITER
    };
    return writers;
}

const PageWriter *FindPageWriter(const QString &aPageCode) {
    for (const PageWriter *w : DeclarationPageWriters())
        if (w->PageCode == aPageCode) return w;
    return nullptr;
}

}  // namespace zel
