// A screen's later pages of lines are built when first shown or looked into: until then their cells
// load, total and store as the others do, and once built the window is the one built all at once
// (size, controls, texts, places, tab order).
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

QString Caption(int aStatement) { return QStringLiteral("ش %1").arg(aStatement); }

void ShowActive(QWidget &aScreen) {
    aScreen.show();
    QApplication::setActiveWindow(&aScreen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void ShowPage(StatementScreen &aScreen, int aPage) {
    aScreen.PageControl()->setCurrentIndex(aPage);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // Where the window's body stands follows the focus the page change moved; the pages are compared
    // from the top of the body.
    if (auto *body = aScreen.findChild<QScrollArea *>(QStringLiteral("ScreenBody"))) {
        body->verticalScrollBar()->setValue(0);
        body->horizontalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
    }
}

int CellControlsOn(StatementScreen &aScreen, int aPage) {
    return int(aScreen.PageControl()->widget(aPage)->findChildren<TTasarihEdit2 *>().size());
}

// The window's controls that Tab reaches, in order.
QStringList TabOrder(QWidget &aWindow) {
    QStringList names;
    for (QWidget *w = aWindow.nextInFocusChain(); w != &aWindow; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) names << w->objectName() + QLatin1Char(':') + QLatin1String(w->metaObject()->className());
    return names;
}

// Every control: name, class, text, place in the window, shown or not.
QStringList Controls(QWidget &aWindow) {
    QStringList controls;
    for (QWidget *w : aWindow.findChildren<QWidget *>()) {
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) text = edit->text();
        if (auto *label = qobject_cast<QLabel *>(w)) text = label->text();
        const QPoint at = w->mapTo(&aWindow, QPoint(0, 0));
        controls << QStringLiteral("%1:%2 '%3' %4,%5 %6x%7 %8")
                        .arg(w->objectName(), QLatin1String(w->metaObject()->className()), text)
                        .arg(at.x())
                        .arg(at.y())
                        .arg(w->width())
                        .arg(w->height())
                        .arg(w->isVisibleTo(&aWindow));
    }
    std::sort(controls.begin(), controls.end());
    return controls;
}

void Credit(CellCompany &c, const char *aAccount, double aAmount) {
    c.AddBalPrt(CellCompany::kYear, QLatin1String(aAccount), {0, aAmount, 0, aAmount, 0, 0, 0, 0});
}
void Debit(CellCompany &c, const char *aAccount, double aAmount) {
    c.AddBalPrt(CellCompany::kYear, QLatin1String(aAccount), {aAmount, 0, aAmount, 0, 0, 0, 0, 0});
}

// The income statement's revenues page: totalled and its loss stored while it is not built, its
// header copied when it is.
TEST(StatementScreenPages, ALaterPageTotalsAndStoresBeforeItIsShown) {
    scriptedPrompts();
    CellCompany c;
    Credit(c, "70", 30000);
    Debit(c, "601", 10000);
    Debit(c, "69", 25000);
    StatementScreen::SetButtonCaptionSource(&Caption);
    TFOv_CH12 screen(c.context(), nullptr);
    ShowActive(screen);
    EXPECT_EQ(CellControlsOn(screen, 1), 0) << "the revenues page waits to be shown";
    ScreenCells &cells = screen.Cells();
    // 30,000 - 10,000 - 25,000: the loss is a revenues cell, stored, and the general total adds it.
    EXPECT_EQ(cells.v(QStringLiteral("CH122_470_2")), 35000.0);
    EXPECT_EQ(cells.v(QStringLiteral("CH122_139_2")), -5000.0);
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = 'CH122_139_2'")).toDouble(),
              -5000.0);

    ShowPage(screen, 1);
    EXPECT_EQ(CellControlsOn(screen, 1), 66);
    TTasarihEdit2 *total = screen.CellEdit(QStringLiteral("CH122_470_2"));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->isVisible());
    EXPECT_EQ(total->text(), cells[QStringLiteral("CH122_470_2")].Text());
    EXPECT_EQ(screen.CellEdit(QStringLiteral("CH12_700_2"))->text(), QStringLiteral("30,000"));
    EXPECT_EQ(screen.Label(QStringLiteral("CH12_2HeaderLabel"))->text(), Caption(12));
    // A calculation after the page is built shows on it.
    cells.Clear(QStringLiteral("CH122_470_2"));
    EXPECT_EQ(total->text(), QString());
    screen.TabSheetCH12_2Enter();
    EXPECT_EQ(total->text(), QStringLiteral("35,000"));
    screen.reject();
    StatementScreen::SetButtonCaptionSource({});
}

// Code that looks for a control of a page not yet shown gets it.
TEST(StatementScreenPages, LookingIntoALaterPageBuildsIt) {
    scriptedPrompts();
    CellCompany c;
    Credit(c, "101", 40000);
    TFOV_CH11 screen(c.context());
    EXPECT_EQ(CellControlsOn(screen, 1), 0);
    TTasarihEdit2 *capital = screen.CellEdit(QStringLiteral("CH11_101_1"));
    ASSERT_NE(capital, nullptr);
    EXPECT_TRUE(screen.PageControl()->widget(1)->isAncestorOf(capital));
    EXPECT_EQ(capital->text(), QStringLiteral("40,000"));
    EXPECT_TRUE(capital->isReadOnly());
    EXPECT_EQ(capital, screen.findChild<TTasarihEdit2 *>(QStringLiteral("CH11_101_1")));
    EXPECT_EQ(screen.Label(QStringLiteral("Acc101_3"))->text(), QStringLiteral("101"));
    EXPECT_EQ(CellControlsOn(screen, 1), 52);
    EXPECT_EQ(screen.CellEdit(QStringLiteral("NoSuchCell")), nullptr);
    screen.reject();
}

// Built when shown, the pages give the window built at once, at the same size: every control with its
// text and place, and the tab order.
TEST(StatementScreenPages, ABuiltPageIsTheOneBuiltAtOnce) {
    scriptedPrompts();
    CellCompany c;
    Credit(c, "70", 30000);
    Credit(c, "101", 40000);
    Debit(c, "601", 10000);
    for (const ScreenDeclaration &declared : {TFOV_CH11::Declaration(), TFOv_CH12::Declaration()}) {
        SCOPED_TRACE(declared.FormName.toStdString());
        ASSERT_TRUE(declared.BuildPagesWhenShown);
        ScreenDeclaration atOnce = declared;
        atOnce.BuildPagesWhenShown = false;
        StatementScreen whole(atOnce, c.context(), nullptr, &Caption);
        StatementScreen later(declared, c.context(), nullptr, &Caption);
        // Each would open at the size of the lines it has built: compared at one size.
        whole.resize(760, 560);
        later.resize(760, 560);
        ShowActive(whole);
        ShowActive(later);
        EXPECT_EQ(later.size(), whole.size());
        EXPECT_EQ(CellControlsOn(later, 1), 0);
        for (StatementScreen *screen : {&whole, &later}) {
            ShowPage(*screen, 1);
            ShowPage(*screen, 0);
        }
        EXPECT_EQ(TabOrder(later), TabOrder(whole));
        EXPECT_EQ(Controls(later), Controls(whole));
        ShowPage(whole, 1);
        ShowPage(later, 1);
        EXPECT_EQ(Controls(later), Controls(whole));
        later.reject();
        whole.reject();
    }
}

}  // namespace
