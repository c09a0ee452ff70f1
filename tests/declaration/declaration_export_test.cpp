// The export end to end without a window: temporary companies, a fixed clock, the scripted prompts, a
// fake encrypter and a temporary output folder. Each case checks the saved file, the error rows, the
// DeclarationDates record, what the encrypter was given and the result label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <optional>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

#include "valid_definition.h"
#include "accounts/balance_rollups.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/values/stored_amount.h"
#include "core/company/settings_key.h"
#include "core/company/workspace.h"
#include "core/values/messages.h"
#include "core/values/format.h"
#include "declaration/export/declaration_export.h"
#include "declaration/export/declaration_output_files.h"
#include "declaration/export/declaration_page_table.h"
#include "declaration/model/declaration_file.h"
#include "declaration/model/declaration_model.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_context.h"
#include "declaration/pages/page_walks.h"
#include "declaration/pages/page_writer.h"
#include "platform/dataset/query.h"
#include "platform/shell/process_launcher.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch13.h"
#include "statements/screens/ch14.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch1_page3.h"
#include "support/partners_sheets.h"
#include "platform/system/disk_errors.h"
#include "support/permissions_apply.h"
#include "support/scripted_prompts.h"
#include "support/small_disk.h"
#include "xml10_reader.h"

using namespace zel;
using zel::test::RecordedPrompt;
using zel::test::scriptedPrompts;

namespace {

constexpr int kYear = 2024;
const QDate kToday(2025, 3, 10);
const QString kDay = QStringLiteral("20250310");

// A company database bound into a workspace, the way opening a company binds it.
class Company {
public:
    explicit Company(const QString &aCode)
        : m_company(std::make_unique<TableCompany>(aCode, QDir(m_dir.path()).filePath(aCode))) {}

    void Bind(TZelWorkspace &aWs) {
        SetCurrentCompany(m_company.get());
        aWs.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        aWs.TableBalance.reset(TTableBalance::PublicTable());
        aWs.TblBufBalance.reset(TTblBufBalance::PublicTable());
        aWs.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
        aWs.TableDeclarationDates.reset(TTableDeclarationDates::PublicTable());
        aWs.TableChart.reset(TTableChart::PublicTable());
        aWs.ComboInfo = QString::number(kYear);
        aWs.FCompanyType = QLatin1Char('C');
        aWs.DeclarationDates = {};
        aWs.DeclarationDates.Fiscal_Year_from = QDate(kYear, 1, 1);
        aWs.DeclarationDates.Fiscal_Year_To = QDate(kYear, 12, 31);
        aWs.DeclarationDates.Tp_Start_Date = QDate(kYear, 1, 1);
        aWs.DeclarationDates.Tp_End_Date = QDate(kYear, 12, 31);
        aWs.DeclarationDates.MonthsLate = 2;
        // Statement 35 is always exported and needs a holder of the whole capital.
        if (!m_holder) {
            AddCell(QStringLiteral("CH35_2_1"), QString(), 0, QStringLiteral("المساهم"));
            AddCell(QStringLiteral("CH35_2_3"), kYear, 100);
            m_holder = true;
        }
    }
    static void Unbind(TZelWorkspace &aWs) {
        aWs.TblAccCmpnt.reset();
        aWs.TableBalance.reset();
        aWs.TblBufBalance.reset();
        aWs.TableBalanceToBePrinted.reset();
        aWs.TableDeclarationDates.reset();
        aWs.TableChart.reset();
        SetCurrentCompany(nullptr);
    }
    // A trial-balance row: DEBIT, CREDIT, SOLDEDB, SOLDECR.
    void AddBalance(TZelWorkspace &aWs, int aYear, const QString &aAccount, const QString &aTemplate, double aDebit,
                    double aCredit, double aSoldeDb, double aSoldeCr) {
        aWs.TableBalance->AddRecord(aAccount, aCredit, aDebit, aSoldeDb, aSoldeCr, ++m_line, aYear, 0, 0, 0, 0,
                                    QString(), false, aTemplate);
    }
    // A statement cell's stored amount.
    void AddCell(const QString &aCode, int aYear, double aAmount) {
        dataset::Query q(m_company->Connection());
        q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, AMOUNT) VALUES (:c, :y, :a)"));
        q.setParam(QStringLiteral("c"), aCode);
        q.setParam(QStringLiteral("y"), aYear);
        q.setParam(QStringLiteral("a"), zel::StoredAmount(TAmount::fromDouble(aAmount)));
        q.exec();
    }
    // A statement cell of aYear over an account list, as the statement screens store one.
    void AddListCell(const QString &aCode, int aYear, const QString &aAccounts) {
        dataset::Query q(m_company->Connection());
        q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, OLDACCOUNT, AMOUNT) VALUES (:c, :y, :o, 0)"));
        q.setParam(QStringLiteral("c"), aCode);
        q.setParam(QStringLiteral("y"), aYear);
        q.setParam(QStringLiteral("o"), aAccounts);
        q.exec();
    }
    // A statement cell of kYear summing the accounts of aAccounts ("\r\n" between them), as the
    // statement screens leave it; aAmount is the stored amount of a cell typed in.
    void AddCell(const QString &aCode, const QString &aAccounts, double aAmount = 0, const QString &aText = QString()) {
        dataset::Query q(m_company->Connection());
        q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                                "VALUES (:c, :y, '', :o, 0, :a, :i)"));
        q.setParam(QStringLiteral("c"), aCode);
        q.setParam(QStringLiteral("y"), kYear);
        q.setParam(QStringLiteral("o"), aAccounts);
        q.setParam(QStringLiteral("a"), zel::StoredAmount(TAmount::fromDouble(aAmount)));
        q.setParam(QStringLiteral("i"), aText);
        q.exec();
    }
    // The stored amount of a statement cell of kYear; nothing without a record.
    std::optional<double> StoredAmount(const QString &aCode) {
        dataset::Query q(m_company->Connection());
        q.setSql(QStringLiteral("SELECT AMOUNT / 10000.0 FROM AccComponents WHERE CODE = :c AND YEAR = :y"));
        q.setParam(QStringLiteral("c"), aCode);
        q.setParam(QStringLiteral("y"), kYear);
        q.open();
        if (q.eof()) return std::nullopt;
        return q.value(0).toDouble();
    }
    // The months-late of the DeclarationDates record of aYear; nothing without one.
    std::optional<int> StoredMonthsLate(TZelWorkspace &aWs, int aYear) {
        TTableDeclarationDates &t = *aWs.TableDeclarationDates;
        t.SetOrderPrimaryKey(QString::number(aYear));
        if (!t.HasRecords()) return std::nullopt;
        return t.FldRdInteger(TTableDeclarationDates::MONTHSLATEFORDECLARATION);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    int m_line = 0;
    bool m_holder = false;
};

// The encrypter as the test says: what it was given, and how it ends.
struct FakeEncrypter {
    // Copies: writes "encrypted " and the declaration's bytes, so a pair shows it was made together.
    enum Behaviour { Writes, Copies, Missing, ExitsWithOne, WritesNothing } behaviour = Writes;
    QString program;
    QStringList arguments;
    int starts = 0;
    std::function<void()> whileRunning;  // called as it starts

    FakeEncrypter() {
        m_previous = SetProcessLauncher([this](const QString &aProgram, const QStringList &aArgs, ProcessFinished aDone) {
            ++starts;
            program = aProgram;
            arguments = aArgs;
            if (whileRunning) whileRunning();
            ProcessOutcome o;
            switch (behaviour) {
            case Missing: o.Error = QStringLiteral("No such file or directory"); break;
            case ExitsWithOne: o.Started = o.NormalExit = true, o.ExitCode = 1; break;
            case WritesNothing: o.Started = o.NormalExit = true, o.ExitCode = 0; break;
            case Writes: {
                QFile out(aArgs.value(1));
                out.open(QIODevice::WriteOnly);
                out.write("encrypted");
                o.Started = o.NormalExit = true, o.ExitCode = 0;
                break;
            }
            case Copies: {
                QFile in(aArgs.value(0)), out(aArgs.value(1));
                in.open(QIODevice::ReadOnly);
                out.open(QIODevice::WriteOnly);
                out.write("encrypted " + in.readAll());
                o.Started = o.NormalExit = true, o.ExitCode = 0;
                break;
            }
            }
            aDone(o);
        });
    }
    ~FakeEncrypter() { SetProcessLauncher(m_previous); }

private:
    ProcessLauncher m_previous;
};

struct RecordingView : DeclarationExportView {
    int maxSeen = -1, highestPosition = 0;
    bool positionPassedMax = false;
    QString label;
    bool labelVisible = false;
    bool printShown = false;
    std::optional<DefinitionCheckResult> definition;
    QStringList balloonControls;
    int finished = 0;

    void ShowProgress(int aPosition, int aMax) override {
        maxSeen = aMax;
        highestPosition = std::max(highestPosition, aPosition);
        positionPassedMax = positionPassedMax || aPosition > aMax;
    }
    void SetResultLabel(const QString &aText, bool aVisible) override { label = aText, labelVisible = aVisible; }
    void ShowPrintErrorsList() override { printShown = true; }
    void ShowDefinitionCheck(const DefinitionCheckResult &aResult) override { definition = aResult; }
    void ShowFieldBalloon(const QString &aControl, const QString &aText, const QString &aTitle) override {
        balloonControls << aControl;
        DeclarationExportView::ShowFieldBalloon(aControl, aText, aTitle);
    }
    void ExportFinished() override { ++finished; }
};

DeclarationTicks AlwaysTicks() {
    DeclarationTicks t{};
    for (int i = 0; i < kDeclarationCheckItemCount; ++i) t[std::size_t(i)] = IsAlwaysExportedItem(i);
    return t;
}

// Test pages: one amount line the test writers fill.
TemplateFragment TestPage(const QString &aCode) {
    return {aCode + QStringLiteral(".page"), QStringLiteral("page %1 ver 1\nfc 1\n").arg(aCode)};
}

// Writers of test pages: SH16P1 sets the flag of SH20P1; the others mark line 1 with 7.
void MarkPage(PageContext &, Attached_Form aForm) { aForm.Get_FC().Get_Item(0).Set_Submitted_AMT(TAmount::fromDouble(7)); }
void SetFlag20(PageContext &aContext, Attached_Form aForm) {
    aContext.Flags().FExportSh20P1 = true;
    MarkPage(aContext, aForm);
}
const PageWriter kMark("SHXX", &MarkPage);
const PageWriter kSetFlag("SH16P1", &SetFlag20);

const PageWriter *TestWriters(const QString &aCode) {
    if (aCode == QLatin1String("SH16P1")) return &kSetFlag;
    if (aCode == QLatin1String("SH20P1") || aCode == QLatin1String("SH22") || aCode == QLatin1String("SH30") ||
        aCode == QLatin1String("SH99"))
        return &kMark;
    return FindPageWriter(aCode);
}

// The folder an export writes to, a company's folder alone in a parent folder of its own: what the
// export makes beside it shows there.
class ExportFolder {
public:
    ExportFolder() { QDir().mkpath(path()); }
    QString path() const { return m_parent.filePath(QStringLiteral("FIRST")); }
    QString parent() const { return m_parent.path(); }
    // Every name in the parent folder, hidden ones included.
    QStringList besideNames() const {
        return QDir(parent()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_parent;
};

// An export over one workspace, its folder and the fake encrypter.
class ExportRun {
public:
    explicit ExportRun(DeclarationTemplateLoader aTemplate = nullptr)
        : m_export(m_ws, m_view, [] { return kToday; }, std::move(aTemplate)) {
        m_first.Bind(m_ws);
        m_export.SetWriterLookup(&TestWriters);
        // The records a test writes are those its screens left; the window's tests open the screens.
        m_export.SetStatementPreparer([](const CellContext &, QChar, bool) { return std::vector<StatementPreparationFailure>(); });
    }
    ~ExportRun() { Company::Unbind(m_ws); }

    DeclarationExportRequest Request(const DeclarationTicks &aTicks = AlwaysTicks()) const {
        DeclarationExportRequest r;
        r.Company = zel::test::ValidDefinition();
        r.Ticks = aTicks;
        r.CompSignDate = QDate(2025, 3, 1);
        r.Folder = m_out.path();
        if (m_partnership) r.Company.CmbChakl = {1, QStringLiteral("شركة تضامن")};
        if (m_offshore) r.Company.CmbChakl = {7, QStringLiteral("شركة أوف شور")};
        return r;
    }
    void Run(std::initializer_list<bool> aAnswers = {true}, const DeclarationTicks &aTicks = AlwaysTicks()) {
        Run(Request(aTicks), aAnswers);
    }
    // Every declaration the export leaves is read back by a second XML 1.0 reader.
    void Run(const DeclarationExportRequest &aRequest, std::initializer_list<bool> aAnswers = {true}) {
        scriptedPrompts().answer(aAnswers);
        m_export.Run(aRequest);
        if (QFile::exists(DeclarationPath())) {
            EXPECT_EQ(test::Xml10Error(DeclarationPath()).toStdString(), "") << DeclarationPath().toStdString();
        }
    }
    void Rebind(Company &aOther) {
        Company::Unbind(m_ws);
        aOther.Bind(m_ws);
    }

    QString DeclarationPath() const { return QDir(m_out.path()).filePath("XMLFileDeclared_" + kDay + ".XML"); }
    QString EncryptedPath() const { return QDir(m_out.path()).filePath("ZelvanaForOnline_" + kDay + ".Encrypt"); }
    // The FormNo of every page of the saved declaration; empty without a file.
    QStringList SavedPages() const {
        pugi::xml_document doc;
        if (!LoadDeclarationDocument(DeclarationPath(), doc)) return {};
        QStringList codes;
        const Attached_FormList pages = GetDSAssesment(doc).Get_Assessment().Get_Attached_Form();
        for (int i = 0; i < pages.Count(); ++i) codes << pages.Get_Item(i).Get_FormNo();
        return codes;
    }
    double SavedAmount(const QString &aPage) const {
        pugi::xml_document doc;
        if (!LoadDeclarationDocument(DeclarationPath(), doc)) return -1;
        const Attached_FormList pages = GetDSAssesment(doc).Get_Assessment().Get_Attached_Form();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Get_Item(i).Get_FormNo() == aPage) return pages.Get_Item(i).Get_FC().Get_Item(0).Get_Submitted_AMT();
        return -1;
    }
    // The saved text of a line of a page: an amount line's amount, or a cell line's text; "<none>"
    // without such a line.
    QString SavedLine(const QString &aPage, int aLine) const {
        pugi::xml_document doc;
        if (!LoadDeclarationDocument(DeclarationPath(), doc)) return QStringLiteral("<no file>");
        const Attached_FormList pages = GetDSAssesment(doc).Get_Assessment().Get_Attached_Form();
        for (int i = 0; i < pages.Count(); ++i) {
            if (pages.Get_Item(i).Get_FormNo() != aPage) continue;
            const FCList amounts = pages.Get_Item(i).Get_FC();
            for (int j = 0; j < amounts.Count(); ++j)
                if (amounts.Get_Item(j).Get_Int_Line_No() == aLine)
                    return QString::number(amounts.Get_Item(j).Get_Submitted_AMT(), 'g', 15);
            const FCGList cells = pages.Get_Item(i).Get_FCG();
            for (int j = 0; j < cells.Count(); ++j)
                if (cells.Get_Item(j).Get_Int_Line_No() == aLine) return cells.Get_Item(j).Get_Cell_Value();
        }
        return QStringLiteral("<none>");
    }
    QStringList ErrorTexts() const {
        QStringList rows;
        for (const TDeclarationError &e : m_export.Errors().Errors())
            rows << e.Statement + " | " + e.ProblemCell + " | " + e.Problem + " | " + e.XmlCell;
        return rows;
    }

    // A partnership: statement 13 then leaves statement 1 page 3 unchecked.
    bool m_partnership = false;
    bool m_offshore = false;
    TZelWorkspace m_ws;
    Company m_first{QStringLiteral("FIRST")};
    ExportFolder m_out;
    RecordingView m_view;
    FakeEncrypter m_encrypter;
    DeclarationExport m_export;
};

const QString kExported = QStringLiteral(" لقد تمّ تصدير الملف إلى ");
const QString kNothingToPrint = QStringLiteral("لا يوجد شيء للطباعة");

std::unique_ptr<pugi::xml_document> Template(const QStringList &aOrder, const std::vector<TemplateFragment> &aPages) {
    return AssembleDeclarationTemplate(QStringLiteral("value AmountToBePaid\nvalue AmountToBeReturned\n"),
                                       aOrder.join('\n'), aPages);
}

// The compiled-in template with test pages of statements 16, 20, 22 and 30 added.
std::unique_ptr<pugi::xml_document> BuiltPagesPlusTests() {
    auto doc = LoadDeclarationTemplate();
    DSAssesment root = GetDSAssesment(*doc);
    pugi::xml_node assessment = root.Get_Assessment().node();
    for (const char *code : {"SH16P1", "SH20P1", "SH22", "SH30"}) {
        pugi::xml_node page = assessment.append_child("Attached_Form");
        page.append_attribute("FormNo") = code;
        page.append_child("FC").append_attribute("Int_Line_No") = 1;
    }
    return doc;
}

}  // namespace

