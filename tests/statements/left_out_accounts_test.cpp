// The accounts a screen's lines leave out, column by column: the cells' own lists as the engine reads
// them, each with its side rule, the cells the form leaves off, and the real statement screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "cell_fixture.h"
#include "support/users_list.h"
#include "core/values/amounts.h"
#include "statements/cells/cell_store.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/year_before.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"

using namespace zel;
using namespace zel::test;

namespace {

using K = TTasarihLocationType;
using D = CellDefaultKind;

// "code amount" of each account left out, the working year's then (after "|") the year before's.
std::string Named(const std::vector<LeftOutColumn> &aColumns) {
    std::string text;
    for (const LeftOutColumn &column : aColumns) {
        if (column.PreviousYear) text += "| ";
        for (const LeftOutAccount &a : column.Accounts)
            text += a.Account.toStdString() + " " + FormatAmount(2, false, a.Amount).toStdString() + " ";
    }
    return text;
}

CellDeclaration ListCell(const char *aCode, D aKind, const QStringList &aList) {
    return Cell(QLatin1String(aCode)).Kind(K::tshAmount).AccountCell(aList).Default(aKind);
}

class LeftOutAccounts : public ::testing::Test {
protected:
    std::string NamedBy(const ScreenDeclaration &aDeclaration) {
        PrepareScreenRecords(aDeclaration, c.context());
        return Named(AccountsOnNoLine(aDeclaration, c.context()));
    }
    CellCompany c;
};

TEST_F(LeftOutAccounts, EachCellPlacesItsListOnItsSideOnly) {
    c.AddAccount("4111", "411", {500, 0, 500, 0, 800, 0, 800, 0});
    c.AddAccount("4112", "411", {0, 200, 0, 200});
    c.AddAccount("4511", "451DB", {300, 0, 300, 0});
    c.AddAccount("4551", "455", {0, 90.5, 0, 90.5, 0, 70, 0, 70});
    c.AddAccount("1011", "101", {0, 10000, 0, 10000});  // a class the screen does not cover
    c.AddAccount("5301", "530", {9490.5, 0, 9490.5, 0, 0, 730, 0, 730});
    c.RollUp();
    ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("test"));
    d.CoveredClasses = QStringLiteral("45");
    d.Row(QStringLiteral("1"), QString())
        .Add(ListCell("T_1_1", D::DBOnly, {QStringLiteral("411"), QStringLiteral("451DB")}))
        .Add(ListCell("T_1_2", D::PreviousYearDB, {QStringLiteral("411"), QStringLiteral("455")}));
    d.Row(QStringLiteral("2"), QString()).Add(ListCell("T_2_1", D::DB, {QStringLiteral("53")}));
    // A result over every list places nothing; a cell whose handler is the screen's own neither.
    d.Row(QStringLiteral("3"), QString())
        .Add(ListCell("T_3_1", D::CR, {QStringLiteral("4"), QStringLiteral("5")}).ResultOfLines())
        .Add(Cell(QStringLiteral("T_3_2")).Kind(K::tshAmount).AccountCell({QStringLiteral("5")}).DefaultBy([](ScreenCells &, CellModel &) {}));

    // 4112's credit balance on a debit-only line, 4551 on no line of the working year; the year
    // before has no cash line.
    EXPECT_EQ(NamedBy(d), "4112 (200.00) 4551 (90.50) | 5301 (730.00) ");

    // The user's list on the credit side takes 4112 and 4551; a list the user emptied places nothing.
    c.AddCell(QStringLiteral("T_4_1"), CellCompany::kYear, QString(), true, QStringLiteral("411\r\n455"));
    CellStore store(*c.ws().TblAccCmpnt);
    ASSERT_TRUE(store.Find(CellKey::ForYear(QStringLiteral("T_2_1"), CellCompany::kYear)));
    CellChanges emptied;
    emptied.Overridden = true;
    emptied.NewAccount = QString();
    store.Write(emptied);
    d.Row(QStringLiteral("4"), QString()).Add(ListCell("T_4_1", D::CROnly, {}));
    EXPECT_EQ(NamedBy(d), "5301 9,490.50 | 5301 (730.00) ");
}

TEST_F(LeftOutAccounts, ALineOverAListsNetPlacesItOnlyOnItsSide) {
    c.AddAccount("6811", "681", {600, 0, 600, 0});
    c.AddAccount("7811", "781", {0, 1000, 0, 1000});
    c.RollUp();
    const auto declaration = [](bool aCreditLine) {
        ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("test"));
        d.CoveredClasses = QStringLiteral("67");
        const QStringList list{QStringLiteral("681"), QStringLiteral("781")};
        d.Row(QStringLiteral("840"), QString()).Add(ListCell("T_840", D::DBWhenDebit, list));
        if (aCreditLine) d.Row(QStringLiteral("880"), QString()).Add(ListCell("T_880", D::CRWhenCredit, list));
        return d;
    };
    // The net is a gain: the loss line alone shows nothing, so both accounts are on no line.
    EXPECT_EQ(NamedBy(declaration(false)), "6811 600.00 7811 (1,000.00) ");
    EXPECT_EQ(NamedBy(declaration(true)), "");
}

TEST_F(LeftOutAccounts, AnAccountTakenOutOfAnEntryIsPlacedOnlyWhereAnotherLineReadsIt) {
    c.AddAccount("62641", "6264", {100, 0, 100, 0});
    c.AddAccount("62644", "6264", {40, 0, 40, 0});
    c.AddAccount("62642", "6264", {25, 0, 25, 0});
    c.RollUp();
    ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("test"));
    d.CoveredClasses = QStringLiteral("67");
    d.Row(QStringLiteral("370"), QString()).Add(ListCell("T_370", D::DB, {QStringLiteral("62644")}));
    d.Row(QStringLiteral("380"), QString())
        .Add(ListCell("T_380", D::DB, {QStringLiteral("6264"), QStringLiteral("-62642"), QStringLiteral("-62644")}));
    // 62644 is on 370; 62642, taken out of 380 and on no other line, is named.
    EXPECT_EQ(NamedBy(d), "62642 25.00 ");
}

