// The chart-of-accounts tab with its two dialogs: type-ahead, the number filter, saving (table of
// cases), renaming, deleting, searching, and the new-account and search dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "accounts/account_dialogs.h"
#include "accounts/chart_accounts.h"
#include "accounts/chart_page.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/type_ahead.h"
#include "support/dialog_fit.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::RecordedPrompt;
using test::scriptedPrompts;

// The test clock counts in days, so a second is a fraction of a day. Adding 3 * kSecond to the
// fixture's clock moves it three seconds on without any waiting.
constexpr double kSecond = 1.0 / 86400;

// Stands in for the main window and records what the page asks of it. The company controls are
// kept as a history, because the tests check how often and in which order they were switched; for
// the buttons and the caption the last value is enough.
struct FakeHost : ChartPageHost {
    // {false, true} reads as one switch off when an edit starts and one switch on when it ends. A
    // repeated or missing call changes the vector and fails the comparison.
    std::vector<bool> companyControls;
    // Starts as true, so finding it false proves that the page made the call.
    bool mainButtons = true;
    QString caption;
    void SetCompanyControlsEnabled(bool aEnabled) override { companyControls.push_back(aEnabled); }
    void SetMainButtonsEnabled(bool aEnabled) override { mainButtons = aEnabled; }
    void SetMainCaption(const QString &aCaption) override { caption = aCaption; }
};

