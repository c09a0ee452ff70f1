// The cell editor as a widget under the offscreen platform: keys, clipboard, the date mask, the
// popup, the reading order and an invalid date that keeps the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "cell_fixture.h"
#include "platform/ui/screen_fonts.h"
#include "statements/cells/tasarih_edit.h"
#include "support/amounts.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;
using Kind = TTasarihLocationType;

namespace {

// Each test gets its own company, window and cells. Members are destroyed in reverse order, so the
// window and the cells it owns go before the company whose context the cells were given; c has to
// stay declared first.
class TasarihEditTest : public ::testing::Test {
protected:
    CellCompany c;
    QWidget window;
    // The window owns the layout, so the raw pointer is never deleted here; it needs window to be
    // constructed before it.
    QVBoxLayout *layout = new QVBoxLayout(&window);

    // Builds a cell the way the tests need it: name, kind, location and account settings first,
    // Loaded() after them. The name doubles as the location, and it is the CODE under which
    // Identif() and Amount() look the cell up. The window owns the returned cell.
    TTasarihEdit2 *Cell(const QString &aName, Kind aKind, bool aAccount = false) {
        auto *cell = new TTasarihEdit2(c.context(), &window);
        cell->setObjectName(aName);
        cell->SetLocationType(aKind);
        cell->SetLocation(aName);
        if (aAccount) {
            cell->SetIsAccountType(true);
            cell->SetAccountCode({"22"});
        }
        cell->Loaded();
        layout->addWidget(cell);
        return cell;
    }
    // Focus events reach a widget only in an active window, so a test calls this before it relies
    // on focus. A failed ASSERT leaves only this helper; the calling test goes on.
    void Show() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Handling one posted event can post another, as when a refused exit gives the focus back, so
    // several rounds are run. The count is fixed, so events that keep posting each other cannot
    // hang the test here.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // A key as the keyboard gives it, with its text.
    static bool Key(QWidget *aTarget, int aKey, Qt::KeyboardModifiers aMods, const QString &aText = {}) {
        // Only the press is sent, with no release. A key event that a widget ignores goes on to
        // its parents, so the result tells whether anyone along that way accepted it.
        QKeyEvent press(QEvent::KeyPress, aKey, aMods, aText);
        QApplication::sendEvent(aTarget, &press);
        return press.isAccepted();
    }
    // Reads the stored text, not what the widget shows. A null QString equals an empty one, so the
    // checks against QString() mean "no text stored" without telling the two apart.
    QString Identif(const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT IDENTIF FROM AccComponents WHERE CODE = :p0"), {aCode});
    }
    QString Amount(const QString &aCode) {
        // AMOUNT is held in ten-thousandths. Dividing by 10000.0 keeps the fraction, and so the
        // ".0" in the expected text: -12500000 reads as "-1250.0".
        return c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = :p0"), {aCode});
    }
};

TEST_F(TasarihEditTest, KeyFilterOfEachKind) {
    // Arabic-Indic three, a letter, a minus, a point, a comma, then the digits.
    const QString typed = QStringLiteral("\u0663a-.,12");
    // What is left of the typed text for each kind; nullptr means that nothing is filtered. An
    // amount keeps the minus and the point but drops the Arabic-Indic digit, the letter and the
    // comma, giving "-.12"; a positive amount loses the minus too, and an integer keeps only "12".
    const std::pair<Kind, const char *> shown[] = {{Kind::tshAmount, "-.12"},
                                                   {Kind::tshPostiveAmount, ".12"},
                                                   {Kind::tshInteger, "12"},
                                                   {Kind::tshIdentif, nullptr},
                                                   {Kind::tshPercentageDec, nullptr}};
    Show();
    int n = 0;
    for (const auto &[kind, text] : shown) {
        SCOPED_TRACE(int(kind));
        // The window is already visible, and the layout shows a child added to it through a posted
        // event. The cell therefore has the focus for certain only after Settle().
        TTasarihEdit2 *cell = Cell(QStringLiteral("CH12_1_%1").arg(++n), kind);
        cell->setFocus(Qt::TabFocusReason);
        Settle();
        ASSERT_TRUE(cell->Model().Focused());
        // For ASCII, Qt's key codes are the upper-case character codes, so 'a' goes out as Key_A
        // with the text "a". Other characters have no such code and go out as key 0 with their
        // text alone.
        for (const QChar ch : typed) Key(cell, ch.unicode() < 128 ? QChar(ch).toUpper().unicode() : 0, Qt::NoModifier, ch);
        EXPECT_EQ(cell->text(), text ? QString::fromUtf8(text) : typed);
        EXPECT_TRUE(cell->Model().FModified());
        // Backspace and the caret keys edit as in any line edit.
        Key(cell, Qt::Key_Home, Qt::NoModifier);
        Key(cell, Qt::Key_Delete, Qt::NoModifier);
        Key(cell, Qt::Key_End, Qt::NoModifier);
        // The backspace carries the control character "\b" as its text, so a filter that looked
        // only for digits would swallow it.
        Key(cell, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        const QString left = text ? QString::fromUtf8(text) : typed;
        // One character is gone from each end: "-.12" becomes ".1", and "12" becomes empty.
        EXPECT_EQ(cell->text(), left.mid(1, left.size() - 2));
    }
}

// Numbers in the number font (Naskh's full stop reads as a comma on screen), texts in the screen's.
TEST_F(TasarihEditTest, NumberCellsShowTheNumberFont) {
    const std::pair<Kind, bool> cases[] = {{Kind::tshAmount, true},  {Kind::tshSum, true},     {Kind::tshPostiveAmount, true},
                                           {Kind::tshInteger, true}, {Kind::tshPercentageDec, true}, {Kind::tshIdentif, false},
                                           {Kind::tshDate, false}};
    int n = 0;
    for (const auto &[kind, number] : cases) {
        SCOPED_TRACE(int(kind));
        QWidget screen;
        screen.setFont(ScreenFont());
        // The shared counter gives each cell a name of its own, also the text cell made only to
        // compare heights. The cells belong to screen and go with it at the end of each round.
        const auto made = [&](Kind aKind) {
            auto *cell = new TTasarihEdit2(c.context(), &screen);
            cell->setObjectName(QStringLiteral("CH12_2_%1").arg(++n));
            cell->SetLocationType(aKind);
            cell->SetLocation(cell->objectName());
            cell->Loaded();
            return cell;
        };
        // A cell can ask for its height through its size hint or through a minimum, and a layout
        // respects both, so the larger one counts.
        const auto height = [](const QWidget *aCell) { return std::max(aCell->sizeHint().height(), aCell->minimumHeight()); };
        const TTasarihEdit2 *cell = made(kind);
        // families() can be empty when a font was set by a single family name; family() then
        // stands in.
        EXPECT_EQ(cell->font().families().value(0, cell->font().family()), number ? "Noto Sans" : "Noto Naskh Arabic");
        EXPECT_EQ(cell->font().pointSize(), 11);
        // As tall as a text cell, so the wrapped captions of a screen's rows do not overlap.
        EXPECT_GE(height(cell), height(made(Kind::tshIdentif)));
    }
}

TEST_F(TasarihEditTest, ScreenFilterDropsLettersAndLetsCtrlVPaste) {
    TTasarihEdit2 *reg = Cell(QStringLiteral("CH30_7_2"), Kind::tshIdentif);
    // The screen's filter returns true for a character it lets in. Codes below 32 are control
    // characters, such as the backspace, and must pass or the editing keys would stop working.
    reg->Model().OnKeyPress = [](CellModel &, QChar ch) { return ch.isDigit() || ch.unicode() < 32; };
    Show();
    reg->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClicks(reg, QStringLiteral("1a2"));
    EXPECT_EQ(reg->text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("345"));
    QTest::keyClick(reg, Qt::Key_V, Qt::ControlModifier);
    // The caret stands after "12", so the paste is added at the end.
    EXPECT_EQ(reg->text(), QStringLiteral("12345"));
    // Locked by the screen.
    reg->Model().SetReadOnly(true);
    EXPECT_TRUE(reg->isReadOnly());
}

TEST_F(TasarihEditTest, CopyAndPasteKeysAndAltDown) {
    TTasarihEdit2 *cell = Cell(QStringLiteral("CH12_2_1"), Kind::tshAmount);
    TTasarihEdit2 *other = Cell(QStringLiteral("CH12_2_2"), Kind::tshAmount);
    cell->SetAmountValue(Amt(1500));
    Show();
    // setFocus() on a widget that already has the focus sends no focus event. Focusing the other
    // cell first makes sure that this one is really entered, which selects its text for the copies
    // below.
    other->setFocus(Qt::TabFocusReason);
    cell->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(cell->selectedText(), QStringLiteral("1,500"));

    // A known text is put on the clipboard before each copy, so that a key that copies nothing is
    // noticed.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    EXPECT_TRUE(Key(cell, Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,500"));
    QApplication::clipboard()->setText(QStringLiteral("old"));
    EXPECT_TRUE(Key(cell, Qt::Key_Insert, Qt::ControlModifier));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,500"));
    EXPECT_FALSE(cell->Model().FModified());

    // Alt+Down goes nowhere and changes nothing.
    EXPECT_TRUE(Key(cell, Qt::Key_Down, Qt::AltModifier));
    EXPECT_FALSE(cell->Model().FModified());

    // A paste is not filtered; it is parsed when the cell is left.
    QApplication::clipboard()->setText(QStringLiteral("(1,250)"));
    // The selection makes the paste replace "1,500" instead of adding to it.
    cell->selectAll();
    EXPECT_TRUE(Key(cell, Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(cell->text(), QStringLiteral("(1,250)"));
    other->setFocus(Qt::TabFocusReason);
    Settle();
    // The parentheses mean a negative amount, so "(1,250)" is stored as -1250. The cell is then
    // drawn in blue, while the other one, not negative, stays black.
    EXPECT_EQ(Amount(QStringLiteral("CH12_2_1")), QStringLiteral("-1250.0"));
    EXPECT_EQ(cell->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(other->palette().color(QPalette::Text), QColor(Qt::black));

    QApplication::clipboard()->setText(QStringLiteral("7"));
    other->selectAll();
    EXPECT_TRUE(Key(other, Qt::Key_Insert, Qt::ShiftModifier));
    EXPECT_EQ(other->text(), QStringLiteral("7"));
}

TEST_F(TasarihEditTest, DateMaskShowsUnderscoresAndStoresBlanks) {
    TTasarihEdit2 *date = Cell(QStringLiteral("CH1_3_1"), Kind::tshDate);
    TTasarihEdit2 *next = Cell(QStringLiteral("CH1_3_2"), Kind::tshIdentif);
    Show();
    EXPECT_EQ(date->displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(date->EditMask(), kDateMask);

    date->setFocus(Qt::TabFocusReason);
    Settle();
    date->setCursorPosition(0);
    // The mask refuses the "x" and carries the caret over the separator, so "12" lands in the
    // month.
    QTest::keyClicks(date, QStringLiteral("31x12"));
    EXPECT_EQ(date->displayText(), QStringLiteral("31/12/____"));
    // The underscores exist only on screen: the model's text has a space for each blank and keeps
    // the separators.
    EXPECT_EQ(date->Model().Text(), QStringLiteral("31/12/    "));
    QTest::keyClicks(date, QStringLiteral("2080"));
    next->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(Identif(QStringLiteral("CH1_3_1")), QStringLiteral("31/12/2080"));

    // Emptied with Delete: the empty mask is stored as it stands.
    date->setFocus(Qt::TabFocusReason);
    Settle();
    date->selectAll();
    Key(date, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(date->displayText(), QStringLiteral("__/__/____"));
    next->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(Identif(QStringLiteral("CH1_3_1")), QStringLiteral("  /  /    "));
    // An empty mask counts as no date, not as an invalid one, so leaving it brings no message.
    EXPECT_TRUE(scriptedPrompts().texts().isEmpty());
}

TEST_F(TasarihEditTest, InvalidDateKeepsTheFocusWithoutALoop) {
    // The other date cell holds an invalid date too, as an older version could store one.
    c.AddCell(QStringLiteral("CH1_4_2"), 2023, {}, false, {}, 0, QStringLiteral("31/02/2020"));
    TTasarihEdit2 *first = Cell(QStringLiteral("CH1_4_1"), Kind::tshDate);
    TTasarihEdit2 *second = Cell(QStringLiteral("CH1_4_2"), Kind::tshDate);
    int exits = 0;
    first->Model().OnExit = [&](CellModel &) { ++exits; };
    Show();
    first->setFocus(Qt::TabFocusReason);
    Settle();
    first->setCursorPosition(0);
    QTest::keyClicks(first, QStringLiteral("31022020"));
    second->setFocus(Qt::TabFocusReason);
    Settle();

    // Exactly one message: the refused exit gives the focus back without checking the second cell,
    // calls no OnExit and stores nothing.
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{QStringLiteral("تاريح غير صالح")});
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(first->Model().Focused());
    EXPECT_FALSE(second->Model().Focused());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(Identif(QStringLiteral("CH1_4_1")), QString());

    // Corrected, the cell is left and stored.
    first->selectAll();
    Key(first, Qt::Key_Delete, Qt::NoModifier);
    first->setCursorPosition(0);
    QTest::keyClicks(first, QStringLiteral("28022020"));
    second->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Identif(QStringLiteral("CH1_4_1")), QStringLiteral("28/02/2020"));
    // Still the first message only. The second cell now has the focus, and its invalid date is not
    // checked on entry.
    EXPECT_EQ(scriptedPrompts().texts().size(), 1);
}

TEST_F(TasarihEditTest, ClosingFromAnInvalidDateTellsOnceAndStoresNothing) {
    TTasarihEdit2 *date = Cell(QStringLiteral("CH1_5_1"), Kind::tshDate);
    Show();
    date->setFocus(Qt::TabFocusReason);
    Settle();
    date->setCursorPosition(0);
    // The mask now holds day 32, month 02 and no year.
    QTest::keyClicks(date, QStringLiteral("3202"));
    // Leaving is asked for directly, so the message comes here; the close that follows must not
    // bring a second one.
    EXPECT_EQ(date->LeaveCell(), CellModel::ExitResult::Refused);
    window.close();
    Settle();
    EXPECT_EQ(scriptedPrompts().texts().size(), 1);
    EXPECT_EQ(Identif(QStringLiteral("CH1_5_1")), QString());
}

TEST_F(TasarihEditTest, PopupOnlyOnAFocusedAccountCell) {
    TTasarihEdit2 *account = Cell(QStringLiteral("CH11_220_1"), Kind::tshAmount, true);
    TTasarihEdit2 *value = Cell(QStringLiteral("CH11_220_2"), Kind::tshAmount);
    Show();
    ASSERT_NE(account->PopupMenu(), nullptr);
    EXPECT_EQ(value->PopupMenu(), nullptr);
    EXPECT_TRUE(account->isReadOnly());
    const QStringList items = {QStringLiteral("إعادة الى الاصل"), QStringLiteral("تعديل الحسابات المستعملة في هذه الخانة")};
    QStringList texts;
    for (QAction *a : account->PopupMenu()->actions()) texts << a->text();
    EXPECT_EQ(texts, items);

    value->setFocus(Qt::TabFocusReason);
    Settle();
    // The event is sent straight to the account cell while the value cell has the focus, so only
    // the cell's own check can keep the menu shut.
    QContextMenuEvent unfocused(QContextMenuEvent::Mouse, QPoint(2, 2), account->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(account, &unfocused);
    EXPECT_FALSE(account->PopupMenu()->isVisible());

    account->setFocus(Qt::TabFocusReason);
    Settle();
    QContextMenuEvent focused(QContextMenuEvent::Mouse, QPoint(2, 2), account->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(account, &focused);
    // The menu must open without blocking: sendEvent() has to return while it is still up.
    EXPECT_TRUE(account->PopupMenu()->isVisible());
    account->PopupMenu()->hide();
    // The menu took the focus for a while; the cell was not left.
    EXPECT_TRUE(account->Model().Focused());
}

TEST_F(TasarihEditTest, TelephoneCellsReadLeftToRight) {
    TTasarihEdit2 *phone = Cell(QStringLiteral("CH43_15_1"), Kind::tshIdentif);
    // The lower-case name shows that case does not matter, and CH43_15_4 below that the statement
    // and line alone do not make a telephone cell.
    TTasarihEdit2 *lower = Cell(QStringLiteral("ch44_16_32"), Kind::tshIdentif);
    TTasarihEdit2 *other = Cell(QStringLiteral("CH43_15_4"), Kind::tshIdentif);
    EXPECT_EQ(phone->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(lower->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(other->layoutDirection(), Qt::RightToLeft);
    // Text at the reading start, a number as well as Arabic text.
    EXPECT_EQ(other->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
    // AlignAbsolute stops Qt from swapping left and right in a right-to-left widget, so the flags
    // name the real side.
    EXPECT_EQ(phone->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft | Qt::AlignAbsolute);
    // A phone number mask of statements 43 and 44.
    phone->SetEditMask(QStringLiteral("!99 999999"));
    phone->SetCellText(QStringLiteral("03123456"));
    // The eight digits fill the mask's places and the mask puts in the space itself.
    EXPECT_EQ(phone->displayText(), QStringLiteral("03 123456"));
}

TEST_F(TasarihEditTest, TextCellIsStoredOnlyWhenItsTextChanges) {
    TTasarihEdit2 *text = Cell(QStringLiteral("CH1_6_1"), Kind::tshIdentif);
    TTasarihEdit2 *next = Cell(QStringLiteral("CH1_6_2"), Kind::tshIdentif);
    Show();
    // Text set by the program is not an edit, so leaving the cell without typing stores nothing.
    text->SetCellText(QStringLiteral("computed"));
    text->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClick(text, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(Identif(QStringLiteral("CH1_6_1")), QString());
    // A caret move changes no text.
    text->setFocus(Qt::BacktabFocusReason);
    Settle();
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClick(text, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Identif(QStringLiteral("CH1_6_1")), QString());
    text->setFocus(Qt::BacktabFocusReason);
    Settle();
    // Entering by Tab or Backtab selects the whole text. End drops the selection; without it "
    // here" would replace "computed" instead of following it.
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClicks(text, QStringLiteral(" here"));
    QTest::keyClick(text, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Identif(QStringLiteral("CH1_6_1")), QStringLiteral("computed here"));
}

}  // namespace
