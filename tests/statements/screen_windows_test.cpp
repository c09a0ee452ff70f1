// The statement screens as windows: each opens within a laptop's screen, its close box in reach, and
// scrolls what does not fit; the partners' statements 47 and 48 and the professionals' statement 37
// of an exempt establishment put their totals under the columns they add and open on the first name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "cell_fixture.h"
#include "platform/ui/screen_fonts.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/a47.h"
#include "statements/screens/ch25.h"
#include "statements/screens/ch53.h"
#include "statements/screens/statement_dispatch.h"
#include "support/screen_size.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

// Every screen every company type opens, on a 1,366 x 768 screen in the program's font: the window
// within the screen's free area with its frame; on each page one scroll bar at most each way, each in
// sight, and every cell brought into sight through them; and the close box closes it.
TEST(StatementScreenWindows, EveryScreenFitsALaptopScreenScrollsOneWayEachAndClosesFromItsCloseBox) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    scriptedPrompts();
    CellCompany c;
    RegisterBuiltStatementScreens();
    int opened = 0;
    for (int type = 0; type < 6; ++type) {
        c.ws().FCompanyType = QLatin1Char(kCompanyTypes[type]);
        std::set<QString> classes;
        for (const StatementButtonEntry &entry : StatementButtonTable())
            if (const char *screen = entry.Screens[size_t(type)]; screen && *screen) classes.insert(QString::fromLatin1(screen));
        for (const QString &name : classes) {
            SCOPED_TRACE(std::string(1, kCompanyTypes[type]) + " " + name.toStdString());
            const StatementScreenFactory factory = FindStatementScreen(name);
            ASSERT_TRUE(factory);
            QPointer<StatementScreen> screen(factory(c.context(), nullptr));
            ASSERT_TRUE(screen);
            screen->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.data()));
            QCoreApplication::processEvents();
            EXPECT_EQ(WindowMisfits(*screen).join(QStringLiteral("; ")).toStdString(), "");
            for (int page = 1; screen->PageControl() && page < screen->PageControl()->count(); ++page) {
                SCOPED_TRACE(page);
                screen->PageControl()->setCurrentIndex(page);
                QCoreApplication::processEvents();
                EXPECT_EQ(WindowMisfits(*screen).join(QStringLiteral("; ")).toStdString(), "");
            }
            // The window manager's close request, as a click on the close box sends it.
            screen->windowHandle()->close();
            QCoreApplication::processEvents();
            EXPECT_FALSE(screen->isVisible());
            delete screen.data();
            ++opened;
        }
    }
    EXPECT_GT(opened, 100);
}

// Tab through the lines of a window wider than the screen (statement 48) and through a scroll box
// wider than its window (statement 25): each cell Tab reaches is scrolled whole into sight, on the
// screen, whichever way the view has to move, right to left as the lines read or back to the next line.
TEST(StatementScreenWindows, TabScrollsEachCellItReachesIntoSight) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
    scriptedPrompts();
    CellCompany c;
    struct Case {
        char type;
        std::function<StatementScreen *()> make;
        int tabs;
    };
    const Case cases[] = {
        {'B', [&c] { return new TFA48(c.context()); }, 20},
        {'C', [&c] { return new TFCh25(c.context()); }, 24},
    };
    for (const Case &k : cases) {
        c.ws().FCompanyType = QLatin1Char(k.type);
        std::unique_ptr<StatementScreen> screen(k.make());
        SCOPED_TRACE(screen->objectName().toStdString());
        screen->show();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        const QRect room = screen->screen()->availableGeometry();
        QStringList unseen;
        for (int i = 0; i < k.tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget *cell = QApplication::focusWidget();
            ASSERT_TRUE(cell && screen->isAncestorOf(cell));
            bool seen = room.contains(QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size()));
            for (QWidget *w = cell->parentWidget(); w != screen.get(); w = w->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(w))
                    seen = seen && scroll->viewport()->rect().contains(QRect(cell->mapTo(scroll->viewport(), QPoint(0, 0)), cell->size()));
            if (!seen) unseen << cell->objectName();
        }
        EXPECT_EQ(unseen.join(QLatin1Char(' ')).toStdString(), "");
        screen->reject();
    }
}

// The totals line of statements 47 and 48 of a partnership and of statement 37 of an exempt
// establishment (its statement-53 screen) stands under the columns it adds, past the names, as the
// printed pages have it; the window opens with the focus in the first name, which is also where Tab
// starts, and not on the read-only headings.
TEST(StatementScreenWindows, PartnersAndProfessionalsTotalsStandUnderTheirColumnsAndTheFirstNameHasTheFocus) {
    scriptedPrompts();
    CellCompany c;
    struct Total {
        const char *total, *column, *heading;
    };
    struct Case {
        char type;
        std::function<StatementScreen *()> make;
        const char *firstName;
        std::vector<Total> totals;
    };
    const Case cases[] = {
        {'B', [&c] { return new TFA47(c.context()); }, "A47_1_1",
         {{"Sum1", "A47_15_3", "Column3"}, {"Sum2", "A47_15_4", "Column4"}, {"Sum3", "A47_15_5", "Column5"},
          {"Sum4", "A47_15_6", "Column6"}, {"Sum5", "A47_15_7", "Column7"}}},
        {'B', [&c] { return new TFA48(c.context()); }, "A48_1_1",
         {{"Sum1", "A48_14_3", "Column3"}, {"Sum2", "A48_14_4", "Column4"}, {"Sum3", "A48_14_5", "Column5"},
          {"Sum4", "A48_14_6", "Column6"}, {"Sum5", "A48_14_7", "Column7"}, {"Sum6", "A48_14_8", "Column8"}}},
        {'J', [&c] { return new TFCH53(c.context()); }, "CH53_2_1", {{"CH53_SUM", "CH53_17_3", "Column4"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.firstName);
        c.ws().FCompanyType = QLatin1Char(k.type);
        std::unique_ptr<StatementScreen> screen(k.make());
        screen->resize(2600, 1000);  // every column in sight
        screen->show();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        QCoreApplication::processEvents();
        const auto span = [&screen](const char *aName) {
            const TTasarihEdit2 *edit = screen->CellEdit(QLatin1String(aName));
            EXPECT_TRUE(edit && edit->isVisible()) << aName;
            return edit ? QRect(edit->mapTo(screen.get(), QPoint(0, 0)), edit->size()) : QRect();
        };
        const QRect name = span(k.firstName);
        for (const Total &t : k.totals) {
            SCOPED_TRACE(t.total);
            const QRect total = span(t.total), column = span(t.column), heading = span(t.heading);
            EXPECT_EQ(column.left(), heading.left());
            EXPECT_GE(total.left(), column.left());
            EXPECT_LE(total.right(), column.right());
            EXPECT_GT(total.top(), column.bottom());
            EXPECT_GT(name.left(), total.right());
        }
        TTasarihEdit2 *first = screen->CellEdit(QLatin1String(k.firstName));
        EXPECT_EQ(QApplication::focusWidget(), first);
        // Where Tab starts: the first widget of the window's tab chain that Tab stops at.
        QWidget *tabStart = nullptr;
        for (QWidget *w = screen->nextInFocusChain(); w != screen.get(); w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                tabStart = w;
                break;
            }
        EXPECT_EQ(tabStart, first) << (tabStart ? tabStart->objectName().toStdString() : std::string());
        screen->reject();
    }
}
