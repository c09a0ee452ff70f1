// The statement screens as a laptop shows them when they open, in the program's font: the heads of
// the wide screens' columns stand each over its column and move with it; the captions of the balance
// sheet's lines fit their rows; and a wide screen opens on its first (right-hand) columns, the
// others coming into sight as the bar's thumb is dragged to the left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "cell_fixture.h"
#include "platform/ui/screen_fonts.h"
#include "statements/cells/statement_screen.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch14.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"
#include "statements/screens/ch20.h"
#include "statements/screens/h41.h"
#include "statements/screens/holding.h"
#include "support/screen_size.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

QRect InWindow(const QWidget &aWidget, const QWidget &aWindow) { return QRect(aWidget.mapTo(&aWindow, QPoint(0, 0)), aWidget.size()); }

// The scroll area that holds aWidget.
QScrollArea *ViewOf(const QWidget &aWidget) {
    for (QWidget *w = aWidget.parentWidget(); w; w = w->parentWidget())
        if (auto *view = qobject_cast<QScrollArea *>(w); view && view->widget() && view->widget()->isAncestorOf(&aWidget)) return view;
    return nullptr;
}

// Whether aWidget stands whole within the view that holds it.
bool Seen(const QWidget &aWidget) {
    const QScrollArea *view = ViewOf(aWidget);
    return view && view->viewport()->rect().contains(QRect(aWidget.mapTo(view->viewport(), QPoint(0, 0)), aWidget.size()));
}

// The shown label of aScreen whose text is aText, else null.
QLabel *LabelWithText(StatementScreen &aScreen, const QString &aText) {
    for (QLabel *label : aScreen.findChildren<QLabel *>())
        if (label->isVisible() && label->text() == aText) return label;
    return nullptr;
}

// Opens aScreen at the size it opens at, shown and laid out.
void Open(StatementScreen &aScreen) {
    aScreen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aScreen));
    QCoreApplication::processEvents();
}

void ShowPage(StatementScreen &aScreen, int aPage) {
    if (!aScreen.PageControl()) return;
    aScreen.PageControl()->setCurrentIndex(aPage);
    QCoreApplication::processEvents();
}

}  // namespace

// Statements 11 (both pages, and the establishments' ج 11), 12 (both pages), 14, 16 (and the establishments' ج 16), 18 and both pages of 20 on a 1,366 x 768 screen as they open: each head stands over
// its column (centred on it, no wider than it, above its first cell), shows its whole text, shares no
// room with another head, and comes into sight with the last column when the view is scrolled to it.
TEST(StatementScreenLayout, EachColumnHeadStandsOverItsColumnWholeAndScrollsWithIt) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    scriptedPrompts();
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char('C');
    struct Head {
        const char *text, *cell;
    };
    struct Case {
        std::function<StatementScreen *()> make;
        int page;
        std::vector<Head> heads;
    };
    const Case cases[] = {
        {[&c] { return new TFCh20(c.context()); }, 0,
         {{"(1) رمز الفئة", "CH20_1_1"},
          {"(2) نسبة الاستهلاك القانوني", "CH20_1_2"},
          {"(3) * اســــــم الأصــل", "CH20_1_3"},
          {"(4) القيمة غير الصافية في بداية الدورة المالية الحالية", "CH20_1_4"},
          {"(7) التخفيضات الجارية على الأصول (القيمة الدفترية غير الصافية)", "CH20_1_7"},
          {"(10) الاستهلاكات المجمعة القانونية في نهاية الدورة المالية الحالية", "CH20_1_10"}}},
        {[&c] { return new TFCh20(c.context()); }, 1,
         {{"(2) نسبة الاستهلاك المعتمدة", "CH202_1_2"},
          {"(6) الزيادات نتيجة اعادة التخمين/التقييم (فرق)", "CH202_1_6"},
          {"(10) الاستهلاكات المجمعة القانونية في نهاية الدورة المالية الحالية", "CH202_1_10"}}},
        {[&c] { return new TFOV_CH14(c.context()); }, 0,
         {{"استخدامات: الزيادة في الأصول و النقص في الخصوم و الرساميل الدائمة", "CH14_120_1"},
          {"موارد: النقص في الأصول و الزيادة في الخصوم و الرساميل الدائمة", "CH14_120_2"}}},
        {[&c] { return new TFOV_CH16(c.context()); }, 0,
         {{"الدورة المالية الحالية: التفاصيل", "CH16_200_1"}, {"المجموع", "CH16_240_2"}, {"الدورة المالية السابقة", "CH16_200_3"}}},
        {[&c] { return new TFOV_CH11(c.context()); }, 0,
         {{"القيمة الغير الصافية", "CH11_210_1"},
          {"الإستهلاكات و المؤونات", "CH11_210_2"},
          {"القيمة الصافية", "CH11_210_3"},
          {"القيمة الصافية (الدورة السابقة)", "CH11_210_4"}}},
        {[&c] { return new TFOV_CH11(c.context()); }, 1,
         {{"الدورة المالية الحالية", "CH11_101_1"}, {"الدورة المالية السابقة", "CH11_101_2"}}},
        {[&c] { return new TFOV_J11(c.context()); }, 0,
         {{"الدورة المالية الحالية", "J11_211_1"}, {"الدورة المالية السابقة", "J11_211_2"}}},
        {[&c] { return new TFOv_CH12(c.context()); }, 0,
         {{"الدورة المالية الحالية", "CH12_601_1"}, {"الدورة المالية السابقة ل.ل.", "CH12_601_3"}}},
        {[&c] { return new TFOv_CH12(c.context()); }, 1,
         {{"الدورة المالية الحالية", "CH12_711_1"}, {"الدورة المالية السابقة ل.ل.", "CH12_711_3"}}},
        {[&c] { return new TFOV_J16(c.context()); }, 0,
         {{"الدورة المالية الحالية: التفاصيل", "J16_270_1"}, {"المجموع", "J16_290_2"}, {"الدورة المالية السابقة", "J16_270_3"}}},
        {[&c] { return new TFOV_CH18(c.context()); }, 1,
         {{"الدورة المالية الحالية: أشغال خاصة", "CH18_610_1"}, {"أشغال عامة", "CH18_610_2"}, {"المجموع", "CH18_610_3"}}},
    };
    for (const Case &k : cases) {
        std::unique_ptr<StatementScreen> screen(k.make());
        SCOPED_TRACE(screen->objectName().toStdString() + " page " + std::to_string(k.page + 1));
        Open(*screen);
        ShowPage(*screen, k.page);
        std::vector<std::pair<QLabel *, TTasarihEdit2 *>> shown;
        for (const Head &h : k.heads) {
            SCOPED_TRACE(h.cell);
            QLabel *head = LabelWithText(*screen, QString::fromUtf8(h.text));
            TTasarihEdit2 *cell = screen->CellEdit(QLatin1String(h.cell));
            ASSERT_TRUE(head);
            ASSERT_TRUE(cell && cell->isVisible());
            const QRect over = InWindow(*head, *screen), column = InWindow(*cell, *screen);
            EXPECT_LE(std::abs(over.center().x() - column.center().x()), 4) << over.x() << " " << column.x();
            EXPECT_LE(over.width(), column.width() + 8);
            EXPECT_LE(over.bottom(), column.top());
            EXPECT_GE(head->height(), head->heightForWidth(head->width()));  // no line of it cut
            shown.emplace_back(head, cell);
        }
        // No two heads share any of the row they stand in.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(InWindow(*shown[i].first, *screen).intersects(InWindow(*shown[j].first, *screen)));
        // Scrolled sideways to the last column named, its head comes along.
        QLabel *lastHead = shown.back().first;
        TTasarihEdit2 *lastCell = shown.back().second;
        QScrollArea *view = ViewOf(*lastCell);
        ASSERT_TRUE(view);
        for (QScrollBar *bar = view->horizontalScrollBar(); !Seen(*lastCell) && bar->value() < bar->maximum();) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCoreApplication::processEvents();
        }
        view->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Seen(*lastCell));
        EXPECT_TRUE(Seen(*lastHead));
        screen->reject();
    }
}

