// Every default account list of every statement screen, and every check of the declaration that reads
// the trial balance by template account, walked against the template chart. A list entry must read a
// template account (the entry is the account, a leading part of one, or a sub-account of one); a check
// must read the template accounts of the line it checks, so that a company whose balance follows the
// template gets no row it does not deserve. What was looked at and kept is listed with its reason.
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "accounts/balance_rollups.h"
#include "accounts/design_checks.h"
#include "core/tables/company_tables.h"
#include "core/tables/seed_data.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/a47.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch13.h"
#include "statements/screens/ch14.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"
#include "statements/screens/ch1_page3.h"
#include "statements/screens/ch20.h"
#include "statements/screens/ch21.h"
#include "statements/screens/ch22.h"
#include "statements/screens/ch23.h"
#include "statements/screens/ch25.h"
#include "statements/screens/ch26.h"
#include "statements/screens/ch29.h"
#include "statements/screens/ch30.h"
#include "statements/screens/ch31.h"
#include "statements/screens/ch32.h"
#include "statements/screens/ch33.h"
#include "statements/screens/ch34.h"
#include "statements/screens/ch35.h"
#include "statements/screens/ch38.h"
#include "statements/screens/ch39.h"
#include "statements/screens/ch41.h"
#include "statements/screens/ch42.h"
#include "statements/screens/ch43.h"
#include "statements/screens/ch44.h"
#include "statements/screens/ch50.h"
#include "statements/screens/ch51.h"
#include "statements/screens/ch52.h"
#include "statements/screens/ch53.h"
#include "statements/screens/h41.h"
#include "statements/screens/holding.h"
#include "statements/screens/page3_jh.h"
#include "statements/screens/statement_dispatch.h"

using namespace zel;

