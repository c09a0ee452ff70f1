/*
 * Shows one page at a time of a page source in a scroll area, at a percentage of its physical
 * size. The outer view holds the source, page number and zoom, and the inner canvas reads them
 * back at each paint. A new source or zoom resizes the canvas through relayout, while a new page
 * number only repaints it.
 */
#include "platform/report/report_page_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zel {

namespace {
constexpr double kMmPerInch = 25.4;
}  // namespace

class ReportPageView::Canvas : public QWidget {
public:
    explicit Canvas(ReportPageView &aView) : QWidget(&aView), m_view(aView) { setAutoFillBackground(false); }

protected:
    void paintEvent(QPaintEvent *aEvent) override {
        QPainter painter(this);
        painter.fillRect(aEvent->rect(), Qt::white);
        const PageSource *source = m_view.m_source;
        // The page number is not checked when set; one out of range leaves the canvas blank white.
        if (!source || m_view.m_page < 1 || m_view.m_page > source->pageCount()) return;
        const QSizeF mm = source->pageSizeMm();
        if (mm.width() <= 0 || mm.height() <= 0) return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Scaling by the canvas's rounded pixel size, not by the zoom, makes the page fill it
        // exactly; the source then draws in millimetres.
        painter.scale(width() / mm.width(), height() / mm.height());
        painter.setClipRect(QRectF(QPointF(0, 0), mm));
        source->paintPage(m_view.m_page, painter);
    }

private:
    ReportPageView &m_view;
};

ReportPageView::ReportPageView(QWidget *aParent) : QScrollArea(aParent), m_canvas(new Canvas(*this)) {
    setObjectName(QStringLiteral("QRPreview1"));
    // Pages read from their top left corner, whatever the direction of the window around the view.
    setLayoutDirection(Qt::LeftToRight);
    horizontalScrollBar()->setLayoutDirection(Qt::LeftToRight);
    verticalScrollBar()->setLayoutDirection(Qt::LeftToRight);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setWidget(m_canvas);
    relayout();
}

void ReportPageView::setSource(const PageSource *aSource) {
    // Later paints read through this pointer, so the source must outlive its use here.
    m_source = aSource;
    m_page = 1;
    relayout();
}

void ReportPageView::setPageNumber(int aPage) {
    m_page = aPage;
    m_canvas->update();
}

void ReportPageView::setZoom(int aPercent) {
    m_zoom = std::clamp(aPercent, kMinZoom, kMaxZoom);
    relayout();
}

QSizeF ReportPageView::pageSizeAt(double aPercent) const {
    if (!m_source) return {};
    const QSizeF mm = m_source->pageSizeMm();
    if (mm.width() <= 0 || mm.height() <= 0) return {};
    // At 96 dpi and 100 percent, a 210 mm width gives 210 * 96 / 25.4, about 793.7 pixels.
    return QSizeF(mm.width() * logicalDpiX(), mm.height() * logicalDpiY()) * (aPercent / 100.0 / kMmPerInch);
}

QSize ReportPageView::pageSizePixels() const {
    const QSizeF px = pageSizeAt(m_zoom);
    return QSize(int(std::lround(px.width())), int(std::lround(px.height())));
}

void ReportPageView::zoomToFit() {
    const QSizeF full = pageSizeAt(100);
    if (full.isEmpty()) return;
    const QSize room = maximumViewportSize();
    // The tighter side decides, and rounding down keeps the page inside the room unless setZoom
    // raises the result to kMinZoom.
    setZoom(int(std::floor(std::min(room.width() / full.width(), room.height() / full.height()) * 100)));
}

void ReportPageView::zoomToWidth() {
    const QSizeF full = pageSizeAt(100);
    if (full.isEmpty()) return;
    const QSize room = maximumViewportSize();
    double percent = std::floor(room.width() / full.width() * 100);
    // A page too tall brings up the vertical bar, which takes width: with 794 by 1123 pixels in a
    // 1000 by 800 room, 125 percent becomes 123 for a 16-pixel bar.
    if (full.height() * percent / 100 > room.height()) {
        const int bar = verticalScrollBar()->sizeHint().width();
        percent = std::floor((room.width() - bar) / full.width() * 100);
    }
    setZoom(int(percent));
}

void ReportPageView::scrollToTopLeft() {
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void ReportPageView::relayout() {
    const QSize px = pageSizePixels();
    m_canvas->setFixedSize(px.isEmpty() ? QSize(0, 0) : px);
    m_canvas->setVisible(!px.isEmpty());
    // A new source may have the same page size, so the resize alone might not repaint.
    m_canvas->update();
}

}  // namespace zel
