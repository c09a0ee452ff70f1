// The statement windows as a new user meets them on a 1,366 x 768 laptop, opened from the main
// window's buttons on a company just opened, its balance imported: each opens at a size that shows its
// lines, within the screen's free area, and opens again at the size the user gave it; a holding
// company's ھ 46 shows the balance sheet's capital though statement 11 was never opened; the accounts
// on no line show their sums without sideways scrolling, and the print run's closing message keeps
// each account on one line with its amount.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "company_window.h"
#include "partners/partners_form.h"
#include "statements/cells/fill_accounts.h"
#include "platform/ui/prompts.h"
#include "platform/ui/screen_fonts.h"
#include "support/screen_size.h"

namespace zel {
namespace {

using test::FileLine;
using test::scriptedPrompts;

class WindowsCompany : protected test::CompanyWindow {
public:
    explicit WindowsCompany(QChar aType) : CompanyWindow(aType) {}
    ~WindowsCompany() { close(); }
    using CompanyWindow::form;
    using CompanyWindow::import;
    using CompanyWindow::onModal;
    using CompanyWindow::open;
    using CompanyWindow::openStatement;
    using CompanyWindow::previewStatements;
    using CompanyWindow::printed;
};

// Runs the current test again on a laptop's screen, in the program's font; false when this run is
// the one that asked.
bool OnALaptopScreen() {
    if (!test::ScreenIs(test::kSmallScreen)) {
        QString output;
        EXPECT_TRUE(test::RunCurrentTestOnScreen(test::kSmallScreen, &output)) << output.toStdString();
        return false;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    return true;
}

// A holding company's ھ 46 reads its capital from the balance sheet, which no screen has shown
// since the company was opened and its balance imported: the screen shows what the page prints.
TEST(StatementWindowsOfACompanyJustOpened, Statement46ShowsTheCapitalThePagePrints) {
    WindowsCompany run{QLatin1Char('H')};
    run.open();
    run.import({{"1011", false, "10000"}, {"5121", true, "10000"}}, "10000");
    std::map<std::string, std::string> shown;
    run.openStatement(46, [&shown](StatementScreen &aScreen) {
        for (const char *code : {"H46_1_1", "H46_3_1"}) {
            const TTasarihEdit2 *edit = aScreen.CellEdit(QLatin1String(code));
            shown[code] = edit ? edit->text().toStdString() : "<no cell>";
        }
    });
    EXPECT_EQ(shown["H46_1_1"], "10,000");
    EXPECT_EQ(shown["H46_3_1"], "10,000");
    run.previewStatements({46});
    EXPECT_EQ(run.printed["H46_1_1"], "10,000");
    EXPECT_EQ(run.printed["H46_3_1"], "10,000");
}

// What of aWindow's lines its views cut while the window could still grow on the screen: a view
// scrolls a way only where the window's frame already fills the screen's free area that way.
QStringList CutWhileRoomIsLeft(QWidget &aWindow) {
    const QRect room = aWindow.screen()->availableGeometry();
    const QRect frame = aWindow.frameGeometry();
    QStringList cut;
    for (QScrollArea *view : aWindow.findChildren<QScrollArea *>()) {
        if (!view->isVisibleTo(&aWindow) || !view->widget() || view->objectName() == QLatin1String("LeftOutAccountsBox")) continue;
        const QSize held = view->widget()->size(), seen = view->viewport()->size();
        if (held.height() > seen.height() && frame.height() < room.height() - 2)
            cut << QStringLiteral("%1 shows %2 of %3 pixels' height in a frame %4 high").arg(view->objectName()).arg(seen.height()).arg(held.height()).arg(frame.height());
        if (held.width() > seen.width() && frame.width() < room.width() - 2)
            cut << QStringLiteral("%1 shows %2 of %3 pixels' width in a frame %4 wide").arg(view->objectName()).arg(seen.width()).arg(held.width()).arg(frame.width());
    }
    return cut;
}

// Each window opens within the screen's free area at the size of its lines: what it scrolls is only
// what the screen has no room for (ش 11 and ش 20 opened showing two and five lines, ج 16 and ش 12
// cut lines a taller window would have shown).
TEST(StatementWindowsOfACompanyJustOpened, EachOpensAtTheSizeOfItsLinesWithinTheScreen) {
    if (!OnALaptopScreen()) return;
    const struct {
        char type;
        std::vector<int> statements;
    } cases[] = {{'C', {11, 12, 14, 16, 18, 20, 35}}, {'J', {11, 16}}, {'H', {46, 54}}};
    for (const auto &k : cases) {
        WindowsCompany run{QLatin1Char(k.type)};
        run.open();
        run.import({{"1011", false, "10000"}, {"5121", true, "10000"}}, "10000");
        for (const int statement : k.statements) {
            SCOPED_TRACE(std::string(1, k.type) + " " + std::to_string(statement));
            bool opened = false;
            run.openStatement(statement, [&opened](StatementScreen &aScreen) {
                opened = true;
                QCoreApplication::processEvents();
                EXPECT_EQ(test::WindowMisfits(aScreen).join(QStringLiteral("; ")).toStdString(), "");
                // WindowMisfits scrolls the views: what is cut does not depend on where they stand.
                EXPECT_EQ(CutWhileRoomIsLeft(aScreen).join(QStringLiteral("; ")).toStdString(), "");
            });
            EXPECT_TRUE(opened);
        }
    }
}

// Whether aWidget lies whole within the view of every scroll area around it in aWindow, as they stand.
bool WholeInSight(const QWidget &aWidget, QWidget &aWindow) {
    const QRect own(aWidget.mapTo(&aWindow, QPoint(0, 0)), aWidget.size());
    if (!aWindow.rect().contains(own)) return false;
    for (const QWidget *w = aWidget.parentWidget(); w && w != &aWindow; w = w->parentWidget())
        if (auto *view = qobject_cast<const QAbstractScrollArea *>(w); view && view->viewport()->isAncestorOf(&aWidget))
            if (!QRect(view->viewport()->mapTo(&aWindow, QPoint(0, 0)), view->viewport()->size()).contains(own)) return false;
    return true;
}

// ش 50 on a laptop, a line typed into its cells as a user types it: «Lease», 01/01/2024, 5 periods,
// (1) 1,000, (2) 200, (3) 300. Line 200 shows the totals of (1) to (4), 1,000, 200, 300 and 700, each
// under its column as on paper, and the line's number and caption stay in sight beside them.
TEST(StatementWindowsOfACompanyJustOpened, Statement50TotalsStandUnderTheirColumns) {
    if (!OnALaptopScreen()) return;
    WindowsCompany run{QLatin1Char('C')};
    run.open();
    run.import({{"1011", false, "10000"}, {"5121", true, "10000"}}, "10000");
    bool opened = false;
    run.openStatement(50, [&opened](StatementScreen &aScreen) {
        opened = true;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        const std::pair<const char *, const char *> typed[] = {{"CH50_1_1", "Lease"}, {"CH50_1_2", "01012024"}, {"CH50_1_3", "5"},
                                                               {"CH50_1_4", "1000"},  {"CH50_1_5", "200"},     {"CH50_1_6", "300"}};
        for (const auto &[code, text] : typed) {
            TTasarihEdit2 *edit = aScreen.CellEdit(QLatin1String(code));
            ASSERT_TRUE(edit) << code;
            edit->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClicks(edit, QLatin1String(text));
            QTest::keyClick(edit, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        const std::pair<const char *, const char *> totals[] = {
            {"Sum1", "CH50_1_4"}, {"Sum2", "CH50_1_5"}, {"Sum3", "CH50_1_6"}, {"Sum4", "CH50_1.7"}};
        const char *shown[] = {"1,000", "200", "300", "700"};
        QScrollArea *rows = aScreen.ScrollBox(QStringLiteral("ScrollBox1"));
        ASSERT_TRUE(rows);
        const auto span = [&aScreen](const char *aName) {
            const TTasarihEdit2 *edit = aScreen.CellEdit(QLatin1String(aName));
            EXPECT_TRUE(edit) << aName;
            return edit ? QRect(edit->mapTo(&aScreen, QPoint(0, 0)), edit->size()) : QRect();
        };
        for (size_t i = 0; i < std::size(totals); ++i) {
            SCOPED_TRACE(totals[i].first);
            EXPECT_EQ(aScreen.CellEdit(QLatin1String(totals[i].first))->text(), QLatin1String(shown[i]));
            const QRect total = span(totals[i].first), column = span(totals[i].second);
            EXPECT_GE(total.left(), column.left());
            EXPECT_LE(total.right(), column.right());
            EXPECT_GT(total.top(), column.bottom());
        }
        // The totals in sight, their line's number and caption with them.
        for (const auto &[total, column] : totals) rows->ensureWidgetVisible(aScreen.CellEdit(QLatin1String(total)), 0, 0);
        QCoreApplication::processEvents();
        QStringList unseen;
        for (const auto &[total, column] : totals)
            if (!WholeInSight(*aScreen.CellEdit(QLatin1String(total)), aScreen)) unseen << QLatin1String(total);
        const QLabel *number = nullptr, *caption = nullptr;
        for (const QLabel *label : rows->widget()->findChildren<QLabel *>()) {
            if (label->text() == QStringLiteral("200")) number = label;
            if (label->text() == QStringLiteral("المجموع")) caption = label;
        }
        ASSERT_TRUE(number && caption);
        if (!WholeInSight(*number, aScreen)) unseen << number->text();
        if (!WholeInSight(*caption, aScreen)) unseen << caption->text();
        EXPECT_EQ(unseen.join(QLatin1Char(' ')).toStdString(), "");
    });
    EXPECT_TRUE(opened);
}

// What keeps the user from leaving aScreen on a laptop's screen: its "مغادرة" out of the screen's free
// area or hidden, and, with or without it, Escape that does not close it. Escape is pressed last.
QStringList LeaveMisfits(StatementScreen &aScreen) {
    QStringList misfits;
    const QRect room = aScreen.screen()->availableGeometry();
    for (QPushButton *leave : aScreen.findChildren<QPushButton *>()) {
        if (leave->text() != QStringLiteral("مغادرة")) continue;
        const QRect at(leave->mapToGlobal(QPoint(0, 0)), leave->size());
        if (!leave->isVisible() || leave->visibleRegion().boundingRect() != leave->rect())
            misfits << QStringLiteral("«مغادرة» not whole in sight");
        if (!room.contains(at))
            misfits << QStringLiteral("«مغادرة» at %1,%2 %3x%4 past the free area %5x%6")
                           .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(room.width()).arg(room.height());
    }
    QTest::keyClick(&aScreen, Qt::Key_Escape);
    if (aScreen.isVisible()) misfits << QStringLiteral("Escape leaves it open");
    return misfits;
}

// The statement windows that have "مغادرة" show it within the screen's free area on a laptop's screen,
// whatever they scroll; Escape closes every one, those without the button (ش 20, ش 35, a partner's
// أ 49) too, whose close box is in sight.
TEST(StatementWindowsOfACompanyJustOpened, LeaveButtonsStandInSightAndEscapeClosesEveryWindow) {
    if (!OnALaptopScreen()) return;
    {
        WindowsCompany run{QLatin1Char('C')};
        run.open();
        run.import({{"1011", false, "10000"}, {"5121", true, "10000"}}, "10000");
        for (const int statement : {11, 12, 14, 16, 18, 20, 35}) {
            SCOPED_TRACE(statement);
            bool opened = false;
            run.openStatement(statement, [&opened](StatementScreen &aScreen) {
                opened = true;
                QCoreApplication::processEvents();
                EXPECT_EQ(LeaveMisfits(aScreen).join(QStringLiteral("; ")).toStdString(), "");
            });
            EXPECT_TRUE(opened);
        }
    }
    WindowsCompany run{QLatin1Char('B')};
    run.open();
    run.import({{"1011", false, "10000"}, {"5121", true, "10000"}}, "10000");
    QStringList a49;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        TPartnersForm *partners = PartnersForm();
        if (!partners) return;
        partners->BtnPartnerCreateClick();
        partners->CodeTxt->setText(QStringLiteral("P1"));
        partners->NameTxt->setText(QStringLiteral("سامي"));
        partners->BtnOkClick();
        run.onModal<StatementScreen>([&](StatementScreen &aScreen) {
            opened = true;
            QCoreApplication::processEvents();
            a49 = test::WindowMisfits(aScreen) + LeaveMisfits(aScreen);
            aScreen.close();
        });
        partners->BitBtnF3->click();
        partners->reject();
    });
    run.form->PartnersBtn->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(a49.join(QStringLiteral("; ")).toStdString(), "");
}

// The user gives ش 11's window a size of his own: the window opens at it the next time, as it does at
// a size the program chose when he leaves it alone.
TEST(StatementWindowsOfACompanyJustOpened, OpenAgainAtTheSizeTheUserGaveThem) {
    if (!OnALaptopScreen()) return;
    WindowsCompany run{QLatin1Char('C')};
    run.open();
    run.import({{"1011", false, "10000"}, {"5121", true, "10000"}}, "10000");
    QSize opened, given(760, 470), reopened, untouched;
    run.openStatement(11, [&](StatementScreen &aScreen) {
        opened = aScreen.size();
        // As a drag of the window's edge: the window system resizes it.
        aScreen.windowHandle()->resize(given);
        EXPECT_TRUE(QTest::qWaitFor([&] { return aScreen.size() == given; }));
    });
    ASSERT_NE(opened, given);
    run.openStatement(11, [&reopened](StatementScreen &aScreen) { reopened = aScreen.size(); });
    EXPECT_EQ(reopened, given);
    // Statement 12, never resized, still opens at its own size.
    run.openStatement(12, [&untouched](StatementScreen &aScreen) { untouched = aScreen.size(); });
    EXPECT_NE(untouched, given);
    OpenUserSettings()->clear();
}

// The user scrolls ش 11 down to line 438, opens the list of its accounts from the cell's menu and
// leaves it unchanged: back in the window, the line stands where it stood.
TEST(StatementWindowsOfACompanyJustOpened, AListOpenedAndLeftKeepsTheLineInSight) {
    if (!OnALaptopScreen()) return;
    WindowsCompany run{QLatin1Char('C')};
    run.open();
    run.import({{"1011", false, "10000"}, {"5121", true, "10000"}}, "10000");
    int before = -1, after = -1;
    bool listShown = false;
    run.openStatement(11, [&](StatementScreen &aScreen) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        TTasarihEdit2 *edit = aScreen.CellEdit(QStringLiteral("CH11_438_1"));
        ASSERT_TRUE(edit);
        QScrollArea *rows = nullptr;  // the box of the assets' page
        for (QWidget *w = edit->parentWidget(); w && !rows; w = w->parentWidget()) rows = qobject_cast<QScrollArea *>(w);
        ASSERT_TRUE(rows);
        rows->ensureWidgetVisible(edit);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        before = rows->verticalScrollBar()->value();
        ASSERT_GT(before, 0) << "the line is below the first lines";
        run.onModal<TFFillAccounts>([&listShown](TFFillAccounts &aList) {
            listShown = true;
            aList.close();
        });
        edit->Model().Enter();
        edit->PopupMenu()->actions().at(1)->trigger();
        edit->Model().Exit();
        // The window manager gives the window back its focus.
        QApplication::setActiveWindow(&aScreen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        QCoreApplication::processEvents();
        after = rows->verticalScrollBar()->value();
    });
    EXPECT_TRUE(listShown);
    EXPECT_EQ(after, before);
}

// Balance-sheet accounts no line of ش 11 reads: twelve branch links of thirteen digits each.
std::vector<FileLine> BranchLinks() {
    static const std::vector<QByteArray> codes = [] {
        std::vector<QByteArray> c;
        for (int i = 0; i < 12; ++i) c.push_back(QByteArray::number(181110 + i));
        return c;
    }();
    std::vector<FileLine> lines{{"1011", false, "14814814681476"}};
    for (const QByteArray &code : codes) lines.push_back({code.constData(), true, "1234567890123"});
    return lines;
}

// At its opening size, ش 11's listing of the accounts on no line shows each year's sums in its box
// without a sideways scroll; after the print run, the closing message, in the program's own message
// box, never parts an account from its side and amount at the end of a line.
TEST(StatementWindowsOfACompanyJustOpened, AccountsOnNoLineShowTheirSumsAndStayWithTheirAmounts) {
    if (!OnALaptopScreen()) return;
    WindowsCompany run{QLatin1Char('C')};
    run.open();
    run.import(BranchLinks(), "14814814681476");
    run.openStatement(11, [](StatementScreen &aScreen) {
        QCoreApplication::processEvents();
        QLabel *label = aScreen.LeftOutLabel();
        ASSERT_TRUE(label && label->isVisible());
        auto *box = aScreen.findChild<QScrollArea *>(QStringLiteral("LeftOutAccountsBox"));
        ASSERT_TRUE(box);
        const QRect seen(box->viewport()->mapTo(&aScreen, QPoint(0, 0)), box->viewport()->size());
        const QFontMetrics metrics(label->font());
        const QRect text = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
        int sums = 0;
        for (const QString &line : label->text().split(QLatin1Char('\n'))) {
            const qsizetype end = line.indexOf(QLatin1Char(')'));
            if (!line.contains(QStringLiteral("مجموع الحسابات خارج السطور")) || end < 0) continue;
            ++sums;
            // A right-to-left line starts at the label's right edge; its sums end this far to the left.
            const int right = label->mapTo(&aScreen, text.topRight()).x();
            const int left = right - metrics.horizontalAdvance(line.left(end + 1));
            EXPECT_GE(left, seen.left()) << line.toStdString();
            EXPECT_LE(right, seen.right() + 1) << line.toStdString();
        }
        EXPECT_EQ(sums, 1);
    });

    scriptedPrompts().clear();
    run.previewStatements({11});
    QString said;
    for (const QString &text : scriptedPrompts().texts())
        if (text.contains(QStringLiteral("1811"))) said = text;
    ASSERT_FALSE(said.isEmpty()) << scriptedPrompts().texts().join(u'\n').toStdString();

    // The message as the program's message box shows it: each account, its side and its amount on one line.
    int accounts = 0;
    QStringList parted;
    run.onModal<QMessageBox>([&accounts, &parted](QMessageBox &aBox) {
        auto *label = aBox.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            static const QRegularExpression account(QStringLiteral("18\\d+[ \\x{00A0}]+(مدين|دائن)[ \\x{00A0}]+[\\d,.]+"));
            for (const QString &paragraph : label->text().split(QLatin1Char('\n'))) {
                QTextLayout layout(paragraph, label->font());
                QTextOption option;
                option.setWrapMode(QTextOption::WordWrap);
                option.setTextDirection(Qt::RightToLeft);
                layout.setTextOption(option);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(label->contentsRect().width());
                layout.endLayout();
                for (auto it = account.globalMatch(paragraph); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    ++accounts;
                    if (layout.lineForTextPosition(int(m.capturedStart())).lineNumber() !=
                        layout.lineForTextPosition(int(m.capturedEnd() - 1)).lineNumber())
                        parted << m.captured();
                }
            }
        }
        aBox.accept();
    });
    DialogPromptService().message(said, QString());
    EXPECT_EQ(accounts, 10);
    EXPECT_EQ(parted.join(QStringLiteral(" / ")).toStdString(), "");
}

}  // namespace
}  // namespace zel