TEST_F(LeftOutAccounts, CellsTheFormHidesPlaceNothing) {
    c.AddAccount("4551", "455", {0, 12000.25, 0, 12000.25});
    c.AddAccount("5301", "530", {12000.25, 0, 12000.25, 0});
    c.RollUp();
    ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("test"));
    d.CoveredClasses = QStringLiteral("45");
    d.Row(QStringLiteral("1"), QString()).Add(ListCell("T_450", D::CROnly, {QStringLiteral("45")}));
    d.Row(QStringLiteral("2"), QString()).Add(ListCell("T_530", D::DB, {QStringLiteral("53")}));
    d.OffFormCells = [](const CellContext &aContext) {
        return aContext.CompanyType() == QLatin1Char('A') ? std::vector<QString>{QStringLiteral("t_450")} : std::vector<QString>{};
    };
    c.ws().FCompanyType = QLatin1Char('B');
    EXPECT_EQ(NamedBy(d), "");
    c.ws().FCompanyType = QLatin1Char('A');
    EXPECT_EQ(NamedBy(d), "4551 (12,000.25) ");
}

// A chart kept apart from the design: every account named would be a wall of text; the first ten
// are named in code order, then that there are more. A template-account line still places its accounts.
TEST_F(LeftOutAccounts, ManyAccountsTheFirstTenNamed) {
    for (int i = 0; i < 100; ++i)
        c.AddAccount(QStringLiteral("900%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData(), "", {1, 0, 1, 0});
    c.AddAccount("45112", "451DB", {30, 0, 30, 0});
    c.RollUp();
    ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("test"));
    d.CoveredClasses = QStringLiteral("49");
    d.Row(QStringLiteral("1"), QString()).Add(ListCell("T_1", D::DB, {QStringLiteral("451DB"), QStringLiteral("90000"), QStringLiteral("-900001")}));
    const std::vector<LeftOutColumn> columns = AccountsOnNoLine(d, c.context());
    ASSERT_EQ(columns.size(), 1u);
    // 900000 to 900009 but 900001 placed, 45112 by its template account
    EXPECT_EQ(columns[0].Accounts.size(), 10u);
    EXPECT_TRUE(columns[0].More);
    const QString text = LeftOutAccountsText(columns[0]);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\u2067900001\u00A0مدين\u00A01.00\u2069، \u2067900010\u00A0مدين"))) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("900018\u00A0مدين")));
    EXPECT_FALSE(text.contains(QStringLiteral("900019\u00A0مدين")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("، وحسابات أخرى"))) << text.right(40).toStdString();
}

// Random charts and lists, read one account at a time as the engine's lists read it: the screen
// names exactly the accounts no line places, whatever the prefixes, sides, exclusions and template
// accounts.
TEST(LeftOutAccountsOneByOne, AgreeWithEachListReadAccountByAccount) {
    const D kinds[] = {D::DB, D::CR, D::DBOnly, D::CROnly, D::DBWhenDebit, D::CRWhenCredit};
    std::mt19937 random(20261216);
    const auto digits = [&random](int aLength) {
        QString code;
        for (int i = 0; i < aLength; ++i) code += QChar(u'1' + char16_t(random() % 3));
        return code;
    };
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        CellCompany c;
        struct Row {
            QString code, templ;
            double amount;
        };
        std::vector<Row> rows;
        for (int i = 0; i < 60; ++i) {
            const QString code = QStringLiteral("4") + digits(2 + int(random() % 3));
            const QString templ = random() % 6 == 0 ? QStringLiteral("451DB") : code.left(3);
            const double amount = double(int(random() % 2001) - 1000) + 0.25;
            rows.push_back({code, templ, amount});
            c.AddAccount(code, templ, amount > 0 ? EightAmounts{amount, 0, amount, 0} : EightAmounts{0, -amount, 0, -amount});
        }
        c.RollUp();
        ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("test"));
        d.CoveredClasses = QStringLiteral("4");
        struct Line {
            D kind;
            QStringList list;
        };
        std::vector<Line> lines;
        for (int n = 0; n < 5; ++n) {
            QStringList list;
            for (int k = 0, count = 1 + int(random() % 3); k < count; ++k) list << QStringLiteral("4") + digits(1 + int(random() % 3));
            if (random() % 2) list << QString(kLessMark) + list.front() + digits(1 + int(random() % 2));
            if (random() % 4 == 0) list << QStringLiteral("451DB");
            lines.push_back({kinds[random() % std::size(kinds)], list});
            d.Row(QString::number(n), QString()).Add(ListCell(QStringLiteral("T_%1").arg(n).toLatin1().constData(), lines.back().kind, list));
        }
        // Each account alone: the rows of one code and template account are one balance.
        std::map<std::pair<QString, QString>, double> balances;
        for (const Row &r : rows) balances[{r.code, r.templ}] += r.amount;
        std::string expected;
        qsizetype left = 0;
        for (const auto &[key, amount] : balances) {
            if (std::abs(amount) < 0.001) continue;
            bool placed = false;
            for (const Line &line : lines) {
                if (!AccountListReads(line.list, key.first, key.second)) continue;
                double net = 0;
                for (const auto &[other, otherAmount] : balances)
                    if (AccountListReads(line.list, other.first, other.second)) net += otherAmount;
                switch (line.kind) {
                case D::DBOnly: placed |= amount > 0; break;
                case D::CROnly: placed |= amount < 0; break;
                case D::DBWhenDebit: placed |= net >= 0; break;
                case D::CRWhenCredit: placed |= net <= 0; break;
                default: placed = true;
                }
            }
            if (!placed && ++left <= kLeftOutNamedAtMost)
                expected += key.first.toStdString() + " " + FormatAmount(2, false, TAmount::fromDouble(amount)).toStdString() + " ";
        }
        const std::vector<LeftOutColumn> columns = AccountsOnNoLine(d, c.context());
        EXPECT_EQ(Named(columns), expected);
        EXPECT_EQ(!columns.empty() && columns[0].More, left > kLeftOutNamedAtMost);
    }
}

