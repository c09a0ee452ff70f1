#include "declaration/export/declaration_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <exception>
#include <unistd.h>

#include "accounts/balance_rollups.h"
#include "accounts/declaration_dates.h"
#include "core/tables/company_tables.h"
#include "core/values/format.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "core/tables/zel_query.h"
#include "declaration/export/declaration_page_table.h"
#include "declaration/model/declaration_file.h"
#include "declaration/model/declaration_model.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/declaration_header.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_writer.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/list_reading.h"
#include "platform/dataset/db_error.h"
#include "platform/system/disk_errors.h"
#include "platform/ui/prompts.h"

namespace zel {

namespace {

const QString kBalloonTitle = QStringLiteral("Zelvana");
const QString kNoTemplateAccountRule =
    QStringLiteral("الرجاء إدخال رقم الحساب وفقاً للتصميم المحاسبي لكل ارقام الحسابات المعتمدة ");
const QString kNegativeRule = QStringLiteral("Account number %s cannot hold negative debit/credit/soldeDB/soldeCR amounts");
const QString kWrongValue = QStringLiteral("قيمة خاطئة");
const QString kControlCharacterProblem = QStringLiteral("النص يحتوي على رمز تحكّم لا يقبله ملف التصريح");

// The signatory fields, checked in this order, each with its balloon.
struct SignatoryField {
    QString CompanyDefinition::*Field;
    const char *Control;
    const char *Text;
};
const SignatoryField kSignatory[] = {
    {&CompanyDefinition::DBMnName, "DBMnName", "الرجاء إدخال إسم الموقع عن الشركة"},
    {&CompanyDefinition::DBMnRef, "DBMnRef", "الرجاء إدخال الصفة"},
    {&CompanyDefinition::DbMnTasjil, "DbMnTasjil", "الرجاء إدخال رقم التسجيل"},
};

}  // namespace

void DeclarationExportView::ShowFieldBalloon(const QString &, const QString &aText, const QString &aTitle) {
    prompts().balloon(nullptr, aTitle, aText, BalloonIcon::None);
}

DeclarationExport::DeclarationExport(TZelWorkspace &aWorkspace, DeclarationExportView &aView, TodayClock aToday,
                                     DeclarationTemplateLoader aTemplate)
    : m_ws(aWorkspace),
      m_view(aView),
      m_today(aToday ? std::move(aToday) : TodayClock(SystemToday)),
      m_template(aTemplate ? std::move(aTemplate) : DeclarationTemplateLoader(LoadDeclarationTemplate)) {}

DeclarationExport::~DeclarationExport() {
    *m_alive = false;
    // Gone while its encrypter runs: nothing of the run is moved in, and its folder goes now.
    if (m_running) RemoveExportFolder(m_exportFolder);
}

ExportFlags DeclarationExport::Flags() const { return m_context ? m_context->Flags() : ExportFlags(); }
RunningValues DeclarationExport::Values() const { return m_context ? m_context->Values() : RunningValues(); }

void DeclarationExport::Run(const DeclarationExportRequest &aRequest) {
    if (m_running) return;
    m_running = true;
    m_outcome = DeclarationExportOutcome::None;
    // The lists stand for the whole export: each year's read once.
    const ListReadingSession session;
    try {
        Export(aRequest);
    } catch (const dataset::DbError &e) {
        Fail(e.shownText());
    } catch (const std::exception &e) {
        Fail(QString::fromUtf8(e.what()));
    } catch (...) {
        Fail(QStringLiteral("unknown error"));
    }
}

void DeclarationExport::Fail(const QString &aMessage) {
    ShowAppMessage(aMessage);
    Finish(DeclarationExportOutcome::Failed);
}

void DeclarationExport::Finish(DeclarationExportOutcome aOutcome) {
    m_outcome = aOutcome;
    m_running = false;
    m_claim.release();
    m_view.ExportFinished();
}

void DeclarationExport::Step() {
    m_position = std::min(m_position + 1, m_max);
    m_view.ShowProgress(m_position, m_max);
}

void DeclarationExport::Export(const DeclarationExportRequest &aRequest) {
    // A new export: the flags and running values of the last one go with its page context.
    m_context.reset();
    m_doc.reset();
    m_written.clear();
    m_view.SetResultLabel(QString(), false);
    m_date = m_today();
    m_files = DeclarationFilesOf(aRequest.Folder, m_date);
    m_position = 0;
    m_max = 0;
    for (const bool ticked : aRequest.Ticks) m_max += ticked ? 1 : 0;
    m_view.ShowProgress(m_position, m_max);
    m_exportFolder.clear();
    // One export to a folder at a time: another would take this one's run folder or files.
    if (!m_claim.claim(aRequest.Folder)) {
        ShowAppMessage(FormatStr(kExportRunningMessage, {QDir::toNativeSeparators(aRequest.Folder)}));
        return Finish(DeclarationExportOutcome::InUse);
    }
    // The files of an earlier export stay until this one has made its own: a stop on the way loses nothing.
    DeleteOldDeclarationFiles(aRequest.Folder);
    if (!Reached(ExportFileStep::LeftoversRemoved)) return;

    const DefinitionCheckResult check = CheckCompanyDefinition(aRequest.Company, aRequest.CompanyType);
    if (!check) {
        m_view.ShowDefinitionCheck(check);
        return Finish(DeclarationExportOutcome::DefinitionIncomplete);
    }

    m_errors.Clear();
    m_errors.AddDeclarationError(QStringLiteral("بيان رقم"), QStringLiteral("المشكلة/خانة"), QStringLiteral("المشكلة"),
                                 QStringLiteral("XML Cell"));

    for (const SignatoryField &f : kSignatory)
        if ((aRequest.Company.*f.Field).isEmpty()) {
            m_view.ShowFieldBalloon(QLatin1String(f.Control), QString::fromUtf8(f.Text), kBalloonTitle);
            return Finish(DeclarationExportOutcome::SignatoryMissing);
        }

    ExportContext exportContext =
        TakeExportContext(aRequest.Company, m_ws.DeclarationDates, aRequest.Ticks, aRequest.CompSignDate, m_today);
    const int year = exportContext.DeclarationYear;
    SaveDeclarationDates(m_ws, year);

    m_doc = m_template();
    Assessment assessment = GetDSAssesment(*m_doc).Get_Assessment();
    FillAssessmentHeader(assessment, exportContext, m_errors);

    PrepareBalanceToBePrinted(m_ws, year);
    FillBufBalanceByTemplate(m_ws, year);
    // The figures read from the trial balance are read again from its new roll-up.
    ListReadingSession::Forget();

    if (!CheckTrialBalance(year)) return Finish(DeclarationExportOutcome::TrialBalanceStop);
    // Every statement is exported as its screen would leave it, opened or not.
    const CellContext cells = CellContext(m_ws).WithWorkingYear(year);
    const std::vector<StatementPreparationFailure> failures =
        m_preparer ? m_preparer(cells, aRequest.CompanyType, m_ws.ChkModification)
                   : PrepareStatementRecords(cells, aRequest.CompanyType, m_ws.ChkModification,
                                             AllScreenStatements(aRequest.CompanyType));
    if (!failures.empty()) return Fail(PreparationFailureMessage(failures));

    FillHeaderCells(assessment, exportContext);
    m_context = std::make_unique<PageContext>(exportContext, m_ws, m_errors, assessment);
    RunPages();
    CheckFileCharacters();

    if (m_errors.RowCount() > 2) {
        ShowAppMessage(kFixErrorsMessage);
        m_view.ShowPrintErrorsList();
        return Finish(DeclarationExportOutcome::Errors);
    }
    if (!ConfirmBox(kExportConfirmation, kExportConfirmationCaption))
        return Finish(DeclarationExportOutcome::Declined);

    if (!MayReplaceSavedDeclaration(year)) return Finish(DeclarationExportOutcome::Declined);

    RemoveUnselectedPages(*m_doc, aRequest.Ticks, m_context->Flags());
    QString error;
    if (!MakeExportFolder(aRequest.Folder, m_exportFolder, &error))
        return Fail(FormatStr(kNoExportFolderMessage, {QDir::toNativeSeparators(aRequest.Folder)}) + QStringLiteral(": ") + error);
    SaveAndEncrypt();
}

// A declaration of another year saved under the day's name is replaced only when the user says so;
// a file whose year cannot be read is asked about too.
bool DeclarationExport::MayReplaceSavedDeclaration(int aYear) {
    if (!QFileInfo::exists(m_files.Declaration)) return true;
    const std::optional<int> saved = SavedDeclarationYear(m_files.Declaration);
    if (saved == aYear) return true;
    const QString path = QDir::toNativeSeparators(m_files.Declaration);
    const QString year = QString::number(aYear);
    return ConfirmBox(saved ? FormatStr(kOtherYearQuestion, {QString::number(*saved), path, year})
                            : FormatStr(kUnknownYearQuestion, {path, year}),
                      kExportConfirmationCaption);
}

// The new pair is made whole in the run's folder: the day's files stay as they are meanwhile.
void DeclarationExport::SaveAndEncrypt() {
    if (!Reached(ExportFileStep::ExportFolderMade)) return;
    m_staged = DeclarationFilesOf(m_exportFolder, m_date);
    // Written once, in a folder no one else writes in: its name is free and a half file there is never sent.
    int error = 0;
    if (!WriteNewFileSynced(m_staged.Declaration, DeclarationDocumentBytes(*m_doc), &error)) {
        RemoveExportFolder(m_exportFolder);
        return Fail(WithWhatWasKept(FileNotWrittenMessage(m_files.Declaration, error)));
    }
    if (!Reached(ExportFileStep::DeclarationSaved)) return;

    const std::weak_ptr<bool> alive = m_alive;
    RunDeclarationEncrypter(m_staged.Declaration, m_staged.Encrypted, [this, alive](const EncryptionResult &aResult) {
        if (alive.expired()) return;
        try {
            Encrypted(aResult);
        } catch (const std::exception &e) {
            Fail(QString::fromUtf8(e.what()));
        }
    });
}

QString DeclarationExport::WithWhatWasKept(const QString &aMessage) const {
    const bool declaration = QFileInfo::exists(m_files.Declaration), encrypted = QFileInfo::exists(m_files.Encrypted);
    if (declaration && encrypted)
        return aMessage + QLatin1Char('\n') +
               FormatStr(kEarlierPairKeptMessage,
                         {QDir::toNativeSeparators(m_files.Declaration), QDir::toNativeSeparators(m_files.Encrypted)});
    if (declaration || encrypted)
        return aMessage + QLatin1Char('\n') +
               FormatStr(kEarlierFileKeptMessage, {QDir::toNativeSeparators(declaration ? m_files.Declaration : m_files.Encrypted)});
    return aMessage;
}

// The pair goes in: the earlier encrypted file first (made from the declaration about to be replaced,
// it must never stand beside the new one), then the declaration, then its encrypted file. A failed
// encrypter leaves an earlier completed pair as it was (KeepEarlierPair), else the new declaration alone.
void DeclarationExport::Encrypted(const EncryptionResult &aResult) {
    if (!Reached(ExportFileStep::EncrypterEnded)) return;
    m_view.HideProgress();
    const QString declaration = QDir::toNativeSeparators(m_files.Declaration);
    const QString encryptedPath = QDir::toNativeSeparators(m_files.Encrypted);
    const bool declarationThere = QFileInfo::exists(m_files.Declaration);
    const bool encryptedThere = QFileInfo::exists(m_files.Encrypted);
    // Each new file's data is on the disk before its name goes in; the folder is synced after both.
    EncryptionResult result = aResult;
    if (int error = 0; result.Succeeded && !SyncToDisk(m_staged.Encrypted, &error))
        result = {false, FileNotWrittenMessage(m_files.Encrypted, error)};
    // The pair the user could already send is worth more than a declaration that cannot be sent.
    if (!result.Succeeded && declarationThere && encryptedThere) return KeepEarlierPair(result);
    if (int error = 0; encryptedThere && ::unlink(QFile::encodeName(m_files.Encrypted).constData()) != 0) {
        error = errno;
        RemoveExportFolder(m_exportFolder);
        return Fail(WithWhatWasKept(FormatStr(kOldFileNotRemovedMessage, {encryptedPath}) + QStringLiteral(": ") + DiskErrorReason(error)));
    }
    if (!Reached(ExportFileStep::OldEncryptedRemoved)) return;
    if (int error = 0; !ReplaceFileWith(m_staged.Declaration, m_files.Declaration, &error)) {
        RemoveExportFolder(m_exportFolder);
        return Fail(WithWhatWasKept(FormatStr(kFileNotSavedMessage, {declaration}) + QStringLiteral(": ") + DiskErrorReason(error)));
    }
    if (!Reached(ExportFileStep::DeclarationMovedIn)) return;
    if (result.Succeeded) {
        if (int error = 0; !ReplaceFileWith(m_staged.Encrypted, m_files.Encrypted, &error))
            result = {false, FormatStr(kFileNotSavedMessage, {encryptedPath}) + QStringLiteral(": ") + DiskErrorReason(error)};
        else if (!Reached(ExportFileStep::EncryptedMovedIn))
            return;
    }
    // A failed sync leaves the files in place and readable: nothing more to tell than the system would.
    SyncToDisk(QFileInfo(m_files.Declaration).path());
    RemoveExportFolder(m_exportFolder);
    if (!Reached(ExportFileStep::ExportFolderRemoved)) return;

    QString replaced;
    if (declarationThere) replaced += QLatin1Char('\n') + FormatStr(kReplacedFileMessage, {declaration});
    if (encryptedThere)
        replaced += QLatin1Char('\n') + FormatStr(result.Succeeded ? kReplacedFileMessage : kStaleEncryptedRemovedMessage, {encryptedPath});
    if (!result.Succeeded) {
        // The declaration is on disk all the same: the user learns where, and why it is not encrypted.
        ShowAppMessage(kDeclarationSavedMessage + QLatin1Char('\n') + declaration + QLatin1Char('\n') + kNotEncryptedMessage +
                       QStringLiteral(": ") + result.Cause + replaced);
        return Finish(DeclarationExportOutcome::EncryptionFailed);
    }
    const QString text = FormatStr(kExportedMessage, {encryptedPath});
    m_view.SetResultLabel(text, true);
    ShowAppMessage(text + replaced);
    Finish(DeclarationExportOutcome::Exported);
}

// The earlier pair stays as it was; the new declaration goes in beside it under a name that cannot be
// taken for the day's, and the user is told where and why it was not encrypted.
void DeclarationExport::KeepEarlierPair(const EncryptionResult &aResult) {
    QString aside;
    if (int error = 0; !MoveInUnderFreeName(m_staged.Declaration, m_files.Declaration, aside, &error)) {
        RemoveExportFolder(m_exportFolder);
        return Fail(WithWhatWasKept(FileNotWrittenMessage(QFileInfo(m_files.Declaration).path(), error) + QLatin1Char('\n') +
                                    kNotEncryptedMessage + QStringLiteral(": ") + aResult.Cause));
    }
    if (!Reached(ExportFileStep::DeclarationMovedIn)) return;
    SyncToDisk(QFileInfo(m_files.Declaration).path());
    RemoveExportFolder(m_exportFolder);
    if (!Reached(ExportFileStep::ExportFolderRemoved)) return;
    ShowAppMessage(WithWhatWasKept(kDeclarationSavedMessage + QLatin1Char('\n') + QDir::toNativeSeparators(aside) +
                                   QLatin1Char('\n') + kNotEncryptedMessage + QStringLiteral(": ") + aResult.Cause +
                                   QLatin1Char('\n') + kSavedAsideMessage));
    Finish(DeclarationExportOutcome::EncryptionFailed);
}

bool DeclarationExport::Reached(ExportFileStep aStep) {
    if (!m_stepHook || m_stepHook(aStep)) return true;
    // As a kill: the system lets the claim go with the program.
    m_claim.release();
    m_running = false;
    return false;
}

bool DeclarationExport::CheckTrialBalance(int aYear) {
    if (!CheckTrialBalanceYear(aYear)) return false;
    TZelQuery q;
    q.SQL() << QStringLiteral("SELECT 1 FROM %1 WHERE YEAR = :year LIMIT 1")
                   .arg(TTableBalance::TablePhysicalName(m_ws.TableBalance->GetCompany()));
    q.ParamByName(QStringLiteral("year"), aYear - 1);
    q.Open();
    return q.IsEmpty() || CheckTrialBalanceYear(aYear - 1);
}

// Rows without a template account stop the export; negative amounts are one row per account.
bool DeclarationExport::CheckTrialBalanceYear(int aYear) {
    const QString table = TTableBalance::TablePhysicalName(m_ws.TableBalance->GetCompany());
    const QString label = FormatStr(kTrialBalanceLabel, {QString::number(aYear)});
    {
        TZelQuery q;
        q.SQL() << QStringLiteral("SELECT 1 FROM %1 WHERE (YEAR = :year) AND (TEMPLATEACCOUNT IS NULL) AND "
                                  "((DEBIT > 0) OR (CREDIT > 0) OR (SOLDEDB > 0) OR (SOLDECR > 0)) LIMIT 1")
                       .arg(table);
        q.ParamByName(QStringLiteral("year"), aYear);
        q.Open();
        if (!q.IsEmpty()) {
            m_errors.AddDeclarationError(label, kNoTemplateAccountRule, QString(), QString());
            return false;
        }
    }
    TZelQuery q;
    q.SQL() << QStringLiteral("SELECT ACCCODE FROM %1 WHERE (YEAR = :year) AND "
                              "((DEBIT < 0) OR (CREDIT < 0) OR (SOLDEDB < 0) OR (SOLDECR < 0)) ORDER BY LINE, YEAR")
                   .arg(table);
    q.ParamByName(QStringLiteral("year"), aYear);
    q.Open();
    for (; !q.Eof(); q.Next())
        m_errors.AddDeclarationError(label, FormatStr(kNegativeRule, {q.FieldAsString(QStringLiteral("ACCCODE"))}),
                                     QString(), QString());
    return true;
}

// A value the file cannot hold is one row, named by page and cell like the "|" of a table row.
void DeclarationExport::CheckFileCharacters() {
    for (const ForbiddenCharacterValue &v : FindForbiddenCharacters(m_doc->document_element())) {
        const QString where =
            v.Table >= 0 ? QStringLiteral("الجدول %1، السطر %2").arg(v.Table).arg(v.Row)
            : v.Line >= 0 ? QStringLiteral("الخانة %1").arg(v.Line)
                          : v.Element;
        m_errors.AddDeclarationError(v.Page.isEmpty() ? kStatement1Label : DeclarationPageLabel(v.Page),
                                     where + QStringLiteral(": ") + v.Text, kControlCharacterProblem,
                                     v.Table >= 0 ? QString() : v.Line >= 0 ? QString::number(v.Line) : v.Element);
    }
}

void DeclarationExport::RunPages() {
    const Attached_FormList pages = m_context->GetAssessment().Get_Attached_Form();
    const int count = pages.Count();
    for (int i = 0; i < count; ++i) {
        const Attached_Form page = pages.Get_Item(i);
        const QString code = page.Get_FormNo();
        const DeclarationPageRow *row = FindDeclarationPage(code);
        if (!row || !PageSelected(*row, m_context->Export(), m_context->Flags())) continue;
        if (row->Step == ProgressStep::Before) Step();
        if (const PageWriter *writer = m_lookup ? m_lookup(code) : FindPageWriter(code)) {
            // An amount past the range stops its page, not the export: the row says which page.
            try {
                writer->Write(*m_context, page);
            } catch (const AmountOverflow &e) {
                const QString page = DeclarationPageLabel(code);
                m_errors.AddDeclarationError(page, AmountOverflowWhere(QStringLiteral("البيان ") + page, QString::fromUtf8(e.what())),
                                             kWrongValue, QString());
            }
            m_written << code;
        }
        if (row->Step == ProgressStep::After) Step();
    }
}

}  // namespace zel
