// The account-list dialog, run modally from an account cell's edit-list item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cell_fixture.h"
#include "statements/cells/fill_accounts.h"
#include "statements/cells/value_engine.h"
#include "support/amounts.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Runs aStep on the dialog once its modal loop has started.
void WhenShown(std::function<void(TFFillAccounts &)> aStep) {
    // The zero timer fires once an event loop runs, so WhenShown has to come before the call that
    // opens the dialog. The step must end the dialog, or that call never returns. Steps may
    // capture the test's locals by reference, since they run while the test is still inside the
    // modal call. ASSERT_NE leaves this lambda only, not the test.
    QTimer::singleShot(0, [step = std::move(aStep)] {
        auto *dialog = qobject_cast<TFFillAccounts *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

// An account cell over one seeded balance, wired to the real dialog launcher, so a test can follow
// a list from the dialog into the cell and its AccComponents record.
class FillAccountsTest : public ::testing::Test {
protected:
    CellCompany c;
    std::unique_ptr<CellModel> cell;

    void SetUp() override {
        // The first two figures give the 60 the cell shows: 100 - 40.
        c.AddBalPrt(2023, QStringLiteral("22"), {100, 40, 0, 0, 0, 0, 0, 0});
        cell = std::make_unique<CellModel>(c.context());
        cell->SetName(QStringLiteral("CH11_220_1"));
        cell->SetLocation(QStringLiteral("ch11_220_1"));
        cell->SetLocationType(TTasarihLocationType::tshAmount);
        cell->SetIsAccountType(true);
        cell->SetAccountCode({"22"});
        // Set before Loaded and Enter, because the tests expect the computed default to be in the
        // cell by the end of SetUp.
        cell->OnGetDefaultValue = [](CellModel &s) { s.SetAmountValue(CalcDefaultValueDB(s.Context(), s.Location())); };
        cell->LaunchAccountList = &TFFillAccounts::LaunchCompAccountForm;
        cell->Loaded();
        cell->Enter();
    }
    // NULL and an empty string both come back as an empty string. An empty NEWACCOUNT therefore
    // does not tell an untouched list from an emptied one; ISOVERRIDEN (0 or 1) does.
    QString Field(const char *aField) {
        return c.Raw(QStringLiteral("SELECT CAST(IFNULL(%1, '') AS TEXT) FROM AccComponents WHERE CODE = 'CH11_220_1'")
                         .arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)));
    }
};

TEST_F(FillAccountsTest, ClosedWithoutTypingStoresNothing) {
    ASSERT_EQ(cell->Text(), QStringLiteral("60"));
    // Starts as the opposite of what is expected, so a step that never ran fails the test. The
    // texts are copied out inside the step because the dialog is gone once EditAccountsItemClick
    // returns.
    bool applyShown = true;
    QString caption, memo;
    WhenShown([&](TFFillAccounts &d) {
        applyShown = d.ApplyBtn->isVisible();
        caption = d.windowTitle();
        memo = d.AccountMemo->toPlainText();
        EXPECT_TRUE(d.CancelBtn->isVisible());
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Each Account should be added in a separate line"));
        EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("مغادرة"));
        EXPECT_EQ(d.ApplyBtn->text(), QStringLiteral("موافقة"));
        EXPECT_EQ(d.size(), QSize(389, 216));
        d.close();
    });
    cell->EditAccountsItemClick();
    EXPECT_FALSE(applyShown);
    // The caption names the code as the record holds it.
    EXPECT_EQ(caption, QStringLiteral("Accounts to be displayed in cell CH11_220_1"));
    EXPECT_EQ(memo, QStringLiteral("22"));
    EXPECT_EQ(Field("ISOVERRIDEN"), QStringLiteral("0"));
    EXPECT_EQ(Field("NEWACCOUNT"), QString());
    EXPECT_FALSE(cell->IsBlue());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // released
}

