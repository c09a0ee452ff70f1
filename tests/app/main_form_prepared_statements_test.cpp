// What is printed and exported never depends on which statement screens the user opened. A company
// of each family, its trial balance imported through the import tab, is printed (every statement of
// its list, in the preview) and, for a capital company, exported, once straight after the import and
// once after opening and closing every statement screen its buttons open: both read the same, label
// for label, error row for error row, running sum for running sum, line for line of the saved file.
// What the user typed or overrode is kept, and a screen opened after a print run and an export shows
// what it shows without them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <set>
#include <sqlite3.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "company_window.h"
#include "core/tables/company_tables.h"
#include "platform/dataset/query.h"
#include "statements/catalogue/statement_buttons.h"
#include "statements/screens/statement_dispatch.h"

namespace zel {
namespace {

using test::FileLine;
using test::kYear;
using test::scriptedPrompts;

struct Balance {
    std::vector<FileLine> lines;
    const char *total;
    // The box of statement 1's page 3 the user types the year's result in (101 for a profit, 113
    // for a loss) and the amount.
    const char *resultBox = nullptr;
    const char *result = nullptr;
};

// Capital (1011), reserves (1111) and sales (7011) in credit; customers (4111), purchases (6011),
// equipment (2241) and cash (5301) in debit: a profit, whose declaration asks for what the user types
// (statement 1's box 101, statement 14's reserves).
const Balance kWhole = {{{"1011", false, "40000"},
                         {"1111", false, "4000"},
                         {"7011", false, "33778"},
                         {"4111", true, "3100"},
                         {"6011", true, "1800"},
                         {"2241", true, "20000"},
                         {"5301", true, "52878"}},
                        "77778", "CH1_101", "31978"};
const Balance kCents = {{{"1011", false, "40000.55"},
                         {"1111", false, "4000.45"},
                         {"7011", false, "33778.49"},
                         {"4111", true, "3100.25"},
                         {"6011", true, "1800.10"},
                         {"2241", true, "20000.50"},
                         {"5301", true, "52878.64"}},
                        "77779.49", "CH1_101", "31978.39"};
// A loss without reserves: nothing is left for the user to type, and the declaration is saved.
const Balance kLossCents = {{{"1011", false, "40000.55"},
                             {"7011", false, "1000.49"},
                             {"4111", true, "3100.25"},
                             {"6011", true, "1800.10"},
                             {"2241", true, "20000.50"},
                             {"5301", true, "16100.19"}},
                            "41001.04", "CH1_113", "800"};
const Balance kPreviousWhole = {{{"1011", false, "40000"}, {"5301", true, "40000"}}, "40000"};
const Balance kPreviousCents = {{{"1011", false, "40000.55"}, {"5301", true, "23500.30"}, {"2241", true, "16500.25"}},
                                "40000.55"};

struct TypeCase {
    const char *name;
    char type;
    const Balance *balance;
    const Balance *previous;  // the year before, where it has a trial balance
};
void PrintTo(const TypeCase &aCase, std::ostream *aOut) { *aOut << aCase.name; }

const TypeCase kCases[] = {
    {"CapitalWholeFirstYear", 'C', &kWhole, nullptr},
    {"CapitalCentsWithPreviousYear", 'C', &kCents, &kPreviousCents},
    {"CapitalLossCentsWithPreviousYear", 'C', &kLossCents, &kPreviousCents},
    {"HoldingWholeWithPreviousYear", 'H', &kWhole, &kPreviousWhole},
    {"HoldingCentsFirstYear", 'H', &kCents, nullptr},
    {"SoleWholeFirstYear", 'A', &kWhole, nullptr},
    {"SoleCentsWithPreviousYear", 'A', &kCents, &kPreviousCents},
    {"PartnershipWholeWithPreviousYear", 'B', &kWhole, &kPreviousWhole},
    {"PartnershipCentsFirstYear", 'B', &kCents, nullptr},
    {"ExemptWholeFirstYear", 'J', &kWhole, nullptr},
    {"ExemptCentsWithPreviousYear", 'J', &kCents, &kPreviousCents},
};

// The statements whose screens a company of aType opens from its buttons, in the buttons' order.
std::vector<int> ScreenStatements(QChar aType) {
    std::vector<int> statements;
    const StatementButtonStates states = statementButtonStates(aType, false);
    for (const StatementButtonState &button : states.Buttons)
        if (button.Enabled && !StatementScreenClass(button.Statement, aType).isEmpty()) statements.push_back(button.Statement);
    return statements;
}

const TAmount RunningValues::*const kRunningSums[] = {
    &RunningValues::FSumAmountCh11p1_41,   &RunningValues::FSumAmountCh11p1_1612, &RunningValues::FSumAmountCh11p1_42,
    &RunningValues::FRpt12_1_110,          &RunningValues::FRpt12_1_150,          &RunningValues::FRpt12_2_150,
    &RunningValues::FSumAmount470p1,       &RunningValues::FSumAmount9p1,         &RunningValues::FSumAmount480p1,
    &RunningValues::FSumAmount1609,        &RunningValues::FSumAmount390p2,       &RunningValues::FSumAmountCh12_400p2,
    &RunningValues::FRpt13_700,            &RunningValues::FSumAmount13_2,        &RunningValues::FSumAmount13_6,
    &RunningValues::FSumAmountRpt16_240_3, &RunningValues::FSumAmountRpt16_570,   &RunningValues::FSumAmount300_3,
    &RunningValues::FSumAmount300_4,       &RunningValues::FSumAmount600_3,       &RunningValues::FSumAmount600_4,
    &RunningValues::FSumAmountRpt16_650_3, &RunningValues::FSumAmountRpt16p2_800_2, &RunningValues::FSumAmountRpt16_840,
    &RunningValues::FSumAmountRpt16_940_3, &RunningValues::FSumAmountRpt16_960_3, &RunningValues::FSumAmountRpt18p1_300_2,
    &RunningValues::FSumAmountRpt18p1_300_3, &RunningValues::FSumAmountRpt18p1_600_2, &RunningValues::FSumAmountRpt18p1_600_3,
    &RunningValues::FSumAmountRpt18p2_880_3, &RunningValues::FSumAmount300_9,     &RunningValues::FSumAmount21_190,
    &RunningValues::FRep_Sh26_210,
};

// One company taken through the window.
class PreparedRun : protected test::CompanyWindow {
public:
    explicit PreparedRun(QChar aType) : CompanyWindow(aType) {}