// Gives each test a fresh company with seven accounts and a page on screen. Codes sort as text, so
// the chart runs 101, 3, 40, 402, 4021, 411, 512, and row numbers and the "first account" in the
// tests follow from that order.
class ChartPageTest : public ::testing::Test {
protected:
    // The search gets its time through a lambda that reads the member now at each call, so a test
    // that changes now changes the time the search sees.
    ChartPageTest() : typeAhead([this] { return now; }), page(company.ws(), host, typeAhead) {
        for (const char *code : {"101", "3", "40", "402", "4021", "411", "512"})
            company.AddChart(QString::fromLatin1(code), QStringLiteral("حساب ") + QString::fromLatin1(code));
        // The chart gets its order before the page is bound to it, and the page is in browse mode
        // before it is shown. The tests rely on this starting state: all seven rows visible and no
        // edit under way.
        chart().SetOrderPrimary();
        page.BindChart();
        page.SetAccountsBrowseMode(true);
        page.show();
        page.activateWindow();
        // Focus checks with hasFocus() and key events to the focused widget need an active window,
        // so the constructor waits for one instead of letting the tests race the window system.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    TTableChart &chart() { return *company.ws().TableChart; }
    QString current() { return chart().FldRdString(TTableChart::CODE); }
    // Counts what the grid's model shows, which a search narrows. company.Count("Chart") counts
    // the stored records instead; several tests compare the two to tell a hidden account from a
    // deleted one.
    int shownRows() { return page.ChartModel->rowCount(); }
    // Returns the stored name of an account, or "-" when the code is not there: MAX over no rows
    // still gives one row holding NULL, which COALESCE replaces. Being a query of its own, it
    // neither depends on the chart's cursor nor moves it.
    QString codeIn(const QString &aCode) {
        return company.Raw(QStringLiteral("SELECT COALESCE(MAX(NAME), '-') FROM \"Chart\" WHERE CODE = '%1'").arg(aCode));
    }
    // Picks the balloons out of all recorded prompts, in the order they came, since the last
    // scriptedPrompts().clear(). Message boxes are left out, so a test that must exclude those as
    // well looks at all().
    std::vector<RecordedPrompt> balloons() {
        std::vector<RecordedPrompt> out;
        for (const RecordedPrompt &p : scriptedPrompts().all())
            if (p.kind == RecordedPrompt::Balloon) out.push_back(p);
        return out;
    }
    // Sends real key events, so the text passes through the edit's input checks key by key and
    // textEdited is emitted, which setText would not do.
    void typeIn(QLineEdit *aEdit, const QString &aText) {
        aEdit->setFocus();
        QTest::keyClicks(aEdit, aText);
    }

    // The order of these members matters: page is built from company, host and typeAhead, and
    // typeAhead reads now. Declared last, the page is also destroyed first, while the things it
    // was given still exist.
    test::CompanyWithTables company;
    FakeHost host;
    double now = 45000.5;
    TypeAheadSearch typeAhead;
    ChartOfAccountsPage page;
};

// The three keys add up to "401" although a second passes after the first. No such account exists,
// so the chart stops at the next code, 402, which is the fourth in text order and therefore row 3.
TEST_F(ChartPageTest, TypeAheadFindsTheNearestAccountAndAPauseStartsAgain) {
    page.AccountGrid->setFocus();
    QTest::keyClick(page.AccountGrid, Qt::Key_4);
    now += 1 * kSecond;
    QTest::keyClicks(page.AccountGrid, QStringLiteral("01"));
    EXPECT_EQ(current(), "402");  // no 401: the next number after it
    EXPECT_EQ(page.AccountGrid->currentIndex().row(), 3);
    EXPECT_EQ(host.caption, "<401...>");
    EXPECT_EQ(page.DBAccNbr->text(), "402");  // the edits follow the chart

    // Three seconds are past the limit that one second stayed within. The old text is dropped, so
    // the key gives "3"; had it been kept, the search would have gone on with "4013".
    now += 3 * kSecond;
    QTest::keyClick(page.AccountGrid, Qt::Key_3);
    EXPECT_EQ(current(), "3");
    EXPECT_EQ(host.caption, "<3...>");
    EXPECT_EQ(typeAhead.FFlySearchString, "3");
}

// Covers both ways into the number edit. Typing "4a0.1-b" loses a, - and b and leaves "40.1";
// pasting must obey the same filter and the length limit too.
TEST_F(ChartPageTest, TheNumberKeepsOnlyDigitsAndFullStops) {
    page.AccCreateBtn->click();
    typeIn(page.DBAccNbr, QStringLiteral("4a0.1-b"));
    EXPECT_EQ(page.DBAccNbr->text(), "40.1");
    page.DBAccNbr->clear();
    // The text holds nine digits among three letters. Filtering comes before cutting: the first
    // eight characters, "x12y34z5", would leave just 12345, whereas the digits cut to eight give
    // 12345678.
    QApplication::clipboard()->setText(QStringLiteral("x12y34z56789"));
    page.DBAccNbr->paste();
    EXPECT_EQ(page.DBAccNbr->text(), "12345678");  // pasted text is filtered too, eight at most
    QTest::keyClick(page.DBAccNbr, Qt::Key_9);
    EXPECT_EQ(page.DBAccNbr->text(), "12345678");
}

// Runs the refusals and the successful saves through one page, one after the other. Records saved
// by a case stay for the later ones, so counts are compared with the value taken at the start of
// the same case.
TEST_F(ChartPageTest, SaveCases) {
    const struct Case {
        const char *name;
        bool rename;
        const char *number;  // typed on a new account; the current account's stays on a rename
        const char *accountName;
        const char *balloon;   // empty: saved
        const char *target;    // edit the balloon points at
    } cases[] = {
        {"empty number", false, "", "x", " لا يمكن ترك رقم الحساب فارغاً", "DBAccNbr"},
        {"empty name", false, "4011", "", "لا يمكن ترك إسم الحساب فارغاً", "DBAccName"},
        {"existing number", false, "411", "x", "لقد تمّ إدخال هذا الحساب مسبقاً، الرجاء إعادة الإدخال", "DBAccNbr"},
        {"new account", false, "4011", "Test", "", ""},
        {"rename", true, "", "Renamed", "", ""},
        {"rename to an empty name", true, "", "", "لا يمكن ترك إسم الحساب فارغاً", "DBAccName"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        host.companyControls.clear();
        // Puts every case on 402, the account the rename cases change. It also gives the last
        // check its meaning: the cursor has to move from 402 to reach 101.
        chart().findKey({"402"});
        const int before = company.Count("Chart");
        // A rename leaves the number alone and replaces the name; a new account fills in both. The
        // empty number and empty name are set as such, so the refusal comes from the click on
        // apply.
        if (c.rename) {
            page.AccModifyBtn->click();
            page.DBAccName->clear();
        } else {
            page.AccCreateBtn->click();
            page.DBAccNbr->setText(QString::fromUtf8(c.number));
        }
        page.DBAccName->setText(QString::fromUtf8(c.accountName));
        page.AccApplyBtn->click();
        const auto shown = balloons();
        // An empty balloon text means that the case must save. Otherwise exactly one balloon is
        // expected, pointing at the edit to correct, with the focus moved there.
        if (*c.balloon) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, QString::fromUtf8(c.balloon));
            EXPECT_EQ(shown[0].caption, "Warning");
            EXPECT_EQ(shown[0].icon, BalloonIcon::Warning);
            ASSERT_NE(shown[0].control, nullptr);
            EXPECT_EQ(shown[0].control->objectName(), QString::fromLatin1(c.target));
            EXPECT_TRUE(shown[0].control->hasFocus());
            EXPECT_TRUE(page.FShouldCreate || page.FshouldModify);  // the edit goes on
            EXPECT_TRUE(page.AccApplyBtn->isEnabled());
            EXPECT_EQ(company.Count("Chart"), before);
            // The refusal left the edit open, so it is cancelled here; the next case clicks create
            // or modify and needs the page back in browse mode.
            page.AccCancelBtn->click();
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_FALSE(page.FShouldCreate || page.FshouldModify);
            EXPECT_TRUE(page.AccCreateBtn->isEnabled());
            EXPECT_FALSE(page.DBAccNbr->isEnabled());
            EXPECT_EQ(host.companyControls, std::vector<bool>({false, true}));
            if (c.rename) {
                EXPECT_EQ(company.Count("Chart"), before);
                EXPECT_EQ(codeIn("402"), QString::fromUtf8(c.accountName));
            } else {
                EXPECT_EQ(company.Count("Chart"), before + 1);
                EXPECT_EQ(codeIn(QString::fromUtf8(c.number)), QString::fromUtf8(c.accountName));
            }
            // 101 is first in text order, ahead of 3 and 40.
            EXPECT_EQ(current(), "101");  // the save ends on the chart's first account
        }
    }
}

