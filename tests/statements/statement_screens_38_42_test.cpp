// Statements 38, 39, 41 (and the holding variant) and 42: the calculations on headless cells, the
// titles by company type, the key filters and the check boxes of statement 42 on the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <utility>
#include <vector>

#include "cell_fixture.h"
#include "core/company/company_definition_check.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch38.h"
#include "statements/screens/ch39.h"
#include "statements/screens/ch30.h"
#include "statements/screens/ch41.h"
#include "statements/screens/ch42.h"
#include "statements/screens/h41.h"
#include "support/scripted_prompts.h"
#include "statements/cell_typing.h"

using namespace zel;
using namespace zel::test;

namespace {

using Texts = std::vector<std::pair<const char *, const char *>>;

// Holds the company and database that each test gets anew, and the helpers that read records and
// compare cells.
class Screens3842Test : public ::testing::Test {
protected:
    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;

    // A column name cannot be bound as a parameter, so it is put into the SQL text, while the code
    // is bound. AMOUNT is divided by its scale of 10000, so 12340000 reads as 1234; other columns
    // are read as they are.
    QString Field(const char *aField, const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM AccComponents WHERE CODE = :p0").arg(qstrcmp(aField, "AMOUNT") == 0 ? QStringLiteral("(AMOUNT / 10000.0)") : QString::fromLatin1(aField)),
                     {aCode});
    }
    // Types the entries on fresh headless cells and compares what the cells show.
    void Check(const ScreenDeclaration &aScreen, const Texts &aTyped, const Texts &aShown) {
        // Has to come before the cells are built, so that several checks can follow each other in
        // one test without amounts left by the previous one.
        c.Raw(QStringLiteral("DELETE FROM AccComponents"));
        auto cells = ScreenCells::Headless(aScreen, c.context());
        for (const auto &[code, text] : aTyped) Type(*cells, QString::fromUtf8(code), QString::fromUtf8(text));
        for (const auto &[code, text] : aShown)
            EXPECT_EQ((*cells)[QString::fromUtf8(code)].Text(), QString::fromUtf8(text)) << code;
    }
};

