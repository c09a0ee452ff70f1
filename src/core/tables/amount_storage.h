#pragma once
// Company files written before amounts were stored exactly keep them in floating columns. The
// first opening converts every such column to exact ten-thousandths, all tables in one
// transaction, after a backup of the file beside it.

#include <QString>

namespace zel {

namespace dataset {
class Connection;
}

// Converts the floating amount columns of the database, if it has any. A file that cannot be
// converted (an amount that has no exact form, a backup that cannot be written) is left as it was,
// without a backup, and a DbError says why in words for the user. However many openings are
// stopped on the way, the file ends with one complete backup of it as it was.
void ConvertFloatingAmounts(dataset::Connection &aDb);

// Where the backup of a database goes: "<file>.bak", or the first "<file>.<n>.bak" not taken.
QString AmountBackupPath(const QString &aDatabasePath);

}  // namespace zel
