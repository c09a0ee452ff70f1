#include "declaration/export/declaration_output_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "core/values/format.h"
#include "core/company/settings_key.h"
#include "declaration/export/declaration_page_table.h"
#include "declaration/model/declaration_model.h"
#include "platform/shell/process_launcher.h"

namespace zel {

DeclarationFileNames DeclarationFilesOf(const QString &aFolder, const QDate &aDate) {
    const QDir dir(aFolder);
    const QString day = aDate.toString(QStringLiteral("yyyyMMdd"));
    return {dir.filePath(QStringLiteral("XMLFileDeclared_") + day + QStringLiteral(".XML")),
            dir.filePath(QStringLiteral("ZelvanaForOnline_") + day + QStringLiteral(".Encrypt"))};
}

void DeleteOldDeclarationFiles(const QString &aFolder) {
    const QString bal = QDir(aFolder).filePath(QStringLiteral("ZelvanaForOnline.bal"));
    if (QFile::exists(bal)) QFile::remove(bal);
}

QString PartialEncryptedFile(const QString &aEncrypted) { return aEncrypted + QStringLiteral(".part"); }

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

// Puts aFrom in aTo's place in one step (a rename within the folder): aTo is never half there.
bool ReplaceFileWith(const QString &aFrom, const QString &aTo) {
    return std::rename(QFile::encodeName(aFrom).constData(), QFile::encodeName(aTo).constData()) == 0;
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
    const QString partial = PartialEncryptedFile(aEncrypted);
    for (const QString &old : {aEncrypted, partial})
        if (QFile::exists(old) && !QFile::remove(old)) {
            aDone({false, FormatStr(QStringLiteral("تعذّر حذف الملف القديم %s"), {QDir::toNativeSeparators(old)})});
            return;
        }
    const QString program = EncrypterProgramPath();
    StartProcess(program, {QDir::toNativeSeparators(aDeclaration), QDir::toNativeSeparators(partial)},
                 [program, partial, aEncrypted, aDone](const ProcessOutcome &aOutcome) {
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
                     else if (!QFileInfo(partial).isFile())
                         r.Cause = FormatStr(QStringLiteral("لم يكتب البرنامج الملف %s"),
                                             {QDir::toNativeSeparators(aEncrypted)});
                     else if (!ReplaceFileWith(partial, aEncrypted))
                         r.Cause = FormatStr(QStringLiteral("تعذّر حفظ الملف %s"), {QDir::toNativeSeparators(aEncrypted)});
                     else
                         r.Succeeded = true;
                     if (!r.Succeeded) QFile::remove(partial);
                     aDone(r);
                 });
}

}  // namespace zel
