#pragma once
// The one preview window of a screen print run: pages through every queued report in queue order,
// zooms, and prints the report on show.

#include <QDialog>
#include <vector>

#include "printing/preview_navigator.h"

class QPushButton;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace zel {

class PageSource;
class ReportPageView;

class TFPreviewForm : public QDialog {
    Q_OBJECT
public:
    // aQueue: the queued reports, in order; the window only reads them.
    explicit TFPreviewForm(std::vector<const PageSource *> aQueue, QWidget *aParent = nullptr);

    // Shows the window modally over the queue and returns when the user leaves it. Nothing shows for
    // an empty queue.
    static void LaunchPrintPreview(const std::vector<const PageSource *> &aQueue, QWidget *aParent = nullptr);

    const PreviewNavigator &Navigator() const { return m_navigator; }

    QToolBar *ToolBar1;
    QToolButton *TBZoomToWidth, *TBZoomToFit, *TBLast, *TBNext, *TBPrevious, *TBFirst;
    QSpinBox *SpinEdit1;
    QPushButton *CloseBtn, *PrtBtn;
    ReportPageView *QRPreview1;

    void TBFirstClick();
    void TBLastClick();
    void TBNextClick();
    void TBPreviousClick();
    void TBZoomToWidthClick();
    void TBZoomToFitClick();
    void SpinEdit1Change();
    void PrtBtnClick();
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // Report PreviewReportIndex on show at its page 1, at the zoom box's zoom.
    void FillReport();
    // Page PreviewPageNumber of the report on show.
    void FillReportPage();
    void navigate(PreviewNavigator::Move (PreviewNavigator::*aMove)());
    const PageSource *onShow() const;

    std::vector<const PageSource *> m_queue;
    PreviewNavigator m_navigator;
    bool m_opened = false;
};

}  // namespace zel
