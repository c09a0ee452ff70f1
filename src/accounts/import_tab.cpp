#include "accounts/import_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "accounts/balance_years.h"
#include "accounts/declaration_dates.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/long_work.h"

namespace zel {

namespace {

// Undone on every path out of the import.
struct ImportSession {
    const ImportTabHost &host;
    explicit ImportSession(const ImportTabHost &aHost) : host(aHost) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (host.detachBalanceGrid) host.detachBalanceGrid();
    }
    ~ImportSession() {
        if (host.rebindBalanceGrid) host.rebindBalanceGrid();
        QApplication::restoreOverrideCursor();
    }
};

// The import of a large file in a modal dialog: its phase, the lines read and written, and Cancel,
// which stops it with nothing written. The window repaints while it runs.
class ImportProgressDialog {
public:
    explicit ImportProgressDialog(QWidget *aParent) : m_dialog(aParent) {
        m_dialog.setObjectName(QStringLiteral("ImportProgress"));
        m_dialog.setWindowTitle(QStringLiteral("Zelvana"));
        m_dialog.setLayoutDirection(Qt::RightToLeft);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setCancelButtonText(QStringLiteral("إلغاء"));
        // Cancel takes no focus: Enter or Space typed on by habit must not throw a long import away;
        // a click on it or Escape cancels.
        if (auto *cancel = m_dialog.findChild<QPushButton *>()) {
            cancel->setFocusPolicy(Qt::NoFocus);
            cancel->setAutoDefault(false);
        }
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setMinimumWidth(420);
        m_dialog.hide();
        // Shown by us alone: left to itself, Qt shows it a few seconds after it is made, over the year
        // question, whose OK it would then block.
        m_dialog.reset();
    }
    ~ImportProgressDialog() { hide(); }

    bool operator()(const BalImportProgress &aProgress) {
        if (aProgress.phase == BalImportPhase::Asking) {
            hide();  // the year and the replacement are asked in dialogs of their own
        } else {
            if (aProgress.phase == BalImportPhase::Reading) m_read = aProgress.lines;
            else if (aProgress.phase == BalImportPhase::Writing) m_written = aProgress.lines;
            // Files of a few lines go through without a dialog.
            if (!m_dialog.isVisible() && aProgress.lines >= kShownFrom) show();
            if (m_dialog.isVisible()) update(aProgress);
            // Before it shows (a large file being decoded), the window paints all the same; the long
            // work around the import keeps input from the window (long_work.h).
            else QCoreApplication::processEvents();
        }
        return !m_dialog.wasCanceled();
    }

    static constexpr int kShownFrom = 2048;

private:
    void show() {
        // The hourglass of the import would hide that Cancel can be pressed.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_dialog.show();
        m_shown = true;
    }
    void hide() {
        if (!m_shown) return;
        m_dialog.hide();
        QApplication::restoreOverrideCursor();
        m_shown = false;
    }
    void update(const BalImportProgress &aProgress) {
        const BalImportPhase phase = aProgress.phase;
        QString text = (phase == BalImportPhase::Reading    ? QStringLiteral("قراءة الملف")
                        : phase == BalImportPhase::Checking ? QStringLiteral("تدقيق الميزان")
                                                            : QStringLiteral("كتابة الميزان")) +
                       QStringLiteral("\nالأسطر المقروءة: %1").arg(m_read);
        if (phase == BalImportPhase::Writing)
            text += QStringLiteral("\nالأسطر المكتوبة: %1 من %2").arg(m_written).arg(aProgress.lineTotal);
        m_dialog.setLabelText(text);
        // The bar counts in thousandths: the totals may pass what an int holds.
        m_dialog.setRange(0, 1000);
        m_dialog.setValue(aProgress.total > 0 ? int(aProgress.done * 1000 / aProgress.total) : 0);
        // Repaints and lets Cancel be pressed.
        QCoreApplication::processEvents();
    }

    QProgressDialog m_dialog;
    bool m_shown = false;
    int m_read = 0;
    int m_written = 0;
};

}  // namespace

