// Statements 50 to 53: the calculations on headless cells, statement 53's header by company type,
// the registration filter of statement 52 and its titles on the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QScopeGuard>
#include <memory>
#include <utility>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch50.h"
#include "statements/screens/ch51.h"
#include "statements/screens/ch52.h"
#include "statements/screens/ch53.h"
#include "statements/screens/statement_dispatch.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

using Texts = std::vector<std::pair<const char *, const char *>>;

// Types texts into the statements' cells and compares what other cells show, what is stored in
// AccComponents and what the labels read. The calculation tests go through Check, which empties
// the table, builds headless cells from a screen's declaration, types in the given order and only
// then reads. The window tests build the real screen on the same company fixture, wait until it is
// active and drive it with key events. Company type and modification switch live in the workspace
// that all screens of a test share, so they are set before the screen that reads them is built or
// activated.
class Screens5053Test : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;

    // The column name is spliced into the SQL because a name cannot be bound, while the cell's
    // code is bound as :p0. AMOUNT is stored multiplied by 10000, so a stored 25000 reads as 2.5.
    // The match on "AMOUNT" is exact, and any other spelling would come back undivided.
    QString Field(const char *aField, const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM AccComponents WHERE CODE = :p0").arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                     {aCode});
    }
    // Emptying the table first lets one test call this several times without the figures of one
    // call entering the sums of the next. The expected values are display texts, so they carry
    // thousands separators, and a failure prints the code of the cell.
    void Check(const ScreenDeclaration &aScreen, const Texts &aTyped, const Texts &aShown) {
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
        auto cells = ScreenCells::Headless(aScreen, c.context());
        for (const auto &[code, text] : aTyped) Type(*cells, QString::fromUtf8(code), QString::fromUtf8(text));
        for (const auto &[code, text] : aShown)
            EXPECT_EQ((*cells)[QString::fromUtf8(code)].Text(), QString::fromUtf8(text)) << code;
    }
};

TEST_F(Screens5053Test, Statement50BalancesAndTotals) {
    Check(TFCh50::Declaration(), {{"CH50_1_4", "9000"}, {"CH50_1_5", "3000"}, {"CH50_1_6", "6000"}, {"CH50_9_4", "1200"}},
          {{"CH50_1.7", "3,000"}, {"CH50_9.7", "1,200"}, {"CH50_5.7", "0"}, {"Sum1", "10,200"}, {"Sum2", "3,000"},
           {"Sum3", "6,000"}, {"Sum4", "4,200"}});
    // The point of the balance's code survives: its record is under "CH50_1.7".
    EXPECT_FALSE(Field("CODE", QStringLiteral("CH50_1.7")).isEmpty());
    auto cells = ScreenCells::Headless(TFCh50::Declaration(), c.context());
    // The window test below types into these same two cells and depends on the first being a date.
    EXPECT_EQ((*cells)[QStringLiteral("CH50_1_2")].LocationType(), TTasarihLocationType::tshDate);
    EXPECT_EQ((*cells)[QStringLiteral("CH50_1_3")].LocationType(), TTasarihLocationType::tshInteger);
}

// A partnership's statement 50 on its window: a date of a charge («تاريخ نشوء العبء») typed wrong is told,
// and the keys typed at once after the message go into the cell, not to the cell Tab was moving to.
TEST_F(Screens5053Test, Statement50DateTakesTheKeysTypedRightAfterARefusal) {
    // The same letter goes to the workspace and to StatementScreenClass below, so the class chosen
    // and the company it runs for agree.
    c.ws().FCompanyType = QLatin1Char('B');
    // Right to left as the program runs.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The direction belongs to the whole application. The guard puts it back even when an ASSERT
    // leaves the test early, so later tests are not mirrored.
    const auto leftToRight = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    RegisterBuiltStatementScreens();
    const StatementScreenFactory factory = FindStatementScreen(StatementScreenClass(50, QLatin1Char('B')));
    ASSERT_TRUE(factory);
    std::unique_ptr<StatementScreen> screen(factory(c.context(), nullptr));
    screen->show();
    // The test turns on which cell holds the focus, and that can only be relied on in an active
    // window.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    TTasarihEdit2 *date = screen->CellEdit(QStringLiteral("CH50_1_2"));
    TTasarihEdit2 *periods = screen->CellEdit(QStringLiteral("CH50_1_3"));
    ASSERT_TRUE(date && periods);
    // An empty date shows its mask, which proves the mask is there before keys are typed into it.
    ASSERT_EQ(date->displayText(), QStringLiteral("__/__/____"));
    date->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Drops earlier messages, so that the list checked below holds only those caused by this date.
    prompts.clear();
    // The eight digits fill the mask as 20/24/1231, and there is no month 24.
    QTest::keyClicks(date, QStringLiteral("20241231"));  // the year first, as a mirrored mask would have it
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("تاريح غير صالح")});
    // Typed at once, before the cell has taken the focus back from the one Tab was moving to.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31122024"));
    // The focus returns through the event loop, so the loop is turned a few times before asking
    // who holds it.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->displayText(), QStringLiteral("31/12/2024"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // The list was not cleared again: still one message means the corrected date was accepted in
    // silence.
    EXPECT_EQ(prompts.texts().size(), 1);
    // A date is kept as text in IDENTIF, in the form it is displayed.
    EXPECT_EQ(Field("IDENTIF", QStringLiteral("CH50_1_2")), QStringLiteral("31/12/2024"));
}

