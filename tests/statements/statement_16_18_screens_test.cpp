// The result-statement screens (16, its form for exempt establishments, 18) on headless cells over a
// printed trial balance of two years: totals by hand, losses in parentheses, the exceptional loss
// added signed, the year before's own lists, the split between private and public works; then the
// window: leaving a cell after attaching an account, the reset, and what the first opening writes.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <map>
#include <set>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "cell_fixture.h"
#include "statements/cells/fill_accounts.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"
#include "platform/ui/screen_fonts.h"
#include "support/screen_size.h"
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

// An account's balance in both years (the year before's equals this year's unless given); the screens
// read the trial balance once it is rolled up (CellCompany::RollUp), every leading part of a code a row.
void Debit(CellCompany &c, const char *aAccount, double aAmount, double aPrevious = -1) {
    const double p = aPrevious < 0 ? aAmount : aPrevious;
    c.AddAccount(QLatin1String(aAccount), QLatin1String(aAccount).left(3), {aAmount, 0, aAmount, 0, p, 0, p, 0});
}
void Credit(CellCompany &c, const char *aAccount, double aAmount, double aPrevious = -1) {
    const double p = aPrevious < 0 ? aAmount : aPrevious;
    c.AddAccount(QLatin1String(aAccount), QLatin1String(aAccount).left(3), {0, aAmount, 0, aAmount, 0, p, 0, p});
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

// The numbered lines under aParent as the window lays them out: the number's grid row, its caption.
struct ShownLine {
    int Number = 0;
    QLabel *Caption = nullptr;
    std::vector<QWidget *> Row;  // the number, the caption and the cells
};
std::vector<ShownLine> ShownLines(QWidget &aParent) {
    std::vector<ShownLine> lines;
    for (QLabel *number : aParent.findChildren<QLabel *>()) {
        bool isLine = false;
        const int line = number->text().toInt(&isLine);
        auto *grid = isLine && number->parentWidget() ? qobject_cast<QGridLayout *>(number->parentWidget()->layout()) : nullptr;
        if (!grid || line <= 0) continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(number), &row, &column, &rowSpan, &columnSpan);
        if (column != 0) continue;
        ShownLine shown{line, nullptr, {}};
        if (QLayoutItem *beside = grid->itemAtPosition(row, 1)) shown.Caption = qobject_cast<QLabel *>(beside->widget());
        for (int i = 0; i < grid->columnCount(); ++i)
            if (QLayoutItem *item = grid->itemAtPosition(row, i); item && item->widget()) shown.Row.push_back(item->widget());
        lines.push_back(std::move(shown));
    }
    return lines;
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
        if (c.Count(QStringLiteral("Balance")) > 0) c.RollUp();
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
        {"an exceptional loss moved from 860 to 920 lowers 940 in both years",
         [](CellCompany &c) {
             Credit(c, "701", 1000);
             Debit(c, "601", 600);
             Debit(c, "687", 300);
             c.AddCell(QStringLiteral("CH16_860_1"), kYear, QString(), true, QString());
             c.AddCell(QStringLiteral("CH16_860_3"), kYear, QString(), true, QString());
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
    c.RollUp();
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
        // With the design lists the total column is statement 16: public works read no account.
        {"public works read no account until the user moves one there",
         [](CellCompany &c) { Credit(c, "712", 5000); },
         {{"CH18_220_1", "5,000"}, {"CH18_220_2", "0"}, {"CH18_220_3", "5,000"}, {"CH18_240_3", "5,000"},
          {"CH18_960_2", "0"}, {"CH18_960_3", "5,000"}}},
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
             c.AddCell(QStringLiteral("CH18_860_1"), kYear, QString(), true, QString());
             c.AddCell(QStringLiteral("CH18_920_1"), kYear, QString(), true, QStringLiteral("687"));
         },
         {{"CH18_920_1", "(300)"}, {"CH18_920_3", "(300)"}, {"CH18_940_1", "2,700"}, {"CH18_940_2", "2,000"},
          {"CH18_940_3", "4,700"}}},
        {"a loss in parentheses",
         [](CellCompany &c) {
             Credit(c, "712", 500);
             Debit(c, "69", 2000);
         },
         {{"CH18_950_3", "2,000"}, {"CH18_960_1", "(1,500)"}, {"CH18_960_2", "0"}, {"CH18_960_3", "(1,500)"}}},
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
         // 68511 is a fine (6851, line 540), as on statement 16.
         {{"CH18_740_3", "100"}, {"CH18_820_3", "30"}, {"CH18_830_1", "70"}, {"CH18_830_3", "70"},
          {"CH18_260_1", "5"}, {"CH18_260_3", "5"}, {"CH18_310_1", "0"}, {"CH18_310_3", "0"}, {"CH18_533_1", "7"},
          {"CH18_540_1", "13"}, {"CH18_560_1", "20"}, {"CH18_600_1", "20"}, {"CH18_640_1", "11"}, {"CH18_650_1", "(14)"},
          {"CH18_870_1", "0"}, {"CH18_900_1", "17"}, {"CH18_900_3", "17"}, {"CH18_940_1", "73"}, {"CH18_940_2", "0"},
          {"CH18_940_3", "73"}}},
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
    c.RollUp();
    std::vector<QString> texts;
    {
        auto cells = ScreenCells::Headless(TFOV_CH16::Declaration(), c.context());
        for (CellModel *cell : cells->InOrder()) texts.push_back(cell->Text());
    }
    const struct {
        const char *code, *list;
    } lists[] = {{"CH16_200_1", "70"}, {"CH16_310_2", ""}, {"CH16_310_3", ""}, {"CH16_840_1", "681,781"},
                 {"CH16_840_3", "681,781"}, {"CH16_880_3", "681,781"}, {"CH16_950_2", "69"}, {"CH16_240_2", ""}};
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
    Debit(c, "4711", 40);
    c.RollUp();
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

    // Line 340 reads nothing of this trial balance: attach an account no line reads from the cell's
    // menu and leave the cell.
    CellModel &ads = cells[QStringLiteral("CH16_340_1")];
    EXPECT_EQ(ads.Text(), QStringLiteral("0"));
    ads.LaunchAccountList = [](const QString &, const QString &, const QString &) {
        return TStrModal{mrOk, QStringLiteral("4711")};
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
    EXPECT_EQ(cells[QStringLiteral("CH16_430_2")].Text(), QStringLiteral("700"));  // line 340 is back to its design list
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

// Every numbered line of the open window has its words beside its number, but 16's line 310.
TEST(Statement16And18Screens, EveryNumberedLineHasItsCaption) {
    scriptedPrompts();
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    Debit(c, "611", 100);
    c.RollUp();
    TFOV_CH16 screen16(c.context());
    TFOV_CH18 screen18(c.context());
    for (StatementScreen *screen : {static_cast<StatementScreen *>(&screen16), static_cast<StatementScreen *>(&screen18)}) {
        SCOPED_TRACE(screen->objectName().toStdString());
        screen->FormActivate();
        std::map<int, QString> captions;
        for (const ShownLine &line : ShownLines(*screen)) captions[line.Number] = line.Caption ? line.Caption->text() : QString();
        EXPECT_EQ(captions.size(), Statement16Lines().size() - 2);  // all but the two headings
        // 16's screen leaves line 310 without words; 18's gives it those of the printed page.
        const bool sixteen = screen == &screen16;
        for (const auto &[line, caption] : captions)
            if (!(sixteen && line == 310)) {
                EXPECT_FALSE(caption.trimmed().isEmpty()) << line;
            }
        EXPECT_EQ(captions[310], sixteen ? QString() : QStringLiteral("كلفة  اللوازم الاستهلاكية"));
    }
}

// Statement 16 opened on a laptop screen, in the program's font, over fourteen accounts no line reads in
// either year: the listing of the accounts on no line stays a few lines high and its whole-list button
// takes no line of its own, so that the window at its opening size keeps the statement's lines in sight.
TEST(Statement16Screen, ALongListingLeavesTheLinesInSight) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    scriptedPrompts();
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    Credit(c, "7011", 5000);
    for (int i = 0; i < 14; ++i) Credit(c, QByteArray::number(7910 + i).constData(), 100);
    c.RollUp();
    StatementScreen::SetButtonCaptionSource([](int aStatement) { return QStringLiteral("ش %1").arg(aStatement); });
    TFOV_CH16 screen(c.context());
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen.LeftOutLabel()->isVisible());
    // The heading and a line for each year, five of each year's fourteen named.
    ASSERT_EQ(screen.LeftOutLabel()->text().count(QLatin1Char('\n')), 2) << screen.LeftOutLabel()->text().toStdString();

    // The lines whose row is wholly in sight in the page's scroll box.
    QWidget *page = screen.PageControl()->currentWidget();
    auto *scroll = page->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const QRect view = scroll->viewport()->rect();
    int inSight = 0;
    for (const ShownLine &line : ShownLines(*page)) {
        QRect whole;
        for (QWidget *w : line.Row) whole |= QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        if (view.contains(whole)) ++inSight;
    }
    EXPECT_GE(inSight, 3);
    // The listing's three lines wholly in sight above its horizontal scroll bar.
    auto *box = screen.findChild<QScrollArea *>(QStringLiteral("LeftOutAccountsBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
    // The whole list is a click away.
    EXPECT_TRUE(screen.LeftOutWholeListButton()->isVisible());
    StatementScreen::SetButtonCaptionSource({});
}

TEST(Statement18Screen, WindowTabsAndLeavingACell) {
    scriptedPrompts();
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    Credit(c, "7121", 3000);
    Credit(c, "7122", 2000);
    c.RollUp();
    TFOV_CH18 screen(c.context());
    screen.FormActivate();
    ScreenCells &cells = screen.Cells();
    EXPECT_EQ(screen.PageControl()->tabText(0), QStringLiteral("CH18_1"));
    EXPECT_EQ(cells[QStringLiteral("CH18_240_2")].Text(), QStringLiteral("0"));
    EXPECT_EQ(cells[QStringLiteral("CH18_240_3")].Text(), QStringLiteral("5,000"));
    // The user moves 7122 to public works: its cell, then the private works' cell.
    const auto setList = [&cells](const char *aCode, const char *aList) {
        CellModel &cell = cells[QLatin1String(aCode)];
        cell.LaunchAccountList = [aList](const QString &, const QString &, const QString &) {
            return TStrModal{mrOk, QLatin1String(aList)};
        };
        cell.Enter();
        cell.EditAccountsItemClick();
        cell.Exit();
    };
    // Moved: it leaves the private works' design list.
    setList("CH18_220_2", "7122");
    EXPECT_EQ(cells[QStringLiteral("CH18_240_1")].Text(), QStringLiteral("3,000"));
    EXPECT_EQ(cells[QStringLiteral("CH18_240_2")].Text(), QStringLiteral("2,000"));
    EXPECT_EQ(cells[QStringLiteral("CH18_240_3")].Text(), QStringLiteral("5,000"));
    setList("CH18_220_1", "7121");
    EXPECT_EQ(cells[QStringLiteral("CH18_240_1")].Text(), QStringLiteral("3,000"));
    EXPECT_EQ(cells[QStringLiteral("CH18_240_3")].Text(), QStringLiteral("5,000"));
}

// Sales of 10,000 and purchases of 6,000 beside one account a company's chart ordinarily holds: on
// statement 16 and on statement 18's private works the account shows on the line that names it (or the
// "other" line of its group), the same line on both, and the result takes it once; public works show
// nothing until the user moves accounts there.
TEST(Statement16And18Screens, EveryAccountOnOneLine) {
    const struct {
        const char *account;
        bool credit;
        double amount;
        int line;
        const char *shown;   // the line's text
        const char *result;  // 960
    } rows[] = {
        {"6264", false, 400, 380, "400", "3,600"},     // representation and receptions itself
        {"62642", false, 250, 390, "250", "3,750"},    // travel
        {"62644", false, 150, 370, "150", "3,850"},    // representation
        {"62654", false, 120, 420, "120", "3,880"},    // a service under 6265 no line names
        {"6267", false, 110, 420, "110", "3,890"},
        {"62692", false, 90, 420, "90", "3,910"},
        {"62693", false, 80, 340, "80", "3,920"},      // advertising
        {"6313", false, 500, 510, "500", "3,500"},     // staff charges no line names
        {"63190", false, 60, 510, "60", "3,940"},
        {"63192", false, 70, 480, "70", "3,930"},      // staff meals
        {"6473", false, 55, 550, "55", "3,945"},       // other administrative charges
        {"6731", false, 300, 790, "300", "3,700"},     // interest under 673
        {"6739", false, 35, 800, "35", "3,965"},       // charges of financial institutions
        {"6854", false, 45, 860, "45", "3,955"},       // other charges outside operations
        {"6891", false, 65, 860, "65", "3,935"},
        {"7211", true, 700, 630, "700", "4,700"},      // changes in work in progress are other income
        {"7221", true, 300, 630, "300", "4,300"},
        {"7251", true, 200, 620, "200", "4,200"},      // the change in products beside the own-built assets
        {"7231", true, 150, 620, "150", "4,150"},      // a change in stock no line names
        {"7551", true, 75, 610, "75", "4,075"},        // recoveries under 75
        {"7741", true, 85, 730, "85", "4,085"},        // other financial revenue
        {"7851", true, 95, 890, "95", "4,095"},        // other revenue outside operations
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.account);
        scriptedPrompts();
        CellCompany c;
        Credit(c, "7011", 10000);
        Debit(c, "6011", 6000);
        if (r.credit) Credit(c, r.account, r.amount);
        else Debit(c, r.account, r.amount);
        c.RollUp();
        const auto cells16 = ScreenCells::Headless(TFOV_CH16::Declaration(), c.context());
        const auto cells18 = ScreenCells::Headless(TFOV_CH18::Declaration(), c.context());
        const QString line = QString::number(r.line);
        EXPECT_EQ((*cells16)[QStringLiteral("CH16_%1_1").arg(line)].Text(), QLatin1String(r.shown));
        EXPECT_EQ((*cells16)[QStringLiteral("CH16_%1_3").arg(line)].Text(), QLatin1String(r.shown));
        EXPECT_EQ((*cells18)[QStringLiteral("CH18_%1_1").arg(line)].Text(), QLatin1String(r.shown));
        EXPECT_EQ((*cells18)[QStringLiteral("CH18_%1_3").arg(line)].Text(), QLatin1String(r.shown));
        for (const char *result : {"CH16_960_2", "CH16_960_3", "CH18_960_1", "CH18_960_3"}) {
            const ScreenCells &cells = result[2] == '1' && result[3] == '6' ? *cells16 : *cells18;
            EXPECT_EQ(cells[QLatin1String(result)].Text(), QLatin1String(r.result)) << result;
        }
        EXPECT_EQ((*cells18)[QStringLiteral("CH18_960_2")].Text(), QStringLiteral("0"));
    }
}

