#pragma once
// Who tells a failed write. A table tells one as it passes it on and marks it told; within a
// CallerTellsWriteFailures scope it leaves the telling to the caller, who tells it once the work it is
// in allows a message (a cell left in the middle of a focus change).

#include <QString>
#include <exception>

#include "platform/dataset/db_error.h"

namespace zel {

class CallerTellsWriteFailures {
public:
    CallerTellsWriteFailures() { ++s_depth; }
    ~CallerTellsWriteFailures() { --s_depth; }
    CallerTellsWriteFailures(const CallerTellsWriteFailures &) = delete;
    CallerTellsWriteFailures &operator=(const CallerTellsWriteFailures &) = delete;
    static bool Active() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};

// What the user reads of a caught failure: the data layer's words (or its text under a heading of the
// user's language), else the failure's own text; empty for one the data layer told already.
inline QString WriteFailureText(const std::exception &aError) {
    if (const auto *engine = dynamic_cast<const dataset::DbError *>(&aError)) return engine->told() ? QString() : engine->shownText();
    return QString::fromUtf8(aError.what());
}

}  // namespace zel