    struct Outcome {
        // "layout/page/element" -> the text of every value label of the preview.
        std::map<std::string, std::string> labels;
        QStringList errors;
        std::vector<std::string> sums;
        std::string declaration;  // the saved file, none when the export stopped
        QStringList prompts;      // what the print run said
        int nonBlank = 0;         // value labels with a figure
    };

    void Start(const TypeCase &aCase) {
        open();
        if (aCase.previous) Import(*aCase.previous, kYear - 1);
        Import(*aCase.balance, kYear);
    }
    void Import(const Balance &aBalance, int aYear) { import(aBalance.lines, aBalance.total, aYear); }
    void OpenEveryScreen() {
        for (int statement : ScreenStatements(type)) openStatement(statement);
    }
    void Open(int aStatement, std::function<void(StatementScreen &)> aAct = {}) { openStatement(aStatement, std::move(aAct)); }
    void FillStatement35() { fillStatement35(); }
    // What the declaration asks the user to type: statement 35's holder and the year's result on
    // statement 1's page 3.
    void TypeWhatTheDeclarationAsks(const Balance &aBalance) {
        fillStatement35();
        openStatement(1, [&aBalance](StatementScreen &aScreen) {
            test::Type(aScreen.Cells(), QLatin1String(aBalance.resultBox), QLatin1String(aBalance.result));
        });
    }

    Outcome PrintAndExport(bool aExport) {
        Outcome outcome;
        scriptedPrompts().clear();
        PreviewAll(outcome);
        outcome.prompts = scriptedPrompts().texts();
        if (aExport) {
            scriptedPrompts().clear();
            outcome.errors = runExport();
            const RunningValues values = form->XMLContents->Engine().Values();
            for (const auto sum : kRunningSums) outcome.sums.push_back(std::to_string((values.*sum).scaled()));
            // Only the file this export saved: an earlier export's stays when this one stops.
            const QStringList files = QDir(folder).entryList({QStringLiteral("XMLFileDeclared_*.XML")}, QDir::Files);
            if (!files.isEmpty() && form->XMLContents->Engine().Outcome() == DeclarationExportOutcome::Exported) {
                QFile file(QDir(folder).filePath(files.first()));
                if (file.open(QIODevice::ReadOnly)) outcome.declaration = file.readAll().toStdString();
            }
        }
        return outcome;
    }

    // The texts every cell of the working year's screens shows, by code.
    std::map<std::string, std::string> ScreensShow(const std::vector<int> &aStatements) {
        std::map<std::string, std::string> shown;
        for (int statement : aStatements)
            openStatement(statement, [&shown](StatementScreen &aScreen) {
                for (CellModel *cell : aScreen.Cells().InOrder())
                    if (!cell->Location().isEmpty()) shown[cell->Location().toStdString()] = cell->Text().toStdString();
            });
        return shown;
    }