// The public works' records written with the earlier design lists follow the new one (none) unless
// the user set them; a list the user set stays.
TEST(Statement18Screen, PublicWorksRecordsFollowTheDesignListUnlessTheUserSetThem) {
    scriptedPrompts();
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    Credit(c, "7121", 3000);
    Credit(c, "7131", 2000);
    c.RollUp();
    c.AddCell(QStringLiteral("CH18_220_2"), kYear, QStringLiteral("712"));
    c.AddCell(QStringLiteral("CH18_230_2"), kYear, QStringLiteral("713\r\n714"), true, QStringLiteral("7131"));
    auto cells = ScreenCells::Headless(TFOV_CH18::Declaration(), c.context());
    EXPECT_EQ((*cells)[QStringLiteral("CH18_220_2")].Text(), QStringLiteral("0"));
    EXPECT_EQ(Field(c, "CH18_220_2", "OLDACCOUNT"), QString());
    EXPECT_EQ((*cells)[QStringLiteral("CH18_230_2")].Text(), QStringLiteral("2,000"));
    EXPECT_EQ(Field(c, "CH18_230_2", "NEWACCOUNT"), QStringLiteral("7131"));
    EXPECT_EQ(Field(c, "CH18_230_2", "ISOVERRIDEN"), QStringLiteral("1"));
    // The user moved 7131 to public works: the private works' design list no longer reads it.
    EXPECT_EQ((*cells)[QStringLiteral("CH18_240_3")].Text(), QStringLiteral("5,000"));
}

