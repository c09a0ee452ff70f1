// The statement screen frame on a screen declared here: loading in one go before the window shows,
// the order of its life cycle, the close path, check boxes and the reset button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "cell_fixture.h"
#include "core/values/messages.h"
#include "platform/ui/grad_progress.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch26.h"
#include "statements/screens/ch30.h"
#include "support/amounts.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;
using K = TTasarihLocationType;

namespace {

// Two account cells of two kinds and orders, a value cell, a yearless text cell, a check box, a
// total written as text and one stored.
ScreenDeclaration TestScreen() {
    // The account cells draw on the balances added in SetUp: T_ACC_1 takes 1,000 from account 22
    // and T_ACC_2 takes 300 from account 40. The expected texts and totals in the tests below rest
    // on these two figures.
    ScreenDeclaration d(QStringLiteral("FTest"), QStringLiteral("Test screen"));
    d.Header(QStringLiteral("QRHeader"), 26, HeaderCopy::OnShow);
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Row(QStringLiteral("100"), QStringLiteral("accounts"))
        .Add(Cell(QStringLiteral("T_ACC_1")).Named(QStringLiteral("t_acc_1")).Kind(K::tshAmount)
                 .AccountCell({QStringLiteral("22")}).Default(CellDefaultKind::DB).Recalc())
        .Add(Cell(QStringLiteral("T_ACC_2")).Kind(K::tshAmount).AccountCell({QStringLiteral("40")})
                 .Default(CellDefaultKind::CR, DefaultOrder::TextThenAmount).Recalc());
    // Has no account list, so it stays at zero until a test types or stores an amount. That keeps
    // the opening T_SUM_1 equal to T_ACC_1 alone.
    d.Row(QStringLiteral("110"), QStringLiteral("value")).Add(Cell(QStringLiteral("T_VAL_1")).Kind(K::tshAmount).Recalc());
    d.Row(QStringLiteral("120"), QStringLiteral("yearless")).Add(Cell(QStringLiteral("T_YL")).Kind(K::tshIdentif).YearlessCell());
    // The box is not one of the coded cells: its record T_BOX is created when the screen is shown,
    // not when it is constructed.
    d.CheckBox(QStringLiteral("Box1"), QStringLiteral("T_BOX"), QStringLiteral("box"));
    d.Row(QStringLiteral("130"), QStringLiteral("totals"))
        .Add(Cell(QStringLiteral("T_SUM_1")).Kind(K::tshSum))
        .Add(Cell(QStringLiteral("T_SUM_2")).Kind(K::tshSum));
    d.Reset.Variant = ResetVariant::SecondInstance;
    // The two steps must keep this order, because the second takes T_SUM_1 as the first has just
    // set it. On opening: 1,000 + 0 = 1,000, then 1,000 + 300 = 1,300.
    d.Calculation = [](ScreenCells &c) {
        c.SetWhole(QStringLiteral("T_SUM_1"), c.v(QStringLiteral("T_ACC_1")) + c.v(QStringLiteral("T_VAL_1")));
        // Reads back what the step before wrote.
        c.Store(QStringLiteral("T_SUM_2"), c.v(QStringLiteral("T_SUM_1")) + c.v(QStringLiteral("T_ACC_2")));
    };
    return d;
}

// googletest builds a new fixture for each test, so no records pass from one test to the next.
// Inside a test, screens opened one after the other share the company c, which is how the tests
// check what a closed screen left in the database.
class StatementScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        c.AddBalPrt(2023, QStringLiteral("22"), {1000, 0, 1000, 0, 0, 0, 0, 0});
        c.AddBalPrt(2023, QStringLiteral("40"), {0, 300, 0, 300, 0, 0, 0, 0});
        // Account 999 is in no declared list. The reset test picks it, so that its balance of 50
        // tells the edited list from the default one.
        c.AddBalPrt(2023, QStringLiteral("999"), {50, 0, 50, 0, 0, 0, 0, 0});
    }

    // Constructing the screen already loads it and creates its cell records; showing is a separate
    // step. The function passed last supplies the header text for a statement number, so 26
    // becomes "ش 26". The screen works on the context of c and must be gone before the fixture is.
    std::unique_ptr<StatementScreen> Open() {
        return std::make_unique<StatementScreen>(TestScreen(), c.context(), nullptr,
                                                 [](int aStatement) { return QStringLiteral("ش %1").arg(aStatement); });
    }
    // Waits until the window is really active, since setting the focus and the activation step of
    // the life cycle depend on it. ASSERT_TRUE can only stand in a function returning void, and a
    // failure leaves this helper, not the test that called it.
    static void ShowActive(StatementScreen &aScreen) {
        aScreen.show();
        QApplication::setActiveWindow(&aScreen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        Settle();
    }
    // Handling one event can post further ones, such as those that follow a change of focus, so
    // the queue is run several times before a test looks at the result.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Reads a column from the database itself, so a test can tell what was stored from what is
    // merely shown. AMOUNT is held multiplied by 10,000: a stored 7770000 comes back as 777. The
    // column name is put into the statement because a name cannot be bound as a parameter; the
    // code is bound. The query filters by code alone and so expects one record per code.
    QString Field(const char *aField, const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM AccComponents WHERE CODE = :p0").arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                     {aCode});
    }
    // Gathers the shown texts by code, so that two openings can be compared in one check that
    // names the differing cell.
    std::map<QString, QString> Texts(StatementScreen &aScreen) {
        std::map<QString, QString> texts;
        for (const char *code : {"T_ACC_1", "T_ACC_2", "T_VAL_1", "T_YL", "T_SUM_1", "T_SUM_2"})
            texts[QLatin1String(code)] = aScreen.CellEdit(QLatin1String(code))->text();
        return texts;
    }

    // Members are initialised in the order they are declared, so scriptedPrompts() has been called
    // before the company is built.
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;
};