    // Every record of the statement tables, of every year: "table CODE [PARTNERCODE] YEAR" -> its
    // other fields.
    std::map<std::string, std::string> AllRecords() {
        std::map<std::string, std::string> records;
        for (const char *table : {"AccComponents", "PartnersAccCompnts"}) {
            const bool partner = std::string(table) == "PartnersAccCompnts";
            dataset::Query q(form->Workspace().TblAccCmpnt->sharedConnection());
            q.setSql(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            q.open();
            for (; !q.eof(); q.next()) {
                const QString key = QLatin1String(table) + u' ' + q.asString(QStringLiteral("CODE")) + u' ' +
                                    (partner ? q.asString(QStringLiteral("PARTNERCODE")) + u' ' : QString()) +
                                    q.asString(QStringLiteral("YEAR"));
                QStringList values;
                for (const char *field : {"AMOUNT", "ISOVERRIDEN", "IDENTIF", "OLDACCOUNT", "NEWACCOUNT"})
                    values << q.asString(QLatin1String(field));
                records[key.toStdString()] = values.join(u'|').toStdString();
            }
        }
        return records;
    }
    sqlite3 *Db() const { return form->Workspace().TblAccCmpnt->sharedConnection()->handle(); }

    // Every record of the working year: CODE -> "AMOUNT IDENTIF OVERRIDDEN NEWACCOUNT".
    std::map<std::string, std::string> Records() {
        dataset::Query q(form->Workspace().TblAccCmpnt->sharedConnection());
        q.setSql(QStringLiteral("SELECT CODE, AMOUNT, IDENTIF, ISOVERRIDEN, NEWACCOUNT FROM AccComponents WHERE YEAR = :year"));
        q.setParam(QStringLiteral("year"), kYear);
        q.open();
        std::map<std::string, std::string> records;
        for (; !q.eof(); q.next())
            records[q.asString(QStringLiteral("CODE")).toStdString()] =
                (q.asString(QStringLiteral("AMOUNT")) + u' ' + q.asString(QStringLiteral("IDENTIF")) + u' ' +
                 q.asString(QStringLiteral("ISOVERRIDEN")) + u' ' + q.asString(QStringLiteral("NEWACCOUNT")))
                    .toStdString();
        return records;
    }

    void Close() { close(); }

private:
    void PreviewAll(Outcome &aOutcome) {
        PrintSelectionPage &tab = *form->TasarihContents;
        const PagesToPrintList list = *PagesToPrintListFor(type, false);
        for (int i = 0; i < tab.Selection().Count(list); ++i) tab.Selection().SetChecked(list, i, true);
        tab.Selection().PagesToPrintCheckChanged();
        tab.ChecksChanged();
        onModal<TFPrintOption>([](TFPrintOption &aDialog) {
            aDialog.WhichYearComboBox->setCurrentText(QString::number(kYear));
            aDialog.PrtOkBtn->click();
        });
        onModal<TFPreviewForm>([this, &aOutcome](TFPreviewForm &aPreview) {
            for (const PreviewEntry &entry : form->StatementPrintRun()->Queue().entries())
                for (size_t p = 0; p < entry.document->pages.size(); ++p)
                    for (const report::DisplayItem &item : entry.document->pages[p].items) {
                        if (!item.valueLabel) continue;
                        const std::string key =
                            entry.className.toStdString() + '/' + std::to_string(p) + '/' + item.element.toStdString();
                        aOutcome.labels[key] = item.text.toStdString();
                        if (!item.text.trimmed().isEmpty() && item.text.trimmed() != QLatin1String("0")) ++aOutcome.nonBlank;
                    }
            aPreview.CloseBtn->click();
        });
        tab.ScreenBtn->click();
    }
};

std::string Differences(const std::map<std::string, std::string> &aGot, const std::map<std::string, std::string> &aWant) {
    std::ostringstream out;
    int shown = 0;
    for (const auto &[key, want] : aWant) {
        const auto got = aGot.find(key);
        const std::string text = got == aGot.end() ? "<missing>" : got->second;
        if (text != want && shown++ < 40) out << key << ": \"" << text << "\" where opened screens give \"" << want << "\"\n";
    }
    for (const auto &[key, got] : aGot)
        if (!aWant.count(key) && shown++ < 40) out << key << ": \"" << got << "\" not there with opened screens\n";
    return out.str();
}

class PrintedAndFiledStraightAfterImport : public ::testing::TestWithParam<TypeCase> {};

TEST_P(PrintedAndFiledStraightAfterImport, ReadAsAfterOpeningEveryScreen) {
    const TypeCase &k = GetParam();
    const QChar type = QLatin1Char(k.type);
    // Only a capital company is exported here, with what the user types for it (statement 35's
    // holders, the result on statement 1's page 3).
    const bool exported = type == QLatin1Char('C');

    PreparedRun straight(type);
    straight.Start(k);
    if (exported) straight.TypeWhatTheDeclarationAsks(*k.balance);
    const PreparedRun::Outcome unopened = straight.PrintAndExport(exported);
    straight.Close();

    PreparedRun visited(type);
    visited.Start(k);
    visited.OpenEveryScreen();
    if (exported) visited.TypeWhatTheDeclarationAsks(*k.balance);
    const PreparedRun::Outcome opened = visited.PrintAndExport(exported);
    visited.Close();

    ASSERT_FALSE(opened.labels.empty()) << opened.prompts.join(u'\n').toStdString();
    EXPECT_EQ(unopened.prompts, opened.prompts);
    EXPECT_GT(opened.nonBlank, 20);
    EXPECT_EQ(Differences(unopened.labels, opened.labels), "");
    EXPECT_EQ(unopened.nonBlank, opened.nonBlank);
    if (exported) {
        EXPECT_EQ(unopened.errors.join(u'\n').toStdString(), opened.errors.join(u'\n').toStdString());
        EXPECT_EQ(unopened.sums, opened.sums);
        EXPECT_EQ(unopened.declaration, opened.declaration);
        // A loss leaves nothing to type: the declaration is saved either way.
        if (k.balance == &kLossCents) EXPECT_FALSE(opened.declaration.empty()) << opened.errors.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, PrintedAndFiledStraightAfterImport, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TypeCase> &aInfo) { return std::string(aInfo.param.name); });

// A line the user typed (statement 14's reserves) and a pre-filled line typed over (statement 13's
// line 655 provisions) stay as typed through a print run and an export, and every screen opened
// afterwards shows, and every record holds, what it does without them.
TEST(PreparedStatements, TypedLinesStayAndScreensShowTheSameAfterAPrintRun) {
    const TypeCase k = {"Capital", 'C', &kCents, &kPreviousCents};
    const std::vector<int> screens = ScreenStatements(QLatin1Char('C'));
    const auto typeLines = [](PreparedRun &aRun) {
        aRun.Open(13, [](StatementScreen &aScreen) { test::Type(aScreen.Cells(), QStringLiteral("CH13_4"), QStringLiteral("777.25")); });
        aRun.Open(14, [](StatementScreen &aScreen) {
            test::Type(aScreen.Cells(), QStringLiteral("CH14_370_2"), QStringLiteral("10000"));
        });
        aRun.FillStatement35();
    };

    PreparedRun printed(QLatin1Char('C'));
    printed.Start(k);
    typeLines(printed);
    const auto typed = printed.Records();
    printed.PrintAndExport(true);
    const auto afterPrint = printed.Records();
    for (const char *code : {"CH13_4", "CH14_370_2"}) {
        ASSERT_TRUE(typed.count(code)) << code;
        EXPECT_EQ(afterPrint.at(code), typed.at(code)) << code;
    }
    EXPECT_EQ(typed.at("CH13_4").substr(0, 8), "7772500 ");
    const auto shownAfterPrint = printed.ScreensShow(screens);
    const auto recordsAfterPrint = printed.Records();
    printed.Close();

    PreparedRun control(QLatin1Char('C'));
    control.Start(k);
    typeLines(control);
    const auto shown = control.ScreensShow(screens);
    const auto records = control.Records();
    control.Close();

    EXPECT_EQ(Differences(shownAfterPrint, shown), "");
    EXPECT_EQ(Differences(recordsAfterPrint, records), "");
}

// The rows SQLite writes to the statement tables while it lives, each named by its table and code
// once the work is done (the update hook fires for every row an INSERT, UPDATE or DELETE touches,
// an UPDATE that leaves the row as it was included).
class StatementWrites {
public:
    explicit StatementWrites(sqlite3 *aDb) : m_db(aDb) { sqlite3_update_hook(aDb, &StatementWrites::Written, this); }
    ~StatementWrites() { sqlite3_update_hook(m_db, nullptr, nullptr); }

