#pragma once
// The files around an export, all in the folder of the open company's selection: the declaration
// "XMLFileDeclared_<yyyymmdd>.XML", the encrypter's output "ZelvanaForOnline_<yyyymmdd>.Encrypt" (the
// file the user submits), and "ZelvanaForOnline.bal", deleted before every export.

#include <QDate>
#include <QString>
#include <functional>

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

// Deletes what an earlier export of the day left (its declaration and encrypted files) and
// "ZelvanaForOnline.bal" in aFolder, each when it exists; a failure is ignored. An export that then
// stops leaves no file of the day that no longer matches the data.
void DeleteOldDeclarationFiles(const QString &aFolder, const DeclarationFileNames &aFiles);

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

// Removes a stale aEncrypted, then starts the encrypter with the two paths as its two arguments, unchanged
// and unquoted (no shell). aDone gets success only for a normal exit with code 0 that left aEncrypted.
void RunDeclarationEncrypter(const QString &aDeclaration, const QString &aEncrypted,
                             std::function<void(const EncryptionResult &)> aDone);

}  // namespace zel
