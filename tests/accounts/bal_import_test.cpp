// The import of a balance file into a company: the writes, the questions, and files that are
// refused or fail halfway leaving the company as it was.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cstdio>
#include <random>

#include "accounts/bal_import.h"
#include "accounts/design_checks.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"
#include "marked_text.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// A company with a known template chart and helpers that turn its tables into text. A test fills
// in earlier years, calls Run, and compares the text of the tables and the recorded prompts with
// what it expects.
class Import : public CompanyWithTables {
public:
    Import() {
        ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        // The prompts object is shared and outlives the fixture, so it is emptied here and in the
        // destructor to keep answers and messages from reaching another test.
        prompts.clear();
        // The template chart as the tests need it, whatever the seed holds.
        Exec(QStringLiteral("DELETE FROM \"ChartTemplate\" WHERE CODE IN ('401','512','451DB','601')"));
        for (const char *code : {"401", "512", "451DB", "601"})
            Exec(QStringLiteral("INSERT INTO \"ChartTemplate\" (CODE, NAME) VALUES ('%1', 'T%1')").arg(QLatin1String(code)));
        // 512 is the only account in the company's chart at the start. Its name differs from the
        // template's T512, which shows where an imported row took its name from.
        AddChart(QStringLiteral("512"), QStringLiteral("Bank"));
    }
    ~Import() {
        prompts.clear();
        // Released here, before the base class destructor takes the company down.
        ws().TblAccCmpnt.reset();
    }
    // Adds a cell record with the amount 5 (50000 scaled). The amount makes a record that was
    // kept, shown as 5.0, differ from one copied into a new year, shown as 0.
    void AddCell(const char *code, int year, const char *newAcc) {
        Exec(QStringLiteral("INSERT INTO \"AccComponents\" (CODE, YEAR, NEWACCOUNT, OLDACCOUNT, ISOVERRIDEN, AMOUNT, IDENTIF) "
                            "VALUES ('%1', %2, '%3', 'old', 1, 50000, 'text')")
                 .arg(QLatin1String(code))
                 .arg(year)
                 .arg(QLatin1String(newAcc)));
    }
    // One item per row of the year: line, code, name, the four amounts, the four amounts of the
    // year before, the not-in-template flag, template account, equivalent account and chart code.
    // Stored amounts are divided by 10000. The inner query does the sorting, since GROUP_CONCAT
    // sets no order itself. %g shows six significant digits, so this suits small amounts only.
    QString Rows(int year) {
        return Raw(QStringLiteral(
                       "SELECT COALESCE(GROUP_CONCAT(LINE || ':' || ACCCODE || ':' || COALESCE(ACCNAME, '') || ':' || printf('%g/%g/%g/%g', DEBIT / 10000.0, "
                       "CREDIT / 10000.0, SOLDEDB / 10000.0, SOLDECR / 10000.0) || ':' || printf('%g/%g/%g/%g', DEBITPREVYEAR / 10000.0, CREDITPREVYEAR / 10000.0, "
                       "SOLDEDBPREVYEAR / 10000.0, SOLDECRPREVYEAR / 10000.0) || ':' || NOTINTEMPLATE || ':' || COALESCE(TEMPLATEACCOUNT, '') || ':' || COALESCE(EQUIVACCOUNT, '') "
                       "|| ':' || CHARTCODE, ' '), '') FROM (SELECT * FROM \"Balance\" WHERE YEAR = %1 ORDER BY LINE)")
                       .arg(year));
    }
    // Code, account and amount of each cell record, a missing amount shown as 0.
    QString Cells(int year) {
        return Raw(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CODE || ':' || NEWACCOUNT || ':' || COALESCE(AMOUNT / 10000.0, 0), ' '), '') "
                                  "FROM (SELECT * FROM \"AccComponents\" WHERE YEAR = %1 ORDER BY CODE)")
                       .arg(year));
    }
    QString Chart() {
        return Raw(QStringLiteral("SELECT GROUP_CONCAT(CODE || '=' || COALESCE(NAME, ''), ' ') FROM (SELECT * FROM \"Chart\" ORDER BY CODE)"));
    }
    // Everything an import may touch.
    QString Dump() {
        // Balance rows, chart and cell records of all years, joined by #. The rows are sorted, so
        // two dumps can be compared as plain strings; tests take one before a run and one after to
        // show that nothing changed.
        return Raw(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(r, '|'), '') FROM (SELECT YEAR || LINE || ACCCODE || DEBIT || CREDIT || "
                                  "SOLDEDB || SOLDECR || DEBITPREVYEAR || COALESCE(TEMPLATEACCOUNT, '') AS r FROM \"Balance\" ORDER BY YEAR, LINE)")) +
               u'#' + Chart() + u'#' +
               Raw(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(r, '|'), '') FROM (SELECT YEAR || CODE || NEWACCOUNT || "
                                  "COALESCE(AMOUNT / 10000.0, '') AS r FROM \"AccComponents\" ORDER BY YEAR, CODE)"));
    }
    // Runs the import as the program would, with the year chosen by a callback. Year 0 stands for
    // a user who cancels that choice. The group length has an effect only in the grouped variants.
    BalImportOutcome Run(const QByteArray &bytes, int year, BalImportVariant variant = BalImportVariant::Flagged,
                         int group = 3, const ControlTotalRule *rule = nullptr, ApplyHooks hooks = {}) {
        BalImportRequest request;
        request.variant = variant;
        request.groupLength = group;
        request.rule = rule;
        request.chooseYear = [year]() -> std::optional<int> {
            if (year == 0) return std::nullopt;
            return year;
        };
        request.hooks = std::move(hooks);
        return ImportBalanceFile(ws(), bytes, request);
    }
    // Bound before the constructor body runs, which already uses it.
    ScriptedPrompts &prompts = scriptedPrompts();
};

