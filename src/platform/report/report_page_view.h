#pragma once
// A scrolling view of one page of a generated report at a zoom in percent (100: the page at its
// real size on the screen), with zooms that fit the whole page or its width into the view.

#include <QScrollArea>

#include "platform/report/page_source.h"

namespace zel {

class ReportPageView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 1000;

    explicit ReportPageView(QWidget *aParent = nullptr);

    // Shows page 1 of aSource (null: nothing). The view does not own the source.
    void setSource(const PageSource *aSource);
    const PageSource *source() const { return m_source; }
    // The page on show, from 1; a number outside the source's pages is kept but paints nothing.
    void setPageNumber(int aPage);
    int pageNumber() const { return m_page; }

    // Bounded to kMinZoom .. kMaxZoom.
    void setZoom(int aPercent);
    int zoom() const { return m_zoom; }
    // The greatest zoom at which the whole page fits the view without scroll bars.
    void zoomToFit();
    // The greatest zoom at which the page width fits the view, leaving room for a vertical scroll bar
    // when the page is then taller than the view.
    void zoomToWidth();

    void scrollToTopLeft();
    // The page's size on the screen at the present zoom, in pixels.
    QSize pageSizePixels() const;

private:
    class Canvas;
    QSizeF pageSizeAt(double aPercent) const;
    void relayout();

    Canvas *m_canvas;
    const PageSource *m_source = nullptr;
    int m_page = 1;
    int m_zoom = 100;
};

}  // namespace zel
