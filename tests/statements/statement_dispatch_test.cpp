// What every statement button opens for every company type, and the click: the rebuild, the
// statement-26 message, the screen run modally and freed, nothing without a working year.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <map>
#include <set>

#include "cell_fixture.h"
#include "statements/catalogue/statement_catalogue.h"
#include "statements/cells/statement_screen.h"
#include "statements/screens/ch26.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/statement_tab.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

TEST(StatementDispatch, EveryButtonAndCompanyType) {
    // Screens that differ by type, as "ABCJMH"; every other statement opens one screen for all.
    const std::map<int, std::array<const char *, 6>> byType = {
        {1, {"", "TFormA1p3", "TFPage3", "TFJ2Page3", "", "TFHPage3"}},
        {11, {"TFOV_A11", "TFOV_A11", "TFOV_CH11", "TFOV_J11", "TFOV_A11", "TFOV_CH11"}},
        {13, {"TFF13", "TFA13", "TFCh13", "TFCh13", "TFCh13", "TFH13"}},
        {16, {"TFOV_CH16", "TFOV_CH16", "TFOV_CH16", "TFOV_J16", "TFOV_CH16", "TFOV_CH16"}},
        {41, {"TFCh41", "TFCh41", "TFCh41", "TFCh41", "TFCh41", "TFH41"}},
        {44, {"TFCh44", "TFCh44", "TFCh44", "TFCh44", "TFCh44", "TFH44"}},
    };
    const std::map<int, const char *> single = {
        {12, "TFOv_CH12"}, {14, "TFOV_CH14"}, {18, "TFOV_CH18"}, {20, "TFCh20"},   {21, "TFCh21"},   {22, "TFCH22"},
        {23, "TFCh23"},    {25, "TFCh25"},    {26, "TFCh26"},    {29, "TFCH29"},   {30, "TFCH30"},   {31, "TFCH31"},
        {32, "TFCH32"},    {33, "TFCH33"},    {34, "TFCH34"},    {35, "TFCH35"},   {37, "TFCH53"},   {38, "TFCh38"},
        {39, "TFCh39"},    {42, "TFCh42"},    {43, "TFCh43"},    {46, "TFH46"},    {47, "TFA47"},    {48, "TFA48"},
        {50, "TFCh50"},    {51, "TFCh51"},    {52, "TFCH52"},    {53, "TFCH53"},   {54, "TFormH54"}, {55, "TFormH55"},
        {56, "TFormH56"},  {57, "TFormH57"},  {58, "TFormH58"}};
    const std::set<int> rebuilt = {11, 12, 13, 14, 16, 18, 20};
    for (int statement : kStatementButtonNumbers) {
        SCOPED_TRACE(statement);
        const StatementButtonEntry *entry = StatementButtonEntryOf(statement);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(QString::fromLatin1(entry->Handler),
                  QString::fromLatin1(StatementButtonName(statement)) + QStringLiteral("Click"));
        EXPECT_EQ(entry->Rebuild, rebuilt.count(statement) == 1);
        for (int t = 0; t < 6; ++t) {
            const QChar type = QLatin1Char(kCompanyTypes[t]);
            const char *expected = byType.count(statement) ? byType.at(statement)[t] : single.at(statement);
            EXPECT_EQ(StatementScreenClass(statement, type), QString::fromLatin1(expected)) << kCompanyTypes[t];
        }
    }
    EXPECT_EQ(StatementButtonEntryOf(15), nullptr);
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFCh26")));
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFCH30")));
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFOV_CH11")));
    for (const char *screen : {"TFCH31", "TFCH32", "TFCH33", "TFCH34", "TFCH35", "TFCh38", "TFCh39", "TFCh41", "TFH41", "TFCh42",
                             "TFCh43", "TFCh44", "TFH44", "TFA47", "TFA48", "TFCh50", "TFCh51", "TFCH52", "TFCH53",
                             "TFH46", "TFormH54", "TFormH55", "TFormH56", "TFormH57", "TFormH58"})
        EXPECT_TRUE(FindStatementScreen(QLatin1String(screen))) << screen;
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFCh23")));
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFOv_CH12")));
    for (const char *screen : {"TFPage3", "TFormA1p3", "TFJ2Page3", "TFHPage3", "TFCh13", "TFH13", "TFA13", "TFF13", "TFOV_CH16", "TFOV_J16", "TFOV_CH18"})
        EXPECT_TRUE(FindStatementScreen(QLatin1String(screen))) << screen;
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFCh20")));
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFOV_CH14")));
}