// Two accounts the template knows and 12, which it does not. Debits are 100 + 5 and credits 100 +
// 5, so the file balances with 12 or without it, and the last line holds the true sums.
const QByteArray kFile = "4011 100 0 100 0\r\n"
                         "512 0 100 0 100\r\n"
                         "12 5 5 0 0\r\n"
                         "!@#$%^&* 105 105 100 100\r\n";

TEST(BalImport, NewYearTakesTheRowsTheChartAdditionsAndTheYearBeforesCellLists) {
    Import fx;
    // 4011 stands twice in 2023, so its previous-year amounts must be summed: 7 + 3 = 10, 1 + 0 =
    // 1 and 6 + 3 = 9, seen as 10/1/9/0 in the rows below.
    fx.AddBalance({{2023, "4011", "401", 7, 1, 6, 0}, {2023, "4011", "401", 3, 0, 3, 0}, {2023, "512", "512", 0, 2, 0, 2}});
    fx.AddCell("S11_1", 2023, "401");
    // A cell record of 2024 although 2024 has no balance rows. The year still counts as new, and
    // this record gives way to the copy of 2023's.
    fx.AddCell("S12_2", 2024, "stale");
    const BalImportOutcome out = fx.Run(kFile, 2024);
    ASSERT_TRUE(out.imported) << fx.prompts.texts().join(u'\n').toStdString();
    EXPECT_TRUE(out.newYear);
    EXPECT_EQ(out.listed, QStringList{"12"});
    EXPECT_EQ(out.heading, QStringLiteral("جدول بالحسابات الغير واردة في التصاريح الرسمية"));
    // The previous-year columns are the sums of the year before's rows of the code.
    EXPECT_EQ(fx.Rows(2024), QStringLiteral("1:4011::100/0/100/0:10/1/9/0:0:401:401:4011 "
                                            "2:512:Bank:0/100/0/100:0/2/0/2:0:512:512:512 "
                                            "3:12::5/5/0/0:0/0/0/0:1:::12"));
    EXPECT_EQ(fx.Chart(), QStringLiteral("12= 4011= 512=Bank"));
    // A new year's cell lists are the year before's, without amounts.
    EXPECT_EQ(fx.Cells(2024), QStringLiteral("S11_1:401:0"));
    // With no rows to replace, no question is asked.
    EXPECT_TRUE(fx.prompts.texts().isEmpty());
}

