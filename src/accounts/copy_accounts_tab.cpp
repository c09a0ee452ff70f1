/*
 * Builds two copy sections of the same shape and runs each copy synchronously on the thread of the
 * window. Both buttons go through one routine, which takes the picked folder, calls the
 * replaceable copier and keeps only the message of its outcome. A scoped guard locks the controls
 * of that section during the call and restores them before the message appears.
 */
#include "accounts/copy_accounts_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "core/values/messages.h"
#include "platform/ui/folder_picker.h"

namespace zel {

namespace {

// Returns the widget it was given, so a new widget can be named in the same expression that stores
// it.
template <class T>
T *Named(T *aWidget, const char *aName) {
    aWidget->setObjectName(QLatin1String(aName));
    return aWidget;
}

// The controls of one copy while it runs, put back as they were when this goes.
class CopyInProgress {
public:
    // Every enabled state is recorded before the second loop disables anything, so the destructor
    // can restore a control that was already disabled as disabled. isHidden reads the label's own
    // flag; isVisible would also be false under a hidden parent.
    CopyInProgress(std::initializer_list<QWidget *> aControls, QLabel *aWait) : m_wait(aWait), m_waitHidden(aWait->isHidden()) {
        for (QWidget *control : aControls) m_controls.push_back({control, control->isEnabled()});
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (const auto &[control, enabled] : m_controls) control->setEnabled(false);
        m_wait->show();
        // Painted now: the copy keeps the event loop busy until it ends.
        if (QWidget *panel = m_wait->parentWidget(); panel && panel->layout()) panel->layout()->activate();
        // A label just shown has no up-to-date geometry until its layout is activated, so that
        // comes first. repaint draws at once, where update would wait for the event loop.
        m_wait->repaint();
    }
    ~CopyInProgress() {
        m_wait->setHidden(m_waitHidden);
        for (const auto &[control, enabled] : m_controls) control->setEnabled(enabled);
        // Override cursors form a stack, so this must match the one pushed in the constructor
        // exactly once.
        QApplication::restoreOverrideCursor();
    }
    // A copy would restore the controls and pop the cursor a second time.
    CopyInProgress(const CopyInProgress &) = delete;
    CopyInProgress &operator=(const CopyInProgress &) = delete;

private:
    std::vector<std::pair<QWidget *, bool>> m_controls;
    QLabel *m_wait;
    bool m_waitHidden;
};

}  // namespace

CopyAccountsTab::CopyAccountsTab(TZelWorkspace &aWorkspace, const QString &aDataRoot, QWidget *aParent)
    : QWidget(aParent), m_ws(aWorkspace) {
    setObjectName(QStringLiteral("CopyAccContents"));
    auto *column = new QVBoxLayout(this);

    // Builds one section and fills the public members through its reference parameters. The
    // widgets are made without a parent; adding them to a layout gives them one, which then owns
    // them.
    const auto addCopy = [&](QCheckBox *&aBox, const char *aBoxName, const QString &aBoxText, QFrame *&aPanel,
                             const char *aPanelName, FolderPicker *&aPicker, const char *aPickerName, QPushButton *&aButton,
                             const char *aButtonName, const QString &aButtonText, QLabel *&aWait, const char *aWaitName,
                             const QString &aWaitText) {
        aBox = Named(new QCheckBox(aBoxText), aBoxName);
        column->addWidget(aBox);
        aPanel = Named(new QFrame, aPanelName);
        aPanel->setFrameShape(QFrame::StyledPanel);
        auto *panel = new QVBoxLayout(aPanel);
        aPicker = Named(new FolderPicker(aDataRoot), aPickerName);
        panel->addWidget(aPicker, 1);
        aButton = Named(new QPushButton(aButtonText), aButtonName);
        panel->addWidget(aButton, 0, Qt::AlignLeading);
        aWait = Named(new QLabel(aWaitText), aWaitName);
        aWait->hide();
        panel->addWidget(aWait);
        column->addWidget(aPanel, 1);
        // clicked comes from the user only: setChecked called from code does not update the
        // panels, which is why showEvent does it again.
        connect(aBox, &QCheckBox::clicked, this, &CopyAccountsTab::ShowCopyPanels);
    };
    addCopy(CopyChartChbx, "CopyChartChbx", QStringLiteral("نسخ الحسابات العامة من شركة:"), CopyChartPanel,
            "CopyChartPanel", ChartDirListBox, "ChartDirListBox", CopyChartBtn, "CopyChartBtn",
            QStringLiteral("نسخ الحسابات العامة"), LabelWaitChart, "LabelWaitChart",
            QStringLiteral("الرجاء الإنتظار، يتم نسخ الحسابات العامة"));
    addCopy(CopyAccChbk, "CopyAccChbk",
            QStringLiteral("نسخ الحسابات المعدلة في خانات تصاريح رقم 11، 12، 14، 16 من شركة:"), CopyAccCompntPnl,
            "CopyAccCompntPnl", AccCompDir, "AccCompDir", CopyAccCmpntBtn, "CopyAccCmpntBtn",
            QStringLiteral("نسخ الحسابات إلى الخانات"), LabelWaitAccComp, "LabelWaitAccComp",
            QStringLiteral("الرجاء الإنتظار، يتم نسخ حسابات الخانات"));
    // With both panels hidden this takes the free height and keeps the check boxes at the top.
    column->addStretch();

    connect(CopyChartBtn, &QPushButton::clicked, this, &CopyAccountsTab::CopyChartBtnClick);
    connect(CopyAccCmpntBtn, &QPushButton::clicked, this, &CopyAccountsTab::CopyAccCmpntBtnClick);
    // Reads both boxes and both panels, so it must follow the two addCopy calls.
    ShowCopyPanels();
}

void CopyAccountsTab::ShowCopyPanels() {
    CopyChartPanel->setVisible(CopyChartChbx->isChecked());
    CopyAccCompntPnl->setVisible(CopyAccChbk->isChecked());
}

void CopyAccountsTab::showEvent(QShowEvent *aEvent) {
    QWidget::showEvent(aEvent);
    ShowCopyPanels();
}

void CopyAccountsTab::CopyChartBtnClick() {
    // The copier is read at the click, so one assigned after construction is the one that runs.
    runCopy(ChartCopier, CopyChartChbx, ChartDirListBox, CopyChartBtn, LabelWaitChart);
}

void CopyAccountsTab::CopyAccCmpntBtnClick() {
    runCopy(CellListCopier, CopyAccChbk, AccCompDir, CopyAccCmpntBtn, LabelWaitAccComp);
}

void CopyAccountsTab::runCopy(const Copier &aCopy, QCheckBox *aBox, FolderPicker *aPicker, QPushButton *aButton,
                              QLabel *aWait) {
    QString message;
    {
        CopyInProgress busy({aButton, aBox, aPicker}, aWait);
        try {
            // A copy that succeeds has an empty message and ends silently. An empty Copier throws
            // here and is reported like any other failure.
            message = aCopy(m_ws, aPicker->directory()).message;
        } catch (const std::exception &e) {
            message = QString::fromLocal8Bit(e.what());
        } catch (...) {
            // Nothing may escape from a slot into the Qt event loop, so even a throw of an unknown
            // type ends as a message.
            message = QStringLiteral("unknown error");
        }
    }
    if (!message.isEmpty()) ShowAppMessage(message);
}

}  // namespace zel