ImportTab::ImportTab(TZelWorkspace &aWorkspace, QWidget *aParent) : QWidget(aParent), m_ws(aWorkspace) {
    setObjectName(QStringLiteral("ImportTabContents"));
    setLayoutDirection(Qt::RightToLeft);
    ImportButton = new QPushButton(this);
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    ImportButton->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ImportButton->setIconSize(QSize(48, 48));
    ImportButton->setMinimumSize(72, 72);
    importChbx = new QCheckBox(QStringLiteral(" تجميع الحسابات بحساب بعدد احرف"), this);
    importChbx->setObjectName(QStringLiteral("importChbx"));
    ImportSpin = new QSpinBox(this);
    ImportSpin->setObjectName(QStringLiteral("ImportSpin"));
    ImportSpin->setRange(3, 8);
    ImportSpin->setValue(3);
    ImportSpin->setVisible(false);
    ChkImportNonTemp =
        new QCheckBox(QStringLiteral("  تجاهل الحسابات الغير واردة في ميزان المراجعة الموجود في التصاريح الرسمية"), this);
    ChkImportNonTemp->setObjectName(QStringLiteral("ChkImportNonTemp"));
    ChkImportNonTemp->setChecked(true);
    NoteLabel = new QLabel(QStringLiteral("الحسابات الغير واردة في التصاريح الرسمية تظهر باللون الأحمر في ميزان المراجعة "
                                          "وتدرج في الجدول أدناه"),
                           this);
    NoteLabel->setWordWrap(true);
    ErrorGrid = new QTableWidget(0, 1, this);
    ErrorGrid->setObjectName(QStringLiteral("ErrorGrid"));
    ErrorGrid->horizontalHeader()->setVisible(false);
    ErrorGrid->verticalHeader()->setVisible(false);
    ErrorGrid->horizontalHeader()->setStretchLastSection(true);
    ErrorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ErrorGrid->setVisible(false);

    auto *group = new QHBoxLayout;
    group->addWidget(importChbx);
    group->addWidget(ImportSpin);
    group->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ImportButton, 0, Qt::AlignHCenter);
    layout->addLayout(group);
    layout->addWidget(ChkImportNonTemp);
    layout->addWidget(NoteLabel);
    layout->addWidget(ErrorGrid, 1);

    connect(importChbx, &QCheckBox::toggled, ImportSpin, &QWidget::setVisible);
    connect(ImportButton, &QPushButton::clicked, this, &ImportTab::ImportButtonClick);
}

void ImportTab::showEvent(QShowEvent *aEvent) {
    QWidget::showEvent(aEvent);
    ImportSpin->setVisible(isEnabled() && importChbx->isChecked());
}

BalImportRequest ImportTab::Request() const {
    BalImportRequest request;
    request.variant = BalImportVariantOf(importChbx->isChecked(), ChkImportNonTemp->isChecked());
    request.groupLength = ImportSpin->value();
    request.chooseYear = m_host.chooseYear;
    return request;
}

void ImportTab::ImportButtonClick() {
    const QString folder = QDir::currentPath();
    const QString path = m_host.chooseFile
                             ? m_host.chooseFile()
                             : ChooseFileToOpen(this, QStringLiteral("VEXA Balance (*.dbf *.bal)"));
    QDir::setCurrent(folder);
    if (!path.isEmpty()) ImportFile(path);
}

void ImportTab::ImportFile(const QString &aPath) {
    try {
        const std::optional<QByteArray> bytes = ReadBalFileBytes(aPath);
        if (!bytes) return;
        ErrorGrid->setVisible(true);
        ErrorGrid->setRowCount(0);
        // The statements over a large year (its commit, the grids bound again) keep the window painting.
        LongWork work(window(), QStringLiteral("جارٍ استيراد الميزان..."));
        BalImportOutcome outcome;
        {
            ImportSession session(m_host);
            ImportProgressDialog progress(window());
            BalImportRequest request = Request();
            request.hooks.progress = [&progress](const BalImportProgress &aProgress) { return progress(aProgress); };
            outcome = ImportBalanceFile(m_ws, *bytes, request);
        }
        if (outcome.cancelled) ShowAppMessage(QStringLiteral("تم إلغاء الاستيراد، لم يتم تغيير أي شيء"));
        if (!outcome.imported) return;
        showListed(outcome.heading, outcome.listed);
        // The statements and the declaration move to the imported year only when it is the latest;
        // its stored dates stay, and a year without them gets its calendar year.
        const QString year = QString::number(outcome.year);
        const QString working = WorkingYearAfterBalance(CompanyBalanceYears(m_ws), year, m_ws.ComboInfo);
        if (working == year) {
            m_ws.ComboInfo = year;
            LoadDeclarationDates(m_ws, outcome.year);
        }
        if (m_host.imported) m_host.imported(outcome);
    } catch (const std::exception &e) {
        ShowAppFailure(e);
    }
}

void ImportTab::showListed(const QString &aHeading, const QStringList &aCodes) {
    ErrorGrid->clearContents();
    ErrorGrid->setRowCount(int(aCodes.size()) + 1);
    ErrorGrid->setItem(0, 0, new QTableWidgetItem(aHeading));
    for (int i = 0; i < aCodes.size(); ++i) ErrorGrid->setItem(i + 1, 0, new QTableWidgetItem(aCodes[i]));
}

}  // namespace zel
