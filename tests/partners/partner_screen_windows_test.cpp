// The partners' screens as windows, opened from the register's buttons on a 1,366 x 768 screen in the
// program's font: each within the screen, one scroll bar at most each way, each in sight, every
// cell brought into sight through them; Tab along the first line of ف1 page 3 shows each cell it
// reaches, columns 4 to 6 included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "partners/partners_form.h"
#include "partners/partners_register_logic.h"
#include "partners/screens/partner_screen_list.h"
#include "partners_fixture.h"
#include "platform/ui/screen_fonts.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/statement_dispatch.h"
#include "support/screen_size.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Whether aCell stands whole on aWindow's screen and in every view around it.
bool InSight(QWidget &aCell, QWidget &aWindow) {
    const QRect room = aWindow.screen()->availableGeometry();
    bool seen = room.contains(QRect(aCell.mapToGlobal(QPoint(0, 0)), aCell.size()));
    for (QWidget *w = aCell.parentWidget(); w && w != &aWindow; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            seen = seen && scroll->viewport()->rect().contains(QRect(aCell.mapTo(scroll->viewport(), QPoint(0, 0)), aCell.size()));
    return seen;
}

// Tab from the first cell of ف1 page 3 along its first line (name, registration, columns 3 to 11):
// the cells Tab reaches and does not show.
QStringList UnseenOnTab(StatementScreen &aScreen) {
    QApplication::setActiveWindow(&aScreen);
    if (!QTest::qWaitForWindowActive(&aScreen)) return {QStringLiteral("not active")};
    QWidget *first = nullptr;
    for (QWidget *w = aScreen.nextInFocusChain(); w != &aScreen && !first; w = w->nextInFocusChain())
        if (qobject_cast<TTasarihEdit2 *>(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()) first = w;
    if (!first) return {QStringLiteral("no cell")};
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QStringList unseen, reached;
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget *cell = QApplication::focusWidget();
        if (!cell || !aScreen.isAncestorOf(cell)) return {QStringLiteral("focus left the window")};
        reached << cell->objectName();
        if (!InSight(*cell, aScreen)) unseen << cell->objectName();
    }
    // Columns 4 to 6 of the first line among them.
    for (const char *code : {"F13_4", "F13_5", "F13_6"})
        if (!reached.contains(QLatin1String(code))) unseen << QLatin1String(code) + QStringLiteral(" not reached");
    return unseen;
}

}  // namespace

TEST(PartnerScreenWindows, EveryScreenOfTheRegisterScrollsOneWayEachWithItsBarsInSight) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    scriptedPrompts();
    RegisterPartnerScreens();
    int opened = 0;
    bool page3Tabbed = false;
    for (const char type : {'A', 'B', 'C', 'J', 'M', 'H'}) {
        PartnerCompany fx{QLatin1Char(type)};
        fx.AddPartner(QStringLiteral("P1"), QStringLiteral("Sami"));
        // A type-M establishment's years are those its cells hold.
        if (type == 'M') fx.AddCell(QStringLiteral("P1_9"), QStringLiteral("P1"), 2023, 0, QStringLiteral("2023"));
        TPartnersForm form(fx.ws(), nullptr, [&fx] { return fx.workingYears; });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.SetScreenRunner([&](StatementScreen &aScreen) {
            SCOPED_TRACE(aScreen.objectName().toStdString());
            aScreen.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&aScreen));
            QCoreApplication::processEvents();
            EXPECT_EQ(WindowMisfits(aScreen).join(QStringLiteral("; ")).toStdString(), "");
            for (int page = 1; aScreen.PageControl() && page < aScreen.PageControl()->count(); ++page) {
                SCOPED_TRACE(page);
                aScreen.PageControl()->setCurrentIndex(page);
                QCoreApplication::processEvents();
                EXPECT_EQ(WindowMisfits(aScreen).join(QStringLiteral("; ")).toStdString(), "");
            }
            if (aScreen.objectName() == QLatin1String("FP1_3")) {
                // From the window's opening place, not where the checks above left its views.
                for (QScrollArea *view : aScreen.findChildren<QScrollArea *>()) {
                    view->horizontalScrollBar()->setValue(0);
                    view->verticalScrollBar()->setValue(0);
                }
                EXPECT_EQ(UnseenOnTab(aScreen).join(QLatin1Char(' ')).toStdString(), "");
                page3Tabbed = true;
            }
            aScreen.reject();
            ++opened;
        });
        for (const PartnerStatementButton &button : PartnerStatementButtons()) {
            SCOPED_TRACE(std::string(1, type) + " " + button.Button);
            auto *pressed = form.findChild<QPushButton *>(QLatin1String(button.Button));
            ASSERT_TRUE(pressed);
            if (PartnerScreenOf(QLatin1String(button.Button), QLatin1Char(type)).isEmpty()) continue;
            ASSERT_TRUE(pressed->isEnabled());
            pressed->click();
        }
    }
    EXPECT_TRUE(page3Tabbed);
    EXPECT_GE(opened, 6 * 7 + 2);
}
