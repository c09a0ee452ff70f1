#pragma once
// The files around an export, all in the folder of the open company's selection: the declaration
// "XMLFileDeclared_<yyyymmdd>.XML", the encrypter's output "ZelvanaForOnline_<yyyymmdd>.Encrypt" (the
// file the user submits), and "ZelvanaForOnline.bal", deleted before every export. The first two are
// files the user may send: only an export that got as far as writing them replaces those of an
// earlier one, each written under a name of its own first and renamed into place whole.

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

// Deletes "ZelvanaForOnline.bal" in aFolder when it exists; a failure is ignored. The declaration
// and encrypted files of an earlier export are left alone: an export that stops must not lose them.
void DeleteOldDeclarationFiles(const QString &aFolder);

// The name the encrypter writes aEncrypted under until it has succeeded: not a name to submit.
QString PartialEncryptedFile(const QString &aEncrypted);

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

// Removes a stale aEncrypted (it was made from the declaration aDeclaration has just replaced), then
// starts the encrypter with aDeclaration and PartialEncryptedFile(aEncrypted) as its two arguments,
// unchanged and unquoted (no shell). Only a normal exit with code 0 that left that file renames it to
// aEncrypted and gives aDone success; otherwise what it left is removed, so that nothing stands under
// the name of the file to submit.
void RunDeclarationEncrypter(const QString &aDeclaration, const QString &aEncrypted,
                             std::function<void(const EncryptionResult &)> aDone);

}  // namespace zel