// The real screens over one trial balance: what each leaves out, and nothing twice.
TEST_F(LeftOutAccounts, StatementScreens) {
    c.AddAccount("1011", "101", {0, 5000, 0, 5000, 0, 5000, 0, 5000});
    c.AddAccount("1211", "121", {0, 700, 0, 700});
    c.AddAccount("1811", "181", {400, 0, 400, 0, 400, 0, 400, 0});
    c.AddAccount("2871", "287", {0, 300, 0, 300, 0, 300, 0, 300});
    c.AddAccount("4111", "411", {0, 0, 0, 0, 900, 0, 900, 0});
    c.AddAccount("4911", "491", {0, 0, 0, 0, 0, 150, 0, 150});
    c.AddAccount("4591", "459", {250, 0, 250, 0});
    c.AddAccount("5301", "530", {5350, 0, 5350, 0, 4150, 0, 4150, 0});
    c.AddAccount("6011", "601", {6000, 0, 6000, 0});
    c.AddAccount("7011", "701", {0, 10000, 0, 10000});
    c.AddAccount("7511", "751", {0, 100, 0, 100});
    c.RollUp();
    const CellContext context = c.context();
    const struct {
        char type;
        ScreenDeclaration declaration;
        const char *named;
    } cases[] = {
        // The branch link has no line on any form; the customers of the year before are net of 49.
        {'C', TFOV_CH11::Declaration(), "1811 400.00 | 1811 400.00 "},
        // The partnership's form hides 120 and the revaluation provisions' column: the year before's
        // figures, its own lines, leave 2871 out too.
        {'B', TFOV_A11::Declaration(), "1211 (700.00) 1811 400.00 2871 (300.00) | 1811 400.00 2871 (300.00) "},
        // The sole establishment's has no partners' accounts either; it nets the revaluation provisions
        // in both years.
        {'A', TFOV_A11::Declaration(), "1211 (700.00) 1811 400.00 4591 250.00 | 1811 400.00 "},
        {'C', TFOv_CH12::Declaration(), ""},
        // 7511 is on the financial income line of 16 and 18.
        {'C', TFOV_CH16::Declaration(), ""},
        // 18's total column places nothing of its own: its lists are the private and public works'.
        {'C', TFOV_CH18::Declaration(), ""},
        // The exempt form's "other" lines take the purchases and the sales no line of its own names.
        {'J', TFOV_J16::Declaration(), ""},
    };
    for (const auto &k : cases) {
        c.ws().FCompanyType = QLatin1Char(k.type);
        EXPECT_EQ(NamedBy(k.declaration), k.named) << k.declaration.FormName.toStdString() << " " << k.type;
    }
}

}  // namespace

