#pragma once
// Statement ف 4: up to sixteen professionals the person paid in the partner year (name, capacity,
// registration number, amount) and the total paid. Every cell is a partner cell of the year; the
// total is shown, never stored.

#include <QPointer>

#include "statements/cells/statement_screen.h"

namespace zel {

class TFF4 : public StatementScreen {
    Q_OBJECT
public:
    explicit TFF4(const CellContext &aContext, QWidget *aParent = nullptr);

    static ScreenDeclaration Declaration();
    // F4_SUM: the sixteen amounts' sum as "%.0n"; not stored.
    static void UpdateF4Total(ScreenCells &aCells);
};

// The cells of payee row k (1 to 16): F4_n_1 name, F4_n_4 capacity, F4_n_2 registration,
// F4_n_3 amount, n = k + 1.
QString F4Cell(int aRow, int aColumn);
inline constexpr int kF4Rows = 16;
inline constexpr int kF4CapacityLength = 17;

inline QPointer<TFF4> FF4;
void EnsureFF4(const CellContext &aContext, QWidget *aParent = nullptr);

}  // namespace zel
