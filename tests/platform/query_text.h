#pragma once
// The first column of the first row of a statement, as text: what a test reads back from disk.

#include "platform/dataset/query.h"

namespace zel::test {

inline QString QueryText(const std::shared_ptr<dataset::Connection> &aDb, const QString &aSql) {
    dataset::Query q(aDb);
    q.setSql(aSql);
    q.open();
    return q.asString(q.fieldNames().first());
}

}  // namespace zel::test
