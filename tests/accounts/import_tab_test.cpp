// The import tab: the file's extension, the variant boxes, the grid of listed codes and the
// trial-balance grid let go and bound again on every path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "accounts/declaration_dates.h"
#include "accounts/import_tab.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// The company and its tables come from the base, so they exist before the tab is built on the
// workspace. The host callbacks capture this and write to the counters, which lets a test steer
// the year and see which steps the import reached.
struct Tab : CompanyWithTables {
    Tab() : tab(ws()) {
        // The base does not bind this table, so it is bound here and released in the destructor.
        ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        // Deleting first leaves one row for each of the two codes, whatever the new database
        // already holds.
        Exec(QStringLiteral("DELETE FROM \"ChartTemplate\" WHERE CODE IN ('401','512')"));
        Exec(QStringLiteral("INSERT INTO \"ChartTemplate\" (CODE, NAME) VALUES ('401', 'a'), ('512', 'b')"));
        // The prompts are shared between tests, so those of an earlier one are dropped.
        scriptedPrompts().clear();
        // In order: choose a file, ask for the year, let the grid go, bind it again, report the
        // import. No chooser is needed because most tests call ImportFile directly. The year is
        // read at the time of the call, so a test can change it between imports.
        tab.SetHost({nullptr, [this]() -> std::optional<int> { return year; }, [this] { ++detached; },
                     [this] { ++rebound; }, [this](const BalImportOutcome &o) { imported = o.year; }});
    }
    // Runs before the base destructor, so this table too is released while the company is current.
    ~Tab() { ws().TblAccCmpnt.reset(); }
    // f closes the file when it goes out of scope, so the bytes are written by the time the caller
    // has the path.
    QString Write(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QStringList Grid() {
        QStringList out;
        for (int r = 0; r < tab.ErrorGrid->rowCount(); ++r) out << tab.ErrorGrid->item(r, 0)->text();
        return out;
    }
    QTemporaryDir dir;
    ImportTab tab;
    // An empty value stands for a cancelled year dialog.
    std::optional<int> year = 2024;
    // detached and rebound count calls, but imported holds the year of the last import reported,
    // and 0 means there was none.
    int detached = 0, rebound = 0, imported = 0;
};

// Three accounts and a closing line that becomes no row. The two sides agree, 100 + 50 against
// 150. 7777 belongs to neither template code of the fixture, so it is the one that gets listed.
const QByteArray kFile = "40112 100 0 100 0\n40113 50 0 50 0\n7777 0 150 0 150\n!@#$%^&* 150 150 150 150\n";

TEST(ImportTab, StartsFlaggedUngroupedAndShowsTheSpinOnlyWhileGrouping) {
    Tab fx;
    EXPECT_TRUE(fx.tab.ChkImportNonTemp->isChecked());
    EXPECT_FALSE(fx.tab.importChbx->isChecked());
    EXPECT_EQ(fx.tab.ImportSpin->value(), 3);
    EXPECT_EQ(fx.tab.ImportSpin->minimum(), 3);
    EXPECT_EQ(fx.tab.ImportSpin->maximum(), 8);
    fx.tab.importChbx->setChecked(true);
    // The tab is never shown in this test, so isVisible would be false either way; isHidden tells
    // what the check box did.
    EXPECT_FALSE(fx.tab.ImportSpin->isHidden());
    fx.tab.importChbx->setChecked(false);
    EXPECT_TRUE(fx.tab.ImportSpin->isHidden());
}

TEST(ImportTab, GroupedFileIsImportedAndItsListedCodesShown) {
    Tab fx;
    fx.tab.importChbx->setChecked(true);
    // At four digits 40112 and 40113 fall together as 4011, while 7777 keeps its code.
    fx.tab.ImportSpin->setValue(4);
    fx.tab.ImportFile(fx.Write("b.Bal", kFile));
    EXPECT_EQ(fx.imported, 2024);
    // The first row of the grid is its heading, and the codes follow.
    EXPECT_EQ(fx.Grid(), (QStringList{QStringLiteral("جدول بالحسابات الغير واردة في التصاريح الرسمية"), "7777"}));
    // DEBIT is stored in ten-thousandths, so the division turns 1500000 into 150.0, the sum of 100
    // and 50. The inner SELECT puts the rows in line order before they are joined.
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT GROUP_CONCAT(ACCCODE || '=' || (DEBIT / 10000.0), ' ') FROM (SELECT * FROM \"Balance\" WHERE YEAR = 2024 ORDER BY LINE)")),
              QStringLiteral("4011=150.0 7777=0.0"));
    EXPECT_EQ(fx.ws().ComboInfo, QStringLiteral("2024"));
    EXPECT_EQ(fx.detached, 1);
    EXPECT_EQ(fx.rebound, 1);
}

