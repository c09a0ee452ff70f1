// The result-statement screens (16, its form for exempt establishments, 18) on headless cells over a
// printed trial balance of two years: totals by hand, losses in parentheses, the exceptional loss
// added signed, the year before's own lists, the split between private and public works; then the
// window: leaving a cell after attaching an account, the reset, and what the first opening writes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <set>
#include <QTabWidget>

#include "cell_fixture.h"
#include "statements/cells/fill_accounts.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kYear = CellCompany::kYear;

struct Shown {
    const char *code;
    const char *text;
};

// A balance in both years (the year before's columns equal this year's unless given).
void Debit(CellCompany &c, const char *aAccount, double aAmount, double aPrevious = -1) {
    const double p = aPrevious < 0 ? aAmount : aPrevious;
    c.AddBalPrt(kYear, QLatin1String(aAccount), {aAmount, 0, aAmount, 0, p, 0, p, 0});
}
void Credit(CellCompany &c, const char *aAccount, double aAmount, double aPrevious = -1) {
    const double p = aPrevious < 0 ? aAmount : aPrevious;
    c.AddBalPrt(kYear, QLatin1String(aAccount), {0, aAmount, 0, aAmount, 0, p, 0, p});
}
QString Field(CellCompany &c, const char *aCode, const char *aField) {
    return c.Raw(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1")
                     .arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                 {QLatin1String(aCode), kYear});
}
void Check(ScreenCells &aCells, const std::vector<Shown> &aExpected) {
    for (const Shown &e : aExpected) {
        ASSERT_TRUE(aCells.Has(QLatin1String(e.code))) << e.code;
        EXPECT_EQ(aCells[QLatin1String(e.code)].Text(), QString::fromUtf8(e.text)) << e.code;
    }
}

struct Case {
    const char *what;
    std::function<void(CellCompany &)> fill;
    std::vector<Shown> expected;
};

void RunCases(const ScreenDeclaration &aDeclaration, const std::vector<Case> &aCases) {
    for (const Case &k : aCases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        k.fill(c);
        auto cells = ScreenCells::Headless(aDeclaration, c.context());
        Check(*cells, k.expected);
    }
}

// One amount on every group of lines, in both years: 960 is the class 7 credit less the class 6
// debit, 1,037 - 761.
void EveryGroup(CellCompany &c) {
    Credit(c, "701", 1000);
    Debit(c, "601", 600);
    Debit(c, "625", 10);
    Debit(c, "6311", 20);
    Debit(c, "641", 30);
    Debit(c, "646", 5);
    Debit(c, "651", 40);
    Debit(c, "655", 3);
    Credit(c, "741", 7);
    Credit(c, "765", 11);
    Debit(c, "675", 13);
    Debit(c, "6853", 17);
    Credit(c, "782", 19);
    Debit(c, "69", 23);
}

