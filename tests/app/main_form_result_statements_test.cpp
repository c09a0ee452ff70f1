// The result of the year on statements 16 and 18 counts each trial-balance account once: a capital
// company (which files both) imports a small trial balance through the import tab, opens both screens
// (statement 18's public works read no account by default: all works are private), prints both and
// exports its declaration. Screen, paper and the declaration's pages give the right result, statement
// 18 agrees with statement 16, and statement 16's lines agree with the declaration's checks on them. A company file whose records hold earlier
// design lists reads the current ones, except where the user set a list of his own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <map>
#include <string>
#include <vector>

#include "company_window.h"
#include "core/tables/company_tables.h"
#include "declaration/pages/page_writer.h"
#include "platform/dataset/query.h"
#include "statements/cells/fill_accounts.h"

namespace zel {
namespace {

using test::FileLine;
using test::kYear;
using test::scriptedPrompts;

// The pages of the declaration whose amount lines the test reads, as the export writes them.
constexpr const char *kReadPages[] = {"SH16P2", "SH18P2"};
std::map<std::string, std::map<int, TAmount>> g_pageLines;

template <int Page>
void WriteAndRead(PageContext &aContext, Attached_Form aForm) {
    FindPageWriter(QLatin1String(kReadPages[Page]))->Write(aContext, aForm);
    const FCList lines = aForm.Get_FC();
    for (int i = 0; i < lines.Count(); ++i)
        g_pageLines[kReadPages[Page]][lines.Get_Item(i).Get_Int_Line_No()] = lines.Get_Item(i).Get_Submitted_Amount();
}

const PageWriter *ReadingWriter(const QString &aPageCode) {
    static const PageWriter sh16 = [] {
        PageWriter w = *FindPageWriter(QStringLiteral("SH16P2"));
        w.Write = &WriteAndRead<0>;
        return w;
    }();
    static const PageWriter sh18 = [] {
        PageWriter w = *FindPageWriter(QStringLiteral("SH18P2"));
        w.Write = &WriteAndRead<1>;
        return w;
    }();
    if (aPageCode == QLatin1String("SH16P2")) return &sh16;
    if (aPageCode == QLatin1String("SH18P2")) return &sh18;
    return FindPageWriter(aPageCode);
}

// An account of the trial balance, its balance on one side, in whole units.
struct Account {
    const char *code;
    bool debit;
    int amount;
};

// The balanced file of the accounts: cash (5301) or capital (1011) takes the difference.
std::pair<std::vector<FileLine>, std::string> Balanced(const std::vector<Account> &aAccounts, std::vector<std::string> &aTexts) {
    std::vector<FileLine> lines;
    long debit = 0, credit = 0;
    aTexts.clear();
    aTexts.reserve(aAccounts.size() + 1);
    for (const Account &a : aAccounts) {
        aTexts.push_back(std::to_string(a.amount));
        (a.debit ? debit : credit) += a.amount;
    }
    if (debit != credit) aTexts.push_back(std::to_string(std::labs(debit - credit)));
    for (std::size_t i = 0; i < aAccounts.size(); ++i) lines.push_back({aAccounts[i].code, aAccounts[i].debit, aTexts[i].c_str()});
    if (debit != credit) lines.push_back({debit < credit ? "5301" : "1011", debit < credit, aTexts.back().c_str()});
    return {lines, std::to_string(std::max(debit, credit))};
}

struct Shown {
    const char *code;
    const char *text;
};

struct ResultCase {
    const char *name;
    std::vector<Account> accounts;
    bool bothYears;         // the year before has the same trial balance
    const char *result;     // the year's result, as every 960 shows it
    std::vector<Shown> screen;   // what else the screens show (the printed pages the same, "0" blank)
};
void PrintTo(const ResultCase &aCase, std::ostream *aOut) { *aOut << aCase.name; }

const ResultCase kResultCases[] = {
    // 840 and 880 share 681 and 781 in the working year: the net, a gain, is on 880 only, on both statements.
    {"DisposalGainOnItsLineOnly", {{"7011", false, 10000}, {"6811", true, 600}, {"7811", false, 1000}}, false, "10,400",
     {{"CH16_840_1", "0"}, {"CH16_880_1", "400"}, {"CH16_870_2", "0"}, {"CH16_900_2", "400"}, {"CH18_840_1", "0"},
      {"CH18_880_1", "400"}}},
    // 681 in credit and 781 in debit: their net, a gain, is on 880 of both statements, not a negative 840.
    {"DisposalAccountsOnTheSideOfTheirNet", {{"7011", false, 10000}, {"6811", false, 500}, {"7811", true, 200}}, false,
     "10,300", {{"CH16_840_1", "0"}, {"CH16_880_1", "300"}, {"CH18_840_1", "0"}, {"CH18_880_1", "300"}, {"CH18_870_1", "0"}}},
    // The year before places 611 on line 260, as the working year does.
    {"ConsumablesOnceInTheYearBefore", {{"7011", false, 10000}, {"6011", true, 6000}, {"6111", true, 2000}}, true, "2,000",
     {{"CH16_260_3", "2,000"}, {"CH16_310_3", "0"}, {"CH16_960_3", "2,000"}}},
    // 62644 is line 370's (representation); 380 leaves it out.
    {"RepresentationOnLine370Only", {{"7011", false, 10000}, {"6011", true, 6000}, {"62644", true, 400}}, false, "3,600",
     {{"CH16_370_1", "400"}, {"CH16_380_1", "0"}, {"CH16_430_2", "400"}, {"CH18_370_1", "400"}, {"CH18_380_1", "0"}}},
    // Statement 18: 611 is line 260's, as on statement 16, and not line 310's too.
    {"ConsumablesOnLine260Only", {{"7011", false, 10000}, {"6011", true, 6000}, {"6111", true, 2000}}, false, "2,000",
     {{"CH18_260_1", "2,000"}, {"CH18_310_1", "0"}, {"CH18_300_1", "2,000"}, {"CH18_600_1", "0"}}},
    // Statement 18: 613 is line 280's, not line 260's.
    {"ServicesBoughtOnLine280Only", {{"7131", false, 10000}, {"6131", true, 3000}, {"6011", true, 2000}}, false, "5,000",
     {{"CH18_260_1", "0"}, {"CH18_280_1", "3,000"}, {"CH18_290_1", "5,000"}}},
    // Statement 18 takes statement 16's revenue lines: 741 on 630 only.
    {"SubsidyOnLine630Only", {{"7011", false, 10000}, {"6011", true, 6000}, {"7411", false, 1000}}, false, "5,000",
     {{"CH18_610_1", "0"}, {"CH18_630_1", "1,000"}, {"CH18_640_1", "1,000"}, {"CH16_630_1", "1,000"}}},
    // Statement 18: the article 51 tax is line 533's, not the fines'.
    {"Article51TaxOnLine533Only", {{"7011", false, 10000}, {"6011", true, 6000}, {"6461", true, 500}}, false, "3,500",
     {{"CH18_533_1", "500"}, {"CH18_540_1", "0"}, {"CH18_560_1", "500"}}},
    // Statement 18 takes statement 16's revenue lines: 782 on 630, not on 890.
    {"TransferredSubsidyOnLine630Only", {{"7011", false, 10000}, {"6011", true, 6000}, {"7821", false, 500}}, false, "4,500",
     {{"CH18_630_1", "500"}, {"CH18_890_1", "0"}, {"CH18_940_1", "4,500"}}},
    // Accounts a chart ordinarily holds, each on the line that names it or on the "other" line of its
    // group, the same on both statements, in both years.
    {"ReceptionsAccountItself", {{"7011", false, 10000}, {"6011", true, 6000}, {"6264", true, 400}}, true, "3,600",
     {{"CH16_380_1", "400"}, {"CH16_380_3", "400"}, {"CH18_380_1", "400"}, {"CH16_960_3", "3,600"}}},
    {"ExternalServiceNoLineNames", {{"7011", false, 10000}, {"6011", true, 6000}, {"62654", true, 250}}, false, "3,750",
     {{"CH16_420_1", "250"}, {"CH18_420_1", "250"}}},
    {"StaffChargeNoLineNames", {{"7011", false, 10000}, {"6011", true, 6000}, {"6313", true, 500}}, true, "3,500",
     {{"CH16_510_1", "500"}, {"CH16_510_3", "500"}, {"CH18_510_1", "500"}, {"CH16_960_3", "3,500"}}},
    {"InterestUnder673", {{"7011", false, 10000}, {"6011", true, 6000}, {"6731", true, 300}}, false, "3,700",
     {{"CH16_790_1", "300"}, {"CH18_790_1", "300"}, {"CH18_810_1", "0"}}},
    {"OtherChargeOutsideOperations", {{"7011", false, 10000}, {"6011", true, 6000}, {"6854", true, 450}}, false, "3,550",
     {{"CH16_860_1", "450"}, {"CH18_860_1", "450"}, {"CH16_870_2", "450"}}},
    // The changes in work in progress are on line 630 and those in product stock on line 620, on both
    // statements; the cost of the production sold (260) takes neither, so a large stock increase never
    // turns it negative.
    {"WorkInProgressOnLine630", {{"7011", false, 10000}, {"6011", true, 6000}, {"7211", false, 700}}, false, "4,700",
     {{"CH16_260_1", "0"}, {"CH16_630_1", "700"}, {"CH18_260_1", "0"}, {"CH18_630_1", "700"}}},
    {"ProductStockOnLine620", {{"7011", false, 10000}, {"6011", true, 6000}, {"7251", false, 200}}, false, "4,200",
     {{"CH16_260_1", "0"}, {"CH16_620_1", "200"}, {"CH18_260_1", "0"}, {"CH18_620_1", "200"}}},
    // The taxes and the other administrative charges of lines 530 to 550 against their checks.
    {"TaxesAndFines", {{"7011", false, 10000}, {"6011", true, 6000}, {"6451", true, 100}, {"6461", true, 200},
                       {"6851", true, 300}, {"6852", true, 50}, {"6853", true, 25}},
     false, "3,325", {{"CH16_560_2", "650"}, {"CH16_850_1", "25"}, {"CH16_860_1", "0"}, {"CH18_560_1", "650"}}},
};

class ResultRun : protected test::CompanyWindow {
public:
    ResultRun() : CompanyWindow(QLatin1Char('C')) {}
    ~ResultRun() { close(); }