TEST(ImportTab, AnEarlierYearLeavesTheWorkingYearAndItsDatesANewLatestYearTakesThem) {
    Tab fx;
    // These rows make 2024 the latest year with a balance, so 2022 comes before it and 2025 after
    // it.
    fx.AddBalance({{2024, "401", "401", 1, 0, 1, 0}, {2024, "512", "512", 0, 1, 0, 1}});
    fx.ws().ComboInfo = QStringLiteral("2024");
    LoadDeclarationDates(fx.ws(), 2024);
    fx.year = 2022;
    fx.tab.ImportFile(fx.Write("a.BAL", kFile));
    ASSERT_EQ(fx.imported, 2022);
    EXPECT_EQ(fx.ws().ComboInfo, QStringLiteral("2024"));
    EXPECT_EQ(fx.ws().DeclarationDates.Fiscal_Year_from, QDate(2024, 1, 1));

    // A year with stored dates keeps them when it becomes the working year.
    fx.ws().DeclarationDates.Fiscal_Year_from = QDate(2025, 4, 1);
    SaveDeclarationDates(fx.ws(), 2025);
    // Puts the dates of 2024 back in the workspace, so that 1 April 2025 below can only have been
    // loaded by the import.
    LoadDeclarationDates(fx.ws(), 2024);
    fx.year = 2025;
    fx.tab.ImportFile(fx.Write("b.BAL", kFile));
    ASSERT_EQ(fx.imported, 2025);
    EXPECT_EQ(fx.ws().ComboInfo, QStringLiteral("2025"));
    EXPECT_EQ(fx.ws().DeclarationDates.Fiscal_Year_from, QDate(2025, 4, 1));
}

// The import's progress dialog when it is on screen in the given phase.
QProgressDialog *progressShowing(const QString &aPhase) {
    // The import makes the dialog itself and hands out no pointer, so it is searched for among the
    // application's widgets. An empty phase matches every label and so finds the dialog in
    // whatever phase it is.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w);
            d && d->objectName() == QStringLiteral("ImportProgress") && d->isVisible() && d->labelText().startsWith(aPhase))
            return d;
    return nullptr;
}

TEST(ImportTab, ALargeFileShowsItsProgressAndCancelLeavesTheCompanyAsItWas) {
    Tab fx;
    fx.AddBalance({{2024, "401", "401", 1, 0, 1, 0}, {2024, "512", "512", 0, 1, 0, 1}});
    QByteArray bytes;
    // Accounts 401000 to 405999, each with equal sides, so the balance agrees and the import is
    // long enough for its progress to be seen.
    for (int i = 0; i < 5000; ++i) bytes += QByteArray::number(401000 + i) + " 2 2 0 0\n";
    bytes += "!@#$%^&* 0 0 0 0\n";
    const QString path = fx.Write("large.BAL", bytes);
    // Balance and Chart are counted together, as "rows/rows", so that anything a cancelled import
    // left in either would show.
    const QString before = fx.Raw(QStringLiteral("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM \"Chart\") FROM \"Balance\""));

    // Seen while reading, checking and writing; Cancel pressed once the first rows are written.
    QStringList seen;
    QTimer watch;
    // ImportFile does not return until the import ends, so this runs only when the import lets
    // events through. The contains test keeps each phase once, in the order first seen.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (const QString &phase : {QStringLiteral("قراءة الملف"), QStringLiteral("تدقيق الميزان"), QStringLiteral("كتابة الميزان")})
            if (progressShowing(phase) && !seen.contains(phase)) seen << phase;
        if (QProgressDialog *d = progressShowing(QStringLiteral("كتابة الميزان"))) d->cancel();
    });
    // With an interval of 0 the timer fires each time events are processed, so a short phase is
    // not missed.
    watch.start(0);
    fx.year = 2025;
    fx.tab.ImportFile(path);
    watch.stop();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("قراءة الملف"), QStringLiteral("تدقيق الميزان"), QStringLiteral("كتابة الميزان")}));
    EXPECT_EQ(fx.imported, 0);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{QStringLiteral("تم إلغاء الاستيراد، لم يتم تغيير أي شيء")});
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM \"Chart\") FROM \"Balance\"")), before);
    EXPECT_EQ(progressShowing(QString()), nullptr);
    // A cancelled import binds the grid again too.
    EXPECT_EQ(fx.rebound, 1);

    // Left alone, the same file is imported.
    fx.tab.ImportFile(path);
    EXPECT_EQ(fx.imported, 2025);
    // The 5000 new rows and the two of 2024, which an import for 2025 leaves in place.
    EXPECT_EQ(fx.Count(QStringLiteral("Balance")), 5002);
}

