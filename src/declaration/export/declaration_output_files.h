#pragma once
// The files around an export, all in the folder of the open company's selection: the declaration
// "XMLFileDeclared_<yyyymmdd>.XML", the encrypter's output "ZelvanaForOnline_<yyyymmdd>.Encrypt" (the
// file the user submits), and "ZelvanaForOnline.bal", deleted before every export. The first two are
// files the user may send: an export makes them whole in a folder of its own beside that folder, on
// the same file system, and moves them in only once both are made (each move one rename), so the
// folder never holds a declaration beside an encrypted file made from another. Any other file in the
// folder is the user's, whatever its name: an export never deletes it.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "declaration/pages/export_context.h"
#include "declaration/pages/running_values.h"

namespace pugi {
class xml_document;
}

namespace zel {

// Both names of one export, from one date, so a run across midnight keeps them paired.
struct DeclarationFileNames {
    QString Declaration;
    QString Encrypted;
};
DeclarationFileNames DeclarationFilesOf(const QString &aFolder, const QDate &aDate);

// Deletes "ZelvanaForOnline.bal" in aFolder when it exists, and the run folder (MakeExportFolder) an
// export to aFolder left when it did not complete, beside the folder or inside it; a link in its place
// is left alone. Failures are ignored. The declaration and encrypted files of an earlier export are
// left alone: an export that stops must not lose them.
void DeleteOldDeclarationFiles(const QString &aFolder);

// Makes an export's own folder, hidden and of a fixed name, beside aFolder, or inside it when beside is
// not possible (a parent that cannot be written, or on another file system); false with the reason
// in aError. The caller removes it (RemoveExportFolder); one left by a killed run goes with
// DeleteOldDeclarationFiles.
bool MakeExportFolder(const QString &aFolder, QString &aExportFolder, QString *aError = nullptr);
void RemoveExportFolder(const QString &aExportFolder);

// Puts aFrom in aTo's place in one step (a rename on one file system): aTo is never half there.
bool ReplaceFileWith(const QString &aFrom, const QString &aTo);

// The declaration year a saved declaration file holds (the year of its Fiscal_Year_From); nothing
// when the file cannot be read, is too large, or holds no such date.
std::optional<int> SavedDeclarationYear(const QString &aPath);

// Removes from the declaration every page the user did not select (PageRemovable), before it is
// saved: the file is written once.
void RemoveUnselectedPages(pugi::xml_document &aDoc, const DeclarationTicks &aTicks, const ExportFlags &aFlags);

// The name of the encrypter program and the per-user setting that may name another path.
inline constexpr char kEncrypterProgramName[] = "EncryptZelvanaXMLFile.exe";
inline constexpr char kEncrypterPathSetting[] = "EncrypterPath";
// The setting when it is not empty, else the program beside the executable.
QString EncrypterProgramPath();

// How the hand-off to the encrypter ended.
struct EncryptionResult {
    bool Succeeded = false;
    QString Cause;  // why not, for the user
};

// Starts the encrypter with aDeclaration and aEncrypted as its two arguments, unchanged and unquoted
// (no shell). Only a normal exit with code 0 that left aEncrypted gives aDone success; otherwise what
// it left there is removed.
void RunDeclarationEncrypter(const QString &aDeclaration, const QString &aEncrypted,
                             std::function<void(const EncryptionResult &)> aDone);

}  // namespace zel