TEST_F(Screens3842Test, Statement38WithheldTaxIsRoundedUpToTheUnitOfTheYear) {
    struct Case {
        const char *year;
        Texts taxes;
        const char *line330;
    };
    // 1200 + 300 = 1500 becomes 2,000 with the unit of 1,000 in 2023, and 10,000 with the unit of
    // 10,000 in 2024. A sum already on the unit, 3000, is not raised, and no tax at all stays 0.
    const Case cases[] = {
        {"2023", {{"CH38_9_4", "1200"}, {"CH38_12_4", "300"}}, "2,000"},
        {"2024", {{"CH38_9_4", "1200"}, {"CH38_12_4", "300"}}, "10,000"},
        {"2023", {{"CH38_10_4", "3000"}}, "3,000"},
        {"2023", {}, "0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.year);
        // Must be set before Check, which builds the cells that calculate for this year.
        c.ws().ComboInfo = QLatin1String(k.year);
        Check(TFCh38::Declaration(), k.taxes, {{"CH38_15_1", k.line330}});
    }
    // The total is shown, not stored.
    EXPECT_EQ(Field("AMOUNT", QStringLiteral("CH38_15_1")).toDouble(), 0);
}

TEST_F(Screens3842Test, Statement38Totals) {
    // Residents' amounts feed line 300, non-residents' amounts line 310, both line 320; the taxes
    // count only in line 330.
    Check(TFCh38::Declaration(),
          {{"CH38_1_4", "1000"}, {"CH38_7_4", "500"}, {"CH38_9_3", "2000"}, {"CH38_12_3", "250"}, {"CH38_9_4", "100"}},
          {{"CH38_8_1", "1,500"}, {"CH38_13_1", "2,250"}, {"CH38_14_1", "3,750"}, {"CH38_15_1", "1,000"}});
    Check(TFCh38::Declaration(), {{"CH38_9_3", "700"}},
          {{"CH38_8_1", "0"}, {"CH38_13_1", "700"}, {"CH38_14_1", "700"}, {"CH38_15_1", "0"}});
}

TEST_F(Screens3842Test, Statement38Line300ShowsTheTotalOverItsStoredTextAndLeavesTheRecord) {
    // Puts a text in the record of a calculated line, to see that the calculation wins on the
    // screen.
    c.AddCell(QStringLiteral("CH38_8_1"), 2023, {}, false, {}, 0, QStringLiteral("old note"));
    auto cells = ScreenCells::Headless(TFCh38::Declaration(), c.context());
    EXPECT_EQ((*cells)[QStringLiteral("CH38_8_1")].Text(), QStringLiteral("0"));
    Type(*cells, QStringLiteral("CH38_3_4"), QStringLiteral("1234"));
    EXPECT_EQ((*cells)[QStringLiteral("CH38_8_1")].Text(), QStringLiteral("1,234"));
    // Typing 1234 recalculated the line, and the record still has its text: the total goes to the
    // cell alone.
    EXPECT_EQ(Field("IDENTIF", QStringLiteral("CH38_8_1")), QStringLiteral("old note"));
}

TEST_F(Screens3842Test, Statement41TotalsKeepTheirParts) {
    const auto s41 = TFCh41::Declaration();
    Check(s41, {{"CH41_1_3", "1000"}, {"CH41_7_3", "200"}, {"CH41_2_5", "50"}},
          {{"Sum1", "1,200"}, {"Sum220", "50"}, {"Sum2", "0"}, {"Sum320", "0"}});
    // Column 5 appears in both blocks, so the line decides its total: 3000 + 5 = 3,005 goes to
    // Sum2 and leaves Sum220 at 0. Column 6 gives 70 + 30 = 100.
    Check(s41, {{"CH41_9_5", "3000"}, {"CH41_17_5", "5"}, {"CH41_10_6", "70"}, {"CH41_17_6", "30"}},
          {{"Sum1", "0"}, {"Sum220", "0"}, {"Sum2", "3,005"}, {"Sum320", "100"}});
    // The shares and percentages of the holding screen are not totalled.
    Check(TFH41::Declaration(),
          {{"H41_1_8", "1000"}, {"H41_12_8", "500"}, {"H41_1_4", "99"}, {"H412_3_8", "40"}, {"H412_3_7", "12"}},
          {{"H41_SUM", "1,500"}, {"Sum4", "40"}});
}

TEST_F(Screens3842Test, RegistrationNumbersKeepDigitsBackspaceAndCtrlV) {
    auto s38 = ScreenCells::Headless(TFCh38::Declaration(), c.context());
    auto s41 = ScreenCells::Headless(TFCh41::Declaration(), c.context());
    for (CellModel *cell : {&(*s38)[QStringLiteral("CH38_1_3")], &(*s38)[QStringLiteral("CH38_7_3")],
                            &(*s41)[QStringLiteral("CH41_1_2")], &(*s41)[QStringLiteral("CH41_7_2")]}) {
        EXPECT_TRUE(cell->KeyPress(QLatin1Char('7')));
        // Control keys reach the filter as characters: 8 is Backspace and 22 is Ctrl+V. A filter
        // passing digits alone would block correcting and pasting.
        EXPECT_TRUE(cell->KeyPress(QChar(8)));
        EXPECT_TRUE(cell->KeyPress(QChar(22)));
        EXPECT_FALSE(cell->KeyPress(QLatin1Char('a')));
        // U+0663 is the Arabic-Indic digit three. Unicode counts it as a digit, so a filter built
        // on QChar::isDigit would let it in; only 0 to 9 may pass.
        EXPECT_FALSE(cell->KeyPress(QChar(0x0663)));
    }
    // The non-residents' and foreign lines take any text.
    EXPECT_TRUE((*s38)[QStringLiteral("CH38_9_2")].KeyPress(QLatin1Char('a')));
    EXPECT_TRUE((*s41)[QStringLiteral("CH41_9_2")].KeyPress(QLatin1Char('a')));
}

// The registration numbers of the recipients of statement 30 and of the Lebanese companies of
// statement 41 print in nine boxes: a longer one is refused on leaving its cell, as the definition
// refuses it, and is not stored; nine digits are taken.
TEST_F(Screens3842Test, RegistrationLongerThanNineDigitsIsRefused) {
    auto s30 = ScreenCells::Headless(TFCH30::Declaration(), c.context());
    auto s41 = ScreenCells::Headless(TFCh41::Declaration(), c.context());
    // Reads the record itself, since the cell could still show a text that was refused. The codes
    // are literals of this test, so they are placed straight into the SQL.
    const auto stored = [this](const char *aCode) {
        return c.Raw(QStringLiteral("SELECT IDENTIF FROM AccComponents WHERE CODE = '%1'").arg(QLatin1String(aCode)));
    };
    // The pairs hold plain pointers; s30 and s41 keep the ownership and live until the end of the
    // test.
    for (auto [cells, code] : {std::pair{s30.get(), "CH30_7_2"}, std::pair{s30.get(), "CH30_24_2"},
                               std::pair{s41.get(), "CH41_1_2"}, std::pair{s41.get(), "CH41_7_2"}}) {
        SCOPED_TRACE(code);
        CellModel &cell = (*cells)[QLatin1String(code)];
        prompts.clear();
        // Enter, EditText and Exit play one visit to the cell. The length is judged in Exit, so
        // the ten digits can be entered but the cell cannot be left with them.
        cell.Enter();
        cell.EditText(QStringLiteral("1234567890"));
        EXPECT_EQ(cell.Exit(), CellModel::ExitResult::Refused);
        EXPECT_EQ(prompts.texts(), QStringList{RegistrationTooLongMessage()});
        // Compares with the refused text instead of an empty one, because what matters is that
        // these ten digits did not reach the record.
        EXPECT_NE(stored(code), QStringLiteral("1234567890"));
        // Without this, the message of the refused visit would still be listed and the check for
        // no message below would fail.
        prompts.clear();
        cell.Enter();
        cell.EditText(QStringLiteral("123456789"));
        EXPECT_EQ(cell.Exit(), CellModel::ExitResult::Left);
        EXPECT_TRUE(prompts.texts().isEmpty());
        EXPECT_EQ(stored(code), QStringLiteral("123456789"));
    }
}

// Adds real windows to the same company and record helpers, for behaviour that headless cells
// cannot show: focus, the clipboard, labels and check boxes.
class Screens3842WidgetTest : public Screens3842Test {
protected:
    // Takes a plain QWidget, so that a window which is not a statement can be brought to the front
    // too.
    static void ShowActive(QWidget &aWindow) {
        aWindow.show();
        QApplication::setActiveWindow(&aWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aWindow));
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Gives the focus as the Tab key would, then runs the events, so that the cell has reacted to
    // being entered before keys are sent to it.
    static void Focus(QWidget *aWidget) {
        aWidget->setFocus(Qt::TabFocusReason);
        Settle();
    }
    // The names are spelled as the screen knows its boxes, with CH42_4_2 in capitals unlike the
    // others. The codes in the records are all upper case, so a name has to be converted before it
    // is looked up there.
    static constexpr const char *kBoxes[] = {"Ch42_1_1", "Ch42_1_2", "Ch42_2_1", "Ch42_3_1", "Ch42_3_2",
                                             "Ch42_4_1", "CH42_4_2", "Ch42_5_1", "Ch42_5_2"};
};

TEST_F(Screens3842WidgetTest, RegistrationCellDropsLettersTakesCtrlVAndNineCharacters) {
    TFCh38 screen(c.context());
    ShowActive(screen);
    TTasarihEdit2 *registration = screen.CellEdit(QStringLiteral("CH38_1_3"));
    Focus(registration);
    // Ten keys, of which the letter is dropped, leave exactly nine digits; the 0 typed next finds
    // the cell full.
    QTest::keyClicks(registration, QStringLiteral("12a3456789"));
    EXPECT_EQ(registration->text(), QStringLiteral("123456789"));
    QTest::keyClicks(registration, QStringLiteral("0"));
    EXPECT_EQ(registration->text(), QStringLiteral("123456789"));
    // The cell is full, so the text is selected to let the paste replace it.
    registration->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("5555"));
    QTest::keyClick(registration, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(registration->text(), QStringLiteral("5555"));
    screen.reject();

    TFCh41 s41(c.context());
    ShowActive(s41);
    TTasarihEdit2 *number = s41.CellEdit(QStringLiteral("CH41_3_2"));
    Focus(number);
    QTest::keyClicks(number, QStringLiteral("4x2"));
    EXPECT_EQ(number->text(), QStringLiteral("42"));
    s41.reject();
}

TEST_F(Screens3842WidgetTest, TitlesFollowTheCompanyType) {
    for (const char type : {'A', 'B', 'C', 'H', 'J', 'M'}) {
        SCOPED_TRACE(type);
        // Set before the screens are built, so that both see the new type.
        c.ws().FCompanyType = QLatin1Char(type);
        TFCh42 s42(c.context());
        s42.FormActivate();
        // Type A is the one case whose title ends with the word for an establishment; the other
        // five end with the word for a company. The pair of checks makes sure that neither ending
        // is just missing.
        EXPECT_EQ(s42.Label(QStringLiteral("Title"))->text().endsWith(QStringLiteral("المؤسسة")), type == 'A');
        EXPECT_EQ(s42.Label(QStringLiteral("Title"))->text().endsWith(QStringLiteral("الشركة")), type != 'A');
        s42.reject();

        TFCh38 s38(c.context());
        s38.FormActivate();
        // Type C has one header line in place of the two that the other types show, so HeaderTit
        // and the AfradHead pair exclude each other.
        const bool twoLines = type != 'C';
        // These windows are not shown, so isVisible would be false for every label. isHidden
        // reports whether the label itself was hidden.
        EXPECT_EQ(!s38.Label(QStringLiteral("AfradHead1"))->isHidden(), twoLines);
        EXPECT_EQ(!s38.Label(QStringLiteral("AfradHead2"))->isHidden(), twoLines);
        EXPECT_EQ(!s38.Label(QStringLiteral("HeaderTit"))->isHidden(), !twoLines);
        const QString subTitle = s38.Label(QStringLiteral("labelTit1"))->text();
        EXPECT_EQ(subTitle, s38.Label(QStringLiteral("LabelTit2"))->text());
        EXPECT_EQ(subTitle.startsWith(QStringLiteral("(نفقات الإدارة والخدمات")), type == 'C');
        s38.reject();
    }
}

TEST_F(Screens3842WidgetTest, Statement42BoxesAreAllSavedAndATickSurvivesAReactivation) {
    {
        // The inner block destroys this screen before the records are read, so the later checks
        // rely on what was stored and not on a living window.
        TFCh42 screen(c.context());
        ShowActive(screen);
        for (const char *name : kBoxes) EXPECT_FALSE(screen.CheckBoxNamed(QLatin1String(name))->isChecked()) << name;
        screen.CheckBoxNamed(QStringLiteral("Ch42_3_2"))->setChecked(true);
        screen.CheckBoxNamed(QStringLiteral("CH42_4_2"))->setChecked(true);

        // Another window of the program over it, then back: the ticks stay.
        QWidget other;
        // Takes the activation away from the statement, so that showing it again activates it a
        // second time. A reload at that moment would lose the ticks, which have not been stored
        // yet.
        ShowActive(other);
        other.close();
        ShowActive(screen);
        screen.FormActivate();
        EXPECT_TRUE(screen.CheckBoxNamed(QStringLiteral("Ch42_3_2"))->isChecked());
        EXPECT_TRUE(screen.CheckBoxNamed(QStringLiteral("CH42_4_2"))->isChecked());
        screen.reject();
    }
    // All nine stored under upper-cased codes, the unchanged ones too.
    for (const char *name : kBoxes) {
        // Turns Ch42_3_2 into CH42_3_2, the form in which the records keep the code.
        const QString code = QString::fromLatin1(name).toUpper();
        const bool ticked = code == QLatin1String("CH42_3_2") || code == QLatin1String("CH42_4_2");
        EXPECT_EQ(Field("IDENTIF", code), ticked ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) << name;
    }
    TFCh42 again(c.context());
    ShowActive(again);
    EXPECT_TRUE(again.CheckBoxNamed(QStringLiteral("Ch42_3_2"))->isChecked());
    EXPECT_TRUE(again.CheckBoxNamed(QStringLiteral("CH42_4_2"))->isChecked());
    EXPECT_FALSE(again.CheckBoxNamed(QStringLiteral("Ch42_1_1"))->isChecked());
    again.reject();
}

TEST_F(Screens3842WidgetTest, HoldingScreenOpensOnPageOneWithBothTotals) {
    // One amount for each page's table, 800 for H41_SUM and 60 for Sum4, shows that the totals are
    // calculated on opening, before a cell is typed in.
    c.AddCell(QStringLiteral("H41_2_8"), 2023, {}, false, {}, 800);
    c.AddCell(QStringLiteral("H412_5_8"), 2023, {}, false, {}, 60);
    TFH41 screen(c.context());
    ShowActive(screen);
    EXPECT_EQ(screen.PageControl()->currentIndex(), 0);
    EXPECT_EQ(screen.CellEdit(QStringLiteral("H41_SUM"))->text(), QStringLiteral("800"));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("Sum4"))->text(), QStringLiteral("60"));
    // Tests the Tab bit of the policy alone: the Tab key must skip this cell, whether or not a
    // click may enter it.
    EXPECT_FALSE(screen.CellEdit(QStringLiteral("H41_1_8"))->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(screen.Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ھ 41"));
    EXPECT_EQ(screen.Label(QStringLiteral("Label5"))->text(), QStringLiteral("ھ 41"));
    screen.reject();

    // Statement 39 has no calculation: its cells are all text.
    auto s39 = ScreenCells::Headless(TFCh39::Declaration(), c.context());
    for (int line = 1; line <= 19; ++line)
        for (int column = 1; column <= (line <= 9 ? 2 : 3); ++column)
            EXPECT_EQ((*s39)[QStringLiteral("CH39_%1_%2").arg(line).arg(column)].LocationType(), TTasarihLocationType::tshIdentif);
    EXPECT_FALSE(s39->Has(QStringLiteral("CH39_9_3")));
}

}  // namespace
