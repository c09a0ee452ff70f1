// The cash-flow screen over a printed trial balance of two years: the column each movement falls in,
// blank and "0" cells, the nets and the cash balance, the hidden cells, lines with cents stored as they
// are, typing over a line and the reset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <string>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch14.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kYear = CellCompany::kYear;

// A balance row: DEBIT, CREDIT, SOLDEDB, SOLDECR of the year, then of the year before.
void Row(CellCompany &c, const char *aAccount, double aDebit, double aCredit, double aPrevDebit = 0, double aPrevCredit = 0) {
    c.AddBalPrt(kYear, QLatin1String(aAccount), {aDebit, aCredit, aDebit, aCredit, aPrevDebit, aPrevCredit, aPrevDebit, aPrevCredit});
}

QString Field(CellCompany &c, const char *aField, const QString &aCode) {
    return c.Raw(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1").arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                 {aCode, kYear});
}

struct Shown {
    const char *code;
    const char *text;
};

TEST(Statement14Screen, EachMovementFallsInItsColumn) {
    struct Case {
        const char *what;
        std::function<void(CellCompany &)> fill;
        std::vector<Shown> expected;
    };
    const std::vector<Case> cases = {
        {"a profit", [](CellCompany &c) { Row(c, "7", 0, 1500); },
         {{"CH14_120_1", "0"}, {"CH14_120_2", "1,500"}, {"CH14_160_2", "1,500"}, {"CH14_165_2", "1,500"}, {"CH14_165_1", "0"}}},
        {"a loss", [](CellCompany &c) { Row(c, "6", 1500, 0); }, {{"CH14_120_1", "1,500"}, {"CH14_120_2", "0"}}},
        {"no movement anywhere", [](CellCompany &) {},
         {{"CH14_120_1", "0"}, {"CH14_120_2", "0"}, {"CH14_170_1", ""}, {"CH14_170_2", ""}, {"CH14_300_1", ""},
          {"CH14_300_2", "0"}, {"CH14_530_1", ""}, {"CH14_510_2", "0"}, {"CH14_510_1", "0"}}},
        {"stock rising", [](CellCompany &c) { Row(c, "3", 1400, 0, 1000, 0); }, {{"CH14_170_1", "400"}, {"CH14_170_2", ""}}},
        {"stock falling", [](CellCompany &c) { Row(c, "3", 700, 0, 1000, 0); }, {{"CH14_170_1", ""}, {"CH14_170_2", "300"}}},
        {"suppliers rising", [](CellCompany &c) { Row(c, "401", 0, 800, 0, 500); }, {{"CH14_190_1", ""}, {"CH14_190_2", "300"}}},
        {"suppliers falling", [](CellCompany &c) { Row(c, "401", 0, 300, 0, 500); }, {{"CH14_190_1", "200"}, {"CH14_190_2", ""}}},
        {"depreciation whatever its sign; a debit on 779 is no recovery, whatever 28 holds",
         [](CellCompany &c) {
             Row(c, "650", 0, 100);
             Row(c, "779", 200, 0);
             Row(c, "28", 50, 0);
         },
         {{"CH14_130_2", "-100"}, {"CH14_150_1", ""}, {"CH14_160_1", "0"}, {"CH14_160_2", "-100"}, {"CH14_165_1", "100"}}},
        {"financial provisions are added back with the others",
         [](CellCompany &c) {
             Row(c, "655", 300, 0);
             Row(c, "679", 200, 0);
         },
         {{"CH14_140_2", "500"}, {"CH14_160_2", "500"}}},
        {"a disposal gain in column 1, a loss in column 2",
         [](CellCompany &c) {
             Row(c, "781", 0, 900);
             Row(c, "681", 400, 0);
         },
         {{"CH14_155_1", "500"}, {"CH14_156_2", ""}, {"CH14_160_1", "500"}}},
        {"equal totals of 900 net to 0 on both sides",
         [](CellCompany &c) {
             Row(c, "6", 900, 0);
             Row(c, "650", 900, 0);
         },
         {{"CH14_160_1", "900"}, {"CH14_160_2", "900"}, {"CH14_165_1", "0"}, {"CH14_165_2", "0"}}},
        {"nets of 1,000 and 400: the cash balance on the smaller side",
         [](CellCompany &c) {
             Row(c, "21", 1000, 0, 0, 0);
             Row(c, "7", 0, 400);
         },
         {{"CH14_270_1", "1,000"}, {"CH14_330_1", "1,000"}, {"CH14_260_2", "400"}, {"CH14_260_1", "0"}, {"CH14_500_1", "1,000"},
          {"CH14_500_2", "400"}, {"CH14_510_2", "600"}, {"CH14_510_1", "0"}}},
        {"cash at both ends of the year", [](CellCompany &c) { Row(c, "51", 700, 0, 0, 300); },
         {{"CH14_520_1", ""}, {"CH14_520_2", "300"}, {"CH14_530_1", "700"}, {"CH14_530_2", ""}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        k.fill(c);
        auto cells = ScreenCells::Headless(TFOV_CH14::Declaration(), c.context());
        for (const Shown &s : k.expected) EXPECT_EQ((*cells)[QLatin1String(s.code)].Text(), QString::fromUtf8(s.text)) << s.code;
        // The hidden cells count 0.
        for (const char *code : {"CH14_130_1", "CH14_140_1", "CH14_150_2", "CH14_155_2", "CH14_156_1"})
            EXPECT_EQ(cells->v(QLatin1String(code)), 0.0) << code;
    }
}

// Line 150 deducts the recoveries the result holds (a credit on 779) once, from the balance alone: an
// amount stored by an earlier opening over another balance does not stay. A provision taken back
// (7791 C against 4911 D) moves no cash; a debit on 779 counts once, in the result.
TEST(Statement14Screen, RecoveriesFollowTheBalanceAndCountOnce) {
    const struct {
        const char *what;
        double debit779, credit779, debit49, stored150;
        const char *line150, *net165_1, *net165_2, *cash510_1, *cash510_2;
    } cases[] = {
        {"a provision taken back, 0 stored before", 0, 1000, 1000, 0, "1,000", "0", "0", "0", "0"},
        {"a provision taken back, 250 stored before", 0, 1000, 1000, 250, "1,000", "0", "0", "0", "0"},
        {"a debit on 779 after a credit", 1000, 0, 0, 1000, "", "1,000", "0", "0", "1,000"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        Row(c, "7", k.debit779, k.credit779);
        Row(c, "779", k.debit779, k.credit779);
        if (k.debit49 != 0) Row(c, "49", k.debit49, 0);
        if (k.stored150 != 0)
            c.AddCell(QStringLiteral("CH14_150_1"), kYear, QStringLiteral("779"), false, QStringLiteral("779"), k.stored150);
        auto cells = ScreenCells::Headless(TFOV_CH14::Declaration(), c.context());
        EXPECT_EQ((*cells)[QStringLiteral("CH14_150_1")].Text(), QLatin1String(k.line150));
        EXPECT_EQ(cells->v(QStringLiteral("CH14_150_2")), 0.0);
        EXPECT_EQ((*cells)[QStringLiteral("CH14_165_1")].Text(), QLatin1String(k.net165_1));
        EXPECT_EQ((*cells)[QStringLiteral("CH14_165_2")].Text(), QLatin1String(k.net165_2));
        EXPECT_EQ((*cells)[QStringLiteral("CH14_510_1")].Text(), QLatin1String(k.cash510_1));
        EXPECT_EQ((*cells)[QStringLiteral("CH14_510_2")].Text(), QLatin1String(k.cash510_2));
        EXPECT_EQ(Field(c, "ISOVERRIDEN", QStringLiteral("CH14_150_1")), QStringLiteral("0"));
    }
}

// Every computed line writes its design list into its column-1 record and its amount exactly: a line
// with cents is stored with them, not overridden, and follows the trial balance at the next opening.
// A line an earlier version stored rounded and overridden keeps its amount until the reset, which
// computes it exactly.
TEST(Statement14Screen, ListsWrittenAndCentsStoredExactly) {
    scriptedPrompts();
    CellCompany c;
    Row(c, "21", 1234.6, 0);
    Row(c, "3", 500, 0);
    {
        auto cells = ScreenCells::Headless(TFOV_CH14::Declaration(), c.context());
        EXPECT_EQ((*cells)[QStringLiteral("CH14_270_1")].Text(), QStringLiteral("1,235"));
    }
    EXPECT_EQ(Field(c, "AMOUNT", QStringLiteral("CH14_270_1")), QStringLiteral("1234.6"));
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE ISOVERRIDEN <> 0")), QStringLiteral("0"));
    const struct {
        const char *code, *list;
    } lists[] = {{"CH14_120_1", "7\r\n6"}, {"CH14_180_1", "409\r\n411\r\n412\r\n413\r\n414\r\n415\r\n416\r\n417\r\n418\r\n468"},
                 {"CH14_285_1", "781"},    {"CH14_520_1", "51\r\n53"}, {"CH14_530_1", "51\r\n53"}, {"CH14_170_1", "3\r\n-39"},
                 {"CH14_270_1", "21\r\n22\r\n28"}, {"CH14_300_1", "450\r\n451\r\n452\r\n453\r\n454\r\n455\r\n456\r\n457\r\n458\r\n459"}};
    for (const auto &l : lists) {
        EXPECT_EQ(Field(c, "OLDACCOUNT", QLatin1String(l.code)), QLatin1String(l.list)) << l.code;
        EXPECT_EQ(Field(c, "NEWACCOUNT", QLatin1String(l.code)), QLatin1String(l.list)) << l.code;
    }

    Row(c, "22", 5000.15, 0);
    {
        TFOV_CH14 screen(c.context());
        screen.FormActivate();
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_270_1"))->text(), QStringLiteral("6,235"));
        EXPECT_FALSE(screen.Cells()[QStringLiteral("CH14_270_1")].IsBlue());
        EXPECT_EQ(Field(c, "AMOUNT", QStringLiteral("CH14_270_1")), QStringLiteral("6234.75"));
    }

    c.Raw(QStringLiteral("UPDATE AccComponents SET AMOUNT = 12350000, ISOVERRIDEN = 1 WHERE CODE = 'CH14_270_1'"));
    TFOV_CH14 screen(c.context());
    screen.FormActivate();
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_270_1"))->text(), QStringLiteral("1,235"));
    EXPECT_TRUE(screen.Cells()[QStringLiteral("CH14_270_1")].IsBlue());
    screen.BtnResetToDefaultClick();
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_270_1"))->text(), QStringLiteral("6,235"));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_320_1"))->text(), QStringLiteral("6,235"));
    EXPECT_EQ(Field(c, "AMOUNT", QStringLiteral("CH14_270_1")), QStringLiteral("6234.75"));
    EXPECT_EQ(Field(c, "ISOVERRIDEN", QStringLiteral("CH14_270_1")), QStringLiteral("0"));
}

class Statement14Window : public ::testing::Test {
protected:
    void ShowActive(StatementScreen &aScreen) {
        aScreen.show();
        QApplication::setActiveWindow(&aScreen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Typed over a line's cell, then the focus on to another.
    void Type(TFOV_CH14 &aScreen, const char *aCode, const char *aText, const char *aNext) {
        TTasarihEdit2 *cell = aScreen.CellEdit(QLatin1String(aCode));
        cell->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        cell->selectAll();
        QTest::keyClicks(cell, QLatin1String(aText));
        aScreen.CellEdit(QLatin1String(aNext))->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;
};

// Opening and closing marks no line overridden; an amount typed over a line is stored overridden,
// the totals follow, it stays on reopening and the reset discards it.
TEST_F(Statement14Window, TypedAmountStaysUntilTheReset) {
    Row(c, "21", 300, 0);
    Row(c, "7", 0, 1500);
    {
        TFOV_CH14 screen(c.context(), nullptr);
        ShowActive(screen);
        EXPECT_TRUE(screen.CellEdit(QStringLiteral("CH14_120_1"))->hasFocus());
        screen.close();
    }
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE ISOVERRIDEN <> 0")), QStringLiteral("0"));
    {
        TFOV_CH14 screen(c.context(), nullptr);
        ShowActive(screen);
        Type(screen, "CH14_270_1", "2000", "CH14_280_1");
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_320_1"))->text(), QStringLiteral("2,000"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_2"))->text(), QStringLiteral("500"));
        screen.close();
    }
    EXPECT_EQ(Field(c, "AMOUNT", QStringLiteral("CH14_270_1")).toDouble(), 2000.0);
    EXPECT_EQ(Field(c, "ISOVERRIDEN", QStringLiteral("CH14_270_1")), QStringLiteral("1"));
    TFOV_CH14 screen(c.context(), nullptr);
    ShowActive(screen);
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_270_1"))->text(), QStringLiteral("2,000"));
    screen.BtnResetToDefaultClick();
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_270_1"))->text(), QStringLiteral("300"));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_320_1"))->text(), QStringLiteral("300"));
    EXPECT_EQ(Field(c, "ISOVERRIDEN", QStringLiteral("CH14_270_1")), QStringLiteral("0"));
    screen.close();
}

