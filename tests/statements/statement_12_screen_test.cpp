// The income-statement screen on headless cells over a printed trial balance: the totals and the
// four stored results by hand, a profit and a loss, outside operations both ways, the previous
// year's result both ways, and an empty trial balance.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QLabel>
#include <QTest>

#include "statements/cells/tasarih_edit.h"

#include "cell_fixture.h"
#include "statements/screens/ch12.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"
#include "support/users_list.h"

using namespace zel;
using namespace zel::test;

namespace {

struct Expect {
    const char *code;
    double value;
};

// DEBIT, CREDIT, SOLDEDB, SOLDECR, then the year before.
void Debit(CellCompany &c, const char *aAccount, double aAmount) {
    c.AddBalPrt(CellCompany::kYear, QLatin1String(aAccount), {aAmount, 0, aAmount, 0, 0, 0, 0, 0});
}
void Credit(CellCompany &c, const char *aAccount, double aAmount) {
    c.AddBalPrt(CellCompany::kYear, QLatin1String(aAccount), {0, aAmount, 0, aAmount, 0, 0, 0, 0});
}
double Stored(CellCompany &c, const char *aCode) {
    return c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1"),
                 {QLatin1String(aCode), CellCompany::kYear})
        .toDouble();
}
void Check(ScreenCells &aCells, const std::vector<Expect> &aExpected) {
    for (const Expect &e : aExpected) EXPECT_EQ(aCells.v(QLatin1String(e.code)), e.value) << e.code;
}

constexpr const char *kStoredResults[] = {"CH12_135_1", "CH12_136_1", "CH12_138_1", "CH122_139_2"};

// Purchased services (613) are services of line 200, not materials of line 150; a net gain on
// selling securities (776) is another financial revenue of line 310, not a recovery of line 320. Each
// shows on its line alone, and the current result counts it once.
TEST(Statement12Screen, EachAccountOnTheLineItsCaptionNames) {
    const struct {
        const char *account;
        bool credit;
        const char *line, *notOn;
    } cases[] = {
        {"613", false, "CH12_626_1", "CH12_611_1"},
        {"611", false, "CH12_611_1", "CH12_626_1"},
        {"776", true, "CH122_778_2", "CH122_779_2"},
        {"779", true, "CH122_779_2", "CH122_778_2"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.account);
        scriptedPrompts();
        CellCompany c;
        if (k.credit) Credit(c, k.account, 300);
        else Debit(c, k.account, 300);
        auto cells = ScreenCells::Headless(TFOv_CH12::Declaration(), c.context());
        Check(*cells, {{k.line, 300}, {k.notOn, 0}, {"CH12_135_1", k.credit ? 300.0 : -300.0}});
    }
}