TEST_F(StatementScreenTest, FirstOpeningCreatesEveryRecordBeforeShowingAndReopeningShowsTheSame) {
    ASSERT_EQ(c.Count(QStringLiteral("AccComponents")), 0);
    std::map<QString, QString> first;
    {
        // The inner block destroys the first screen before the second one opens, so the texts
        // compared at the end can only have come through the database.
        auto screen = Open();
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 6);  // the six coded cells; the box comes on show
        // The new records carry the account lists of the declaration, not only the amounts worked
        // out from them.
        EXPECT_EQ(Field("OLDACCOUNT", QStringLiteral("T_ACC_1")), QStringLiteral("22"));
        EXPECT_EQ(Field("OLDACCOUNT", QStringLiteral("T_ACC_2")), QStringLiteral("40"));
        EXPECT_EQ(screen->CellEdit(QStringLiteral("T_ACC_1"))->text(), QStringLiteral("1,000"));
        ShowActive(*screen);
        // The header is declared with HeaderCopy::OnShow, so it is checked only after the window
        // has been shown.
        EXPECT_EQ(screen->Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ش 26"));
        EXPECT_EQ(screen->CellEdit(QStringLiteral("T_SUM_1"))->text(), QStringLiteral("1,000"));
        // Read from the record, not the edit: Store has written 1,000 + 300 during the
        // calculation.
        EXPECT_EQ(Field("AMOUNT", QStringLiteral("T_SUM_2")).toDouble(), 1300.0);
        first = Texts(*screen);
        screen->reject();
    }
    auto again = Open();
    ShowActive(*again);
    EXPECT_EQ(Texts(*again), first);
    // Six cells plus the box. Reopening finds these records and adds no second set.
    EXPECT_EQ(c.Count(QStringLiteral("AccComponents")), 7);
    // An amount worked out from the accounts does not count as the user's own, even after a full
    // cycle of opening, showing and closing.
    EXPECT_EQ(Field("ISOVERRIDEN", QStringLiteral("T_ACC_1")), QStringLiteral("0"));
}

