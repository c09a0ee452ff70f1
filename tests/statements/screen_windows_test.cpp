// The statement screens as windows: each opens within a laptop's screen, its close box in reach, and
// scrolls what does not fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/a47.h"
#include "statements/screens/ch25.h"
#include "statements/screens/statement_dispatch.h"
#include "support/screen_size.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

// Every screen every company type opens, on a 1,366 x 768 screen: the window within the screen's free
// area with its frame, every cell reachable by scrolling, and the close box closes it.
TEST(StatementScreenWindows, EveryScreenFitsALaptopScreenAndClosesFromItsCloseBox) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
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
