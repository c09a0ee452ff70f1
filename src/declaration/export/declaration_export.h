#pragma once
// The declaration export behind the button "تصدير التصاريح إلى XML": the definition and signatory
// checks, the trial-balance checks, the header, every selected page through its registered writer,
// then either the error list or, once the user confirms, the saved and pruned declaration handed to
// the encryption program. Headless: the tab shows what the view is told, the prompts go through the
// prompt service, the clock, the template and the program launcher are seams.

#include <QChar>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <pugixml.hpp>

#include "core/company/company_definition.h"
#include "core/company/company_definition_check.h"
#include "declaration/errors/declaration_error_list.h"
#include "declaration/export/declaration_output_files.h"
#include "declaration/pages/export_context.h"
#include "declaration/pages/running_values.h"
#include "statements/cells/cell_context.h"
#include "statements/statement_preparation.h"

namespace zel {

class PageContext;
struct PageWriter;
class TZelWorkspace;

// What the export shows on its tab and on the company-definition tabs.
class DeclarationExportView {
public:
    virtual ~DeclarationExportView() = default;
    // The bar shown at aPosition of aMax.
    virtual void ShowProgress(int aPosition, int aMax) { (void)aPosition, (void)aMax; }
    virtual void HideProgress() {}
    // The result label FileExportedTo.
    virtual void SetResultLabel(const QString &aText, bool aVisible) { (void)aText, (void)aVisible; }
    virtual void ShowPrintErrorsList() {}
    // The failed definition check: its field brought forward with its balloon.
    virtual void ShowDefinitionCheck(const DefinitionCheckResult &aResult) { (void)aResult; }
    // A balloon at a company-definition field, by its control name; by default through the prompt
    // service without a control.
    virtual void ShowFieldBalloon(const QString &aControl, const QString &aText, const QString &aTitle);
    // The export has ended, whatever its outcome; the button may be enabled again.
    virtual void ExportFinished() {}
};

// What the window hands in when the button is clicked.
struct DeclarationExportRequest {
    CompanyDefinition Company;
    QChar CompanyType = QLatin1Char('C');
    DeclarationTicks Ticks{};
    QDate CompSignDate;
    QString Folder;  // where the files go
};

enum class DeclarationExportOutcome {
    None,
    DefinitionIncomplete,
    SignatoryMissing,
    TrialBalanceStop,  // trial-balance rows without a template account
    Errors,            // the error list holds rows
    Declined,
    InUse,             // another export to the same folder is running
    Failed,            // an exception, or a file that could not be written
    EncryptionFailed,
    Exported,
};

using DeclarationTemplateLoader = std::function<std::unique_ptr<pugi::xml_document>()>;

// The moments between two file operations of an export, in their order: where a kill may land.
enum class ExportFileStep {
    LeftoversRemoved,     // at the start, what earlier runs left is gone
    ExportFolderMade,     // the run's own folder
    DeclarationSaved,     // in that folder
    EncrypterEnded,       // its file, when it made one, in that folder
    OldEncryptedRemoved,  // the day's earlier encrypted file
    DeclarationMovedIn,
    EncryptedMovedIn,
    ExportFolderRemoved,
};
// Told each step as it is reached; false stops the export right there, as a kill would: nothing
// after it runs and nothing is cleaned up.
using ExportStepHook = std::function<bool(ExportFileStep)>;

// Texts the export shows.
inline const QString kFixErrorsMessage = QStringLiteral("الرجاء تصليح الأخطاء المذكورة في الجدول ");
inline const QString kExportConfirmation = QStringLiteral(
    "هل أنت متأكد من انك  فتحت جميع التقارير المختارة أعلاه وموافق على كل المبالغ التي تحتويها قبل أن يتم "
    "ترحيلها الى موقع وزارة المالية عبر الملف؟ ");
// The program's name as every other question of it gives it in its title.
inline const QString kExportConfirmationCaption = QStringLiteral("Zelvana");
inline const QString kExportedMessage = QStringLiteral(" لقد تمّ تصدير الملف إلى %s");
inline const QString kDeclarationSavedMessage = QStringLiteral("تمّ حفظ ملف التصريح:");
inline const QString kNotEncryptedMessage = QStringLiteral("لم يتمّ تشفير الملف");
// A line of the closing message per file of an earlier export that this one replaced.
inline const QString kReplacedFileMessage = QStringLiteral("حلّ الملف الجديد محلّ الملف السابق الذي يحمل الاسم نفسه: %s");
inline const QString kStaleEncryptedRemovedMessage =
    QStringLiteral("حُذف الملف المشفّر السابق لأنه لم يعد يطابق ملف التصريح الجديد: %s");
inline const QString kOldFileNotRemovedMessage = QStringLiteral("تعذّر حذف الملف القديم %s");
// What of an earlier export stays as it was after a run that failed, one file or the pair.
inline const QString kEarlierFileKeptMessage = QStringLiteral("بقي الملف السابق كما كان: %s");
inline const QString kEarlierPairKeptMessage = QStringLiteral("بقي ملف التصريح السابق وملفه المشفّر كما كانا:\n%s\n%s");
// A failed encrypter beside an earlier completed pair: the new declaration goes in under another name.
inline const QString kSavedAsideMessage =
    QStringLiteral("حُفظ ملف التصريح الجديد باسم آخر لا يُؤخذ على أنه تصريح اليوم، كي يبقى ما يمكن إرساله من قبل كما هو.");
inline const QString kExportRunningMessage = QStringLiteral(
    "يجري الآن تصدير آخر إلى المجلد %s، في نافذة أخرى من البرنامج، ولم يتغيّر شيء. الرجاء إعادة التصدير بعد انتهائه.");
inline const QString kFileNotSavedMessage = QStringLiteral("تعذّر حفظ الملف %s");
inline const QString kNoExportFolderMessage = QStringLiteral("تعذّر إنشاء مجلد العمل بجانب المجلد %s");
// Asked before a declaration of another year, saved under the day's name, is replaced.
inline const QString kOtherYearQuestion =
    QStringLiteral("يوجد في المجلد تصريح سنة %s محفوظ بالاسم نفسه:\n%s\nهل تريد أن يحلّ محلّه تصريح سنة %s؟");
inline const QString kUnknownYearQuestion =
    QStringLiteral("يوجد في المجلد ملف بالاسم نفسه لا تُعرف سنة تصريحه:\n%s\nهل تريد أن يحلّ محلّه تصريح سنة %s؟");
inline const QString kTrialBalanceLabel = QStringLiteral("الميزان العام سنة %s");

class DeclarationExport {
public:
    DeclarationExport(TZelWorkspace &aWorkspace, DeclarationExportView &aView, TodayClock aToday = SystemToday,
                      DeclarationTemplateLoader aTemplate = nullptr);
    ~DeclarationExport();
    DeclarationExport(const DeclarationExport &) = delete;
    DeclarationExport &operator=(const DeclarationExport &) = delete;