    int Count() const { return int(m_rows.size()); }
    int Inserted() const { return m_inserted; }
    // "table CODE" of each row written, as many times as it was.
    std::string Named() const {
        std::map<std::string, int> times;
        for (const auto &[table, rowid] : m_rows) {
            std::string code = "?";
            sqlite3_stmt *st = nullptr;
            const std::string sql = "SELECT CODE FROM " + table + " WHERE rowid = ?";
            if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_int64(st, 1, rowid);
                if (sqlite3_step(st) == SQLITE_ROW) code = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
            ++times[table + ' ' + code];
        }
        std::string out;
        for (const auto &[name, n] : times) out += name + (n > 1 ? " x" + std::to_string(n) : std::string()) + '\n';
        return out;
    }

private:
    static void Written(void *aSelf, int aOperation, const char *, const char *aTable, sqlite3_int64 aRowid) {
        auto &self = *static_cast<StatementWrites *>(aSelf);
        const std::string table(aTable);
        if (table != "AccComponents" && table != "PartnersAccCompnts") return;
        self.m_rows.emplace_back(table, aRowid);
        if (aOperation == SQLITE_INSERT) ++self.m_inserted;
    }
    sqlite3 *m_db;
    std::vector<std::pair<std::string, sqlite3_int64>> m_rows;
    int m_inserted = 0;
};

// A company whose statements are prepared, by the first print run and export after its import or by
// its screens opened one by one, is printed and exported again: nothing is written to its statement
// records, which read the same before and after. The first run on the unopened company has created
// them, every one its screens hold: opening each screen afterwards neither creates nor writes one.
struct PreparedCase {
    const char *name;
    char type;
    const Balance *balance;
    bool screensOpened;  // prepared by opening every screen, else by a first run
};
void PrintTo(const PreparedCase &aCase, std::ostream *aOut) { *aOut << aCase.name; }

class PreparedCompany : public ::testing::TestWithParam<PreparedCase> {};

TEST_P(PreparedCompany, IsPrintedAndFiledWithoutWritingItsStatements) {
    const PreparedCase &k = GetParam();
    const QChar type = QLatin1Char(k.type);
    const bool exported = type == QLatin1Char('C');
    const TypeCase company = {k.name, k.type, k.balance, &kPreviousCents};

    PreparedRun run(type);
    run.Start(company);
    if (k.screensOpened) run.OpenEveryScreen();
    if (exported) run.TypeWhatTheDeclarationAsks(*company.balance);
    if (!k.screensOpened) {
        const auto imported = run.AllRecords();
        StatementWrites first(run.Db());
        const PreparedRun::Outcome outcome = run.PrintAndExport(exported);
        ASSERT_FALSE(outcome.labels.empty()) << outcome.prompts.join(u'\n').toStdString();
        // The unopened company's records are made on the way.
        EXPECT_GT(first.Inserted(), 100);
        EXPECT_GT(run.AllRecords().size(), imported.size() + 100);
    }

    const auto before = run.AllRecords();
    const PreparedRun::Outcome printed = [&] {
        StatementWrites writes(run.Db());
        PreparedRun::Outcome outcome = run.PrintAndExport(exported);
        EXPECT_EQ(writes.Count(), 0) << writes.Named();
        return outcome;
    }();
    ASSERT_FALSE(printed.labels.empty()) << printed.prompts.join(u'\n').toStdString();
    if (exported) {
        EXPECT_FALSE(printed.declaration.empty()) << printed.errors.join(u'\n').toStdString();
    }
    EXPECT_EQ(Differences(run.AllRecords(), before), "");
    {
        StatementWrites opening(run.Db());
        run.OpenEveryScreen();
        EXPECT_EQ(opening.Count(), 0) << opening.Named();
    }
    run.Close();
}

// A capital company's loss, which leaves nothing to type, lets the export save its file.
const PreparedCase kPreparedCases[] = {
    {"CapitalAfterAFirstRun", 'C', &kLossCents, false},   {"CapitalScreensOpened", 'C', &kLossCents, true},
    {"HoldingAfterAFirstRun", 'H', &kCents, false},       {"SoleAfterAFirstRun", 'A', &kCents, false},
    {"PartnershipAfterAFirstRun", 'B', &kCents, false},   {"ExemptAfterAFirstRun", 'J', &kCents, false},
};

INSTANTIATE_TEST_SUITE_P(Families, PreparedCompany, ::testing::ValuesIn(kPreparedCases),
                         [](const ::testing::TestParamInfo<PreparedCase> &aInfo) { return std::string(aInfo.param.name); });

}  // namespace
}  // namespace zel