// Every record of the company, field by field, in key order.
QString AllRecords(CellCompany &c) {
    return c.Raw(QStringLiteral(
        "SELECT group_concat(r, char(10)) FROM (SELECT quote(CODE) || '|' || quote(YEAR) || '|' || quote(AMOUNT) || '|' || "
        "quote(ISOVERRIDEN) || '|' || quote(IDENTIF) || '|' || quote(OLDACCOUNT) || '|' || quote(NEWACCOUNT) AS r "
        "FROM AccComponents ORDER BY CODE, YEAR)"));
}

// What every cell of the screen shows, a line a cell; with aAmounts, the amount each cell reads as
// instead (a blank cell entered shows "0").
std::string Shown(StatementScreen &aScreen, bool aAmounts = false) {
    std::string shown;
    for (CellModel *cell : aScreen.Cells().InOrder())
        if (!cell->Location().isEmpty())
            shown += (cell->Location() + u' ' +
                      (aAmounts ? QString::number(aScreen.Cells().v(cell->Location()).Amount().scaled()) : cell->Text()) + u'\n')
                         .toStdString();
    return shown;
}

void TabRound(StatementScreen &aScreen) {
    QWidget *first = QApplication::focusWidget();
    ASSERT_TRUE(first && aScreen.isAncestorOf(first));
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first) return;
    }
    FAIL() << "the focus did not come round";
}