TEST(BalImport, OverAnExistingYearYesReplacesKeepingCellRecordsNoChangesNothing) {
    Import fx;
    // 2024 holds two rows that must disappear on replacement, and 2025 one row that must stay.
    fx.AddBalance({{2024, "601", "601", 9, 0, 9, 0}, {2024, "4012", "401", 1, 0, 1, 0}, {2025, "601", "601", 1, 0, 1, 0}});
    fx.AddCell("S11_1", 2023, "401");
    fx.AddCell("S12_2", 2024, "mine");
    const QString before = fx.Dump();

    // The reply to the coming question, whether to replace the year's balance: first no, then yes.
    fx.prompts.answer({false});
    EXPECT_FALSE(fx.Run(kFile, 2024).imported);
    EXPECT_EQ(fx.prompts.texts(RecordedPrompt::Confirm), QStringList{QStringLiteral("يوجد ميزان بهذا التاريخ, هل تريد إستبداله")});
    EXPECT_EQ(fx.Dump(), before);

    fx.prompts.answer({true});
    const BalImportOutcome out = fx.Run(kFile, 2024, BalImportVariant::Plain);
    ASSERT_TRUE(out.imported);
    EXPECT_FALSE(out.newYear);
    // The plain variant leaves 12 out and takes its names from the template, so 512 reads T512 and
    // not Bank. The previous-year columns are zero because 2023 has no balance rows.
    EXPECT_EQ(fx.Rows(2024), QStringLiteral("1:4011:T401:100/0/100/0:0/0/0/0:0:401:401:4011 "
                                            "2:512:T512:0/100/0/100:0/0/0/0:0:512:512:512"));
    // Replacing an existing year keeps its own cell records with their amounts, and copies nothing
    // from 2023.
    EXPECT_EQ(fx.Cells(2024), QStringLiteral("S12_2:mine:5.0"));
    EXPECT_EQ(fx.Rows(2025), QStringLiteral("3:601::1/0/1/0:0/0/0/0:0:601:601:601"));
}

