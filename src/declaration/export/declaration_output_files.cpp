#include "declaration/export/declaration_output_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "core/values/format.h"
#include "core/company/settings_key.h"
#include "declaration/export/declaration_page_table.h"
#include "declaration/model/declaration_file.h"
#include "declaration/model/declaration_model.h"
#include "platform/shell/process_launcher.h"
#include "platform/system/disk_errors.h"

namespace zel {

DeclarationFileNames DeclarationFilesOf(const QString &aFolder, const QDate &aDate) {
    const QDir dir(aFolder);
    const QString day = aDate.toString(QStringLiteral("yyyyMMdd"));
    return {dir.filePath(QStringLiteral("XMLFileDeclared_") + day + QStringLiteral(".XML")),
            dir.filePath(QStringLiteral("ZelvanaForOnline_") + day + QStringLiteral(".Encrypt"))};
}

namespace {

QString CleanFolder(const QString &aFolder) { return QDir::cleanPath(QFileInfo(aFolder).absoluteFilePath()); }

// Where an export to aFolder makes its files: first beside it, then inside it. Fixed names: what a
// killed run left is found without reading a folder.
QStringList ExportFolders(const QString &aFolder) {
    const QFileInfo folder(CleanFolder(aFolder));
    return {folder.dir().filePath(QLatin1Char('.') + folder.fileName() + QStringLiteral(".export")),
            QDir(folder.filePath()).filePath(QStringLiteral(".export"))};
}

bool SameFileSystem(const QString &aFirst, const QString &aSecond) {
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(aFirst).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(aSecond).constData(), &second) == 0 && first.st_dev == second.st_dev;
}

// The mark a run makes first in its folder: a folder without it is not an export's. An empty file of
// the run's own name, so a full disk still lets it be made and the user hears which file did not fit.
constexpr char kRunMarkName[] = ".zelvana-export-run";

bool WriteRunMark(const QString &aRunFolder, int &aErrno) {
    const QByteArray path = QFile::encodeName(QDir(aRunFolder).filePath(QLatin1String(kRunMarkName)));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    aErrno = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    return !aErrno;
}

// Whether aPath is a folder (not a link) holding the mark of an export's run folder: an empty file
// of the mark's name, not a link, made by this user.
bool IsRunFolder(const QString &aPath) {
    struct stat folder {}, mark {};
    return ::lstat(QFile::encodeName(aPath).constData(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           ::lstat(QFile::encodeName(QDir(aPath).filePath(QLatin1String(kRunMarkName))).constData(), &mark) == 0 &&
           S_ISREG(mark.st_mode) && mark.st_size == 0 && mark.st_uid == ::geteuid() && folder.st_uid == ::geteuid();
}

// What stands under a run folder's name that is not one: a link, a folder or a file of the user's.
QString WhatStandsAt(const QString &aPath) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(aPath).constData(), &entry) != 0) return DiskErrorReason(errno);
    if (S_ISLNK(entry.st_mode)) return QStringLiteral("يوجد بهذا الاسم رابط لم ينشئه البرنامج");
    if (S_ISDIR(entry.st_mode)) return QStringLiteral("يوجد بهذا الاسم مجلد لم ينشئه البرنامج");
    return QStringLiteral("يوجد بهذا الاسم ملف لم ينشئه البرنامج");
}

}  // namespace

void DeleteOldDeclarationFiles(const QString &aFolder) {
    ::unlink(QFile::encodeName(QDir(aFolder).filePath(QStringLiteral("ZelvanaForOnline.bal"))).constData());
    // Only a folder an export made: never through a link, never one without the mark.
    for (const QString &left : ExportFolders(aFolder))
        if (IsRunFolder(left)) QDir(left).removeRecursively();
}