// Lines and a cash balance with cents: tabbing through every cell changes no record, byte for byte;
// an amount typed with cents is stored with them and counts with them in the totals; every opening
// shows the same lines and totals.
TEST_F(Statement14Window, LeavingCellsUntypedStoresNothingAndTypedCentsAreKept) {
    Row(c, "7", 0, 3000.45);
    Row(c, "6", 1800.10, 0);
    Row(c, "101", 0, 10000.55);
    Row(c, "411", 2500.25, 0);
    Row(c, "53", 8700.65, 0);
    std::string opened;
    {
        TFOV_CH14 screen(c.context(), nullptr);
        ShowActive(screen);
        opened = Shown(screen);
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_120_2"))->text(), QStringLiteral("1,200"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_530_1"))->text(), QStringLiteral("8,701"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_1"))->text(), QStringLiteral("8,701"));
        const QString before = AllRecords(c);
        const std::string amounts = Shown(screen, true);
        TabRound(screen);
        EXPECT_EQ(AllRecords(c), before);
        EXPECT_EQ(Shown(screen, true), amounts);
        screen.close();
        EXPECT_EQ(AllRecords(c), before);
    }
    EXPECT_EQ(Field(c, "AMOUNT", QStringLiteral("CH14_120_2")), QStringLiteral("1200.35"));
    EXPECT_EQ(Field(c, "AMOUNT", QStringLiteral("CH14_530_1")), QStringLiteral("8700.65"));
    for (int opening = 2; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        TFOV_CH14 screen(c.context(), nullptr);
        ShowActive(screen);
        EXPECT_EQ(Shown(screen), opened);
        screen.close();
    }

    {
        TFOV_CH14 screen(c.context(), nullptr);
        ShowActive(screen);
        TTasarihEdit2 *reserves = screen.CellEdit(QStringLiteral("CH14_370_2"));
        reserves->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        reserves->selectAll();
        QTest::keyClicks(reserves, QStringLiteral("10000.55"));
        QTest::keyClick(reserves, Qt::Key_Tab);
        EXPECT_EQ(reserves->text(), QStringLiteral("10,001"));
        // 10,000.55 of capital and 10,000.55 of reserves: 20,001.10; less 1,299.90 of operations.
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_420_2"))->text(), QStringLiteral("20,001"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_1"))->text(), QStringLiteral("18,701"));
        screen.close();
    }
    EXPECT_EQ(Field(c, "AMOUNT", QStringLiteral("CH14_370_2")), QStringLiteral("10000.55"));
    EXPECT_EQ(Field(c, "ISOVERRIDEN", QStringLiteral("CH14_370_2")), QStringLiteral("1"));
    TFOV_CH14 screen(c.context(), nullptr);
    ShowActive(screen);
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_420_2"))->text(), QStringLiteral("20,001"));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_1"))->text(), QStringLiteral("18,701"));
    screen.close();
}



