#include "declaration/export/declaration_output_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <sys/stat.h>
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

}  // namespace

void DeleteOldDeclarationFiles(const QString &aFolder) {
    ::unlink(QFile::encodeName(QDir(aFolder).filePath(QStringLiteral("ZelvanaForOnline.bal"))).constData());
    for (const QString &left : ExportFolders(aFolder)) {
        struct stat entry {};
        // Never through a link: only a folder an export made.
        if (::lstat(QFile::encodeName(left).constData(), &entry) == 0 && S_ISDIR(entry.st_mode))
            QDir(left).removeRecursively();
    }
}

bool MakeExportFolder(const QString &aFolder, QString &aExportFolder, QString *aError) {
    const QString folder = CleanFolder(aFolder);
    int why = 0;
    for (const QString &made : ExportFolders(folder)) {
        if (::mkdir(QFile::encodeName(made).constData(), 0700) != 0) {
            why = errno;
            continue;
        }
        // Each file goes in with one rename: another file system would need a copy, half there a while.
        if (!SameFileSystem(made, folder)) {
            ::rmdir(QFile::encodeName(made).constData());
            why = EXDEV;
            continue;
        }
        aExportFolder = made;
        return true;
    }
    if (aError) *aError = DiskErrorReason(why);
    return false;
}

void RemoveExportFolder(const QString &aExportFolder) {
    // Empty once its pair is moved in: then one call, without reading it.
    if (!aExportFolder.isEmpty() && ::rmdir(QFile::encodeName(aExportFolder).constData()) != 0)
        QDir(aExportFolder).removeRecursively();
}

bool ReplaceFileWith(const QString &aFrom, const QString &aTo) {
    return std::rename(QFile::encodeName(aFrom).constData(), QFile::encodeName(aTo).constData()) == 0;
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
                 [program, aEncrypted, aDone](const ProcessOutcome &aOutcome) {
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
                     aDone(r);
                 });
}

}  // namespace zel
