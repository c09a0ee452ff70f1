// A capital company's balanced trial balance with cents, taken through the window as a user takes it:
// imported through the import tab, statements 11, 12, 13, 14, 16 and 1 opened from their buttons,
// statement 35 filled, the declaration exported. Each balance has a control of the same shape in whole
// units. Whatever path the user takes through statement 14 (opening and closing it, clicking a line
// and typing, tabbing down to a line and typing, tabbing through every cell), the export lists the
// control's error rows, and what statements 12 and 14 store is the same on every path. The screens
// and the printed pages of the same statements read the same in every box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "company_window.h"
#include "core/tables/company_tables.h"
#include "platform/dataset/query.h"

namespace zel {
namespace {

using test::FileLine;
using test::kYear;
using test::scriptedPrompts;

// A trial balance: the lines of the working year and, where given, of the year before; each file's
// debits and credits add up to its total.
struct Balance {
    std::vector<FileLine> lines;
    const char *total;
    std::vector<FileLine> previous = {};
    const char *previousTotal = nullptr;
};

// A balance with cents beside its control: the same accounts on the same sides in whole units.
struct BalanceCase {
    const char *name;
    Balance cents, control;
};
void PrintTo(const BalanceCase &aCase, std::ostream *aOut) { *aOut << aCase.name; }

// Capital (1011), reserves (1111) and sales (7011) in credit; customers (4111), purchases (6011) and
// cash (5301) in debit.
Balance FirstYear(const char *aCapital, const char *aSales, const char *aCustomers, const char *aPurchases,
                  const char *aCash, const char *aTotal) {
    return {{{"1011", false, aCapital},
             {"1111", false, "10000"},
             {"7011", false, aSales},
             {"4111", true, aCustomers},
             {"6011", true, aPurchases},
             {"5301", true, aCash}},
            aTotal};
}

const Balance kWholeFirstYear = FirstYear("10000", "3000", "2500", "1800", "18700", "23000");

const BalanceCase kBalances[] = {
    {"AProfitWithCents", FirstYear("10000.55", "3000.45", "2500.25", "1800.10", "18700.65", "23001"), kWholeFirstYear},
    {"AWholeProfit", FirstYear("10000.55", "3000.45", "2500.25", "1800.45", "18700.30", "23001"), kWholeFirstYear},
    {"CapitalAndSalesAt49", FirstYear("10000.49", "3000.49", "2500", "1800", "18700.98", "23000.98"), kWholeFirstYear},
    {"CapitalAndSalesAt50", FirstYear("10000.50", "3000.50", "2500", "1800", "18701", "23001"), kWholeFirstYear},
    {"CapitalAndSalesAt55", FirstYear("10000.55", "3000.55", "2500", "1800", "18701.10", "23001.10"), kWholeFirstYear},
    {"ALossWithCents", FirstYear("10000.55", "1000.10", "2500.25", "1799.55", "16700.85", "21000.65"),
     FirstYear("10000", "1000", "2500", "1800", "16700", "21000")},
    {"APreviousYearWithCents",
     {FirstYear("10000.55", "3000.45", "2500.25", "1800.10", "18700.65", "23001").lines, "23001",
      {{"1011", false, "10000.55"}, {"5301", true, "10000.55"}}, "10000.55"},
     {kWholeFirstYear.lines, "23000", {{"1011", false, "10000"}, {"5301", true, "10000"}}, "10000"}},
    {"NearNineTimes10To14",
     FirstYear("900000000000000.55", "3000.45", "2500.25", "1800.10", "900000000008700.65", "900000000013001"),
     FirstYear("900000000000000", "3000", "2500", "1800", "900000000008700", "900000000013000")},
};

// How the user goes through statement 14. The two paths that type put 10,000 on reserves (370, resources),
// the amount the balance adds to them.
enum class Path { OpenAndClose, ClickReservesAndType, TabDownToReservesAndType, TabThroughEveryCell };
const Path kPaths[] = {Path::OpenAndClose, Path::ClickReservesAndType, Path::TabDownToReservesAndType,
                       Path::TabThroughEveryCell};
const char *NameOf(Path aPath) {
    switch (aPath) {
    case Path::OpenAndClose: return "open and close";
    case Path::ClickReservesAndType: return "click reserves and type";
    case Path::TabDownToReservesAndType: return "tab down to reserves and type";
    case Path::TabThroughEveryCell: return "tab through every cell";
    }
    return "";
}
bool Types(Path aPath) { return aPath == Path::ClickReservesAndType || aPath == Path::TabDownToReservesAndType; }

const char *const kReserves = "CH14_370_2";

void Activate(StatementScreen &aScreen) {
    QApplication::setActiveWindow(&aScreen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
    QCoreApplication::processEvents();
}

// Tab from the cell that has the focus until aStop says the focus is where it should be, or a full
// round of the screen's controls has passed.
void TabUntil(const std::function<bool(QWidget *)> &aStop) {
    for (int i = 0; i < 400; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (aStop(QApplication::focusWidget())) return;
    }
    FAIL() << "the focus never got there";
}

void WalkStatement14(StatementScreen &aScreen, Path aPath) {
    Activate(aScreen);
    TTasarihEdit2 *reserves = aScreen.CellEdit(QLatin1String(kReserves));
    ASSERT_NE(reserves, nullptr);
    switch (aPath) {
    case Path::OpenAndClose: break;
    case Path::ClickReservesAndType:
        QTest::mouseClick(reserves, Qt::LeftButton);
        QTest::keyClicks(reserves, QStringLiteral("10000"));
        break;
    case Path::TabDownToReservesAndType:
        TabUntil([reserves](QWidget *aFocus) { return aFocus == reserves; });
        QTest::keyClicks(reserves, QStringLiteral("10000"));
        QTest::keyClick(reserves, Qt::Key_Tab);
        break;
    case Path::TabThroughEveryCell: {
        QWidget *first = QApplication::focusWidget();
        TabUntil([first](QWidget *aFocus) { return aFocus == first; });
        break;
    }
    }
}

// One company taken through the window on one path.
class PathRun : protected test::CompanyWindow {
public:
    PathRun() : CompanyWindow(QLatin1Char('C')) {}

    struct Outcome {
        QStringList errors;
        // CODE -> "AMOUNT OVERRIDDEN" (ten-thousandths, 0 or 1) of the records of statements 12 and 14
        // of the working year.
        std::map<std::string, std::string> records;
    };

    Outcome Run(const Balance &aBalance, Path aPath) {
        Outcome outcome;
        open();
        if (aBalance.previousTotal) import(aBalance.previous, aBalance.previousTotal, kYear - 1);
        import(aBalance.lines, aBalance.total);
        EXPECT_EQ(form->Workspace().ComboInfo, QString::number(kYear));
        for (int statement : {11, 12, 13}) openStatement(statement);
        openStatement(14, [aPath](StatementScreen &aScreen) { WalkStatement14(aScreen, aPath); });
        for (int statement : {16, 1}) openStatement(statement);
        fillStatement35();
        scriptedPrompts().clear();
        outcome.errors = runExport();
        outcome.errors.sort();
        outcome.records = Records();
        close();
        return outcome;
    }

private:
    std::map<std::string, std::string> Records() {
        dataset::Query q(form->Workspace().TblAccCmpnt->sharedConnection());
        q.setSql(QStringLiteral("SELECT CODE, AMOUNT, ISOVERRIDEN FROM AccComponents WHERE YEAR = :year AND "
                                "(CODE LIKE 'CH14\\_%' ESCAPE '\\' OR CODE LIKE 'CH12%')"));
        q.setParam(QStringLiteral("year"), kYear);
        q.open();
        std::map<std::string, std::string> records;
        for (; !q.eof(); q.next())
            records[q.asString(QStringLiteral("CODE")).toStdString()] =
                (q.asString(QStringLiteral("AMOUNT")) + u' ' + q.asString(QStringLiteral("ISOVERRIDEN"))).toStdString();
        return records;
    }
};

std::string Text(const QStringList &aRows) { return aRows.isEmpty() ? "(none)" : aRows.join(u'\n').toStdString(); }
std::string Text(const std::map<std::string, std::string> &aRecords) {
    std::string text;
    for (const auto &[code, record] : aRecords) text += code + ' ' + record + '\n';
    return text;
}

// A run's outcome depends on its balance and path alone: each is run once in the suite, whichever
// tests ask for it (the controls are shared by several balances, the first path by every other).
std::string KeyOf(const Balance &aBalance, Path aPath) {
    std::string key = std::to_string(int(aPath));
    for (const std::vector<FileLine> *lines : {&aBalance.lines, &aBalance.previous}) {
        key += '|';
        for (const FileLine &l : *lines) key += std::string(l.account) + (l.debit ? " D " : " C ") + l.amount + ';';
    }
    return key + '|' + aBalance.total + '|' + (aBalance.previousTotal ? aBalance.previousTotal : "");
}

// The failures the running test has had so far.
int FailuresSoFar() {
    const ::testing::TestResult *result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

struct PathCase {
    const BalanceCase *balance;
    Path path;
};
void PrintTo(const PathCase &aCase, std::ostream *aOut) { *aOut << aCase.balance->name << ", " << NameOf(aCase.path); }

std::vector<PathCase> PathCases() {
    std::vector<PathCase> cases;
    for (const BalanceCase &balance : kBalances)
        for (const Path path : kPaths) cases.push_back({&balance, path});
    return cases;
}

std::string PathCaseName(const ::testing::TestParamInfo<PathCase> &aInfo) {
    std::string name = aInfo.param.balance->name;
    name += '_';
    // "tab down to reserves and type" -> "TabDownToReservesAndType"
    bool upper = true;
    for (const char *c = NameOf(aInfo.param.path); *c; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

class StatementPathsThroughTheWindow : public ::testing::TestWithParam<PathCase> {
protected:
    static void TearDownTestSuite() { s_runs.clear(); }

    static PathRun::Outcome RunOnce(const Balance &aBalance, Path aPath) {
        const std::string key = KeyOf(aBalance, aPath);
        if (const auto it = s_runs.find(key); it != s_runs.end()) return it->second;
        SCOPED_TRACE(NameOf(aPath));
        const int failed = FailuresSoFar();
        PathRun::Outcome outcome = PathRun().Run(aBalance, aPath);
        // A run that failed is not kept for another test to read.
        if (FailuresSoFar() == failed) s_runs.emplace(key, outcome);
        return outcome;
    }

private:
    static inline std::map<std::string, PathRun::Outcome> s_runs;
};

// One path: the export lists the control's error rows on that path; only the typed reserves are
// marked overridden; apart from them, what is stored is what the first path (open and close) stores.
TEST_P(StatementPathsThroughTheWindow, TheExportListsTheControlsRowsAndStoresTheSameOnEveryPath) {
    const BalanceCase &k = *GetParam().balance;
    const Path path = GetParam().path;
    const PathRun::Outcome cents = RunOnce(k.cents, path);
    const PathRun::Outcome control = RunOnce(k.control, path);
    EXPECT_EQ(Text(cents.errors), Text(control.errors));
    // The typed reserves are the user's; no line the program computed is marked overridden.
    for (const auto &[code, record] : cents.records) {
        const bool overridden = record.back() == '1';
        EXPECT_EQ(overridden, Types(path) && code == kReserves) << code << " " << record;
    }
    if (Types(path)) {
        const auto reserves = cents.records.find(kReserves);
        ASSERT_NE(reserves, cents.records.end());
        EXPECT_EQ(reserves->second, "100000000 1");  // ten-thousandths
    }
    // Apart from the typed reserves, every path stores the same.
    std::map<std::string, std::string> stored = cents.records, first = RunOnce(k.cents, Path::OpenAndClose).records;
    stored.erase(kReserves);
    first.erase(kReserves);
    EXPECT_EQ(Text(stored), Text(first));
}

INSTANTIATE_TEST_SUITE_P(BalancesWithCents, StatementPathsThroughTheWindow, ::testing::ValuesIn(PathCases()), PathCaseName);

// The statements' screens and their printed pages over the same balance with cents: every box both
// show reads the same, each line rounded on its own and each total from the exact amounts.
class ScreensAndPagesWithCents : public ::testing::TestWithParam<BalanceCase>, protected test::CompanyWindow {
protected:
    ScreensAndPagesWithCents() : CompanyWindow(QLatin1Char('C')) {}
    void SetUp() override { open(); }
    void TearDown() override { close(); }
};

TEST_P(ScreensAndPagesWithCents, EveryBoxReadsTheSameOnTheScreenAndThePage) {
    const Balance &balance = GetParam().cents;
    if (balance.previousTotal) import(balance.previous, balance.previousTotal, kYear - 1);
    import(balance.lines, balance.total);
    std::map<std::string, std::string> onScreen;
    for (int statement : {11, 12, 13, 14, 16, 1})
        openStatement(statement, [&onScreen](StatementScreen &aScreen) {
            for (CellModel *cell : aScreen.Cells().InOrder())
                if (!cell->Location().isEmpty()) onScreen[cell->Location().toStdString()] = cell->Text().toStdString();
        });
    previewStatements({11, 12, 13, 14, 16, 1});
    // The closing message may say only how statement 14 read the equity where the books leave a choice
    // (a first year's reserves have no year before to tell where they came from).
    QStringList prompts = scriptedPrompts().texts();
    prompts.removeIf([](const QString &aText) { return aText.startsWith(QStringLiteral("البيان ش 14:\n")); });
    ASSERT_EQ(prompts, QStringList{});
    int compared = 0;
    for (const auto &[code, text] : onScreen) {
        const auto page = printed.find(code);
        // A blank box and a zero are told apart differently on the screen and the page.
        if (page == printed.end() || text.empty() || text == "0" || page->second.empty() || page->second == "0") continue;
        EXPECT_EQ(page->second, text) << code;
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

INSTANTIATE_TEST_SUITE_P(BalancesWithCents, ScreensAndPagesWithCents, ::testing::ValuesIn(kBalances),
                         [](const ::testing::TestParamInfo<BalanceCase> &aInfo) { return std::string(aInfo.param.name); });

}  // namespace
}  // namespace zel
