// A company's statements printed for one year and then for the next: every year-before figure of the
// second year's pages of statements 11, 12 and 16 is the figure the first year's pages printed on the
// same line, for every type that prints them, whether the two years' balances are equal or not, whether
// the user changed a list in the first year before or after the second year's balance exists, and when
// the first year has no statement records yet. Statement 15's year-before balances, as the print run
// prints them per design account or as entered, are the first year's balances of the same row.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

#include "accounts/trial_balance_entry.h"
#include "print_run_support.h"
#include "print_year_company.h"
#include "printing/layouts/balance_sheet.h"
#include "printing/layouts/income_statement.h"
#include "printing/layouts/result_statement.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch16.h"
#include "statements/statement_preparation.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kFirst = 2022;
constexpr int kSecond = 2023;

// Balances with cents in most classes of the chart (negative: credit), touching the lines of all three
// statements, the provisions 491, 495 and 496, the revaluation 287 and the disposals 681 and 781.
const struct {
    const char *account;
    qint64 cents;
} kBalances[] = {
    {"1011", -10000050}, {"1111", -500025},  {"1211", -200010},  {"1511", -30033},   {"1611", -400044},
    {"2111", 1200012},   {"2811", -150015},  {"2211", 5000055},  {"2821", -700070},  {"2511", 300030},
    {"2711", 80080},     {"2871", -20020},   {"3111", 400040},   {"3911", -40004},   {"3711", 900090},
    {"3971", -90009},    {"4111", 5500101},  {"4911", -110011},  {"4951", -70007},   {"4961", -30003},
    {"4591", 200020},    {"4681", 150015},   {"4011", -800080},  {"4211", -60006},   {"4311", -70070},
    {"4411", 50050},     {"4421", -30030},   {"4451", -20020},   {"4611", -40040},   {"4711", 10010},
    {"5011", 300033},    {"5121", 1500015},  {"5301", 70077},    {"5191", -200022},  {"6011", 2000002},
    {"6051", -50005},    {"6111", 300003},   {"6251", 10001},    {"6262", 20002},    {"6311", 800008},
    {"6351", 90009},     {"6411", 30003},    {"6511", 120012},   {"6551", 40004},    {"6731", 25025},
    {"6811", 2500000},   {"6911", 100010},   {"7011", -30000000}, {"7091", 250025},  {"7111", -4000040},
    {"7131", -1000010},  {"7201", -100000},  {"7211", -30030},   {"7251", -50050},   {"7311", -10010},
    {"7521", -15015},    {"7611", -25025},   {"7731", -8008},    {"7751", -4004},    {"7811", -160000},
    {"7881", -6006},
};

// The lists the user sets on working-year cells of the first year: 16's sales without 709, 12's
// likewise, 11's intangible assets without their depreciation.
const struct {
    const char *code;
    const char *accounts;
} kUserLists[] = {{"CH16_200_1", "701"}, {"CH12_700_2", "701"}, {"CH11_210_2", ""}};

enum class UserLists { None, BeforeSecondBalance, AfterSecondBalance };

struct Scenario {
    const char *what;
    bool differentYears;   // the second year's balances are not the first's
    UserLists lists;
    bool firstYearRecords; // the first year's pages are printed before the second's
};

struct Page {
    const char *layout;
    // (year-before field, working-year field) of each line the page prints.
    std::vector<std::pair<QString, QString>> lines;
};

std::vector<std::pair<QString, QString>> Sheet11(const QList<Ch11Line> &aLines) {
    std::vector<std::pair<QString, QString>> pairs;
    for (const Ch11Line &line : aLines) {
        const int previous = line.kinds.size();  // the last column; the working year's figure before it
        const int current = previous == 4 ? 3 : 1;
        pairs.emplace_back(Ch11Cell(line.code, previous), Ch11Cell(line.code, current));
    }
    return pairs;
}

