#pragma once
// The ".ZEL" document type on a freedesktop system: a shared-MIME-info package and a desktop entry
// that opens such files with the program, both in the user's XDG data folder.

#include <QString>

namespace zel {

inline constexpr char kZelMimeType[] = "application/x-zelvana";

// The files the registration consists of, relative to an XDG data folder.
inline constexpr char kZelMimePackage[] = "mime/packages/zelvana.xml";
inline constexpr char kZelDesktopEntry[] = "applications/zelvana.desktop";

// True when both files are present in one of the XDG data folders (the user's or the system's).
bool IsZelDocumentTypeRegistered();

// Writes the two files into aDataHome (the user's XDG data folder when empty), each only when its
// content differs, and refreshes the MIME cache there when the package changed and the tool exists.
// Runs no shell. On failure returns false with the reason in aError; the program goes on regardless.
bool RegisterZelDocumentType(const QString &aProgramPath, QString *aError = nullptr,
                             const QString &aDataHome = QString());

// The desktop entry's Exec value that opens a file with aProgramPath; empty when the path holds a
// control character and cannot be written into a desktop entry.
QString DesktopExecLine(const QString &aProgramPath);

}  // namespace zel
