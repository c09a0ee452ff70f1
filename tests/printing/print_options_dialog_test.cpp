/*
 * Tests the print options dialog in its two modes, printing and importing a balance, against a
 * company with balances for 2021 to 2023. Some tests build the dialog directly and drive its
 * controls; others go through LaunchPrintOption, which blocks until the dialog ends, so their user
 * actions are queued first with whenDialogShows. Results are read from three places: the returned
 * modal result and year, the shared settings behind PrintRun(), and the prompts recorded by
 * scriptedPrompts(). The settings outlive a single test, so the test class resets them on both
 * sides.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "accounts/company_fixture.h"
#include "core/company/print_run_settings.h"
#include "printing/print_options.h"
#include "support/dialog_fit.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

class PrintOptionsDialogTest : public ::testing::Test {
protected:
    PrintOptionsDialogTest() {
        // PrintRun() hands out shared settings, so a value left by an earlier test would show up
        // here. Several tests rely on PrintYear starting empty to prove that a refused OK wrote
        // nothing.
        PrintRun() = PrintRunSettings{};
        // One balance line for each of three years. The year box is expected to list these three
        // and to open on 2023, the latest, so changing the years here changes the expectations
        // below.
        company.AddBalance({{2021, "4011", "401", 1}, {2022, "4011", "401", 1}, {2023, "4011", "401", 1}});
        definition.DBMnName = QStringLiteral("سمير");
        definition.DBMnRef = QStringLiteral("مدير");
        definition.DbMnTasjil = QStringLiteral("4455");
    }
    ~PrintOptionsDialogTest() override { PrintRun() = PrintRunSettings{}; }

    test::CompanyWithTables company;
    CompanyDefinition definition;
};

// Every named control of the dialog with whether it shows.
std::vector<std::pair<QString, bool>> shown(TFPrintOption &aDialog) {
    // The order matters: the import mode test compares the whole result with a list written in
    // this same order.
    const QWidget *controls[] = {aDialog.YearLabel,     aDialog.WhichYearComboBox, aDialog.FromLabel,
                                 aDialog.FromDate,      aDialog.ToLabel,           aDialog.ToDate,
                                 aDialog.ChBxPrintBlank, aDialog.ChBxAddAccNotXacted, aDialog.DepthGret3Digit,
                                 aDialog.SignPanel,     aDialog.PrtOkBtn,          aDialog.BtnCancelPrint};
    std::vector<std::pair<QString, bool>> result;
    // A control without an object name is reported by its caption through an unchecked cast, so an
    // unnamed control added to the array must be a QLabel. isVisible() also depends on the
    // parents, so the dialog has to be shown before this is called.
    for (const QWidget *w : controls)
        result.emplace_back(w->objectName().isEmpty() ? static_cast<const QLabel *>(w)->text() : w->objectName(),
                            w->isVisible());
    return result;
}

TEST_F(PrintOptionsDialogTest, PrintModeShowsEveryControlWithItsCaption) {
    TFPrintOption dialog(false, company.ws(), definition);
    dialog.show();
    for (const auto &[name, visible] : shown(dialog)) EXPECT_TRUE(visible) << name.toStdString();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("طبع البيانات"));
    EXPECT_EQ(dialog.YearLabel->text(), QStringLiteral("طبع البيانات لسنة"));
    EXPECT_EQ(dialog.FromLabel->text(), QStringLiteral("السنة المالية من"));
    EXPECT_EQ(dialog.ToLabel->text(), QStringLiteral("الى"));
    EXPECT_EQ(dialog.ChBxPrintBlank->text(), QStringLiteral("طبع نموذج بيان فارغ"));
    EXPECT_EQ(dialog.ChBxAddAccNotXacted->text(), QStringLiteral("إضافة الحسابات الغير واردة في الميزان الى تصريح رقم 15"));
    EXPECT_EQ(dialog.DepthGret3Digit->text(), QStringLiteral("طبع حسابات الميزان كما إدخلت الميزان"));
    EXPECT_EQ(dialog.PrtOkBtn->text(), QStringLiteral("موافقة"));
    EXPECT_EQ(dialog.BtnCancelPrint->text(), QStringLiteral("مغادرة"));
    QStringList signCaptions;
    // The labels come back in child order, so this comparison covers the sequence of the captions
    // as well as their wording.
    for (const QLabel *label : dialog.SignPanel->findChildren<QLabel *>()) signCaptions << label->text();
    EXPECT_EQ(signCaptions, (QStringList{QStringLiteral("إسم الموقع عن الشركة"), QStringLiteral("الصفة"),
                                         QStringLiteral("رقم التسجيل"), QStringLiteral("التاريخ")}));
    // Each picker's text is compared with its own date formatted as day/month/year, which checks
    // the display format without fixing the dates themselves.
    for (const QDateEdit *picker : {dialog.FromDate, dialog.ToDate, dialog.CompSignDate})
        EXPECT_EQ(picker->text(), picker->date().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(dialog.WhichYearComboBox->isEditable());
    EXPECT_EQ(dialog.WhichYearComboBox->maxVisibleItems(), 20);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // The mask joins both flags, so the check fails if either one is set.
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));

    // What the opening put into the controls.
    EXPECT_EQ(dialog.WhichYearComboBox->currentText(), QStringLiteral("2023"));
    EXPECT_EQ(dialog.WhichYearComboBox->count(), 3);
    EXPECT_EQ(dialog.FromDate->date(), QDate(2023, 1, 1));
    EXPECT_EQ(dialog.ToDate->date(), QDate(2023, 12, 31));
    EXPECT_EQ(dialog.CompSignDate->date(), QDate::currentDate());
    EXPECT_EQ(dialog.CompSignature->text(), QStringLiteral("سمير"));
    EXPECT_EQ(dialog.CompPost->text(), QStringLiteral("مدير"));
    EXPECT_EQ(dialog.CompSignRegist->text(), QStringLiteral("4455"));
}

TEST_F(PrintOptionsDialogTest, RegistrationTakesNineDigitsAtMost) {
    TFPrintOption dialog(false, company.ws(), definition);
    dialog.CompSignRegist->clear();
    // Real key events are needed, because text set from code does not pass through a validator. Of
    // the twelve keys, the letter and the dash are dropped, leaving ten digits, 1234567890; the
    // tenth, 0, is refused as well.
    QTest::keyClicks(dialog.CompSignRegist, QStringLiteral("12a3-4567890"));
    EXPECT_EQ(dialog.CompSignRegist->text(), QStringLiteral("123456789"));
}

TEST_F(PrintOptionsDialogTest, ImportModeShowsTheYearChooserAndTheButtonsOnly) {
    TFPrintOption dialog(true, company.ws(), definition);
    dialog.show();
    // The first caption differs from print mode, where the same label speaks of printing. The
    // unnamed labels appear by their text, the other controls by object name.
    const std::vector<std::pair<QString, bool>> expected = {
        {QStringLiteral("ميزان لسنة"), true}, {QStringLiteral("WhichYearComboBox"), true},
        {QStringLiteral("السنة المالية من"), false}, {QStringLiteral("FromDate"), false},
        {QStringLiteral("الى"), false}, {QStringLiteral("ToDate"), false},
        {QStringLiteral("ChBxPrintBlank"), false}, {QStringLiteral("ChBxAddAccNotXacted"), false},
        {QStringLiteral("DepthGret3Digit"), false}, {QStringLiteral("SignPanel"), false},
        {QStringLiteral("PrtOkBtn"), true}, {QStringLiteral("BtnCancelPrint"), true}};
    EXPECT_EQ(shown(dialog), expected);
    // It asks the year of a balance file, not of a print run.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("إستقدام الحسابات من VEXA"));
}

// In either mode the dialog keeps its size, its buttons whole: no resize bar under them.
TEST_F(PrintOptionsDialogTest, TheDialogIsFixedWithItsButtonsWhole) {
    for (const bool forImport : {false, true}) {
        SCOPED_TRACE(forImport ? "import" : "print");
        TFPrintOption dialog(forImport, company.ws(), definition);
        dialog.show();
        // Waits until the window is really on screen, so that the sizes are measured after layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(test::DialogMisfits(dialog), QStringList());
    }
}

// Runs aAct on the modal dialog once it is up.
void whenDialogShows(std::function<void(TFPrintOption &)> aAct) {
    // The zero timer fires when an event loop next runs, which here is the dialog's own modal
    // loop, so this must be called before LaunchPrintOption. The action is captured by value
    // because the function has returned by then.
    QTimer::singleShot(0, [aAct] {
        auto *dialog = qobject_cast<TFPrintOption *>(QApplication::activeModalWidget());
        // A failed assertion leaves just this lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        aAct(*dialog);
    });
}

// A year typed as the user types it, and the first Enter, or the first click on OK, ends the dialog
// with that year: no list opened by the typing takes the key or the click.
TEST_F(PrintOptionsDialogTest, TheFirstEnterOrOkAfterTypingAYearEndsTheDialog) {
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "OK");
        int presses = 0;
        // presses is captured by reference here and in the nested timer, so it has to stay alive
        // until that timer has fired.
        whenDialogShows([&presses, enter](TFPrintOption &d) {
            QLineEdit *edit = d.WhichYearComboBox->lineEdit();
            // Selecting the preset year first makes the typed digits replace it rather than join
            // it.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("2022"));
            ++presses;
            // Enter goes to whichever widget holds the focus, as it would from a keyboard, so a
            // list that had taken the focus would receive it. The edit is the fallback when
            // nothing has the focus.
            if (enter) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : edit, Qt::Key_Return);
            else QTest::mouseClick(d.PrtOkBtn, Qt::LeftButton);
            // A second press, should the first have been lost.
            QTimer::singleShot(200, [&presses] {
                // If the first press worked, no such dialog is modal any more and the count stays
                // at 1. If it was lost, this click closes the dialog so the test can go on, and
                // the count of 2 makes it fail.
                if (auto *still = qobject_cast<TFPrintOption *>(QApplication::activeModalWidget())) {
                    ++presses;
                    still->PrtOkBtn->click();
                }
            });
        });
        const TIntModal result = TFPrintOption::LaunchPrintOption(true, company.ws(), definition);
        EXPECT_EQ(result.ModalResult, 1);
        EXPECT_EQ(result.Contents, 2022);
        EXPECT_EQ(presses, 1);
        // Outlasts the 200 ms timer, so it fires while presses still exists and cannot act on the
        // dialog of the next pass.
        QTest::qWait(250);
    }
}

TEST_F(PrintOptionsDialogTest, ConfirmingInImportModeWritesTheSettingsButLeavesTheWorkingYearToTheImport) {
    // A year other than the 2022 chosen below, so that a write to ComboInfo by the dialog would be
    // noticed.
    company.ws().ComboInfo = QStringLiteral("2023");
    whenDialogShows([](TFPrintOption &d) {
        // This box and the signing date are hidden in import mode, yet their values are expected
        // in the settings after OK.
        d.DepthGret3Digit->setChecked(true);
        d.CompSignDate->setDate(QDate(2024, 3, 5));
        d.WhichYearComboBox->setCurrentText(QStringLiteral("2022"));
        d.PrtOkBtn->click();
    });
    const TIntModal result = TFPrintOption::LaunchPrintOption(true, company.ws(), definition);
    EXPECT_EQ(result.ModalResult, 1);
    EXPECT_EQ(result.Contents, 2022);
    const PrintRunSettings &run = PrintRun();
    EXPECT_EQ(run.PrintYear, QStringLiteral("2022"));
    EXPECT_TRUE(run.PrintDepthGret3Digit);
    // The year typed is checked as on leaving the box before OK, so the period is its own; the hidden
    // controls write what they hold.
    EXPECT_EQ(run.PrintFromDate, QStringLiteral("2022/01/01"));
    EXPECT_EQ(run.PrintToDate, QStringLiteral("2022/12/31"));
    EXPECT_EQ(run.PrintCompSignature, QStringLiteral("سمير"));
    EXPECT_EQ(run.PrintCompPost, QStringLiteral("مدير"));
    EXPECT_EQ(run.PrintCompSignRegist, QStringLiteral("4455"));
    // The signing date is stored day first, so 5 March 2024 becomes 05/03/2024, while the period
    // dates above are stored year first.
    EXPECT_EQ(run.PrintCompSignDate, QStringLiteral("05/03/2024"));
    EXPECT_FALSE(run.PrintBlankForm);
    EXPECT_FALSE(run.PrintAddAccNotXacted);
    EXPECT_EQ(company.ws().ComboInfo, QStringLiteral("2023"));
}

TEST_F(PrintOptionsDialogTest, CancelEndsWithoutASetting) {
    // Values set beforehand tell a kept setting from a changed one. After the cancel the year is
    // still 2019, but the blank form flag has gone from true to false, so launching the dialog
    // resets that flag even when it is not confirmed.
    PrintRun().PrintYear = QStringLiteral("2019");
    PrintRun().PrintBlankForm = true;
    whenDialogShows([](TFPrintOption &d) {
        d.WhichYearComboBox->setCurrentText(QStringLiteral("2022"));
        d.BtnCancelPrint->click();
    });
    const TIntModal result = TFPrintOption::LaunchPrintOption(false, company.ws(), definition);
    EXPECT_NE(result.ModalResult, 1);
    EXPECT_EQ(PrintRun().PrintYear, QStringLiteral("2019"));
    EXPECT_FALSE(PrintRun().PrintBlankForm);
    // In print mode a cancelled dialog leaves ComboInfo at "0", unlike the import run above, where
    // it kept its year.
    EXPECT_EQ(company.ws().ComboInfo, QStringLiteral("0"));
    EXPECT_TRUE(test::scriptedPrompts().texts().isEmpty());
}

TEST_F(PrintOptionsDialogTest, ARefusedYearAtOkKeepsTheDialogAndTheUsersEntries) {
    TFPrintOption dialog(false, company.ws(), definition);
    dialog.show();
    dialog.ChBxPrintBlank->setChecked(true);
    dialog.ChBxAddAccNotXacted->setChecked(true);
    // A date unlike today's, which the dialog opens with, so a refill of the controls after the
    // refusal would be caught.
    dialog.CompSignDate->setDate(QDate(2024, 2, 29));
    dialog.WhichYearComboBox->setCurrentText(QStringLiteral("2080"));
    dialog.PrtOkBtn->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(test::scriptedPrompts().texts(), QStringList{QStringLiteral("سنة غير صالحة")});
    // The refusal puts the year box back to 2023 but leaves the other entries alone, and PrintYear
    // stays empty because nothing was written.
    EXPECT_EQ(dialog.WhichYearComboBox->currentText(), QStringLiteral("2023"));
    EXPECT_TRUE(dialog.ChBxPrintBlank->isChecked());
    EXPECT_TRUE(dialog.ChBxAddAccNotXacted->isChecked());
    EXPECT_EQ(dialog.CompSignDate->date(), QDate(2024, 2, 29));
    EXPECT_TRUE(PrintRun().PrintYear.isEmpty());
}

// Leaving the year box for another control checks the year; a click on OK that took the focus
// from the box runs that check before OK.
TEST_F(PrintOptionsDialogTest, LeavingTheYearBoxChecksTheYearBeforeOk) {
    TFPrintOption dialog(false, company.ws(), definition);
    dialog.show();
    // Focus changes take effect in an active window, and this test depends on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.WhichYearComboBox->setFocus();
    dialog.WhichYearComboBox->setCurrentText(QStringLiteral("2080"));
    dialog.DepthGret3Digit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // 2080 passes the check made on leaving the box, which moves the period to that year without a
    // prompt. The refusal in the previous test comes from OK, so the two checks have different
    // limits.
    EXPECT_EQ(dialog.FromDate->date(), QDate(2080, 1, 1));
    EXPECT_TRUE(test::scriptedPrompts().texts().isEmpty());

    dialog.WhichYearComboBox->setFocus();
    dialog.WhichYearComboBox->setCurrentText(QStringLiteral("1975"));
    // click() does not move the focus as a real mouse press does, so the focus is moved by hand
    // first.
    dialog.PrtOkBtn->setFocus(Qt::MouseFocusReason);
    dialog.PrtOkBtn->click();  // before the event loop turns
    // The prompt is there although no events were processed since the focus moved, so OK ran the
    // check itself. A single text also shows that 2080 raised none earlier.
    EXPECT_EQ(test::scriptedPrompts().texts(), QStringList{QStringLiteral("يجب تحديد السنة")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(PrintRun().PrintYear.isEmpty());
    EXPECT_EQ(dialog.WhichYearComboBox->currentText(), QStringLiteral("2023"));
    EXPECT_TRUE(dialog.WhichYearComboBox->hasFocus());
    QCoreApplication::processEvents();
    // Still one prompt after the event loop has turned: the check already made for OK is not
    // repeated.
    EXPECT_EQ(test::scriptedPrompts().texts().size(), 1);

    // The way out checks nothing.
    dialog.WhichYearComboBox->setCurrentText(QString());
    // The box is empty here, yet moving to the cancel button adds no prompt, even after events are
    // processed.
    dialog.BtnCancelPrint->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::scriptedPrompts().texts().size(), 1);
}

// A year picked from the box's list shows its period at once, the focus still in the box; so does
// the next year picked, and the print run takes the year shown with its period.
TEST_F(PrintOptionsDialogTest, AYearPickedFromTheListShowsItsPeriodAtOnce) {
    TFPrintOption dialog(false, company.ws(), definition);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QComboBox *years = dialog.WhichYearComboBox;
    ASSERT_TRUE(years->hasFocus());
    // Neither year is the 2023 the box opens on, so both picks are real changes.
    for (const int year : {2021, 2022}) {
        SCOPED_TRACE(year);
        years->showPopup();
        QAbstractItemView *list = years->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        // The row is looked up by text, so the test does not depend on the order of the years in
        // the list. Return then commits the row as a user would.
        list->setCurrentIndex(list->model()->index(years->findText(QString::number(year)), 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(years->currentText(), QString::number(year));
        // With the focus still in the box, the new period cannot have come from the check made on
        // leaving it.
        EXPECT_TRUE(years->hasFocus());
        EXPECT_EQ(dialog.FromDate->date(), QDate(year, 1, 1));
        EXPECT_EQ(dialog.ToDate->date(), QDate(year, 12, 31));
    }
    EXPECT_TRUE(test::scriptedPrompts().texts().isEmpty());
    dialog.PrtOkBtn->click();
    // The settings take the last year picked, 2022, with its own first and last day.
    EXPECT_EQ(PrintRun().PrintYear, QStringLiteral("2022"));
    EXPECT_EQ(PrintRun().PrintFromDate, QStringLiteral("2022/01/01"));
    EXPECT_EQ(PrintRun().PrintToDate, QStringLiteral("2022/12/31"));
}

TEST_F(PrintOptionsDialogTest, AnUnreadableBalanceEndsAsCancelledWithTheEngineMessage) {
    // Without the Balance table the years cannot be read. No user action is queued, since the
    // launch is expected to return by itself; a dialog that did open would wait for input.
    company.Exec(QStringLiteral("DROP TABLE \"Balance\""));
    PrintRun().PrintYear = QStringLiteral("2019");
    const TIntModal result = TFPrintOption::LaunchPrintOption(false, company.ws(), definition);
    EXPECT_NE(result.ModalResult, 1);
    // Has to stop the test on failure, because first() below needs a non-empty list.
    ASSERT_EQ(test::scriptedPrompts().texts().size(), 1);
    // Looks for the table name alone, so the test does not hang on the engine's exact wording.
    EXPECT_TRUE(test::scriptedPrompts().texts().first().contains(QStringLiteral("Balance")))
        << test::scriptedPrompts().texts().first().toStdString();
    EXPECT_EQ(PrintRun().PrintYear, QStringLiteral("2019"));
}

}  // namespace
}  // namespace zel