std::vector<std::pair<QString, QString>> Statement12() {
    std::vector<std::pair<QString, QString>> pairs;
    for (const Ch12Line &line : Ch12ChargeLines() + Ch12RevenueLines()) {
        const Ch12Cell &current = line.cells[1].kind != Ch12Kind::None ? line.cells[1] : line.cells[0];
        if (line.cells[2].kind != Ch12Kind::None && current.kind != Ch12Kind::None)
            pairs.emplace_back(line.cells[2].code, current.code);
    }
    return pairs;
}

std::vector<std::pair<QString, QString>> Statement16(bool aExempt) {
    std::vector<std::pair<QString, QString>> pairs;
    const QList<ResultPrintLine> lines = aExempt ? Statement16JLines() : Statement16Page1Lines() + Statement16Page2Lines();
    for (const ResultPrintLine &line : lines) {
        if (line.number == 0) continue;
        const bool total = line.rule == ResultPrintLine::Total || line.rule == ResultPrintLine::TotalDB;
        const QString current = aExempt ? QStringLiteral("J16_%1_%2").arg(line.number).arg(total ? 2 : 1)
                                        : TFOV_CH16::CurrentCode(line.number);
        pairs.emplace_back(QStringLiteral("%1_%2_3").arg(aExempt ? "J16" : "CH16").arg(line.number), current);
    }
    return pairs;
}

std::vector<Page> PagesOf(QChar aType) {
    const auto statements12and16 = [] {
        return std::vector<Page>{{"TFCH12_1", Statement12()}, {"TFCH12_2", Statement12()},
                                 {"TFCH16_1", Statement16(false)}, {"TFCH16_2", Statement16(false)}};
    };
    std::vector<Page> pages;
    switch (aType.toLatin1()) {
    case 'A':
        pages = {{"TFF11p1", Sheet11(Ch11AssetLines(Ch11Family::Sole))}, {"TFF11_2", Sheet11(Ch11LiabilityLines(Ch11Family::Sole))}};
        break;
    case 'B':
        pages = {{"TFCH11_1", Sheet11(Ch11AssetLines(Ch11Family::CapitalOrHolding))},
                 {"TFA11_2", Sheet11(Ch11LiabilityLines(Ch11Family::Partnership))}};
        break;
    case 'J': return {{"TFJ11_1", Sheet11(J11AssetLines() + J11LiabilityLines())}, {"TFJ16", Statement16(true)}};
    case 'M': return {};  // lump-sum taxpayers print no statement
    default:
        pages = {{"TFCH11_1", Sheet11(Ch11AssetLines(Ch11Family::CapitalOrHolding))},
                 {"TFCH11_2", Sheet11(Ch11LiabilityLines(Ch11Family::CapitalOrHolding))}};
    }
    for (Page &p : statements12and16()) pages.push_back(std::move(p));
    return pages;
}

class WalkCompany : public PrintYearCompany {
public:
    explicit WalkCompany(QChar aType) : PrintYearCompany(aType) { fx.ws().FCompanyType = aType; }

    void Balances(bool aDifferent) {
        for (int year : {kFirst, kSecond})
            for (const auto &b : kBalances) {
                // The second year's amounts differ by line, cents kept.
                const qint64 cents = year == kSecond && aDifferent ? b.cents * 137 / 100 + 1 : b.cents;
                Balance(year, QString::fromLatin1(b.account), double(cents) / 100);
            }
    }
    // The first year's statement records as its print run leaves them.
    void Prepare(int aYear) {
        ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), aYear));
        fx.ws().ComboInfo = QString::number(aYear);
        PrintRun().PrintYear = QString::number(aYear);
        const std::vector<StatementPreparationFailure> failures =
            PrepareStatementRecords(CellContext(fx.ws()).WithWorkingYear(aYear), context.companyType, false, {11, 12, 16});
        ASSERT_TRUE(failures.empty());
    }
    // The user's list on a cell of the first year, as the account-list dialog leaves it.
    void SetUserLists() {
        CellStore store(*fx.ws().TblAccCmpnt);
        for (const auto &l : kUserLists) {
            ASSERT_TRUE(store.FindOrCreate(CellKey::ForYear(QString::fromLatin1(l.code), kFirst)));
            CellChanges changes;
            changes.Overridden = true;
            changes.NewAccount = JoinAccountList(SplitAccountList(QString::fromLatin1(l.accounts)));
            store.Write(changes);
        }
    }
    std::map<QString, report::FieldMap> Print(int aYear, const std::vector<Page> &aPages) {
        Prepare(aYear);
        std::map<QString, report::FieldMap> printed;
        RunLayouts run(LayoutRegistry::Standard(), context);
        for (const Page &p : aPages) printed[QString::fromLatin1(p.layout)] = Evaluate(run.ensureLayout(QString::fromLatin1(p.layout)));
        return printed;
    }
};