TEST_F(StatementScreenTest, LifeCycleRunsInOrderAndEachExitRecalculates) {
    auto screen = Open();
    ShowActive(*screen);
    TTasarihEdit2 *value = screen->CellEdit(QStringLiteral("T_VAL_1"));
    value->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClicks(value, QStringLiteral("250"));
    // Moving the focus is what makes T_VAL_1 exit; typing alone would not yet bring the 250 into
    // the totals. T_SUM_1 then becomes 1,000 + 250 = 1,250.
    screen->CellEdit(QStringLiteral("T_YL"))->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(screen->CellEdit(QStringLiteral("T_SUM_1"))->text(), QStringLiteral("1,250"));
    screen->reject();
    // Loading and creating belong to the constructor; showing, activating and leaving a cell are
    // each followed by a calculation. T_YL still has the focus at the end, yet closing adds no
    // exit entry for it. A new step in the life cycle, or one moved, has to be reflected here.
    const QStringList expected = {QStringLiteral("load"),     QStringLiteral("create"),      QStringLiteral("show"),
                                  QStringLiteral("calc"),     QStringLiteral("activate"),    QStringLiteral("calc"),
                                  QStringLiteral("exit:T_VAL_1"), QStringLiteral("calc"), QStringLiteral("close")};
    EXPECT_EQ(screen->LifeCycle(), expected);
}

TEST_F(StatementScreenTest, CloseStoresTheTypedValueAndSavesTheBoxButLeavesAVisitedCellAlone) {
    // The stored text TRUE is what makes the box come up checked; unchecking it must turn the same
    // record to FALSE.
    c.AddCell(QStringLiteral("T_BOX"), 2023, {}, false, {}, 0, QStringLiteral("TRUE"));
    {
        auto screen = Open();
        ShowActive(*screen);
        QCheckBox *box = screen->CheckBoxNamed(QStringLiteral("Box1"));
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        TTasarihEdit2 *value = screen->CellEdit(QStringLiteral("T_VAL_1"));
        value->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(value, QStringLiteral("777"));
        // T_VAL_1 still has the focus here, so no exit has stored the 777. The close path has to
        // do it by itself.
        screen->reject();
    }
    EXPECT_EQ(Field("AMOUNT", QStringLiteral("T_VAL_1")).toDouble(), 777.0);
    EXPECT_EQ(Field("IDENTIF", QStringLiteral("T_BOX")), QStringLiteral("FALSE"));

    // Merely entering a computed cell and closing does not override it.
    auto screen = Open();
    ShowActive(*screen);
    // The counterpart of the case above: the cell has the focus at closing but nothing was typed,
    // so its override flag must stay 0. Otherwise a mere visit would freeze the amount and cut it
    // off from the accounts.
    screen->CellEdit(QStringLiteral("T_ACC_1"))->setFocus(Qt::TabFocusReason);
    Settle();
    screen->reject();
    EXPECT_EQ(Field("ISOVERRIDEN", QStringLiteral("T_ACC_1")), QStringLiteral("0"));
}