TEST(Statement16Screen, TotalsOfBothYears) {
    const std::vector<Case> cases = {
        {"sales and cost of goods",
         [](CellCompany &c) {
             Credit(c, "701", 1000);
             Debit(c, "601", 600);
         },
         {{"CH16_200_1", "1,000"}, {"CH16_240_2", "1,000"}, {"CH16_290_2", "600"}, {"CH16_300_2", "400"},
          {"CH16_240_3", "1,000"}, {"CH16_290_3", "600"}, {"CH16_300_3", "400"}, {"CH16_960_2", "400"}}},
        {"gross loss",
         [](CellCompany &c) {
             Credit(c, "701", 350);
             Debit(c, "601", 600);
         },
         {{"CH16_300_2", "(250)"}, {"CH16_300_3", "(250)"}, {"CH16_650_2", "(250)"}, {"CH16_960_3", "(250)"}}},
        {"every group",
         &EveryGroup,
         // The subsidies 741 and 782 are other operating revenues (630).
         {{"CH16_430_2", "10"}, {"CH16_520_2", "20"}, {"CH16_560_2", "35"}, {"CH16_590_2", "43"}, {"CH16_600_2", "108"},
          {"CH16_610_1", "0"}, {"CH16_630_1", "26"},
          {"CH16_640_2", "26"}, {"CH16_650_2", "318"}, {"CH16_740_2", "11"}, {"CH16_820_2", "13"}, {"CH16_830_2", "(2)"},
          {"CH16_870_2", "17"}, {"CH16_900_2", "0"}, {"CH16_940_2", "299"}, {"CH16_950_2", "23"}, {"CH16_960_2", "276"},
          {"CH16_600_3", "108"}, {"CH16_650_3", "318"}, {"CH16_830_3", "(2)"}, {"CH16_940_3", "299"},
          {"CH16_960_3", "276"}}},
        {"an exceptional loss attached to 920 lowers 940 in both years",
         [](CellCompany &c) {
             Credit(c, "701", 1000);
             Debit(c, "601", 600);
             Debit(c, "687", 300);
             c.AddCell(QStringLiteral("CH16_920_1"), kYear, QString(), true, QStringLiteral("687"));
             c.AddCell(QStringLiteral("CH16_920_3"), kYear, QString(), true, QStringLiteral("687"));
         },
         {{"CH16_920_1", "(300)"}, {"CH16_920_3", "(300)"}, {"CH16_940_2", "100"}, {"CH16_940_3", "100"},
          {"CH16_960_2", "100"}, {"CH16_960_3", "100"}}},
        // 611 is line 260's in both years; the net of the disposals is a loss, on 840 only, in the year
        // before as in the working year.
        {"the disposals netted in both years, 611 on line 260",
         [](CellCompany &c) {
             Debit(c, "611", 0, 50);
             Debit(c, "681", 70);
             Credit(c, "781", 40);
         },
         {{"CH16_310_2", "0"}, {"CH16_310_3", "0"}, {"CH16_260_3", "50"}, {"CH16_840_1", "30"}, {"CH16_880_1", "0"},
          {"CH16_840_3", "30"}, {"CH16_880_3", "0"}, {"CH16_600_3", "0"}, {"CH16_940_2", "(30)"}}},
        {"a net gain on disposals on 880 only",
         [](CellCompany &c) {
             Debit(c, "681", 40);
             Credit(c, "781", 70);
         },
         {{"CH16_840_1", "0"}, {"CH16_880_1", "30"}, {"CH16_870_2", "0"}, {"CH16_900_2", "30"}, {"CH16_940_2", "30"}}},
        {"the tax in the totals column", [](CellCompany &c) { Debit(c, "69", 100, 60); },
         {{"CH16_950_2", "100"}, {"CH16_950_3", "60"}, {"CH16_960_2", "(100)"}, {"CH16_960_3", "(60)"}}},
        {"empty trial balance", [](CellCompany &) {},
         {{"CH16_270_1", "0"}, {"CH16_920_1", "0"}, {"CH16_940_2", "0"}, {"CH16_960_3", "0"}}},
    };
    RunCases(TFOV_CH16::Declaration(), cases);
}

TEST(Statement16Screen, ExemptFormStoresNoTotal) {
    const std::vector<Case> cases = {
        {"charges above revenues",
         [](CellCompany &c) {
             Debit(c, "6262", 900);
             Credit(c, "741", 1000);
         },
         {{"J16_330_1", "900"}, {"J16_430_2", "900"}, {"J16_600_2", "900"}, {"J16_740_2", "1,000"},
          {"J16_960_2", "(100)"}, {"J16_960_3", "(100)"}}},
        {"every total",
         [](CellCompany &c) {
             Debit(c, "63192", 5);
             Debit(c, "661", 7);
             Debit(c, "6263", 11);
             Credit(c, "773", 3);
             Credit(c, "75", 2, 4);
         },
         {{"J16_290_2", "0"}, {"J16_430_2", "11"}, {"J16_520_2", "5"}, {"J16_600_2", "23"}, {"J16_740_2", "5"},
          {"J16_960_2", "18"}, {"J16_740_3", "7"}, {"J16_960_3", "16"}}},
    };
    RunCases(TFOV_J16::Declaration(), cases);

    scriptedPrompts();
    CellCompany c;
    Debit(c, "6262", 900);
    auto cells = ScreenCells::Headless(TFOV_J16::Declaration(), c.context());
    EXPECT_EQ(cells->v(QStringLiteral("J16_600_2")), 900.0);
    for (const char *total : {"J16_430_2", "J16_600_2", "J16_960_2", "J16_600_3"})
        EXPECT_EQ(Field(c, total, "AMOUNT").toDouble(), 0.0) << total;
}