TEST(BalImport, CancelledYearAndRefusedFilesWriteNothing) {
    Import fx;
    fx.AddBalance({{2024, "601", "601", 9, 0, 9, 0}});
    const QString before = fx.Dump();
    const QString notAFile = QStringLiteral("VEXA هذا الملف ليس ملف");
    // A test rule: the integer parts summed as they are.
    const ControlTotalRule rule{[](std::int64_t v) { return v; }, 1.0L};
    // Each case stops at a different point: the choice of year, the totals rule, the reader, or
    // the lack of any account line. The totals case cuts the last five bytes, "100" and the line
    // end, and writes 101 instead. A file with only a totals line gets the same message as an
    // empty one.
    struct Case {
        const char *what;
        QByteArray bytes;
        int year;
        const ControlTotalRule *rule;
        QString message;
    } cases[] = {
        {"year cancelled", kFile, 0, nullptr, QString()},
        {"totals differ", kFile.left(kFile.size() - 5) + "101\r\n", 2025, &rule, notAFile},
        {"short line", "4011 1 0 1\n!@#$%^&* 0 0 0 0", 2025, nullptr, notAFile + QStringLiteral("\nالسطر 1: أقل من خمسة حقول")},
        {"empty", "", 2025, nullptr, QStringLiteral("file to be imported turned out to be empty")},
        {"no account line", "\n!@#$%^&* 0 0 0 0\n", 2025, nullptr, QStringLiteral("file to be imported turned out to be empty")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fx.prompts.clear();
        EXPECT_FALSE(fx.Run(c.bytes, c.year, BalImportVariant::Flagged, 3, c.rule).imported);
        // A cancelled year is silent; each other case gives exactly one message.
        EXPECT_EQ(fx.prompts.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(fx.Dump(), before);
    }
    // The same totals under the rule are accepted.
    fx.prompts.clear();
    // The unchanged file passes the same rule for the same year, so the refusal above came from
    // the altered total alone.
    EXPECT_TRUE(fx.Run(kFile, 2025, BalImportVariant::Flagged, 3, &rule).imported);
}

TEST(BalImport, MarkedEncodingsAreReadAndWhatTheGridRefusesIsRefusedUnwritten) {
    const QString unbalanced = QStringLiteral("يجب على الأرصدة المدينة والدائنة أن تكون معادلة للمدين و الدائن");
    const QString twice = QStringLiteral("إنتبه! لقد تم إدخال هذا الحساب من قبل");
    const QString text = QStringLiteral("4011 100 0 100 0\r\n512 0 100 0 100\r\n!@#$%^&* 0 0 0 0\r\n");
    // Debit 100 against credit 60 + 40, so the file balances and only the repeated 4011 can be
    // refused. The grouped variants merge it into 100/40. The zero totals do not matter, as no
    // rule is given.
    const QByteArray repeated = "4011 100 0 0 0\n512 0 60 0 0\n4011 0 40 0 0\n!@#$%^&* 0 0 0 0\n";
    using V = BalImportVariant;
    // In the thousands separators case the commas split 20,000,000.00 into 20, 000 and 000.00. The
    // debit is then read as 20 and the following fields move along, so the file no longer balances
    // against 20000000.
    struct Case {
        const char *name;
        QByteArray bytes;
        V variant;
        QString rows;     // the year's rows after an import
        QString message;  // the refusal's message, starting so
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + text.toUtf8(), V::Flagged, "4011=100/0 512=0/100", {}},
        {"UTF-16 LE mark", test::Utf16WithMark(text, true), V::Flagged, "4011=100/0 512=0/100", {}},
        {"UTF-16 BE mark", test::Utf16WithMark(text, false), V::Flagged, "4011=100/0 512=0/100", {}},
        {"invalid UTF-8", "\xEF\xBB\xBF" "4011 1 0 1 0\n5\xFF" "12 0 1 0 1\n!@#$%^&* 0 0 0 0\n", V::Flagged, {},
         QStringLiteral("VEXA هذا الملف ليس ملف\nالسطر 2: ترميز غير صالح")},
        {"unbalanced", "4011 380001020 0 0 0\n512 0 370001000 0 0\n!@#$%^&* 0 0 0 0\n", V::Flagged, {}, unbalanced},
        {"thousands separators", "4011 20,000,000.00 0 20,000,000.00 0\n512 0 20000000 0 20000000\n!@#$%^&* 0 0 0 0\n",
         V::Flagged, {}, unbalanced},
        {"repeated, plain", repeated, V::Plain, {}, twice},
        {"repeated, flagged", repeated, V::Flagged, {}, twice},
        {"repeated, grouped", repeated, V::Grouped, "4011=100/40 512=0/60", {}},
        {"repeated, grouped and flagged", repeated, V::GroupedFlagged, "4011=100/40 512=0/60", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new company for each case, since the accepted files all write to 2024 and would
        // otherwise meet the rows of the case before.
        Import fx;
        fx.AddBalance({{2023, "4011", "401", 7, 1, 6, 0}});
        fx.AddCell("S11_1", 2023, "401");
        const QString before = fx.Dump();
        const BalImportOutcome out = fx.Run(c.bytes, 2024, c.variant, 4);
        const QStringList told = fx.prompts.texts();
        if (c.message.isEmpty()) {
            ASSERT_TRUE(out.imported) << told.join(u'\n').toStdString();
            EXPECT_EQ(fx.Raw(QStringLiteral("SELECT GROUP_CONCAT(ACCCODE || '=' || printf('%g/%g', DEBIT / 10000.0, CREDIT / 10000.0), ' ') "
                                            "FROM (SELECT * FROM \"Balance\" WHERE YEAR = 2024 ORDER BY LINE)")),
                      c.rows);
            // A byte order mark left in the text would have entered the chart as part of the first
            // code.
            EXPECT_FALSE(fx.Chart().contains(QChar(0xFEFF)));
        } else {
            EXPECT_FALSE(out.imported);
            ASSERT_EQ(told.size(), 1);
            // Only the beginning is compared; the amounts or the lines concerned follow it in the
            // message.
            EXPECT_TRUE(told[0].startsWith(c.message)) << told[0].toStdString();
            EXPECT_EQ(fx.Dump(), before);
        }
    }
}

TEST(BalImport, StoppingWhileCheckingOrWritingRollsEverythingBack) {
    Import fx;
    fx.AddBalance({{2024, "601", "601", 9, 0, 9, 0}, {2023, "601", "601", 1, 0, 1, 0}});
    fx.AddCell("S11_1", 2023, "401");
    QByteArray bytes;
    // 3000 different codes from 60100 to 63099, each with debit 1 and credit 1, so the file
    // balances. Under the flagged variant each one is written, with or without a template account.
    for (int i = 0; i < 3000; ++i) bytes += QByteArray::number(60100 + i) + " 1 1 0 0\n";
    bytes += "!@#$%^&* 0 0 0 0\n";
    // The lines are being checked, or the rows are written and the chart additions half way, when the
    // user stops.
    const struct {
        // Checking counts the 3000 lines, so 2048 is part way through. Writing counts 3000 rows
        // and then 3000 chart additions, so at 4096 all rows and about a third of the additions
        // are written.
        BalImportPhase phase;
        qint64 done;
    } stops[] = {{BalImportPhase::Checking, 2048}, {BalImportPhase::Writing, 4096}};
    for (const auto &stop : stops)
        for (const int year : {2024, 2025}) {  // replacing, and a new year
            SCOPED_TRACE(year);
            SCOPED_TRACE(int(stop.phase));
            const QString before = fx.Dump();
            fx.prompts.clear();
            // Needed when 2024 is replaced; the new year 2025 has nothing to confirm.
            fx.prompts.answer({true});
            QList<BalImportPhase> phases;
            ApplyHooks hooks;
            hooks.progress = [&](const BalImportProgress &p) {
                // Notes a phase once, when it begins, so the list shows the order of the phases
                // and not the number of reports.
                if (phases.isEmpty() || phases.last() != p.phase) phases << p.phase;
                // Returning false is the user's stop, given at the first report that reaches the
                // chosen point.
                return !(p.phase == stop.phase && p.done >= stop.done);
            };
            const BalImportOutcome out = fx.Run(bytes, year, BalImportVariant::Flagged, 3, nullptr, hooks);
            EXPECT_FALSE(out.imported);
            EXPECT_TRUE(out.cancelled);
            // A stop is the user's own wish, so unlike a failure it shows no message.
            EXPECT_EQ(fx.prompts.texts(RecordedPrompt::Message), QStringList{});
            EXPECT_EQ(fx.Dump(), before);
            // Reaching the writing phase means having passed the question. A stop while checking
            // must come before it, so Asking is missing from the other list.
            if (stop.phase == BalImportPhase::Writing)
                EXPECT_EQ(phases, (QList<BalImportPhase>{BalImportPhase::Reading, BalImportPhase::Checking,
                                                         BalImportPhase::Asking, BalImportPhase::Writing}));
            else
                EXPECT_EQ(phases, (QList<BalImportPhase>{BalImportPhase::Reading, BalImportPhase::Checking}));
            // The table must be left without a pending insert or edit, or the next user of the
            // shared cursor would start in the middle of a row.
            EXPECT_EQ(fx.ws().TableBalance->state(), dataset::DataSetState::Browse);
        }
}

// The rows written are told as the file's lines, of as many as the file places; the chart additions
// written with them move only the bar.
TEST(BalImport, WritingCountsTheLinesOfTheFile) {
    Import fx;
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i) bytes += QByteArray::number(60100 + i) + " 1 1 0 0\n";
    bytes += "!@#$%^&* 0 0 0 0\n";
    fx.prompts.answer({true});
    // Keeps the latest writing report, which after the run is the final one.
    BalImportProgress last;
    ApplyHooks hooks;
    hooks.progress = [&](const BalImportProgress &p) {
        if (p.phase == BalImportPhase::Writing) {
            // Holds in each report, also while the chart additions are written and no further line
            // is counted.
            EXPECT_LE(p.lines, p.lineTotal);
            last = p;
        }
        return true;
    };
    const BalImportOutcome out = fx.Run(bytes, 2025, BalImportVariant::Flagged, 3, nullptr, hooks);
    ASSERT_TRUE(out.imported);
    EXPECT_EQ(last.lineTotal, 3000);
    EXPECT_EQ(last.lines, 3000);
    // Each line is a row and a new account of the chart: the bar counts both.
    EXPECT_EQ(last.total, 6000);
    EXPECT_EQ(last.done, 6000);
}

TEST(BalImport, AFailureHalfwayLeavesEverythingAsBefore) {
    Import fx;
    fx.AddBalance({{2024, "601", "601", 9, 0, 9, 0}, {2023, "601", "601", 1, 0, 1, 0}});
    fx.AddCell("S11_1", 2023, "401");
    for (const int year : {2024, 2025}) {  // replacing, and a new year
        SCOPED_TRACE(year);
        const QString before = fx.Dump();
        fx.prompts.clear();
        fx.prompts.answer({true});
        ApplyHooks hooks;
        // Throws after a row has been written and before kFile's three are done, so there is
        // something to roll back.
        hooks.afterRow = [](int row) {
            if (row == 1) throw std::runtime_error("disk full");
        };
        EXPECT_FALSE(fx.Run(kFile, year, BalImportVariant::Flagged, 3, nullptr, hooks).imported);
        // The text of the exception reaches the user as it is, in one message.
        EXPECT_EQ(fx.prompts.texts(RecordedPrompt::Message), QStringList{QStringLiteral("disk full")});
        EXPECT_EQ(fx.Dump(), before);
    }
    // A row the database refuses: the cursor is left with no pending row.
    fx.Exec(QStringLiteral("CREATE TRIGGER fail_row BEFORE INSERT ON \"Balance\" WHEN NEW.LINE = 2 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const QString before = fx.Dump();
    fx.prompts.clear();
    EXPECT_FALSE(fx.Run(kFile, 2026).imported);
    EXPECT_FALSE(fx.prompts.texts().isEmpty());
    EXPECT_EQ(fx.Dump(), before);
    EXPECT_EQ(fx.ws().TableBalance->state(), dataset::DataSetState::Browse);
}

TEST(BalImport, ACapitalCompanysImportedNatureErrorIsReportedByTheDesignChecks) {
    Import fx;
    fx.ws().FCompanyType = QLatin1Char('C');
    // The file passes the import's checks: debits 1000 against credits 400 + 600, balances 700
    // against 700. Within 4011, however, 1000 - 400 = 600 while its balances differ by 700 - 0 =
    // 700, and that is what the design checks must report for template account 401.
    ASSERT_TRUE(fx.Run("4011 1000 400 700 0\n512 0 600 0 700\n!@#$%^&* 0 0 0 0\n", 2024, BalImportVariant::Grouped, 4).imported);
    TrialBalanceErrorPage page;
    ShowAccountingDesignErrors(fx.ws(), 2024, page);
    EXPECT_EQ(page.TrialBalanceErrors,
              QStringList{QStringLiteral("حساب وفقاً للتصميم المحاسبي رقم 401: الفرق بين مجاميع المدين والدائن يجب أن يساوي "
                                         "الفرق بين الأرصدة المدينة والدائنة")});
}

// ---- fuzzing ----

int lineCount(const QByteArray &b) {
    // Starts at 1 because text after the last line end is a line too. CR LF is counted once, at
    // its LF, and a lone CR counts by itself, so "a\r\nb\rc" has three lines. The fuzz tests use
    // the result as the upper bound for the line of an error.
    int lines = 1;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] == '\n') ++lines;
        else if (b[i] == '\r' && (i + 1 >= b.size() || b[i + 1] != '\n')) ++lines;
    }
    return lines;
}