// An account's balance of the year before and of the working year, debit positive.
struct Moved {
    const char *account;
    double before, working;
    const char *templateAccount = nullptr;  // the account's first three digits unless told
    double turnover = 0;  // what the working year moved it by both ways, beyond its balance
};

// The trial balance of two years rolled up as the statement button rolls it up.
void Books(CellCompany &c, const std::vector<Moved> &aAccounts) {
    for (const Moved &m : aAccounts) {
        const auto side = [](double aBalance) { return std::pair(aBalance > 0 ? aBalance : 0, aBalance < 0 ? -aBalance : 0); };
        auto [d, cr] = side(m.working);
        d += m.turnover, cr += m.turnover;
        const auto [pd, pcr] = side(m.before);
        const QString templateAccount = m.templateAccount ? QLatin1String(m.templateAccount) : QLatin1String(m.account).left(3);
        const auto [sd, scr] = side(m.working);
        c.AddAccount(QLatin1String(m.account), templateAccount, {d, cr, sd, scr, pd, pcr, pd, pcr});
    }
    c.RollUp();
}

// What the books moved their cash (5121) by.
double CashMoved(const std::vector<Moved> &aAccounts) {
    for (const Moved &m : aAccounts)
        if (QLatin1String(m.account) == QLatin1String("5121")) return m.working - m.before;
    return 0;
}