TEST(Statement18Screen, PrivateAndPublicWorks) {
    const auto split = [](CellCompany &c) {
        Credit(c, "7121", 3000);
        Credit(c, "7122", 2000);
        c.AddCell(QStringLiteral("CH18_220_1"), kYear, QStringLiteral("712"), true, QStringLiteral("7121"));
        c.AddCell(QStringLiteral("CH18_220_2"), kYear, QStringLiteral("712"), true, QStringLiteral("7122"));
    };
    const std::vector<Case> cases = {
        {"the same list in both columns",
         [](CellCompany &c) { Credit(c, "712", 5000); },
         {{"CH18_220_1", "5,000"}, {"CH18_220_2", "5,000"}, {"CH18_220_3", "10,000"}, {"CH18_240_3", "10,000"},
          {"CH18_960_3", "10,000"}}},
        {"split between the columns", split,
         {{"CH18_220_3", "5,000"}, {"CH18_240_1", "3,000"}, {"CH18_240_2", "2,000"}, {"CH18_240_3", "5,000"},
          {"CH18_300_3", "5,000"}}},
        {"a line without public works",
         [](CellCompany &c) {
             Credit(c, "70", 800);
             Debit(c, "60", 100);
         },
         {{"CH18_200_1", "800"}, {"CH18_200_3", "800"}, {"CH18_250_3", "100"}, {"CH18_240_2", "0"},
          {"CH18_300_1", "700"}, {"CH18_300_2", "0"}, {"CH18_300_3", "700"}}},
        {"an exceptional loss on private works",
         [&](CellCompany &c) {
             split(c);
             Debit(c, "687", 300);
             c.AddCell(QStringLiteral("CH18_920_1"), kYear, QString(), true, QStringLiteral("687"));
         },
         {{"CH18_920_1", "(300)"}, {"CH18_920_3", "(300)"}, {"CH18_940_1", "2,700"}, {"CH18_940_2", "2,000"},
          {"CH18_940_3", "4,700"}}},
        {"a loss in every column",
         [](CellCompany &c) {
             Credit(c, "712", 500);
             Debit(c, "69", 2000);
         },
         {{"CH18_950_3", "4,000"}, {"CH18_960_1", "(1,500)"}, {"CH18_960_2", "(1,500)"}, {"CH18_960_3", "(3,000)"}}},
        {"financial result and every group",
         [](CellCompany &c) {
             Credit(c, "765", 100);
             Debit(c, "675", 30);
             Debit(c, "611", 5);
             Debit(c, "646", 7);
             Credit(c, "752", 11);
             Debit(c, "68511", 13);
             Credit(c, "788", 17);
         },
         {{"CH18_740_3", "200"}, {"CH18_820_3", "60"}, {"CH18_830_1", "70"}, {"CH18_830_3", "140"},
          {"CH18_260_1", "5"}, {"CH18_260_3", "5"}, {"CH18_310_1", "0"}, {"CH18_310_3", "0"}, {"CH18_533_1", "7"},
          {"CH18_540_1", "0"}, {"CH18_560_1", "7"}, {"CH18_600_1", "7"}, {"CH18_640_1", "11"}, {"CH18_650_1", "(1)"},
          {"CH18_870_1", "13"}, {"CH18_900_1", "17"}, {"CH18_900_3", "34"}, {"CH18_940_1", "73"}, {"CH18_940_2", "78"},
          {"CH18_940_3", "151"}}},
    };
    RunCases(TFOV_CH18::Declaration(), cases);

    const ScreenDeclaration d = TFOV_CH18::Declaration();
    std::set<QString> codes;
    for (const CellDeclaration *cell : d.AllCells()) codes.insert(cell->Code);
    for (const char *line : {"200", "210", "250", "260"}) {
        EXPECT_EQ(codes.count(QStringLiteral("CH18_%1_2").arg(QLatin1String(line))), 0u) << line;
        EXPECT_EQ(codes.count(QStringLiteral("CH18_%1_3").arg(QLatin1String(line))), 1u) << line;
    }
    for (const CellDeclaration *cell : d.AllCells()) EXPECT_TRUE(cell->Account) << cell->Code.toStdString();
}