// One to eight lines that the reader accepts, such as "401 52,0;7.31   0", with mixed separators.
// The totals are arbitrary, as the fuzz tests give no rule. All credits are 0, so the import
// refuses most of these files as unbalanced even before they are changed.
QByteArray validFile(std::mt19937 &rng) {
    static const char *codes[] = {"401", "4011", "40112", "512", "5129", "12", "7777", "451DB", "601", "6011234"};
    QByteArray out;
    const int n = 1 + int(rng() % 8);
    for (int i = 0; i < n; ++i)
        out += QByteArray(codes[rng() % std::size(codes)]) + ' ' + QByteArray::number(int(rng() % 100000)) + ",0;" +
               QByteArray::number(int(rng() % 1000)) + '.' + QByteArray::number(int(rng() % 100)) + "   0\r\n";
    return out + "!@#$%^&* 1 2 3 4\r\n";
}

// Applies one to four random changes to a copy of the bytes. With aHugeLine the first change is
// always a run of 1 MB of digits.
QByteArray mutate(QByteArray b, std::mt19937 &rng, bool aHugeLine = false) {
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        // An empty array would make the remainder a division by zero, so position 0 is used. The
        // split below gives at least one piece even then, which keeps the remainders by
        // lines.size() valid.
        const qsizetype at = b.isEmpty() ? 0 : qsizetype(rng() % b.size());
        QList<QByteArray> lines = b.split('\n');
        if (aHugeLine && s == 0) {  // a 1 MB line
            b.insert(at, QByteArray(qsizetype(1 << 20), '7'));
            continue;
        }
        switch (rng() % 8) {
        case 0: if (!b.isEmpty()) b[at] = char(rng() % 256); break;
        case 1: b.insert(at, char(rng() % 256)); break;
        case 2: b.remove(at, qsizetype(rng() % 12)); break;
        case 3: {  // a line doubled
            const auto k = qsizetype(rng() % lines.size());
            lines.insert(k, lines[k]);
            b = lines.join('\n');
            break;
        }
        case 4: {  // two lines swapped
            lines.swapItemsAt(qsizetype(rng() % lines.size()), qsizetype(rng() % lines.size()));
            b = lines.join('\n');
            break;
        }
        // Longer runs of separators must not change how the fields are split.
        case 5: b.replace(" ", "  "); b.replace(",", ",,"); break;
        // A run of 10 to 49 equal digits, which makes a code too long or an amount too large
        // wherever it lands.
        case 6: b.insert(at, QByteArray(qsizetype(10 + rng() % 40), char('1' + rng() % 9))); break;
        default: b.insert(at, rng() % 2 ? QByteArray("\r") : QByteArray(" -0.99999 ")); break;
        }
    }
    return b;
}