TEST(DeclarationExport, ValidCompanyIsSavedPrunedAndEncrypted) {
    ExportRun run(&BuiltPagesPlusTests);
    QStringList whileEncrypting;
    run.m_encrypter.whileRunning = [&run, &whileEncrypting] { whileEncrypting = QDir(run.m_out.path()).entryList(QDir::Files); };
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported) << run.ErrorTexts().join('\n').toStdString();
    EXPECT_TRUE(run.ErrorTexts().isEmpty());
    // Statement 22 and 30 unticked: removed; every page of statements 1 to 18 stays, SH20P1 is kept by its flag.
    const QStringList saved = run.SavedPages();
    EXPECT_FALSE(saved.contains("SH22"));
    EXPECT_FALSE(saved.contains("SH30"));
    for (const char *kept : {"SH1P1", "SH1P2", "SH15P1", "SH15P8", "SH16P1", "SH20P1"})
        EXPECT_TRUE(saved.contains(kept)) << kept;
    // The encrypter is handed the file names the filing rules give, both in a folder of the export's own
    // beside the company's; the pair is moved in once it has ended, and that folder goes.
    ASSERT_EQ(run.m_encrypter.arguments.size(), 2);
    const QFileInfo given(run.m_encrypter.arguments[1]);
    EXPECT_EQ(given.fileName().toStdString(), "ZelvanaForOnline_" + kDay.toStdString() + ".Encrypt");
    EXPECT_EQ(QFileInfo(run.m_encrypter.arguments[0]).fileName().toStdString(), "XMLFileDeclared_" + kDay.toStdString() + ".XML");
    EXPECT_EQ(QFileInfo(run.m_encrypter.arguments[0]).absolutePath().toStdString(), given.absolutePath().toStdString());
    EXPECT_EQ(QFileInfo(given.absolutePath()).absolutePath().toStdString(), run.m_out.parent().toStdString());
    EXPECT_TRUE(whileEncrypting.isEmpty()) << whileEncrypting.join(", ").toStdString();
    EXPECT_EQ(QDir(run.m_out.path()).entryList(QDir::Files), QStringList({QFileInfo(run.DeclarationPath()).fileName(),
                                                                         QFileInfo(run.EncryptedPath()).fileName()}));
    EXPECT_EQ(run.m_out.besideNames().join(", ").toStdString(), "FIRST");
    EXPECT_TRUE(run.m_encrypter.program.endsWith(QLatin1String(kEncrypterProgramName)));
    EXPECT_EQ(run.m_view.label, kExported + run.EncryptedPath());
    EXPECT_TRUE(run.m_view.labelVisible);
    EXPECT_TRUE(scriptedPrompts().texts(RecordedPrompt::Message).contains(kExported + run.EncryptedPath()));
    EXPECT_EQ(run.m_first.StoredMonthsLate(run.m_ws, kYear), 2);
    EXPECT_EQ(run.m_view.finished, 1);
}

TEST(DeclarationExport, TrialBalanceRowWithoutTemplateAccountStops) {
    for (const int year : {kYear, kYear - 1}) {
        SCOPED_TRACE(year);
        scriptedPrompts().clear();
        ExportRun run(&BuiltPagesPlusTests);
        run.m_first.AddBalance(run.m_ws, kYear, "1011", "101", 0, 0, 0, 5);
        run.m_first.AddBalance(run.m_ws, year, "4011", "", 10, 0, 10, 0);
        run.Run();
        EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::TrialBalanceStop);
        EXPECT_EQ(run.m_export.Errors().RowCount(), 3);
        EXPECT_EQ(run.m_export.Errors().Row(0).Statement, QStringLiteral("بيان رقم"));
        EXPECT_EQ(run.ErrorTexts(),
                  QStringList({QStringLiteral("الميزان العام سنة ") + QString::number(year) +
                               QStringLiteral(" | الرجاء إدخال رقم الحساب وفقاً للتصميم المحاسبي لكل ارقام الحسابات المعتمدة  |  | ")}));
        EXPECT_TRUE(run.m_export.PagesWritten().isEmpty());
        EXPECT_FALSE(QFile::exists(run.DeclarationPath()));
        EXPECT_EQ(run.m_encrypter.starts, 0);
        EXPECT_EQ(run.m_first.StoredMonthsLate(run.m_ws, kYear), 2);
        EXPECT_TRUE(run.m_view.label.isEmpty());
    }
}

TEST(DeclarationExport, NegativeAmountsOneRowPerAccountAndPagesStillFilled) {
    ExportRun run(&BuiltPagesPlusTests);
    run.m_first.AddBalance(run.m_ws, kYear, "4012", "401", 0, -3, 0, 0);
    run.m_first.AddBalance(run.m_ws, kYear, "4011", "401", -5, 0, 0, 0);
    run.m_first.AddBalance(run.m_ws, kYear - 1, "5121", "512", 0, 0, 0, -1);
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Errors);
    const QStringList rows = run.ErrorTexts();
    const QString rule = QStringLiteral("Account number %1 cannot hold negative debit/credit/soldeDB/soldeCR amounts");
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("الميزان العام سنة 2024 | ") + rule.arg("4012") + " |  | ");
    EXPECT_EQ(rows[1], QStringLiteral("الميزان العام سنة 2024 | ") + rule.arg("4011") + " |  | ");
    EXPECT_EQ(rows[2], QStringLiteral("الميزان العام سنة 2023 | ") + rule.arg("5121") + " |  | ");
    EXPECT_TRUE(run.m_export.PagesWritten().contains("SH15P1"));
    EXPECT_TRUE(scriptedPrompts().texts(RecordedPrompt::Message).contains(kFixErrorsMessage));
    EXPECT_TRUE(run.m_view.printShown);
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm).size(), 0);
    EXPECT_FALSE(QFile::exists(run.DeclarationPath()));
}

TEST(DeclarationExport, NoTrialBalanceOfTheYearSaysSoOnceAndGoesOn) {
    ExportRun run(&BuiltPagesPlusTests);
    run.Run();
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message).count(kNothingToPrint), 1);
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
}