TEST(StatementDispatch, PlanOfAClick) {
    struct Case {
        int statement;
        char type;
        const char *year;
        bool rebuild, message;
        const char *screen;
    };
    const Case cases[] = {
        {26, 'C', "2023", false, false, "TFCh26"}, {26, 'C', "2024", false, true, "TFCh26"},
        {26, 'C', "2031", false, true, "TFCh26"},  {11, 'C', "2023", true, false, "TFOV_CH11"},
        {1, 'M', "2023", false, false, ""},        {26, 'C', "", false, false, ""},
        {11, 'C', "", false, false, ""},
        // ھ 46 reads the balance sheet over the balance statement 11's button rebuilds.
        {46, 'H', "2023", true, false, "TFH46"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.statement).arg(k.type).arg(k.year).toStdString());
        const StatementButtonPlan plan = PlanStatementButton(k.statement, QLatin1Char(k.type), QString::fromLatin1(k.year));
        EXPECT_EQ(plan.Rebuild, k.rebuild);
        EXPECT_EQ(plan.Statement26Message, k.message);
        EXPECT_EQ(plan.Screen, QString::fromLatin1(k.screen));
    }
}

// Runs nothing modally: records what would run.
struct RecordingHost : StatementButtonHost {
    explicit RecordingHost(TZelWorkspace &aWs) : ws(aWs) {}
    TZelWorkspace &Workspace() override { return ws; }
    QWidget *ParentWindow() override { return nullptr; }
    void RunModal(StatementScreen &aScreen) override {
        ran.append(aScreen.objectName());
        QLabel *label = aScreen.Label(QStringLiteral("QRHeader"));
        header = label ? label->text() : QString();
        caption = aScreen.windowTitle();
        title = aScreen.TitleLabel()->text();
        leave = aScreen.BitBtn1 ? aScreen.BitBtn1->text() : QString();
        screen = &aScreen;
    }
    void PrepareBalanceToBePrinted(int aYear) override { rebuilt.append(aYear); }
    TZelWorkspace &ws;
    QString caption, title;  // of the last screen run
    QString leave;           // its leave button's caption, empty without one
    QStringList ran;
    QList<int> rebuilt;
    QString header;
    QPointer<StatementScreen> screen;
};

class StatementClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        c.ws().FCompanyType = QLatin1Char('C');
    }
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;
};

TEST_F(StatementClickTest, Statement26OpensAfterItsMessageFrom2024AndIsFreed) {
    StatementTab tab;
    tab.StatementButton(26)->setText(QStringLiteral("ش26/ت"));
    auto host = std::make_unique<RecordingHost>(c.ws());
    RecordingHost *h = host.get();
    tab.SetHost(std::move(host));

    tab.StatementButton(26)->click();
    EXPECT_EQ(h->ran, QStringList{QStringLiteral("FCh26")});
    EXPECT_EQ(h->header, QStringLiteral("ش26/ت"));
    EXPECT_TRUE(prompts.all().empty());
    EXPECT_TRUE(h->screen.isNull());
    EXPECT_TRUE(FCh26.isNull());

    c.ws().ComboInfo = QStringLiteral("2024");
    tab.StatementButton(26)->click();
    EXPECT_EQ(prompts.texts(), QStringList{Statement26Message()});
    EXPECT_EQ(h->ran.size(), 2);
}

TEST_F(StatementClickTest, RebuildingButtonsAndNothingWithoutAYear) {
    StatementTab tab;
    auto host = std::make_unique<RecordingHost>(c.ws());
    RecordingHost *h = host.get();
    tab.SetHost(std::move(host));
    for (int statement : {11, 12, 13, 14, 16, 18, 20, 21}) tab.StatementButton(statement)->click();
    EXPECT_EQ(h->rebuilt, (QList<int>{2023, 2023, 2023, 2023, 2023, 2023, 2023}));
    // Every one of these statements has its screen; 21 opens without a rebuild.
    EXPECT_EQ(h->ran, (QStringList{StatementScreenClass(11, c.ws().FCompanyType).mid(1), QStringLiteral("FOv_CH12"),
                                   QStringLiteral("SCH13"), QStringLiteral("FOV_CH14"), QStringLiteral("FOV_CH16"),
                                   QStringLiteral("FOV_CH18"), QStringLiteral("FCh20"), QStringLiteral("FCh21")}));

    c.ws().ComboInfo.clear();
    tab.StatementButton(30)->click();
    tab.StatementButton(11)->click();
    // Without a working year nothing more opens or rebuilds.
    EXPECT_EQ(h->ran.size(), 8);
    EXPECT_EQ(h->rebuilt.size(), 7);
}