void Walk(QChar aType, const Scenario &aScenario) {
    SCOPED_TRACE(std::string(1, aType.toLatin1()) + ": " + aScenario.what);
    WalkCompany co(aType);
    co.Balances(aScenario.differentYears);
    const std::vector<Page> pages = PagesOf(aType);
    std::map<QString, report::FieldMap> first, second;
    if (aScenario.firstYearRecords) {
        co.Prepare(kFirst);
        if (aScenario.lists == UserLists::BeforeSecondBalance) co.SetUserLists();
        // Saving the second year's first balance carries the lists over.
        CarryOverCellAccountLists(co.fx.ws(), kSecond);
        if (aScenario.lists == UserLists::AfterSecondBalance) co.SetUserLists();
        first = co.Print(kFirst, pages);
        second = co.Print(kSecond, pages);
    } else {
        second = co.Print(kSecond, pages);
        first = co.Print(kFirst, pages);
    }
    int compared = 0;
    for (const Page &p : pages) {
        const report::FieldMap &before = first.at(QString::fromLatin1(p.layout));
        const report::FieldMap &after = second.at(QString::fromLatin1(p.layout));
        for (const auto &[previous, current] : p.lines) {
            const report::Field *printed = after.find(previous);
            const report::Field *then = before.find(current);
            if (!printed || !then) continue;
            // A capital company's line 270 prints its gross while its total takes 287 off: the year
            // before keeps the total's net on the line.
            if (QStringLiteral("CH").contains(aType) && previous == QLatin1String("CH11_270_4")) continue;
            EXPECT_EQ(printed->text, then->text) << p.layout << " " << previous.toStdString() << " / " << current.toStdString();
            // A copied gross (line 270's net) prints without a value of its own.
            if (then->value != 0 || then->text.isEmpty())
                EXPECT_EQ(printed->value, then->value) << p.layout << " " << previous.toStdString();
            ++compared;
        }
    }
    if (!pages.empty()) EXPECT_GT(compared, 0);
    if (aScenario.differentYears || pages.empty()) return;
    // Equal balances: every line's two columns of the second year are equal, where the lists are too.
    if (aScenario.lists != UserLists::None) return;
    for (const Page &p : pages) {
        const report::FieldMap &after = second.at(QString::fromLatin1(p.layout));
        for (const auto &[previous, current] : p.lines) {
            const report::Field *a = after.find(previous);
            const report::Field *b = after.find(current);
            if (!a || !b || (QStringLiteral("CH").contains(aType) && previous == QLatin1String("CH11_270_4"))) continue;
            EXPECT_EQ(a->text, b->text) << p.layout << " " << previous.toStdString() << " / " << current.toStdString();
        }
    }
}

const Scenario kScenarios[] = {
    {"equal balances", false, UserLists::None, true},
    {"different balances", true, UserLists::None, true},
    {"a user's lists set before the second year's balance", true, UserLists::BeforeSecondBalance, true},
    {"a user's lists set after the second year's balance", true, UserLists::AfterSecondBalance, true},
    {"no records of the first year", true, UserLists::None, false},
};

class ComparativesWalk : public ::testing::TestWithParam<char> {};

