#pragma once
// What the preview and the printer need of a generated report: its pages, their size and a way to
// paint one of them.

#include <QSizeF>

class QPainter;

namespace zel {

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // The size of every page, in millimetres.
    virtual QSizeF pageSizeMm() const = 0;
    // Paints page aPage (from 1) onto a painter whose coordinates are the page's own in millimetres,
    // (0, 0) its top left corner.
    virtual void paintPage(int aPage, QPainter &aPainter) const = 0;
};

}  // namespace zel