namespace {

const QStringList &TemplateAccounts() {
    static const QStringList accounts = [] {
        QStringList all;
        for (const ChartTemplateRow &row : ChartTemplateRows()) all << row.code;
        return all;
    }();
    return accounts;
}

// A list entry reads template accounts when it is one, a leading part of one, or a sub-account of one;
// on a family's own sheet it may also read the accounts the family numbers outside the template chart.
bool ReadsTemplate(const QString &aEntry, const QStringList &aOwnAccounts = {}) {
    for (const QString &t : TemplateAccounts())
        if (t.startsWith(aEntry) || aEntry.startsWith(t)) return true;
    for (const QString &own : aOwnAccounts)
        if (own.startsWith(aEntry)) return true;
    return false;
}

// The accounts a partnership (and a sole establishment or lump-sum taxpayer) numbers under classes of
// its own: partners' current accounts, reserves, provisions and long-term debts.
const QStringList kPartnershipOwnAccounts = {"4501", "4502", "1101", "1501", "1601"};
// The banks of an exempt establishment numbered under 510.
const QStringList kExemptAccounts = {"5101"};

// The code part an entry is numbered under: "451DB" and "451CR" read accounts coded 451...
QString NumberedUnder(const QString &aEntry) {
    qsizetype n = 0;
    while (n < aEntry.size() && (aEntry[n].isDigit() || aEntry[n] == QLatin1Char('.'))) ++n;
    return aEntry.left(n);
}

// A catch-all entry: a three-digit sub-account listed beside other sub-accounts of its two-digit family,
// a family of the template chart ("630, 632, 633 ..." or "611, 612, 613, 614, 616 ..."). It reads a
// company's own sub-accounts of the family that the template chart leaves out.
bool RestOfAFamily(const QString &aEntry, const QStringList &aList) {
    if (aEntry.size() != 3) return false;
    const QString family = aEntry.left(2);
    bool templateFamily = false;
    for (const QString &t : TemplateAccounts()) templateFamily = templateFamily || t.startsWith(family);
    int siblings = 0;
    for (const QString &other : aList) {
        // An entry taken out of a wider one is a sibling too.
        const QString code = other.trimmed().startsWith(kLessMark) ? other.trimmed().mid(1) : other.trimmed();
        if (code != aEntry && code.startsWith(family)) ++siblings;
    }
    return templateFamily && siblings > 0;
}

struct Screen {
    const char *Name;
    std::function<ScreenDeclaration()> Declaration;
};

// The accounts of a screen's family numbered outside the template chart.
QStringList OwnAccounts(const std::string &aScreen) {
    if (aScreen == "TFOV_A11") return kPartnershipOwnAccounts;
    if (aScreen == "TFOV_J11") return kExemptAccounts;
    return {};
}

const std::vector<Screen> &Screens() {
    static const std::vector<Screen> screens = {
        {"TFOV_CH11", &TFOV_CH11::Declaration}, {"TFOV_A11", &TFOV_A11::Declaration},
        {"TFOV_J11", &TFOV_J11::Declaration},   {"TFOv_CH12", &TFOv_CH12::Declaration},
        {"TFCh13", &TFCh13::Declaration},       {"TFH13", &TFH13::Declaration},
        {"TFA13", &TFA13::Declaration},         {"TFF13", &TFF13::Declaration},
        {"TFOV_CH14", &TFOV_CH14::Declaration}, {"TFOV_CH16", &TFOV_CH16::Declaration},
        {"TFOV_J16", &TFOV_J16::Declaration},   {"TFOV_CH18", &TFOV_CH18::Declaration},
        {"TFPage3", &TFPage3::Declaration},     {"TFormA1p3", &TFormA1p3::Declaration},
        {"TFJ2Page3", &TFJ2Page3::Declaration}, {"TFHPage3", &TFHPage3::Declaration},
        {"TFCh20", &TFCh20::Declaration},       {"TFCh21", &TFCh21::Declaration},
        {"TFCH22", &TFCH22::Declaration},       {"TFCh23", &TFCh23::Declaration},
        {"TFCh25", &TFCh25::Declaration},       {"TFCh26", &TFCh26::Declaration},
        {"TFCH29", &TFCH29::Declaration},       {"TFCH30", &TFCH30::Declaration},
        {"TFCH31", &TFCH31::Declaration},       {"TFCH32", &TFCH32::Declaration},
        {"TFCH33", &TFCH33::Declaration},       {"TFCH34", &TFCH34::Declaration},
        {"TFCH35", &TFCH35::Declaration},       {"TFCh38", &TFCh38::Declaration},
        {"TFCh39", &TFCh39::Declaration},       {"TFCh41", &TFCh41::Declaration},
        {"TFH41", &TFH41::Declaration},         {"TFCh42", &TFCh42::Declaration},
        {"TFCh43", &TFCh43::Declaration},       {"TFCh44", &TFCh44::Declaration},
        {"TFH44", &TFH44::Declaration},         {"TFA47", &TFA47::Declaration},
        {"TFA48", &TFA48::Declaration},         {"TFCh50", &TFCh50::Declaration},
        {"TFCh51", &TFCh51::Declaration},       {"TFCH52", &TFCH52::Declaration},
        {"TFCH53", &TFCH53::Declaration},       {"TFH46", &TFH46::Declaration},
        {"TFormH54", &TFormH54::Declaration},   {"TFormH55", &TFormH55::Declaration},
        {"TFormH56", &TFormH56::Declaration},   {"TFormH57", &TFormH57::Declaration},
        {"TFormH58", &TFormH58::Declaration},
    };
    return screens;
}

// Entries that read no template account, kept as the statements have them: what they stand for is
// not evident from the template chart.
const std::map<std::string, std::string> kKeptEntries = {
    {"TFOV_CH11 CH11_120_1 19", "class 19 has no template account; kept beside 12 and 13 on the carried-forward line"},
    {"TFOV_CH11 CH11_120_2 19", "as CH11_120_1"},
    {"TFOV_A11 CH11_120_1 19", "as CH11_120_1"},
    {"TFOV_A11 CH11_120_2 19", "as CH11_120_1"},
    {"TFOV_CH11 CH11_270_2 287", "revaluation differences (270) have no depreciation account in the template; "
                                 "the net of line 270 leaves column 2 out"},
    {"TFOV_CH11 CH11_270_4 287", "as CH11_270_2"},
    {"TFOV_A11 CH11_270_2 287", "as CH11_270_2 (column hidden)"},
    {"TFOV_A11 CH11_270_4 287", "as CH11_270_2"},
    {"TFOv_CH12 CH12_689_1 689", "no template account 689; line 430 and its rule read a company's own 689"},
    {"TFOv_CH12 CH12_689_3 689", "as CH12_689_1"},
};

}  // namespace

