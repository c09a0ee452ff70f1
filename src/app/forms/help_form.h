#pragma once
// The help window: four pages of help text, opened on the first.

#include <QDialog>

class QPlainTextEdit;
class QTabWidget;

namespace zel {

class THelpForm : public QDialog {
    Q_OBJECT
public:
    explicit THelpForm(QWidget *aParent = nullptr);
    static void Launch();

    QTabWidget *PageControl1 = nullptr;
    QPlainTextEdit *GeneralMemo = nullptr;
    QPlainTextEdit *CompaniesMemo = nullptr;
    QPlainTextEdit *TrialBalanceMemo = nullptr;
    QPlainTextEdit *DisclaimerMemo = nullptr;
};

}  // namespace zel