unsigned fuzzSeed() {
    // Taken from the environment to repeat a run, otherwise random. It is printed at once, so that
    // it is known even if the test crashes.
    const unsigned seed = qEnvironmentVariableIsSet("ZEL_FUZZ_SEED") ? qEnvironmentVariableIntValue("ZEL_FUZZ_SEED")
                                                                      : QRandomGenerator::global()->generate();
    std::printf("fuzz seed %u (ZEL_FUZZ_SEED to repeat)\n", seed);
    return seed;
}

TEST(BalImportFuzz, ReaderAndPlanGiveAFileOrAnErrorInsideTheFile) {
    const unsigned seed = fuzzSeed();
    std::mt19937 rng(seed);
    const ChartNames templ{{"401", "a"}, {"512", "b"}, {"451DB", "c"}};
    int files = 0, errors = 0;
    for (int i = 0; i < 10000; ++i) {
        QByteArray bytes;
        // One input in five is up to 199 random bytes; the others are valid files with changes.
        // Twenty of the 10000 (i = 1, 501, 1001 and so on) get the 1 MB line.
        if (i % 5 == 0) {
            bytes.resize(qsizetype(rng() % 200));
            for (char &c : bytes) c = char(rng() % 256);
        } else {
            bytes = mutate(validFile(rng), rng, i % 500 == 1);
        }
        const BalReadResult r = ReadBalFile(bytes);
        if (const auto *e = std::get_if<BalFileError>(&r)) {
            ++errors;
            // The reader may answer 0, for an error that belongs to no single line. A refused plan
            // always names a line, which is why the check further down starts at 1.
            ASSERT_GE(e->line, 0) << "seed " << seed << " input " << i;
            ASSERT_LE(e->line, lineCount(bytes)) << "seed " << seed << " input " << i;
            continue;
        }
        ++files;
        const BalFile &f = std::get<BalFile>(r);
        for (const BalImportVariant v : {BalImportVariant::Plain, BalImportVariant::Grouped, BalImportVariant::Flagged,
                                         BalImportVariant::GroupedFlagged}) {
            // Group lengths from 3 to 8, all variants on the same parsed file. Either the plan is
            // refused with a line of the file, or each code in it fits its column.
            const PlanResult p = PlanBalanceImport(f.lines, v, 3 + int(rng() % 6), templ, {});
            if (const auto *e = std::get_if<BalFileError>(&p)) {
                ASSERT_GE(e->line, 1) << "seed " << seed << " input " << i;
                ASSERT_LE(e->line, lineCount(bytes)) << "seed " << seed << " input " << i;
            } else {
                for (const ImportRow &row : std::get<ImportPlan>(p).rows) ASSERT_LE(row.code.size(), kBalCodeWidth);
            }
        }
    }
    // Both sides are exercised.
    EXPECT_GT(files, 100);
    EXPECT_GT(errors, 100);
}