// The search leaves just 512 in view, so a duplicate check that looked through the shown rows
// would miss 411. The refusal proves that the whole chart is consulted, and the count of 7 that
// nothing was added.
TEST_F(ChartPageTest, AnExistingNumberIsRefusedAtSaveEvenWhileASearchShowsAnotherAccount) {
    // Replaces the search dialog with a function that returns the chosen code, so no modal window
    // opens.
    page.LaunchSearch = [] { return QStringLiteral("512"); };
    page.AccountSearchBtn->click();
    ASSERT_EQ(shownRows(), 1);
    page.AccCreateBtn->click();
    page.DBAccNbr->setText(QStringLiteral("411"));
    page.DBAccName->setText(QStringLiteral("again"));
    page.AccApplyBtn->click();
    ASSERT_EQ(balloons().size(), 1u);
    EXPECT_EQ(balloons()[0].text, QStringLiteral("لقد تمّ إدخال هذا الحساب مسبقاً، الرجاء إعادة الإدخال"));
    EXPECT_EQ(company.Count("Chart"), 7);
    EXPECT_EQ(shownRows(), 7);  // the refusal cancels the range
    EXPECT_TRUE(page.FShouldCreate);
}

// The number is checked when the focus leaves it, but just while an account is being created. The
// same existing number, 411, is therefore left twice: once browsing, without a balloon, and once
// creating, with one.
TEST_F(ChartPageTest, LeavingTheNumberWhileCreating) {
    // The edit is disabled while browsing and could not take the focus, so it is enabled by hand
    // to make the leaving happen.
    page.DBAccNbr->setEnabled(true);
    page.DBAccNbr->setText(QStringLiteral("411"));
    page.DBAccNbr->setFocus();
    page.AccountGrid->setEnabled(true);
    page.AccountGrid->setFocus();  // browsing: leaving does nothing
    EXPECT_TRUE(balloons().empty());

    page.AccCreateBtn->click();
    EXPECT_TRUE(page.DBAccNbr->hasFocus());
    QTest::keyClicks(page.DBAccNbr, QStringLiteral("411"));
    QTest::keyClick(page.DBAccNbr, Qt::Key_Return);  // Enter moves on, which leaves the number
    ASSERT_EQ(balloons().size(), 1u);
    EXPECT_EQ(balloons()[0].text, "account already exists");
    EXPECT_EQ(balloons()[0].control, page.DBAccNbr);
    EXPECT_TRUE(page.DBAccNbr->hasFocus());

    // 4012 is free, so Enter passes on to the name. The balloon count stays at 1, the one from
    // 411, which shows that no second one appeared.
    page.DBAccNbr->setText(QStringLiteral("4012"));
    QTest::keyClick(page.DBAccNbr, Qt::Key_Return);
    EXPECT_EQ(balloons().size(), 1u);
    EXPECT_TRUE(page.DBAccName->hasFocus());
    EXPECT_TRUE(page.AccApplyBtn->isEnabled());
}