TEST_F(Screens5053Test, Statement51SubtractsDiscountsAndLeavesTheVatLinesOut) {
    const auto d = TFCh51::Declaration();
    Check(d, {{"CH51_1_1", "10000"}, {"CH51_3_1", "0"}, {"CH51_7_1", "500"}},
          {{"CH51_SUM1", "10,000"}, {"CH51_SUM3", "0"}, {"CH51_SUM5", "9,500"}});
    // Both columns are filled with different figures, so a sum taking from the wrong column would
    // show. In the first, 100 + 20 = 120, 1 + 2 + 3 + 4 = 10 and 120 + 10 = 130. In the second,
    // 1,200 + 100 - 300 = 1,000.
    Check(d,
          {{"CH51_1_1", "100"}, {"CH51_2_1", "20"}, {"CH51_3_1", "1"}, {"CH51_4_1", "2"}, {"CH51_5_1", "3"}, {"CH51_6_1", "4"},
           {"CH51_1_2", "1000"}, {"CH51_2_2", "200"}, {"CH51_3_2", "10"}, {"CH51_4_2", "20"}, {"CH51_5_2", "30"},
           {"CH51_6_2", "40"}, {"CH51_7_2", "300"}},
          {{"CH51_SUM1", "120"}, {"CH51_SUM2", "1,200"}, {"CH51_SUM3", "10"}, {"CH51_SUM4", "100"}, {"CH51_SUM5", "130"},
           {"CH51_SUM6", "1,000"}});
    // These four cells accept and show their amounts, yet all six sums stay at 0.
    Check(d, {{"CH51_591", "5000"}, {"CH51_592", "6000"}, {"CH51_691", "7000"}, {"CH51_692", "8000"}},
          {{"CH51_SUM1", "0"}, {"CH51_SUM2", "0"}, {"CH51_SUM3", "0"}, {"CH51_SUM4", "0"}, {"CH51_SUM5", "0"},
           {"CH51_SUM6", "0"}, {"CH51_591", "5,000"}});
}

TEST_F(Screens5053Test, Statement53TotalsItsSixteenLines) {
    Check(TFCH53::Declaration(), {{"CH53_2_3", "1500"}, {"CH53_17_3", "500"}}, {{"CH53_SUM", "2,000"}});
    Check(TFCH53::Declaration(), {}, {{"CH53_SUM", "0"}});
}