// A real click on the progress box's Cancel, or Escape on the box, in each phase of the import: the
// import stops there with nothing written, although the window's input is dropped while it runs.
TEST(ImportTab, CancelOrEscapeOnTheProgressBoxStopsTheImportInEveryPhase) {
    // The second item is the act on the box. The click goes to its push button, while Escape goes
    // to the native window, the way a real key press arrives.
    const std::pair<const char *, std::function<void(QProgressDialog *)>> stops[] = {
        {"Cancel", [](QProgressDialog *aBox) { QTest::mouseClick(aBox->findChild<QPushButton *>(), Qt::LeftButton); }},
        {"Escape", [](QProgressDialog *aBox) { QTest::keyClick(aBox->windowHandle(), Qt::Key_Escape); }},
    };
    // Two ways to stop in three phases make six runs, each with a new company, so no run can
    // profit from what another one left.
    for (const auto &[how, stop] : stops)
        for (const QString &phase : {QStringLiteral("قراءة الملف"), QStringLiteral("تدقيق الميزان"), QStringLiteral("كتابة الميزان")}) {
            SCOPED_TRACE(std::string(how) + " " + phase.toStdString());
            Tab fx;
            fx.AddBalance({{2024, "401", "401", 1, 0, 1, 0}});
            QByteArray bytes;
            for (int i = 0; i < 5000; ++i) bytes += QByteArray::number(401000 + i) + " 2 2 0 0\n";
            bytes += "!@#$%^&* 0 0 0 0\n";
            const QString path = fx.Write("large.BAL", bytes);
            const QString before = fx.Raw(QStringLiteral("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM \"Chart\") FROM \"Balance\""));
            int stopped = 0;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                // The box is the active window while shown, as a window manager makes it.
                if (QProgressDialog *shown = progressShowing(QString()); shown && QApplication::activeWindow() != shown)
                    QApplication::setActiveWindow(shown);
                // Null until the wanted phase is on screen, so the earlier phases pass
                // undisturbed.
                QProgressDialog *d = progressShowing(phase);
                if (!d || stopped) return;
                // Counted before the act, because sending input can process events and let the
                // timer in again; the guard above then returns.
                ++stopped;
                stop(d);
            });
            watch.start(0);
            fx.year = 2025;
            fx.tab.ImportFile(path);
            watch.stop();
            EXPECT_EQ(stopped, 1);
            EXPECT_EQ(fx.imported, 0);
            EXPECT_EQ(scriptedPrompts().texts(), QStringList{QStringLiteral("تم إلغاء الاستيراد، لم يتم تغيير أي شيء")});
            // Cancelling while rows are being written has to undo them, so the counts are compared
            // in that phase as well.
            EXPECT_EQ(fx.Raw(QStringLiteral("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM \"Chart\") FROM \"Balance\"")), before);
        }
}

// Enter, Return or Space typed on by habit while the progress box shows, in every phase, do not
// cancel a long import: only Escape and a click on Cancel do (above).
TEST(ImportTab, EnterOrSpaceOnTheProgressBoxLeaveTheImportRunning) {
    // Return and the Enter of the number pad are different keys in Qt, so both are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        Tab fx;
        QByteArray bytes;
        for (int i = 0; i < 5000; ++i) bytes += QByteArray::number(401000 + i) + " 2 2 0 0\n";
        bytes += "!@#$%^&* 0 0 0 0\n";
        const QString path = fx.Write("large.BAL", bytes);
        QStringList pressed;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QProgressDialog *shown = progressShowing(QString()); shown && QApplication::activeWindow() != shown)
                QApplication::setActiveWindow(shown);
            for (const QString &phase : {QStringLiteral("قراءة الملف"), QStringLiteral("تدقيق الميزان"), QStringLiteral("كتابة الميزان")})
                if (QProgressDialog *d = progressShowing(phase); d && !pressed.contains(phase)) {
                    // Noted before the key is sent, so a timer call that comes in meanwhile does
                    // not send it a second time for this phase.
                    pressed << phase;
                    // Typed on the box's window, as the window system delivers it.
                    QTest::keyClick(d->windowHandle(), key);
                }
        });
        watch.start(0);
        fx.year = 2025;
        fx.tab.ImportFile(path);
        watch.stop();
        // Without this the test would also pass if the box had never been seen and no key had been
        // sent.
        EXPECT_EQ(pressed, (QStringList{QStringLiteral("قراءة الملف"), QStringLiteral("تدقيق الميزان"), QStringLiteral("كتابة الميزان")}));
        EXPECT_EQ(fx.imported, 2025);
        EXPECT_TRUE(scriptedPrompts().texts().isEmpty()) << scriptedPrompts().texts().join('\n').toUtf8().constData();
        // One row for each account; the closing line adds none.
        EXPECT_EQ(fx.Raw(QStringLiteral("SELECT COUNT(*) FROM \"Balance\" WHERE YEAR = 2025")), QStringLiteral("5000"));
    }
}