// Each movement of the balance sheet is read once: on a line of its own, or cancelled against the charge
// or income it is the counterpart of. So the cash balance (510) is the change in cash of each small set
// of books, and the lines that read the movement show it.
TEST(Statement14Screen, EveryMovementReadOnceSoTheBalanceIsTheChangeInCash) {
    const struct {
        const char *what;
        std::vector<Moved> accounts;  // 5121 is the cash
        std::vector<struct Shown> lines;
        const char *types = "C";  // the company types the case is run for
        double paidOn390 = 0;  // typed by the user
    } cases[] = {
        // As its balance sheet's line 700 reads them: 1601 under 168.
        {"a partnership's long-term debt numbered under 160, taken up for cash",
         {{"1011", -10000, -10000}, {"1601", -2000, -3000.25, "168"}, {"5121", 12000, 13000.25}},
         {{"CH14_380_2", "1,000"}},
         "B"},
        // Under half a unit: the line shows blank, yet its cents count in the totals.
        {"a regularisation account moved by cents only",
         {{"1011", -10000, -10000}, {"4731", -100, -100.04}, {"5121", 10100, 10100.04}},
         {{"CH14_230_2", ""}, {"CH14_230_1", ""}}},
        {"a partner's debit account (459) drawn on for cash",
         {{"1011", -10000, -10000}, {"4591", 2000, 2500.43}, {"5121", 8000, 7499.57}},
         {{"CH14_300_1", "500"}}},
        {"a provision on receivables taken back (491 against 753)",
         {{"1011", -10000, -10000}, {"4111", 3000, 3000}, {"4911", -300, -100}, {"7531", 0, -200}, {"5121", 7300, 7300}},
         {{"CH14_150_1", "200"}}},
        {"a provision on fixed assets taken back (292 against 752)",
         {{"1011", -10000, -10000}, {"2241", 5000, 5000}, {"2921", -400, -100}, {"7521", 0, -300}, {"5121", 5400, 5400}},
         {{"CH14_150_1", "300"}}},
        {"a provision on stock (655 against 391)",
         {{"1011", -10000, -10000}, {"3111", 4000, 4000}, {"3911", 0, -300}, {"6551", 0, 300}, {"5121", 6000, 6000}},
         {{"CH14_170_2", ""}, {"CH14_140_2", "300"}}},
        // Bought for 1,000; depreciated by 500; an asset of 3,000 depreciated by 1,200 sold for 2,500.
        {"a disposal at its price, an acquisition and the year's depreciation",
         {{"1011", -10000, -10000},
          {"2241", 6000, 4000},
          {"2821", -2000, -1300},
          {"6511", 0, 500},
          {"6811", 0, 1800},
          {"7811", 0, -2500},
          {"5121", 6000, 7500}},
         // The price on 285; the gain out of the result; what was bought on 270, once the depreciation and
         // the book value that left the assets without cash are added back.
         {{"CH14_285_2", "2,500"}, {"CH14_155_1", "700"}, {"CH14_130_2", "500"}, {"CH14_270_1", "1,000"}, {"CH14_270_2", ""}}},
        // Taken to the result, a subsidy is income no cash brought: out of the result on line 150, and
        // not a repayment on line 380.
        {"an investment subsidy taken to the result (145 against 782)",
         {{"1011", -10000, -10000}, {"1411", -2000, -2000}, {"1451", -1000, -500}, {"7821", 0, -500}, {"5121", 13000, 13000}},
         {{"CH14_120_2", "500"}, {"CH14_150_1", "500"}, {"CH14_380_1", ""}, {"CH14_380_2", ""}}},
        {"an investment subsidy received for cash (bank against 141), a share taken to the result",
         {{"1011", -10000, -10000}, {"1411", 0, -700}, {"7821", 0, -300}, {"5121", 10000, 11000}},
         {{"CH14_150_1", "300"}, {"CH14_380_2", "1,000"}, {"CH14_380_1", ""}}},
        // The year before's result closed into the funds of a company without results brought forward
        // moves no cash: the line that reads those funds leaves it out.
        {"a sole establishment's profit of the year before closed into its capital",
         {{"1011", -10000, -10500}, {"7011", -500, 0}, {"5121", 10500, 10500}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}},
         "A"},
        {"a partnership's profit of the year before closed into its partners' credit accounts",
         {{"1011", -10000, -10000}, {"4512", -1000, -1500, "451CR"}, {"7011", -500, 0}, {"5121", 11500, 11500}},
         {{"CH14_400_1", ""}, {"CH14_400_2", ""}, {"CH14_300_1", ""}},
         "B"},
        {"a partnership's loss of the year before closed into its partners' debit accounts",
         {{"1011", -10000, -10000}, {"4511", 500, 1300, "451DB"}, {"6011", 800, 0}, {"5121", 8700, 8700}},
         {{"CH14_300_1", ""}, {"CH14_400_1", ""}, {"CH14_400_2", ""}},
         "B"},
        // The capital's credits of the year hold the profit, the partners' accounts only lost what a
        // partner drew: the closing is the capital's, the drawing stays on line 400.
        {"a partnership's profit closed into its capital, a partner drawing on his account",
         {{"1011", -10000, -10600}, {"4512", -1000, -800, "451CR"}, {"7011", -600, 0}, {"5121", 11600, 11400}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}, {"CH14_400_1", "200"}, {"CH14_400_2", ""}},
         "B"},
        // Neither the capital's nor the partners' entries of the year tell: a partnership's partners'
        // accounts, where the loss lowered the credit balances.
        {"a lump-sum taxpayer's loss closed into its partners' credit accounts",
         {{"1011", -10000, -10000}, {"4512", -3000, -2200, "451CR"}, {"6011", 800, 0}, {"5121", 12200, 12200}},
         {{"CH14_400_1", ""}, {"CH14_400_2", ""}, {"CH14_300_1", ""}},
         "M"},
        // A capital increase out of the reserves moves no cash, whatever the type.
        {"a legal reserve turned into capital",
         {{"1011", -10000, -11000}, {"1111", -2000, -1000, nullptr, 1000}, {"5121", 12000, 12000}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}}},
        {"a holding's profit carried forward turned into capital, a reserve set aside out of it",
         {{"1011", -10000, -10400}, {"1211", 0, -300, nullptr, 1200}, {"1111", 0, -500}, {"7011", -1200, 0}, {"5121", 11200, 11200}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}},
         "H"},
        // What line 390 says was paid out of the results is no transfer: the capital's other credits
        // were brought in for cash.
        {"dividends paid out of the profit carried forward and typed on line 390, capital brought in for cash",
         {{"1011", -10000, -10700}, {"1211", -2000, -1400, nullptr, 600}, {"5121", 12000, 12100}},
         {{"CH14_350_2", "700"}, {"CH14_390_1", "600"}},
         "C",
         600},
        // The year before's result closed over the capital and the partners' accounts, each in the part
        // its entries of the year show; the capital's other credits brought in for cash.
        {"a sole establishment's capital brought in for cash, its profit closed into a partner's account",
         {{"1011", -10000, -10600}, {"4551", 0, -500}, {"7011", -500, 0}, {"5121", 10500, 11100}},
         {{"CH14_350_2", "600"}, {"CH14_400_1", ""}, {"CH14_400_2", ""}},
         "A"},
        {"a partnership's profit closed half into its capital, half into its partners' credit accounts",
         {{"1011", -10000, -10500}, {"4512", -1000, -1500, "451CR"}, {"7011", -1000, 0}, {"5121", 11000, 11000}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}, {"CH14_400_1", ""}, {"CH14_400_2", ""}},
         "B"},
        // Every entry between two accounts of the equity moves no cash, whatever else moved beside it.
        {"the year before's profit closed over the capital and a partner's account, a reserve turned into capital",
         {{"1011", -1000, -1800}, {"1111", -500, -300}, {"4551", -200, -600}, {"5121", 2700, 2700}, {"7011", -1000, 0}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}, {"CH14_400_1", ""}, {"CH14_400_2", ""}},
         "ABM"},
        {"a loss carried forward absorbed by reducing the capital",
         {{"1011", -10000, -9000, nullptr, 1000}, {"1251", 0, 0, nullptr, 1000}, {"6011", 1000, 0}, {"5121", 9000, 9000}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}},
         "CH"},
        {"a partner's current account turned into capital",
         {{"1011", -1000, -1300}, {"4512", -500, -200, "451CR", 300}, {"5121", 1500, 1500}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}, {"CH14_400_1", ""}, {"CH14_400_2", ""}},
         "ABM"},
    };
    for (const auto &k : cases)
        for (const char *type = k.types; *type; ++type) {
            SCOPED_TRACE(std::string(k.what) + ", type " + *type);
            scriptedPrompts();
            CellCompany c;
            c.ws().FCompanyType = QLatin1Char(*type);
            Books(c, k.accounts);
            if (k.paidOn390 != 0) c.AddCell(QStringLiteral("CH14_390_1"), kYear, QString(), true, QString(), k.paidOn390);
            const double cash = CashMoved(k.accounts);
            auto cells = ScreenCells::Headless(TFOV_CH14::Declaration(), c.context());
            EXPECT_EQ(cells->v(QStringLiteral("CH14_510_1")) - cells->v(QStringLiteral("CH14_510_2")), cash);
            for (const struct Shown &s : k.lines) EXPECT_EQ((*cells)[QLatin1String(s.code)].Text(), QString::fromUtf8(s.text)) << s.code;
        }
}

