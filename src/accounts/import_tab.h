#pragma once
// The tab that imports a VEXA balance file: the two variant boxes, the button and the table of the
// codes that could not be placed. The window supplies the file and year choosers and the updates of
// its trial-balance and chart tabs.

#include <QWidget>
#include <functional>
#include <optional>

#include "accounts/bal_import.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zel {

class TZelWorkspace;

struct ImportTabHost {
    // The open dialog; an empty path when cancelled.
    std::function<QString()> chooseFile;
    // The year of the import (the print-options dialog in import mode); nothing when cancelled.
    std::function<std::optional<int>()> chooseYear;
    // The trial-balance grid let go while the import runs, and bound again on every path.
    std::function<void()> detachBalanceGrid;
    std::function<void()> rebindBalanceGrid;
    // After a successful import: the year lists, the chart and the trial balance shown on the year.
    std::function<void(const BalImportOutcome &)> imported;
};

class ImportTab : public QWidget {
    Q_OBJECT
public:
    explicit ImportTab(TZelWorkspace &aWorkspace, QWidget *aParent = nullptr);

    void SetHost(ImportTabHost aHost) { m_host = std::move(aHost); }
    void ImportButtonClick();
    // Imports the file at a path (the button after its dialog).
    void ImportFile(const QString &aPath);
    BalImportRequest Request() const;

    QPushButton *ImportButton;
    QCheckBox *importChbx;
    QSpinBox *ImportSpin;
    QCheckBox *ChkImportNonTemp;
    QLabel *NoteLabel;
    QTableWidget *ErrorGrid;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void showListed(const QString &aHeading, const QStringList &aCodes);

    TZelWorkspace &m_ws;
    ImportTabHost m_host;
};

}  // namespace zel