TEST(DeclarationExport, ConfirmationAnsweredNoWritesNothing) {
    ExportRun run(&BuiltPagesPlusTests);
    run.Run({false});
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Declined);
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm), QStringList{kExportConfirmation});
    EXPECT_TRUE(QDir(run.m_out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(run.m_encrypter.starts, 0);
}

TEST(DeclarationExport, FlagsSelectOnlyLaterPagesAndPruningKeepsWhatTheyForce) {
    const std::vector<TemplateFragment> pages = {TestPage("SH16P1"), TestPage("SH20P1"), TestPage("SH22"),
                                                 TestPage("SH30"), TestPage("SH99")};
    struct Case {
        const char *name;
        QStringList order;
        bool filled20;
    } cases[] = {
        {"setter first", {"SH16P1", "SH20P1", "SH22", "SH30", "SH99"}, true},
        {"setter after", {"SH20P1", "SH16P1", "SH22", "SH30", "SH99"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        const QStringList order = c.order;
        ExportRun run([order, pages] { return Template(order, pages); });
        run.Run();
        ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH20P1"), c.filled20);
        // The flag is set either way by the end, so the page stays; only a filled page holds the mark.
        QStringList expected = order;
        expected.removeAll("SH22");
        expected.removeAll("SH30");
        EXPECT_EQ(run.SavedPages(), expected);
        EXPECT_EQ(run.SavedAmount("SH20P1"), c.filled20 ? 7 : 0);
        // A page code without a row is neither filled nor removed.
        EXPECT_EQ(run.SavedAmount("SH99"), 0);
        EXPECT_FALSE(run.m_export.PagesWritten().contains("SH99"));
    }
}

// Box 120 of statement 1 page 3 forces statement 31 whose item is unticked; without it the page is
// neither filled nor kept.
TEST(DeclarationExport, Box120ForcesStatement31) {
    const auto fragment = [](const char *aCode) {
        QFile file(QStringLiteral(":/declaration/template/%1.page").arg(aCode));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aCode;
        return TemplateFragment{QString(aCode) + ".page", QString::fromUtf8(file.readAll())};
    };
    const std::vector<TemplateFragment> pages = {fragment("SH1P3"), fragment("SH31")};
    for (const double box120 : {0.0, 1000000.0}) {
        SCOPED_TRACE(box120);
        scriptedPrompts().clear();
        ExportRun run([pages] { return Template({"SH1P3", "SH31"}, pages); });
        run.m_first.AddCell("CH1_120", kYear, box120);
        run.m_first.AddCell("CH31_310", kYear, box120);
        run.Run();
        EXPECT_TRUE(run.ErrorTexts().isEmpty()) << run.ErrorTexts().join('\n').toStdString();
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH31"), box120 != 0);
        EXPECT_EQ(run.SavedPages().contains("SH31"), box120 != 0);
    }
}

// Statement 34 compares its declaration-year profit with box 700 of statement 13 as this export's
// statement 13 page computed it.
TEST(DeclarationExport, StatementThirtyFourAgainstBox700OfTheSameExport) {
    const auto fragment = [](const char *aCode) {
        QFile file(QStringLiteral(":/declaration/template/%1.page").arg(aCode));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aCode;
        return TemplateFragment{QString(aCode) + ".page", QString::fromUtf8(file.readAll())};
    };
    const std::vector<TemplateFragment> pages = {fragment("SH13"), fragment("SH34")};
    const QString box700Row = QStringLiteral(
        "ش34 | أرباح (خسائر) الدورة المالية العائدة لسنة التصريح = الخانة 700 من ش13 | قيمة غير صحيحة | 1510");
    for (const double profit : {250.0, 240.0}) {
        SCOPED_TRACE(profit);
        scriptedPrompts().clear();
        ExportRun run([pages] { return Template({"SH13", "SH34"}, pages); });
        // Box 700: nothing but an addition of 250.
        run.m_first.AddCell("CH13_7", kYear, 250);
        run.m_first.AddCell("CH34_4_1", QString(), 0, QStringLiteral("01/01/2024"));
        run.m_first.AddCell("CH34_7_1", QString(), 0, QStringLiteral("2024"));
        run.m_first.AddCell("CH34_7_2", kYear, profit);
        DeclarationTicks ticks = AlwaysTicks();
        ticks[19] = true;  // "ش 34"
        run.Run({true}, ticks);
        ASSERT_TRUE(run.m_export.PagesWritten().contains("SH34"));
        EXPECT_EQ(run.m_export.Values().FRpt13_700, TAmount::fromInt(250));
        EXPECT_EQ(run.ErrorTexts().contains(box700Row), profit != 250) << run.ErrorTexts().join('\n').toStdString();
    }
}

// Box 117 of statement 1 page 3 forces statement 25, whose item is unticked, and is checked against
// its box 330; box 103 makes statement 23 page 1 compare its gain with statement 21.
TEST(DeclarationExport, StatementOnePageThreeForcesAndChecksStatements23And25) {
    const auto fragment = [](const char *aCode) {
        QFile file(QStringLiteral(":/declaration/template/%1.page").arg(aCode));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aCode;
        return TemplateFragment{QString(aCode) + ".page", QString::fromUtf8(file.readAll())};
    };
    const std::vector<TemplateFragment> pages = {fragment("SH1P3"), fragment("SH23P1"), fragment("SH25")};
    const QString box117Row =
        QStringLiteral("ش1 ص3 | على الخانة 117 في ش1ص3  أن تساوي القيمة المطلقة للخانة 330 من ش25 | قيمة خاطئة | 117");
    const QString box10_5Row = QStringLiteral(
        "ش23 ص1 | على الخانة 10 (5)  من ش21 أن تساوي الخانة 300 (9) من ش 23 ص 1 شرط أن تكون أكبر من صفر | قيمة غير صحيحة | 10)5(");
    const struct {
        const char *what;
        double box117, box103;
        bool filled25, row117, row10_5;
    } cases[] = {
        {"box 117 equal to box 330", 50, 0, true, false, false},
        {"box 117 off box 330", 60, 0, true, true, false},
        {"box 117 of 0", 0, 0, false, false, false},
        {"box 103 set: the gain against statement 21", 0, 10, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        scriptedPrompts().clear();
        ExportRun run([pages] { return Template({"SH1P3", "SH23P1", "SH25"}, pages); });
        run.m_first.AddCell("CH1_117", kYear, c.box117);
        run.m_first.AddCell("CH1_103", kYear, c.box103);
        // Statement 25: a difference of 50, agreeing with statement 21, dated.
        run.m_first.AddCell("CH25_1_1", QString(), 0, QStringLiteral("A"));
        run.m_first.AddCell("CH25_1_2", QString(), 0, QStringLiteral("مكنة"));
        run.m_first.AddCell("CH25_1_3", kYear, 1000);
        run.m_first.AddCell("CH25_1_4", kYear, 400);
        run.m_first.AddCell("CH25_1_6", kYear, 650);
        run.m_first.AddCell("CH21_1_3", kYear, 50);
        run.m_first.AddCell("CH25_14_1", QString(), 0, QStringLiteral("31/12/2024"));
        // Statement 23: a gain of 1500 against a box 10 (5) of 1400.
        run.m_first.AddCell("CH23_1_1", QString(), 0, QStringLiteral("A"));
        run.m_first.AddCell("CH23_1_2", QString(), 0, QStringLiteral("مكنة"));
        run.m_first.AddCell("CH23_1_3", QString(), 0, QStringLiteral("01/02/2020"));
        run.m_first.AddCell("CH23_1_4", kYear, 1000);
        run.m_first.AddCell("CH23_1_5", kYear, 400);
        run.m_first.AddCell("CH23_1_8", kYear, 2100);
        run.m_first.AddCell("CH21_1_2", kYear, 1400);
        DeclarationTicks ticks = AlwaysTicks();
        ticks[11] = c.box103 != 0;  // "ش 23"
        ticks[12] = false;           // "ش 25"
        run.Run({true}, ticks);
        const QStringList errors = run.ErrorTexts();
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH25"), c.filled25);
        EXPECT_EQ(errors.contains(box117Row), c.row117) << errors.join('\n').toStdString();
        EXPECT_EQ(errors.contains(box10_5Row), c.row10_5) << errors.join('\n').toStdString();
        if (c.filled25 && !c.row117) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            EXPECT_TRUE(run.SavedPages().contains("SH25"));
        }
    }
}

// A profit from disposals in statement 21 forces statement 23 whose item is unticked.
TEST(DeclarationExport, Statement21DisposalProfitForcesStatement23) {
    const auto fragment = [](const char *aCode) {
        QFile file(QStringLiteral(":/declaration/template/%1.page").arg(aCode));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aCode;
        return TemplateFragment{QString(aCode) + ".page", QString::fromUtf8(file.readAll())};
    };
    const std::vector<TemplateFragment> pages = {fragment("SH21"), fragment("SH23P2")};
    for (const double profit : {0.0, 500.0}) {
        SCOPED_TRACE(profit);
        scriptedPrompts().clear();
        ExportRun run([pages] { return Template({"SH21", "SH23P2"}, pages); });
        for (int row = 2; row <= 5; ++row)
            run.m_first.AddCell(QStringLiteral("CH21_%1_1").arg(row), QString(), 0, QString::number(kYear - 5 + row));
        run.m_first.AddCell("CH21_2_2", kYear, 100);
        run.m_first.AddCell("CH21_1_2", kYear, profit);
        DeclarationTicks ticks = AlwaysTicks();
        ticks[9] = true;  // "ش 21"
        run.Run({true}, ticks);
        EXPECT_TRUE(run.ErrorTexts().isEmpty()) << run.ErrorTexts().join('\n').toStdString();
        EXPECT_TRUE(run.m_export.PagesWritten().contains("SH21"));
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH23P2"), profit != 0);
        EXPECT_EQ(run.SavedPages().contains("SH23P2"), profit != 0);
    }
}

// A revaluation difference in statement 21 forces statement 25 whose item is unticked.
TEST(DeclarationExport, Statement21RevaluationDifferenceForcesStatement25) {
    const auto fragment = [](const char *aCode) {
        QFile file(QStringLiteral(":/declaration/template/%1.page").arg(aCode));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aCode;
        return TemplateFragment{QString(aCode) + ".page", QString::fromUtf8(file.readAll())};
    };
    const std::vector<TemplateFragment> pages = {fragment("SH21"), fragment("SH25")};
    for (const double difference : {0.0, 50.0}) {
        SCOPED_TRACE(difference);
        scriptedPrompts().clear();
        ExportRun run([pages] { return Template({"SH21", "SH25"}, pages); });
        for (int row = 2; row <= 5; ++row)
            run.m_first.AddCell(QStringLiteral("CH21_%1_1").arg(row), QString(), 0, QString::number(kYear - 5 + row));
        run.m_first.AddCell("CH21_2_2", kYear, 100);
        run.m_first.AddCell("CH21_1_3", kYear, difference);
        if (difference != 0) {
            // Statement 25 agreeing with statement 21: a difference of 50, dated.
            run.m_first.AddCell("CH25_1_1", QString(), 0, QStringLiteral("A"));
            run.m_first.AddCell("CH25_1_2", QString(), 0, QStringLiteral("مكنة"));
            run.m_first.AddCell("CH25_1_3", kYear, 1000);
            run.m_first.AddCell("CH25_1_4", kYear, 400);
            run.m_first.AddCell("CH25_1_6", kYear, 650);
            run.m_first.AddCell("CH25_14_1", QString(), 0, QStringLiteral("31/12/2024"));
        }
        DeclarationTicks ticks = AlwaysTicks();
        ticks[9] = true;    // "ش 21"
        ticks[12] = false;  // "ش 25"
        run.Run({true}, ticks);
        EXPECT_TRUE(run.ErrorTexts().isEmpty()) << run.ErrorTexts().join('\n').toStdString();
        EXPECT_TRUE(run.m_export.PagesWritten().contains("SH21"));
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH25"), difference != 0);
        EXPECT_EQ(run.SavedPages().contains("SH25"), difference != 0);
    }
}

// Statement 38 checks box 310 against statement 26 of the same export only: with statement 26 not
// built, box 210 (1) is 0 even after an export that built it.
TEST(DeclarationExport, Statement38ReadsBox210OfStatement26InTheSameExportOnly) {
    const auto fragment = [](const char *aCode) {
        QFile file(QStringLiteral(":/declaration/template/%1.page").arg(aCode));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aCode;
        return TemplateFragment{QString(aCode) + ".page", QString::fromUtf8(file.readAll())};
    };
    const std::vector<TemplateFragment> pages = {fragment("SH26"), fragment("SH38")};
    ExportRun run([pages] { return Template({"SH26", "SH38"}, pages); });
    run.m_first.AddCell("CH26_1_1", kYear, 1000);
    run.m_first.AddCell("CH38_9_1", QString(), 0, QStringLiteral("Acme"));
    run.m_first.AddCell("CH38_9_2", QString(), 0, QStringLiteral("fees"));
    run.m_first.AddCell("CH38_9_3", kYear, 500);
    run.m_first.AddCell("CH38_9_4", kYear, 37.5);
    DeclarationTicks ticks = AlwaysTicks();
    ticks[13] = true;  // "ش 26"
    ticks[21] = true;  // "ش 38"
    run.Run({true}, ticks);
    EXPECT_TRUE(run.ErrorTexts().isEmpty()) << run.ErrorTexts().join('\n').toStdString();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    scriptedPrompts().clear();
    ticks[13] = false;
    run.Run({true}, ticks);
    EXPECT_FALSE(run.m_export.PagesWritten().contains("SH26"));
    EXPECT_EQ(run.ErrorTexts(),
              QStringList{QStringLiteral("ش38 | الخانة 310 = مجموع المبالغ المدفوعة لغير المقيمين ويجب أن تكون أصغر أو "
                                         "تساوي الخانة210 (1) من ش26 | قيمة غير صحيحة | 310)")});
}

// Box 125 of statement 1 page 3 forces statement 26 whose item is unticked.
TEST(DeclarationExport, Box125ForcesStatement26) {
    const auto fragment = [](const char *aCode) {
        QFile file(QStringLiteral(":/declaration/template/%1.page").arg(aCode));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aCode;
        return TemplateFragment{QString(aCode) + ".page", QString::fromUtf8(file.readAll())};
    };
    const std::vector<TemplateFragment> pages = {fragment("SH1P3"), fragment("SH26")};
    for (const double box125 : {0.0, 10000.0}) {
        SCOPED_TRACE(box125);
        scriptedPrompts().clear();
        ExportRun run([pages] { return Template({"SH1P3", "SH26"}, pages); });
        run.m_first.AddCell("CH1_125", kYear, box125);
        run.m_first.AddCell("CH26_1_1", kYear, box125 / 10);
        run.Run();
        EXPECT_TRUE(run.ErrorTexts().isEmpty()) << run.ErrorTexts().join('\n').toStdString();
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH26"), box125 != 0);
        EXPECT_EQ(run.SavedPages().contains("SH26"), box125 != 0);
    }
}

TEST(DeclarationExport, EncrypterFailureIsNoSuccess) {
    for (const auto behaviour : {FakeEncrypter::Missing, FakeEncrypter::ExitsWithOne, FakeEncrypter::WritesNothing}) {
        SCOPED_TRACE(int(behaviour));
        scriptedPrompts().clear();
        ExportRun run(&BuiltPagesPlusTests);
        // A stale encrypted file of the day does not pass for the encrypter's output.
        QFile stale(run.EncryptedPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        run.m_encrypter.behaviour = behaviour;
        run.Run();
        EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::EncryptionFailed);
        // Where the declaration is, that it is not encrypted, and why (the cause names the program or the file).
        const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().startsWith(kDeclarationSavedMessage)) << messages.last().toStdString();
        EXPECT_TRUE(messages.last().contains(QDir::toNativeSeparators(run.DeclarationPath())));
        EXPECT_TRUE(messages.last().contains(kNotEncryptedMessage));
        // The file not written is named by its name: the folder it was to be written in was the export's own.
        EXPECT_TRUE(messages.last().contains(behaviour == FakeEncrypter::WritesNothing
                                                 ? QStringLiteral("لم يكتب البرنامج الملف ZelvanaForOnline_") + kDay + ".Encrypt"
                                                 : run.m_encrypter.program))
            << messages.last().toStdString();
        EXPECT_FALSE(run.m_view.labelVisible);
        EXPECT_TRUE(run.m_view.label.isEmpty());
        EXPECT_TRUE(QFile::exists(run.DeclarationPath()));
        EXPECT_FALSE(QFile::exists(run.EncryptedPath()));
    }
}

namespace {

// Every file of the folder with its bytes.
std::map<QString, QByteArray> ExportFolderBytes(const QString &aFolder) {
    std::map<QString, QByteArray> files;
    for (const QFileInfo &info : QDir(aFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        files[info.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

std::string ExportFolderNames(const std::map<QString, QByteArray> &aFiles) {
    QStringList names;
    for (const auto &[name, bytes] : aFiles) names << QStringLiteral("%1 (%2 bytes)").arg(name).arg(bytes.size());
    return names.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

// An export that stops, whatever stops it, leaves the files an earlier export of the day wrote as they
// were; so does one killed on the way, whose folder is seen here at the moments a kill may land.
TEST(DeclarationExport, AStoppedExportLeavesTheFilesOfAnEarlierOneAsTheyWere) {
    struct Case {
        const char *name;
        void (*stop)(ExportRun &, DeclarationExportRequest &, bool &);
        DeclarationExportOutcome outcome;
    } cases[] = {
        {"a row of errors", [](ExportRun &r, DeclarationExportRequest &, bool &) {
             r.m_first.AddBalance(r.m_ws, kYear, "4011", "401", -5, 0, 0, 0);
         }, DeclarationExportOutcome::Errors},
        {"a trial-balance row without its template account", [](ExportRun &r, DeclarationExportRequest &, bool &) {
             r.m_first.AddBalance(r.m_ws, kYear, "4011", "", 10, 0, 10, 0);
         }, DeclarationExportOutcome::TrialBalanceStop},
        {"the definition check (no capacity)", [](ExportRun &, DeclarationExportRequest &aRequest, bool &) {
             aRequest.Company.DBMnRef.clear();
         }, DeclarationExportOutcome::DefinitionIncomplete},
        {"the question answered No", [](ExportRun &, DeclarationExportRequest &, bool &aYes) {
             aYes = false;
         }, DeclarationExportOutcome::Declined},
        {"a statement that cannot be prepared", [](ExportRun &r, DeclarationExportRequest &, bool &) {
             r.m_export.SetStatementPreparer([](const CellContext &, QChar, bool) {
                 return std::vector<StatementPreparationFailure>{{11, QStringLiteral("ش 11"), QStringLiteral("سبب")}};
             });
         }, DeclarationExportOutcome::Failed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        ExportRun run(&BuiltPagesPlusTests);
        run.Run();
        ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        ASSERT_TRUE(QFile::exists(run.DeclarationPath()));
        ASSERT_TRUE(QFile::exists(run.EncryptedPath()));
        const std::map<QString, QByteArray> earlier = ExportFolderBytes(run.m_out.path());

        // What a kill would leave: the folder as the statements are prepared and as the pages are written.
        std::vector<std::map<QString, QByteArray>> midway;
        const QString folder = run.m_out.path();
        run.m_export.SetStatementPreparer([&midway, folder](const CellContext &, QChar, bool) {
            midway.push_back(ExportFolderBytes(folder));
            return std::vector<StatementPreparationFailure>();
        });
        run.m_export.SetWriterLookup([&midway, folder](const QString &aCode) {
            if (aCode == QLatin1String("SH1P1")) midway.push_back(ExportFolderBytes(folder));
            return TestWriters(aCode);
        });
        std::vector<ExportFileStep> steps;
        run.m_export.SetStepHook([&steps](ExportFileStep aStep) {
            steps.push_back(aStep);
            return true;
        });
        DeclarationExportRequest request = run.Request();
        bool yes = true;
        c.stop(run, request, yes);
        scriptedPrompts().clear();
        run.Run(request, {yes});
        EXPECT_EQ(run.m_export.Outcome(), c.outcome);
        // Nothing is made before the question is answered yes, beside the folder either.
        EXPECT_EQ(steps, std::vector<ExportFileStep>{ExportFileStep::LeftoversRemoved});
        EXPECT_EQ(run.m_out.besideNames().join(", ").toStdString(), "FIRST");
        EXPECT_TRUE(ExportFolderBytes(run.m_out.path()) == earlier) << ExportFolderNames(ExportFolderBytes(run.m_out.path()));
        for (const auto &seen : midway) EXPECT_TRUE(seen == earlier) << ExportFolderNames(seen);
        EXPECT_EQ(run.m_encrypter.starts, 1);
    }
}

// An export that completes writes over the files of an earlier one of the day and its closing message
// names each file it replaced; "ZelvanaForOnline.bal" goes before any export.
TEST(DeclarationExport, ACompletedExportReplacesTheEarlierFilesAndSaysWhich) {
    ExportRun run(&BuiltPagesPlusTests);
    run.Run();
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message).last(), kExported + run.EncryptedPath());
    const QByteArray firstDeclaration = ExportFolderBytes(run.m_out.path())[QFileInfo(run.DeclarationPath()).fileName()];
    QFile encrypted(run.EncryptedPath());
    ASSERT_TRUE(encrypted.open(QIODevice::WriteOnly));
    encrypted.write("an earlier encryption");
    encrypted.close();
    QFile bal(QDir(run.m_out.path()).filePath("ZelvanaForOnline.bal"));
    ASSERT_TRUE(bal.open(QIODevice::WriteOnly));
    bal.close();

    // The second export reads another company name. While its encrypter runs, the earlier pair stays.
    DeclarationExportRequest request = run.Request();
    request.Company.CompName = QStringLiteral("شركة الأرز للتجارة");
    std::map<QString, QByteArray> whileEncrypting;
    run.m_encrypter.whileRunning = [&run, &whileEncrypting] { whileEncrypting = ExportFolderBytes(run.m_out.path()); };
    scriptedPrompts().clear();
    run.Run(request);
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    const std::map<QString, QByteArray> earlierPair = {{QFileInfo(run.DeclarationPath()).fileName(), firstDeclaration},
                                                       {QFileInfo(run.EncryptedPath()).fileName(), "an earlier encryption"}};
    EXPECT_TRUE(whileEncrypting == earlierPair) << ExportFolderNames(whileEncrypting);
    const std::map<QString, QByteArray> after = ExportFolderBytes(run.m_out.path());
    EXPECT_EQ(after.size(), 2u) << ExportFolderNames(after);
    EXPECT_NE(after.at(QFileInfo(run.DeclarationPath()).fileName()), firstDeclaration);
    EXPECT_TRUE(after.at(QFileInfo(run.DeclarationPath()).fileName()).contains(request.Company.CompName.toUtf8()));
    EXPECT_EQ(after.at(QFileInfo(run.EncryptedPath()).fileName()), QByteArray("encrypted"));
    EXPECT_FALSE(bal.exists());
    const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), kExported + run.EncryptedPath() + QLatin1Char('\n') +
                                   FormatStr(kReplacedFileMessage, {run.DeclarationPath()}) + QLatin1Char('\n') +
                                   FormatStr(kReplacedFileMessage, {run.EncryptedPath()}));
    // The label under the button keeps to where the file went.
    EXPECT_EQ(run.m_view.label, kExported + run.EncryptedPath());
}

namespace {

// What a folder holds against the declaration an earlier export left there: "earlier pair", "earlier
// declaration alone", "new declaration alone", "new pair" (a new declaration is whole and holds
// aNewName), or what is wrong. An encrypted file is the fake's copy of the declaration it was made from.
std::string PairState(const std::map<QString, QByteArray> &aFiles, const QByteArray &aEarlier, const QString &aNewName) {
    const QString declaration = "XMLFileDeclared_" + kDay + ".XML", encrypted = "ZelvanaForOnline_" + kDay + ".Encrypt";
    for (const auto &[name, bytes] : aFiles)
        if (name != declaration && name != encrypted) return "a stray file " + name.toStdString();
    if (!aFiles.count(declaration)) return aFiles.empty() ? "nothing" : "an encrypted file alone";
    const QByteArray &saved = aFiles.at(declaration);
    pugi::xml_document doc;
    std::string which = "a declaration from elsewhere";
    if (saved == aEarlier)
        which = "earlier";
    else if (saved.contains(aNewName.toUtf8()) && doc.load_buffer(saved.constData(), std::size_t(saved.size())))
        which = "new";
    if (!aFiles.count(encrypted)) return which + " declaration alone";
    if (aFiles.at(encrypted) != "encrypted " + saved) return which + " declaration beside an encrypted file made from another";
    return which + " pair";
}

}  // namespace

// An export killed between any two of its file operations: at every one the folder holds the earlier
// pair (its declaration alone once the earlier encrypted file is gone), the new declaration alone, or
// the new pair, never an encrypted file beside a declaration it was not made from. The next export
// removes what the killed one left before it does anything else.
TEST(DeclarationExport, AKilledExportLeavesAMatchingPairAndTheNextRemovesWhatItLeft) {
    const std::vector<std::pair<ExportFileStep, std::string>> steps = {
        {ExportFileStep::LeftoversRemoved, "earlier pair"},
        {ExportFileStep::ExportFolderMade, "earlier pair"},
        {ExportFileStep::DeclarationSaved, "earlier pair"},
        {ExportFileStep::EncrypterEnded, "earlier pair"},
        {ExportFileStep::OldEncryptedRemoved, "earlier declaration alone"},
        {ExportFileStep::DeclarationMovedIn, "new declaration alone"},
        {ExportFileStep::EncryptedMovedIn, "new pair"},
        {ExportFileStep::ExportFolderRemoved, "new pair"},
    };
    // The exports differ by their user number, which the header carries; one page is enough.
    const QString second = QStringLiteral("USER-SECOND"), third = QStringLiteral("USER-THIRD");
    ExportRun run([] { return Template({"SH99"}, {TestPage("SH99")}); });
    run.m_encrypter.behaviour = FakeEncrypter::Copies;
    run.Run();
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    const QString folder = run.m_out.path();
    const std::map<QString, QByteArray> earlierPair = ExportFolderBytes(folder);
    const QByteArray earlier = earlierPair.at(QFileInfo(run.DeclarationPath()).fileName());
    for (const auto &[killedAt, stateLeft] : steps) {
        SCOPED_TRACE(int(killedAt));
        // The earlier export's pair, as it left it.
        for (const auto &[name, bytes] : earlierPair) {
            QFile file(QDir(folder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        ASSERT_EQ(PairState(ExportFolderBytes(folder), earlier, second), "earlier pair");

        std::vector<std::string> seen, expected;
        run.m_export.SetStepHook([&, killedAt = killedAt](ExportFileStep aStep) {
            seen.push_back(PairState(ExportFolderBytes(folder), earlier, second));
            return aStep != killedAt;
        });
        DeclarationExportRequest request = run.Request();
        request.Company.MOFUserID = second;
        scriptedPrompts().clear();
        run.Run(request);
        EXPECT_FALSE(run.m_export.Running());
        for (const auto &[step, state] : steps) {
            expected.push_back(state);
            if (step == killedAt) break;
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(PairState(ExportFolderBytes(folder), earlier, second), stateLeft);
        const bool folderLeft = killedAt >= ExportFileStep::ExportFolderMade && killedAt <= ExportFileStep::EncryptedMovedIn;
        EXPECT_EQ(run.m_out.besideNames().size(), folderLeft ? 2 : 1) << run.m_out.besideNames().join(", ").toStdString();

        std::vector<std::string> atStart;
        run.m_export.SetStepHook([&](ExportFileStep aStep) {
            if (aStep == ExportFileStep::LeftoversRemoved)
                atStart.push_back(run.m_out.besideNames().join(", ").toStdString() + " | " +
                                  PairState(ExportFolderBytes(folder), earlier, second));
            return true;
        });
        request.Company.MOFUserID = third;
        scriptedPrompts().clear();
        run.Run(request);
        ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        EXPECT_EQ(atStart, std::vector<std::string>{"FIRST | " + stateLeft});
        EXPECT_EQ(PairState(ExportFolderBytes(folder), earlier, third), "new pair");
        EXPECT_EQ(run.m_out.besideNames().join(", ").toStdString(), "FIRST");
    }
}

// An export removes only what it made: the user's own files beside the day's files, of every name shape,
// stay byte for byte through completed, refused, declined, killed and failed runs, and so do folders
// that merely look like an export's. What a killed export left, its run folder beside the company's
// folder or inside it, goes at the next export's start; a link in its place is never followed.
TEST(DeclarationExport, AnExportRemovesOnlyWhatItMade) {
    ExportRun run(&BuiltPagesPlusTests);
    run.m_encrypter.behaviour = FakeEncrypter::Copies;
    const QDir folder(run.m_out.path()), parent(run.m_out.parent());
    QTemporaryDir elsewhere;
    const auto put = [](const QString &aPath, const QByteArray &aBytes) {
        QDir().mkpath(QFileInfo(aPath).absolutePath());
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
        file.write(aBytes);
    };
    const QString declaration = "XMLFileDeclared_" + kDay + ".XML", encrypted = "ZelvanaForOnline_" + kDay + ".Encrypt";
    QStringList users;
    for (const QString &name : {declaration + ".Backup", declaration + ".copy01", declaration + ".old123", declaration + ".2026ab",
                                declaration + ".bak", QStringLiteral("XMLFileDeclared_20250309.XML.q1W2e3"), encrypted + ".part",
                                QStringLiteral("ZelvanaForOnline_20240101.Encrypt.part"), encrypted + ".old", QStringLiteral("notes.txt"),
                                QStringLiteral(".hidden"), QStringLiteral("copies/") + declaration})
        users << folder.filePath(name);
    users << parent.filePath("FIRST.export-a1B2c3/file") << parent.filePath(".SECOND.export/file")
          << parent.filePath(".FIRST.export-a1B2c3/" + declaration) << QDir(elsewhere.path()).filePath("target/file");
    std::map<QString, QByteArray> mine;
    for (const QString &path : users) {
        mine[path] = "the user's own " + path.toUtf8();
        put(path, mine[path]);
    }
    const auto unchanged = [&mine](const char *aAfter) {
        for (const auto &[path, bytes] : mine) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == bytes) << aAfter << ": " << path.toStdString();
        }
    };
    const QString beside = parent.filePath(".FIRST.export"), inside = folder.filePath(".export");
    const auto runFolders = [&] { return int(QFileInfo::exists(beside)) + int(QFileInfo::exists(inside)); };

    run.Run();
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    unchanged("a completed export");
    EXPECT_EQ(runFolders(), 0);

    DeclarationExportRequest incomplete = run.Request();
    incomplete.Company.DBMnRef.clear();
    scriptedPrompts().clear();
    run.Run(incomplete);
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::DefinitionIncomplete);
    unchanged("an export refused for its definition");

    scriptedPrompts().clear();
    run.Run({false});
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Declined);
    unchanged("an export answered No");

    // Killed once its pair is in: its run folder stays, and goes at the next start; so does one a
    // run inside the company's folder left.
    run.m_export.SetStepHook([](ExportFileStep aStep) { return aStep != ExportFileStep::EncryptedMovedIn; });
    scriptedPrompts().clear();
    run.Run();
    unchanged("a killed export");
    ASSERT_EQ(runFolders(), 1);
    int leftAtStart = -1;
    run.m_export.SetStepHook([&](ExportFileStep aStep) {
        if (aStep == ExportFileStep::LeftoversRemoved) leftAtStart = runFolders();
        return true;
    });
    scriptedPrompts().clear();
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    EXPECT_EQ(leftAtStart, 0);
    unchanged("the export after a killed one");

    run.m_encrypter.behaviour = FakeEncrypter::ExitsWithOne;
    scriptedPrompts().clear();
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::EncryptionFailed);
    unchanged("a failed encrypter");

    // A link where the run folder goes is not followed.
    ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath("target"), beside));
    run.m_encrypter.behaviour = FakeEncrypter::Copies;
    scriptedPrompts().clear();
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    unchanged("an export beside a link");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"target"});
}