    void Start(const ResultCase &aCase) {
        open();
        std::vector<std::string> texts;
        const auto [lines, total] = Balanced(aCase.accounts, texts);
        if (aCase.bothYears) import(lines, total.c_str(), kYear - 1);
        import(lines, total.c_str(), kYear);
    }

    // What the screens show, by code, as they open: statement 18 with its design lists.
    std::map<std::string, std::string> OpenBoth() {
        std::map<std::string, std::string> shown;
        const auto read = [&shown](StatementScreen &aScreen) {
            for (CellModel *cell : aScreen.Cells().InOrder())
                if (const TTasarihEdit2 *edit = aScreen.CellEdit(cell->Location()))
                    shown[cell->Location().toStdString()] = edit->text().toStdString();
        };
        openStatement(16, read);
        openStatement(18, read);
        return shown;
    }

    std::map<std::string, std::string> Print() {
        printed.clear();
        previewStatements({16, 18});
        return printed;
    }

    // The error rows of the export; the amount lines of its pages SH16P2 and SH18P2 in g_pageLines.
    // Statement 18 is ticked on the declarations tab, as a company with public works files it.
    QStringList Export() {
        g_pageLines.clear();
        QCheckBox *statement18 = form->XMLContents->XMLChkList->Item(7);
        EXPECT_TRUE(statement18->text().contains(QStringLiteral("18"))) << statement18->text().toStdString();
        if (!statement18->isChecked()) statement18->click();
        form->XMLContents->Engine().SetWriterLookup(&ReadingWriter);
        return runExport();
    }
    RunningValues Values() { return form->XMLContents->Engine().Values(); }
};

// Rows of statement 16 whose checks read the accounts of lines 530 to 560, 620, 630, 860 and 920.
QStringList LineChecks16(const QStringList &aErrors) {
    QStringList rows;
    for (const QString &e : aErrors) {
        const QString statement = e.section(QStringLiteral(" | "), 0, 0), rule = e.section(QStringLiteral(" | "), 1, 1);
        if (!statement.startsWith(QStringLiteral("ش16"))) continue;
        for (const char *line : {"الخانة 530", "الخانة 560", "الخانة 620", "الخانة 630", "الخانة 860"})
            if (rule.startsWith(QString::fromUtf8(line))) rows << e;
    }
    return rows;
}

// Rows where statements 16 and 18, or 16 and 14 on the disposals, disagree.
QStringList CrossChecks(const QStringList &aErrors) {
    QStringList rows;
    for (const QString &e : aErrors) {
        const QString statement = e.section(QStringLiteral(" | "), 0, 0), rule = e.section(QStringLiteral(" | "), 1, 1);
        const bool of16 = rule.contains(QStringLiteral("ش16")) || rule.contains(QStringLiteral("ش 16"));
        if ((statement.startsWith(QStringLiteral("ش18")) && of16) ||
            (statement.startsWith(QStringLiteral("ش14")) && of16 && (rule.contains(QStringLiteral("840")) || rule.contains(QStringLiteral("880")))))
            rows << e;
    }
    return rows;
}

TAmount Units(const char *aText) { return TAmount::fromDouble(QString::fromLatin1(aText).remove(u',').toDouble()); }

class ResultOfTheYear : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultOfTheYear, OnScreenPaperAndDeclaration) {
    const ResultCase &k = GetParam();
    scriptedPrompts().clear();
    ResultRun run;
    run.Start(k);

