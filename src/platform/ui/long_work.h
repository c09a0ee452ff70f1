#pragma once
// Work on the window's thread that may run for seconds (opening a large company, binding its grids,
// committing a large import): while it lasts the window keeps painting, and past half a second a
// box says what is being done. The engine's statements tick it from inside (statement_ticker.h);
// loops of the work's own call Step(). Scopes nest: the innermost one ticks.
//
// While the work runs, input reaches only windows opened since it began (its progress boxes with
// their Cancel and Escape, the questions it asks). Clicks and keys elsewhere are dropped, so that
// nothing pressed meanwhile runs during or after it.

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
    // Paints what is due and delivers the input let through (at most every kStatementTickMs).
    void Step();

    static constexpr int kShownAfterMs = 500;

private:
    class InputGate;
    QPointer<QWidget> m_parent;
    QString m_text;
    QElapsedTimer m_started, m_lastStep;
    std::unique_ptr<InputGate> m_gate;
    std::unique_ptr<QProgressDialog> m_box;
    dataset::StatementTicker m_previous;
    bool m_stepped = false;
};

}  // namespace zel