namespace {

// Each file step of an export and each sync it makes, in order: "sync <name>" names the file or
// folder synced.
struct SyncRecorder {
    std::vector<std::string> seen;
    SyncRecorder(DeclarationExport &aExport) {
        SetDiskSyncObserver([this](const QString &aPath) { seen.push_back("sync " + QFileInfo(aPath).fileName().toStdString()); });
        aExport.SetStepHook([this](ExportFileStep aStep) {
            seen.push_back(std::to_string(int(aStep)));
            return true;
        });
    }
    ~SyncRecorder() { SetDiskSyncObserver(nullptr); }
};

}  // namespace

// Power lost right after an export keeps what it told the user: each new file's data is synced once
// before it is moved in, and the company's folder once after both moves, failed encrypter or not.
TEST(DeclarationExport, ThePairMovedInIsSyncedWithItsFolder) {
    const std::string declaration = ("XMLFileDeclared_" + kDay + ".XML").toStdString();
    const std::string encrypted = ("ZelvanaForOnline_" + kDay + ".Encrypt").toStdString();
    const auto step = [](ExportFileStep aStep) { return std::to_string(int(aStep)); };
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a failed encrypter" : "a completed export");
        scriptedPrompts().clear();
        ExportRun run(&BuiltPagesPlusTests);
        if (fails) run.m_encrypter.behaviour = FakeEncrypter::ExitsWithOne;
        SyncRecorder record(run.m_export);
        run.Run();
        std::vector<std::string> expected = {step(ExportFileStep::LeftoversRemoved), step(ExportFileStep::ExportFolderMade),
                                             "sync " + declaration, step(ExportFileStep::DeclarationSaved),
                                             step(ExportFileStep::EncrypterEnded)};
        if (!fails) expected.push_back("sync " + encrypted);
        expected.push_back(step(ExportFileStep::OldEncryptedRemoved));
        expected.push_back(step(ExportFileStep::DeclarationMovedIn));
        if (!fails) expected.push_back(step(ExportFileStep::EncryptedMovedIn));
        expected.push_back("sync FIRST");
        expected.push_back(step(ExportFileStep::ExportFolderRemoved));
        EXPECT_EQ(record.seen, expected);
    }
}

// A full disk, or a folder that cannot be written, is said in Arabic naming the file that could not
// be written and why; the day's earlier files stay as they were, and nothing of the run is left.
TEST(DeclarationExport, AFullDiskOrAReadOnlyFolderIsSaidNamingTheFile) {
    test::SmallDisk disk(1024);
    if (!disk.WhyNot().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
    ExportRun run(&BuiltPagesPlusTests);
    const QString folder = disk.filePath(QStringLiteral("FIRST"));
    ASSERT_TRUE(QDir().mkpath(folder));
    DeclarationExportRequest request = run.Request();
    request.Folder = folder;
    run.Run(request);
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    const QString declaration = QDir(folder).filePath("XMLFileDeclared_" + kDay + ".XML");
    const std::map<QString, QByteArray> earlier = ExportFolderBytes(folder);

    disk.FillLeaving(0);
    scriptedPrompts().clear();
    run.Run(request);
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Failed);
    const QStringList full = scriptedPrompts().texts(RecordedPrompt::Message);
    ASSERT_FALSE(full.isEmpty());
    EXPECT_EQ(full.last(), "تعذّرت الكتابة في الملف " + QDir::toNativeSeparators(declaration) + ": القرص ممتلئ\n" +
                               FormatStr(kEarlierPairKeptMessage,
                                         {QDir::toNativeSeparators(declaration),
                                          QDir(folder).filePath("ZelvanaForOnline_" + kDay + ".Encrypt")}));
    EXPECT_TRUE(ExportFolderBytes(folder) == earlier) << ExportFolderNames(ExportFolderBytes(folder));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"FIRST"});

    // A read-only file system: neither beside the folder nor inside it can the run's folder be made.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    scriptedPrompts().clear();
    run.Run(request);
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Failed);
    const QStringList readOnly = scriptedPrompts().texts(RecordedPrompt::Message);
    ASSERT_FALSE(readOnly.isEmpty());
    EXPECT_EQ(readOnly.last(), FormatStr(kNoExportFolderMessage, {QDir::toNativeSeparators(folder)}) +
                                    ": القرص أو المجلد للقراءة فقط");
    EXPECT_TRUE(ExportFolderBytes(folder) == earlier) << ExportFolderNames(ExportFolderBytes(folder));
}