    // XMLValidateBtnClick: one export; ignored while one runs. Returns when the export has ended or
    // waits for the encrypter; ExportFinished tells the view the end either way. Never throws.
    void Run(const DeclarationExportRequest &aRequest);
    bool Running() const { return m_running; }

    DeclarationErrorList &Errors() { return m_errors; }
    const DeclarationErrorList &Errors() const { return m_errors; }
    DeclarationExportOutcome Outcome() const { return m_outcome; }
    // The files of the last export.
    const DeclarationFileNames &Files() const { return m_files; }
    int ProgressPosition() const { return m_position; }
    int ProgressMax() const { return m_max; }
    // The flags and running values the pages of the last export left (cleared ones before any).
    ExportFlags Flags() const;
    RunningValues Values() const;
    // Where the writer of a page is found; the registered writers (FindPageWriter) by default.
    using WriterLookup = std::function<const PageWriter *(const QString &aPageCode)>;
    void SetWriterLookup(WriterLookup aLookup) { m_lookup = std::move(aLookup); }

    // What prepares the statements before the pages read them; by default every statement screen of
    // the company's type, as opening and closing it would (PrepareStatementRecords). Returns the
    // statements that could not be prepared.
    using StatementPreparer = std::function<std::vector<StatementPreparationFailure>(const CellContext &aContext,
                                                                                     QChar aType, bool aAmended)>;
    void SetStatementPreparer(StatementPreparer aPreparer) { m_preparer = std::move(aPreparer); }

    void SetStepHook(ExportStepHook aHook) { m_stepHook = std::move(aHook); }

    // The codes of the pages whose writer ran in the last export, in order.
    const QStringList &PagesWritten() const { return m_written; }
    // The declaration the last export built, saved or not (rows of errors keep it from the disk).
    const pugi::xml_document *Document() const { return m_doc.get(); }

private:
    void Export(const DeclarationExportRequest &aRequest);
    bool CheckTrialBalance(int aYear);
    bool CheckTrialBalanceYear(int aYear);
    void RunPages();
    void CheckFileCharacters();
    void Step();
    bool MayReplaceSavedDeclaration(int aYear);
    void SaveAndEncrypt();
    void Encrypted(const EncryptionResult &aResult);
    void KeepEarlierPair(const EncryptionResult &aResult);
    // aMessage, and a line that says what of an earlier export is still there as it was, if anything.
    QString WithWhatWasKept(const QString &aMessage) const;
    bool Reached(ExportFileStep aStep);
    void Finish(DeclarationExportOutcome aOutcome);
    void Fail(const QString &aMessage);

    TZelWorkspace &m_ws;
    DeclarationExportView &m_view;
    TodayClock m_today;
    DeclarationTemplateLoader m_template;
    WriterLookup m_lookup;
    StatementPreparer m_preparer;
    ExportStepHook m_stepHook;
    DeclarationErrorList m_errors;
    std::unique_ptr<pugi::xml_document> m_doc;
    std::unique_ptr<PageContext> m_context;
    QDate m_date;  // of the day's files, read once
    DeclarationFileNames m_files;
    ExportFolderClaim m_claim;     // held from the start of a run to its end
    QString m_exportFolder;        // the run's own, while it has one
    DeclarationFileNames m_staged;  // the pair made whole there
    QStringList m_written;
    DeclarationExportOutcome m_outcome = DeclarationExportOutcome::None;
    bool m_running = false;
    int m_position = 0;
    int m_max = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace zel
