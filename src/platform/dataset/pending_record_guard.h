#pragma once
// Cancels a record a cursor still holds in edit or insert when the scope ends (a failed post), so
// that a rolled-back write is not posted later on its own.

#include "platform/dataset/cursor.h"

namespace zel::dataset {

class PendingRecordGuard {
public:
    explicit PendingRecordGuard(Cursor &aTable) : m_table(aTable) {}
    ~PendingRecordGuard() {
        const DataSetState state = m_table.state();
        if (state == DataSetState::Edit || state == DataSetState::Insert) m_table.cancel();
    }
    PendingRecordGuard(const PendingRecordGuard &) = delete;
    PendingRecordGuard &operator=(const PendingRecordGuard &) = delete;

private:
    Cursor &m_table;
};

}  // namespace zel::dataset
