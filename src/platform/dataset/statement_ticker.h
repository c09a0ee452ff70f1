#pragma once
// A statement over a large table can run for seconds in one step. While a ticker is set, the
// statements of every connection call it about every kStatementTickMs from inside the engine, so
// that the window can paint; false from the ticker interrupts the statement (it fails). No
// statement may start or step inside the ticker: it would change the connection under the running
// one, so the layer refuses it (RefuseInsideStatementTicker).

#include <functional>

namespace zel::dataset {

using StatementTicker = std::function<bool()>;
inline constexpr int kStatementTickMs = 40;

// Returns the ticker replaced.
StatementTicker SetStatementTicker(StatementTicker aTicker);
bool InsideStatementTicker();
// Raises inside the ticker.
void RefuseInsideStatementTicker();

}  // namespace zel::dataset