bool ExportFolderClaim::claim(const QString &aFolder) {
    release();
    m_fd = ::open(QFile::encodeName(CleanFolder(aFolder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return true;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return true;
    release();
    return false;
}

void ExportFolderClaim::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool MakeExportFolder(const QString &aFolder, QString &aExportFolder, QString *aError) {
    const QString folder = CleanFolder(aFolder);
    int why = 0;
    bool blocked = false;
    QStringList places;  // each place tried, with why it was not taken
    for (const QString &made : ExportFolders(folder)) {
        const QByteArray name = QFile::encodeName(made);
        int error = ::mkdir(name.constData(), 0700) == 0 ? 0 : errno;
        // A run folder left behind (its removal at the start failed) is taken again once emptied.
        if (error == EEXIST && IsRunFolder(made) && QDir(made).removeRecursively())
            error = ::mkdir(name.constData(), 0700) == 0 ? 0 : errno;
        if (error == EEXIST) {
            blocked = true;
            places << QDir::toNativeSeparators(made) + QStringLiteral(": ") + WhatStandsAt(made);
            continue;
        }
        // Each file goes in with one rename: another file system would need a copy, half there a while.
        if (!error && !SameFileSystem(made, folder)) {
            ::rmdir(name.constData());
            error = EXDEV;
        }
        // The mark first: whatever the run leaves, the next one knows it for an export's.
        if (!error && !WriteRunMark(made, error)) ::rmdir(name.constData());
        if (error) {
            why = error;
            places << QDir::toNativeSeparators(made) + QStringLiteral(": ") + DiskErrorReason(error);
            continue;
        }
        aExportFolder = made;
        return true;
    }
    if (aError)
        *aError = blocked ? QStringLiteral("يقف في مكانه ما لم ينشئه البرنامج، وقد تُرك كما هو:\n") + places.join(QLatin1Char('\n'))
                          : DiskErrorReason(why);
    return false;
}

void RemoveExportFolder(const QString &aExportFolder) {
    if (aExportFolder.isEmpty()) return;
    // Empty but for its mark once its pair is moved in: then two calls, without reading it.
    const QByteArray folder = QFile::encodeName(aExportFolder);
    ::unlink(QFile::encodeName(QDir(aExportFolder).filePath(QLatin1String(kRunMarkName))).constData());
    if (::rmdir(folder.constData()) != 0) QDir(aExportFolder).removeRecursively();
}

bool ReplaceFileWith(const QString &aFrom, const QString &aTo, int *aErrno) {
    if (std::rename(QFile::encodeName(aFrom).constData(), QFile::encodeName(aTo).constData()) == 0) return true;
    if (aErrno) *aErrno = errno;
    return false;
}

bool MoveInUnderFreeName(const QString &aFrom, const QString &aLike, QString &aTaken, int *aErrno) {
    const QFileInfo like(aLike);
    const QString base = QStringLiteral("NotEncrypted_") + like.completeBaseName(), suffix = like.suffix();
    int error = EEXIST;
    for (int n = 1; n <= 99 && error == EEXIST; ++n) {
        const QString name = base + (n > 1 ? QStringLiteral("(%1)").arg(n) : QString()) +
                             (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        aTaken = like.dir().filePath(name);
        // Never over a file: the kernel refuses the name when anything holds it.
        error = ::renameat2(AT_FDCWD, QFile::encodeName(aFrom).constData(), AT_FDCWD, QFile::encodeName(aTaken).constData(),
                            RENAME_NOREPLACE) == 0
                    ? 0
                    : errno;
    }
    if (!error) return true;
    aTaken.clear();
    if (aErrno) *aErrno = error;
    return false;
}

std::optional<int> SavedDeclarationYear(const QString &aPath) {
    pugi::xml_document doc;
    if (!LoadDeclarationDocument(aPath, doc)) return std::nullopt;
    const char *from = doc.document_element().child("Assessment").child("Fiscal_Year_From").text().get();
    const QDate date = QDate::fromString(QString::fromUtf8(from).trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return std::nullopt;
    return date.year();
}

void RemoveUnselectedPages(pugi::xml_document &aDoc, const DeclarationTicks &aTicks, const ExportFlags &aFlags) {
    pugi::xml_node assessment = aDoc.document_element().first_child();
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node n = assessment.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || std::string_view(n.name()) != "Attached_Form") continue;
        const pugi::xml_attribute formNo = n.attribute("FormNo");
        if (formNo && PageRemovable(QString::fromUtf8(formNo.value()), aTicks, aFlags)) doomed.push_back(n);
    }
    for (const pugi::xml_node &n : doomed) assessment.remove_child(n);
}

namespace {

// Why a program could not be started, as far as its file tells.
QString WhyNotStarted(const QString &aProgram) {
    const QFileInfo file(aProgram);
    if (!file.exists()) return QStringLiteral("الملف غير موجود");
    if (file.isDir() || !file.isExecutable()) return QStringLiteral("الملف ليس برنامجاً يمكن تشغيله");
    return QStringLiteral("رفض النظام تشغيله");
}

// Whether the disk holding aFile has too little room left for an encrypted form of it (which takes
// up to about half as much again).
bool NoRoomFor(const QString &aFile) {
    struct statvfs disk {};
    const qint64 size = QFileInfo(aFile).size();
    return ::statvfs(QFile::encodeName(QFileInfo(aFile).absolutePath()).constData(), &disk) == 0 &&
           qint64(disk.f_bavail) * qint64(disk.f_frsize) < 2 * size;
}

}  // namespace

QString EncrypterProgramPath() {
    std::unique_ptr<QSettings> key;
    if (OpenSettingsKey(key, QString(), 0) && key) {
        const QString path = key->value(QLatin1String(kEncrypterPathSetting)).toString().trimmed();
        if (!path.isEmpty()) return path;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kEncrypterProgramName));
}

void RunDeclarationEncrypter(const QString &aDeclaration, const QString &aEncrypted,
                             std::function<void(const EncryptionResult &)> aDone) {
    const QString program = EncrypterProgramPath();
    StartProcess(program, {QDir::toNativeSeparators(aDeclaration), QDir::toNativeSeparators(aEncrypted)},
                 [program, aDeclaration, aEncrypted, aDone](const ProcessOutcome &aOutcome) {
                     EncryptionResult r;
                     // The system's own words (QProcess's "execvp: ...") are English: the user reads why in Arabic.
                     if (!aOutcome.Started)
                         r.Cause = FormatStr(QStringLiteral("تعذّر تشغيل البرنامج %s: %s"),
                                             {QDir::toNativeSeparators(program), WhyNotStarted(program)});
                     else if (!aOutcome.NormalExit)
                         r.Cause = FormatStr(QStringLiteral("توقّف البرنامج %s قبل أن ينتهي"), {QDir::toNativeSeparators(program)});
                     else if (aOutcome.ExitCode != 0)
                         r.Cause = FormatStr(QStringLiteral("انتهى البرنامج %s بالرمز %d"),
                                             {QDir::toNativeSeparators(program), aOutcome.ExitCode});
                     else if (!QFileInfo(aEncrypted).isFile())
                         // By its name: the folder it was to be written in is the export's own, gone after it.
                         r.Cause = FormatStr(QStringLiteral("لم يكتب البرنامج الملف %s"), {QFileInfo(aEncrypted).fileName()});
                     else
                         r.Succeeded = true;
                     if (!r.Succeeded) QFile::remove(aEncrypted);
                     // A program that ends with a code seldom says the disk was full: the disk does.
                     if (!r.Succeeded && aOutcome.Started && NoRoomFor(aDeclaration))
                         r.Cause += QStringLiteral("، والقرص ممتلئ");
                     aDone(r);
                 });
}

}  // namespace zel