// An entry's code without the mark that takes it out of the list's sum.
QString CodeOf(const QString &aEntry) {
    const QString entry = aEntry.trimmed();
    return entry.startsWith(kLessMark) ? entry.mid(1) : entry;
}
bool TakenOut(const QString &aEntry) { return aEntry.trimmed().startsWith(kLessMark); }

TEST(AccountListsWalk, EveryDefaultListEntryReadsATemplateAccount) {
    std::set<std::string> found;
    for (const Screen &screen : Screens()) {
        const ScreenDeclaration d = screen.Declaration();
        const QStringList own = OwnAccounts(screen.Name);
        for (const CellDeclaration *cell : d.AllCells())
            for (const QString &entry : cell->Accounts)
                if (!ReadsTemplate(CodeOf(entry), own) && !RestOfAFamily(CodeOf(entry), cell->Accounts))
                    found.insert((QString::fromLatin1(screen.Name) + " " + cell->Code + " " + entry).toStdString());
    }
    // The cash-flow screen computes its lines from lists of its own.
    for (const auto &[line, list] : TFOV_CH14::LineLists())
        for (const QString &entry : list)
            if (!ReadsTemplate(CodeOf(entry)) && !RestOfAFamily(CodeOf(entry), list))
                found.insert(("TFOV_CH14 line " + line + " " + entry).toStdString());
    for (const std::string &f : found)
        if (!kKeptEntries.count(f)) ADD_FAILURE() << "reads no template account: " << f;
    for (const auto &[entry, why] : kKeptEntries)
        if (!found.count(entry)) ADD_FAILURE() << "kept entry no longer found: " << entry;
}

// No account is counted twice by one list: no entry is numbered under another of the same list; an
// entry taken out is numbered under exactly one entry the list reads, so it takes out what that one read.
TEST(AccountListsWalk, NoListReadsAnAccountTwice) {
    for (const Screen &screen : Screens()) {
        const ScreenDeclaration d = screen.Declaration();
        for (const CellDeclaration *cell : d.AllCells()) {
            const std::string where = std::string(screen.Name) + " " + cell->Code.toStdString() + ": ";
            for (const QString &b : cell->Accounts) {
                int under = 0;
                for (const QString &a : cell->Accounts) {
                    if (a == b || TakenOut(a) || !NumberedUnder(CodeOf(b)).startsWith(NumberedUnder(CodeOf(a)))) continue;
                    ++under;
                    if (!TakenOut(b)) ADD_FAILURE() << where << b.toStdString() << " under " << a.toStdString();
                }
                if (TakenOut(b) && under != 1) ADD_FAILURE() << where << b.toStdString() << " taken out of " << under << " entries";
            }
        }
    }
}

// ---- the checks against the lines they check ------------------------------------------------------