// Two declarations exported the same day share the day's name: one of another year already saved is
// replaced only when the user says yes to a question naming its year, and a file whose year cannot be
// read is asked about too. No keeps the day's files byte for byte.
TEST(DeclarationExport, ADeclarationOfAnotherYearSavedThatDayIsReplacedOnlyOnYes) {
    const struct {
        const char *name;
        QByteArray saved;  // what stands under the day's name; empty: the 2024 export's own declaration
        bool yes;
    } cases[] = {
        {"2024, No", {}, false},
        {"2024, Yes", {}, true},
        {"unreadable, No", "<DSAssesment><Assessment><Fiscal_Year_From>20x4-01-01</Fiscal_Year_From>", false},
        {"unreadable, Yes", QByteArray(64, '\xff'), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        ExportRun run(&BuiltPagesPlusTests);
        run.Run();
        ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        if (!c.saved.isEmpty()) {
            QFile file(run.DeclarationPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.saved);
        }
        const std::map<QString, QByteArray> earlier = ExportFolderBytes(run.m_out.path());

        // The same day, the declaration of 2023.
        run.m_first.AddCell(QStringLiteral("CH35_2_3"), kYear - 1, 100);
        run.m_ws.DeclarationDates.Fiscal_Year_from = QDate(kYear - 1, 1, 1);
        run.m_ws.DeclarationDates.Fiscal_Year_To = QDate(kYear - 1, 12, 31);
        run.m_ws.DeclarationDates.Tp_Start_Date = QDate(kYear - 1, 1, 1);
        run.m_ws.DeclarationDates.Tp_End_Date = QDate(kYear - 1, 12, 31);
        scriptedPrompts().clear();
        // Not through run.Run: a file left as it was is not the export's to check.
        scriptedPrompts().answer({true, c.yes});
        run.m_export.Run(run.Request());
        const QStringList questions = scriptedPrompts().texts(RecordedPrompt::Confirm);
        ASSERT_EQ(questions.size(), 2) << run.ErrorTexts().join('\n').toStdString();
        const QString &question = questions[1];
        EXPECT_TRUE(question.contains(QDir::toNativeSeparators(run.DeclarationPath()))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("تصريح سنة 2023"))) << question.toStdString();
        EXPECT_EQ(question.contains(QStringLiteral("تصريح سنة 2024")), c.saved.isEmpty()) << question.toStdString();
        EXPECT_EQ(question.contains(QStringLiteral("لا تُعرف سنة تصريحه")), !c.saved.isEmpty()) << question.toStdString();
        if (!c.yes) {
            EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Declined);
            EXPECT_TRUE(ExportFolderBytes(run.m_out.path()) == earlier) << ExportFolderNames(ExportFolderBytes(run.m_out.path()));
            EXPECT_EQ(run.m_encrypter.starts, 1);
            continue;
        }
        EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        EXPECT_EQ(SavedDeclarationYear(run.DeclarationPath()), kYear - 1);
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message).last(),
                  kExported + run.EncryptedPath() + QLatin1Char('\n') + FormatStr(kReplacedFileMessage, {run.DeclarationPath()}) +
                      QLatin1Char('\n') + FormatStr(kReplacedFileMessage, {run.EncryptedPath()}));
    }
}

// The encrypter is a program of its own, handed the names the filing rules give. One that ends with a
// failure code, is killed, or hangs until its time runs out, after writing part of its file, leaves
// nothing under the name of the file to submit, the earlier file of that name included (it was made
// from the declaration just replaced), and the user is told why; while it runs, the folder holds what
// it held.
TEST(DeclarationExport, AFailedEncrypterLeavesNoFileToSubmit) {
    QTemporaryDir scripts;
    // Each program first notes the two names it was given.
    const auto given = [&scripts](const char *aName) { return QDir(scripts.path()).filePath(QLatin1String(aName) + ".given"); };
    const auto script = [&scripts, &given](const char *aName, const char *aBody) {
        const QString path = QDir(scripts.path()).filePath(QLatin1String(aName));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\nprintf '%s\\n' \"$1\" \"$2\" > '" + given(aName).toUtf8() + "'\n" + aBody + "\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path;
    };
    const struct {
        const char *name;
        QString program;
        const char *cause;  // what the message says, beside the program's path
        bool succeeds;
        bool hangs;
    } cases[] = {
        {"fails", script("fails", "printf 'half of it' > \"$2\"; exit 3"), "بالرمز 3", false, false},
        {"killed", script("killed", "printf 'half of it' > \"$2\"; kill -9 $$"), "قبل أن ينتهي", false, false},
        {"hangs", script("hangs", "printf 'half of it' > \"$2\"; exec sleep 600"), "قبل أن ينتهي", false, true},
        {"works", script("works", "cp \"$1\" \"$2\""), "", true, false},
    };
    std::unique_ptr<QSettings> key;
    ASSERT_TRUE(OpenSettingsKey(key, QString(), kSettingsKeyCreate));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        key->setValue(QLatin1String(kEncrypterPathSetting), c.program);
        key->sync();
        ExportRun run(&BuiltPagesPlusTests);
        // The programs run as the user's would: through the process launcher of the program.
        const ProcessLauncher fake = SetProcessLauncher(nullptr);
        QFile earlier(run.EncryptedPath());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier encryption");
        earlier.close();
        const std::map<QString, QByteArray> before = ExportFolderBytes(run.m_out.path());
        run.Run();
        const auto givenNames = [&given, &c] {
            QFile file(given(c.name));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
        };
        if (c.hangs) {
            ASSERT_TRUE(QTest::qWaitFor([&givenNames] { return givenNames().size() == 2 && QFileInfo(givenNames()[1]).size() > 0; }, 20000));
            EXPECT_TRUE(run.m_export.Running());
            EXPECT_TRUE(ExportFolderBytes(run.m_out.path()) == before) << ExportFolderNames(ExportFolderBytes(run.m_out.path()));
            TimeOutRunningProcesses();
        }
        ASSERT_TRUE(QTest::qWaitFor([&run] { return !run.m_export.Running(); }, 20000));
        SetProcessLauncher(fake);

        // Given: the declaration and the file to write, under their own names, in a folder beside the
        // company's that is gone after.
        const QStringList names = givenNames();
        ASSERT_EQ(names.size(), 2) << names.join(", ").toStdString();
        EXPECT_EQ(QFileInfo(names[0]).fileName().toStdString(), QFileInfo(run.DeclarationPath()).fileName().toStdString());
        EXPECT_EQ(QFileInfo(names[1]).fileName().toStdString(), QFileInfo(run.EncryptedPath()).fileName().toStdString());
        EXPECT_EQ(QFileInfo(names[0]).absolutePath().toStdString(), QFileInfo(names[1]).absolutePath().toStdString());
        EXPECT_EQ(QFileInfo(QFileInfo(names[1]).absolutePath()).absolutePath().toStdString(), run.m_out.parent().toStdString());
        EXPECT_EQ(run.m_out.besideNames().join(", ").toStdString(), "FIRST");

        const std::map<QString, QByteArray> files = ExportFolderBytes(run.m_out.path());
        const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
        ASSERT_FALSE(messages.isEmpty());
        if (c.succeeds) {
            EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported) << messages.last().toStdString();
            EXPECT_EQ(files.size(), 2u) << ExportFolderNames(files);
            ASSERT_TRUE(files.count(QFileInfo(run.EncryptedPath()).fileName()));
            EXPECT_EQ(files.at(QFileInfo(run.EncryptedPath()).fileName()), files.at(QFileInfo(run.DeclarationPath()).fileName()));
            continue;
        }
        EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::EncryptionFailed);
        EXPECT_FALSE(QFile::exists(run.EncryptedPath())) << ExportFolderNames(files);
        // The declaration is kept, and nothing else.
        EXPECT_EQ(files.size(), 1u) << ExportFolderNames(files);
        EXPECT_TRUE(QFile::exists(run.DeclarationPath()));
        const QString &message = messages.last();
        EXPECT_TRUE(message.contains(kNotEncryptedMessage)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.program)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.cause))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(FormatStr(kStaleEncryptedRemovedMessage, {run.EncryptedPath()}))) << message.toStdString();
    }
    key->remove(QLatin1String(kEncrypterPathSetting));
    key->sync();
}

TEST(DeclarationExport, CharacterTheFileCannotHoldIsARowAndNothingIsSaved) {
    const QString kProblem = QStringLiteral("النص يحتوي على رمز تحكّم لا يقبله ملف التصريح");
    struct Case {
        const char *name;
        void (*change)(DeclarationExportRequest &, Company &);
        QString row;  // statement | cell and text | problem | XML cell
    } cases[] = {
        {"company name", [](DeclarationExportRequest &r, Company &) { r.Company.CompName = QStringLiteral("a\x01" "b"); },
         QStringLiteral("ش1 | الخانة 1005: a\uFFFDb | %1 | 1005")},
        // A NUL would have cut the value silently.
        {"NUL in the trade name", [](DeclarationExportRequest &r, Company &) { r.Company.DBRef = QString::fromUtf16(u"before\0after", 12); },
         QStringLiteral("ش1 | الخانة 1010: before\uFFFDafter | %1 | 1010")},
        {"user id", [](DeclarationExportRequest &r, Company &) { r.Company.MOFUserID = QString(QChar(0xFFFF)); },
         QStringLiteral("ش1 | UserID: \uFFFD | %1 | UserID")},
        {"statement 35 row", [](DeclarationExportRequest &, Company &c) { c.AddCell("CH35_2_2", QString(), 0, QStringLiteral("x\x1fy")); },
         QStringLiteral("ش35 | الجدول 1، السطر 1: المساهم|x\uFFFDy|100|100 | %1 | ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        ExportRun run(&BuiltPagesPlusTests);
        DeclarationExportRequest request = run.Request();
        c.change(request, run.m_first);
        run.Run(request);
        EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Errors);
        EXPECT_TRUE(run.ErrorTexts().contains(c.row.arg(kProblem))) << run.ErrorTexts().join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(run.DeclarationPath()));
        EXPECT_EQ(run.m_encrypter.starts, 0);
    }
}

TEST(DeclarationExport, AmountPastTheRangeIsARowOfItsPage) {
    static const PageWriter overflowing("SH22", [](PageContext &, Attached_Form aForm) {
        const TAmount largest = TAmount::fromScaled(std::numeric_limits<std::int64_t>::max());
        aForm.Get_FC().Get_Item(0).Set_Submitted_AMT(largest + TAmount::fromInt(1));
    });
    const std::vector<TemplateFragment> pages = {TestPage("SH22"), TestPage("SH30")};
    ExportRun run([pages] { return Template({"SH22", "SH30"}, pages); });
    run.m_export.SetWriterLookup([](const QString &aCode) { return aCode == "SH22" ? &overflowing : TestWriters(aCode); });
    DeclarationTicks ticks = AlwaysTicks();
    ticks[10] = ticks[15] = true;  // statements 22 and 30
    run.Run({true}, ticks);
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Errors);
    // The text says the statement, and its number reads left to right within the Arabic line.
    EXPECT_EQ(run.ErrorTexts(), QStringList{QStringLiteral("ش22 | ") +
                                            AmountOverflowWhere(QStringLiteral("البيان ش22"), QString::fromUtf8(AmountOverflow::kText)) +
                                            QStringLiteral(" | قيمة خاطئة | ")});
    EXPECT_TRUE(run.ErrorTexts().front().contains(QRegularExpression(QStringLiteral("\\x{2066}\\(?[0-9][0-9,]*\\)?\\x{2069}"))))
        << "the limit is held left to right";
    // The pages after it are written all the same.
    EXPECT_TRUE(run.m_export.PagesWritten().contains("SH30"));
    EXPECT_FALSE(QFile::exists(run.DeclarationPath()));
}

TEST(DeclarationExport, SecondExportOfAnotherCompanyCarriesNothingOver) {
    const QStringList order = {"SH16P1", "SH20P1", "SH22", "SH30", "SH99"};
    const std::vector<TemplateFragment> pages = {TestPage("SH16P1"), TestPage("SH20P1"), TestPage("SH22"),
                                                 TestPage("SH30"), TestPage("SH99")};
    ExportRun run([order, pages] { return Template(order, pages); });
    run.m_first.AddBalance(run.m_ws, kYear, "4011", "401", -5, 0, 0, 0);
    run.Run();
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Errors);
    EXPECT_TRUE(run.m_export.Flags().FExportSh20P1);

    Company second(QStringLiteral("SECOND"));
    run.Rebind(second);
    // Statement 16 unticked in the second export: its writer does not run, so no flag is set.
    DeclarationTicks ticks = AlwaysTicks();
    ticks[6] = false;
    run.Run({true}, ticks);
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported) << run.ErrorTexts().join('\n').toStdString();
    EXPECT_TRUE(run.ErrorTexts().isEmpty());
    EXPECT_FALSE(run.m_export.Flags().FExportSh20P1);
    EXPECT_FALSE(run.m_export.PagesWritten().contains("SH20P1"));
    EXPECT_EQ(run.SavedPages(), QStringList({"SH16P1", "SH99"}));
    EXPECT_EQ(run.SavedAmount("SH16P1"), 0);
}

TEST(DeclarationExport, AlwaysExportedItemsGiveMaximumNineNeverPassed) {
    ExportRun run;
    run.Run();
    EXPECT_EQ(run.m_export.ProgressMax(), 9);
    EXPECT_EQ(run.m_view.maxSeen, 9);
    EXPECT_FALSE(run.m_view.positionPassedMax);
    EXPECT_LE(run.m_export.ProgressPosition(), 9);
}

TEST(DeclarationExport, DefinitionAndSignatoryChecksStopBeforeAnything) {
    // The signatory balloons are reached where the definition check does not ask for the signatory
    // (type M); the first empty field wins.
    struct Case {
        const char *name;
        char type;
        void (*change)(CompanyDefinition &);
        DeclarationExportOutcome outcome;
        const char *balloonControl;
        const char *balloonText;
    } cases[] = {
        {"no company name", 'C', [](CompanyDefinition &d) { d.CompName.clear(); },
         DeclarationExportOutcome::DefinitionIncomplete, nullptr, nullptr},
        {"no signatory name", 'M', [](CompanyDefinition &d) { d.DBMnName.clear(), d.DBMnRef.clear(); },
         DeclarationExportOutcome::SignatoryMissing, "DBMnName", "الرجاء إدخال إسم الموقع عن الشركة"},
        {"no capacity", 'M', [](CompanyDefinition &d) { d.DBMnRef.clear(); },
         DeclarationExportOutcome::SignatoryMissing, "DBMnRef", "الرجاء إدخال الصفة"},
        {"no registration", 'M', [](CompanyDefinition &d) { d.DbMnTasjil.clear(); },
         DeclarationExportOutcome::SignatoryMissing, "DbMnTasjil", "الرجاء إدخال رقم التسجيل"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        ExportRun run;
        DeclarationExportRequest r = run.Request();
        r.CompanyType = QLatin1Char(c.type);
        c.change(r.Company);
        scriptedPrompts().answer({true});
        run.m_export.Run(r);
        EXPECT_EQ(run.m_export.Outcome(), c.outcome);
        EXPECT_EQ(run.m_view.definition.has_value(), !c.balloonControl);
        if (c.balloonControl) {
            EXPECT_EQ(run.m_view.balloonControls, QStringList{QString::fromUtf8(c.balloonControl)});
            EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Balloon), QStringList{QString::fromUtf8(c.balloonText)});
            EXPECT_EQ(scriptedPrompts().all().back().caption, QStringLiteral("Zelvana"));
            EXPECT_EQ(run.m_export.Errors().RowCount(), 2);  // the header row only
        } else {
            EXPECT_EQ(run.m_export.Errors().RowCount(), 1);
        }
        EXPECT_FALSE(run.m_first.StoredMonthsLate(run.m_ws, kYear).has_value());
        EXPECT_EQ(run.m_view.finished, 1);
    }
}