TEST_P(ComparativesWalk, YearBeforeRepeatsWhatTheYearPrinted) {
    for (const Scenario &s : kScenarios) Walk(QLatin1Char(GetParam()), s);
}

INSTANTIATE_TEST_SUITE_P(Types, ComparativesWalk, ::testing::Values('C', 'H', 'A', 'B', 'M', 'J'),
                         [](const ::testing::TestParamInfo<char> &aInfo) { return std::string(1, aInfo.param); });

// ---- statement 15 ----

// Beside the balances above, what the trial balance's rows add: several accounts under one design
// account on both sides, in the income statement (7011 and 7012, 6011 and 6012) and elsewhere (4011
// and 4012), and accounts of one year only.
const struct {
    const char *account;
    qint64 cents;
    int onlyYear;  // 0: both years
} kStatement15Balances[] = {
    {"7012", 120050, 0}, {"6012", -30070, 0}, {"4012", 30030, 0}, {"2212", -10001, 0},
    {"6061", 45045, kFirst}, {"2181", 60006, kFirst}, {"6271", 35035, kSecond}, {"4191", -25025, kSecond},
};

struct Statement15Run {
    const char *what;
    bool differentYears;
    bool asEntered;       // PrintDepthGret3Digit
    bool addDesign;       // PrintAddAccNotXacted
    bool firstYearFirst;  // the first year printed before the second
};

// A printed row of statement 15: its six amounts as printed, keyed by the row's design account (per
// design account) or the account as entered.
using Amounts15 = std::array<std::string, 6>;
using Printed15 = std::map<QString, Amounts15>;
struct Page15 {
    Printed15 rows;
    Amounts15 totals;
};

const char *const kRow15[] = {"QRDBDebit", "QRDBCredit", "QRDBSoldeDB", "QRDBSoldeCR", "QRDBSolde1DB", "QRDBSolde1CR"};
const char *const kTotals15[] = {"SumDB", "SumCR", "SumSOLDEDB", "SumSoldeCR", "SumSolde1DB", "SumSolde1CR"};

// The rows of the composed pages: the items of one detail band stand at one height of one page.
Page15 ReadPages15(const report::ReportDocument &aDocument, bool aAsEntered) {
    Page15 page;
    for (const report::ReportPage &p : aDocument.pages) {
        std::map<qint64, std::map<QString, QString>> bands;
        for (const report::DisplayItem &item : p.items) {
            if (item.kind != report::ItemKind::Text) continue;
            for (int i = 0; i < 6; ++i)
                if (item.element == QLatin1String(kTotals15[i])) page.totals[size_t(i)] = item.text.toStdString();
            bands[qRound64(item.rect.top() * 100)][item.element] = item.text;
        }
        for (const auto &[top, band] : bands) {
            const auto account = band.find(QStringLiteral("QRDBText1"));
            if (account == band.end()) continue;
            const auto design = band.find(QStringLiteral("QRDBCode"));
            // The two halves of 451 both print "451" as their design account.
            const bool byAccount = aAsEntered || design == band.end() || design->second == QLatin1String("451");
            const QString key = byAccount ? account->second : design->second;
            EXPECT_FALSE(page.rows.count(key)) << "two rows of " << key.toStdString();
            Amounts15 &amounts = page.rows[key];
            for (int i = 0; i < 6; ++i) {
                const auto amount = band.find(QLatin1String(kRow15[i]));
                if (amount != band.end()) amounts[size_t(i)] = amount->second.toStdString();
            }
        }
    }
    return page;
}