// Escape typed in a cell closes the screen, with a leave button or without one, and the typed
// amount is kept as the leave button keeps it.
TEST_F(StatementScreenTest, EscapeClosesEveryScreenKeepingWhatWasTyped) {
    // Both passes work on the same company, so the second screen opens with the 444 kept by the
    // first. Typing a different amount, 555, proves that the second pass stored its own.
    for (const bool leaveButton : {false, true}) {
        SCOPED_TRACE(leaveButton ? "with a leave button" : "without");
        ScreenDeclaration declared = TestScreen();
        // Has to be set before the screen is constructed from the declaration, as the button is
        // built from it.
        declared.LeaveButton = leaveButton;
        StatementScreen screen(declared, c.context());
        ShowActive(screen);
        EXPECT_EQ(screen.BitBtn1 != nullptr, leaveButton);
        TTasarihEdit2 *value = screen.CellEdit(QStringLiteral("T_VAL_1"));
        value->setFocus(Qt::TabFocusReason);
        Settle();
        const QString typed = leaveButton ? QStringLiteral("555") : QStringLiteral("444");
        QTest::keyClicks(value, typed);
        // The key goes to the cell and not to the window, so this also covers its way from the
        // focused edit up to the screen.
        QTest::keyClick(value, Qt::Key_Escape);
        Settle();
        EXPECT_FALSE(screen.isVisible());
        EXPECT_TRUE(screen.LifeCycle().contains(QStringLiteral("close")));
        EXPECT_EQ(Field("AMOUNT", QStringLiteral("T_VAL_1")).toDouble(), typed.toDouble());
    }
}

TEST_F(StatementScreenTest, ResetReturnsAnEditedListInBlackAndKeepsAValueCellsAmount) {
    // The value cell was typed; the user edits the list of T_ACC_1 to account 999.
    c.AddCell(QStringLiteral("T_VAL_1"), 2023, {}, true, {}, 700);
    auto screen = Open();
    ShowActive(*screen);
    TTasarihEdit2 *account = screen->CellEdit(QStringLiteral("T_ACC_1"));
    // Stands in for the account list dialog and answers OK with account 999, so the menu item runs
    // to its end without a modal window that would wait for a user.
    account->Model().LaunchAccountList = [](const QString &, const QString &, const QString &) {
        return TStrModal{mrOk, QStringLiteral("999")};
    };
    account->Model().EditAccountsItemClick();
    // Editing the list is not an exit from a cell, so the test asks for the calculation itself.
    // T_SUM_1 becomes 50 + 700 = 750.
    screen->Recalculate();
    EXPECT_EQ(account->text(), QStringLiteral("50"));
    EXPECT_TRUE(account->Model().IsBlue());
    EXPECT_EQ(screen->CellEdit(QStringLiteral("T_SUM_1"))->text(), QStringLiteral("750"));

    screen->BtnResetToDefault->click();
    // Account 22 is back in the list, so the cell shows 1,000 again and is no longer blue.
    EXPECT_EQ(account->text(), QStringLiteral("1,000"));
    EXPECT_FALSE(account->Model().IsBlue());
    EXPECT_EQ(screen->CellEdit(QStringLiteral("T_VAL_1"))->text(), QStringLiteral("700"));
    // The reset drops the override flag of the value cell but keeps its amount, since no account
    // could supply another. The total is then 1,000 + 700 = 1,700.
    EXPECT_EQ(Field("ISOVERRIDEN", QStringLiteral("T_VAL_1")), QStringLiteral("0"));
    EXPECT_EQ(Field("AMOUNT", QStringLiteral("T_VAL_1")).toDouble(), 700.0);
    EXPECT_EQ(screen->CellEdit(QStringLiteral("T_SUM_1"))->text(), QStringLiteral("1,700"));
    EXPECT_FALSE(screen->ResetToDefaultLabel->isVisible());
    EXPECT_FALSE(screen->ResetToDefaultGradProgress->isVisible());
    // The progress runs to six, the number of coded cells; the check box is not among them. The
    // bar is hidden by then but still holds its last position.
    EXPECT_EQ(screen->ResetToDefaultGradProgress->MaxValue(), 6);
    EXPECT_EQ(screen->ResetToDefaultGradProgress->Position(), 6);
}