// A title as a reader compares it: no tatweel, vowel marks, direction marks, punctuation or
// blanks; the hamza and final forms folded.
QString Folded(const QString &aText) {
    QString out;
    for (QChar ch : aText) {
        const char16_t u = ch.unicode();
        if (u == 0x0640 || (u >= 0x064B && u <= 0x0652) || !ch.isLetterOrNumber()) continue;
        if (u == 0x0623 || u == 0x0625 || u == 0x0622) ch = QChar(0x0627);
        else if (u == 0x0629) ch = QChar(0x0647);
        else if (u == 0x0649) ch = QChar(0x064A);
        out += ch;
    }
    return out;
}

// Likeness of two titles: the share of letter pairs they have in common (1 for the same title).
double Likeness(const QString &aOne, const QString &aOther) {
    const QString a = Folded(aOne), b = Folded(aOther);
    std::multiset<QString> pairs;
    for (int i = 0; i + 1 < a.size(); ++i) pairs.insert(a.mid(i, 2));
    int common = 0;
    for (int i = 0; i + 1 < b.size(); ++i) {
        const auto it = pairs.find(b.mid(i, 2));
        if (it == pairs.end()) continue;
        pairs.erase(it);
        ++common;
    }
    const int total = std::max(1, int(a.size() + b.size()) - 2);
    return 2.0 * common / total;
}

// Every screen a button opens, for every family, is titled as that statement: the window caption
// and the title over the screen's body are the same text; it does not read as another statement
// of the family (alike that statement's description and more alike it than its own: a caption in
// the statement's own words, as ج 16's, is alike none); and it is the catalogue's description
// itself where the screen's own caption was another statement's.
TEST_F(StatementClickTest, EveryScreenIsTitledAsTheStatementItsButtonOpens) {
    RegisterBuiltStatementScreens();
    const std::set<std::pair<int, char>> catalogueTitled = {
        {1, 'J'},  {18, 'A'}, {18, 'B'}, {18, 'C'}, {32, 'A'}, {32, 'B'}, {32, 'C'}, {37, 'J'}, {43, 'A'},
        {43, 'B'}, {43, 'C'}, {43, 'H'}, {51, 'A'}, {51, 'B'}, {51, 'C'}, {51, 'H'}, {52, 'A'}, {52, 'B'},
        {52, 'C'}, {57, 'H'}};
    constexpr double kAlike = 0.75;
    for (const char type : {'A', 'B', 'C', 'J', 'H'}) {
        c.ws().FCompanyType = QLatin1Char(type);
        const StatementFamily family = *StatementCatalogue::FamilyOf(QLatin1Char(type));
        for (int statement : kStatementButtonNumbers) {
            if (StatementCatalogue::IndexOf(statement, family) < 0) continue;
            if (StatementScreenClass(statement, QLatin1Char(type)).isEmpty()) continue;
            SCOPED_TRACE(testing::Message() << "statement " << statement << ", type " << type);
            RecordingHost host(c.ws());
            ASSERT_FALSE(ClickStatementButton(statement, host).isEmpty());
            EXPECT_EQ(Folded(host.title), Folded(host.caption));
            const QString own = StatementCatalogue::Title(statement, family);
            const double likeness = Likeness(host.caption, own);
            for (int other : StatementCatalogue::Statements(family)) {
                if (other == statement) continue;
                const double another = Likeness(host.caption, StatementCatalogue::Title(other, family));
                EXPECT_TRUE(another < kAlike || another < likeness)
                    << "reads as statement " << other << ": " << host.caption.toStdString();
            }
            if (catalogueTitled.count({statement, type})) {
                EXPECT_EQ(host.caption, own);
            }
        }
    }
}