namespace {

using namespace zel::test;

constexpr int kYear = DeclarationCompany::kYear;

// The sides a template account's balance may stand on without breaking the accounting design.
std::vector<bool> NaturalSides(const QString &aTemplate) {
    std::vector<bool> sides;
    for (const bool credit : {false, true}) {
        QHash<QString, TemplateAccountSums> sums;
        const TAmount a = TAmount::fromInt(1000);
        sums[aTemplate] = credit ? TemplateAccountSums{TAmount(), a, TAmount(), a} : TemplateAccountSums{a, TAmount(), a, TAmount()};
        if (AccountingDesignErrors(sums).isEmpty()) sides.push_back(credit);
    }
    return sides;
}

// The account a company numbers under a template account: 2111 under 211. The partners' current
// accounts, split by the side of their balance in the template chart, are 4511 and 4512 with templates
// 451DB and 451CR in a capital company; a partnership numbers them 4501 and 4502, and its reserves,
// provisions and long-term debts under 110, 150 and 160.
struct Family {
    const char *Name;
    QChar Type;
    std::vector<std::function<ScreenDeclaration()>> Statements;  // statements 11, 12 and 16
    QString (*SubAccount)(const QString &aTemplate);
};

QString CapitalNumbering(const QString &aTemplate) {
    if (aTemplate == QLatin1String("451DB")) return QStringLiteral("4511");
    if (aTemplate == QLatin1String("451CR")) return QStringLiteral("4512");
    return aTemplate + QLatin1Char('1');
}

QString PartnershipNumbering(const QString &aTemplate) {
    static const QHash<QString, QString> own = {
        {"451DB", "4501"}, {"451CR", "4502"}, {"119", "1101"}, {"151", "1501"}, {"168", "1601"}};
    return own.value(aTemplate, CapitalNumbering(aTemplate));
}

const Family kCapital{"capital", QLatin1Char('C'), {&TFOV_CH11::Declaration, &TFOv_CH12::Declaration, &TFOV_CH16::Declaration},
                      &CapitalNumbering};
const Family kPartnership{"partnership", QLatin1Char('B'),
                          {&TFOV_A11::Declaration, &TFOv_CH12::Declaration, &TFOV_CH16::Declaration}, &PartnershipNumbering};

// One account of a walk: its code, its template account, its side.
struct Walked {
    QString Code, Template;
    bool Credit;
};

// A company of a family whose cells hold the design lists of its statements 11, 12 and 16, as opening
// their screens leaves them.
struct ListedCompany {
    explicit ListedCompany(const Family &aFamily) : family(aFamily) {
        company.ws().ComboInfo = QString::number(kYear);
        company.ws().FCompanyType = aFamily.Type;
        const CellContext cells = CellContext(company.ws()).WithWorkingYear(kYear);
        for (const auto &declaration : aFamily.Statements) ScreenCells::Headless(declaration(), cells);
    }
    // Every template account numbered as the family numbers it, on each side its design allows.
    std::vector<Walked> Accounts() const {
        std::vector<Walked> all;
        for (const QString &t : TemplateAccounts())
            for (const bool credit : NaturalSides(t)) all.push_back({family.SubAccount(t), t, credit});
        return all;
    }
    // The trial balance of that one account, rolled up.
    void Only(const Walked &aAccount, double aAmount) {
        TTableBalance &b = *company.ws().TableBalance;
        b.SetOrderPrimary();
        while (b.HasRecords()) b.deleteRecord();
        const bool credit = aAccount.Credit;
        b.AddRecord(aAccount.Code, credit ? aAmount : 0, credit ? 0 : aAmount, credit ? 0 : aAmount, credit ? aAmount : 0, 1,
                    kYear, 0, 0, 0, 0, QString(), false, aAccount.Template);
        BuildBalanceToBePrinted(company.ws(), kYear);
    }
    const Family &family;
    DeclarationCompany company;
};

// Where a rule and the line it checks still differ, kept as they stand: what the line should read is not
// evident from the template chart and the rules.
const std::map<std::string, std::string> kKeptDifferences = {
    // Branch link accounts: no line of statement 11 carries them.
    {"181 credit: on no line of the balance sheet", "branch links"},
    {"181 debit: on no line of the balance sheet", "branch links"},
    {"186 debit: on no line of the balance sheet", "branch links"},
    {"187 credit: on no line of the balance sheet", "branch links"},
    // Alone, the provision for the other receivables exceeds the gross of line 519 it reduces (none): no
    // line takes it rather than turn 519's net negative, and 519 (4) is not 496.
    {"496 credit: on no line of the balance sheet", "a provision beyond its gross"},
    {"496 credit: ش11 ص1 519(4)", "a provision beyond its gross"},
    // Line 443 reads the net of 443 as a liability; the rules want a debit balance on line 469.
    {"443 debit: ش11 ص1 520(3)", "443 net on the liability line"},
    {"443 debit: ش11 ص2 717(7)", "443 net on the liability line"},
    // The cash line reads the net of 530 and 580; a credit 580 is not on line 727.
    {"580 credit: ش11 ص1 528(3)", "580 net on the cash line"},
    {"580 credit: ش11 ص2 727(7)", "580 net on the cash line"},
};

// The partnership's form does not show the premiums, reserves and results carried forward (lines 620,
// 640 and 650): their accounts are in no total of its balance sheet.
std::map<std::string, std::string> PartnershipKeptDifferences() {
    std::map<std::string, std::string> kept = kKeptDifferences;
    for (const char *hidden : {"102 credit", "111 credit", "112 credit", "119 credit", "121 credit", "125 debit"})
        kept.insert({std::string(hidden) + ": on no line of the balance sheet", "a line the partnership form does not show"});
    return kept;
}

bool ReadsTrialBalance(const std::string &aRow) {
    return aRow.find("ش15") != std::string::npos || aRow.find("ش 15") != std::string::npos;
}

// The walk of a family in shards of its accounts, each a test of its own that runs beside the others.
struct TemplateWalkShard {
    const Family *Of;
    int Shard;
};
constexpr int kTemplateWalkShards = 8;

std::vector<TemplateWalkShard> TemplateWalkShards() {
    std::vector<TemplateWalkShard> shards;
    for (const Family *family : {&kCapital, &kPartnership})
        for (int shard = 0; shard < kTemplateWalkShards; ++shard) shards.push_back({family, shard});
    return shards;
}

class TemplateCheckWalk : public ::testing::TestWithParam<TemplateWalkShard> {};

}  // namespace