// Each equity line reads its own accounts, less only what reached them without cash; what no line can
// hold stays on the cash balance (510) with a note saying how much and where to type it.
TEST(Statement14Screen, EachEquityLineReadsItsOwnAccounts) {
    const struct {
        const char *what;
        const char *type;
        std::vector<Moved> accounts;  // 5121 is the cash
        std::vector<struct Shown> lines;
        double off;  // what 510 differs from the change in cash by, uses positive
        const char *note;  // a part of the one note expected; none when empty
        std::vector<std::pair<const char *, double>> typed = {};
    } cases[] = {
        // The owner's loss closed into his account, which he then paid 800 into; a related party paid
        // back 50 of what it owed.
        {"a loss closed into the owner's account beside cash paid into it and a loan paid back",
         "A",
         {{"1011", -3000, -3000}, {"4551", -500, -300, nullptr, 1000}, {"4591", 200, 150, nullptr, 50}, {"6011", 1000, 0}, {"5121", 2300, 3150}},
         {{"CH14_400_2", "800"}, {"CH14_400_1", ""}, {"CH14_300_2", "50"}, {"CH14_300_1", ""}, {"CH14_350_1", ""}, {"CH14_350_2", ""}},
         0,
         ""},
        {"a related party borrowing and a partner lending, both for cash",
         "C",
         {{"1011", -1000, -1000}, {"4591", 0, 300}, {"4551", 0, -800}, {"5121", 1000, 1500, nullptr, 300}},
         {{"CH14_300_1", "300"}, {"CH14_300_2", "0"}, {"CH14_400_2", "800"}, {"CH14_400_1", ""}},
         0,
         ""},
        {"the profit closed into the owner's account, a related party's debt untouched",
         "A",
         {{"1011", -1000, -1000}, {"4551", -500, -1500}, {"4591", 100, 100}, {"5121", 2400, 2400}, {"7011", -1000, 0}},
         {{"CH14_400_1", ""}, {"CH14_400_2", ""}, {"CH14_300_1", ""}, {"CH14_300_2", "0"}},
         0,
         ""},
        // Paid out of the results with 390 blank: no line takes it, the cash balance says it.
        {"dividends paid out of the results carried forward, 390 left blank",
         "C",
         {{"1011", -10000, -10000}, {"1211", -2000, -1400, nullptr, 600}, {"5121", 12000, 11400}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}, {"CH14_510_2", "0"}},
         600,
         "\u2066600.00\u2069"},
        {"reserves paid out for cash and typed on 370",
         "C",
         {{"1011", -10000, -10000}, {"1111", -2000, -1500, nullptr, 500}, {"5121", 12000, 11500}},
         {{"CH14_350_1", ""}, {"CH14_350_2", ""}, {"CH14_370_1", "500"}, {"CH14_510_2", "500"}},
         0,
         "",
         {{"CH14_370_1", 500}}},
    };
    for (const auto &k : cases)
        for (const char *type = k.type; *type; ++type) {
            SCOPED_TRACE(std::string(k.what) + ", type " + *type);
            scriptedPrompts();
            CellCompany c;
            c.ws().FCompanyType = QLatin1Char(*type);
            Books(c, k.accounts);
            for (const auto &[code, amount] : k.typed) c.AddCell(QLatin1String(code), kYear, QString(), true, QString(), amount);
            const double cash = CashMoved(k.accounts);
            auto cells = ScreenCells::Headless(TFOV_CH14::Declaration(), c.context());
            EXPECT_EQ(cells->v(QStringLiteral("CH14_510_1")) - cells->v(QStringLiteral("CH14_510_2")), cash + k.off);
            for (const struct Shown &s : k.lines) EXPECT_EQ((*cells)[QLatin1String(s.code)].Text(), QString::fromUtf8(s.text)) << s.code;
            const QStringList notes = TFOV_CH14::ReadingNotes(c.context());
            if (!*k.note) {
                EXPECT_EQ(notes, QStringList());
            } else {
                EXPECT_EQ(notes.size(), 1) << notes.join(QLatin1Char('\n')).toStdString();
                const QString note = notes.value(0);
                EXPECT_TRUE(note.startsWith(QStringLiteral("الخانة 390: "))) << note.toStdString();
                EXPECT_TRUE(note.contains(QString::fromUtf8(k.note))) << note.toStdString();
                EXPECT_TRUE(note.contains(QStringLiteral("الخانة 390 (1)"))) << note.toStdString();
            }
        }
}