TEST(DeclarationOutputFiles, PruningRemovesEveryUnselectedPageAndNothingElse) {
    const QStringList order = {"SH1P1", "SH18P1", "SH21", "SH22", "SH29", "SH30", "SH99", "SH53"};
    std::vector<TemplateFragment> pages;
    for (const QString &c : order) pages.push_back(TestPage(c));
    const std::unique_ptr<pugi::xml_document> doc = Template(order, pages);
    DeclarationTicks ticks{};
    ticks[30] = true;  // "ش 53"
    ExportFlags flags;
    flags.FExportSh29 = true;
    RemoveUnselectedPages(*doc, ticks, flags);
    QStringList left;
    const Attached_FormList list = GetDSAssesment(*doc).Get_Assessment().Get_Attached_Form();
    for (int i = 0; i < list.Count(); ++i) left << list.Get_Item(i).Get_FormNo();
    EXPECT_EQ(left, QStringList({"SH1P1", "SH18P1", "SH29", "SH99", "SH53"}));
}

TEST(DeclarationOutputFiles, EncrypterFromSettingOrBesideTheProgram) {
    std::unique_ptr<QSettings> key;
    ASSERT_TRUE(OpenSettingsKey(key, QString(), kSettingsKeyCreate));
    key->remove(QLatin1String(kEncrypterPathSetting));
    key->sync();
    EXPECT_EQ(EncrypterProgramPath(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kEncrypterProgramName)));
    // A folder name with a quote and blanks reaches the program unchanged, as one argument.
    const QString named = QStringLiteral("/opt/my \"tools\"/enc");
    key->setValue(QLatin1String(kEncrypterPathSetting), named);
    key->sync();
    EXPECT_EQ(EncrypterProgramPath(), named);
    FakeEncrypter fake;
    const QString decl = QStringLiteral("/tmp/a \"b\"\\c/XMLFileDeclared_1.XML");
    RunDeclarationEncrypter(decl, QStringLiteral("/tmp/none/out.Encrypt"), [](const EncryptionResult &) {});
    EXPECT_EQ(fake.program, named);
    EXPECT_EQ(fake.arguments.value(0), decl);
    key->remove(QLatin1String(kEncrypterPathSetting));
    key->sync();
}

// An encrypter that the system cannot start (missing, or a file that is no program): the cause says so
// in Arabic, naming the program, without the system's English words ("execvp: ...").
TEST(DeclarationOutputFiles, AnEncrypterThatCannotStartIsSaidInArabic) {
    QTemporaryDir dir;
    const QString notProgram = dir.filePath(QStringLiteral("enc.txt"));
    QFile text(notProgram);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a program");
    text.close();
    std::unique_ptr<QSettings> key;
    ASSERT_TRUE(OpenSettingsKey(key, QString(), kSettingsKeyCreate));
    for (const QString &program : {dir.filePath(QStringLiteral("missing/enc")), notProgram}) {
        SCOPED_TRACE(program.toStdString());
        key->setValue(QLatin1String(kEncrypterPathSetting), program);
        key->sync();
        std::optional<EncryptionResult> result;
        RunDeclarationEncrypter(dir.filePath(QStringLiteral("XMLFileDeclared_1.XML")), dir.filePath(QStringLiteral("out.Encrypt")),
                                [&result](const EncryptionResult &aResult) { result = aResult; });
        ASSERT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 20000));
        EXPECT_FALSE(result->Succeeded);
        QString cause = result->Cause;
        EXPECT_TRUE(cause.contains(QDir::toNativeSeparators(program))) << cause.toStdString();
        cause.remove(QDir::toNativeSeparators(program));
        EXPECT_FALSE(cause.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << cause.toStdString();
        EXPECT_TRUE(cause.contains(QStringLiteral("تعذّر تشغيل البرنامج"))) << cause.toStdString();
    }
    key->remove(QLatin1String(kEncrypterPathSetting));
    key->sync();
}

TEST(DeclarationExport, TemplateErrorEndsTheExportWithItsMessage) {
    ExportRun run([]() -> std::unique_ptr<pugi::xml_document> { throw DeclarationTemplateError("SH1P1.page line 2"); });
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Failed);
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList{"SH1P1.page line 2"});
    EXPECT_FALSE(run.m_export.Running());
    EXPECT_EQ(run.m_view.finished, 1);
    EXPECT_TRUE(QDir(run.m_out.path()).entryList(QDir::Files).isEmpty());
    // The next click runs again.
    run.Run();
    EXPECT_EQ(run.m_view.finished, 2);
}

namespace {

QStringList RowsOf(const ExportRun &aRun, const QString &aStatement) {
    QStringList rows;
    for (const QString &row : aRun.ErrorTexts())
        if (row.startsWith(aStatement + " | ")) rows << row;
    return rows;
}

}  // namespace

TEST(DeclarationExport, StatementSixteenPagesRunSilentOverAnAgreeingCompany) {
    ExportRun run;
    run.m_export.SetWriterLookup(&FindPageWriter);
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported) << run.ErrorTexts().join('\n').toStdString();
    EXPECT_TRUE(run.m_export.PagesWritten().contains("SH16P1"));
    EXPECT_TRUE(run.m_export.PagesWritten().contains("SH16P2"));
    const QStringList saved = run.SavedPages();
    EXPECT_TRUE(saved.contains("SH16P1") && saved.contains("SH16P2"));
    // Nothing forced statements 20 and 23, and their items are unticked.
    EXPECT_FALSE(saved.contains("SH20P1"));
    EXPECT_FALSE(saved.contains("SH23P2"));
    EXPECT_FALSE(run.m_view.positionPassedMax);
    EXPECT_EQ(run.m_view.highestPosition, run.m_view.maxSeen);
}

// Rows 570 and 880 force statements 20 and 23 into an export whose items 8 and 11 are unticked.
TEST(DeclarationExport, StatementSixteenResultsForceStatementsTwentyAndTwentyThree) {
    ExportRun run;
    run.m_export.SetWriterLookup(&FindPageWriter);
    run.m_first.AddBalance(run.m_ws, kYear, "6511", "651", 100, 0, 100, 0);
    run.m_first.AddBalance(run.m_ws, kYear, "7751", "999", 0, 200, 0, 200);
    run.m_first.AddListCell("CH16_570_1", kYear, "6511");
    run.m_first.AddListCell("CH16_880_1", kYear, "7751");
    // Statement 20 page 1 carries the depreciation: its empty page 2 then leaves box 570 unchallenged.
    run.m_first.AddCell("CH20_1_9", kYear, 100);
    const DeclarationTicks ticks = AlwaysTicks();
    ASSERT_FALSE(ticks[8]);
    ASSERT_FALSE(ticks[11]);
    run.Run({true}, ticks);
    for (const char *page : {"SH16P1", "SH16P2", "SH20P1", "SH20P2", "SH23P2"})
        EXPECT_TRUE(run.m_export.PagesWritten().contains(page)) << page;
    // Row 570 agrees with account 651; row 880 is missing from statement 14.
    EXPECT_TRUE(RowsOf(run, QStringLiteral("ش16 ص1")).isEmpty()) << RowsOf(run, QStringLiteral("ش16 ص1")).join('\n').toStdString();
    EXPECT_EQ(RowsOf(run, QStringLiteral("ش14")).filter(QStringLiteral("880")).size(), 1)
        << run.ErrorTexts().join('\n').toStdString();
    EXPECT_FALSE(run.m_view.positionPassedMax);
}

// The pages of the compiled-in template read what earlier pages of the same export leave: the
// whole export runs here over small companies whose statements are linked by their account lists.
namespace {

// Rows compared as text, one a line, for readable failures.
std::string Lines(const QStringList &aRows) { return aRows.join('\n').toStdString(); }

// The real writers but statement 16's: the companies below carry statements 11 to 14 only, and
// statement 16's own agreement with them is the subject of its pages' tests.
const PageWriter *WithoutStatement16(const QString &aCode) {
    if (aCode == QLatin1String("SH16P1") || aCode == QLatin1String("SH16P2")) return &kMark;
    return FindPageWriter(aCode);
}

// A partnership's profit of 530 with the statements that carry it: revenues 500 (701) and 100
// (781), depreciation 70 (681, also statement 16's 850 (2)), the result in statement 11 page 2
// against a fixed asset of 530, statement 14 row 120 holding it in column (2) and the year's cash
// change in row 530.
void ProfitCompany(ExportRun &aRun, double aCashFlowResult = 530) {
    aRun.m_partnership = true;
    Company &c = aRun.m_first;
    c.AddBalance(aRun.m_ws, kYear, "7011", "701", 0, 500, 0, 500);
    c.AddBalance(aRun.m_ws, kYear, "6811", "681", 70, 0, 70, 0);
    c.AddBalance(aRun.m_ws, kYear, "7811", "781", 0, 100, 0, 100);
    c.AddBalance(aRun.m_ws, kYear, "2111", "211", 530, 0, 530, 0);
    c.AddCell("CH12_700_2", "7011");
    c.AddCell("CH12_131_1", "7011");
    c.AddCell("CH12_681_1", "6811");
    c.AddCell("CH122_781_2", "7811");
    c.AddCell("CH11_130_1", "7011\r\n7811\r\n6811");
    c.AddCell("CH11_210_1", "2111");
    c.AddCell("CH14_120_2", QString(), aCashFlowResult);
    c.AddCell("CH14_530_1", QString(), aCashFlowResult);
}

// The compiled-in template with the two statement 12 pages in the other order.
std::unique_ptr<pugi::xml_document> Statement12Swapped() {
    auto doc = LoadDeclarationTemplate();
    pugi::xml_node assessment = GetDSAssesment(*doc).Get_Assessment().node();
    pugi::xml_node p1 = assessment.find_child_by_attribute("Attached_Form", "FormNo", "SH12P1");
    pugi::xml_node p2 = assessment.find_child_by_attribute("Attached_Form", "FormNo", "SH12P2");
    assessment.insert_move_before(p2, p1);
    return doc;
}

}  // namespace

TEST(DeclarationExportPages, BalanceSheetPageTwoChecksItsTotalsAgainstPageOneOfTheSameExport) {
    const QString kP1 = QStringLiteral("ش11 ص2 | الخانة 600(5) = الخانة 600(3) – الخانة 600(4) والخانة 600(5) = الخانة 790(7) من ش11ص2 |  | ");
    const QString kP2 = QStringLiteral("ش11 ص2 | الخانة 600(6) = الخانة 490(6) + الخانة 550(6) ولخانة 600(6)= الخانة 790(8) من ش11 ص2 |  | ");
    const struct {
        const char *name;
        double liabilities, previousLiabilities;
        QStringList rows;
    } cases[] = {
        {"balanced", 1000, 800, {}},
        {"liabilities 0.0005 above the assets", 1000.0005, 800, {}},
        {"liabilities 0.01 above the assets", 1000.01, 800, {kP1}},
        {"previous-year liabilities 0.0001 above the assets", 1000, 800.0001, {kP2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        ExportRun run;
        Company &co = run.m_first;
        // A fixed asset (190) against capital (610), this year and the year before.
        co.AddBalance(run.m_ws, kYear, "2111", "211", 1000, 0, 1000, 0);
        co.AddBalance(run.m_ws, kYear, "1011", "101", 0, c.liabilities, 0, c.liabilities);
        co.AddBalance(run.m_ws, kYear - 1, "2111", "211", 800, 0, 800, 0);
        co.AddBalance(run.m_ws, kYear - 1, "1011", "101", 0, c.previousLiabilities, 0, c.previousLiabilities);
        co.AddCell("CH11_210_1", "2111");
        co.AddCell("CH11_210_4", "2111");
        co.AddCell("CH11_101_1", "1011");
        co.AddCell("CH11_101_2", "1011");
        run.Run();
        EXPECT_TRUE(run.m_export.PagesWritten().contains("SH11P1"));
        EXPECT_TRUE(run.m_export.PagesWritten().contains("SH11P2"));
        EXPECT_EQ(Lines(RowsOf(run, QStringLiteral("ش11 ص1"))), Lines(QStringList()));
        EXPECT_EQ(Lines(RowsOf(run, QStringLiteral("ش11 ص2"))), Lines(c.rows));
        if (c.rows.isEmpty()) {
            EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported) << run.ErrorTexts().join('\n').toStdString();
            EXPECT_TRUE(run.SavedPages().contains("SH11P2"));
        } else {
            EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Errors);
            EXPECT_FALSE(QFile::exists(run.DeclarationPath()));
        }
    }
}

TEST(DeclarationExportPages, StatementsTwelveThirteenAndFourteenThatAgreeExportWithoutRows) {
    // Statement 13's box 210 and statement 14's row 120 (2) compare with the sums of this export's
    // statement 12 pages: 0 would not match the profit of 530.
    ExportRun run;
    run.m_export.SetWriterLookup(&WithoutStatement16);
    ProfitCompany(run);
    run.Run();
    EXPECT_EQ(Lines(run.ErrorTexts()), Lines(QStringList()));
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    EXPECT_DOUBLE_EQ(run.m_export.Values().FSumAmount470p1.toDouble(), 530);
    for (const char *page : {"SH12P1", "SH12P2", "SH13", "SH14"})
        EXPECT_TRUE(run.m_export.PagesWritten().contains(page)) << page;
}

TEST(DeclarationExportPages, StatementFourteenDisagreeingWithStatementTwelveGetsItsRow) {
    ExportRun run;
    run.m_export.SetWriterLookup(&WithoutStatement16);
    ProfitCompany(run, 529);
    run.Run();
    EXPECT_EQ(Lines(run.ErrorTexts()), Lines(QStringList({QStringLiteral("ش14 | الخانة 120 (2)  = الخانة 470 (3) ش 12 ص1 | قيمة خاطئة | 120")})));
    EXPECT_FALSE(QFile::exists(run.DeclarationPath()));
}

TEST(DeclarationExportPages, StatementTwelvePageTwoBeforePageOneReadsClearedSums) {
    // The same engine exports twice: page 1 first, then page 2 first. The second export's page 2
    // reads 0, not the sums its page 1 left in the first export.
    bool swapped = false;
    ExportRun run([&swapped] { return swapped ? Statement12Swapped() : LoadDeclarationTemplate(); });
    run.m_export.SetWriterLookup(&WithoutStatement16);
    ProfitCompany(run);
    run.Run();
    ASSERT_EQ(Lines(run.ErrorTexts()), "");
    swapped = true;
    run.Run();
    // Page 2's checks against boxes 470 and 480 of page 1 fail, with 0 in their place; statements 13
    // and 14, after page 1, read its sums.
    const QString k660 = QStringLiteral("ش11ص2 | الخانة 660 ( 7 ) = الخانة 470 ( 3 ) من ش 12 ص 1 - الخانة 400 ( 3 ) من ش 12 ص2 | "
                                        "قيمة غير صحيحة | 660(7)");
    const QString k480 = QStringLiteral("ش12ص2 | الخانة 470 (3)من ش 12 ص 2 =الخانة 470 (4)من ش 12 ص 2 =الخانة 480 (3)من ش 12 ص 1 "
                                        "=الخانة 480 (4)من ش 12 ص1 | قيمة غير صحيحة | ");
    EXPECT_EQ(Lines(run.ErrorTexts()), Lines({k660, k480 + "470(3)", k480 + "470(4)"}));
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Errors);
}