// One account at a time, on each side its design allows, numbered as the family numbers it: every rule
// of the balance-sheet, result and income pages that compares a box with that template account must
// agree with the box's own accounts, and the balance sheet must carry the account once (total assets
// less total liabilities = its debit less its credit).
TEST_P(TemplateCheckWalk, EveryTemplateCheckReadsTheAccountsOfTheLineItChecks) {
    const Family &family = *GetParam().Of;
    const std::unique_ptr<pugi::xml_document> doc = LoadDeclarationTemplate();
    ListedCompany listed(family);
    std::set<std::string> found;
    std::set<std::string> walked;  // the template accounts of this shard
    std::map<QString, int> ordinal;  // both sides of a template account walk in one shard
    for (const Walked &account : listed.Accounts()) {
        const int n = ordinal.emplace(account.Template, int(ordinal.size())).first->second;
        if (n % kTemplateWalkShards != GetParam().Shard) continue;
        walked.insert(account.Template.toStdString());
        const double amount = 1000;
        const bool credit = account.Credit;
        listed.Only(account, amount);
        const std::string what = account.Template.toStdString() + (credit ? " credit: " : " debit: ");
        // The pages in the order of an export, sharing its running values, its lists read once as the
        // export reads them.
        const ListReadingSession session;
        PageRun run(listed.company, *doc);
        for (const char *page : {"SH11P1", "SH11P2", "SH12P1", "SH12P2", "SH16P1", "SH16P2"})
            FindPageWriter(QLatin1String(page))->Write(run.ctx(), PageOf(*doc, QLatin1String(page)));
        for (const TDeclarationError &e : run.errors().Errors()) {
            if (ReadsTrialBalance(e.ProblemCell.toStdString()))
                found.insert(what + (e.Statement + " " + e.XmlCell).toStdString());
        }
        const double assets = run.ctx().Values().FSumAmountCh11p1_41.toDouble();
        double liabilities = 0;
        const FCList lines = PageOf(*doc, QStringLiteral("SH11P2")).Get_FC();
        for (int l = 0; l < lines.Count(); ++l)
            if (lines.Get_Item(l).Get_Int_Line_No() == 64) liabilities = lines.Get_Item(l).Get_Submitted_AMT();
        if (assets - liabilities != (credit ? -amount : amount))
            found.insert(what + "on no line of the balance sheet");
    }
    const std::map<std::string, std::string> kept = &family == &kCapital ? kKeptDifferences : PartnershipKeptDifferences();
    for (const std::string &f : found)
        if (!kept.count(f)) ADD_FAILURE() << f;
    for (const auto &[difference, why] : kept)
        if (walked.count(difference.substr(0, difference.find(' '))) && !found.count(difference))
            ADD_FAILURE() << "kept difference no longer found: " << difference;
}

INSTANTIATE_TEST_SUITE_P(AccountListsWalk, TemplateCheckWalk, ::testing::ValuesIn(TemplateWalkShards()),
                         [](const ::testing::TestParamInfo<TemplateWalkShard> &aInfo) {
                             return std::string(aInfo.param.Of->Name) + "_" + std::to_string(aInfo.param.Shard);
                         });

// ---- the result of the year: every account counted once ------------------------------------------