class Statement15Company {
public:
    Statement15Company(QChar aType, const Statement15Run &aRun) : h(aType) {
        for (int year : {kFirst, kSecond}) {
            qint64 sum = 0;
            const auto add = [&](const char *aAccount, qint64 aCents, bool aScaled = true) {
                const qint64 cents = aScaled && year == kSecond && aRun.differentYears ? aCents * 137 / 100 + 1 : aCents;
                const double amount = double(cents) / 100;
                const double db = amount > 0 ? amount : 0, cr = amount < 0 ? -amount : 0;
                const QByteArray templ = QByteArray(aAccount).left(3);
                h.fx.AddBalance({{year, aAccount, templ.constData(), db, cr, db, cr}});
                sum += cents;
            };
            for (const auto &b : kBalances) add(b.account, b.cents);
            for (const auto &b : kStatement15Balances)
                if (b.onlyYear == 0 || b.onlyYear == year) add(b.account, b.cents);
            // The year balances on the reserves.
            if (sum != 0) add("1212", -sum, false);
        }
        PrintRun().PrintDepthGret3Digit = aRun.asEntered;
        PrintRun().PrintAddAccNotXacted = aRun.addDesign;
    }

    // Statement 15 alone, previewed by the print run for aYear.
    Page15 Print(int aYear) {
        std::shared_ptr<const report::ReportDocument> document;
        h.onPreview = [this, &document] {
            for (const PreviewEntry &entry : h.driver->Queue().entries())
                if (entry.className == QLatin1String("TFCH15")) document = entry.document;
        };
        h.year = aYear;
        h.tick(15);
        h.run(PrintMode::Screen);
        EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join(QLatin1Char('\n')).toStdString();
        if (!document) {
            ADD_FAILURE() << "statement 15 was not previewed for " << aYear;
            return {};
        }
        return ReadPages15(*document, PrintRun().PrintDepthGret3Digit);
    }

    RunHarness h;
};

void Walk15(QChar aType, const Statement15Run &aRun) {
    SCOPED_TRACE(std::string(1, aType.toLatin1()) + ": " + aRun.what);
    Statement15Company co(aType, aRun);
    Page15 first, second;
    if (aRun.firstYearFirst) {
        first = co.Print(kFirst);
        second = co.Print(kSecond);
    } else {
        second = co.Print(kSecond);
        first = co.Print(kFirst);
    }
    ASSERT_GT(first.rows.size(), 40u);
    // Every row the first year printed is a row of the second, its balances in the year before's columns.
    for (const auto &[key, then] : first.rows) {
        const auto row = second.rows.find(key);
        if (row == second.rows.end()) {
            ADD_FAILURE() << key.toStdString() << " printed in the first year only";
            continue;
        }
        EXPECT_EQ(row->second[4], then[2]) << key.toStdString() << " debit balance";
        EXPECT_EQ(row->second[5], then[3]) << key.toStdString() << " credit balance";
    }
    // And a second year's row that the first year did not print has nothing in them.
    for (const auto &[key, now] : second.rows)
        if (!first.rows.count(key)) {
            EXPECT_EQ(now[4], "") << key.toStdString();
            EXPECT_EQ(now[5], "") << key.toStdString();
        }
    EXPECT_EQ(second.totals[4], first.totals[2]);
    EXPECT_EQ(second.totals[5], first.totals[3]);
    EXPECT_NE(first.totals[2], "0");
}

const Statement15Run kStatement15Runs[] = {
    {"per design account, equal balances", false, false, false, true},
    {"per design account, different balances", true, false, false, true},
    {"per design account, design accounts added", true, false, true, true},
    {"per design account, the second year printed first", true, false, false, false},
    {"as entered, equal balances", false, true, false, true},
    {"as entered, different balances", true, true, false, true},
    {"as entered, chart accounts added", true, true, true, true},
    {"as entered, the second year printed first", true, true, false, false},
};

class Statement15Walk : public ::testing::TestWithParam<char> {};

TEST_P(Statement15Walk, YearBeforeColumnsRepeatWhatTheYearPrinted) {
    for (const Statement15Run &r : kStatement15Runs) Walk15(QLatin1Char(GetParam()), r);
}

INSTANTIATE_TEST_SUITE_P(Types, Statement15Walk, ::testing::Values('C', 'H', 'A', 'B'),
                         [](const ::testing::TestParamInfo<char> &aInfo) { return std::string(1, aInfo.param); });

}  // namespace
