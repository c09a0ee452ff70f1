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

// Deletes "ZelvanaForOnline.bal" in aFolder when it exists, and a run folder (MakeExportFolder) an
// export to aFolder left when it did not complete, beside the folder or inside it, only where the
// run's mark inside proves an export made it: a folder of the user's under that name, or a link, is
// left alone. Failures are ignored. The declaration and encrypted files of an earlier export are
// left alone: an export that stops must not lose them. Called while the export holds its claim.
void DeleteOldDeclarationFiles(const QString &aFolder);

// An export's hold on the folder it writes to, from its start to its end: a second export to that
// folder, from this program or another started beside it, is refused while one runs, so neither
// takes the other's run folder or files. A lock on the folder itself, never on a file in it (only
// SQLite opens a company's database files); the system lets it go when the program ends, killed or
// not.
class ExportFolderClaim {
public:
    ExportFolderClaim() = default;
    ~ExportFolderClaim() { release(); }
    ExportFolderClaim(const ExportFolderClaim &) = delete;
    ExportFolderClaim &operator=(const ExportFolderClaim &) = delete;

    // False when another export holds aFolder. A folder that cannot be opened is not held by anyone:
    // writing there tells why.
    bool claim(const QString &aFolder);
    void release();

private:
    int m_fd = -1;
};

// Makes an export's own folder, hidden and of a fixed name, beside aFolder, or inside it when beside is
// not possible (a parent that cannot be written, another file system, or something of the user's under
// that name); its mark is written in it first. False with the reason in aError: what stands in the
// way and where, or why the system refused. The caller removes it (RemoveExportFolder); one left by a
// killed run goes with DeleteOldDeclarationFiles.
bool MakeExportFolder(const QString &aFolder, QString &aExportFolder, QString *aError = nullptr);
void RemoveExportFolder(const QString &aExportFolder);

// Puts aFrom in aTo's place in one step (a rename on one file system): aTo is never half there. False
// with the system's error number in aErrno.
bool ReplaceFileWith(const QString &aFrom, const QString &aTo, int *aErrno = nullptr);

// Moves aFrom in beside aLike under a name of its own that nothing holds yet and that cannot be taken
// for aLike ("NotEncrypted_" before aLike's name, then "(2)", "(3)"... before its extension); never
// over another file. The name taken in aTaken; false with the error number in aErrno.
bool MoveInUnderFreeName(const QString &aFrom, const QString &aLike, QString &aTaken, int *aErrno = nullptr);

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
