// Statement 35: the percentages of the holdings, kept once for every year, and the two boxes kept
// per year.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch35.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

class Statement35Test : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;

    // Amounts are stored as integers scaled by 10,000, so 60 is held as 600000. No year is given
    // in the query because these cells have one record for all years. Text that is not a number
    // reads as 0.
    double Stored(const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = :p0"), {aCode}).toDouble();
    }
    // Handling one event can post another, so several passes are made before a test looks at the
    // result.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Keyboard focus takes effect only in an active window, so this must come before a test sets
    // focus or types. A failed ASSERT returns from this helper only, not from the test that called
    // it.
    static void ShowActive(StatementScreen &aScreen) {
        aScreen.show();
        QApplication::setActiveWindow(&aScreen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aScreen));
        Settle();
    }
};

TEST_F(Statement35Test, PercentagesOfTheHoldings) {
    // Codes end in row and column: column 3 is the holding and column 4 its percentage. With 600
    // and 400 the total is 1,000 and the first share is 60.0000. Three holdings of 1 give 33.3333
    // each, and CH35_SUM2 adds those rounded figures to 99.9999, not 100.
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, const char *>> holdings;
        std::vector<std::pair<const char *, const char *>> shown;
    };
    const std::vector<Case> cases = {
        {"two holders", {{"CH35_2_3", "600"}, {"CH35_20_3", "400"}},
         {{"CH35_2_4", "60.0000"}, {"CH35_20_4", "40.0000"}, {"CH35_3_4", "0.0000"}, {"CH35_SUM1", "1,000"},
          {"CH35_SUM2", "100.0000"}}},
        {"three equal holders: the total adds the shown figures",
         {{"CH35_2_3", "1"}, {"CH35_5_3", "1"}, {"CH35_19_3", "1"}},
         {{"CH35_2_4", "33.3333"}, {"CH35_5_4", "33.3333"}, {"CH35_19_4", "33.3333"}, {"CH35_SUM2", "99.9999"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The cases share one database. Without this, the 400 left in CH35_20_3 would join the
        // second case's three holdings and make the total 403 instead of 3.
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
        auto cells = ScreenCells::Headless(TFCH35::Declaration(), c.context());
        for (const auto &[code, text] : k.holdings) Type(*cells, QLatin1String(code), QLatin1String(text));
        // Percentages are read only after the last holding is typed, since each one depends on the
        // total of them all.
        for (const auto &[code, text] : k.shown) EXPECT_EQ((*cells)[QLatin1String(code)].Text(), QLatin1String(text)) << code;
    }
}

TEST_F(Statement35Test, ClearingEveryHoldingClearsThePercentages) {
    auto cells = ScreenCells::Headless(TFCH35::Declaration(), c.context());
    Type(*cells, QStringLiteral("CH35_2_3"), QStringLiteral("600"));
    Type(*cells, QStringLiteral("CH35_3_3"), QStringLiteral("400"));
    // 600 of 1,000 is 60, which shows that a percentage was really stored before the clearing
    // below.
    EXPECT_EQ(Stored(QStringLiteral("CH35_2_4")), 60);
    Type(*cells, QStringLiteral("CH35_2_3"), QString());
    // Clearing the last holding brings the total to 0, so there is nothing to divide by; the
    // stored percentages must then become 0 instead of keeping their earlier values.
    Type(*cells, QStringLiteral("CH35_3_3"), QString());
    EXPECT_EQ(Stored(QStringLiteral("CH35_2_4")), 0);
    EXPECT_EQ(Stored(QStringLiteral("CH35_3_4")), 0);
    EXPECT_EQ((*cells)[QStringLiteral("CH35_SUM2")].Text(), QStringLiteral("0.0000"));
}

TEST_F(Statement35Test, HoldersStayAcrossYearsTheBoxesDoNot) {
    // Both contexts come from the same company and differ only in working year, so what carries
    // over between the screens comes through the shared records.
    const CellContext first = c.context().WithWorkingYear(2023);
    const CellContext next = c.context().WithWorkingYear(2024);
    {
        TFCH35 screen(first);
        ShowActive(screen);
        TTasarihEdit2 *name = screen.CellEdit(QStringLiteral("CH35_2_1"));
        name->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(name, QStringLiteral("Holder"));
        TTasarihEdit2 *registration = screen.CellEdit(QStringLiteral("CH35_2_2"));
        registration->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(registration, QStringLiteral("12a3456789012"));
        // The letter is dropped and the entry stops at nine digits: 12a3456789012 becomes
        // 123456789.
        EXPECT_EQ(registration->text(), QStringLiteral("123456789"));
        TTasarihEdit2 *holding = screen.CellEdit(QStringLiteral("CH35_2_3"));
        holding->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(holding, QStringLiteral("500"));
        // Focus moves to the next row so that the holding is left before its percentage is read;
        // as the only holding, 500 of 500 gives 100.0000.
        screen.CellEdit(QStringLiteral("CH35_3_1"))->setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(screen.CellEdit(QStringLiteral("CH35_2_4"))->text(), QStringLiteral("100.0000"));
        screen.CheckBoxNamed(QStringLiteral("CH35_1_2"))->setChecked(true);
        screen.accept();
    }
    TFCH35 again(next);
    ShowActive(again);
    EXPECT_EQ(again.CellEdit(QStringLiteral("CH35_2_1"))->text(), QStringLiteral("Holder"));
    EXPECT_EQ(again.CellEdit(QStringLiteral("CH35_2_3"))->text(), QStringLiteral("500"));
    EXPECT_EQ(again.CellEdit(QStringLiteral("CH35_2_4"))->text(), QStringLiteral("100.0000"));
    EXPECT_FALSE(again.CheckBoxNamed(QStringLiteral("CH35_1_2"))->isChecked());
    again.reject();
    // Reopening the first year shows that its tick was kept for 2023, and that the unticked box
    // seen in 2024 was not simply a lost value.
    TFCH35 back(first);
    ShowActive(back);
    EXPECT_TRUE(back.CheckBoxNamed(QStringLiteral("CH35_1_2"))->isChecked());
    back.reject();
}

TEST_F(Statement35Test, HoldingCompanySeesNoBoxesAndRewordedLabels) {
    // The type is set before the context and screen are made, because the screen's boxes and
    // labels depend on it.
    c.ws().FCompanyType = QLatin1Char('H');
    TFCH35 screen(c.context());
    ShowActive(screen);
    EXPECT_FALSE(screen.CheckBoxNamed(QStringLiteral("CH35_1_1"))->isVisible());
    EXPECT_FALSE(screen.CheckBoxNamed(QStringLiteral("CH35_1_2"))->isVisible());
    EXPECT_FALSE(screen.Label(QStringLiteral("MousahimLabel"))->isVisible());
    EXPECT_EQ(screen.Label(QStringLiteral("FooterLabel2"))->text(),
              QStringLiteral("- في حال عدم وجود رقم تسجيل، يرجى ارفاق نموذج تعريف عن المساهمين الرئيسيين."));
    screen.accept();
    EXPECT_TRUE(prompts.all().empty());
}

// The name column's caption stands in its header box, above the names and wide enough to read
// whole, and nowhere else on the screen.
TEST_F(Statement35Test, TheNameCaptionStandsInItsHeaderBox) {
    const struct {
        char type;
        const char *caption;
    } cases[] = {{'C', "الاســــــــم الثلاثي أو المؤسسة"}, {'H', "الاســــــــم الثلاثي/الشركة"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.type);
        c.ws().FCompanyType = QLatin1Char(k.type);
        TFCH35 screen(c.context());
        ShowActive(screen);
        const QString caption = QString::fromUtf8(k.caption);
        TTasarihEdit2 *box = screen.CellEdit(QStringLiteral("Column1"));
        TTasarihEdit2 *name = screen.CellEdit(QStringLiteral("CH35_2_1"));
        ASSERT_TRUE(box && name);
        EXPECT_EQ(box->text(), caption);
        EXPECT_TRUE(box->isVisible());
        // Equal left and right edges mean the box is exactly as wide as the name cell. These are
        // positions within the parent widget, so the comparison needs both to have the same
        // parent.
        EXPECT_EQ(box->geometry().left(), name->geometry().left());
        EXPECT_EQ(box->geometry().right(), name->geometry().right());
        EXPECT_LT(box->geometry().bottom(), name->geometry().top());
        // The width is measured in the box's own font against the area inside its frame, so a
        // longer caption or larger font that would be cut off fails here.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(caption), box->contentsRect().width());
        // The search covers labels at any depth, and a label holding the caption's word passes
        // only while it is hidden.
        for (const QLabel *label : screen.findChildren<QLabel *>())
            EXPECT_FALSE(label->isVisible() && label->text().contains(QStringLiteral("الثلاثي")))
                << label->objectName().toStdString();
        screen.reject();
    }
}

}  // namespace