TEST(Statement12Screen, ResultsByHandWithEqualGeneralTotals) {
    struct Case {
        const char *what;
        std::function<void(CellCompany &)> fill;
        std::vector<Expect> expected;
    };
    // Sales 30,000 + 5,000; purchases 10,000; taxes 2,000: a current result of 23,000.
    const auto operations = [](CellCompany &c, double aProfitTax, double aDisposals, double aDisposalsValue) {
        Credit(c, "70", 30000);
        Credit(c, "711", 5000);
        Debit(c, "601", 10000);
        Debit(c, "64", 2000);
        Debit(c, "69", aProfitTax);
        Credit(c, "781", aDisposals);
        Debit(c, "681", aDisposalsValue);
    };
    const std::vector<Case> cases = {
        {"profit, loss outside operations", [&](CellCompany &c) { operations(c, 1000, 500, 2000); },
         {{"CH12_600_2", 10000}, {"CH12_310_2", 12000}, {"CH12_680_2", 2000}, {"CH12_710_2", 5000}, {"CH122_150_2", 35000},
          {"CH122_250_2", 35000}, {"CH122_780_2", 500}, {"CH12_135_1", 23000}, {"CH12_136_1", 0}, {"CH122_136_1", 1500},
          {"CH12_138_1", 20500}, {"CH122_139_2", 0}, {"CH12_480_2", 35500}, {"CH122_470_2", 35500}}},
        {"profit outside operations", [&](CellCompany &c) { operations(c, 1000, 3000, 2000); },
         {{"CH12_136_1", 1000}, {"CH122_136_1", 0}, {"CH12_138_1", 23000}, {"CH12_480_2", 38000}, {"CH122_470_2", 38000}}},
        {"loss", [&](CellCompany &c) { operations(c, 30000, 500, 2000); },
         {{"CH12_135_1", 23000}, {"CH12_138_1", 0}, {"CH122_139_2", -8500}, {"CH12_480_2", 44000}, {"CH122_470_2", 44000}}},
        {"previous year credit",
         [](CellCompany &c) { c.AddBalPrt(CellCompany::kYear, QStringLiteral("70"), {0, 0, 0, 0, 0, 1000, 0, 1000}); },
         {{"CH12_138_3", 1000}, {"CH122_139_3", 0}}},
        {"previous year debit",
         [](CellCompany &c) { c.AddBalPrt(CellCompany::kYear, QStringLiteral("601"), {0, 0, 0, 0, 1000, 0, 1000, 0}); },
         {{"CH12_138_3", 0}, {"CH122_139_3", -1000}, {"CH122_470_3", 1000}}},
        {"empty trial balance", [](CellCompany &) {},
         {{"CH12_480_2", 0}, {"CH122_470_2", 0}, {"CH12_135_1", 0}, {"CH12_138_1", 0}, {"CH122_139_2", 0}, {"CH12_480_3", 0}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        k.fill(c);
        auto cells = ScreenCells::Headless(TFOv_CH12::Declaration(), c.context());
        Check(*cells, k.expected);
        for (const char *code : kStoredResults) EXPECT_EQ(Stored(c, code), cells->v(QLatin1String(code))) << code;
        if (QLatin1String(k.what) == QLatin1String("empty trial balance")) {
            for (CellModel *cell : cells->InOrder()) EXPECT_EQ(cell->AmountValue(), 0.0) << cell->Location().toStdString();
        }
        // A second opening shows the same results.
        auto again = ScreenCells::Headless(TFOv_CH12::Declaration(), c.context());
        for (const char *code : kStoredResults) EXPECT_EQ(again->v(QLatin1String(code)), cells->v(QLatin1String(code))) << code;
    }
}

// The window loads its cells in declaration order, so a handler reading cells declared before it
// (CH122_136_1 reads 781 and 681, whose component names sort after its own) sees them loaded; its
// activation leaves the stored results right and entering the revenues page recalculates it.
TEST(Statement12Screen, WindowLoadsInDeclarationOrderAndActivates) {
    scriptedPrompts();
    CellCompany c;
    Credit(c, "70", 30000);
    Debit(c, "601", 10000);
    Debit(c, "69", 25000);
    Credit(c, "781", 500);
    Debit(c, "681", 2000);
    TFOv_CH12 screen(c.context());
    ScreenCells &cells = screen.Cells();
    EXPECT_EQ(cells.v(QStringLiteral("CH122_136_1")), 1500.0);
    screen.FormActivate();
    // 30,000 - 10,000 - 1,500 - 25,000.
    Check(cells, {{"CH12_135_1", 20000}, {"CH12_138_1", 0}, {"CH122_139_2", -6500}, {"CH12_480_2", 37000},
                  {"CH122_470_2", 37000}});
    for (const char *code : kStoredResults) EXPECT_EQ(Stored(c, code), cells.v(QLatin1String(code))) << code;
    EXPECT_EQ(screen.PageControl()->currentIndex(), 0);
    EXPECT_EQ(screen.PageControl()->tabText(1), QStringLiteral("صفحة 2/2"));
    // Leaving a revenues cell runs the revenues' calculation only.
    cells.Clear(QStringLiteral("CH122_470_2"));
    cells.Clear(QStringLiteral("CH12_480_2"));
    CellModel &sales = cells[QStringLiteral("CH12_700_2")];
    sales.OnExit(sales);
    EXPECT_EQ(cells.v(QStringLiteral("CH122_470_2")), 37000.0);
    EXPECT_EQ(cells.v(QStringLiteral("CH12_480_2")), 0.0);
    CellModel &purchases = cells[QStringLiteral("CH12_601_1")];
    purchases.OnExit(purchases);
    EXPECT_EQ(cells.v(QStringLiteral("CH12_480_2")), 37000.0);
    cells.Clear(QStringLiteral("CH122_470_2"));
    screen.PageControl()->setCurrentIndex(1);
    EXPECT_EQ(cells.v(QStringLiteral("CH122_470_2")), 37000.0);
}

// A line without an account number (the totals 310 and 480, the general total 470) has its amounts
// in the same columns as the lines with one.
TEST(Statement12Screen, LinesWithoutAnAccountKeepTheirColumns) {
    scriptedPrompts();
    CellCompany c;
    TFOv_CH12 screen(c.context());
    screen.resize(900, 700);
    screen.show();
    const auto x = [&screen](const char *aCode) {
        TTasarihEdit2 *edit = screen.CellEdit(QLatin1String(aCode));
        return edit->mapTo(&screen, QPoint(0, 0)).x();
    };
    screen.PageControl()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(x("CH12_480_2"), x("CH12_600_2"));
    EXPECT_EQ(x("CH12_310_3"), x("CH12_600_3"));
    screen.PageControl()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(x("CH122_470_2"), x("CH12_700_2"));
    EXPECT_EQ(x("CH122_470_3"), x("CH12_700_3"));
    screen.reject();
}

// The reset returns an edited list to its design amount in black; the totals wait for the next
// activation.
TEST(Statement12Screen, ResetLeavesTheTotalsUntilTheNextActivation) {
    scriptedPrompts();
    CellCompany c;
    Debit(c, "601", 10000);
    Debit(c, "611", 4000);
    c.AddCell(QStringLiteral("CH12_601_1"), CellCompany::kYear, QStringLiteral("601"), true, QStringLiteral("611"));
    TFOv_CH12 screen(c.context());
    screen.FormActivate();
    ScreenCells &cells = screen.Cells();
    EXPECT_EQ(cells.v(QStringLiteral("CH12_601_1")), 4000.0);
    EXPECT_EQ(cells.v(QStringLiteral("CH12_600_2")), 4000.0);
    screen.BtnResetToDefaultClick();
    EXPECT_EQ(cells.v(QStringLiteral("CH12_601_1")), 10000.0);
    EXPECT_FALSE(cells[QStringLiteral("CH12_601_1")].IsBlue());
    EXPECT_EQ(cells.v(QStringLiteral("CH12_600_2")), 4000.0);
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(ISOVERRIDEN AS TEXT) FROM AccComponents WHERE CODE = 'CH12_601_1'")),
              QStringLiteral("0"));
    screen.FormActivate();
    EXPECT_EQ(cells.v(QStringLiteral("CH12_600_2")), 10000.0);
}

// Charges a user's list moves to 320-340 lower the result and count in 390, as the declaration's
// box does: the general total of the charges meets the revenues', in both columns. The margins (130,
// 210, 260) no longer count the purchases moved off their lines.
TEST(Statement12Screen, ChargesMovedTo320To340CountInTheTotals) {
    const struct {
        const char *what;
        int listYear;
        const char *list;
        std::vector<Expect> expected;
    } cases[] = {
        // Sales 10,500, purchases 4,000, other charges outside operations 200 moved to 320.
        {"working year", CellCompany::kYear, "685",
         {{"CH12_320_1", 200}, {"CH12_680_2", 0}, {"CH12_670_2", 200}, {"CH12_135_1", 6300}, {"CH12_138_1", 6300},
          {"CH12_480_2", 10500}, {"CH122_470_2", 10500}, {"CH12_131_1", 6500}, {"CH12_133_1", 6500}}},
        // The purchases moved to 320.
        {"working year's purchases", CellCompany::kYear, "601",
         {{"CH12_320_1", 4000}, {"CH12_600_2", 0}, {"CH12_131_1", 10500}, {"CH12_132_1", 10500}, {"CH12_133_1", 10500},
          {"CH12_135_1", 6500}, {"CH12_138_1", 6300}, {"CH12_480_2", 10500}, {"CH122_470_2", 10500}}},
        // Sales 8,000, purchases 3,000 moved to 320.
        {"year before", CellCompany::kYear - 1, "601",
         {{"CH12_320_3", 3000}, {"CH12_600_3", 0}, {"CH12_670_3", 3000}, {"CH12_138_3", 5000}, {"CH12_480_3", 8000},
          {"CH122_470_3", 8000}, {"CH12_131_3", 8000}, {"CH12_132_3", 8000}, {"CH12_133_3", 8000}}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        c.ws().FCompanyType = QLatin1Char('C');
        c.AddBalPrt(CellCompany::kYear, QStringLiteral("70"), {0, 10500, 0, 10500, 0, 8000, 0, 8000});
        c.AddBalPrt(CellCompany::kYear, QStringLiteral("601"), {4000, 0, 4000, 0, 3000, 0, 3000, 0});
        // Its class's row, as the roll-up writes it: the margins read "60".
        c.AddBalPrt(CellCompany::kYear, QStringLiteral("60"), {4000, 0, 4000, 0, 3000, 0, 3000, 0});
        Debit(c, "685", 200);
        const bool previous = k.listYear != CellCompany::kYear;
        {
            TFOv_CH12 screen(c.context().WithWorkingYear(k.listYear));
            screen.FormActivate();
            SetUsersList(screen.Cells()[QStringLiteral("CH12_320_1")], QLatin1String(k.list));
            if (!previous) {
                SCOPED_TRACE("as the list is set");
                screen.FormActivate();
                Check(screen.Cells(), k.expected);
            }
        }
        TFOv_CH12 screen(c.context());
        screen.FormActivate();
        Check(screen.Cells(), k.expected);
    }
}

// A user's list that reads only part of a margin's line (601 with "6011") leaves the rest (6012) on no
// line, named by the listing: the margins (130, 210, 260) are the sums of their lines, without it, in the
// working year and in the year before's column.
TEST(Statement12Screen, AnAccountAListLeavesOnNoLineLeavesTheMarginsToo) {
    const struct {
        const char *what;
        int listYear;
        std::vector<Expect> expected;
    } cases[] = {
        // Sales 10,500; purchases 3,000 on 6011 and 1,000 on 6012.
        {"working year", CellCompany::kYear,
         {{"CH12_601_1", 3000}, {"CH12_600_2", 3000}, {"CH12_131_1", 7500}, {"CH12_132_1", 7500}, {"CH12_133_1", 7500}}},
        // Sales 8,000; purchases 2,000 on 6011 and 1,000 on 6012.
        {"year before", CellCompany::kYear - 1,
         {{"CH12_601_3", 2000}, {"CH12_600_3", 2000}, {"CH12_131_3", 6000}, {"CH12_132_3", 6000}, {"CH12_133_3", 6000}}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        c.ws().FCompanyType = QLatin1Char('C');
        c.AddAccount(QStringLiteral("70111"), QStringLiteral("701"), {0, 10500, 0, 10500, 0, 8000, 0, 8000});
        c.AddAccount(QStringLiteral("60111"), QStringLiteral("601"), {3000, 0, 3000, 0, 2000, 0, 2000, 0});
        c.AddAccount(QStringLiteral("60121"), QStringLiteral("601"), {1000, 0, 1000, 0, 1000, 0, 1000, 0});
        c.RollUp();
        {
            TFOv_CH12 screen(c.context().WithWorkingYear(k.listYear));
            screen.FormActivate();
            SetUsersList(screen.Cells()[QStringLiteral("CH12_601_1")], QStringLiteral("6011"));
        }
        TFOv_CH12 screen(c.context());
        screen.FormShow();
        Check(screen.Cells(), k.expected);
        EXPECT_TRUE(screen.LeftOutLabel()->text().contains(QStringLiteral("60121\u00A0مدين\u00A01,000.00"))) << screen.LeftOutLabel()->text().toStdString();
    }
}

// A margin the user lists himself reads his list alone, whatever its lines' lists: in the year before's
// column as that year's own figure did (130 = "70": the sales, 8,000).
TEST(Statement12Screen, AMarginsOwnListStandsAloneInTheYearBefore) {
    scriptedPrompts();
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    c.AddAccount(QStringLiteral("70111"), QStringLiteral("701"), {0, 10500, 0, 10500, 0, 8000, 0, 8000});
    c.AddAccount(QStringLiteral("60111"), QStringLiteral("601"), {3000, 0, 3000, 0, 2000, 0, 2000, 0});
    c.RollUp();
    {
        TFOv_CH12 screen(c.context().WithWorkingYear(CellCompany::kYear - 1));
        screen.FormActivate();
        SetUsersList(screen.Cells()[QStringLiteral("CH12_601_1")], QStringLiteral("6011"));
        SetUsersList(screen.Cells()[QStringLiteral("CH12_131_1")], QStringLiteral("70"));
    }
    TFOv_CH12 screen(c.context());
    screen.FormActivate();
    EXPECT_EQ(screen.Cells().v(QStringLiteral("CH12_131_3")), 8000);
}

// Return in a cell moves on and presses no button: on this screen the first button resets every
// user's list.
TEST(Statement12Screen, ReturnInACellPressesNoButton) {
    scriptedPrompts();
    CellCompany c;
    Debit(c, "601", 10000);
    Debit(c, "611", 4000);
    TFOv_CH12 screen(c.context());
    screen.resize(900, 700);
    screen.show();
    SetUsersList(screen.Cells()[QStringLiteral("CH12_601_1")], QStringLiteral("611"));
    QCoreApplication::processEvents();
    for (QPushButton *button : screen.findChildren<QPushButton *>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
    TTasarihEdit2 *edit = screen.CellEdit(QStringLiteral("CH12_611_1"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.Cells()[QStringLiteral("CH12_601_1")].IsBlue());
    EXPECT_EQ(screen.Cells().v(QStringLiteral("CH12_601_1")), 4000.0);
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(ISOVERRIDEN AS TEXT) FROM AccComponents WHERE CODE = 'CH12_601_1'")),
              QStringLiteral("1"));
    screen.reject();
}

}  // namespace