namespace {

// The balance sheet's year before reads what the year before's own lines read, and the listing of
// each column reads the same: the sums of all the accounts on no line, beside the first names,
// explain the difference between the assets (600) and the liabilities (790) in both columns, and the
// whole list holds every one of them.
TEST(LeftOutAccountsSums, ExplainTheSheetsDifferenceInBothColumns) {
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    const std::pair<const char *, double> accounts[] = {
        {"1011", -41200}, {"2111", 9000}, {"2811", -1500}, {"4111", 5000}, {"4911", -800}, {"4961", 300}, {"5301", 28000}};
    for (const auto &[code, amount] : accounts) {
        const double debit = std::max(amount, 0.0), credit = std::max(-amount, 0.0);
        c.AddAccount(QLatin1String(code), QLatin1String(code).left(3), {debit, credit, debit, credit, debit, credit, debit, credit});
    }
    // Twelve branch links, which no line of the sheet reads.
    for (int i = 0; i < 12; ++i)
        c.AddAccount(QStringLiteral("18%1").arg(10 + i), QStringLiteral("181"), {100, 0, 100, 0, 100, 0, 100, 0});
    c.RollUp();
    const ScreenDeclaration d = TFOV_CH11::Declaration();
    const auto cells = ScreenCells::Headless(d, c.context());
    const std::vector<LeftOutColumn> columns = AccountsOnNoLine(d, c.context());
    ASSERT_EQ(columns.size(), 2u);
    const struct {
        const char *assets, *liabilities;
    } totals[] = {{"CH11_600_3", "CH11_790_1"}, {"CH11_600_4", "CH11_790_2"}};
    for (const LeftOutColumn &column : columns) {
        SCOPED_TRACE(column.PreviousYear ? "year before" : "working year");
        const auto &t = totals[column.PreviousYear];
        EXPECT_EQ(cells->v(QLatin1String(t.assets)) - cells->v(QLatin1String(t.liabilities)), ScreenAmount(-(column.Debit + column.Credit)));
        EXPECT_EQ(column.Debit, 1200);
        EXPECT_EQ(column.All.size(), 12u);
        EXPECT_TRUE(column.More);
    }
    const QString shown = LeftOutColumnsText(columns);
    EXPECT_TRUE(shown.contains(QStringLiteral("مدين\u00A01,200.00، دائن\u00A00.00"))) << shown.toStdString();
    const QString whole = LeftOutWholeListText(columns);
    EXPECT_TRUE(whole.contains(QStringLiteral("1821\tمدين\t100.00"))) << whole.toStdString();

    // On the window: the sums beside the names, and the whole list opened and copied.
    TFOV_CH11 screen(c.context());
    screen.FormShow();
    EXPECT_TRUE(screen.LeftOutLabel()->text().contains(QStringLiteral("مدين\u00A01,200.00، دائن\u00A00.00")));
    ASSERT_TRUE(screen.LeftOutWholeListButton()->isVisibleTo(&screen));
    screen.LeftOutWholeListButton()->click();
    auto *box = screen.findChild<QDialog *>(QStringLiteral("CopyableTextBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->findChild<QPlainTextEdit *>()->toPlainText(), whole);
    box->findChild<QPushButton *>(QStringLiteral("CopyButton"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
    box->close();
}

}  // namespace

namespace {

// A user who moves charges to the variable or unallocated charges (lines 320-340) takes them off their
// own line: the screen's results (470, page 2's 400) subtract those lines in both columns, as the printed
// statement and the declaration's page do, and the listing names nothing.
TEST(Statement12Result, ChargesAUsersListMovesToLines320To340) {
    const struct {
        const char *cell, *yearBefore;
    } cases[] = {{"CH12_320_1", "CH12_320_3"}, {"CH12_330_1", "CH12_330_3"}, {"CH12_340_1", "CH12_340_2"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.cell);
        CellCompany c;
        c.ws().FCompanyType = QLatin1Char('C');
        c.AddAccount(QStringLiteral("7011"), QStringLiteral("701"), {0, 10000, 0, 10000, 0, 8000, 0, 8000});
        c.AddAccount(QStringLiteral("6851"), QStringLiteral("685"), {200, 0, 200, 0, 300, 0, 300, 0});
        c.RollUp();
        // The list as the user set it in each year, on the line's working-year cell.
        for (const int year : {CellCompany::kYear, CellCompany::kYear - 1})
            c.AddCell(QLatin1String(k.cell), year, QString(), true, QStringLiteral("685"));
        const ScreenDeclaration d = TFOv_CH12::Declaration();
        const auto cells = ScreenCells::Headless(d, c.context());
        EXPECT_EQ(cells->v(QStringLiteral("CH12_685_1")), 0);
        EXPECT_EQ(cells->v(QLatin1String(k.cell)), 200);
        EXPECT_EQ(cells->v(QStringLiteral("CH12_135_1")), 9800);
        EXPECT_EQ(cells->v(QStringLiteral("CH12_138_1")), 9800);
        EXPECT_EQ(cells->v(QStringLiteral("CH12_685_3")), 0);
        EXPECT_EQ(cells->v(QLatin1String(k.yearBefore)), 300);
        EXPECT_EQ(cells->v(QStringLiteral("CH12_135_3")), 7700);
        EXPECT_EQ(cells->v(QStringLiteral("CH12_138_3")), 7700);
        EXPECT_TRUE(AccountsOnNoLine(d, c.context()).empty());
    }
}

struct WalkFigure {
    bool PreviousYear;
    QStringList Plus, Less;  // the cells whose sum is the figure
};
struct WalkStatement {
    const char *Name;
    ScreenDeclaration (*Declaration)();
    const char *Classes;
    bool Sheet;  // the figure is 600 - 790, else the result
    std::vector<WalkFigure> Figures;
    bool (*NoUsersList)(const QString &aCell) = nullptr;  // the cells the walk sets no list on
};

// Not the provisions column, where what a provision holds beyond its gross is on no line by design,
// nor line 130, whose design reads the year's result, not accounts of the sheet.
bool NoListOnSheet(const QString &aCell) { return aCell.endsWith(QLatin1String("_2")) || aCell.startsWith(QLatin1String("CH11_130_")); }
bool NoListOnShortSheet(const QString &aCell) { return aCell.startsWith(QLatin1String("J11_130_")); }

// The form of a statement the company type fills.
WalkStatement WalkStatementOf(char aType, int aStatement) {
    const bool j = aType == 'J';
    switch (aStatement) {
    case 11:
        if (j)
            return {"J11", &TFOV_J11::Declaration, "12345", true,
                    {{false, {"J11_600_1"}, {"J11_790_1"}}, {true, {"J11_600_2"}, {"J11_790_2"}}}, &NoListOnShortSheet};
        return {"11", std::string("ABM").find(aType) != std::string::npos ? &TFOV_A11::Declaration : &TFOV_CH11::Declaration, "12345", true,
                {{false, {"CH11_600_3"}, {"CH11_790_1"}}, {true, {"CH11_600_4"}, {"CH11_790_2"}}}, &NoListOnSheet};
    // 12 shows a profit on 470 or a loss (negative) on page 2's 400.
    case 12:
        return {"12", &TFOv_CH12::Declaration, "67", false,
                {{false, {"CH12_138_1", "CH122_139_2"}, {}}, {true, {"CH12_138_3", "CH122_139_3"}, {}}}};
    case 16:
        // The exempt form's 960 is its charges less its revenues.
        if (j) return {"J16", &TFOV_J16::Declaration, "67", false, {{false, {}, {"J16_960_2"}}, {true, {}, {"J16_960_3"}}}};
        return {"16", &TFOV_CH16::Declaration, "67", false, {{false, {"CH16_960_2"}, {}}, {true, {"CH16_960_3"}, {}}}};
    default: return {"18", &TFOV_CH18::Declaration, "67", false, {{false, {"CH18_960_3"}, {}}}};
    }
}

// Random charts under random user's lists, disjoint or overlapping, on the forms of statements 11, 12,
// 16 and 18 of each company type, in both columns; a list set on a stored record or from the cell's
// menu, and in the year before on the line that year or on its year-before cell. Each account of the
// classes a form covers is read by one line, or named as on no line, or (taken by two user's lists)
// named as counted twice; so what the figures leave out of the sheet's balance (600 - 790) or of the
// result (classes 7 - 6) is the listing's sums less the accounts counted twice.
// Six rounds in two shards of three (the first round of each).
class LeftOutAccountsWalk : public ::testing::TestWithParam<std::tuple<char, int, int>> {};

TEST_P(LeftOutAccountsWalk, RandomUsersListsOverRandomCharts) {
    const auto [type, statement, firstRound] = GetParam();
    const WalkStatement s = WalkStatementOf(type, statement);
    std::mt19937 random(20261217);
    for (int round = 0; round < firstRound + 3; ++round) {
        const unsigned seed = unsigned(random());
        if (round < firstRound) continue;
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 r(seed);
        // Accounts under the design lists of the sheet and of the result, their balances adding up to
        // nothing (the last is the difference), so the sheet balances but for what no line reads.
        std::map<QString, std::pair<TAmount, TAmount>> chart;  // code: the working year's, the year before's (debit positive)
        for (const auto declaration : {&TFOV_CH11::Declaration, &TFOV_CH16::Declaration}) {
            QStringList entries;
            const ScreenDeclaration d = declaration();
            for (const CellDeclaration *cell : d.AllCells())
                for (const QString &entry : cell->Accounts)
                    if (!entry.startsWith(kLessMark) && entry.front().isDigit() && entry.front() != u'0') entries << entry;
            for (int i = 0; i < 40; ++i) {
                QString code = entries[qsizetype(r() % entries.size())];
                while (code.size() < 5) code += QChar(u'0' + char16_t(r() % 10));
                const auto amount = [&r] { return TAmount::fromScaled(std::int64_t(int(r() % 400001) - 200000) * TAmount::kScale / 100); };
                chart[code] = {amount(), amount()};
            }
        }
        TAmount now, before;
        for (const auto &[code, amounts] : chart) now += amounts.first, before += amounts.second;
        chart[QStringLiteral("51299")] = {-now, -before};

        CellCompany c;
        c.ws().FCompanyType = QLatin1Char(type);
        for (const auto &[code, amounts] : chart) {
            const double n = amounts.first.toDouble(), b = amounts.second.toDouble();
            c.AddAccount(code, code.left(3),
                         {std::max(n, 0.0), std::max(-n, 0.0), std::max(n, 0.0), std::max(-n, 0.0), std::max(b, 0.0),
                          std::max(-b, 0.0), std::max(b, 0.0), std::max(-b, 0.0)});
        }
        c.RollUp();
        const ScreenDeclaration d = s.Declaration();
        const QString classes = QLatin1String(s.Classes);
        // The lines a user may set a list on (netting both sides), of those the company's form shows.
        QStringList offForm;
        if (d.OffFormCells)
            for (const QString &code : d.OffFormCells(c.context())) offForm << CellCode(code);
        std::vector<QString> listCells;
        for (const CellDeclaration *cell : d.AllCells()) {
            const std::optional<D> kind = cell->PlacingKind();
            const QString code = CellCode(cell->Code);
            if (kind && (*kind == D::DB || *kind == D::CR) && !(s.NoUsersList && s.NoUsersList(code)) && !offForm.contains(code))
                listCells.push_back(code);
        }
        ASSERT_FALSE(listCells.empty());
        QStringList covered;
        for (const auto &[code, amounts] : chart)
            if (classes.contains(code.front())) covered << code;
        // Three user's lists in each year on distinct lines; every other round those of the working
        // year overlap.
        std::map<int, std::vector<QString>> taken;  // year: the prefixes the user's lists take
        QStringList where;
        std::map<int, std::vector<std::pair<QString, QString>>> fromMenu;  // by the screen's year: cell, list
        for (const int year : {CellCompany::kYear, CellCompany::kYear - 1}) {
            QStringList set;
            QString first;
            for (int n = 0; n < 3; ++n) {
                // In the overlapping rounds the later lists take part of what the first takes, or more.
                const bool overlapping = round % 2 && year == CellCompany::kYear;
                const QString account = overlapping && n > 0 ? first : covered[qsizetype(r() % covered.size())];
                if (n == 0) first = account;
                const QString prefix = account.left(3 + int(r() % 3));
                const QString line = listCells[r() % listCells.size()];
                const bool overlaps = std::any_of(taken[year].begin(), taken[year].end(), [&](const QString &t) {
                    return t.startsWith(prefix) || prefix.startsWith(t);
                });
                if (set.contains(line) || (overlaps && !overlapping)) continue;
                taken[year].push_back(prefix);
                set << line;
                // The year before's list of a line: set that year on the line, or now on its year-before cell.
                QString cell = line;
                int recordYear = year;
                const QString yearBefore = YearBeforeCellOf(QLatin1Char(type), line);
                if (year != CellCompany::kYear && !yearBefore.isEmpty() && !offForm.contains(yearBefore) && r() % 2)
                    cell = yearBefore, recordYear = CellCompany::kYear;
                const bool menu = cell != line || r() % 2;
                where << QStringLiteral("%1=%2 (%3%4)").arg(cell, prefix).arg(recordYear).arg(menu ? QStringLiteral(", menu") : QString());
                if (menu) fromMenu[recordYear].emplace_back(cell, prefix);
                else c.AddCell(cell, recordYear, QString(), true, prefix);
            }
        }
        for (const auto &[year, lists] : fromMenu) {
            const auto screen = ScreenCells::Headless(d, c.context().WithWorkingYear(year));
            for (const auto &[cell, list] : lists) {
                ASSERT_TRUE(screen->Has(cell)) << cell.toStdString();
                SetUsersList((*screen)[cell], list);
            }
        }
        const auto cells = ScreenCells::Headless(d, c.context());
        const std::vector<LeftOutColumn> columns = AccountsOnNoLine(d, c.context());
        for (const WalkFigure &f : s.Figures) {
            SCOPED_TRACE(f.PreviousYear ? "year before" : "working year");
            const std::vector<QString> &prefixes = taken[f.PreviousYear ? CellCompany::kYear - 1 : CellCompany::kYear];
            LeftOutColumn none;
            const LeftOutColumn *column = &none;
            for (const LeftOutColumn &l : columns)
                if (l.PreviousYear == f.PreviousYear) column = &l;
            // The accounts two user's lists take, named as counted twice; what a user's list takes
            // is on a line.
            std::vector<LeftOutAccount> twice;
            TAmount twiceSum;
            for (const QString &code : covered) {
                const TAmount amount = f.PreviousYear ? chart[code].second : chart[code].first;
                const auto lists = std::count_if(prefixes.begin(), prefixes.end(), [&](const QString &p) { return code.startsWith(p); });
                if (lists > 1) {
                    twice.push_back({code, amount});
                    twiceSum += amount * (lists - 1);
                }
            }
            std::string named, expected;
            for (const LeftOutAccount &a : column->Twice) named += a.Account.toStdString() + " ";
            for (size_t i = 0; i < twice.size() && i < size_t(kLeftOutNamedAtMost); ++i) expected += twice[i].Account.toStdString() + " ";
            EXPECT_EQ(named, expected) << "user's lists " << where.join(u' ').toStdString();
            EXPECT_EQ(column->MoreTwice, qsizetype(twice.size()) > kLeftOutNamedAtMost);
            std::string all, expectedAll;
            for (const LeftOutAccount &a : column->AllTwice) all += a.Account.toStdString() + " ";
            for (const LeftOutAccount &a : twice) expectedAll += a.Account.toStdString() + " ";
            EXPECT_EQ(all, expectedAll) << "user's lists " << where.join(u' ').toStdString();
            TAmount leftOut;
            for (const LeftOutAccount &a : column->All) {
                leftOut += a.Amount;
                EXPECT_TRUE(std::none_of(prefixes.begin(), prefixes.end(), [&](const QString &p) { return a.Account.startsWith(p); }))
                    << a.Account.toStdString() << " is taken by a user's list yet named as on no line: " << where.join(u' ').toStdString();
            }
            EXPECT_EQ(leftOut, column->Debit + column->Credit);
            ScreenAmount figure;
            for (const QString &code : f.Plus) figure = figure + cells->v(code);
            for (const QString &code : f.Less) figure = figure - cells->v(code);
            // The result of the chart's classes 7 - 6; the sheet's difference is nothing.
            TAmount base;
            if (!s.Sheet)
                for (const QString &code : covered) base -= f.PreviousYear ? chart[code].second : chart[code].first;
            const TAmount gap = leftOut - twiceSum;
            EXPECT_EQ(figure, ScreenAmount(s.Sheet ? -gap : base + gap)) << "user's lists " << where.join(u' ').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, LeftOutAccountsWalk,
                         ::testing::Combine(::testing::Values('C', 'A', 'B', 'M', 'H', 'J'), ::testing::Values(11, 12, 16, 18),
                                            ::testing::Values(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<char, int, int>> &aInfo) {
                             return std::string(1, std::get<0>(aInfo.param)) + "_" + std::to_string(std::get<1>(aInfo.param)) + "_rounds" +
                                    std::to_string(std::get<2>(aInfo.param));
                         });

}  // namespace

namespace {

// The year before's column under user's lists (sales 70110: 1,000 in the working year, 300 in the
// year before), each set from the cell's menu on the open screen: two user's lists of the year before
// that take one account count it twice, and the listing names it so; a list the user sets on a
// year-before cell takes the account from the design line that reads it, as in the working year.
TEST(LeftOutAccountsYearBefore, UsersListsCountEachAccountOnceOrNameIt) {
    const struct {
        const char *first, *second;
        int year;  // of the screen the lists are set on
        int result;  // 960's year before
        bool namedTwice;
    } cases[] = {
        // The working year's lines as they were set that year.
        {"CH16_630_1", "CH16_710_1", CellCompany::kYear - 1, 600, true},
        // The year-before cell itself.
        {"CH16_630_3", nullptr, CellCompany::kYear, 300, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.first);
        CellCompany c;
        c.ws().FCompanyType = QLatin1Char('C');
        c.AddAccount(QStringLiteral("70110"), QStringLiteral("701"), {0, 1000, 0, 1000, 0, 300, 0, 300});
        c.RollUp();
        {
            TFOV_CH16 screen(c.context().WithWorkingYear(k.year));
            screen.FormShow();
            SetUsersList(screen.Cells()[QLatin1String(k.first)], QStringLiteral("701"));
            if (k.second) SetUsersList(screen.Cells()[QLatin1String(k.second)], QStringLiteral("7011"));
        }
        TFOV_CH16 screen(c.context());
        screen.FormShow();
        const ScreenCells &cells = screen.Cells();
        EXPECT_EQ(cells.v(QStringLiteral("CH16_960_3")), k.result);
        EXPECT_EQ(cells.v(QStringLiteral("CH16_200_3")), 0);
        const std::vector<LeftOutColumn> columns = AccountsOnNoLine(TFOV_CH16::Declaration(), c.context());
        std::string twice;
        for (const LeftOutColumn &l : columns) {
            EXPECT_TRUE(l.All.empty());
            for (const LeftOutAccount &a : l.Twice)
                twice += (l.PreviousYear ? "| " : "") + a.Account.toStdString() + " " + FormatAmount(2, false, a.Amount).toStdString();
        }
        EXPECT_EQ(twice, k.namedTwice ? "| 70110 (300.00)" : "");
        EXPECT_EQ(screen.LeftOutLabel()->text().contains(QStringLiteral("70110\u00A0دائن\u00A0300.00")), k.namedTwice)
            << screen.LeftOutLabel()->text().toStdString();
    }
}

// Twelve sales accounts that two user's lists take: the screen names the first and offers the whole
// list, which holds all twelve, copied as they count twice.
TEST(LeftOutAccountsTwice, TheWholeListHoldsEveryAccountCountedTwice) {
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    for (int i = 0; i < 12; ++i) c.AddAccount(QStringLiteral("701%1").arg(10 + i), QStringLiteral("701"), {0, 100, 0, 100, 0, 0, 0, 0});
    c.RollUp();
    TFOV_CH16 screen(c.context());
    screen.FormShow();
    SetUsersList(screen.Cells()[QStringLiteral("CH16_630_1")], QStringLiteral("701"));
    SetUsersList(screen.Cells()[QStringLiteral("CH16_710_1")], QStringLiteral("7011,7012"));
    ASSERT_TRUE(screen.LeftOutWholeListButton()->isVisibleTo(&screen));
    screen.LeftOutWholeListButton()->click();
    auto *box = screen.findChild<QDialog *>(QStringLiteral("CopyableTextBox"));
    ASSERT_NE(box, nullptr);
    const QString whole = box->findChild<QPlainTextEdit *>()->toPlainText();
    box->close();
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(whole.contains(QStringLiteral("701%1\tدائن\t100.00").arg(10 + i))) << i << whole.toStdString();
    EXPECT_FALSE(whole.contains(QStringLiteral("وحسابات أخرى"))) << whole.toStdString();
}

// The sole establishment's form has no partners' line: a provision on their accounts (495) is on no line
// of either column, and named in each; the customers' line of the year before reads its own provisions
// (491), not every credit balance of 49.
TEST(LeftOutAccountsYearBefore, AProvisionNoLineReadsIsNamedInTheYearBefore) {
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('A');
    c.AddAccount(QStringLiteral("49533"), QStringLiteral("495"), {0, 100, 0, 100, 0, 265.3, 0, 265.3});
    c.AddAccount(QStringLiteral("53011"), QStringLiteral("530"), {100, 0, 100, 0, 265.3, 0, 265.3, 0});
    c.RollUp();
    const ScreenDeclaration d = TFOV_A11::Declaration();
    const auto cells = ScreenCells::Headless(d, c.context());
    const std::vector<LeftOutColumn> columns = AccountsOnNoLine(d, c.context());
    EXPECT_EQ(Named(columns), "49533 (100.00) | 49533 (265.30) ");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(cells->v(QStringLiteral("CH11_600_4")) - cells->v(QStringLiteral("CH11_790_2")), ScreenAmount(-columns[1].Credit));
}

}  // namespace

namespace {

// Statement 11 shown over fourteen accounts no line reads: its listing names ten and more.
struct ListingOfFourteen {
    ListingOfFourteen() {
        c.ws().FCompanyType = QLatin1Char('C');
        for (int i = 0; i < 14; ++i)
            c.AddAccount(QStringLiteral("18%1").arg(10 + i), QStringLiteral("181"), {100, 0, 100, 0, 100, 0, 100, 0});
        c.RollUp();
        screen = std::make_unique<TFOV_CH11>(c.context());
        screen->FormShow();
    }
    CellCompany c;
    std::unique_ptr<TFOV_CH11> screen;
};

// The screen's listing measures its text itself: the size it asks for is a plain label's, and
// follows the text when the lists change it.
TEST(LeftOutAccountsLabel, SizedAsAPlainLabel) {
    ListingOfFourteen shown;
    QLabel *listing = shown.screen->LeftOutLabel();
    const auto asPlain = [listing] {
        QLabel plain(listing->text());
        plain.setFont(listing->font());
        plain.setWordWrap(false);
        plain.setLayoutDirection(listing->layoutDirection());
        EXPECT_EQ(listing->sizeHint(), plain.sizeHint());
        EXPECT_EQ(listing->minimumSizeHint(), plain.minimumSizeHint());
    };
    ASSERT_FALSE(listing->text().isEmpty());
    asPlain();
    listing->setText(listing->text().left(40));
    asPlain();
}

// The listing paints itself from the layout it measured: the pixels are a plain label's, whole, cut
// short by a smaller size, and after the text changes.
TEST(LeftOutAccountsLabel, PaintedAsAPlainLabel) {
    ListingOfFourteen shown;
    QLabel *listing = shown.screen->LeftOutLabel();
    ASSERT_FALSE(listing->text().isEmpty());
    // Out of its scroll box, which sizes it, to be painted at any size.
    auto *box = shown.screen->findChild<QScrollArea *>(QStringLiteral("LeftOutAccountsBox"));
    ASSERT_TRUE(box && box->takeWidget() == listing);
    const auto asPlain = [listing](const QSize &aSize) {
        SCOPED_TRACE(listing->text().toStdString() + " at " + std::to_string(aSize.width()) + "x" + std::to_string(aSize.height()));
        QLabel plain(listing->text());
        plain.setFont(listing->font());
        plain.setPalette(listing->palette());
        plain.setWordWrap(false);
        plain.setLayoutDirection(listing->layoutDirection());
        listing->resize(aSize);
        plain.resize(aSize);
        const QImage painted = listing->grab().toImage(), byQt = plain.grab().toImage();
        EXPECT_EQ(painted.size(), byQt.size());
        EXPECT_TRUE(painted == byQt);
        // Some text painted, not the background alone.
        bool inked = false;
        for (int y = 0; y < painted.height() && !inked; ++y)
            for (int x = 0; x < painted.width() && !inked; ++x) inked = painted.pixel(x, y) != painted.pixel(0, 0);
        EXPECT_TRUE(inked);
    };
    const QSize whole = listing->sizeHint();
    asPlain(whole);
    asPlain(whole + QSize(37, 23));
    asPlain(QSize(whole.width() / 2, whole.height() / 2));
    listing->setText(listing->text().left(40));
    asPlain(listing->sizeHint());
    listing->setText(QStringLiteral("1811 مدين 100.00"));
    asPlain(listing->sizeHint() + QSize(10, 10));
    box->setWidget(listing);
}

// A list's codes cut its class in two around a longer list: the first named are the first in code
// order, those under the longer list among them, whatever order the lists are read in.
TEST(LeftOutAccountsNamedOnly, FirstInCodeOrderAroundALongerList) {
    CellCompany c;
    for (int i = 0; i < 6; ++i) {
        c.AddAccount(QStringLiteral("4110%1").arg(i), QStringLiteral("411"), {100, 0, 100, 0});
        c.AddAccount(QStringLiteral("4310%1").arg(i), QStringLiteral("431"), {100, 0, 100, 0});
    }
    for (int i = 0; i < 3; ++i) c.AddAccount(QStringLiteral("4210%1").arg(i), QStringLiteral("421"), {0, 50, 0, 50});
    c.RollUp();
    ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("test"));
    d.CoveredClasses = QStringLiteral("4");
    d.Row(QStringLiteral("1"), QString()).Add(ListCell("T_1", D::DBOnly, {QStringLiteral("42")}));
    const std::string expected = "41100 100.00 41101 100.00 41102 100.00 41103 100.00 41104 100.00 41105 100.00 "
                                 "42100 (50.00) 42101 (50.00) 42102 (50.00) 43100 100.00 ";
    for (const LeftOutReading reading : {LeftOutReading::Whole, LeftOutReading::Named}) {
        const std::vector<LeftOutColumn> columns = AccountsOnNoLine(d, c.context(), reading);
        ASSERT_EQ(columns.size(), 1u);
        EXPECT_EQ(Named(columns), expected);
        EXPECT_TRUE(columns[0].More);
        EXPECT_EQ(columns[0].Debit, 1200);
        EXPECT_EQ(columns[0].Credit, -150);
    }
}

// The screens and the print run read only the names: what they name, count and sum is what reading
// every account gives, over the real statements, random charts (some under a partner's template
// account), and user's lists that overlap, so that accounts are also named as counted twice.
TEST(LeftOutAccountsNamedOnly, NameCountAndSumAsTheWholeReading) {
    std::mt19937 random(20261217);
    bool more = false, twice = false;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::map<std::pair<QString, QString>, std::pair<double, double>> chart;  // code, template: the two years' balances
        for (int i = 0, count = 20 + int(random() % 120); i < count; ++i) {
            QString code = QString(QChar(u'1' + char16_t(random() % 7)));
            while (code.size() < 5) code += QChar(u'0' + char16_t(random() % 10));
            const QString templ = random() % 10 == 0 ? QStringLiteral("451DB") : code.left(3);
            const auto amount = [&random] { return double(int(random() % 400001) - 200000) / 100; };
            chart[{code, templ}] = {amount(), random() % 5 == 0 ? 0.0 : amount()};
        }
        for (const auto declaration : {&TFOV_CH11::Declaration, &TFOv_CH12::Declaration, &TFOV_CH16::Declaration, &TFOV_CH18::Declaration}) {
            const ScreenDeclaration d = declaration();
            SCOPED_TRACE(d.FormName.toStdString());
            CellCompany c;
            c.ws().FCompanyType = QLatin1Char('C');
            for (const auto &[key, amounts] : chart) {
                const auto [n, b] = amounts;
                c.AddAccount(key.first, key.second,
                             {std::max(n, 0.0), std::max(-n, 0.0), std::max(n, 0.0), std::max(-n, 0.0), std::max(b, 0.0),
                              std::max(-b, 0.0), std::max(b, 0.0), std::max(-b, 0.0)});
            }
            c.RollUp();
            // Two user's lists a year on lines that net both sides, the second taking part of the first.
            std::vector<QString> listCells;
            for (const CellDeclaration *cell : d.AllCells())
                if (const std::optional<D> kind = cell->PlacingKind(); kind && (*kind == D::DB || *kind == D::CR))
                    listCells.push_back(CellCode(cell->Code));
            const auto &[code, templ] = std::next(chart.begin(), std::ptrdiff_t(random() % chart.size()))->first;
            for (const int year : {CellCompany::kYear, CellCompany::kYear - 1}) {
                const QString first = listCells[random() % listCells.size()], second = listCells[random() % listCells.size()];
                c.AddCell(first, year, QString(), true, code.left(2));
                if (second != first) c.AddCell(second, year, QString(), true, code.left(3));
            }
            const std::vector<LeftOutColumn> whole = AccountsOnNoLine(d, c.context());
            const std::vector<LeftOutColumn> named = AccountsOnNoLine(d, c.context(), LeftOutReading::Named);
            ASSERT_EQ(named.size(), whole.size());
            for (size_t i = 0; i < whole.size(); ++i) {
                const auto text = [](const std::vector<LeftOutAccount> &aAccounts) {
                    std::string t;
                    for (const LeftOutAccount &a : aAccounts) t += a.Account.toStdString() + " " + FormatAmount(2, false, a.Amount).toStdString() + " ";
                    return t;
                };
                EXPECT_EQ(named[i].PreviousYear, whole[i].PreviousYear);
                EXPECT_EQ(text(named[i].Accounts), text(whole[i].Accounts));
                EXPECT_EQ(named[i].More, whole[i].More);
                EXPECT_EQ(named[i].Debit, whole[i].Debit);
                EXPECT_EQ(named[i].Credit, whole[i].Credit);
                EXPECT_EQ(text(named[i].Twice), text(whole[i].Twice));
                EXPECT_EQ(named[i].MoreTwice, whole[i].MoreTwice);
                EXPECT_TRUE(named[i].All.empty());
                EXPECT_TRUE(named[i].AllTwice.empty());
                more |= whole[i].More;
                twice |= !whole[i].Twice.empty();
            }
        }
    }
    // The rounds reach past the names and name accounts counted twice.
    EXPECT_TRUE(more);
    EXPECT_TRUE(twice);
}

}  // namespace