TEST_F(FillAccountsTest, ClearedMemoConfirmedStoresAnEmptyList) {
    bool applyShown = false;
    WhenShown([&](TFFillAccounts &d) {
        d.AccountMemo->clear();
        // Read before the click, which closes the dialog. Clearing the memo counts as typing, so
        // the button has appeared.
        applyShown = d.ApplyBtn->isVisible();
        d.ApplyBtn->click();
    });
    cell->EditAccountsItemClick();
    EXPECT_TRUE(applyShown);
    // The override flag makes the empty list count: the cell reads no account and falls from 60 to
    // 0, while OLDACCOUNT keeps the design's 22.
    EXPECT_EQ(Field("ISOVERRIDEN"), QStringLiteral("1"));
    EXPECT_EQ(Field("NEWACCOUNT"), QString());
    EXPECT_EQ(Field("OLDACCOUNT"), QStringLiteral("22"));
    EXPECT_TRUE(cell->IsBlue());
    EXPECT_EQ(cell->AmountValue(), 0);
}

TEST(FillAccountsDialogTest, ResultsOfEachWayOut) {
    struct Case {
        const char *name;
        // Each function must end the dialog itself, since the launch call below blocks until it
        // does.
        std::function<void(TFFillAccounts &)> leave;
        TModalResult result;
        const char *contents;
    };
    const Case cases[] = {
        {"typed and confirmed",
         [](TFFillAccounts &d) {
             // The final line break adds no entry, and the lines come back joined by CR LF.
             d.AccountMemo->setPlainText(QStringLiteral("22\n282\n"));
             d.ApplyBtn->click();
         },
         mrOk, "22\r\n282"},
        {"typed and left", [](TFFillAccounts &d) {
             // Leaving by the button gives mrAbort and closing the window gives mrCancel; in both
             // cases the contents come back empty, even after typing.
             d.AccountMemo->setPlainText(QStringLiteral("9"));
             d.CancelBtn->click();
         },
         mrAbort, ""},
        {"window closed", [](TFFillAccounts &d) { d.close(); }, mrCancel, ""},
        {"typed, Tab on to «موافقة» and Enter there, by the keys alone",
         [](TFFillAccounts &d) {
             d.AccountMemo->setFocus();
             d.AccountMemo->selectAll();
             QTest::keyClicks(d.AccountMemo, QStringLiteral("22"));
             QTest::keyClick(d.AccountMemo, Qt::Key_Return);  // a new line, not the dialog's button
             QTest::keyClicks(d.AccountMemo, QStringLiteral("282"));
             QTest::keyClick(d.AccountMemo, Qt::Key_Tab);
             // The focus widget is asked for after the Tab, so Return goes wherever the Tab really
             // led. A Tab typed into the memo as text would leave the dialog open.
             QTest::keyClick(d.focusWidget(), Qt::Key_Return);
             // If the keys did not confirm, closing here ends the modal loop, and the case fails
             // on its result instead of hanging.
             if (d.isVisible()) d.close();
         },
         mrOk, "22\r\n282"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        WhenShown(k.leave);
        const TStrModal result = TFFillAccounts::LaunchCompAccountForm(QStringLiteral("CH11_1_1"), QStringLiteral("1\r\n2"),
                                                                       QStringLiteral("CH11_1_1"));
        EXPECT_EQ(result.ModalResult, k.result);
        EXPECT_EQ(result.Contents, QString::fromUtf8(k.contents));
    }
    // Without a cell name the memo starts empty.
    QString memo = QStringLiteral("unset");
    // The launch below is given the contents "1", yet the memo must be empty; the "unset" value
    // shows that the step really ran.
    WhenShown([&](TFFillAccounts &d) {
        memo = d.AccountMemo->toPlainText();
        d.close();
    });
    TFFillAccounts::LaunchCompAccountForm(QString(), QStringLiteral("1"), QStringLiteral("X"));
    EXPECT_EQ(memo, QString());
}

// What the user types is stored as the program reads it; a line it cannot read is refused by name,
// through the prompt service, and the dialog stays open with the text as typed.
TEST(FillAccountsDialogTest, ConfirmedLinesAreStoredReadableOrRefusedByName) {
    const struct {
        const char *typed;
        const char *stored;   // when accepted
        const char *refused;  // the line named by its number and text, when refused
    } cases[] = {
        {"٦٢٦٤\n−62644\n 62 64 \n\n451DB", "6264\r\n-62644\r\n6264\r\n451DB", nullptr},
        {"۶۲۶۴\n- 62644", "6264\r\n-62644", nullptr},  // Persian digits; a blank after the "-"
        {"6264\n-", nullptr, "السطر 2 (\u2066-\u2069)"},
        {"6264\n\n--62", nullptr, "السطر 3 (\u2066--62\u2069)"},
        {"62a4\n6-2", nullptr, "السطر 2 (\u20666-2\u2069)"},
        {"حساب", nullptr, "السطر 1 (\u2066حساب\u2069)"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.typed);
        // The prompt record is shared between cases and tests, so a message left from an earlier
        // one would spoil the count.
        scriptedPrompts().clear();
        QString leftTyped;
        WhenShown([&](TFFillAccounts &d) {
            d.AccountMemo->setPlainText(QString::fromUtf8(k.typed));
            d.ApplyBtn->click();
            // Still visible after the click means refused. The text is read before the cancel,
            // which is needed to end the modal loop and gives the mrAbort expected below.
            if (d.isVisible()) {
                leftTyped = d.AccountMemo->toPlainText();
                d.CancelBtn->click();
            }
        });
        const TStrModal result = TFFillAccounts::LaunchCompAccountForm(QStringLiteral("CH16_380_1"), QString(), QStringLiteral("CH16_380_1"));
        const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
        if (k.stored) {
            EXPECT_EQ(result.ModalResult, mrOk);
            EXPECT_EQ(result.Contents, QString::fromUtf8(k.stored));
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(result.ModalResult, mrAbort);
            EXPECT_EQ(leftTyped, QString::fromUtf8(k.typed));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8(k.refused))) << messages[0].toStdString();
        }
    }
}