// A click on Import, or Space on it, while an import runs starts nothing, then or after it.
TEST(ImportTab, PressingImportDuringAnImportStartsNoSecondOne) {
    // Both reach the button as real input, so they are subject to whatever the tab does to block
    // it during an import.
    const std::pair<const char *, std::function<void(QPushButton *)>> presses[] = {
        {"click", [](QPushButton *aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }},
        {"Space", [](QPushButton *aButton) { QTest::keyClick(aButton, Qt::Key_Space); }},
    };
    for (const auto &[how, press] : presses) {
        SCOPED_TRACE(how);
        Tab fx;
        const QString path = fx.Write("a.BAL", kFile);
        int chosen = 0, asked = 0;
        // Replaces the host set by the fixture, this time with a file chooser, since the import
        // starts from the button here. The two grid callbacks are left empty.
        fx.tab.SetHost({[&] {
                            ++chosen;
                            return path;
                        },
                        [&]() -> std::optional<int> {
                            // The user presses Import again while the year is taken and the file imported.
                            if (++asked == 1) press(fx.tab.ImportButton);
                            // Only the first question presses the button again. If that started a
                            // second import, chosen and asked would go to 2, and the second
                            // question would not press once more.
                            return 2024;
                        },
                        nullptr, nullptr, [&](const BalImportOutcome &o) { fx.imported = o.year; }});
        // The button has to be on screen and have the focus to get a real click or key.
        fx.tab.show();
        fx.tab.ImportButton->setFocus();
        press(fx.tab.ImportButton);
        // Delivers whatever input is still queued, so a press held back during the import would
        // start its second one here and be counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(fx.imported, 2024);
        EXPECT_EQ(chosen, 1);
        EXPECT_EQ(asked, 1);
    }
}

TEST(ImportTab, OtherExtensionsAreNotReadAndEveryStopBindsTheGridAgain) {
    Tab fx;
    // Only the extension is wrong, as the contents are those the other tests import. Elsewhere
    // .Bal, .BAL and .bal are all accepted, so case does not matter.
    fx.tab.ImportFile(fx.Write("b.dbf", kFile));
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{QStringLiteral("VEXA هذا الملف ليس ملف")});
    // The extension is checked before the grid is let go, so there is nothing to bind again.
    EXPECT_EQ(fx.detached, 0);

    fx.year.reset();  // the year dialog cancelled
    fx.tab.ImportFile(fx.Write("c.BAL", kFile));
    // Queues a no for the question about replacing the rows that 2024 is given below.
    scriptedPrompts().answer({false});
    fx.year = 2024;
    fx.AddBalance({{2024, "401", "401", 1, 0, 1, 0}});
    fx.tab.ImportFile(fx.Write("d.bal", kFile));  // replacement refused
    EXPECT_EQ(fx.imported, 0);
    // One for the cancelled year and one for the refused replacement; the wrong extension never
    // got that far.
    EXPECT_EQ(fx.detached, 2);
    EXPECT_EQ(fx.rebound, 2);
    // The row added above is still the only one.
    EXPECT_EQ(fx.Count(QStringLiteral("Balance")), 1);
}

}  // namespace

// An import reached with no company open (past the window's guards) says so and changes nothing.
TEST(ImportTab, AnImportWithNoCompanyOpenSaysSoAndGoesOn) {
    scriptedPrompts().clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.Bal"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kFile);
    // Closed so that the contents are complete before the import reads them.
    file.close();
    TZelWorkspace none;
    ImportTab tab(none);
    int imported = 0;
    // A year is given, so the import cannot end early for lack of one. The grid callbacks are
    // empty, as no grid is bound.
    tab.SetHost({nullptr, []() -> std::optional<int> { return 2024; }, nullptr, nullptr,
                 [&imported](const BalImportOutcome &) { ++imported; }});
    tab.ImportFile(path);
    // Asks for the recorded prompts of the message kind, which must be exactly this one.
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message),
              QStringList{QStringLiteral("لا توجد شركة مفتوحة لاستيراد الميزان إليها، لم يتم تغيير أي شيء")});
    // imported counts calls here, unlike the year kept by the fixture above.
    EXPECT_EQ(imported, 0);
}