// A capital increase out of a legal reserve: the screen says beside line 350 what it took as moved
// without cash and from which accounts, and nothing beside the partners' lines. Once the user types on
// line 390 what was paid out of the reserves, the rest is the transfer, and no choice is left to say.
TEST_F(Statement14Window, SaysBesideTheLinesWhatItTookAsMovedWithoutCash) {
    Books(c, {{"1011", -10000, -11000}, {"1111", -2000, -1000, nullptr, 1000}, {"5121", 12000, 12000}});
    const auto note = [](StatementScreen &aScreen, const char *aLine) {
        QLabel *label = aScreen.Label(QStringLiteral("CashFlowNote%1").arg(QLatin1String(aLine)));
        EXPECT_TRUE(label) << aLine;
        return label && label->isVisible() ? label->text() : QString();
    };
    {
        TFOV_CH14 screen(c.context(), nullptr);
        ShowActive(screen);
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_350_2"))->text(), QString());
        EXPECT_EQ(note(screen, "350"),
                  QStringLiteral("اعتُبر \u20661,000.00\u2069 من رأس المال (101، 102، 109) محوَّلاً إليه من الاحتياطات والنتائج المدورة "
                                 "(106، 11، 12) دون حركة نقدية، إذ لم يُدخل في الخانة 390 ما دُفع منها. يمكن الكتابة فوق الخانة إذا كان غير ذلك."));
        EXPECT_EQ(note(screen, "300"), QString());
        EXPECT_EQ(note(screen, "400"), QString());
        Type(screen, "CH14_390_1", "250", "CH14_390_2");
        screen.close();
    }
    TFOV_CH14 screen(c.context(), nullptr);
    ShowActive(screen);
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_350_2"))->text(), QStringLiteral("250"));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_1"))->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_2"))->text(), QStringLiteral("0"));
    EXPECT_EQ(note(screen, "350"), QString());
    screen.close();
}