// A pasted line of a hundred thousand characters, a NUL among them, is refused by its number and its
// first characters: the message stays short and carries no control character.
TEST(FillAccountsDialogTest, ALongPastedLineIsRefusedByItsNumberAndItsStart) {
    QString pasted = QStringLiteral("6264\n\n");
    // The NUL is appended as a QChar, so it becomes part of the string instead of ending it.
    // U+2067 is an invisible direction mark that could reorder the message if quoted as it is.
    pasted += QStringLiteral("62a") + QChar(u'\0') + QStringLiteral("x\u2067") + QString(100000, QLatin1Char('9'));
    pasted += QStringLiteral("\n701");
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString kept = clipboard->text();
    clipboard->setText(pasted);
    scriptedPrompts().clear();
    bool stayed = false;
    WhenShown([&](TFFillAccounts &d) {
        d.AccountMemo->setFocus();
        // Pasted with the key, so the text takes the clipboard path a user's paste takes.
        QTest::keyClick(d.AccountMemo, Qt::Key_V, Qt::ControlModifier);
        d.ApplyBtn->click();
        stayed = d.isVisible();
        d.CancelBtn->click();
    });
    TFFillAccounts::LaunchCompAccountForm(QStringLiteral("CH16_380_1"), QString(), QStringLiteral("CH16_380_1"));
    // The clipboard is shared with the whole session, so its text is put back before the
    // assertions, one of which can leave the test early.
    clipboard->setText(kept);
    EXPECT_TRUE(stayed);
    const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
    ASSERT_EQ(messages.size(), 1);
    const QString &message = messages[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("لا يمكن قراءة السطر 3 (\u206662a\uFFFDx\uFFFD99999999999999…\u2069)")))
        << message.toStdString();
    EXPECT_LT(message.size(), 200);
    // This check catches the NUL but not U+2067, which Unicode classes as a format character; the
    // expected start above covers that one.
    for (const QChar c : message)
        EXPECT_NE(c.category(), QChar::Other_Control) << message.toStdString();
}

// Built directly and not through LaunchCompAccountForm, so the caption is still the plain one,
// without the cell's code.
TEST(FillAccountsDialogTest, DesignTexts) {
    TFFillAccounts dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Accounts to be displayed"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Each Account should be added in a separate line"));
}

}  // namespace
