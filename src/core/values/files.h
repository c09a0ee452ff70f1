#pragma once
// File and folder helpers.

#include <QString>

namespace zel {

// aPath with this platform's separator appended unless it already ends with one; "" gives the separator.
QString AddTrailingBackslash(const QString &aPath);

// Deletes the files of the mask's folder whose names match the mask's wildcards (* and ?, case
// ignored). Names beginning with a period are kept; entries that cannot be deleted (folders, files
// in use) are passed over silently.
void DeleteFilesMatching(const QString &aMask);

// Replaces a path on a mapped network drive by its universal name. This platform maps no drives: the
// path is left as it is and the answer is false.
bool ExpandToUniversalName(QString &aPath);

}  // namespace zel