TEST(DeclarationExportPages, StatementThirteenLine38KeepsStatement29WithItsItemUnticked) {
    for (const double provisions : {0.0, 250.0}) {
        SCOPED_TRACE(provisions);
        scriptedPrompts().clear();
        ExportRun run;
        run.m_partnership = true;
        // The provisions not accepted (line 38, box 440): statement 29's one provision, opened and
        // taken back in the year.
        run.m_first.AddCell("CH13_19", QString(), provisions);
        if (provisions != 0) {
            run.m_first.AddCell("CH29_7_1", QString(), 0, QStringLiteral("مؤونة"));
            run.m_first.AddCell("CH29_7_2", QString(), provisions);
            run.m_first.AddCell("CH29_7_4", QString(), provisions);
        }
        run.Run();  // item 14 ("ش 29") is not ticked
        EXPECT_EQ(Lines(run.ErrorTexts()), Lines(QStringList()));
        ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        EXPECT_EQ(run.m_export.Flags().FExportSh29, provisions != 0);
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH29"), provisions != 0);
        EXPECT_EQ(run.SavedPages().contains("SH29"), provisions != 0);
    }
}

TEST(DeclarationExportPages, OffshoreBoxesAreClearedAlsoWhenTheExportStopsWithErrors) {
    for (const bool stops : {false, true}) {
        SCOPED_TRACE(stops);
        scriptedPrompts().clear();
        ExportRun run;
        run.m_offshore = true;
        run.m_first.AddCell("CH1_110", QString(), 5000);
        run.m_first.AddCell("CH1_127", QString(), 300);
        if (stops) run.m_first.AddBalance(run.m_ws, kYear, "4011", "401", -5, 0, 0, 0);
        run.Run();
        EXPECT_EQ(run.m_export.Outcome(), stops ? DeclarationExportOutcome::Errors : DeclarationExportOutcome::Exported);
        EXPECT_EQ(run.m_first.StoredAmount("CH1_110"), 0.0);
        EXPECT_EQ(run.m_first.StoredAmount("CH1_127"), 0.0);
    }
}

// The pages of statements 18 and 20 in the whole export, with the real pages before them that they
// read: statement 16's box 570 forcing statement 20, statement 18's box 880 forcing statement 23.
namespace {

QStringList RowsMentioning(const ExportRun &aRun, const QStringList &aWords) {
    QStringList rows;
    for (const QString &row : aRun.ErrorTexts())
        for (const QString &word : aWords)
            if (row.contains(word)) {
                rows << row;
                break;
            }
    return rows;
}

// Every amount of a page of the saved declaration; empty without the file or the page.
std::vector<double> SavedAmounts(const ExportRun &aRun, const QString &aPage) {
    pugi::xml_document doc;
    std::vector<double> amounts;
    if (!LoadDeclarationDocument(aRun.DeclarationPath(), doc)) return amounts;
    const Attached_FormList pages = GetDSAssesment(doc).Get_Assessment().Get_Attached_Form();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Get_Item(i).Get_FormNo() == aPage) {
            const FCList lines = pages.Get_Item(i).Get_FC();
            for (int l = 0; l < lines.Count(); ++l) amounts.push_back(lines.Get_Item(l).Get_Submitted_AMT());
        }
    return amounts;
}

}  // namespace

TEST(DeclarationExportPages, Statement20FollowsBox570AndAnEmptyPage2ClearsItsFlag) {
    const QString k300_9 = QStringLiteral(
        "ش20 ص1 | الخانة 300 (9) =الخانة 220 من ش 13 إذا كانت الخانة 300 (9) من ش 20ص 2 تساوي صفر | قيمة خاطئة | 300(9)");
    const QString k570 = QStringLiteral(
        "ش16 ص1 | الخانة 570 (2)  = الخانة 300 (9) من ش 20 ص 2= [ الخانة 651 الخانة(3) – الخانة 651 (4) ] من ش15 | قيمة "
        "غير صحيحة | 570(2)");
    const struct {
        const char *name;
        double box570;       // through account 651, also statement 13's box 220
        double page1Box300;  // box 300 (9) of page 1
        bool item8;
        bool built;
        QStringList rows;
        bool flag2;
    } cases[] = {
        {"box 570 matched by page 1, item 8 unticked", 100, 100, false, true, {}, false},
        {"box 570 matched by page 1, item 8 ticked", 100, 100, true, true, {}, false},
        {"box 570 with statement 20 never filled", 100, 0, false, true, {k300_9, k570}, false},
        {"box 570 of 0, item 8 unticked", 0, 0, false, false, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExportRun run;
        run.m_export.SetWriterLookup(&FindPageWriter);
        if (c.box570 != 0) {
            run.m_first.AddBalance(run.m_ws, kYear, "6511", "651", c.box570, 0, c.box570, 0);
            run.m_first.AddListCell("CH16_570_1", kYear, "6511");
        }
        if (c.page1Box300 != 0) run.m_first.AddCell("CH20_1_9", kYear, c.page1Box300);
        DeclarationTicks ticks = AlwaysTicks();
        ticks[8] = c.item8;
        run.Run({true}, ticks);
        for (const char *page : {"SH20P1", "SH20P2"})
            EXPECT_EQ(run.m_export.PagesWritten().contains(page), c.built) << page;
        EXPECT_EQ(Lines(RowsMentioning(run, {"ش20", "570(2)", "300(9)"})), Lines(c.rows));
        EXPECT_EQ(run.m_export.Flags().FExportSh20P1, c.built);
        // Cleared by the empty page 2: unless item 8 is ticked, the saved file leaves it out.
        EXPECT_EQ(run.m_export.Flags().FExportSh20P2, c.flag2);
    }
}

TEST(DeclarationExportPages, Statement18PagesAreAlwaysInTheFileAndFilledOnlyWithTheirItem) {
    // Item 7 ticked over an empty company: statements 16 and 18 agree at 0.
    {
        ExportRun run;
        run.m_export.SetWriterLookup(&FindPageWriter);
        DeclarationTicks ticks = AlwaysTicks();
        ticks[7] = true;
        run.Run({true}, ticks);
        EXPECT_EQ(Lines(run.ErrorTexts()), Lines(QStringList()));
        EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        const QStringList saved = run.SavedPages();
        EXPECT_TRUE(saved.contains("SH18P1") && saved.contains("SH18P2"));
    }
    // A gain of 200 in box 880 (3) of statement 18, on an account no other statement lists.
    for (const bool item7 : {false, true}) {
        SCOPED_TRACE(item7 ? "item 7 ticked" : "item 7 unticked");
        ExportRun run;
        run.m_export.SetWriterLookup(&FindPageWriter);
        run.m_first.AddBalance(run.m_ws, kYear, "1991", "999", 0, 200, 0, 200);
        run.m_first.AddListCell("CH18_880_2", kYear, "1991");
        DeclarationTicks ticks = AlwaysTicks();
        ASSERT_FALSE(ticks[11]);
        ticks[7] = item7;
        run.Run({true}, ticks);
        EXPECT_EQ(run.m_export.Values().FSumAmountRpt18p2_880_3.toDouble(), item7 ? 200 : 0);
        EXPECT_EQ(run.m_export.Flags().FExportSh23, item7);
        EXPECT_EQ(run.m_export.PagesWritten().contains("SH23P2"), item7);
        if (item7) {
            // Statement 16 never saw the gain: box 940 (4) and statement 13's box 495 disagree.
            EXPECT_FALSE(RowsMentioning(run, {"ش18 ص2"}).isEmpty()) << Lines(run.ErrorTexts());
        } else {
            EXPECT_EQ(Lines(run.ErrorTexts()), Lines(QStringList()));
            for (const char *page : {"SH18P1", "SH18P2"}) {
                const std::vector<double> amounts = SavedAmounts(run, page);
                EXPECT_FALSE(amounts.empty()) << page;
                for (const double a : amounts) EXPECT_EQ(a, 0) << page;
            }
        }
    }
}
// Statement 51's turnover against statement 12 of the same export: the profit company sells 500.
TEST(DeclarationExportPages, Statement51AgreeingWithStatement12ExportsWithoutItsRow) {
    for (const double sales : {500.0, 450.0}) {
        SCOPED_TRACE(sales);
        ExportRun run;
        run.m_export.SetWriterLookup(&WithoutStatement16);
        ProfitCompany(run);
        run.m_first.AddCell("CH51_1_2", QString(), sales);
        DeclarationTicks ticks = AlwaysTicks();
        ticks[28] = true;
        run.Run({true}, ticks);
        EXPECT_TRUE(run.m_export.PagesWritten().contains("SH51"));
        if (sales == 500) {
            EXPECT_EQ(Lines(run.ErrorTexts()), Lines(QStringList()));
            EXPECT_TRUE(run.SavedPages().contains("SH51"));
        } else {
            EXPECT_EQ(Lines(run.ErrorTexts()),
                      Lines({QStringLiteral("ش51 | الخانة 690 = الخانة 620 + الخانة 670 - الخانة 680 = الخانة 150 (4) "
                                            "من ش 12 ص 2 | قيمة غير صحيحة | 690")}));
        }
    }
}

// A balanced capital company whose statements 11, 12, 13, 14, 16 and page 3 of statement 1 hold what
// their screens design and compute, with depreciation, provisions against stock and customers, a loss
// carried forward and royalties paid to a non-resident: no rule of the balance sheet, the result
// statements, the trial balance or statement 26 finds anything. The only rows are those of what the
// company still has to type: its depreciation table (statement 20) and the tax result of statement 13 on
// page 3 of statement 1. (The loss carried forward against the capital is read by the cash flow as moved
// without cash, and said beside its line.)
TEST(DeclarationExportPages, BalancedCompanyWithTheDesignListsGetsNoUndeservedRow) {
    ExportRun run;
    run.m_export.SetWriterLookup(&FindPageWriter);
    Company &c = run.m_first;
    const struct {
        const char *account, *templ;
        double debit, credit;
    } rows[] = {
        {"1011", "101", 0, 118000}, {"1251", "125", 20000, 0}, {"2241", "224", 60000, 0}, {"2821", "282", 0, 12000},
        {"3701", "370", 30000, 0},  {"3971", "397", 0, 3000},  {"4111", "411", 25000, 0}, {"4911", "491", 0, 2000},
        {"4011", "401", 0, 15000},  {"5121", "512", 23000, 0}, {"7011", "701", 0, 80000}, {"6011", "601", 50000, 0},
        {"6511", "651", 6000, 0},   {"6551", "655", 5000, 0},  {"6251", "625", 11000, 0},
    };
    for (const auto &r : rows) c.AddBalance(run.m_ws, kYear, r.account, r.templ, r.debit, r.credit, r.debit, r.credit);
    ASSERT_TRUE(PrepareBalanceToBePrinted(run.m_ws, kYear));
    const CellContext cells = CellContext(run.m_ws).WithWorkingYear(kYear);
    // Royalties of 10,000 paid to a non-resident, and their tax (statement 26 box 300) typed in box 125.
    c.AddCell(QStringLiteral("CH26_1_1"), kYear, 10000);
    c.AddCell(QStringLiteral("CH1_125"), kYear, 10000);
    // The statements opened in the order their figures flow: 13 from 12, 14 from 11 and 12, page 3 of
    // statement 1 from 13.
    for (const auto &declaration : {TFOV_CH11::Declaration(), TFOv_CH12::Declaration(), TFOV_CH16::Declaration(),
                                    TFCh13::Declaration(), TFOV_CH14::Declaration(), TFPage3::Declaration()})
        ScreenCells::Headless(declaration, cells);
    DeclarationTicks ticks = AlwaysTicks();
    ticks[13] = true;  // statement 26
    run.Run({true}, ticks);
    const QStringList typedByTheUser = {
        QStringLiteral("ش1 ص3 | على الخانة 101 في ش1ص3  أن تساوي الخانة 700 من ش13 في حال كانت الخانة  700  من ش 13 "
                       "أكبر أو تساوي صفر | قيمة خاطئة | 101"),
        QStringLiteral("ش20 ص1 | الخانة 300 (9) =الخانة 220 من ش 13 إذا كانت الخانة 300 (9) من ش 20ص 2 تساوي صفر | قيمة "
                       "خاطئة | 300(9)"),
        QStringLiteral("ش16 ص1 | الخانة 570 (2)  = الخانة 300 (9) من ش 20 ص 2= [ الخانة 651 الخانة(3) – الخانة 651 (4) ] "
                       "من ش15 | قيمة غير صحيحة | 570(2)"),
    };
    EXPECT_EQ(Lines(run.ErrorTexts()), Lines(typedByTheUser));
    for (const char *page : {"SH11P1", "SH11P2", "SH12P1", "SH12P2", "SH15P1", "SH16P1", "SH16P2", "SH26"})
        EXPECT_TRUE(run.m_export.PagesWritten().contains(page)) << page;
    // Box 600 (5): the net assets the liabilities of page 2 matched.
    EXPECT_EQ(run.m_export.Values().FSumAmountCh11p1_41, TAmount::fromInt(121000));
    EXPECT_EQ(run.m_export.Values().FRep_Sh26_210, TAmount::fromInt(10000));
}

// A balanced capital company of partners' current accounts and capital alone, in both years, numbered
// 4511 and 4512 under the template's 451DB and 451CR, its statement 11 opened as the user opens it:
// the saved declaration carries the same partner amounts on the balance sheet (lines 500 and 710) and
// in the trial balance (lines 1607 and 1614), and no rule of either finds anything.
TEST(DeclarationExportPages, PartnersCurrentAccountsAgreeOnTheBalanceSheetAndTheTrialBalance) {
    ExportRun run;
    run.m_export.SetWriterLookup(&FindPageWriter);
    for (const int year : {kYear - 1, kYear})
        for (const test::SheetAccount &a : test::kCapitalPartners)
            run.m_first.AddBalance(run.m_ws, year, QLatin1String(a.code), QLatin1String(a.templ), a.Debit(), a.Credit(),
                                   a.Debit(), a.Credit());
    ASSERT_TRUE(PrepareBalanceToBePrinted(run.m_ws, kYear));
    ScreenCells::Headless(TFOV_CH11::Declaration(), CellContext(run.m_ws).WithWorkingYear(kYear));
    run.Run();
    ASSERT_TRUE(QFile::exists(run.DeclarationPath()));
    const struct {
        const char *page;
        int line;
        const char *text;
    } saved[] = {
        // Box 500 (3), (5) and (6), the total assets of both years.
        {"SH11P1", 20, "800"}, {"SH11P1", 22, "800"}, {"SH11P1", 1524, "800"}, {"SH11P1", 41, "800"},
        // Box 710 (7) and (8), the total liabilities of both years.
        {"SH11P2", 57, "500"}, {"SH11P2", 1550, "500"}, {"SH11P2", 64, "800"}, {"SH11P2", 1552, "800"},
        // The partners' accounts of the trial balance: their numbers, balances and previous balances.
        {"SH15P4", 1607, "4511"}, {"SH15P4", 1610, "800"}, {"SH15P4", 1612, "800"},
        {"SH15P4", 1614, "4512"}, {"SH15P4", 46, "500"}, {"SH15P4", 48, "500"},
    };
    for (const auto &e : saved)
        EXPECT_EQ(run.SavedLine(QLatin1String(e.page), e.line), QLatin1String(e.text)) << e.page << " " << e.line;
    EXPECT_EQ(Lines(run.ErrorTexts()), Lines({}));
}

namespace {

// What the export told, without the roll-up's note on a year without a trial balance (the test
// companies have none).
QStringList ExportMessages() {
    QStringList said = scriptedPrompts().texts(RecordedPrompt::Message);
    said.removeAll(kNothingToPrint);
    return said;
}

// An export of one test page whose encrypter copies the declaration, run once: the day's pair stands.
std::unique_ptr<ExportRun> RunWithAPair() {
    auto run = std::make_unique<ExportRun>([] { return Template({"SH99"}, {TestPage("SH99")}); });
    run->m_encrypter.behaviour = FakeEncrypter::Copies;
    run->Run();
    return run;
}

// The names in aFolder, hidden ones included.
QStringList NamesIn(const QString &aFolder) {
    return QDir(aFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void PutFile(const QString &aPath, const QByteArray &aBytes) {
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    file.write(aBytes);
}

// What the user keeps in aFolder: its one file's bytes, or what is wrong.
std::string UsersFolder(const QString &aFolder) {
    if (QFileInfo(aFolder).isSymLink()) return "a link";
    if (!QFileInfo(aFolder).isDir()) return "gone";
    if (NamesIn(aFolder) != QStringList{"mine.txt"}) return "holds " + NamesIn(aFolder).join(", ").toStdString();
    QFile file(QDir(aFolder).filePath("mine.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "unreadable";
}

}  // namespace

// A folder of the user's under a run folder's name, beside the company's folder or inside it, is his:
// no export removes it, answered No, completed or killed; the run takes the other name. Where both
// names hold what the export did not make (folders, links), it stops before writing anything and
// says what stands where.
TEST(DeclarationExport, TheUsersOwnFoldersUnderTheRunFoldersNamesAreNeverRemoved) {
    ExportRun run(&BuiltPagesPlusTests);
    run.m_encrypter.behaviour = FakeEncrypter::Copies;
    const QString folder = run.m_out.path();
    const QString beside = QDir(run.m_out.parent()).filePath(".FIRST.export"), inside = QDir(folder).filePath(".export");
    run.Run();
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    const std::map<QString, QByteArray> earlier = ExportFolderBytes(folder);

    PutFile(QDir(beside).filePath("mine.txt"), "beside");
    scriptedPrompts().clear();
    run.Run({false});
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Declined);
    EXPECT_EQ(UsersFolder(beside), "beside");

    scriptedPrompts().clear();
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    EXPECT_EQ(UsersFolder(beside), "beside");
    EXPECT_FALSE(QFileInfo::exists(inside));

    // Killed once its pair is in: the run folder it made inside stays, and goes at the next start.
    run.m_export.SetStepHook([](ExportFileStep aStep) { return aStep != ExportFileStep::EncryptedMovedIn; });
    scriptedPrompts().clear();
    run.Run();
    ASSERT_TRUE(QFileInfo(inside).isDir());
    bool leftAtStart = true;
    run.m_export.SetStepHook([&](ExportFileStep aStep) {
        if (aStep == ExportFileStep::LeftoversRemoved) leftAtStart = QFileInfo::exists(inside);
        return true;
    });
    scriptedPrompts().clear();
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    EXPECT_FALSE(leftAtStart);
    EXPECT_EQ(UsersFolder(beside), "beside");
    run.m_export.SetStepHook(nullptr);

    // His folder inside: the run goes beside.
    ASSERT_TRUE(QDir(beside).removeRecursively());
    PutFile(QDir(inside).filePath("mine.txt"), "inside");
    scriptedPrompts().clear();
    run.Run();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    EXPECT_EQ(UsersFolder(inside), "inside");
    EXPECT_FALSE(QFileInfo::exists(beside));
    const std::map<QString, QByteArray> before = ExportFolderBytes(folder);

    // Both names taken: by his folders, then by links to folders elsewhere.
    QTemporaryDir elsewhere;
    for (const bool links : {false, true}) {
        SCOPED_TRACE(links ? "links" : "folders");
        if (links) {
            ASSERT_TRUE(QDir(beside).removeRecursively() && QDir(inside).removeRecursively());
            PutFile(QDir(elsewhere.path()).filePath("one/mine.txt"), "one");
            PutFile(QDir(elsewhere.path()).filePath("two/mine.txt"), "two");
            ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath("one"), beside));
            ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath("two"), inside));
        } else {
            PutFile(QDir(beside).filePath("mine.txt"), "beside");
        }
        scriptedPrompts().clear();
        run.Run();
        EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Failed);
        const QStringList messages = ExportMessages();
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        const QString what = links ? QStringLiteral("رابط") : QStringLiteral("مجلد");
        EXPECT_TRUE(messages[0].startsWith(FormatStr(kNoExportFolderMessage, {QDir::toNativeSeparators(folder)})))
            << messages[0].toStdString();
        for (const QString &place : {beside, inside})
            EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(place) + ": يوجد بهذا الاسم " + what)) << messages[0].toStdString();
        EXPECT_FALSE(messages[0].contains(QStringLiteral("خطأ في النظام"))) << messages[0].toStdString();
        EXPECT_TRUE(ExportFolderBytes(folder) == before) << ExportFolderNames(ExportFolderBytes(folder));
        EXPECT_EQ(UsersFolder(beside), links ? "a link" : "beside");
        EXPECT_EQ(UsersFolder(inside), links ? "a link" : "inside");
        if (links) {
            EXPECT_EQ(UsersFolder(QDir(elsewhere.path()).filePath("one")), "one");
            EXPECT_EQ(UsersFolder(QDir(elsewhere.path()).filePath("two")), "two");
        }
    }
    EXPECT_EQ(earlier.size(), 2u);
}