// Follows one creation from browsing to cancel. The apply button changes its caption once both
// number and name are filled: after the number alone it still shows the first one.
TEST_F(ChartPageTest, TheApplyCaptionAndTheBrowseMode) {
    EXPECT_TRUE(page.AccCreateBtn->isEnabled());
    EXPECT_FALSE(page.AccApplyBtn->isEnabled());
    EXPECT_FALSE(page.DBAccName->isEnabled());
    EXPECT_EQ(page.AccountGrid->mode(), DataGrid::Mode::Browsing);

    page.AccCreateBtn->click();
    EXPECT_EQ(page.AccApplyBtn->text(), QStringLiteral("تدقيق"));
    EXPECT_TRUE(page.DBAccNbr->text().isEmpty());
    EXPECT_FALSE(host.mainButtons);
    EXPECT_FALSE(page.AccountGrid->isEnabled());
    EXPECT_EQ(page.AccountGrid->mode(), DataGrid::Mode::Editing);
    EXPECT_EQ(host.companyControls, std::vector<bool>({false}));
    typeIn(page.DBAccNbr, QStringLiteral("4013"));
    EXPECT_EQ(page.AccApplyBtn->text(), QStringLiteral("تدقيق"));
    typeIn(page.DBAccName, QStringLiteral("x"));
    EXPECT_EQ(page.AccApplyBtn->text(), QStringLiteral("موافقة"));

    // Cancelling has to undo everything the click on create switched: the host's buttons and
    // company controls, the grid's mode and the creating flag. The chart keeps its seven accounts.
    page.AccCancelBtn->click();
    EXPECT_FALSE(page.FShouldCreate);
    EXPECT_TRUE(host.mainButtons);
    EXPECT_EQ(host.companyControls, std::vector<bool>({false, true}));
    EXPECT_EQ(page.AccountGrid->mode(), DataGrid::Mode::Browsing);
    EXPECT_EQ(company.Count("Chart"), 7);
    EXPECT_EQ(page.DBAccNbr->text(), "101");  // back on the first account
}

TEST_F(ChartPageTest, RenamingKeepsTheNumber) {
    chart().findKey({"411"});
    EXPECT_EQ(page.DBAccNbr->text(), "411");
    page.AccModifyBtn->click();
    EXPECT_FALSE(page.DBAccNbr->isEnabled());
    EXPECT_TRUE(page.DBAccName->hasFocus());
    EXPECT_EQ(page.DBAccNbr->text(), "411");
    page.DBAccName->setText(QStringLiteral("الموردون"));
    page.AccApplyBtn->click();
    EXPECT_EQ(codeIn("411"), QStringLiteral("الموردون"));
    EXPECT_EQ(company.Count("Chart"), 7);
}

// The two balances lie in different years, 2022 and 2024, so a check limited to a single year
// would let one of the accounts go. Both must be refused with the one message and keep their
// names.
TEST_F(ChartPageTest, DeleteIsRefusedForAnAccountOfAnyYearsBalanceAndOtherwiseAsksNothing) {
    company.AddBalance({{2022, "411", "411", 10}, {2024, "512", "512", 5}});
    for (const char *used : {"411", "512"}) {
        SCOPED_TRACE(used);
        scriptedPrompts().clear();
        chart().findKey({QString::fromLatin1(used)});
        page.AccDelete->click();
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message),
                  QStringList({QStringLiteral("لا يمكن الالغاء فقد تمّ استعمال هذا الحساب في ميزان ")}));
        EXPECT_EQ(codeIn(QString::fromLatin1(used)), QStringLiteral("حساب ") + used);
    }
    // 4021 has no balance. It goes without a question, hence no prompt of any kind, and both the
    // stored record and the grid row disappear: 7 - 1 = 6.
    scriptedPrompts().clear();
    chart().findKey({"4021"});
    page.AccDelete->click();
    EXPECT_TRUE(scriptedPrompts().all().empty());
    EXPECT_EQ(codeIn("4021"), "-");
    EXPECT_EQ(shownRows(), 6);
}

