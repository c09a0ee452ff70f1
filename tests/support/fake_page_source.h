#pragma once
// A generated report for tests: pages of a given size, each painted as a frame with its number, and
// a record of every page painted and on which kind of device.

#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <vector>

#include "platform/report/page_source.h"

namespace zel::test {

class FakePageSource : public PageSource {
public:
    struct Painted {
        int page;
        bool onPrinter;
    };

    explicit FakePageSource(int aPages, QSizeF aSizeMm = QSizeF(210, 297)) : m_pages(aPages), m_size(aSizeMm) {}

    int pageCount() const override { return m_pages; }
    QSizeF pageSizeMm() const override { return m_size; }
    void paintPage(int aPage, QPainter &aPainter) const override {
        // Printed: on a paged device, a printer or the PDF writer of a file.
        painted.push_back({aPage, dynamic_cast<const QPagedPaintDevice *>(aPainter.device()) != nullptr});
        aPainter.setPen(QPen(Qt::black, 0.5));
        aPainter.drawRect(QRectF(10, 10, m_size.width() - 20, m_size.height() - 20));
        QFont font = aPainter.font();
        font.setPixelSize(12);
        aPainter.setFont(font);
        aPainter.drawText(QRectF(10, 10, m_size.width() - 20, 30), Qt::AlignCenter, QString::number(aPage));
    }

    std::vector<int> pagesPainted(bool aOnPrinter) const {
        std::vector<int> pages;
        for (const Painted &p : painted)
            if (p.onPrinter == aOnPrinter) pages.push_back(p.page);
        return pages;
    }

    mutable std::vector<Painted> painted;

private:
    int m_pages;
    QSizeF m_size;
};

}  // namespace zel::test