// The balance sheet of a capital company and of a holding company, both pages, at the size it opens at on
// a 1,366 x 768 screen: every caption of a line (and of its accounts) is as tall as its wrapped text,
// so that none runs into the line below.
TEST(StatementScreenLayout, BalanceSheetCaptionsFitTheirRowsAtTheOpeningSize) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());
    scriptedPrompts();
    CellCompany c;
    for (const char type : {'C', 'H'}) {
        SCOPED_TRACE(std::string(1, type));
        c.ws().FCompanyType = QLatin1Char(type);
        TFOV_CH11 screen(c.context());
        Open(screen);
        for (int page = 0; page < screen.PageControl()->count(); ++page) {
            SCOPED_TRACE(page);
            ShowPage(screen, page);
            QStringList cut;
            int captions = 0;
            for (QLabel *label : screen.PageControl()->widget(page)->findChildren<QLabel *>()) {
                if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty()) continue;
                ++captions;
                if (label->height() < label->heightForWidth(label->width())) cut << label->text();
            }
            EXPECT_GT(captions, 20);
            EXPECT_EQ(cut.join(QStringLiteral(" / ")).toStdString(), "");
        }
        screen.reject();
    }
}

// A screen wider than its window opens on its first columns, the right-hand ones; dragging the bar's
// thumb from the bar's right end to its left end brings the last columns, on the left, into sight.
TEST(StatementScreenLayout, WideScreensOpenOnTheirFirstColumnsAndDraggingTheThumbLeftShowsTheLast) {
    if (!ScreenIs(kSmallScreen)) {
        QString output;
        EXPECT_TRUE(RunCurrentTestOnScreen(kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());
    scriptedPrompts();
    CellCompany c;
    struct Case {
        char type;
        std::function<StatementScreen *()> make;
        const char *first, *last;
    };
    const Case cases[] = {
        {'C', [&c] { return new TFCh20(c.context()); }, "CH20_1_1", "CH20_1_10"},
        {'H', [&c] { return new TFH41(c.context()); }, "H41_1_1", "H41_1_8"},
        {'H', [&c] { return new TFormH57(c.context()); }, "H57_1_1", "H57_1_9"},
    };
    for (const Case &k : cases) {
        c.ws().FCompanyType = QLatin1Char(k.type);
        std::unique_ptr<StatementScreen> screen(k.make());
        SCOPED_TRACE(screen->objectName().toStdString());
        Open(*screen);
        TTasarihEdit2 *first = screen->CellEdit(QLatin1String(k.first));
        TTasarihEdit2 *last = screen->CellEdit(QLatin1String(k.last));
        QScrollArea *view = ViewOf(*first);
        ASSERT_TRUE(view && ViewOf(*last) == view);
        QScrollBar *bar = view->horizontalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        EXPECT_TRUE(Seen(*first));
        EXPECT_FALSE(Seen(*last));
        // The thumb taken at the bar's right end, past the arrow, and dragged to its left end.
        const int arrow = bar->height();
        const QPoint from(bar->width() - arrow - 4, bar->height() / 2), to(arrow + 4, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        for (int x = from.x(); x >= to.x(); x -= 20) QTest::mouseMove(bar, QPoint(x, from.y()));
        QTest::mouseMove(bar, to);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Seen(*last));
        EXPECT_FALSE(Seen(*first));
        screen->reject();
    }
}
