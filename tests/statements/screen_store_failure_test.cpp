// A value typed into a statement screen that the company file does not take (a full disk, a write the
// engine refuses): told once, with the reason and what was kept, whichever way the cell is left; the
// cell shows what its record still holds, and the screen goes on and closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "cell_fixture.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "support/modal_prompts.h"
#include "support/scripted_prompts.h"
#include "support/small_disk.h"

using namespace zel;
using namespace zel::test;

namespace {

// Runs the event loop for about 100 ms, ten waits of 10 ms, so that work queued by a focus change
// or a closing window has been done before the test looks at its effects.
void Settle() {
    for (int i = 0; i < 10; ++i) QTest::qWait(10);
}

// Goes through the same registration and class lookup as the program does, for statement 53 of
// company type 'A'. The window has to be active, since focus changes reach only an active window.
// Gives null when no factory is registered or the window does not become active, so callers must
// test the result; the screen works on the company's context and must be destroyed before the
// company.
std::unique_ptr<StatementScreen> OpenStatement53(CellCompany &c) {
    RegisterBuiltStatementScreens();
    const StatementScreenFactory factory = FindStatementScreen(StatementScreenClass(53, QLatin1Char('A')));
    if (!factory) return nullptr;
    std::unique_ptr<StatementScreen> screen(factory(c.context(), nullptr));
    screen->show();
    QApplication::setActiveWindow(screen.get());
    if (!QTest::qWaitForWindowActive(screen.get())) return nullptr;
    Settle();
    return screen;
}

// Selecting the whole text first makes the typed text replace the old amount instead of joining
// it. The focus stays in the cell, so the new amount is still to be stored when this returns.
void TypeInto(TTasarihEdit2 *aCell, const QString &aText) {
    aCell->setFocus(Qt::TabFocusReason);
    Settle();
    aCell->selectAll();
    QTest::keyClicks(aCell, aText);
}

// FullDisk fills the disk that holds the company file; RefusedWrite adds a trigger that aborts
// each update of AccComponents.
enum class Failure { FullDisk, RefusedWrite };

// Ten runs, two failures by five ways of leaving, each on a company of its own. Each run first
// stores 1,000, then types 12,345, makes the file refuse it and leaves the cell.
TEST(ScreenStoreFailure, ATypedAmountNotStoredIsToldOnceHoweverTheCellIsLeft) {
    const QString cellCode = QStringLiteral("CH53_2_3");
    struct Way {
        const char *what;
        std::function<void(StatementScreen &, TTasarihEdit2 *)> leave;
    };
    // Tab, Enter and the click move between cells, while Escape and closing act on the window too,
    // so the steps after a leave cannot count on the screen still being visible.
    const Way ways[] = {
        {"Tab", [](StatementScreen &, TTasarihEdit2 *aCell) { QTest::keyClick(aCell, Qt::Key_Tab); }},
        {"Enter", [](StatementScreen &, TTasarihEdit2 *aCell) { QTest::keyClick(aCell, Qt::Key_Return); }},
        {"a click into another cell",
         [](StatementScreen &aScreen, TTasarihEdit2 *) {
             TTasarihEdit2 *other = aScreen.CellEdit(QStringLiteral("CH53_3_3"));
             QTest::mouseClick(other, Qt::LeftButton);
         }},
        {"Escape", [](StatementScreen &, TTasarihEdit2 *aCell) { QTest::keyClick(aCell, Qt::Key_Escape); }},
        {"the window closed", [](StatementScreen &aScreen, TTasarihEdit2 *) { aScreen.close(); }},
    };
    for (const Failure failure : {Failure::FullDisk, Failure::RefusedWrite}) {
        for (const Way &way : ways) {
            const bool full = failure == Failure::FullDisk;
            SCOPED_TRACE(std::string(full ? "a full disk, " : "a refused write, ") + way.what);
            // Declared before the company so that it is destroyed after it: the company's file
            // lies on this disk.
            std::unique_ptr<SmallDisk> disk;
            if (full) {
                disk = std::make_unique<SmallDisk>(4096);
                if (!disk->WhyNot().isEmpty()) {
                    ADD_FAILURE() << "no small disk: " << disk->WhyNot().toStdString();
                    // Records the failure and goes on to the next way; an ASSERT here would return
                    // from the whole test.
                    continue;
                }
            }
            CellCompany c(disk ? disk->path() : QString());
            std::unique_ptr<StatementScreen> screen = OpenStatement53(c);
            ASSERT_TRUE(screen);
            TTasarihEdit2 *cell = screen->CellEdit(cellCode);
            ASSERT_TRUE(cell);
            TypeInto(cell, QStringLiteral("1000"));
            QTest::keyClick(cell, Qt::Key_Tab);
            Settle();
            const QString stored = c.Raw(QStringLiteral("SELECT AMOUNT FROM AccComponents WHERE CODE = :p0"), {cellCode});
            // Amounts are kept in ten-thousandths: 1,000 x 10,000 = 10,000,000. This store also
            // proves that the cell's record exists, which the trigger needs, as it fires on
            // updates and not on inserts.
            ASSERT_EQ(stored, QStringLiteral("10000000"));
            TypeInto(cell, QStringLiteral("12345"));
            // The file starts refusing only after the typing, so the store that fails is the one
            // made by leaving the cell.
            if (full) disk->FillLeaving(0);
            else c.Raw(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON AccComponents BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            scriptedPrompts().clear();
            {
                // The scope spans the leave, the closing and the destruction of the screen, so a
                // failure told again by a later step is counted too.
                ModalPrompts modal;
                way.leave(*screen, cell);
                Settle();
                if (screen->isVisible()) {
                    // The screen after the message of a cell left: its figures are what is kept.
                    if (!cell->Model().Focused()) {
                        EXPECT_EQ(cell->text(), QStringLiteral("1,000"));
                        EXPECT_EQ(screen->CellEdit(QStringLiteral("CH53_SUM"))->text(), QStringLiteral("1,000"));
                    }
                    screen->reject();
                    Settle();
                }
                screen.reset();
                Settle();
            }
            const QStringList said = scriptedPrompts().texts(RecordedPrompt::Message);
            // None would mean an amount lost in silence, two that closing tried the store again
            // and told it again.
            ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
            if (full) {
                EXPECT_TRUE(said.front().contains(QStringLiteral("القرص ممتلئ"))) << said.front().toStdString();
                EXPECT_TRUE(said.front().contains(QStringLiteral("company.db"))) << said.front().toStdString();
                EXPECT_TRUE(said.front().contains(QStringLiteral("ولم يتغيّر شيء في الشركة"))) << said.front().toStdString();
            } else {
                EXPECT_TRUE(said.front().contains(QStringLiteral("refused"))) << said.front().toStdString();
            }
            EXPECT_EQ(c.Raw(QStringLiteral("SELECT AMOUNT FROM AccComponents WHERE CODE = :p0"), {cellCode}), stored);
        }
    }
}

// The screen run as its statement button runs it, a store failing as a cell is left, and the window
// closed or the program gone while that failure is being told: said once, and the program goes on
// with nothing of the screen left to touch.
TEST(ScreenStoreFailure, AScreenClosedOrGoneAsAFailedStoreIsToldLeavesCleanly) {
    // Stands in for the program's main window: it supplies the workspace and the parent, and runs
    // the screen modally.
    struct Host : StatementButtonHost {
        Host(TZelWorkspace &aWs, QWidget *aParent) : ws(aWs), parent(aParent) {}
        TZelWorkspace &Workspace() override { return ws; }
        QWidget *ParentWindow() override { return parent; }
        void RunModal(StatementScreen &aScreen) override {
            // exec() does not return until the screen closes, so the steps are queued before it
            // and run inside its event loop. With the screen as the timer's context, they are
            // dropped if it is destroyed first.
            QTimer::singleShot(50, &aScreen, [this, &aScreen] { steps(aScreen); });
            aScreen.exec();
        }
        TZelWorkspace &ws;
        QWidget *parent;
        std::function<void(StatementScreen &)> steps;
    };
    enum class End { Escape, WindowClosed, ProgramGoneDuringTheMessage, ClosedDuringTheMessage };
    const std::pair<End, const char *> ends[] = {
        {End::Escape, "Escape"},
        {End::WindowClosed, "the window closed"},
        {End::ProgramGoneDuringTheMessage, "the program gone during the message"},
        {End::ClosedDuringTheMessage, "the window closed during the message"},
    };
    for (const auto &[end, what] : ends) {
        SCOPED_TRACE(what);
        CellCompany c;
        c.ws().FCompanyType = QLatin1Char('A');
        scriptedPrompts().clear();
        ModalPrompts modal;
        // Turns null when the widget is deleted, so the delete after the run does nothing if the
        // steps have already deleted it.
        QPointer<QWidget> program = new QWidget;
        program->show();
        Host host(c.ws(), program);
        // The copy end = end is needed because a C++17 lambda cannot capture a structured binding
        // by name.
        host.steps = [&, end = end](StatementScreen &aScreen) {
            TTasarihEdit2 *cell = aScreen.CellEdit(QStringLiteral("CH53_2_3"));
            TypeInto(cell, QStringLiteral("123"));
            c.Raw(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON AccComponents BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            switch (end) {
            case End::Escape: QTest::keyClick(cell, Qt::Key_Escape); break;
            case End::WindowClosed: aScreen.close(); break;
            case End::ProgramGoneDuringTheMessage:
                // Queued before the key press, because the press does not return until the message
                // is over; the message's own event loop then runs the deletion while the failure
                // is being told.
                QTimer::singleShot(0, program, [&program] { delete program.data(); });
                QTest::keyClick(cell, Qt::Key_Tab);
                break;
            case End::ClosedDuringTheMessage:
                // The same order as above, but only the screen is closed and its parent window
                // stays.
                QTimer::singleShot(0, &aScreen, [&aScreen] { aScreen.reject(); });
                QTest::keyClick(cell, Qt::Key_Tab);
                break;
            }
        };
        ClickStatementButton(53, host);
        Settle();
        delete program.data();
        const QStringList said = scriptedPrompts().texts(RecordedPrompt::Message);
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(said.front().contains(QStringLiteral("refused"))) << said.front().toStdString();
        // The typed 123 must not have reached any record, whichever way the screen ended.
        EXPECT_EQ(c.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE AMOUNT <> 0")), QStringLiteral("0"));
    }
}

}  // namespace