    std::vector<Shown> expected = k.screen;
    for (const char *code : {"CH16_960_2", "CH18_960_1", "CH18_960_3"}) expected.push_back({code, k.result});
    const std::map<std::string, std::string> shown = run.OpenBoth();
    for (const Shown &s : expected) {
        ASSERT_TRUE(shown.count(s.code)) << s.code;
        EXPECT_EQ(shown.at(s.code), s.text) << "screen " << s.code;
    }
    // Statement 18's public works show nothing; its total column is statement 16's, line by line.
    for (const auto &[code, text] : shown) {
        if (code.rfind("CH18_", 0) != 0) continue;
        const std::string line = code.substr(5, 3);
        if (code.substr(8) == "_2") EXPECT_EQ(text, "0") << code;
        if (code.substr(8) != "_3") continue;
        const std::string of16 = shown.count("CH16_" + line + "_1") ? "CH16_" + line + "_1" : "CH16_" + line + "_2";
        // Line 310 is a total-column line of statement 16.
        if (line != "310" && shown.count(of16)) EXPECT_EQ(text, shown.at(of16)) << code;
    }

    const std::map<std::string, std::string> printed = run.Print();
    for (const Shown &s : expected) {
        // A line whose amount is 0 prints blank: nothing is painted.
        const std::string want = std::string(s.text) == "0" ? "" : s.text;
        const auto it = printed.find(s.code);
        EXPECT_EQ(it == printed.end() ? "" : it->second, want) << "printed " << s.code;
    }