// A list that reads a code without one under it shows so in the account-list dialog, a line a row.
TEST(Statement16Screen, AccountListDialogShowsTheAccountsTakenOut) {
    scriptedPrompts();
    CellCompany c;
    Debit(c, "6264", 400);
    Debit(c, "62644", 150);
    c.RollUp();
    TFOV_CH16 screen(c.context());
    screen.FormActivate();
    CellModel &receptions = screen.Cells()[QStringLiteral("CH16_380_1")];
    EXPECT_EQ(receptions.Text(), QStringLiteral("400"));
    QString shown;
    receptions.LaunchAccountList = [&shown](const QString &aEditField, const QString &aMemo, const QString &aCaption) {
        TFFillAccounts dialog;
        dialog.Prepare(aEditField, aMemo, aCaption);
        shown = dialog.AccountMemo->toPlainText();
        return TStrModal{mrCancel, QString()};
    };
    receptions.Enter();
    receptions.EditAccountsItemClick();
    EXPECT_EQ(shown, QStringLiteral("6264\n-62642\n-62644"));
}

}  // namespace

namespace {

// A user's list takes its accounts from the design lists of the other lines of its column: moved by
// the cell's menu on the window, an account leaves the line whose design list read it, at once, and
// the result counts it once. Two user's lists taking the same account are named as counting twice.
TEST(Statement16And18Screens, AUsersListTakesItsAccountsFromTheDesignLists) {
    const struct {
        const char *what;
        int statement;
        std::vector<std::pair<const char *, double>> accounts;  // debit positive
        std::vector<std::pair<const char *, const char *>> lists;  // set in order
        std::vector<Shown> shown;
        const char *twice;  // named as counting twice
    } cases[] = {
        {"an exceptional loss moved to 920 on 16", 16,
         {{"7011", -10000}, {"6011", 4000}, {"6251", 1000}, {"7411", -500}, {"6891", 200}},
         {{"CH16_920_1", "6891"}},
         {{"CH16_860_1", "0"}, {"CH16_920_1", "(200)"}, {"CH16_940_2", "5,300"}, {"CH16_960_2", "5,300"}}, ""},
        {"an exceptional loss moved to 920 on 18", 18, {{"7011", -1000}, {"6891", 200}}, {{"CH18_920_1", "6891"}},
         {{"CH18_860_1", "0"}, {"CH18_940_1", "800"}}, ""},
        {"scrap sales moved to other income", 16, {{"7011", -10000}, {"7019", -500}, {"6011", 4000}}, {{"CH16_630_1", "7019"}},
         {{"CH16_200_1", "10,000"}, {"CH16_630_1", "500"}, {"CH16_940_2", "6,500"}}, ""},
        {"two user's lists take 6891", 16, {{"7011", -10000}, {"6891", 200}}, {{"CH16_920_1", "6891"}, {"CH16_860_1", "68"}},
         {{"CH16_860_1", "200"}, {"CH16_920_1", "(200)"}}, "6891"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        scriptedPrompts();
        CellCompany c;
        c.ws().FCompanyType = QLatin1Char('C');
        for (const auto &[account, amount] : k.accounts)
            if (amount > 0) Debit(c, account, amount);
            else Credit(c, account, -amount);
        c.RollUp();
        std::unique_ptr<StatementScreen> screen;
        if (k.statement == 16) screen = std::make_unique<TFOV_CH16>(c.context());
        else screen = std::make_unique<TFOV_CH18>(c.context());
        screen->FormActivate();
        for (const auto &[code, list] : k.lists) {
            CellModel &cell = screen->Cells()[QLatin1String(code)];
            cell.LaunchAccountList = [list](const QString &, const QString &, const QString &) {
                return TStrModal{mrOk, QLatin1String(list)};
            };
            cell.Enter();
            cell.EditAccountsItemClick();
            cell.Exit();
        }
        Check(screen->Cells(), k.shown);
        std::string twice;
        for (const LeftOutColumn &column : AccountsOnNoLine(screen->Declaration(), c.context()))
            if (!column.PreviousYear)
                for (const LeftOutAccount &a : column.Twice) twice += a.Account.toStdString();
        EXPECT_EQ(twice, k.twice);
        // A screen opened afterwards reads the same.
        const auto cells = ScreenCells::Headless(screen->Declaration(), c.context());
        Check(*cells, k.shown);
    }
}

}  // namespace