TEST(BalImportFuzz, RefusedFilesLeaveTheCompanyAsItWas) {
    const unsigned seed = fuzzSeed();
    std::mt19937 rng(seed);
    Import fx;
    fx.AddBalance({{2024, "601", "601", 9, 0, 9, 0}, {2023, "4011", "401", 1, 0, 1, 0}});
    fx.AddCell("S11_1", 2023, "401");
    fx.AddCell("S11_1", 2024, "401");
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        // Three rounds of changes, so up to twelve in one file.
        QByteArray bytes = validFile(rng);
        for (int k = 0; k < 3; ++k) {
            bytes = mutate(bytes, rng);
        }
        // Taken again on each pass, because a file that is accepted changes the company and the
        // next one starts from there.
        const QString before = fx.Dump();
        fx.prompts.clear();
        // Agreeing to replace lets a file for an existing year go on past the question to the
        // writing.
        fx.prompts.answer({true});
        const int year = 2024 + int(rng() % 2);
        const auto variant = static_cast<BalImportVariant>(rng() % 4);
        if (!fx.Run(bytes, year, variant, 3 + int(rng() % 6)).imported) {
            ++refused;
            ASSERT_EQ(fx.Dump(), before) << "seed " << seed << " input " << i;
        }
    }
    // Guards against a run in which hardly any file is refused, since the comparison above would
    // then prove nothing.
    EXPECT_GT(refused, 10);
}

}  // namespace

