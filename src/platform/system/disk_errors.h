#pragma once
// A file or folder the system could not write or open, told in the user's words: what, and why.

#include <QByteArray>
#include <QString>
#include <functional>

namespace zel {

// Why, from the system's error number: the disk is full, the folder is read-only, or the number.
QString DiskErrorReason(int aErrno);

// "The file … could not be written: <why>".
QString FileNotWrittenMessage(const QString &aPath, int aErrno);
QString FileNotWrittenMessage(const QString &aPath, const QString &aReason);

// Writes aBytes as the new file aPath (it must not exist yet) and syncs its data to the disk; false
// with the system's error number in aErrno, the file then gone.
bool WriteNewFileSynced(const QString &aPath, const QByteArray &aBytes, int *aErrno = nullptr);

// Syncs the data of the file or the entries of the folder aPath to the disk; false with the error
// number in aErrno.
bool SyncToDisk(const QString &aPath, int *aErrno = nullptr);

// Told the path of each sync the two above make (tests); nullptr for none.
void SetDiskSyncObserver(std::function<void(const QString &)> aObserver);

}  // namespace zel