// Two exports of one company at once (the program started twice): the second is refused, saying so,
// and touches nothing of the first, which completes with its own pair; once the first has ended the
// second may run.
TEST(DeclarationExport, ASecondExportOfTheSameCompanyWhileOneRunsIsRefused) {
    const std::unique_ptr<ExportRun> owned = RunWithAPair();
    ExportRun &run = *owned;
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    const QString folder = run.m_out.path();
    const QByteArray earlier = ExportFolderBytes(folder).at(QFileInfo(run.DeclarationPath()).fileName());

    RecordingView otherView;
    DeclarationExport other(run.m_ws, otherView, [] { return kToday; }, [] { return Template({"SH99"}, {TestPage("SH99")}); });
    other.SetWriterLookup(&TestWriters);
    other.SetStatementPreparer([](const CellContext &, QChar, bool) { return std::vector<StatementPreparationFailure>(); });
    QStringList otherSaid;
    std::string firstsFiles;
    bool nested = false;
    run.m_encrypter.whileRunning = [&] {
        if (nested) return;
        nested = true;
        const qsizetype said = scriptedPrompts().texts(RecordedPrompt::Message).size();
        scriptedPrompts().answer({true, true});
        DeclarationExportRequest second = run.Request();
        second.Company.MOFUserID = QStringLiteral("USER-THIRD");
        other.Run(second);
        otherSaid = scriptedPrompts().texts(RecordedPrompt::Message).mid(said);
        otherSaid.removeAll(kNothingToPrint);
        firstsFiles = run.m_out.besideNames().join(", ").toStdString() + " | " +
                      PairState(ExportFolderBytes(folder), earlier, QStringLiteral("USER-SECOND"));
    };
    DeclarationExportRequest first = run.Request();
    first.Company.MOFUserID = QStringLiteral("USER-SECOND");
    scriptedPrompts().clear();
    run.Run(first);
    EXPECT_EQ(other.Outcome(), DeclarationExportOutcome::InUse);
    EXPECT_EQ(otherSaid, QStringList{FormatStr(kExportRunningMessage, {QDir::toNativeSeparators(folder)})});
    EXPECT_EQ(otherView.finished, 1);
    EXPECT_EQ(firstsFiles, "." + QFileInfo(folder).fileName().toStdString() + ".export, FIRST | earlier pair");
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    EXPECT_EQ(PairState(ExportFolderBytes(folder), earlier, QStringLiteral("USER-SECOND")), "new pair");
    EXPECT_EQ(run.m_out.besideNames().join(", ").toStdString(), "FIRST");

    run.m_encrypter.whileRunning = nullptr;
    scriptedPrompts().clear();
    scriptedPrompts().answer({true});
    other.Run(run.Request());
    EXPECT_EQ(other.Outcome(), DeclarationExportOutcome::Exported);
}

// An encrypter that fails, whatever the cause, beside an earlier completed pair: the pair the user could
// already send stays as it was, the new declaration goes in beside it under a name that is not the day's
// declaration's (a further failure takes another), and the message says where, why, and what was kept.
TEST(DeclarationExport, AFailedEncrypterKeepsAnEarlierPairAndTheNewDeclarationBesideIt) {
    const QString aside = "NotEncrypted_XMLFileDeclared_" + kDay;
    for (const auto behaviour : {FakeEncrypter::Missing, FakeEncrypter::ExitsWithOne, FakeEncrypter::WritesNothing}) {
        SCOPED_TRACE(int(behaviour));
        scriptedPrompts().clear();
        const std::unique_ptr<ExportRun> owned = RunWithAPair();
        ExportRun &run = *owned;
        ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
        const QString folder = run.m_out.path();
        const std::map<QString, QByteArray> pair = ExportFolderBytes(folder);

        run.m_encrypter.behaviour = behaviour;
        DeclarationExportRequest request = run.Request();
        for (const QString &user : {QStringLiteral("USER-SECOND"), QStringLiteral("USER-THIRD")}) {
            SCOPED_TRACE(user.toStdString());
            request.Company.MOFUserID = user;
            scriptedPrompts().clear();
            run.Run(request);
            EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::EncryptionFailed);
            const QString name = aside + (user.endsWith("THIRD") ? "(2)" : "") + ".XML";
            std::map<QString, QByteArray> files = ExportFolderBytes(folder);
            ASSERT_TRUE(files.count(name)) << ExportFolderNames(files);
            EXPECT_TRUE(files.at(name).contains(user.toUtf8()));
            for (const auto &[kept, bytes] : pair) EXPECT_EQ(files[kept], bytes) << kept.toStdString();
            EXPECT_EQ(files.size(), user.endsWith("THIRD") ? 4u : 3u) << ExportFolderNames(files);
            const QStringList messages = ExportMessages();
            ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
            EXPECT_TRUE(messages[0].startsWith(kDeclarationSavedMessage + '\n' + QDir(folder).filePath(name) + '\n' +
                                               kNotEncryptedMessage + ": "))
                << messages[0].toStdString();
            EXPECT_TRUE(messages[0].endsWith('\n' + kSavedAsideMessage + '\n' +
                                             FormatStr(kEarlierPairKeptMessage, {run.DeclarationPath(), run.EncryptedPath()})))
                << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(behaviour == FakeEncrypter::WritesNothing
                                                 ? QStringLiteral("لم يكتب البرنامج الملف ZelvanaForOnline_") + kDay + ".Encrypt"
                                                 : run.m_encrypter.program))
                << messages[0].toStdString();
            EXPECT_EQ(run.m_out.besideNames().join(", ").toStdString(), "FIRST");
        }
    }
}

// An encrypter that cannot write its file on a full disk: the message says the disk is full beside
// its exit code, and the earlier pair stays.
TEST(DeclarationExport, AnEncrypterOnAFullDiskIsSaidSoAndTheEarlierPairStays) {
    test::SmallDisk disk(2048);
    if (!disk.WhyNot().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
    QTemporaryDir scripts;
    const QString program = QDir(scripts.path()).filePath("copies");
    PutFile(program, "#!/bin/sh\ncp \"$1\" \"$2\"\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    std::unique_ptr<QSettings> key;
    ASSERT_TRUE(OpenSettingsKey(key, QString(), kSettingsKeyCreate));
    key->setValue(QLatin1String(kEncrypterPathSetting), program);
    key->sync();
    ExportRun run(&BuiltPagesPlusTests);
    const ProcessLauncher fake = SetProcessLauncher(nullptr);
    const QString folder = disk.filePath(QStringLiteral("FIRST"));
    ASSERT_TRUE(QDir().mkpath(folder));
    DeclarationExportRequest request = run.Request();
    request.Folder = folder;
    const auto exportNow = [&] {
        scriptedPrompts().clear();
        run.Run(request);
        ASSERT_TRUE(QTest::qWaitFor([&run] { return !run.m_export.Running(); }, 20000));
    };
    exportNow();
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    const std::map<QString, QByteArray> pair = ExportFolderBytes(folder);
    const qint64 size = QFileInfo(QDir(folder).filePath("XMLFileDeclared_" + kDay + ".XML")).size();
    // Room for the declaration, not for its encrypted copy.
    disk.FillLeaving((size + 4095) / 4096 * 4096 + 4096);
    exportNow();
    SetProcessLauncher(fake);
    key->remove(QLatin1String(kEncrypterPathSetting));
    key->sync();
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::EncryptionFailed);
    const QStringList messages = ExportMessages();
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("بالرمز 1، والقرص ممتلئ"))) << messages[0].toStdString();
    std::map<QString, QByteArray> files = ExportFolderBytes(folder);
    for (const auto &[kept, bytes] : pair) EXPECT_TRUE(files[kept] == bytes) << kept.toStdString();
    EXPECT_TRUE(files.count("NotEncrypted_XMLFileDeclared_" + kDay + ".XML")) << ExportFolderNames(files);
}

// A company's folder that cannot be written: the old file cannot go, the message says why and that the
// earlier pair stays as it was, once; nothing else is changed.
TEST(DeclarationExport, AReadOnlyFolderSaysWhyAndWhatWasKept) {
    const std::unique_ptr<ExportRun> owned = RunWithAPair();
    ExportRun &run = *owned;
    ASSERT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Exported);
    const QString folder = run.m_out.path();
    const std::map<QString, QByteArray> pair = ExportFolderBytes(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    scriptedPrompts().clear();
    {
        test::PermissionsApply permissions;
        run.Run();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(run.m_export.Outcome(), DeclarationExportOutcome::Failed);
    EXPECT_EQ(ExportMessages(),
              QStringList{FormatStr(kOldFileNotRemovedMessage, {run.EncryptedPath()}) +
                          ": المجلد للقراءة فقط، لا يُسمح بالكتابة فيه\n" +
                          FormatStr(kEarlierPairKeptMessage, {run.DeclarationPath(), run.EncryptedPath()})});
    EXPECT_TRUE(ExportFolderBytes(folder) == pair) << ExportFolderNames(ExportFolderBytes(folder));
    EXPECT_EQ(run.m_out.besideNames().join(", ").toStdString(), "FIRST");
}