TEST_F(StatementScreenTest, HeadlessCellsRunTheCalculationStepsInOrder) {
    // Runs the same declaration without any window, so the calculation can be tested through the
    // cell models alone.
    auto cells = ScreenCells::Headless(TestScreen(), c.context());
    CellModel &value = (*cells)[QStringLiteral("T_VAL_1")];
    // Enter, EditText and Exit stand for what the edit does as the user arrives, types and leaves.
    // The order matters, as the exit ends the entry and starts the calculation.
    value.Enter();
    value.EditText(QStringLiteral("40"));
    value.Exit();  // the exit recalculates
    EXPECT_EQ((*cells)[QStringLiteral("T_SUM_1")].Text(), QStringLiteral("1,040"));
    // 1,040 + 300: the second step has used the T_SUM_1 of this run, not the 1,000 of the opening.
    EXPECT_EQ(cells->v(QStringLiteral("T_SUM_2")), 1340);
    cells->Lock(QStringLiteral("T_VAL_1"));
    EXPECT_TRUE(value.ReadOnly());
    cells->Unlock(QStringLiteral("T_VAL_1"));
    EXPECT_FALSE(value.ReadOnly());
    // The two ways of writing differ in how a negative looks: SetAmountText puts it in brackets,
    // SetWhole gives it a minus sign. Both round the half away from zero, so -1234.5 becomes 1,235
    // in size.
    cells->SetAmountText(QStringLiteral("T_SUM_1"), Amt(-1234.5));
    EXPECT_EQ((*cells)[QStringLiteral("T_SUM_1")].Text(), QStringLiteral("(1,235)"));
    cells->SetWhole(QStringLiteral("T_SUM_1"), Amt(-1234.5));
    EXPECT_EQ((*cells)[QStringLiteral("T_SUM_1")].Text(), QStringLiteral("-1,235"));
    cells->Clear(QStringLiteral("T_SUM_1"));
    EXPECT_EQ(cells->v(QStringLiteral("T_SUM_1")), 0);
    // A code that was not declared throws instead of quietly making an empty cell, so a misspelt
    // code in a calculation shows itself at once.
    EXPECT_THROW((*cells)[QStringLiteral("NO_SUCH")], std::out_of_range);
}

// Scrolled down, then another window of the program takes the focus and gives it back: only a
// screen that scrolls on activation goes back to the top; every screen opens at the top.
TEST_F(StatementScreenTest, ALaterActivationScrollsToTheTopOnlyWhereTheScreenDoesSoOnActivation) {
    struct Case {
        const char *name;
        ScreenDeclaration declaration;
        bool backToTop;
    } cases[] = {
        {"26 scrolls when shown", TFCh26::Declaration(), false},
        {"30 scrolls when activated", TFCH30::Declaration(), true},
    };
    for (Case &k : cases) {
        SCOPED_TRACE(k.name);
        StatementScreen screen(k.declaration, c.context(), nullptr, [](int) { return QStringLiteral("ش"); });
        // Kept low on purpose, so that the rows do not fit and the box has something to scroll.
        screen.resize(500, 160);
        ShowActive(screen);
        QScrollBar *bar = screen.ScrollBox(QStringLiteral("ScrollBox1"))->verticalScrollBar();
        EXPECT_EQ(bar->value(), 0);
        // Without a range to scroll, the bar would stay at 0 and the later check would say nothing
        // about activation.
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());

        // A second top-level window takes the activation away. The screen stays visible all the
        // while, so calling ShowActive on it again brings a new activation and not a new showing.
        QWidget other;
        other.resize(100, 100);
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        Settle();
        ShowActive(screen);
        EXPECT_EQ(bar->value() == 0, k.backToTop) << bar->value();
        screen.reject();
    }
}