// The first opening writes every record with its design list; a second shows the same.
TEST(Statement16Screen, FirstOpeningWritesTheDesignLists) {
    scriptedPrompts();
    CellCompany c;
    EveryGroup(c);
    std::vector<QString> texts;
    {
        auto cells = ScreenCells::Headless(TFOV_CH16::Declaration(), c.context());
        for (CellModel *cell : cells->InOrder()) texts.push_back(cell->Text());
    }
    const struct {
        const char *code, *list;
    } lists[] = {{"CH16_200_1", "701,709"}, {"CH16_310_2", ""}, {"CH16_310_3", ""}, {"CH16_840_1", "681,781"},
                 {"CH16_840_3", "681"},     {"CH16_880_3", "781"}, {"CH16_950_2", "69"}, {"CH16_240_2", ""}};
    for (const auto &l : lists)
        EXPECT_EQ(Field(c, l.code, "OLDACCOUNT").split(QRegularExpression(QStringLiteral("[\\r\\n,]+")), Qt::SkipEmptyParts)
                      .join(QLatin1Char(',')),
                  QLatin1String(l.list))
            << l.code;
    const int records = c.Count(QStringLiteral("AccComponents"));
    EXPECT_EQ(records, int(TFOV_CH16::Declaration().AllCells().size()));
    auto again = ScreenCells::Headless(TFOV_CH16::Declaration(), c.context());
    std::vector<QString> second;
    for (CellModel *cell : again->InOrder()) second.push_back(cell->Text());
    EXPECT_EQ(second, texts);
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), records);
}