namespace {

// A balanced file of two accounts, each side holding aAmount, and its totals line.
QByteArray TwoSided(const char *aAmount) {
    // For the amount 5 this gives "4011 5 0 5 0", "512 0 5 0 5" and a totals line of four fives.
    return QByteArray("4011 ") + aAmount + " 0 " + aAmount + " 0\r\n512 0 " + aAmount + " 0 " + aAmount + "\r\n!@#$%^&* " +
           aAmount + ' ' + aAmount + ' ' + aAmount + ' ' + aAmount + "\r\n";
}

}  // namespace

// Amounts up to the largest are stored and read back to the last digit, files of any such size
// stay balanced; one past the largest is refused with a message that names it.
TEST(BalImport, AmountsUpToTheLargestAreStoredExactly) {
    // Each scaled value is the amount times 10000. A double is exact for whole numbers only up to
    // about 9.007e15, so a detour through one on the way in or out would change
    // 999999999999999999. The last case is the largest amount allowed.
    const struct {
        const char *amount;
        qint64 scaled;
    } cases[] = {
        {"99999999999999.99", 999999999999999900},
        {"99999999999999.9999", 999999999999999999},
        {"100000000000000", 1000000000000000000},
        {"900000000000000", 9000000000000000000},
        {"922337203685477", 9223372036854770000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        Import fx;
        const BalImportOutcome out = fx.Run(TwoSided(c.amount), 2024);
        ASSERT_TRUE(out.imported) << fx.prompts.texts().join(u'\n').toStdString();
        // Reads the stored integers directly, since Rows would shorten them to six digits.
        EXPECT_EQ(fx.Raw(QStringLiteral("SELECT GROUP_CONCAT(DEBIT || '/' || CREDIT || '/' || SOLDEDB || '/' || SOLDECR, ' ') "
                                        "FROM (SELECT * FROM \"Balance\" WHERE YEAR = 2024 ORDER BY LINE)")),
                  QStringLiteral("%1/0/%1/0 0/%1/0/%1").arg(c.scaled));
        // The same value once more through the table class, as the program reads it: the first row
        // of 2024 is 4011, whose debit is the amount.
        TTableBalance &balance = *fx.ws().TableBalance;
        balance.SetOrderBySpecificYear(2024);
        balance.first();
        EXPECT_EQ(balance.FldRdAmount(TTableBalance::DEBIT).scaled(), c.scaled);
    }
    // Three lines whose cents a floating column lost: balanced in the file, balanced when read back.
    Import fx;
    // 50000000000000 + 49999999999998.99 = 99999999999998.99, so the two credits match the one
    // debit to the cent.
    const QByteArray file = "4011 99999999999998.99 0 99999999999998.99 0\r\n"
                            "512 0 50000000000000 0 50000000000000\r\n"
                            "5121 0 49999999999998.99 0 49999999999998.99\r\n"
                            "!@#$%^&* 0 0 0 0\r\n";
    ASSERT_TRUE(fx.Run(file, 2024).imported) << fx.prompts.texts().join(u'\n').toStdString();
    // The columns hold integers, so these sums are exact and can be compared digit by digit.
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT SUM(DEBIT) || '/' || SUM(CREDIT) || '/' || SUM(SOLDEDB) || '/' || SUM(SOLDECR) "
                                    "FROM \"Balance\" WHERE YEAR = 2024")),
              QStringLiteral("999999999999989900/999999999999989900/999999999999989900/999999999999989900"));

    // One past the largest: the line and the largest amount are named, nothing is written.
    for (const char *past : {"922337203685477.0001", "950000000000000"}) {
        SCOPED_TRACE(past);
        Import over;
        EXPECT_FALSE(over.Run(TwoSided(past), 2024).imported);
        // No rows were added to this company beforehand, so a count of 0 means that nothing was
        // written.
        EXPECT_EQ(over.Raw(QStringLiteral("SELECT COUNT(*) FROM \"Balance\"")), QStringLiteral("0"));
        const QString told = over.prompts.texts().join(u'\n');
        EXPECT_TRUE(told.contains(QStringLiteral("السطر 1: المبلغ %1 يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)")
                                      .arg(QLatin1String(past))))
            << told.toStdString();
    }
}