namespace {

// One column of amounts of a result screen, with its result: the working year or the year before of
// statements 12 and 16, one of the three columns of statement 18.
struct ResultColumn {
    const char *Name;
    bool YearBefore;       // the walked account is in the year before's trial balance
    QStringList Result;    // the cells whose sum is the result (statement 12: its profit and its loss)
    std::function<bool(const QString &aCode)> Holds;  // the column's cells
    int Sign = 1;          // +1: revenues less charges; -1 on the exempt form, charges less revenues
    bool Sum = false;      // statement 18's total column: its two work columns, line by line
    bool Empty = false;    // statement 18's public works: no account until the user moves one there
};

struct ResultScreen {
    const char *Class;
    QChar Type;  // a company type whose button opens it
    std::vector<ResultColumn> Columns;
    // Its "other" lines take what no line names (the exempt establishment's form): every account is on
    // a line, those of the codes no line of the other forms names too.
    bool TakesTheRest = false;
};

bool EndsWith(const QString &aCode, const char *aSuffix) { return aCode.endsWith(QLatin1String(aSuffix)); }

ResultColumn Statement16Column(const char *aPrefix, bool aYearBefore, int aSign) {
    const QString prefix = QLatin1String(aPrefix);
    return {aYearBefore ? "year before" : "working year", aYearBefore,
            {QStringLiteral("%1_960_%2").arg(prefix).arg(aYearBefore ? 3 : 2)},
            [aYearBefore](const QString &c) { return EndsWith(c, "_3") == aYearBefore; }, aSign};
}

// Statement 12 shows its result as a profit (page 1, line 470) or as a loss (page 2, line 400).
ResultColumn Statement12Column(bool aYearBefore) {
    return {aYearBefore ? "year before" : "working year", aYearBefore,
            {aYearBefore ? QStringLiteral("CH12_138_3") : QStringLiteral("CH12_138_1"),
             aYearBefore ? QStringLiteral("CH122_139_3") : QStringLiteral("CH122_139_2")},
            [aYearBefore](const QString &c) { return EndsWith(c, "_3") == aYearBefore; }};
}

// Cells of statement 12 that show the balance of several of its lines (the commercial margin, the value
// added), not a line of their own.
bool BalanceOfLines(const QString &aCode) { return aCode.startsWith(QLatin1String("CH12_131_")) || aCode.startsWith(QLatin1String("CH12_132_")); }

// The screens statements 12, 16 and 18 open, each once, with the company types that open them.
std::vector<ResultScreen> ResultScreens() {
    RegisterBuiltStatementScreens();
    std::vector<ResultScreen> screens;
    for (const int statement : {12, 16, 18})
        for (const char *t = kCompanyTypes; *t; ++t) {
            const QString screen = StatementScreenClass(statement, QLatin1Char(*t));
            if (screen.isEmpty() || std::any_of(screens.begin(), screens.end(), [&](const ResultScreen &s) {
                    return screen == QLatin1String(s.Class);
                }))
                continue;
            ResultScreen s{nullptr, QLatin1Char(*t), {}};
            if (screen == QLatin1String("TFOv_CH12")) {
                s.Class = "TFOv_CH12";
                s.Columns = {Statement12Column(false), Statement12Column(true)};
            } else if (screen == QLatin1String("TFOV_CH16")) {
                s.Class = "TFOV_CH16";
                s.Columns = {Statement16Column("CH16", false, 1), Statement16Column("CH16", true, 1)};
            } else if (screen == QLatin1String("TFOV_J16")) {
                s.Class = "TFOV_J16";
                s.Columns = {Statement16Column("J16", false, -1), Statement16Column("J16", true, -1)};
                s.TakesTheRest = true;
            } else if (screen == QLatin1String("TFOV_CH18")) {
                s.Class = "TFOV_CH18";
                for (const char *column : {"_1", "_2", "_3"}) {
                    ResultColumn c{column, false, {QStringLiteral("CH18_960") + QLatin1String(column)},
                                   [column](const QString &code) { return EndsWith(code, column); }};
                    c.Sum = QLatin1String(column) == QLatin1String("_3");
                    c.Empty = QLatin1String(column) == QLatin1String("_2");
                    s.Columns.push_back(c);
                }
            } else {
                ADD_FAILURE() << "statement " << statement << " opens a screen the walk does not know: " << screen.toStdString();
                continue;
            }
            screens.push_back(std::move(s));
        }
    return screens;
}

// The template account a code is numbered under: the longest template code it begins with, else its
// first three digits (a company's own account).
QString TemplateOf(const QString &aCode) {
    QString best;
    for (const QString &t : TemplateAccounts())
        if (aCode.startsWith(t) && t.size() > best.size()) best = t;
    return best.isEmpty() ? aCode.left(3) : best;
}

bool ResultClass(const QString &aCode) { return aCode.startsWith(QLatin1Char('6')) || aCode.startsWith(QLatin1Char('7')); }

// The three-digit codes beside the template accounts that no line of statements 12, 16 and 18 names: a
// company's own account under one is on no line of the three alike, and each names it.
const QStringList kOnNoResultLine = {"670", "710", "760", "762", "763", "764", "766", "767", "768", "769", "770", "780"};
bool OnNoResultLine(const QString &aCode) {
    return std::any_of(kOnNoResultLine.begin(), kOnNoResultLine.end(), [&aCode](const QString &c) { return aCode.startsWith(c); });
}

// The accounts of classes 6 and 7 a company may hold, walked on every result screen alike: each template
// account and the account one digit below it; each entry of the design lists of statements 12, 16 and 18
// and the account one digit below it; for an entry of four digits or more, the account it is numbered
// under and its siblings (6264 above 62644, 62650 to 62659 beside 62653, 6313 beside 6311).
const std::vector<Walked> &ResultAccounts() {
    static const std::vector<Walked> all = [] {
        QStringList codes;
        const auto add = [&codes](const QString &aCode) {
            if (aCode.size() >= 3 && ResultClass(aCode) && !codes.contains(aCode)) codes << aCode;
        };
        for (const QString &t : TemplateAccounts()) {
            add(t);
            add(t + QLatin1Char('1'));
        }
        // A company's own accounts under the three-digit codes the template chart leaves free.
        for (int code = 600; code < 790; ++code) add(QString::number(code) + QLatin1Char('1'));
        for (const auto &declare : {&TFOv_CH12::Declaration, &TFOV_CH16::Declaration, &TFOV_CH18::Declaration}) {
            const ScreenDeclaration declaration = declare();
            for (const CellDeclaration *cell : declaration.AllCells())
                for (const QString &entry : cell->Accounts) {
                    const QString code = CodeOf(entry);
                    add(code);
                    add(code + QLatin1Char('1'));
                    if (code.size() < 4) continue;
                    add(code.left(code.size() - 1));
                    for (char d = '0'; d <= '9'; ++d) add(code.left(code.size() - 1) + QLatin1Char(d));
                }
        }
        std::vector<Walked> walked;
        for (const QString &code : codes) walked.push_back({code, TemplateOf(code), false});
        return walked;
    }();
    return all;
}

// A company of the screen's type whose only trial-balance line is the walked account, rolled up as
// the statement buttons roll it up; the screen's cells loaded headless once and loaded again per account.
class ResultWalk {
public:
    ResultWalk(const ResultScreen &aScreen, bool aYearBefore)
        : m_yearBefore(aYearBefore), m_declaration(FindStatementDeclaration(QLatin1String(aScreen.Class))()) {
        company.ws().ComboInfo = QString::number(kYear);
        company.ws().FCompanyType = aScreen.Type;
        m_cells = ScreenCells::Headless(m_declaration, CellContext(company.ws()).WithWorkingYear(kYear));
    }
    const ScreenDeclaration &Declaration() const { return m_declaration; }
    ScreenCells &Cells() { return *m_cells; }