// Line 390 typed on the open screen: the capital's line, the totals and the note beside it follow at
// once, as reopening the screen shows them.
TEST_F(Statement14Window, TypedDividendsMoveTheEquityLinesAtOnce) {
    Books(c, {{"1011", -10000, -11000}, {"1111", -2000, -1000, nullptr, 1000}, {"5121", 12000, 12000}});
    std::string typed;
    {
        TFOV_CH14 screen(c.context(), nullptr);
        ShowActive(screen);
        ASSERT_TRUE(screen.Label(QStringLiteral("CashFlowNote350"))->isVisible());
        Type(screen, "CH14_390_1", "250", "CH14_390_2");
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_350_2"))->text(), QStringLiteral("250"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_430_1"))->text(), QStringLiteral("0"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_430_2"))->text(), QStringLiteral("0"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_1"))->text(), QStringLiteral("0"));
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH14_510_2"))->text(), QStringLiteral("0"));
        EXPECT_FALSE(screen.Label(QStringLiteral("CashFlowNote350"))->isVisible());
        typed = Shown(screen);
        screen.close();
    }
    TFOV_CH14 screen(c.context(), nullptr);
    ShowActive(screen);
    EXPECT_EQ(Shown(screen), typed);
    screen.close();
}

// 370 and 390 show what the user types and enter the financing total at once; what the books do not
// hold stays on the cash balance, and the note beside 390 says how much.
TEST_F(Statement14Window, TypedReservesAndResultsEnterTheFinancingAsTyped) {
    Books(c, {{"1011", -100, -100}, {"5301", 100, 100}});
    TFOV_CH14 screen(c.context(), nullptr);
    ShowActive(screen);
    QLabel *note = screen.Label(QStringLiteral("CashFlowNote390"));
    EXPECT_TRUE(note && !note->isVisible());
    Type(screen, "CH14_370_1", "700", "CH14_390_2");
    Type(screen, "CH14_390_2", "200", "CH14_400_1");
    const auto text = [&screen](const char *aCode) { return screen.CellEdit(QLatin1String(aCode))->text(); };
    EXPECT_EQ(text("CH14_350_1"), QString());
    EXPECT_EQ(text("CH14_350_2"), QString());
    EXPECT_EQ(text("CH14_420_1"), QStringLiteral("700"));
    EXPECT_EQ(text("CH14_420_2"), QStringLiteral("200"));
    EXPECT_EQ(text("CH14_430_1"), QStringLiteral("500"));
    EXPECT_EQ(text("CH14_510_2"), QStringLiteral("500"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("\u2066500.00\u2069"))) << note->text().toStdString();
    screen.close();
}

}  // namespace