TEST_F(Screens5053Test, Statement53HeaderByCompanyType) {
    const QString button = QStringLiteral("ش 53");
    // ownTitle says whether HeaderLabel is the title compared in the loop. False only means that
    // it is some other text.
    struct Case {
        char type;
        bool amended;
        const char *header, *j;
        bool ownTitle;
    };
    // Type J changes the number to 37 and adds a suffix when amended. The C case has the switch on
    // as well and still gets the plain header, equal to the button's text.
    const Case cases[] = {
        {'J', false, "ج 37", "(... /محام/ مستشار/ خبير محاسبة/ طبيب/ مهندس)", true},
        {'J', true, "ج 37/ت", "(... /محام/ مستشار/ خبير محاسبة/ طبيب/ مهندس)", true},
        {'C', true, "ش 53", "", false},
        {'H', false, "ش 53", "", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        const TFCH53::Headers h = TFCH53::HeadersOf(QLatin1Char(k.type), k.amended, button);
        EXPECT_EQ(h.QRHeader, QString::fromUtf8(k.header));
        EXPECT_EQ(h.JHeader, QString::fromUtf8(k.j));
        EXPECT_EQ(h.HeaderLabel == QStringLiteral("بيان بالمبالغ المدفوعة الى أصحاب المهن الحرة"), k.ownTitle);
    }
    // On the window, from the workspace's type and switch.
    c.ws().FCompanyType = QLatin1Char('J');
    c.ws().ChkModification = true;
    TFCH53 screen(c.context());
    // The window is never shown here, so activation is called by hand to fill the labels.
    screen.FormActivate();
    EXPECT_EQ(screen.Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ج 37/ت"));
    EXPECT_FALSE(screen.Label(QStringLiteral("JHeader"))->text().isEmpty());
    screen.reject();
    // Both buttons open the same screen.
    EXPECT_EQ(StatementScreenClass(37, QLatin1Char('J')), QStringLiteral("TFCH53"));
    EXPECT_EQ(StatementScreenClass(53, QLatin1Char('C')), QStringLiteral("TFCH53"));
    RegisterBuiltStatementScreens();
    EXPECT_TRUE(FindStatementScreen(QStringLiteral("TFCH53")));
}

TEST_F(Screens5053Test, Statement52HasNoTotalsAndDigitsOnlyRegistrations) {
    auto cells = ScreenCells::Headless(TFCH52::Declaration(), c.context());
    // Cells without a location are passed over, since only located ones take part in the
    // statement.
    for (const CellModel *cell : cells->InOrder())
        if (!cell->Location().isEmpty()) {
            EXPECT_NE(cell->LocationType(), TTasarihLocationType::tshSum) << cell->Location().toStdString();
        }
    // The first and last lines of the two blocks of ten, 2 to 11 and 12 to 21.
    for (const char *code : {"CH52_2_2", "CH52_11_2", "CH52_12_2", "CH52_21_2"}) {
        CellModel &cell = (*cells)[QLatin1String(code)];
        EXPECT_TRUE(cell.KeyPress(QLatin1Char('4')));
        // Control characters must pass the digit filter: 22 is what Ctrl+V sends and 8 is
        // backspace, so refusing them would stop pasting and deleting.
        EXPECT_TRUE(cell.KeyPress(QChar(22)));
        EXPECT_TRUE(cell.KeyPress(QChar(8)));
        EXPECT_FALSE(cell.KeyPress(QLatin1Char('x')));
    }
    // The filter belongs to column 2; column 1 of the same line takes letters.
    EXPECT_TRUE((*cells)[QStringLiteral("CH52_2_1")].KeyPress(QLatin1Char('x')));
}

TEST_F(Screens5053Test, Statement52WindowKeepsNineDigitsAndReadsItsTitlesFromTheLeft) {
    TFCH52 screen(c.context());
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    TTasarihEdit2 *number = screen.CellEdit(QStringLiteral("CH52_12_2"));
    number->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The letter is dropped, leaving ten digits, and the tenth is refused because the cell is full
    // at nine.
    QTest::keyClicks(number, QStringLiteral("12a34567890"));
    EXPECT_EQ(number->text(), QStringLiteral("123456789"));
    // The cell is full, so the paste has to replace the selected text to get in.
    number->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(number->text(), QStringLiteral("77"));
    EXPECT_EQ(screen.Label(QStringLiteral("Title1"))->layoutDirection(), Qt::LeftToRight);
    // Written for a left-to-right line, the title is shown as one (a left-to-right mark before it), so
    // its brackets enclose "أكبر عشرة زبائن".
    EXPECT_EQ(screen.Label(QStringLiteral("Title2"))->text(), QChar(0x200E) + QStringLiteral("(بيان بأسماء الزبائن (أكبر عشرة زبائن"));
    // Twenty lines scroll in a window that fits a 1000-pixel screen.
    EXPECT_NE(screen.ScrollBox(QStringLiteral("ScrollBox1")), nullptr);
    EXPECT_LT(screen.sizeHint().height(), 1000);
    screen.reject();
}

// Opened at its own size, the window is wide enough for every caption of its rows.
TEST_F(Screens5053Test, Statement52OpensWideEnoughForItsCaptions) {
    TFCH52 screen(c.context());
    // The preferred size is set explicitly, so the widths measured are those the window asks for
    // itself.
    screen.resize(screen.sizeHint());
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QCoreApplication::processEvents();
    QScrollArea *rows = screen.ScrollBox(QStringLiteral("ScrollBox1"));
    ASSERT_NE(rows, nullptr);
    // At this width the rows need no sideways scrolling.
    EXPECT_GE(rows->viewport()->width(), rows->widget()->sizeHint().width());
    for (const QLabel *label : rows->widget()->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    // The column captions stand in display cells: each shows its whole text.
    for (const char *name : {"Title1Name", "Title1Number", "Title1Amount", "Title2Name", "Title2Number", "Title2Amount"}) {
        const QLineEdit *caption = rows->widget()->findChild<QLineEdit *>(QLatin1String(name));
        ASSERT_NE(caption, nullptr) << name;
        // A line edit loses some width to its frame and margins, hence eight pixels beyond the
        // text itself.
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()) + 8) << name;
    }
    screen.reject();
}

}  // namespace