// The window: attaching an account to an empty line moves the totals on leaving; the reset brings
// line 330's design amount back in black and the totals follow; with nothing overridden it changes
// no record.
TEST(Statement16Screen, WindowAttachResetAndExit) {
    scriptedPrompts();
    CellCompany c;
    Debit(c, "6262", 200);
    Debit(c, "6263", 500);
    Debit(c, "6269", 40);
    StatementScreen::SetButtonCaptionSource([](int aStatement) { return QStringLiteral("ش %1").arg(aStatement); });
    TFOV_CH16 screen(c.context());
    screen.FormActivate();
    ScreenCells &cells = screen.Cells();
    EXPECT_EQ(screen.PageControl()->currentIndex(), 0);
    EXPECT_EQ(screen.PageControl()->tabText(1), QStringLiteral("صفحة 2\\2"));
    EXPECT_EQ(screen.Label(QStringLiteral("CH16_2HeaderLabel"))->text(), QStringLiteral("ش 16"));
    // Each page shows the code once, in its own header label: none is added at the window's top.
    EXPECT_EQ(screen.Label(QStringLiteral("CH16_1HeaderLabel"))->text(), QStringLiteral("ش 16"));
    EXPECT_EQ(screen.findChildren<QLabel *>(QStringLiteral("CH16_1HeaderLabel")).size(), 1);
    EXPECT_EQ(screen.findChildren<QLabel *>(QStringLiteral("CH16_2HeaderLabel")).size(), 1);
    EXPECT_TRUE(screen.PageControl()->widget(1)->isAncestorOf(screen.Label(QStringLiteral("CH16_2HeaderLabel"))));
    EXPECT_EQ(cells[QStringLiteral("CH16_430_2")].Text(), QStringLiteral("700"));

    // Line 340 has no account: attach one from the cell's menu and leave the cell.
    CellModel &ads = cells[QStringLiteral("CH16_340_1")];
    EXPECT_EQ(ads.Text(), QStringLiteral("0"));
    ads.LaunchAccountList = [](const QString &, const QString &, const QString &) {
        return TStrModal{mrOk, QStringLiteral("6269")};
    };
    ads.Enter();
    ads.EditAccountsItemClick();
    ads.Exit();
    EXPECT_EQ(ads.Text(), QStringLiteral("40"));
    EXPECT_EQ(cells[QStringLiteral("CH16_430_2")].Text(), QStringLiteral("740"));

    // Line 330 changed to another account, then the reset.
    CellModel &repairs = cells[QStringLiteral("CH16_330_1")];
    repairs.LaunchAccountList = [](const QString &, const QString &, const QString &) {
        return TStrModal{mrOk, QStringLiteral("6263")};
    };
    repairs.Enter();
    repairs.EditAccountsItemClick();
    repairs.Exit();
    EXPECT_TRUE(repairs.IsBlue());
    EXPECT_EQ(cells[QStringLiteral("CH16_430_2")].Text(), QStringLiteral("1,040"));
    screen.BtnResetToDefaultClick();
    EXPECT_EQ(repairs.Text(), QStringLiteral("200"));
    EXPECT_FALSE(repairs.IsBlue());
    EXPECT_EQ(cells[QStringLiteral("CH16_430_2")].Text(), QStringLiteral("700"));  // line 340 is back to no account
    EXPECT_EQ(Field(c, "CH16_330_1", "ISOVERRIDEN"), QStringLiteral("0"));

    const QString before = c.Raw(QStringLiteral(
        "SELECT GROUP_CONCAT(CODE || ':' || IFNULL(NEWACCOUNT, '') || ':' || IFNULL(ISOVERRIDEN, '') || ':' || "
        "IFNULL(AMOUNT / 10000.0, ''), ';') FROM AccComponents"));
    screen.BtnResetToDefaultClick();
    EXPECT_EQ(c.Raw(QStringLiteral(
                  "SELECT GROUP_CONCAT(CODE || ':' || IFNULL(NEWACCOUNT, '') || ':' || IFNULL(ISOVERRIDEN, '') || ':' || "
                  "IFNULL(AMOUNT / 10000.0, ''), ';') FROM AccComponents")),
              before);
    StatementScreen::SetButtonCaptionSource({});
}

TEST(Statement18Screen, WindowTabsAndLeavingACell) {
    scriptedPrompts();
    CellCompany c;
    Credit(c, "712", 5000);
    TFOV_CH18 screen(c.context());
    screen.FormActivate();
    ScreenCells &cells = screen.Cells();
    EXPECT_EQ(screen.PageControl()->tabText(0), QStringLiteral("CH18_1"));
    EXPECT_EQ(cells[QStringLiteral("CH18_240_3")].Text(), QStringLiteral("10,000"));
    CellModel &publicWorks = cells[QStringLiteral("CH18_220_2")];
    publicWorks.LaunchAccountList = [](const QString &, const QString &, const QString &) {
        return TStrModal{mrOk, QStringLiteral("7129")};
    };
    publicWorks.Enter();
    publicWorks.EditAccountsItemClick();
    publicWorks.Exit();
    EXPECT_EQ(cells[QStringLiteral("CH18_240_2")].Text(), QStringLiteral("0"));
    EXPECT_EQ(cells[QStringLiteral("CH18_240_3")].Text(), QStringLiteral("5,000"));
}

}  // namespace