    void Only(const QString &aCode, const QString &aTemplate, bool aCredit, double aAmount) {
        TTableBalance &b = *company.ws().TableBalance;
        b.SetOrderPrimary();
        while (b.HasRecords()) b.deleteRecord();
        const double debit = aCredit ? 0 : aAmount, credit = aCredit ? aAmount : 0;
        b.AddRecord(aCode, credit, debit, debit, credit, 1, m_yearBefore ? kYear - 1 : kYear, 0.0, 0.0, 0.0, 0.0, QString(),
                    false, aTemplate);
        // A working year with nothing to print is not rolled up: an empty line of cash stands in.
        if (m_yearBefore)
            b.AddRecord(QStringLiteral("5301"), 0.0, 0.0, 0.0, 0.0, 2, kYear, 0.0, 0.0, 0.0, 0.0, QString(), false,
                        QStringLiteral("530"));
        ASSERT_TRUE(PrepareBalanceToBePrinted(company.ws(), kYear));
        m_cells->LoadAll();
        m_cells->Recalculate();
    }

    DeclarationCompany company;

private:
    bool m_yearBefore;
    ScreenDeclaration m_declaration;
    std::unique_ptr<ScreenCells> m_cells;
};

// A walk of one screen and year over one of a few shards of the accounts, so that each test stays short.
struct ResultWalkCase {
    ResultScreen Screen;
    bool YearBefore;
    int Shard;
};
constexpr int kResultWalkShards = 6;

std::vector<ResultWalkCase> ResultWalkCases() {
    std::vector<ResultWalkCase> cases;
    for (const ResultScreen &s : ResultScreens())
        for (const bool yearBefore : {false, true})
            if (std::any_of(s.Columns.begin(), s.Columns.end(), [&](const ResultColumn &c) { return c.YearBefore == yearBefore; }))
                for (int shard = 0; shard < kResultWalkShards; ++shard) cases.push_back({s, yearBefore, shard});
    return cases;
}

class ResultOfTheYearWalk : public ::testing::TestWithParam<ResultWalkCase> {};

}  // namespace