// An empty answer from the search means nothing was chosen and leaves all seven rows. Choosing 411
// narrows the grid to one row, which survives a cancelled creation; a save lifts the range and
// shows 7 + 1 = 8.
TEST_F(ChartPageTest, ASearchShowsTheOneAccountUntilTheNextSave) {
    page.LaunchSearch = [] { return QString(); };
    page.AccountSearchBtn->click();
    EXPECT_EQ(shownRows(), 7);
    page.LaunchSearch = [] { return QStringLiteral("411"); };
    page.AccountSearchBtn->click();
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(page.DBAccNbr->text(), "411");
    page.AccCreateBtn->click();
    page.AccCancelBtn->click();
    EXPECT_EQ(shownRows(), 1);  // cancelling keeps the search
    page.AccCreateBtn->click();
    page.DBAccNbr->setText(QStringLiteral("4011"));
    page.DBAccName->setText(QStringLiteral("Test"));
    page.AccApplyBtn->click();
    EXPECT_EQ(shownRows(), 8);
}

// ---- the dialogs ----

// Runs aWork on the modal dialog once it is up.
void whenModal(std::function<void(QDialog *)> aWork) {
    // Call whenModal before launching the dialog: the launch blocks in its own event loop, and
    // this timer fires inside it. The work is captured by value because whenModal has returned by
    // then.
    QTimer::singleShot(0, [aWork] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        aWork(dialog);
        // Closes a dialog the work left open, so the blocked launch call returns. An ASSERT that
        // fails inside aWork leaves aWork alone and still arrives here.
        if (dialog->isVisible()) dialog->reject();
    });
}

// The first click on apply, with no name, must keep the dialog open and return the focus to the
// edit; the second, after typing, closes it with mrOk. The title is copied out so it can be
// checked after the launch returns.
TEST(AccountCreateDialog, RefusesAnEmptyNameAndGivesTheTypedOne) {
    QString title;
    whenModal([&](QDialog *d) {
        auto *form = qobject_cast<TFAcctCreate *>(d);
        ASSERT_NE(form, nullptr);
        title = form->windowTitle();
        EXPECT_EQ(form->layoutDirection(), Qt::RightToLeft);
        // Fixed, its buttons whole: no resize bar under them.
        EXPECT_EQ(test::DialogMisfits(*form), QStringList());
        form->BalanceApplyBtn->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList({QStringLiteral("لا يمكن ترك الإسم فارغاً")}));
        EXPECT_TRUE(form->AccountEdit->hasFocus());
        QTest::keyClicks(form->AccountEdit, QStringLiteral("Test"));
        form->BalanceApplyBtn->click();
    });
    const TStrModal created = TFAcctCreate::LaunchAccCreation(QStringLiteral("4011"));
    EXPECT_EQ(title, QStringLiteral("خلق الحساب الجديد 4011"));
    EXPECT_EQ(created.ModalResult, mrOk);
    EXPECT_EQ(created.Contents, "Test");

    whenModal([](QDialog *d) {
        auto *form = static_cast<TFAcctCreate *>(d);
        EXPECT_TRUE(form->AccountEdit->text().isEmpty());  // a new form each time
        QTest::keyClicks(form->AccountEdit, QStringLiteral("Kept?"));
        form->BalCancelBtn->click();
    });
    // The typed "Kept?" must not come back: a cancelled dialog answers mrAbort with empty
    // contents.
    const TStrModal cancelled = TFAcctCreate::LaunchAccCreation(QStringLiteral("4012"));
    EXPECT_EQ(cancelled.ModalResult, mrAbort);
    EXPECT_TRUE(cancelled.Contents.isEmpty());
}

// By the keys alone: Enter in the name moves on to «موافقة», and Enter there gives the name.
TEST(AccountCreateDialog, EnterTwiceGivesTheTypedName) {
    whenModal([](QDialog *d) {
        auto *form = static_cast<TFAcctCreate *>(d);
        QTest::keyClicks(form->AccountEdit, QStringLiteral("Bank"));
        QTest::keyClick(form->AccountEdit, Qt::Key_Return);
        // The first Enter must do no more than move the focus. Had it pressed a button as well,
        // the dialog would be closed by now.
        ASSERT_TRUE(form->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), form->BalanceApplyBtn);
        QTest::keyClick(form->BalanceApplyBtn, Qt::Key_Return);
    });
    const TStrModal created = TFAcctCreate::LaunchAccCreation(QStringLiteral("5121"));
    EXPECT_EQ(created.ModalResult, mrOk);
    EXPECT_EQ(created.Contents, "Bank");
}

// Four of the five codes contain "01", at the end (101, 401) or in the middle (4011, 6010); 512
// does not and has to drop out.
class AccountSearchDialog : public ::testing::Test {
protected:
    AccountSearchDialog() {
        for (const char *code : {"101", "401", "4011", "512", "6010"})
            company.AddChart(QString::fromLatin1(code), QStringLiteral("n") + QString::fromLatin1(code));
    }
    test::CompanyWithTables company;
};

