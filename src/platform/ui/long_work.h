#pragma once
// Work on the window's thread that may run for seconds (opening a large company, binding its grids,
// committing a large import): while it lasts the window keeps painting, and past half a second a
// box says what is being done. The engine's statements tick it from inside (statement_ticker.h);
// loops of the work's own call Step(). User input waits until the work is done, so nothing else is
// started meanwhile. Scopes nest: the innermost one ticks.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/dataset/statement_ticker.h"

class QProgressDialog;
class QWidget;

namespace zel {

class LongWork {
public:
    LongWork(QWidget *aParent, const QString &aText);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    void SetText(const QString &aText);
    // Paints what is due (at most every kStatementTickMs).
    void Step();

    static constexpr int kShownAfterMs = 500;

private:
    QPointer<QWidget> m_parent;
    QString m_text;
    QElapsedTimer m_started, m_lastStep;
    std::unique_ptr<QProgressDialog> m_box;
    dataset::StatementTicker m_previous;
};

}  // namespace zel