// Statement 54's window, as the holding company's button opens it, reads its caption word by word.
TEST_F(StatementClickTest, Statement54IsCaptionedWordByWord) {
    RegisterBuiltStatementScreens();
    c.ws().FCompanyType = QLatin1Char('H');
    RecordingHost host(c.ws());
    ASSERT_FALSE(ClickStatementButton(54, host).isEmpty());
    EXPECT_EQ(host.caption, QStringLiteral("بيان ببراءات الإختراع و الحقوق المحفوظة التي تمتلكها الشركة والشركات التابعة التى "
                                           "تستعمل هذه الحقوق"));
    EXPECT_EQ(host.header, QStringLiteral("ھ 54"));
}

// The statements whose screens reset to the computed amounts are left with «مغادرة», the cash
// flow's too.
TEST_F(StatementClickTest, TheResultAndBalanceScreensHaveALeaveButton) {
    RegisterBuiltStatementScreens();
    for (const int statement : {11, 12, 14, 16, 18}) {
        SCOPED_TRACE(statement);
        RecordingHost host(c.ws());
        ASSERT_FALSE(ClickStatementButton(statement, host).isEmpty());
        EXPECT_EQ(host.leave, QStringLiteral("مغادرة"));
    }
}

// A holding company's ھ 46 shows the balance sheet's capital whether or not its statement 11 was
// ever opened.
TEST_F(StatementClickTest, Statement46ReadsTheCapitalOfAStatement11NeverOpened) {
    RegisterBuiltStatementScreens();
    c.ws().FCompanyType = QLatin1Char('H');
    c.AddAccount(QStringLiteral("1011"), QStringLiteral("101"), {0, 10000, 0, 10000});
    c.AddAccount(QStringLiteral("5121"), QStringLiteral("512"), {10000, 0, 10000, 0});
    c.RollUp();
    struct ShowingHost : RecordingHost {
        using RecordingHost::RecordingHost;
        void RunModal(StatementScreen &aScreen) override {
            aScreen.show();
            QCoreApplication::processEvents();
            capital = aScreen.Cells()[QStringLiteral("H46_1_1")].Text();
            aScreen.reject();
        }
        QString capital;
    } host(c.ws());
    ASSERT_EQ(ClickStatementButton(46, host), QStringLiteral("TFH46"));
    EXPECT_EQ(host.capital, QStringLiteral("10,000"));
}

TEST_F(StatementClickTest, YearComboWritesTheWorkingYear) {
    StatementTab tab;
    tab.SetHost(std::make_unique<RecordingHost>(c.ws()));
    tab.SetYearList({QStringLiteral("2022"), QStringLiteral("2023"), QStringLiteral("2024")});
    EXPECT_EQ(tab.ComboInfo->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(c.ws().ComboInfo, QStringLiteral("2023"));  // filling the list changes nothing
    tab.ComboInfo->setCurrentIndex(0);
    EXPECT_EQ(c.ws().ComboInfo, QStringLiteral("2022"));
}

}  // namespace

// An account cell's record takes its screen's design list when the screen loads: two screens of one
// company type that share a cell code must give it the same list, or each opening would rewrite the
// other's.
TEST(StatementDispatchLists, OneDesignListForEachAccountCellOfACompanyType) {
    RegisterBuiltStatementScreens();
    for (const char *t = kCompanyTypes; *t; ++t) {
        std::map<QString, std::pair<QString, QStringList>> lists;  // code -> (screen, list)
        for (const StatementButtonEntry &entry : StatementButtonTable()) {
            const QString screen = StatementScreenClass(entry.Statement, QLatin1Char(*t));
            const StatementDeclarationSource source = screen.isEmpty() ? nullptr : FindStatementDeclaration(screen);
            if (!source) continue;
            const ScreenDeclaration declaration = source();
            for (const CellDeclaration *cell : declaration.AllCells()) {
                if (!cell->Account || cell->Code.isEmpty()) continue;
                const auto [it, added] = lists.emplace(CellCode(cell->Code), std::make_pair(screen, cell->Accounts));
                if (!added)
                    EXPECT_EQ(it->second.second, cell->Accounts) << "type " << *t << ", " << cell->Code.toStdString() << " on "
                                                                 << it->second.first.toStdString() << " and " << screen.toStdString();
            }
        }
    }
}