    const QStringList errors = run.Export();
    EXPECT_EQ(CrossChecks(errors).join(u'\n').toStdString(), "");
    EXPECT_EQ(LineChecks16(errors).join(u'\n').toStdString(), "");
    ASSERT_TRUE(g_pageLines.count("SH16P2") && g_pageLines.count("SH18P2")) << errors.join(u'\n').toStdString();
    const TAmount result = Units(k.result);
    EXPECT_EQ(run.Values().FSumAmountRpt16_960_3, result);
    EXPECT_EQ(g_pageLines["SH16P2"][123], result) << "SH16P2 960 (3)";
    EXPECT_EQ(g_pageLines["SH18P2"][324], result) << "SH18P2 960 (2)";
    EXPECT_EQ(g_pageLines["SH18P2"][326], result) << "SH18P2 960 (4)";
}

INSTANTIATE_TEST_SUITE_P(TrialBalances, ResultOfTheYear, ::testing::ValuesIn(kResultCases),
                         [](const ::testing::TestParamInfo<ResultCase> &aInfo) { return std::string(aInfo.param.name); });

// A file of an earlier version holds the lists of its day: a record the user never changed reads the
// list of today once printed or opened; a record whose list the user set keeps it.
TEST(ResultOfTheYearOldFile, RecordsTakeTheDesignListUnlessTheUserSetOne) {
    scriptedPrompts().clear();
    class OldFile : public ResultRun {
    public:
        using ResultRun::form;
        void Record(const char *aCode, const char *aOldAccount, bool aOverridden, const char *aNewAccount) {
            dataset::Query q(form->Workspace().TblAccCmpnt->sharedConnection());
            q.setSql(QStringLiteral("DELETE FROM AccComponents WHERE CODE = :code AND YEAR = :year"));
            q.setParam(QStringLiteral("code"), QLatin1String(aCode));
            q.setParam(QStringLiteral("year"), kYear);
            q.exec();
            q.setSql(QStringLiteral("INSERT INTO AccComponents (CODE, YEAR, OLDACCOUNT, NEWACCOUNT, ISOVERRIDEN, AMOUNT) "
                                    "VALUES (:code, :year, :old, :new, :over, 0)"));
            q.setParam(QStringLiteral("code"), QLatin1String(aCode));
            q.setParam(QStringLiteral("year"), kYear);
            q.setParam(QStringLiteral("old"), QLatin1String(aOldAccount));
            q.setParam(QStringLiteral("new"), QLatin1String(aNewAccount));
            q.setParam(QStringLiteral("over"), aOverridden);
            q.exec();
        }
        QString Field(const char *aCode, const char *aField) {
            dataset::Query q(form->Workspace().TblAccCmpnt->sharedConnection());
            q.setSql(QStringLiteral("SELECT %1 FROM AccComponents WHERE CODE = :code AND YEAR = :year").arg(QLatin1String(aField)));
            q.setParam(QStringLiteral("code"), QLatin1String(aCode));
            q.setParam(QStringLiteral("year"), kYear);
            q.open();
            return q.eof() ? QStringLiteral("<none>") : q.asString(QLatin1String(aField));
        }
    } run;
    run.Start({"Old", {{"7011", false, 10000}, {"6011", true, 6000}, {"6111", true, 2000}, {"62644", true, 400}}, false, "", {}});
    // 380 as the earlier design had it, never changed; 310 of statement 18 set to 611 by the user.
    run.Record("CH16_380_1", "6264", false, "");
    run.Record("CH18_310_1", "611", true, "611");

    std::map<std::string, std::string> printed = run.Print();
    EXPECT_EQ(printed["CH16_370_1"], "400");
    EXPECT_EQ(printed["CH16_380_1"], "");
    EXPECT_EQ(printed["CH16_960_2"], "1,600");
    // The user's 611, as he set it: line 260's design list no longer reads it.
    EXPECT_EQ(printed["CH18_260_1"], "");
    EXPECT_EQ(printed["CH18_310_1"], "2,000");
    EXPECT_EQ(run.Field("CH16_380_1", "OLDACCOUNT"), QStringLiteral("6264\r\n-62642\r\n-62644"));
    EXPECT_EQ(run.Field("CH16_380_1", "ISOVERRIDEN"), QStringLiteral("0"));
    EXPECT_EQ(run.Field("CH18_310_1", "ISOVERRIDEN"), QStringLiteral("1"));
    EXPECT_EQ(run.Field("CH18_310_1", "NEWACCOUNT"), QStringLiteral("611"));

    const std::map<std::string, std::string> shown = run.OpenBoth();
    EXPECT_EQ(shown.at("CH16_380_1"), "0");
    EXPECT_EQ(shown.at("CH16_960_2"), "1,600");
    EXPECT_EQ(shown.at("CH18_310_1"), "2,000");
}

}  // namespace
}  // namespace zel