TEST_F(AccountSearchDialog, FindsNumbersContainingTheTextAndGivesTheChosenOne) {
    // A QPointer turns null when its object is deleted, which lets the test see after the launch
    // that the dialog's table is gone.
    QPointer<TTableChart> own;
    whenModal([&](QDialog *d) {
        auto *form = qobject_cast<TFormSearch *>(d);
        ASSERT_NE(form, nullptr);
        own = form->TableChart;
        ASSERT_NE(own, nullptr);
        // The dialog works on a table object of its own, not on the workspace's open chart.
        EXPECT_NE(own.data(), company.ws().TableChart.get());
        EXPECT_EQ(form->AccountGrid->gridModel()->rowCount(), 5);  // the whole chart
        EXPECT_TRUE(form->FindBtn->isVisible());
        EXPECT_FALSE(form->FindBtn->isEnabled());
        EXPECT_FALSE(form->SelectBtn->isVisible());
        QTest::keyClicks(form->AccNameTxt, QStringLiteral("01"));
        EXPECT_TRUE(form->FindBtn->isEnabled());
        form->FindBtn->click();
        EXPECT_FALSE(form->FindBtn->isVisible());
        EXPECT_TRUE(form->SelectBtn->isVisible());
        GridModel *result = form->AccountGrid->gridModel();
        ASSERT_EQ(result->rowCount(), 4);  // 101, 401, 4011, 6010
        EXPECT_EQ(result->data(result->index(1, 0)).toString(), "401");
        EXPECT_EQ(result->data(result->index(1, 1)).toString(), "n401");
        // The matches stay in text order, 101, 401, 4011, 6010, so row 2 is the 4011 that the
        // launch returns.
        form->AccountGrid->setCurrentIndex(result->index(2, 0));
        form->SelectBtn->click();
    });
    EXPECT_EQ(TFormSearch::LaunchAccSearchFrm(), "4011");
    EXPECT_TRUE(own.isNull());  // freed when the dialog closed
}

// Quotes count as text to look for: read as SQL, the second entry would match all five accounts
// instead of none. With no match the select button stays hidden, so whenModal closes the dialog
// and the launch gives an empty string.
TEST_F(AccountSearchDialog, WithoutAMatchTheFindButtonStaysAndNothingIsChosen) {
    for (const QString &typed : {QStringLiteral("999"), QStringLiteral("' OR 1=1 --"), QStringLiteral("\"")}) {
        SCOPED_TRACE(typed.toStdString());
        whenModal([&](QDialog *d) {
            auto *form = static_cast<TFormSearch *>(d);
            QTest::keyClicks(form->AccNameTxt, typed);
            form->FindBtn->click();
            EXPECT_TRUE(form->FindBtn->isVisible());
            EXPECT_FALSE(form->SelectBtn->isVisible());
            EXPECT_TRUE(form->AccNameTxt->hasFocus());
            EXPECT_EQ(form->AccountGrid->gridModel()->rowCount(), 0);
        });
        EXPECT_EQ(TFormSearch::LaunchAccSearchFrm(), "");
        EXPECT_TRUE(scriptedPrompts().all().empty());
    }
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

// Deleting needs a current record, and there is none in an empty chart nor in a range without
// rows. Looking up a number is different: 401 is found although the range on 999 hides it, and the
// refused delete leaves it stored.
TEST(ChartAccounts, DeletingFromAnEmptyChartDoesNothing) {
    test::CompanyWithTables company;
    TTableChart &chart = *company.ws().TableChart;
    EXPECT_EQ(DeleteCurrentAccount(chart, *company.ws().TableBalance), ChartDeleteOutcome::NoAccount);
    EXPECT_FALSE(ChartHoldsAccount(chart, QStringLiteral("401")));
    company.AddChart(QStringLiteral("401"), QStringLiteral("x"));
    chart.SetOrderPrimaryKey(QStringLiteral("999"));  // a range that shows nothing
    EXPECT_TRUE(ChartHoldsAccount(chart, QStringLiteral("401")));
    EXPECT_EQ(DeleteCurrentAccount(chart, *company.ws().TableBalance), ChartDeleteOutcome::NoAccount);
    EXPECT_EQ(company.Count("Chart"), 1);
}

}  // namespace
}  // namespace zel