// One account at a time, debit then credit, in the trial balance of the working year or of the year
// before: in each column of the screen the account shows on one detail line at most, as its one
// amount; no line or total shows more (statement 18's total column: no more than its two work
// columns); the result moves by the account's signed amount exactly (by nothing on every form alike for
// a code no line names, but on the exempt form, whose "other" lines take it), so that statements 12, 16
// and 18 agree for every account; statement 18's public works show nothing until the user moves accounts there.
TEST_P(ResultOfTheYearWalk, EveryAccountCountsOnceInTheResult) {
    const ResultWalkCase &k = GetParam();
    ResultWalk walk(k.Screen, k.YearBefore);
    ScreenCells &cells = walk.Cells();
    const double amount = 1000;
    const ScreenAmount a(TAmount::fromDouble(amount));
    const std::vector<Walked> &accounts = ResultAccounts();
    for (size_t i = static_cast<size_t>(k.Shard); i < accounts.size(); i += kResultWalkShards) {
        const Walked &account = accounts[i];
        for (const bool credit : {false, true}) {
            walk.Only(account.Code, account.Template, credit, amount);
            const std::string what = account.Code.toStdString() + (credit ? " credit" : " debit");
            std::map<std::string, ScreenAmount> results;
            for (const ResultColumn &column : k.Screen.Columns) {
                ScreenAmount result;
                for (const QString &code : column.Result) result += cells.v(code);
                results[column.Name] = result;
                if (column.YearBefore != k.YearBefore) {
                    EXPECT_EQ(result, ScreenAmount()) << what << ", " << column.Name << ": another year's account";
                    continue;
                }
                std::vector<QString> shownOn;  // the detail cells showing it
                for (const CellDeclaration *cell : walk.Declaration().AllCells()) {
                    const QString code = CellCode(cell->Code);
                    if (code.isEmpty() || !column.Holds(code)) continue;
                    const ScreenAmount v = cells.v(code);
                    if (column.Empty ? v != ScreenAmount() : Abs(v) > a)
                        ADD_FAILURE() << what << ", " << column.Name << ": " << code.toStdString() << " shows "
                                      << v.Amount().toDouble();
                    if (column.Sum || !cell->GenericDefault || column.Result.contains(code) || BalanceOfLines(code) ||
                        v == ScreenAmount())
                        continue;
                    shownOn.push_back(code);
                    if (Abs(v) != a)
                        ADD_FAILURE() << what << ", " << column.Name << ": " << code.toStdString() << " shows "
                                      << v.Amount().toDouble();
                }
                if (column.Sum) {
                    EXPECT_EQ(result, results["_1"] + results["_2"]) << what << ", total column";
                    continue;
                }
                if (shownOn.size() > 1) {
                    std::string lines;
                    for (const QString &l : shownOn) lines += " " + l.toStdString();
                    ADD_FAILURE() << what << ", " << column.Name << ": on" << lines;
                }
                if (column.Empty) continue;
                const bool placed = k.Screen.TakesTheRest || !OnNoResultLine(account.Code);
                const ScreenAmount signedAmount = !placed ? ScreenAmount() : credit == (column.Sign > 0) ? a : -a;
                EXPECT_EQ(result, signedAmount) << what << ", " << column.Name << ": the result"
                                                << (shownOn.empty() ? " (on no line)" : "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Statements12To18, ResultOfTheYearWalk, ::testing::ValuesIn(ResultWalkCases()),
                         [](const ::testing::TestParamInfo<ResultWalkCase> &aInfo) {
                             return std::string(aInfo.param.Screen.Class) +
                                    (aInfo.param.YearBefore ? "_YearBefore_" : "_WorkingYear_") +
                                    std::to_string(aInfo.param.Shard);
                         });