// A list of one amount per line gives the room to its captions; a table of several cells a line
// keeps its columns.
TEST_F(StatementScreenTest, OneAmountLinesGiveTheRoomToTheirCaptions) {
    const QString caption = QStringLiteral("إجمالي الأرباح (الخسائر) من شركات الأشخاص والمؤسسات الفردية (الربح الحقيقي)");
    for (int cells : {1, 4}) {
        SCOPED_TRACE(cells);
        ScreenDeclaration d(QStringLiteral("FLines"), QStringLiteral("Lines"));
        d.Scroll(QStringLiteral("ScrollBox1"));
        // Row returns a reference to the item inside the declaration, so the cells added in the
        // loop end up in d. All of them must be in before the screen is built from it.
        ScreenItem &row = d.Row(QStringLiteral("190"), caption);
        for (int i = 1; i <= cells; ++i) row.Add(Cell(QStringLiteral("T_L_%1").arg(i)).Kind(K::tshAmount));
        StatementScreen screen(d, c.context(), nullptr, [](int) { return QString(); });
        screen.resize(1000, 300);
        ShowActive(screen);
        QLabel *label = nullptr;
        // Labels are found by their text, as the caption's label is given no name here.
        for (QLabel *l : screen.findChildren<QLabel *>())
            if (l->text() == caption) label = l;
        ASSERT_NE(label, nullptr);
        const int field = screen.CellEdit(QStringLiteral("T_L_1"))->width();
        if (cells == 1) {
            // With one amount the caption must be over twice as wide as the field and fit on one
            // line: at a line height of 20, the height it needs for its width must stay under 40.
            EXPECT_GT(label->width(), 2 * field);
            EXPECT_LT(label->heightForWidth(label->width()), 2 * label->fontMetrics().height()) << "the caption wraps";
        } else {
            EXPECT_GT(field, label->width() / 2) << "the table's cells lost their room";
        }
        screen.reject();
    }
}

// Captions written for a left-to-right line (as the printed forms lay them out) are shown as one,
// so their brackets enclose what they should; a numbered one keeps its number at the right; other
// captions are shown as written.
TEST_F(StatementScreenTest, CaptionsWrittenForALeftToRightLineReadAsPrinted) {
    const QString addBack = QStringLiteral("(يعاد الى الأرباح (أو ينزل من الخسارة");
    const QString numbered = QStringLiteral("2- (ضريبة الأرباح التجارية والصناعية  وغير التجارية  (الباب الأول");
    const QString plain = QStringLiteral("صافي أرباح التفرغ (ش 21 و 23)");
    ScreenDeclaration d(QStringLiteral("FCaptions"), QStringLiteral("Captions"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(addBack);
    // The number at the front is what sets this caption apart: it must stay at the right while the
    // words after it run from left to right.
    d.Heading(numbered);
    d.Row(QStringLiteral("210"), plain).Add(Cell(QStringLiteral("T_C_1")).Kind(K::tshAmount));
    // The same text as the first heading, so row captions and headings are both seen to be
    // converted.
    d.Row(QStringLiteral("220"), addBack).Add(Cell(QStringLiteral("T_C_2")).Kind(K::tshAmount));
    StatementScreen screen(d, c.context(), nullptr, [](int) { return QString(); });
    QStringList texts;
    for (QLabel *label : screen.findChildren<QLabel *>()) {
        // U+200E, the left-to-right mark, in front sets the direction of the whole line.
        // AlignAbsolute is needed as well, because Qt otherwise mirrors AlignRight in a
        // right-to-left layout and the caption would move to the left.
        if (label->text() == QChar(0x200E) + addBack) {
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
            texts << QStringLiteral("ltr");
        }
        // U+200F makes the line run from right to left, while U+2066 and U+2069 enclose the rest
        // as a left-to-right piece of its own. mid(3) skips the three characters "2- ", which stay
        // outside that piece.
        if (label->text() == QChar(0x200F) + QStringLiteral("2- ") + QChar(0x2066) + numbered.mid(3) + QChar(0x2069))
            texts << QStringLiteral("numbered");
        if (label->text() == plain) texts << QStringLiteral("plain");
    }
    // Sorted so that the check does not depend on the order in which the labels are found. "ltr"
    // is expected twice, for the heading and the row with the same text.
    texts.sort();
    EXPECT_EQ(texts, QStringList({"ltr", "ltr", "numbered", "plain"}));
    screen.reject();
}

}  // namespace
